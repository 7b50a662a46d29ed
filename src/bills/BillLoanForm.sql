-- The staff advance window's statements.

--MasterPrint001
select A.*, C.Name as ItemName, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName
from M_Loan A
left join T_Item C on C.KeyID=A.ItemID
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

-- A reimbursement offsets this advance.
--FollowUp001
select 1 from M_ReimSB where RefKeyID=?
--FollowUp002
