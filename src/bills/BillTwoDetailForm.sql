-- Statements of the two-grid bill window.

-- The second lines of one bill; "##Table" is the window's second lines table.
--Detail2Lines001
select * from ##Table where KeyID=?
--Detail2Lines002
