#pragma once
// The report windows' skeleton: a row of buttons, a condition bar (period or
// as-of date, sort column, saved scheme) and the report on screen. A window
// knows its conditions (TModiReport), its layout (TRLReportInfo) and an SQL
// template; running it builds the engine layout from the description, builds
// the statement from the template and the active conditions, reads the rows
// in a worker thread and shows them.
//
// A concrete report overrides, in this order of use: InitConditions (its
// conditions, through AddStandardCondition and the TModiReport calls),
// InitColumns (columns and totals of the description), BuildSQL (the
// statement, usually SetReportSQL(ApplyConditions(GetSQLSection(...)) +
// GetDetailOrderBy())), and for summaries OpenDetail. Windows are opened by
// OpenReportChild, which calls InitReport(true) and shows them.
//
// Window kinds:
//   TRptBaseGridForm        report, viewer, print/export, schemes, sort list
//     TRptBasePeriodForm    + period bar
//       TRptBaseSummaryForm + grand total, drill-down to a detail window
//       TRptBaseDetailForm  + grand total, no alternating colour, opens bills
//         TRptDetailNormForm  + subtotals
//         TRptDetailDCBForm   + group headers only; no sort list
//     TRptBaseDeadlineForm  + as-of date bar
//       TRptDeadlineSummaryForm + grand total
//     TRptBaseOtherForm     special reports
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "FilterGRInfo.h"
#include "FilterPub.h"
#include "ReportChart.h"
#include "WindowRegistry.h"

class DataSet;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class TFilterReportForm;
class TPeriodBar;
class TReportQuery;
namespace rpt {
class DataSetSource;
class Report;
class ReportSection;
class ReportViewer;
} // namespace rpt

class TRptBaseForm : public QWidget, public IReportChild {
    Q_OBJECT
public:
    explicit TRptBaseForm(QWidget* parent = nullptr);
    ~TRptBaseForm() override;

    // Components.
    QFrame* m_pnlTop = nullptr;
    QHBoxLayout* TopLayout = nullptr; // the buttons; kinds add theirs
    QPushButton* m_btnFilter = nullptr; // "报表设置(&M)"
    QPushButton* m_btnPrint = nullptr; // "打印(&P)"
    QPushButton* m_btnExcel = nullptr; // "导出(&E)"
    QPushButton* m_btnHideShow = nullptr; // "隐藏头(&H)"
    QPushButton* m_btnRefresh = nullptr; // "刷新(&R)"
    QFrame* m_pnlFilter = nullptr;
    QHBoxLayout* FilterLayout = nullptr; // the condition bar; kinds and reports add theirs
    QStatusBar* StatusBarTip = nullptr;
    // The report's SQL template, with sections for reports of several
    // statements; never run itself.
    QString qrySQL;
    // The statement the report shows and the rows it read.
    TReportQuery* qryReport = nullptr;
    DataSet* qryOther = nullptr; // auxiliary queries on the account set
    DataSet* cdsReport = nullptr; // rows computed in code (UseComputedRows)

    TModiReport& Conditions() { return *m_conditions; }
    TRLReportInfo& Layout() { return *m_layout; }
    QDateTime CreatedAt() const { return m_created; }
    QString BaseCaption() const { return m_baseCaption; }
    // The caption as designed; the window title follows it.
    void SetBaseCaption(const QString& caption);

    // Virtual operations, in the order of their slots.
    virtual void InitConditions();
    virtual void InitColumns();
    virtual void RunReport() = 0;
    virtual QString GetDetailOrderBy();
    virtual QString GetSummaryOrderBy();
    virtual QString GetReportTitle();
    virtual QString GetReportKey();
    virtual QString GetSubTitle();
    virtual void SyncConditionBar();
    virtual void FillSortList();
    virtual void ResetColumns();
    virtual void ApplySelectedScheme();
    virtual void BeforeInit();
    virtual void RefreshSubTitle();
    void InitReport(bool run) override; // IReportChild

    void Refresh() { RunReport(); }
    // One of the conditions every report declares alike (ReportConditions.h).
    bool AddStandardCondition(const QString& name, const QString& prefix, const QString& caption = QString());

    // The section "--" + name + "001" … "--" + name + "002" of qrySQL.
    QString GetSQLSection(const QString& name) const;
    // The template with every "##SQL001" replaced by " and " + the active
    // conditions of merge group 0 (nothing when none is active).
    QString ApplyConditions(const QString& sqlTemplate);
    // Every `marker` in `sql` (any case) replaced by `text` as it stands: a
    // condition text may hold "\\" or "$". For statements with more markers
    // than "##SQL001" (merge groups 1 and 2, dates).
    static QString ReplaceMarker(QString sql, const QString& marker, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<TModiReport> m_conditions;
    std::unique_ptr<TRLReportInfo> m_layout;
    QDateTime m_created;
    QString m_baseCaption;
};

class TRptBaseGridForm : public TRptBaseForm {
    Q_OBJECT
public:
    explicit TRptBaseGridForm(QWidget* parent = nullptr);
    ~TRptBaseGridForm() override;

