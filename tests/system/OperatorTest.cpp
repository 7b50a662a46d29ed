// The operator list and edit window on the sample company: the delete
// refusals, the administrator's rules and the hashed password.
#include <QLineEdit>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "DBControls.h"
#include "DataSet.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "ListOperator.h"
#include "MemIni.h"
#include "PasswordHash.h"
#include "PermitPub.h"
#include "TestHome.h"

namespace {

// Types into a data-aware box as the user would, then leaves it.
void TypeText(DBEdit* edit, const QString& text)
{
    // Setting the text alone is a programmatic change; emitting textEdited as well makes it look
    // like typing, and commit then leaves the box, as the user's Tab would.
    edit->setText(text);
    emit edit->textEdited(text);
    edit->commit();
}

// Each test opens the sample company afresh and adds operator 9, with an empty password and not
// closed, so tests can edit or delete it without touching the sample's own operators.
class Operators : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openSample();
        exec("insert into T_Operator(KeyID, Code, Name, Password, Remark, Closed) values(9, '009', '新人', '', '', 0)");
    }
    // An ASSERT inside a void helper fails the test but returns only from the helper, so the
    // calling test keeps running; the SQL is printed to show which statement failed.
    void exec(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QString scalar(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    TestHome home;
};

TEST_F(Operators, DeleteRefusals)
{
    // Operator 9 audited one collection and nothing else.
    exec("update M_Coll set AudiOpID=9 where KeyID=(select min(KeyID) from M_Coll)");
    // The delete button is pressed once for each refusal case: the administrator first, then
    // operator 9, who is now referenced by a collection.
    std::unique_ptr<TListOperatorForm> list(CreateListForm<TListOperatorForm>());
    list->ShowList();
    const struct {
        int key;
        QString message;
    } cases[] = {
        {kAdminOpID, "不可以删除系统管理员。"},
        {9, "该操作员已在\"收款单\"中使用，只能停用，不能删除。"},
    };
    for (const auto& c : cases) {
        // The prompt is cleared per case, so texts() holds only the message from this delete.
        home.prompt().clear();
        // The delete acts on the list's current row, so locate must succeed first or the button
        // would act on some other operator.
        ASSERT_TRUE(list->qryList->locate("KeyID", c.key));
        list->btnDeleteClick();
        EXPECT_EQ(home.prompt().texts(), QStringList {c.message}) << c.key;
        // A count of 1 shows that a refused delete leaves the record in place.
        EXPECT_EQ(scalar(QString("select count(*) from T_Operator where KeyID=%1").arg(c.key)), "1");
    }
    // Without the collection the operator can go.
    exec("update M_Coll set AudiOpID=2 where AudiOpID=9");
    ASSERT_TRUE(list->qryList->locate("KeyID", 9));
    home.prompt().clear();
    // Yes is queued before the click because the prompt is scripted; clearing first drops any
    // answers or texts left over from the loop.
    home.prompt().answerButton(MsgButton::Yes);
    list->btnDeleteClick();
    EXPECT_EQ(scalar("select count(*) from T_Operator where KeyID=9"), "0");
}

// Deleting operator 9 must remove its section from the stored permits and leave the other sections
// alone, and the next key must not reuse 9, so the new operator cannot inherit those rights.
TEST_F(Operators, ADeletedOperatorsKeyAndRightsPassToNobody)
{
    // Operator 9, the newest, holds rights on the area list.
    TMemIni ini;
    ASSERT_TRUE(ReadFundPermit(ini));
    // Operator 9's section gets a grant for the area list, stored as text under the module name;
    // it is written back before the list form opens.
    ini.WriteString(OperatorSection(9), "ListAreaForm", "15");
    ASSERT_TRUE(WriteFundPermit(ini));
    std::unique_ptr<TListOperatorForm> list(CreateListForm<TListOperatorForm>());
    list->ShowList();
    ASSERT_TRUE(list->qryList->locate("KeyID", 9));
    home.prompt().answerButton(MsgButton::Yes);
    list->btnDeleteClick();
    ASSERT_EQ(scalar("select count(*) from T_Operator where KeyID=9"), "0");

    TMemIni after;
    ASSERT_TRUE(ReadFundPermit(after));
    EXPECT_FALSE(after.SectionExists(OperatorSection(9)));
    EXPECT_TRUE(after.SectionExists(OperatorSection(3))) << "the others keep theirs";
    // The next operator gets a key never used before, and with it no rights.
    const int next = NewKeyID("T_Operator");
    // The test expects 10, one past the deleted key, not the freed 9.
    EXPECT_EQ(next, 10);
    exec(QString("insert into T_Operator(KeyID, Code, Name, Password, Remark, Closed) values(%1, '010', '陈晓', '', '', 0)")
             .arg(next));
    // Loads the new key's rights into the current rights that HasRight reads; with no section
    // stored, view is not granted.
    ASSERT_TRUE(LoadOperatorRights(next));
    EXPECT_FALSE(HasRight("ListAreaForm", rkView));
}

TEST_F(Operators, AdministratorRules)
{
    // The same form is reopened on two records, so the read-only name and the hidden closed box
    // must be set again on every OpenRecord, not only once.
    std::unique_ptr<TListOperatorEditForm> form(CreateEditForm<TListOperatorEditForm>());
    form->OpenRecord(kAdminOpID);
    EXPECT_TRUE(form->DBEditName->isReadOnly());
    EXPECT_TRUE(form->dbckbClosed->isHidden());
    form->OpenRecord(9);
    EXPECT_FALSE(form->DBEditName->isReadOnly());
    EXPECT_FALSE(form->dbckbClosed->isHidden());
}

TEST_F(Operators, PasswordsAreConfirmedAndStoredHashed)
{
    std::unique_ptr<TListOperatorEditForm> form(CreateEditForm<TListOperatorEditForm>());
    form->OpenRecord(9);
    // The confirm box is not bound to the record, so it starts empty on opening.
    EXPECT_TRUE(form->EditConfirm->text().isEmpty());

    form->DBEditPassword->setText("abc");
    form->EditConfirm->setText("ABC"); // the comparison is exact
    // A mismatch makes SaveRecord return false, shows the message and writes nothing: the stored
    // password is still the empty text from SetUp.
    EXPECT_FALSE(form->SaveRecord());
    EXPECT_EQ(home.prompt().lastText(), "\"口令\"与\"确认口令\"不一致，不能保存。");
    EXPECT_EQ(scalar("select Password from T_Operator where KeyID=9"), "");

    form->EditConfirm->setText("abc");
    ASSERT_TRUE(form->SaveRecord());
    const QString stored = scalar("select Password from T_Operator where KeyID=9");
    EXPECT_TRUE(IsPasswordHash(stored));
    // The hash accepts "ABC" although "abc" was typed, so case is ignored when verifying, even
    // though the confirm check at save time is case-exact.
    EXPECT_TRUE(VerifyPassword("ABC", stored));

    // Both boxes left empty keep the stored hash.
    form->OpenRecord(9);
    TypeText(form->DBEditRemark, "出纳");
    ASSERT_TRUE(form->SaveRecord());
    EXPECT_EQ(scalar("select Password from T_Operator where KeyID=9"), stored);
    EXPECT_EQ(scalar("select Remark from T_Operator where KeyID=9"), "出纳");
}

TEST_F(Operators, AHashThatCannotBeMadeStoresNothing)
{
    std::unique_ptr<TListOperatorEditForm> form(CreateEditForm<TListOperatorEditForm>());
    form->OpenRecord(9);
    form->DBEditPassword->setText("abc");
    form->EditConfirm->setText("abc");
    ASSERT_TRUE(form->SaveRecord());
    const QString stored = scalar("select Password from T_Operator where KeyID=9");

    // argon2id refuses its memory: the save is refused with a word, the old
    // password still logs in and an empty one does not.
    SetPasswordHashMemLimit(1);
    form->OpenRecord(9);
    form->DBEditPassword->setText("new");
    form->EditConfirm->setText("new");
    EXPECT_FALSE(form->SaveRecord());
    SetPasswordHashMemLimit(0);
    EXPECT_EQ(home.prompt().texts(), QStringList {kPasswordHashFailed});
    // The record still holds the earlier hash: a failed hash writes nothing, not even an empty
    // password.
    EXPECT_EQ(scalar("select Password from T_Operator where KeyID=9"), stored);
    EXPECT_TRUE(VerifyPassword("abc", stored));
    // Rereading the column and checking that an empty password fails shows the record was not left
    // blank.
    EXPECT_FALSE(VerifyPassword("", scalar("select Password from T_Operator where KeyID=9")));
    EXPECT_EQ(form->DBEditPassword->text(), "new") << "what the user typed stays";
}

TEST_F(Operators, NewOperatorNeedsACode)
{
    std::unique_ptr<TListOperatorEditForm> form(CreateEditForm<TListOperatorEditForm>());
    // A new record with an empty code is refused with the code message; once a code is typed the
    // save goes through.
    form->OpenNew();
    TypeText(form->DBEditCode, "");
    TypeText(form->DBEditName, "张三");
    EXPECT_FALSE(form->SaveRecord());
    EXPECT_EQ(home.prompt().lastText(), "\"编号\"不可为空，请重新输入编号。");
    TypeText(form->DBEditCode, "010");
    ASSERT_TRUE(form->SaveRecord());
    // The query yields 'text' plus the length, so "text0" means the new operator's password is an
    // empty text, not NULL.
    EXPECT_EQ(scalar("select (case when Password is null then 'null' else 'text' end) || length(Password) from T_Operator"
                     " where Name='张三'"),
        "text0");
}

} // namespace
