/*
 * Builds the list windows that show a catalogue table in a read-only grid, with print and export
 * menus, new/edit/delete/refresh buttons and a check box for closed rows. The base constructor
 * lays out the widgets and the list set; FormCreate, called after construction, sets up filters
 * and columns and then binds the grid. LoadList composes each statement from the base statement,
 * an optional Closed=0 condition, the filter conditions and the order. The flat variant adds
 * sorting and deletes one row by key; the tree variant deletes a row with its subtree by code
 * prefix. PrepareReport turns the visible grid columns into a report that reads like the screen.
 */
#include "ListGridForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "AppStyle.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetSource.h"
#include "DbError.h"
#include "FilterBase.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "MWStdFun.h"
#include "MWViewSQL.h"
#include "OutputMenus.h"
#include "PermitPub.h"
#include "Report.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "SqlTransaction.h"

namespace {

// ShowList appends this suffix once; its check looks for "- 列表" without the leading space, so a
// caption that already ends in the suffix is not extended again.
const QString kListSuffix = QStringLiteral(" - 列表");

// The report title: the window caption up to the first "-".
QString captionTitle(const QString& caption)
{
    // Example: "客户 - 列表" gives "客户"; a caption without a dash is returned whole, only trimmed.
    const int dash = caption.indexOf('-');
    return (dash < 0 ? caption : caption.left(dash)).trimmed();
}

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With autoDefault off, a focused button is not turned into the default button that Enter
    // would press.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void ApplyListFont(QWidget* w)
{
    // The program font at a fixed 12 pixels, so every list window shares one text size.
    QFont f = AppStyle::programFont();
    f.setPixelSize(12);
    w->setFont(f);
}

TListRootForm::TListRootForm(QWidget* parent)
    : QWidget(parent)
{
    ApplyListFont(this);
}

TListGridForm::TListGridForm(QWidget* parent)
    : TListRootForm(parent)
{
    // The window deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(6, 4, 6, 4);
    m_btnPrint = makeButton(QStringLiteral("m_btnPrint"), QStringLiteral("打印(&P)"), Panel1);
    m_btnExcel = makeButton(QStringLiteral("m_btnExcel"), QStringLiteral("导出(&E)"), Panel1);
    top->addWidget(m_btnPrint);
    top->addWidget(m_btnExcel);
    top->addStretch(1);
    layout->addWidget(Panel1);

    DBGridList = new DBGrid(this);
    DBGridList->setObjectName(QStringLiteral("DBGridList"));
    DBGridList->setReadOnly(true);
    DBGridList->setRowSelect(true);
    DBGridList->setAutoFitColumns(true);
    DBGridList->setAlternateRowColor(QColor(234, 234, 244));
    // Mouse events from both the viewport and the header reach eventFilter, which records the last
    // y position for DBGridListDblClick.
    DBGridList->viewport()->installEventFilter(this);
    DBGridList->horizontalHeader()->installEventFilter(this);
    layout->addWidget(DBGridList, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(6, 4, 6, 4);
    btnNew = makeButton(QStringLiteral("btnNew"), QStringLiteral("新增"), Panel2);
    btnEdit = makeButton(QStringLiteral("btnEdit"), QStringLiteral("编辑"), Panel2);
    btnDelete = makeButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), Panel2);
    btnRefresh = makeButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新"), Panel2);
    ckbShowAll = new QCheckBox(QStringLiteral("全部显示"), Panel2);
    ckbShowAll->setObjectName(QStringLiteral("ckbShowAll"));
    bottom->addWidget(ckbShowAll);
    bottom->addStretch(1);
    for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnRefresh})
        bottom->addWidget(b);
    layout->addWidget(Panel2);

    // Holds only the base statement text behind BaseSQL and SetBaseSQL; it is not opened here.
    qrySQL = new DataSet(this);
    qrySQL->setObjectName(QStringLiteral("qrySQL"));
    qryList = new DataSet(this);
    qryList->setObjectName(QStringLiteral("qryList"));
    qryList->setConnectionName(LinkData().UserDB().connectionName());
    // Read-only so the grid cannot edit rows; DeleteRecord lifts this only for the moment it
    // removes a row from the set.
    qryList->setReadOnly(true);
    // A long list shows its first screen at once and fills in behind it.
    qryList->setBackgroundLoad(true);

    // Every preview, print and export entry goes to a handler that checks the user's right before
    // building the report.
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
    // Owned by the window and deleted in the destructor.
    Report = new rpt::Report;

    connect(m_btnPrint, &QPushButton::clicked, this, &TListGridForm::m_btnPrintClick);
    connect(m_btnExcel, &QPushButton::clicked, this, &TListGridForm::m_btnExcelClick);
    connect(btnNew, &QPushButton::clicked, this, &TListGridForm::btnNewClick);
    connect(btnEdit, &QPushButton::clicked, this, &TListGridForm::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TListGridForm::btnDeleteClick);
    connect(btnRefresh, &QPushButton::clicked, this, &TListGridForm::btnRefreshClick);
    connect(ckbShowAll, &QCheckBox::clicked, this, &TListGridForm::ckbShowAllClick);
    connect(DBGridList, &DBGrid::rowDoubleClicked, this, [this](int) { DBGridListDblClick(); });
}

