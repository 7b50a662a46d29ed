// The report layout description: columns and totals, number formats, the ini
// text, and the engine layout it turns into (previewed, printed, exported).
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FilterGRInfo.h"
#include "MemIni.h"
#include "ReportExport.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"

using namespace rpt;

namespace {

// The detail report of the samples as a window would describe it.
void DescribeSamples(TRLReportInfo& info)
{
    // Fills the titles of a detail report. The company name, the titles and the subtitle become
    // the header boxes that HeaderBoxesFollowTheDescription checks.
    info.sCompanyName = QStringLiteral("塔奈尔科技有限公司");
    info.sMainTitle0 = QStringLiteral("收入明细表");
    info.sSubTitle0 = QStringLiteral("从2024-03-01至2024-03-31");
    // KeyID is DataOnly: it reaches the report's record set but gets no grid column. The visible
    // columns after it are added in grid order.
    info.AddColumn("KeyID", rdtInteger, false, 40, "KeyID")->DataOnly = true;
    info.AddColumn("BillDate", rdtDate, true, 80, QStringLiteral("日期"));
    info.AddColumn("BillCode", rdtText, true, 96, QStringLiteral("单据编号"));
    info.AddColumn("TraderName", rdtText, true, 150, QStringLiteral("往来单位"));
    info.AddColumn("DeptName", rdtText, true, 70, QStringLiteral("部门"));
    // The title is split at its first '|' into a group title and a column title. Both amounts
    // share GroupAmt, with group indexes 1 and 2 ordering them inside the group.
    info.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 100, QStringLiteral("金额|借方"));
    info.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", true, 100, QStringLiteral("金额|贷方"));
    // Totals on both amount columns. With the DeptName grouping below, they give department
    // subtotals and a grand total.
    info.AddSummary("DebitAmt", 1);
    info.AddSummary("CreditAmt", 1);
    // Groups the rows by department, which gives the group headers and the subtotal footers of the
    // layout.
    info.SetGroupBy("DeptName", "DeptName");
    // Two title rows; the grid's title row is then twice as high as a content row.
    info.FDoubleTitle = true;
}

// ColumnNo counts every column in the order added. DefaultOrderNo and SequNo give the two grouped
// columns one shared place, 2. SequNo marks a hidden column -1 and numbers visible places from 1.
// Only the first '|' splits a title, so 金额|贷方|x keeps 贷方|x as its title. FindColumn ignores case
// and returns nullptr for an unknown name.
TEST(RLColumns, AddGroupedColumnNumbersAndDerivesEverything)
{
    TestHome home;
    TRLReportInfo info;
    TRLColumn* a = info.AddColumn("BillCode", rdtText, true, 96, QStringLiteral("单据编号"));
    TRLColumn* hidden = info.AddColumn("Remark", rdtText, false, 120, QStringLiteral("备注"));
    TRLColumn* g1 = info.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 100, QStringLiteral("金额|借方"));
    TRLColumn* g2
        = info.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", true, 100, QStringLiteral("金额|贷方|x"));
    TRLColumn* last = info.AddColumn("Qty", rdtQuantity, true, 60, QStringLiteral("数量"));

    EXPECT_EQ(QList<int>({a->ColumnNo, hidden->ColumnNo, g1->ColumnNo, g2->ColumnNo, last->ColumnNo}),
        QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(QList<int>({a->DefaultOrderNo, hidden->DefaultOrderNo, g1->DefaultOrderNo, g2->DefaultOrderNo,
                  last->DefaultOrderNo}),
        QList<int>({0, 1, 2, 2, 3}));
    EXPECT_EQ(
        QList<int>({a->SequNo, hidden->SequNo, g1->SequNo, g2->SequNo, last->SequNo}), QList<int>({1, -1, 2, 2, 3}));
    EXPECT_EQ(g2->GroupTitle, "金额");
    EXPECT_EQ(g2->Title, "贷方|x");
    EXPECT_EQ(a->GroupTitle, "");
    EXPECT_EQ(a->Title, "单据编号");
    EXPECT_EQ(a->FieldName, "BillCode");
    EXPECT_EQ(a->UnitWidth, kRLNoWidth);
    EXPECT_FALSE(hidden->Visible);
    EXPECT_FALSE(a->Mandatory);
    EXPECT_EQ(info.ColumnByNo(3), g2);
    EXPECT_EQ(info.FindColumn("debitamt"), g1);
    EXPECT_EQ(info.FindColumn("nothing"), nullptr);
}

