// Every export format, opened and read back: the .xlsx unzipped and its sheet
// XML read, the PDF turned into text and images by poppler, CSV bytes, HTML,
// text and PNG pages; file names asked through the prompt service; failures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "AppPaths.h"
#include "QtPrinters.h"
#include "ReportExport.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"
#include "ValueFormat.h"
#include "ZipEntries.h"

using namespace rpt;

namespace {

// Text copied or searched out of a PDF must be the characters shown: some CJK
// fonts give look-alike radicals (金 as U+2FA6 "⾦") instead.
QString radicalsIn(const QString& text)
{
    // Collects every character in the CJK Radicals Supplement and Kangxi Radicals blocks, so a
    // failure shows which look-alikes appeared; empty means none.
    QString found;
    for (QChar c : text) {
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            found += c;
    }
    return found;
}

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 45 rows run past one page, which the page-break and permission checks assert. They also
        // fix the totals used below: debit 45 × 12345678 + (0 + … + 44) = 45 × 12345678 + 990 raw,
        // and credit 22 × 1 raw.
        m_rows = SampleRows(45);
        BuildSampleLayout(m_report);
        m_source = SampleSource(m_rows);
        m_report.setDataSource(m_source.get());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs a poppler tool; empty when it is not installed.
    static QByteArray run(const QString& tool, const QStringList& args, bool* found)
    {
        *found = !QStandardPaths::findExecutable(tool).isEmpty();
        if (!*found)
            return {};
        // Only stdout is returned, after waiting up to a minute.
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(60000);
        return p.readAllStandardOutput();
    }

    TestHome m_home;
    QTemporaryDir m_dir;
    Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<ReportDataSource> m_source;
};

TEST_F(Export, ExcelHasTypedCellsMergedTitlesAndExactAmounts)
{
    const QString file = path("收入明细.xlsx");
    ASSERT_TRUE(m_report.exportDirect(ExportType::Excel, file));
    // The .xlsx is unzipped with ReadZipEntries, and its XML parts are checked as plain text.
    const auto zip = ReadZipEntries(file);
    ASSERT_TRUE(zip.contains("xl/worksheets/sheet1.xml"));
    const QString sheet = QString::fromUtf8(zip["xl/worksheets/sheet1.xml"]);
    const QString strings = QString::fromUtf8(zip["xl/sharedStrings.xml"]);
    const QString styles = QString::fromUtf8(zip["xl/styles.xml"]);

    // Row 1 is the title; rows 2-3 the two title rows: "金额" merged over E:F,
    // the other titles merged down over both rows.
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:F1\"/>"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"E2:F2\"/>"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A2:A3\"/>"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"D2:D3\"/>"));
    for (const char* text : {"收入明细表", "金额", "借方", "贷方", "合计", "小计", "财务部", "北京华联商贸有限公司"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;

    // The first record: a date serial, and the amount exactly as stored.
    const int serial = int(QDate(1899, 12, 30).daysTo(m_rows[0].date));
    // A spreadsheet date serial counts days from 1899-12-30; for the first row's date that is
    // 45352. The style index is left open.
    const QRegularExpression dateCell(QStringLiteral("<c r=\"A5\" s=\"(\\d+)\"><v>%1</v></c>").arg(serial));
    EXPECT_TRUE(dateCell.match(sheet).hasMatch()) << sheet.left(3000).toStdString();
    // Raw 12345678 must be written with all four decimals as 1234.5678, although the display
    // format shows two. The next row's 12345679 becomes 1234.5679.
    EXPECT_TRUE(sheet.contains("<c r=\"E5\" s=\"") && sheet.contains("<v>1234.5678</v>"));
    EXPECT_TRUE(sheet.contains("<v>1234.5679</v>"));
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy-mm-dd\""));
    // The layout's ;;# formats come out as three sections, with an explicit minus and an empty
    // zero section.
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00;-#,##0.00;\""));
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.0000;-#,##0.0000;\""));

    // The grand total is a number, the exact sum of the ten-thousandths.
    const qint64 total = 45LL * 12345678 + 44 * 45 / 2;
    // 45 × 12345678 + 990 = 555,556,500 ten-thousandths. It is rendered through Money::editText,
    // so the expected text follows the program's own rendering.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(Money::fromRaw(total).editText())));
    EXPECT_TRUE(sheet.contains("<v>0.0022</v>")); // 22 odd rows of 0.0001

    // Page breaks follow the printed pages; the footer carries the page variables.
    auto pages = m_report.paginate();
    ASSERT_GT(pages->pageCount(), 1);
    // There is one break between each pair of printed pages, so pageCount - 1 breaks.
    EXPECT_TRUE(sheet.contains("<rowBreaks count=\"" + QString::number(pages->pageCount() - 1) + "\""));
    // &P and &N are the spreadsheet header and footer codes for page number and page count,
    // escaped as &amp; inside the XML.
    EXPECT_TRUE(sheet.contains("第&amp;P页 / 共&amp;N页"));
}

