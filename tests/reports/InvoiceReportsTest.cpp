// The invoice summaries and details (收入单/支出单 汇总表, 明细表) and the actual
// income-expense reports (实际收支分类汇总表, 明细表) on the sample company,
// driven as a user drives them: kinds chosen in the "分类：" list, rows
// drilled into, detail rows opened.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>

#include <gtest/gtest.h>

#include "AppPaths.h"
#include "BillTypes.h"
#include "Clock.h"
#include "FilterPub.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "Money.h"
#include "PrintProbe.h"
#include "Report.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"
#include "ReportViewer.h"
#include "RptIncomeOutgo.h"
#include "RptInvoice.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {
// A summary window and the detail window it drills into, with the amount
// columns that must agree between them.
struct Family {
    // Family label; KeyField, NameField and the tests compare it with "实际收支" to choose the
    // income-expense key columns, the KindName column, the department's unnamed text and the
    // drill-down refusal message.
    const char* name;
    // Builds a new summary window on each call; open() then initialises and shows it, and the test
    // or TearDown closes it.
    std::function<TRptBaseSummaryForm*()> summary;
    // Registry component name that WindowRegistry::findOpen is asked for after a drill, to find
    // the detail window that the drill opened.
    const char* detailComponent;
    // Paired by position with detailAmounts: the n-th field of a summary row must equal the sum of
    // the n-th detail field over every record of the drilled detail.
    QStringList summaryAmounts;
    QStringList detailAmounts;
    // For the income-expense family's department kind (50), the first test expects "【未指定部门】"
    // instead of this text.
    QString unnamed; // the name of a row without key, by kind
    // Kind codes match the item data of the "分类：" list. KeyField and NameField map each code to a
    // list entry as code / 10 - 1.
    QList<int> kinds;
};

// The invoice summaries name their totals with a Total prefix, and the details name the same
// amounts without it, so the two lists differ only in that prefix.
const QStringList kInvoSummaryAmounts = {"TotalAmt", "TotalDoneAmt", "TotalFnshAmt", "TotalUnfnshAmt"};
const QStringList kInvoDetailAmounts = {"Amt", "DoneAmt", "FnshAmt", "UnfnshAmt"};
// The income-expense summary and detail share field names. The tests read DAmt as income and CAmt
// as expense.
const QStringList kIOAmounts = {"DAmt", "CAmt", "Balance"};

// All three families list the same five kinds and the same unnamed-row text, and only the
// income-expense family reuses one amount list for both sides.
QList<Family> Families()
{
    return {
        {"收入单", [] { return new TRptRInvoHZForm; }, "RptRInvoMXForm", kInvoSummaryAmounts, kInvoDetailAmounts,
            "【未指定】", {10, 20, 30, 40, 50}},
        {"支出单", [] { return new TRptPInvoHZForm; }, "RptPInvoMXForm", kInvoSummaryAmounts, kInvoDetailAmounts,
            "【未指定】", {10, 20, 30, 40, 50}},
        {"实际收支", [] { return new TRptIncomeOutgoHZForm; }, "RptIncomeOutgoMXForm", kIOAmounts, kIOAmounts,
            "【未指定】", {10, 20, 30, 40, 50}},
    };
}

// The key and name columns of a summary row of each kind.
QString KeyField(const Family& f, int kind)
{
    // Worked example: kind 30 gives index 2, which is ObjectTpID in both lists. Kind 10 is RepID
    // for income-expense but TradEmpID for invoices, and kind 50 is DeptID against RepID. Only
    // codes 10 to 59 index inside the five entries.
    if (QString(f.name) == "实际收支")
        return QStringList {"RepID", "ItemID", "ObjectTpID", "ObjectID", "DeptID"}.at(kind / 10 - 1);
    return QStringList {"TradEmpID", "ItemID", "ObjectTpID", "ObjectID", "RepID"}.at(kind / 10 - 1);
}
QString NameField(const Family& f, int kind)
{
    // The income-expense summary shows the name of every kind in one KindName column. The invoice
    // summaries have a name column for each kind.
    if (QString(f.name) == "实际收支")
        return "KindName";
    return QStringList {"TradEmpName", "ItemName", "ObjectTpName", "ObjectName", "RepName"}.at(kind / 10 - 1);
}