TListGridForm::~TListGridForm()
{
    delete Report;
}

QString TListGridForm::BaseSQL() const
{
    return qrySQL->sql();
}

void TListGridForm::SetBaseSQL(const QString& sql)
{
    // Each line ends with a line break, so appended conditions start clean.
    QString text;
    // Example: "select *\n   from T\n\n" becomes "select *\nfrom T\n": lines are trimmed, blank
    // ones dropped.
    for (const QString& line : sql.split('\n'))
        if (!line.trimmed().isEmpty())
            text += line.trimmed() + QLatin1Char('\n');
    qrySQL->setSql(text);
}

void TListGridForm::FormCreate()
{
    // The filter object must exist before SetupFilters clears it, and the columns must be set up
    // before the grid is bound to the set.
    m_filters = std::make_unique<TModiReport>();
    SetupFilters();
    SetupColumns();
    DBGridList->setDataSet(qryList);
    // The Closed field exists only when it has been declared, as the flat window does before
    // calling this; its value 1 shows as "×" and anything else as blank.
    if (Field* closed = qryList->field(QStringLiteral("Closed"))) {
        closed->setAlignment(Qt::AlignCenter);
        closed->onGetText = [](const Field& f, bool) { return f.asInt() == 1 ? QStringLiteral("×") : QString(); };
    }
}

void TListGridForm::ShowList()
{
    // The list is loaded before the suffix is added, so the caption change follows a load even if
    // that load reports an error.
    LoadList();
    if (!windowTitle().contains(QStringLiteral("- 列表")))
        setWindowTitle(windowTitle() + kListSuffix);
}

void TListGridForm::SetupColumns()
{
    DBGridList->clearColumns();
}

void TListGridForm::SetupFilters()
{
    m_filters->Clear();
}

void TListGridForm::AddRecord() { }

void TListGridForm::EditRecord() { }

void TListGridForm::DeleteRecord() { }

bool TListGridForm::CanDelete()
{
    return true;
}

void TListGridForm::AddClosedColumn()
{
    // Fixed at 60 pixels and hidden; ShowAllChanged shows it only while all rows, closed ones
    // included, are listed.
    DBGridColumn* c = AddGridColumn(DBGridList, QStringLiteral("Closed"), QStringLiteral("暂停使用"), true, 60);
    c->setMinWidth(60);
    c->setMaxWidth(60);
    c->setVisible(false);
}

QString TListGridForm::GetFilterSQL()
{
    // A condition fragment without the "where" keyword, since LoadList supplies "where" or "and"
    // itself.
    return m_filters->BuildWhere(true, false, false);
}

QString TListGridForm::GetOrderSQL()
{
    // No ordering by default; the flat window returns its sort column here.
    return QString();
}

