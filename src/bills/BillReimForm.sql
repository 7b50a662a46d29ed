-- Statements of the reimbursement window.

-- The advances of the bill's offset lines: what each advance lent, what has
-- been cleared and what is still open, this bill's own offsets (unless it is
-- voided) counted back as open. The caller adds the key condition.
--Search001
select A.* , D.BillDate as RefBillDate, D.BillCode as RefBillCode, D.TotalAmt as RefAmt,
D.FnshAmt-(case when B.VoidFlag=0 then A.Amt else 0 end) as UsedAmt,
D.TotalAmt-D.FnshAmt+(case when B.VoidFlag=0 then A.Amt else 0 end) as UnusedAmt
from M_ReimSB A
left join M_Reim B on B.KeyID=A.KeyID
left join M_Loan D on D.KeyID=A.RefKeyID
--Search002

--MasterPrint001
select A.*, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName
from M_Reim A
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

-- The expense lines only.
--DetailPrint001
select A.*, C.Name as ItemName, D.Name as ObjectTpName, E.Name as ObjectName
from M_ReimSA A
left join T_Item C on C.KeyID=A.ItemID
left join T_ObjectTp D on D.KeyID=A.ObjectTpID
left join T_Object E on E.KeyID=A.ObjectID
--DetailPrint002
