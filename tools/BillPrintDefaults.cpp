// The default voucher layouts of the bill windows. Every kind gets the same
// frame: the company name, the bill's title, the counterparty with the bill's
// date and code, a bordered table (the lines of multi-line bills, the bill's own
// row for single-record bills, the amounts of a prepayment), a total row, the
// total in Chinese capitals and in figures, the remark and the signature row
// (部门, 经办人, 出纳, 审核人, 制单人). docs/BILL-PRINT.md lists what they read.
#include "BillPrintDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Builds the default JSON print template for each bill kind and returns them as
// DefaultBillTemplate records. The filler functions (invoices, settlements, repayments, singles,
// reimbursement) append one Layout per kind, setting only what differs. build() then assembles the
// whole document from the columns' fields, parameters(), header(), grid(), groups(), footer() and
// pageFooter(). All positions and widths come from the paper constants, within the printable width
// kWidth, so the controls of every layout line up the same way. DefaultBillTemplates runs the
// fillers in a fixed order, so the output list follows that order.
constexpr double kPaperWidth = 24.1; // continuous voucher paper, a third of a fan-fold sheet
constexpr double kPaperHeight = 14.0;
constexpr double kMarginX = 1.5, kMarginY = 1.0;
// 24.1 - 2 × 1.5 = 21.1. In every layout the column widths add up to exactly this, e.g. for
// invoices 1.1 + 4.0 + 8.0 + 4.0 + 4.0.
constexpr double kWidth = kPaperWidth - 2 * kMarginX; // printable width
// The default height of box(), the grid's content rows and every footer group, so all the rows
// inside the table share one height.
constexpr double kRowHeight = 0.65;

// Used for the number format of currency fields, the summary cells of the total row and each
// "number" parameter except the "大写" ones, which get "$$".
const QString kMoney = QStringLiteral("#,##0.00");
const QString kVersion = QStringLiteral("1");
const QString kTempName = QStringLiteral("标准格式");

// Party decides both the header's party text and the extra parameters. None prints a bare "往来单位："
// label and declares no party parameters. Nobody leaves out the party box altogether.
enum class Party { Trader, Employee, None, Nobody }; // None: not chosen yet; Nobody: the bill has none

// A column with an empty field gets its grid name from columnName, such as "Col3". build() adds no
// data field for it.
struct Column {
    QString field; // empty: the cell is filled by a value row
    QString title;
    double width;
    QString type = QStringLiteral("string"); // field type
};

// What differs between the layouts.
struct Layout {
    QString kind;
    QString title; // "收 入 单"
    QString documentName; // "收入单"
    Party party = Party::Trader;
    QString partyLabel; // overrides "往来单位" / "员工"
    QStringList info; // "label|parameter" items of the second header row
    QList<Column> columns;
    QString totalLabelColumn; // column showing "合计"; empty: no total row
    QStringList sumColumns; // fields summed in the total row
    QStringList valueRow; // parameter per column (empty: nothing), one row under the titles
    QString amount; // the bill's total (a parameter set by SetAmountParams)
    QString amountCaption; // "应收总额"
    QStringList extraRows; // rows of text under the amount, "[#…#]" variables allowed
    QStringList parameters; // "name|type|format" besides the common ones
};

// Only bold=true adds a "bold" key. Otherwise the key is absent.
QJsonObject font(double size, bool bold = false)
{
    QJsonObject f {{"name", QStringLiteral("宋体")}, {"size", size}};
    if (bold)
        f["bold"] = true;
    return f;
}

// Only "static" and "text" boxes carry the text, and only "summary" boxes take it as the summed
// field. For any other type the text argument is dropped.
QJsonObject box(const QString& type, const QString& text, double left, double top, double width, int align = 33,
    double height = kRowHeight)
{
    QJsonObject b {{"type", type}, {"left", left}, {"top", top}, {"width", width}, {"height", height},
        {"align", align}};
    if (type == QLatin1String("static") || type == QLatin1String("text"))
        b["text"] = text;
    else if (type == QLatin1String("summary"))
        b["field"] = text;
    return b;
}

