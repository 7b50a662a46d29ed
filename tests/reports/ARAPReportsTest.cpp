// The receivable and payable summaries and their details on the sample
// company: each summary row against its drilled detail and against the books,
// openings at the books' start, bills settled from the advance balance.
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "ARAPTestSupport.h"
#include "BillTypes.h"
#include "PrintProbe.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"
#include "ReportViewer.h"
#include "ScreenLook.h"

namespace {
// Everything that differs between the two sides of the books: the factories of the summary and
// detail windows, the invoice and settlement tables, and the invoice bill type. Each test loops
// over kSides to check both sides the same way.
struct Side {
    const char* name;
    std::function<TRptARAPHZBaseForm*()> summary;
    std::function<TRptARAPMXBaseForm*()> detail;
    const char* invo;
    const char* settle;
    int invoType;
};

const Side kSides[] = {
    {"receivables", [] { return new TRptAccReceHZForm; }, [] { return new TRptAccReceMXForm; }, "M_RInvo", "M_Coll",
        10},
    {"payables", [] { return new TRptAccPayHZForm; }, [] { return new TRptAccPayMXForm; }, "M_PInvo", "M_Pay", 30},
};

class ARAPReports : public ARAPReportTest {
protected:
    // Returns its argument so a factory call can be wrapped in place, as in start(side.summary()).
    template <class T> static T* start(T* w)
    {
        w->InitReport(true);
        w->show();
        return w;
    }
    // The period a window runs over, as a drill-down hands it on.
    static void setPeriod(TRptBasePeriodForm* w, int index, const QDate& from = {}, const QDate& to = {})
    {
        // An empty field and key 0 pass no party filter, so only the period index and its dates
        // take effect.
        w->ShowDrilled(0, QString(), 0, index, from, to);
    }
    // What a side owes at the end of a day by the books: the open part of
    // its audited bills less the settling bills not made from the advance.
    static Money owedAt(const Side& s, const QString& day)
    {
        // Dates compare as text, so day must be yyyy-MM-dd, and a null UsePreFlag counts as 0. For
        // example, audited invoices of 500 with 200 done, and 100 of settlements not made from the
        // advance, give 300 − 100 = 200 owed.
        return sqlMoney(QStringLiteral("select coalesce(sum(TotalAmt - TotalDoneAmt), 0) from %1 "
                                       "where AudiFlag = 1 and BillDate <= '%2'")
                            .arg(s.invo, day))
            - sqlMoney(QStringLiteral("select coalesce(sum(TotalAmt), 0) from %2 "
                                      "where AudiFlag = 1 and coalesce(UsePreFlag, 0) = 0 and BillDate <= '%1'")
                           .arg(day)
                           .arg(s.settle));
    }
};
} // namespace

