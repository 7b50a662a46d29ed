-- The shared lookup lists of ListData, one section per query.
-- Tree lists indent each name by one full-width space per level below the
-- first and put "*" before it (treeindent).

--qryItem001
select * from T_Item
--qryItem002

--qryDept001
select KeyID, treeindent(Code) || Name as Name, Code
from T_Dept
order by Code
--qryDept002

--qryTrader001
select * from T_Trader
--qryTrader002

--qryObject001
select * from T_Object
--qryObject002

--qryEmp001
select * from T_Emp
--qryEmp002

--qryOperator001
select * from T_Operator
--qryOperator002

--qryAccount001
select * from T_Account
--qryAccount002

--qryOutAccount001
select * from T_Account
--qryOutAccount002

--qryInAccount001
select * from T_Account
--qryInAccount002

--qrySettle001
select * from T_Settle
--qrySettle002

--qryCurrency001
select * from T_Currency
--qryCurrency002

--qryBillKindC001
select 0 as KeyID, '应收账款' as Name
union
select 1 as KeyID, '预收账款' as Name
order by KeyID
--qryBillKindC002

--qryBillKindP001
select 0 as KeyID, '应付账款' as Name
union
select 1 as KeyID, '预付账款' as Name
order by KeyID
--qryBillKindP002

--qryFrequency001
select * from Z_Frequency
--qryFrequency002

--qryIncome001
select * from T_Item
where IncomeFlag=1
--qryIncome002

--qryOutgo001
select * from T_Item
where OutgoFlag=1
--qryOutgo002

--qryVendor001
select * from T_Trader
where VendorFlag=1
--qryVendor002

--qryClient001
select * from T_Trader
where ClientFlag=1
--qryClient002

--qryCashType001
select 0 as KeyID, '现金' as Name
union
select 1 as KeyID, '银行存款' as Name
union
select 2 as KeyID, '其他货币资金' as Name
order by KeyID
--qryCashType002

--qryArea001
select KeyID, treeindent(Code) || Name as Name, Code
from T_Area
order by Code
--qryArea002

--qryItemTp001
select KeyID, treeindent(Code) || Name as Name, Code
from T_ItemTp
order by Code
--qryItemTp002

--qryEmpTp001
select KeyID, treeindent(Code) || Name as Name, Code
from T_EmpTp
order by Code
--qryEmpTp002

--qryTraderTp001
select *
from T_TraderTp
order by Code
--qryTraderTp002

--qryObjectTp001
select * from T_ObjectTp
--qryObjectTp002

--qryTradEmp001
select * from V_TradEmp
--qryTradEmp002

--qryTradType001
select *
from T_TradType
order by Code
--qryTradType002
