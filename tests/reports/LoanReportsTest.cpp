// The advance, reimbursement, borrowing and lending reports (备用金暂支,
// 报销结算, 借入还出, 借出还入 汇总表 and 明细表) on the sample company: rows
// drilled into as the user does, overdue days, the signed party key of inner
// business, and the amounts against the bills themselves.
#include <QApplication>

#include "MWFundPub.h"
#include "MoneyReportsSupport.h"
#include "PrintProbe.h"
#include "ReportExport.h"
#include "RptLoan.h"

namespace {
// A summary window and the detail it drills into, with the amount columns
// that must agree between them and the bill tables behind them.
struct Family {
    // Shown by SCOPED_TRACE to tell the families apart in failures.
    const char* name;
    // Each factory returns a fresh, uninitialised window; run() initialises and shows it.
    std::function<TRptBasePeriodForm*()> summary;
    std::function<TRptBasePeriodForm*()> detail;
    // Name under which WindowRegistry::findOpen finds the detail opened by a drill-down.
    const char* detailComponent;
    // Party key field in both windows; it is also the name of the detail's filter that the
    // drill-down fills in.
    const char* keyField;
    // Party name shown by the summary; the drilled filter's Display must equal it.
    const char* nameField;
    // Order matters: entries are compared pairwise with detailAmounts, index 0 is the billed total
    // and index 2 is the open amount.
    QStringList summaryAmounts;
    QStringList detailAmounts;
    // addBill and repay treat 80 as the employee-based family. BillModuleOfType maps this type to
    // the bill window.
    int billType;
    const char* billTable;
    // The repayment (or reimbursement) bill and its lines referring to the bill.
    const char* repayTable;
    // Lines whose RefKeyID points at a bill of billTable and whose Amt is the amount repaid.
    const char* repayLines;
};

const QStringList kOpenSummary = {"TotalAmt", "TotalFnshAmt", "TotalUnfnshAmt"};
const QStringList kOpenDetail = {"TotalAmt", "TAudiFnshAmt", "UnfnshAmt"};
const QStringList kReim = {"ReimAmt", "RepayAmt", "TotalAmt"};

const Family kAdvance = {"备用金暂支", [] { return new TRptLoanHZForm; }, [] { return new TRptLoanMXForm; },
    "RptLoanMXForm", "EmpID", "EmpName", kOpenSummary, kOpenDetail, 80, "M_Loan", "M_Reim", "M_ReimSB"};
const Family kBorrowing = {"借入还出", [] { return new TRptBorrowHZForm; }, [] { return new TRptBorrowMXForm; },
    "RptBorrowMXForm", "TradEmpID", "TradEmpName", kOpenSummary, kOpenDetail, 50, "M_Borrow", "M_BRepay", "M_BRepayS"};
const Family kLending = {"借出还入", [] { return new TRptLendHZForm; }, [] { return new TRptLendMXForm; },
    "RptLendMXForm", "TradEmpID", "TradEmpName", kOpenSummary, kOpenDetail, 60, "M_Lend", "M_LRepay", "M_LRepayS"};
// Has no repayment tables, so it is left out of kRepayable.
const Family kReimbursement = {"报销结算", [] { return new TRptReimHZForm; }, [] { return new TRptReimMXForm; },
    "RptReimMXForm", "EmpID", "EmpName", kReim, kReim, 90, "M_Reim", nullptr, nullptr};

const Family* const kFamilies[] = {&kAdvance, &kReimbursement, &kBorrowing, &kLending};
// The families whose bills can be repaid; used by the tests that call repay or read repayment
// tables.
const Family* const kRepayable[] = {&kAdvance, &kBorrowing, &kLending};

class LoanReports : public MoneyReportTest {
protected:
    void SetUp() override
    {
        MoneyReportTest::SetUp();
        RegisterLoanReports();
    }
    // Closes every report window still open, including detail windows opened by drill-downs that
    // the tests do not close, before the base TearDown deletes bill windows.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TRptBaseForm*>(w))
                w->close();
        MoneyReportTest::TearDown();
    }

    // Same steps as open<T>(), for a window built by a Family factory.
    static TRptBasePeriodForm* run(TRptBasePeriodForm* w)
    {
        w->InitReport(true);
        w->show();
        return w;
    }
    // Raw amounts added as Money over every shown row.
    static Money sum(TRptBaseGridForm* w, const QString& field)
    {
        Money total;
        for (const Row& r : rows(w))
            total += r.money(field);
        return total;
    }