TEST_F(ARAPReports, EverySummaryRowEqualsTheClosingRowOfItsDetailAndTheBooks)
{
    // Each period index is paired with the last day it counts, the day owedAt is taken at. Index
    // 13 is handed the November dates and ends on 11-30.
    const struct {
        int period;
        const char* end; // the last day the period counts
    } periods[] = {{0, "2026-12-31"}, {4, "2026-12-31"}, {13, "2026-11-30"}};
    for (const Side& side : kSides) {
        for (const auto& p : periods) {
            SCOPED_TRACE(std::string(side.name) + " period " + std::to_string(p.period));
            TRptARAPHZBaseForm* summary = start(side.summary());
            setPeriod(summary, p.period, QDate(2026, 11, 1), QDate(2026, 11, 30));
            ASSERT_EQ(summary->cmbPeriod->currentIndex(), p.period);
            ASSERT_GT(records(summary), 3);
            // The column total of closing balances must equal what the books say is owed at the
            // period's end.
            EXPECT_EQ(total(summary, "MEAmt"), owedAt(side, p.end));
            // Per column total, opening plus debit less credit gives closing: 100 + 50 − 30 = 120.
            EXPECT_EQ(
                total(summary, "MBAmt") + total(summary, "DAmt") - total(summary, "CAmt"), total(summary, "MEAmt"));

            TRptARAPMXBaseForm* detail = start(side.detail());
            int compared = 0;
            for (int r = 0; r < records(summary); ++r) {
                // Key 0 marks the row without a party, which has no detail to drill into.
                const qint64 key = text(summary, r, "TradEmpID").toLongLong();
                if (key == 0)
                    continue; // 【未指定】 is not drilled into
                // The detail gets the summary's own period index and dates, so both windows count
                // the same days.
                detail->ShowDrilled(0, "TradEmpID", key, summary->cmbPeriod->currentIndex(),
                    summary->DatePickerFrom->date(), summary->DatePickerTo->date());
                const int opening = find(detail, "BillName", "期初余额");
                const int closing = find(detail, "BillName", "本期合计");
                ASSERT_GE(opening, 0) << key;
                // Drilled to one party, the detail ends with a single closing row.
                ASSERT_EQ(closing, records(detail) - 1) << "one party, closed last";
                EXPECT_EQ(text(detail, closing, "TradEmpName"), text(summary, r, "TradEmpName"));
                EXPECT_EQ(amount(detail, opening, "Balance"), amount(summary, r, "MBAmt")) << key;
                EXPECT_EQ(amount(detail, closing, "DAmt"), amount(summary, r, "DAmt")) << key;
                EXPECT_EQ(amount(detail, closing, "CAmt"), amount(summary, r, "CAmt")) << key;
                EXPECT_EQ(amount(detail, closing, "Balance"), amount(summary, r, "MEAmt")) << key;
                // The running balance of the last movement is the closing one.
                if (closing > opening + 1) {
                    EXPECT_EQ(amount(detail, closing - 1, "Balance"), amount(detail, closing, "Balance"));
                }
                ++compared;
            }
            // At least four parties were compared, so the check is not passed by an almost empty
            // summary.
            EXPECT_GT(compared, 3);
            detail->close();
            summary->close();
        }
    }
}

TEST_F(ARAPReports, ABillMixingALinePaidOnTheSpotAndALineOnCreditShowsAlikeInSummaryAndDetail)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        // A bill of a trader with a line still open gets a second line, paid
        // in full with the bill: the bill stays open, the new line does not.
        const QString invoS = QLatin1String(side.invo) + 'S';
        // The lowest-keyed audited bill with a trader and a line still open, so the bill as a
        // whole stays open after a settled line is added.
        const qint64 bill = sqlInt(QStringLiteral("select min(I.KeyID) from %1 I where I.AudiFlag = 1 and "
                                                  "I.OuterFlag = 1 and I.TraderID is not null and exists (select 1 "
                                                  "from %2 L where L.KeyID = I.KeyID and L.Amt <> L.DoneAmt)")
                                       .arg(QLatin1String(side.invo), invoS));
        ASSERT_GT(bill, 0);
        const qint64 party = sqlInt(
            QStringLiteral("select TraderID from %1 where KeyID = %2").arg(QLatin1String(side.invo)).arg(bill));
        // Copies the bill's first line with SecID and RowNo raised by 100 to keep them distinct.
        // Amt equals DoneAmt, so the new line is settled from the start.
        exec(QStringLiteral("insert into %1 (KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, FnshAmt) "
                            "select KeyID, SecID + 100, RowNo + 100, ItemID, 'paid on the spot', 1000000, 1000000, 0 "
                            "from %1 where KeyID = %2 and SecID = (select min(SecID) from %1 where KeyID = %2)")
                 .arg(invoS)
                 .arg(bill));
        // The bill's totals rise by the same amount on both sides, so its open part TotalAmt −
        // TotalDoneAmt is unchanged.
        exec(QStringLiteral("update %1 set TotalAmt = TotalAmt + 1000000, TotalDoneAmt = TotalDoneAmt + 1000000 "
                            "where KeyID = %2")
                 .arg(QLatin1String(side.invo))
                 .arg(bill));

        TRptARAPHZBaseForm* summary = start(side.summary()); // 所有日期
        const int row = find(summary, "TradEmpID", QString::number(party));
        ASSERT_GE(row, 0);
        TRptARAPMXBaseForm* detail = start(side.detail());
        detail->ShowDrilled(0, "TradEmpID", party, 0, {}, {});
        const int opening = find(detail, "BillName", "期初余额");
        const int closing = find(detail, "BillName", "本期合计");
        ASSERT_GE(opening, 0);
        ASSERT_GE(closing, 0);
        // The new line's Brief shows nowhere in the detail's Memo column.
        EXPECT_EQ(find(detail, "Memo", "paid on the spot"), -1) << "a settled line is no movement";
        const struct {
            int detailRow;
            const char* detailField;
            const char* summaryField;
        } columns[] = {{opening, "Balance", "MBAmt"}, {closing, "DAmt", "DAmt"}, {closing, "CAmt", "CAmt"},
            {closing, "Balance", "MEAmt"}};
        // Opening and closing rows of the detail must match the summary row of the same party,
        // column by column.
        for (const auto& c : columns)
            EXPECT_EQ(amount(detail, c.detailRow, c.detailField), amount(summary, row, c.summaryField))
                << c.summaryField;
        detail->close();
        summary->close();
    }
}

