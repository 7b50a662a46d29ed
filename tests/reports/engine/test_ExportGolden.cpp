// The exported files of one representative report, compared byte for byte
// with reference files kept under golden/: CSV, text and HTML as written, the
// .xlsx as a listing of its cells (value, type, number format, font, fill,
// alignment), merges and page breaks, and the printed pages (also what a PDF
// holds) as the texts drawn with their boxes. The report widens the sample
// layout with every kind of value whose text an export works out: dates and
// date-times in several formats (the "no date" 1900-01-01 among them), amounts
// that are negative, zero, null or round to zero under pictures with ";"
// sections, the capital amount, doubles, percentages, integers, yes/no, and
// texts with commas, quotes, line breaks and Chinese, under group subtotals.
//
// The reference files were written by the exporters before they were made
// fast; a change of output shows here. To write them anew after an intended
// change, run the suite with TARN_UPDATE_GOLDEN=1 and review the difference.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "ReportExport.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"
#include "ZipEntries.h"

using namespace rpt;

namespace {

constexpr int kRows = 60;

QVariant dateTimeValue(int i)
{
    switch (i % 7) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("2024-03-05 00:00:00"); // midnight: shown as a date
    case 2:
        return QStringLiteral("1900-01-01"); // the program's "no date"
    case 3:
        return QDateTime(QDate(2024, 2, 29), QTime(9, 7, 3));
    case 4:
        return QStringLiteral("2024-12-31T23:59:59");
    case 5:
        return QDate(2023, 1, 9).addDays(i);
    default:
        return QStringLiteral("2025-07-04 08:30");
    }
}

QVariant amountValue(int i)
{
    static const qint64 raws[] = {0, -12345678, 40, -40, 5000, 99995, -1, 123456789012345, -50, 10000};
    if (i % 11 == 10)
        return {};
    return qlonglong(raws[i % 10]);
}

QVariant floatValue(int i)
{
    switch (i % 8) {
    case 0:
        return 2.675;
    case 1:
        return 0.1 + 0.2;
    case 2:
        return -0.5;
    case 3:
        return {};
    case 4:
        return QVariant::fromValue(Money::fromRaw(-12345)); // an amount read into a number field
    case 5:
        return 1e20;
    case 6:
        return 0.0;
    default:
        return QStringLiteral("1234.5");
    }
}

QString memoText(int i)
{
    static const char* const texts[] = {"普通文本", "a,b", "say \"hi\"", "line1\nline2", "cr\rhere", "",
        " leading space", "逗号，中文", "\"quoted, and\nbroken\"", "tab\there"};
    return QString::fromUtf8(texts[i % 10]);
}

// The sample rows with the extra fields the widened layout shows.
std::unique_ptr<ReportDataSource> goldenSource(const QList<SampleRow>& rows)
{
    const QStringList names
        = {"KeyID", "BillDate", "BillCode", "TraderName", "DeptName", "DebitAmt", "CreditAmt", "PostTime", "DueDate",
            "Stamp", "WeekDay", "Balance", "Capital", "Qty", "Price", "Rate", "Lines", "Paid", "Memo"};
    return std::make_unique<CallbackDataSource>(names, [rows](int i, QList<QVariant>& v) {
        if (i >= rows.size())
            return false;
        const SampleRow& r = rows[i];
        const QVariant lines = i % 6 == 5 ? QVariant() : QVariant(qlonglong((i % 3 - 1) * (i * 37 % 1500)));
        const QVariant paid
            = i % 4 == 3 ? QVariant() : QVariant(i % 4 == 2 ? QStringLiteral("否") : QString::number(i % 2));
        v = {r.keyId, r.date.toString(Qt::ISODate), r.code, r.trader, r.dept, qlonglong(r.debitRaw),
            qlonglong(r.creditRaw), dateTimeValue(i), i % 5 == 4 ? QVariant(QDate(1900, 1, 1)) : QVariant(r.date),
            dateTimeValue(i + 3), r.date.addDays(i * 3), amountValue(i), amountValue(i + 4), floatValue(i),
            floatValue(i + 5), i % 9 == 8 ? QVariant() : QVariant(0.0125 * (i - 10)), lines, paid, memoText(i)};
        return true;
    });
}

