// The bill search on the sample company: presetting from a bill window, one
// branch per type, conditions on lines, transfer names, condition lists that
// follow saved master records, the right to search, opening and printing the
// results. Driven as the user drives it wherever a click or a key says more.
#include "FilterBillForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <algorithm>
#include <set>

#include "BillRInvoForm.h"
#include "BillTransferForm.h"
#include "BillsTestSupport.h"
#include "BillsWindows.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListTrader.h"
#include "MWFundPub.h"
#include "PermitPub.h"
#include "PrintSeam.h"
#include "Report.h"

namespace {

// Each test opens the sample with the catalogue and registers the bill windows, so OpenFilterBill
// and WindowRegistry can open and find them.
class BillSearch : public ::testing::Test {
protected:
    // Registration comes after the sample opens, so the windows it opens have the books to read.
    void SetUp() override
    {
        OpenSampleWithCatalogue(home);
        RegisterBillsWindows();
    }
    // Pointers are collected before anything is deleted, because deleting one window may delete
    // another or change the top-level list; a QPointer to an already deleted window is null, and
    // deleting null does nothing.
    void TearDown() override
    {
        // Windows opened through the registry are top-level here (no main window).
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFilterBillForm*>(w) || qobject_cast<TBillBaseForm*>(w))
                open << w;
        }
        for (const QPointer<QWidget>& w : open)
            delete w.data();
    }
    // Null when no window is registered as open under that name or it is no search window.
    static TFilterBillForm* SearchWindow()
    {
        return dynamic_cast<TFilterBillForm*>(WindowRegistry::findOpen(QStringLiteral("FilterBillForm")));
    }
    // EXPECT_NE only records a failure and returns; each caller asserts on the result itself.
    TFilterBillForm* OpenSearch(int type)
    {
        auto* form = dynamic_cast<TFilterBillForm*>(OpenFilterBill(type));
        EXPECT_NE(form, nullptr);
        return form;
    }
    // A failed query records a failure and yields the value of an invalid row, converted to 0.
    static int Scalar(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toInt();
    }
    // Same as Scalar, as text; an empty string on failure.
    static QString Text(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toString();
    }
    // Chooses a condition in the list as a click on its line does.
    static void Choose(TFilterBillForm* form, const char* name)
    {
        // The list shows the conditions in the order of the condition set, so the set's index is
        // the list row.
        const int index = form->ModiReport().IndexOfFilter(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        QListWidget* list = form->ListBoxFilter;
        // r is taken before scrolling and serves only in the failure message; the click uses the
        // rectangle recomputed after the scroll, since scrolling moves the item.
        const QRect r = list->visualItemRect(list->item(index));
        list->scrollToItem(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
        ASSERT_EQ(form->CurrentCondition(), index) << name << " at " << r.y();
    }
    // The value of a result column at a row, as text, e.g. "70" for a transfer's BillType.
    static QString Cell(TFilterBillForm* form, int row, const char* field)
    {
        return form->qryBill->field(QString::fromLatin1(field))->valueAt(row).toString();
    }
    // A whole result column as integers, in the result's row order.
    static QList<int> Column(TFilterBillForm* form, const char* field)
    {
        QList<int> out;
        for (int r = 0; r < form->qryBill->recordCount(); ++r)
            out << form->qryBill->field(QString::fromLatin1(field))->valueAt(r).toInt();
        return out;
    }
    // Replaces the FundPermit option: the old row is deleted, the text goes into BinValue under
    // the next KeyID (max + 1, or 1 on an empty table), then the rights of operator 3 are
    // reloaded.
    void SetRights(const QByteArray& text)
    {
        ASSERT_TRUE(ExecSQL("delete from T_Options where Name='FundPermit'"));
        QSqlQuery q(LinkData().UserDB());
        q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) "
                  "values((select coalesce(max(KeyID), 0) + 1 from T_Options), 'FundPermit', '', ?)");
        q.addBindValue(text);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(LoadOperatorRights(3));
    }
    TestHome home;
};