void TListGridForm::LoadList()
{
    const QString base = BaseSQL();
    // When closed rows can exist, the table is counted first: if it has none, the check box is
    // disabled and unchecked so the filter cannot hide anything.
    const bool hasClosed = qryList->hasField(QStringLiteral("Closed"));
    // The table name is concatenated into the statement, so the count runs only for a name that
    // passes IsSafeIdentifier.
    if (hasClosed && IsSafeIdentifier(m_tableName)) {
        if (QueryCount(QStringLiteral("select count(*) from ") + m_tableName + QStringLiteral(" where Closed=1")) < 1) {
            ckbShowAll->setEnabled(false);
            ckbShowAll->setChecked(false);
        } else {
            ckbShowAll->setEnabled(true);
        }
    }
    qryList->close();
    const QString filter = GetFilterSQL();
    const QString order = GetOrderSQL();
    QString text = base;
    // A hidden check box (the tree window) or a set without Closed means no Closed filter.
    // Example: base "select * from T\n", filter "Name like 'a%'", unchecked box gives "select *
    // from T\n where Closed=0 and Name like 'a%'", then the order text.
    if (ckbShowAll->isChecked() || ckbShowAll->isHidden() || !hasClosed) {
        if (!filter.isEmpty())
            text += QStringLiteral(" where ") + filter;
    } else {
        text += QStringLiteral(" where Closed=0");
        if (!filter.isEmpty())
            text += QStringLiteral(" and ") + filter;
    }
    text += order;
    qryList->setSql(text);
    // On failure the error is shown and the set stays closed, which CurrentKeyID then reports as
    // 0.
    if (!qryList->open())
        ShowError(qryList->lastError());
}

int TListGridForm::CurrentKeyID() const
{
    // 0 stands for "no current row": a closed or empty set, or one without a KeyID field.
    if (!qryList->isActive() || qryList->isEmpty())
        return 0;
    Field* key = qryList->field(QStringLiteral("KeyID"));
    return key ? int(key->asInt()) : 0;
}

void TListGridForm::RefreshList()
{
    // The key is read before the reload so the same row can be made current again; with a key of 0
    // no locate is tried.
    const int key = CurrentKeyID();
    LoadList();
    if (key > 0)
        qryList->locate(QStringLiteral("KeyID"), key);
    DBGridList->setFocus();
}

void TListGridForm::btnRefreshClick()
{
    RefreshList();
}

void TListGridForm::ShowAllChanged()
{
    // Closed is shown only with all rows listed; otherwise every listed row has Closed=0.
    if (DBGridColumn* c = FindGridColumn(DBGridList, QStringLiteral("Closed")))
        c->setVisible(ckbShowAll->isChecked());
    RefreshList();
}

void TListGridForm::ckbShowAllClick()
{
    ShowAllChanged();
}

bool TListGridForm::checkRight(int kind, const QString& action)
{
    // Rights are looked up by the window's object name, the kind of right and the action's text.
    return CheckCommandRight(objectName(), kind, action);
}

void TListGridForm::btnNewClick()
{
    if (checkRight(rkEdit, QStringLiteral("新增")))
        AddRecord();
}

void TListGridForm::btnEditClick()
{
    if (checkRight(rkEdit, QStringLiteral("编辑")))
        EditRecord();
}

void TListGridForm::DBGridListDblClick()
{
    // m_lastMouseY is in grid coordinates, set by eventFilter; a double click within the top 16
    // pixels does nothing, any other runs the edit command with its right check.
    if (m_lastMouseY <= 16)
        return; // the title row
    btnEditClick();
}

void TListGridForm::btnDeleteClick()
{
    if (checkRight(rkEdit, QStringLiteral("删除")))
        DeleteRecord();
}

void TListGridForm::ItemPreviewClick()
{
    if (!checkRight(rkPrint, QStringLiteral("打印预览")))
        return;
    // The report is rebuilt on each use so it follows the current columns, widths and rows.
    PrepareReport(*Report);
    Report->printPreview(this);
}

void TListGridForm::ItemPrintClick()
{
    if (!checkRight(rkPrint, QStringLiteral("打印")))
        return;
    PrepareReport(*Report);
    Report->print();
}

void TListGridForm::ExportClick(int type)
{
    if (!checkRight(rkExport, QStringLiteral("导出")))
        return;
    PrepareReport(*Report);
    rpt::ExportWithMessage(*Report, rpt::ExportType(type));
}