void buildGoldenLayout(Report& report)
{
    BuildSampleLayout(report);
    report.title = QStringLiteral("收入明细表（导出）");
    report.page().landscape = true;
    RecordSet& rs = report.recordset();
    rs.addField("PostTime", FieldType::DateTime);
    rs.addField("DueDate", FieldType::DateTime, QStringLiteral("yyyy年M月d日"));
    rs.addField("Stamp", FieldType::DateTime, "dd/MM/yy H:m:s");
    rs.addField("WeekDay", FieldType::DateTime, "ddd MMM d yyyy");
    rs.addField("Balance", FieldType::Currency, QStringLiteral("#,##0.00;(#,##0.00);零"));
    rs.addField("Capital", FieldType::Currency, "$$");
    rs.addField("Qty", FieldType::Float, "0.####");
    rs.addField("Price", FieldType::Float);
    rs.addField("Rate", FieldType::Float, "0.0%");
    rs.addField("Lines", FieldType::Integer, "000;-0;-");
    rs.addField("Paid", FieldType::Boolean, QStringLiteral("√;"));
    rs.addField("Memo", FieldType::String);

    DetailGrid* grid = report.detailGrid();
    grid->addColumn("PostTime", QStringLiteral("过账时间"), "PostTime", 3.2);
    grid->addColumn("DueDate", QStringLiteral("到期日"), "DueDate", 2.6);
    grid->addColumn("Stamp", QStringLiteral("时间戳"), "Stamp", 2.6);
    grid->addColumn("WeekDay", QStringLiteral("星期"), "WeekDay", 2.8);
    grid->addColumn("Balance", QStringLiteral("余额"), "Balance", 2.8)->contentAlign = Align::MiddleRight;
    grid->addColumn("Capital", QStringLiteral("大写"), "Capital", 4.0);
    grid->addColumn("Qty", QStringLiteral("数量"), "Qty", 2.0)->contentAlign = Align::MiddleRight;
    GridColumn* price = grid->addColumn("Price", QStringLiteral("单价"), "Price", 2.0);
    price->format = "#,##0.00##"; // the column's own picture over the field's
    grid->addColumn("Rate", QStringLiteral("比率"), "Rate", 1.6);
    grid->addColumn("Lines", QStringLiteral("行数"), "Lines", 1.4);
    grid->addColumn("Paid", QStringLiteral("已付"), "Paid", 1.2)->contentAlign = Align::MiddleCenter;
    grid->addColumn("Memo", QStringLiteral("备注"), "Memo", 3.0);
    GridColumn* date2 = grid->addColumn("BillDate2", QStringLiteral("日期（长）"), "BillDate", 3.6);
    date2->format = "yyyy-MM-dd HH:mm:ss";
    grid->addColumn("KeyIDAsAmount", QStringLiteral("键"), "KeyID", 1.6)->format = "#,##0.00";

    ReportGroup* total = report.group(0);
    total->footer.addSummaryBox("SBF_Balance", "Balance")->alignColumn = "Balance";
    total->footer.addSummaryBox("SBF_Capital", "Capital")->alignColumn = "Capital";
    total->footer.addSummaryBox("SBF_Qty", "Qty")->alignColumn = "Qty";
    total->footer.addSummaryBox("SBF_Lines", "Lines", SummaryKind::Count)->alignColumn = "Lines";
    ReportGroup* sub = report.group(1);
    sub->footer.addSummaryBox("SBS_Balance", "Balance")->alignColumn = "Balance";
    sub->footer.addSummaryBox("SBS_Rate", "Rate", SummaryKind::Average)->alignColumn = "Rate";
}

QString escaped(QString s)
{
    s.replace('\\', QLatin1String("\\\\"));
    s.replace('\n', QLatin1String("\\n"));
    s.replace('\r', QLatin1String("\\r"));
    s.replace('\t', QLatin1String("\\t"));
    return s;
}

