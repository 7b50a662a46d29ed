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
