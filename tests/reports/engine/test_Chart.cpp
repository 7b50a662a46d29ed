// Charts: the categories kept for a readable picture, the bars on the right
// side of zero, and a chart box under a report's table on its pages and in
// the exports that take pictures (and left out of those that do not).
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ReportChart.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"
#include "ZipEntries.h"

using namespace rpt;

namespace {

// Builds a chart titled 收支对比 with the series 收入 and 支出. The footer tests look for these texts on
// pages and in exports.
ChartData TwoSeries(const QStringList& categories, const QList<double>& a, const QList<double>& b)
{
    ChartData c;
    c.title = QStringLiteral("收支对比");
    c.categories = categories;
    c.series = {{QStringLiteral("收入"), a, false}, {QStringLiteral("支出"), b, false}};
    return c;
}

// Returns empty when the file cannot be opened, so a missing export fails the content checks.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Chart, KeepsTheLargestCategoriesInOrderAndSumsTheRest)
{
    // Per category the two series hold 甲 (1, 0), 乙 (50, 0), 丙 (-70, 5), 丁 (2, 1) and 戊 (30, 0).
    const ChartData all = TwoSeries({"甲", "乙", "丙", "丁", "戊"}, {1, 50, -70, 2, 30}, {0, 0, 5, 1, 0});
    struct Case {
        int keep;
        QStringList categories;
        QList<double> first, second;
    };
    // keep includes the 其他 slot. keep = 4 keeps three categories in their original order and sums
    // the rest per series: 甲 + 丁 gives 1 + 2 = 3 and 0 + 1 = 1. keep = 2 keeps 丙 and sums 1 + 50 +
    // 2 + 30 = 83 and 0 + 0 + 1 + 0 = 1. A keep of five or more leaves all five categories.
    const Case cases[] = {
        {5, {"甲", "乙", "丙", "丁", "戊"}, {1, 50, -70, 2, 30}, {0, 0, 5, 1, 0}},
        {9, {"甲", "乙", "丙", "丁", "戊"}, {1, 50, -70, 2, 30}, {0, 0, 5, 1, 0}},
        // Magnitude counts: 丙 (-70, 5) is the largest; 甲 and 丁 go to "其他".
        {4, {"乙", "丙", "戊", "其他"}, {50, -70, 30, 3}, {0, 5, 0, 1}},
        {2, {"丙", "其他"}, {-70, 83}, {5, 1}},
    };
    for (const Case& c : cases) {
        const ChartData kept = KeepLargestCategories(all, c.keep, QStringLiteral("其他"));
        EXPECT_EQ(kept.categories, c.categories) << c.keep;
        ASSERT_EQ(kept.series.size(), 2);
        EXPECT_EQ(kept.series[0].values, c.first) << c.keep;
        EXPECT_EQ(kept.series[1].values, c.second) << c.keep;
        // Folding categories must not reorder or rename the series.
        EXPECT_EQ(kept.series[1].name, QStringLiteral("支出"));
    }
}

TEST(Chart, APositiveBarRisesAndANegativeOneHangsBelowZero)
{
    ChartData chart;
    chart.categories = {"左", "右"};
    chart.series = {{QStringLiteral("净额"), {100, -100}, false}};
    // The two values are equal and opposite, so the left bar must rise above zero, the right one
    // must hang below it, and both must be equally tall.
    const QImage image = RenderChartImage(chart, 10, 8, 96);
    const QRgb bar = qRgb(0x4E, 0x79, 0xA7); // the first series' colour
    // Rows where a half is crossed by a wide run of bar pixels (the legend's
    // swatch is narrow).
    int leftTop = image.height(), leftBottom = -1, rightTop = image.height(), rightBottom = -1;
    // A row counts for a half only with more than 30 exactly matching pixels. Top and bottom then
    // track the first and last such rows per half.
    for (int y = 0; y < image.height(); ++y) {
        int left = 0, right = 0;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == bar)
                ++(x < image.width() / 2 ? left : right);
        if (left > 30) {
            leftTop = std::min(leftTop, y);
            leftBottom = std::max(leftBottom, y);
        }
        if (right > 30) {
            rightTop = std::min(rightTop, y);
            rightBottom = std::max(rightBottom, y);
        }
    }
    ASSERT_GE(leftBottom, 0);
    ASSERT_GE(rightBottom, 0);
    EXPECT_LT(leftTop, image.height() / 2);
    EXPECT_GT(rightBottom, image.height() / 2);
    // The bars may leave up to two pixels between them at the zero line.
    EXPECT_LE(leftBottom, rightTop + 2) << "the positive bar ends where the negative one starts: at zero";
    EXPECT_NEAR(leftBottom - leftTop, rightBottom - rightTop, 3) << "equal magnitudes, equal heights";
}

TEST(Chart, AnEmptyChartSaysSo)
{
    QStringList texts;
    // A null painter with a text callback collects the drawn texts in order. With no categories
    // and no series, only the title and the empty-data message come out.
    PaintChart(nullptr, QRectF(0, 0, 400, 300), 96, ChartData {QStringLiteral("走势"), {}, {}},
        [&](const QRectF&, const QString& s) { texts << s; });
    EXPECT_EQ(texts, (QStringList {"走势", "没有可以绘制的数据"}));
}