// A data type, and the field type, picture and alignment code that AddColumn must derive from it.
struct TypeCase {
    int dataType;
    FieldType fieldType;
    const char* format;
    int align;
};

class RLDataTypes : public ::testing::TestWithParam<TypeCase> { };

// Each case adds one column and compares what AddColumn derived. The alignment codes are compared
// as plain numbers.
TEST_P(RLDataTypes, GiveFieldTypeFormatAndAlignment)
{
    TestHome home;
    TRLReportInfo info;
    const TypeCase c = GetParam();
    const TRLColumn* col = info.AddColumn("C", c.dataType, true, 80, "t");
    EXPECT_EQ(col->FieldType, int(c.fieldType));
    EXPECT_EQ(col->FieldFormat, QString::fromUtf8(c.format));
    EXPECT_EQ(col->TextAlign, c.align);
}

// Quantities and prices get four optional decimals, amounts the blank-zero currency picture, and
// dates yyyy-MM-dd. The numeric types share one alignment code, and text, boolean, date and binary
// share another. An unknown data type such as 42 falls back to text.
INSTANTIATE_TEST_SUITE_P(Types, RLDataTypes,
    ::testing::Values(TypeCase {rdtText, FieldType::String, "", 33},
        TypeCase {rdtQuantity, FieldType::Float, "0.####", 36}, TypeCase {rdtInteger, FieldType::Integer, "", 36},
        TypeCase {rdtPrice, FieldType::Float, "0.####", 36}, TypeCase {rdtNumber, FieldType::Float, "", 36},
        TypeCase {rdtAmount, FieldType::Currency, "#,##0.00;;#", 36}, TypeCase {rdtBoolean, FieldType::Boolean, "", 33},
        TypeCase {rdtDate, FieldType::DateTime, "yyyy-MM-dd", 33}, TypeCase {rdtBinary, FieldType::Binary, "", 33},
        TypeCase {42, FieldType::String, "", 33}),
    CaseIndexName());

// As the cases show, the scale sets how many decimals there are. The first flag makes them fixed
// '0' rather than optional '#', the second adds thousands grouping, and the third appends ';;#' so
// zero prints blank. A scale of 0 leaves a trailing point, and a negative scale acts as 0. The
// defaults give two fixed decimals for currency and four optional ones for quantities and prices.
TEST(RLFormats, ScaleAndFlagsMakeThePicture)
{
    EXPECT_EQ(TRLReportInfo::NumberFormat(2, true, true, true), "#,##0.00;;#");
    EXPECT_EQ(TRLReportInfo::NumberFormat(4, false, false, false), "0.####");
    EXPECT_EQ(TRLReportInfo::NumberFormat(0, true, true, false), "#,##0.");
    EXPECT_EQ(TRLReportInfo::NumberFormat(0, false, false, false), "0.");
    EXPECT_EQ(TRLReportInfo::NumberFormat(-1, true, false, true), "0.;;#");
    EXPECT_EQ(TRLReportInfo::NumberFormat(3, false, true, false), "#,##0.###");
    TRLReportInfo info;
    EXPECT_EQ(info.CurrencyFormat(), "#,##0.00;;#");
    EXPECT_EQ(info.QtyFormat(), "0.####");
    EXPECT_EQ(info.PriceFormat(), "0.####");
}