    // An audited bill of the family dated June 2025 (before the sample's),
    // due on `due`; employees for advances, a trader otherwise.
    static void addBill(const Family& f, int key, qint64 amount, const QString& due)
    {
        // Example: addBill(kLending, 906001, 1000000, "2026-12-12") inserts into M_Lend the
        // columns OuterFlag, TraderID with values 1, 1 and TotalAmt 1000000. An advance gets EmpID
        // 3 instead.
        const bool advance = f.billType == 80;
        exec(QString("insert into %1 (KeyID, BillCode, BillDate, AudiFlag, %2 TotalAmt, DueDate) "
                     "values (%3, 'T-%3', '2025-06-10', 1, %4 %5, '%6')")
                 .arg(f.billTable, advance ? "EmpID," : "OuterFlag, TraderID,")
                 .arg(key)
                 .arg(advance ? "3," : "1, 1,")
                 .arg(amount)
                 .arg(due));
    }
    // A repayment (reimbursement) of `amount` of the bill, audited or not.
    static void repay(const Family& f, int key, int bill, qint64 amount, bool audited)
    {
        // An advance's repayment is a reimbursement with ReimAmt and RepayAmt both set to `amount`
        // and TotalAmt 0. The other families put `amount` in TotalAmt.
        const bool advance = f.billType == 80;
        exec(QString("insert into %1 (KeyID, BillCode, BillDate, AudiFlag, %2 TotalAmt) "
                     "values (%3, 'R-%3', '2025-06-20', %4, %5 %6)")
                 .arg(f.repayTable, advance ? "EmpID, ReimAmt, RepayAmt," : "OuterFlag, TraderID,")
                 .arg(key)
                 .arg(audited ? 1 : 0)
                 .arg(advance ? QString("3, %1, %1,").arg(amount) : QString("1, 1,"))
                 .arg(advance ? 0 : amount));
        // One line with the repayment's KeyID and RefKeyID set to the bill; this line is what
        // links the repayment to the bill.
        exec(QString("insert into %1 (KeyID, SecID, RowNo, RefKeyID, Amt) values (%2, 1, 1, %3, %4)")
                 .arg(f.repayLines)
                 .arg(key)
                 .arg(bill)
                 .arg(amount));
    }
};
} // namespace

TEST_F(LoanReports, OverdueDaysCountFromTheDueDateOnlyWhileABillIsOpen)
{
    // Today is 2026-12-13: every bill is due the day before.
    const struct {
        const char* what;
        // Zero means no repayment bill is inserted.
        qint64 repaid; // by the repayment
        bool audited; // the repayment
        qint64 cleared; // what the report counts as repaid
        // Null means the report must leave OverDays empty.
        QVariant overDays;
    } cases[] = {
        {"never repaid", 0, true, 0, 1},
        {"fully repaid", 1000000, true, 1000000, QVariant()},
        {"repaid by a bill not audited", 1000000, false, 0, 1},
        {"partly repaid", 400000, true, 400000, 1},
    };
    for (const Family* f : kRepayable) {
        SCOPED_TRACE(f->name);
        // Gives each family its own key range: lending (60) starts at 906000, so its cases get
        // 906001 to 906004 and their repayments get 906051 to 906054.
        int key = 900000 + f->billType * 100;
        for (const auto& c : cases) {
            ++key;
            addBill(*f, key, 1000000, "2026-12-12");
            if (c.repaid)
                repay(*f, key + 50, key, c.repaid, c.audited);
        }
        auto* w = run(f->detail());
        // June 2025 holds the inserted bills' dates, and the size check below expects only these
        // bills to show.
        setPeriod(w, QDate(2025, 6, 1), QDate(2025, 6, 30));
        const QList<Row> shown = rows(w);
        ASSERT_EQ(shown.size(), std::size(cases));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Recovers a case's bill from its position, since `key` now holds the last bill. For
            // lending: 906004 - 4 + 0 + 1 gives 906001 for the first case.
            const int bill = key - int(std::size(cases)) + int(&c - cases) + 1;
            const auto row
                = std::find_if(shown.begin(), shown.end(), [bill](const Row& r) { return r.integer("KeyID") == bill; });
            ASSERT_NE(row, shown.end());
            // An unaudited repayment clears nothing, so that bill stays fully open.
            EXPECT_EQ(row->money("TAudiFnshAmt").raw(), c.cleared);
            EXPECT_EQ(row->money("UnfnshAmt").raw(), 1000000 - c.cleared);
            // Only the fully repaid bill has a null OverDays.
            EXPECT_EQ(row->field("OverDays").isNull(), c.overDays.isNull());
            if (!c.overDays.isNull()) {
                // Due 2026-12-12 against the fixed date 2026-12-13 gives 1 day.
                EXPECT_EQ(row->integer("OverDays"), c.overDays.toLongLong());
            }
        }
        w->close();
    }
}

