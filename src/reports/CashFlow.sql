-- The account cash flow: what each item brought into or took out of each fund
-- account. Amounts are integer ten-thousandths; a collection or payment line
-- counts at its discount (a fraction), summed as a real and rounded in code.
-- A collection or payment settled from the prepayment balance (UsePreFlag 1)
-- moved no money: the prepayment did. Advances (BillKind 1) have no lines:
-- their whole amount counts, with no item; an empty kind is 0, as the
-- triggers count it. "##SQL002" takes the conditions on
-- A.BillDate in every source.

--AccountSQL001
select KeyID, Name from T_Account where Closed = 0 order by CashType, KeyID
--AccountSQL002

--ReportSQL001
select VM.AccountID, VM.ItemID, sum(VM.DAmt) as DAmt, sum(VM.CAmt) as CAmt,
  (case when VM.ItemID = -100 then '0000' else TI.Code end) as ItemCode,
  (case when VM.ItemID = -100 then '转账' when VM.ItemID is null then '[未指定]' else TI.Name end) as ItemName
from (
  select A.AccountID, B.ItemID, B.DoneAmt as DAmt, 0 as CAmt
  from M_RInvo A join M_RInvoS B on B.KeyID = A.KeyID
  where A.AudiFlag = 1 and A.TradTempFlag = 0 and B.DoneAmt <> 0 ##SQL002
  union all
  select A.AccountID, D.ItemID, B.Amt * A.Discount, 0
  from M_Coll A join M_CollS B on B.KeyID = A.KeyID
  left join M_RInvoS D on D.KeyID = B.RefKeyID and D.SecID = B.RefSecID
  where A.AudiFlag = 1 and coalesce(A.UsePreFlag, 0) = 0 and coalesce(A.BillKind, 0) = 0 ##SQL002
  union all
  select A.AccountID, cast(null as integer), A.FactAmt, 0
  from M_Coll A
  where A.AudiFlag = 1 and coalesce(A.UsePreFlag, 0) = 0 and coalesce(A.BillKind, 0) = 1 ##SQL002
  union all
  select A.AccountID, B.ItemID, 0, B.DoneAmt
  from M_PInvo A join M_PInvoS B on B.KeyID = A.KeyID
  where A.AudiFlag = 1 and A.TradTempFlag = 0 and B.DoneAmt <> 0 ##SQL002
  union all
  select A.AccountID, D.ItemID, 0, B.Amt * A.Discount
  from M_Pay A join M_PayS B on B.KeyID = A.KeyID
  left join M_PInvoS D on D.KeyID = B.RefKeyID and D.SecID = B.RefSecID
  where A.AudiFlag = 1 and coalesce(A.UsePreFlag, 0) = 0 and coalesce(A.BillKind, 0) = 0 ##SQL002
  union all
  select A.AccountID, cast(null as integer), 0, A.FactAmt
  from M_Pay A
  where A.AudiFlag = 1 and coalesce(A.UsePreFlag, 0) = 0 and coalesce(A.BillKind, 0) = 1 ##SQL002
  union all
  select A.AccountID, A.ItemID, A.TotalAmt, 0
  from M_Borrow A where A.AudiFlag = 1 ##SQL002
  union all
  select A.AccountID, C.ItemID, 0, B.Amt
  from M_BRepay A join M_BRepayS B on B.KeyID = A.KeyID
  left join M_Borrow C on C.KeyID = B.RefKeyID
  where A.AudiFlag = 1 ##SQL002
  union all
  select A.AccountID, A.ItemID, 0, A.TotalAmt
  from M_Lend A where A.AudiFlag = 1 ##SQL002
  union all
  select A.AccountID, C.ItemID, B.Amt, 0
  from M_LRepay A join M_LRepayS B on B.KeyID = A.KeyID
  left join M_Lend C on C.KeyID = B.RefKeyID
  where A.AudiFlag = 1 ##SQL002
  union all
  select A.AccountID, A.ItemID, 0, A.TotalAmt
  from M_Loan A where A.AudiFlag = 1 ##SQL002
  union all
  select A.AccountID, C.ItemID, B.Amt, 0
  from M_Reim A join M_ReimSB B on B.KeyID = A.KeyID
  left join M_Loan C on C.KeyID = B.RefKeyID
  where A.AudiFlag = 1 ##SQL002
  union all
  select A.AccountID, B.ItemID, 0, B.Amt
  from M_Reim A join M_ReimSA B on B.KeyID = A.KeyID
  where A.AudiFlag = 1 ##SQL002
  union all
  select A.OutAccID, -100, 0, A.TotalAmt
  from M_Transfer A where A.AudiFlag = 1 ##SQL002
  union all
  select A.InAccID, -100, A.TotalAmt, 0
  from M_Transfer A where A.AudiFlag = 1 ##SQL002
) as VM
left join T_Item TI on TI.KeyID = VM.ItemID
group by VM.AccountID, VM.ItemID, TI.Code, TI.Name
order by (case when VM.ItemID = -100 then '0000' else coalesce(TI.Code, '') end), VM.ItemID
--ReportSQL002
