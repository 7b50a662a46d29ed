-- The fund outlook's statements. Amounts are integer ten-thousandths.

-- The money on hand now: opening balances of the accounts plus every audited
-- bill that moved money. Voided bills and periodic-transaction templates never
-- moved any. The triggers keep what the bills moved per bill type in
-- Z_FundTotal, so this reads a few rows however long the books grow.
--SQLBalance001
select
  coalesce((select sum(Balance) from T_Account where Balance<>0), 0)
  + coalesce((select sum(Amt) from Z_FundTotal), 0)
  as MBAmt
--SQLBalance002

-- Money still to come in (DAmt) or go out (CAmt) on the bills: open remainders
-- at their due dates, and the cash parts of bills not yet audited at their bill
-- dates. Each part exposes its movement date as DueDate, so "##SQL001" limits it
-- by the date it is shown at, and names its place in the list as Part.
-- What is settled comes from the stored AudiFnshAmt (the views' TAudiFnshAmt,
-- kept by the triggers), and each part states the condition of its partial index
-- (IX_..._Open, IX_..._UnaudiCash, IX_..._Unaudi) word for word: the database then
-- reads only the open and the unaudited bills, never the settled history.
--SQLFactBill001
select A.BillCode, 10 as BillTypeID, A.KeyID, A.DueDate, B.BillName as BillName, A.TradEmpName as TEName, A.Remark,
  A.TotalAmt - A.TotalDoneAmt - A.AudiFnshAmt as DAmt, 0 as CAmt,
  '预期应收，' || (case when A.AudiFlag=1 then '已审核单据' else '待审核单据' end) as Brief, 1 as Part
from V_RInvo A left join Z_BillType B on B.KeyID=10
where A.VoidFlag=0 and A.TradTempFlag=0 and A.TotalAmt - A.TotalDoneAmt - A.AudiFnshAmt<>0 ##SQL001
union all
select A.BillCode, 10, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, A.TotalDoneAmt, 0, '本单现收，待审核单据', 2
from (select KeyID, BillCode, BillDate as DueDate, AudiFlag, TradEmpName, Remark, TotalDoneAmt from V_RInvo
      where VoidFlag=0 and TradTempFlag=0 and AudiFlag=0 and TotalDoneAmt<>0) A
left join Z_BillType B on B.KeyID=10
where 1=1 ##SQL001
union all
select A.BillCode, 30, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark,
  0, A.TotalAmt - A.TotalDoneAmt - A.AudiFnshAmt,
  '预期应付，' || (case when A.AudiFlag=1 then '已审核单据' else '待审核单据' end), 3
from V_PInvo A left join Z_BillType B on B.KeyID=30
where A.VoidFlag=0 and A.TradTempFlag=0 and A.TotalAmt - A.TotalDoneAmt - A.AudiFnshAmt<>0 ##SQL001
union all
select A.BillCode, 30, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, 0, A.TotalDoneAmt, '本单现付，待审核单据', 4
from (select KeyID, BillCode, BillDate as DueDate, AudiFlag, TradEmpName, Remark, TotalDoneAmt from V_PInvo
      where VoidFlag=0 and TradTempFlag=0 and AudiFlag=0 and TotalDoneAmt<>0) A
left join Z_BillType B on B.KeyID=30
where 1=1 ##SQL001
union all
select A.BillCode, 50, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, 0, A.TotalAmt - A.AudiFnshAmt,
  '预期还出，' || (case when A.AudiFlag=1 then '已审核单据' else '待审核单据' end), 5
from V_Borrow A left join Z_BillType B on B.KeyID=50
where A.VoidFlag=0 and A.TotalAmt - A.AudiFnshAmt<>0 ##SQL001
union all
select A.BillCode, 50, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, A.TotalAmt, 0, '预期借入，待审核单据', 6
from (select KeyID, BillCode, BillDate as DueDate, AudiFlag, TradEmpName, Remark, TotalAmt from V_Borrow
      where VoidFlag=0 and AudiFlag=0 and TotalAmt<>0) A
left join Z_BillType B on B.KeyID=50
where 1=1 ##SQL001
union all
select A.BillCode, 60, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, A.TotalAmt - A.AudiFnshAmt, 0,
  '预期还入，' || (case when A.AudiFlag=1 then '已审核单据' else '待审核单据' end), 7
from V_Lend A left join Z_BillType B on B.KeyID=60
where A.VoidFlag=0 and A.TotalAmt - A.AudiFnshAmt<>0 ##SQL001
union all
select A.BillCode, 60, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, 0, A.TotalAmt, '预期借出，待审核单据', 8
from (select KeyID, BillCode, BillDate as DueDate, AudiFlag, TradEmpName, Remark, TotalAmt from V_Lend
      where VoidFlag=0 and AudiFlag=0 and TotalAmt<>0) A
left join Z_BillType B on B.KeyID=60
where 1=1 ##SQL001
union all
select A.BillCode, 80, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, A.TotalAmt - A.AudiFnshAmt, 0,
  '预期还入，' || (case when A.AudiFlag=1 then '已审核单据' else '待审核单据' end), 9
from V_Loan A left join Z_BillType B on B.KeyID=80
where A.VoidFlag=0 and A.TotalAmt - A.AudiFnshAmt<>0 ##SQL001
union all
select A.BillCode, 80, A.KeyID, A.DueDate, B.BillName, A.TradEmpName, A.Remark, 0, A.TotalAmt, '预期暂支，待审核单据', 10
from (select KeyID, BillCode, BillDate as DueDate, AudiFlag, TradEmpName, Remark, TotalAmt from V_Loan
      where VoidFlag=0 and AudiFlag=0 and TotalAmt<>0) A
left join Z_BillType B on B.KeyID=80
where 1=1 ##SQL001
--SQLFactBill002

-- The periodic transactions still running, with what their template bills carry.
--SQLDueBill001
select A.KeyID, A.Name, A.BillTypeID, A.Frequency, A.NextDate, A.OverType, A.OverDate, A.FixedQty, A.FnshQty,
  R.DueDay, R.TotalAmt, R.TotalDoneAmt, R.Remark, R.TradEmpName as TEName
from Z_Trading A join V_RInvo R on R.KeyID=A.RefKeyID
where A.Frequency>0 and A.Closed=0 and A.BillTypeID=10
union all
select A.KeyID, A.Name, A.BillTypeID, A.Frequency, A.NextDate, A.OverType, A.OverDate, A.FixedQty, A.FnshQty,
  P.DueDay, P.TotalAmt, P.TotalDoneAmt, P.Remark, P.TradEmpName
from Z_Trading A join V_PInvo P on P.KeyID=A.RefKeyID
where A.Frequency>0 and A.Closed=0 and A.BillTypeID=30
--SQLDueBill002
