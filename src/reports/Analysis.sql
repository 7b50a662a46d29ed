-- Salesperson and department analysis.

-- Per person and item: receivable and received on outer income bills (under
-- the bill's handler), spent on inner expense bills and reimbursed (under the
-- bill's employee). ##SQL001 takes the period (" and " + condition on
-- A.BillDate) in every source.
--SQLRep001
select VC.RpEpID, VC.ItemID as KeyID, VC.AAmt, VC.BAmt, VC.CAmt, VC.DAmt,
  TE.Code as RpEpCode, TE.Name as RpEpName, TI.Code as ItemCode,
  (case when VC.ItemID is null then '【未指定】' else TI.Name end) as ItemName,
  cast(null as float) as IORate
from (select VB.RpEpID, VB.ItemID, sum(VB.AAmt) as AAmt, sum(VB.BAmt) as BAmt, sum(VB.CAmt) as CAmt,
        sum(VB.DAmt) as DAmt
  from (
    select A.RepID as RpEpID, B.ItemID, B.Amt as AAmt, B.DoneAmt as BAmt, 0 as CAmt, 0 as DAmt
    from M_RInvo A join M_RInvoS B on B.KeyID = A.KeyID
    where A.AudiFlag = 1 and A.OuterFlag = 1 and A.RepID is not null ##SQL001
    union all
    select C.RepID as RpEpID, D.ItemID, 0 as AAmt, B.Amt as BAmt, 0 as CAmt, 0 as DAmt
    from M_Coll A join M_CollS B on B.KeyID = A.KeyID
    join M_RInvoS D on D.KeyID = B.RefKeyID and D.SecID = B.RefSecID
    join M_RInvo C on C.KeyID = D.KeyID
    where A.AudiFlag = 1 and coalesce(A.BillKind, 0) = 0 and C.OuterFlag = 1 and C.RepID is not null ##SQL001
    union all
    select A.EmpID as RpEpID, B.ItemID, 0 as AAmt, 0 as BAmt, B.DoneAmt as CAmt, 0 as DAmt
    from M_PInvo A join M_PInvoS B on B.KeyID = A.KeyID
    where A.AudiFlag = 1 and A.OuterFlag = 0 and A.EmpID is not null ##SQL001
    union all
    select C.EmpID as RpEpID, D.ItemID, 0 as AAmt, 0 as BAmt, B.Amt as CAmt, 0 as DAmt
    from M_Pay A join M_PayS B on B.KeyID = A.KeyID
    join M_PInvoS D on D.KeyID = B.RefKeyID and D.SecID = B.RefSecID
    join M_PInvo C on C.KeyID = D.KeyID
    where A.AudiFlag = 1 and coalesce(A.BillKind, 0) = 0 and C.OuterFlag = 0 and C.EmpID is not null ##SQL001
    union all
    select A.EmpID as RpEpID, B.ItemID, 0 as AAmt, 0 as BAmt, 0 as CAmt, B.Amt as DAmt
    from M_Reim A join M_ReimSA B on B.KeyID = A.KeyID
    where A.AudiFlag = 1 and B.Amt <> 0 and A.EmpID is not null ##SQL001
  ) as VB group by VB.RpEpID, VB.ItemID) as VC
left join T_Emp TE on TE.KeyID = VC.RpEpID
left join T_Item TI on TI.KeyID = VC.ItemID
--SQLRep002

-- Expenses per item and top-level department (its code's first four
-- characters, '0000' without department) in two periods: expense bill lines
-- and reimbursement lines of audited bills. The line is A, its bill H, the
-- item C; ##SQL001/##SQL002 take " and " + the conditions + the period's
-- range (bound: from, to).
--SQLDept001
select VC.ItemID as AKeyID, TI.Code as AKindCode,
  (case when VC.ItemID is null then '【未指定】' else TI.Name end) as AKindName,
  TD.KeyID as BKeyID, VC.DeptCode, VC.Amt1, VC.Amt2
from (select VB.ItemID, VB.DeptCode, sum(VB.Amt1) as Amt1, sum(VB.Amt2) as Amt2
  from (
    select A.ItemID, coalesce(substr(D.Code, 1, 4), '0000') as DeptCode, A.Amt as Amt1, 0 as Amt2
    from M_PInvoS A join M_PInvo H on H.KeyID = A.KeyID
    left join T_Dept D on D.KeyID = H.DeptID left join T_Item C on C.KeyID = A.ItemID
    where H.AudiFlag = 1 ##SQL001
    union all
    select A.ItemID, coalesce(substr(D.Code, 1, 4), '0000') as DeptCode, A.Amt as Amt1, 0 as Amt2
    from M_ReimSA A join M_Reim H on H.KeyID = A.KeyID
    left join T_Dept D on D.KeyID = H.DeptID left join T_Item C on C.KeyID = A.ItemID
    where H.AudiFlag = 1 ##SQL001
    union all
    select A.ItemID, coalesce(substr(D.Code, 1, 4), '0000') as DeptCode, 0 as Amt1, A.Amt as Amt2
    from M_PInvoS A join M_PInvo H on H.KeyID = A.KeyID
    left join T_Dept D on D.KeyID = H.DeptID left join T_Item C on C.KeyID = A.ItemID
    where H.AudiFlag = 1 ##SQL002
    union all
    select A.ItemID, coalesce(substr(D.Code, 1, 4), '0000') as DeptCode, 0 as Amt1, A.Amt as Amt2
    from M_ReimSA A join M_Reim H on H.KeyID = A.KeyID
    left join T_Dept D on D.KeyID = H.DeptID left join T_Item C on C.KeyID = A.ItemID
    where H.AudiFlag = 1 ##SQL002
  ) as VB group by VB.ItemID, VB.DeptCode) as VC
left join T_Item TI on TI.KeyID = VC.ItemID
left join T_Dept TD on TD.Code = VC.DeptCode
order by TI.Code, VC.ItemID
--SQLDept002

-- Whether an audited expense of either period has no department (a column
-- "【未指定】" then). Binds: period 1 from, to, period 2 from, to, twice.
--SQLNoDept001
select count(*) from (
  select H.KeyID from M_PInvo H
  where H.AudiFlag = 1 and H.DeptID is null and (H.BillDate between ? and ? or H.BillDate between ? and ?)
  union all
  select H.KeyID from M_Reim H
  where H.AudiFlag = 1 and H.DeptID is null and (H.BillDate between ? and ? or H.BillDate between ? and ?)
) as X
--SQLNoDept002