void TListGridForm::m_btnPrintClick()
{
    // Opens the menu just below the button's bottom-left corner.
    MenuPrint->popup(m_btnPrint->mapToGlobal(QPoint(0, m_btnPrint->height())));
}

void TListGridForm::m_btnExcelClick()
{
    MenuExport->popup(m_btnExcel->mapToGlobal(QPoint(0, m_btnExcel->height())));
}

bool TListGridForm::eventFilter(QObject* o, QEvent* e)
{
    // The last mouse position over the grid, in the grid's own coordinates, so
    // that a double click on the title row is told apart from one on a row.
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress
        || e->type() == QEvent::MouseButtonDblClick) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (o == DBGridList->viewport() || o == DBGridList->horizontalHeader())) {
            // Header and viewport positions are both mapped into the grid's coordinates, so the
            // 16-pixel test in DBGridListDblClick measures from the same origin.
            const QPoint p = w->mapTo(DBGridList, static_cast<QMouseEvent*>(e)->position().toPoint());
            m_lastMouseY = p.y();
        }
    }
    // The event is never consumed here; it always continues to the base handler.
    return TListRootForm::eventFilter(o, e);
}

void TListGridForm::runEdit(TListEditForm* form, bool isNew)
{
    // A new record or the list's current row; with no current row the key passed is 0.
    if (isNew)
        form->OpenNew();
    else
        form->OpenRecord(CurrentKeyID());
    // The edit window is given the list set, so it can step to the prior or next row of this list.
    form->SetNavDataSet(qryList);
    form->exec();
    // The window is owned here and deleted after it closes; the reload afterwards shows its
    // changes and keeps the current row.
    delete form;
    RefreshList();
}

// --- print layout ---

void TListGridForm::PrepareReport(rpt::Report& report)
{
    // Order matters: the report is cleared, font and title set, the hook runs, then page, footer
    // and header sections, and the detail grid last.
    report.clear();
    // The engine's font family (the one whose text comes back unchanged out of
    // a PDF), at 9 points.
    QFont font = report.font();
    font.setPointSize(9);
    report.setFont(font);
    // Print jobs and exported files are named after the window.
    report.title = captionTitle(windowTitle());
    BeforeBuildReport(report);
    SetupReportPage(report);
    SetupReportFooter(report);
    SetupReportHeader(report);
    BuildReportBody(report);
}

void TListGridForm::BeforeBuildReport(rpt::Report&) { }

void TListGridForm::SetupReportPage(rpt::Report& report)
{
    // An empty page header as high as the page footer.
    report.insertPageHeader()->height = 0.58;
}

void TListGridForm::SetupReportFooter(rpt::Report& report)
{
    rpt::ReportSection* s = report.insertPageFooter();
    s->height = 0.58;
    rpt::ReportControl* c = s->addTextBox(
        QStringLiteral("mbPageNumber"), QStringLiteral("第[#SystemVar(PageNumber)#]页 / 共[#SystemVar(PageCount)#]页"));
    c->textAlign = rpt::Align::MiddleCenter;
    c->width = 4;
    c->height = 0.5;
    c->centerHorizontally = true;
}

void TListGridForm::SetupReportHeader(rpt::Report& report)
{
    rpt::ReportSection* s = report.addReportHeader(QStringLiteral("RLReportHeader"));
    s->height = 1.98;
    // The title in 16 points, 1.0 from the top of a header section 1.98 high.
    rpt::ReportControl* c = s->addStaticBox(QStringLiteral("sbMainTitle"), captionTitle(windowTitle()));
    c->width = 8.64;
    c->height = 0.6;
    c->top = 1.0;
    c->centerHorizontally = true;
    c->textAlign = rpt::Align::MiddleCenter;
    QFont f = report.font();
    f.setPointSize(16);
    c->font = f;
}

void TListGridForm::BuildReportBody(rpt::Report& report)
{
    BuildReportColumns(report);
}