// Each test opens the sample company with a pinned clock and registered reports. TearDown removes
// every report and bill window, so no window outlives its test.
class InvoiceReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pins the clock before anything is opened, so period presets such as 本年 resolve to the
        // same range on every run; the totals query in the scheme test depends on this.
        Clock::setFixedDate(QDate(2026, 12, 13));
        home.openSample();
        RegisterInvoiceReports();
    }
    void TearDown() override
    {
        // The windows opened go with the test (the bill stand-ins too, or a
        // later test's bill would be handed to them).
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Report forms are only closed. RecordingBill windows are deleted, so a later
            // registration cannot reach them.
            if (qobject_cast<TRptBaseForm*>(w))
                w->close();
            else if (dynamic_cast<RecordingBill*>(w))
                delete w;
        }
        // Undoes setFixedDate, so the pinned date does not carry into other suites.
        Clock::reset();
    }

    static void exec(const QString& sql) { ExecTestSql(sql); }
    static qint64 value(const QString& sql) { return FirstTestInt(sql); }

    // Calls InitReport before show and returns the same pointer, so a factory's result can be
    // opened and used in one expression.
    template <class T> static T* open(T* w)
    {
        w->InitReport(true);
        w->show();
        return w;
    }
    // Looks the code up in the item data, not the visible text, because the texts carry
    // user-defined names. activated is emitted by hand because setCurrentIndex alone emits only
    // currentIndexChanged, and the form reacts to activated as it does to a user's pick. A failed
    // ASSERT here returns only from this helper.
    static void chooseKind(TRptBaseGridForm* w, TRptKindBy* kinds, int code)
    {
        const int index = kinds->ComboBoxKindBy->findData(code);
        ASSERT_GE(index, 0);
        kinds->ComboBoxKindBy->setCurrentIndex(index);
        emit kinds->ComboBoxKindBy->activated(index);
        (void)w;
    }
    static TRptKindBy* kindsOf(QWidget* w) { return w->findChild<TRptKindBy*>(); }
    // Same pattern as chooseKind: set the index, then emit activated, because the form handles
    // only the user's signal.
    static void choosePreset(TRptBasePeriodForm* w, int index)
    {
        w->cmbPeriod->setCurrentIndex(index);
        emit w->cmbPeriod->activated(index);
    }
    // A period of the user's own ("自定义").
    static void chooseDates(TRptBasePeriodForm* w, const QString& from, const QString& to)
    {
        // Rewrites the period condition in place and then syncs the condition bar. Refresh runs
        // last, so the rebuilt report uses the new bounds; the SQL text left by the previous
        // period is cleared first.
        TFilter& f = w->Conditions().Filter(w->PeriodConditionIndex());
        f.DateIndex = 24;
        f.Value1 = from;
        f.Value2 = to;
        f.SQLText.clear();
        w->SyncConditionBar();
        w->Refresh();
    }
    static int records(TRptBaseGridForm* w) { return w->Report->recordset().rowCount(); }
    // Moves the recordset cursor to the record and then looks up the field, so callers read the
    // accessor at once, before another at() moves the cursor.
    static rpt::FieldAccessor at(TRptBaseGridForm* w, int record, const QString& field)
    {
        w->Report->recordset().setCurrent(record);
        return w->Report->findField(field);
    }
    // Linear scan that returns the first matching record, or -1 when no record matches.
    static int findRecord(TRptBaseGridForm* w, const QString& field, const QString& value)
    {
        for (int r = 0; r < records(w); ++r)
            if (at(w, r, field).asString() == value)
                return r;
        return -1;
    }
    // Sums raw money values, so comparisons with SQL sums are exact integers with no rounding.
    static qint64 total(TRptBaseGridForm* w, const QString& field)
    {
        qint64 sum = 0;
        for (int r = 0; r < records(w); ++r)
            sum += at(w, r, field).asMoney().raw();
        return sum;
    }
    // Makes the record the grid's current row, as a click does, and drills.
    static void drill(TRptBaseSummaryForm* w, int record)
    {
        QTableView* view = w->ReportViewer->tableView();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data(rpt::ReportTableModel::RecordRole).toInt() == record) {
                view->setCurrentIndex(index);
                w->OpenDetail();
                return;
            }
        }
        ADD_FAILURE() << "record " << record << " not shown";
    }

    // Bills of June 2025, before the sample's own: an income and an expense
    // bill with neither trader, handler, department, item, object type nor object.
    static void addUnnamedBills()
    {
        // One header and one line per table. Key 900001 is the income bill and 900002 the expense
        // bill, and each has amount 1000000, of which 400000 is done.
        for (const char* t : {"RInvo", "PInvo"}) {
            const int key = QString(t) == "RInvo" ? 900001 : 900002;
            exec(QString("insert into M_%1 (KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TotalAmt, TotalDoneAmt) "
                         "values (%2, 'X-%2', '2025-06-15', 1, 1, 1000000, 400000)")
                     .arg(t)
                     .arg(key));
            exec(QString("insert into M_%1S (KeyID, SecID, RowNo, Amt, DoneAmt) values (%2, 1, 1, 1000000, 400000)")
                     .arg(t)
                     .arg(key));
        }
    }

    TestHome home;
};
} // namespace

