-- The open lines of the audited invoices of one counterparty. "##Invo" and
-- "##InvoS" are the income or expense tables, "##Party" the column that names
-- the counterparty (TraderID or EmpID): all three are chosen by the program.
--Candidates001
select B.KeyID, B.SecID, B.ItemID, E.Name as ItemName, A.BillDate, A.BillCode, B.Amt,
  B.DoneAmt+B.FnshAmt as UsedAmt, B.Amt-B.DoneAmt-B.FnshAmt as UnusedAmt,
  daysbetween(A.BillDate, today()) as AccDays
from ##Invo A
join ##InvoS B on B.KeyID=A.KeyID
left join T_Item E on E.KeyID=B.ItemID
where A.##Party=? and A.AudiFlag>0 and B.Amt<>B.DoneAmt+B.FnshAmt and A.RedFlag=0
order by A.BillDate, A.BillCode, B.RowNo
--Candidates002