TEST_F(BillSearch, CtrlFInAnIncomeBillPresetsTheSearchToIncomeBills)
{
    // Not deleted on close, so the unique_ptr stays its only owner; shown and made active so that
    // Ctrl+F reaches its shortcut.
    std::unique_ptr<TBillRInvoForm> bill(CreateBillForm<TBillRInvoForm>());
    bill->setAttribute(Qt::WA_DeleteOnClose, false);
    bill->show();
    bill->NewBill();
    QApplication::setActiveWindow(bill.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(bill.get()));
    QTest::keyClick(bill.get(), Qt::Key_F, Qt::ControlModifier);

    TFilterBillForm* form = SearchWindow();
    ASSERT_NE(form, nullptr);
    // Type 10 is the income bill, the table M_RInvo in the type list further on.
    EXPECT_EQ(form->BillType(), 10);
    EXPECT_EQ(form->DBLkupBillType->currentText(), "收入单");
    // The income document's own conditions after the common ones.
    const TModiReport& set = form->ModiReport();
    // The 9 conditions common to all types (the count in all-types mode) and 13 of the income
    // bill's own: 22, with index 9 the first own one.
    ASSERT_EQ(set.Count(), 22);
    EXPECT_EQ(set.Filter(9).FilterName, "单位、员工");
    EXPECT_EQ(set.Filter(set.IndexOfFilter("Amt")).FilterName, "应收金额");
    EXPECT_EQ(set.Filter(set.IndexOfFilter("ItemID")).FilterName, "收入明细");

    // A condition set, then the same type chosen in the box: nothing is reset.
    Choose(form, "Remark");
    // Index 2 is "contains", as the code's own note says.
    form->cmbStrOperator->setCurrentIndex(2); // 包含
    form->edString->insert("货款");
    // Choosing the type already shown must not reset the conditions.
    form->DBLkupBillType->setCurrentIndex(form->DBLkupBillType->findText("收入单"));
    // The condition typed above is still active.
    EXPECT_TRUE(form->ModiReport().Filter(form->ModiReport().IndexOfFilter("Remark")).IsActive());

    // Another type in the box declares that type's conditions.
    form->DBLkupBillType->setCurrentIndex(form->DBLkupBillType->findText("账户转账"));
    // Type 70 is the transfer; its own first condition sits at index 9, and the remark condition
    // typed before is reset.
    EXPECT_EQ(form->BillType(), 70);
    EXPECT_EQ(form->ModiReport().Filter(9).FilterName, "转出账户");
    EXPECT_FALSE(form->ModiReport().Filter(form->ModiReport().IndexOfFilter("Remark")).IsActive());

    // Asked again from a bill window: the same window, preset again.
    bill->ActionFindBill->trigger();
    // A second request from the bill reuses the open search window and sets it back to income
    // bills.
    EXPECT_EQ(SearchWindow(), form);
    EXPECT_EQ(form->BillType(), 10);
}

// For each type, the search must find exactly that type's bills in its table, no others and no
// periodic templates.
TEST_F(BillSearch, EachTypeFindsItsOwnBillsAndNoTemplates)
{
    TFilterBillForm* form = OpenSearch(0);
    ASSERT_NE(form, nullptr);
    // Types with their master tables; the flag says whether templates are excluded from the
    // expected count.
    const struct {
        int type;
        const char* table;
        bool templates; // the table holds periodic-transaction templates
    } cases[] = {{10, "M_RInvo", true}, {20, "M_Coll", false}, {30, "M_PInvo", true}, {40, "M_Pay", false},
        {50, "M_Borrow", true}, {55, "M_BRepay", true}, {60, "M_Lend", true}, {65, "M_LRepay", true},
        {70, "M_Transfer", true}, {80, "M_Loan", true}, {90, "M_Reim", true}};
    // The sum of the per-type counts, which the all-types search must match.
    int all = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString where = c.templates ? QStringLiteral(" where TradTempFlag=0") : QString();
        // Tables flagged with templates are counted without rows of TradTempFlag=1; the collection
        // and payment tables are counted whole.
        const int expected = Scalar(QStringLiteral("select count(*) from ") + c.table + where);
        all += expected;
        form->SetMode(c.type);
        form->btnFind->click();
        EXPECT_EQ(form->qryBill->recordCount(), expected);
        const QList<int> types = Column(form, "BillType");
        // Every row carries the searched type; a type without bills must give no rows at all.
        EXPECT_EQ(QSet<int>(types.begin(), types.end()), expected ? QSet<int> {c.type} : QSet<int> {});
        // The status bar reports the row count after each search.
        EXPECT_EQ(form->StatusBarTip->currentMessage(), QStringLiteral("查找结果：共有 %1 记录。").arg(expected));
    }
    EXPECT_GT(Scalar("select count(*) from M_RInvo where TradTempFlag=1"), 0) << "the sample holds a template";

    // All types: every branch, and the conditions on lines are not offered.
    form->SetMode(0);
    // Switching the type clears the last count and closes the result before any search.
    EXPECT_TRUE(form->StatusBarTip->currentMessage().isEmpty()) << "a new type clears the last count";
    EXPECT_FALSE(form->qryBill->isActive());
    // In all-types mode only master-table conditions (prefix "A.") remain, 9 of them.
    for (const TFilter& f : form->ModiReport().Filters())
        EXPECT_TRUE(f.FieldName.startsWith("A.")) << f.Name.toStdString();
    EXPECT_EQ(form->ModiReport().Count(), 9);
    form->btnFind->click();
    // The all-types search returns every type's bills together.
    EXPECT_EQ(form->qryBill->recordCount(), all);
}

