// Printing and exporting list windows on the sample company: the preview lays
// out the pages the PDF export writes, inside the sheet, with the displayed
// column widths and the exact characters; cells print as the grid shows them;
// spreadsheets get date cells; the file dialog proposes the window's title.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>
#include <gtest/gtest.h>

#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListGridForm.h"
#include "MWFundPub.h"
#include "MasterDataWindows.h"
#include "PrintProbe.h"
#include "QtPrinters.h"
#include "QtPrinting.h"
#include "Report.h"
#include "ReportPages.h"
#include "TestHome.h"
#include "ZipEntries.h"

namespace {

constexpr int kDpi = 50; // pages are compared as images at this resolution

class ListPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2027, 1, 5));
        home.openSample("VexaFund_T");
        RegisterMasterDataWindows();
    }
    void TearDown() override
    {
        for (TListGridForm* w : m_open) {
            if (w)
                w->close();
        }
        // Closed list windows delete themselves later: let them go now.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens a list window at a size where its grid spreads its columns.
    TListGridForm* openList(const QString& className, bool showAll)
    {
        auto* w = qobject_cast<TListGridForm*>(OpenListChild(className));
        if (!w)
            return nullptr;
        m_open << w;
        w->resize(1000, 520);
        w->show();
        QApplication::processEvents();
        if (showAll) {
            w->ckbShowAll->setChecked(true);
            w->ckbShowAllClick();
            QApplication::processEvents();
        }
        return w;
    }
    QString file(const QString& name) const { return home.path() + '/' + name; }
    QString exportFile(TListGridForm* w, int type, const QString& name)
    {
        const QString path = file(name);
        home.prompt().answerText(path);
        w->ExportClick(type);
        EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
        return path;
    }
    static QString radicalsIn(const QString& text)
    {
        QString found;
        for (QChar c : text) {
            if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
                found += c;
        }
        return found;
    }

    TestHome home;
    QList<QPointer<TListGridForm>> m_open;
};

struct PreviewCase {
    const char* window;
    bool showAll;
    const char* title;
    QStringList mustShow; // words of the pages, exactly as on screen
};
void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.window << (c.showAll ? " (全部显示)" : "");
}

class ListPreview : public ListPrinting, public ::testing::WithParamInterface<PreviewCase> { };

TEST_P(ListPreview, PreviewLaysOutThePagesOfThePdfExportInsideTheSheet)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    const PreviewCase& c = GetParam();
    TListGridForm* w = openList(QString::fromUtf8(c.window), c.showAll);
    ASSERT_NE(w, nullptr);

    QtPrintService service; // the real preview dialog
    SetPrintService(&service);
    QImage shot;
    const QString previewPdf = file("preview.pdf");
    const bool shown = CapturePreviewPdf([&] { w->ItemPreviewClick(); }, previewPdf, &shot);
    SetPrintService(nullptr);
    ASSERT_TRUE(shown);
    if (qEnvironmentVariableIsSet("TARN_SHOT_DIR"))
        shot.save(qEnvironmentVariable("TARN_SHOT_DIR") + "/preview-" + w->objectName() + ".png");
    const QString exportPdf = exportFile(w, 5, "export.pdf");

    const PdfContent preview = ReadPdfWords(previewPdf);
    ASSERT_FALSE(preview.pages.isEmpty());
    // The same sheets with the same pictures on them, everything inside the margins.
    const QList<QImage> previewPages = RasterizePdf(previewPdf, kDpi), exportPages = RasterizePdf(exportPdf, kDpi);
    const rpt::PageSetup& page = w->Report->page();
    const QSizeF sheet = page.paperSizeCm();
    ExpectSameSheetsInsideMargins(previewPages, exportPages,
        QRectF(QPointF(page.leftMargin, page.topMargin),
            QPointF(sheet.width() - page.rightMargin, sheet.height() - page.bottomMargin)),
        kDpi);

    // The last columns and the total row are on paper.
    QString all;
    for (int p = 0; p < preview.pages.size(); ++p)
        all += preview.text(p) + '\n';
    EXPECT_TRUE(preview.text(0).startsWith(QString::fromUtf8(c.title))) << preview.text(0).toStdString();
    for (const QString& s : c.mustShow)
        EXPECT_TRUE(all.contains(s)) << s.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ListPreview,
    ::testing::Values(
        PreviewCase {"TListFundViewForm", false, "资金展望", {"日期", "余额", "说明", "当前资金余额", "合计"}},
        PreviewCase {
            "TListAccountForm", true, "资金账户", {"账户名称", "期初余额", "暂停使用", "农行一般户（已销户）", "×"}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.window + 1); });

