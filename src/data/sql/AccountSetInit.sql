-- The rows of a new, empty account set.

-- The system administrator, without a password.
insert into T_Operator(KeyID, Code, Name, Password, Remark, Closed) values(1, '001', '系统管理员', '', '', 0);

-- Bill types: the code, the master table and the caption.
insert into Z_BillType(KeyID, TableName, BillName) values(10, 'M_RInvo', '收入单');
insert into Z_BillType(KeyID, TableName, BillName) values(20, 'M_Coll', '收款单');
insert into Z_BillType(KeyID, TableName, BillName) values(30, 'M_PInvo', '支出单');
insert into Z_BillType(KeyID, TableName, BillName) values(40, 'M_Pay', '付款单');
insert into Z_BillType(KeyID, TableName, BillName) values(50, 'M_Borrow', '借入单');
insert into Z_BillType(KeyID, TableName, BillName) values(55, 'M_BRepay', '还出单');
insert into Z_BillType(KeyID, TableName, BillName) values(60, 'M_Lend', '借出单');
insert into Z_BillType(KeyID, TableName, BillName) values(65, 'M_LRepay', '还入单');
insert into Z_BillType(KeyID, TableName, BillName) values(70, 'M_Transfer', '账户转账');
insert into Z_BillType(KeyID, TableName, BillName) values(80, 'M_Loan', '备用金暂支');
insert into Z_BillType(KeyID, TableName, BillName) values(90, 'M_Reim', '报销结算');

-- Frequencies of periodic transactions (the code decides the next date).
insert into Z_Frequency(KeyID, Name) values(1, '每天');
insert into Z_Frequency(KeyID, Name) values(7, '每周');
insert into Z_Frequency(KeyID, Name) values(14, '每两周');
insert into Z_Frequency(KeyID, Name) values(15, '每半月');
insert into Z_Frequency(KeyID, Name) values(21, '每三周');
insert into Z_Frequency(KeyID, Name) values(28, '每四周');
insert into Z_Frequency(KeyID, Name) values(30, '每月');
insert into Z_Frequency(KeyID, Name) values(60, '每两个月');
insert into Z_Frequency(KeyID, Name) values(90, '每季度');
insert into Z_Frequency(KeyID, Name) values(120, '每四个月');
insert into Z_Frequency(KeyID, Name) values(180, '每半年');
insert into Z_Frequency(KeyID, Name) values(360, '每年');

-- What the bills moved, per bill type: nothing yet.
insert into Z_FundTotal(KeyID, Amt) values(10, 0);
insert into Z_FundTotal(KeyID, Amt) values(20, 0);
insert into Z_FundTotal(KeyID, Amt) values(30, 0);
insert into Z_FundTotal(KeyID, Amt) values(40, 0);
insert into Z_FundTotal(KeyID, Amt) values(50, 0);
insert into Z_FundTotal(KeyID, Amt) values(55, 0);
insert into Z_FundTotal(KeyID, Amt) values(60, 0);
insert into Z_FundTotal(KeyID, Amt) values(65, 0);
insert into Z_FundTotal(KeyID, Amt) values(80, 0);
insert into Z_FundTotal(KeyID, Amt) values(90, 0);

-- The schema above already holds every upgrade step, so a new account set
-- starts at the newest version and no step runs on it.
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(1, 'DBV070801', '2007-08-01 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(2, 'DBV070802', '2007-08-02 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(3, 'DBV070820', '2007-08-20 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(4, 'DBV070901', '2007-09-01 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(5, 'DBV070902', '2007-09-02 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(6, 'DBV261213', '2026-12-13 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(7, 'DBV261214', '2026-12-14 00:00:00');
insert into Z_DBVersion(KeyID, Version, ReleaseDate) values(8, 'DBV261215', '2026-12-15 00:00:00');