void TListGridForm::BuildReportColumns(rpt::Report& report)
{
    namespace Align = rpt::Align;
    // Three passes follow: fields whose grid column shows its own text are mapped to that column,
    // the recordset's fields are declared, and one report column is added per visible grid column.
    rpt::DetailGrid* grid = report.insertDetailGrid();
    grid->borderLeft = grid->borderTop = grid->borderRight = grid->borderBottom = true;
    grid->border = {true, 1, Qt::black};
    grid->rowLine = {true, 1, QColor(192, 192, 192)};
    grid->colLine = {true, 1, QColor(192, 192, 192)};
    grid->titleBackColor = QColor(202, 233, 255);
    grid->contentBackColor = Qt::white;
    grid->useAlternatingColor = true;
    grid->alternatingBackColor = QColor(239, 251, 255);
    // Fields whose visible column shows a text of its own are printed as that text.
    const QList<Field*> fields = qryList->fields();
    // Example: fields KeyID, Name, Closed with a visible Closed column at grid index 3 that has
    // onGetText give [-1, -1, 3]; with that column hidden Closed stays -1 and prints as an
    // integer.
    QList<int> shownColumn(fields.size(), -1);
    for (int i = 0; i < DBGridList->columnCount(); ++i) {
        const DBGridColumn* col = DBGridList->column(i);
        const Field* f = col->field();
        // Hidden columns, columns without a field and fields outside the set's range are skipped.
        if (!col->isVisible() || !f || f->index() < 0 || f->index() >= shownColumn.size())
            continue;
        if (col->isTick() || f->onGetText || f->type() == FieldType::Boolean)
            shownColumn[f->index()] = i;
    }
    for (int k = 0; k < fields.size(); ++k) {
        const Field* f = fields[k];
        // A mapped field is declared as a string, because the report receives the grid's displayed
        // text for it instead of its value.
        if (shownColumn[k] >= 0) {
            report.recordset().addField(f->name(), rpt::FieldType::String);
            continue;
        }
        switch (f->type()) {
        case FieldType::String:
            report.recordset().addField(f->name(), rpt::FieldType::String);
            break;
        case FieldType::Integer:
        case FieldType::Boolean:
            report.recordset().addField(f->name(), rpt::FieldType::Integer);
            break;
        case FieldType::Float:
            report.recordset().addField(f->name(), rpt::FieldType::Float, f->displayFormat());
            break;
        case FieldType::Money:
            // Money prints with thousands separators and two decimals regardless of the field's
            // own format.
            report.recordset().addField(f->name(), rpt::FieldType::Currency, QStringLiteral("#,##0.00"));
            break;
        case FieldType::Date:
            // Typed dates: spreadsheets get date cells, paper the grid's picture.
            report.recordset().addField(f->name(), rpt::FieldType::DateTime,
                f->displayFormat().isEmpty() ? QStringLiteral("yyyy-MM-dd") : f->displayFormat());
            break;
        case FieldType::DateTime:
            report.recordset().addField(f->name(), rpt::FieldType::DateTime,
                f->displayFormat().isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : f->displayFormat());
            break;
        default:
            report.recordset().addField(f->name(), rpt::FieldType::String);
            break;
        }
    }
    for (int i = 0; i < DBGridList->columnCount(); ++i) {
        DBGridColumn* col = DBGridList->column(i);
        if (!col->isVisible())
            continue;
        // The width on screen (the grid fits its columns to the window), else the designed one.
        const int shownWidth = DBGridList->columnWidth(i);
        // Column widths follow the on-screen width, then the designed width, then the header's
        // default size.
        const int px = shownWidth > 0 ? shownWidth
            : col->width() > 0        ? col->width()
                                      : DBGridList->horizontalHeader()->defaultSectionSize();
        rpt::GridColumn* g = grid->addColumn(
            col->fieldName(), col->title(), col->fieldName(), std::round(rpt::pixelsToCm(px) * 100.0) / 100.0);
        Field* f = col->field();
        const bool number
            = f && (f->type() == FieldType::Money || f->type() == FieldType::Integer || f->type() == FieldType::Float);
        // Money, integer and float columns are right-aligned; all others, including fields missing
        // from the set, go left.
        g->contentAlign = number ? Align::MiddleRight : Align::MiddleLeft;
        g->titleAlign = Align::MiddleCenter;
    }
    // A field whose grid column shows something else than its formatted value
    // (a text supplied by an event, a tick, a flag's display text) hands over
    // the text the grid shows, so paper and files read like the screen.
    const QAbstractItemModel* model = DBGridList->model();
    // Kept as a member so it stays alive while the report reads it; the next build replaces it.
    m_reportSource
        = std::make_unique<rpt::DataSetSource>(qryList, [model, shownColumn](int row, int field, QString& text) {
              // The lambda holds a copy of the map and reads the grid model at the same row
              // number; for a field without a mapped column it returns false and leaves the text
              // untouched.
              const int shown = field < shownColumn.size() ? shownColumn[field] : -1;
              if (shown < 0)
                  return false;
              text = model->index(row, shown).data(Qt::DisplayRole).toString();
              return true;
          });
    report.setDataSource(m_reportSource.get());
}

