-- Statements of the bill window. "##Table" is the window's master table (a
-- checked identifier); "##Filter" keeps template bills and ordinary bills apart
-- (" and TradTempFlag=1 ", " and TradTempFlag=0 " or nothing). Values are bound.

--NextCode001
select min(BillCode) as BillCode from ##Table where BillCode>? ##Filter
--NextCode002

--PriorCode001
select max(BillCode) as BillCode from ##Table where BillCode<? ##Filter
--PriorCode002

--FirstCode001
select min(BillCode) as BillCode from ##Table where 1=1 ##Filter
--FirstCode002

--LastCode001
select max(BillCode) as BillCode from ##Table where 1=1 ##Filter
--LastCode002

--KeyOfCode001
select KeyID from ##Table where BillCode=?
--KeyOfCode002

-- Other bills of the table with the same code.
--SameCode001
select count(*) from ##Table where KeyID<>? and BillCode=?
--SameCode002

-- The bill's state as stored, after a change the life cycle made.
--StoredState001
select RowVersion, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, SaveTime
from ##Table where KeyID=?
--StoredState002

--BillTypeOfTable001
select KeyID from Z_BillType where upper(TableName)=?
--BillTypeOfTable002

-- The department picker: names indented by level with full-width blanks.
--DeptPicker001
select KeyID, substr('　　　　　　　　　　　　', 1, max(length(Code)/4-1, 0)) || '*' || Name as Name, Code
from T_Dept order by Code
--DeptPicker002

-- What a print template may show of the bill's employee and trader.
--EmpOfBill001
select * from T_Emp where KeyID=?
--EmpOfBill002

--TraderOfBill001
select * from T_Trader where KeyID=?
--TraderOfBill002

-- The lines of one bill; "##Table" is the window's lines table here.
--DetailLines001
select * from ##Table where KeyID=?
--DetailLines002