    rpt::Report* Report = nullptr;
    rpt::ReportViewer* ReportViewer = nullptr;
    QMenu* MenuPrint = nullptr;
    QAction* ItemPreview = nullptr; // "打印预览(&R)"
    QAction* ItemPrint = nullptr; // "打印(&P)"
    QMenu* MenuExport = nullptr;
    QAction* ItemExportExcel = nullptr;
    QAction* ItemExportPDF = nullptr;
    QAction* ItemExportHTML = nullptr;
    QAction* ItemExportCSV = nullptr;
    QAction* ItemExportText = nullptr;
    QAction* ItemExportImage = nullptr;
    QComboBox* dbLkupTempFile = nullptr; // saved schemes: item data = KeyID
    QLabel* LabelSortColumn = nullptr; // "排序字段："
    QComboBox* cmbSortColumn = nullptr; // item data = ColumnNo (-1 = 默认)
    // Reports read best as a picture show a chart beside the table; it prints
    // and exports under the table while it is shown.
    rpt::ChartView* ChartView = nullptr;
    QPushButton* m_btnChart = nullptr; // "图表(&G)"

    int SchemeKey() const { return m_schemeKey; }
    QString SchemeName() const { return m_schemeName; }

    // Layout generation, in the order of their slots.
    virtual void BuildLayout(rpt::Report& report);
    virtual void BuildGroups(rpt::Report& report);
    virtual void BuildGrid(rpt::Report& report);
    virtual void BuildPageFooter(rpt::Report& report);
    virtual void BuildPageHeader(rpt::Report& report);
    virtual void BuildExtra(rpt::Report& report);
    virtual void BuildReportFooter(rpt::Report& report);
    virtual void BuildReportHeader(rpt::Report& report);
    virtual void PrepareSettingsWindow(TFilterReportForm& form);
    // Sets qryReport's statement (SetReportSQL), or fills cdsReport and calls
    // UseComputedRows.
    virtual void BuildSQL() = 0;

    void RunReport() override;
    void FillSortList() override;
    void ApplySelectedScheme() override;
    void RefreshSubTitle() override;
    void InitReport(bool run) override;

    void SetReportSQL(const QString& sql, const QVariantList& binds = {});
    QString ReportSQL() const { return m_reportSQL; }
    QVariantList ReportBinds() const { return m_reportBinds; }
    // The rows of this run are cdsReport's (called from BuildSQL).
    void UseComputedRows() { m_computedRows = true; }
    bool IsRunning() const { return m_running; }

    // Commands as the buttons and menus run them.
    void m_btnFilterClick();
    // The settings window, or with `showStatement` the statement behind the
    // access code.
    void RunSettings(bool showStatement);
    void m_btnPrintClick();
    void m_btnExcelClick();
    void m_btnHideShowClick();
    void ItemPreviewClick();
    void ItemPrintClick();
    void ExportClick(int type);
    // The saved schemes of GetReportKey, "默认" chosen.
    void LoadSchemeList();
    // A scheme picked in the list (as the user does): the window starts again with it.
    void SchemeChosen(int index);
    // A sort entry picked in the list (as the user does).
    void SortChosen(int index);
    // The chart button: shows or hides the chart (remembered per window).
    void ShowChart(bool show);
    bool ChartShown() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A report with a chart calls EnableChart in its constructor and draws
    // BuildChart from the report's records after each run.
    void EnableChart();
    virtual rpt::ChartData BuildChart() { return {}; }
    // A column of the records as a chart series (amounts in yuan).
    struct ChartColumn {
        QString field;
        QString name;
        bool line = false;
    };
    // One category per record that `take` accepts (all without it), labelled by
    // `labelField`, the 12 largest kept and the rest summed as "其他".
    rpt::ChartData ChartOfRecords(const QString& title, const QString& labelField, const QList<ChartColumn>& columns,
        const std::function<bool(int record)>& take = {});
    // The record the user double-clicked (the report's current record).
    virtual void ContentDoubleClicked(int record, const QString& columnName);
    void SelectScheme(int key);

