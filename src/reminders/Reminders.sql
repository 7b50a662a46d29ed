-- The work-reminder window's pages. Each list selects every column of one
-- derived table, so that a condition and an order can be appended. "Today" is
-- the program's clock (today()), so fixed dates in tests hold here too.

-- Open income (##Bills M_RInvo, ##Lines V_RInvoS) or expense documents
-- (M_PInvo, V_PInvoS), one row per line: audited and not fully settled.
--Invoices001
select * from (
select B.KeyID, E.Name as TradEmpName, B.BillCode, B.DueDate,
  daysbetween(B.DueDate, today()) as AccDays,
  G.Name as ItemName, H.Name as ObjectTpName, I.Name as ObjectName,
  A.Amt, A.Amt-A.DoneAmt-A.AudiFnshAmt as UnusedAmt
from ##Lines A
left join ##Bills B on B.KeyID=A.KeyID
left join V_TradEmp E on E.KeyID=(case when B.OuterFlag=0 then -B.EmpID else B.TraderID end)
left join T_Item G on G.KeyID=A.ItemID
left join T_ObjectTp H on H.KeyID=A.ObjectTpID
left join T_Object I on I.KeyID=A.ObjectID
where B.AudiFlag=1 and A.Amt<>A.DoneAmt+A.AudiFnshAmt
) X
--Invoices002

-- Money borrowed and lent that is not yet repaid.
--BorrLend001
select * from (
select 50 as BillType, '借入单' as BillName, A.KeyID, E.Name as TradEmpName, A.BillCode, A.DueDate,
  daysbetween(A.DueDate, today()) as AccDays, A.TotalAmt, A.TotalAmt-A.TAudiFnshAmt as UnusedAmt
from V_Borrow A
left join V_TradEmp E on E.KeyID=A.TradEmpID
where A.AudiFlag=1 and A.TotalAmt<>A.TAudiFnshAmt
union all
select 60 as BillType, '借出单' as BillName, A.KeyID, E.Name as TradEmpName, A.BillCode, A.DueDate,
  daysbetween(A.DueDate, today()) as AccDays, A.TotalAmt, A.TotalAmt-A.TAudiFnshAmt as UnusedAmt
from V_Lend A
left join V_TradEmp E on E.KeyID=A.TradEmpID
where A.AudiFlag=1 and A.TotalAmt<>A.TAudiFnshAmt
) X
--BorrLend002

-- Staff advances not yet cleared by reimbursements.
--Loan001
select * from (
select A.KeyID, E.Name as EmpName, A.BillCode, A.DueDate,
  daysbetween(A.DueDate, today()) as AccDays, A.TotalAmt, A.TotalAmt-A.TAudiFnshAmt as UnusedAmt
from V_Loan A
left join T_Emp E on E.KeyID=A.EmpID
where A.AudiFlag=1 and A.TotalAmt<>A.TAudiFnshAmt
) X
--Loan002

-- Periodic transactions due today or earlier; a transaction reminded in
-- advance (RemindFlag 2) comes DayQty days before its date.
--Trading001
select * from (
select A.*, B.BillName, D.Name as FrequencyName,
  (case when A.BillTypeID=10 then R.TotalAmt when A.BillTypeID=30 then P.TotalAmt else null end) as TotalAmt,
  (case when A.BillTypeID=10 then R.TotalDoneAmt when A.BillTypeID=30 then P.TotalDoneAmt else null end) as TotalDoneAmt,
  daysbetween(A.NextDate, today()) as AccDays
from Z_Trading A
left join Z_BillType B on B.KeyID=A.BillTypeID
left join Z_Frequency D on D.KeyID=A.Frequency
left join M_RInvo R on R.KeyID=A.RefKeyID
left join M_PInvo P on P.KeyID=A.RefKeyID
where A.Frequency>0 and A.Closed=0 and A.RemindFlag>0
  and (case when A.RemindFlag=1 then daysbetween(today(), A.NextDate)
       else daysbetween(today(), A.NextDate)-coalesce(A.DayQty, 0) end)<=0
) X
--Trading002

-- Bills waiting for audit; periodic-transaction templates are not bills.
-- ##TraderBills: the bills with an outside party or an employee as their
-- counterpart (UnaudiTrader once for each); ##EmpBills: the staff bills
-- (UnaudiEmp once for each); each joined by "union all".
--Unaudi001
select * from (
select Y.*, XA.BillName,
  (case when Y.BillType=70 then '转入账户：' || XB.Name else XB.Name end) as AccountName,
  XC.Name as OpName
from (
  ##TraderBills
  union all
  select 70 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID,
    '转出账户：' || C.Name as TEName, A.InAccID as AccountID, A.RowVersion
  from M_Transfer A
  left join T_Account C on C.KeyID=A.OutAccID
  where A.AudiFlag=0 and A.VoidFlag=0
  union all
  ##EmpBills
) Y
left join Z_BillType XA on XA.KeyID=Y.BillType
left join T_Account XB on XB.KeyID=Y.AccountID
left join T_Operator XC on XC.KeyID=Y.ModiOpID
) X
--Unaudi002

-- One kind of bill with a counterpart: ##Type, ##Table, and ##Templates as
-- " and A.TradTempFlag=0" where the table holds periodic-transaction templates.
--UnaudiTrader001
select ##Type as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID,
  (case when A.OuterFlag=0 then CE.Name else CT.Name end) as TEName, A.AccountID, A.RowVersion
from ##Table A
left join T_Trader CT on CT.KeyID=A.TraderID
left join T_Emp CE on CE.KeyID=A.EmpID
where A.AudiFlag=0 and A.VoidFlag=0 ##Templates
--UnaudiTrader002

-- One kind of staff bill: ##Type, ##Table.
--UnaudiEmp001
select ##Type as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, C.Name as TEName, A.AccountID,
  A.RowVersion
from ##Table A
left join T_Emp C on C.KeyID=A.EmpID
where A.AudiFlag=0 and A.VoidFlag=0
--UnaudiEmp002

-- The bill kinds of the unaudited page, "all" first.
--BillKinds001
select * from (
select 0 as KeyID, cast(null as varchar(32)) as TableName, '【所有单据】' as BillName
union all
select KeyID, TableName, BillName
from Z_BillType
) K
order by KeyID
--BillKinds002

-- Memo reminders due now: the definitions (##RemindList, the list below) that
-- are not paused and fall due. The values, in order: today ('yyyy-MM-dd'; a
-- dated reminder shows from DayQty days before its date to the end of the
-- date), today's weekday w (Sunday 1 .. Saturday 7) four times, today's day of
-- the month d four times, the first day of next month, and the operator whose
-- private reminders are shown. A definition without a number of days' notice
-- (DayQty empty) is reminded on its day only. A weekly reminder's WDay
-- (Monday 1 .. Sunday 7) becomes W in the numbering of w. A monthly reminder
-- whose notice reaches back past the first of the month shows on its day and
-- before, and in the last days of the month before it.
--Remind001
select * from (
select Z.* from (
  select X.*, (case when X.WDay=7 then 1 else X.WDay+1 end) as W, coalesce(X.DayQty, 0) as AheadDays
  from (##RemindList) X
  where X.Closed=0
) Z
where (Z.RemindFlag=0 and daysbetween(?, Z.RemindDate) between 0 and Z.AheadDays)
   or (Z.RemindFlag=1
       and ((Z.W>Z.AheadDays and ?>=Z.W-Z.AheadDays and ?<=Z.W)
         or (Z.W<=Z.AheadDays and (?>=Z.W-Z.AheadDays+7 or ?<=Z.W))))
   or (Z.RemindFlag=2
       and ((Z.MDay>Z.AheadDays and ?>=Z.MDay-Z.AheadDays and ?<=Z.MDay)
         or (Z.MDay<=Z.AheadDays and (?<=Z.MDay
             or ?>=cast(substr(adddays(?, Z.MDay-Z.AheadDays-1), 9, 2) as integer)))))
) VZ
where PrivateFlag=0 or (PrivateFlag=1 and RemindOpID=?)
--Remind002

-- ---------------------------------------------------------------- reminder definitions
-- Every definition, private ones of other operators included.
--ListRemind001
select * from (
select A.*, B.OperatorName,
  (case when A.PrivateFlag<>0 then '√' else '' end) as PrivateName,
  (case when A.RemindFlag=0 then substr(A.RemindDate, 1, 10)
        when A.RemindFlag=1 then '每周星期' ||
          (case A.WDay when 1 then '一' when 2 then '二' when 3 then '三' when 4 then '四'
                       when 5 then '五' when 6 then '六' when 7 then '日' else '' end)
        else '每月的' || cast(A.MDay as varchar(10)) || '号' end) as RemindName
from T_Remind A
left join (select KeyID, Name as OperatorName from T_Operator) as B on B.KeyID=A.RemindOpID
) X
--ListRemind002

--EditRemind001
select *
from T_Remind
--EditRemind002
