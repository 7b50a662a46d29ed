#pragma once
// The report object: a layout (sections, detail grid, groups, parameters), the
// record set it prints and the events that let a window take part while it is
// generated. Generating fills the record set from the data source and builds
// the rows of the report (group headers, records, group footers with their
// totals); ReportPages cuts them into pages, ReportViewer shows them on screen
// and the exporters write them to files.
//
// Typical use by a window:
//     rpt::Report report;
//     report.clear();
//     auto* grid = report.insertDetailGrid();
//     report.recordset().addField("Amt", rpt::FieldType::Currency, "#,##0.00");
//     grid->addColumn("Amt", "金额", "Amt", 2.5)->contentAlign = rpt::Align::MiddleRight;
//     rpt::SqlQueryDataSource source(&query);
//     report.setDataSource(&source);
//     report.printPreview();      // or print(), exportDirect(...), a ReportViewer
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "PrintSeam.h"
#include "RecordSet.h"
#include "ReportLayout.h"

class QWidget;

namespace rpt {

class ReportPages;
struct ExportOption;

// What one box shows in one generated group header or footer.
struct ControlSnapshot {
    QString text;
    QVariant value; // fields and totals: the typed value (for spreadsheets)
    FieldType type = FieldType::String;
    QString format;
};

struct GroupInstance {
    int group = 0;
    int firstRecord = 0;
    int lastRecord = -1; // inclusive; -1 for a group without records
    std::vector<ControlSnapshot> header, footer;
};

// One row of the generated report, in reading order.
struct BandRow {
    enum Kind : quint8 { GroupHeader, Record, GroupFooter };
    Kind kind = Record;
    int index = 0; // record index, or group instance index
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Empties the layout, the record set and everything generated.
    void clear();

    QString title; // document name for print jobs and exports
    QFont& font() { return m_font; }
    const QFont& font() const { return m_font; }
    void setFont(const QFont& f) { m_font = f; }
    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }
    PrintOptions& printOptions() { return m_printOptions; }

    // Layout building.
    DetailGrid* insertDetailGrid();
    DetailGrid* detailGrid() const { return m_grid.get(); }
    RecordSet& recordset() { return m_records; }
    const RecordSet& recordset() const { return m_records; }
    ReportSection* addReportHeader(const QString& name = QString());
    ReportSection* addReportFooter(const QString& name = QString());
    ReportSection* insertPageHeader();
    ReportSection* insertPageFooter();
    ReportSection* pageHeader() const { return m_pageHeader.get(); }
    ReportSection* pageFooter() const { return m_pageFooter.get(); }
    int reportHeaderCount() const { return int(m_reportHeaders.size()); }
    ReportSection* reportHeader(int i) const { return m_reportHeaders[size_t(i)].get(); }
    int reportFooterCount() const { return int(m_reportFooters.size()); }
    ReportSection* reportFooter(int i) const { return m_reportFooters[size_t(i)].get(); }
    ReportGroup* addGroup(const QString& name, const QString& byField = QString());
    int groupCount() const { return int(m_groups.size()); }
    ReportGroup* group(int i) const { return m_groups[size_t(i)].get(); }
    ReportParameter* addParameter(const QString& name, ParameterType type, const QString& format = QString());
    int parameterCount() const { return int(m_parameters.size()); }
    ReportParameter* parameter(int i) const { return m_parameters[size_t(i)].get(); }

    // By name. The find* calls answer null quietly; the *ByName calls tell the
    // user about an unknown name (once per name until the next generation) and
    // hand back an inert stand-in, so a caller never crashes on a typo.
    ReportControl* findControl(const QString& name) const;
    ReportControl& controlByName(const QString& name);
    FieldAccessor findField(const QString& name);
    FieldAccessor fieldByName(const QString& name);
    ReportParameter* findParameter(const QString& name) const;
    bool hasParameter(const QString& name) const { return findParameter(name) != nullptr; }
    ReportParameter& parameterByName(const QString& name);
    QList<ReportSection*> allSections() const;

    // Data. The source is not owned; without one the record set's rows (filled
    // by code) are used as they are.
    void setDataSource(ReportDataSource* source) { m_source = source; }
    ReportDataSource* dataSource() const { return m_source; }