// Takes the box by value and ties it to the grid column of that name. The name must match the one
// grid() gave the column (columnName), or the control is tied to nothing.
QJsonObject inColumn(QJsonObject b, const QString& column)
{
    b["alignColumn"] = column;
    return b;
}

QJsonObject line(const QString& color, int width)
{
    return QJsonObject {{"visible", true}, {"width", width}, {"color", color}};
}

// Used by grid() and by groups() alike, so that value-row controls find their columns. Example:
// index 2 with an empty field gives "Col3".
QString columnName(const Column& c, int index)
{
    return c.field.isEmpty() ? QStringLiteral("Col%1").arg(index + 1) : c.field;
}

// Example: Employee with partyLabel "借款员工" gives "借款员工：[#员工名称#]". The variables named here are the
// ones parameters() declares for the same Party.
QString partyText(const Layout& l)
{
    switch (l.party) {
    case Party::Trader:
        return (l.partyLabel.isEmpty() ? QStringLiteral("往来单位") : l.partyLabel)
            + QStringLiteral("：[#往来单位名称#]");
    case Party::Employee:
        return (l.partyLabel.isEmpty() ? QStringLiteral("员工") : l.partyLabel) + QStringLiteral("：[#员工名称#]");
    case Party::None:
        return QStringLiteral("往来单位：");
    case Party::Nobody:
        break;
    }
    return QString();
}

// Each item is a "name|type|format" string split on '|'. Every item must hold two separators, or
// parts[1] or parts[2] is out of range. An empty format adds no "format" key. Items are appended
// in order and duplicates are not removed. Example: amount "应收总额" adds 应收总额 and 应收总额小写 as money
// plus 应收总额大写 with "$$".
QJsonArray parameters(const Layout& l)
{
    QStringList all {QStringLiteral("企业名称|text|"), QStringLiteral("单据编号|text|"),
        QStringLiteral("单据日期|date|yyyy-MM-dd"), QStringLiteral("部门|text|"), QStringLiteral("经办人|text|"),
        QStringLiteral("制单人|text|"), QStringLiteral("审核人|text|"), QStringLiteral("备注|text|")};
    if (l.party == Party::Trader)
        all << QStringLiteral("往来单位名称|text|") << QStringLiteral("往来单位编号|text|");
    if (l.party == Party::Employee)
        all << QStringLiteral("员工名称|text|") << QStringLiteral("员工编号|text|");
    if (!l.amount.isEmpty())
        all << l.amount + QStringLiteral("|number|") + kMoney << l.amount + QStringLiteral("小写|number|") + kMoney
            << l.amount + QStringLiteral("大写|number|$$");
    // The layout's own parameters come after the common, party and amount ones.
    all << l.parameters;
    QJsonArray out;
    for (const QString& p : all) {
        const QStringList parts = p.split('|');
        QJsonObject o {{"name", parts[0]}, {"type", parts[1]}};
        if (!parts[2].isEmpty())
            o["format"] = parts[2];
        out.append(o);
    }
    return out;
}

// Stacks the company name (top 0, height 0.6) and the title (top 0.6, height 1.0). The
// party/date/code row goes at 1.75, just below the title's bottom at 1.6.
QJsonObject header(const Layout& l)
{
    QJsonArray c;
    QJsonObject corp = box("text", QStringLiteral("[#企业名称#]"), 0, 0, kWidth, 34, 0.6);
    corp["font"] = font(11, true);
    c.append(corp);
    QJsonObject title = box("static", l.title, 0, 0.6, kWidth, 34, 1.0);
    QJsonObject tf = font(18, true);
    tf["underline"] = true;
    title["font"] = tf;
    c.append(title);
    double top = 1.75;
    // The date and code boxes are still placed for Party::Nobody. Only the 10.3-wide party cell is
    // left empty.
    if (l.party != Party::Nobody)
        c.append(box("text", partyText(l), 0, top, 10.3));
    c.append(box("text", QStringLiteral("单据日期：[#单据日期#]"), 10.6, top, 4.9));
    // Starts at 15.5, where the date box (10.6 + 4.9) ends, and runs to 21.1, so the code cell is
    // 5.6 wide.
    c.append(box("text", QStringLiteral("单据编号：[#单据编号#]"), 15.5, top, kWidth - 15.5, 36));
    if (!l.info.isEmpty()) {
        top += kRowHeight;
        // Splits the row evenly. Example: an income bill has four items (收款期限 plus the three
        // account items), so w = 21.1 / 4 = 5.275.
        const double w = kWidth / l.info.size();
        for (int i = 0; i < l.info.size(); ++i) {
            const QStringList item = l.info[i].split('|');
            // Only the last of several items gets 36. A lone item keeps 33 like the others.
            const int align = i + 1 == l.info.size() && l.info.size() > 1 ? 36 : 33;
            // item[1] must exist, so each info entry needs a '|'. Example: "资金账户|资金账户" prints
            // "资金账户：[#资金账户#]".
            c.append(box("text", item[0] + QStringLiteral("：[#") + item[1] + QStringLiteral("#]"), i * w, top, w, align));
        }
    }
    // Header height = last row's top + one row + 0.15. Without info that is 1.75 + 0.65 + 0.15 =
    // 2.55, with info 3.2.
    return QJsonObject {{"name", "BillHeader"}, {"height", top + kRowHeight + 0.15}, {"controls", c}};
}