// AddSummary finds the column in any case, stores the column's own spelling and copies its
// picture, which is empty for a text column. An unknown column returns nullptr and adds nothing.
// It also shows exactly one prompt with the expected text and caption; the two earlier calls show
// none.
TEST(RLSummaries, UnknownColumnIsToldAndSkipped)
{
    TestHome home;
    TRLReportInfo info;
    info.AddColumn("Amt", rdtAmount, true, 80, "金额");
    info.AddColumn("Name", rdtText, true, 80, "名称");
    ASSERT_NE(info.AddSummary("amt", 1), nullptr);
    EXPECT_EQ(info.Summary(0)->FieldName, "Amt");
    EXPECT_EQ(info.Summary(0)->Format, "#,##0.00;;#");
    ASSERT_NE(info.AddSummary("Name", 1), nullptr);
    EXPECT_EQ(info.Summary(1)->Format, "");
    EXPECT_EQ(home.prompt().count(), 0);

    EXPECT_EQ(info.AddSummary("Missing", 1), nullptr);
    EXPECT_EQ(info.SummaryCount(), 2);
    EXPECT_EQ(home.prompt().lastText(), "合计项定义错误。");
    EXPECT_EQ(home.prompt().lastCaption(), "提示");
    info.ClearSummaries();
    info.ClearColumns();
    EXPECT_EQ(info.SummaryCount() + info.ColumnCount(), 0);
}

// Checks the defaults a new description starts with: the page-number text with its page variables,
// font sizes, styles and face, and the title and alternating background colours.
TEST(RLDefaults, FontsColoursAndTexts)
{
    TRLReportInfo info;
    EXPECT_EQ(info.sPageNumber, "第[#SystemVar(PageNumber)#]页 / 共[#SystemVar(PageCount)#]页");
    EXPECT_EQ(info.CorpNameFont.Size, 12);
    EXPECT_EQ(info.RptMainTitleFont.Size, 15);
    EXPECT_EQ(info.RptMainTitleFont.Style, 1);
    EXPECT_EQ(info.ColumnTitleFont.Style, 1);
    EXPECT_EQ(info.ColumnContentFont.Style, 0);
    EXPECT_EQ(info.ColumnContentFont.Name, "宋体");
    EXPECT_EQ(info.ColumnContentFont.Charset, 134);
    // RLColor values are converted to QColor for comparison; clWindowText becomes black.
    EXPECT_EQ(RLColorToQColor(info.ColumnTitleBkColor), QColor(202, 233, 255));
    EXPECT_EQ(RLColorToQColor(info.AlternatingBackColor), QColor(239, 251, 255));
    EXPECT_EQ(RLColorToQColor(clWindowText), QColor(Qt::black));
    // "宋体" stands for the installed CJK font.
    EXPECT_EQ(info.ColumnContentFont.toQFont().family(), rpt::cjkFamily());
}

// Each test gets its own TestHome and temporary directory, and the scheme file lives in that
// directory.
class RLIni : public ::testing::Test {
protected:
    // The directory is removed with the fixture, so the path is valid only during one test.
    QString file() const { return m_dir.filePath("scheme.rpt"); }
    // Returns the whole file as UTF-8 text, or an empty text when the file can't be opened.
    QString text() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    TestHome m_home;
    QTemporaryDir m_dir;
};