// What one copies or searches out of a list's PDF is the text shown, not
// look-alike radicals ("资⾦账⼾", "第1⻚").
TEST_F(ListPrinting, PdfTextIsTheTextShown)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    const struct {
        const char* window;
        const char* title;
        QStringList words;
    } cases[]
        = {{"TListAccountForm", "资金账户", {"账户类别", "账户名称", "银行账号", "期初余额", "库存现金", "工行基本户"}},
            {"TListFundViewForm", "资金展望", {"单据编号", "单据名称", "流入金额", "余额", "当前资金余额", "合计"}}};
    for (const auto& c : cases) {
        TListGridForm* w = openList(QString::fromUtf8(c.window), false);
        ASSERT_NE(w, nullptr);
        const PdfContent pdf = ReadPdfWords(exportFile(w, 5, QString::fromUtf8(c.window) + ".pdf"));
        ASSERT_FALSE(pdf.pages.isEmpty());
        QString all;
        for (int p = 0; p < pdf.pages.size(); ++p)
            all += pdf.text(p) + '\n';
        EXPECT_EQ(radicalsIn(all), QString()) << c.window;
        EXPECT_TRUE(pdf.text(0).startsWith(QString::fromUtf8(c.title) + ' ')) << pdf.text(0).toStdString();
        EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("第1页 / 共%1页").arg(pdf.pages.size())))
            << pdf.text(0).toStdString();
        for (const QString& word : c.words)
            EXPECT_TRUE(all.contains(word)) << c.window << ": " << word.toStdString();
    }
}

// The printed columns are as wide as the grid shows them (pixels converted to
// centimetres, two decimals); the widths follow the window, not the design.
TEST_F(ListPrinting, PrintedColumnsTakeTheDisplayedWidths)
{
    TListGridForm* w = openList("TListAccountForm", true);
    ASSERT_NE(w, nullptr);
    for (int width : {700, 1300}) {
        w->resize(width, 520);
        QApplication::processEvents();
        w->PrepareReport(*w->Report);
        const rpt::DetailGrid* grid = w->Report->detailGrid();
        ASSERT_NE(grid, nullptr);
        int k = 0;
        for (int i = 0; i < w->DBGridList->columnCount(); ++i) {
            if (!w->DBGridList->column(i)->isVisible())
                continue;
            ASSERT_LT(k, grid->columnCount());
            const double expected = std::round(rpt::pixelsToCm(w->DBGridList->columnWidth(i)) * 100) / 100;
            EXPECT_DOUBLE_EQ(grid->column(k)->width, expected) << width << ' ' << grid->column(k)->title.toStdString();
            ++k;
        }
        EXPECT_EQ(k, grid->columnCount());
    }
}

