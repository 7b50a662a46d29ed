// Generating a report from its layout and records: groups and their totals,
// events, names, data sources, and cutting the result into pages.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"
#include "ValueFormat.h"

using namespace rpt;

namespace {

class Generation : public ::testing::Test {
protected:
    void build(int rows)
    {
        m_rows = SampleRows(rows);
        BuildSampleLayout(m_report);
        m_source = SampleSource(m_rows);
        m_report.setDataSource(m_source.get());
    }
    qint64 debitOf(const QString& dept) const
    {
        qint64 sum = 0;
        for (const SampleRow& r : m_rows)
            sum += r.dept == dept ? r.debitRaw : 0;
        return sum;
    }

    TestHome m_home;
    Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<ReportDataSource> m_source;
};

// Thirty sample rows fall into three departments, so the band rows are the hidden grand-total
// header, then a header and a footer for each department around its records, then the grand-total
// footer: 1 + 3 × 2 + 30 + 1 = 38.
TEST_F(Generation, GroupsCarryExactTotalsInReadingOrder)
{
    build(30);
    ASSERT_TRUE(m_report.generate());
    ASSERT_EQ(m_report.recordset().rowCount(), 30);

    // Grand total header (hidden), then per department: header, its records, footer.
    const auto& rows = m_report.rows();
    ASSERT_EQ(rows.size(), size_t(1 + 3 * 2 + 30 + 1));
    EXPECT_EQ(rows.front().kind, BandRow::GroupHeader);
    EXPECT_EQ(rows.back().kind, BandRow::GroupFooter);

    QStringList headers;
    QList<qint64> subtotals;
    // Only group rows carry an index into groupInstances(). Group 0 is the grand total, so keeping
    // group 1 leaves the three department instances in the order they were printed.
    for (const BandRow& r : rows) {
        if (r.kind == BandRow::Record)
            continue;
        const GroupInstance& inst = m_report.groupInstances()[size_t(r.index)];
        if (inst.group != 1)
            continue;
        if (r.kind == BandRow::GroupHeader)
            headers.append(inst.header[0].text);
        else
            subtotals.append(inst.footer[1].value.toLongLong());
    }
    EXPECT_EQ(headers, QStringList({"财务部", "销售部", "采购部"}));
    ASSERT_EQ(subtotals.size(), 3);
    // Each footer total is checked against debitOf(), which is computed from the sample rows
    // rather than from the report.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(subtotals[i], debitOf(headers[i]));

    const GroupInstance& grand = m_report.groupInstances()[size_t(rows.back().index)];
    // The expectation takes row i's debit to be 12345678 + i raw units. Over 30 rows that gives 30
    // × 12345678 plus 0 + 1 + … + 29 = 435.
    const qint64 total = 30LL * 12345678 + 29 * 30 / 2;
    EXPECT_EQ(grand.footer[1].value.toLongLong(), total);
    EXPECT_EQ(grand.footer[0].text, "合计");
    EXPECT_EQ(grand.footer[1].text, formatMoney(Money::fromRaw(total), "#,##0.00"));
    EXPECT_EQ(grand.footer[2].text, "0.0015"); // fifteen odd rows of 0.0001
}

// The test checks three things: the event order, a running value written into a Currency field
// during each record, and the group totals as seen while a department group ends.
TEST_F(Generation, EventsSeeRecordsAndGroupTotals)
{
    build(12);
    m_report.recordset().addField("Balance", FieldType::Currency, "#,##0.0000");
    m_report.addParameter("Maker", ParameterType::Text);
    QStringList order;
    qint64 running = 0;
    m_report.onInitialize = [&] {
        order << "init";
        m_report.parameterByName("Maker").setAsText(QStringLiteral("张三"));
    };
    m_report.onProcessRecord = [&] {
        // Only the first record is logged. The list then equals {"init", "record"} only if
        // initialise ran exactly once and ran before any record.
        if (order.size() == 1)
            order << "record";
        // Each record adds its raw debit to running, and Balance stores the total so far. Row 11
        // therefore holds the sum of rows 0..11: 12 × 12345678 + 66.
        running += m_report.fieldByName("DebitAmt").asMoney().raw();
        m_report.fieldByName("Balance").setAsMoney(Money::fromRaw(running));
    };
    QList<qint64> seen;
    m_report.onGroupEnd = [&](ReportGroup& g) {
        if (g.name != "GroupSub")
            return;
        // At group end the department's summary box already holds that department's total. It is
        // collected in printing order.
        seen.append(m_report.controlByName("SBS_DebitAmt").summaryValue().toLongLong());
        g.footer.findControl("SumColumn")->setText(QStringLiteral("小计%1").arg(seen.size()));
    };
    ASSERT_TRUE(m_report.generate());

    EXPECT_EQ(order, QStringList({"init", "record"}));
    EXPECT_EQ(m_report.findParameter("Maker")->displayText(), "张三");
    m_report.recordset().setCurrent(11);
    EXPECT_EQ(m_report.findField("Balance").asMoney().raw(), 12LL * 12345678 + 66);
    EXPECT_EQ(seen, QList<qint64>({debitOf("财务部"), debitOf("销售部"), debitOf("采购部")}));
    // The text set while a group ended belongs to that group's footer only.
    QStringList labels;
    for (const GroupInstance& inst : m_report.groupInstances()) {
        if (inst.group == 1)
            labels << inst.footer[0].text;
    }
    EXPECT_EQ(labels, QStringList({"小计1", "小计2", "小计3"}));
    // Every name used above exists, so generating raised no prompt.
    EXPECT_EQ(m_home.prompt().count(), 0);
}

// An unknown field, control or parameter raises one message per name, however often it is used. It
// creates nothing and leaves an empty cell.
TEST_F(Generation, UnknownNamesAreToldOnceAndHarmless)
{
    build(3);
    m_report.insertDetailGrid()->addColumn("Ghost", "幽灵", "NoSuchField", 2);
    ASSERT_TRUE(m_report.generate());
    EXPECT_EQ(m_home.prompt().texts(), QStringList({"报表中没有名为“NoSuchField”的字段。"}));
    EXPECT_EQ(m_report.cellText(*m_report.detailGrid()->findColumn("Ghost"), 0), "");

    m_home.prompt().clear();
    // Three rounds over three unknown names still give only three messages, not nine.
    for (int i = 0; i < 3; ++i) {
        m_report.fieldByName("Nope").setAsString("x");
        m_report.controlByName("sbNope").setText("x");
        m_report.parameterByName("Nope").setAsNumber(1);
    }
    EXPECT_FALSE(m_report.fieldByName("Nope").isValid());
    EXPECT_FALSE(m_report.hasParameter("Nope"));
    EXPECT_EQ(m_report.findControl("sbNope"), nullptr);
    EXPECT_EQ(m_home.prompt().texts(),
        QStringList(
            {"报表中没有名为“Nope”的字段。", "报表中没有名为“sbNope”的部件。", "报表中没有名为“Nope”的参数。"}));
    EXPECT_EQ(m_home.prompt().lastCaption(), "提示");
}

TEST_F(Generation, EmptyResultStillShowsTheGrandTotal)
{
    // With no records the grand-total header and footer still form the two rows, and one page is
    // printed.
    build(0);
    ASSERT_TRUE(m_report.generate());
    ASSERT_EQ(m_report.rows().size(), 2u); // the grand total's header and footer
    auto pages = m_report.paginate();
    ASSERT_EQ(pages->pageCount(), 1);
    const QStringList texts = pages->pageTextList(0);
    EXPECT_TRUE(texts.contains("合计"));
    EXPECT_TRUE(texts.contains("第1页 / 共1页"));
}

// 120 records span several pages. The test checks the page-number text, the repeated column
// titles, and the report header and footer. It also checks that nothing runs into the page footer
// and that the page row ranges together hold every record.
TEST_F(Generation, PagesCarryPageVariablesTitlesAndFooters)
{
    build(120);
    ReportSection* end = m_report.addReportFooter("RLReportFooter");
    end->addStaticBox("sbEnd", QStringLiteral("制表人：王五"));
    auto pages = m_report.paginate();
    const int n = pages->pageCount();
    ASSERT_GT(n, 2);

    // body is the height left for bands above the page footer. The bound below adds the top margin
    // and a small tolerance.
    const double body = m_report.page().contentHeight() - m_report.pageFooter()->height;
    int records = 0;
    for (int p = 0; p < n; ++p) {
        const QStringList texts = pages->pageTextList(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("第%1页 / 共%2页").arg(p + 1).arg(n))) << p;
        EXPECT_TRUE(texts.contains("单据编号")) << "column titles on every page";
        EXPECT_TRUE(texts.contains("金额"));
        EXPECT_EQ(texts.contains("收入明细表"), p == 0) << "report header only on the first page";
        EXPECT_EQ(texts.contains("制表人：王五"), p == n - 1) << "report footer only at the end";
        // Everything drawn lies inside the paper and above the page footer.
        for (const auto& t : pages->pageTexts(p)) {
            // The page-number text lies in the page footer, so it is exempt from the bound.
            if (t.text.startsWith("第"))
                continue;
            EXPECT_LE(t.rect.bottom(), m_report.page().topMargin + body + 1e-6) << t.text.toStdString();
        }
        // rowRange gives a half-open [first, last) span of band rows, so last - 1 is the page's
        // final row.
        const auto [first, last] = pages->rowRange(p);
        for (int r = first; r < last; ++r)
            records += m_report.rows()[size_t(r)].kind == BandRow::Record ? 1 : 0;
        // A group header never ends a page.
        if (p < n - 1) {
            EXPECT_NE(m_report.rows()[size_t(last - 1)].kind, BandRow::GroupHeader);
        }
    }
    EXPECT_EQ(records, 120);

