-- Upgrade steps of an account-set database, in version order. The text between
-- the markers of two consecutive versions brings a database to the later one.
-- Every statement ends with a line holding only ";" (trigger bodies keep their
-- inner semicolons). A block between "--#if <condition>" and "--#endif" runs
-- only when the condition, an SQL expression, is true before its step starts:
-- that is how a step tests whether its change is already present, so a step
-- run again changes nothing. Views and triggers are dropped when present and
-- created again with the definitions of AccountSet.sql.
--SQLDBV070701
-- Days allowed for payment on income and expense documents (DueDate = BillDate + DueDay).
--#if not exists (select 1 from pragma_table_info('M_RInvo') where name = 'DueDay')
alter table M_RInvo add column DueDay integer not null default 0
;
update M_RInvo set DueDay = coalesce(daysbetween(BillDate, DueDate), 0)
;
--#endif
drop view if exists V_RInvo
;
create view V_RInvo as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName,
  coalesce((select sum(DA.Amt)
            from M_CollS DA
            left join M_Coll DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = MA.KeyID
            group by DA.RefKeyID), 0) as TAudiFnshAmt
from M_RInvo MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#if not exists (select 1 from pragma_table_info('M_PInvo') where name = 'DueDay')
alter table M_PInvo add column DueDay integer not null default 0
;
update M_PInvo set DueDay = coalesce(daysbetween(BillDate, DueDate), 0)
;
--#endif
drop view if exists V_PInvo
;
create view V_PInvo as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName,
  coalesce((select sum(DA.Amt)
            from M_PayS DA
            left join M_Pay DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = MA.KeyID
            group by DA.RefKeyID), 0) as TAudiFnshAmt
from M_PInvo MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--SQLDBV070801
-- The second trader classification, contact records, a trader's department and representative.
create table if not exists T_TradType (
  KeyID integer not null,
  Code varchar(32),
  Name varchar(255) not null,
  Closed integer not null default 0,
  constraint PK_T_TRADTYPE primary key (KeyID)
)
;
create index if not exists IX_T_TradType_Code on T_TradType(Code)
;
--#if not exists (select 1 from pragma_table_info('T_Trader') where name = 'TradTypeID')
alter table T_Trader add column TradTypeID integer constraint FK_Trader_Ref_TradType references T_TradType(KeyID)
;
--#endif
create index if not exists IX_T_Trader_TradTypeID on T_Trader(TradTypeID)
;
create table if not exists T_Contact (
  KeyID integer not null,
  TraderID integer not null constraint FK_Contact_Ref_Trader references T_Trader(KeyID),
  ContactDate text,
  LinkMan varchar(32),
  Name varchar(255) not null,
  Describe varchar(4096),
  -- hours
  UseTime real,
  RecontactDate text,
  Closed integer not null default 0,
  constraint PK_T_CONTACT primary key (KeyID)
)
;
create index if not exists IX_T_Contact_TraderID on T_Contact(TraderID)
;
create index if not exists IX_T_Contact_ContactDate on T_Contact(ContactDate)
;
--#if not exists (select 1 from pragma_table_info('T_Trader') where name = 'DeptID')
alter table T_Trader add column DeptID integer references T_Dept(KeyID)
;
--#endif
create index if not exists IX_T_Trader_DeptID on T_Trader(DeptID)
;
--#if not exists (select 1 from pragma_table_info('T_Trader') where name = 'RepID')
alter table T_Trader add column RepID integer references T_Emp(KeyID)
;
--#endif
create index if not exists IX_T_Trader_RepID on T_Trader(RepID)
;
--SQLDBV070802
-- Traders and employees in one list.
drop view if exists V_TradEmp
;
create view V_TradEmp as
select KeyID, Code, Name, 'A' || coalesce(Code, '') as SCode
from T_Trader
union all
select -KeyID as KeyID, Code, Name, 'B' || coalesce(Code, '') as SCode
from T_Emp
;
--SQLDBV070820
-- Deleting a red bill makes the bill it reversed normal again. (The reversal
-- itself, ReverseBill, is part of the program and has nothing stored here.)
drop trigger if exists TR_M_BRepay_DelRedBill
;
create trigger TR_M_BRepay_DelRedBill after delete on M_BRepay
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_BRepay set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_Borrow_DelRedBill
;
create trigger TR_M_Borrow_DelRedBill after delete on M_Borrow
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Borrow set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_Coll_DelRedBill
;
create trigger TR_M_Coll_DelRedBill after delete on M_Coll
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Coll set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_LRepay_DelRedBill
;
create trigger TR_M_LRepay_DelRedBill after delete on M_LRepay
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_LRepay set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_Lend_DelRedBill
;
create trigger TR_M_Lend_DelRedBill after delete on M_Lend
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Lend set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_Loan_DelRedBill
;
create trigger TR_M_Loan_DelRedBill after delete on M_Loan
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Loan set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_PInvo_DelRedBill
;
create trigger TR_M_PInvo_DelRedBill after delete on M_PInvo
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_PInvo set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TT_M_Pay_DelRedBill
;
create trigger TT_M_Pay_DelRedBill after delete on M_Pay
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Pay set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_RInvo_DelRedBill
;
create trigger TR_M_RInvo_DelRedBill after delete on M_RInvo
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_RInvo set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_Reim_DelRedBill
;
create trigger TR_M_Reim_DelRedBill after delete on M_Reim
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Reim set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
drop trigger if exists TR_M_Transfer_DelRedBill
;
create trigger TR_M_Transfer_DelRedBill after delete on M_Transfer
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Transfer set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end
;
--SQLDBV070901
-- The delete triggers of the retired bill tables.
drop trigger if exists TR_M_Earning_Delete
;
drop trigger if exists TR_M_Disburse_Delete
;
--SQLDBV070902