TEST_F(ARAPReports, APeriodFromBeforeTheBooksStartCountsFromTheirStart)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        TRptARAPHZBaseForm* early = start(side.summary());
        // Period 24 takes the given dates. The two windows differ only in a start before the books
        // or at their first day, and every row and column must come out the same.
        setPeriod(early, 24, QDate(2025, 6, 1), QDate(2026, 3, 31));
        TRptARAPHZBaseForm* atStart = start(side.summary());
        setPeriod(atStart, 24, QDate(2026, 1, 1), QDate(2026, 3, 31));
        ASSERT_EQ(records(early), records(atStart));
        for (const char* field : {"TradEmpName", "MBAmt", "DAmt", "CAmt", "MEAmt"})
            for (int r = 0; r < records(early); ++r)
                EXPECT_EQ(text(early, r, field), text(atStart, r, field)) << field;
        // Counted from before the books, the end total still equals the books at the period's end.
        EXPECT_EQ(total(early, "MEAmt"), owedAt(side, "2026-03-31"));

        // The detail's opening row is dated at the books' start.
        TRptARAPMXBaseForm* detail = start(side.detail());
        setPeriod(detail, 24, QDate(2025, 6, 1), QDate(2026, 3, 31));
        ASSERT_GT(records(detail), 0);
        EXPECT_EQ(text(detail, 0, "BillName"), "期初余额");
        // The opening row is dated at the books' first day, not at the requested start.
        EXPECT_EQ(text(detail, 0, "BillDate"), "2026-01-01");
        detail->close();
        atStart->close();
        early->close();
    }
}

TEST_F(ARAPReports, APartyWithoutMovementShowsItsOpeningAndAClosingRowOfZeros)
{
    // 上月 (November): a party whose last bill is older and still open.
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        // Owing at the start of November, and nothing moved in it.
        const qint64 party = sqlInt(QStringLiteral(
            "select min(T) from (select TraderID as T, sum(A) as S from ("
            "  select TraderID, TotalAmt - TotalDoneAmt as A from %1 where AudiFlag = 1 and OuterFlag = 1 "
            "    and TotalAmt <> TotalDoneAmt and BillDate < '2026-11-01' "
            "  union all select TraderID, -TotalAmt from %2 where AudiFlag = 1 and OuterFlag = 1 "
            "    and coalesce(UsePreFlag, 0) = 0 and BillDate < '2026-11-01') X group by TraderID) Y "
            "where S <> 0 and T is not null "
            "and T not in (select TraderID from %1 where AudiFlag = 1 and TraderID is not null "
            "  and BillDate between '2026-11-01' and '2026-11-30') "
            "and T not in (select TraderID from %2 where AudiFlag = 1 and TraderID is not null "
            "  and BillDate between '2026-11-01' and '2026-11-30')")
                                        .arg(side.invo, side.settle));
        ASSERT_GT(party, 0) << "the sample has such a party";
        TRptARAPMXBaseForm* detail = start(side.detail());
        // Period 13 with November's dates, for that party only.
        detail->ShowDrilled(0, "TradEmpID", party, 13, QDate(2026, 11, 1), QDate(2026, 11, 30));
        // With no movement, the detail holds just the opening row and the closing row.
        ASSERT_EQ(records(detail), 2);
        EXPECT_EQ(text(detail, 0, "BillName"), "期初余额");
        EXPECT_EQ(text(detail, 0, "BillDate"), "2026-11-01");
        EXPECT_EQ(text(detail, 1, "BillName"), "本期合计");
        EXPECT_EQ(text(detail, 1, "BillDate"), "2026-11-30");
        EXPECT_FALSE(amount(detail, 0, "Balance").isZero());
        // With nothing moved, the closing balance repeats the opening one.
        EXPECT_EQ(amount(detail, 1, "Balance"), amount(detail, 0, "Balance"));
        // Zeros print.
        detail->Report->recordset().setCurrent(1);
        EXPECT_EQ(detail->Report->findField("DAmt").displayText(), "0.00");
        EXPECT_EQ(detail->Report->findField("CAmt").displayText(), "0.00");
        detail->close();
    }
}