TEST_F(InvoiceReports, ARowWithoutKeyShowsUnnamedAndRefusesTheDrillDownInEveryKind)
{
    addUnnamedBills();
    // Each family is opened on its own and closed at the end of its loop, so only one summary and
    // its detail are open at a time.
    for (const Family& f : Families()) {
        auto* w = open(f.summary());
        TRptKindBy* kinds = kindsOf(w);
        ASSERT_NE(kinds, nullptr);
        const bool io = QString(f.name) == "实际收支";
        for (int kind : f.kinds) {
            SCOPED_TRACE(std::string(f.name) + " kind " + std::to_string(kind));
            chooseKind(w, kinds, kind);
            // The dates are set after the kind, so the refreshed report is narrowed to the month
            // of the added bills.
            chooseDates(w, "2025-06-01", "2025-06-30");
            // Income-expense departments name their keyless row differently from every other kind.
            const QString unnamed = io && kind == 50 ? "【未指定部门】" : f.unnamed;
            const int record = findRecord(w, NameField(f, kind), unnamed);
            ASSERT_GE(record, 0);
            // The unnamed row is the one whose key field is 0. The drill test below skips exactly
            // these rows.
            EXPECT_EQ(at(w, record, KeyField(f, kind)).asInteger(), 0);
            // Cleared so that only the messages raised by this drill are compared.
            home.prompt().clear();
            drill(w, record);
            // Exactly one message is allowed, and its wording differs between the income-expense
            // and the invoice families.
            EXPECT_EQ(home.prompt().texts(),
                QStringList {
                    io ? "当前记录穿透值是未指定值，不能进行到明细表的穿透。" : "【未指定】行不能穿透到明细表。"});
            // The refusal must also leave no detail window open.
            EXPECT_EQ(WindowRegistry::findOpen(f.detailComponent), nullptr);
        }
        w->close();
    }
}

TEST_F(InvoiceReports, EachSummaryRowEqualsTheTotalsOfItsDrilledDetail)
{
    // Every kind of every family over the sample's year: the detail drilled
    // from a row lists exactly that row's amounts, and only that row's key.
    for (const Family& f : Families()) {
        auto* w = open(f.summary());
        TRptKindBy* kinds = kindsOf(w);
        choosePreset(w, 8); // 本年
        // Counts drilled rows across all kinds of a family. The check at the end keeps the test
        // from passing with nearly nothing drilled.
        int drilled = 0;
        for (int kind : f.kinds) {
            SCOPED_TRACE(std::string(f.name) + " kind " + std::to_string(kind));
            chooseKind(w, kinds, kind);
            ASSERT_GE(records(w), 1);
            for (int r = 0; r < records(w); ++r) {
                const qint64 key = at(w, r, KeyField(f, kind)).asInteger();
                // Keyless rows refuse the drill-down, as the first test shows, so they are
                // skipped.
                if (key == 0)
                    continue;
                // The amounts and name are read before drill, because drilling and reading the
                // detail move the recordset cursor.
                QList<qint64> expected;
                for (const QString& a : f.summaryAmounts)
                    expected << at(w, r, a).asMoney().raw();
                const QString name = at(w, r, NameField(f, kind)).asString();
                drill(w, r);
                auto* detail = qobject_cast<TRptBasePeriodForm*>(WindowRegistry::findOpen(f.detailComponent));
                ASSERT_NE(detail, nullptr);
                // The detail takes over the summary's period preset and kind.
                EXPECT_EQ(detail->cmbPeriod->currentIndex(), 8);
                EXPECT_EQ(kindsOf(detail)->Kind(), kind);
                QList<qint64> shown;
                for (const QString& a : f.detailAmounts)
                    shown << total(detail, a);
                // The comparison is ordered, so each detail sum is checked against its own summary
                // column.
                EXPECT_EQ(shown, expected) << name.toStdString();
                // Every detail record must carry the drilled row's key. ASSERT stops the test at
                // the first stray record.
                for (int d = 0; d < records(detail); ++d)
                    ASSERT_EQ(at(detail, d, KeyField(f, kind)).asInteger(), key) << name.toStdString();
                ++drilled;
            }
        }
        EXPECT_GT(drilled, 20) << f.name;
        w->close();
    }
}

