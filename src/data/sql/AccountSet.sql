-- Every table, view and trigger of an account-set database.

-- System tables
create table T_CurrMaxID (
  KeyID integer not null primary key,
  TableName varchar(32) not null,
  CurrMaxID integer not null default 0
);
create index IX_T_CurrMaxID_Table on T_CurrMaxID(TableName);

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
  Password varchar(255),
  Remark varchar(512),
  Closed integer not null default 0,
  Privilege blob
);

create table T_TempFile (
  KeyID integer not null primary key,
  TypeName varchar(64),
  TempName varchar(255),
  Version varchar(32),
  EditDate datetime,
  TempFile blob,
  Remark varchar(512)
);
create index IX_T_TempFile_Type on T_TempFile(TypeName, TempName);

create table Z_DBVersion (
  KeyID integer not null primary key,
  Version varchar(32) not null,
  ReleaseDate datetime
);