// A search on a line amount must return each bill once, however many of its lines match.
TEST_F(BillSearch, AConditionOnLinesFindsEachBillOnce)
{
    // The expected queries compare stored amounts with 1000000 where 100 is typed in the box.
    const struct {
        int type;
        const char* condition;
        const char* expected; // the bills with a line that matches
    } cases[] = {
        {10, "Amt",
            "select count(distinct A.KeyID) from M_RInvo A join M_RInvoS B on B.KeyID=A.KeyID "
            "where A.TradTempFlag=0 and B.Amt>=1000000"},
        {30, "Amt",
            "select count(distinct A.KeyID) from M_PInvo A join M_PInvoS B on B.KeyID=A.KeyID "
            "where A.TradTempFlag=0 and B.Amt>=1000000"},
        {90, "Amt",
            "select count(distinct A.KeyID) from M_Reim A join M_ReimSA B on B.KeyID=A.KeyID "
            "where A.TradTempFlag=0 and B.Amt>=1000000"},
    };
    // Bills with several matching lines are what would repeat.
    ASSERT_GT(Scalar("select count(*) from (select KeyID from M_RInvoS where Amt>=1000000 group by KeyID "
                     "having count(*) > 1) T"),
        0);
    // The assert just before makes sure some income bill has several matching lines; without one,
    // the check for repeats could not fail.
    TFilterBillForm* form = OpenSearch(0);
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        form->SetMode(c.type);
        Choose(form, c.condition);
        // Chooses "not less than" through its radio button, as a click does.
        form->rgNumber->button(opNotLess)->click();
        // The typed 100 corresponds to the stored 1000000 of the expected queries.
        form->edNumber->setText("100");
        form->btnFind->click();
        const QList<int> keys = Column(form, "KeyID");
        // A key repeated in the result makes the list longer than its set of distinct keys.
        EXPECT_EQ(keys.size(), int(std::set<int>(keys.begin(), keys.end()).size())) << "a bill shown twice";
        EXPECT_EQ(keys.size(), Scalar(QString::fromLatin1(c.expected)));
        EXPECT_GT(keys.size(), 0);
    }
}