TEST_F(InvoiceReports, AChosenKindNamesTheCaptionTheSchemesAndTheColumns)
{
    // A scheme stored for the item kind only.
    const QString file = GetTempFileName("scheme.rpt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The stored scheme holds only a Remark filter setting. It is written to a file and then
        // loaded into storage under the item kind's report key.
        out.write("[Filter_Remark]\nOperator=0\n");
    }
    ASSERT_TRUE(LoadTempFileBlob("RptRInvoHZForm_Item", "按项目月报", "20070626", file, false));

    auto* w = open(new TRptRInvoHZForm);
    TRptKindBy* kinds = kindsOf(w);
    QStringList texts;
    for (int i = 0; i < kinds->ComboBoxKindBy->count(); ++i)
        texts << kinds->ComboBoxKindBy->itemText(i);
    // The item, object-type and object entries take their wording from UDNames. The trader and
    // handler entries are fixed.
    EXPECT_EQ(texts,
        QStringList({"按单位、员工", "按" + UDNames.Item, "按" + UDNames.ObjectTp, "按" + UDNames.Object, "按经办人"}));
    EXPECT_EQ(w->GetReportKey(), "RptRInvoHZForm_Trader");
    // Under the default trader kind, the item kind's stored scheme is not listed.
    EXPECT_EQ(w->dbLkupTempFile->count(), 1);
    EXPECT_NE(w->Layout().FindColumn("TradEmpCode"), nullptr);

    choosePreset(w, 8);
    chooseKind(w, kinds, 20);
    EXPECT_EQ(w->GetReportKey(), "RptRInvoHZForm_Item");
    EXPECT_EQ(w->windowTitle(), "收入单汇总表 - 按" + UDNames.Item);
    EXPECT_EQ(w->Layout().sMainTitle0, w->windowTitle());
    // After switching to the item kind, its stored scheme appears as the second entry.
    ASSERT_EQ(w->dbLkupTempFile->count(), 2);
    EXPECT_EQ(w->dbLkupTempFile->itemText(1), "按项目月报");
    // The columns, sort order and filters are swapped along with the kind.
    EXPECT_EQ(w->Layout().FindColumn("TradEmpCode"), nullptr);
    EXPECT_EQ(w->Layout().FOrderByField, "ItemCode");
    EXPECT_TRUE(w->Conditions().HasFilter("ItemTpID"));
    EXPECT_FALSE(w->Conditions().HasFilter("AreaID"));
    EXPECT_EQ(w->cmbPeriod->currentIndex(), 8) << "the period stays with a new kind";
    // The item summary's total over the year equals the line amounts of audited income bills whose
    // TradTempFlag is 0.
    EXPECT_EQ(total(w, "TotalAmt"),
        value("select sum(A.Amt) from M_RInvoS A join M_RInvo B on B.KeyID = A.KeyID where B.AudiFlag = 1 and "
              "B.TradTempFlag = 0 and B.BillDate between '2026-01-01' and '2026-12-31'"));

    // None of these kinds has a stored scheme, so each lists one entry; the loop ends on kind 10.
    const struct {
        const char* suffix;
        int kind;
    } keys[] = {{"ObjectTp", 30}, {"Object", 40}, {"Rep", 50}, {"Trader", 10}};
    for (const auto& k : keys) {
        chooseKind(w, kinds, k.kind);
        EXPECT_EQ(w->GetReportKey(), QString("RptRInvoHZForm_") + k.suffix);
        EXPECT_EQ(w->dbLkupTempFile->count(), 1);
    }

    // The same kind chosen again does not start the report anew.
    w->Conditions().Filter(w->Conditions().IndexOfFilter("Remark")).Operator = opContains;
    chooseKind(w, kinds, 10);
    EXPECT_TRUE(w->Conditions().Filter(w->Conditions().IndexOfFilter("Remark")).IsActive());
}