TEST_F(LoanReports, InnerBusinessListsTheEmployeeUnderItsNegativeKey)
{
    // The sample borrows from and lends to one employee each (对内业务).
    for (const Family* f : {&kBorrowing, &kLending}) {
        SCOPED_TRACE(f->name);
        QSqlQuery q(LinkData().UserDB());
        // Audited inner-business bills (OuterFlag 0), summed per employee with the employee's code
        // and name; the first group found is used.
        ASSERT_TRUE(q.exec(QString("select B.EmpID, E.Code, E.Name, sum(B.TotalAmt) from %1 B join T_Emp E on "
                                   "E.KeyID = B.EmpID where B.AudiFlag = 1 and B.OuterFlag = 0 group by B.EmpID, "
                                   "E.Code, E.Name")
                               .arg(f->billTable)));
        ASSERT_TRUE(q.next());
        const qint64 emp = q.value(0).toLongLong();
        auto* w = run(f->summary());
        choosePeriod(w, 8); // 本年
        // The employee appears under the negated EmpID, which keeps it apart from a trader with
        // the same positive key.
        const QList<Row> found = rowsWhere(w, [emp](const Row& r) { return r.integer("TradEmpID") == -emp; });
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].text("TradEmpCode"), q.value(1).toString());
        EXPECT_EQ(found[0].text("TradEmpName"), q.value(2).toString());
        EXPECT_EQ(found[0].money("TotalAmt").raw(), q.value(3).toLongLong());
        // Only inner business when asked for.
        TModiReport& c = w->Conditions();
        // Changes the OuterFlag condition in place; ComposeSQLText rebuilds its SQL, and Refresh
        // reruns the report with it.
        TFilter& outer = c.Filter(c.IndexOfFilter("OuterFlag"));
        outer.Operator = opNotEqual; // 对内业务
        c.ComposeSQLText(outer);
        w->Refresh();
        for (const Row& r : rows(w))
            EXPECT_LT(r.integer("TradEmpID"), 0) << r.text("TradEmpName").toStdString();
        // Guards the loop above, which passes on an empty report.
        EXPECT_FALSE(rows(w).isEmpty());
        w->close();
    }
}

TEST_F(LoanReports, EachSummaryRowEqualsTheTotalsOfItsDrilledDetail)
{
    for (const Family* f : kFamilies) {
        SCOPED_TRACE(f->name);
        auto* w = run(f->summary());
        choosePeriod(w, 8); // 本年
        // At least two parties, so the drilled detail's key filter is actually shown to exclude
        // other rows.
        ASSERT_GE(rows(w).size(), 2);
        for (const Row& r : rows(w)) {
            const qint64 key = r.integer(f->keyField);
            const QString name = r.text(f->nameField);
            SCOPED_TRACE(name.toStdString());
            QList<qint64> expected;
            for (const QString& a : f->summaryAmounts)
                expected << r.money(a).raw();
            // Double-clicks the row with this party's key, the way the user drills down.
            ASSERT_TRUE(doubleClick(w, [&](const Row& x) { return x.integer(f->keyField) == key; }));
            auto* detail = qobject_cast<TRptBasePeriodForm*>(WindowRegistry::findOpen(f->detailComponent));
            ASSERT_NE(detail, nullptr);
            // The detail inherits the summary's period index.
            EXPECT_EQ(detail->cmbPeriod->currentIndex(), 8);
            // The drill-down fills the detail's key filter: Value2 holds the key and Display holds
            // the summary's name.
            const TFilter& k = detail->Conditions().Filter(detail->Conditions().IndexOfFilter(f->keyField));
            EXPECT_EQ(k.Value2, QString::number(key));
            EXPECT_EQ(k.Display, name);
            QList<qint64> shown;
            for (const QString& a : f->detailAmounts)
                shown << sum(detail, a).raw();
            // Detail column sums are compared, in order, with the summary row's amounts.
            EXPECT_EQ(shown, expected);
            // Every detail row must belong to the drilled party.
            for (const Row& d : rows(detail))
                ASSERT_EQ(d.integer(f->keyField), key);
        }
        w->close();
    }
}

TEST_F(LoanReports, OpenAmountsAgreeWithTheRepaymentBillsThemselves)
{
    // Everything audited, over all dates: what is open is the bills less the
    // lines of audited repayments referring to them.
    for (const Family* f : kRepayable) {
        SCOPED_TRACE(f->name);
        // Subquery text of the audited bills, placed in the repayment query below.
        const QString audited = QString("select KeyID from %1 where AudiFlag = 1").arg(f->billTable);
        const qint64 billed = scalar(QString("select sum(TotalAmt) from %1 where AudiFlag = 1").arg(f->billTable));
        // Lines of audited repayments that refer to audited bills; coalesce gives 0 when there are
        // none.
        const qint64 repaid = scalar(QString("select coalesce(sum(L.Amt), 0) from %1 L join %2 R on R.KeyID = L.KeyID "
                                             "where R.AudiFlag = 1 and L.RefKeyID in (%3)")
                                         .arg(f->repayLines, f->repayTable, audited));
        // The sample must contain some repayment and still have something open, or the open-amount
        // check could not tell the columns apart.
        ASSERT_GT(repaid, 0);
        ASSERT_GT(billed - repaid, 0);
        for (const bool summary : {true, false}) {
            auto* w = run(summary ? f->summary() : f->detail());
            const QStringList& amounts = summary ? f->summaryAmounts : f->detailAmounts;
            // Index 0 covers all dates, matching the unfiltered sums above.
            choosePeriod(w, 0); // 全部
            EXPECT_EQ(sum(w, amounts[0]).raw(), billed) << w->windowTitle().toStdString();
            EXPECT_EQ(sum(w, amounts[2]).raw(), billed - repaid) << w->windowTitle().toStdString();
            w->close();
        }
    }
}

