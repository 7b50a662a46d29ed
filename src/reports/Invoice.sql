-- Income and expense bills summed and listed by the dimension the report is
-- classified by. ##InvoS and ##Invo stand for the side's line and bill views
-- (V_RInvoS/V_RInvo or V_PInvoS/V_PInvo); ##SQL001 takes the conditions.
-- Lines are joined to their bills with an inner join: the conditions on the
-- bill leave no line without one anyway, and the planner can start from the
-- bills of the period.

--SQLByTrader001
select X.*, XA.Code as TradEmpCode,
  (case when X.TradEmpID is not null then XA.Name else '【未指定】' end) as TradEmpName,
  X.TotalAmt - X.TotalDoneAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select B.TradEmpID, sum(A.Amt) as TotalAmt,
        sum(A.DoneAmt) as TotalDoneAmt, sum(A.AudiFnshAmt) as TotalFnshAmt
      from ##InvoS A join ##Invo B on B.KeyID = A.KeyID
      where B.TradTempFlag = 0 and B.AudiFlag = 1 ##SQL001
      group by B.TradEmpID) as X
left join V_TradEmp XA on XA.KeyID = X.TradEmpID
--SQLByTrader002

--SQLByItem001
select X.*, XA.Code as ItemCode,
  (case when X.ItemID is not null then XA.Name else '【未指定】' end) as ItemName,
  X.TotalAmt - X.TotalDoneAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select A.ItemID, sum(A.Amt) as TotalAmt,
        sum(A.DoneAmt) as TotalDoneAmt, sum(A.AudiFnshAmt) as TotalFnshAmt
      from ##InvoS A join ##Invo B on B.KeyID = A.KeyID
      where B.TradTempFlag = 0 and B.AudiFlag = 1 ##SQL001
      group by A.ItemID) as X
left join T_Item XA on XA.KeyID = X.ItemID
--SQLByItem002

--SQLByObjectTp001
select X.*, XA.Code as ObjectTpCode,
  (case when X.ObjectTpID is not null then XA.Name else '【未指定】' end) as ObjectTpName,
  X.TotalAmt - X.TotalDoneAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select A.ObjectTpID, sum(A.Amt) as TotalAmt,
        sum(A.DoneAmt) as TotalDoneAmt, sum(A.AudiFnshAmt) as TotalFnshAmt
      from ##InvoS A join ##Invo B on B.KeyID = A.KeyID
      where B.TradTempFlag = 0 and B.AudiFlag = 1 ##SQL001
      group by A.ObjectTpID) as X
left join T_ObjectTp XA on XA.KeyID = X.ObjectTpID
--SQLByObjectTp002

--SQLByObject001
select X.*, XA.Code as ObjectCode,
  (case when X.ObjectID is not null then XA.Name else '【未指定】' end) as ObjectName,
  X.TotalAmt - X.TotalDoneAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select A.ObjectID, sum(A.Amt) as TotalAmt,
        sum(A.DoneAmt) as TotalDoneAmt, sum(A.AudiFnshAmt) as TotalFnshAmt
      from ##InvoS A join ##Invo B on B.KeyID = A.KeyID
      where B.TradTempFlag = 0 and B.AudiFlag = 1 ##SQL001
      group by A.ObjectID) as X
left join T_Object XA on XA.KeyID = X.ObjectID
--SQLByObject002

--SQLByRep001
select X.*, XA.Code as RepCode,
  (case when X.RepID is not null then XA.Name else '【未指定】' end) as RepName,
  X.TotalAmt - X.TotalDoneAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select B.RepID, sum(A.Amt) as TotalAmt,
        sum(A.DoneAmt) as TotalDoneAmt, sum(A.AudiFnshAmt) as TotalFnshAmt
      from ##InvoS A join ##Invo B on B.KeyID = A.KeyID
      where B.TradTempFlag = 0 and B.AudiFlag = 1 ##SQL001
      group by B.RepID) as X
left join T_Emp XA on XA.KeyID = X.RepID
--SQLByRep002

-- Every line of the bills with the names of its dimensions.
--SQLDetail001
select * from (
  select B.KeyID, B.BillDate, B.BillCode, B.TradEmpID, C.Code as TradEmpCode,
    (case when B.TradEmpID is not null then C.Name else '【未指定】' end) as TradEmpName,
    A.ItemID, E.Code as ItemCode,
    (case when A.ItemID is null then '[未指定]' else E.Name end) as ItemName, A.Brief,
    A.Amt, A.DoneAmt, A.AudiFnshAmt as FnshAmt, A.Amt - A.DoneAmt - A.AudiFnshAmt as UnfnshAmt,
    A.ObjectTpID, (case when A.ObjectTpID is null then '未编码' else H.Code end) as ObjectTpCode,
    (case when A.ObjectTpID is null then '[未指定]' else H.Name end) as ObjectTpName,
    A.ObjectID, (case when A.ObjectID is null then '未编码' else F.Code end) as ObjectCode,
    (case when A.ObjectID is null then '[未指定]' else F.Name end) as ObjectName,
    B.RepID, (case when B.RepID is null then '未编码' else G.Code end) as RepCode,
    (case when B.RepID is null then '[未指定]' else G.Name end) as RepName
  from ##InvoS A
  join ##Invo B on A.KeyID = B.KeyID
  left join V_TradEmp C on C.KeyID = B.TradEmpID
  left join T_Item E on E.KeyID = A.ItemID
  left join T_Object F on F.KeyID = A.ObjectID
  left join T_Emp G on G.KeyID = B.RepID
  left join T_ObjectTp H on H.KeyID = A.ObjectTpID
  where B.TradTempFlag = 0 and B.AudiFlag = 1
  ##SQL001
) as X
--SQLDetail002