    int m_schemeKey = 0;
    QString m_schemeName;
    int m_lastSortIndex = 0;
    bool m_loadingSchemes = false;
    bool m_fillingSort = false;

private:
    QString m_reportSQL;
    QVariantList m_reportBinds;
    bool m_computedRows = false;
    bool m_running = false;
    bool m_closePending = false;
    std::unique_ptr<rpt::DataSetSource> m_cdsSource;
    QSplitter* m_split = nullptr;
    int m_chartRemembered = -1; // the remembered choice, once read: 0 hidden, 1 shown

    void UpdateChart();
    // An opening window widens to show its columns whole, as far as the screen has room.
    void FitToColumns();
    rpt::ReportSection* ChartFooter() const;
};

class TRptBasePeriodForm : public TRptBaseGridForm {
    Q_OBJECT
public:
    explicit TRptBasePeriodForm(QWidget* parent = nullptr);

    TPeriodBar* PeriodBar = nullptr;
    QComboBox* cmbPeriod = nullptr;
    QDateEdit* DatePickerFrom = nullptr;
    QDateEdit* DatePickerTo = nullptr;
    // The period condition's index in the condition list, -1 for none.
    int PeriodConditionIndex() const { return m_periodIndex; }

    QString GetSubTitle() override;
    void SyncConditionBar() override;

    // Drill-down from a summary: the detail window's kind, its key condition
    // set to `key` (the name looked up in the condition's rows) and the
    // summary's period, then runs. Reports with a kind list override SetKind.
    // A key condition on a tree (special list) takes the row's children too
    // unless `withChildren` is false.
    virtual void SetKind(int kindCode);
    void ShowDrilled(int kindCode, const QString& keyCondition, qint64 key, int periodIndex, const QDate& from,
        const QDate& to, bool withChildren = true);

protected:
    void closeEvent(QCloseEvent* event) override;
    void PeriodReload();

    int m_periodIndex = -1;
};

class TRptBaseSummaryForm : public TRptBasePeriodForm {
    Q_OBJECT
public:
    explicit TRptBaseSummaryForm(QWidget* parent = nullptr);

    QPushButton* btnDetailRpt = nullptr; // "明细报表(&D)"

    void BuildGroups(rpt::Report& report) override;
    virtual void OpenDetail();

    // The drill-down convention: the key field of the current record (0 shows
    // `refusal`, by default "【未指定】行不能穿透到明细表。"); the detail window
    // by class, brought to the front or created, given the kind, key and this
    // window's period (ShowDrilled). Returns the detail window, or null.
    TRptBasePeriodForm* DrillDown(const QString& detailClass, const QString& keyField, const QString& keyCondition,
        int kindCode = 0, bool withChildren = true, const QString& refusal = QString());

protected:
    void ContentDoubleClicked(int record, const QString& columnName) override;
};

class TRptBaseDetailForm : public TRptBasePeriodForm {
    Q_OBJECT
public:
    explicit TRptBaseDetailForm(QWidget* parent = nullptr);

    void BuildGroups(rpt::Report& report) override;
    void InitReport(bool run) override;
    // The bill type of the rows when they carry no "BillType" column (0: none).
    virtual int DetailBillType() const { return 0; }

protected:
    // Opens the bill of the record's data-only "KeyID".
    void ContentDoubleClicked(int record, const QString& columnName) override;
};

class TRptDetailNormForm : public TRptBaseDetailForm {
    Q_OBJECT
public:
    explicit TRptDetailNormForm(QWidget* parent = nullptr);
    void BuildGroups(rpt::Report& report) override;
};

class TRptDetailDCBForm : public TRptBaseDetailForm {
    Q_OBJECT
public:
    explicit TRptDetailDCBForm(QWidget* parent = nullptr);
    void BuildGroups(rpt::Report& report) override;
    void PrepareSettingsWindow(TFilterReportForm& form) override;
};

class TRptBaseDeadlineForm : public TRptBaseGridForm {
    Q_OBJECT
public:
    explicit TRptBaseDeadlineForm(QWidget* parent = nullptr);

    QDateEdit* DatePickerDeadline = nullptr;
    int DeadlineConditionIndex() const { return m_deadlineIndex; }

    QString GetSubTitle() override;
    void SyncConditionBar() override;
    // Leaving the picker (as the focus does): an as-of date before the account
    // set's start is refused; a changed one is taken and the report re-runs.
    // False when refused (the focus goes back to the picker).
    bool DeadlineLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    int m_deadlineIndex = -1;
    QDate m_enteredDate;
};

class TRptDeadlineSummaryForm : public TRptBaseDeadlineForm {
    Q_OBJECT
public:
    explicit TRptDeadlineSummaryForm(QWidget* parent = nullptr);
    void BuildGroups(rpt::Report& report) override;
};

class TRptBaseOtherForm : public TRptBaseGridForm {
    Q_OBJECT
public:
    explicit TRptBaseOtherForm(QWidget* parent = nullptr);
};