// Saves a changed description to ini text and writes it to a file. It then reads the file back and
// loads it into a second description built with the same columns.
TEST_F(RLIni, TextWrittenAndReadBack)
{
    TRLReportInfo saved;
    DescribeSamples(saved);
    saved.bCNByUD = true;
    saved.sMainTitle1 = QStringLiteral("我的报表, 第一版");
    saved.bEFLVisible = true;
    saved.sExtraFooterLine = QStringLiteral("第一行\n第二行");
    saved.FooterHeight = 1.25;
    saved.FooterAlign = 2;
    saved.CurrencyScale = 4;
    saved.UseAlternateColor = false;
    saved.PrintAdaptMethod = 7;
    saved.RptSubTitleFont.Style = 1 | 2 | 8;
    saved.ColumnContentFont.Size = 11;
    saved.BorderColor = RLColor(10, 20, 30);
    saved.FindColumn("TraderName")->UnitWidth = 4.12;
    saved.FindColumn("TraderName")->Visible = false;
    {
        TMemIni ini;
        saved.SaveToIni(ini);
        // A section for a column that no description declares; loading must ignore it and create
        // no column.
        ini.WriteString("Columns_Undeclared", "Title", "ignored");
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ini.Text());
    }
    const QString t = text();
    // The keys in the order a scheme has always kept them.
    EXPECT_EQ(TMemIni(t.toUtf8()).Keys("GRInfo").mid(0, 6),
        (QStringList {"FDoubleTitle", "FGridLine", "FShowHeader", "FGroupOrderByField", "FIsDefaultOrderByField",
            "FDefaultOrderByField"}));
    // The key spelled Sytle is what the font sections hold; the check just below finds the style
    // 1|2|8 set above stored there as 11.
    EXPECT_EQ(
        TMemIni(t.toUtf8()).Keys("Font_CorpNameFont"), (QStringList {"Charset", "Color", "Name", "Size", "Sytle"}));
    EXPECT_TRUE(t.contains("[GRInfo]"));
    EXPECT_TRUE(t.contains("bCNByUD=1"));
    EXPECT_TRUE(t.contains("bMTByUD=0"));
    EXPECT_TRUE(t.contains("FooterHeight=1.25"));
    // The line break is written as !13!10, so the value stays on one ini line; loading turns it
    // back into a single \n.
    EXPECT_TRUE(t.contains("sExtraFooterLine=第一行!13!10第二行"));
    EXPECT_TRUE(t.contains("ColumnTitleBkColor=16771530"));
    // RLColor(10, 20, 30) is written as one integer with the first part lowest: 10 + 20·256 +
    // 30·65536 = 1971210.
    EXPECT_TRUE(t.contains("BorderColor=1971210"));
    EXPECT_TRUE(t.contains("[Font_RptSubTitleFont]"));
    EXPECT_TRUE(t.contains("Sytle=11"));
    EXPECT_TRUE(t.contains("Color=-16777208"));
    EXPECT_TRUE(t.contains("[Columns_TraderName]"));
    EXPECT_TRUE(t.contains("UnitWidth=4.12"));
    EXPECT_TRUE(t.contains("UnitWidth=-1000000"));
    EXPECT_TRUE(t.contains("Visible=0"));
    // Every font has a section of its own, and this description writes 13 of them.
    EXPECT_EQ(t.count("[Font_"), 13);

    // A window with the same columns reads everything back.
    TRLReportInfo loaded;
    // The columns are declared before loading, as a window would do; loading only fills in columns
    // that already exist.
    DescribeSamples(loaded);
    {
        QFile in(file());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        loaded.LoadFromIni(TMemIni(in.readAll()));
    }
    EXPECT_TRUE(loaded.bCNByUD);
    EXPECT_EQ(loaded.sMainTitle1, saved.sMainTitle1);
    EXPECT_EQ(loaded.sExtraFooterLine, "第一行\n第二行");
    EXPECT_DOUBLE_EQ(loaded.FooterHeight, 1.25);
    EXPECT_EQ(loaded.FooterAlign, 2);
    EXPECT_EQ(loaded.CurrencyScale, 4);
    EXPECT_FALSE(loaded.UseAlternateColor);
    EXPECT_EQ(loaded.PrintAdaptMethod, 7);
    EXPECT_EQ(loaded.RptSubTitleFont, saved.RptSubTitleFont);
    EXPECT_EQ(loaded.ColumnContentFont.Size, 11);
    EXPECT_EQ(loaded.BorderColor, saved.BorderColor);
    EXPECT_DOUBLE_EQ(loaded.FindColumn("TraderName")->UnitWidth, 4.12);
    EXPECT_FALSE(loaded.FindColumn("TraderName")->Visible);
    EXPECT_EQ(loaded.FindColumn("DebitAmt")->GroupName, "GroupAmt");
    EXPECT_EQ(loaded.ColumnCount(), saved.ColumnCount());
    EXPECT_EQ(loaded.FindColumn("Undeclared"), nullptr);
}

// Hand-written ini text with CRLF line ends. A comma inside a value is part of the value. Absent
// keys keep the values the description already had; a missing sExtraFooterLine is the exception
// and becomes empty.
TEST_F(RLIni, MissingKeysKeepTheirValues)
{
    // Written by hand: a few keys, a title with a comma in it.
    const TMemIni ini(QStringLiteral("[GRInfo]\r\nbPNVisible=0\r\nsMainTitle1=甲,乙\r\n"
                                     "[Columns_BillCode]\r\nTitle=编号\r\n")
                          .toUtf8());
    TRLReportInfo info;
    DescribeSamples(info);
    info.sExtraFooterLine = "before";
    info.LoadFromIni(ini);
    EXPECT_FALSE(info.bPNVisible);
    EXPECT_EQ(info.sMainTitle1, "甲,乙") << "read back as written";
    EXPECT_EQ(info.sMainTitle0, "收入明细表");
    EXPECT_EQ(info.FindColumn("BillCode")->Title, "编号");
    // BillCode keeps its place because its section gives only a title.
    EXPECT_EQ(info.FindColumn("BillCode")->SequNo, 2);
    EXPECT_EQ(info.sExtraFooterLine, "") << "a missing extra footer line is empty";
    EXPECT_EQ(info.CorpNameFont.Size, 12);
}