// The cells of the first sheet of an .xlsx with what each shows.
QByteArray xlsxListing(const QString& file)
{
    const auto zip = ReadZipEntries(file);
    QStringList strings;
    {
        QXmlStreamReader x(zip.value("xl/sharedStrings.xml"));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                strings.append(current);
                inSi = false;
            }
        }
    }
    // Styles: number formats, fonts, fills and the cell formats made of them.
    QMap<QString, QString> numFmts;
    QStringList fonts, fills, xfs;
    {
        QXmlStreamReader x(zip.value("xl/styles.xml"));
        QString section;
        QString item;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const QString name = x.name().toString();
                const auto a = x.attributes();
                if (name == "numFmt")
                    numFmts.insert(a.value("numFmtId").toString(), a.value("formatCode").toString());
                else if (name == "fonts" || name == "fills" || name == "cellXfs" || name == "cellStyleXfs")
                    section = name;
                else if ((name == "font" && section == "fonts") || (name == "fill" && section == "fills"))
                    item.clear();
                else if (section == "fonts" && name != "font")
                    item += QStringLiteral(" %1=%2").arg(name, a.value("val").toString());
                else if (section == "fills" && (name == "patternFill" || name == "fgColor"))
                    item += QStringLiteral(" %1=%2").arg(
                        name, a.hasAttribute("rgb") ? a.value("rgb").toString() : a.value("patternType").toString());
                else if (section == "cellXfs" && name == "xf") {
                    const QString id = a.value("numFmtId").toString();
                    item = QStringLiteral("fmt=%1 font=%2 fill=%3 border=%4")
                               .arg(numFmts.value(id, "#" + id))
                               .arg(a.value("fontId").toString(), a.value("fillId").toString(),
                                   a.value("borderId").toString());
                } else if (section == "cellXfs" && name == "alignment") {
                    for (const auto& attr : a)
                        item += QStringLiteral(" %1=%2").arg(attr.name().toString(), attr.value().toString());
                }
            } else if (x.isEndElement()) {
                const QString name = x.name().toString();
                if (name == "font" && section == "fonts")
                    fonts.append(item.trimmed());
                else if (name == "fill" && section == "fills")
                    fills.append(item.trimmed());
                else if (name == "xf" && section == "cellXfs")
                    xfs.append(item);
                else if (name == section)
                    section.clear();
            }
        }
    }
    // Cell formats are numbered in the order the sheet first uses them and
    // listed at the end, so the listing does not depend on how the writer
    // numbers them.
    QStringList used;
    auto style = [&](const QString& s) {
        QString xf = xfs.value(s.toInt());
        static const QRegularExpression ids(QStringLiteral("font=(\\d+) fill=(\\d+)"));
        const auto m = ids.match(xf);
        if (m.hasMatch())
            xf.replace(m.capturedStart(), m.capturedLength(),
                QStringLiteral("font=[%1] fill=[%2]")
                    .arg(fonts.value(m.captured(1).toInt()), fills.value(m.captured(2).toInt())));
        if (!used.contains(xf))
            used.append(xf);
        return QStringLiteral("#%1").arg(used.indexOf(xf));
    };

    QString out;
    QXmlStreamReader x(zip.value("xl/worksheets/sheet1.xml"));
    QString ref, type, s;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == u"c") {
            ref = a.value("r").toString();
            type = a.value("t").toString();
            s = a.value("s").toString();
            // A cell without a value is a blank with its format.
            if (x.readNext() == QXmlStreamReader::EndElement) {
                out += QStringLiteral("%1 blank | %2\n").arg(ref, style(s));
                continue;
            }
            while (!x.isStartElement() && !x.atEnd())
                x.readNext();
            const QString v = x.readElementText();
            const QString shown = type == "s" ? "\"" + escaped(strings.value(v.toInt())) + "\"" : v;
            out += QStringLiteral("%1 %2 %3 | %4\n").arg(ref, type.isEmpty() ? "n" : type, shown, style(s));
        } else if (x.name() == u"mergeCell") {
            out += "merge " + a.value("ref").toString() + '\n';
        } else if (x.name() == u"brk") {
            out += "break " + a.value("id").toString() + '\n';
        } else if (x.name() == u"oddHeader" || x.name() == u"oddFooter" || x.name() == u"pane") {
            const QString name = x.name().toString();
            out += name + ' ' + (name == "pane" ? a.value("topLeftCell").toString() : escaped(x.readElementText()))
                + '\n';
        }
    }
    for (int i = 0; i < used.size(); ++i)
        out += QStringLiteral("#%1 = %2\n").arg(i).arg(used[i]);
    return out.toUtf8();
}

