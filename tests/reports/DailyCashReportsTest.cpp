// The daily cash reports on the sample company: what came in and went out per
// day, and the bills of each day.
#include <QDir>
#include <QPushButton>

#include "MoneyReportsSupport.h"
#include "PrintProbe.h"
#include "ReportExport.h"

namespace {
// The period choice passed to choosePeriod, next to 0 used as the other period; the summary test
// runs both so the day totals are compared over two spans.
constexpr int kThisYear = 8; // 本年

using DailyCashReports = MoneyReportTest;

// Collects the KeyID of every shown row of one bill type into a set, so a bill on several rows
// counts once and order does not matter; a type with no rows gives an empty set.
QSet<qlonglong> keysOfType(const QList<MoneyReportTest::Row>& rows, int billType)
{
    QSet<qlonglong> keys;
    for (const MoneyReportTest::Row& r : rows)
        if (r.integer("BillType") == billType)
            keys << r.integer("KeyID");
    return keys;
}

// Reads the first column of each result row of `sql` from the user database as keys; a statement
// that fails is reported as a non-fatal failure and leaves the set empty, so the comparison that
// follows fails visibly.
QSet<qlonglong> keysOf(const QString& sql)
{
    QSet<qlonglong> keys;
    QSqlQuery q(LinkData().UserDB());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next())
        keys << q.value(0).toLongLong();
    return keys;
}
} // namespace

// For each bill type, the shown rows of that type must be exactly the bills the type's own query
// selects, and each row must carry that bill's amount on its income or expense side only.
TEST_F(DailyCashReports, EveryBillThatMovedMoneyIsADayDetailRowOnItsSide)
{
    auto* w = open<TRptIODayMXForm>();
    // The day detail has no sort choice, so its sort list stays hidden.
    EXPECT_TRUE(w->cmbSortColumn->isHidden());
    choosePeriod(w, 0);
    const QList<Row> shown = rows(w);
    // Borrowings and repayments move money too; a collection or payment settled
    // from the prepayment balance does not; transfers stay inside the business.
    const struct {
        int billType;
        const char* keys;
        // Column of the source table whose value the row must show.
        const char* amount; // the side the bill's money is on
        // True puts the amount in DAmt and demands a zero CAmt; false the other way round.
        bool income;
    } cases[] = {
        {10, "select KeyID from M_RInvo where AudiFlag=1 and TradTempFlag=0 and TotalDoneAmt<>0", "TotalDoneAmt", true},
        {20, "select KeyID from M_Coll where AudiFlag=1 and UsePreFlag=0", "FactAmt", true},
        {30, "select KeyID from M_PInvo where AudiFlag=1 and TradTempFlag=0 and TotalDoneAmt<>0", "TotalDoneAmt",
            false},
        {40, "select KeyID from M_Pay where AudiFlag=1 and UsePreFlag=0", "FactAmt", false},
        {50, "select KeyID from M_Borrow where AudiFlag=1", "TotalAmt", true},
        {55, "select KeyID from M_BRepay where AudiFlag=1", "TotalAmt", false},
        {60, "select KeyID from M_Lend where AudiFlag=1", "TotalAmt", false},
        {65, "select KeyID from M_LRepay where AudiFlag=1", "TotalAmt", true},
        {80, "select KeyID from M_Loan where AudiFlag=1", "TotalAmt", false},
        {90, "select KeyID from M_Reim where AudiFlag=1", "TotalAmt", false},
        {70, "select KeyID from M_Transfer where 0=1", "TotalAmt", false},
    };
    // Maps a bill type to the table its amount is read from; it must name the same table as that
    // type's query in `cases`, or the amount lookup reads the wrong bill.
    const QHash<int, QString> tables
        = {{10, "M_RInvo"}, {20, "M_Coll"}, {30, "M_PInvo"}, {40, "M_Pay"}, {50, "M_Borrow"}, {55, "M_BRepay"},
            {60, "M_Lend"}, {65, "M_LRepay"}, {70, "M_Transfer"}, {80, "M_Loan"}, {90, "M_Reim"}};
    // The transfer case selects nothing (`0=1`), so any transfer row in the report fails the set
    // comparison.
    for (const auto& c : cases) {
        EXPECT_EQ(keysOfType(shown, c.billType), keysOf(c.keys)) << "bill type " << c.billType;
        for (const Row& r : shown) {
            if (r.integer("BillType") != c.billType)
                continue;
            // The amount is read back per row by KeyID, so a row showing another bill's amount
            // fails even when the key sets match.
            const Money amount = Money::fromRaw(scalar(QString("select %1 from %2 where KeyID=%3")
                                                           .arg(c.amount, tables.value(c.billType))
                                                           .arg(r.integer("KeyID"))));
            // Worked case: a borrowing whose TotalAmt is 500 must show DAmt 500, CAmt 0 and
            // Balance 500; a repayment of 500 shows CAmt 500 and Balance -500.
            EXPECT_EQ(r.money(c.income ? "DAmt" : "CAmt"), amount) << c.billType << "/" << r.integer("KeyID");
            EXPECT_TRUE(r.money(c.income ? "CAmt" : "DAmt").isZero());
            EXPECT_EQ(r.money("Balance"), r.money("DAmt") - r.money("CAmt"));
        }
    }
    // Without borrowings, repayments and a collection settled from prepayment in the sample, the
    // equalities above would hold trivially for those cases.
    EXPECT_FALSE(keysOfType(shown, 50).isEmpty());
    EXPECT_FALSE(keysOfType(shown, 55).isEmpty());
    EXPECT_FALSE(keysOf("select KeyID from M_Coll where AudiFlag=1 and UsePreFlag=1").isEmpty())
        << "the sample settles a collection from its prepayment";

    // A day's bill opens from its row.
    recordOpenedBills();
    // Any borrowing will do; the set's iteration order is not fixed.
    const qlonglong borrowing = *keysOfType(shown, 50).begin();
    ASSERT_TRUE(
        doubleClick(w, [&](const Row& r) { return r.integer("BillType") == 50 && r.integer("KeyID") == borrowing; }));
    // Exactly one bill opened, and it is the borrowing whose row was double-clicked.
    EXPECT_EQ(RecordingBill::loaded, QList<int> {int(borrowing)});
    w->close();
}

