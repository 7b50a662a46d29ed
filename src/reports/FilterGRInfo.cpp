/*
 * Holds a report's user-adjustable layout (titles, fonts, colours, number formats, columns and
 * summaries), stores it as ini text and turns it into an rpt::Report. A window first defines its
 * columns with AddColumn or AddGroupedColumn and its summaries with AddSummary. It then calls
 * LoadFromIni, which reads back only sections for columns that already exist, so definitions must
 * come first. BuildLayout builds the page and report sections, then the detail grid, then the
 * total groups. ReadBackArrangement copies the column order and widths the user set on the grid
 * back into the columns, and SaveToIni writes them out again.
 */
#include "FilterGRInfo.h"


#include <algorithm>
#include <cmath>

#include "MWStdFun.h"
#include "MemIni.h"
#include "Report.h"

// Names of the two engine groups addTotals creates; AddGroupHeaderOnly finds the grand-total group
// again by this name.
const QString kRLGrandTotalGroup = QStringLiteral("GroupTotal");
const QString kRLSubtotalGroup = QStringLiteral("GroupSub");

namespace {
// Negative colour values take the system-colour branch of RLColorToQColor, and this is the only
// one of them mapped to white.
constexpr int clWindow = int(0xFF000005);

// Rounds to two decimals through std::round, e.g. 2.567 → 256.7 → 257 → 2.57; used for column
// widths in cm.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The thirteen fonts with their ini sections, in the order they are stored.
struct FontSlot {
    // Ini section name under which SaveToIni and LoadFromIni keep this font.
    const char* section;
    // Pointer to member, so Assign, SaveToIni and LoadFromIni can walk all fonts in one loop each.
    TRLFont TRLReportInfo::*font;
};
// A font added here is copied, saved and loaded without further changes, since all three loops
// iterate this table.
const FontSlot kFonts[] = {
    {"Font_CorpNameFont", &TRLReportInfo::CorpNameFont},
    {"Font_RptMainTitleFont", &TRLReportInfo::RptMainTitleFont},
    {"Font_RptSubTitleFont", &TRLReportInfo::RptSubTitleFont},
    {"Font_ShowFiltersFont", &TRLReportInfo::ShowFiltersFont},
    {"Font_DatePreparedFont", &TRLReportInfo::DatePreparedFont},
    {"Font_TimePreparedFont", &TRLReportInfo::TimePreparedFont},
    {"Font_ColumnTitleFont", &TRLReportInfo::ColumnTitleFont},
    {"Font_ColumnContentFont", &TRLReportInfo::ColumnContentFont},
    {"Font_GroupHeaderFont", &TRLReportInfo::GroupHeaderFont},
    {"Font_GroupFooterAFont", &TRLReportInfo::GroupFooterAFont},
    {"Font_GroupFooterBFont", &TRLReportInfo::GroupFooterBFont},
    {"Font_PageNumberFont", &TRLReportInfo::PageNumberFont},
    {"Font_ExtraFooterLineFont", &TRLReportInfo::ExtraFooterLineFont},
};

// Typed reads that keep the current value when the key is missing.
QString readText(const TMemIniGroup& ini, const QString& key, const QString& current)
{
    // Uses contains(), so a key that is present but empty yields an empty string; the numeric
    // readers below keep the current value on empty text instead.
    return ini.contains(key) ? ini.value(key) : current;
}
// Keeps the current value when the key is missing or its trimmed text does not parse as an
// integer: " 12 " gives 12, "" or "abc" keep current.
int readInt(const TMemIniGroup& ini, const QString& key, int current)
{
    bool ok = false;
    const int v = ini.value(key).trimmed().toInt(&ok);
    return ok ? v : current;
}
// Any parseable non-zero integer is true ("2" → true, "0" → false); text such as "true" fails
// toInt and keeps the current value.
bool readBool(const TMemIniGroup& ini, const QString& key, bool current)
{
    bool ok = false;
    const int v = ini.value(key).trimmed().toInt(&ok);
    return ok ? v != 0 : current;
}
// Same rule as readInt: unparseable or missing text leaves the current value.
double readDouble(const TMemIniGroup& ini, const QString& key, double current)
{
    bool ok = false;
    const double v = ini.value(key).trimmed().toDouble(&ok);
    return ok ? v : current;
}
// 'g' with 15 significant digits writes no trailing zeros, e.g. 0.58 becomes "0.58", and
// readDouble parses it back.
QString decimal(double v)
{
    return QString::number(v, 'g', 15);
}

// Kept as a free helper so the build methods read the same way for every font.
QFont fontOf(const TRLFont& f)
{
    return f.toQFont();
}
} // namespace

