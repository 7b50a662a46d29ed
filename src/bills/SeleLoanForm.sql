-- The audited advances of one employee still open, with the days since each
-- was made.
--Candidates001
select KeyID, BillDate, BillCode, TotalAmt, FnshAmt as UsedAmt, TotalAmt-FnshAmt as UnusedAmt,
  daysbetween(BillDate, today()) as AccDays
from M_Loan
where AudiFlag>0 and TotalAmt<>FnshAmt and RedFlag=0 and EmpID=?
order by BillDate, BillCode
--Candidates002