    // Events.
    std::function<void()> onInitialize; // before the records are read (bills fill parameters)
    std::function<void()> onProcessRecord; // once per record: read and write fields of the current record
    std::function<void(ReportGroup&)> onGroupEnd; // a group instance has ended; its totals are readable

    // Generation. generate() always runs anew; ensureGenerated() only when the
    // layout was cleared or nothing was generated yet.
    bool generate();
    bool ensureGenerated();
    bool isGenerated() const { return m_generated; }
    const std::vector<BandRow>& rows() const { return m_rows; }
    const std::vector<GroupInstance>& groupInstances() const { return m_instances; }
    // Text of a box outside the group bands; `record` gives field values,
    // `page`/`pageCount` (1-based) the page variables (0: left as written).
    QString controlText(const ReportControl& c, int record, int page = 0, int pageCount = 0) const;
    // Replaces [#SystemVar(PageNumber)#], [#SystemVar(PageCount)#],
    // [#SystemVar(RecordCount)#] and [#name#] (a parameter or a field).
    QString expandVariables(const QString& text, int record, int page, int pageCount) const;
    QString cellText(const GridColumn& column, int record) const;
    QVariant cellValue(const GridColumn& column, int record) const;
    FieldType cellType(const GridColumn& column) const;
    QString cellFormat(const GridColumn& column) const;

    // Paged output. The pages belong to the caller and read this report.
    std::unique_ptr<ReportPages> paginate();
    bool printPreview(QWidget* parent = nullptr);
    bool print();

    // Direct export: an empty file name asks for one through the prompt
    // service. `openAfterExport` opens the file with the desktop's program;
    // `overwritePrompt` lets the file dialog ask before replacing a file.
    // True when the file was written (the caller says so to the user).
    bool exportDirect(ExportType type, const QString& fileName = QString(), bool openAfterExport = false,
        bool overwritePrompt = true);
    // Prepared export: set the options, run, end.
    ExportOption& prepareExport(ExportType type);
    ExportOption* exportOption() const { return m_export.get(); }
    bool runExport();
    void endExport();

    // Template files (".grf", see docs/GRF-FORMAT.md). Loading replaces the
    // layout; a missing or damaged file is reported and leaves the layout empty.
    bool loadFromFile(const QString& path);
    bool saveToFile(const QString& path) const;
    QByteArray saveToData() const;
    bool loadFromData(const QByteArray& data, QString* error = nullptr);

    // Tells the user once per generation; used by the engine's parts.
    void reportProblemOnce(const QString& key, const QString& text);

private:
    bool fetchRecords();
    void buildRows();
    void closeInstance(int instance);
    void computeSummaries(const ReportSection& section, int first, int last);
    std::vector<ControlSnapshot> snapshot(const ReportSection& section, int record) const;
    // A parameter's value typed for a snapshot (numbers and dates; texts stay text).
    static void typeParameterValue(const ReportParameter& p, const QString& format, ControlSnapshot& s);
    void checkFieldNames();

    QFont m_font;
    PageSetup m_page;
    PrintOptions m_printOptions;
    std::unique_ptr<DetailGrid> m_grid;
    RecordSet m_records;
    std::vector<std::unique_ptr<ReportSection>> m_reportHeaders, m_reportFooters;
    std::unique_ptr<ReportSection> m_pageHeader, m_pageFooter;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<std::unique_ptr<ReportParameter>> m_parameters;
    ReportDataSource* m_source = nullptr;

    bool m_generated = false;
    std::vector<BandRow> m_rows;
    std::vector<GroupInstance> m_instances;
    QSet<QString> m_reported;
    std::unique_ptr<ReportControl> m_nullControl;
    std::unique_ptr<ReportSection> m_nullSection;
    ReportParameter m_nullParameter;
    std::unique_ptr<ExportOption> m_export;
};

// The list and report windows' export command: a direct export with an empty
// file name; "文件导出成功。" (caption "提示") when the file was written.
bool ExportWithMessage(Report& report, ExportType type);

} // namespace rpt
