--MasterPrint001
select A.*, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName
from M_PInvo A
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

--DetailPrint001
select A.*, C.Name as ItemName, D.Name as ObjectTpName, E.Name as ObjectName
from M_PInvoS A
left join T_Item C on C.KeyID=A.ItemID
left join T_ObjectTp D on D.KeyID=A.ObjectTpID
left join T_Object E on E.KeyID=A.ObjectID
--DetailPrint002

-- Saving the bill as a periodic-transaction template: a copy of the bill and
-- its lines marked as the template, the transaction record, and the bill
-- linked to it as the first of its bills.
--SaveTemplate001
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID,
  VoidDate, RedFlag, RedKeyID, TradTempFlag, DeptID, RepID, Remark, TotalAmt, OuterFlag, TraderID, EmpID,
  TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, TradingID, AudiFnshAmt)
select ##BillKeyID, ##BillCode, BillDate, ModiOpID, SaveTime, 0, null, null, 0, null,
  null, 0, null, 1, DeptID, RepID, Remark, TotalAmt, OuterFlag, TraderID, EmpID,
  TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, '', ##TradingKeyID, 0
from M_PInvo where KeyID=##CurrKeyID;
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, FnshAmt, ObjectTpID, ObjectID, UDDate, UDNum, UDMemo)
select ##BillKeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, 0, ObjectTpID, ObjectID, UDDate, UDNum, UDMemo
from M_PInvoS where KeyID=##CurrKeyID;
insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency, OverType, LastDate, RemindFlag, DayQty, Closed)
values(##TradingKeyID, ##TradingCode, ##TradingName, ##BillTypeID, ##BillKeyID, 0, 0, ##LastDate, 0, 0, 0);
update M_PInvo set TradingID=##TradingKeyID where KeyID=##CurrKeyID;
--SaveTemplate002
