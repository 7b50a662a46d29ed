--List001
select KeyID, treeindent(Code) || Name as TName, Code
from T_Area
order by Code
--List002

--Edit001
select *
from T_Area
--Edit002
