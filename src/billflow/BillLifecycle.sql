-- Statements of the bill life cycle. "##Table" is a bill master table and
-- "##Lines", "##RefBills", "##RefRows" tables of the bill kinds' own list (checked
-- identifiers, never typed text). "##Lock" is " for update" on PostgreSQL,
-- where rows are locked one by one, and nothing on SQLite, whose immediate
-- transaction already holds the whole database. Values are bound.

-- The bill as it is stored now.
--Current001
select * from ##Table where KeyID=? ##Lock
--Current002

-- Another bill with the same code.
--SameCode001
select count(*) from ##Table where KeyID<>? and BillCode=?
--SameCode002

--SetCode001
update ##Table set BillCode=? where KeyID=?
--SetCode002

-- The claim of a change: the version the caller loaded, and the state the
-- change needs. Each raises the version; no row means another user came first.
--ClaimSave001
update ##Table set RowVersion=RowVersion+1 where KeyID=? and RowVersion=? and AudiFlag=0 and VoidFlag=0
--ClaimSave002

--ClaimAudit001
update ##Table set AudiFlag=1, AudiOpID=?, AudiDate=?, RowVersion=RowVersion+1
where KeyID=? and RowVersion=? and AudiFlag=0 and VoidFlag=0
--ClaimAudit002

--ClaimAntiAudit001
update ##Table set AudiFlag=0, AudiOpID=null, AudiDate=null, RowVersion=RowVersion+1
where KeyID=? and RowVersion=? and AudiFlag=1 and RedFlag<>1
--ClaimAntiAudit002

--ClaimVoid001
update ##Table set VoidFlag=1, VoidOpID=0, VoidDate=?, RowVersion=RowVersion+1
where KeyID=? and RowVersion=? and AudiFlag=0 and VoidFlag=0
--ClaimVoid002

--ClaimUnvoid001
update ##Table set VoidFlag=0, VoidOpID=null, VoidDate=null, RowVersion=RowVersion+1
where KeyID=? and RowVersion=? and VoidFlag=1
--ClaimUnvoid002

--ClaimReverse001
update ##Table set RowVersion=RowVersion+1 where KeyID=? and RowVersion=? and AudiFlag=1 and VoidFlag=0 and RedFlag=0
--ClaimReverse002

-- The lines go with the bill (the schema deletes them first).
--Delete001
delete from ##Table where KeyID=? and RowVersion=? and AudiFlag=0 and VoidFlag=0
--Delete002

-- A deleted red bill makes the bill it reversed normal again (a trigger):
-- that is a change of the reversed bill too.
--Touch001
update ##Table set RowVersion=RowVersion+1 where KeyID=?
--Touch002

-- Later bills that refer to this one (##Lines: the referring lines).
--FollowUp001
select B.BillCode from ##Lines A join ##RefOwner B on B.KeyID=A.KeyID where A.RefKeyID=? order by B.BillCode
--FollowUp002

-- What a settling bill's stored lines refer to: invoice lines (two-part
-- keys) or whole bills.
--StoredRowRefs001
select distinct RefKeyID, RefSecID from ##Lines where KeyID=? and RefKeyID is not null
--StoredRowRefs002

--StoredBillRefs001
select distinct RefKeyID, 0 from ##Lines where KeyID=? and RefKeyID is not null
--StoredBillRefs002

-- One settled bill or line, locked for the transaction on PostgreSQL. Every
-- saver locks the bills first, then the lines, each in key order, so that two
-- savers settling the same rows wait for each other instead of deadlocking.
--LockRefBill001
select KeyID from ##RefBills where KeyID=? ##Lock
--LockRefBill002

--LockRefRow001
select KeyID from ##RefRows where KeyID=? and SecID=? ##Lock
--LockRefRow002

-- The first line of a settling bill whose invoice line is settled beyond its
-- amount, or whose invoice is no longer audited, or was voided or reversed.
-- Columns: RowNo, the line's amount, and 1 when the invoice no longer counts.
--OverLines001
select L.RowNo, L.Amt,
  (case when M.AudiFlag=1 and M.VoidFlag=0 and M.RedFlag=0 then 0 else 1 end) as Invalid
from ##Lines L
join ##RefRows R on R.KeyID=L.RefKeyID and R.SecID=L.RefSecID
join ##RefBills M on M.KeyID=R.KeyID
where L.KeyID=?
  and ((coalesce(R.Amt, 0) >= 0
        and (coalesce(R.DoneAmt, 0) + coalesce(R.FnshAmt, 0) > coalesce(R.Amt, 0) or coalesce(R.FnshAmt, 0) < 0))
    or (coalesce(R.Amt, 0) < 0
        and (coalesce(R.DoneAmt, 0) + coalesce(R.FnshAmt, 0) < coalesce(R.Amt, 0) or coalesce(R.FnshAmt, 0) > 0))
    or not (M.AudiFlag=1 and M.VoidFlag=0 and M.RedFlag=0))
order by L.RowNo
--OverLines002

-- The same for bills that repay whole bills (borrowings, lendings, advances).
--OverBills001
select L.RowNo, L.Amt,
  (case when R.AudiFlag=1 and R.VoidFlag=0 and R.RedFlag=0 then 0 else 1 end) as Invalid
