-- Statements of the borrowing and lending windows. "##Table" is M_Borrow or
-- M_Lend, "##RepayTable" the lines of their repayments (checked identifiers).

--MasterPrint001
select A.*, C.Name as ItemName, D.Name as DeptName, E.Name as RepName, F.Name as SettleName, G.Name as AccountName
from ##Table A
left join T_Item C on C.KeyID=A.ItemID
left join T_Dept D on D.KeyID=A.DeptID
left join T_Emp E on E.KeyID=A.RepID
left join T_Settle F on F.KeyID=A.SettleID
left join T_Account G on G.KeyID=A.AccountID
--MasterPrint002

-- A repayment refers to the bill.
--FollowUp001
select 1 from ##RepayTable where RefKeyID=?
--FollowUp002

-- The trader's department and person in charge.
--TraderDeptRep001
select DeptID, RepID from T_Trader where KeyID=?
--TraderDeptRep002
