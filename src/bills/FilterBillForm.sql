-- The bill search.

-- The bill types the search offers; 0 stands for all of them.
--BillType001
select 0 as KeyID, null as TableName, '【所有单据】' as BillName
union all
select KeyID, TableName, BillName from Z_BillType
order by KeyID
--BillType002

-- The search: one branch per bill type, each yielding the same columns and
-- taking the conditions on the bill (A.) at ##SQL001. Searching one type keeps
-- its branch only (the text between the branches' markers is cut). Conditions
-- on the lines (B.) go to ##SQL002 inside the "Lines" part, which is cut when
-- there are none: a bill is found once however many of its lines match, and a
-- search without line conditions never reads the lines.
--SQLAll001
select Y.* from (
select X.*, XA.BillName as BillName,
  (case when X.BillType = 70 then '转入账户：' || XB.Name else XB.Name end) as AccountName,
  XC.Name as OpName
from (
--SQLRInvo001
select 10 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_RInvo A
where A.TradTempFlag = 0 ##SQL001
--LinesRInvo001
  and exists (select 1 from M_RInvoS B where B.KeyID = A.KeyID ##SQL002)
--LinesRInvo002
--SQLRInvo002
union all
--SQLColl001
select 20 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_Coll A
where 1 = 1 ##SQL001
--LinesColl001
  and exists (select 1 from M_CollS B where B.KeyID = A.KeyID ##SQL002)
--LinesColl002
--SQLColl002
union all
--SQLPInvo001
select 30 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_PInvo A
where A.TradTempFlag = 0 ##SQL001
--LinesPInvo001
  and exists (select 1 from M_PInvoS B where B.KeyID = A.KeyID ##SQL002)
--LinesPInvo002
--SQLPInvo002
union all
--SQLPay001
select 40 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_Pay A
where 1 = 1 ##SQL001
--LinesPay001
  and exists (select 1 from M_PayS B where B.KeyID = A.KeyID ##SQL002)
--LinesPay002
--SQLPay002
union all
--SQLBorrow001
select 50 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_Borrow A
where A.TradTempFlag = 0 ##SQL001
--SQLBorrow002
union all
--SQLBRepay001
select 55 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_BRepay A
where A.TradTempFlag = 0 ##SQL001
--SQLBRepay002
union all
--SQLLend001
select 60 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_Lend A
where A.TradTempFlag = 0 ##SQL001
--SQLLend002
union all
--SQLLRepay001
select 65 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.TradEmpName as Name, A.AccountID,
  A.Remark, A.TotalAmt
from V_LRepay A
where A.TradTempFlag = 0 ##SQL001
--SQLLRepay002
union all
--SQLTransfer001
select 70 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, '转出账户：' || coalesce(C.Name, '') as Name,
  A.InAccID as AccountID, A.Remark, A.TotalAmt
from M_Transfer A
left join T_Account C on C.KeyID = A.OutAccID
where A.TradTempFlag = 0 ##SQL001
--SQLTransfer002
union all
--SQLLoan001
select 80 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, C.Name as Name, A.AccountID,
  A.Remark, A.TotalAmt
from M_Loan A
left join T_Emp C on C.KeyID = A.EmpID
where A.TradTempFlag = 0 ##SQL001
--SQLLoan002
union all
--SQLReim001
select 90 as BillType, A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, C.Name as Name, A.AccountID,
  A.Remark, A.TotalAmt
from M_Reim A
left join T_Emp C on C.KeyID = A.EmpID
where A.TradTempFlag = 0 ##SQL001
--LinesReim001
  and exists (select 1 from M_ReimSA B where B.KeyID = A.KeyID ##SQL002)
--LinesReim002
--SQLReim002
) as X
left join Z_BillType XA on XA.KeyID = X.BillType
left join T_Account XB on XB.KeyID = X.AccountID
left join T_Operator XC on XC.KeyID = X.ModiOpID
) as Y
order by Y.BillDate, Y.BillType, Y.BillCode
--SQLAll002
