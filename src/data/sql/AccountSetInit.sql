-- The rows of a new, empty account set: the system administrator.
insert into T_Operator(KeyID, Code, Name, Password, Remark, Closed) values(1, '001', '系统管理员', '', '', 0);