TEST_F(ARAPReports, ASettlementFromTheAdvanceBalanceNeverReducesWhatIsOwed)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        // The lowest-keyed audited settlement flagged as made from the advance balance.
        const qint64 bill = sqlInt(
            QStringLiteral("select min(KeyID) from %1 where AudiFlag = 1 and UsePreFlag = 1").arg(side.settle));
        ASSERT_GT(bill, 0) << "the sample has one";
        // The trader key as text, the form in which the summary's TradEmpID column is searched.
        const QString code = QString::number(
            sqlInt(QStringLiteral("select TraderID from %1 where KeyID = %2").arg(side.settle).arg(bill)));
        const Money settled
            = sqlMoney(QStringLiteral("select TotalAmt from %1 where KeyID = %2").arg(side.settle).arg(bill));
        ASSERT_FALSE(settled.isZero());

        TRptARAPHZBaseForm* summary = start(side.summary()); // 所有日期
        const int row = find(summary, "TradEmpID", code);
        ASSERT_GE(row, 0);
        const Money closing = amount(summary, row, "MEAmt");
        TRptARAPMXBaseForm* detail = start(side.detail());
        detail->ShowDrilled(0, "TradEmpID", code.toLongLong(), 0, {}, {});
        const QString billCode = QString::number(bill);
        // The advance settlement is not listed among the party's movements.
        EXPECT_EQ(find(detail, "KeyID", billCode), -1) << "not a movement of the party";

        // The same bill made from an account would reduce it.
        exec(QStringLiteral("update %1 set UsePreFlag = 0 where KeyID = %2").arg(side.settle).arg(bill));
        summary->Refresh();
        // After Refresh the party's closing drops by the settled amount, for example 5000 − 1200 =
        // 3800.
        EXPECT_EQ(amount(summary, find(summary, "TradEmpID", code), "MEAmt"), closing - settled);
        detail->Refresh();
        EXPECT_GE(find(detail, "KeyID", billCode), 0);
        detail->close();
        summary->close();
    }
}

