// Periodic-transaction templates from the income and expense bills: choosing
// one for a new bill, saving a bill as one, and the schedule of a template.
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "BillPInvoForm.h"
#include "BillRInvoForm.h"
#include "DataSet.h"
#include "FindTrading.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// Exercises periodic-transaction templates through the income bill window, with one expense-bill
// check at the end. Each test starts from a fresh account set whose work date is 2007-08-15, with
// two income items (11, 12), trader 5 and account 2, and an empty new income bill already shown.
// Dialogs are answered through ModalDriver and the home prompt's queued answers, and every request
// to open the schedule editor only records its KeyID in schedules. Results are then read back from
// the form's fields and from the database tables.
class BillTemplateUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_TempUse"));
        // Saving as a template is expected to copy this date into the transaction's LastDate,
        // which is why the second test checks for 2007-08-15.
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag) values(11, '01', '房租', 1)");
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag) values(12, '02', '利息', 1)");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')");
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        // The lookup caches are refreshed after the inserts so the form can resolve the new item,
        // trader and account keys.
        for (const char* t : {"T_Item", "T_Trader", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
        // The schedule editor lives above the bills; a stand-in notes what it was asked.
        WindowRegistry::registerModal(QStringLiteral("TListTradingEditForm"), [this](QWidget*) {
            schedules << WindowRegistry::modalArgs().value(QStringLiteral("KeyID")).toInt();
            // Returning 1 means the schedule dialog counts as accepted without being shown.
            return 1;
        });
        form = CreateBillForm<TBillRInvoForm>();
        form->show();
        form->NewBill();
    }
    void TearDown() override
    {
        // Delete-on-close is cleared so the explicit delete below is the only thing that frees the
        // window.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        delete form;
    }
    Field* field(const char* name) { return form->cdsMaster->field(QString::fromLatin1(name)); }
    Field* line(const char* name) { return form->cdsDetail->field(QString::fromLatin1(name)); }
    // Amounts are whole yuan. A failing ASSERT here returns only from this helper, so the test
    // itself carries on.
    void addLine(int item, qint64 yuan, qint64 doneYuan)
    {
        ASSERT_TRUE(form->cdsDetail->append());
        line("ItemID")->setInt(item);
        line("Amt")->setMoney(Money::fromYuan(yuan));
        line("DoneAmt")->setMoney(Money::fromYuan(doneYuan));
        ASSERT_TRUE(form->cdsDetail->post());
    }
    QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = QueryValue(sql, binds);
        return v.isValid() ? (v.isNull() ? QStringLiteral("<null>") : v.toString()) : QStringLiteral("<none>");
    }
    QString rows(const QString& sql, const QVariantList& binds)
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        // A failed exec is recorded but not fatal, and it yields an empty string that the caller's
        // comparison will reject.
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << row.join('|');
        }
        // Columns are joined with '|' and rows with a space, and NULLs are shown as '-'. For
        // example, a saved line with no Brief reads "10|3|11|-|100000|0|0".
        return out.join(' ');
    }
    // A template bill (key 700, lines with identities 3 and 9) and its
    // transaction (key 70), next due on 2007-09-10.
    void addTemplate()
    {
        // Stored money is in ten-thousandths of a yuan, so the TotalAmt of 1500000 equals
        // Money::fromYuan(150), which is the sum of the two lines (1000000 + 500000).
        ExecSQL(
            "insert into M_RInvo(KeyID, BillCode, BillDate, TradTempFlag, TradingID, Remark, OuterFlag, TraderID,"
            " AccountID, TotalAmt, TotalDoneAmt, DueDay, DueDate, CheckNo)"
            " values(700, '模板-0001', '2007-07-10', 1, 70, '月租', 1, 5, 2, 1500000, 500000, 20, '2007-07-30', '')");
        ExecSQL("insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, FnshAmt)"
                " values(700, 3, 1, 11, '房租', 1000000, 500000, 0)");
        ExecSQL("insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, FnshAmt)"
                " values(700, 9, 2, 12, '利息', 500000, 0, 0)");
        // BillTypeID 10 is the type the income bill lists and also writes when saving a template.
        // NextDate is where a bill made from this template will be dated.
        ExecSQL("insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency, LastDate, NextDate)"
                " values(70, '0001', '每月房租', 10, 700, 3, '2007-08-10', '2007-09-10')");
    }

    TestHome home;
    TBillRInvoForm* form = nullptr;
    QList<int> schedules;
};

