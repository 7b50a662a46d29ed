--MasterPrint001
select A.*, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName,
  (case when A.BillKind=1 then '预付款' when A.BillKind=0 then (case when A.UsePreFlag=0 then '应付款' else '预付冲应付' end) end) as PayType
from M_Pay A
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

-- The lines with the invoice lines they settle. UsedAmt is what the amount
-- received (paid) on the spot and the other settlements have used; UnusedAmt
-- is what this bill may still settle (its own amount added back unless voided).
--Search001
select A.*, D.BillCode as RefBillCode, C.Amt as RefAmt,
  C.DoneAmt+C.FnshAmt-(case when B.VoidFlag=0 then A.Amt else 0 end) as UsedAmt,
  C.Amt-C.DoneAmt-C.FnshAmt+(case when B.VoidFlag=0 then A.Amt else 0 end) as UnusedAmt,
  E.Name as ItemName
from M_PayS A
left join M_Pay B on B.KeyID=A.KeyID
left join M_PInvoS C on C.KeyID=A.RefKeyID and C.SecID=A.RefSecID
left join M_PInvo D on D.KeyID=A.RefKeyID
left join T_Item E on E.KeyID=C.ItemID
--Search002

--DetailPrint001
select A.*, D.BillCode as RefBillCode, C.Amt as RefAmt,
  C.DoneAmt+C.FnshAmt-(case when B.VoidFlag=0 then A.Amt else 0 end) as UsedAmt,
  C.Amt-C.DoneAmt-C.FnshAmt+(case when B.VoidFlag=0 then A.Amt else 0 end) as UnusedAmt,
  E.Name as ItemName
from M_PayS A
left join M_Pay B on B.KeyID=A.KeyID
left join M_PInvoS C on C.KeyID=A.RefKeyID and C.SecID=A.RefSecID
left join M_PInvo D on D.KeyID=C.KeyID
left join T_Item E on E.KeyID=C.ItemID
--DetailPrint002
