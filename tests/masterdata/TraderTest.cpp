// Traders, their classifications and the object lists on the sample company:
// deletes of rows in use, the contact page, defaults, checks and captions.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "ListObject.h"
#include "ListObjectTp.h"
#include "ListTradType.h"
#include "ListTrader.h"
#include "ListTraderTp.h"
#include "PermitPub.h"
#include "TestHome.h"

namespace {

// Types into a data-aware box as the user would, then leaves it.
void TypeText(DBEdit* edit, const QString& text)
{
    edit->setText(text);
    // The signal is emitted by hand after setText so the box reacts as to typing; commit then
    // stands for leaving it.
    emit edit->textEdited(text);
    edit->commit();
}

class Traders : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openSample();
    }
    QString scalar(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    TestHome home;
};

TEST_F(Traders, ListShowsTheJoinedNamesAndKind)
{
    std::unique_ptr<TListTraderForm> list(CreateListForm<TListTraderForm>());
    list->ShowList();
    EXPECT_EQ(list->windowTitle(), "往来单位 - 列表");
    EXPECT_TRUE(list->btnFilter->isVisibleTo(list.get()));
    // Trader 1 is a customer in area 3, so its kind and area name come from the joined tables.
    ASSERT_TRUE(list->qryList->locate("KeyID", 1));
    EXPECT_EQ(list->qryList->field("TraderAttr")->asString(), "应收款单位(客户)");
    EXPECT_EQ(list->qryList->field("AreaName")->asString(), scalar("select Name from T_Area where KeyID=3"));
    // Only rows not closed are listed, hence the count with Closed=0.
    EXPECT_EQ(list->qryList->recordCount(), scalar("select count(*) from T_Trader where Closed=0").toInt());
    EXPECT_EQ(list->Filters().Count(), 8);
}

TEST_F(Traders, DeletingARowInUseIsRefused)
{
    std::unique_ptr<TListTraderForm> list(CreateListForm<TListTraderForm>());
    list->ShowList();
    ASSERT_TRUE(list->qryList->locate("KeyID", 1)); // named in collections
    // Yes is answered in advance, so the refusal comes from the in-use check, not from the user
    // backing out of the confirmation.
    home.prompt().answerButton(MsgButton::Yes);
    list->btnDeleteClick();
    EXPECT_EQ(home.prompt().lastText(), "当前记录已被使用，不能够删除！");
    // The refused delete leaves the row in the table.
    EXPECT_EQ(scalar("select count(*) from T_Trader where KeyID=1"), "1");
}

TEST_F(Traders, CategoryTwoDeletesFromTheTableOfItsStatement)
{
    QSqlQuery q(LinkData().UserDB());
    // A classification with KeyID 99 that nothing uses, so the delete goes through and the row
    // must vanish from T_TradType.
    ASSERT_TRUE(q.exec("insert into T_TradType(KeyID, Code, Name, Closed) values(99, '0099', '临时', 0)"));
    std::unique_ptr<TListTradTypeForm> list(CreateListForm<TListTradTypeForm>());
    list->ShowList();
    ASSERT_TRUE(list->qryList->locate("KeyID", 99));
    home.prompt().answerButton(MsgButton::Yes);
    list->btnDeleteClick();
    EXPECT_EQ(scalar("select count(*) from T_TradType where KeyID=99"), "0");
}

