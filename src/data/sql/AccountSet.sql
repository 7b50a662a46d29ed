-- Every table, view and trigger of an account-set database (SQLite).
--
-- Types: keys and references INTEGER; amounts INTEGER ten-thousandths (the
-- currency type with four decimals); user-defined numbers (UDNum, UseTime) and
-- ratios (Discount) REAL; dates TEXT 'yyyy-MM-dd', date-times TEXT
-- 'yyyy-MM-dd HH:mm:ss'; flags INTEGER 0/1 (RedFlag 0/1/2); texts varchar(n),
-- which SQLite keeps as TEXT without enforcing n.
--
-- Referential constraints refuse deleting master rows that bills, other master
-- rows or reminders still use; every referencing column has an index so that
-- the check and the lists filtering on it never scan. Bill lines belong to
-- their bill: a BEFORE DELETE trigger of the bill removes them first (so the
-- line triggers still see the bill's kind and state), ON DELETE CASCADE backs
-- it up for rows deleted any other way.

-- ---------------------------------------------------------------- system tables

create table T_CurrMaxID (
  KeyID integer not null primary key,
  TableName varchar(32) not null,
  CurrMaxID integer not null default 0
);
-- FetchMaxKeyID compares table names upper-cased.
create unique index IX_T_CurrMaxID_Table on T_CurrMaxID(upper(TableName));

create table T_Options (
  KeyID integer not null primary key,
  Name varchar(64) not null,
  TxtValue varchar(4096),
  BinValue blob
);
create unique index IX_T_Options_Name on T_Options(Name);

create table T_Operator (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255) not null,
  -- argon2id hash of the upper-cased password; empty means no password
  Password varchar(255),
  Remark varchar(512),
  Closed integer not null default 0,
  Privilege blob
);
create index IX_T_Operator_Code on T_Operator(Code);

create table T_TempFile (
  KeyID integer not null primary key,
  TypeName varchar(64),
  TempName varchar(255),
  Version varchar(32),
  EditDate text,
  TempFile blob,
  Remark varchar(512)
);
create index IX_T_TempFile_Type on T_TempFile(TypeName, TempName);

create table Z_DBVersion (
  KeyID integer not null primary key,
  Version varchar(32) not null,
  ReleaseDate text
);
create index IX_Z_DBVersion_Version on Z_DBVersion(Version);

create table Z_BillType (
  KeyID integer not null primary key,
  TableName varchar(32) not null,
  BillName varchar(64) not null
);

-- The money on hand the bills account for: per bill type, what its audited
-- bills moved into (+) or out of (-) the accounts, as the fund outlook sums it
-- (cash on income and expense documents, collections and payments, loans and
-- their repayments; voided bills and periodic-transaction templates never
-- count). Kept by the triggers, so the outlook never sums the whole history.
create table Z_FundTotal (
  KeyID integer not null primary key,
  Amt integer not null default 0
);

create table Z_Frequency (
  KeyID integer not null primary key,
  Name varchar(64) not null
);

-- ---------------------------------------------------------------- master data

create table T_Account (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0,
  -- 0 cash, 1 bank deposit, 2 other money funds
  CashType integer default 0,
  Bank varchar(255),
  AccountNo varchar(64),
  -- opening balance
  Balance integer default 0,
  Remark varchar(512)
);
create index IX_T_Account_Code on T_Account(Code);