// A non-negative value is unpacked with red in the low byte: 0x0000FF gives (255,0,0), 0xFF0000
// gives (0,0,255); bits above the third byte are dropped.
QColor RLColorToQColor(int value)
{
    if (value < 0) {
        // System colours: the two a report uses are the window text and background.
        if (value == clWindow)
            return Qt::white;
        return Qt::black;
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// A Size of zero or below falls back to 9 points; Style is applied as bits through BitsToFontStyle
// after the family is resolved.
QFont TRLFont::toQFont() const
{
    QFont f = rpt::resolveFont(QFont(Name));
    f.setPointSize(Size > 0 ? Size : 9);
    BitsToFontStyle(Style, f);
    return f;
}

// Only these fonts get sizes or Style 1 here; the other fonts keep TRLFont's own defaults.
TRLReportInfo::TRLReportInfo()
    : sPageNumber(QStringLiteral("第[#SystemVar(PageNumber)#]页 / 共[#SystemVar(PageCount)#]页"))
{
    CorpNameFont.Size = 12;
    RptMainTitleFont.Size = 15;
    RptMainTitleFont.Style = 1;
    RptSubTitleFont.Size = 12;
    ColumnTitleFont.Style = 1;
    GroupHeaderFont.Style = 1;
    GroupFooterAFont.Style = 1;
    GroupFooterBFont.Style = 1;
}

TRLReportInfo::~TRLReportInfo() = default;

// Goes through Assign so the columns and summaries are copied into new objects rather than shared.
TRLReportInfo::TRLReportInfo(const TRLReportInfo& other)
{
    Assign(other);
}

TRLReportInfo& TRLReportInfo::operator=(const TRLReportInfo& other)
{
    // Self-assignment leaves the object untouched; Assign repeats the same check for direct
    // callers.
    if (this != &other)
        Assign(other);
    return *this;
}

// Copies every setting field by field, the fonts through kFonts, then rebuilds columns and
// summaries as fresh copies, so the two objects never own the same TRLColumn or TRLSummaryItem.
void TRLReportInfo::Assign(const TRLReportInfo& o)
{
    if (this == &o)
        return;
    FDoubleTitle = o.FDoubleTitle;
    FGridLine = o.FGridLine;
    FShowHeader = o.FShowHeader;
    FGroupOrderByField = o.FGroupOrderByField;
    FIsDefaultOrderByField = o.FIsDefaultOrderByField;
    FDefaultOrderByField = o.FDefaultOrderByField;
    FOrderByField = o.FOrderByField;
    FASC_DESCFlag = o.FASC_DESCFlag;
    FGroupByFields = o.FGroupByFields;
    FGroupDisplayFields = o.FGroupDisplayFields;
    bCNVisible = o.bCNVisible;
    bCNByUD = o.bCNByUD;
    sCompanyName = o.sCompanyName;
    bMTVisible = o.bMTVisible;
    bMTByUD = o.bMTByUD;
    sMainTitle0 = o.sMainTitle0;
    sMainTitle1 = o.sMainTitle1;
    bSTVisible = o.bSTVisible;
    bSTByUD = o.bSTByUD;
    sSubTitle0 = o.sSubTitle0;
    sSubTitle1 = o.sSubTitle1;
    bShowFilters = o.bShowFilters;
    iShowFiltersPos = o.iShowFiltersPos;
    bDatePrepared = o.bDatePrepared;
    bTimePrepared = o.bTimePrepared;
    bRptHeaderRepeatOnPage = o.bRptHeaderRepeatOnPage;
    bRptFooterRepeatOnPage = o.bRptFooterRepeatOnPage;
    bPNVisible = o.bPNVisible;
    sPageNumber = o.sPageNumber;
    bEFLVisible = o.bEFLVisible;
    sExtraFooterLine = o.sExtraFooterLine;
    FooterAlign = o.FooterAlign;
    FooterHeight = o.FooterHeight;
    for (const FontSlot& slot : kFonts)
        this->*slot.font = o.*slot.font;
    ColumnTitleBkColor = o.ColumnTitleBkColor;
    ColumnContentBkColor = o.ColumnContentBkColor;
    GroupHeaderBkColor = o.GroupHeaderBkColor;
    GroupFooterABkColor = o.GroupFooterABkColor;
    GroupFooterBBkColor = o.GroupFooterBBkColor;
    QtyScale = o.QtyScale;
    QtyFillZero = o.QtyFillZero;
    QtyShowComma = o.QtyShowComma;
    QtyZeroNotShow = o.QtyZeroNotShow;
    PriceScale = o.PriceScale;
    PriceFillZero = o.PriceFillZero;
    PriceShowComma = o.PriceShowComma;
    PriceZeroNotShow = o.PriceZeroNotShow;
    CurrencyScale = o.CurrencyScale;
    CurrencyFillZero = o.CurrencyFillZero;
    CurrencyShowComma = o.CurrencyShowComma;
    CurrencyZeroNotShow = o.CurrencyZeroNotShow;
    DateFormat = o.DateFormat;
    ShowBorder = o.ShowBorder;
    BorderWidth = o.BorderWidth;
    BorderColor = o.BorderColor;
    ShowRowLine = o.ShowRowLine;
    RowLineWidth = o.RowLineWidth;
    ShowColLine = o.ShowColLine;
    ColLineWidth = o.ColLineWidth;
    ColLineColor = o.ColLineColor;
    RowLineColor = o.RowLineColor;
    UseAlternateColor = o.UseAlternateColor;
    AlternatingBackColor = o.AlternatingBackColor;
    PrintAdaptMethod = o.PrintAdaptMethod;
    // Clearing destroys this object's old columns, so any TRLColumn* obtained earlier from
    // AddColumn or FindColumn no longer points to a live column.
    m_columns.clear();
    for (const auto& c : o.m_columns)
        m_columns.push_back(std::make_unique<TRLColumn>(*c));
    m_summaries.clear();
    for (const auto& s : o.m_summaries)
        m_summaries.push_back(std::make_unique<TRLSummaryItem>(*s));
}

// ---------------------------------------------------------------- formats

QString TRLReportInfo::NumberFormat(int scale, bool fillZero, bool showComma, bool zeroNotShow)
{
    // Builds a display pattern, e.g. scale 2, fillZero, showComma and zeroNotShow give
    // "#,##0.00;;#"; scale 0 without comma gives "0.".
    QString f = showComma ? QStringLiteral("#,##0") : QStringLiteral("0");
    // The point is appended even when scale is 0 or negative, in which case no digits follow it.
    f += '.';
    if (scale > 0)
        f += QString(fillZero ? '0' : '#').repeated(scale);
    // The zero-hiding flag adds two more ";"-separated sections to the pattern, the last one used
    // for zero values.
    if (zeroNotShow)
        f += QStringLiteral(";;#");
    return f;
}

QString TRLReportInfo::QtyFormat() const
{
    return NumberFormat(QtyScale, QtyFillZero, QtyShowComma, QtyZeroNotShow);
}

QString TRLReportInfo::PriceFormat() const
{
    return NumberFormat(PriceScale, PriceFillZero, PriceShowComma, PriceZeroNotShow);
}

QString TRLReportInfo::CurrencyFormat() const
{
    return NumberFormat(CurrencyScale, CurrencyFillZero, CurrencyShowComma, CurrencyZeroNotShow);
}

// Maps a report data type to the engine field type that BuildGrid declares in the recordset;
// unknown types fall back to String.
int TRLReportInfo::FieldTypeOf(int dataType)
{
    switch (dataType) {
    case rdtText:
        return int(rpt::FieldType::String);
    case rdtInteger:
        return int(rpt::FieldType::Integer);
    case rdtQuantity:
    case rdtPrice:
    case rdtNumber:
        return int(rpt::FieldType::Float);
    case rdtAmount:
        // Amounts are stored as exact ten-thousandths, summed as integers.
        return int(rpt::FieldType::Currency);
    case rdtBoolean:
        return int(rpt::FieldType::Boolean);
    case rdtDate:
        return int(rpt::FieldType::DateTime);
    case rdtBinary:
        return int(rpt::FieldType::Binary);
    default:
        return int(rpt::FieldType::String);
    }
}

// Only quantity, price, amount and date columns get a pattern; an empty result leaves formatting
// to the engine.
QString TRLReportInfo::FormatOf(int dataType) const
{
    switch (dataType) {
    case rdtQuantity:
        return QtyFormat();
    case rdtPrice:
        return PriceFormat();
    case rdtAmount:
        return CurrencyFormat();
    case rdtDate:
        return DateFormat;
    default:
        return {};
    }
}

// Every data type whose value lies between rdtQuantity and rdtAmount inclusive is right-aligned,
// so the order of those enum values decides which types that covers.
int TRLReportInfo::TextAlignOf(int dataType)
{
    return dataType >= rdtQuantity && dataType <= rdtAmount ? rpt::Align::MiddleRight : rpt::Align::MiddleLeft;
}

// With an empty OpSymbol a condition reads "Caption：Value", otherwise "Caption OpValue"; e.g.
// {Account, "", Cash} and {Amount, ">=", 100} give "Account：Cash；Amount >=100". An empty list
// gives an empty line.
QString TRLReportInfo::BuildFilterLine(const QList<TRLFilterText>& conditions)
{
    QStringList parts;
    for (const TRLFilterText& c : conditions) {
        if (c.OpSymbol.isEmpty())
            parts.append(c.Caption + QStringLiteral("：") + c.ValueText);
        else
            parts.append(c.Caption + ' ' + c.OpSymbol + c.ValueText);
    }
    return parts.join(QStringLiteral("；"));
}

// ---------------------------------------------------------------- columns

TRLColumn* TRLReportInfo::AddGroupedColumn(const QString& name, int dataType, int groupIndex, const QString& groupName,
    bool defaultVisible, int defaultWidth, const QString& title)
{
    // Name doubles as the field name; the type-derived field type, format and alignment are fixed
    // here from dataType.
    auto col = std::make_unique<TRLColumn>();
    col->Name = name;
    col->FieldName = name;
    col->DataType = dataType;
    col->FieldType = FieldTypeOf(dataType);
    col->FieldFormat = FormatOf(dataType);
    col->TextAlign = TextAlignOf(dataType);
    // The title splits at its first '|': "Income|Amount" gives GroupTitle "Income" and Title
    // "Amount"; without a bar GroupTitle stays empty.
    const int bar = title.indexOf('|');
    if (bar >= 0) {
        col->GroupTitle = title.left(bar);
        col->Title = title.mid(bar + 1);
    } else {
        col->Title = title;
    }
    col->Mandatory = false;
    // ColumnNo is the position at the time of adding and is used by ColumnByNo; the later sort in
    // BuildGrid reorders m_columns but leaves ColumnNo unchanged.
    col->ColumnNo = int(m_columns.size());
    // kRLNoWidth marks a width not yet set; BuildGrid replaces it with DefaultWidth converted to
    // cm.
    col->UnitWidth = kRLNoWidth;
    col->DefaultWidth = defaultWidth;
    col->DefaultVisible = defaultVisible;
    col->GroupName = groupName;
    col->GroupIndex = groupIndex;

    // The first existing column with the same group name supplies the order and sequence numbers,
    // so all members of a group share one SequNo and stay together when BuildGrid sorts;
    // GroupIndex then orders them within it.
    const TRLColumn* sameGroup = nullptr;
    if (!groupName.isEmpty()) {
        for (const auto& c : m_columns) {
            if (c->GroupName == groupName) {
                sameGroup = c.get();
                break;
            }
        }
    }
    // E.g. existing columns with SequNo 1, 2 and -1 give a new visible ungrouped column SequNo 3;
    // DefaultOrderNo starts at 0 for the first column.
    int maxOrder = -1, maxSequ = 0;
    for (const auto& c : m_columns) {
        maxOrder = std::max(maxOrder, c->DefaultOrderNo);
        maxSequ = std::max(maxSequ, c->SequNo);
    }
    col->DefaultOrderNo = sameGroup ? sameGroup->DefaultOrderNo : maxOrder + 1;
    col->Visible = defaultVisible;
    // Hidden columns get SequNo -1, so BuildGrid's sort places them ahead of every visible column;
    // they add no grid column either way.
    if (!defaultVisible)
        col->SequNo = -1;
    else if (sameGroup)
        col->SequNo = sameGroup->SequNo;
    else
        col->SequNo = maxSequ + 1;
    m_columns.push_back(std::move(col));
    return m_columns.back().get();
}

// An ungrouped column, with GroupIndex -1 and no group name.
TRLColumn* TRLReportInfo::AddColumn(
    const QString& name, int dataType, bool defaultVisible, int defaultWidth, const QString& title)
{
    return AddGroupedColumn(name, dataType, -1, QString(), defaultVisible, defaultWidth, title);
}

// The column must already be defined (the name lookup ignores case); otherwise a message is shown
// and nullptr returned, which callers must check.
TRLSummaryItem* TRLReportInfo::AddSummary(const QString& name, int kind)
{
    const TRLColumn* col = FindColumn(name);
    if (!col) {
        ShowInfo(QStringLiteral("合计项定义错误。"));
        return nullptr;
    }
    auto item = std::make_unique<TRLSummaryItem>();
    item->FieldName = col->Name;
    item->SummaryKind = kind;
    // Only quantity, price and amount summaries carry a pattern; other kinds stay unformatted.
    if (col->DataType == rdtQuantity || col->DataType == rdtPrice || col->DataType == rdtAmount)
        item->Format = FormatOf(col->DataType);
    m_summaries.push_back(std::move(item));
    return m_summaries.back().get();
}

// FGroupByFields becomes the grouping expression in AddSubtotal and FGroupDisplayFields the field
// shown in that group's header.
void TRLReportInfo::SetGroupBy(const QString& groupByField, const QString& displayField)
{
    FGroupByFields = groupByField;
    FGroupDisplayFields = displayField;
}

// Case-insensitive, first match wins, so of two columns differing only in case the earlier one is
// always returned.
TRLColumn* TRLReportInfo::FindColumn(const QString& name) const
{
    for (const auto& c : m_columns) {
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    }
    return nullptr;
}

// Linear search by the number set at AddGroupedColumn time; nullptr when no column has it.
TRLColumn* TRLReportInfo::ColumnByNo(int columnNo) const
{
    for (const auto& c : m_columns) {
        if (c->ColumnNo == columnNo)
            return c.get();
    }
    return nullptr;
}

// Summaries stay; addTotals later skips any summary whose column can no longer be found.
void TRLReportInfo::ClearColumns()
{
    m_columns.clear();
}

void TRLReportInfo::ClearSummaries()
{
    m_summaries.clear();
}

// ---------------------------------------------------------------- ini text

void TRLReportInfo::SaveToIni(TMemIni& text) const
{
    TMemIniGroup ini(text);
    // Line breaks become "!13!10" so the footer stays on one ini value; CRLF is replaced first,
    // otherwise "\r\n" would leave a stray "\r" before the token.
    QString footer = sExtraFooterLine;
    footer.replace(QLatin1String("\r\n"), QLatin1String("!13!10"));
    footer.replace('\n', QLatin1String("!13!10"));
    ini.beginGroup(QStringLiteral("GRInfo"));
    ini.setValue("FDoubleTitle", int(FDoubleTitle));
    ini.setValue("FGridLine", int(FGridLine));
    ini.setValue("FShowHeader", int(FShowHeader));
    ini.setValue("FGroupOrderByField", FGroupOrderByField);
    ini.setValue("FIsDefaultOrderByField", int(FIsDefaultOrderByField));
    ini.setValue("FDefaultOrderByField", FDefaultOrderByField);
    ini.setValue("FOrderByField", FOrderByField);
    ini.setValue("FASC_DESCFlag", int(FASC_DESCFlag));
    ini.setValue("FGroupByFields", FGroupByFields);
    ini.setValue("FGroupDisplayFields", FGroupDisplayFields);
    ini.setValue("bCNVisible", int(bCNVisible));
    ini.setValue("bCNByUD", int(bCNByUD));
    ini.setValue("sCompanyName", sCompanyName);
    ini.setValue("bMTVisible", int(bMTVisible));
    ini.setValue("bMTByUD", int(bMTByUD));
    ini.setValue("sMainTitle0", sMainTitle0);
    ini.setValue("sMainTitle1", sMainTitle1);
    ini.setValue("bSTVisible", int(bSTVisible));
    ini.setValue("bSTByUD", int(bSTByUD));
    ini.setValue("sSubTitle0", sSubTitle0);
    ini.setValue("sSubTitle1", sSubTitle1);
    ini.setValue("bShowFilters", int(bShowFilters));
    ini.setValue("iShowFiltersPos", iShowFiltersPos);
    ini.setValue("bDatePrepared", int(bDatePrepared));
    ini.setValue("bTimePrepared", int(bTimePrepared));
    ini.setValue("bRptHeaderRepeatOnPage", int(bRptHeaderRepeatOnPage));
    ini.setValue("bRptFooterRepeatOnPage", int(bRptFooterRepeatOnPage));
    ini.setValue("bPNVisible", int(bPNVisible));
    ini.setValue("sPageNumber", sPageNumber);
    ini.setValue("bEFLVisible", int(bEFLVisible));
    ini.setValue("sExtraFooterLine", footer);
    ini.setValue("FooterAlign", FooterAlign);
    // Written through decimal() so the value keeps up to 15 significant digits.
    ini.setValue("FooterHeight", decimal(FooterHeight));
    ini.setValue("ColumnTitleBkColor", ColumnTitleBkColor);
    ini.setValue("ColumnContentBkColor", ColumnContentBkColor);
    ini.setValue("GroupHeaderBkColor", GroupHeaderBkColor);
    ini.setValue("GroupFooterABkColor", GroupFooterABkColor);
    ini.setValue("GroupFooterBBkColor", GroupFooterBBkColor);
    ini.setValue("QtyScale", QtyScale);
    ini.setValue("QtyFillZero", int(QtyFillZero));
    ini.setValue("QtyShowComma", int(QtyShowComma));
    ini.setValue("QtyZeroNotShow", int(QtyZeroNotShow));
    ini.setValue("PriceScale", PriceScale);
    ini.setValue("PriceFillZero", int(PriceFillZero));
    ini.setValue("PriceShowComma", int(PriceShowComma));
    ini.setValue("PriceZeroNotShow", int(PriceZeroNotShow));
    ini.setValue("CurrencyScale", CurrencyScale);
    ini.setValue("CurrencyFillZero", int(CurrencyFillZero));
    ini.setValue("CurrencyShowComma", int(CurrencyShowComma));
    ini.setValue("CurrencyZeroNotShow", int(CurrencyZeroNotShow));
    ini.setValue("DateFormat", DateFormat);
    ini.setValue("ShowBorder", int(ShowBorder));
    ini.setValue("BorderWidth", BorderWidth);
    ini.setValue("BorderColor", BorderColor);
    ini.setValue("ShowRowLine", int(ShowRowLine));
    ini.setValue("RowLineWidth", RowLineWidth);
    ini.setValue("ShowColLine", int(ShowColLine));
    ini.setValue("ColLineWidth", ColLineWidth);
    ini.setValue("ColLineColor", ColLineColor);
    ini.setValue("RowLineColor", RowLineColor);
    ini.setValue("UseAlternateColor", int(UseAlternateColor));
    ini.setValue("AlternatingBackColor", AlternatingBackColor);
    ini.setValue("PrintAdaptMethod", PrintAdaptMethod);
    ini.endGroup();

    // Each font section holds the same five keys; LoadFromIni reads them under identical names.
    for (const FontSlot& slot : kFonts) {
        const TRLFont& f = this->*slot.font;
        ini.beginGroup(QLatin1String(slot.section));
        ini.setValue("Charset", f.Charset);
        ini.setValue("Color", f.Color);
        ini.setValue("Name", f.Name);
        ini.setValue("Size", f.Size);
        ini.setValue("Sytle", f.Style); // spelled so in every stored scheme
        ini.endGroup();
    }

    // Column sections are keyed by Name, so renaming a column in code orphans its stored section.
    for (const auto& c : m_columns) {
        ini.beginGroup(QStringLiteral("Columns_") + c->Name);
        ini.setValue("FieldName", c->FieldName);
        ini.setValue("FieldFormat", c->FieldFormat);
        ini.setValue("GroupTitle", c->GroupTitle);
        ini.setValue("Title", c->Title);
        ini.setValue("SequNo", c->SequNo);
        ini.setValue("TextAlign", c->TextAlign);
        ini.setValue("DefaultWidth", c->DefaultWidth);
        ini.setValue("DefaultVisible", int(c->DefaultVisible));
        ini.setValue("DefaultOrderNo", c->DefaultOrderNo);
        ini.setValue("Visible", int(c->Visible));
        ini.setValue("UnitWidth", decimal(c->UnitWidth));
        ini.setValue("GroupName", c->GroupName);
        ini.setValue("GroupIndex", c->GroupIndex);
        ini.endGroup();
    }
}

// Every read keeps the current value when its key is missing or unparseable, so defaults and
// column definitions must be in place before this call; a text lacking some sections changes only
// what it contains.
void TRLReportInfo::LoadFromIni(const TMemIni& text)
{
    TMemIniGroup ini(text);
    ini.beginGroup(QStringLiteral("GRInfo"));
    FDoubleTitle = readBool(ini, "FDoubleTitle", FDoubleTitle);
    FGridLine = readBool(ini, "FGridLine", FGridLine);
    FShowHeader = readBool(ini, "FShowHeader", FShowHeader);
    FGroupOrderByField = readText(ini, "FGroupOrderByField", FGroupOrderByField);
    FIsDefaultOrderByField = readBool(ini, "FIsDefaultOrderByField", FIsDefaultOrderByField);
    FDefaultOrderByField = readText(ini, "FDefaultOrderByField", FDefaultOrderByField);
    FOrderByField = readText(ini, "FOrderByField", FOrderByField);
    FASC_DESCFlag = readBool(ini, "FASC_DESCFlag", FASC_DESCFlag);
    FGroupByFields = readText(ini, "FGroupByFields", FGroupByFields);
    FGroupDisplayFields = readText(ini, "FGroupDisplayFields", FGroupDisplayFields);
    bCNVisible = readBool(ini, "bCNVisible", bCNVisible);
    bCNByUD = readBool(ini, "bCNByUD", bCNByUD);
    sCompanyName = readText(ini, "sCompanyName", sCompanyName);
    bMTVisible = readBool(ini, "bMTVisible", bMTVisible);
    bMTByUD = readBool(ini, "bMTByUD", bMTByUD);
    sMainTitle0 = readText(ini, "sMainTitle0", sMainTitle0);
    sMainTitle1 = readText(ini, "sMainTitle1", sMainTitle1);
    bSTVisible = readBool(ini, "bSTVisible", bSTVisible);
    bSTByUD = readBool(ini, "bSTByUD", bSTByUD);
    sSubTitle0 = readText(ini, "sSubTitle0", sSubTitle0);
    sSubTitle1 = readText(ini, "sSubTitle1", sSubTitle1);
    bShowFilters = readBool(ini, "bShowFilters", bShowFilters);
    iShowFiltersPos = readInt(ini, "iShowFiltersPos", iShowFiltersPos);
    bDatePrepared = readBool(ini, "bDatePrepared", bDatePrepared);
    bTimePrepared = readBool(ini, "bTimePrepared", bTimePrepared);
    bRptHeaderRepeatOnPage = readBool(ini, "bRptHeaderRepeatOnPage", bRptHeaderRepeatOnPage);
    bRptFooterRepeatOnPage = readBool(ini, "bRptFooterRepeatOnPage", bRptFooterRepeatOnPage);
    bPNVisible = readBool(ini, "bPNVisible", bPNVisible);
    sPageNumber = readText(ini, "sPageNumber", sPageNumber);
    bEFLVisible = readBool(ini, "bEFLVisible", bEFLVisible);
    // A missing extra footer line means none.
    sExtraFooterLine
        = readText(ini, "sExtraFooterLine", QString()).replace(QLatin1String("!13!10"), QLatin1String("\n"));
    // FooterAlign is read as an integer; BuildReportFooter maps 1 to centre, 2 to right and
    // anything else to left.
    FooterAlign = readInt(ini, "FooterAlign", FooterAlign);
    FooterHeight = readDouble(ini, "FooterHeight", FooterHeight);
    ColumnTitleBkColor = readInt(ini, "ColumnTitleBkColor", ColumnTitleBkColor);
    ColumnContentBkColor = readInt(ini, "ColumnContentBkColor", ColumnContentBkColor);
    GroupHeaderBkColor = readInt(ini, "GroupHeaderBkColor", GroupHeaderBkColor);
    GroupFooterABkColor = readInt(ini, "GroupFooterABkColor", GroupFooterABkColor);
    GroupFooterBBkColor = readInt(ini, "GroupFooterBBkColor", GroupFooterBBkColor);
    QtyScale = readInt(ini, "QtyScale", QtyScale);
    QtyFillZero = readBool(ini, "QtyFillZero", QtyFillZero);
    QtyShowComma = readBool(ini, "QtyShowComma", QtyShowComma);
    QtyZeroNotShow = readBool(ini, "QtyZeroNotShow", QtyZeroNotShow);
    PriceScale = readInt(ini, "PriceScale", PriceScale);
    PriceFillZero = readBool(ini, "PriceFillZero", PriceFillZero);
    PriceShowComma = readBool(ini, "PriceShowComma", PriceShowComma);
    PriceZeroNotShow = readBool(ini, "PriceZeroNotShow", PriceZeroNotShow);
    CurrencyScale = readInt(ini, "CurrencyScale", CurrencyScale);
    CurrencyFillZero = readBool(ini, "CurrencyFillZero", CurrencyFillZero);
    CurrencyShowComma = readBool(ini, "CurrencyShowComma", CurrencyShowComma);
    CurrencyZeroNotShow = readBool(ini, "CurrencyZeroNotShow", CurrencyZeroNotShow);
    DateFormat = readText(ini, "DateFormat", DateFormat);
    ShowBorder = readBool(ini, "ShowBorder", ShowBorder);
    BorderWidth = readInt(ini, "BorderWidth", BorderWidth);
    BorderColor = readInt(ini, "BorderColor", BorderColor);
    ShowRowLine = readBool(ini, "ShowRowLine", ShowRowLine);
    RowLineWidth = readInt(ini, "RowLineWidth", RowLineWidth);
    ShowColLine = readBool(ini, "ShowColLine", ShowColLine);
    ColLineWidth = readInt(ini, "ColLineWidth", ColLineWidth);
    ColLineColor = readInt(ini, "ColLineColor", ColLineColor);
    RowLineColor = readInt(ini, "RowLineColor", RowLineColor);
    UseAlternateColor = readBool(ini, "UseAlternateColor", UseAlternateColor);
    AlternatingBackColor = readInt(ini, "AlternatingBackColor", AlternatingBackColor);
    PrintAdaptMethod = readInt(ini, "PrintAdaptMethod", PrintAdaptMethod);
    ini.endGroup();

    // Font reads use the same "Sytle" key SaveToIni writes.
    for (const FontSlot& slot : kFonts) {
        TRLFont& f = this->*slot.font;
        ini.beginGroup(QLatin1String(slot.section));
        f.Charset = readInt(ini, "Charset", f.Charset);
        f.Color = readInt(ini, "Color", f.Color);
        f.Name = readText(ini, "Name", f.Name);
        f.Size = readInt(ini, "Size", f.Size);
        f.Style = readInt(ini, "Sytle", f.Style);
        ini.endGroup();
    }

    // Only the columns this window defines are read; other sections are ignored.
    for (const auto& c : m_columns) {
        ini.beginGroup(QStringLiteral("Columns_") + c->Name);
        c->FieldName = readText(ini, "FieldName", c->FieldName);
        c->FieldFormat = readText(ini, "FieldFormat", c->FieldFormat);
        c->GroupTitle = readText(ini, "GroupTitle", c->GroupTitle);
        c->Title = readText(ini, "Title", c->Title);
        // SequNo and Visible load independently; BuildGrid sorts by the loaded SequNo, so the
        // stored order takes effect on the next layout.
        c->SequNo = readInt(ini, "SequNo", c->SequNo);
        c->TextAlign = readInt(ini, "TextAlign", c->TextAlign);
        c->DefaultWidth = readInt(ini, "DefaultWidth", c->DefaultWidth);
        c->DefaultVisible = readBool(ini, "DefaultVisible", c->DefaultVisible);
        c->DefaultOrderNo = readInt(ini, "DefaultOrderNo", c->DefaultOrderNo);
        c->Visible = readBool(ini, "Visible", c->Visible);
        c->UnitWidth = readDouble(ini, "UnitWidth", c->UnitWidth);
        c->GroupName = readText(ini, "GroupName", c->GroupName);
        c->GroupIndex = readInt(ini, "GroupIndex", c->GroupIndex);
        ini.endGroup();
    }
}

// ---------------------------------------------------------------- engine layout

void TRLReportInfo::BuildLayout(
    rpt::Report& report, const QString& filterLine, const QDateTime& prepared, Totals totals)
{
    // Clears the report and rebuilds it in order: page header, report header, report footer, page
    // footer, grid, then the total groups. The grid must exist before totals, since addTotals
    // anchors the label on grid column 0.
    report.clear();
    // Base font for controls that set no font of their own.
    report.font().setPointSize(9);
    report.title = bMTByUD ? sMainTitle1 : sMainTitle0;
    BuildPageHeader(report);
    BuildReportHeader(report, filterLine, prepared);
    BuildReportFooter(report);
    BuildPageFooter(report);
    BuildGrid(report);
    // Every choice but None adds the grand-total group first; AddSubtotal and AddGroupHeaderOnly
    // then work on the last group added, which relies on this order.
    switch (totals) {
    case Totals::None:
        break;
    case Totals::GrandTotal:
        AddGrandTotal(report);
        break;
    case Totals::Subtotal:
        AddGrandTotal(report);
        AddSubtotal(report);
        break;
    case Totals::GroupHeaderOnly:
        AddGrandTotal(report);
        AddGroupHeaderOnly(report);
        break;
    }
}

void TRLReportInfo::BuildPageHeader(rpt::Report& report) const
{
    // An empty strip at the top of each page.
    rpt::ReportSection* s = report.insertPageHeader();
    s->height = 0.58;
}

// Not const: it sorts m_columns and fills in unset widths, and those changes persist in the object
// and in the next SaveToIni.
void TRLReportInfo::BuildGrid(rpt::Report& report)
{
    using namespace rpt;
    DetailGrid* grid = report.insertDetailGrid();
    const QFont titleFont = fontOf(ColumnTitleFont), contentFont = fontOf(ColumnContentFont);
    grid->titleFont = titleFont;
    grid->contentFont = contentFont;
    // Row height is 2.5 pixels per point converted to cm, e.g. size 9 gives 22.5 px; the title row
    // doubles when FDoubleTitle is set.
    grid->titleRowHeight = pixelsToCm(2.5 * ColumnTitleFont.Size) * (FDoubleTitle ? 2 : 1);
    grid->contentRowHeight = pixelsToCm(2.5 * ColumnContentFont.Size);
    grid->border.visible = ShowBorder;
    grid->borderLeft = grid->borderTop = grid->borderRight = grid->borderBottom = ShowBorder;
    grid->border.color = RLColorToQColor(BorderColor);
    grid->border.width = BorderWidth;
    grid->rowLine = {ShowRowLine, RowLineWidth, RLColorToQColor(RowLineColor)};
    grid->colLine = {ShowColLine, ColLineWidth, RLColorToQColor(ColLineColor)};
    grid->titleBackColor = RLColorToQColor(ColumnTitleBkColor);
    grid->contentBackColor = RLColorToQColor(ColumnContentBkColor);
    grid->useAlternatingColor = UseAlternateColor;
    // With alternation off the alternating colour equals the content colour, so alternate rows
    // cannot look different.
    grid->alternatingBackColor = RLColorToQColor(UseAlternateColor ? AlternatingBackColor : ColumnContentBkColor);
    grid->printAdaptMethod = PrintAdaptMethod;

    // stable_sort keeps insertion order on ties. E.g. A (Seq 1), B (Seq 2, GroupIndex 1), C (Seq
    // 2, GroupIndex 2), D (Seq -1) end up D, A, B, C.
    std::stable_sort(m_columns.begin(), m_columns.end(), [](const auto& a, const auto& b) {
        if (a->SequNo != b->SequNo)
            return a->SequNo < b->SequNo;
        return a->GroupIndex < b->GroupIndex;
    });
    // DataOnly columns get a recordset field even though no grid column shows them; hidden
    // ordinary columns get none.
    for (const auto& c : m_columns) {
        if (c->DataOnly || c->Visible)
            report.recordset().addField(c->FieldName, FieldType(c->FieldType), c->FieldFormat);
    }
    for (const auto& c : m_columns) {
        // The conversion happens once: afterwards UnitWidth holds a cm value, and that value is
        // saved and loaded from then on.
        if (c->UnitWidth == kRLNoWidth)
            c->UnitWidth = round2(pixelsToCm(c->DefaultWidth));
    }
    // shown and the grid's columns are filled in the same order, so index i in shown is grid
    // column i below.
    QList<const TRLColumn*> shown;
    for (const auto& c : m_columns) {
        if (!c->Visible || c->DataOnly)
            continue;
        GridColumn* g = grid->addColumn(c->Name, c->Title, c->FieldName, c->UnitWidth);
        g->contentAlign = c->TextAlign;
        g->titleAlign = Align::MiddleCenter;
        shown.append(c.get());
    }
    for (int i = 0; i < shown.size(); ++i) {
        const TRLColumn* c = shown[i];
        if (c->GroupName.isEmpty())
            continue;
        // Counts all visible members of the group, adjacent or not.
        int members = 0;
        for (const TRLColumn* other : shown)
            members += other->GroupName == c->GroupName ? 1 : 0;
        // A group with one visible member gets no title band; its title becomes GroupTitle
        // followed by Title, e.g. "Income" + "Amount" gives "IncomeAmount".
        if (members == 1) {
            grid->column(i)->title = c->GroupTitle + c->Title;
            continue;
        }
        if (grid->findTitleGroup(c->GroupName))
            continue; // only the first run of adjacent columns forms the group
        // The band covers the run of adjacent columns starting at i that share the group name; a
        // later member separated from that run keeps its own title with no band.
        TitleGroup* t = grid->addTitleGroup(c->GroupName, c->GroupTitle);
        t->align = Align::MiddleCenter;
        t->font = titleFont;
        for (int j = i; j < shown.size() && shown[j]->GroupName == c->GroupName; ++j)
            t->columns.append(shown[j]->Name);
    }
}

// Positions are in cm. The section starts at 2.48 and grows by 0.5 when the main title shows; date
// and time sit at the left, company name and titles are centred.
void TRLReportInfo::BuildReportHeader(rpt::Report& report, const QString& filterLine, const QDateTime& prepared) const
{
    using namespace rpt;
    ReportSection* s = report.addReportHeader(QStringLiteral("RLReportHeader"));
    s->height = 2.48;
    s->repeatOnPage = bRptHeaderRepeatOnPage;
    // Creates one static text control with its position, font and colour taken from the given
    // TRLFont.
    auto box = [&](const QString& name, const QString& text, int align, double left, double top, double width,
                   double height, const TRLFont& font, bool centred) {
        ReportControl* c = s->addStaticBox(name, text);
        c->textAlign = align;
        c->left = left;
        c->top = top;
        c->width = width;
        c->height = height;
        c->font = fontOf(font);
        c->foreColor = RLColorToQColor(font.Color);
        c->centerHorizontally = centred;
        return c;
    };
    if (bDatePrepared)
        box("sbCurrDate", prepared.date().toString(QStringLiteral("yyyy-MM-dd")), Align::MiddleLeft, 0, 0.3, 2.64, 0.4,
            DatePreparedFont, false);
    if (bTimePrepared)
        box("sbCurrTime", prepared.time().toString(QStringLiteral("HH:mm")), Align::MiddleLeft, 0, 0.7, 2.64, 0.4,
            TimePreparedFont, false);
    if (bCNVisible)
        box("sbCorpName", sCompanyName, Align::MiddleCenter, 0, 0.2, 8.64, 0.6, CorpNameFont, true);
    if (bMTVisible) {
        box("sbMainTitle", bMTByUD ? sMainTitle1 : sMainTitle0, Align::MiddleCenter, 0, 0.9, 8.64, 0.6,
            RptMainTitleFont, true);
        s->height += 0.5;
    }
    if (bSTVisible)
        box("sbSubTitle", bSTByUD ? sSubTitle1 : sSubTitle0, Align::MiddleCenter, 0, 1.6, 8.64, 0.6, RptSubTitleFont,
            true);
    // Placed at height − 0.8, e.g. 1.68 without a main title and 2.18 with one, spanning the
    // page's content width.
    if (bShowFilters) {
        // The line sits at the foot of the header, on the side iShowFiltersPos names.
        const double width = report.page().contentWidth();
        // iShowFiltersPos 1 aligns the line to the right; any other value aligns it to the left.
        ReportControl* c = box("sbFiltersItem", filterLine, iShowFiltersPos == 1 ? Align::TopRight : Align::TopLeft, 0,
            s->height - 0.8, width, 0.8, ShowFiltersFont, false);
        c->wordWrap = true;
    }
}

// The page-number box is always created and only hidden when bPNVisible is off, at a fixed left of
// 12.78 cm.
void TRLReportInfo::BuildPageFooter(rpt::Report& report) const
{
    using namespace rpt;
    ReportSection* s = report.insertPageFooter();
    s->height = 0.58;
    ReportControl* c = s->addTextBox(QStringLiteral("mbPageNumber"), sPageNumber);
    c->textAlign = Align::MiddleCenter;
    c->left = 12.78;
    c->top = 0;
    c->width = 3.4;
    c->height = 0.4;
    c->font = fontOf(PageNumberFont);
    c->foreColor = RLColorToQColor(PageNumberFont.Color);
    c->visible = bPNVisible;
}

void TRLReportInfo::BuildReportFooter(rpt::Report& report) const
{
    using namespace rpt;
    ReportSection* s = report.addReportFooter(QStringLiteral("RLReportFooter"));
    // The section is 0.1 taller than its text box; it is built even when bEFLVisible is off, and
    // only made invisible.
    s->height = FooterHeight + 0.1;
    s->visible = bEFLVisible;
    s->repeatOnPage = bRptFooterRepeatOnPage;
    ReportControl* c = s->addTextBox(QStringLiteral("mbExtraFooterLine"), sExtraFooterLine);
    // FooterAlign 1 centres the text, 2 right-aligns it, any other value left-aligns it.
    c->textAlign = FooterAlign == 1 ? Align::TopCenter : FooterAlign == 2 ? Align::TopRight : Align::TopLeft;
    c->left = 1.0;
    c->top = 0;
    c->width = 10.4;
    c->height = FooterHeight;
    c->font = fontOf(ExtraFooterLineFont);
    c->foreColor = RLColorToQColor(ExtraFooterLineFont.Color);
    c->wordWrap = true;
    c->visible = bEFLVisible;
}

// Adds an engine group keyed by byField (empty for the grand total) whose footer carries the label
// under the first grid column and one summary box per summary item. Box names join the prefix and
// the column name, so the SBF_ and SBS_ prefixes keep the two groups' boxes apart.
void TRLReportInfo::addTotals(rpt::Report& report, const QString& groupName, const QString& byField,
    const QString& label, const QString& prefix, const TRLFont& font, int backColor) const
{
    using namespace rpt;
    ReportGroup* g = report.addGroup(groupName, byField);
    ReportSection& f = g->footer;
    f.height = 0.6;
    f.font = fontOf(font);
    f.backColor = RLColorToQColor(backColor);
    const DetailGrid* grid = report.detailGrid();
    // The label is placed only when the grid has at least one visible column to align it with.
    if (grid && grid->columnCount() > 0) {
        ReportControl* sum = f.addStaticBox(QStringLiteral("SumColumn"), label);
        sum->alignColumn = grid->column(0)->name;
        sum->textAlign = Align::MiddleCenter;
        sum->top = 0;
        sum->height = 0.6;
    }
    for (const auto& item : m_summaries) {
        const TRLColumn* col = FindColumn(item->FieldName);
        // Summaries on hidden, data-only or no-longer-defined columns get no box, since there is
        // no grid column to align them under.
        if (!col || !col->Visible || col->DataOnly)
            continue;
        ReportControl* box
            = f.addSummaryBox(prefix + col->Name, col->FieldName, SummaryKind(std::clamp(item->SummaryKind, 1, 5)));
        box->alignColumn = col->Name;
        box->format = item->Format;
        box->textAlign = col->TextAlign;
        box->top = 0;
        box->height = 0.6;
    }
}

void TRLReportInfo::AddGrandTotal(rpt::Report& report) const
{
    // The grand-total group has no grouping field, so its footer appears once, after all rows.
    addTotals(report, kRLGrandTotalGroup, QString(), QStringLiteral("合计"), QStringLiteral("SBF_"), GroupFooterBFont,
        GroupFooterBBkColor);
    // The grand total shows only a footer; the group just added is the last one.
    report.group(report.groupCount() - 1)->header.visible = false;
}

void TRLReportInfo::AddSubtotal(rpt::Report& report) const
{
    using namespace rpt;
    // Groups rows by FGroupByFields, with its own footer font and colour.
    addTotals(report, kRLSubtotalGroup, FGroupByFields, QStringLiteral("小计"), QStringLiteral("SBS_"),
        GroupFooterAFont, GroupFooterABkColor);
    ReportSection& h = report.group(report.groupCount() - 1)->header;
    h.height = 0.6;
    h.font = fontOf(GroupHeaderFont);
    h.backColor = RLColorToQColor(GroupHeaderBkColor);
    // The header shows FGroupDisplayFields in a box 16 cm wide starting at the left edge.
    ReportControl* c = h.addFieldBox(QStringLiteral("GroupHeaderField"), FGroupDisplayFields);
    c->left = 0;
    c->top = 0;
    c->width = 16;
    c->height = 0.6;
}

// Builds the subtotal group, then hides its footer and the grand-total footer, so only group
// headers show; the grand-total group itself stays in the report.
void TRLReportInfo::AddGroupHeaderOnly(rpt::Report& report) const
{
    AddSubtotal(report);
    report.group(report.groupCount() - 1)->footer.visible = false;
    for (int i = 0; i < report.groupCount(); ++i) {
        if (report.group(i)->name == kRLGrandTotalGroup)
            report.group(i)->footer.visible = false;
    }
}

// Items come in display order and i+1 becomes SequNo, 1-based. In a title group every member gets
// the same SequNo and GroupIndex j+1, e.g. [A], [B, C] give A Seq 1; B Seq 2, GroupIndex 1; C Seq
// 2, GroupIndex 2. Widths are rounded to two decimals, and names with no matching column are
// ignored.
void TRLReportInfo::ReadBackArrangement(const rpt::DetailGrid& grid)
{
    const auto items = grid.arrangement();
    for (int i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.group) {
            for (int j = 0; j < item.columns.size(); ++j) {
                if (TRLColumn* c = FindColumn(item.columns[j]->name)) {
                    c->SequNo = i + 1;
                    c->GroupIndex = j + 1;
                    c->UnitWidth = round2(item.columns[j]->width);
                }
            }
        } else if (TRLColumn* c = FindColumn(item.columns.first()->name)) {
            c->SequNo = i + 1;
            c->UnitWidth = round2(item.columns.first()->width);
        }
    }
}