TEST_F(InvoiceReports, DetailRowsOpenTheirBills)
{
    // Each case pairs a detail form with the bill type whose row is double-clicked and the query
    // that gives that bill's code.
    const struct {
        std::function<TRptBaseGridForm*()> make;
        int billType; // of the row double-clicked
        const char* codeSql;
    } cases[] = {
        {[] { return new TRptRInvoMXForm; }, 10, "select BillCode from M_RInvo where AudiFlag = 1 order by KeyID"},
        {[] { return new TRptPInvoMXForm; }, 30, "select BillCode from M_PInvo where AudiFlag = 1 order by KeyID"},
        {[] { return new TRptIncomeOutgoMXForm; }, 20,
            "select BillCode from M_Coll where AudiFlag = 1 and BillKind = 0 order by KeyID"},
        {[] { return new TRptIncomeOutgoMXForm; }, 90, "select BillCode from M_Reim where AudiFlag = 1 order by KeyID"},
    };
    for (const auto& c : cases) {
        // Registers a RecordingBill factory for the bill type's class and module, so opening a
        // bill records its key instead of showing a real bill. TearDown deletes these windows.
        WindowRegistry::registerWindow(
            BillClassOfType(c.billType), BillModuleOfType(c.billType), [] { return new RecordingBill; });
        QSqlQuery q(LinkData().UserDB());
        // Takes the first audited bill by KeyID, and fails the test if the table has none.
        ASSERT_TRUE(q.exec(c.codeSql) && q.next());
        const QString code = q.value(0).toString();
        TRptBaseGridForm* w = open(c.make());
        QTableView* view = w->ReportViewer->tableView();
        // Cleared before the double-click, so the check below sees only the loads this row causes.
        RecordingBill::loaded.clear();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const int record = index.data(rpt::ReportTableModel::RecordRole).toInt();
            // Rows whose role gives a negative record, or whose code differs, are passed over.
            if (record < 0 || at(w, record, "BillCode").asString() != code)
                continue;
            // Bill numbers repeat across bill types.
            const rpt::FieldAccessor type = w->Report->findField("BillType");
            if (!type.isValid() || type.asInteger() == c.billType) {
                emit w->ReportViewer->contentCellDoubleClicked(record, "BillCode");
                break;
            }
        }
        // Example: "select BillCode from M_RInvo where …" splits on spaces into select, BillCode,
        // from, M_RInvo, so section 3 is the table name.
        const QString table = QString(c.codeSql).section(' ', 3, 3);
        // Exactly one bill must be loaded, and it must have that code's KeyID.
        EXPECT_EQ(RecordingBill::loaded,
            QList<int> {int(value("select KeyID from " + table + " where BillCode = '" + code + "'"))})
            << c.billType;
        w->close();
    }
}

