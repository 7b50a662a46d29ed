--List001
select KeyID, treeindent(Code) || Name as TName, Code
from T_ItemTp
order by Code
--List002

--Edit001
select *
from T_ItemTp
--Edit002
