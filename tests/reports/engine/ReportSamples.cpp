/*
 * Builds the shared sample data in three matching pieces. SampleRows makes plain row values, and
 * SampleSource serves them through a callback data source. BuildSampleLayout clears a report and
 * fills in its recordset, a title, a grid with a two-column title group, a grand total, a
 * department subtotal and a page footer. The field names in SampleSource and in the layout must
 * agree, because grid columns and summary boxes refer to fields by those names. The shown fixtures
 * build the layout first and then attach the source.
 */
#include "ReportSamples.h"

QList<SampleRow> SampleRows(int n)
{
    // The order of this array sets the order of the department runs: index 0, then 1, then 2.
    static const QString depts[] = {QStringLiteral("财务部"), QStringLiteral("销售部"), QStringLiteral("采购部")};
    static const QString traders[]
        = {QStringLiteral("北京华联商贸有限公司"), QStringLiteral("上海东方物流"), QStringLiteral("广州白云电器")};
    QList<SampleRow> rows;
    for (int i = 0; i < n; ++i) {
        SampleRow r;
        r.keyId = 1000 + i;
        // Dates cycle through 28 consecutive days, so row 28 has row 0's date again.
        r.date = QDate(2024, 3, 1).addDays(i % 28);
        // Bill codes pad i + 1 to four digits with zeros, e.g. i = 0 gives the suffix 0001 and i =
        // 44 gives 0045.
        r.code = QStringLiteral("2024-03-%1").arg(i + 1, 4, 10, QChar('0'));
        r.trader = traders[i % 3];
        // (i * 3) / n splits the rows into three runs in order; for n = 20, rows 0-6 get 财务部, rows
        // 7-13 get 销售部 and rows 14-19 get 采购部, since 3 * 19 / 20 is still 2.
        r.dept = depts[(i * 3) / qMax(1, n)];
        r.debitRaw = 12345678 + i; // 1,234.5678 + i/10000
        // Odd rows carry one ten-thousandth of credit, the smallest raw unit, and even rows carry
        // zero; over 45 rows that makes 22 odd rows and a credit total of 0.0022.
        r.creditRaw = (i % 2) ? 1 : 0;
        rows.append(r);
    }
    return rows;
}

// The lambda captures rows by value, so the source keeps its own list. It fills v for row i in the
// order of names and returns true, or returns false once i is past the last row.
std::unique_ptr<rpt::ReportDataSource> SampleSource(const QList<SampleRow>& rows)
{
    const QStringList names = {"KeyID", "BillDate", "BillCode", "TraderName", "DeptName", "DebitAmt", "CreditAmt"};
    return std::make_unique<rpt::CallbackDataSource>(names, [rows](int i, QList<QVariant>& v) {
        if (i >= rows.size())
            return false;
        const SampleRow& r = rows[i];
        // Values must line up one for one with names; the date goes out as ISO text and the
        // amounts as raw qlonglong ten-thousandths.
        v = {r.keyId, r.date.toString(Qt::ISODate), r.code, r.trader, r.dept, qlonglong(r.debitRaw),
            qlonglong(r.creditRaw)};
        return true;
    });
}

void BuildSampleLayout(rpt::Report& report)
{
    using namespace rpt;
    report.clear();
    report.title = QStringLiteral("收入明细表");
    RecordSet& rs = report.recordset();
    rs.addField("KeyID", FieldType::Integer);
    rs.addField("BillDate", FieldType::DateTime, "yyyy-MM-dd");
    rs.addField("BillCode", FieldType::String);
    rs.addField("TraderName", FieldType::String);
    rs.addField("DeptName", FieldType::String);
    // These are three-section formats. The export tests expect a zero credit to come out empty and
    // the Excel styles to read #,##0.00;-#,##0.00; with an empty zero section.
    rs.addField("DebitAmt", FieldType::Currency, "#,##0.00;;#");
    rs.addField("CreditAmt", FieldType::Currency, "#,##0.0000;;#");

    ReportSection* header = report.addReportHeader("RLReportHeader");
    header->height = 1.4;
    ReportControl* t = header->addStaticBox("sbMainTitle", QStringLiteral("收入明细表"));
    t->centerHorizontally = true;
    t->width = 8.64;
    t->top = 0.2;
    t->textAlign = Align::MiddleCenter;
    QFont big = defaultFont(15);
    big.setBold(true);
    t->font = big;

    // Column widths add up to 2.2 + 2.6 + 4.2 + 2.0 + 2.8 + 2.8 = 16.6. The viewer test reads
    // BillCode's 2.6 back unchanged.
    DetailGrid* grid = report.insertDetailGrid();
    QFont bold = defaultFont(9);
    bold.setBold(true);
    grid->titleFont = bold;
    grid->titleRowHeight = 1.2;
    grid->addColumn("BillDate", QStringLiteral("日期"), "BillDate", 2.2);
    grid->addColumn("BillCode", QStringLiteral("单据编号"), "BillCode", 2.6);
    grid->addColumn("TraderName", QStringLiteral("往来单位"), "TraderName", 4.2);
    grid->addColumn("DeptName", QStringLiteral("部门"), "DeptName", 2.0);
    grid->addColumn("DebitAmt", QStringLiteral("借方"), "DebitAmt", 2.8)->contentAlign = Align::MiddleRight;
    grid->addColumn("CreditAmt", QStringLiteral("贷方"), "CreditAmt", 2.8)->contentAlign = Align::MiddleRight;
    // GroupAmt over the two amount columns is what the viewer test's grouped columns and the
    // exports' merged 金额 title rely on.
    TitleGroup* money = grid->addTitleGroup("GroupAmt", QStringLiteral("金额"));
    money->columns = QStringList {"DebitAmt", "CreditAmt"};

    // With no key field and a hidden header, only this group's footer shows. Its boxes sit under
    // grid columns through alignColumn.
    ReportGroup* total = report.addGroup("GroupTotal");
    total->header.visible = false;
    total->footer.font = bold;
    total->footer.backColor = QColor(255, 255, 225);
    ReportControl* label = total->footer.addStaticBox("SumColumn", QStringLiteral("合计"));
    label->alignColumn = "BillDate";
    label->textAlign = Align::MiddleCenter;
    total->footer.addSummaryBox("SBF_DebitAmt", "DebitAmt")->alignColumn = "DebitAmt";
    total->footer.addSummaryBox("SBF_CreditAmt", "CreditAmt")->alignColumn = "CreditAmt";

    // Grouping by DeptName gives one subtotal per department only because SampleRows emits the
    // departments in runs. This footer sums the debit alone.
    ReportGroup* sub = report.addGroup("GroupSub", "DeptName");
    sub->header.backColor = QColor(230, 230, 230);
    ReportControl* field = sub->header.addFieldBox("GroupHeaderField", "DeptName");
    field->width = 16;
    sub->footer.addStaticBox("SumColumn", QStringLiteral("小计"))->alignColumn = "BillDate";
    sub->footer.addSummaryBox("SBS_DebitAmt", "DebitAmt")->alignColumn = "DebitAmt";

    ReportSection* footer = report.insertPageFooter();
    footer->height = 0.6;
    // The Excel export is expected to turn these [#SystemVar(...)#] placeholders into its own
    // page-number codes.
    ReportControl* pn = footer->addTextBox(
        "mbPageNumber", QStringLiteral("第[#SystemVar(PageNumber)#]页 / 共[#SystemVar(PageCount)#]页"));
    pn->left = 12.78;
    pn->width = 3.4;
    pn->height = 0.4;
    pn->textAlign = Align::MiddleCenter;
}