TEST_F(InvoiceReports, ACollectionCountsUnderTheIncomeBillsDimensionsButItsOwnHandler)
{
    // July 2025, before the sample's bills: an income bill of 财务部 handled by
    // 赵强, collected by 王芳 of 技术服务部; and a borrowing of 王芳, which is
    // no income.
    exec("insert into M_RInvo (KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, DeptID, RepID, TotalAmt) "
         "values (900011, 'SR-T1', '2025-07-03', 1, 1, 1, (select KeyID from T_Dept where Code = '0002'), 1, "
         "5000000)");
    exec("insert into M_RInvoS (KeyID, SecID, RowNo, ItemID, ObjectTpID, ObjectID, Amt, DoneAmt) "
         "values (900011, 1, 1, 3, 1, 2, 5000000, 0)");
    exec("insert into M_Coll (KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, DeptID, RepID, BillKind, "
         "TotalAmt, FactAmt) values (900012, 'SK-T1', '2025-07-20', 1, 1, 1, "
         "(select KeyID from T_Dept where Code = '0006'), 2, 0, 3000000, 3000000)");
    // The collection line points at the income bill's first line through RefKeyID and RefSecID.
    // The expectations below rest on this link: the item, object type, object and department come
    // from the income bill, and the handler comes from the collection.
    exec(
        "insert into M_CollS (KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values (900012, 1, 1, 900011, 1, 3000000)");
    // A large borrowing in the same month, with the same handler and item. It must not reach any
    // income or expense total.
    exec("insert into M_Borrow (KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, DeptID, RepID, ItemID, "
         "TotalAmt) values (900013, 'JR-T1', '2025-07-21', 1, 1, 1, (select KeyID from T_Dept where Code = '0006'), "
         "2, 3, 77770000)");

    auto* w = open(new TRptIncomeOutgoHZForm);
    TRptKindBy* kinds = kindsOf(w);
    const struct {
        int kind;
        const char* code;
        qint64 income;
    } rows[] = {
        {10, "E002", 3000000}, // the collection's handler
        {10, "E001", 0}, // the income bill's handler received nothing
        {20, "0003", 3000000}, // the income line's item
        {30, "01", 3000000}, {40, "0002", 3000000}, {50, "0002", 3000000}, // the income bill's department
    };
    // Every kind is filtered to the same month, and each kind's totals must hold only the
    // collected 3000000, out of the bill's 5000000.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        chooseKind(w, kinds, row.kind);
        chooseDates(w, "2025-07-01", "2025-07-31");
        const int r = findRecord(w, "KindCode", row.code);
        ASSERT_GE(r, 0) << row.code;
        EXPECT_EQ(at(w, r, "DAmt").asMoney().raw(), row.income);
        EXPECT_EQ(total(w, "DAmt"), 3000000) << "the borrowing is no income";
        EXPECT_EQ(total(w, "CAmt"), 0);
    }
    // The loop ended on kind 50, so this looks up the collection's own department among the
    // department rows.
    EXPECT_EQ(findRecord(w, "KindCode", "0006"), -1) << "the collection's own department has nothing";

    // The collection in the detail of its handler, with the income bill's
    // dimensions (their hidden columns shown).
    chooseKind(w, kinds, 10);
    chooseDates(w, "2025-07-01", "2025-07-31");
    drill(w, findRecord(w, "KindCode", "E002"));
    auto* detail = qobject_cast<TRptBaseGridForm*>(WindowRegistry::findOpen("RptIncomeOutgoMXForm"));
    ASSERT_NE(detail, nullptr);
    // These columns are hidden in the detail by default. They are shown, and the report is
    // refreshed before their values are read.
    for (const char* column : {"DeptName", "ItemName"}) {
        ASSERT_FALSE(detail->Layout().FindColumn(column)->Visible);
        detail->Layout().FindColumn(column)->Visible = true;
    }
    detail->Refresh();
    ASSERT_EQ(records(detail), 1);
    // Type 20 is the collection (收款单), not the income bill, yet it carries the income bill's
    // department and item.
    EXPECT_EQ(at(detail, 0, "BillType").asInteger(), 20);
    EXPECT_EQ(at(detail, 0, "BillName").asString(), "收款单");
    EXPECT_EQ(at(detail, 0, "DeptName").asString(), "财务部");
    EXPECT_EQ(at(detail, 0, "ItemName").asString(), "安装调试服务费");
    EXPECT_EQ(at(detail, 0, "RepName").asString(), "王芳");
    EXPECT_EQ(at(detail, 0, "Balance").asMoney().raw(), 3000000);
}

TEST_F(InvoiceReports, BorrowingAndRepaymentNeverCountAsActualIncomeOrExpense)
{
    // The sample has audited borrowings, lendings and their repayments.
    ASSERT_GT(value("select count(*) from M_Borrow where AudiFlag = 1 and TotalAmt <> 0"), 0);
    ASSERT_GT(value("select count(*) from M_BRepay where AudiFlag = 1 and TotalAmt <> 0"), 0);
    auto* w = open(new TRptIncomeOutgoMXForm);
    choosePreset(w, 0);
    QSet<qint64> types;
    for (int r = 0; r < records(w); ++r)
        types << at(w, r, "BillType").asInteger();
    // The set of bill types must be exactly these five, so any other bill type showing up in the
    // detail fails.
    EXPECT_EQ(types, (QSet<qint64> {10, 20, 30, 40, 90}));
    // Income is the done amount of audited income bill lines plus the lines of audited collections
    // of BillKind 0. Expense adds the done amount of expense bills, the lines of payments of
    // BillKind 0 and the M_ReimSA lines of reimbursements.
    const qint64 income = value("select sum(B.DoneAmt) from M_RInvoS B join M_RInvo A on A.KeyID = B.KeyID where "
                                "A.AudiFlag = 1")
        + value("select sum(B.Amt) from M_CollS B join M_Coll A on A.KeyID = B.KeyID where A.AudiFlag = 1 and "
                "A.BillKind = 0");
    const qint64 expense = value("select sum(B.DoneAmt) from M_PInvoS B join M_PInvo A on A.KeyID = B.KeyID where "
                                 "A.AudiFlag = 1")
        + value("select sum(B.Amt) from M_PayS B join M_Pay A on A.KeyID = B.KeyID where A.AudiFlag = 1 and "
                "A.BillKind = 0")
        + value("select sum(B.Amt) from M_ReimSA B join M_Reim A on A.KeyID = B.KeyID where A.AudiFlag = 1");
    EXPECT_EQ(total(w, "DAmt"), income);
    EXPECT_EQ(total(w, "CAmt"), expense);
}