// A transfer's row names both accounts: the name column the account paid out of, the account
// column the account paid into, each with its label.
TEST_F(BillSearch, TransfersNameBothAccounts)
{
    // Built per row by appending the row's KeyID; the labels are joined to the names with the SQL
    // concatenation operator.
    const QString names = "select '转出账户：' || O.Name, '转入账户：' || I.Name from M_Transfer T "
                          "join T_Account O on O.KeyID=T.OutAccID join T_Account I on I.KeyID=T.InAccID where T.KeyID=";
    TFilterBillForm* form = OpenSearch(70);
    ASSERT_NE(form, nullptr);
    // Checked both in transfer mode and in all-types mode, where the same rows appear among the
    // other types.
    for (int type : {70, 0}) {
        SCOPED_TRACE(type);
        form->SetMode(type);
        form->btnFind->click();
        int transfers = 0;
        for (int r = 0; r < form->qryBill->recordCount(); ++r) {
            // In all-types mode rows of other types are passed over.
            if (Cell(form, r, "BillType") != "70")
                continue;
            ++transfers;
            QSqlQuery q(LinkData().UserDB());
            ASSERT_TRUE(q.exec(names + Cell(form, r, "KeyID")) && q.next());
            EXPECT_EQ(Cell(form, r, "Name"), q.value(0).toString());
            EXPECT_EQ(Cell(form, r, "AccountName"), q.value(1).toString());
            EXPECT_EQ(Cell(form, r, "BillName"), "账户转账");
        }
        // Every non-template transfer is listed, and at least one exists.
        EXPECT_EQ(transfers, Scalar("select count(*) from M_Transfer where TradTempFlag=0"));
        EXPECT_GT(transfers, 0);
    }
}

// A trader saved in its edit window must show in the open search window's condition lists at once.
TEST_F(BillSearch, ANewTraderAppearsInTheConditionListOnceSaved)
{
    TFilterBillForm* form = OpenSearch(10);
    ASSERT_NE(form, nullptr);
    // The trader/employee condition, shown as a single choice first.
    Choose(form, "TradEmpID");
    form->rbNormSingle->click();
    // The list size before saving, to check that exactly one entry is added.
    const int before = form->DBLkcbNorm->count();
    ASSERT_GT(before, 0);
    EXPECT_EQ(form->DBLkcbNorm->findText("新星贸易"), -1);

    // A new trader saved through its own edit window, as a user would.
    std::unique_ptr<TListTraderEditForm> edit(CreateEditForm<TListTraderEditForm>());
    edit->OpenNew();
    // setText alone is not a user edit: textEdited is emitted as typing would emit it, and commit
    // writes the text into the record.
    for (auto [box, text] : {std::pair {edit->DBEditCode, "N-01"}, std::pair {edit->DBEditName, "新星贸易"}}) {
        box->setText(text);
        emit box->textEdited(text);
        box->commit();
    }
    // OK saves the record and closes the edit window.
    edit->btnOk->click(); // saved, and the window closes
    ASSERT_EQ(Scalar("select count(*) from T_Trader where Name='新星贸易'"), 1);

    // The page showing lists it at once, and so does the list of ticks.
    EXPECT_EQ(form->DBLkcbNorm->count(), before + 1);
    // The single-choice box now lists the new trader.
    EXPECT_GE(form->DBLkcbNorm->findText("新星贸易"), 0);
    // Switching to multiple choice shows the list of ticks, which must list the new trader exactly
    // once.
    form->rbNormMulti->click();
    // Exactly one tick line for the new trader.
    EXPECT_EQ(form->clbNormList->findItems("新星贸易", Qt::MatchExactly).size(), 1);
    // And picking it finds nothing yet, rather than failing.
    form->clbNormList->findItems("新星贸易", Qt::MatchExactly)[0]->setCheckState(Qt::Checked);
    // A trader without bills gives an open, empty result rather than an error.
    form->btnFind->click();
    EXPECT_TRUE(form->qryBill->isActive());
    EXPECT_EQ(form->qryBill->recordCount(), 0);
}

// Opening the search from a bill window depends on the operator's FundPermit entry for
// FilterBillForm.
TEST_F(BillSearch, SearchingNeedsTheExecuteRight)
{
    std::unique_ptr<TBillRInvoForm> bill(CreateBillForm<TBillRInvoForm>());
    bill->setAttribute(Qt::WA_DeleteOnClose, false);
    bill->show();
    // Each case gives operator 3 the same bill right; with 0 for FilterBillForm the window does
    // not open, with 64 it does.
    const struct {
        const char* rights;
        bool opens;
    } cases[] = {
        {"[Operator3]\r\nBillRInvoForm=63\r\nFilterBillForm=0\r\n", false},
        {"[Operator3]\r\nBillRInvoForm=63\r\nFilterBillForm=64\r\n", true},
    };
    // Rights are replaced and reloaded for each case, before the request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        SetRights(c.rights);
        // The refusal is a modal message, so its OK answer is queued before the request.
        if (!c.opens)
            home.prompt().answerButton(MsgButton::Ok);
        // The request comes from the bill window's find action.
        bill->ActionFindBill->trigger();
        EXPECT_EQ(SearchWindow() != nullptr, c.opens);
        if (!c.opens) {
            // The one message told must be the refusal of the search right.
            EXPECT_EQ(home.prompt().texts().value(0), "您对\"单据查找\"没有\"执行\"权限，不能进行单据查找。");
        }
    }
}

