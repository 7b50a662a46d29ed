-- Contacts with traders; the trader's name for the list.
--List001
select * from (
select A.*, B.Name as TraderName
from T_Contact A
left join T_Trader B on B.KeyID=A.TraderID
) X
--List002

--Edit001
select *
from T_Contact
--Edit002