TEST_F(InvoiceReports, DepartmentsAreIndentedByLevelAndTheirHintIsShown)
{
    auto* w = open(new TRptIncomeOutgoHZForm);
    TRptKindBy* kinds = kindsOf(w);
    choosePreset(w, 8);
    // The hint background is off under the default kind and turns on only for departments.
    EXPECT_FALSE(w->StatusBarTip->autoFillBackground());
    chooseKind(w, kinds, 50);
    EXPECT_EQ(w->Layout().FindColumn("KindCode")->Title, "部门编码");
    EXPECT_EQ(w->Layout().FindColumn("KindName")->Title, "部门名称");
    const int child = findRecord(w, "KindCode", "00030001");
    ASSERT_GE(child, 0);
    // A child department's name is indented by a full-width space for its level under its parent
    // "0003".
    EXPECT_EQ(at(w, child, "KindName").asString(), "　销售一部（华东）");
    EXPECT_TRUE(w->StatusBarTip->autoFillBackground());
    // The hint takes the tooltip base colour of the window.
    EXPECT_EQ(w->StatusBarTip->palette().color(QPalette::Window), w->palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(w->StatusBarTip->currentMessage(),
        "提示：当按【部门】分类时，如果在单据中有选择非末级部门的情况，那么在统计该非末级部门时，"
        "并不包含其下级部门发生的业务。");

    // The parent department drills into its own bills, not its children's.
    const int parent = findRecord(w, "KindCode", "0003");
    ASSERT_GE(parent, 0);
    EXPECT_EQ(at(w, parent, "KindName").asString(), "销售部");
    drill(w, parent);
    auto* detail = qobject_cast<TRptBaseGridForm*>(WindowRegistry::findOpen("RptIncomeOutgoMXForm"));
    ASSERT_NE(detail, nullptr);
    // The drilled detail filters on the parent's own KeyID, and its filter display ends with the
    // parent's name.
    const TFilter& dept = detail->Conditions().Filter(detail->Conditions().IndexOfFilter("DeptID"));
    EXPECT_EQ(dept.Value1, QString::number(value("select KeyID from T_Dept where Code = '0003'")));
    EXPECT_EQ(dept.Value2, "F");
    EXPECT_TRUE(dept.Display.endsWith("销售部")) << dept.Display.toStdString();
    EXPECT_EQ(detail->windowTitle(), "实际收支分类明细表 - 按部门");

    // Leaving the department kind takes the hint away again.
    chooseKind(w, kinds, 10);
    EXPECT_FALSE(w->StatusBarTip->autoFillBackground());
    EXPECT_NE(w->StatusBarTip->currentMessage().left(3), "提示：");
}

TEST_F(InvoiceReports, APdfExportCarriesTheReportsChineseText)
{
    // PdfText needs pdftotext, so without it the test is skipped, not failed.
    if (!HasPoppler())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    auto* w = open(new TRptIncomeOutgoHZForm);
    choosePreset(w, 8);
    chooseKind(w, kindsOf(w), 50);
    const QString file = home.path() + "/income.pdf";
    // Queues the file name for the save prompt that the export raises.
    home.prompt().answerText(file);
    w->ExportClick(int(rpt::ExportType::Pdf));
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    QString text = PdfText(file);
    ASSERT_FALSE(text.trimmed().isEmpty());
    // Checks the title, column headings, a department name, the total row and the sample company's
    // name, so Chinese glyphs must survive the export.
    for (const char* words : {"实际收支分类汇总表", "部门编码", "部门名称", "收入金额", "支出金额", "收支结余",
             "销售一部（华东）", "合计", "杭州恒信商贸有限公司"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
}