// A bill code found by typing, then the transfer's row opened by double-click and another row by
// the show-bill button.
TEST_F(BillSearch, TypedConditionFindsAndADoubleClickOpensTheBill)
{
    // A code every type numbers from: several types share it.
    const QString code = Text("select BillCode from M_Transfer where TradTempFlag=0 order by KeyID limit 1");
    // The transfer carrying that code; rows are matched on both type and key.
    const int transfer = Scalar("select KeyID from M_Transfer where BillCode='" + code + "' and TradTempFlag=0");
    // All types, so bills of every type with that code are found.
    TFilterBillForm* form = OpenSearch(0);
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    Choose(form, "BillCode");
    form->cmbStrOperator->setCurrentIndex(1); // 等于
    QTest::keyClicks(form->edString, code);
    QTest::mouseClick(form->btnFind, Qt::LeftButton);

    // The code's count in five tables; the result may hold more, because other types that may
    // share the code are not summed here.
    const int expected = Scalar("select (select count(*) from M_RInvo where TradTempFlag=0 and BillCode='" + code
        + "') + (select count(*) from M_Coll where BillCode='" + code
        + "') + (select count(*) from M_Transfer where TradTempFlag=0 and BillCode='" + code + "')"
        + " + (select count(*) from M_PInvo where TradTempFlag=0 and BillCode='" + code + "')"
        + " + (select count(*) from M_Pay where BillCode='" + code + "')");
    // At least the transfer itself has the code.
    ASSERT_GE(expected, 1);
    // ASSERT_GE, not EQ, since only five tables are summed above.
    ASSERT_GE(form->qryBill->recordCount(), expected);
    for (int r = 0; r < form->qryBill->recordCount(); ++r)
        EXPECT_EQ(Cell(form, r, "BillCode"), code);
    EXPECT_EQ(form->StatusBarTip->currentMessage(),
        QStringLiteral("查找结果：共有 %1 记录。").arg(form->qryBill->recordCount()));

    // Keys repeat across types, so the transfer's row is found by both type and key.
    int row = -1; // keys are per type: the transfer's row is told by both
    // Stops at the first match.
    for (int r = 0; r < form->qryBill->recordCount() && row < 0; ++r) {
        if (Cell(form, r, "BillType") == "70" && Cell(form, r, "KeyID").toInt() == transfer)
            row = r;
    }
    ASSERT_GE(row, 0);
    DBGrid* grid = form->DBGridBill;
    // Column 2 of the row, scrolled into view so its rectangle is on screen.
    const QModelIndex cell = grid->model()->index(row, 2);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    // A click first selects the row, as a user's would; the double-click then opens the bill.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);

    // The transfer window must show the transfer's own key.
    auto* opened = dynamic_cast<TBillTransferForm*>(WindowRegistry::findOpen("BillTransferForm"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->CurrentKeyID(), transfer);

    // 显示单据 on another row opens that bill in its own window.
    const int other = row == 0 ? 1 : 0;
    // Only with a second row; other is row 1 when the transfer was row 0, else row 0.
    if (form->qryBill->recordCount() > 1) {
        form->qryBill->setRow(other);
        form->btnShowBill->click();
        const int type = Cell(form, other, "BillType").toInt();
        // BillModuleOfType gives the window name registered for the row's type.
        auto* shown = dynamic_cast<TBillBaseForm*>(WindowRegistry::findOpen(BillModuleOfType(type)));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->CurrentKeyID(), Cell(form, other, "KeyID").toInt());
    }
}