// --- flat lists ---

TListFlatGridForm::TListFlatGridForm(QWidget* parent)
    : TListGridForm(parent)
{
    // The cast relies on Panel1's layout being the horizontal one made in the base constructor;
    // the sort controls go in front of the print and export buttons.
    auto* top = static_cast<QHBoxLayout*>(Panel1->layout());
    LabelSortBy = new QLabel(QStringLiteral("排序："), Panel1);
    LabelSortBy->setObjectName(QStringLiteral("LabelSortBy"));
    cmbSortColumn = new QComboBox(Panel1);
    cmbSortColumn->setObjectName(QStringLiteral("cmbSortColumn"));
    cmbSortColumn->setMinimumContentsLength(8);
    cmbSortColumn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rgSortType = new QGroupBox(Panel1);
    rgSortType->setObjectName(QStringLiteral("rgSortType"));
    auto* sortLayout = new QHBoxLayout(rgSortType);
    sortLayout->setContentsMargins(4, 0, 4, 0);
    rgSortTypeGroup = new QButtonGroup(rgSortType);
    const QStringList directions = {QStringLiteral("升序"), QStringLiteral("降序")};
    for (int i = 0; i < directions.size(); ++i) {
        auto* r = new QRadioButton(directions[i], rgSortType);
        // Button id 0 is ascending and 1 descending; GetOrderSQL and LoadList read 1 as
        // descending.
        rgSortTypeGroup->addButton(r, i);
        sortLayout->addWidget(r);
    }
    rgSortTypeGroup->button(0)->setChecked(true);
    top->insertWidget(0, LabelSortBy);
    top->insertWidget(1, cmbSortColumn);
    top->insertWidget(2, rgSortType);
    top->insertSpacing(3, 12);

    btnFilter = makeButton(QStringLiteral("btnFilter"), QStringLiteral("过滤"), Panel2);
    QFont bold = btnFilter->font();
    bold.setBold(true);
    btnFilter->setFont(bold);
    btnFilter->setVisible(false);
    // Index 2 puts the hidden filter button after the check box and stretch, before btnNew.
    static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(2, btnFilter);

    // activated fires only on a user choice, so TitleClick, which sets the index in code, calls
    // cmbSortColumnChange itself.
    connect(cmbSortColumn, &QComboBox::activated, this, [this](int) { cmbSortColumnChange(); });
    connect(rgSortTypeGroup, &QButtonGroup::idClicked, this, [this](int) { rgSortTypeClick(); });
    connect(DBGridList, &DBGrid::titleClicked, this, &TListFlatGridForm::TitleClick);
    connect(btnFilter, &QPushButton::clicked, this, &TListFlatGridForm::btnFilterClick);
}

void TListFlatGridForm::FormCreate()
{
    // Flat tables all carry "Closed": declare it so that loading can tell
    // whether closed rows exist before the first open.
    if (!qryList->hasField(QStringLiteral("Closed")))
        qryList->addField(QStringLiteral("Closed"), FieldType::Integer);
    TListGridForm::FormCreate();
    FillSortItems();
    // Setting m_sortType to 0 first makes rgSortTypeClick see no change, so creating the window
    // does not load the list.
    m_sortType = 0;
    SetSortTypeIndex(0);
}