// Assign copies in depth: changing b's column title, font size or summaries leaves a unchanged.
// Plain values such as the company name and the grouping field are carried across.
TEST(RLAssign, CopiesAreIndependent)
{
    TestHome home;
    TRLReportInfo a;
    DescribeSamples(a);
    TRLReportInfo b;
    b.Assign(a);
    b.FindColumn("BillCode")->Title = "changed";
    b.CorpNameFont.Size = 20;
    b.AddSummary("BillCode", 1);
    EXPECT_EQ(a.FindColumn("BillCode")->Title, "单据编号");
    EXPECT_EQ(a.CorpNameFont.Size, 12);
    EXPECT_EQ(a.SummaryCount(), 2);
    EXPECT_EQ(b.SummaryCount(), 3);
    EXPECT_EQ(b.sCompanyName, a.sCompanyName);
    EXPECT_EQ(b.FGroupByFields, "DeptName");
}

// Lays out the sample description over 60 sample rows. Each test may change m_info and call build
// again.
class RLLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        DescribeSamples(m_info);
        m_rows = SampleRows(60);
        m_source = SampleSource(m_rows);
        m_report.setDataSource(m_source.get());
    }
    // Builds with a fixed filter line and print time, so the date, time and filter boxes have
    // known text. Subtotal is the default kind of totals.
    void build(TRLReportInfo::Totals totals = TRLReportInfo::Totals::Subtotal)
    {
        m_info.BuildLayout(
            m_report, QStringLiteral("部门 = 财务部；单据日期：本月"), QDateTime({2024, 3, 31}, {9, 5}), totals);
        // The data source is attached again after every build, so each rebuilt layout reads the
        // same rows.
        m_report.setDataSource(m_source.get());
    }
    TestHome m_home;
    TRLReportInfo m_info;
    Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<ReportDataSource> m_source;
};

// With the defaults, the header is 2.98 cm high and repeats on every page. The date and time boxes
// show the fixed build time, and the main title is centred in 15 pt bold, as RptMainTitleFont
// gives.
TEST_F(RLLayout, HeaderBoxesFollowTheDescription)
{
    build();
    ASSERT_EQ(m_report.reportHeaderCount(), 1);
    const ReportSection* h = m_report.reportHeader(0);
    EXPECT_EQ(h->name, "RLReportHeader");
    EXPECT_DOUBLE_EQ(h->height, 2.98);
    EXPECT_TRUE(h->repeatOnPage);
    EXPECT_EQ(m_report.findControl("sbCurrDate")->text, "2024-03-31");
    EXPECT_EQ(m_report.findControl("sbCurrTime")->text, "09:05");
    EXPECT_EQ(m_report.findControl("sbCorpName")->text, "塔奈尔科技有限公司");
    EXPECT_EQ(m_report.findControl("sbMainTitle")->text, "收入明细表");
    EXPECT_EQ(m_report.findControl("sbSubTitle")->text, "从2024-03-01至2024-03-31");
    EXPECT_EQ(m_report.findControl("sbFiltersItem")->text, "部门 = 财务部；单据日期：本月");
    const ReportControl* title = m_report.findControl("sbMainTitle");
    EXPECT_TRUE(title->centerHorizontally);
    EXPECT_DOUBLE_EQ(title->top, 0.9);
    EXPECT_DOUBLE_EQ(title->width, 8.64);
    EXPECT_EQ(title->font->pointSize(), 15);
    EXPECT_TRUE(title->font->bold());
    const ReportControl* pn = m_report.findControl("mbPageNumber");
    EXPECT_EQ(pn->text, m_info.sPageNumber);
    EXPECT_DOUBLE_EQ(pn->left, 12.78);
    EXPECT_FALSE(m_report.reportFooter(0)->visible);
    EXPECT_DOUBLE_EQ(m_report.pageHeader()->height, 0.58);

    // Hiding the main title and the date removes their boxes and makes the header 0.5 lower, 2.48.
    // iShowFiltersPos 1 moves the filter line to the top right.
    m_info.bMTVisible = false;
    m_info.bMTByUD = true;
    m_info.sMainTitle1 = "x";
    m_info.bDatePrepared = false;
    m_info.iShowFiltersPos = 1;
    build();
    EXPECT_DOUBLE_EQ(m_report.reportHeader(0)->height, 2.48);
    EXPECT_EQ(m_report.findControl("sbMainTitle"), nullptr);
    EXPECT_EQ(m_report.findControl("sbCurrDate"), nullptr);
    EXPECT_EQ(m_report.findControl("sbFiltersItem")->textAlign, Align::TopRight);
    // BuildFilterLine writes the name, a space, the operator and the value when an item has an
    // operator, and name：value when it has none. Items are joined with ；.
    EXPECT_EQ(TRLReportInfo::BuildFilterLine({{QStringLiteral("部门"), "=", QStringLiteral("财务部")},
                  {QStringLiteral("单据日期"), "", QStringLiteral("本月")}}),
        "部门 =财务部；单据日期：本月");
}