// Typed text is found as typed ("%" and "_" are no wildcards), Latin letters
// in either case where a part of the text is looked for, the same on both
// servers; a period ending before it starts
// is refused before anything is searched.
TEST_F(BillSearch, RemarksAreFoundAsTypedAndAPeriodMustNotEndBeforeItStarts)
{
    // Pairs that differ only where a wildcard would match, or in letter case.
    const char* remarks[] = {"Q50%", "Q50 元", "QA_B", "QAXB", "QSend goods"};
    QList<int> keys;
    {
        QSqlQuery q(LinkData().UserDB());
        // The first five non-template income bills get these remarks, in key order.
        ASSERT_TRUE(q.exec("select KeyID from M_RInvo where TradTempFlag=0 order by KeyID limit 5"));
        while (q.next())
            keys << q.value(0).toInt();
    }
    // Exactly five bills are needed for the five remarks.
    ASSERT_EQ(keys.size(), 5);
    // remarks[i] goes to keys[i], so found indexes map back to keys.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ExecSQL("update M_RInvo set Remark=? where KeyID=?", {QString::fromUtf8(remarks[i]), keys[i]}));
    TFilterBillForm* form = OpenSearch(10);
    ASSERT_NE(form, nullptr);
    // Each case is an operator index, the typed text and the remarks it must find.
    const struct {
        int op; // index in the operator box
        const char* typed;
        QList<int> found; // indexes into `remarks`
    } cases[] = {
        {2, "Q50%", {0}},
        {2, "qa_b", {2}},
        {2, "qsend", {4}},
        // 等于 takes the whole text as typed, letter case included.
        {1, "QAXB", {3}},
        {1, "qaxb", {}},
        {4, "QSEND G", {4}},
    };
    // The condition is chosen again and the box cleared in each case, so no typed text carries
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Choose(form, "Remark");
        form->cmbStrOperator->setCurrentIndex(c.op);
        // Cleared first, so each case's text is typed into an empty box.
        form->edString->clear();
        form->edString->insert(QString::fromUtf8(c.typed));
        form->btnFind->click();
        QList<int> expected;
        for (int i : c.found)
            expected << keys[i];
        QList<int> got = Column(form, "KeyID");
        // Sorted, because keys was read in ascending order and expected follows it.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }

    // Cleared so that the only message counted is the date refusal.
    home.prompt().clear();
    Choose(form, "BillDate");
    // Index 4 is this month, as the code's own note says; the end date is then set a day before
    // the start.
    form->cmbPeriod->setCurrentIndex(4); // 本月
    // One day before the start, so the period ends before it begins.
    form->DatePickerTo->setDate(form->DatePickerFrom->date().addDays(-1));
    // Closed first, so the inactive result shows that no search ran.
    form->qryBill->close();
    form->btnFind->click();
    // The date refusal is the only message told.
    EXPECT_EQ(home.prompt().texts(), QStringList {"结束日期不能早于开始日期，请重新选择日期。"});
    EXPECT_FALSE(form->qryBill->isActive()) << "nothing searched";
}

// Reset must deactivate every condition, clear the grid of conditions, and let the next search
// find every bill of the type again.
TEST_F(BillSearch, ResetClearsTheConditions)
{
    TFilterBillForm* form = OpenSearch(10);
    ASSERT_NE(form, nullptr);
    Choose(form, "Remark");
    form->cmbStrOperator->setCurrentIndex(2);
    form->edString->insert("不会有的备注");
    form->btnFind->click();
    EXPECT_EQ(form->qryBill->recordCount(), 0);
    // After a search that found nothing.
    form->btnReset->click();
    for (const TFilter& f : form->ModiReport().Filters())
        EXPECT_FALSE(f.IsActive()) << f.Name.toStdString();
    // The grid of chosen conditions has no first cell left.
    EXPECT_EQ(form->StrGridFilter->item(0, 0), nullptr);
    form->btnFind->click();
    // With no conditions, every non-template income bill is found.
    EXPECT_EQ(form->qryBill->recordCount(), Scalar("select count(*) from M_RInvo where TradTempFlag=0"));
}

