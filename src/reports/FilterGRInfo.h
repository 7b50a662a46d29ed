#pragma once
// The layout description of a report window: titles, company name, fonts,
// colours, number formats, grid lines, columns and totals, grouping and sort
// order. Report windows fill it in code, the settings window edits a copy,
// saved schemes keep it as ini text, and before each run it is turned into a
// layout of the report engine (BuildLayout or the Build* steps one by one).
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TMemIni;

namespace rpt {
class Report;
class DetailGrid;
} // namespace rpt

// Data types of report columns.
enum RLDataType {
    rdtText = 1,
    rdtQuantity = 2,
    rdtInteger = 3,
    rdtPrice = 4,
    rdtNumber = 5,
    rdtAmount = 6,
    rdtBoolean = 7,
    rdtDate = 8,
    rdtBinary = 9,
};

// Colour values as stored: red in the low byte; negative values are system colours.
constexpr int RLColor(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}
constexpr int clWindowText = int(0xFF000008);
QColor RLColorToQColor(int value);

// A font as the description keeps it.
struct TRLFont {
    int Charset = 134; // GB2312
    int Color = clWindowText;
    QString Name = QStringLiteral("宋体");
    int Size = 9;
    int Style = 0; // bit 1 bold, 2 italic, 4 underline, 8 strike-out
    QFont toQFont() const; // the CJK family stands in for fonts that cannot show Chinese
    bool operator==(const TRLFont&) const = default;
};

class TRLColumn {
public:
    int ColumnNo = 0;
    QString Name;
    bool DataOnly = false;
    QString FieldName;
    int DataType = rdtText;
    int FieldType = 1;
    QString FieldFormat;
    QString GroupTitle;
    QString Title;
    int TextAlign = 33;
    bool Mandatory = false;
    int DefaultWidth = 80;
    bool DefaultVisible = true;
    int DefaultOrderNo = 0;
    bool Visible = true;
    double UnitWidth = -1000000;
    int SequNo = -1;
    QString GroupName;
    int GroupIndex = -1;
};

struct TRLSummaryItem {
    QString FieldName; // the column's Name
    int SummaryKind = 1;
    QString Format;
};

// Marks a width that was never computed.
constexpr double kRLNoWidth = -1000000;

// One active condition as the filter line shows it.
struct TRLFilterText {
    QString Caption;
    QString OpSymbol;
    QString ValueText;
};

class TRLReportInfo {
public:
    TRLReportInfo();
    ~TRLReportInfo();
    TRLReportInfo(const TRLReportInfo& other);
    TRLReportInfo& operator=(const TRLReportInfo& other);

    bool FDoubleTitle = false;
    bool FGridLine = true;
    bool FShowHeader = true;
    QString FGroupOrderByField;
    bool FIsDefaultOrderByField = true;
    QString FDefaultOrderByField;
    QString FOrderByField;
    bool FASC_DESCFlag = true;
    QString FGroupByFields;
    QString FGroupDisplayFields;
    bool bCNVisible = true;
    bool bCNByUD = false;
    QString sCompanyName;
    bool bMTVisible = true;
    bool bMTByUD = false;
    QString sMainTitle0, sMainTitle1;
    bool bSTVisible = true;
    bool bSTByUD = false;
    QString sSubTitle0, sSubTitle1;
    bool bShowFilters = true;
    int iShowFiltersPos = 0;
    bool bDatePrepared = true;
    bool bTimePrepared = true;
    bool bRptHeaderRepeatOnPage = true;
    bool bRptFooterRepeatOnPage = false;
    bool bPNVisible = true;
    QString sPageNumber;
    bool bEFLVisible = false;
    QString sExtraFooterLine;
    int FooterAlign = 0;
    double FooterHeight = 1.0;

    TRLFont CorpNameFont, RptMainTitleFont, RptSubTitleFont, ShowFiltersFont, DatePreparedFont, TimePreparedFont,
        ColumnTitleFont, ColumnContentFont, GroupHeaderFont, GroupFooterAFont, GroupFooterBFont, PageNumberFont,
        ExtraFooterLineFont;

