-- Receivables and payables per outside party. One text serves both sides:
-- ##Invo, ##InvoS, ##Settle, ##SettleS are the bill and line tables of the
-- side (M_RInvo, M_RInvoS, M_Coll, M_CollS or M_PInvo, M_PInvoS, M_Pay,
-- M_PayS), ##InvoType and ##SettleType their bill types. The party of a bill
-- is one signed key: traders as they are, employees negated (V_TradEmp).
-- A collection (payment) made from the advance balance (UsePreFlag 1) settles
-- bills but never reduces what is owed: the advance did that already.

-- Summary per party: opening before the start (##SQL001: the conditions of
-- group 0 and the day before which the opening counts), increase and
-- settlement in the period (##SQL002), the closing balance; ##SQL003 filters
-- the computed amounts. The increase and what was received with it are the
-- open lines of the bills, as the detail shows them: a line paid in full on
-- the spot moves nothing, in the summary as in its drilled detail.
--Summary001
select R.TradEmpID, R.TradEmpCode, R.TradEmpName, R.MBAmt, R.DAmt, R.CAmt, R.MEAmt
from (
  select A.TradEmpID, TE.Code as TradEmpCode,
    (case when A.TradEmpID is null then '【未指定】' else TE.Name end) as TradEmpName,
    A.MBAmt, A.DAmt, A.CAmt, A.MBAmt + A.DAmt - A.CAmt as MEAmt
  from (
    select M.OuterFlag, M.TradEmpID, sum(M.BAmt) as MBAmt, sum(M.DAmt) as DAmt, sum(M.CAmt) as CAmt
    from (
      select I.OuterFlag, I.TradEmpID, I.TotalAmt - I.TotalDoneAmt as BAmt, 0 as DAmt, 0 as CAmt
      from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
            from ##Invo B) I
      where I.AudiFlag = 1 and I.TotalAmt <> I.TotalDoneAmt ##SQL001
      union all
      select S.OuterFlag, S.TradEmpID, -S.TotalAmt as BAmt, 0 as DAmt, 0 as CAmt
      from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
            from ##Settle B) S
      where S.AudiFlag = 1 and coalesce(S.UsePreFlag, 0) = 0 ##SQL001
      union all
      select I.OuterFlag, I.TradEmpID, 0 as BAmt, L.DAmt, L.CAmt
      from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
            from ##Invo B) I
      join (select LS.KeyID as LineKeyID, sum(LS.Amt) as DAmt, sum(LS.DoneAmt) as CAmt
            from ##InvoS LS where LS.Amt <> LS.DoneAmt group by LS.KeyID) L on L.LineKeyID = I.KeyID
      where I.AudiFlag = 1 ##SQL002
      union all
      select S.OuterFlag, S.TradEmpID, 0 as BAmt, 0 as DAmt, S.TotalAmt as CAmt
      from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
            from ##Settle B) S
      where S.AudiFlag = 1 and coalesce(S.UsePreFlag, 0) = 0 ##SQL002
    ) M
    group by M.OuterFlag, M.TradEmpID
  ) A
  left join V_TradEmp TE on TE.KeyID = A.TradEmpID
) R
##SQL003
--Summary002

-- Detail, the movements of the period (##SQL001): the open lines of the bills
-- and the settling bills, each with its party.
--ReportSQL001
select ##InvoType as BillType, I.KeyID as KeyID, I.TradEmpID as TradEmpID, I.BillDate as BillDate,
  Z.BillName as BillName, I.BillCode as BillCode,
  TE.Code as TradEmpCode, TE.Name as TradEmpName, IT.Name as ItemName, L.Brief as Memo,
  L.Amt as DAmt, L.DoneAmt as CAmt, L.SecID as SecID
from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
      from ##Invo B) I
join ##InvoS L on L.KeyID = I.KeyID
left join T_Item IT on IT.KeyID = L.ItemID
left join Z_BillType Z on Z.KeyID = ##InvoType
left join V_TradEmp TE on TE.KeyID = I.TradEmpID
where I.AudiFlag = 1 and L.Amt <> L.DoneAmt ##SQL001
union all
select ##SettleType as BillType, S.KeyID as KeyID, S.TradEmpID as TradEmpID, S.BillDate as BillDate,
  Z.BillName as BillName, S.BillCode as BillCode,
  TE.Code as TradEmpCode, TE.Name as TradEmpName,
  coalesce(ST.Name, '') || ':' || coalesce(S.CheckNo, '') as ItemName, S.Remark as Memo,
  0 as DAmt, S.TotalAmt as CAmt, 0 as SecID
from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
      from ##Settle B) S
left join T_Settle ST on ST.KeyID = S.SettleID
left join Z_BillType Z on Z.KeyID = ##SettleType
left join V_TradEmp TE on TE.KeyID = S.TradEmpID
where S.AudiFlag = 1 and coalesce(S.UsePreFlag, 0) = 0 ##SQL001
order by BillDate, BillType, KeyID, SecID
--ReportSQL002

-- Detail, the parties: the opening before the start (##BSQL001) of every
-- party that has one or moves in the period (##BSQL002).
--BalanceSQL001
select P.TradEmpID, TE.Code as TradEmpCode,
  (case when P.TradEmpID is null then '【未指定】' else TE.Name end) as TradEmpName, P.MBAmt
from (
  select M.TradEmpID, sum(M.BAmt) as MBAmt
  from (
    select I.TradEmpID, I.TotalAmt - I.TotalDoneAmt as BAmt
    from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
          from ##Invo B) I
    where I.AudiFlag = 1 and I.TotalAmt <> I.TotalDoneAmt ##BSQL001
    union all
    select S.TradEmpID, -S.TotalAmt as BAmt
    from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
          from ##Settle B) S
    where S.AudiFlag = 1 and coalesce(S.UsePreFlag, 0) = 0 ##BSQL001
    union all
    select I.TradEmpID, 0 as BAmt
    from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
          from ##Invo B) I
    where I.AudiFlag = 1
      and exists (select 1 from ##InvoS L where L.KeyID = I.KeyID and L.Amt <> L.DoneAmt) ##BSQL002
    union all
    select S.TradEmpID, 0 as BAmt
    from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
          from ##Settle B) S
    where S.AudiFlag = 1 and coalesce(S.UsePreFlag, 0) = 0 ##BSQL002
  ) M
  group by M.TradEmpID
) P
left join V_TradEmp TE on TE.KeyID = P.TradEmpID
order by TradEmpCode, TradEmpID
--BalanceSQL002

-- Aging: the bills dated up to the as-of day (##SQL001 adds the conditions)
-- with what is still open of them on that day — settlements dated after it do
-- not count yet — and their age in days on that day. The binds are the as-of
-- day (age), the day after it (settlements) and the day after it (bills).
--Aging001
select V.OuterFlag, V.TradEmpID, V.TradEmpCode, V.TradEmpName, V.UnfnshAmt, V.AgingDays
from (
  select I.OuterFlag, I.TradEmpID, TE.Code as TradEmpCode, TE.Name as TradEmpName,
    I.TotalAmt - I.TotalDoneAmt - coalesce(F.FnshAmt, 0) as UnfnshAmt,
    daysbetween(I.BillDate, ?) as AgingDays
  from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
        from ##Invo B) I
  left join (select DA.RefKeyID, sum(DA.Amt) as FnshAmt
             from ##SettleS DA
             join ##Settle DB on DB.KeyID = DA.KeyID
             where DB.AudiFlag = 1 and DB.BillDate < ?
             group by DA.RefKeyID) F on F.RefKeyID = I.KeyID
  left join V_TradEmp TE on TE.KeyID = I.TradEmpID
  where I.AudiFlag = 1 and I.BillDate < ? ##SQL001
) V
where V.UnfnshAmt <> 0
order by V.OuterFlag, V.TradEmpCode, V.TradEmpID, V.AgingDays
--Aging002
