/*
 * Builds a family of report windows. The base widget holds the condition set (m_conditions) and
 * the column layout (m_layout) under a button bar and a filter bar. The grid window owns an
 * rpt::Report shown in a viewer, and the period, summary, detail, as-of and other windows are
 * layered on it. InitReport resets both shared objects in place, then calls its overridable steps
 * in a fixed order before an optional RunReport. RunReport rebuilds the layout, lets BuildSQL
 * store a statement or fill cdsReport, hands the rows to the report and then clears the query.
 * Schemes, the sort box and the settings dialog all rewrite m_layout, but each keeps the report's
 * own group and default order fields.
 */
#include "RptBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "AppOptions.h"
#include "AppPaths.h"
#include "DBControls.h"
#include "DataSet.h"
#include "DataSetSource.h"
#include "FilterReport.h"
#include "LinkDM.h"
#include "ListGridForm.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "MWViewSQL.h"
#include "MemIni.h"
#include "Money.h"
#include "OutputMenus.h"
#include "PeriodBar.h"
#include "PermitPub.h"
#include "Report.h"
#include "ReportConditions.h"
#include "ReportExport.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "ReportViewer.h"
#include "Waiting.h"

namespace {
// Text of the first entry in both the sort box and the scheme box; in the scheme box that entry
// carries key 0, which ApplySelectedScheme treats as no stored scheme.
const QString kDefaultScheme = QStringLiteral("默认");

// Hides the waiting window however the run ends.
struct WaitingGuard {
    // Clears the cancel callback first, so the waiting window can no longer call into qryReport,
    // then hides the window; as a destructor it runs on every exit from RunReport's inner block,
    // an exception included.
    ~WaitingGuard()
    {
        SetWaitingCancel({});
        HideWaiting();
    }
};

// Qt::TabFocus means a mouse click on the button does not move the keyboard focus to it, so focus
// stays where the user left it.
QPushButton* topButton(QWidget* parent, QHBoxLayout* layout, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(b);
    return b;
}
} // namespace

// ---------------------------------------------------------------- TRptBaseForm

TRptBaseForm::TRptBaseForm(QWidget* parent)
    : QWidget(parent)
    , m_conditions(std::make_unique<TModiReport>())
    , m_layout(std::make_unique<TRLReportInfo>())
    , m_created(QDateTime::currentDateTime())
{
    // The window deletes itself once closed; TRptBaseGridForm::closeEvent can ignore a close while
    // rows are being read, so the deletion waits for the run to end.
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyListFont(this);
    SetBaseCaption(QStringLiteral("所有报表基类"));
    resize(760, 480);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_pnlTop = new QFrame(this);
    m_pnlTop->setObjectName(QStringLiteral("m_pnlTop"));
    // Later windows insert their buttons (chart, detail report) just before m_btnRefresh, so the
    // stretch added below stays last and every button stays left-aligned.
    TopLayout = new QHBoxLayout(m_pnlTop);
    TopLayout->setContentsMargins(6, 4, 6, 4);
    m_btnFilter = topButton(m_pnlTop, TopLayout, "m_btnFilter", QStringLiteral("报表设置(&M)"));
    m_btnPrint = topButton(m_pnlTop, TopLayout, "m_btnPrint", QStringLiteral("打印(&P)"));
    m_btnExcel = topButton(m_pnlTop, TopLayout, "m_btnExcel", QStringLiteral("导出(&E)"));
    m_btnHideShow = topButton(m_pnlTop, TopLayout, "m_btnHideShow", QStringLiteral("隐藏头(&H)"));
    m_btnRefresh = topButton(m_pnlTop, TopLayout, "m_btnRefresh", QStringLiteral("刷新(&R)"));
    TopLayout->addStretch(1);
    outer->addWidget(m_pnlTop);

    m_pnlFilter = new QFrame(this);
    m_pnlFilter->setObjectName(QStringLiteral("m_pnlFilter"));
    m_pnlFilter->setFrameShape(QFrame::StyledPanel);
    // The period bar and the deadline box are inserted at index 0 of this layout, and the grid
    // window appends the sort and scheme boxes, so the dated controls come first.
    FilterLayout = new QHBoxLayout(m_pnlFilter);
    FilterLayout->setContentsMargins(6, 3, 6, 3);
    outer->addWidget(m_pnlFilter);

    // Created here but placed into the outer layout by TRptBaseGridForm, below the splitter.
    StatusBarTip = new QStatusBar(this);
    StatusBarTip->setObjectName(QStringLiteral("StatusBarTip"));
    StatusBarTip->setSizeGripEnabled(false);

    // qryReport has no Qt parent, so the destructor deletes it; qryOther and cdsReport are
    // children of this widget and go with it.
    qryReport = new TReportQuery;
    qryOther = new DataSet(this);
    qryOther->setObjectName(QStringLiteral("qryOther"));
    cdsReport = new DataSet(this);
    cdsReport->setObjectName(QStringLiteral("cdsReport"));

    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
}

TRptBaseForm::~TRptBaseForm()
{
    // Needed because qryReport was created without a parent.
    delete qryReport;
}

// The window title starts as this caption, and GetReportTitle reads the title back as the report's
// main title.
void TRptBaseForm::SetBaseCaption(const QString& caption)
{
    m_baseCaption = caption;
    setWindowTitle(caption);
}

void TRptBaseForm::InitConditions()
{
    m_conditions->Clear();
}

void TRptBaseForm::InitColumns()
{
    // Clears both the columns and the summary lines; InitReport reaches this through ResetColumns,
    // so each new init starts from an empty layout.
    m_layout->ClearColumns();
    m_layout->ClearSummaries();
}