QJsonObject grid(const Layout& l)
{
    QJsonArray cols;
    for (int i = 0; i < l.columns.size(); ++i) {
        const Column& c = l.columns[i];
        QJsonObject o {{"name", columnName(c, i)}, {"title", c.title}, {"width", c.width}};
        if (!c.field.isEmpty())
            o["field"] = c.field;
        // Currency columns get 36. RowNo (typed integer) and datetime columns get 34, picked by
        // field name or type. All other columns wrap words instead of setting an alignment.
        if (c.type == QLatin1String("currency")) {
            o["align"] = 36;
        } else if (c.field == QLatin1String("RowNo") || c.type == QLatin1String("datetime")) {
            o["align"] = 34;
        } else {
            o["wordWrap"] = true;
        }
        cols.append(o);
    }
    return QJsonObject {{"titleRowHeight", 0.7}, {"contentRowHeight", kRowHeight}, {"titleFont", font(10, true)},
        {"contentFont", font(10)}, {"titleBackColor", "#eeeeee"}, {"contentBackColor", "#ffffff"},
        {"border", line("#000000", 2)}, {"rowLine", line("#000000", 1)}, {"colLine", line("#000000", 1)},
        {"printAdaptMethod", 3}, {"columns", cols}};
}

// A group whose header is hidden and zero high. Only its footer, one row high and named name +
// "Footer", shows the controls.
QJsonObject footerGroup(const QString& name, const QJsonArray& controls)
{
    return QJsonObject {{"name", name}, {"byField", ""}, {"header", QJsonObject {{"height", 0}, {"visible", false}}},
        {"footer", QJsonObject {{"name", name + "Footer"}, {"height", kRowHeight}, {"controls", controls}}}};
}