TEST_F(BillTemplateUse, UsingATemplateReplacesEverythingTypedAndNewLinesGetUnusedIdentities)
{
    addTemplate();
    EXPECT_EQ(form->btnMultiFun->text(), QStringLiteral("选用模板(&M)"));
    field("Remark")->setString(QStringLiteral("打错了"));
    field("CheckNo")->setString(QStringLiteral("X-1"));
    addLine(12, 77, 0);
    addLine(12, 88, 0);

    // Cancel leaves the bill as typed.
    {
        // Rejecting the chooser must leave both typed lines and the typed remark untouched.
        ModalDriver driver;
        driver.then([](QDialog* d) { d->reject(); });
        form->btnMultiFun->click();
        EXPECT_EQ(driver.shown, QStringList {QStringLiteral("FindTradingForm")});
        EXPECT_EQ(form->cdsDetail->recordCount(), 2);
        EXPECT_EQ(field("Remark")->asString(), QStringLiteral("打错了"));
    }
    ModalDriver driver;
    driver.then([](QDialog* d) {
        auto* chooser = static_cast<TFindTradingForm*>(d);
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("从交易清单选择"));
        EXPECT_EQ(
            chooser->statusText(), QStringLiteral("操作提示：选择单据模板后，将自动清除在单据上已输入的所有数据。"));
        EXPECT_EQ(chooser->list()->recordCount(), 1);
        EXPECT_EQ(chooser->list()->field(QStringLiteral("TotalAmt"))->asMoney(), Money::fromYuan(150));
        chooser->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    form->btnMultiFun->click();
    EXPECT_TRUE(driver.unexpected.isEmpty());

    // The new bill is dated at the transaction's NextDate, and its code is numbered from that
    // month. DueDate keeps the template's 20-day gap: 2007-09-10 + 20 = 2007-09-30.
    EXPECT_EQ(field("BillDate")->asDate(), QDate(2007, 9, 10));
    EXPECT_EQ(field("BillCode")->asString(), QStringLiteral("2007-09-0001"));
    EXPECT_EQ(field("Remark")->asString(), QStringLiteral("月租"));
    // The template's CheckNo is empty and the typed "X-1" is gone, so either a null or an empty
    // string passes.
    EXPECT_TRUE(field("CheckNo")->isNull() || field("CheckNo")->asString().isEmpty());
    EXPECT_EQ(field("TraderID")->asInt(), 5);
    EXPECT_EQ(field("AccountID")->asInt(), 2);
    EXPECT_EQ(field("DueDate")->asDate(), QDate(2007, 9, 30));
    EXPECT_EQ(field("DueDay")->asInt(), 20);
    EXPECT_EQ(field("TradingID")->asInt(), 70);
    EXPECT_EQ(field("TradTempFlag")->asInt(), 0);
    EXPECT_EQ(field("TotalAmt")->asMoney(), Money::fromYuan(150));

    // The two lines typed before choosing were discarded, so this becomes the third line. Its
    // SecID continues past the highest carried-over identity (9 + 1 = 10).
    addLine(11, 10, 0);
    ASSERT_EQ(form->cdsDetail->recordCount(), 3);
    EXPECT_EQ(line("SecID")->asInt(), 10) << "above the template's identities 3 and 9";
    EXPECT_EQ(line("RowNo")->asInt(), 3);
    EXPECT_EQ(field("TotalAmt")->asMoney(), Money::fromYuan(160));
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    // The template's lines keep their identities 3 and 9 and their DoneAmt. The new line has no
    // Brief, and its 10 yuan is stored as 100000.
    EXPECT_EQ(rows("select SecID, RowNo, ItemID, Brief, Amt, DoneAmt, FnshAmt from M_RInvoS where KeyID=? order by "
                   "RowNo",
                  {form->CurrentKeyID()}),
        QStringLiteral("3|1|11|房租|1000000|500000|0 9|2|12|利息|500000|0|0 10|3|11|-|100000|0|0"));
    EXPECT_EQ(scalar("select TradingID || '|' || TradTempFlag from M_RInvo where KeyID=?", {form->CurrentKeyID()}),
        QStringLiteral("70|0"));
}

TEST_F(BillTemplateUse, SavingAsATemplateCopiesTheBillAndOpensItsSchedule)
{
    field("TraderID")->setInt(5);
    field("AccountID")->setInt(2);
    field("CheckNo")->setString(QStringLiteral("ZP-8"));
    // The first line is 100 yuan with 40 done. That gives a bill total of 150 yuan, stored as
    // 1500000, and a done total of 400000, which the template copy must carry.
    addLine(11, 100, 40);
    addLine(12, 50, 0);
    ASSERT_TRUE(form->SaveBill());
    form->UpdateStateDisplay();
    EXPECT_EQ(form->btnMultiFun->text(), QStringLiteral("存为模板(&M)"));
    const int bill = form->CurrentKeyID();

    // No name, no template.
    home.prompt().answerCancel();
    // Cancelling the name prompt must fail without creating any transaction row.
    EXPECT_FALSE(form->SaveAsTemplate());
    EXPECT_EQ(QueryCount("select count(*) from Z_Trading"), 0);

    home.prompt().answerText(QStringLiteral("每月房租"));
    form->btnMultiFun->click();
    EXPECT_EQ(home.prompt().lastText(),
        QStringLiteral("交易模板保存成功，本单被认作所存模板的第一笔单据。\r\n随后请设置定期"
                       "交易时间参数。\r\n查看与修改模板，请通过“基础资料”-“定期交易清单”"
                       "菜单项来操作。"));
    const int trading = QueryValue("select KeyID from Z_Trading").toInt();
    EXPECT_EQ(schedules, QList<int> {trading});
    // The new transaction gets code 0001 and frequency 0, and its LastDate is the work date set in
    // SetUp.
    EXPECT_EQ(rows("select Code, Name, BillTypeID, Frequency, OverType, LastDate, RemindFlag, DayQty, Closed from "
                   "Z_Trading where KeyID=?",
                  {trading}),
        QStringLiteral("0001|每月房租|10|0|0|2007-08-15|0|0|0"));
    const int templ = QueryValue("select RefKeyID from Z_Trading where KeyID=?", {trading}).toInt();
    // The template is a separate M_RInvo row, not the saved bill itself. It gets the next template
    // code, and its CheckNo is cleared while the trader and totals are kept.
    EXPECT_NE(templ, bill);
    EXPECT_EQ(rows("select BillCode, TradTempFlag, TradingID, AudiFlag, VoidFlag, RedFlag, CheckNo, TraderID, TotalAmt,"
                   " TotalDoneAmt from M_RInvo where KeyID=?",
                  {templ}),
        QStringLiteral("模板-0001|1|%1|0|0|0||5|1500000|400000").arg(trading));
    EXPECT_EQ(rows("select RowNo, ItemID, Amt, DoneAmt, FnshAmt from M_RInvoS where KeyID=? order by RowNo", {templ}),
        QStringLiteral("1|11|1000000|400000|0 2|12|500000|0|0"));
    const QString identities = QStringLiteral("select SecID from M_RInvoS where KeyID=? order by RowNo");
    // The copied lines must keep the bill's line identities, row for row.
    EXPECT_EQ(rows(identities, {templ}), rows(identities, {bill}));
    EXPECT_EQ(scalar("select TradingID from M_RInvo where KeyID=?", {bill}), QString::number(trading));
    EXPECT_EQ(field("TradingID")->asInt(), trading) << "the window shows the link";
}

TEST_F(BillTemplateUse, TemplateCodesCountOnAndAskWhenTheyRunOut)
{
    // Each case seeds at most one existing template code and checks which code the next saved
    // template receives.
    const struct {
        const char* existing; // a template code already used, or empty
        const char* expected;
        bool asked;
    } cases[] = {
        {"", "模板-0001", false},
        {"模板-0007", "模板-0008", false},
        {"模板-12", "模板-0001", false}, // not of the form: ignored
        {"模板-9999", "自编-01", true},
    };
    // n makes each seeded KeyID unique (900, 901, ...), and the template name asked for in each
    // round is "模板" followed by n.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ExecSQL("delete from Z_Trading");
        ExecSQL("delete from M_RInvo");
        // An empty existing code means no template row is seeded.
        if (*c.existing)
            ExecSQL("insert into M_RInvo(KeyID, BillCode, BillDate, TradTempFlag) values(?, ?, '2007-01-01', 1)",
                {900 + n, QString::fromUtf8(c.existing)});
        ++n;
        form->NewBill();
        field("TraderID")->setInt(5);
        addLine(11, 100, 0);
        ASSERT_TRUE(form->SaveBill());
        home.prompt().clear();
        home.prompt().answerText(QStringLiteral("模板") + QString::number(n));
        // In the exhausted case the queued answers run in order: the name, then Ok on the warning,
        // then the hand-typed code.
        if (c.asked)
            home.prompt().answerButton(MsgButton::Ok).answerText(QStringLiteral("自编-01"));
        ASSERT_TRUE(form->SaveAsTemplate());
        EXPECT_EQ(home.prompt().texts().contains(QStringLiteral("模板自动编码空间已用完，请手工输入编码。")), c.asked);
        // The seeded row has no TradingID, so this query finds only the template made in this
        // round.
        EXPECT_EQ(scalar("select BillCode from M_RInvo where TradTempFlag=1 and TradingID is not null"),
            QString::fromUtf8(c.expected));
    }
}

