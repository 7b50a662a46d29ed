// The default print templates shipped in the catalogue: one for every kind of
// every bill window, copied into the account sets, loadable by the engine, with
// the parameters the bill windows fill; and what they print, looked at as
// images and read back from a PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

#include "BillsTestSupport.h"
#include "LinkDM.h"
#include "Money.h"
#include "PrintProbe.h"
#include "Report.h"
#include "ReportPages.h"

namespace {

// Kinds of print templates per bill window.
const QStringList kKinds = {
    "BillRInvoForm_Trad", "BillRInvoForm_Emp", "BillRInvoForm_Null", "BillPInvoForm_Trad", "BillPInvoForm_Emp",
    "BillPInvoForm_Null", "BillCollForm_ARTrad", "BillCollForm_AREmp", "BillCollForm_PRTrad", "BillCollForm_PREmp",
    "BillPayForm_ARTrad", "BillPayForm_AREmp", "BillPayForm_PRTrad", "BillPayForm_PREmp", "BillBorrowForm_Trad",
    "BillBorrowForm_Emp", "BillLendForm_Trad", "BillLendForm_Emp", "BillBRepayForm_Trad", "BillBRepayForm_Emp",
    "BillBRepayForm_Null", "BillLRepayForm_Trad", "BillLRepayForm_Emp", "BillLRepayForm_Null", "BillTransferForm",
    "BillLoanForm", "BillReimForm"};

// The bill's total as SetAmountParams sets it, per window.
QString amountOf(const QString& kind)
{
    // Matched by prefix, so "BillCollForm_PRTrad" gives the collection total; no window name in
    // the list is a prefix of another, so the order of the entries does not decide any kind.
    static const QList<QPair<QString, QString>> totals = {{"BillRInvoForm", "应收总额"}, {"BillPInvoForm", "应付总额"},
        {"BillCollForm", "收款总额"}, {"BillPayForm", "付款总额"}, {"BillBorrowForm", "借款总额"},
        {"BillLendForm", "借款总额"}, {"BillBRepayForm", "还款总额"}, {"BillLRepayForm", "还款总额"},
        {"BillTransferForm", "转账金额"}, {"BillLoanForm", "暂支金额"}, {"BillReimForm", "实报总额"}};
    for (const auto& t : totals) {
        if (kind.startsWith(t.first))
            return t.second;
    }
    // A kind that matches no window gives an empty name, and the test would then look for
    // parameters named only by the suffixes.
    return {};
}

// The counterparty parameter a kind prints; empty for none.
QString partyOf(const QString& kind)
{
    // Kinds ending in "Trad" name a trader; those ending in "Emp", and the loan and reimbursement
    // windows, name an employee; "_Null" kinds and the transfer name none.
    if (kind.endsWith("Trad"))
        return QStringLiteral("往来单位名称");
    if (kind.endsWith("Emp") || kind == "BillLoanForm" || kind == "BillReimForm")
        return QStringLiteral("员工名称");
    return {};
}

// Each test restores the sample beside the catalogue, so templates can be read from both
// databases.
class DefaultTemplates : public ::testing::Test {
protected:
    void SetUp() override { OpenSampleWithCatalogue(home); }

    // Only types beginning with "Bill", ordered by TypeName, so the result can be compared with
    // the sorted kind list and between catalogue and account set; a failed query gives an empty
    // list.
    QList<QPair<QString, QByteArray>> stored(bool inCatalogue) const
    {
        QSqlQuery q(inCatalogue ? LinkData().AccListDB() : LinkData().UserDB());
        q.exec(QStringLiteral("select TypeName, TempFile from T_TempFile where TypeName like 'Bill%' order by TypeName"));
        QList<QPair<QString, QByteArray>> out;
        while (q.next())
            out << qMakePair(q.value(0).toString(), q.value(1).toByteArray());
        return out;
    }

