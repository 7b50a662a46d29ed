-- The PostgreSQL server: one database holds the catalogue and every account
-- set, each in a schema of its own named after the database in lower case
-- (PostgreSQL folds unquoted names to lower case, so statements that name
-- "VexaFundAccList." find the catalogue). The schema's comment keeps the
-- database's name as it was written; a schema whose comment is not its own
-- name in other case is none of ours.
-- The helper functions every statement may use, and the server's own routines,
-- live in schema tarn$sys: a name no database can have, so no account set can
-- take it. Its comment is the version of what it holds.

--Version001
select obj_description(oid, 'pg_namespace') from pg_namespace where nspname = 'tarn$sys'
--Version002

--Install001
select pg_advisory_xact_lock(7270120);
create schema if not exists tarn$sys;

-- A date written 'yyyy-MM-dd' (anything after the tenth character ignored);
-- NULL for anything else, impossible days included.
create or replace function tarn$sys.isodate(s text) returns date
language plpgsql immutable as $$
begin
  if s is null or left(s, 10) !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' then
    return null;
  end if;
  return cast(left(s, 10) as date);
exception when others then
  return null;
end
$$;

-- The program's clock: the session setting tarn.clock when the program has
-- fixed it, else the session's local time (the connection takes the program's
-- time zone).
create or replace function tarn$sys.getdate() returns text
language sql stable as $$
  select coalesce(nullif(current_setting('tarn.clock', true), ''),
                  to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS'))
$$;

create or replace function tarn$sys.today() returns text
language sql stable as $$
  select left(tarn$sys.getdate(), 10)
$$;

-- Length in UTF-16 code units, as the program counts text: a character
-- beyond the Basic Multilingual Plane counts two.
create or replace function tarn$sys.len(s text) returns bigint
language sql immutable as $$
  select case when octet_length(s) = length(s) then length(s)
              else length(s) + length(regexp_replace(s, '[^\U00010000-\U0010FFFF]', '', 'g')) end
$$;

create or replace function tarn$sys.replicate(s text, n bigint) returns text
language sql immutable as $$
  select case when s is null then null
              when n > 0 and n < 100000 then repeat(s, cast(n as integer))
              else '' end
$$;

-- One ideographic space per 4-character level below the first, then "*".
create or replace function tarn$sys.treeindent(code text) returns text
language sql immutable as $$
  select repeat(chr(12288), cast(greatest(0, coalesce(tarn$sys.len(code), 0) / 4 - 1) as integer)) || '*'
$$;

create or replace function tarn$sys.daysbetween(a text, b text) returns bigint
language sql immutable as $$
  select cast(tarn$sys.isodate(b) - tarn$sys.isodate(a) as bigint)
$$;

create or replace function tarn$sys.adddays(d text, n bigint) returns text
language sql immutable as $$
  select to_char(tarn$sys.isodate(d) + cast(n as integer), 'YYYY-MM-DD')
$$;

-- The day is clipped to the end of a shorter month.
create or replace function tarn$sys.addmonths(d text, n bigint) returns text
language sql immutable as $$
  select to_char(tarn$sys.isodate(d) + make_interval(months => cast(n as integer)), 'YYYY-MM-DD')
$$;

-- Databases: schemas whose comment is their own name in other case.
create or replace function tarn$sys.databases() returns setof text
language sql stable as $$
  select d.description
  from pg_namespace n
  join pg_description d on d.objoid = n.oid and d.classoid = 'pg_namespace'::regclass and d.objsubid = 0
  where lower(d.description) = n.nspname
$$;

create or replace function tarn$sys.create_database(schema_name text, db_name text) returns void
language plpgsql as $$
begin
  execute format('create schema %I', schema_name);
  execute format('comment on schema %I is %L', schema_name, db_name);
end
$$;

create or replace function tarn$sys.drop_database(schema_name text) returns void
language plpgsql as $$
begin
  execute format('drop schema %I cascade', schema_name);
end
$$;

create or replace function tarn$sys.rename_database(schema_name text, new_schema text, new_name text) returns void
language plpgsql as $$
begin
  execute format('alter schema %I rename to %I', schema_name, new_schema);
  execute format('comment on schema %I is %L', new_schema, new_name);
end
$$;

-- SQLite's table_info as a table function, for statements that ask whether a
-- column is there (names in lower case, as PostgreSQL keeps them).
create or replace function tarn$sys.pragma_table_info(table_name text)
returns table(cid bigint, name text, type text, "notnull" bigint, dflt_value text, pk bigint)
language sql stable as $$
  select cast(a.attnum - 1 as bigint), cast(a.attname as text), format_type(a.atttypid, a.atttypmod),
         cast(case when a.attnotnull then 1 else 0 end as bigint), pg_get_expr(d.adbin, d.adrelid),
         cast(coalesce((select array_position(cast(i.indkey as int2[]), a.attnum) from pg_index i
                        where i.indrelid = a.attrelid and i.indisprimary), 0) as bigint)
  from pg_attribute a
  left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
  where a.attrelid = to_regclass(table_name) and a.attnum > 0 and not a.attisdropped
  order by a.attnum
$$;

-- SQLite's group_concat(x) and group_concat(x, separator): the values as
-- text, nulls left out, joined with "," or the separator; null for none.
create or replace function tarn$sys.group_concat_step(acc text, v anyelement, sep text) returns text
language sql immutable as $$
  select case when v is null then acc when acc is null then cast(v as text) else acc || sep || cast(v as text) end
$$;
create or replace function tarn$sys.group_concat_step(acc text, v anyelement) returns text
language sql immutable as $$
  select tarn$sys.group_concat_step(acc, v, ',')
$$;
create or replace aggregate tarn$sys.group_concat(anyelement) (sfunc = tarn$sys.group_concat_step, stype = text);
create or replace aggregate tarn$sys.group_concat(anyelement, text) (sfunc = tarn$sys.group_concat_step, stype = text);

-- A sum of integers (amounts in ten-thousandths) is an integer, as on SQLite,
-- not PostgreSQL's numeric; sessions search tarn$sys before pg_catalog, so
-- this one is found for bigint arguments.
create or replace aggregate tarn$sys.sum(bigint) (sfunc = int8pl, stype = bigint, combinefunc = int8pl,
  parallel = safe);

comment on schema tarn$sys is 'TarnFund 4';
--Install002

--Databases001
select * from tarn$sys.databases()
--Databases002

--Exists001
select count(*) from tarn$sys.databases() where lower(databases) = ?
--Exists002

--Create001
select tarn$sys.create_database(?, ?)
--Create002

--Drop001
select tarn$sys.drop_database(?)
--Drop002

--Rename001
select tarn$sys.rename_database(?, ?, ?)
--Rename002

-- A session of the program: its account set (or the catalogue) first, then
-- the helpers; the program's time zone; the program's clock when fixed.
--Session001
select set_config('search_path', quote_ident(?) || ', tarn$sys, pg_catalog', false)
--Session002

--Quiet001
select set_config('client_min_messages', 'warning', false)
--Quiet002

--TimeZone001
select set_config('TimeZone', ?, false)
--TimeZone002

--Clock001
select set_config('tarn.clock', ?, false)
--Clock002

-- A restore's own transaction: what it makes goes into the staging schema,
-- and references are checked at the commit, so rows may come in any order.
--RestoreSession001
select set_config('search_path', quote_ident(?) || ', tarn$sys, pg_catalog', true)
--RestoreSession002

--DeferChecks001
set constraints all deferred
--DeferChecks002

-- Once every row is in: the references are checked, before the indexes come
-- (PostgreSQL indexes no table with checks pending).
--CheckNow001
set constraints all immediate
--CheckNow002

-- The SQLite form of a restored database's schema, kept with it, so that its
-- backup is the same SQLite file the embedded server would write.
--KeepSchema001
create table tarn_sqlite_schema(seq bigint not null primary key, type text not null, name text not null,
  tbl_name text, sql text not null)
--KeepSchema002

--KeepSchemaRow001
insert into tarn_sqlite_schema(seq, type, name, tbl_name, sql) values(?, ?, ?, ?, ?)
--KeepSchemaRow002

--KeptSchema001
select type, name, sql, tbl_name from tarn_sqlite_schema order by seq
--KeptSchema002

-- The kept schema following a definition run on the session (PgKeepSchemaChange).
--HasKeptSchema001
select to_regclass('tarn_sqlite_schema') is not null
--HasKeptSchema002

--KeepSchemaChange001
insert into tarn_sqlite_schema(seq, type, name, tbl_name, sql)
select coalesce(max(seq), 0) + 1, ?, ?, ?, ? from tarn_sqlite_schema
--KeepSchemaChange002

--KeptViews001
select name, sql from tarn_sqlite_schema where type = 'view' order by seq
--KeptViews002

-- A table takes its indexes, triggers and changes with it.
--ForgetSchemaObject001
delete from tarn_sqlite_schema where lower(name) = lower(?) or lower(tbl_name) = lower(?)
--ForgetSchemaObject002

-- A backup reads one consistent state of the books.
--Snapshot001
set transaction isolation level repeatable read, read only
--Snapshot002

--LockTimeout001
select set_config('lock_timeout', ?, true)
--LockTimeout002
