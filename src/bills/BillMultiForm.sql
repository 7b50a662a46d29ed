--ItemDefBrief001
select DefBrief from T_Item where KeyID=?
--ItemDefBrief002