namespace {
// A sort field as the statement gets it: one of the report's own columns (or
// the order the report declared), never a name that a stored scheme brought.
bool IsColumnField(const TRLReportInfo& layout, const QString& field)
{
    // Compares case-insensitively against every column, visible or not; for example a scheme
    // naming "amount" passes when some column has FieldName "Amount".
    for (int i = 0; i < layout.ColumnCount(); ++i)
        if (layout.Column(i)->FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// Joins the group order, exactly as given, with the chosen sort field; for example group "DeptID"
// and field "Amount" with FASC_DESCFlag false give " order by DeptID, Amount desc ". It returns
// empty when neither is set, so callers can append it unconditionally.
QString TRptBaseForm::GetDetailOrderBy()
{
    const TRLReportInfo& l = *m_layout;
    QStringList parts;
    if (!l.FGroupOrderByField.isEmpty())
        parts << l.FGroupOrderByField;
    if (!l.FOrderByField.isEmpty())
        parts << l.FOrderByField + (l.FASC_DESCFlag ? QString() : QStringLiteral(" desc "));
    return parts.isEmpty() ? QString() : QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

// Only the chosen sort field, without the group order; the leading space lets it be appended
// straight after a statement.
QString TRptBaseForm::GetSummaryOrderBy()
{
    const TRLReportInfo& l = *m_layout;
    if (l.FOrderByField.isEmpty())
        return QString();
    return QStringLiteral(" order by ") + l.FOrderByField + (l.FASC_DESCFlag ? QString() : QStringLiteral(" desc "));
}

QString TRptBaseForm::GetReportTitle()
{
    return windowTitle();
}

// The key picks the stored schemes (T_TempFile.TypeName) and names the temporary .rpt file; by
// default it is the object name.
QString TRptBaseForm::GetReportKey()
{
    return objectName();
}

// Empty by default; the period and as-of windows override it with their dates.
QString TRptBaseForm::GetSubTitle()
{
    return QString();
}

// The empty hooks from here on are overridden by windows that have a condition bar, a sort box or
// a scheme list.
void TRptBaseForm::SyncConditionBar() { }

void TRptBaseForm::FillSortList() { }

// This is the InitReport step; by default it only rebuilds the programmed columns.
void TRptBaseForm::ResetColumns()
{
    InitColumns();
}

void TRptBaseForm::ApplySelectedScheme() { }

void TRptBaseForm::BeforeInit() { }

void TRptBaseForm::RefreshSubTitle() { }

void TRptBaseForm::InitReport(bool run)
{
    // Anew, in place: the condition bar edits this very set.
    m_conditions->Clear();
    *m_layout = TRLReportInfo();
    // BeforeInit runs on a cleared condition set and layout, before any title or condition is set.
    BeforeInit();
    // The company name is filled only when fund options are loaded; otherwise it stays empty.
    m_layout->sCompanyName = HasFundOptions() ? FundOptions().GetStr(Opt::CorpName) : QString();
    // Read from the window title, so a caption set before InitReport appears in the report.
    m_layout->sMainTitle0 = GetReportTitle();
    InitConditions();
    // The subtitle is taken after InitConditions so it can reflect the new conditions;
    // SyncConditionBar may set it again below.
    m_layout->sSubTitle0 = GetSubTitle();
    ResetColumns();
    FillSortList();
    // A stored scheme is applied after the sort list was filled from the programmed columns, and
    // it refills the list itself when it loads.
    ApplySelectedScheme();
    // The condition bar reads the final condition set, after any scheme has changed it.
    SyncConditionBar();
    // A window not yet shown opens wide enough for its bars, whose controls
    // differ from report to report; the main window keeps it inside its area.
    if (!isVisible()) {
        // The window only grows here, never shrinks; for example bars needing 900 px widen the
        // constructor's 760 px window to 900.
        const int bars = std::max(m_pnlTop->sizeHint().width(), m_pnlFilter->sizeHint().width());
        if (width() < bars)
            resize(bars, height());
    }
    if (run)
        RunReport();
}

bool TRptBaseForm::AddStandardCondition(const QString& name, const QString& prefix, const QString& caption)
{
    // Passes the global helper this window's condition set and returns its result unchanged.
    return ::AddStandardCondition(*m_conditions, name, prefix, caption);
}

QString TRptBaseForm::GetSQLSection(const QString& name) const
{
    // Cuts qrySQL between two markers built from the name; for example the name "MAIN" uses
    // "--MAIN001" and "--MAIN002".
    return ::GetSQLSection(qrySQL, QStringLiteral("--") + name + QStringLiteral("001"),
        QStringLiteral("--") + name + QStringLiteral("002"));
}

QString TRptBaseForm::ApplyConditions(const QString& sqlTemplate)
{
    // A non-empty WHERE text gets " and " in front, so the template's ##SQL001 must follow an
    // existing condition; no conditions replace the marker with nothing.
    QString where = m_conditions->BuildWhere(true, false, false);
    if (!where.isEmpty())
        where = QStringLiteral(" and ") + where;
    return ReplaceMarker(sqlTemplate, QStringLiteral("##SQL001"), where);
}

QString TRptBaseForm::ReplaceMarker(QString sql, const QString& marker, const QString& text)
{
    // A literal replacement: the text may hold "\" or "$".
    qsizetype at = 0;
    // The marker is found case-insensitively, and the search resumes after the inserted text, so a
    // text that itself holds the marker is not replaced again; for example "where 1=1 ##sql001"
    // with " and x=1" gives "where 1=1  and x=1".
    while ((at = sql.indexOf(marker, at, Qt::CaseInsensitive)) >= 0) {
        sql.replace(at, marker.size(), text);
        at += text.size();
    }
    return sql;
}

void TRptBaseForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- TRptBaseGridForm

TRptBaseGridForm::TRptBaseGridForm(QWidget* parent)
    : TRptBaseForm(parent)
{
    // Report is a plain pointer owned by this window; the destructor deletes it after the viewer
    // lets go of it.
    Report = new rpt::Report;
    ReportViewer = new rpt::ReportViewer(this);
    ReportViewer->setObjectName(QStringLiteral("ReportViewer"));
    ReportViewer->setReport(Report);
    // This cast relies on TRptBaseForm's constructor having set a QVBoxLayout on this widget.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("ReportSplitter"));
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(ReportViewer);
    // The splitter gets stretch 1 and so takes the spare height; the status bar goes below it.
    outer->addWidget(m_split, 1);
    outer->addWidget(StatusBarTip);

    // The menu actions call back into this window; an export type reaches ExportClick as an int
    // and is turned back there.
    const rpt::OutputMenus menus = rpt::MakeOutputMenus(
        this, [this] { ItemPreviewClick(); }, [this] { ItemPrintClick(); },
        [this](rpt::ExportType t) { ExportClick(int(t)); });
    MenuPrint = menus.print;
    ItemPreview = menus.preview;
    ItemPrint = menus.printNow;
    MenuExport = menus.exportTo;
    ItemExportExcel = menus.excel;
    ItemExportPDF = menus.pdf;
    ItemExportHTML = menus.html;
    ItemExportCSV = menus.csv;
    ItemExportText = menus.text;
    ItemExportImage = menus.image;

    LabelSortColumn = new QLabel(QStringLiteral("排序字段："), m_pnlFilter);
    cmbSortColumn = new QComboBox(m_pnlFilter);
    cmbSortColumn->setObjectName(QStringLiteral("cmbSortColumn"));
    cmbSortColumn->setMinimumContentsLength(8);
    auto* schemeLabel = new QLabel(QStringLiteral("报表方案："), m_pnlFilter);
    dbLkupTempFile = new QComboBox(m_pnlFilter);
    dbLkupTempFile->setObjectName(QStringLiteral("dbLkupTempFile"));
    dbLkupTempFile->setMinimumContentsLength(8);
    FilterLayout->addWidget(LabelSortColumn);
    FilterLayout->addWidget(cmbSortColumn);
    FilterLayout->addSpacing(8);
    FilterLayout->addWidget(schemeLabel);
    FilterLayout->addWidget(dbLkupTempFile);
    FilterLayout->addStretch(1);

    connect(m_btnFilter, &QPushButton::clicked, this, &TRptBaseGridForm::m_btnFilterClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &TRptBaseGridForm::m_btnPrintClick);
    connect(m_btnExcel, &QPushButton::clicked, this, &TRptBaseGridForm::m_btnExcelClick);
    connect(m_btnHideShow, &QPushButton::clicked, this, &TRptBaseGridForm::m_btnHideShowClick);
    // QComboBox::activated fires only on user choices, yet both handlers still check their own
    // loading flags.
    connect(dbLkupTempFile, &QComboBox::activated, this, &TRptBaseGridForm::SchemeChosen);
    connect(cmbSortColumn, &QComboBox::activated, this, &TRptBaseGridForm::SortChosen);
    connect(ReportViewer, &rpt::ReportViewer::contentCellDoubleClicked, this, &TRptBaseGridForm::ContentDoubleClicked);
}

TRptBaseGridForm::~TRptBaseGridForm()
{
    // The viewer is detached before Report is deleted so it never holds a freed report.
    ReportViewer->setReport(nullptr);
    delete Report;
}

void TRptBaseGridForm::BuildLayout(rpt::Report& report)
{
    // Every section is rebuilt from scratch; BuildGroups comes last, so the grid and its totals
    // follow the headers and footers. bMTByUD picks sMainTitle1 over sMainTitle0.
    report.clear();
    report.font().setPointSize(9);
    report.title = m_layout->bMTByUD ? m_layout->sMainTitle1 : m_layout->sMainTitle0;
    BuildExtra(report);
    BuildPageHeader(report);
    BuildReportHeader(report);
    BuildReportFooter(report);
    BuildPageFooter(report);
    BuildGroups(report);
}

void TRptBaseGridForm::BuildGroups(rpt::Report&) { }

void TRptBaseGridForm::BuildGrid(rpt::Report& report)
{
    m_layout->BuildGrid(report);
}

void TRptBaseGridForm::BuildPageFooter(rpt::Report& report)
{
    m_layout->BuildPageFooter(report);
}

void TRptBaseGridForm::BuildPageHeader(rpt::Report& report)
{
    m_layout->BuildPageHeader(report);
}

void TRptBaseGridForm::BuildExtra(rpt::Report&) { }

void TRptBaseGridForm::BuildReportFooter(rpt::Report& report)
{
    m_layout->BuildReportFooter(report);
}

void TRptBaseGridForm::BuildReportHeader(rpt::Report& report)
{
    m_layout->BuildReportHeader(report, FilterLineOf(*m_conditions), m_created);
}

void TRptBaseGridForm::PrepareSettingsWindow(TFilterReportForm& form)
{
    form.SetCallerName(objectName());
    if (cmbSortColumn->isHidden())
        form.HideSortChoice();
}

void TRptBaseGridForm::SetReportSQL(const QString& sql, const QVariantList& binds)
{
    // BuildSQL stores its statement here; RunReport clears both values before each BuildSQL, so
    // every run uses only what the latest BuildSQL stored.
    m_reportSQL = sql;
    m_reportBinds = binds;
}

void TRptBaseGridForm::InitReport(bool run)
{
    // The scheme list loads once, on the first InitReport; SchemeChosen re-enters InitReport
    // without reloading it.
    if (dbLkupTempFile->count() == 0)
        LoadSchemeList();
    // Taken before the base call runs the report: the window is fitted to its columns only on its
    // first display, and only once rows exist to size them.
    const bool opening = !isVisible();
    TRptBaseForm::InitReport(run);
    if (run && opening)
        FitToColumns();
}

void TRptBaseGridForm::FitToColumns()
{
    // With the chart pane showing, the table keeps three fifths of the width; for example 600 px
    // of columns become 1000 px plus the splitter handle.
    int needed = ReportViewer->columnsWidthHint();
    if (ChartView && !ChartView->isHidden()) // beside the table, which keeps three fifths
        needed = needed * 5 / 3 + m_split->handleWidth();
    // The main window keeps the window inside its own area when it shows it.
    const QScreen* s = screen();
    // Without a screen there is no limit; the result never shrinks the window.
    const int room = s ? s->availableGeometry().width() : needed;
    const int fitted = std::min(needed, room);
    if (fitted > width())
        resize(fitted, height());
}

void TRptBaseGridForm::RunReport()
{
    // m_running guards against a second run, for example a click while rows are still being read.
    if (m_running)
        return; // a click while the rows are read
    m_running = true;
    // The bars wait while the rows are read; the focus goes back where it was.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    m_pnlTop->setEnabled(false);
    m_pnlFilter->setEnabled(false);
    {
        WaitingGuard waiting;
        ShowWaiting(QStringLiteral("正在统计数据，"), 320, QStringLiteral("请稍候......"));
        // The waiting window's cancel stops the query; WaitingGuard clears this callback when the
        // block ends.
        SetWaitingCancel([this] { qryReport->Cancel(); });
        // The viewer stays stopped while the report is rebuilt and is started again once data is
        // in place.
        ReportViewer->stop();
        BuildLayout(*Report);
        // Cleared before BuildSQL; if BuildSQL sets it, the rows already in cdsReport are used and
        // the statement is never run.
        m_computedRows = false;
        m_reportSQL.clear();
        m_reportBinds.clear();
        BuildSQL();
        TReportQuery::Result result = TReportQuery::Result::Ok;
        if (m_computedRows) {
            // This wrapper lends cdsReport to the report and is reset once the report holds its
            // rows.
            m_cdsSource = std::make_unique<rpt::DataSetSource>(cdsReport);
            Report->setDataSource(m_cdsSource.get());
        } else {
            // The progress callback rewrites the waiting text with the number of rows read so far.
            result = qryReport->Run(m_reportSQL, m_reportBinds, {}, [](int rows) {
                ShowWaiting(
                    QStringLiteral("正在统计数据，已读取 %1 行，").arg(rows), 320, QStringLiteral("请稍候......"));
            });
            Report->setDataSource(qryReport);
        }
        // The reason is taken before the rows go: clearing them forgets it too.
        const QString error = qryReport->ErrorText();
        if (result == TReportQuery::Result::Ok) {
            ReportViewer->start();
            StatusBarTip->showMessage(QStringLiteral("共 %1 条记录").arg(Report->recordset().rowCount()));
        } else {
            // For a failed or cancelled run the rows are dropped, so the report shows its titles
            // over no data.
            qryReport->Clear(); // an empty report under the titles
            ReportViewer->start();
            StatusBarTip->showMessage(result == TReportQuery::Result::Cancelled
                    ? QStringLiteral("统计已取消，报表中没有数据。")
                    : QStringLiteral("统计失败，报表中没有数据。"));
        }
        // The report has its own copy of the rows now.
        qryReport->Clear();
        // Unset so the report no longer points at the cleared query or at the wrapper freed next.
        Report->setDataSource(nullptr);
        m_cdsSource.reset();
        if (result == TReportQuery::Result::Failed) {
            // The waiting window is hidden before the error box so it does not cover it.
            HideWaiting();
            ShowError(QStringLiteral("统计报表数据失败：") + error);
        }
    }
    // The chart is rebuilt from the report's rows after the waiting window has gone.
    if (ChartView)
        UpdateChart();
    m_pnlTop->setEnabled(true);
    m_pnlFilter->setEnabled(true);
    // Focus returns only to a widget that still exists and is inside this window.
    if (focus && isAncestorOf(focus))
        focus->setFocus();
    m_running = false;
    // A close asked for during the run is carried out now; m_running was cleared first, so
    // closeEvent accepts it.
    if (m_closePending)
        close();
}

void TRptBaseGridForm::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        // The rows are still being read: stop, and close when the run is over.
        m_closePending = true;
        // Cancelling makes the query's Run return early; RunReport then finishes and calls close()
        // again.
        qryReport->Cancel();
        event->ignore();
        return;
    }
    TRptBaseForm::closeEvent(event);
}

// ---------------------------------------------------------------- the chart

namespace {
// Printed chart height in centimetres; the footer is 0.5 taller because the box sits 0.5 from its
// top.
constexpr double kChartHeightCm = 9.0;
const QString kChartFooter = QStringLiteral("ChartFooter");
} // namespace

void TRptBaseGridForm::EnableChart()
{
    // Calling this again does nothing; it adds the chart pane right of the table at a 3:2 split
    // and a checked button before Refresh. UpdateChart later applies the remembered choice.
    if (ChartView)
        return;
    ChartView = new rpt::ChartView(m_split);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    m_split->addWidget(ChartView);
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 2);
    m_split->setSizes({3000, 2000}); // shared out in proportion when first laid out
    m_btnChart = new QPushButton(QStringLiteral("图表(&G)"), m_pnlTop);
    m_btnChart->setObjectName(QStringLiteral("m_btnChart"));
    m_btnChart->setCheckable(true);
    m_btnChart->setChecked(true);
    TopLayout->insertWidget(TopLayout->indexOf(m_btnRefresh), m_btnChart);
    connect(m_btnChart, &QPushButton::clicked, this, [this](bool on) { ShowChart(on); });
}

bool TRptBaseGridForm::ChartShown() const
{
    return ChartView && !ChartView->isHidden();
}

void TRptBaseGridForm::ShowChart(bool show)
{
    if (!ChartView)
        return;
    // The choice is kept per window under ReportChart/<objectName> and in m_chartRemembered, so
    // UpdateChart does not read the ini again; the printed footer follows the pane and shows only
    // a non-empty chart.
    ChartView->setHidden(!show);
    m_btnChart->setChecked(show);
    if (rpt::ReportSection* footer = ChartFooter())
        footer->visible = show && !ChartView->chart().isEmpty();
    m_chartRemembered = show ? 1 : 0;
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("ReportChart/") + objectName(), show);
}