    int ColumnTitleBkColor = RLColor(202, 233, 255);
    int ColumnContentBkColor = RLColor(255, 255, 255);
    int GroupHeaderBkColor = RLColor(230, 230, 230);
    int GroupFooterABkColor = RLColor(255, 255, 255);
    int GroupFooterBBkColor = RLColor(255, 255, 255);
    int QtyScale = 4;
    bool QtyFillZero = false, QtyShowComma = false, QtyZeroNotShow = false;
    int PriceScale = 4;
    bool PriceFillZero = false, PriceShowComma = false, PriceZeroNotShow = false;
    int CurrencyScale = 2;
    bool CurrencyFillZero = true, CurrencyShowComma = true, CurrencyZeroNotShow = true;
    QString DateFormat = QStringLiteral("yyyy-MM-dd");
    bool ShowBorder = true;
    int BorderWidth = 1;
    int BorderColor = RLColor(0, 0, 0);
    bool ShowRowLine = true;
    int RowLineWidth = 1;
    bool ShowColLine = true;
    int ColLineWidth = 1;
    int ColLineColor = RLColor(192, 192, 192);
    int RowLineColor = RLColor(192, 192, 192);
    bool UseAlternateColor = true;
    int AlternatingBackColor = RLColor(239, 251, 255);
    int PrintAdaptMethod = 3;

    // Columns and totals.
    TRLColumn* AddGroupedColumn(const QString& name, int dataType, int groupIndex, const QString& groupName,
        bool defaultVisible, int defaultWidth, const QString& title);
    TRLColumn* AddColumn(
        const QString& name, int dataType, bool defaultVisible, int defaultWidth, const QString& title);
    // Shows "合计项定义错误。" and adds nothing when the description has no such column.
    TRLSummaryItem* AddSummary(const QString& name, int kind);
    void SetGroupBy(const QString& groupByField, const QString& displayField);
    TRLColumn* FindColumn(const QString& name) const;
    TRLColumn* ColumnByNo(int columnNo) const;
    void ClearColumns();
    void ClearSummaries();
    int ColumnCount() const { return int(m_columns.size()); }
    TRLColumn* Column(int i) const { return m_columns[size_t(i)].get(); }
    int SummaryCount() const { return int(m_summaries.size()); }
    TRLSummaryItem* Summary(int i) const { return m_summaries[size_t(i)].get(); }

    void Assign(const TRLReportInfo& other);
    void LoadFromIni(const TMemIni& ini);
    void SaveToIni(TMemIni& ini) const;

    // Number formats of the three classes, and the rule behind them.
    static QString NumberFormat(int scale, bool fillZero, bool showComma, bool zeroNotShow);
    QString QtyFormat() const;
    QString PriceFormat() const;
    QString CurrencyFormat() const;
    // The record-set field type, display format and alignment of a data type.
    static int FieldTypeOf(int dataType);
    QString FormatOf(int dataType) const;
    static int TextAlignOf(int dataType);

    // The filter line: the conditions joined with "；".
    static QString BuildFilterLine(const QList<TRLFilterText>& conditions);

    // Turning the description into an engine layout. BuildLayout does every
    // step in the report window's order; the steps are public for windows that
    // add pieces of their own in between.
    enum class Totals { None, GrandTotal, Subtotal, GroupHeaderOnly };
    void BuildLayout(rpt::Report& report, const QString& filterLine, const QDateTime& prepared, Totals totals);
    void BuildPageHeader(rpt::Report& report) const;
    void BuildReportHeader(rpt::Report& report, const QString& filterLine, const QDateTime& prepared) const;
    void BuildReportFooter(rpt::Report& report) const;
    void BuildPageFooter(rpt::Report& report) const;
    void BuildGrid(rpt::Report& report); // sorts the columns by SequNo, GroupIndex
    void AddGrandTotal(rpt::Report& report) const;
    void AddSubtotal(rpt::Report& report) const;
    void AddGroupHeaderOnly(rpt::Report& report) const;

    // Takes the user's column order and widths back from the grid (the viewer
    // commits its arrangement into the grid first).
    void ReadBackArrangement(const rpt::DetailGrid& grid);

private:
    void addTotals(rpt::Report& report, const QString& groupName, const QString& byField, const QString& label,
        const QString& prefix, const TRLFont& font, int backColor) const;
    std::vector<std::unique_ptr<TRLColumn>> m_columns;
    std::vector<std::unique_ptr<TRLSummaryItem>> m_summaries;
};

// Name of the group made by AddGrandTotal and AddSubtotal.
extern const QString kRLGrandTotalGroup; // "GroupTotal"
extern const QString kRLSubtotalGroup; // "GroupSub"
