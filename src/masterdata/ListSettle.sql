--List001
select * from T_Settle
--List002

--Edit001
select *
from T_Settle
--Edit002