rpt::ReportSection* TRptBaseGridForm::ChartFooter() const
{
    // Found by name; this returns null before the first UpdateChart has added the footer.
    for (int i = 0; i < Report->reportFooterCount(); ++i) {
        if (Report->reportFooter(i)->name == kChartFooter)
            return Report->reportFooter(i);
    }
    return nullptr;
}

void TRptBaseGridForm::UpdateChart()
{
    // A value below 0 means the ini was not read yet; a missing entry defaults to shown.
    if (m_chartRemembered < 0) {
        const QSettings ini(GetIniFileName(), QSettings::IniFormat);
        m_chartRemembered = ini.value(QStringLiteral("ReportChart/") + objectName(), true).toBool() ? 1 : 0;
        ChartView->setHidden(m_chartRemembered == 0);
        m_btnChart->setChecked(m_chartRemembered == 1);
    }
    // The same data feeds the pane and, through the shared pointer, the printed chart box.
    auto chart = std::make_shared<const rpt::ChartData>(BuildChart());
    ChartView->setChart(*chart);
    // Printed under the table, across the page; the screen has the pane.
    rpt::ReportSection* footer = ChartFooter();
    // The footer is created once per report and marked print-only, since the screen has the pane.
    if (!footer) {
        footer = Report->addReportFooter(kChartFooter);
        footer->printOnly = true;
        footer->height = kChartHeightCm + 0.5;
    }
    // Old controls are removed so each run leaves exactly one chart box.
    footer->removeControls();
    footer->visible = ChartShown() && !chart->isEmpty();
    rpt::ReportControl* box = footer->addChartBox(QStringLiteral("Chart"), chart);
    box->top = 0.5;
    box->left = 0;
    // The box spans the page's content width, at the top offset the footer height allows for.
    box->width = Report->page().contentWidth();
    box->height = kChartHeightCm;
}