// Rows under the lines inside the table's frame. Groups over all records print
// their footers innermost first, so the list is built outermost first.
QJsonArray groups(const Layout& l)
{
    // Collected top to bottom, then reversed below. Example: income bill rows [GroupTotal,
    // GroupAmount, GroupExtra1] are emitted as [GroupExtra1, GroupAmount, GroupTotal].
    QList<QJsonObject> rows; // in printing order
    if (!l.valueRow.isEmpty()) {
        QJsonArray c;
        // Stops at the shorter of the two lists. An empty entry leaves that column's cell blank.
        for (int i = 0; i < l.valueRow.size() && i < l.columns.size(); ++i) {
            if (l.valueRow[i].isEmpty())
                continue;
            const bool money = l.columns[i].type == QLatin1String("currency");
            c.append(inColumn(box("text", QStringLiteral("[#") + l.valueRow[i] + QStringLiteral("#]"), 0, 0, 3,
                                  money ? 36 : 33),
                columnName(l.columns[i], i)));
        }
        rows << footerGroup("GroupValues", c);
    }
    if (!l.totalLabelColumn.isEmpty()) {
        QJsonArray c;
        // The label is tied by name, so totalLabelColumn must be a column's field. Each sum below
        // is tied to the column of its own field name, so every sumColumns entry must also be a
        // column field.
        QJsonObject label = inColumn(box("static", QStringLiteral("合计"), 0, 0, 3, 34), l.totalLabelColumn);
        label["font"] = font(10, true);
        c.append(label);
        for (const QString& f : l.sumColumns) {
            QJsonObject s = inColumn(box("summary", f, 0, 0, 3, 36), f);
            s["format"] = kMoney;
            s["font"] = font(10, true);
            c.append(s);
        }
        rows << footerGroup("GroupTotal", c);
    }
    if (!l.amount.isEmpty()) {
        QJsonArray c;
        // Example for amount "应收总额": "应收总额（大写）：[#应收总额大写#]" in 0.15–14.65 and "￥[#应收总额小写#]" in
        // 14.8–20.95. Both variables are declared by parameters() whenever amount is set.
        QJsonObject words = box("text",
            l.amountCaption + QStringLiteral("（大写）：[#") + l.amount + QStringLiteral("大写#]"), 0.15, 0, 14.5);
        words["font"] = font(10, true);
        c.append(words);
        QJsonObject figures
            = box("text", QStringLiteral("￥[#") + l.amount + QStringLiteral("小写#]"), 14.8, 0, kWidth - 14.95, 36);
        figures["font"] = font(10, true);
        c.append(figures);
        rows << footerGroup("GroupAmount", c);
    }
    // Named GroupExtra1, GroupExtra2 and so on, each one row of free text inset 0.15 on both
    // sides.
    for (int i = 0; i < l.extraRows.size(); ++i)
        rows << footerGroup(QStringLiteral("GroupExtra%1").arg(i + 1),
            QJsonArray {box("text", l.extraRows[i], 0.15, 0, kWidth - 0.3)});
    QJsonArray out;
    // Reversed because groups over all records print their footers innermost first, so the
    // first-built row must come last.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        out.append(rows[i]);
    return out;
}

QJsonObject footer()
{
    QJsonArray c;
    // The remark row sits at 0.1 and the signature row at 0.85, within the footer's 1.6 height.
    c.append(box("text", QStringLiteral("备注：[#备注#]"), 0, 0.1, kWidth));
    const QStringList signs {QStringLiteral("部门：[#部门#]"), QStringLiteral("经办人：[#经办人#]"),
        QStringLiteral("出纳："), QStringLiteral("审核人：[#审核人#]"), QStringLiteral("制单人：[#制单人#]")};
    // Five equal cells of 21.1 / 5 = 4.22. "出纳：" has no variable and no matching parameter, so it
    // prints as a bare label for handwriting.
    const double w = kWidth / signs.size();
    for (int i = 0; i < signs.size(); ++i)
        c.append(box("text", signs[i], i * w, 0.85, w));
    return QJsonObject {{"name", "BillFooter"}, {"height", 1.6}, {"controls", c}};
}

QJsonObject pageFooter()
{
    // Page number and count come from SystemVar rather than from parameters.
    QJsonObject page = box("text",
        QStringLiteral("第[#SystemVar(PageNumber)#]页 共[#SystemVar(PageCount)#]页"), 0, 0, kWidth, 36, 0.5);
    page["font"] = font(8);
    return QJsonObject {{"height", 0.5}, {"controls", QJsonArray {page}}};
}

