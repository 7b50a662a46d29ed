-- The catalogue database VexaFundAccList: the list of account sets, the
-- catalogue version and the print templates shipped with the program.
create table AccList (
  KeyID integer not null primary key,
  DBName varchar(32) not null,
  AccName varchar(255),
  DelFlag integer not null default 0,
  ShareCount integer not null default 0,
  LockFlag integer not null default 0
);
create unique index IX_AccList_DBName on AccList(DBName);

create table DBVersion (
  Version varchar(32) not null primary key
);
insert into DBVersion(Version) values('ASV070701');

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