// FooterAlign 0, 1 and 2 map to three alignment codes for the extra footer line. A footer height
// of 1.5 gives a 1.6 section that is shown and repeated on every page.
TEST_F(RLLayout, ExtraFooterAlignment)
{
    m_info.bEFLVisible = true;
    m_info.bRptFooterRepeatOnPage = true;
    m_info.FooterHeight = 1.5;
    for (const auto& [align, code] : {std::pair {0, 17}, {1, 18}, {2, 20}}) {
        m_info.FooterAlign = align;
        build();
        const ReportSection* f = m_report.reportFooter(0);
        EXPECT_TRUE(f->visible);
        EXPECT_TRUE(f->repeatOnPage);
        EXPECT_DOUBLE_EQ(f->height, 1.6);
        EXPECT_EQ(m_report.findControl("mbExtraFooterLine")->textAlign, code);
    }
}

TEST_F(RLLayout, GridFollowsLinesColoursAndTitleGroups)
{
    build();
    const DetailGrid* g = m_report.detailGrid();
    ASSERT_NE(g, nullptr);
    // Row heights are 2.5 × 9 pixels converted at 96 per inch, with 2.54 cm to the inch. The title
    // row is twice that because DescribeSamples asks for two title rows.
    EXPECT_NEAR(g->titleRowHeight, 2 * 2.5 * 9 * 2.54 / 96, 1e-9);
    EXPECT_NEAR(g->contentRowHeight, 2.5 * 9 * 2.54 / 96, 1e-9);
    EXPECT_TRUE(g->border.visible && g->borderLeft && g->borderBottom);
    EXPECT_EQ(g->alternatingBackColor, QColor(239, 251, 255));
    EXPECT_EQ(g->printAdaptMethod, 3);
    // KeyID is data only: a record-set field but no grid column.
    EXPECT_GE(m_report.recordset().fieldIndex("KeyID"), 0);
    EXPECT_EQ(g->findColumn("KeyID"), nullptr);
    ASSERT_EQ(g->columnCount(), 6);
    // Widths convert the same way: 150 px is 3.96875 cm, kept as 3.97. That width is also written
    // back into the column's UnitWidth.
    EXPECT_NEAR(g->findColumn("TraderName")->width, 3.97, 1e-9); // 150 px
    EXPECT_EQ(g->findColumn("DebitAmt")->contentAlign, 36);
    EXPECT_EQ(g->findColumn("BillCode")->titleAlign, 34);
    ASSERT_EQ(g->titleGroupCount(), 1);
    EXPECT_EQ(g->titleGroup(0)->text, "金额");
    EXPECT_EQ(g->titleGroup(0)->columns, QStringList({"DebitAmt", "CreditAmt"}));
    EXPECT_DOUBLE_EQ(m_info.FindColumn("TraderName")->UnitWidth, 3.97);

    // With the alternating colour off, the grid's alternate rows take the content background, and
    // the border follows ShowBorder.
    m_info.ShowBorder = false;
    m_info.UseAlternateColor = false;
    m_info.ColumnContentBkColor = RLColor(250, 250, 250);
    build();
    EXPECT_FALSE(m_report.detailGrid()->border.visible);
    EXPECT_EQ(m_report.detailGrid()->alternatingBackColor, QColor(250, 250, 250));
}