class ChartFooter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The report is generated before the footer is added. The print-only footer's height of
        // 8.5 holds the 8-high chart box below its 0.5 top offset.
        m_rows = SampleRows(12);
        BuildSampleLayout(m_report);
        m_source = SampleSource(m_rows);
        m_report.setDataSource(m_source.get());
        ASSERT_TRUE(m_report.generate());
        ReportSection* footer = m_report.addReportFooter(QStringLiteral("ChartFooter"));
        footer->printOnly = true;
        footer->height = 8.5;
        ReportControl* box = footer->addChartBox(QStringLiteral("Chart"),
            std::make_shared<const ChartData>(TwoSeries({"销售部", "工程部"}, {1200.5, 300}, {400, 950})));
        box->top = 0.5;
        // The chart spans the page's content width at a height of 8, which makes the exported
        // picture wider than tall.
        box->width = m_report.page().contentWidth();
        box->height = 8;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    TestHome m_home;
    QTemporaryDir m_dir;
    Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<ReportDataSource> m_source;
};

TEST_F(ChartFooter, PrintsUnderTheTableWithItsTitleLegendAndCategories)
{
    const auto pages = m_report.paginate();
    // The chart's title, legend, categories and unit caption must all be among the last page's
    // texts.
    const QStringList last = pages->pageTextList(pages->pageCount() - 1);
    for (const char* text : {"收支对比", "收入", "支出", "销售部", "工程部", "单位：元"})
        EXPECT_TRUE(last.contains(QString::fromUtf8(text))) << text;
    // The chart comes after the last row of the table.
    const auto drawn = pages->pageTexts(pages->pageCount() - 1);
    // tableBottom comes from the last sample row's bill code and chartTop from the chart title,
    // both on the last page.
    double tableBottom = 0, chartTop = 1e9;
    for (const auto& t : drawn) {
        if (t.text == m_rows.last().code)
            tableBottom = t.rect.bottom();
        if (t.text == QStringLiteral("收支对比"))
            chartTop = t.rect.top();
    }
    EXPECT_GT(chartTop, tableBottom);
}

TEST_F(ChartFooter, GoesIntoHtmlAndExcelAsAPictureAndStaysOutOfText)
{
    ASSERT_TRUE(m_report.exportDirect(ExportType::Html, path("r.htm")));
    const QString html = QString::fromUtf8(ReadAll(path("r.htm")));
    const qsizetype at = html.indexOf(QStringLiteral("data:image/png;base64,"));
    ASSERT_GE(at, 0);
    // 22 is the length of the prefix data:image/png;base64, and the payload runs to the
    // attribute's closing quote.
    const qsizetype start = at + 22, end = html.indexOf('"', start);
    const QImage picture = QImage::fromData(QByteArray::fromBase64(html.mid(start, end - start).toLatin1()), "PNG");
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), picture.height());

    ASSERT_TRUE(m_report.exportDirect(ExportType::Excel, path("r.xlsx")));
    const auto zip = ReadZipEntries(path("r.xlsx"));
    // In the .xlsx the chart is stored as the first media member.
    ASSERT_TRUE(zip.contains("xl/media/image1.png"));
    EXPECT_FALSE(QImage::fromData(zip.value("xl/media/image1.png"), "PNG").isNull());

    // Text and CSV carry no pictures, so the chart title must not appear in them at all.
    for (ExportType t : {ExportType::Text, ExportType::Csv}) {
        const QString file = path(t == ExportType::Csv ? "r.csv" : "r.txt");
        ASSERT_TRUE(m_report.exportDirect(t, file));
        EXPECT_FALSE(QString::fromUtf8(ReadAll(file)).contains(QStringLiteral("收支对比"))) << file.toStdString();
    }
}

// The program's own font may be one that shares a glyph between an ideograph
// and its Kangxi radical (Noto Sans CJK: 支 and ⽀, 入 and ⼊, 工 and ⼯): the
// chart's words in a PDF still read back as the characters shown.
TEST_F(ChartFooter, ItsWordsInAPdfReadBackAsTheCharactersShown)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    // The application font is swapped only when that family is installed. It is restored before
    // any assertion, so a failed export cannot leave it changed for later tests.
    const QFont before = QGuiApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")))
        QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    const bool written = m_report.exportDirect(ExportType::Pdf, path("chart.pdf"));
    QGuiApplication::setFont(before);
    ASSERT_TRUE(written);
    QProcess p;
    p.start("pdftotext", {path("chart.pdf"), "-"});
    // The - argument sends the text to stdout; up to one minute is allowed.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* word : {"收支对比", "收入", "支出", "销售部", "工程部", "单位：元"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    QString radicals;
    // 0x2E80 to 0x2FDF spans the CJK Radicals Supplement and Kangxi Radicals blocks.
    for (QChar c : text) {
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            radicals += c;
    }
    EXPECT_EQ(radicals, QString()) << text.toStdString();
}
