// Template files (".grf"): the report layout as a versioned JSON document. The
// format is described in docs/GRF-FORMAT.md; keep the two in step.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "MWStdFun.h"
#include "Report.h"

namespace rpt {

namespace {

// Only templates whose "version" lies between 1 and this value load; a file saved with version 2
// is rejected in loadFromData with a message that names the version.
constexpr int kTemplateVersion = 1;
// Written as the "format" member of every saved template and compared exactly on load, so JSON
// from any other source is refused before anything else is read.
const QString kFormatName = QStringLiteral("TarnReportTemplate");

// A template that does not follow the format.
struct TemplateError {
    // The message shown to the user; loadFromData copies it into its error out-parameter.
    QString what;
};

// Every parse helper reports bad input through this throw, and loadFromData catches it. Because it
// never returns, helpers such as valueOf need no return after calling it.
[[noreturn]] void fail(const QString& what)
{
    throw TemplateError {what};
}

// An invalid colour becomes JSON null, which colorFromJson turns back into its fallback, so "no
// colour" round-trips without a sentinel string.
QJsonValue colorToJson(const QColor& c)
{
    return c.isValid() ? QJsonValue(c.name()) : QJsonValue();
}

// Absent or null gives the fallback. Anything else must be a string that QColor accepts as a
// colour name, otherwise loading fails rather than silently using a default.
QColor colorFromJson(const QJsonValue& v, const QColor& fallback)
{
    if (v.isNull() || v.isUndefined())
        return fallback;
    if (!v.isString() || !QColor::isValidColorName(v.toString()))
        fail(QStringLiteral("颜色值“%1”无效").arg(v.toVariant().toString()));
    return QColor(v.toString());
}

// Style flags are written only when set, so a plain font stores just its family name and size;
// fontFromJson reads a missing flag as false.
QJsonObject fontToJson(const QFont& f)
{
    QJsonObject o;
    o["name"] = f.family();
    o["size"] = f.pointSizeF();
    if (f.bold())
        o["bold"] = true;
    if (f.italic())
        o["italic"] = true;
    if (f.underline())
        o["underline"] = true;
    if (f.strikeOut())
        o["strikeOut"] = true;
    return o;
}

// Missing keys fall back to a built-in family and a size of 9 points. A size of 0 or negative, or
// one above 400, fails the load instead of being clamped.
QFont fontFromJson(const QJsonValue& v)
{
    if (!v.isObject())
        fail(QStringLiteral("字体描述无效"));
    const QJsonObject o = v.toObject();
    QFont f(o["name"].toString(QStringLiteral("宋体")));
    const double size = o["size"].toDouble(9);
    if (size <= 0 || size > 400)
        fail(QStringLiteral("字号 %1 无效").arg(size));
    f.setPointSizeF(size);
    f.setBold(o["bold"].toBool());
    f.setItalic(o["italic"].toBool());
    f.setUnderline(o["underline"].toBool());
    f.setStrikeOut(o["strikeOut"].toBool());
    return f;
}

// An unset optional font writes no key at all, and optionalFontFromJson maps a missing key back to
// nullopt.
void optionalFont(QJsonObject& o, const char* key, const std::optional<QFont>& f)
{
    if (f)
        o[key] = fontToJson(*f);
}

// A null value counts the same as a missing key, but a key holding a non-object still reaches
// fontFromJson and fails.
std::optional<QFont> optionalFontFromJson(const QJsonObject& o, const char* key)
{
    if (!o.contains(key) || o[key].isNull())
        return std::nullopt;
    return fontFromJson(o[key]);
}

// Reads a numeric member. Absent or null yields the fallback; a value of another JSON type, for
// example "width": "3", fails instead of being read as 0. Integers pass, because QJsonValue stores
// every JSON number as a double.
double number(const QJsonObject& o, const char* key, double fallback)
{
    const QJsonValue v = o[key];
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble())
        fail(QStringLiteral("“%1”应为数值").arg(QLatin1String(key)));
    return v.toDouble();
}

// One row of a two-way table between an enum value and its name in the file; nameOf and valueOf
// both search these tables linearly.
template <typename Enum> struct Names {
    Enum value;
    const char* name;
};

const Names<FieldType> kFieldTypes[] = {{FieldType::String, "string"}, {FieldType::Integer, "integer"},
    {FieldType::Float, "float"}, {FieldType::Currency, "currency"}, {FieldType::Boolean, "boolean"},
    {FieldType::DateTime, "datetime"}, {FieldType::Binary, "binary"}};
const Names<ControlType> kControlTypes[] = {{ControlType::StaticBox, "static"}, {ControlType::TextBox, "text"},
    {ControlType::FieldBox, "field"}, {ControlType::ParameterBox, "parameter"}, {ControlType::SummaryBox, "summary"},
    {ControlType::Chart, "chart"}, {ControlType::Line, "line"}, {ControlType::Rectangle, "rectangle"}};
const Names<ParameterType> kParameterTypes[] = {{ParameterType::Number, "number"}, {ParameterType::Text, "text"},
    {ParameterType::Date, "date"}, {ParameterType::Boolean, "boolean"}};
const Names<SummaryKind> kSummaryKinds[] = {{SummaryKind::Sum, "sum"}, {SummaryKind::Average, "average"},
    {SummaryKind::Count, "count"}, {SummaryKind::Min, "min"}, {SummaryKind::Max, "max"}};
// "Custom" is listed here so that valueOf accepts it on load; saveToData also writes "Custom" for
// any paper id that is not in this table.
const Names<QPageSize::PageSizeId> kPapers[] = {{QPageSize::A3, "A3"}, {QPageSize::A4, "A4"}, {QPageSize::A5, "A5"},
    {QPageSize::B5, "B5"}, {QPageSize::Letter, "Letter"}, {QPageSize::Legal, "Legal"}, {QPageSize::Custom, "Custom"}};

// A value missing from the table is written under the first entry's name, so it reloads as that
// entry rather than failing.
template <typename Enum, size_t N> QString nameOf(const Names<Enum> (&table)[N], Enum v)
{
    for (const auto& n : table) {
        if (n.value == v)
            return QLatin1String(n.name);
    }
    return QLatin1String(table[0].name);
}

// Names are matched case-insensitively, so "a4" loads as A4. A non-string value turns into an
// empty string, matches no entry and fails, with `what` naming the kind of value in the message.
template <typename Enum, size_t N> Enum valueOf(const Names<Enum> (&table)[N], const QJsonValue& v, const char* what)
{
    const QString s = v.toString();
    for (const auto& n : table) {
        if (s.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    }
    fail(QStringLiteral("未知的%1“%2”").arg(QString::fromUtf8(what), s));
}

// Optional members (texts, flags, font, colours, border) are written only when they differ from
// the defaults that controlFromJson assumes, so the output stays short and reloads to the same
// control.
QJsonObject controlToJson(const ReportControl& c)
{
    QJsonObject o;
    o["type"] = nameOf(kControlTypes, c.type());
    o["name"] = c.name;
    if (!c.text.isEmpty())
        o["text"] = c.text;
    if (!c.dataField.isEmpty())
        o["field"] = c.dataField;
    if (!c.parameterName.isEmpty())
        o["parameter"] = c.parameterName;
    if (!c.format.isEmpty())
        o["format"] = c.format;
    // The summary kind has meaning only for summary boxes, so other control types never store it.
    if (c.type() == ControlType::SummaryBox)
        o["summary"] = nameOf(kSummaryKinds, c.summaryKind);
    o["left"] = c.left;
    o["top"] = c.top;
    o["width"] = c.width;
    o["height"] = c.height;
    o["align"] = c.textAlign;
    if (!c.visible)
        o["visible"] = false;
    if (c.wordWrap)
        o["wordWrap"] = true;
    if (c.centerHorizontally)
        o["center"] = true;
    if (!c.alignColumn.isEmpty())
        o["alignColumn"] = c.alignColumn;
    optionalFont(o, "font", c.font);
    // Black is omitted because controlFromJson uses black as the default when "foreColor" is
    // absent.
    if (c.foreColor != QColor(Qt::black))
        o["foreColor"] = colorToJson(c.foreColor);
    if (c.backColor.isValid())
        o["backColor"] = colorToJson(c.backColor);
    // The border is stored as four side flags in the order left, top, right, bottom, plus a width
    // and a colour; a border with no side set is left out.
    if (c.border.any()) {
        const BoxBorder& b = c.border;
        o["border"] = QJsonObject {{"sides", QJsonArray {b.left, b.top, b.right, b.bottom}}, {"width", b.width},
            {"color", colorToJson(b.color)}};
    }
    // Only lines and rectangles store lineWidth; on load every control gets the value read, or 1
    // when it is absent.
    if (c.type() == ControlType::Line || c.type() == ControlType::Rectangle)
        o["lineWidth"] = c.lineWidth;
    return o;
}

// The control is added to the section first and then filled in, so a later failure leaves a partly
// read control behind; loadFromData clears the whole report when that happens.
void controlFromJson(ReportSection& s, const QJsonValue& v)
{
    if (!v.isObject())
        fail(QStringLiteral("部件描述无效"));
    const QJsonObject o = v.toObject();
    // The type must be one of the names in kControlTypes, otherwise nothing is added and the load
    // fails.
    ReportControl* c = s.addControl(valueOf(kControlTypes, o["type"], "部件类型"), o["name"].toString());
    c->text = o["text"].toString();
    c->dataField = o["field"].toString();
    c->parameterName = o["parameter"].toString();
    c->format = o["format"].toString();
    // Without the key, the control keeps whatever summary kind addControl gave it.
    if (o.contains("summary"))
        c->summaryKind = valueOf(kSummaryKinds, o["summary"], "统计方式");
    c->left = number(o, "left", 0);
    c->top = number(o, "top", 0);
    c->width = number(o, "width", 3);
    c->height = number(o, "height", 0.6);
    // Alignment is stored as a plain number and truncated to int, so 4.9 becomes 4.
    c->textAlign = int(number(o, "align", Align::MiddleLeft));
    c->visible = o["visible"].toBool(true);
    c->wordWrap = o["wordWrap"].toBool(false);
    c->centerHorizontally = o["center"].toBool(false);
    c->alignColumn = o["alignColumn"].toString();
    c->font = optionalFontFromJson(o, "font");
    c->foreColor = colorFromJson(o["foreColor"], Qt::black);
    c->backColor = colorFromJson(o["backColor"], QColor());
    // When present, the border must be an object with exactly four side entries; "sides": [true,
    // true] fails rather than leaving two sides undecided.
    if (o.contains("border")) {
        if (!o["border"].isObject())
            fail(QStringLiteral("边框描述无效"));
        const QJsonObject b = o["border"].toObject();
        const QJsonArray sides = b["sides"].toArray();
        if (sides.size() != 4)
            fail(QStringLiteral("边框应列出四条边"));
        c->border.left = sides[0].toBool();
        c->border.top = sides[1].toBool();
        c->border.right = sides[2].toBool();
        c->border.bottom = sides[3].toBool();
        c->border.width = number(b, "width", 1);
        c->border.color = colorFromJson(b["color"], Qt::black);
    }
    // Both widths are checked only after they are set, so a negative value from either member
    // rejects the template.
    c->lineWidth = number(o, "lineWidth", 1);
    if (c->lineWidth < 0 || c->border.width < 0)
        fail(QStringLiteral("线宽无效"));
}

// Controls are written in index order, and sectionFromJson adds them back in the same order.
QJsonObject sectionToJson(const ReportSection& s)
{
    QJsonObject o;
    o["name"] = s.name;
    o["height"] = s.height;
    if (!s.visible)
        o["visible"] = false;
    if (s.repeatOnPage)
        o["repeatOnPage"] = true;
    if (s.backColor.isValid())
        o["backColor"] = colorToJson(s.backColor);
    optionalFont(o, "font", s.font);
    QJsonArray controls;
    for (int i = 0; i < s.controlCount(); ++i)
        controls.append(controlToJson(*s.control(i)));
    o["controls"] = controls;
    return o;
}

// The section object comes from the caller (a report header or footer, a page header or footer, or
// a group band) and is filled in place.
void sectionFromJson(ReportSection& s, const QJsonValue& v)
{
    if (!v.isObject())
        fail(QStringLiteral("区域描述无效"));
    const QJsonObject o = v.toObject();
    s.name = o["name"].toString();
    s.height = number(o, "height", 0.6);
    // Heights outside 0 to 1000 are rejected; a missing height gives 0.6.
    if (s.height < 0 || s.height > 1000)
        fail(QStringLiteral("区域高度 %1 无效").arg(s.height));
    s.visible = o["visible"].toBool(true);
    s.repeatOnPage = o["repeatOnPage"].toBool(false);
    s.backColor = colorFromJson(o["backColor"], QColor());
    s.font = optionalFontFromJson(o, "font");
    // A missing "controls" member reads as an empty array, so the section ends up with no
    // controls.
    for (const QJsonValue& c : o["controls"].toArray())
        controlFromJson(s, c);
}

QJsonObject lineToJson(const LineStyle& l)
{
    return QJsonObject {{"visible", l.visible}, {"width", l.width}, {"color", colorToJson(l.color)}};
}

// A missing or non-object line style keeps the fallback as a whole. Inside an object, each absent
// member falls back on its own, and the width is truncated to int.
LineStyle lineFromJson(const QJsonValue& v, const LineStyle& fallback)
{
    if (!v.isObject())
        return fallback;
    const QJsonObject o = v.toObject();
    LineStyle l;
    l.visible = o["visible"].toBool(fallback.visible);
    l.width = int(number(o, "width", fallback.width));
    l.color = colorFromJson(o["color"], fallback.color);
    return l;
}

// Unlike controls, the grid always writes its colours and flags, with invalid colours as null;
// gridFromJson treats null as "keep the grid's current value".
QJsonObject gridToJson(const DetailGrid& g)
{
    QJsonObject o;
    o["titleRowHeight"] = g.titleRowHeight;
    o["contentRowHeight"] = g.contentRowHeight;
    optionalFont(o, "titleFont", g.titleFont);
    optionalFont(o, "contentFont", g.contentFont);
    o["titleBackColor"] = colorToJson(g.titleBackColor);
    o["contentBackColor"] = colorToJson(g.contentBackColor);
    o["alternatingBackColor"] = colorToJson(g.alternatingBackColor);
    o["useAlternatingColor"] = g.useAlternatingColor;
    o["border"] = lineToJson(g.border);
    o["borderSides"] = QJsonArray {g.borderLeft, g.borderTop, g.borderRight, g.borderBottom};
    o["rowLine"] = lineToJson(g.rowLine);
    o["colLine"] = lineToJson(g.colLine);
    o["printAdaptMethod"] = g.printAdaptMethod;
    o["fixedColumns"] = g.fixedColumns;
    o["showTitle"] = g.showTitle;
    QJsonArray cols;
    for (int i = 0; i < g.columnCount(); ++i) {
        const GridColumn& c = *g.column(i);
        QJsonObject co {{"name", c.name}, {"title", c.title}, {"field", c.dataField}, {"width", c.width},
            {"align", c.contentAlign}, {"titleAlign", c.titleAlign}};
        if (!c.format.isEmpty())
            co["format"] = c.format;
        if (!c.visible)
            co["visible"] = false;
        if (c.wordWrap)
            co["wordWrap"] = true;
        optionalFont(co, "titleFont", c.titleFont);
        optionalFont(co, "contentFont", c.contentFont);
        cols.append(co);
    }
    o["columns"] = cols;
    QJsonArray groups;
    for (int i = 0; i < g.titleGroupCount(); ++i) {
        const TitleGroup& t = *g.titleGroup(i);
        QJsonObject go {
            {"name", t.name}, {"text", t.text}, {"align", t.align}, {"columns", QJsonArray::fromStringList(t.columns)}};
        optionalFont(go, "font", t.font);
        groups.append(go);
    }
    o["titleGroups"] = groups;
    return o;
}

// Defaults come from the grid's existing fields, so a missing member keeps whatever
// insertDetailGrid set up. The exception is showTitle, which defaults to true.
void gridFromJson(DetailGrid& g, const QJsonValue& v)
{
    if (!v.isObject())
        fail(QStringLiteral("明细网格描述无效"));
    const QJsonObject o = v.toObject();
    g.titleRowHeight = number(o, "titleRowHeight", g.titleRowHeight);
    g.contentRowHeight = number(o, "contentRowHeight", g.contentRowHeight);
    // The content row height must be greater than 0 and at most 100; a title row height of 0 is
    // allowed.
    if (g.titleRowHeight < 0 || g.contentRowHeight <= 0 || g.contentRowHeight > 100)
        fail(QStringLiteral("网格行高无效"));
    g.titleFont = optionalFontFromJson(o, "titleFont");
    g.contentFont = optionalFontFromJson(o, "contentFont");
    g.titleBackColor = colorFromJson(o["titleBackColor"], g.titleBackColor);
    g.contentBackColor = colorFromJson(o["contentBackColor"], g.contentBackColor);
    g.alternatingBackColor = colorFromJson(o["alternatingBackColor"], g.alternatingBackColor);
    g.useAlternatingColor = o["useAlternatingColor"].toBool(g.useAlternatingColor);
    g.border = lineFromJson(o["border"], g.border);
    const QJsonArray sides = o["borderSides"].toArray();
    if (sides.size() == 4) {
        g.borderLeft = sides[0].toBool();
        g.borderTop = sides[1].toBool();
        g.borderRight = sides[2].toBool();
        g.borderBottom = sides[3].toBool();
    }
    g.rowLine = lineFromJson(o["rowLine"], g.rowLine);
    g.colLine = lineFromJson(o["colLine"], g.colLine);
    g.printAdaptMethod = int(number(o, "printAdaptMethod", g.printAdaptMethod));
    g.fixedColumns = int(number(o, "fixedColumns", g.fixedColumns));
    // Falls back to true rather than to the grid's current value.
    g.showTitle = o["showTitle"].toBool(true);
    for (const QJsonValue& cv : o["columns"].toArray()) {
        if (!cv.isObject())
            fail(QStringLiteral("网格列描述无效"));
        const QJsonObject co = cv.toObject();
        // Columns need a name because title groups refer to them by it through findColumn.
        if (co["name"].toString().isEmpty())
            fail(QStringLiteral("网格列缺少名称"));
        GridColumn* c = g.addColumn(
            co["name"].toString(), co["title"].toString(), co["field"].toString(), number(co, "width", 2.5));
        c->contentAlign = int(number(co, "align", Align::MiddleLeft));
        c->titleAlign = int(number(co, "titleAlign", Align::MiddleCenter));
        c->format = co["format"].toString();
        c->visible = co["visible"].toBool(true);
        c->wordWrap = co["wordWrap"].toBool(false);
        c->titleFont = optionalFontFromJson(co, "titleFont");
        c->contentFont = optionalFontFromJson(co, "contentFont");
    }
    // Groups are read after all columns, so each column name a group lists must already exist. A
    // non-object entry is read as an empty object.
    for (const QJsonValue& gv : o["titleGroups"].toArray()) {
        const QJsonObject go = gv.toObject();
        TitleGroup* t = g.addTitleGroup(go["name"].toString(), go["text"].toString());
        t->align = int(number(go, "align", Align::MiddleCenter));
        t->font = optionalFontFromJson(go, "font");
        // Each listed name is checked before it is appended; a name with no matching column fails
        // the whole load.
        for (const QJsonValue& n : go["columns"].toArray()) {
            if (!g.findColumn(n.toString()))
                fail(QStringLiteral("标题组“%1”引用了不存在的列“%2”").arg(t->name, n.toString()));
            t->columns.append(n.toString());
        }
    }
}

} // namespace

// Builds the whole template in memory and returns indented UTF-8 JSON. Writing to disk is left to
// saveToFile.
QByteArray Report::saveToData() const
{
    QJsonObject root;
    root["format"] = kFormatName;
    root["version"] = kTemplateVersion;
    root["title"] = title;
    root["font"] = fontToJson(m_font);
    QJsonObject page;
    bool namedPaper = false;
    // Checks whether the paper id has a name in kPapers, so that nameOf's first-entry fallback
    // never applies to paper.
    for (const auto& n : kPapers)
        namedPaper = namedPaper || n.value == m_page.paper;
    page["paper"] = namedPaper ? nameOf(kPapers, m_page.paper) : QStringLiteral("Custom");
    const QSizeF size = m_page.paperSizeCm();
    // The two sizes from paperSizeCm are swapped when landscape, and the "landscape" flag is
    // stored next to them; on load they go straight back into paperWidth and paperHeight.
    page["width"] = m_page.landscape ? size.height() : size.width();
    page["height"] = m_page.landscape ? size.width() : size.height();
    page["landscape"] = m_page.landscape;
    page["margins"] = QJsonArray {m_page.leftMargin, m_page.topMargin, m_page.rightMargin, m_page.bottomMargin};
    root["page"] = page;

    QJsonArray fields;
    for (int i = 0; i < m_records.fieldCount(); ++i) {
        const RecordField& f = m_records.field(i);
        QJsonObject fo {{"name", f.name}, {"type", nameOf(kFieldTypes, f.type)}};
        if (!f.format.isEmpty())
            fo["format"] = f.format;
        fields.append(fo);
    }
    root["fields"] = fields;
    QJsonArray params;
    for (const auto& p : m_parameters) {
        QJsonObject po {{"name", p->name}, {"type", nameOf(kParameterTypes, p->type)}};
        if (!p->format.isEmpty())
            po["format"] = p->format;
        params.append(po);
    }
    root["parameters"] = params;
    // Report headers and footers keep their list order, which addReportHeader and addReportFooter
    // rebuild on load.
    auto sections = [](const std::vector<std::unique_ptr<ReportSection>>& list) {
        QJsonArray a;
        for (const auto& s : list)
            a.append(sectionToJson(*s));
        return a;
    };
    root["reportHeaders"] = sections(m_reportHeaders);
    root["reportFooters"] = sections(m_reportFooters);
    if (m_pageHeader)
        root["pageHeader"] = sectionToJson(*m_pageHeader);
    if (m_pageFooter)
        root["pageFooter"] = sectionToJson(*m_pageFooter);
    if (m_grid)
        root["detailGrid"] = gridToJson(*m_grid);
    QJsonArray groups;
    for (const auto& g : m_groups) {
        // Every group stores both its header and its footer, and loading fails if either is not an
        // object.
        groups.append(QJsonObject {{"name", g->name}, {"byField", g->byField}, {"header", sectionToJson(g->header)},
            {"footer", sectionToJson(g->footer)}});
    }
    root["groups"] = groups;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Returns true on success. On failure the report is left cleared and, if `error` is given, it
// receives the reason.
bool Report::loadFromData(const QByteArray& data, QString* error)
{
    // Starting from a cleared report means the add and insert calls below build on empty lists,
    // and the defaults used by the helpers are those of a fresh report.
    clear();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    try {
        // fromJson returns a null document on a syntax error, and parseError describes the
        // problem.
        if (doc.isNull())
            fail(QStringLiteral("不是有效的模板数据（%1）").arg(parseError.errorString()));
        if (!doc.isObject())
            fail(QStringLiteral("不是有效的模板数据"));
        const QJsonObject root = doc.object();
        if (root["format"].toString() != kFormatName)
            fail(QStringLiteral("不是本程序的打印模板"));
        // A missing or non-integer version reads as 0 and is rejected, the same as any version
        // below 1.
        const int version = root["version"].toInt(0);
        if (version < 1)
            fail(QStringLiteral("模板版本无效"));
        if (version > kTemplateVersion)
            fail(QStringLiteral("模板由更新版本的程序保存（版本 %1）").arg(version));
        title = root["title"].toString();
        if (root.contains("font"))
            m_font = fontFromJson(root["font"]);
        const QJsonObject page = root["page"].toObject();
        // Without a "page" object the cleared report's page settings stay as they are.
        if (!page.isEmpty()) {
            m_page.paper = valueOf(kPapers, page["paper"].toString(QStringLiteral("A4")), "纸张");
            m_page.paperWidth = number(page, "width", 21.0);
            m_page.paperHeight = number(page, "height", 29.7);
            m_page.landscape = page["landscape"].toBool(false);
            const QJsonArray m = page["margins"].toArray();
            // Margins are applied only when exactly four are given. For example, [2, 2] is ignored
            // and the current margins stay.
            if (m.size() == 4) {
                m_page.leftMargin = m[0].toDouble();
                m_page.topMargin = m[1].toDouble();
                m_page.rightMargin = m[2].toDouble();
                m_page.bottomMargin = m[3].toDouble();
            }
            // Validated after the margins are set, so margins that leave no printable area, e.g.
            // left plus right at least the paper width, fail the load.
            if (m_page.paperWidth <= 0 || m_page.paperHeight <= 0 || m_page.contentWidth() <= 0
                || m_page.contentHeight() <= 0)
                fail(QStringLiteral("纸张或页边距无效"));
        }
        // Fields are read before sections and the grid, keeping the file's order: record fields,
        // then parameters, then the layout.
        for (const QJsonValue& fv : root["fields"].toArray()) {
            const QJsonObject fo = fv.toObject();
            if (fo["name"].toString().isEmpty())
                fail(QStringLiteral("字段缺少名称"));
            m_records.addField(
                fo["name"].toString(), valueOf(kFieldTypes, fo["type"], "字段类型"), fo["format"].toString());
        }
        for (const QJsonValue& pv : root["parameters"].toArray()) {
            const QJsonObject po = pv.toObject();
            if (po["name"].toString().isEmpty())
                fail(QStringLiteral("参数缺少名称"));
            addParameter(
                po["name"].toString(), valueOf(kParameterTypes, po["type"], "参数类型"), po["format"].toString());
        }
        // Report headers and footers are read before the page sections, the grid and the groups.
        for (const QJsonValue& s : root["reportHeaders"].toArray())
            sectionFromJson(*addReportHeader(), s);
        for (const QJsonValue& s : root["reportFooters"].toArray())
            sectionFromJson(*addReportFooter(), s);
        if (root.contains("pageHeader"))
            sectionFromJson(*insertPageHeader(), root["pageHeader"]);
        if (root.contains("pageFooter"))
            sectionFromJson(*insertPageFooter(), root["pageFooter"]);
        if (root.contains("detailGrid"))
            gridFromJson(*insertDetailGrid(), root["detailGrid"]);
        // Groups are added in file order through addGroup, with their header and footer sections
        // filled afterwards.
        for (const QJsonValue& gv : root["groups"].toArray()) {
            const QJsonObject go = gv.toObject();
            ReportGroup* g = addGroup(go["name"].toString(), go["byField"].toString());
            sectionFromJson(g->header, go["header"]);
            sectionFromJson(g->footer, go["footer"]);
        }
    } catch (const TemplateError& e) {
        // Drops anything added before the failure, so a half-read template is never kept.
        clear();
        if (error)
            *error = e.what;
        return false;
    }
    return true;
}

// Failure covers a file that will not open, a short write and a failed flush; each is reported
// through ShowError and returns false.
bool Report::saveToFile(const QString& path) const
{
    QFile file(path);
    const QByteArray data = saveToData();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() || !file.flush()) {
        ShowError(QStringLiteral("打印模板文件“%1”保存失败。").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

bool Report::loadFromFile(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // For a missing file, and for one that cannot be opened, the report is cleared before
    // ShowError so that no earlier template survives a failed load.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        clear();
        ShowError(QStringLiteral("打印模板文件“%1”不存在。").arg(shown));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        ShowError(QStringLiteral("打印模板文件“%1”无法读取。").arg(shown));
        return false;
    }
    QString error;
    // loadFromData has already cleared the report on failure, so this branch only adds the file
    // path to its message.
    if (!loadFromData(file.readAll(), &error)) {
        ShowError(QStringLiteral("打印模板文件“%1”已损坏或格式不正确：%2。").arg(shown, error));
        return false;
    }
    return true;
}

} // namespace rpt
