-- Actual income and expense by category: the money bills received or paid,
-- line by line, with the dimensions of the line it was booked on.
-- 统计的是实际收入与支出的金额，因此所有借、还款均不统计在内。
-- ##SQL001 takes the period (" and " + condition on A.BillDate) in every
-- source, ##SQL002 the other conditions (" where " + conditions on VA.) on
-- the union; ##DoneOnly drops the bill lines that received or paid nothing.

--PartA
select VA.* from (
  -- 10 income bills: what was received with the bill
  select 10 as BillType, A.KeyID, A.BillDate, A.BillCode, A.DeptID, A.RepID,
    B.ObjectTpID, B.ItemID, B.Brief, B.ObjectID, B.DoneAmt as DAmt, 0 as CAmt
  from M_RInvo A join M_RInvoS B on B.KeyID = A.KeyID
  where A.AudiFlag = 1 ##SQL001 ##DoneOnly
  union all
  -- 20 collections settling income bills: the department and line of the
  -- income bill, the collection's handler
  select 20 as BillType, A.KeyID, A.BillDate, A.BillCode, C.DeptID, A.RepID,
    D.ObjectTpID, D.ItemID, D.Brief, D.ObjectID, B.Amt as DAmt, 0 as CAmt
  from M_Coll A join M_CollS B on B.KeyID = A.KeyID
  left join M_RInvoS D on D.KeyID = B.RefKeyID and D.SecID = B.RefSecID
  left join M_RInvo C on C.KeyID = D.KeyID
  where A.AudiFlag = 1 and coalesce(A.BillKind, 0) = 0 ##SQL001
  union all
  -- 30 expense bills: what was paid with the bill
  select 30 as BillType, A.KeyID, A.BillDate, A.BillCode, A.DeptID, A.RepID,
    B.ObjectTpID, B.ItemID, B.Brief, B.ObjectID, 0 as DAmt, B.DoneAmt as CAmt
  from M_PInvo A join M_PInvoS B on B.KeyID = A.KeyID
  where A.AudiFlag = 1 ##SQL001 ##DoneOnly
  union all
  -- 40 payments settling expense bills
  select 40 as BillType, A.KeyID, A.BillDate, A.BillCode, C.DeptID, A.RepID,
    D.ObjectTpID, D.ItemID, D.Brief, D.ObjectID, 0 as DAmt, B.Amt as CAmt
  from M_Pay A join M_PayS B on B.KeyID = A.KeyID
  left join M_PInvoS D on D.KeyID = B.RefKeyID and D.SecID = B.RefSecID
  left join M_PInvo C on C.KeyID = D.KeyID
  where A.AudiFlag = 1 and coalesce(A.BillKind, 0) = 0 ##SQL001
  union all
  -- 90 reimbursements: their expense lines
  select 90 as BillType, A.KeyID, A.BillDate, A.BillCode, A.DeptID, A.RepID,
    B.ObjectTpID, B.ItemID, B.Brief, B.ObjectID, 0 as DAmt, B.Amt as CAmt
  from M_Reim A join M_ReimSA B on B.KeyID = A.KeyID
  where A.AudiFlag = 1 and B.Amt <> 0 ##SQL001
) as VA ##SQL002
--PartB

--SQLByRep001
select VC.*, TA.Code as KindCode,
  (case when VC.RepID is null then '【未指定】' else TA.Name end) as KindName
from (select VB.RepID, sum(VB.DAmt) as DAmt, sum(VB.CAmt) as CAmt, sum(VB.DAmt - VB.CAmt) as Balance
      from (##SQLPartAtoB) as VB group by VB.RepID) as VC
left join T_Emp TA on TA.KeyID = VC.RepID
--SQLByRep002

--SQLByItem001
select VC.*, TA.Code as KindCode,
  (case when VC.ItemID is null then '【未指定】' else TA.Name end) as KindName
from (select VB.ItemID, sum(VB.DAmt) as DAmt, sum(VB.CAmt) as CAmt, sum(VB.DAmt - VB.CAmt) as Balance
      from (##SQLPartAtoB) as VB group by VB.ItemID) as VC
left join T_Item TA on TA.KeyID = VC.ItemID
--SQLByItem002

--SQLByObjectTp001
select VC.*, TA.Code as KindCode,
  (case when VC.ObjectTpID is null then '【未指定】' else TA.Name end) as KindName
from (select VB.ObjectTpID, sum(VB.DAmt) as DAmt, sum(VB.CAmt) as CAmt, sum(VB.DAmt - VB.CAmt) as Balance
      from (##SQLPartAtoB) as VB group by VB.ObjectTpID) as VC
left join T_ObjectTp TA on TA.KeyID = VC.ObjectTpID
--SQLByObjectTp002

--SQLByObject001
select VC.*, TA.Code as KindCode,
  (case when VC.ObjectID is null then '【未指定】' else TA.Name end) as KindName
from (select VB.ObjectID, sum(VB.DAmt) as DAmt, sum(VB.CAmt) as CAmt, sum(VB.DAmt - VB.CAmt) as Balance
      from (##SQLPartAtoB) as VB group by VB.ObjectID) as VC
left join T_Object TA on TA.KeyID = VC.ObjectID
--SQLByObject002

-- Departments are indented by one ideographic space per code level below the first.
--SQLByDept001
select VC.*, TA.Code as KindCode,
  (case when VC.DeptID is null then '【未指定部门】'
        else replicate('　', len(TA.Code) / 4 - 1) || TA.Name end) as KindName
from (select VB.DeptID, sum(VB.DAmt) as DAmt, sum(VB.CAmt) as CAmt, sum(VB.DAmt - VB.CAmt) as Balance
      from (##SQLPartAtoB) as VB group by VB.DeptID) as VC
left join T_Dept TA on TA.KeyID = VC.DeptID
--SQLByDept002

-- Every line with its bill and the names of its dimensions; ##SQL002 takes
-- the conditions on VB.
--SQLDetail001
select * from (
  select VB.*, VB.DAmt - VB.CAmt as Balance, Z.BillName,
    TI.Code as ItemCode, (case when VB.ItemID is null then '[未指定]' else TI.Name end) as ItemName,
    TJ.Code as ObjectCode, (case when VB.ObjectID is null then '[未指定]' else TJ.Name end) as ObjectName,
    TD.Code as DeptCode, (case when VB.DeptID is null then '[未指定]' else TD.Name end) as DeptName,
    TE.Code as RepCode, (case when VB.RepID is null then '[未指定]' else TE.Name end) as RepName,
    TT.Code as ObjectTpCode, (case when VB.ObjectTpID is null then '[未指定]' else TT.Name end) as ObjectTpName
  from (##SQLPartAtoB) as VB
  left join Z_BillType Z on Z.KeyID = VB.BillType
  left join T_Item TI on TI.KeyID = VB.ItemID
  left join T_Object TJ on TJ.KeyID = VB.ObjectID
  left join T_Dept TD on TD.KeyID = VB.DeptID
  left join T_Emp TE on TE.KeyID = VB.RepID
  left join T_ObjectTp TT on TT.KeyID = VB.ObjectTpID
  ##SQL002
) as X
--SQLDetail002