    TestHome home;
};

// Checks the catalogue against kKinds, the sample against the catalogue, then loads each template
// and checks its parameters.
TEST_F(DefaultTemplates, EveryKindHasOneDefaultWithTheParametersItsWindowFills)
{
    const auto catalogue = stored(true);
    QStringList kinds;
    for (const auto& t : catalogue)
        kinds << t.first;
    // Comparing with the sorted kind list proves that there is exactly one template per kind: a
    // second template of a kind would repeat its name, and a missing one would leave a gap.
    QStringList expected = kKinds;
    expected.sort();
    EXPECT_EQ(kinds, expected);
    // The sample company offers the same, as a new account set does.
    EXPECT_EQ(stored(false), catalogue);

    // Every stored template must load in the engine and declare the parameters its window fills.
    for (const auto& t : catalogue) {
        SCOPED_TRACE(t.first.toStdString());
        rpt::Report report;
        QString error;
        // The engine's load error is shown in the failure message.
        ASSERT_TRUE(report.loadFromData(t.second, &error)) << error.toStdString();
        // Parameters every bill window fills, whatever its kind.
        QStringList names {"企业名称", "单据编号", "单据日期", "部门", "经办人", "制单人", "审核人", "备注"};
        const QString amount = amountOf(t.first);
        // Each total comes three times: plain, with the small-figures suffix and with the
        // capital-figures suffix, e.g. the income total and its two forms.
        names << amount << amount + "小写" << amount + "大写";
        if (!partyOf(t.first).isEmpty())
            names << partyOf(t.first);
        for (const QString& n : names)
            EXPECT_TRUE(report.hasParameter(n)) << n.toStdString();
        // Asserted before findParameter is dereferenced on the next line, so a missing parameter
        // stops the case instead of crashing.
        ASSERT_TRUE(report.hasParameter(amount + "大写"));
        EXPECT_EQ(report.findParameter(amount + "大写")->format, QStringLiteral("$$"));
        // A kind without a counterparty of one sort has no parameter of it, so
        // its window reads no trader (or employee) for it.
        if (partyOf(t.first) != "往来单位名称") {
            // Only one counterparty sort may appear: a trader kind must lack the employee
            // parameter and the reverse, and kinds with none lack both.
            EXPECT_FALSE(report.hasParameter("往来单位名称"));
        }
        if (partyOf(t.first) != "员工名称") {
            EXPECT_FALSE(report.hasParameter("员工名称"));
        }
    }
}

// A sample bill printed with a default: rendered to PNG for looking at, and
// exported to PDF, whose text must give back every Chinese text the bill put
// on the page (a text cut off by its box would be missing).
struct PreviewCase {
    // Template kind whose catalogue file prints the case.
    QString kind;
    // Column names of the detail data, in the order each row of lines gives its values.
    QStringList lineFields;
    // One row of values per line; an empty list prints a bill without lines.
    QList<QVariantList> lines;
    // Set on the report when it initialises, by name.
    QList<QPair<QString, QVariant>> parameters;
    QStringList expected; // texts the page must show
};

// Sets a parameter by name; a name the template lacks is ignored, so every case can pass the
// common parameters whether or not its template uses them all.
void setParameter(rpt::Report& report, const QString& name, const QVariant& value)
{
    if (rpt::ReportParameter* p = report.findParameter(name))
        p->setValue(value);
}

QList<PreviewCase> previewCases()
{
    // Money::parse is dereferenced as it stands; each literal here is a well-formed amount.
    const QVariant total = QVariant::fromValue(*Money::parse("1234.56"));
    // Shared by all cases, including the account, settlement and cheque parameters that not every
    // template prints.
    const QList<QPair<QString, QVariant>> common = {{"企业名称", "天河商贸有限公司"}, {"单据编号", "2024-05-0007"},
        {"单据日期", QDate(2024, 5, 18)}, {"部门", "销售部"}, {"经办人", "王小明"}, {"制单人", "系统管理员"},
        {"审核人", "李会计"}, {"备注", "五月货款"}, {"资金账户", "工商银行基本户"}, {"结算方式", "转账支票"},
        {"票号", "ZP0088"}};
    // Turns a decimal literal into a Money variant, the type the amount parameters and line fields
    // carry.
    auto money = [](const char* s) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(s))); };
    QList<PreviewCase> cases;

    // Two income lines whose amounts add up to the total of 1234.56; the long brief checks that a
    // wide text is not cut off by its box.
    PreviewCase invoice {"BillRInvoForm_Trad", {"RowNo", "ItemName", "Brief", "Amt", "DoneAmt"},
        {{1, "服务收入", "五月份技术服务费（含现场调试与培训）", money("1000.00"), money("400.00")},
            {2, "商品销售收入", "办公耗材", money("234.56"), money("0")}},
        common, {}};
    // The cash-received pair is 400.00, the done amount of the first line.
    invoice.parameters << qMakePair(QString("往来单位名称"), QVariant("华南电子科技有限公司"))
                       << qMakePair(QString("应收总额"), total) << qMakePair(QString("应收总额小写"), total)
                       << qMakePair(QString("应收总额大写"), total)
                       << qMakePair(QString("现收总额小写"), money("400.00"))
                       << qMakePair(QString("现收总额大写"), money("400.00"))
                       << qMakePair(QString("收款期限"), QDate(2024, 6, 17));
    // Amounts are expected with thousands separators and in capital figures, and the due date in
    // ISO form.
    invoice.expected = {"天河商贸有限公司", "收 入 单", "华南电子科技有限公司", "2024-05-18", "2024-05-0007",
        "五月份技术服务费（含现场调试与培训）", "1,234.56", "壹仟贰佰叁拾肆元伍角陆分", "肆佰元整", "王小明",
        "李会计", "系统管理员", "五月货款", "2024-06-17", "工商银行基本户"};
    cases << invoice;

    // A prepayment collection has no lines: no fields and no rows, so the data source ends at
    // once.
    PreviewCase prepay {"BillCollForm_PRTrad", {}, {}, common, {}};
    prepay.parameters << qMakePair(QString("往来单位名称"), QVariant("华南电子科技有限公司"))
                      << qMakePair(QString("收款类型"), QVariant("预收款")) << qMakePair(QString("收款总额"), money("10000"))
                      << qMakePair(QString("收款总额小写"), money("10000"))
                      << qMakePair(QString("收款总额大写"), money("10000"));
    prepay.expected = {"收 款 单", "预收款", "10,000.00", "壹万元整", "工商银行基本户", "转账支票", "ZP0088"};
    cases << prepay;

    // One borrow line whose due date and amount must both show.
    PreviewCase borrow {"BillBorrowForm_Emp", {"ItemName", "Brief", "DueDate", "TotalAmt"},
        {{"借款", "临时周转", QDate(2024, 8, 31), money("5000")}}, common, {}};
    borrow.parameters << qMakePair(QString("员工名称"), QVariant("张三")) << qMakePair(QString("借款总额"), money("5000"))
                      << qMakePair(QString("借款总额小写"), money("5000"))
                      << qMakePair(QString("借款总额大写"), money("5000"));
    borrow.expected = {"借 入 单", "员工：张三", "临时周转", "2024-08-31", "5,000.00", "伍仟元整"};
    cases << borrow;

    // Line amounts 1860 + 340 give the 2200 claimed; less 1000 repaid, 1200 is actually
    // reimbursed, the total in all three forms.
    PreviewCase reim {"BillReimForm", {"RowNo", "ItemName", "Brief", "Amt"},
        {{1, "差旅费", "广州出差往返机票", money("1860")}, {2, "招待费", "客户午餐", money("340")}}, common, {}};
    // The claimed and repaid totals are passed only in small figures; only the reimbursed total
    // has all three forms.
    reim.parameters << qMakePair(QString("员工名称"), QVariant("张三")) << qMakePair(QString("报销总额小写"), money("2200"))
                    << qMakePair(QString("还款总额小写"), money("1000")) << qMakePair(QString("实报总额"), money("1200"))
                    << qMakePair(QString("实报总额小写"), money("1200"))
                    << qMakePair(QString("实报总额大写"), money("1200"));
    reim.expected = {"报 销 结 算 单", "报销员工：张三", "广州出差往返机票", "2,200.00", "1,000.00", "壹仟贰佰元整"};
    cases << reim;

    // A transfer prints its one line of accounts, settlement and cheque; 3000.05 checks a capital
    // amount with an empty position.
    PreviewCase transfer {"BillTransferForm", {"OutAccName", "InAccName", "SettleName", "CheckNo", "TotalAmt"},
        {{"工商银行基本户", "现金", "现金支票", "XJ0012", money("3000.05")}}, common, {}};
    transfer.parameters << qMakePair(QString("转账金额"), money("3000.05"))
                        << qMakePair(QString("转账金额小写"), money("3000.05"))
                        << qMakePair(QString("转账金额大写"), money("3000.05"));
    transfer.expected = {"账 户 转 账 单", "工商银行基本户", "现金支票", "3,000.05", "叁仟元零伍分"};
    cases << transfer;
    return cases;
}