create table T_Settle (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_Settle_Code on T_Settle(Code);

-- Trees: 4 characters of Code per level, a child's code begins with its parent's.
create table T_ItemTp (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_ItemTp_Code on T_ItemTp(Code);

create table T_Item (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0,
  ItemTpID integer references T_ItemTp(KeyID),
  IncomeFlag integer default 0,
  OutgoFlag integer default 0,
  DefBrief varchar(255)
);
create index IX_T_Item_Code on T_Item(Code);
create index IX_T_Item_ItemTpID on T_Item(ItemTpID);

create table T_Area (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_Area_Code on T_Area(Code);

create table T_TraderTp (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_TraderTp_Code on T_TraderTp(Code);

create table T_TradType (
  KeyID integer not null,
  Code varchar(32),
  Name varchar(255) not null,
  Closed integer not null default 0,
  constraint PK_T_TRADTYPE primary key (KeyID)
);
create index IX_T_TradType_Code on T_TradType(Code);

create table T_Dept (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_Dept_Code on T_Dept(Code);

create table T_EmpTp (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_EmpTp_Code on T_EmpTp(Code);

create table T_Emp (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0,
  EmpTpID integer references T_EmpTp(KeyID),
  DeptID integer references T_Dept(KeyID),
  Sex integer,
  Married integer default 0,
  -- 1 = may handle business
  RepFlag integer default 0,
  Birthday text,
  JoinDate text,
  IDCard varchar(32),
  BankAccNo varchar(32),
  HomePhone varchar(32),
  Duty varchar(16),
  Zip varchar(16),
  EduDegree varchar(64),
  TechPost varchar(64),
  Telephone varchar(64),
  MobileTel varchar(64),
  EMail varchar(64),
  RootAddress varchar(64),
  Address varchar(255),
  Remark varchar(512)
);
create index IX_T_Emp_Code on T_Emp(Code);
create index IX_T_Emp_EmpTpID on T_Emp(EmpTpID);
create index IX_T_Emp_DeptID on T_Emp(DeptID);

create table T_Trader (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0,
  TraderTpID integer references T_TraderTp(KeyID),
  TradTypeID integer constraint FK_Trader_Ref_TradType references T_TradType(KeyID),
  AreaID integer references T_Area(KeyID),
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  ClientFlag integer default 0,
  VendorFlag integer default 0,
  Contactor varchar(32),
  LegalRep varchar(32),
  Tel1 varchar(32),
  Tel2 varchar(32),
  Fax varchar(32),
  TaxNum varchar(32),
  BankAccNo varchar(32),
  BankName varchar(64),
  EMail varchar(64),
  URL varchar(64),
  Address varchar(255),
  Zip varchar(16),
  CreditLimit integer default 0,
  Remark varchar(512)
);
create index IX_T_Trader_Code on T_Trader(Code);
create index IX_T_Trader_TraderTpID on T_Trader(TraderTpID);
create index IX_T_Trader_TradTypeID on T_Trader(TradTypeID);
create index IX_T_Trader_AreaID on T_Trader(AreaID);
create index IX_T_Trader_DeptID on T_Trader(DeptID);
create index IX_T_Trader_RepID on T_Trader(RepID);

create table T_Contact (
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
);
create index IX_T_Contact_TraderID on T_Contact(TraderID);
create index IX_T_Contact_ContactDate on T_Contact(ContactDate);

create table T_ObjectTp (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_ObjectTp_Code on T_ObjectTp(Code);

create table T_Object (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0,
  ObjectTpID integer references T_ObjectTp(KeyID)
);
create index IX_T_Object_Code on T_Object(Code);
create index IX_T_Object_ObjectTpID on T_Object(ObjectTpID);

create table T_Currency (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_Currency_Code on T_Currency(Code);

create table T_IncExp (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  Closed integer not null default 0
);
create index IX_T_IncExp_Code on T_IncExp(Code);

-- ---------------------------------------------------------------- periodic transactions and reminders

create table Z_Trading (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  -- 10 income document, 30 expense document
  BillTypeID integer references Z_BillType(KeyID),
  -- the template bill (M_RInvo or M_PInvo by BillTypeID)
  RefKeyID integer,
  -- a Z_Frequency code, 0 = none
  Frequency integer default 0,
  LastDate text,
  NextDate text,
  OverDate text,
  OverType integer default 0,
  FixedQty integer default 0,
  FnshQty integer default 0,
  DayQty integer default 0,
  RemindFlag integer default 0,
  Remark varchar(512),
  Closed integer not null default 0
);
create index IX_Z_Trading_Code on Z_Trading(Code);
create index IX_Z_Trading_BillTypeID on Z_Trading(BillTypeID);
create index IX_Z_Trading_RefKeyID on Z_Trading(RefKeyID);
create index IX_Z_Trading_NextDate on Z_Trading(NextDate);

create table T_Remind (
  KeyID integer not null primary key,
  Code varchar(32),
  Name varchar(255),
  -- 0 on RemindDate, 1 weekly on WDay, 2 monthly on MDay
  RemindFlag integer default 0,
  RemindDate text,
  WDay integer,
  MDay integer,
  DayQty integer default 0,
  PrivateFlag integer default 0,
  RemindOpID integer references T_Operator(KeyID),
  Remark varchar(512),
  Closed integer not null default 0
);
create index IX_T_Remind_RemindOpID on T_Remind(RemindOpID);
-- ---------------------------------------------------------------- bills

-- 10 income document
create table M_RInvo (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  -- received (paid) on the document itself
  TotalDoneAmt integer default 0,
  -- days allowed; DueDate = BillDate + DueDay
  DueDay integer not null default 0,
  DueDate text,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32),
  -- the periodic transaction this bill is the template of or was made from
  TradingID integer,
  -- settled by audited collections (the view's TAudiFnshAmt) and kept by
  -- the triggers so that an index can find the open bills
  AudiFnshAmt integer not null default 0
);
create index IX_M_RInvo_BillDate on M_RInvo(BillDate);
create index IX_M_RInvo_BillCode on M_RInvo(BillCode);
create index IX_M_RInvo_ModiOpID on M_RInvo(ModiOpID);
create index IX_M_RInvo_AudiOpID on M_RInvo(AudiOpID);
create index IX_M_RInvo_VoidOpID on M_RInvo(VoidOpID);
create index IX_M_RInvo_DeptID on M_RInvo(DeptID);
create index IX_M_RInvo_RepID on M_RInvo(RepID);
create index IX_M_RInvo_TraderID on M_RInvo(TraderID);
create index IX_M_RInvo_EmpID on M_RInvo(EmpID);
create index IX_M_RInvo_DueDate on M_RInvo(DueDate);
create index IX_M_RInvo_AccountID on M_RInvo(AccountID);
create index IX_M_RInvo_SettleID on M_RInvo(SettleID);
create index IX_M_RInvo_TradingID on M_RInvo(TradingID);
-- The fund outlook reads only the bills still open (their remainder, at the due
-- date) and the cash received on bills not yet audited (at the bill date).
create index IX_M_RInvo_Open on M_RInvo(DueDate)
where VoidFlag = 0 and TradTempFlag = 0 and TotalAmt - TotalDoneAmt - AudiFnshAmt <> 0;
create index IX_M_RInvo_UnaudiCash on M_RInvo(BillDate)
where VoidFlag = 0 and TradTempFlag = 0 and AudiFlag = 0 and TotalDoneAmt <> 0;

-- its lines
create table M_RInvoS (
  KeyID integer not null references M_RInvo(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  ItemID integer references T_Item(KeyID),
  Brief varchar(255),
  Amt integer default 0,
  -- received (paid) with the document
  DoneAmt integer default 0,
  -- settled later by collections (payments); kept by the triggers
  FnshAmt integer default 0,
  ObjectTpID integer references T_ObjectTp(KeyID),
  ObjectID integer references T_Object(KeyID),
  UDDate text,
  UDNum real,
  UDMemo varchar(255),
  primary key (KeyID, SecID)
);
create index IX_M_RInvoS_ItemID on M_RInvoS(ItemID);
create index IX_M_RInvoS_ObjectTpID on M_RInvoS(ObjectTpID);
create index IX_M_RInvoS_ObjectID on M_RInvoS(ObjectID);

-- 30 expense document
create table M_PInvo (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  -- received (paid) on the document itself
  TotalDoneAmt integer default 0,
  -- days allowed; DueDate = BillDate + DueDay
  DueDay integer not null default 0,
  DueDate text,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32),
  -- the periodic transaction this bill is the template of or was made from
  TradingID integer,
  -- settled by audited payments (the view's TAudiFnshAmt) and kept by
  -- the triggers so that an index can find the open bills
  AudiFnshAmt integer not null default 0
);
create index IX_M_PInvo_BillDate on M_PInvo(BillDate);
create index IX_M_PInvo_BillCode on M_PInvo(BillCode);
create index IX_M_PInvo_ModiOpID on M_PInvo(ModiOpID);
create index IX_M_PInvo_AudiOpID on M_PInvo(AudiOpID);
create index IX_M_PInvo_VoidOpID on M_PInvo(VoidOpID);
create index IX_M_PInvo_DeptID on M_PInvo(DeptID);
create index IX_M_PInvo_RepID on M_PInvo(RepID);
create index IX_M_PInvo_TraderID on M_PInvo(TraderID);
create index IX_M_PInvo_EmpID on M_PInvo(EmpID);
create index IX_M_PInvo_DueDate on M_PInvo(DueDate);
create index IX_M_PInvo_AccountID on M_PInvo(AccountID);
create index IX_M_PInvo_SettleID on M_PInvo(SettleID);
create index IX_M_PInvo_TradingID on M_PInvo(TradingID);
-- The fund outlook reads only the bills still open and the cash paid on bills not yet audited.
create index IX_M_PInvo_Open on M_PInvo(DueDate)
where VoidFlag = 0 and TradTempFlag = 0 and TotalAmt - TotalDoneAmt - AudiFnshAmt <> 0;
create index IX_M_PInvo_UnaudiCash on M_PInvo(BillDate)
where VoidFlag = 0 and TradTempFlag = 0 and AudiFlag = 0 and TotalDoneAmt <> 0;

-- its lines
create table M_PInvoS (
  KeyID integer not null references M_PInvo(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  ItemID integer references T_Item(KeyID),
  Brief varchar(255),
  Amt integer default 0,
  -- received (paid) with the document
  DoneAmt integer default 0,
  -- settled later by collections (payments); kept by the triggers
  FnshAmt integer default 0,
  ObjectTpID integer references T_ObjectTp(KeyID),
  ObjectID integer references T_Object(KeyID),
  UDDate text,
  UDNum real,
  UDMemo varchar(255),
  primary key (KeyID, SecID)
);
create index IX_M_PInvoS_ItemID on M_PInvoS(ItemID);
create index IX_M_PInvoS_ObjectTpID on M_PInvoS(ObjectTpID);
create index IX_M_PInvoS_ObjectID on M_PInvoS(ObjectID);

-- 20 collection
create table M_Coll (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  -- 0 settles invoice lines, 1 advance
  BillKind integer default 0,
  -- 1 = paid from the advance balance instead of an account
  UsePreFlag integer default 0,
  -- a fraction, 1 = 100 %
  Discount real default 1,
  FactAmt integer default 0,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32)
);
create index IX_M_Coll_BillDate on M_Coll(BillDate);
create index IX_M_Coll_BillCode on M_Coll(BillCode);
create index IX_M_Coll_ModiOpID on M_Coll(ModiOpID);
create index IX_M_Coll_AudiOpID on M_Coll(AudiOpID);
create index IX_M_Coll_VoidOpID on M_Coll(VoidOpID);
create index IX_M_Coll_DeptID on M_Coll(DeptID);
create index IX_M_Coll_RepID on M_Coll(RepID);
create index IX_M_Coll_TraderID on M_Coll(TraderID);
create index IX_M_Coll_EmpID on M_Coll(EmpID);
create index IX_M_Coll_AccountID on M_Coll(AccountID);
create index IX_M_Coll_SettleID on M_Coll(SettleID);

-- its lines: the income line settled and the amount
create table M_CollS (
  KeyID integer not null references M_Coll(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  RefKeyID integer,
  RefSecID integer,
  Amt integer default 0,
  foreign key (RefKeyID, RefSecID) references M_RInvoS(KeyID, SecID),
  primary key (KeyID, SecID)
);
create index IX_M_CollS_RefKeyIDRefSecID on M_CollS(RefKeyID, RefSecID);

-- 40 payment
create table M_Pay (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  -- 0 settles invoice lines, 1 advance
  BillKind integer default 0,
  -- 1 = paid from the advance balance instead of an account
  UsePreFlag integer default 0,
  -- a fraction, 1 = 100 %
  Discount real default 1,
  FactAmt integer default 0,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32)
);
create index IX_M_Pay_BillDate on M_Pay(BillDate);
create index IX_M_Pay_BillCode on M_Pay(BillCode);
create index IX_M_Pay_ModiOpID on M_Pay(ModiOpID);
create index IX_M_Pay_AudiOpID on M_Pay(AudiOpID);
create index IX_M_Pay_VoidOpID on M_Pay(VoidOpID);
create index IX_M_Pay_DeptID on M_Pay(DeptID);
create index IX_M_Pay_RepID on M_Pay(RepID);
create index IX_M_Pay_TraderID on M_Pay(TraderID);
create index IX_M_Pay_EmpID on M_Pay(EmpID);
create index IX_M_Pay_AccountID on M_Pay(AccountID);
create index IX_M_Pay_SettleID on M_Pay(SettleID);

-- its lines: the expense line settled and the amount
create table M_PayS (
  KeyID integer not null references M_Pay(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  RefKeyID integer,
  RefSecID integer,
  Amt integer default 0,
  foreign key (RefKeyID, RefSecID) references M_PInvoS(KeyID, SecID),
  primary key (KeyID, SecID)
);
create index IX_M_PayS_RefKeyIDRefSecID on M_PayS(RefKeyID, RefSecID);

-- 50 money borrowed
create table M_Borrow (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  ItemID integer references T_Item(KeyID),
  Brief varchar(255),
  DueDate text,
  -- repaid so far; kept by the triggers
  FnshAmt integer default 0,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32),
  -- repaid by audited repayments (the view's TAudiFnshAmt) and kept by
  -- the triggers so that an index can find the open bills
  AudiFnshAmt integer not null default 0
);
create index IX_M_Borrow_BillDate on M_Borrow(BillDate);
create index IX_M_Borrow_BillCode on M_Borrow(BillCode);
create index IX_M_Borrow_ModiOpID on M_Borrow(ModiOpID);
create index IX_M_Borrow_AudiOpID on M_Borrow(AudiOpID);
create index IX_M_Borrow_VoidOpID on M_Borrow(VoidOpID);
create index IX_M_Borrow_DeptID on M_Borrow(DeptID);
create index IX_M_Borrow_RepID on M_Borrow(RepID);
create index IX_M_Borrow_TraderID on M_Borrow(TraderID);
create index IX_M_Borrow_EmpID on M_Borrow(EmpID);
create index IX_M_Borrow_ItemID on M_Borrow(ItemID);
create index IX_M_Borrow_DueDate on M_Borrow(DueDate);
create index IX_M_Borrow_AccountID on M_Borrow(AccountID);
create index IX_M_Borrow_SettleID on M_Borrow(SettleID);
-- The fund outlook reads only the borrowings still open and those not yet audited.
create index IX_M_Borrow_Open on M_Borrow(DueDate) where VoidFlag = 0 and TotalAmt - AudiFnshAmt <> 0;
create index IX_M_Borrow_Unaudi on M_Borrow(BillDate) where VoidFlag = 0 and AudiFlag = 0 and TotalAmt <> 0;

-- 55 repayment of borrowed money
create table M_BRepay (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32)
);
create index IX_M_BRepay_BillDate on M_BRepay(BillDate);
create index IX_M_BRepay_BillCode on M_BRepay(BillCode);
create index IX_M_BRepay_ModiOpID on M_BRepay(ModiOpID);
create index IX_M_BRepay_AudiOpID on M_BRepay(AudiOpID);
create index IX_M_BRepay_VoidOpID on M_BRepay(VoidOpID);
create index IX_M_BRepay_DeptID on M_BRepay(DeptID);
create index IX_M_BRepay_RepID on M_BRepay(RepID);
create index IX_M_BRepay_TraderID on M_BRepay(TraderID);
create index IX_M_BRepay_EmpID on M_BRepay(EmpID);
create index IX_M_BRepay_AccountID on M_BRepay(AccountID);
create index IX_M_BRepay_SettleID on M_BRepay(SettleID);

-- its lines: the borrowing repaid and the amount
create table M_BRepayS (
  KeyID integer not null references M_BRepay(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  RefKeyID integer references M_Borrow(KeyID),
  Amt integer default 0,
  primary key (KeyID, SecID)
);
create index IX_M_BRepayS_RefKeyID on M_BRepayS(RefKeyID);

-- 60 money lent
create table M_Lend (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  ItemID integer references T_Item(KeyID),
  Brief varchar(255),
  DueDate text,
  -- repaid so far; kept by the triggers
  FnshAmt integer default 0,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32),
  -- repaid by audited repayments (the view's TAudiFnshAmt) and kept by
  -- the triggers so that an index can find the open bills
  AudiFnshAmt integer not null default 0
);
create index IX_M_Lend_BillDate on M_Lend(BillDate);
create index IX_M_Lend_BillCode on M_Lend(BillCode);
create index IX_M_Lend_ModiOpID on M_Lend(ModiOpID);
create index IX_M_Lend_AudiOpID on M_Lend(AudiOpID);
create index IX_M_Lend_VoidOpID on M_Lend(VoidOpID);
create index IX_M_Lend_DeptID on M_Lend(DeptID);
create index IX_M_Lend_RepID on M_Lend(RepID);
create index IX_M_Lend_TraderID on M_Lend(TraderID);
create index IX_M_Lend_EmpID on M_Lend(EmpID);
create index IX_M_Lend_ItemID on M_Lend(ItemID);
create index IX_M_Lend_DueDate on M_Lend(DueDate);
create index IX_M_Lend_AccountID on M_Lend(AccountID);
create index IX_M_Lend_SettleID on M_Lend(SettleID);
-- The fund outlook reads only the lendings still open and those not yet audited.
create index IX_M_Lend_Open on M_Lend(DueDate) where VoidFlag = 0 and TotalAmt - AudiFnshAmt <> 0;
create index IX_M_Lend_Unaudi on M_Lend(BillDate) where VoidFlag = 0 and AudiFlag = 0 and TotalAmt <> 0;

-- 65 repayment received
create table M_LRepay (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OuterFlag integer default 1,
  TraderID integer references T_Trader(KeyID),
  EmpID integer references T_Emp(KeyID),
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32)
);
create index IX_M_LRepay_BillDate on M_LRepay(BillDate);
create index IX_M_LRepay_BillCode on M_LRepay(BillCode);
create index IX_M_LRepay_ModiOpID on M_LRepay(ModiOpID);
create index IX_M_LRepay_AudiOpID on M_LRepay(AudiOpID);
create index IX_M_LRepay_VoidOpID on M_LRepay(VoidOpID);
create index IX_M_LRepay_DeptID on M_LRepay(DeptID);
create index IX_M_LRepay_RepID on M_LRepay(RepID);
create index IX_M_LRepay_TraderID on M_LRepay(TraderID);
create index IX_M_LRepay_EmpID on M_LRepay(EmpID);
create index IX_M_LRepay_AccountID on M_LRepay(AccountID);
create index IX_M_LRepay_SettleID on M_LRepay(SettleID);

-- its lines: the lending repaid and the amount
create table M_LRepayS (
  KeyID integer not null references M_LRepay(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  RefKeyID integer references M_Lend(KeyID),
  Amt integer default 0,
  primary key (KeyID, SecID)
);
create index IX_M_LRepayS_RefKeyID on M_LRepayS(RefKeyID);

-- 70 transfer between accounts
create table M_Transfer (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  OutAccID integer references T_Account(KeyID),
  InAccID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32)
);
create index IX_M_Transfer_BillDate on M_Transfer(BillDate);
create index IX_M_Transfer_BillCode on M_Transfer(BillCode);
create index IX_M_Transfer_ModiOpID on M_Transfer(ModiOpID);
create index IX_M_Transfer_AudiOpID on M_Transfer(AudiOpID);
create index IX_M_Transfer_VoidOpID on M_Transfer(VoidOpID);
create index IX_M_Transfer_DeptID on M_Transfer(DeptID);
create index IX_M_Transfer_RepID on M_Transfer(RepID);
create index IX_M_Transfer_OutAccID on M_Transfer(OutAccID);
create index IX_M_Transfer_InAccID on M_Transfer(InAccID);
create index IX_M_Transfer_SettleID on M_Transfer(SettleID);

-- 80 advance to an employee
create table M_Loan (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  EmpID integer references T_Emp(KeyID),
  ItemID integer references T_Item(KeyID),
  Brief varchar(255),
  DueDate text,
  -- cleared by reimbursements so far; kept by the triggers
  FnshAmt integer default 0,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32),
  -- cleared by audited reimbursements (the view's TAudiFnshAmt) and kept by
  -- the triggers so that an index can find the open bills
  AudiFnshAmt integer not null default 0
);
create index IX_M_Loan_BillDate on M_Loan(BillDate);
create index IX_M_Loan_BillCode on M_Loan(BillCode);
create index IX_M_Loan_ModiOpID on M_Loan(ModiOpID);
create index IX_M_Loan_AudiOpID on M_Loan(AudiOpID);
create index IX_M_Loan_VoidOpID on M_Loan(VoidOpID);
create index IX_M_Loan_DeptID on M_Loan(DeptID);
create index IX_M_Loan_RepID on M_Loan(RepID);
create index IX_M_Loan_EmpID on M_Loan(EmpID);
create index IX_M_Loan_ItemID on M_Loan(ItemID);
create index IX_M_Loan_DueDate on M_Loan(DueDate);
create index IX_M_Loan_AccountID on M_Loan(AccountID);
create index IX_M_Loan_SettleID on M_Loan(SettleID);
-- The fund outlook reads only the advances still open and those not yet audited.
create index IX_M_Loan_Open on M_Loan(DueDate) where VoidFlag = 0 and TotalAmt - AudiFnshAmt <> 0;
create index IX_M_Loan_Unaudi on M_Loan(BillDate) where VoidFlag = 0 and AudiFlag = 0 and TotalAmt <> 0;

-- 90 reimbursement: TotalAmt = ReimAmt - RepayAmt
create table M_Reim (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  -- raised by every change of the bill or its lines; a change is made only
  -- against the version the window loaded
  RowVersion integer not null default 0,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0,
  EmpID integer references T_Emp(KeyID),
  -- expenses claimed
  ReimAmt integer default 0,
  -- advances cleared
  RepayAmt integer default 0,
  AccountID integer references T_Account(KeyID),
  SettleID integer references T_Settle(KeyID),
  CheckNo varchar(32)
);
create index IX_M_Reim_BillDate on M_Reim(BillDate);
create index IX_M_Reim_BillCode on M_Reim(BillCode);
create index IX_M_Reim_ModiOpID on M_Reim(ModiOpID);
create index IX_M_Reim_AudiOpID on M_Reim(AudiOpID);
create index IX_M_Reim_VoidOpID on M_Reim(VoidOpID);
create index IX_M_Reim_DeptID on M_Reim(DeptID);
create index IX_M_Reim_RepID on M_Reim(RepID);
create index IX_M_Reim_EmpID on M_Reim(EmpID);
create index IX_M_Reim_AccountID on M_Reim(AccountID);
create index IX_M_Reim_SettleID on M_Reim(SettleID);

-- its expense lines
create table M_ReimSA (
  KeyID integer not null references M_Reim(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  ItemID integer references T_Item(KeyID),
  Brief varchar(255),
  Amt integer default 0,
  ObjectTpID integer references T_ObjectTp(KeyID),
  ObjectID integer references T_Object(KeyID),
  UDDate text,
  UDNum real,
  UDMemo varchar(255),
  primary key (KeyID, SecID)
);
create index IX_M_ReimSA_ItemID on M_ReimSA(ItemID);
create index IX_M_ReimSA_ObjectTpID on M_ReimSA(ObjectTpID);
create index IX_M_ReimSA_ObjectID on M_ReimSA(ObjectID);

-- its lines clearing advances
create table M_ReimSB (
  KeyID integer not null references M_Reim(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  RefKeyID integer references M_Loan(KeyID),
  Amt integer default 0,
  UDDate text,
  UDNum real,
  UDMemo varchar(255),
  primary key (KeyID, SecID)
);
create index IX_M_ReimSB_RefKeyID on M_ReimSB(RefKeyID);

-- other receipts, read by the category reports only
create table M_Earning (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0
);
create index IX_M_Earning_BillDate on M_Earning(BillDate);
create index IX_M_Earning_BillCode on M_Earning(BillCode);
create index IX_M_Earning_ModiOpID on M_Earning(ModiOpID);
create index IX_M_Earning_AudiOpID on M_Earning(AudiOpID);
create index IX_M_Earning_VoidOpID on M_Earning(VoidOpID);
create index IX_M_Earning_DeptID on M_Earning(DeptID);
create index IX_M_Earning_RepID on M_Earning(RepID);

-- its lines
create table M_EarningS (
  KeyID integer not null references M_Earning(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  ItemID integer references T_Item(KeyID),
  ObjectID integer references T_Object(KeyID),
  Amt integer default 0,
  primary key (KeyID, SecID)
);
create index IX_M_EarningS_ItemID on M_EarningS(ItemID);
create index IX_M_EarningS_ObjectID on M_EarningS(ObjectID);

-- other payments, read by the category reports only
create table M_Disburse (
  KeyID integer not null primary key,
  BillCode varchar(32),
  BillDate text,
  ModiOpID integer references T_Operator(KeyID),
  SaveTime text,
  AudiFlag integer not null default 0,
  AudiOpID integer references T_Operator(KeyID),
  AudiDate text,
  VoidFlag integer not null default 0,
  -- voiding stores 0 here, so this column has no constraint
  VoidOpID integer,
  VoidDate text,
  RedFlag integer not null default 0 check (RedFlag in (0, 1, 2)),
  RedKeyID integer,
  TradTempFlag integer not null default 0,
  DeptID integer references T_Dept(KeyID),
  RepID integer references T_Emp(KeyID),
  Remark varchar(512),
  TotalAmt integer default 0
);
create index IX_M_Disburse_BillDate on M_Disburse(BillDate);
create index IX_M_Disburse_BillCode on M_Disburse(BillCode);
create index IX_M_Disburse_ModiOpID on M_Disburse(ModiOpID);
create index IX_M_Disburse_AudiOpID on M_Disburse(AudiOpID);
create index IX_M_Disburse_VoidOpID on M_Disburse(VoidOpID);
create index IX_M_Disburse_DeptID on M_Disburse(DeptID);
create index IX_M_Disburse_RepID on M_Disburse(RepID);

-- its lines
create table M_DisburseS (
  KeyID integer not null references M_Disburse(KeyID) on delete cascade,
  SecID integer not null,
  RowNo integer,
  ItemID integer references T_Item(KeyID),
  ObjectID integer references T_Object(KeyID),
  Amt integer default 0,
  primary key (KeyID, SecID)
);
create index IX_M_DisburseS_ItemID on M_DisburseS(ItemID);
create index IX_M_DisburseS_ObjectID on M_DisburseS(ObjectID);

-- ---------------------------------------------------------------- views

-- Outside parties and employees in one list; an employee's key is negated.
-- Sorting by SCode puts the traders first.
create view V_TradEmp as
select KeyID, Code, Name, 'A' || coalesce(Code, '') as SCode
from T_Trader
union all
select -KeyID as KeyID, Code, Name, 'B' || coalesce(Code, '') as SCode
from T_Emp;

-- Income documents: the bill, its counterpart as one signed key, and the part of it
-- settled by audited collections.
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
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Expense documents: the bill, its counterpart as one signed key, and the part of it
-- settled by audited payments.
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
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Income document lines with the part of each settled by audited bills.
create view V_RInvoS as
select A.*,
  coalesce((select sum(DA.Amt)
            from M_CollS DA
            left join M_Coll DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = A.KeyID and DA.RefSecID = A.SecID), 0) as AudiFnshAmt
from M_RInvoS A;

-- Expense document lines with the part of each settled by audited bills.
create view V_PInvoS as
select A.*,
  coalesce((select sum(DA.Amt)
            from M_PayS DA
            left join M_Pay DB on DB.KeyID = DA.KeyID
            where DB.AudiFlag = 1 and DA.RefKeyID = A.KeyID and DA.RefSecID = A.SecID), 0) as AudiFnshAmt
from M_PInvoS A;

-- Collections with their counterpart.
create view V_Coll as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_Coll MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Payments with their counterpart.
create view V_Pay as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_Pay MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Money borrowed, with the part repaid by audited repayments.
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
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Repayments of borrowed money with their counterpart.
create view V_BRepay as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_BRepay MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Money lent, with the part repaid by audited repayments.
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
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Repayments received with their counterpart.
create view V_LRepay as
select MA.*,
  (case when OuterFlag = 0 then -MA.EmpID else MA.TraderID end) as TradEmpID,
  (case when OuterFlag = 0 then TA.Code else TB.Code end) as TradEmpCode,
  (case when OuterFlag = 0 then TA.Name else TB.Name end) as TradEmpName
from M_LRepay MA
left join T_Emp TA on TA.KeyID = MA.EmpID
left join T_Trader TB on TB.KeyID = MA.TraderID;

-- Advances to employees (the employee is the counterpart, as a negated key), with
-- the part cleared by audited reimbursements.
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
left join T_Emp TA on TA.KeyID = MA.EmpID;

-- ---------------------------------------------------------------- triggers
--
-- Settled amounts: FnshAmt of an invoice line, a borrowing, a lending or an
-- advance is the sum of the referring lines of bills that count (not voided;
-- collections and payments only with BillKind 0), each line amount rounded to
-- 2 decimals (a multiple of 100 ten-thousandths, half away from zero). Rounding
-- each line rather than the running total keeps adding and removing a line
-- symmetric. Every statement below reaches its rows through a key or an index.

-- Deleting a bill deletes its lines first, while the bill row still exists, so
-- the line triggers below can still read its kind and state.
create trigger TR_M_RInvo_Delete before delete on M_RInvo
begin
  delete from M_RInvoS where KeyID = old.KeyID;
end;

create trigger TR_M_PInvo_Delete before delete on M_PInvo
begin
  delete from M_PInvoS where KeyID = old.KeyID;
end;

create trigger TR_M_Coll_Delete before delete on M_Coll
begin
  delete from M_CollS where KeyID = old.KeyID;
end;

create trigger TR_M_Pay_Delete before delete on M_Pay
begin
  delete from M_PayS where KeyID = old.KeyID;
end;

create trigger TR_M_BRepay_Delete before delete on M_BRepay
begin
  delete from M_BRepayS where KeyID = old.KeyID;
end;

create trigger TR_M_LRepay_Delete before delete on M_LRepay
begin
  delete from M_LRepayS where KeyID = old.KeyID;
end;

create trigger TR_M_Reim_Delete before delete on M_Reim
begin
  delete from M_ReimSA where KeyID = old.KeyID;
  delete from M_ReimSB where KeyID = old.KeyID;
end;

-- "DelRedBill": deleting a red bill makes the bill it reversed normal again.
create trigger TR_M_RInvo_DelRedBill after delete on M_RInvo
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_RInvo set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_Coll_DelRedBill after delete on M_Coll
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Coll set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_PInvo_DelRedBill after delete on M_PInvo
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_PInvo set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TT_M_Pay_DelRedBill after delete on M_Pay
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Pay set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_Borrow_DelRedBill after delete on M_Borrow
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Borrow set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_BRepay_DelRedBill after delete on M_BRepay
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_BRepay set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_Lend_DelRedBill after delete on M_Lend
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Lend set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_LRepay_DelRedBill after delete on M_LRepay
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_LRepay set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_Transfer_DelRedBill after delete on M_Transfer
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Transfer set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_Loan_DelRedBill after delete on M_Loan
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Loan set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

create trigger TR_M_Reim_DelRedBill after delete on M_Reim
when old.RedFlag = 2 and old.RedKeyID > 0
begin
  update M_Reim set RedFlag = 0, RedKeyID = null where KeyID = old.RedKeyID;
end;

-- Settlement lines keep the settled invoice line's FnshAmt; repayment lines keep
-- the repaid bill's FnshAmt. Voiding a bill (or, for collections and payments,
-- making it an advance) takes its lines out; cancelling the void puts them back.
create trigger TR_M_CollS_Insert after insert on M_CollS
when exists (select 1 from M_Coll where KeyID = new.KeyID and VoidFlag = 0 and coalesce(BillKind, 0) = 0)
begin
  update M_RInvoS set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID and SecID = new.RefSecID;
end;

create trigger TR_M_CollS_Delete after delete on M_CollS
when exists (select 1 from M_Coll where KeyID = old.KeyID and VoidFlag = 0 and coalesce(BillKind, 0) = 0)
begin
  update M_RInvoS set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID and SecID = old.RefSecID;
end;

create trigger TR_M_CollS_Update after update of Amt, RefKeyID, RefSecID on M_CollS
when exists (select 1 from M_Coll where KeyID = new.KeyID and VoidFlag = 0 and coalesce(BillKind, 0) = 0)
begin
  update M_RInvoS set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID and SecID = old.RefSecID;
  update M_RInvoS set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID and SecID = new.RefSecID;
end;

create trigger TR_M_Coll_Void after update of VoidFlag, BillKind on M_Coll
when (case when old.VoidFlag = 0 and coalesce(old.BillKind, 0) = 0 then 1 else 0 end) <> (case when new.VoidFlag = 0 and coalesce(new.BillKind, 0) = 0 then 1 else 0 end)
begin
  update M_RInvoS set FnshAmt = coalesce(FnshAmt, 0) + (case when new.VoidFlag = 0 and coalesce(new.BillKind, 0) = 0 then 1 else -1 end) * (
      select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer)) from M_CollS L
      where L.RefKeyID = M_RInvoS.KeyID and L.RefSecID = M_RInvoS.SecID and L.KeyID = new.KeyID)
  where (KeyID, SecID) in (select RefKeyID, RefSecID from M_CollS where KeyID = new.KeyID);
end;

create trigger TR_M_PayS_Insert after insert on M_PayS
when exists (select 1 from M_Pay where KeyID = new.KeyID and VoidFlag = 0 and coalesce(BillKind, 0) = 0)
begin
  update M_PInvoS set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID and SecID = new.RefSecID;
end;

create trigger TR_M_PayS_Delete after delete on M_PayS
when exists (select 1 from M_Pay where KeyID = old.KeyID and VoidFlag = 0 and coalesce(BillKind, 0) = 0)
begin
  update M_PInvoS set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID and SecID = old.RefSecID;
end;

create trigger TR_M_PayS_Update after update of Amt, RefKeyID, RefSecID on M_PayS
when exists (select 1 from M_Pay where KeyID = new.KeyID and VoidFlag = 0 and coalesce(BillKind, 0) = 0)
begin
  update M_PInvoS set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID and SecID = old.RefSecID;
  update M_PInvoS set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID and SecID = new.RefSecID;
end;

create trigger TR_M_Pay_Void after update of VoidFlag, BillKind on M_Pay
when (case when old.VoidFlag = 0 and coalesce(old.BillKind, 0) = 0 then 1 else 0 end) <> (case when new.VoidFlag = 0 and coalesce(new.BillKind, 0) = 0 then 1 else 0 end)
begin
  update M_PInvoS set FnshAmt = coalesce(FnshAmt, 0) + (case when new.VoidFlag = 0 and coalesce(new.BillKind, 0) = 0 then 1 else -1 end) * (
      select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer)) from M_PayS L
      where L.RefKeyID = M_PInvoS.KeyID and L.RefSecID = M_PInvoS.SecID and L.KeyID = new.KeyID)
  where (KeyID, SecID) in (select RefKeyID, RefSecID from M_PayS where KeyID = new.KeyID);
end;

create trigger TR_M_BRepayS_Insert after insert on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = new.KeyID and VoidFlag = 0)
begin
  update M_Borrow set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID;
end;

create trigger TR_M_BRepayS_Delete after delete on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = old.KeyID and VoidFlag = 0)
begin
  update M_Borrow set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID;
end;

create trigger TR_M_BRepayS_Update after update of Amt, RefKeyID on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = new.KeyID and VoidFlag = 0)
begin
  update M_Borrow set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID;
  update M_Borrow set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID;
end;

create trigger TR_M_BRepay_Void after update of VoidFlag on M_BRepay
when (case when old.VoidFlag = 0 then 1 else 0 end) <> (case when new.VoidFlag = 0 then 1 else 0 end)
begin
  update M_Borrow set FnshAmt = coalesce(FnshAmt, 0) + (case when new.VoidFlag = 0 then 1 else -1 end) * (
      select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer)) from M_BRepayS L
      where L.RefKeyID = M_Borrow.KeyID and L.KeyID = new.KeyID)
  where KeyID in (select RefKeyID from M_BRepayS where KeyID = new.KeyID);
end;

create trigger TR_M_LRepayS_Insert after insert on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = new.KeyID and VoidFlag = 0)
begin
  update M_Lend set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID;
end;

create trigger TR_M_LRepayS_Delete after delete on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = old.KeyID and VoidFlag = 0)
begin
  update M_Lend set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID;
