--List001
select *
from
(
select A.*, B.Name as ItemTpName,
case when A.IncomeFlag=1 and A.OutgoFlag=0 then '收入类'
when A.IncomeFlag=0 and A.OutgoFlag=1 then '支出类'
when A.IncomeFlag=1 and A.OutgoFlag=1 then '收入、支出类'
end as InOutType
from T_Item A
left join T_ItemTp B on B.KeyID=A.ItemTpID
) as X
--List002

--Edit001
select *
from T_Item
--Edit002

--ItemTp001
select KeyID, treeindent(Code) || Name as Name, Code
from T_ItemTp
order by Code
--ItemTp002

--ItemTpFilter001
ItemTpID in (select KeyID from T_ItemTp where Code like (select Code || '%' from T_ItemTp where KeyID = ##KeyValue ))
--ItemTpFilter002
