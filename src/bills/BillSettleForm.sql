-- Statements of the collection and the payment. "##Table" is M_Coll or M_Pay,
-- "##Lines" its lines, "##Invo" and "##InvoS" the income or expense bills and
-- lines they settle, "##Pre", "##Due" and "##PreDue" the words of the kinds and
-- "##KindColumn" the print column that holds them (CollType or PayType); all
-- are chosen by the program. Values are bound.

-- The prepayment balance of a trader: audited prepayments less audited
-- settlements paid from them.
--PreBalance001
select sum(case when BillKind=1 then FactAmt when BillKind=0 and UsePreFlag=1 then -FactAmt else 0 end) as PRAmt
from ##Table where AudiFlag=1 and TraderID=?
--PreBalance002

--MasterPrint001
select A.*, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName,
  (case when A.BillKind=1 then '##Pre' when A.BillKind=0 then (case when A.UsePreFlag=0 then '##Due' else '##PreDue' end) end) as ##KindColumn
from ##Table A
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

-- The lines with the invoice lines they settle (the search statement, also
-- printed). UsedAmt is what the amount received (paid) on the spot and the
-- other settlements have used; UnusedAmt is what this bill may still settle
-- (its own amount added back unless voided).
--DetailPrint001
select A.*, D.BillCode as RefBillCode, C.Amt as RefAmt,
  C.DoneAmt+C.FnshAmt-(case when B.VoidFlag=0 then A.Amt else 0 end) as UsedAmt,
  C.Amt-C.DoneAmt-C.FnshAmt+(case when B.VoidFlag=0 then A.Amt else 0 end) as UnusedAmt,
  E.Name as ItemName
from ##Lines A
left join ##Table B on B.KeyID=A.KeyID
left join ##InvoS C on C.KeyID=A.RefKeyID and C.SecID=A.RefSecID
left join ##Invo D on D.KeyID=C.KeyID
left join T_Item E on E.KeyID=C.ItemID
--DetailPrint002
