-- Two-level and cross analysis of actual income and expense. The sources are
-- the income-expense union (IncomeOutgo.sql, section PartA); ##SQLPartAtoB
-- takes it. ##AKeyID/##BKeyID are the dimension columns of the union and
-- ##ATable/##BTable their tables, chosen by the program from a fixed list.

-- Two levels: per A and B the income, expense and balance.
--SQLPartC001
select VD.*, TA.Code as AKindCode,
  (case when VD.AKeyID is null then '【未指定】' else TA.Name end) as AKindName,
  TB.Code as BKindCode,
  (case when VD.BKeyID is null then '【未指定】' else TB.Name end) as BKindName
from (select VB.##AKeyID as AKeyID, VB.##BKeyID as BKeyID, sum(VB.DAmt) as DAmt, sum(VB.CAmt) as CAmt,
        sum(VB.DAmt - VB.CAmt) as Balance
      from (##SQLPartAtoB) as VB group by VB.##AKeyID, VB.##BKeyID) as VD
left join ##ATable TA on TA.KeyID = VD.AKeyID
left join ##BTable TB on TB.KeyID = VD.BKeyID
--SQLPartC002

-- Cross table: per A and B (0 for none) the signed amount, income positive.
--SQLCross001
select VD.AKeyID, VD.BKeyID, VD.Amt, TA.Code as AKindCode,
  (case when VD.AKeyID = 0 then '【未指定】' else TA.Name end) as AKindName
from (select coalesce(VB.##AKeyID, 0) as AKeyID, coalesce(VB.##BKeyID, 0) as BKeyID,
        sum(VB.DAmt - VB.CAmt) as Amt
      from (##SQLPartAtoB) as VB group by coalesce(VB.##AKeyID, 0), coalesce(VB.##BKeyID, 0)) as VD
left join ##ATable TA on TA.KeyID = VD.AKeyID
order by VD.AKeyID, VD.BKeyID
--SQLCross002

-- The cross table's columns: the rows of B's table.
--SQLPartE001
select KeyID, Code, Name from ##TableB order by Code
--SQLPartE002
