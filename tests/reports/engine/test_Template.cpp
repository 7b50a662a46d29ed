// Bill print templates (".grf"): saved, loaded, filled and printed; missing
// and damaged files are told to the user and leave an empty layout.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Report.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"

using namespace rpt;

namespace {

// An income bill: parameters in the header and footer, the lines in the grid.
void BuildBillTemplate(Report& r)
{
    // Clearing first means that a report built from anything else ends up with only this bill's
    // layout, which the later tests rely on.
    r.clear();
    r.title = QStringLiteral("收入单");
    // A custom sheet of 24.1 × 14 cm; the print test below expects the printer's page layout to be
    // 241 mm wide.
    r.page().paper = QPageSize::Custom;
    r.page().paperWidth = 24.1;
    r.page().paperHeight = 14.0;
    r.addParameter(QStringLiteral("企业名称"), ParameterType::Text);
    r.addParameter(QStringLiteral("单据编号"), ParameterType::Text);
    // The format gives a four-digit year and a zero-padded month and day with the Chinese date
    // characters, which is the date text the print test looks for.
    r.addParameter(QStringLiteral("单据日期"), ParameterType::Date, QStringLiteral("yyyy年MM月dd日"));
    r.addParameter(QStringLiteral("整单金额"), ParameterType::Number, "#,##0.00");
    // The print test expects this parameter to print the total in Chinese capital numerals rather
    // than as digits.
    r.addParameter(QStringLiteral("整单金额大写"), ParameterType::Number, "$$");
    r.addParameter(QStringLiteral("制单人"), ParameterType::Text);
    r.recordset().addField("ItemName", FieldType::String);
    r.recordset().addField("Amt", FieldType::Currency, "#,##0.00");
    r.recordset().addField("Remark", FieldType::String);

    ReportSection* h = r.addReportHeader("BillHeader");
    h->height = 2.2;
    // The corporation name is centred across the sheet in a 10 cm box, in a larger bold font.
    ReportControl* corp = h->addParameterBox("pbCorp", QStringLiteral("企业名称"));
    corp->centerHorizontally = true;
    corp->width = 10;
    corp->textAlign = Align::MiddleCenter;
    QFont big = defaultFont(14);
    big.setBold(true);
    corp->font = big;
    ReportControl* caption = h->addStaticBox("sbCaption", QStringLiteral("收 入 单"));
    caption->centerHorizontally = true;
    caption->top = 0.7;
    caption->textAlign = Align::MiddleCenter;
    // The [#name#] placeholder in the text is replaced by the parameter's value, so the page shows
    // the prefix followed by the bill number.
    ReportControl* code = h->addTextBox("mbCode", QStringLiteral("单据编号：[#单据编号#]"));
    code->top = 1.5;
    code->width = 6;
    ReportControl* date = h->addParameterBox("pbDate", QStringLiteral("单据日期"));
    date->left = 14;
    date->top = 1.5;
    date->width = 6;
    date->backColor = QColor(250, 250, 240);

    DetailGrid* g = r.insertDetailGrid();
    g->addColumn("ItemName", QStringLiteral("收入项目"), "ItemName", 6);
    g->addColumn("Amt", QStringLiteral("金额"), "Amt", 3.5)->contentAlign = Align::MiddleRight;
    g->addColumn("Remark", QStringLiteral("备注"), "Remark", 5)->wordWrap = true;
    // The title group spans only the first two columns, and the round-trip test checks that this
    // list comes back unchanged.
    g->addTitleGroup("G1", QStringLiteral("明细"))->columns = QStringList {"ItemName", "Amt"};
    g->printAdaptMethod = 1;
    g->titleRowHeight = 1.1;

    ReportSection* f = r.addReportFooter("BillFooter");
    f->height = 1.2;
    f->addStaticBox("sbCapLabel", QStringLiteral("合计（大写）："))->width = 3;
    ReportControl* cap = f->addParameterBox("pbCapital", QStringLiteral("整单金额大写"));
    cap->left = 3;
    cap->width = 9;
    // The footer total sums the Amt field over all rows. With the two lines in the print test it
    // prints 1,234.56.
    ReportControl* total = f->addSummaryBox("SumAmt", "Amt");
    total->left = 12;
    total->width = 3.5;
    ReportControl* maker = f->addTextBox("mbMaker", QStringLiteral("制单人：[#制单人#]"));
    maker->top = 0.6;
    maker->width = 5;
    // These system variables give the page number and page count, which is "1/1" for a one-page
    // bill.
    ReportControl* pn
        = r.insertPageFooter()->addTextBox("mbPage", "[#SystemVar(PageNumber)#]/[#SystemVar(PageCount)#]");
    pn->centerHorizontally = true;
    pn->textAlign = Align::MiddleCenter;
}

class Template : public ::testing::Test {
protected:
    QString path(const QString& n) const { return m_dir.filePath(n); }
    // Writes raw bytes, with no checking, so that the damaged-file cases can put arbitrary content
    // on disk.
    void write(const QString& name, const QByteArray& data) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Its prompt() collects the messages shown to the user, and the tests count them and read the
    // last one.
    TestHome m_home;
    // Every file a test writes goes into this temporary directory, so nothing outlives the
    // fixture.
    QTemporaryDir m_dir;
};

TEST_F(Template, SavedTemplateLoadsFillsAndPrints)
{
    Report original;
    BuildBillTemplate(original);
    ASSERT_TRUE(original.saveToFile(path("BillRInvoForm_Trad.grf")));

    Report bill;
    ASSERT_TRUE(bill.loadFromFile(path("BillRInvoForm_Trad.grf")));
    // Comparing the serialised bytes of the loaded and the original report checks the whole layout
    // at once, not just the few fields asserted below.
    EXPECT_EQ(bill.saveToData(), original.saveToData()) << "nothing is lost on the way";
    EXPECT_TRUE(bill.hasParameter(QStringLiteral("单据日期")));
    // A parameter that was never added must not be reported as present.
    EXPECT_FALSE(bill.hasParameter(QStringLiteral("往来单位名称")));
    EXPECT_NEAR(bill.page().paperSizeCm().width(), 24.1, 1e-9);
    ASSERT_NE(bill.detailGrid(), nullptr);
    EXPECT_EQ(bill.detailGrid()->titleGroup(0)->columns, QStringList({"ItemName", "Amt"}));

    // The bill window fills the parameters when the report initialises.
    bill.onInitialize = [&bill] {
        bill.parameterByName(QStringLiteral("企业名称")).setAsText(QStringLiteral("塔奈尔科技有限公司"));
        bill.parameterByName(QStringLiteral("单据编号")).setAsText("2024-03-0007");
        bill.parameterByName(QStringLiteral("单据日期")).setAsDate(QDate(2024, 3, 5));
        // 12345600 is the sum of the two lines below (10000000 + 2345600). Since it prints as
        // 1,234.56, the raw unit is a ten-thousandth of a yuan.
        const Money total = Money::fromRaw(12345600);
        bill.parameterByName(QStringLiteral("整单金额")).setAsMoney(total);
        // The same amount goes into both parameters; only their formats differ, one printing
        // digits and the other capital numerals.
        bill.parameterByName(QStringLiteral("整单金额大写")).setAsMoney(total);
        bill.parameterByName(QStringLiteral("制单人")).setAsText(QStringLiteral("李四"));
    };
    RecordSet& rs = bill.recordset();
    const QList<QPair<QString, qint64>> lines
        = {{QStringLiteral("咨询服务费"), 10000000}, {QStringLiteral("设备租金"), 2345600}};
    for (const auto& [item, amt] : lines) {
        const int row = rs.appendRow();
        // Columns are addressed by index in field order: 0 is ItemName, 1 is Amt and 2 is Remark.
        rs.setValue(row, 0, item);
        // Amt takes the same raw ten-thousandths, so 10000000 prints as 1,000.00.
        rs.setValue(row, 1, qlonglong(amt));
        rs.setValue(row, 2, QStringLiteral("三月份"));
    }
    // The test expects bill.print() to record its job here, with the page layout and the rendered
    // pages.
    CapturingPrintService printer;
    printer.renderDpi = 72;
    ASSERT_TRUE(bill.print());
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_FALSE(printer.jobs[0].preview);
    EXPECT_EQ(printer.jobs[0].title, "收入单");
    // A width of 24.1 cm is 241 mm, and the half-millimetre tolerance allows for rounding in the
    // page layout.
    EXPECT_NEAR(printer.jobs[0].layout.fullRect(QPageLayout::Millimeter).width(), 241, 0.5);
    ASSERT_EQ(printer.jobs[0].pages.size(), 1);

    // Paginates again to read the page's text strings, which the captured job does not expose.
    auto pages = bill.paginate();
    const QStringList texts = pages->pageTextList(0);
    for (const QString& expected : {QStringLiteral("塔奈尔科技有限公司"), QStringLiteral("单据编号：2024-03-0007"),
             QStringLiteral("2024年03月05日"), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"), QStringLiteral("1,234.56"),
             QStringLiteral("制单人：李四"), QStringLiteral("1,000.00"), QStringLiteral("设备租金"),
             QStringLiteral("明细"), QStringLiteral("1/1")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // A fully filled bill must print without showing the user any message.
    EXPECT_EQ(m_home.prompt().count(), 0);
    // Setting this environment variable keeps a 110 dpi rendering of the page in that directory
    // for inspection by eye.
    if (!qEnvironmentVariableIsEmpty("TARN_KEEP_RENDERS"))
        pages->renderPage(0, 110).save(qEnvironmentVariable("TARN_KEEP_RENDERS") + "/template_bill.png");
}

TEST_F(Template, FileNamesTheFormatAndVersion)
{
    Report r;
    BuildBillTemplate(r);
    // The saved data is JSON, so it is read back here with Qt's JSON classes to check the
    // top-level keys directly.
    const QJsonObject root = QJsonDocument::fromJson(r.saveToData()).object();
    EXPECT_EQ(root["format"].toString(), "TarnReportTemplate");
    EXPECT_EQ(root["version"].toInt(), 1);
    // Six parameters and three grid columns, matching what BuildBillTemplate adds.
    EXPECT_EQ(root["parameters"].toArray().size(), 6);
    EXPECT_EQ(root["detailGrid"].toObject()["columns"].toArray().size(), 3);
}

TEST_F(Template, DocumentedExampleLoads)
{
    QFile doc(QStringLiteral(TARN_SOURCE_DIR "/docs/GRF-FORMAT.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // The example is the first fenced json block in the format document. The offset 8 is the
    // length of the opening fence together with its newline.
    const int start = text.indexOf("```json\n");
    const int end = text.indexOf("```", start + 8);
    // Fails both when no fence is found (-1) and when the fence is the very first thing in the
    // file.
    ASSERT_GT(start, 0);
    write("example.grf", text.mid(start + 8, end - start - 8).toUtf8());
    Report r;
    ASSERT_TRUE(r.loadFromFile(path("example.grf"))) << m_home.prompt().lastText().toStdString();
    // Filling only one text parameter, the capital amount and one row's Amt is enough to get the
    // texts checked below.
    r.parameterByName(QStringLiteral("单据编号")).setAsText("2024-03-0001");
    r.parameterByName(QStringLiteral("整单金额大写")).setAsMoney(Money::fromYuan(100));
    const int row = r.recordset().appendRow();
    r.recordset().setValue(row, 1, qlonglong(1000000));
    const QStringList texts = r.paginate()->pageTextList(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("单据编号：2024-03-0001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("壹佰元整")));
    EXPECT_TRUE(texts.contains(QStringLiteral("100.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1/1")));
}

// Lines, rectangles and framed boxes: what pre-printed forms are matched with.
// They survive a save and load, and the page shows them where they are.
TEST_F(Template, LinesRectanglesAndBordersSaveLoadAndDraw)
{
    Report r;
    r.page().paper = QPageSize::Custom;
    r.page().paperWidth = 10;
    r.page().paperHeight = 6;
    // A chained assignment sets all four margins to 1 cm, so band coordinates are offset by 1 cm
    // on the page.
    r.page().leftMargin = r.page().topMargin = r.page().rightMargin = r.page().bottomMargin = 1;
    ReportSection* s = r.addReportHeader("Form");
    s->height = 3;
    // A horizontal line starting at (0, 0.5) cm in the band, 8 cm long; on the page it therefore
    // runs from x = 1 to 9 cm at y = 1.5 cm.
    ReportControl* line = s->addLine("lnTop", 0, 0.5, 8, 0);
    line->lineWidth = 3;
    ReportControl* rect = s->addRectangle("rcBox", 1, 1, 3, 1.5);
    rect->foreColor = Qt::blue;
    ReportControl* framed = s->addStaticBox("sbFramed", QString());
    framed->left = 5;
    framed->top = 1;
    framed->width = 2;
    framed->height = 1;
    // Only the fourth side flag is set. The drawing checks below expect the bottom edge in red and
    // no left edge.
    framed->border = BoxBorder {false, false, false, true, 2, Qt::red};

    Report back;
    ASSERT_TRUE(back.loadFromData(r.saveToData()));
    const ReportSection& b = *back.reportHeader(0);
    // Controls come back in the order they were added, which is why indexes 0, 1 and 2 map to the
    // line, the rectangle and the framed box.
    ASSERT_EQ(b.controlCount(), 3);
    EXPECT_EQ(b.control(0)->type(), ControlType::Line);
    EXPECT_EQ(b.control(0)->lineWidth, 3);
    EXPECT_EQ(b.control(1)->type(), ControlType::Rectangle);
    EXPECT_EQ(b.control(1)->foreColor, QColor(Qt::blue));
    EXPECT_EQ(b.control(2)->border, framed->border);
    EXPECT_EQ(back.saveToData(), r.saveToData());

    // At 2.54 dpi-units a centimetre is 40 pixels at 101.6 dpi.
    const QImage page = back.paginate()->renderPage(0, 101.6);
    // Page pixels are cm × 40. For example, (5, 1.5) cm is pixel (200, 60).
    auto at = [&page](double xCm, double yCm) { return page.pixelColor(int(xCm * 40), int(yCm * 40)); };
    const double y0 = 1; // the top margin; the header is the first band
    EXPECT_LT(at(1 + 4, y0 + 0.5).lightness(), 80); // the line, mid-way
    EXPECT_EQ(at(1 + 4, y0 + 0.8).lightness(), 255); // clear under it
    // The rectangle's left edge lies at band x = 1, which is page x = 2 cm; band y = 1.75 is
    // half-way down its 1 to 2.5 cm span.
    const QColor side = at(1 + 1, y0 + 1.75); // the rectangle's left side (smoothed at its edges)
    EXPECT_EQ(side.blue(), 255);
    EXPECT_LT(side.red(), 128);
    EXPECT_EQ(at(1 + 2.5, y0 + 1.75).lightness(), 255); // its inside stays clear
    // The box runs from 1 to 2 cm in the band, so its bottom edge is at page y = 3 cm; x = 7 cm is
    // the middle of its 5 to 7 cm span.
    const QColor bottom = at(1 + 6, y0 + 2); // the framed box's bottom side
    EXPECT_EQ(bottom.red(), 255);
    EXPECT_LT(bottom.green(), 128);
    EXPECT_EQ(at(1 + 5, y0 + 1.5).lightness(), 255); // and no left side
}

TEST_F(Template, MissingFileIsTold)
{
    Report r;
    BuildBillTemplate(r);
    // The report was filled beforehand, so the checks below show that a failed load clears the old
    // layout rather than keeping it.
    EXPECT_FALSE(r.loadFromFile(path("gone.grf")));
    // The path in the message uses the platform's native separators, so the expected text is built
    // the same way.
    EXPECT_EQ(m_home.prompt().lastText(),
        QStringLiteral("打印模板文件“%1”不存在。").arg(QDir::toNativeSeparators(path("gone.grf"))));
    EXPECT_EQ(r.detailGrid(), nullptr);
    EXPECT_EQ(r.parameterCount(), 0);
}

struct DamagedCase {
    const char* content;
    const char* reason;
};

class DamagedTemplate : public Template, public ::testing::WithParamInterface<DamagedCase> { };

TEST_P(DamagedTemplate, IsToldWithTheReasonAndLeavesNoLayout)
{
    // The content is copied up to its first NUL byte, which is the whole C string in each case.
    write("bad.grf", QByteArray(GetParam().content));
    Report r;
    BuildBillTemplate(r);
    EXPECT_FALSE(r.loadFromFile(path("bad.grf")));
    // Exactly one message: a damaged file is reported once, with no follow-up messages from the
    // emptied layout.
    ASSERT_EQ(m_home.prompt().count(), 1);
    const QString expected = QStringLiteral("打印模板文件“%1”已损坏或格式不正确：%2。")
                                 .arg(QDir::toNativeSeparators(path("bad.grf")), QString::fromUtf8(GetParam().reason));
    // The final full stop is dropped from the expected text so that the message may carry further
    // detail after the reason.
    EXPECT_TRUE(m_home.prompt().lastText().startsWith(expected.left(expected.size() - 1)))
        << m_home.prompt().lastText().toStdString();
    EXPECT_EQ(r.detailGrid(), nullptr);
    EXPECT_EQ(r.recordset().fieldCount(), 0);
    EXPECT_EQ(r.reportHeaderCount(), 0);
    // The empty layout still generates and prints without trouble.
    EXPECT_TRUE(r.generate());
    EXPECT_EQ(r.paginate()->pageCount(), 1);
}

// Each case pairs file content with the reason text that the message must contain: content that is
// not JSON, the wrong format name, a newer or missing version, and then invalid fields,
// references, colours, heights, numbers, page margins, borders and line widths.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedTemplate,
    ::testing::Values(DamagedCase {"\x01\x02garbage", "不是有效的模板数据"},
        DamagedCase {"{\"format\":\"Other\",\"version\":1}", "不是本程序的打印模板"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":2}", "模板由更新版本的程序保存（版本 2）"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\"}", "模板版本无效"},
        DamagedCase {
            "{\"format\":\"TarnReportTemplate\",\"version\":1,\"fields\":[{\"name\":\"A\",\"type\":\"money\"}]}",
            "未知的字段类型“money”"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":1,\"detailGrid\":{\"columns\":[{\"name\":\"A\"}],"
                     "\"titleGroups\":[{\"name\":\"G\",\"columns\":[\"X\"]}]}}",
            "标题组“G”引用了不存在的列“X”"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":1,\"reportHeaders\":[{\"backColor\":\"#zz\"}]}",
            "颜色值“#zz”无效"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":1,\"reportHeaders\":[{\"height\":-1}]}",
            "区域高度 -1 无效"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":1,\"reportHeaders\":[{\"controls\":[{\"type\":"
                     "\"static\",\"left\":\"x\"}]}]}",
            "“left”应为数值"},
        DamagedCase {
            "{\"format\":\"TarnReportTemplate\",\"version\":1,\"page\":{\"paper\":\"A4\",\"margins\":[15,1,15,1]}}",
            "纸张或页边距无效"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":1,\"reportHeaders\":[{\"controls\":[{\"type\":"
                     "\"static\",\"border\":{\"sides\":[true]}}]}]}",
            "边框应列出四条边"},
        DamagedCase {"{\"format\":\"TarnReportTemplate\",\"version\":1,\"reportHeaders\":[{\"controls\":[{\"type\":"
                     "\"line\",\"lineWidth\":-2}]}]}",
            "线宽无效"}),
    CaseIndexName());

} // namespace

// The template format allows a layout without a detail grid (a letter, a
// cover page): every output path draws its bands and never touches a grid.
TEST(TemplateWithoutGrid, EveryOutputWorks)
{
    TestHome home;
    const QList<SampleRow> rows = SampleRows(30);
    rpt::Report noGrid;
    {
        // The source report lives only in this block, so everything checked afterwards comes from
        // the serialised data alone.
        rpt::Report letter;
        letter.title = QStringLiteral("通知");
        letter.recordset().addField("KeyID", rpt::FieldType::Integer);
        letter.recordset().addField("BillCode", rpt::FieldType::String);
        rpt::ReportSection* header = letter.addReportHeader("RLReportHeader");
        header->height = 2;
        header->addStaticBox("sbMainTitle", QStringLiteral("付款通知"));
        ASSERT_EQ(letter.detailGrid(), nullptr);
        // Loaded from its file, as the designer's templates are.
        ASSERT_TRUE(noGrid.loadFromData(letter.saveToData()));
    }
    ASSERT_EQ(noGrid.detailGrid(), nullptr);
    // The source supplies 30 rows even though there is no grid to place them in, so each output
    // still receives data.
    auto source = SampleSource(rows);
    noGrid.setDataSource(source.get());
    ASSERT_TRUE(noGrid.generate());
    auto pages = noGrid.paginate();
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->pageCount(), 1);
    const QImage page = RenderPageImage(*pages, 0, 72);
    EXPECT_FALSE(page.isNull());
    CapturingPrintService printing;
    printing.renderDpi = 50;
    EXPECT_TRUE(noGrid.printPreview());
    EXPECT_TRUE(noGrid.print());
    // One job each from the preview and the print.
    ASSERT_EQ(printing.jobs.size(), 2);
    for (rpt::ExportType type : {rpt::ExportType::Excel, rpt::ExportType::Pdf, rpt::ExportType::Html,
             rpt::ExportType::Csv, rpt::ExportType::Text, rpt::ExportType::Image}) {
        // The file name carries the export type's number and no extension, and the failure message
        // shows which type failed.
        const QString file = home.path() + QString("/nogrid%1").arg(int(type));
        EXPECT_TRUE(noGrid.exportDirect(type, file)) << int(type);
    }
}
