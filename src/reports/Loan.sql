-- Advances, reimbursements, borrowing and lending, summed per person or party
-- and listed bill by bill. ##SQL001 takes the conditions; ##Table stands for
-- M_Borrow or M_Lend. The part cleared is AudiFnshAmt of the bill, which the
-- triggers keep equal to the views' TAudiFnshAmt (repayment or reimbursement
-- lines of audited bills), so no line table is read per bill. Overdue days
-- count from the due date to the server's today, empty once cleared.

--LoanSum001
select X.*, E.Code as EmpCode,
  (case when X.EmpID is not null then E.Name else '【未指定】' end) as EmpName,
  X.TotalAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select EmpID, sum(TotalAmt) as TotalAmt, sum(AudiFnshAmt) as TotalFnshAmt
      from M_Loan
      where AudiFlag = 1 ##SQL001
      group by EmpID) as X
left join T_Emp E on E.KeyID = X.EmpID
--LoanSum002

--LoanDetail001
select * from (
  select A.KeyID, A.BillDate, A.BillCode, A.EmpID, E.Code as EmpCode,
    (case when A.EmpID is not null then E.Name else '【未指定】' end) as EmpName, A.Brief,
    A.TotalAmt, A.AudiFnshAmt as TAudiFnshAmt, A.TotalAmt - A.AudiFnshAmt as UnfnshAmt,
    A.DueDate,
    (case when A.TotalAmt <> A.AudiFnshAmt then daysbetween(A.DueDate, today()) else null end) as OverDays
  from (select * from M_Loan where AudiFlag = 1 ##SQL001) as A
  left join T_Emp E on E.KeyID = A.EmpID
) as X
--LoanDetail002

--ReimSum001
select X.*, E.Code as EmpCode,
  (case when X.EmpID is not null then E.Name else '【未指定】' end) as EmpName
from (select EmpID, sum(ReimAmt) as ReimAmt, sum(RepayAmt) as RepayAmt, sum(TotalAmt) as TotalAmt
      from M_Reim
      where AudiFlag = 1 ##SQL001
      group by EmpID) as X
left join T_Emp E on E.KeyID = X.EmpID
--ReimSum002

--ReimDetail001
select * from (
  select A.KeyID, A.BillDate, A.BillCode, A.EmpID, E.Code as EmpCode,
    (case when A.EmpID is not null then E.Name else '【未指定】' end) as EmpName,
    A.ReimAmt, A.RepayAmt, A.TotalAmt, A.Remark
  from (select * from M_Reim where AudiFlag = 1 ##SQL001) as A
  left join T_Emp E on E.KeyID = A.EmpID
) as X
--ReimDetail002

-- The counterpart as one signed key: an employee (inner business) negated.
--BorrLendSum001
select X.*, T.Code as TradEmpCode,
  (case when X.TradEmpID is not null then T.Name else '【未指定】' end) as TradEmpName,
  X.TotalAmt - X.TotalFnshAmt as TotalUnfnshAmt
from (select A.TradEmpID, sum(A.TotalAmt) as TotalAmt, sum(A.AudiFnshAmt) as TotalFnshAmt
      from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
            from ##Table B) as A
      where A.AudiFlag = 1 ##SQL001
      group by A.TradEmpID) as X
left join V_TradEmp T on T.KeyID = X.TradEmpID
--BorrLendSum002

--BorrLendDetail001
select * from (
  select A.KeyID, A.BillDate, A.BillCode, A.TradEmpID, T.Code as TradEmpCode,
    (case when A.TradEmpID is not null then T.Name else '【未指定】' end) as TradEmpName, A.Brief,
    A.TotalAmt, A.AudiFnshAmt as TAudiFnshAmt, A.TotalAmt - A.AudiFnshAmt as UnfnshAmt,
    A.DueDate,
    (case when A.TotalAmt <> A.AudiFnshAmt then daysbetween(A.DueDate, today()) else null end) as OverDays
  from (select B.*, (case when B.OuterFlag = 0 then -B.EmpID else B.TraderID end) as TradEmpID
        from ##Table B) as A
  left join V_TradEmp T on T.KeyID = A.TradEmpID
  where A.AudiFlag = 1 ##SQL001
) as X
--BorrLendDetail002
