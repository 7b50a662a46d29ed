-- The transfer window's statements.

--MasterPrint001
select A.*, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as OutAccName, H.Name as InAccName
from M_Transfer A
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.OutAccID
left join T_Account H on H.KeyID=A.InAccID
--MasterPrint002