// The total row of a report may show parameters (totals the program works
// out) and boxes that show one parameter: their numbers stay numbers, with the
// box's number format; only a total past the range stays its text.
TEST_F(Export, ExcelKeepsTheNumbersOfParameterAndComputedBoxes)
{
    // The grand-total group is found by name; each case below adds one box to its footer, placed
    // under the listed column.
    ReportGroup* total = nullptr;
    for (int g = 0; g < m_report.groupCount(); ++g) {
        if (m_report.group(g)->name == QLatin1String("GroupTotal"))
            total = m_report.group(g);
    }
    ASSERT_NE(total, nullptr);
    // Raw 47358365000 is 4,735,836.5 and must be a number cell. ParamRate goes through a text box
    // with format 0.00. ParamCount has no formatted text to rule out. kTotalTooLarge must come out
    // as the shared text 金额过大.
    const struct {
        const char* param;
        QVariant value;
        bool textBox; // a text box showing "[#param#]" instead of a parameter box
        const char* column;
        const char* number; // the cell's value; empty: a text cell
        const char* text; // the shared text
    } cases[] = {
        {"ParamAmt", QVariant::fromValue(Money::fromRaw(47358365000)), false, "BillCode", "4735836.5", "4,735,836.50"},
        {"ParamRate", QVariant(12.25), true, "TraderName", "12.25", "12.25"},
        {"ParamCount", QVariant(qint64(42)), false, "DeptName", "42", nullptr},
        {"ParamHuge", QVariant(kTotalTooLarge), false, "DebitAmt", nullptr, "金额过大"},
    };
    for (const auto& c : cases) {
        // ParamRate alone gets 0.00; the others get #,##0.00, which the styles check at the end
        // looks for.
        ReportParameter* p = m_report.addParameter(QLatin1String(c.param), ParameterType::Number,
            QLatin1String(c.param) == QLatin1String("ParamRate") ? "0.00" : "#,##0.00");
        p->setValue(c.value);
        ReportControl* box = c.textBox
            ? total->footer.addTextBox(QLatin1String("TB_") + c.param, QStringLiteral("[#%1#]").arg(c.param))
            : total->footer.addParameterBox(QLatin1String("PB_") + c.param, QLatin1String(c.param));
        box->alignColumn = QLatin1String(c.column);
    }
    // The huge total takes the debit column from its summary box.
    for (int i = 0; i < total->footer.controlCount(); ++i) {
        if (total->footer.control(i)->name == QLatin1String("SBF_DebitAmt"))
            total->footer.control(i)->visible = false;
    }
    const QString file = path("totals.xlsx");
    ASSERT_TRUE(m_report.exportDirect(ExportType::Excel, file));
    const auto zip = ReadZipEntries(file);
    const QString sheet = QString::fromUtf8(zip["xl/worksheets/sheet1.xml"]);
    const QString strings = QString::fromUtf8(zip["xl/sharedStrings.xml"]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        if (c.number) {
            // A number cell: no type attribute (a text cell has t="s").
            const QRegularExpression cell(
                QStringLiteral("<c r=\"[A-Z]+\\d+\"( s=\"\\d+\")?><v>%1</v></c>").arg(QLatin1String(c.number)));
            EXPECT_TRUE(cell.match(sheet).hasMatch());
            // A formatted copy such as 4,735,836.50 in the shared strings would mean the value
            // went out as text.
            if (c.text) {
                EXPECT_FALSE(strings.contains(QString::fromUtf8(c.text))) << "written as text";
            }
        } else {
            EXPECT_TRUE(strings.contains(QString::fromUtf8(c.text)));
        }
    }
    // The amount keeps the box's number format.
    EXPECT_TRUE(QString::fromUtf8(zip["xl/styles.xml"]).contains("formatCode=\"#,##0.00\""));
}