rpt::ChartData TRptBaseGridForm::ChartOfRecords(const QString& title, const QString& labelField,
    const QList<ChartColumn>& columns, const std::function<bool(int record)>& take)
{
    // One series per ChartColumn and one category per record that take accepts (every record when
    // take is empty). A missing label field gives empty labels and a missing value field gives
    // zeros.
    rpt::ChartData chart;
    chart.title = title;
    for (const ChartColumn& c : columns)
        chart.series.append({c.name, {}, c.line});
    rpt::RecordSet& records = Report->recordset();
    const int label = records.fieldIndex(labelField);
    QList<int> fields;
    for (const ChartColumn& c : columns)
        fields.append(records.fieldIndex(c.field));
    for (int r = 0; r < records.rowCount(); ++r) {
        if (take && !take(r))
            continue;
        chart.categories.append(label >= 0 ? records.value(r, label).toString() : QString());
        for (int i = 0; i < fields.size(); ++i)
            chart.series[i].values.append(
                fields[i] >= 0 ? Money::fromVariant(records.value(r, fields[i])).toDouble() : 0);
    }
    return rpt::KeepLargestCategories(chart, 12, QStringLiteral("其他"));
}

void TRptBaseGridForm::FillSortList()
{
    // m_fillingSort keeps SortChosen from acting while the box is rebuilt.
    m_fillingSort = true;
    cmbSortColumn->clear();
    cmbSortColumn->addItem(kDefaultScheme, -1); // column numbers start at 0
    int selected = 0;
    for (int i = 0; i < m_layout->ColumnCount(); ++i) {
        const TRLColumn* c = m_layout->Column(i);
        if (!c->Visible || c->DataOnly)
            continue;
        // Entries carry ColumnNo, with -1 for the default; hidden and data-only columns are left
        // out.
        cmbSortColumn->addItem(c->GroupTitle + c->Title, c->ColumnNo);
        // The first listed column whose field is the current non-default order is selected; for
        // example order "Amount" on the third listed column selects index 3.
        if (!m_layout->FIsDefaultOrderByField && selected == 0 && c->FieldName == m_layout->FOrderByField)
            selected = cmbSortColumn->count() - 1;
    }
    cmbSortColumn->setCurrentIndex(selected);
    // Remembered so that choosing the entry already shown does not refresh the report.
    m_lastSortIndex = selected;
    m_fillingSort = false;
}

