--List001
select KeyID, treeindent(Code) || Name as TName, Code
from T_Dept
order by Code
--List002

--Edit001
select *
from T_Dept
--Edit002
