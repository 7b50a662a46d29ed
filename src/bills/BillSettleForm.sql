-- The prepayment balance of a trader: audited prepayments less audited
-- settlements paid from them. "##Table" is the window's master table.
--PreBalance001
select sum(case when BillKind=1 then FactAmt when BillKind=0 and UsePreFlag=1 then -FactAmt else 0 end) as PRAmt
from ##Table where AudiFlag=1 and TraderID=?
--PreBalance002