// Each summary row must equal the day's detail rows added up, for both periods, with the same
// dates on both sides.
TEST_F(DailyCashReports, TheSummaryOfEachDayIsTheDetailsDaySubtotal)
{
    auto* summary = open<TRptIODayHZForm>();
    EXPECT_TRUE(summary->btnDetailRpt->isHidden()) << "a day has no detail to drill into";
    auto* detail = open<TRptIODayMXForm>();
    for (int period : {kThisYear, 0}) {
        choosePeriod(summary, period);
        choosePeriod(detail, period);
        QMap<QDate, QList<Money>> days;
        for (const Row& r : rows(detail)) {
            // `days` is keyed by the bill date; the list holds income at 0 and expense at 1, the
            // same order as the pair built from each summary row.
            QList<Money>& day = days[r.field("BillDate").value().toDate()];
            day.resize(2);
            day[0] += r.money("DAmt");
            day[1] += r.money("CAmt");
        }
        QMap<QDate, QList<Money>> summed;
        for (const Row& r : rows(summary)) {
            summed[r.field("BillDate").value().toDate()] = {r.money("DAmt"), r.money("CAmt")};
            EXPECT_EQ(r.money("Balance"), r.money("DAmt") - r.money("CAmt"));
        }
        // More than 100 days keeps the comparison from passing on an empty or near-empty period.
        EXPECT_GT(summed.size(), 100);
        // QMap equality checks both the set of dates and each day's two amounts, so a day present
        // on one side only fails.
        EXPECT_EQ(summed, days) << "period " << period;
    }
    detail->close();
    summary->close();
}

TEST_F(DailyCashReports, TheDayDetailExportsToAPdfInChinese)
{
    // PdfText needs pdftotext; without it the PDF cannot be read back.
    if (!HasPoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    auto* w = open<TRptIODayMXForm>();
    choosePeriod(w, 13); // 上月
    const QString file = home.path() + "/daily.pdf";
    // The save prompt is answered with this path before the export asks for it.
    home.prompt().answerText(file);
    w->ExportClick(int(rpt::ExportType::Pdf));
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    QString text = PdfText(file);
    ASSERT_FALSE(text.trimmed().isEmpty());
    // Spaces are dropped so the checks do not depend on how the extracted text is spaced.
    text.remove(' ');
    for (const char* expected :
        {"资金收支日明细表", "杭州恒信商贸有限公司", "单据类型", "收入金额", "支出金额", "收支结余", "小计", "合计"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The first row's bill name must reach the PDF as well, proving body rows are exported and not
    // only the headers.
    const QString billName = rows(w).value(0).text("BillName");
    EXPECT_TRUE(text.contains(billName)) << billName.toStdString();
    w->close();
}
