-- Print templates of the bill windows (table T_TempFile). Values are bound ("?").

-- The account set's templates of one kind: the chooser on the output toolbar.
--TempList001
select KeyID, TempName from T_TempFile where TypeName=? order by KeyID
--TempList002

-- Sources a new template is made from: the defaults shipped in the catalogue
-- (marked "[默认]", source 1) first, then the account set's own (source 0).
-- Binds: the kind, the kind.
--NewSources001
select 1 as SourceType, KeyID, TypeName, TempName || '[默认]' as TempName, Version
  from VexaFundAccList.T_TempFile where TypeName=?
union all
select 0 as SourceType, KeyID, TypeName, TempName, Version
  from T_TempFile where TypeName=?
order by SourceType desc, KeyID
--NewSources002

-- Sources a template is restored from: the same, without the template itself.
-- Binds: the kind, the kind, the key of the template being restored.
--RestoreSources001
select 1 as SourceType, KeyID, TypeName, TempName || '[默认]' as TempName, Version
  from VexaFundAccList.T_TempFile where TypeName=?
union all
select 0 as SourceType, KeyID, TypeName, TempName, Version
  from T_TempFile where TypeName=? and KeyID<>?
order by SourceType desc, KeyID
--RestoreSources002

--TempExists001
select count(*) from T_TempFile where KeyID=?
--TempExists002

--SetVersion001
update T_TempFile set Version=? where KeyID=?
--SetVersion002

--DeleteTemp001
delete from T_TempFile where KeyID=?
--DeleteTemp002