    // Repeating the report header puts the title on every page.
    m_report.reportHeader(0)->repeatOnPage = true;
    auto again = m_report.paginate();
    for (int p = 0; p < again->pageCount(); ++p)
        EXPECT_TRUE(again->pageTextList(p).contains("收入明细表"));
    EXPECT_GE(again->pageCount(), n);
}

// One expected outcome for a printAdaptMethod value, applied to ten 3 cm columns and 60 rows.
struct AdaptCase {
    int method;
    // Expected number of horizontal slices the grid is cut into.
    int slices;
    // Expected number of lines the first page's columns are laid out on.
    int lines;
    QList<int> firstSliceColumns; // indices of the grid columns on the first page
    // Whether the page's font must scale below 1 for the columns to fit.
    bool shrinks;
};

class PrintAdaptMethods : public ::testing::TestWithParam<AdaptCase> { };

// The cases show what each method gives. Method 1 keeps five columns and drops the rest. Method 2
// wraps them onto two lines. Method 3 fits all ten by shrinking the font. Methods 5 and 7 cut the
// grid into two or three slices, and method 7 repeats C0 on each slice.
TEST_P(PrintAdaptMethods, FitWideGridsToThePage)
{
    const AdaptCase c = GetParam();
    TestHome home;
    Report report;
    report.recordset().addField("V", FieldType::Integer);
    DetailGrid* grid = report.insertDetailGrid();
    for (int i = 0; i < 10; ++i)
        grid->addColumn(QStringLiteral("C%1").arg(i), QStringLiteral("列%1").arg(i), "V", 3.0);
    grid->printAdaptMethod = c.method;
    for (int i = 0; i < 60; ++i)
        report.recordset().setValue(report.recordset().appendRow(), 0, i);
    auto pages = report.paginate();
    ASSERT_EQ(pages->sliceCount(), c.slices);
    QList<int> first;
    int lines = 1;
    for (const auto& pc : pages->columnsOfPage(0)) {
        if (pc.line == 0)
            first.append(grid->columnIndex(pc.column->name));
        lines = std::max(lines, pc.line + 1);
    }
    EXPECT_EQ(first, c.firstSliceColumns);
    EXPECT_EQ(lines, c.lines);
    double width = 0;
    for (const auto& pc : pages->columnsOfPage(0))
        width = std::max(width, pc.x + pc.width);
    EXPECT_LE(width, report.page().contentWidth() + 1e-9);
    EXPECT_EQ(pages->fontScale() < 1.0, c.shrinks);
    // Every vertical page is printed once per slice, so the page count is a whole multiple of the
    // slice count.
    EXPECT_EQ(pages->pageCount() % c.slices, 0);
    if (c.method == 7) {
        for (int p = 0; p < c.slices; ++p)
            EXPECT_EQ(pages->columnsOfPage(p).first().column->name, "C0") << "locked column repeated";
    }
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS")) {
        for (int p = 0; p < std::min(2, pages->pageCount()); ++p)
            pages->renderPage(p, 60).save(QStringLiteral("%1/adapt%2_page%3.png")
                                              .arg(qEnvironmentVariable("TARN_KEEP_RENDERS"))
                                              .arg(c.method)
                                              .arg(p + 1));
    }
    // Every column appears somewhere unless the method discards.
    QSet<QString> all;
    for (int p = 0; p < pages->sliceCount(); ++p)
        for (const auto& pc : pages->columnsOfPage(p))
            all.insert(pc.column->name);
    EXPECT_EQ(all.size(), c.method == 1 ? 5 : 10);
}

