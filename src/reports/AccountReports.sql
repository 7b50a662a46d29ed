-- The money that went through the fund accounts: the daily cash reports and the
-- account balance reports. Amounts are integer ten-thousandths.

-- One row per audited bill that moved money, in (DAmt) or out (CAmt) of its
-- account. A collection or payment settled from the prepayment balance
-- (UsePreFlag 1) moved no money: the prepayment did. Periodic-transaction
-- templates never moved any. "##SQLBills" takes the conditions (on AccountID
-- and BillDate) and reaches each bill table itself, so its date index serves.
--MoneyBills001
select 10 as BillType, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end) as TraderID,
  (case when OuterFlag=0 then EmpID else cast(null as integer) end) as EmpID,
  DeptID, RepID, SettleID, CheckNo, Remark, TotalDoneAmt as DAmt, 0 as CAmt
from M_RInvo where AudiFlag=1 and TradTempFlag=0 and TotalDoneAmt<>0 ##SQLBills
union all
select 20, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, FactAmt, 0
from M_Coll where AudiFlag=1 and coalesce(UsePreFlag, 0)=0 ##SQLBills
union all
select 30, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, 0, TotalDoneAmt
from M_PInvo where AudiFlag=1 and TradTempFlag=0 and TotalDoneAmt<>0 ##SQLBills
union all
select 40, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, 0, FactAmt
from M_Pay where AudiFlag=1 and coalesce(UsePreFlag, 0)=0 ##SQLBills
union all
select 50, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, TotalAmt, 0
from M_Borrow where AudiFlag=1 ##SQLBills
union all
select 55, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, 0, TotalAmt
from M_BRepay where AudiFlag=1 ##SQLBills
union all
select 60, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, 0, TotalAmt
from M_Lend where AudiFlag=1 ##SQLBills
union all
select 65, KeyID, BillDate, BillCode, AccountID,
  (case when OuterFlag=0 then cast(null as integer) else TraderID end),
  (case when OuterFlag=0 then EmpID else cast(null as integer) end),
  DeptID, RepID, SettleID, CheckNo, Remark, TotalAmt, 0
from M_LRepay where AudiFlag=1 ##SQLBills
union all
select 80, KeyID, BillDate, BillCode, AccountID, cast(null as integer), EmpID,
  DeptID, RepID, SettleID, CheckNo, Remark, 0, TotalAmt
from M_Loan where AudiFlag=1 ##SQLBills
union all
select 90, KeyID, BillDate, BillCode, AccountID, cast(null as integer), EmpID,
  DeptID, RepID, SettleID, CheckNo, Remark, 0, TotalAmt
from M_Reim where AudiFlag=1 ##SQLBills
--MoneyBills002

-- A transfer moves money between two accounts of the business: it is a bill
-- out of OutAccID and a bill into InAccID, both of type 70. Appended to the
-- bills above with "union all" (same columns).
--TransferBills001
select BillType, KeyID, BillDate, BillCode, AccountID, TraderID, EmpID,
  DeptID, RepID, SettleID, CheckNo, Remark, DAmt, CAmt
from (select 70 as BillType, KeyID, BillDate, BillCode, OutAccID as AccountID,
        cast(null as integer) as TraderID, cast(null as integer) as EmpID,
        DeptID, RepID, SettleID, CheckNo, Remark, 0 as DAmt, TotalAmt as CAmt
      from M_Transfer where AudiFlag=1) as VT
where 1=1 ##SQLBills
union all
select BillType, KeyID, BillDate, BillCode, AccountID, TraderID, EmpID,
  DeptID, RepID, SettleID, CheckNo, Remark, DAmt, CAmt
from (select 70 as BillType, KeyID, BillDate, BillCode, InAccID as AccountID,
        cast(null as integer) as TraderID, cast(null as integer) as EmpID,
        DeptID, RepID, SettleID, CheckNo, Remark, TotalAmt as DAmt, 0 as CAmt
      from M_Transfer where AudiFlag=1) as VT
where 1=1 ##SQLBills
--TransferBills002

-- The bills of "##SQLPartBills" with the names they show.
--BillRows001
select X.BillType, X.KeyID, X.BillDate, X.BillCode, X.AccountID, AC.Name as AccountName, AC.CashType,
  BT.BillName, coalesce(TT.Name, TE.Name) as TEName, D.Name as DeptName, R.Name as RepName,
  S.Name as SettleName, X.CheckNo, X.Remark, X.DAmt, X.CAmt, X.DAmt - X.CAmt as Balance
from (##SQLPartBills) as X
left join T_Account AC on AC.KeyID=X.AccountID
left join Z_BillType BT on BT.KeyID=X.BillType
left join T_Trader TT on TT.KeyID=X.TraderID
left join T_Emp TE on TE.KeyID=X.EmpID
left join T_Dept D on D.KeyID=X.DeptID
left join T_Emp R on R.KeyID=X.RepID
left join T_Settle S on S.KeyID=X.SettleID
--BillRows002

-- The daily cash summary: what came in and went out per bill date.
--DaySummary001
select BillDate, sum(DAmt) as DAmt, sum(CAmt) as CAmt, sum(DAmt) - sum(CAmt) as Balance
from (##SQLPartBills) as X
group by BillDate
--DaySummary002

-- The account summary. The opening balance of an account is its balance when
-- the books were opened plus what its bills before the start moved
-- ("##SQLPartBefore", conditions "##SQL001"); the period's bills
-- ("##SQLPartPeriod", conditions "##SQL002") give the increase and decrease.
-- "##SQLOnlyAccount" limits the accounts' own balances, "##SQLOuter" tests
-- the computed amounts.
--AccountSummary001
select * from (
  select VB.AccountID, AC.Name as AccountName, AC.CashType,
    (case when AC.CashType=0 then '现金' when AC.CashType=1 then '银行存款' else '其他货币资金' end) as CashTpName,
    VB.MBAmt, VB.DAmt, VB.CAmt, VB.MBAmt + VB.DAmt - VB.CAmt as MEAmt
  from (
    select AccountID, sum(MBAmt) as MBAmt, sum(DAmt) as DAmt, sum(CAmt) as CAmt
    from (
      select AccountID, Balance as MBAmt, 0 as DAmt, 0 as CAmt
      from (select KeyID as AccountID, Balance from T_Account where Balance<>0) as VO ##SQLOnlyAccount
      union all
      select AccountID, sum(DAmt) - sum(CAmt), 0, 0
      from (##SQLPartBefore) as VP group by AccountID
      union all
      select AccountID, 0, sum(DAmt), sum(CAmt)
      from (##SQLPartPeriod) as VQ group by AccountID
    ) as VU
    where AccountID is not null
    group by AccountID
  ) as VB
  left join T_Account AC on AC.KeyID=VB.AccountID
) as VC ##SQLOuter
--AccountSummary002

-- The opening balance of every account at the start of the account detail's
-- period, with the same parts as the summary's.
--AccountOpening001
select VB.AccountID, AC.Name as AccountName, AC.CashType, VB.MBAmt
from (
  select AccountID, sum(MBAmt) as MBAmt
  from (
    select AccountID, coalesce(Balance, 0) as MBAmt
    from (select KeyID as AccountID, Balance from T_Account) as VO ##SQLOnlyAccount
    union all
    select AccountID, sum(DAmt) - sum(CAmt)
    from (##SQLPartBefore) as VP group by AccountID
  ) as VU
  where AccountID is not null
  group by AccountID
) as VB
left join T_Account AC on AC.KeyID=VB.AccountID
order by AC.CashType, VB.AccountID
--AccountOpening002