TEST_F(ARAPReports, ASummaryRowDrillsIntoItsDetailWhoseBillRowsOpenTheirBills)
{
    auto* summary = open<TRptAccReceHZForm>();
    setPeriod(summary, 8); // 本年
    QTableView* view = summary->ReportViewer->tableView();
    int viewRow = -1;
    // View rows are mapped back to records through RecordRole. Rows whose role is negative are
    // passed over, and the loop stops at the first row of party C002.
    for (int row = 0; row < view->model()->rowCount() && viewRow < 0; ++row) {
        const int record = view->model()->index(row, 0).data(rpt::ReportTableModel::RecordRole).toInt();
        if (record >= 0 && text(summary, record, "TradEmpCode") == "C002")
            viewRow = row;
    }
    ASSERT_GE(viewRow, 0);
    view->setCurrentIndex(view->model()->index(viewRow, 0));
    // The detail button opens the detail window, which is then found by its registered name.
    summary->btnDetailRpt->click();
    auto* detail = dynamic_cast<TRptAccReceMXForm*>(WindowRegistry::findOpen("RptAccReceMXForm"));
    ASSERT_NE(detail, nullptr);
    // The detail takes on the summary's period index.
    EXPECT_EQ(detail->cmbPeriod->currentIndex(), 8);
    // The party filter is active and shows the trader's name.
    const TFilter& party = detail->Conditions().Filter(detail->Conditions().IndexOfFilter("TradEmpID"));
    EXPECT_TRUE(party.IsActive());
    EXPECT_EQ(party.Display, "宁波甬信电子科技有限公司");
    EXPECT_EQ(text(detail, 0, "TradEmpName"), "宁波甬信电子科技有限公司");

    // A bill row opens its bill; the opening and closing rows open nothing.
    for (int type : {10, 20})
        WindowRegistry::registerWindow(BillClassOfType(type), BillModuleOfType(type), [] { return new RecordingBill; });
    RecordingBill::loaded.clear();
    QTableView* rows = detail->ReportViewer->tableView();
    // Finds the view row of a record, selects it, then clicks and double-clicks its first cell. A
    // record no row shows is recorded as a failure.
    auto doubleClick = [&](int record) {
        for (int row = 0; row < rows->model()->rowCount(); ++row) {
            const QModelIndex index = rows->model()->index(row, 0);
            if (index.data(rpt::ReportTableModel::RecordRole).toInt() != record)
                continue;
            rows->setCurrentIndex(index);
            const QRect cell = rows->visualRect(index);
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        ADD_FAILURE() << "record " << record << " not shown";
    };
    doubleClick(find(detail, "BillName", "期初余额"));
    doubleClick(find(detail, "BillName", "本期合计"));
    // Neither the opening row nor the closing row loaded a bill.
    EXPECT_TRUE(RecordingBill::loaded.isEmpty());
    const int bill = find(detail, "BillType", "10");
    ASSERT_GE(bill, 0);
    doubleClick(bill);
    // The bill row loaded exactly one bill, the row's own key.
    EXPECT_EQ(RecordingBill::loaded, QList<int> {int(text(detail, bill, "KeyID").toLongLong())});
    // The stand-in bill windows go, so no later test finds them open.
    for (int type : {10, 20})
        delete WindowRegistry::findOpen(BillModuleOfType(type));
    detail->close();
    summary->close();
}

TEST_F(ARAPReports, TheSummaryExportsToAPdfWhoseTextReadsBackInChinese)
{
    // The exported file is read back as words through Poppler, so the test cannot run without it.
    ASSERT_TRUE(HasPoppler());
    auto* summary = open<TRptAccReceHZForm>();
    const QString file = home.path() + "/receivables.pdf";
    // Queues the path as the answer to the export's file prompt.
    home.prompt().answerText(file);
    summary->ExportClick(int(rpt::ExportType::Pdf));
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    QString words;
    // The words are joined so a phrase split over several words still matches.
    for (const PdfWord& w : ReadPdfWords(file).words)
        words += w.text;
    for (const char* expected :
        {"应收账款汇总表", "杭州恒信商贸有限公司", "期末结存应收款", "宁波甬信电子科技有限公司", "所有日期"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected;
    summary->close();
}

TEST_F(ARAPReports, ASummaryOpensWideEnoughForItsColumnsAndEachColumnForItsTexts)
{
    // A name longer than its column was laid out for.
    exec("update T_Trader set Name = '宁波甬信电子科技有限公司北仑保税区分公司' where Code = 'C002'");
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        TRptARAPHZBaseForm* summary = start(side.summary());
        rpt::ReportViewer* viewer = summary->ReportViewer;
        QHeaderView* header = viewer->titleHeader();
        QTableView* view = viewer->tableView();
        const rpt::DetailGrid* grid = summary->Report->detailGrid();
        ASSERT_NE(grid, nullptr);
        // Measures with the grid's content font where it has one, otherwise with the report's own
        // font.
        const QFontMetrics fm(rpt::resolveFont(grid->contentFont ? *grid->contentFont : summary->Report->font()));
        ASSERT_GT(view->model()->rowCount(), 3);
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                const QString shown = view->model()->index(r, c).data().toString();
                // Every shown text of a column fits the width of its header section.
                EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(shown)) << shown.toStdString();
            }
        }
        // The window shows its columns whole where the screen has the room.
        const int room = summary->screen()->availableGeometry().width();
        // The window is at least as wide as its columns' hint, or as the screen's room if that is
        // smaller. It is at most the larger of the room and 760.
        EXPECT_GE(summary->width(), std::min(viewer->columnsWidthHint(), room));
        EXPECT_LE(summary->width(), std::max(room, 760));
        int columns = 0;
        for (int c = 0; c < header->count(); ++c)
            columns += header->sectionSize(c);
        // The hint counts more than the bare section widths added up.
        EXPECT_GT(viewer->columnsWidthHint(), columns);
        // Records how the open window looks, under a name per side.
        LookAt(summary, QStringLiteral("report_") + QLatin1String(side.name));
        summary->close();
    }
}
