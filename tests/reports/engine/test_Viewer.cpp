// The screen viewer: rows of the generated report, columns the user drags and
// resizes (title groups stay together), the arrangement read back, double
// clicks on records, the header shown or hidden. How an arrangement goes back
// into a report description is tested with TRLReportInfo.
#include <gtest/gtest.h>

#include "ValueFormat.h"
#include "ViewerFixture.h"

using namespace rpt;

namespace {

TEST_F(Viewer, ShowsRecordsGroupBandsAndTotals)
{
    // 20 records, three department headers and subtotals, the grand total
    // (its hidden header is not a row).
    ASSERT_EQ(model()->rowCount(), 20 + 6 + 1);
    EXPECT_EQ(model()->index(0, 0).data().toString(), "财务部");
    EXPECT_EQ(model()->index(1, 1).data().toString(), "2024-03-0001");
    EXPECT_EQ(model()->index(1, 4).data().toString(), "1,234.57");
    const int last = model()->rowCount() - 1;
    EXPECT_EQ(model()->index(last, 0).data().toString(), "合计");
    EXPECT_EQ(
        model()->index(last, 4).data().toString(), formatMoney(Money::fromRaw(20LL * 12345678 + 190), "#,##0.00"));
    EXPECT_EQ(model()->headerData(4, Qt::Horizontal).toString(), "借方");
    // Model/view: no widget per row however many rows there are.
    EXPECT_LT(m_viewer.findChildren<QWidget*>().size(), 40);

    m_viewer.stop();
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_FALSE(m_viewer.isRunning());
}

TEST_F(Viewer, DraggingAGroupedColumnTakesItsGroupAlong)
{
    QHeaderView* header = m_viewer.titleHeader();
    // Drag "贷方" (in the title group with "借方") to the front.
    header->moveSection(header->visualIndex(5), 0);
    EXPECT_EQ(gridOrder(), QStringList({"CreditAmt", "DebitAmt", "BillDate", "BillCode", "TraderName", "DeptName"}));

    // A column dropped inside the group is put beside it.
    header->moveSection(3, 1);
    EXPECT_EQ(gridOrder(), QStringList({"CreditAmt", "DebitAmt", "BillCode", "BillDate", "TraderName", "DeptName"}));

    // Resizing reaches the layout, and printing follows the screen.
    header->resizeSection(header->logicalIndex(2), 200);
    m_viewer.commitArrangement();
    const QString third = gridOrder()[2];
    EXPECT_NEAR(m_report.detailGrid()->findColumn(third)->width, pixelsToCm(200), 1e-9);
}

TEST_F(Viewer, DoubleClickReportsTheRecord)
{
    QList<QPair<int, QString>> clicks;
    QObject::connect(&m_viewer, &ReportViewer::contentCellDoubleClicked, [&](int record, const QString& column) {
        clicks.append({record, column});
    });
    QTableView* view = m_viewer.tableView();
    emit view->doubleClicked(model()->index(3, 2)); // the third record
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0].first, 2);
    EXPECT_EQ(clicks[0].second, "TraderName");
    EXPECT_EQ(m_report.fieldByName("KeyID").asInteger(), 1002);

    emit view->doubleClicked(model()->index(0, 0)); // a group header
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(Viewer, HeaderCanBeHiddenAndPaintsChinese)
{
    m_viewer.show();
    auto* pane = m_viewer.findChild<QWidget*>("reportHeaderPane");
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    const int withHeader = pane->height();
    EXPECT_GT(withHeader, 40);
    m_viewer.setShowHeader(false);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(m_viewer.showHeader());
    m_viewer.setShowHeader(true);
    EXPECT_TRUE(pane->isVisible());

    const QImage shot = m_viewer.grab().toImage();
    int dark = 0;
    for (int y = 0; y < withHeader; ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 100) << "the title is painted";
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS"))
        shot.save(qEnvironmentVariable("TARN_KEEP_RENDERS") + "/viewer.png");
}

TEST(ViewerLarge, HundredThousandRowsAreOneModel)
{
    TestHome home;
    Report report;
    auto rows = SampleRows(100000);
    BuildSampleLayout(report);
    auto source = SampleSource(rows);
    report.setDataSource(source.get());
    ReportViewer viewer;
    viewer.setReport(&report);
    ASSERT_TRUE(viewer.start());
    EXPECT_EQ(viewer.tableView()->model()->rowCount(), 100000 + 7);
    viewer.tableView()->scrollToBottom();
    EXPECT_LT(viewer.findChildren<QWidget*>().size(), 40);
}

} // namespace