void TListFlatGridForm::FillSortItems()
{
    cmbSortColumn->clear();
    // Item 0 is the default order, which GetOrderSQL and LoadList treat as no sort; other items
    // carry a column's field name.
    cmbSortColumn->addItem(QStringLiteral("默认"), QStringLiteral("0"));
    for (int i = 0; i < DBGridList->columnCount(); ++i) {
        DBGridColumn* c = DBGridList->column(i);
        // Only visible columns with title buttons can be sorted, so the columns must already be
        // set up, as FormCreate ensures.
        if (c->isVisible() && c->titleButton())
            cmbSortColumn->addItem(c->title(), c->fieldName());
    }
    cmbSortColumn->setCurrentIndex(0);
    m_lastSortIndex = 0;
}

int TListFlatGridForm::SortTypeIndex() const
{
    return rgSortTypeGroup->checkedId();
}

void TListFlatGridForm::SetSortTypeIndex(int index)
{
    if (QAbstractButton* b = rgSortTypeGroup->button(index))
        b->setChecked(true);
    rgSortTypeClick();
}

void TListFlatGridForm::cmbSortColumnChange()
{
    // Choosing the already selected item reloads nothing.
    if (cmbSortColumn->currentIndex() == m_lastSortIndex)
        return;
    m_lastSortIndex = cmbSortColumn->currentIndex();
    RefreshList();
}

void TListFlatGridForm::rgSortTypeClick()
{
    // A click on the already checked direction reloads nothing.
    if (SortTypeIndex() == m_sortType)
        return;
    m_sortType = SortTypeIndex();
    RefreshList();
}

void TListFlatGridForm::TitleClick(DBGridColumn* column)
{
    if (!column)
        return;
    // The title's field name is matched without regard to case; a column not in the combo is
    // ignored.
    for (int i = 1; i < cmbSortColumn->count(); ++i) {
        if (cmbSortColumn->itemData(i).toString().compare(column->fieldName(), Qt::CaseInsensitive) != 0)
            continue;
        if (i == cmbSortColumn->currentIndex()) {
            // Clicking the current sort column reverses the direction; another column becomes the
            // sort column and keeps the direction.
            SetSortTypeIndex(m_sortType == 0 ? 1 : 0);
        } else {
            cmbSortColumn->setCurrentIndex(i);
            cmbSortColumnChange();
        }
        return;
    }
}

QString TListFlatGridForm::GetOrderSQL()
{
    const int i = cmbSortColumn->currentIndex();
    if (i <= 0)
        return QString();
    // Example: item data "Code" with descending checked gives " order by Code desc ".
    QString order = QStringLiteral(" order by ") + cmbSortColumn->itemData(i).toString();
    if (SortTypeIndex() == 1)
        order += QStringLiteral(" desc ");
    return order;
}

void TListFlatGridForm::LoadList()
{
    // The statement's order is the database's (code points); the set puts the
    // rows in the reader's order. Closed first, so the old rows are not sorted.
    const int i = cmbSortColumn->currentIndex();
    // Example: "Code" descending sets the index "Code DESC"; the default item sets an empty index.
    QString index;
    if (i > 0) {
        index = cmbSortColumn->itemData(i).toString();
        if (SortTypeIndex() == 1)
            index += QStringLiteral(" DESC");
    }
    // The set is closed before its index changes, and LoadList reopens it.
    qryList->close();
    qryList->setIndexFieldNames(index);
    TListGridForm::LoadList();
}

