-- Upgrade steps of an account-set database, in version order. The text between
-- the markers of two consecutive versions brings a database to the later one.
-- Every statement ends with a line holding only ";" (trigger bodies keep their
-- inner semicolons). A block between "--#if <condition>" and "--#endif" runs
-- only when the condition, an SQL expression, is true before its step starts:
-- that is how a step tests whether its change is already present, so a step
-- run again changes nothing. Compare column names in lower case: PostgreSQL
-- keeps them so (pragma_table_info is a function there too). Views and
-- triggers are dropped when present and created again with the definitions of
-- AccountSet.sql.
--SQLDBV070701
-- Days allowed for payment on income and expense documents (DueDate = BillDate + DueDay).
--#if not exists (select 1 from pragma_table_info('M_RInvo') where lower(name) = 'dueday')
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
--#if not exists (select 1 from pragma_table_info('M_PInvo') where lower(name) = 'dueday')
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
--#if not exists (select 1 from pragma_table_info('T_Trader') where lower(name) = 'tradtypeid')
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
--#if not exists (select 1 from pragma_table_info('T_Trader') where lower(name) = 'deptid')
alter table T_Trader add column DeptID integer references T_Dept(KeyID)
;
--#endif
create index if not exists IX_T_Trader_DeptID on T_Trader(DeptID)
;
--#if not exists (select 1 from pragma_table_info('T_Trader') where lower(name) = 'repid')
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
-- The fund outlook follows the open bills, not the history: the settled part of
-- each bill stored (AudiFnshAmt) with the triggers that keep it, partial indexes
-- over the open and the unaudited bills, and the money the bills moved per bill
-- type (Z_FundTotal) with its triggers. Both stored sums are computed once here.
--#if not exists (select 1 from pragma_table_info('M_RInvo') where lower(name) = 'audifnshamt')
alter table M_RInvo add column AudiFnshAmt integer not null default 0
;
--#endif
update M_RInvo set AudiFnshAmt = coalesce((select sum(L.Amt) from M_CollS L join M_Coll B on B.KeyID = L.KeyID
    where B.AudiFlag = 1 and L.RefKeyID = M_RInvo.KeyID), 0)
where AudiFnshAmt <> 0 or KeyID in (select RefKeyID from M_CollS)
;
--#if not exists (select 1 from pragma_table_info('M_PInvo') where lower(name) = 'audifnshamt')
alter table M_PInvo add column AudiFnshAmt integer not null default 0
;
--#endif
update M_PInvo set AudiFnshAmt = coalesce((select sum(L.Amt) from M_PayS L join M_Pay B on B.KeyID = L.KeyID
    where B.AudiFlag = 1 and L.RefKeyID = M_PInvo.KeyID), 0)
where AudiFnshAmt <> 0 or KeyID in (select RefKeyID from M_PayS)
;
--#if not exists (select 1 from pragma_table_info('M_Borrow') where lower(name) = 'audifnshamt')
alter table M_Borrow add column AudiFnshAmt integer not null default 0
;
--#endif
update M_Borrow set AudiFnshAmt = coalesce((select sum(L.Amt) from M_BRepayS L join M_BRepay B on B.KeyID = L.KeyID
    where B.AudiFlag = 1 and L.RefKeyID = M_Borrow.KeyID), 0)
where AudiFnshAmt <> 0 or KeyID in (select RefKeyID from M_BRepayS)
;
--#if not exists (select 1 from pragma_table_info('M_Lend') where lower(name) = 'audifnshamt')
alter table M_Lend add column AudiFnshAmt integer not null default 0
;
--#endif
update M_Lend set AudiFnshAmt = coalesce((select sum(L.Amt) from M_LRepayS L join M_LRepay B on B.KeyID = L.KeyID
    where B.AudiFlag = 1 and L.RefKeyID = M_Lend.KeyID), 0)
where AudiFnshAmt <> 0 or KeyID in (select RefKeyID from M_LRepayS)
;
--#if not exists (select 1 from pragma_table_info('M_Loan') where lower(name) = 'audifnshamt')
alter table M_Loan add column AudiFnshAmt integer not null default 0
;
--#endif
update M_Loan set AudiFnshAmt = coalesce((select sum(L.Amt) from M_ReimSB L join M_Reim B on B.KeyID = L.KeyID
    where B.AudiFlag = 1 and L.RefKeyID = M_Loan.KeyID), 0)
