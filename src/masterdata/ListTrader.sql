--TraderList001
select *
from
(
select A.*, B.Name as AreaName, C.Name as TraderTpName, D.Name as TradTypeName,
  case when A.ClientFlag=1 and A.VendorFlag=1 then '应收款单位，应付款单位'
       when A.ClientFlag=1 then '应收款单位(客户)'
       when A.VendorFlag=1 then '应付款单位(供应商)'
       else '' end as TraderAttr
from T_Trader A
left join T_Area B on B.KeyID=A.AreaID
left join T_TraderTp C on C.KeyID=A.TraderTpID
left join T_TradType D on D.KeyID=A.TradTypeID
) as X
--TraderList002

--TreeLookup001
select KeyID, treeindent(Code) || Name as Name, Code
from ##Table
order by Code
--TreeLookup002

--Contacts001
select * from T_Contact where TraderID=?
--Contacts002

--ContactPeriod001
 and ContactDate between ? and ?
--ContactPeriod002