// Drops every whitespace character, so spaced titles and texts broken over lines still match.
QString squeeze(QString s)
{
    // Removes each match of a single whitespace character, inside the text as well as at its ends.
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

// For each preview case: the page text must contain every expected text, every text must stay on
// the sheet, the page is saved as PNG, and, when poppler is there, the PDF text must contain the
// expected texts too.
TEST_F(DefaultTemplates, SampleBillsPrintEveryTextInsideTheirBoxes)
{
    // mkpath also succeeds when the directory already exists.
    QDir().mkpath(TARN_BILL_PREVIEW_DIR);
    for (const PreviewCase& c : previewCases()) {
        SCOPED_TRACE(c.kind.toStdString());
        // The template is read from the catalogue, by its kind as TypeName.
        const QByteArray file
            = QueryValue(LinkData().AccListDB(), "select TempFile from T_TempFile where TypeName=?", {c.kind})
                  .toByteArray();
        rpt::Report report;
        ASSERT_TRUE(report.loadFromData(file));
        // Called for rows 0, 1, …; returning false past the last line ends the data, so a case
        // without lines gives no rows at all.
        rpt::CallbackDataSource lines(c.lineFields, [&](int row, QList<QVariant>& values) {
            // Rows past the last line end the data.
            if (row >= c.lines.size())
                return false;
            values = c.lines[row];
            return true;
        });
        report.setDataSource(&lines);
        // The parameters are set when the report initialises during generate(); the lambda
        // captures c and report by reference, which holds because generate runs within this
        // iteration.
        report.onInitialize = [&] {
            for (const auto& p : c.parameters)
                setParameter(report, p.first, p.second);
        };
        // generate() fills the report with the data and parameters; paginate() then lays it out on
        // pages.
        ASSERT_TRUE(report.generate());
        auto pages = report.paginate();
        // Each sample bill must fit on one page.
        ASSERT_EQ(pages->pageCount(), 1);
        // The texts are joined without a separator before whitespace is removed, so an expected
        // text split over two text items still matches.
        const QString pageText = squeeze(pages->pageTextList(0).join(QString()));
        for (const QString& e : c.expected)
            EXPECT_TRUE(pageText.contains(squeeze(e))) << e.toStdString();
        // The texts stay on the sheet.
        const QSizeF sheet = report.page().paperSizeCm();
        // No text box may reach past the right or bottom edge of the paper; 1e-6 absorbs rounding
        // in the comparison.
        for (const auto& t : pages->pageTexts(0)) {
            // The offending text is named in the failure message.
            EXPECT_LE(t.rect.right(), sheet.width() + 1e-6) << t.text.toStdString();
            EXPECT_LE(t.rect.bottom(), sheet.height() + 1e-6) << t.text.toStdString();
        }
        // Saved at 150 for looking at; only the save itself is checked.
        EXPECT_TRUE(pages->renderPage(0, 150).save(QString(TARN_BILL_PREVIEW_DIR) + "/" + c.kind + ".png"));

        // Without poppler the PDF is not read back; the page-text and sheet checks above still
        // ran.
        if (!HasPoppler())
            continue;
        // The PDF goes into the test home's directory.
        const QString pdf = home.path() + "/" + c.kind + ".pdf";
        // The same generated report is exported straight to PDF.
        ASSERT_TRUE(report.exportDirect(rpt::ExportType::Pdf, pdf));
        // The words read back from page 0 of the PDF, with whitespace removed as for the page
        // text.
        const QString pdfText = squeeze(ReadPdfWords(pdf).text(0));
        for (const QString& e : c.expected)
            EXPECT_TRUE(pdfText.contains(squeeze(e))) << e.toStdString() << " not in " << pdfText.toStdString();
    }
}

} // namespace
