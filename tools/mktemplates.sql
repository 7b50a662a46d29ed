-- Statements of the template builder (tools/mktemplates.cpp).

-- A default print template into the catalogue.
--InsertDefault001
insert into T_TempFile(KeyID, TypeName, TempName, Version, EditDate, TempFile) values(?, ?, ?, ?, ?, ?)
--InsertDefault002

-- The sample company offers the catalogue's templates, as a new account set does.
--CopyDefaults001
insert into T_TempFile(KeyID, TypeName, TempName, TempFile, Remark, Version, EditDate)
select KeyID, TypeName, TempName, TempFile, Remark, Version, EditDate from VexaFundAccList.T_TempFile
--CopyDefaults002