// Every page's texts with their boxes (cm from the paper's corner).
QByteArray pagesListing(Report& report)
{
    auto pages = report.paginate();
    QString out;
    for (int p = 0; p < pages->pageCount(); ++p) {
        out += QStringLiteral("== page %1\n").arg(p + 1);
        for (const auto& t : pages->pageTexts(p))
            out += QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(t.rect.x(), 0, 'f', 3)
                       .arg(t.rect.y(), 0, 'f', 3)
                       .arg(t.rect.width(), 0, 'f', 3)
                       .arg(t.rect.height(), 0, 'f', 3)
                       .arg(escaped(t.text));
    }
    return out.toUtf8();
}

class ExportGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_rows = SampleRows(kRows);
        buildGoldenLayout(m_report);
        m_source = goldenSource(m_rows);
        m_report.setDataSource(m_source.get());
        ASSERT_TRUE(m_report.generate());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Compares with the reference file, or writes it when asked to.
    static void expectGolden(const QByteArray& actual, const QString& name)
    {
        const QString file = QStringLiteral(TARN_SOURCE_DIR "/tests/reports/engine/golden/") + name;
        if (!qEnvironmentVariableIsEmpty("TARN_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual);
            return;
        }
        const QByteArray expected = readAll(file);
        ASSERT_FALSE(expected.isEmpty()) << "missing reference file " << file.toStdString();
        if (actual == expected)
            return;
        // Name the first line that differs, so the failure is readable.
        const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
        int line = 0;
        while (line < a.size() && line < e.size() && a[line] == e[line])
            ++line;
        ADD_FAILURE() << name.toStdString() << " differs at line " << line + 1
                      << "\n  expected: " << e.value(line).toStdString()
                      << "\n  actual:   " << a.value(line).toStdString();
    }

    TestHome m_home;
    QTemporaryDir m_dir;
    Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<ReportDataSource> m_source;
};

TEST_F(ExportGolden, CsvTextAndHtmlAreUnchanged)
{
    const struct {
        ExportType type;
        const char* name;
    } files[] = {{ExportType::Csv, "report.csv"}, {ExportType::Text, "report.txt"}, {ExportType::Html, "report.htm"}};
    for (const auto& f : files) {
        ASSERT_TRUE(m_report.exportDirect(f.type, path(f.name))) << f.name;
        expectGolden(readAll(path(f.name)), f.name);
    }
}

TEST_F(ExportGolden, XlsxCellsAreUnchanged)
{
    ASSERT_TRUE(m_report.exportDirect(ExportType::Excel, path("report.xlsx")));
    expectGolden(xlsxListing(path("report.xlsx")), "report-xlsx.txt");

    ExportOption& text = m_report.prepareExport(ExportType::Excel);
    text.excel.onlyExportDetailGrid = 1;
    text.excel.onlyExportPureText = 1;
    text.excel.exportPageBreak = 0;
    text.fileName = path("text.xlsx");
    ASSERT_TRUE(m_report.runExport());
    m_report.endExport();
    expectGolden(xlsxListing(path("text.xlsx")), "report-xlsx-text.txt");
}

TEST_F(ExportGolden, PrintedPagesAreUnchanged)
{
    // A PDF, the preview and the printer are painted from these pages.
    expectGolden(pagesListing(m_report), "report-pages.txt");
}

} // namespace