TEST_F(Export, PreparedExcelExportAsksThenWrites)
{
    const QString file = path("您的报表名称.xlsx");
    // prepareExport hands back an option that the report keeps until endExport. The zeroed
    // switches ask for no page breaks, no header or footer, the whole report and typed cells.
    ExportOption& option = m_report.prepareExport(ExportType::Excel);
    option.excel.exportPageHeaderFooter = 0;
    option.excel.exportPageBreak = 0;
    option.excel.onlyExportDetailGrid = 0;
    option.excel.onlyExportPureText = 0;
    option.excel.sheetName.clear();
    option.fileName = file;

    // A cancelled save request makes showOptionDialog fail and nothing is written. The request
    // still proposed the option's file name.
    m_home.prompt().answerCancel();
    EXPECT_FALSE(option.excel.showOptionDialog());
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(m_home.prompt().requests().last().kind, PromptKind::SaveFile);
    EXPECT_EQ(m_home.prompt().requests().last().value, file);

    m_home.prompt().answerText(file);
    ASSERT_TRUE(option.excel.showOptionDialog());
    ASSERT_TRUE(m_report.runExport());
    // endExport drops the prepared option, so exportOption() is null afterwards.
    m_report.endExport();
    EXPECT_EQ(m_report.exportOption(), nullptr);
    const QString sheet = QString::fromUtf8(ReadZipEntries(file)["xl/worksheets/sheet1.xml"]);
    EXPECT_FALSE(sheet.contains("rowBreaks"));
    EXPECT_FALSE(sheet.contains("headerFooter"));
    EXPECT_TRUE(sheet.contains("<v>1234.5678</v>"));

    // Only the grid, and every cell as text.
    ExportOption& text = m_report.prepareExport(ExportType::Excel);
    // With these switches the report title is expected to be absent, and amounts are expected as
    // their displayed text 1,234.57 instead of the number 1234.5678.
    text.excel.onlyExportDetailGrid = 1;
    text.excel.onlyExportPureText = 1;
    text.fileName = path("text.xlsx");
    // fileName is set, so runExport writes without asking.
    ASSERT_TRUE(m_report.runExport());
    const auto zip = ReadZipEntries(path("text.xlsx"));
    EXPECT_FALSE(QString::fromUtf8(zip["xl/sharedStrings.xml"]).contains("收入明细表"));
    EXPECT_TRUE(QString::fromUtf8(zip["xl/sharedStrings.xml"]).contains("1,234.57"));
    EXPECT_FALSE(QString::fromUtf8(zip["xl/worksheets/sheet1.xml"]).contains("<v>1234.5678</v>"));

    // A bill runs its prepared export without asking first: the run asks for the file.
    m_report.prepareExport(ExportType::Excel).excel.sheetName.clear();
    // Here fileName stays unset, so runExport asks for it itself. Clearing the prompt log first
    // makes that save request the first one, proposing the report title as the name.
    m_home.prompt().clear();
    m_home.prompt().answerText(path("bill.xlsx"));
    ASSERT_TRUE(m_report.runExport());
    EXPECT_EQ(m_home.prompt().requests().first().kind, PromptKind::SaveFile);
    EXPECT_TRUE(m_home.prompt().requests().first().value.endsWith("收入明细表.xlsx"));
    EXPECT_TRUE(ReadZipEntries(path("bill.xlsx")).contains("xl/workbook.xml"));
}