// Printing with no search yet runs the search first and then previews the list.
TEST_F(BillSearch, PrintPreviewsTheResultList)
{
    // Captures print jobs instead of printing.
    CapturingPrintService printer;
    TFilterBillForm* form = OpenSearch(70);
    ASSERT_NE(form, nullptr);
    // Printing before any search.
    form->btnPrint->click(); // nothing searched yet: the search runs first
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].preview);
    EXPECT_EQ(printer.jobs[0].title, "单据查找");
    EXPECT_GE(printer.jobs[0].pageCount, 1);
    EXPECT_EQ(form->qryBill->recordCount(), Scalar("select count(*) from M_Transfer where TradTempFlag=0"));
    // The report prints exactly the rows of the search.
    EXPECT_EQ(form->Report->recordset().rowCount(), form->qryBill->recordCount());
}

// Outside a main window the search is a top-level window without tabs, and Escape deletes it.
TEST_F(BillSearch, AChildWindowWithoutTabThatEscCloses)
{
    QPointer<TFilterBillForm> form = OpenSearch(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "FilterBillForm");
    // The window's minimum size, the same bound the main-window test checks.
    EXPECT_EQ(form->minimumSize(), QSize(758, 525));
    // The condition pages are switched by the list, not by a visible tab bar.
    EXPECT_FALSE(form->PageControlFilter->tabBar()->isVisible());
    EXPECT_FALSE(form->btnOK->isVisible());
    QDir().mkpath(TARN_BILL_PREVIEW_DIR);
    form->SetMode(10);
    form->btnFind->click();
    form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR) + "/FilterBillForm.png");

    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Escape is given to a field inside the window, not to the window itself.
    QTest::keyClick(form->edString, Qt::Key_Escape);
    // The window is deleted later; processing the deferred deletions makes the QPointer null now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(SearchWindow(), nullptr);
}

// With a child host set, the search opens inside an MDI area, and only one such window exists.
TEST_F(BillSearch, OneSearchWindowInTheMainWindowsArea)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // Each registry child goes into a subwindow deleted on close, so closing the form removes its
    // frame.
    WindowRegistry::setChildHost([&area](QWidget* w) {
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    });
    TFilterBillForm* form = OpenSearch(10);
    ASSERT_NE(form, nullptr);
    // The form's parent is the frame the host created.
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_GE(form->width(), 758);
    EXPECT_GE(form->height(), 525);

    // Minimised, then asked for again with another type: the same window, restored.
    sub->showMinimized();
    // A second request with another type reuses the window, restores it from minimised and
    // switches its type.
    EXPECT_EQ(OpenSearch(70), form);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(form->BillType(), 70);
    EXPECT_EQ(area.subWindowList().size(), 1);

    // 退出 closes it with its frame.
    QPointer<QMdiSubWindow> frame = sub;
    // Closing the form through its button removes the frame from the area too.
    form->btnClose->click();
    // As with Escape, the frame is deleted only once posted deletions are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(SearchWindow(), nullptr);
}

// At the minimum size, each condition page must fit the stacked pages area; a picture of each is
// saved.
TEST_F(BillSearch, EveryConditionPageFitsTheSearchWindow)
{
    TFilterBillForm* form = OpenSearch(20);
    ASSERT_NE(form, nullptr);
    // Measured at the smallest size the window allows.
    form->resize(form->minimumSize());
    QDir().mkpath(TARN_BILL_PREVIEW_DIR);
    for (const char* name :
        {"BillDate", "BillCode", "ModiOpID", "AudiFlag", "DeptID", "TradEmpID", "Discount", "TotalAmt"}) {
        SCOPED_TRACE(name);
        Choose(form, name);
        // Period index 24 and multiple choice change what the page shows, so those layouts are
        // measured too.
        if (QString(name) == "BillDate")
            form->cmbPeriod->setCurrentIndex(24);
        if (QString(name) == "TradEmpID")
            form->rbNormMulti->click();
        // Events are processed so the page's layout settles before it is measured.
        QApplication::processEvents();
        QWidget* page = form->PageCtrlFilterType->currentWidget();
        // The page's smallest useful size must not exceed the area given to the pages, in either
        // direction.
        EXPECT_LE(page->minimumSizeHint().width(), form->PageCtrlFilterType->width());
        EXPECT_LE(page->minimumSizeHint().height(), form->PageCtrlFilterType->height());
        form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR) + "/FilterBillForm_" + name + ".png");
    }
}

} // namespace