void TRptBaseGridForm::SortChosen(int index)
{
    if (m_fillingSort || index < 0 || index == m_lastSortIndex)
        return;
    m_lastSortIndex = index;
    TRLReportInfo& l = *m_layout;
    // Index 0, or a ColumnNo the layout no longer has, falls back to the default order.
    const TRLColumn* c = index > 0 ? l.ColumnByNo(cmbSortColumn->itemData(index).toInt()) : nullptr;
    if (!c) {
        l.FIsDefaultOrderByField = true;
        l.FOrderByField = l.FDefaultOrderByField;
    } else {
        l.FIsDefaultOrderByField = false;
        l.FOrderByField = c->FieldName;
    }
    Refresh();
}

void TRptBaseGridForm::LoadSchemeList()
{
    m_loadingSchemes = true;
    dbLkupTempFile->clear();
    // Key 0 stands for the default entry; stored schemes follow in KeyID order.
    dbLkupTempFile->addItem(kDefaultScheme, 0);
    QSqlQuery q(LinkData().UserDB());
    // The report key is bound, not spliced: it may carry a kind's suffix.
    if (q.prepare(QStringLiteral("select KeyID, TempName from T_TempFile where TypeName = ? order by KeyID"))) {
        q.addBindValue(GetReportKey());
        if (q.exec()) {
            while (q.next())
                dbLkupTempFile->addItem(q.value(1).toString(), q.value(0).toInt());
        }
    }
    dbLkupTempFile->setCurrentIndex(0);
    m_schemeKey = 0;
    m_schemeName = kDefaultScheme;
    m_loadingSchemes = false;
}

void TRptBaseGridForm::SelectScheme(int key)
{
    m_loadingSchemes = true;
    const int index = dbLkupTempFile->findData(key);
    // An unknown key, for example a scheme just deleted, falls back to the default entry.
    dbLkupTempFile->setCurrentIndex(index < 0 ? 0 : index);
    m_schemeKey = dbLkupTempFile->currentData().toInt();
    m_schemeName = dbLkupTempFile->currentText();
    m_loadingSchemes = false;
}

void TRptBaseGridForm::SchemeChosen(int index)
{
    if (m_loadingSchemes || index < 0)
        return;
    const int key = dbLkupTempFile->itemData(index).toInt();
    m_schemeKey = key;
    m_schemeName = dbLkupTempFile->itemText(index);
    // A chosen scheme re-initialises the whole report and runs it, so ApplySelectedScheme loads it
    // over fresh conditions and columns.
    InitReport(true);
}

