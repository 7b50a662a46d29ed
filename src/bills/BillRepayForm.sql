-- Statements of the repayment windows. "##Repay" is M_BRepay or M_LRepay,
-- "##Lines" their lines M_BRepayS or M_LRepayS, "##Loan" the bills repaid
-- (M_Borrow or M_Lend); all three are chosen by the program.

--MasterPrint001
select A.*, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName
from ##Repay A
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

-- The lines with the bill each repays: its amount, what other repayments have
-- repaid of it and what is still open. This bill's own lines are added back
-- (unless it is voided, when they do not count), so a saved repayment can be
-- saved again unchanged. The window shows the lines with it and prints them.
--DetailPrint001
select A.*, D.BillCode as RefBillCode, D.BillDate as RefBillDate, D.TotalAmt as RefAmt,
  coalesce(D.FnshAmt, 0)-(case when B.VoidFlag=0 then A.Amt else 0 end) as UsedAmt,
  D.TotalAmt-coalesce(D.FnshAmt, 0)+(case when B.VoidFlag=0 then A.Amt else 0 end) as UnusedAmt,
  E.Name as ItemName
from ##Lines A
left join ##Repay B on B.KeyID=A.KeyID
left join ##Loan D on D.KeyID=A.RefKeyID
left join T_Item E on E.KeyID=D.ItemID
--DetailPrint002
