--List001
select *
from
(
select A.*, B.Name as DeptName, C.Name as EmpTpName,
case when A.Sex=0 then '女' else '男' end as SexName
from T_Emp A
left join T_Dept B on B.KeyID=A.DeptID
left join T_EmpTp C on C.KeyID=A.EmpTpID
) as X
--List002

--Edit001
select *
from T_Emp
--Edit002

--Dept001
select * from T_Dept
--Dept002

--EmpTp001
select * from T_EmpTp
--EmpTp002

--DeptFilter001
DeptID in (select KeyID from T_Dept where Code like (select Code || '%' from T_Dept where KeyID = ##KeyValue ))
--DeptFilter002

--EmpTpFilter001
EmpTpID in (select KeyID from T_EmpTp where Code like (select Code || '%' from T_EmpTp where KeyID = ##KeyValue ))
--EmpTpFilter002
