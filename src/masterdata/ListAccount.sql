--List001
select *,
case CashType when 0 then '现金'
when 1 then '银行存款'
when 2 then '其他货币'
end as CashTypeName
from T_Account
--List002

--Edit001
select *
from T_Account
--Edit002