INSTANTIATE_TEST_SUITE_P(Methods, PrintAdaptMethods,
    ::testing::Values(AdaptCase {1, 1, 1, {0, 1, 2, 3, 4}, false}, AdaptCase {2, 1, 2, {0, 1, 2, 3, 4}, false},
        AdaptCase {3, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true}, AdaptCase {5, 2, 1, {0, 1, 2, 3, 4}, false},
        AdaptCase {7, 3, 1, {0, 1, 2, 3, 4}, false}),
    CaseIndexName());

// Dropping columns and shrinking the font keep one line per record, so methods 1 and 3 give equal
// page counts. Wrapping takes two lines per record and so needs nearly twice as many pages.
TEST(PrintAdapt, WrappedRowsTakeMorePagesThanDiscarded)
{
    TestHome home;
    auto pagesFor = [](int method) {
        Report report;
        report.recordset().addField("V", FieldType::Integer);
        DetailGrid* grid = report.insertDetailGrid();
        for (int i = 0; i < 10; ++i)
            grid->addColumn(QStringLiteral("C%1").arg(i), "t", "V", 3.0);
        grid->printAdaptMethod = method;
        for (int i = 0; i < 200; ++i)
            report.recordset().appendRow();
        return report.paginate()->pageCount();
    };
    const int discard = pagesFor(1), wrap = pagesFor(2), fit = pagesFor(3);
    EXPECT_EQ(discard, fit);
    EXPECT_GE(wrap, 2 * discard - 1);
}