where AudiFnshAmt <> 0 or KeyID in (select RefKeyID from M_ReimSB)
;
drop trigger if exists TR_M_CollS_AudiInsert
;
create trigger TR_M_CollS_AudiInsert after insert on M_CollS
when exists (select 1 from M_Coll where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end
;
drop trigger if exists TR_M_CollS_AudiDelete
;
create trigger TR_M_CollS_AudiDelete after delete on M_CollS
when exists (select 1 from M_Coll where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end
;
drop trigger if exists TR_M_CollS_AudiUpdate
;
create trigger TR_M_CollS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_CollS
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_Coll where KeyID = old.KeyID and AudiFlag = 1);
  update M_RInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_Coll where KeyID = new.KeyID and AudiFlag = 1);
end
;
drop trigger if exists TR_M_Coll_Audit
;
create trigger TR_M_Coll_Audit after update of AudiFlag on M_Coll
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_CollS L where L.KeyID = new.KeyID and L.RefKeyID = M_RInvo.KeyID)
  where KeyID in (select RefKeyID from M_CollS where KeyID = new.KeyID);
end
;
drop trigger if exists TR_M_RInvo_AudiFnsh
;
create trigger TR_M_RInvo_AudiFnsh after insert on M_RInvo
when new.AudiFnshAmt <> 0 or exists (select 1 from M_CollS where RefKeyID = new.KeyID)
begin
  update M_RInvo set AudiFnshAmt = coalesce((select sum(L.Amt) from M_CollS L join M_Coll B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end
;
drop trigger if exists TR_M_PayS_AudiInsert
;
create trigger TR_M_PayS_AudiInsert after insert on M_PayS
when exists (select 1 from M_Pay where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end
;
drop trigger if exists TR_M_PayS_AudiDelete
;
create trigger TR_M_PayS_AudiDelete after delete on M_PayS
when exists (select 1 from M_Pay where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end
;
drop trigger if exists TR_M_PayS_AudiUpdate
;
create trigger TR_M_PayS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_PayS
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_Pay where KeyID = old.KeyID and AudiFlag = 1);
  update M_PInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_Pay where KeyID = new.KeyID and AudiFlag = 1);
end
;
drop trigger if exists TR_M_Pay_Audit
;
create trigger TR_M_Pay_Audit after update of AudiFlag on M_Pay
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_PayS L where L.KeyID = new.KeyID and L.RefKeyID = M_PInvo.KeyID)
  where KeyID in (select RefKeyID from M_PayS where KeyID = new.KeyID);
end
;
drop trigger if exists TR_M_PInvo_AudiFnsh
;
create trigger TR_M_PInvo_AudiFnsh after insert on M_PInvo
when new.AudiFnshAmt <> 0 or exists (select 1 from M_PayS where RefKeyID = new.KeyID)
begin
  update M_PInvo set AudiFnshAmt = coalesce((select sum(L.Amt) from M_PayS L join M_Pay B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end
;
drop trigger if exists TR_M_BRepayS_AudiInsert
;
create trigger TR_M_BRepayS_AudiInsert after insert on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end
;
drop trigger if exists TR_M_BRepayS_AudiDelete
;
create trigger TR_M_BRepayS_AudiDelete after delete on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end
;
drop trigger if exists TR_M_BRepayS_AudiUpdate
;
create trigger TR_M_BRepayS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_BRepayS
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_BRepay where KeyID = old.KeyID and AudiFlag = 1);
  update M_Borrow set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_BRepay where KeyID = new.KeyID and AudiFlag = 1);
end
;
drop trigger if exists TR_M_BRepay_Audit
;
create trigger TR_M_BRepay_Audit after update of AudiFlag on M_BRepay
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_BRepayS L where L.KeyID = new.KeyID and L.RefKeyID = M_Borrow.KeyID)
  where KeyID in (select RefKeyID from M_BRepayS where KeyID = new.KeyID);
end
;
drop trigger if exists TR_M_Borrow_AudiFnsh
;
create trigger TR_M_Borrow_AudiFnsh after insert on M_Borrow
when new.AudiFnshAmt <> 0 or exists (select 1 from M_BRepayS where RefKeyID = new.KeyID)
begin
  update M_Borrow set AudiFnshAmt = coalesce((select sum(L.Amt) from M_BRepayS L join M_BRepay B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end
;
drop trigger if exists TR_M_LRepayS_AudiInsert
;
create trigger TR_M_LRepayS_AudiInsert after insert on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end
;
drop trigger if exists TR_M_LRepayS_AudiDelete
;
create trigger TR_M_LRepayS_AudiDelete after delete on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end
;
drop trigger if exists TR_M_LRepayS_AudiUpdate
;
create trigger TR_M_LRepayS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_LRepayS
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_LRepay where KeyID = old.KeyID and AudiFlag = 1);
  update M_Lend set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_LRepay where KeyID = new.KeyID and AudiFlag = 1);