TEST_F(BillTemplateUse, ATemplateBillEditsItsScheduleAndKeepsItsCounterparty)
{
    addTemplate();
    form->LoadBill(700);
    EXPECT_EQ(form->btnMultiFun->text(), QStringLiteral("编辑时间表(&M)"));
    // A loaded template bill locks its counterparty and disables save-and-new, and its
    // multi-function button opens the schedule for transaction 70.
    EXPECT_TRUE(form->CounterpartyLocked());
    EXPECT_FALSE(form->btnSaveNew->isEnabled());
    form->btnMultiFun->click();
    EXPECT_EQ(schedules, QList<int> {70});
    form->NewBill();
    // Starting a new bill must release the lock.
    EXPECT_FALSE(form->CounterpartyLocked());
}

TEST_F(BillTemplateUse, TheExpenseBillChoosesAmongItsOwnTransactions)
{
    addTemplate();
    auto* expense = CreateBillForm<TBillPInvoForm>();
    expense->NewBill();
    ModalDriver driver;
    // Transaction 70 belongs to BillTypeID 10, so the expense bill's chooser must list nothing.
    driver.then([](QDialog* d) {
        EXPECT_EQ(static_cast<TFindTradingForm*>(d)->list()->recordCount(), 0)
            << "the income transaction is not listed";
        d->reject();
    });
    expense->btnMultiFun->click();
    EXPECT_EQ(driver.shown.size(), 1);
    EXPECT_EQ(expense->cdsDetail->recordCount(), 0);
    // Delete-on-close is cleared here for the same reason as in TearDown.
    expense->setAttribute(Qt::WA_DeleteOnClose, false);
    delete expense;
}

} // namespace