TEST_F(RLLayout, TitleGroupEdgeCases)
{
    // Separated by another column: only the first run is enclosed.
    m_info.FindColumn("DeptName")->SequNo = 2;
    // DeptName is given the group's SequNo and a GroupIndex between the two amounts, so the
    // grouped columns no longer sit side by side.
    m_info.FindColumn("DeptName")->GroupIndex = 2; // sorts between the group's two columns
    m_info.FindColumn("DebitAmt")->SequNo = 2;
    m_info.FindColumn("CreditAmt")->SequNo = 2;
    m_info.FindColumn("CreditAmt")->GroupIndex = 3;
    // BillCode moves out of the way to place 6, so that the first four grid columns are the ones
    // under test.
    m_info.FindColumn("BillCode")->SequNo = 6;
    build();
    const DetailGrid* g = m_report.detailGrid();
    QStringList order;
    for (int i = 0; i < g->columnCount(); ++i)
        order << g->column(i)->name;
    EXPECT_EQ(order.mid(0, 4), QStringList({"BillDate", "DebitAmt", "DeptName", "CreditAmt"}));
    ASSERT_EQ(g->titleGroupCount(), 1);
    EXPECT_EQ(g->titleGroup(0)->columns, QStringList({"DebitAmt"}));
    // CreditAmt, outside the enclosed run, shows only its own title.
    EXPECT_EQ(g->findColumn("CreditAmt")->title, "贷方");

    // A single visible member: the titles are joined instead.
    m_info.FindColumn("DebitAmt")->Visible = false;
    // Rebuilt with DebitAmt hidden, so CreditAmt is the group's only visible column.
    build();
    EXPECT_EQ(m_report.detailGrid()->titleGroupCount(), 0);
    EXPECT_EQ(m_report.detailGrid()->findColumn("CreditAmt")->title, "金额贷方");
}

// Hiding a column drops it from the grid, but reading the arrangement back leaves its SequNo and
// its 5.5 cm width as they were. Showing it again puts it back third, at that width.
TEST_F(RLLayout, HiddenColumnKeepsItsPlaceAndWidth)
{
    build();
    TRLColumn* trader = m_info.FindColumn("TraderName");
    trader->UnitWidth = 5.5;
    const int sequ = trader->SequNo;
    trader->Visible = false;
    build();
    EXPECT_EQ(m_report.detailGrid()->findColumn("TraderName"), nullptr);
    m_info.ReadBackArrangement(*m_report.detailGrid());
    EXPECT_EQ(trader->SequNo, sequ);
    EXPECT_DOUBLE_EQ(trader->UnitWidth, 5.5);
    trader->Visible = true;
    build();
    m_info.ReadBackArrangement(*m_report.detailGrid());
    EXPECT_EQ(m_report.detailGrid()->columnIndex("TraderName"), 2);
    EXPECT_DOUBLE_EQ(m_report.detailGrid()->findColumn("TraderName")->width, 5.5);
}