// A report declares amounts as numbers or as Currency; fed by a query, an
// amount column shows in yuan either way, an alias once it is declared.
TEST(DataSources, QueryAmountsShowInYuan)
{
    TestHome home;
    // A named in-memory connection lets the test remove it afterwards without touching the default
    // connection.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rpt_alias");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("create table M (KeyID integer, Amt integer)"));
        ASSERT_TRUE(q.exec("insert into M values (1, 100000), (2, 25000)"));
        // The same sum, 100000 + 25000 = 125000 raw units, is read under three aliases. Declared
        // Currency, Raw shows 125000 ten-thousandths as 12.50.
        const QString sql = "select sum(Amt) as Total, sum(Amt) as SumAmt, sum(Amt) as Raw, count(*) as N from M";
        auto generate = [&](const ColumnTypes& types) {
            Report report;
            for (const char* name : {"Total", "SumAmt", "N"})
                report.recordset().addField(name, FieldType::Float, "#,##0.00");
            report.recordset().addField("Raw", FieldType::Currency, "#,##0.00");
            QSqlQuery query(db);
            query.prepare(sql);
            SqlQueryDataSource source(&query, types);
            report.setDataSource(&source);
            QStringList texts;
            if (!report.generate() || report.recordset().rowCount() != 1)
                return texts;
            for (const char* name : {"Total", "SumAmt", "Raw", "N"})
                texts << report.recordset().text(0, report.recordset().fieldIndex(name));
            return texts;
        };
        // The column kind is declared as "total" yet applies to the alias Total, turning its
        // 125000 into 12.50. N is a plain count, shown as 2.00 under the Float picture.
        EXPECT_EQ(generate({{"total", ColumnKind::Amount}}), QStringList({"12.50", "12.50", "12.50", "2.00"}));
        EXPECT_EQ(generate({}), QStringList({"125,000.00", "12.50", "12.50", "2.00"}))
            << "undeclared, the alias is a plain integer of ten-thousandths";
    }
    // The queries were destroyed with the inner block. Dropping the last handle before
    // removeDatabase keeps Qt from reporting the connection as still in use.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("rpt_alias");
}