TEST_F(Export, PdfEmbedsTheChineseFontAndRendersEveryPage)
{
    const QString file = path("report.pdf");
    ASSERT_TRUE(m_report.exportDirect(ExportType::Pdf, file));
    ASSERT_TRUE(readAll(file).startsWith("%PDF"));
    // When TARN_KEEP_RENDERS names a folder, the PDF is copied there, and later a 110-dpi picture
    // of page 1 is written there too.
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS")) {
        QFile::remove(qEnvironmentVariable("TARN_KEEP_RENDERS") + "/export.pdf");
        QFile::copy(file, qEnvironmentVariable("TARN_KEEP_RENDERS") + "/export.pdf");
    }
    const int pageCount = m_report.paginate()->pageCount();

    bool found = false;
    const QString fonts = QString::fromUtf8(run("pdffonts", {file}, &found));
    // Only a missing pdffonts skips the check; pdftotext and pdftoppm are run through the same
    // helper after it.
    if (!found)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(fonts.contains("CJK") || fonts.contains("WenQuanYi")) << fonts.toStdString();
    // pdffonts prints two header lines and then one row per font. Each row must contain " yes ",
    // which is read as the font being embedded.
    for (const QString& line : fonts.split('\n').mid(2)) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(" yes ")) << "font not embedded: " << line.toStdString();
        }
    }
    const QString text = QString::fromUtf8(run("pdftotext", {"-layout", file, "-"}, &found));
    for (const char* s : {"收入明细表", "北京华联商贸有限公司", "1,234.57", "合计", "小计", "金额"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // Both page variables must be replaced, e.g. 第1页 / 共3页 for three pages.
    EXPECT_TRUE(text.contains(QStringLiteral("第1页 / 共%1页").arg(pageCount)));
    EXPECT_EQ(radicalsIn(text), QString());

    // At 60 dpi pdftoppm writes files named from the page prefix. There must be exactly one per
    // page, and the first one's width to height must match A4's 21 × 29.7.
    run("pdftoppm", {"-r", "60", "-png", file, path("page")}, &found);
    const QStringList images = QDir(m_dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(images.size(), pageCount);
    const QImage first(path(images.first()));
    ASSERT_FALSE(first.isNull());
    EXPECT_NEAR(double(first.width()) / first.height(), 21.0 / 29.7, 0.01);
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS")) {
        run("pdftoppm",
            {"-r", "110", "-png", "-f", "1", "-l", "1", file,
                qEnvironmentVariable("TARN_KEEP_RENDERS") + "/export_pdf"},
            &found);
    }
}

TEST_F(Export, CsvStartsWithTheBomAndQuotesFormattedAmounts)
{
    const QString file = path("report.csv");
    ASSERT_TRUE(m_report.exportDirect(ExportType::Csv, file));
    const QByteArray bytes = readAll(file);
    // \xEF\xBB\xBF is the UTF-8 byte-order mark; the rest is UTF-8 split on CRLF.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    // A grouped column's title joins the group title to its own: 金额 + 借方.
    EXPECT_EQ(lines[0], "日期,单据编号,往来单位,部门,金额借方,金额贷方");
    // Each department header line carries the name in the first field and leaves the other five
    // empty.
    EXPECT_EQ(lines[1], "财务部,,,,,");
    // Row 0 has a zero credit, which the format leaves empty. Its debit is quoted because the text
    // holds a comma. Row 1's credit of 0.0001 needs no quotes.
    EXPECT_EQ(lines[2], QStringLiteral("2024-03-01,2024-03-0001,北京华联商贸有限公司,财务部,\"1,234.57\","));
    EXPECT_EQ(lines[3], QStringLiteral("2024-03-02,2024-03-0002,上海东方物流,财务部,\"1,234.57\",0.0001"));
    // On the total line the debit is 45 × 12345678 + 990 raw in the two-decimal format, and the
    // credit is 22 × 0.0001 = 0.0022.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("合计,,,,\"%1\",0.0022").arg(formatMoney(Money::fromRaw(45LL * 12345678 + 990), "#,##0.00"))));
}

TEST_F(Export, HtmlAndTextKeepTheTableShape)
{
    ASSERT_TRUE(m_report.exportDirect(ExportType::Html, path("r.htm")));
    const QString html = QString::fromUtf8(readAll(path("r.htm")));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    // The group header spans its two columns and the other titles span both title rows; a
    // department row spans all six columns.
    EXPECT_TRUE(html.contains("<th colspan=\"2\" style=\"text-align:center\">金额</th>"));
    EXPECT_TRUE(html.contains("<th rowspan=\"2\" style=\"text-align:center\">单据编号</th>"));
    EXPECT_TRUE(html.contains("<td colspan=\"6\" style=\"text-align:left\">销售部</td>"));
    EXPECT_TRUE(html.contains(">1,234.57</td>"));
    EXPECT_EQ(html.count("<tr>"), 45);

    ASSERT_TRUE(m_report.exportDirect(ExportType::Text, path("r.txt")));
    const QStringList lines = QString::fromUtf8(readAll(path("r.txt"))).split('\n');
    EXPECT_TRUE(lines[0].trimmed() == "收入明细表");
    EXPECT_TRUE(lines[1].contains("单据编号") && lines[1].contains("金额借方"));
    EXPECT_TRUE(lines[2].startsWith("----"));
    // Columns are padded by display width (a Chinese character takes two).
    auto columnOf = [](const QString& line, const QString& part) {
        // Counts the display columns before part: two for each character from U+2E80 up and one
        // otherwise. For example, 财务部 counts as 6.
        const QString before = line.left(line.indexOf(part));
        int w = 0;
        for (QChar c : before)
            w += c.unicode() >= 0x2E80 ? 2 : 1;
        return w;
    };
    const QString r1 = lines[4], r2 = lines[5];
    ASSERT_TRUE(r1.contains("1,234.57") && r2.contains("0.0001"));
    // Record 1 has a credit and record 0 does not, yet their debit amounts must start at the same
    // column.
    EXPECT_EQ(columnOf(r1, "1,234.57"), columnOf(r2, "1,234.57"));
}

TEST_F(Export, ImagesAreOnePngPerPage)
{
    auto pages = m_report.paginate();
    ASSERT_TRUE(m_report.exportDirect(ExportType::Image, path("page.png")));
    // imageExportFiles gives the names the export used: one per page with a _N suffix, e.g.
    // page_1.png for the first.
    const QStringList files = imageExportFiles(path("page.png"), pages->pageCount());
    ASSERT_EQ(files.size(), pages->pageCount());
    for (const QString& f : files) {
        const QImage image(f);
        ASSERT_FALSE(image.isNull()) << f.toStdString();
        // 21 / 2.54 × 150 ≈ 1240.2, which qRound makes 1240 pixels.
        EXPECT_EQ(image.width(), qRound(21.0 / 2.54 * 150));
    }
    EXPECT_TRUE(files.first().endsWith("page_1.png"));
    // With a single page, the given name is used unchanged.
    EXPECT_EQ(imageExportFiles(path("one.png"), 1), QStringList {path("one.png")});
}

TEST_F(Export, DirectExportAsksForTheFileAndSaysSo)
{
    const QString file = path("asked.csv");
    m_home.prompt().answerText(file);
    // ExportWithMessage makes two prompts: the save request, then the success message.
    ASSERT_TRUE(ExportWithMessage(m_report, ExportType::Csv));
    ASSERT_EQ(m_home.prompt().count(), 2);
    const PromptRequest& ask = m_home.prompt().requests()[0];
    EXPECT_EQ(ask.kind, PromptKind::SaveFile);
    EXPECT_EQ(ask.caption, "导出CSV文件");
    EXPECT_EQ(ask.defaultSuffix, "csv");
    EXPECT_TRUE(ask.value.endsWith("收入明细表.csv"));
    EXPECT_EQ(m_home.prompt().lastText(), "文件导出成功。");
    EXPECT_EQ(m_home.prompt().lastCaption(), "提示");
    EXPECT_TRUE(QFile::exists(file));

    m_home.prompt().clear();
    m_home.prompt().answerCancel();
    // Cancelling the save dialog makes the export fail with no further message.
    EXPECT_FALSE(ExportWithMessage(m_report, ExportType::Pdf));
    EXPECT_EQ(m_home.prompt().count(), 1) << "a cancelled dialog says nothing more";
}

// The desktop's folders of a user whose home has no documents folder yet.
class FreshUserHome {
public:
    // Saves HOME and XDG_CONFIG_HOME, then points both into an empty home inside a temporary
    // folder. Documents and the config folder therefore start out missing.
    FreshUserHome()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_dir.path()).mkpath("home");
        qputenv("HOME", home().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home() + "/.config").toUtf8());
    }
    ~FreshUserHome()
    {
        qputenv("HOME", m_home);
        // qgetenv gives an empty value for an unset variable, so an empty saved value is unset
        // again rather than set to empty.
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString home() const { return m_dir.filePath("home"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home, m_config;
};

TEST_F(Export, FileDialogProposesTheTitleInTheLastFolderWrittenElseTheDocumentsFolder)
{
    FreshUserHome user;
    const QString documents = user.home() + "/Documents";
    ASSERT_FALSE(QFileInfo::exists(documents));
    // Cancels a save dialog and returns the path it proposed, or an empty string if no dialog was
    // asked for.
    auto proposal = [&](ExportType type) {
        m_home.prompt().clear();
        m_home.prompt().answerCancel();
        EXPECT_FALSE(m_report.exportDirect(type));
        return m_home.prompt().requests().isEmpty() ? QString() : m_home.prompt().requests().first().value;
    };
    // Reads the remembered folder directly from the program's ini file.
    auto lastDir = [] { return QSettings(GetIniFileName(), QSettings::IniFormat).value("Export/LastDir").toString(); };

    // First time: the documents folder, made so the first save can succeed.
    EXPECT_EQ(proposal(ExportType::Excel), documents + "/收入明细表.xlsx");
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(lastDir(), QString()) << "a cancelled dialog remembers nothing";

    // A file written where the user chose: that folder is proposed next, for every type.
    const QString chosen = m_dir.filePath("chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    m_home.prompt().clear();
    m_home.prompt().answerText(chosen + "/明细.csv");
    ASSERT_TRUE(m_report.exportDirect(ExportType::Csv));
    EXPECT_EQ(lastDir(), chosen);
    EXPECT_EQ(proposal(ExportType::Pdf), chosen + "/收入明细表.pdf");

    // A failed write, or a file named by the program itself, leaves the folder as it was.
    m_home.prompt().clear();
    m_home.prompt().answerText("/nonexistent-dir-for-tests/x.csv");
    EXPECT_FALSE(m_report.exportDirect(ExportType::Csv));
    // A name passed in directly writes without asking and must not change the remembered folder.
    EXPECT_TRUE(m_report.exportDirect(ExportType::Csv, path("given.csv")));
    EXPECT_EQ(lastDir(), chosen);

    // The prepared export asks from the same place and remembers the same way.
    const QString other = m_dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    ExportOption& option = m_report.prepareExport(ExportType::Excel);
    // prepareExport proposes from the same remembered folder, with the report title as the file
    // name.
    EXPECT_EQ(option.defaultFileName, chosen + "/收入明细表.xlsx");
    m_home.prompt().clear();
    m_home.prompt().answerText(other + "/a.xlsx");
    ASSERT_TRUE(option.excel.showOptionDialog());
    ASSERT_TRUE(m_report.runExport());
    m_report.endExport();
    EXPECT_EQ(lastDir(), other);

    // A remembered folder that is gone: back to the documents folder.
    ASSERT_TRUE(QDir(other).removeRecursively());
    EXPECT_EQ(proposal(ExportType::Text), documents + "/收入明细表.txt");
}

// Both parameterised suites reuse the Export fixture and run once for each of the six export types
// listed in their instantiations.
class ExportFailure : public Export, public ::testing::WithParamInterface<ExportType> { };

TEST_P(ExportFailure, UnwritablePathIsToldAndNothingCrashes)
{
    // A path under a folder that does not exist, with the type's own suffix.
    const QString file = QStringLiteral("/nonexistent-dir-for-tests/out.") + exportSuffix(GetParam());
    EXPECT_FALSE(m_report.exportDirect(GetParam(), file));
    // The only prompt is the error message; there is no file dialog, since the name is given.
    ASSERT_EQ(m_home.prompt().count(), 1);
    EXPECT_TRUE(m_home.prompt().lastText().startsWith("文件导出失败：无法写入文件“/nonexistent-dir-for-tests/out"))
        << m_home.prompt().lastText().toStdString();
    EXPECT_EQ(m_home.prompt().requests().last().icon, MsgIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(Types, ExportFailure,
    ::testing::Values(
        ExportType::Excel, ExportType::Text, ExportType::Html, ExportType::Pdf, ExportType::Csv, ExportType::Image));

class ExportPermissions : public Export, public ::testing::WithParamInterface<ExportType> { };

// An export holds the books' figures: readable by its owner only, whether it
// is written new or over an older file that everybody could read.
TEST_P(ExportPermissions, TheFilesAreOwnerOnly)
{
    // With a umask of 022, new files would default to 0644, so a 0600 result shows the export sets
    // the mode itself.
    const mode_t oldMask = ::umask(022);
    const QString suffix = exportSuffix(GetParam());
    const int pageCount = m_report.paginate()->pageCount();
    ASSERT_GT(pageCount, 1);
    for (const QString& name : {QStringLiteral("new"), QStringLiteral("over")}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = path(name + '.' + suffix);
        // Image exports write one file per page, so every page's file is prepared and checked.
        const QStringList written
            = GetParam() == ExportType::Image ? imageExportFiles(file, pageCount) : QStringList {file};
        // The over pass first writes 3 bytes to each file and makes it readable by group and
        // others. A size above 3 with mode 0600 then shows both the content and the mode were
        // replaced.
        if (name == QLatin1String("over")) {
            for (const QString& f : written) {
                QFile old(f);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
                old.close();
                ASSERT_TRUE(
                    old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
            }
        }
        ASSERT_TRUE(m_report.exportDirect(GetParam(), file));
        for (const QString& f : written) {
            struct stat st { };
            ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
            EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
            EXPECT_GT(st.st_size, 3) << "written, not left as it was";
        }
    }
    ::umask(oldMask);
}

INSTANTIATE_TEST_SUITE_P(Types, ExportPermissions,
    ::testing::Values(
        ExportType::Excel, ExportType::Text, ExportType::Html, ExportType::Pdf, ExportType::Csv, ExportType::Image));

TEST_F(Export, UnknownTypeCodeIsRefused)
{
    // 4 is refused as a type, and the message quotes the number.
    EXPECT_FALSE(m_report.exportDirect(ExportType(4), path("x")));
    EXPECT_EQ(m_home.prompt().lastText(), "不支持的导出类型：4。");
}

} // namespace