TEST_F(LoanReports, ARowWithoutPartyRefusesTheDrillDown)
{
    for (const Family* f : {&kBorrowing, &kLending}) {
        SCOPED_TRACE(f->name);
        // A borrowing or lending bill flagged outer but with no TraderID, in a month with no other
        // bills.
        exec(QString("insert into %1 (KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TotalAmt) "
                     "values (900001, 'X-1', '2025-06-15', 1, 1, 1000000)")
                 .arg(f->billTable));
        auto* w = run(f->summary());
        setPeriod(w, QDate(2025, 6, 1), QDate(2025, 6, 30));
        ASSERT_EQ(rows(w).size(), 1);
        EXPECT_EQ(rows(w)[0].text("TradEmpName"), "【未指定】");
        // Cleared so the check below sees only the refusal.
        home.prompt().clear();
        ASSERT_TRUE(doubleClick(w, [](const Row&) { return true; }));
        EXPECT_EQ(home.prompt().texts(), QStringList {"【未指定】行不能穿透到明细表。"});
        // The refusal must also leave no detail window open.
        EXPECT_EQ(WindowRegistry::findOpen(f->detailComponent), nullptr);
        w->close();
    }
}

TEST_F(LoanReports, DetailRowsOpenTheirBills)
{
    // Every bill type now opens a RecordingBill, which records the keys it loads.
    recordOpenedBills();
    for (const Family* f : kFamilies) {
        SCOPED_TRACE(f->name);
        // The highest audited key, so the bill is known to exist and to be shown by the detail.
        const qint64 key = scalar(QString("select max(KeyID) from %1 where AudiFlag = 1").arg(f->billTable));
        auto* w = run(f->detail());
        choosePeriod(w, 0);
        // Cleared per family, so only this double-click's load is recorded.
        RecordingBill::loaded.clear();
        ASSERT_TRUE(doubleClick(w, [key](const Row& r) { return r.integer("KeyID") == key; }));
        EXPECT_EQ(RecordingBill::loaded, QList<int> {int(key)});
        // The window registered under the family's bill module must be the recording bill.
        EXPECT_NE(dynamic_cast<RecordingBill*>(WindowRegistry::findOpen(BillModuleOfType(f->billType))), nullptr);
        w->close();
    }
}

TEST_F(LoanReports, TheWindowsOpenFromTheirClassNamesWithTheirCaptions)
{
    const struct {
        const char* cls;
        const char* caption;
    } windows[] = {
        {"TRptLoanHZForm", "备用金暂支汇总表"},
        {"TRptLoanMXForm", "备用金暂支明细表"},
        {"TRptReimHZForm", "报销结算汇总表"},
        {"TRptReimMXForm", "报销结算明细表"},
        {"TRptBorrowHZForm", "借入还出汇总表"},
        {"TRptBorrowMXForm", "借入还出明细表"},
        {"TRptLendHZForm", "借出还入汇总表"},
        {"TRptLendMXForm", "借出还入明细表"},
    };
    for (const auto& c : windows) {
        // Opened by class name alone, the way a menu would open it.
        auto* w = qobject_cast<TRptBasePeriodForm*>(OpenReportChild(c.cls, true));
        ASSERT_NE(w, nullptr) << c.cls;
        EXPECT_EQ(w->windowTitle(), c.caption);
        w->close();
    }
}

TEST_F(LoanReports, APdfExportCarriesTheReportsChineseText)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    auto* w = run(kAdvance.detail());
    choosePeriod(w, 8);
    const QString file = home.path() + "/loan.pdf";
    // Answers the save dialog with `file` before the export asks for it.
    home.prompt().answerText(file);
    w->ExportClick(int(rpt::ExportType::Pdf));
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    const QString text = PdfText(file);
    // Each word must survive into the PDF text, including headers, the total row and the company
    // name.
    for (const char* words : {"备用金暂支明细表", "单据编号", "暂支金额", "已还金额", "未还金额", "还款期限",
             "超期天数", "合计", "杭州恒信商贸有限公司"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
}