QByteArray build(const Layout& l)
{
    // Fields are taken from the columns in order, skipping empty fields and repeated names. On a
    // repeat the first column's type wins. Currency fields get the money format and datetime
    // fields get "yyyy-MM-dd".
    QJsonArray fields;
    QStringList seen;
    for (const Column& c : l.columns) {
        if (c.field.isEmpty() || seen.contains(c.field))
            continue;
        seen << c.field;
        QJsonObject f {{"name", c.field}, {"type", c.type}};
        if (c.type == QLatin1String("currency"))
            f["format"] = kMoney;
        else if (c.type == QLatin1String("datetime"))
            f["format"] = QStringLiteral("yyyy-MM-dd");
        fields.append(f);
    }
    const QJsonObject doc {{"format", "TarnReportTemplate"}, {"version", 1}, {"title", l.documentName},
        {"font", font(10)},
        {"page",
            QJsonObject {{"paper", "Custom"}, {"width", kPaperWidth}, {"height", kPaperHeight}, {"landscape", false},
                {"margins", QJsonArray {kMarginX, kMarginY, kMarginX, kMarginY}}}},
        {"fields", fields}, {"parameters", parameters(l)}, {"reportHeaders", QJsonArray {header(l)}},
        {"detailGrid", grid(l)}, {"groups", groups(l)}, {"reportFooters", QJsonArray {footer()}},
        {"pageFooter", pageFooter()}};
    // toJson yields UTF-8, so the Chinese labels are stored as UTF-8 bytes.
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

Column money(const QString& field, const QString& title, double width)
{
    return Column {field, title, width, QStringLiteral("currency")};
}

// Keeps the default type "string", which gets no format in build() and wraps in grid().
Column text(const QString& field, const QString& title, double width)
{
    return Column {field, title, width};
}

// kParty and kParties are parallel: index p gives a kind suffix and its Party. Loops with p < 3
// make Trader, Employee and None kinds, and loops with p < 2 make only the first two.
const QString kParty[] = {QStringLiteral("_Trad"), QStringLiteral("_Emp"), QStringLiteral("_Null")};
const Party kParties[] = {Party::Trader, Party::Employee, Party::None};

// Each item reads the parameter of the same name, and accountParameters() declares those three.
// The two lists must change together.
QStringList accountInfo()
{
    return {QStringLiteral("资金账户|资金账户"), QStringLiteral("结算方式|结算方式"), QStringLiteral("票号|票号")};
}

QStringList accountParameters()
{
    return {QStringLiteral("资金账户|text|"), QStringLiteral("结算方式|text|"), QStringLiteral("票号|text|")};
}

// Income and expense bills: the lines with the amount owed and the part paid at once.
void invoices(QList<Layout>& out)
{
    struct Side {
        const char* window;
        const char* title;
        const char* name;
        const char* owed; // total owed, line title
        const char* done; // paid at once: total, line title
        const char* doneLine;
        const char* due;
    };
    const Side sides[] = {
        {"BillRInvoForm", "收 入 单", "收入单", "应收", "现收", "本单现收", "收款期限"},
        {"BillPInvoForm", "支 出 单", "支出单", "应付", "现付", "本单现付", "付款期限"},
    };
    // Two sides times three parties gives six kinds, e.g. BillRInvoForm_Trad, BillRInvoForm_Emp
    // and BillRInvoForm_Null.
    for (const Side& s : sides) {
        for (int p = 0; p < 3; ++p) {
            Layout l;
            l.kind = QString::fromUtf8(s.window) + kParty[p];
            l.title = QString::fromUtf8(s.title);
            l.documentName = QString::fromUtf8(s.name);
            l.party = kParties[p];
            const QString owed = QString::fromUtf8(s.owed), done = QString::fromUtf8(s.done);
            const QString due = QString::fromUtf8(s.due);
            // The due date comes first and then the account items. Its parameter is declared as a
            // date in l.parameters below.
            l.info = QStringList {due + "|" + due} + accountInfo();
            l.columns = {Column {QStringLiteral("RowNo"), QStringLiteral("行号"), 1.1, QStringLiteral("integer")},
                text("ItemName", QStringLiteral("收支明细"), 4.0), text("Brief", QStringLiteral("摘要"), 8.0),
                money("Amt", owed + QStringLiteral("金额"), 4.0), money("DoneAmt", QString::fromUtf8(s.doneLine), 4.0)};
            l.totalLabelColumn = QStringLiteral("ItemName");
            l.sumColumns = {QStringLiteral("Amt"), QStringLiteral("DoneAmt")};
            // Example: "应收" gives amount "应收总额", and parameters() then adds 应收总额, 应收总额小写 and
            // 应收总额大写.
            l.amount = owed + QStringLiteral("总额");
            l.amountCaption = l.amount;
            // For income this prints "现收总额：￥[#现收总额小写#] … 现收总额（大写）：[#现收总额大写#]". Both variables are
            // declared by the loop below.
            l.extraRows = {done + QStringLiteral("总额：￥[#") + done + QStringLiteral("总额小写#]      ") + done
                + QStringLiteral("总额（大写）：[#") + done + QStringLiteral("总额大写#]")};
            l.parameters = accountParameters() + QStringList {due + QStringLiteral("|date|yyyy-MM-dd")};
            // "" and "小写" get the money format, "大写" gets "$$". Example: "现收总额大写|number|$$".
            for (const char* suffix : {"", "小写", "大写"})
                l.parameters << done + QStringLiteral("总额") + QString::fromUtf8(suffix) + QStringLiteral("|number|")
                        + (QString::fromUtf8(suffix) == QStringLiteral("大写") ? QStringLiteral("$$") : kMoney);
            out << l;
        }
    }
}

// Collections and payments: settlements of invoice lines, or prepayments without lines.
void settlements(QList<Layout>& out)
{
    struct Side {
        const char* window;
        const char* title;
        const char* name;
        const char* verb; // 收 / 付
        const char* owed; // 应收 / 应付
    };
    const Side sides[] = {
        {"BillCollForm", "收 款 单", "收款单", "收", "应收"},
        {"BillPayForm", "付 款 单", "付款单", "付", "应付"},
    };
    for (const Side& s : sides) {
        const QString verb = QString::fromUtf8(s.verb);
        // For verb "收": total "收款总额", fact "实收总额", kind parameter "收款类型".
        const QString total = verb + QStringLiteral("款总额"), fact = QStringLiteral("实") + verb + QStringLiteral("总额");
        const QString kindParam = verb + QStringLiteral("款类型");
        // settle 0 makes the "_AR" kinds with invoice lines and settle 1 the "_PR" prepayments.
        // With two sides and two parties that gives eight kinds, e.g. BillCollForm_PREmp.
        for (int settle = 0; settle < 2; ++settle) {
            for (int p = 0; p < 2; ++p) {
                Layout l;
                l.kind = QString::fromUtf8(s.window) + (settle == 0 ? QStringLiteral("_AR") : QStringLiteral("_PR"))
                    + (p == 0 ? QStringLiteral("Trad") : QStringLiteral("Emp"));
                l.title = QString::fromUtf8(s.title);
                l.documentName = QString::fromUtf8(s.name);
                l.party = kParties[p];
                l.amount = total;
                l.amountCaption = total;
                l.parameters = accountParameters()
                    << kindParam + QStringLiteral("|text|") << QStringLiteral("折扣率|number|0.##%");
                for (const char* suffix : {"", "小写", "大写"})
                    l.parameters << fact + QString::fromUtf8(suffix) + QStringLiteral("|number|")
                            + (QString::fromUtf8(suffix) == QStringLiteral("大写") ? QStringLiteral("$$") : kMoney);
                if (settle == 0) {
                    const QString owed = QString::fromUtf8(s.owed);
                    l.info = QStringList {kindParam + "|" + kindParam} + accountInfo();
                    l.columns = {Column {QStringLiteral("RowNo"), QStringLiteral("行号"), 1.1, QStringLiteral("integer")},
                        text("RefBillCode", QStringLiteral("引用单号"), 3.6), text("ItemName", QStringLiteral("收支明细"), 3.4),
                        money("RefAmt", owed + QStringLiteral("金额"), 3.25),
                        money("UsedAmt", QStringLiteral("已") + verb + QStringLiteral("金额"), 3.25),
                        money("UnusedAmt", QStringLiteral("未") + verb + QStringLiteral("金额"), 3.25),
                        money("Amt", QStringLiteral("本单") + verb + QStringLiteral("款金额"), 3.25)};
                    // The label sits under the reference code, and only this bill's own amount
                    // (Amt) is summed.
                    l.totalLabelColumn = QStringLiteral("RefBillCode");
                    l.sumColumns = {QStringLiteral("Amt")};
                    // 折扣率 is declared above with the percent format "0.##%", and the fact
                    // variables come from the suffix loop.
                    l.extraRows = {QStringLiteral("折扣率：[#折扣率#]      ") + fact + QStringLiteral("：￥[#") + fact
                        + QStringLiteral("小写#]      ") + fact + QStringLiteral("（大写）：[#") + fact
                        + QStringLiteral("大写#]")};
                } else {
                    // A prepayment has no lines: its amounts fill the one row of the table.
                    l.columns = {text("", verb + QStringLiteral("款类型"), 3.1), text("", QStringLiteral("资金账户"), 5.0),
                        text("", QStringLiteral("结算方式"), 3.5), text("", QStringLiteral("票号"), 3.5),
                        Column {"", total, 6.0, QStringLiteral("currency")}};
                    l.valueRow = {kindParam, QStringLiteral("资金账户"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                        total + QStringLiteral("小写")};
                }
                out << l;
            }
        }
    }
}

// Repayments of borrowed and lent money: one line per borrowing (lending) bill.
void repayments(QList<Layout>& out)
{
    struct Side {
        const char* window;
        const char* title;
        const char* name;
        const char* ref;
    };
    const Side sides[] = {
        {"BillBRepayForm", "还 出 单", "还出单", "借入金额"},
        {"BillLRepayForm", "还 入 单", "还入单", "借出金额"},
    };
    // Two sides times three parties gives six kinds. They have no extra rows and only the account
    // items in the info row.
    for (const Side& s : sides) {
        for (int p = 0; p < 3; ++p) {
            Layout l;
            l.kind = QString::fromUtf8(s.window) + kParty[p];
            l.title = QString::fromUtf8(s.title);
            l.documentName = QString::fromUtf8(s.name);
            l.party = kParties[p];
            l.info = accountInfo();
            l.parameters = accountParameters();
            l.columns = {Column {QStringLiteral("RowNo"), QStringLiteral("行号"), 1.1, QStringLiteral("integer")},
                text("RefBillCode", QStringLiteral("引用单号"), 3.6), text("ItemName", QStringLiteral("收支明细"), 3.4),
                money("RefAmt", QString::fromUtf8(s.ref), 3.25), money("UsedAmt", QStringLiteral("已还金额"), 3.25),
                money("UnusedAmt", QStringLiteral("未还金额"), 3.25), money("Amt", QStringLiteral("本单还款金额"), 3.25)};
            l.totalLabelColumn = QStringLiteral("RefBillCode");
            l.sumColumns = {QStringLiteral("Amt")};
            // parameters() declares 还款总额 with its 小写 and 大写 forms from this.
            l.amount = QStringLiteral("还款总额");
            l.amountCaption = l.amount;
            out << l;
        }
    }
}

// Single-record bills: the bill's own row (the master print query) fills the table.
void singles(QList<Layout>& out)
{
    struct Side {
        const char* window;
        const char* title;
        const char* name;
        const char* amountTitle;
    };
    const Side sides[] = {
        {"BillBorrowForm", "借 入 单", "借入单", "借入金额"},
        {"BillLendForm", "借 出 单", "借出单", "借出金额"},
    };
    // Shared by the borrow, lend and petty-cash layouts, each of which appends its own TotalAmt
    // column: 4.0 + 8.1 + 3.5 + 5.5 = 21.1.
    const QList<Column> loanColumns = {text("ItemName", QStringLiteral("收支明细"), 4.0),
        text("Brief", QStringLiteral("摘要"), 8.1), Column {"DueDate", QStringLiteral("还款期限"), 3.5, "datetime"}};
    for (const Side& s : sides) {
        // Only the Trader and Employee kinds (_Trad, _Emp). None of these layouts sets a
        // totalLabelColumn, so they have no total row.
        for (int p = 0; p < 2; ++p) {
            Layout l;
            l.kind = QString::fromUtf8(s.window) + kParty[p];
            l.title = QString::fromUtf8(s.title);
            l.documentName = QString::fromUtf8(s.name);
            l.party = kParties[p];
            l.info = accountInfo();
            l.parameters = accountParameters()
                << QStringLiteral("收支明细|text|") << QStringLiteral("摘要|text|")
                << QStringLiteral("还款期限|date|yyyy-MM-dd");
            l.columns = loanColumns;
            l.columns << money("TotalAmt", QString::fromUtf8(s.amountTitle), 5.5);
            l.amount = QStringLiteral("借款总额");
            // The caption differs from the parameter name. For a borrow bill the row reads
            // "借入金额（大写）：[#借款总额大写#]".
            l.amountCaption = QString::fromUtf8(s.amountTitle);
            out << l;
        }
    }

    Layout transfer;
    transfer.kind = QStringLiteral("BillTransferForm");
    transfer.title = QStringLiteral("账 户 转 账 单");
    transfer.documentName = QStringLiteral("账户转账");
    // Party::Nobody drops the party box and declares no party parameters. The kind name has no
    // party suffix, and info stays empty, so the header has no second row.
    transfer.party = Party::Nobody;
    transfer.parameters = accountParameters() << QStringLiteral("转出账户|text|") << QStringLiteral("转入账户|text|");
    transfer.columns = {text("OutAccName", QStringLiteral("转出账户"), 6.0), text("InAccName", QStringLiteral("转入账户"), 6.0),
        text("SettleName", QStringLiteral("结算方式"), 3.0), text("CheckNo", QStringLiteral("票号"), 2.6),
        money("TotalAmt", QStringLiteral("转账金额"), 3.5)};
    transfer.amount = QStringLiteral("转账金额");
    transfer.amountCaption = transfer.amount;
    out << transfer;

    Layout loan;
    loan.kind = QStringLiteral("BillLoanForm");
    loan.title = QStringLiteral("备 用 金 暂 支 单");
    loan.documentName = QStringLiteral("备用金暂支");
    // A single Employee kind whose header reads "借款员工：[#员工名称#]".
    loan.party = Party::Employee;
    loan.partyLabel = QStringLiteral("借款员工");
    loan.info = accountInfo();
    loan.parameters = accountParameters() << QStringLiteral("收支明细|text|") << QStringLiteral("摘要|text|")
                                          << QStringLiteral("还款期限|date|yyyy-MM-dd");
    loan.columns = loanColumns;
    loan.columns << money("TotalAmt", QStringLiteral("暂支金额"), 5.5);
    loan.amount = QStringLiteral("暂支金额");
    loan.amountCaption = loan.amount;
    out << loan;
}

void reimbursement(QList<Layout>& out)
{
    Layout l;
    l.kind = QStringLiteral("BillReimForm");
    l.title = QStringLiteral("报 销 结 算 单");
    l.documentName = QStringLiteral("报销结算");
    l.party = Party::Employee;
    l.partyLabel = QStringLiteral("报销员工");
    l.info = accountInfo();
    l.parameters = accountParameters();
    // Declares both totals with their 小写 and 大写 forms. The extra row below reads 报销总额小写 and
    // 还款总额小写.
    for (const QString& a : {QStringLiteral("报销总额"), QStringLiteral("还款总额")})
        l.parameters << a + QStringLiteral("|number|") + kMoney << a + QStringLiteral("小写|number|") + kMoney
                     << a + QStringLiteral("大写|number|$$");
    l.columns = {Column {QStringLiteral("RowNo"), QStringLiteral("行号"), 1.1, QStringLiteral("integer")},
        text("ItemName", QStringLiteral("收支明细"), 4.0), text("Brief", QStringLiteral("摘要"), 10.5),
        money("Amt", QStringLiteral("报销金额"), 5.5)};
    l.totalLabelColumn = QStringLiteral("ItemName");
    l.sumColumns = {QStringLiteral("Amt")};
    // The amount row shows 实报总额, which parameters() declares together with its 小写 and 大写 forms.
    l.amount = QStringLiteral("实报总额");
    l.amountCaption = l.amount;
    l.extraRows = {QStringLiteral("报销总额：￥[#报销总额小写#]      冲还备用金（还款总额）：￥[#还款总额小写#]")};
    out << l;
}

} // namespace

// Fills the layouts in a fixed order and gives every template the same name kTempName and version
// kVersion. The list holds 27 templates: 6 income/expense, 8 collection/payment, 6 repayment, 4
// borrow/lend, 1 transfer, 1 petty cash and 1 reimbursement.
QList<DefaultBillTemplate> DefaultBillTemplates()
{
    QList<Layout> layouts;
    invoices(layouts);
    settlements(layouts);
    repayments(layouts);
    singles(layouts);
    reimbursement(layouts);
    QList<DefaultBillTemplate> out;
    for (const Layout& l : layouts)
        out << DefaultBillTemplate {l.kind, kTempName, kVersion, build(l)};
    return out;
}
