-- The audited borrowings (lendings) of one counterparty not yet repaid in full;
-- reversed and reversing bills are left out. "##Loan" is M_Borrow or M_Lend,
-- "##Party" the column that names the counterparty (TraderID or EmpID): both
-- are chosen by the program.
--Candidates001
select A.KeyID, A.BillDate, A.BillCode, B.Name as ItemName, A.TotalAmt, coalesce(A.FnshAmt, 0) as UsedAmt,
  A.TotalAmt-coalesce(A.FnshAmt, 0) as UnusedAmt, daysbetween(A.BillDate, today()) as AccDays
from ##Loan A
left join T_Item B on B.KeyID=A.ItemID
where A.##Party=? and A.AudiFlag>0 and A.TotalAmt<>coalesce(A.FnshAmt, 0) and A.RedFlag=0
order by A.BillDate, A.BillCode
--Candidates002