TEST(DataSources, QueryModelAndCodeFillTheRecordSet)
{
    TestHome home;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rpt_source");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("create table M (KeyID integer, BillDate text, Amt integer, Note text)"));
        ASSERT_TRUE(q.exec("insert into M values (1,'2024-01-31',12345678,'甲'),(2,'2024-02-29',1,'乙')"));
        Report report;
        // The field "amt" receives the query's Amt column, so 12345678 shows as 1,234.5678.
        // Computed has no matching column and stays null.
        report.recordset().addField("amt", FieldType::Currency, "#,##0.0000");
        report.recordset().addField("BillDate", FieldType::DateTime, "yyyy-MM-dd");
        report.recordset().addField("Computed", FieldType::String);

        // An inactive query is run for the report and finished afterwards.
        QSqlQuery inactive(db);
        inactive.prepare("select KeyID, BillDate, Amt, Note from M order by KeyID");
        SqlQueryDataSource fromSql(&inactive);
        report.setDataSource(&fromSql);
        ASSERT_TRUE(report.generate());
        ASSERT_EQ(report.recordset().rowCount(), 2);
        EXPECT_EQ(report.recordset().text(0, 0), "1,234.5678");
        EXPECT_EQ(report.recordset().value(1, 1), QVariant(QDate(2024, 2, 29)));
        EXPECT_TRUE(report.recordset().value(0, 2).isNull());
        EXPECT_FALSE(inactive.isActive());

        // An open query is read from its first row and left where it was.
        QSqlQuery open(db);
        // The query is advanced to its second row before use. at() == 1 afterwards shows that both
        // rows were read and the position was restored.
        ASSERT_TRUE(open.exec("select Amt from M order by KeyID"));
        ASSERT_TRUE(open.next());
        ASSERT_TRUE(open.next());
        SqlQueryDataSource fromOpen(&open);
        report.setDataSource(&fromOpen);
        ASSERT_TRUE(report.generate());
        EXPECT_EQ(report.recordset().rowCount(), 2);
        EXPECT_EQ(open.at(), 1);

        // A failing statement is told and nothing is generated.
        QSqlQuery broken(db);
        broken.prepare("select nothing from Missing");
        SqlQueryDataSource fromBroken(&broken);
        report.setDataSource(&fromBroken);
        // The failing prepare is reported through the prompt, and generate returns false.
        EXPECT_FALSE(report.generate());
        EXPECT_TRUE(home.prompt().lastText().startsWith("读取报表数据失败"));

        // Unset model cells stay empty. Row 0 supplies only Amt (50000 → 5.0000) and row 1 only
        // the date text.
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({"Amt", "BillDate"});
        model.setData(model.index(0, 0), 50000);
        model.setData(model.index(1, 1), "2024-05-06");
        ItemModelDataSource fromModel(&model);
        report.setDataSource(&fromModel);
        ASSERT_TRUE(report.generate());
        EXPECT_EQ(report.recordset().text(0, 0), "5.0000");
        EXPECT_EQ(report.recordset().text(1, 1), "2024-05-06");
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("rpt_source");
}

TEST(PageImage, RendersChineseTextInTheCjkFont)
{
    TestHome home;
    Report report;
    auto rows = SampleRows(8);
    BuildSampleLayout(report);
    auto source = SampleSource(rows);
    report.setDataSource(source.get());
    auto pages = report.paginate();
    const QImage image = pages->renderPage(0, 96);
    ASSERT_FALSE(image.isNull());
    // The title is drawn: dark pixels in the band where the header sits.
    const int top = qRound(report.page().topMargin / 2.54 * 96), bottom = top + qRound(1.2 / 2.54 * 96);
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    // A pixel counts as dark when its gray value is below 100. More than 200 of them means the
    // title glyphs were actually drawn.
    EXPECT_GT(dark, 200);
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS"))
        image.save(qEnvironmentVariable("TARN_KEEP_RENDERS") + "/generation_page1.png");
}

} // namespace