void TListFlatGridForm::btnFilterClick()
{
    const auto mods = QApplication::queryKeyboardModifiers();
    // testFlags is true only when Shift, Ctrl and Alt are all held; then the statement is shown
    // instead of the filter editor.
    RunFilter(mods.testFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void TListFlatGridForm::RunFilter(bool showStatement)
{
    if (showStatement) {
        // Shows the list's last statement, not the base statement.
        ShowSQLTextWithAccessCode(qryList->sql(), this);
        return;
    }
    // The conditions are edited in m_filters, and the reload builds them into the statement.
    EditFilterConditions(*m_filters, this);
    RefreshList();
}

void TListFlatGridForm::ShowFilterControls() { }

bool TListGridForm::DeleteRows(const QString& sql, const QVariantList& binds)
{
    const QSqlDatabase db = LinkData().UserDB();
    // The key bookkeeping and the delete run in one transaction; true only when the guard is
    // active, the bookkeeping throws no DbError, the statement succeeds and the commit succeeds.
    TransactionGuard tx(db);
    if (!tx.isActive())
        return false;
    try {
        KeepMaxKeyID(db, m_tableName);
    } catch (const DbError&) {
        return false;
    }
    return ExecSQL(db, sql, binds) && tx.commit();
}

void TListGridForm::AfterDeleteRecord(int) { }

void TListFlatGridForm::DeleteRecord()
{
    if (!CanDelete())
        return;
    // Nothing to delete in a closed or empty list.
    if (!qryList->isActive() || qryList->isEmpty())
        return;
    if (AskYesNo(QStringLiteral("记录一旦被删除将不可以恢复，是否确定删除当前记录")) != MsgButton::Yes)
        return;
    const int key = CurrentKeyID();
    // Take the row out of the grid first: the row that becomes current is the
    // one shown after the reload.
    qryList->setReadOnly(false);
    // Removing the row from the set first makes its neighbour current, and that neighbour's key is
    // taken for after the reload.
    bool ok = qryList->deleteRecord();
    qryList->setReadOnly(true);
    const int next = CurrentKeyID();
    // The database delete runs only for a positive key and a table name that passes
    // IsSafeIdentifier; a set-level failure also skips it.
    ok = ok && key > 0 && IsSafeIdentifier(m_tableName)
        && DeleteRows(QStringLiteral("delete from ") + m_tableName + QStringLiteral(" where KeyID=?"), {key});
    if (ok)
        AfterDeleteRecord(key);
    // The reload runs in both cases, so a row the database kept comes back into the list.
    LoadList();
    if (!ok) {
        ShowInfo(QStringLiteral("当前记录已被使用，不能够删除！"));
        // On failure the user is told the row is in use and the list returns to that row.
        if (key > 0)
            qryList->locate(QStringLiteral("KeyID"), key);
        return;
    }
    if (next > 0)
        qryList->locate(QStringLiteral("KeyID"), next);
    DBGridList->setFocus();
}

// --- tree lists ---

TListTreeGridForm::TListTreeGridForm(QWidget* parent)
    : TListGridForm(parent)
{
    // The tree list has no closed-row filter; LoadList treats the hidden check box as "show all".
    ckbShowAll->setVisible(false);
    resize(480, 320);
}

void TListTreeGridForm::DeleteRecord()
{
    if (!qryList->isActive() || qryList->isEmpty())
        return;
    const QString code = qryList->field(QStringLiteral("Code"))->asString();
    if (!IsSafeIdentifier(m_tableName)) {
        ShowError(QStringLiteral("内部错误，请联系产品提供商，以便帮助你及时解决。"));
        return;
    }
    if (AskYesNo(QStringLiteral("是否确认删除当前记录及其所有下级记录(如果有下级的话)？")) != MsgButton::Yes)
        return;
    // The row and its whole subtree in one statement; codes are digits only, so
    // the code holds no wildcard of its own.
    const bool digits = !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
    if (digits
        && DeleteRows(QStringLiteral(" delete from ") + m_tableName + QStringLiteral(" where Code like ?"),
            {code + QStringLiteral("%")})) {
        // After a delete the list reloads and tries to keep the row that was current.
        RefreshList();
        DBGridList->setFocus();
    } else {
        ShowInfo(QStringLiteral("当前记录或其下级记录已被使用，不能够删除！"));
    }
}

TLookupDataPtr SharedLookup(const QString& queryName)
{
    // The rows are read only when the lookup calls this function, not when SharedLookup runs, so
    // each call sees the list query's current contents.
    return std::make_shared<TLookupData>([queryName] {
        QList<TLookupRow> rows;
        DataSet* q = ListData().query(queryName);
        if (!q)
            return rows;
        Field* key = q->field(QStringLiteral("KeyID"));
        Field* name = q->field(QStringLiteral("Name"));
        // A missing query or a missing KeyID or Name field yields an empty list.
        for (int r = 0; key && name && r < q->recordCount(); ++r)
            rows.append({key->valueAt(r).toLongLong(), name->asStringAt(r)});
        return rows;
    });
}
