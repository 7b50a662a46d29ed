-- Later business that refers to the bill (collections, payments).
--FollowUp001
select count(*) from ##Table where RefKeyID=?
--FollowUp002

-- The periodic transactions of one bill type (the template chooser), with the
-- template bill's amount.
--TradingChooser001
select * from (select A.*, B.BillName, D.Name as FrequencyName, R.TotalAmt
from Z_Trading A
left join Z_BillType B on B.KeyID=A.BillTypeID
left join Z_Frequency D on D.KeyID=A.Frequency
left join ##Table R on R.KeyID=A.RefKeyID) as X
where BillTypeID=##BillTypeID
--TradingChooser002

--TemplateMaster001
select * from ##Table where KeyID=?
--TemplateMaster002

--TemplateLines001
select * from ##Table where KeyID=? order by RowNo
--TemplateLines002

--BillTypeOfTable001
select KeyID from Z_BillType where upper(TableName)=?
--BillTypeOfTable002

-- The highest template code "模板-" followed by four digits.
--LastTemplateCode001
select max(BillCode) from ##Table where length(BillCode)=7 and BillCode glob '模板-[0-9][0-9][0-9][0-9]'
--LastTemplateCode002

-- The same on PostgreSQL, which has regular expressions instead of glob.
--LastTemplateCodePg001
select max(BillCode) from ##Table where length(BillCode)=7 and BillCode ~ '^模板-[0-9]{4}$'
--LastTemplateCodePg002
