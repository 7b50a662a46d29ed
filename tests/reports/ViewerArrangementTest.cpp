// A column arrangement the user made in the viewer goes back into the report
// description: order, title groups and widths.
#include <QHeaderView>

#include <cmath>
#include <gtest/gtest.h>

#include "FilterGRInfo.h"
#include "ValueFormat.h"
#include "ViewerFixture.h"

using namespace rpt;

TEST_F(Viewer, ArrangementGoesBackIntoTheDescription)
{
    // Every column here gets a width of 80 or 90. So BillCode reading back as the layout's 2.6
    // shows that the widths come from the grid.
    TRLReportInfo info;
    for (const char* name : {"BillDate", "BillCode", "TraderName", "DeptName"})
        info.AddColumn(name, rdtText, true, 80, "t");
    info.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 90, QStringLiteral("金额|借方"));
    info.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", true, 90, QStringLiteral("金额|贷方"));
    QHeaderView* header = m_viewer.titleHeader();
    // Logical section 4 is DebitAmt. With it moved first, the title group counts as one position:
    // both amounts share SequNo 1 and are told apart by GroupIndex, and BillDate through DeptName
    // shift to 2 through 5.
    header->moveSection(header->visualIndex(4), 0); // the group goes first
    header->resizeSection(2 /* TraderName */, 151);
    m_viewer.commitArrangement();
    info.ReadBackArrangement(*m_report.detailGrid());

    EXPECT_EQ(info.FindColumn("DebitAmt")->SequNo, 1);
    EXPECT_EQ(info.FindColumn("DebitAmt")->GroupIndex, 1);
    EXPECT_EQ(info.FindColumn("CreditAmt")->SequNo, 1);
    EXPECT_EQ(info.FindColumn("CreditAmt")->GroupIndex, 2);
    EXPECT_EQ(info.FindColumn("BillDate")->SequNo, 2);
    EXPECT_EQ(info.FindColumn("DeptName")->SequNo, 5);
    // The expected width is the resized 151 pixels converted by pixelsToCm and rounded to two
    // decimals.
    EXPECT_NEAR(info.FindColumn("TraderName")->UnitWidth, std::round(pixelsToCm(151) * 100) / 100, 1e-9);
    EXPECT_NEAR(info.FindColumn("BillCode")->UnitWidth, 2.6, 1e-9);
}