from ##Lines L
join ##RefBills R on R.KeyID=L.RefKeyID
where L.KeyID=?
  and ((coalesce(R.TotalAmt, 0) >= 0
        and (coalesce(R.FnshAmt, 0) > coalesce(R.TotalAmt, 0) or coalesce(R.FnshAmt, 0) < 0))
    or (coalesce(R.TotalAmt, 0) < 0
        and (coalesce(R.FnshAmt, 0) < coalesce(R.TotalAmt, 0) or coalesce(R.FnshAmt, 0) > 0))
    or not (R.AudiFlag=1 and R.VoidFlag=0 and R.RedFlag=0))
order by L.RowNo
--OverBills002

-- What one settled row may still take from this bill (##Owner, with
-- ##Lines): its amount less what is settled, plus what this bill's stored
-- lines that count settle on it now (they are being written again). Each line
-- amount is rounded to the cent, as the schema's triggers count it.
-- ##Counts: " and coalesce(B.BillKind, 0)=0" for collections and payments.
--OpenForLine001
select coalesce(R.Amt, 0) - coalesce(R.DoneAmt, 0) - coalesce(R.FnshAmt, 0)
  + coalesce((select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer))
              from ##Lines L join ##Owner B on B.KeyID=L.KeyID
              where L.KeyID=? and L.RefKeyID=R.KeyID and L.RefSecID=R.SecID and B.VoidFlag=0 ##Counts), 0)
from ##RefRows R where R.KeyID=? and R.SecID=?
--OpenForLine002

--OpenForBill001
select coalesce(R.TotalAmt, 0) - coalesce(R.FnshAmt, 0)
  + coalesce((select sum(cast(round(coalesce(L.Amt, 0) / 100.0) * 100 as integer))
              from ##Lines L join ##Owner B on B.KeyID=L.KeyID
              where L.KeyID=? and L.RefKeyID=R.KeyID and B.VoidFlag=0), 0)
from ##RefBills R where R.KeyID=?
--OpenForBill002

-- A trader's prepayment balance: audited prepayments less audited bills
-- settled from them (##Table M_Coll or M_Pay).
--PreBalance001
select coalesce(sum(case when BillKind=1 then FactAmt when coalesce(BillKind, 0)=0 and UsePreFlag=1 then -FactAmt
  else 0 end), 0)
from ##Table where AudiFlag=1 and VoidFlag=0 and TraderID=?
--PreBalance002

-- The audited bills of a trader that were settled from prepayments.
--PreUsers001
select BillCode from ##Table
where AudiFlag=1 and VoidFlag=0 and coalesce(BillKind, 0)=0 and UsePreFlag=1 and TraderID=? order by BillCode
--PreUsers002

-- A total against its lines (##Total the master's column, ##Amt the lines').
-- Rows only when they differ.
--TotalOfLines001
select M.KeyID from ##Table M
where M.KeyID=? and coalesce(M.##Total, 0) <> coalesce((select sum(L.##Amt) from ##Lines L where L.KeyID=M.KeyID), 0)
--TotalOfLines002

-- ---------------------------------------------------------------- periodic transactions
-- A due periodic transaction becomes an ordinary, unaudited bill copied from
-- its template. Claiming the occurrence comes first: the schedule moves on only
-- from the date the page showed (LastDate, NextDate, KeyID, shown NextDate),
-- so the same occurrence is never made twice, whoever generates it.
--Advance001
update Z_Trading set LastDate=?, NextDate=? where KeyID=? and NextDate=?
--Advance002

-- The template bill exists.
--TemplateExists001
select count(*) from ##Table where KeyID=?
--TemplateExists002

-- The bill (##Table M_RInvo or M_PInvo): new key, date, code, operator, save
-- time, the trading key, the due date's base (the bill date) and the
-- template's key.
--GenBill001
insert into ##Table(KeyID, BillDate, BillCode, ModiOpID, SaveTime, AudiFlag, VoidFlag, Remark, DeptID, RepID,
  TradTempFlag, TradingID, RedFlag, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate,
  AccountID, SettleID, CheckNo)
select ?, ?, ?, ?, ?, 0, 0, A.Remark, A.DeptID, A.RepID,
  0, ?, 0, A.OuterFlag, A.TraderID, A.EmpID, A.TotalAmt, A.TotalDoneAmt, A.DueDay, adddays(?, A.DueDay),
  A.AccountID, A.SettleID, ''
from ##Table A
where A.KeyID=?
--GenBill002

-- Its lines (##Lines M_RInvoS or M_PInvoS): a copy of the template's with the
-- new key, nothing settled yet.
--GenLines001
insert into ##Lines(KeyID, SecID, RowNo, UDDate, UDNum, UDMemo, ItemID, Brief, Amt, DoneAmt, FnshAmt,
  ObjectTpID, ObjectID)
select ?, SecID, RowNo, UDDate, UDNum, UDMemo, ItemID, Brief, Amt, DoneAmt, 0, ObjectTpID, ObjectID
from ##Lines
where KeyID=?
--GenLines002
