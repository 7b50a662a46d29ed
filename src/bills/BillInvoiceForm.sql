-- Later business that refers to the bill (collections, payments).
--FollowUp001
select count(*) from ##Table where RefKeyID=?
--FollowUp002