void TRptBaseGridForm::ApplySelectedScheme()
{
    // A key of 0 or less means the default scheme: the programmed layout stays as it is.
    if (m_schemeKey <= 0)
        return;
    // The stored scheme is copied to a temporary file named after the report key, read, then
    // removed.
    const QString file = GetTempFileName(GetReportKey() + QStringLiteral(".rpt"));
    if (!SaveTempFileBlob(m_schemeKey, file, false) || !QFile::exists(file))
        return; // the programmed layout stays
    QFile f(file);
    QByteArray text;
    // An unreadable file leaves the text empty; the file is removed either way.
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    f.close();
    QFile::remove(file);
    const TMemIni ini(text);
    TRLReportInfo& l = *m_layout;
    // The sort order is the report's own; a scheme only chooses among its
    // columns (a stored text never reaches the statement as a field name).
    const QString groupOrder = l.FGroupOrderByField;
    const QString defaultOrder = l.FDefaultOrderByField;
    m_conditions->LoadFromIni(ini);
    l.LoadFromIni(ini);
    l.FGroupOrderByField = groupOrder;
    l.FDefaultOrderByField = defaultOrder;
    // A scheme's order field that no column has falls back to the default order; for example a
    // stored field "X" that matches no column does.
    if (l.FIsDefaultOrderByField || !IsColumnField(l, l.FOrderByField)) {
        l.FIsDefaultOrderByField = true;
        l.FOrderByField = defaultOrder;
    }
    // Refilled so the sort box shows the scheme's columns and order.
    FillSortList();
}

void TRptBaseGridForm::RefreshSubTitle()
{
    // Updates only the text of the control named sbSubTitle, without rebuilding; nothing happens
    // when it is absent.
    if (rpt::ReportControl* c = Report->findControl(QStringLiteral("sbSubTitle")))
        c->text = GetSubTitle();
}

