-- The periodic transactions with their bill kind, frequency and the amounts of
-- their template bills (income documents for type 10, expense documents for 30).
--List001
select * from (
select A.*, B.BillName, D.Name as FrequencyName,
  (case when A.BillTypeID=10 then R.TotalAmt when A.BillTypeID=30 then P.TotalAmt else null end) as TotalAmt,
  (case when A.BillTypeID=10 then R.TotalDoneAmt when A.BillTypeID=30 then P.TotalDoneAmt else null end) as TotalDoneAmt
from Z_Trading A
left join Z_BillType B on B.KeyID=A.BillTypeID
left join Z_Frequency D on D.KeyID=A.Frequency
left join M_RInvo R on R.KeyID=A.RefKeyID
left join M_PInvo P on P.KeyID=A.RefKeyID
) X
--List002

--Edit001
select *
from Z_Trading
--Edit002

-- One periodic transaction; the schema's trigger takes its template bill along.
--Delete001
delete from Z_Trading where KeyID=?
--Delete002