// Subtotal gives two groups: group 0 is the grand total with its header hidden, and group 1 groups
// by department.
TEST_F(RLLayout, TotalsOfEachWindowKind)
{
    build(TRLReportInfo::Totals::Subtotal);
    ASSERT_EQ(m_report.groupCount(), 2);
    EXPECT_EQ(m_report.group(0)->name, kRLGrandTotalGroup);
    EXPECT_FALSE(m_report.group(0)->header.visible);
    EXPECT_EQ(m_report.group(1)->byField, "DeptName");
    ASSERT_TRUE(m_report.generate());
    const auto& instances = m_report.groupInstances();
    qint64 subSum = 0;
    for (const auto& inst : instances) {
        // Each department footer shows 小计 first and its debit sum second; those sums are added up
        // to compare with the grand total.
        if (inst.group == 1) {
            EXPECT_EQ(inst.footer[0].text, "小计");
            subSum += inst.footer[1].value.toLongLong();
        }
    }
    const ReportControl* grand = m_report.findControl("SBF_DebitAmt");
    ASSERT_NE(grand, nullptr);
    // The expected total adds raw 12345678 for each of the 60 rows plus 0 + 1 + … + 59 = 1770.
    EXPECT_EQ(grand->summaryValue().toLongLong(), 60LL * 12345678 + 59 * 60 / 2);
    EXPECT_EQ(subSum, grand->summaryValue().toLongLong());
    EXPECT_EQ(grand->alignColumn, "DebitAmt");
    EXPECT_EQ(grand->format, "#,##0.00;;#");
    EXPECT_EQ(m_report.findControl("SumColumn")->text, "合计");

    // A total on a hidden column is left out.
    m_info.FindColumn("CreditAmt")->Visible = false;
    // GrandTotal keeps only the grand total group.
    build(TRLReportInfo::Totals::GrandTotal);
    EXPECT_EQ(m_report.groupCount(), 1);
    EXPECT_EQ(m_report.findControl("SBF_CreditAmt"), nullptr);

    // GroupHeaderOnly hides both footers but keeps the department headers, so the pages show
    // department names and neither total word.
    build(TRLReportInfo::Totals::GroupHeaderOnly);
    ASSERT_EQ(m_report.groupCount(), 2);
    EXPECT_FALSE(m_report.group(0)->footer.visible);
    EXPECT_FALSE(m_report.group(1)->footer.visible);
    EXPECT_TRUE(m_report.group(1)->header.visible);
    auto pages = m_report.paginate();
    QStringList all;
    for (int p = 0; p < pages->pageCount(); ++p)
        all << pages->pageTextList(p);
    EXPECT_FALSE(all.contains("合计"));
    EXPECT_FALSE(all.contains("小计"));
    EXPECT_TRUE(all.contains("销售部"));
}

// Both preview and print go to the printer created here, which captures each job with its title
// and pages; both jobs must have the same page count.
TEST_F(RLLayout, PreviewsPrintsAndExportsADataSet)
{
    m_info.bEFLVisible = true;
    m_info.sExtraFooterLine = QStringLiteral("备注：本表金额单位为人民币元\n审核：");
    build();
    CapturingPrintService printer;
    printer.renderDpi = 50;
    ASSERT_TRUE(m_report.printPreview());
    ASSERT_TRUE(m_report.print());
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(printer.jobs[0].preview);
    EXPECT_EQ(printer.jobs[0].title, "收入明细表");
    EXPECT_EQ(printer.jobs[1].pageCount, printer.jobs[0].pageCount);
    ASSERT_EQ(printer.jobs[0].pages.size(), printer.jobs[0].pageCount);

    auto pages = m_report.paginate();
    const int n = pages->pageCount();
    // The last page shows page n of n and the two-line extra footer; the first page shows the
    // filter line.
    EXPECT_TRUE(pages->pageTextList(n - 1).contains(QStringLiteral("第%1页 / 共%1页").arg(n)));
    EXPECT_TRUE(pages->pageTextList(n - 1).contains(m_info.sExtraFooterLine));
    EXPECT_TRUE(pages->pageTextList(0).contains("部门 = 财务部；单据日期：本月"));

    QTemporaryDir dir;
    // Every export type writes its file. An image export writes one file per page, and
    // imageExportFiles gives their names, of which the first is checked.
    for (ExportType type :
        {ExportType::Excel, ExportType::Text, ExportType::Html, ExportType::Pdf, ExportType::Csv, ExportType::Image}) {
        const QString file = dir.filePath("out." + exportSuffix(type));
        EXPECT_TRUE(m_report.exportDirect(type, file)) << int(type);
        EXPECT_TRUE(QFile::exists(imageExportFiles(file, type == ExportType::Image ? n : 1).first()));
    }
    // None of the print, preview or export steps may show a prompt.
    EXPECT_EQ(m_home.prompt().count(), 0);
    // When the environment variable is set, the first and last pages are rendered and saved into
    // that directory for inspection.
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS")) {
        for (int p : {0, n - 1})
            pages->renderPage(p, 110).save(
                QStringLiteral("%1/rlinfo_page%2.png").arg(qEnvironmentVariable("TARN_KEEP_RENDERS")).arg(p + 1));
    }
}

} // namespace