// "暂停使用" shows "×" for a closed account and nothing otherwise: so do the
// printed page and every export.
TEST_F(ListPrinting, ClosedPrintsAndExportsAsTheGridShowsIt)
{
    TListGridForm* w = openList("TListAccountForm", true);
    ASSERT_NE(w, nullptr);
    DataSet* ds = w->qryList;
    ASSERT_TRUE(ds->locate("Name", QStringLiteral("农行一般户（已销户）")));
    ASSERT_EQ(ds->field("Closed")->displayText(), "×");

    w->PrepareReport(*w->Report);
    auto pages = w->Report->paginate();
    ASSERT_TRUE(pages);
    const rpt::DetailGrid* grid = w->Report->detailGrid();
    const rpt::GridColumn* closed = nullptr;
    for (int i = 0; i < grid->columnCount(); ++i) {
        if (grid->column(i)->name == "Closed")
            closed = grid->column(i);
    }
    ASSERT_NE(closed, nullptr);
    for (int r = 0; r < ds->recordCount(); ++r)
        EXPECT_EQ(w->Report->cellText(*closed, r), ds->field("Closed")->displayTextAt(r)) << r;
    const QStringList texts = pages->pageTextList(0);
    EXPECT_EQ(texts.count("×"), 1);
    EXPECT_FALSE(texts.contains("1")) << "no flag value on paper";

    const QString csv = exportFile(w, 6, "accounts.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), ds->recordCount() + 1);
    EXPECT_TRUE(lines[0].endsWith(",暂停使用"));
    for (const QString& line : lines.mid(1))
        EXPECT_TRUE(line.contains("农行一般户（已销户）") ? line.endsWith(",×") : line.endsWith(','))
            << line.toStdString();

    const auto zip = ReadZipEntries(exportFile(w, 1, "accounts.xlsx"));
    const QString strings = QString::fromUtf8(zip["xl/sharedStrings.xml"]);
    EXPECT_TRUE(strings.contains("<t>×</t>")) << strings.left(400).toStdString();
}

// Dates go to spreadsheets as date cells (a day number with a date format), not text.
TEST_F(ListPrinting, ExcelDatesAreDateCells)
{
    TListGridForm* w = openList("TListFundViewForm", false);
    ASSERT_NE(w, nullptr);
    DataSet* ds = w->qryList;
    QDate date;
    for (int r = 0; r < ds->recordCount() && !date.isValid(); ++r) {
        const QDate d = ds->field("DueDate")->valueAt(r).toDate();
        if (d.isValid() && d != QDate(1900, 1, 1))
            date = d;
    }
    ASSERT_TRUE(date.isValid());
    const auto zip = ReadZipEntries(exportFile(w, 1, "outlook.xlsx"));
    const QString sheet = QString::fromUtf8(zip["xl/worksheets/sheet1.xml"]);
    const QString strings = QString::fromUtf8(zip["xl/sharedStrings.xml"]);
    const QString styles = QString::fromUtf8(zip["xl/styles.xml"]);
    const int serial = int(QDate(1899, 12, 30).daysTo(date));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<c r=\"A\\d+\" s=\"\\d+\"><v>%1</v></c>").arg(serial))
                    .match(sheet)
                    .hasMatch())
        << sheet.left(2000).toStdString();
    EXPECT_FALSE(strings.contains(date.toString(Qt::ISODate)));
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy-mm-dd\""));
}

// The file dialog proposes the window's title as the name, in a folder that exists.
TEST_F(ListPrinting, ExportProposesTheWindowTitleInAnExistingFolder)
{
    TListGridForm* w = openList("TListFundViewForm", false);
    ASSERT_NE(w, nullptr);
    const struct {
        int type;
        const char* name;
    } cases[] = {{1, "资金展望.xlsx"}, {5, "资金展望.pdf"}, {6, "资金展望.csv"}};
    for (const auto& c : cases) {
        home.prompt().clear();
        home.prompt().answerCancel();
        w->ExportClick(c.type);
        ASSERT_EQ(home.prompt().count(), 1);
        const QFileInfo proposed(home.prompt().requests().first().value);
        EXPECT_EQ(proposed.fileName(), QString::fromUtf8(c.name));
        EXPECT_TRUE(proposed.dir().exists()) << proposed.filePath().toStdString();
    }
}

} // namespace