end
;
drop trigger if exists TR_M_LRepay_Audit
;
create trigger TR_M_LRepay_Audit after update of AudiFlag on M_LRepay
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_LRepayS L where L.KeyID = new.KeyID and L.RefKeyID = M_Lend.KeyID)
  where KeyID in (select RefKeyID from M_LRepayS where KeyID = new.KeyID);
end
;
drop trigger if exists TR_M_Lend_AudiFnsh
;
create trigger TR_M_Lend_AudiFnsh after insert on M_Lend
when new.AudiFnshAmt <> 0 or exists (select 1 from M_LRepayS where RefKeyID = new.KeyID)
begin
  update M_Lend set AudiFnshAmt = coalesce((select sum(L.Amt) from M_LRepayS L join M_LRepay B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end
;
drop trigger if exists TR_M_ReimSB_AudiInsert
;
create trigger TR_M_ReimSB_AudiInsert after insert on M_ReimSB
when exists (select 1 from M_Reim where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end
;
drop trigger if exists TR_M_ReimSB_AudiDelete
;
create trigger TR_M_ReimSB_AudiDelete after delete on M_ReimSB
when exists (select 1 from M_Reim where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end
;
drop trigger if exists TR_M_ReimSB_AudiUpdate
;
create trigger TR_M_ReimSB_AudiUpdate after update of KeyID, RefKeyID, Amt on M_ReimSB
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_Reim where KeyID = old.KeyID and AudiFlag = 1);
  update M_Loan set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_Reim where KeyID = new.KeyID and AudiFlag = 1);
end
;
drop trigger if exists TR_M_Reim_Audit
;
create trigger TR_M_Reim_Audit after update of AudiFlag on M_Reim
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_ReimSB L where L.KeyID = new.KeyID and L.RefKeyID = M_Loan.KeyID)
  where KeyID in (select RefKeyID from M_ReimSB where KeyID = new.KeyID);
end
;
drop trigger if exists TR_M_Loan_AudiFnsh
;
create trigger TR_M_Loan_AudiFnsh after insert on M_Loan
when new.AudiFnshAmt <> 0 or exists (select 1 from M_ReimSB where RefKeyID = new.KeyID)
begin
  update M_Loan set AudiFnshAmt = coalesce((select sum(L.Amt) from M_ReimSB L join M_Reim B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end
;
create index if not exists IX_M_RInvo_Open on M_RInvo(DueDate)
where VoidFlag = 0 and TradTempFlag = 0 and TotalAmt - TotalDoneAmt - AudiFnshAmt <> 0
;
create index if not exists IX_M_RInvo_UnaudiCash on M_RInvo(BillDate)
where VoidFlag = 0 and TradTempFlag = 0 and AudiFlag = 0 and TotalDoneAmt <> 0
;
create index if not exists IX_M_PInvo_Open on M_PInvo(DueDate)
where VoidFlag = 0 and TradTempFlag = 0 and TotalAmt - TotalDoneAmt - AudiFnshAmt <> 0
;
create index if not exists IX_M_PInvo_UnaudiCash on M_PInvo(BillDate)
where VoidFlag = 0 and TradTempFlag = 0 and AudiFlag = 0 and TotalDoneAmt <> 0
;
create index if not exists IX_M_Borrow_Open on M_Borrow(DueDate) where VoidFlag = 0 and TotalAmt - AudiFnshAmt <> 0
;
create index if not exists IX_M_Borrow_Unaudi on M_Borrow(BillDate) where VoidFlag = 0 and AudiFlag = 0 and TotalAmt <> 0
;
create index if not exists IX_M_Lend_Open on M_Lend(DueDate) where VoidFlag = 0 and TotalAmt - AudiFnshAmt <> 0
;
create index if not exists IX_M_Lend_Unaudi on M_Lend(BillDate) where VoidFlag = 0 and AudiFlag = 0 and TotalAmt <> 0
;
create index if not exists IX_M_Loan_Open on M_Loan(DueDate) where VoidFlag = 0 and TotalAmt - AudiFnshAmt <> 0
;
create index if not exists IX_M_Loan_Unaudi on M_Loan(BillDate) where VoidFlag = 0 and AudiFlag = 0 and TotalAmt <> 0
;
create table if not exists Z_FundTotal (
  KeyID integer not null primary key,
  Amt integer not null default 0
)
;
delete from Z_FundTotal
;
insert into Z_FundTotal(KeyID, Amt) select 10, coalesce(sum(TotalDoneAmt), 0) from M_RInvo where AudiFlag = 1 and VoidFlag = 0 and TradTempFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 20, coalesce(sum(FactAmt), 0) from M_Coll where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 30, -coalesce(sum(TotalDoneAmt), 0) from M_PInvo where AudiFlag = 1 and VoidFlag = 0 and TradTempFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 40, -coalesce(sum(FactAmt), 0) from M_Pay where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 50, coalesce(sum(TotalAmt), 0) from M_Borrow where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 55, -coalesce(sum(TotalAmt), 0) from M_BRepay where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 60, -coalesce(sum(TotalAmt), 0) from M_Lend where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 65, coalesce(sum(TotalAmt), 0) from M_LRepay where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 80, -coalesce(sum(TotalAmt), 0) from M_Loan where AudiFlag = 1 and VoidFlag = 0
;
insert into Z_FundTotal(KeyID, Amt) select 90, -coalesce(sum(TotalAmt), 0) from M_Reim where AudiFlag = 1 and VoidFlag = 0
;
drop trigger if exists TR_M_RInvo_FundInsert
;
create trigger TR_M_RInvo_FundInsert after insert on M_RInvo
when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(10, coalesce(new.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_RInvo_FundDelete
;
create trigger TR_M_RInvo_FundDelete after delete on M_RInvo
when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(10, -coalesce(old.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_RInvo_FundUpdate
;
create trigger TR_M_RInvo_FundUpdate after update of AudiFlag, VoidFlag, TradTempFlag, TotalDoneAmt on M_RInvo
when (old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(10,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0 then coalesce(new.TotalDoneAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0 then coalesce(old.TotalDoneAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Coll_FundInsert
;
create trigger TR_M_Coll_FundInsert after insert on M_Coll
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(20, coalesce(new.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Coll_FundDelete
;
create trigger TR_M_Coll_FundDelete after delete on M_Coll
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(20, -coalesce(old.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Coll_FundUpdate
;
create trigger TR_M_Coll_FundUpdate after update of AudiFlag, VoidFlag, FactAmt on M_Coll
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(20,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.FactAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.FactAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_PInvo_FundInsert
;
create trigger TR_M_PInvo_FundInsert after insert on M_PInvo
when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(30, -coalesce(new.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_PInvo_FundDelete
;
create trigger TR_M_PInvo_FundDelete after delete on M_PInvo
when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(30, coalesce(old.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_PInvo_FundUpdate
;
create trigger TR_M_PInvo_FundUpdate after update of AudiFlag, VoidFlag, TradTempFlag, TotalDoneAmt on M_PInvo
when (old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(30,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0 then coalesce(old.TotalDoneAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0 then coalesce(new.TotalDoneAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Pay_FundInsert
;
create trigger TR_M_Pay_FundInsert after insert on M_Pay
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(40, -coalesce(new.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Pay_FundDelete
;
create trigger TR_M_Pay_FundDelete after delete on M_Pay
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(40, coalesce(old.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Pay_FundUpdate
;
create trigger TR_M_Pay_FundUpdate after update of AudiFlag, VoidFlag, FactAmt on M_Pay
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(40,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.FactAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.FactAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Borrow_FundInsert
;
create trigger TR_M_Borrow_FundInsert after insert on M_Borrow
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(50, coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Borrow_FundDelete
;
create trigger TR_M_Borrow_FundDelete after delete on M_Borrow
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(50, -coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Borrow_FundUpdate
;
create trigger TR_M_Borrow_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Borrow
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(50,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_BRepay_FundInsert
;
create trigger TR_M_BRepay_FundInsert after insert on M_BRepay
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(55, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_BRepay_FundDelete
;
create trigger TR_M_BRepay_FundDelete after delete on M_BRepay
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(55, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_BRepay_FundUpdate
;
create trigger TR_M_BRepay_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_BRepay
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(55,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Lend_FundInsert
;
create trigger TR_M_Lend_FundInsert after insert on M_Lend
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(60, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Lend_FundDelete
;
create trigger TR_M_Lend_FundDelete after delete on M_Lend
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(60, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Lend_FundUpdate
;
create trigger TR_M_Lend_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Lend
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(60,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_LRepay_FundInsert
;
create trigger TR_M_LRepay_FundInsert after insert on M_LRepay
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(65, coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_LRepay_FundDelete
;
create trigger TR_M_LRepay_FundDelete after delete on M_LRepay
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(65, -coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_LRepay_FundUpdate
;
create trigger TR_M_LRepay_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_LRepay
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(65,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Loan_FundInsert
;
create trigger TR_M_Loan_FundInsert after insert on M_Loan
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(80, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Loan_FundDelete
;
create trigger TR_M_Loan_FundDelete after delete on M_Loan
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(80, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Loan_FundUpdate
;
create trigger TR_M_Loan_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Loan
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(80,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Reim_FundInsert
;
create trigger TR_M_Reim_FundInsert after insert on M_Reim
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(90, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Reim_FundDelete
;
create trigger TR_M_Reim_FundDelete after delete on M_Reim
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(90, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Reim_FundUpdate
;
create trigger TR_M_Reim_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Reim
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(90,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
--SQLDBV261213
-- A collection or payment settled from the prepayment balance moves no money:
-- the prepayment did. The money on hand leaves such bills out, and is computed
-- again for collections and payments.
drop trigger if exists TR_M_Coll_FundInsert
;
create trigger TR_M_Coll_FundInsert after insert on M_Coll
when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(20, coalesce(new.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Coll_FundDelete
;
create trigger TR_M_Coll_FundDelete after delete on M_Coll
when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(20, -coalesce(old.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Coll_FundUpdate
;
create trigger TR_M_Coll_FundUpdate after update of AudiFlag, VoidFlag, FactAmt, UsePreFlag on M_Coll
when (old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(20,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0 then coalesce(new.FactAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0 then coalesce(old.FactAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Pay_FundInsert
;
create trigger TR_M_Pay_FundInsert after insert on M_Pay
when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(40, -coalesce(new.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Pay_FundDelete
;
create trigger TR_M_Pay_FundDelete after delete on M_Pay
when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(40, coalesce(old.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
drop trigger if exists TR_M_Pay_FundUpdate
;
create trigger TR_M_Pay_FundUpdate after update of AudiFlag, VoidFlag, FactAmt, UsePreFlag on M_Pay
when (old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(40,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0 then coalesce(old.FactAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0 then coalesce(new.FactAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end
;
insert into Z_FundTotal(KeyID, Amt) select 20, coalesce(sum(FactAmt), 0) from M_Coll
where AudiFlag = 1 and VoidFlag = 0 and coalesce(UsePreFlag, 0) = 0
on conflict(KeyID) do update set Amt = excluded.Amt
;
insert into Z_FundTotal(KeyID, Amt) select 40, -coalesce(sum(FactAmt), 0) from M_Pay
where AudiFlag = 1 and VoidFlag = 0 and coalesce(UsePreFlag, 0) = 0
on conflict(KeyID) do update set Amt = excluded.Amt
;
--SQLDBV261214
-- Several users share the books. Every bill carries a row version that each
-- change of the bill or its lines raises, so a change is made only against the
-- version the window loaded; and the database refuses whatever settles an
-- invoice line, a borrowing, a lending or an advance beyond its amount (only a
-- change that makes a row worse: the rows already there are not checked). The
-- views of the bills read "MA.*", which PostgreSQL expands when a view is made:
-- those the books have are made again, so that they show the new column.
--#if not exists (select 1 from pragma_table_info('M_RInvo') where lower(name) = 'rowversion')
alter table M_RInvo add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_PInvo') where lower(name) = 'rowversion')
alter table M_PInvo add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Coll') where lower(name) = 'rowversion')
alter table M_Coll add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Pay') where lower(name) = 'rowversion')
alter table M_Pay add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Borrow') where lower(name) = 'rowversion')
alter table M_Borrow add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_BRepay') where lower(name) = 'rowversion')
alter table M_BRepay add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Lend') where lower(name) = 'rowversion')
alter table M_Lend add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_LRepay') where lower(name) = 'rowversion')
alter table M_LRepay add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Transfer') where lower(name) = 'rowversion')
alter table M_Transfer add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Loan') where lower(name) = 'rowversion')
alter table M_Loan add column RowVersion integer not null default 0
;
--#endif
--#if not exists (select 1 from pragma_table_info('M_Reim') where lower(name) = 'rowversion')
alter table M_Reim add column RowVersion integer not null default 0
;
--#endif
--#if exists (select 1 from pragma_table_info('V_RInvo'))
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
--#endif
--#if exists (select 1 from pragma_table_info('V_PInvo'))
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
--#endif
--#if exists (select 1 from pragma_table_info('V_Coll'))
drop view if exists V_Coll
;
create view V_Coll as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_Coll MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#endif
--#if exists (select 1 from pragma_table_info('V_Pay'))
drop view if exists V_Pay
;
create view V_Pay as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_Pay MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#endif
--#if exists (select 1 from pragma_table_info('V_Borrow'))
drop view if exists V_Borrow
;
create view V_Borrow as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName,
  coalesce((select sum(DA.Amt)
            from M_BRepayS DA
            left join M_BRepay DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = MA.KeyID), 0) as TAudiFnshAmt
from M_Borrow MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#endif
--#if exists (select 1 from pragma_table_info('V_BRepay'))
drop view if exists V_BRepay
;
create view V_BRepay as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_BRepay MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#endif
--#if exists (select 1 from pragma_table_info('V_Lend'))
drop view if exists V_Lend
;
create view V_Lend as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName,
  coalesce((select sum(DA.Amt)
            from M_LRepayS DA
            left join M_LRepay DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = MA.KeyID), 0) as TAudiFnshAmt
from M_Lend MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#endif
--#if exists (select 1 from pragma_table_info('V_LRepay'))
drop view if exists V_LRepay
;
create view V_LRepay as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_LRepay MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID
;
--#endif
--#if exists (select 1 from pragma_table_info('V_Loan'))
drop view if exists V_Loan
;
create view V_Loan as
select MA.*,
  -MA.EmpID as TradEmpID,
  TA.Code as TradEmpCode,
  TA.Name as TradEmpName,
  coalesce((select sum(DA.Amt)
            from M_ReimSB DA
            left join M_Reim DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = MA.KeyID), 0) as TAudiFnshAmt
from M_Loan MA
left join T_Emp TA on TA.KeyID = MA.EmpID
;
--#endif
-- The guards of the settled amounts (see AccountSet.sql).
drop trigger if exists TR_M_RInvoS_OverFnshInsert
;
create trigger TR_M_RInvoS_OverFnshInsert before insert on M_RInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0))
  > abs(coalesce(new.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_RInvoS_OverFnshUpdate
;
create trigger TR_M_RInvoS_OverFnshUpdate before update of Amt, DoneAmt, FnshAmt on M_RInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0)) - abs(coalesce(new.Amt, 0))
  > abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0) - coalesce(old.Amt, 0)) - abs(coalesce(old.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_PInvoS_OverFnshInsert
;
create trigger TR_M_PInvoS_OverFnshInsert before insert on M_PInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0))
  > abs(coalesce(new.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_PInvoS_OverFnshUpdate
;
create trigger TR_M_PInvoS_OverFnshUpdate before update of Amt, DoneAmt, FnshAmt on M_PInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0)) - abs(coalesce(new.Amt, 0))
  > abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0) - coalesce(old.Amt, 0)) - abs(coalesce(old.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_Borrow_OverFnshInsert
;
create trigger TR_M_Borrow_OverFnshInsert before insert on M_Borrow
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0))
  > abs(coalesce(new.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_Borrow_OverFnshUpdate
;
create trigger TR_M_Borrow_OverFnshUpdate before update of TotalAmt, FnshAmt on M_Borrow
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0)) - abs(coalesce(new.TotalAmt, 0))
  > abs(coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.FnshAmt, 0) - coalesce(old.TotalAmt, 0)) - abs(coalesce(old.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_Lend_OverFnshInsert
;
create trigger TR_M_Lend_OverFnshInsert before insert on M_Lend
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0))
  > abs(coalesce(new.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_Lend_OverFnshUpdate
;
create trigger TR_M_Lend_OverFnshUpdate before update of TotalAmt, FnshAmt on M_Lend
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0)) - abs(coalesce(new.TotalAmt, 0))
  > abs(coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.FnshAmt, 0) - coalesce(old.TotalAmt, 0)) - abs(coalesce(old.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_Loan_OverFnshInsert
;
create trigger TR_M_Loan_OverFnshInsert before insert on M_Loan
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0))
  > abs(coalesce(new.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
drop trigger if exists TR_M_Loan_OverFnshUpdate
;
create trigger TR_M_Loan_OverFnshUpdate before update of TotalAmt, FnshAmt on M_Loan
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0)) - abs(coalesce(new.TotalAmt, 0))
  > abs(coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.FnshAmt, 0) - coalesce(old.TotalAmt, 0)) - abs(coalesce(old.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end
;
--SQLDBV261215