void TRptBaseGridForm::m_btnFilterClick()
{
    const auto mods = QApplication::queryKeyboardModifiers();
    // With Shift, Ctrl and Alt all held, the last statement is shown instead of the settings
    // dialog.
    RunSettings(mods.testFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void TRptBaseGridForm::RunSettings(bool showStatement)
{
    if (showStatement) {
        ShowSQLTextWithAccessCode(m_reportSQL, this);
        return;
    }
    // The on-screen column arrangement is written back into m_layout so the dialog starts from
    // what the user sees.
    ReportViewer->commitArrangement();
    if (Report->detailGrid())
        m_layout->ReadBackArrangement(*Report->detailGrid());
    TFilterReportForm form(this);
    form.ModiReport().Assign(*m_conditions);
    form.ReportInfo().Assign(*m_layout);
    form.SetFilterInfo(GetReportKey(), m_schemeName, m_schemeKey);
    PrepareSettingsWindow(form);
    // A cancelled dialog leaves the conditions and the layout untouched.
    if (form.exec() != QDialog::Accepted)
        return;
    const int key = form.SchemeKey();
    // Reloaded because the dialog may have saved or deleted schemes; the returned key is then
    // selected, falling back to the default entry.
    LoadSchemeList();
    SelectScheme(key);
    if (key > 0)
        m_schemeName = form.SchemeName();
    m_conditions->Assign(form.ModiReport());
    // As with a scheme, the dialog may change columns and sort but not the report's group and
    // default order fields.
    const QString groupOrder = m_layout->FGroupOrderByField;
    const QString defaultOrder = m_layout->FDefaultOrderByField;
    m_layout->Assign(form.ReportInfo());
    m_layout->FGroupOrderByField = groupOrder;
    m_layout->FDefaultOrderByField = defaultOrder;
    SyncConditionBar();
    FillSortList();
    RefreshSubTitle();
    // RunReport rather than InitReport, so the dialog's columns are not replaced by the programmed
    // ones.
    RunReport();
}

void TRptBaseGridForm::m_btnPrintClick()
{
    MenuPrint->popup(m_btnPrint->mapToGlobal(QPoint(0, m_btnPrint->height())));
}

void TRptBaseGridForm::m_btnExcelClick()
{
    MenuExport->popup(m_btnExcel->mapToGlobal(QPoint(0, m_btnExcel->height())));
}

void TRptBaseGridForm::m_btnHideShowClick()
{
    // Toggles the viewer's header and renames the button to the action it will do next.
    const bool show = !ReportViewer->showHeader();
    ReportViewer->setShowHeader(show);
    m_btnHideShow->setText(show ? QStringLiteral("隐藏头(&H)") : QStringLiteral("显示头(&H)"));
}

void TRptBaseGridForm::ItemPreviewClick()
{
    // Needs the print right for this window; committing the arrangement first makes the output
    // match the screen.
    if (!CheckCommandRight(objectName(), rkPrint, QStringLiteral("打印预览")))
        return;
    ReportViewer->commitArrangement();
    Report->printPreview(this);
}

void TRptBaseGridForm::ItemPrintClick()
{
    if (!CheckCommandRight(objectName(), rkPrint, QStringLiteral("打印")))
        return;
    ReportViewer->commitArrangement();
    Report->print();
}

void TRptBaseGridForm::ExportClick(int type)
{
    // Needs the export right; the on-screen arrangement is committed before export for the same
    // reason.
    if (!CheckCommandRight(objectName(), rkExport, QStringLiteral("导出")))
        return;
    ReportViewer->commitArrangement();
    rpt::ExportWithMessage(*Report, rpt::ExportType(type));
}

void TRptBaseGridForm::ContentDoubleClicked(int, const QString&) { }

// ---------------------------------------------------------------- TRptBasePeriodForm

TRptBasePeriodForm::TRptBasePeriodForm(QWidget* parent)
    : TRptBaseGridForm(parent)
{
    // The period bar goes first in the filter bar, before the sort and scheme boxes, with an 8 px
    // gap.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    FilterLayout->insertLayout(0, bar);
    FilterLayout->insertSpacing(1, 8);
    // The bar edits m_conditions directly and calls PeriodReload when the period changes.
    PeriodBar = new TPeriodBar(m_pnlFilter, bar, m_conditions.get(), [this] { PeriodReload(); });
    PeriodBar->SetReloadWhenUnchanged(true);
    cmbPeriod = PeriodBar->periodBox();
    cmbPeriod->setMaxVisibleItems(20);
    DatePickerFrom = PeriodBar->fromPicker();
    DatePickerTo = PeriodBar->toPicker();
}

void TRptBasePeriodForm::PeriodReload()
{
    // The subtitle is refreshed in the layout before the report reloads.
    m_layout->sSubTitle0 = GetSubTitle();
    Refresh();
}

QString TRptBasePeriodForm::GetSubTitle()
{
    // Index -1 gives no subtitle; index 0 uses DateRangeName(0); any other index gives "从"
    // from-date "至" to-date, both as yyyy-MM-dd.
    const int index = cmbPeriod->currentIndex();
    if (index < 0)
        return QString();
    if (index == 0)
        return DateRangeName(0);
    return QStringLiteral("从") + DatePickerFrom->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至")
        + DatePickerTo->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void TRptBasePeriodForm::SyncConditionBar()
{
    // m_periodIndex is the first date condition, or -1 when there is none; ShowDrilled writes the
    // period there.
    m_periodIndex = -1;
    for (int i = 0; i < m_conditions->Count(); ++i) {
        if (m_conditions->Filter(i).FilterType == ftDate) {
            m_periodIndex = i;
            break;
        }
    }
    PeriodBar->ShowFilterControls();
    m_layout->sSubTitle0 = GetSubTitle();
}

void TRptBasePeriodForm::SetKind(int) { }

void TRptBasePeriodForm::ShowDrilled(int kindCode, const QString& keyCondition, qint64 key, int periodIndex,
    const QDate& from, const QDate& to, bool withChildren)
{
    // The detail takes the summary's kind first, then its period, when it has a date condition.
    SetKind(kindCode);
    if (m_periodIndex >= 0) {
        TFilter& f = m_conditions->Filter(m_periodIndex);
        f.DateIndex = periodIndex;
        f.Value1 = from.toString(Qt::ISODate);
        f.Value2 = to.toString(Qt::ISODate);
    }
    // The key condition is set to equal the drilled key; its display name comes from LookupData
    // and stays blank when the key is not found.
    const int k = m_conditions->IndexOfFilter(keyCondition);
    if (k >= 0) {
        TFilter& f = m_conditions->Filter(k);
        QString name;
        if (f.LookupData) {
            const int row = f.LookupData->IndexOfKey(key);
            if (row >= 0)
                name = f.LookupData->Rows().at(row).Name;
        }
        f.OpSymbol.clear();
        f.Operator = opEqual;
        f.Display = name;
        // A list condition keeps the key in Value2; any other kind keeps it in Value1, with Value2
        // "T" or "F" for including children.
        if (f.FilterType == ftNormList) {
            f.Value2 = QString::number(key);
        } else {
            f.Value1 = QString::number(key);
            f.Value2 = withChildren ? QStringLiteral("T") : QStringLiteral("F");
        }
        // Rebuilds this condition's SQL text from the fields just changed.
        TModiReport::ComposeSQLText(f);
    }
    // Then the bar, the subtitle and a fresh run follow, in that order.
    SyncConditionBar();
    RefreshSubTitle();
    RunReport();
}

void TRptBasePeriodForm::closeEvent(QCloseEvent* event)
{
    TRptBaseGridForm::closeEvent(event);
    // The period is remembered only when the close was accepted, not when it is postponed during a
    // run.
    if (event->isAccepted())
        RememberReportPeriod(objectName(), cmbPeriod->currentIndex());
}

// ---------------------------------------------------------------- TRptBaseSummaryForm

TRptBaseSummaryForm::TRptBaseSummaryForm(QWidget* parent)
    : TRptBasePeriodForm(parent)
{
    btnDetailRpt = new QPushButton(QStringLiteral("明细报表(&D)"), m_pnlTop);
    btnDetailRpt->setObjectName(QStringLiteral("btnDetailRpt"));
    btnDetailRpt->setFocusPolicy(Qt::TabFocus);
    // Placed just before Refresh on the top bar.
    TopLayout->insertWidget(TopLayout->indexOf(m_btnRefresh), btnDetailRpt);
    connect(btnDetailRpt, &QPushButton::clicked, this, [this] { OpenDetail(); });
}

void TRptBaseSummaryForm::BuildGroups(rpt::Report& report)
{
    // A summary is the grid plus one grand total line.
    BuildGrid(report);
    m_layout->AddGrandTotal(report);
}

void TRptBaseSummaryForm::OpenDetail() { }

void TRptBaseSummaryForm::ContentDoubleClicked(int, const QString&)
{
    // Double-clicking any cell opens the detail of the current row.
    OpenDetail();
}

TRptBasePeriodForm* TRptBaseSummaryForm::DrillDown(const QString& detailClass, const QString& keyField,
    const QString& keyCondition, int kindCode, bool withChildren, const QString& refusal)
{
    // The current record: the one double-clicked, else the grid's current row.
    const QModelIndex index = ReportViewer->tableView()->currentIndex();
    // RecordRole maps the view row to its record; -1 means there is no current row.
    const int record = index.isValid() ? index.data(rpt::ReportTableModel::RecordRole).toInt() : -1;
    if (record < 0)
        return nullptr;
    Report->recordset().setCurrent(record);
    const qint64 key = Report->findField(keyField).asInteger();
    // A key of 0 is the unassigned row and is refused with the caller's text or the default
    // message.
    if (key == 0) {
        ShowInfo(refusal.isEmpty() ? QStringLiteral("【未指定】行不能穿透到明细表。") : refusal);
        return nullptr;
    }
    // The child is opened by class name; a window that is not a period window yields null.
    auto* detail = qobject_cast<TRptBasePeriodForm*>(OpenReportChild(detailClass, false));
    if (!detail)
        return nullptr;
    // The detail gets this window's period index and dates, so both cover the same time.
    detail->ShowDrilled(kindCode, keyCondition, key, cmbPeriod->currentIndex(), DatePickerFrom->date(),
        DatePickerTo->date(), withChildren);
    WindowRegistry::activateChild(detail);
    return detail;
}

// ---------------------------------------------------------------- detail windows

TRptBaseDetailForm::TRptBaseDetailForm(QWidget* parent)
    : TRptBasePeriodForm(parent)
{
}

void TRptBaseDetailForm::BuildGroups(rpt::Report& report)
{
    BuildGrid(report);
    m_layout->AddGrandTotal(report);
}

void TRptBaseDetailForm::InitReport(bool run)
{
    // Rows of a detail report are read down their groups: no alternating
    // colour, from the first display on (a scheme cannot bring it back).
    TRptBasePeriodForm::InitReport(false);
    m_layout->UseAlternateColor = false;
    // The run comes only after the flag is set, which is why the base init was called with false.
    if (run)
        RunReport();
}

void TRptBaseDetailForm::ContentDoubleClicked(int record, const QString&)
{
    // Opens the bill of the double-clicked record; BillType falls back to DetailBillType() when
    // the field is absent, and nothing opens when either value is 0 or less.
    Report->recordset().setCurrent(record);
    const qint64 key = Report->findField(QStringLiteral("KeyID")).asInteger();
    const rpt::FieldAccessor typeField = Report->findField(QStringLiteral("BillType"));
    const int billType = typeField.isValid() ? int(typeField.asInteger()) : DetailBillType();
    if (key > 0 && billType > 0)
        OpenBillByType(billType, int(key));
}

TRptDetailNormForm::TRptDetailNormForm(QWidget* parent)
    : TRptBaseDetailForm(parent)
{
    SetBaseCaption(QStringLiteral("按时段的一般类型明细表基类"));
}

void TRptDetailNormForm::BuildGroups(rpt::Report& report)
{
    TRptBaseDetailForm::BuildGroups(report);
    // Subtotals are added after the grid and the grand total.
    m_layout->AddSubtotal(report);
}

TRptDetailDCBForm::TRptDetailDCBForm(QWidget* parent)
    : TRptBaseDetailForm(parent)
{
    SetBaseCaption(QStringLiteral("按时段借贷余三栏式明细表基类"));
    // Three-column windows keep the report's own order, so the sort controls are hidden.
    LabelSortColumn->hide();
    cmbSortColumn->hide();
}

void TRptDetailDCBForm::BuildGroups(rpt::Report& report)
{
    TRptBaseDetailForm::BuildGroups(report);
    // Only group headers are added, after the grid and the grand total.
    m_layout->AddGroupHeaderOnly(report);
}

void TRptDetailDCBForm::PrepareSettingsWindow(TFilterReportForm& form)
{
    // The base is not called here, so the dialog's sort choice is always hidden.
    form.SetCallerName(objectName());
    form.HideSortChoice();
}

// ---------------------------------------------------------------- as-of windows

TRptBaseDeadlineForm::TRptBaseDeadlineForm(QWidget* parent)
    : TRptBaseGridForm(parent)
{
    SetBaseCaption(QStringLiteral("带有截止日期的报表基类"));
    auto* label = new QLabel(QStringLiteral("截止日期："), m_pnlFilter);
    DatePickerDeadline = new QDateEdit(m_pnlFilter);
    DatePickerDeadline->setObjectName(QStringLiteral("DatePickerDeadline"));
    DatePickerDeadline->setCalendarPopup(true);
    DatePickerDeadline->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The filter watches this box's focus: entering remembers the date and leaving applies it.
    DatePickerDeadline->installEventFilter(this);
    // A whole date typed over the selection is taken whole, as in every date box.
    TakeTypedWholeDates(DatePickerDeadline, QStringLiteral("截止日期"));
    // Put at the very start of the filter bar, with an 8 px gap after it.
    FilterLayout->insertWidget(0, label);
    FilterLayout->insertWidget(1, DatePickerDeadline);
    FilterLayout->insertSpacing(2, 8);
}

QString TRptBaseDeadlineForm::GetSubTitle()
{
    return QStringLiteral("截止日期：") + DatePickerDeadline->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void TRptBaseDeadlineForm::SyncConditionBar()
{
    // m_deadlineIndex is the first deadline condition, or -1; its ISO Value1 is shown, and an
    // invalid value leaves the box unchanged.
    m_deadlineIndex = -1;
    for (int i = 0; i < m_conditions->Count(); ++i) {
        const TFilter& f = m_conditions->Filter(i);
        if (f.FilterType != ftDeadline)
            continue;
        m_deadlineIndex = i;
        const QDate d = QDate::fromString(f.Value1, Qt::ISODate);
        if (d.isValid())
            DatePickerDeadline->setDate(d);
        break;
    }
    m_layout->sSubTitle0 = GetSubTitle();
}

bool TRptBaseDeadlineForm::DeadlineLeft()
{
    const QDate date = DatePickerDeadline->date();
    const QDate start = GetStartDate();
    // An invalid start date skips the check; an earlier date is refused and focus is returned to
    // the box.
    if (start.isValid() && date < start) {
        ShowInfo(QStringLiteral("截止日期不能小于当前账套开账日期(") + start.toString(QStringLiteral("yyyy-MM-dd"))
            + QStringLiteral(")。"));
        DatePickerDeadline->setFocus();
        return false;
    }
    // Leaving the box without changing the date does not reload.
    if (date == m_enteredDate)
        return true;
    m_enteredDate = date;
    if (m_deadlineIndex >= 0) {
        TFilter& f = m_conditions->Filter(m_deadlineIndex);
        f.Value1 = date.toString(Qt::ISODate);
        // The display text is the same ISO date as the value.
        f.Display = f.Value1;
    }
    m_layout->sSubTitle0 = GetSubTitle();
    Refresh();
    return true;
}

bool TRptBaseDeadlineForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the deadline box is handled here; every event then goes on to the base filter.
    if (watched == DatePickerDeadline) {
        if (event->type() == QEvent::FocusIn)
            m_enteredDate = DatePickerDeadline->date();
        else if (event->type() == QEvent::FocusOut)
            DeadlineLeft();
    }
    return TRptBaseGridForm::eventFilter(watched, event);
}

TRptDeadlineSummaryForm::TRptDeadlineSummaryForm(QWidget* parent)
    : TRptBaseDeadlineForm(parent)
{
}

void TRptDeadlineSummaryForm::BuildGroups(rpt::Report& report)
{
    // The grid plus one grand total line, as in the period summaries.
    BuildGrid(report);
    m_layout->AddGrandTotal(report);
}

TRptBaseOtherForm::TRptBaseOtherForm(QWidget* parent)
    : TRptBaseGridForm(parent)
{
    // Windows of this kind have neither a period nor a deadline in their filter bar.
    SetBaseCaption(QStringLiteral("一些特殊报表的基类"));
}
