-- Actual income and expense by a code tree (item types, departments), level
-- by level. Codes have 4 characters per level. Amounts are integer
-- ten-thousandths.

-- The lines of the income-expense union ("##SQLPartAtoB") with the tree code
-- of the item's type.
--ItemLines001
select VA.DAmt, VA.CAmt, VA.ItemID, TP.Code as LCode
from (##SQLPartAtoB) as VA
left join T_Item TI on TI.KeyID = VA.ItemID
left join T_ItemTp TP on TP.KeyID = TI.ItemTpID
--ItemLines002

-- The lines with the tree code of their department, "0000" without one.
--DeptLines001
select VA.DAmt, VA.CAmt, coalesce(TD.Code, '0000') as LCode
from (##SQLPartAtoB) as VA
left join T_Dept TD on TD.KeyID = VA.DeptID
--DeptLines002

-- The item types of one level: "##Len" = 4 × the level.
--ItemTypeLevel001
select VG.Code, VG.DAmt, VG.CAmt, VG.DAmt - VG.CAmt as Balance,
  VH.KeyID as ItemTpID, VH.Name as ItemTpName, 0 as ItemID,
  cast(null as varchar(64)) as ItemCode, cast(null as varchar(255)) as ItemName
from (select substr(VL.LCode, 1, ##Len) as Code, sum(VL.DAmt) as DAmt, sum(VL.CAmt) as CAmt
      from VL where length(VL.LCode) >= ##Len
      group by substr(VL.LCode, 1, ##Len)) as VG
left join T_ItemTp VH on VH.Code = VG.Code
--ItemTypeLevel002

-- The items of the types whose code has "##Parent" characters: they show one
-- level below their type.
--ItemLevel001
select VH.Code, VG.DAmt, VG.CAmt, VG.DAmt - VG.CAmt as Balance,
  VH.KeyID as ItemTpID, VH.Name as ItemTpName, VG.ItemID,
  TB.Code as ItemCode, '[' || TB.Name || ']' as ItemName
from (select VL.ItemID, sum(VL.DAmt) as DAmt, sum(VL.CAmt) as CAmt
      from VL where length(VL.LCode) = ##Parent
      group by VL.ItemID) as VG
join T_Item TB on TB.KeyID = VG.ItemID
join T_ItemTp VH on VH.KeyID = TB.ItemTpID
--ItemLevel002

-- The departments of one level; the lines without department are "0000".
--DeptLevel001
select VG.Code, VG.DAmt, VG.CAmt, VG.DAmt - VG.CAmt as Balance,
  (case when VG.Code = '0000' then cast(null as integer) else VH.KeyID end) as DeptID,
  (case when VG.Code = '0000' then '[未指定部门]' else VH.Name end) as DeptName
from (select substr(VL.LCode, 1, ##Len) as Code, sum(VL.DAmt) as DAmt, sum(VL.CAmt) as CAmt
      from VL where length(VL.LCode) >= ##Len
      group by substr(VL.LCode, 1, ##Len)) as VG
left join T_Dept VH on VH.Code = VG.Code
--DeptLevel002