TEST_F(Traders, ContactPageByPeriod)
{
    std::unique_ptr<TListTraderEditForm> form(CreateEditForm<TListTraderEditForm>());
    // A new form starts on the current month before any record is opened.
    EXPECT_EQ(form->cbPeriod->currentText(), "本月");
    form->OpenRecord(1);
    // The contact query stays closed until its tab is shown.
    EXPECT_FALSE(form->qryContact->isActive()) << "opened when the page is first shown";
    form->PageControl->setCurrentWidget(form->TabContact);
    ASSERT_TRUE(form->qryContact->isActive());

    // Period 0 is every date: the date boxes are disabled and all of trader 1's contacts are
    // counted.
    form->SetPeriod(0);
    EXPECT_EQ(form->cbPeriod->currentText(), "所有日期");
    EXPECT_FALSE(form->DateFrom->isEnabled());
    EXPECT_EQ(form->qryContact->recordCount(), scalar("select count(*) from T_Contact where TraderID=1").toInt());
    EXPECT_GT(form->qryContact->recordCount(), 0);

    // With period 24 the boxes give the range; OpenContacts runs after both dates are set, and the
    // check uses an inclusive between.
    form->SetPeriod(24); // custom: the dates in the boxes
    form->DateFrom->setDate(QDate(2026, 2, 1));
    form->DateTo->setDate(QDate(2026, 12, 31));
    form->OpenContacts();
    EXPECT_EQ(form->qryContact->recordCount(),
        scalar("select count(*) from T_Contact where TraderID=1 and ContactDate between '2026-02-01' and '2026-12-31'")
            .toInt());

    form->SetPeriod(0);
    // Opening another record requeries the contacts for trader 3 under the period in force.
    form->OpenRecord(3); // reopened for the row shown
    EXPECT_EQ(form->qryContact->recordCount(), scalar("select count(*) from T_Contact where TraderID=3").toInt());
}

TEST_F(Traders, NewTraderDefaultsAndChecks)
{
    std::unique_ptr<TListTraderEditForm> form(CreateEditForm<TListTraderEditForm>());
    // A new trader starts as both customer and vendor.
    form->OpenNew();
    EXPECT_EQ(form->qryEdit->field("ClientFlag")->asInt(), 1);
    EXPECT_EQ(form->qryEdit->field("VendorFlag")->asInt(), 1);
    EXPECT_EQ(form->LabelCode->text(), "往来单位编号：");

    // An empty code and both flags cleared fail the save with two messages, in this order: code
    // first, then kind.
    TypeText(form->DBEditCode, "");
    TypeText(form->DBEditName, "O'Brien 贸易");
    form->dbckbClientFlag->click();
    form->dbckbVendorFlag->click();
    EXPECT_FALSE(form->SaveRecord());
    EXPECT_EQ(home.prompt().texts(), (QStringList {"往来单位编号不可为空。", "单位性质必须至少选中一个。"}));

    // Apostrophes in the code and name check that the values are quoted when saved; the lookup
    // doubles the quote in SQL.
    TypeText(form->DBEditCode, "C'99");
    form->dbckbVendorFlag->click();
    ASSERT_TRUE(form->SaveRecord());
    // Client was cleared and vendor ticked again, so VendorFlag then ClientFlag joined as text
    // reads "10".
    EXPECT_EQ(scalar("select VendorFlag || '' || ClientFlag from T_Trader where Code='C''99'"), "10");
    EXPECT_EQ(scalar("select Name from T_Trader where Code='C''99'"), "O'Brien 贸易");
}

TEST_F(Traders, UserNamedCaptionsFollowTheOptions)
{
    // The user names are set before any form is created, since the captions and titles below must
    // show them.
    UDNames.TraderTp = "客户等级";
    UDNames.TradType = "行业";
    UDNames.ObjectTp = "项目";
    UDNames.Object = "合同";
    std::unique_ptr<TListTraderForm> traders(CreateListForm<TListTraderForm>());
    EXPECT_EQ(traders->DBGridList->findColumn("TraderTpName")->title(), "客户等级");
    EXPECT_EQ(traders->DBGridList->findColumn("TradTypeName")->title(), "行业");
    const struct {
        QWidget* window;
        const char* title;
    } windows[] = {{CreateListForm<TListTraderTpForm>(), "客户等级"}, {CreateListForm<TListTradTypeForm>(), "行业"},
        {CreateListForm<TListObjectTpForm>(), "项目"}, {CreateListForm<TListObjectForm>(), "合同"},
        {CreateEditForm<TListObjectEditForm>(), "合同"}};
    // Each window's title is exactly the user name, and each window is deleted once checked.
    for (const auto& w : windows) {
        EXPECT_EQ(w.window->windowTitle(), w.title);
        delete w.window;
    }
}

} // namespace