end;

create trigger TR_M_LRepayS_Update after update of Amt, RefKeyID on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = new.KeyID and VoidFlag = 0)
begin
  update M_Lend set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID;
  update M_Lend set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID;
end;

create trigger TR_M_LRepay_Void after update of VoidFlag on M_LRepay
when (case when old.VoidFlag = 0 then 1 else 0 end) <> (case when new.VoidFlag = 0 then 1 else 0 end)
begin
  update M_Lend set FnshAmt = coalesce(FnshAmt, 0) + (case when new.VoidFlag = 0 then 1 else -1 end) * (
      select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer)) from M_LRepayS L
      where L.RefKeyID = M_Lend.KeyID and L.KeyID = new.KeyID)
  where KeyID in (select RefKeyID from M_LRepayS where KeyID = new.KeyID);
end;

create trigger TR_M_ReimSB_Insert after insert on M_ReimSB
when exists (select 1 from M_Reim where KeyID = new.KeyID and VoidFlag = 0)
begin
  update M_Loan set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID;
end;

create trigger TR_M_ReimSB_Delete after delete on M_ReimSB
when exists (select 1 from M_Reim where KeyID = old.KeyID and VoidFlag = 0)
begin
  update M_Loan set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID;
end;

create trigger TR_M_ReimSB_Update after update of Amt, RefKeyID on M_ReimSB
when exists (select 1 from M_Reim where KeyID = new.KeyID and VoidFlag = 0)
begin
  update M_Loan set FnshAmt = coalesce(FnshAmt, 0) - cast(round(coalesce(old.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = old.RefKeyID;
  update M_Loan set FnshAmt = coalesce(FnshAmt, 0) + cast(round(coalesce(new.Amt, 0) / 100.0) * 100 as integer)
  where KeyID = new.RefKeyID;
end;

create trigger TR_M_Reim_Void after update of VoidFlag on M_Reim
when (case when old.VoidFlag = 0 then 1 else 0 end) <> (case when new.VoidFlag = 0 then 1 else 0 end)
begin
  update M_Loan set FnshAmt = coalesce(FnshAmt, 0) + (case when new.VoidFlag = 0 then 1 else -1 end) * (
      select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer)) from M_ReimSB L
      where L.RefKeyID = M_Loan.KeyID and L.KeyID = new.KeyID)
  where KeyID in (select RefKeyID from M_ReimSB where KeyID = new.KeyID);
end;

-- Nothing is settled beyond its amount, whoever writes: two users settling the
-- same line at once, a void cancelled after another bill settled the line
-- meanwhile, an amount lowered under what is already settled. The settled part
-- (of an invoice line what was paid with the document and what later bills
-- settled, DoneAmt + FnshAmt; of a borrowing, a lending or an advance FnshAmt)
-- stays between 0 and the amount, on the amount's side of 0 (a red bill's are
-- negative). |s| + |s - a| - |a| is twice how far s lies outside that range;
-- only a change that makes it grow is refused, so taking settlements away
-- (deleting or voiding them) and rows that were already out never trip it.
-- The program recognises a refusal by this text.
create trigger TR_M_RInvoS_OverFnshInsert before insert on M_RInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0))
  > abs(coalesce(new.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_RInvoS_OverFnshUpdate before update of Amt, DoneAmt, FnshAmt on M_RInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0)) - abs(coalesce(new.Amt, 0))
  > abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0) - coalesce(old.Amt, 0)) - abs(coalesce(old.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_PInvoS_OverFnshInsert before insert on M_PInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0))
  > abs(coalesce(new.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_PInvoS_OverFnshUpdate before update of Amt, DoneAmt, FnshAmt on M_PInvoS
when abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.DoneAmt, 0) + coalesce(new.FnshAmt, 0) - coalesce(new.Amt, 0)) - abs(coalesce(new.Amt, 0))
  > abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.DoneAmt, 0) + coalesce(old.FnshAmt, 0) - coalesce(old.Amt, 0)) - abs(coalesce(old.Amt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_Borrow_OverFnshInsert before insert on M_Borrow
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0))
  > abs(coalesce(new.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_Borrow_OverFnshUpdate before update of TotalAmt, FnshAmt on M_Borrow
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0)) - abs(coalesce(new.TotalAmt, 0))
  > abs(coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.FnshAmt, 0) - coalesce(old.TotalAmt, 0)) - abs(coalesce(old.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_Lend_OverFnshInsert before insert on M_Lend
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0))
  > abs(coalesce(new.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_Lend_OverFnshUpdate before update of TotalAmt, FnshAmt on M_Lend
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0)) - abs(coalesce(new.TotalAmt, 0))
  > abs(coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.FnshAmt, 0) - coalesce(old.TotalAmt, 0)) - abs(coalesce(old.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_Loan_OverFnshInsert before insert on M_Loan
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0))
  > abs(coalesce(new.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

create trigger TR_M_Loan_OverFnshUpdate before update of TotalAmt, FnshAmt on M_Loan
when abs(coalesce(new.FnshAmt, 0))
    + abs(coalesce(new.FnshAmt, 0) - coalesce(new.TotalAmt, 0)) - abs(coalesce(new.TotalAmt, 0))
  > abs(coalesce(old.FnshAmt, 0))
    + abs(coalesce(old.FnshAmt, 0) - coalesce(old.TotalAmt, 0)) - abs(coalesce(old.TotalAmt, 0))
begin
  select raise(abort, '结算金额大于未结金额。');
end;

-- Audited settlements: AudiFnshAmt of an income or expense document, a borrowing,
-- a lending or an advance is the sum of the amounts of the lines referring to it
-- whose bill is audited (voided or not, unrounded): the views' TAudiFnshAmt, kept
-- where an index can reach it. Lines come and go, change their amount or their
-- target; a bill is audited or its audit is cancelled; a bill inserted with a value
-- (a copy such as a reversal) gets the sum of the lines that refer to it.
create trigger TR_M_CollS_AudiInsert after insert on M_CollS
when exists (select 1 from M_Coll where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end;

create trigger TR_M_CollS_AudiDelete after delete on M_CollS
when exists (select 1 from M_Coll where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end;

create trigger TR_M_CollS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_CollS
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_Coll where KeyID = old.KeyID and AudiFlag = 1);
  update M_RInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_Coll where KeyID = new.KeyID and AudiFlag = 1);
end;

create trigger TR_M_Coll_Audit after update of AudiFlag on M_Coll
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_RInvo set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_CollS L where L.KeyID = new.KeyID and L.RefKeyID = M_RInvo.KeyID)
  where KeyID in (select RefKeyID from M_CollS where KeyID = new.KeyID);
end;

create trigger TR_M_RInvo_AudiFnsh after insert on M_RInvo
when new.AudiFnshAmt <> 0 or exists (select 1 from M_CollS where RefKeyID = new.KeyID)
begin
  update M_RInvo set AudiFnshAmt = coalesce((select sum(L.Amt) from M_CollS L join M_Coll B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end;

create trigger TR_M_PayS_AudiInsert after insert on M_PayS
when exists (select 1 from M_Pay where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end;

create trigger TR_M_PayS_AudiDelete after delete on M_PayS
when exists (select 1 from M_Pay where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end;

create trigger TR_M_PayS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_PayS
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_Pay where KeyID = old.KeyID and AudiFlag = 1);
  update M_PInvo set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_Pay where KeyID = new.KeyID and AudiFlag = 1);
end;

create trigger TR_M_Pay_Audit after update of AudiFlag on M_Pay
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_PInvo set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_PayS L where L.KeyID = new.KeyID and L.RefKeyID = M_PInvo.KeyID)
  where KeyID in (select RefKeyID from M_PayS where KeyID = new.KeyID);
end;

create trigger TR_M_PInvo_AudiFnsh after insert on M_PInvo
when new.AudiFnshAmt <> 0 or exists (select 1 from M_PayS where RefKeyID = new.KeyID)
begin
  update M_PInvo set AudiFnshAmt = coalesce((select sum(L.Amt) from M_PayS L join M_Pay B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end;

create trigger TR_M_BRepayS_AudiInsert after insert on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end;

create trigger TR_M_BRepayS_AudiDelete after delete on M_BRepayS
when exists (select 1 from M_BRepay where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end;

create trigger TR_M_BRepayS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_BRepayS
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_BRepay where KeyID = old.KeyID and AudiFlag = 1);
  update M_Borrow set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_BRepay where KeyID = new.KeyID and AudiFlag = 1);
end;

create trigger TR_M_BRepay_Audit after update of AudiFlag on M_BRepay
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_Borrow set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_BRepayS L where L.KeyID = new.KeyID and L.RefKeyID = M_Borrow.KeyID)
  where KeyID in (select RefKeyID from M_BRepayS where KeyID = new.KeyID);
end;

create trigger TR_M_Borrow_AudiFnsh after insert on M_Borrow
when new.AudiFnshAmt <> 0 or exists (select 1 from M_BRepayS where RefKeyID = new.KeyID)
begin
  update M_Borrow set AudiFnshAmt = coalesce((select sum(L.Amt) from M_BRepayS L join M_BRepay B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end;

create trigger TR_M_LRepayS_AudiInsert after insert on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end;

create trigger TR_M_LRepayS_AudiDelete after delete on M_LRepayS
when exists (select 1 from M_LRepay where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end;

create trigger TR_M_LRepayS_AudiUpdate after update of KeyID, RefKeyID, Amt on M_LRepayS
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_LRepay where KeyID = old.KeyID and AudiFlag = 1);
  update M_Lend set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_LRepay where KeyID = new.KeyID and AudiFlag = 1);
end;

create trigger TR_M_LRepay_Audit after update of AudiFlag on M_LRepay
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_Lend set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_LRepayS L where L.KeyID = new.KeyID and L.RefKeyID = M_Lend.KeyID)
  where KeyID in (select RefKeyID from M_LRepayS where KeyID = new.KeyID);
end;

create trigger TR_M_Lend_AudiFnsh after insert on M_Lend
when new.AudiFnshAmt <> 0 or exists (select 1 from M_LRepayS where RefKeyID = new.KeyID)
begin
  update M_Lend set AudiFnshAmt = coalesce((select sum(L.Amt) from M_LRepayS L join M_LRepay B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end;

create trigger TR_M_ReimSB_AudiInsert after insert on M_ReimSB
when exists (select 1 from M_Reim where KeyID = new.KeyID and AudiFlag = 1)
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0) where KeyID = new.RefKeyID;
end;

create trigger TR_M_ReimSB_AudiDelete after delete on M_ReimSB
when exists (select 1 from M_Reim where KeyID = old.KeyID and AudiFlag = 1)
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0) where KeyID = old.RefKeyID;
end;

create trigger TR_M_ReimSB_AudiUpdate after update of KeyID, RefKeyID, Amt on M_ReimSB
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt - coalesce(old.Amt, 0)
  where KeyID = old.RefKeyID and exists (select 1 from M_Reim where KeyID = old.KeyID and AudiFlag = 1);
  update M_Loan set AudiFnshAmt = AudiFnshAmt + coalesce(new.Amt, 0)
  where KeyID = new.RefKeyID and exists (select 1 from M_Reim where KeyID = new.KeyID and AudiFlag = 1);
end;

create trigger TR_M_Reim_Audit after update of AudiFlag on M_Reim
when (old.AudiFlag = 1) <> (new.AudiFlag = 1)
begin
  update M_Loan set AudiFnshAmt = AudiFnshAmt + (case when new.AudiFlag = 1 then 1 else -1 end) * (
      select coalesce(sum(L.Amt), 0) from M_ReimSB L where L.KeyID = new.KeyID and L.RefKeyID = M_Loan.KeyID)
  where KeyID in (select RefKeyID from M_ReimSB where KeyID = new.KeyID);
end;

create trigger TR_M_Loan_AudiFnsh after insert on M_Loan
when new.AudiFnshAmt <> 0 or exists (select 1 from M_ReimSB where RefKeyID = new.KeyID)
begin
  update M_Loan set AudiFnshAmt = coalesce((select sum(L.Amt) from M_ReimSB L join M_Reim B on B.KeyID = L.KeyID
      where B.AudiFlag = 1 and L.RefKeyID = new.KeyID), 0)
  where KeyID = new.KeyID;
end;

-- The money on hand (Z_FundTotal): a bill that counts (audited, not voided, not a
-- template; a collection or payment settled from a prepayment moves no money,
-- the prepayment did) adds its amount to its type's row; a change of state or amount
-- moves the difference, a deleted bill takes its amount back.
create trigger TR_M_RInvo_FundInsert after insert on M_RInvo
when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(10, coalesce(new.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_RInvo_FundDelete after delete on M_RInvo
when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(10, -coalesce(old.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_RInvo_FundUpdate after update of AudiFlag, VoidFlag, TradTempFlag, TotalDoneAmt on M_RInvo
when (old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(10,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0 then coalesce(new.TotalDoneAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0 then coalesce(old.TotalDoneAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Coll_FundInsert after insert on M_Coll
when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(20, coalesce(new.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Coll_FundDelete after delete on M_Coll
when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(20, -coalesce(old.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Coll_FundUpdate after update of AudiFlag, VoidFlag, FactAmt, UsePreFlag on M_Coll
when (old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(20,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0 then coalesce(new.FactAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0 then coalesce(old.FactAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_PInvo_FundInsert after insert on M_PInvo
when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(30, -coalesce(new.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_PInvo_FundDelete after delete on M_PInvo
when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(30, coalesce(old.TotalDoneAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_PInvo_FundUpdate after update of AudiFlag, VoidFlag, TradTempFlag, TotalDoneAmt on M_PInvo
when (old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(30,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 and old.TradTempFlag = 0 then coalesce(old.TotalDoneAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 and new.TradTempFlag = 0 then coalesce(new.TotalDoneAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Pay_FundInsert after insert on M_Pay
when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(40, -coalesce(new.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Pay_FundDelete after delete on M_Pay
when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(40, coalesce(old.FactAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Pay_FundUpdate after update of AudiFlag, VoidFlag, FactAmt, UsePreFlag on M_Pay
when (old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(40,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 and coalesce(old.UsePreFlag, 0) = 0 then coalesce(old.FactAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 and coalesce(new.UsePreFlag, 0) = 0 then coalesce(new.FactAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Borrow_FundInsert after insert on M_Borrow
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(50, coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Borrow_FundDelete after delete on M_Borrow
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(50, -coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Borrow_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Borrow
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(50,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_BRepay_FundInsert after insert on M_BRepay
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(55, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_BRepay_FundDelete after delete on M_BRepay
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(55, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_BRepay_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_BRepay
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(55,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Lend_FundInsert after insert on M_Lend
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(60, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Lend_FundDelete after delete on M_Lend
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(60, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Lend_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Lend
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(60,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_LRepay_FundInsert after insert on M_LRepay
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(65, coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_LRepay_FundDelete after delete on M_LRepay
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(65, -coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_LRepay_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_LRepay
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(65,
      (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end)
      - (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Loan_FundInsert after insert on M_Loan
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(80, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Loan_FundDelete after delete on M_Loan
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(80, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Loan_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Loan
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(80,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Reim_FundInsert after insert on M_Reim
when new.AudiFlag = 1 and new.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(90, -coalesce(new.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Reim_FundDelete after delete on M_Reim
when old.AudiFlag = 1 and old.VoidFlag = 0
begin
  insert into Z_FundTotal(KeyID, Amt) values(90, coalesce(old.TotalAmt, 0))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

create trigger TR_M_Reim_FundUpdate after update of AudiFlag, VoidFlag, TotalAmt on M_Reim
when (old.AudiFlag = 1 and old.VoidFlag = 0) or (new.AudiFlag = 1 and new.VoidFlag = 0)
begin
  insert into Z_FundTotal(KeyID, Amt) values(90,
      (case when old.AudiFlag = 1 and old.VoidFlag = 0 then coalesce(old.TotalAmt, 0) else 0 end)
      - (case when new.AudiFlag = 1 and new.VoidFlag = 0 then coalesce(new.TotalAmt, 0) else 0 end))
  on conflict(KeyID) do update set Amt = Z_FundTotal.Amt + excluded.Amt;
end;

-- Deleting a periodic transaction deletes its template bill.
create trigger TR_Z_Trading_Delete after delete on Z_Trading
begin
  delete from M_RInvo where old.BillTypeID = 10 and KeyID = old.RefKeyID and TradTempFlag = 1;
  delete from M_PInvo where old.BillTypeID = 30 and KeyID = old.RefKeyID and TradTempFlag = 1;
end;
