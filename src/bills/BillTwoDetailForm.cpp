/*
 * Adds a second line grid and data set to the multi-line bill, keyed by KeyID and SecID and tied
 * to the master by KeyID. The constructor and FormCreate build and bind the grid. HookEvents wires
 * the set's callbacks, so each new line gets the bill key, a fresh SecID and a RowNo, and lines
 * inserted mid-grid are renumbered after post. Focus flags set in eventFilter route insert, delete
 * and the selection key to the grid that last had focus. Saving, cancelling, the blank check and
 * the save button all count the second set, and ArrangeControls splits the panel below the fields
 * between the two grids.
 */
#include "BillTwoDetailForm.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>

#include "BillFields.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "SqlQuote.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/BillTwoDetailForm.sql");
// The master grid's row below every field: it takes the panel's spare height,
// so the fields stay together at the top and the grids fill the rest.
constexpr int kSpareRow = 20;

} // namespace

TBillTwoDetailForm::TBillTwoDetailForm(QWidget* parent)
    : TBillMultiForm(parent)
{
    cdsDetail2 = new DataSet(this);
    cdsDetail2->setObjectName(QStringLiteral("cdsDetail2"));
    cdsDetail2->setConnectionName(LinkData().UserDB().connectionName());
    // A line is identified by the bill key and its own SecID.
    cdsDetail2->setKeyFields(QStringLiteral("KeyID;SecID"));

    DBGridDetail2 = new DBGrid(this);
    DBGridDetail2->setObjectName(QStringLiteral("DBGridDetail2"));
    DBGridDetail2->setEnterAsTab(true);
    DBGridDetail2->setFooterVisible(true);
    DBGridDetail2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The second grid pops up the same detail menu as the first.
    connect(DBGridDetail2, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { MenuDetail->popup(DBGridDetail2->viewport()->mapToGlobal(p)); });
    connect(DBGridDetail2, &DBGrid::ellipsisClicked, this, [this](DBGridColumn* c) {
        // Handlers are looked up by lower-cased field name. A column without a handler, or a
        // read-only one, does nothing.
        const auto it = m_ellipsis2.constFind(c->fieldName().toLower());
        if (it != m_ellipsis2.constEnd() && *it && !c->isReadOnly())
            (*it)();
    });

    auto* spare = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    MasterGrid()->addItem(spare, kSpareRow, 0);
    MasterGrid()->setRowStretch(kSpareRow, 1);
}

TBillTwoDetailForm::~TBillTwoDetailForm()
{
    // The grid goes before the data set it shows.
    delete DBGridDetail2;
    DBGridDetail2 = nullptr;
}

void TBillTwoDetailForm::FormCreate()
{
    m_sec2Counter = 0;
    TBillMultiForm::FormCreate();
    // Columns are set up before the grid is bound to the set.
    SetupDetail2Columns(DBGridDetail2);
    DBGridDetail2->setDataSet(cdsDetail2);
    DBGridDetail2->installEventFilter(this);
    // The save button follows every state change of the second set.
    connect(cdsDetail2, &DataSet::stateChanged, this, [this] { UpdateSaveButton(); });
}

void TBillTwoDetailForm::SetDetail2Table(const QString& table)
{
    // A name that fails IsSafeIdentifier becomes empty, and AfterMasterOpened then loads no second
    // lines.
    m_detail2Table = IsSafeIdentifier(table) ? table : QString();
    cdsDetail2->setTableName(m_detail2Table);
}

// ---------------------------------------------------------------- columns

DBGridColumn* TBillTwoDetailForm::AddDetail2Column(
    const QString& fieldName, int width, const QString& title, std::function<void()> onEllipsis)
{
    DBGridColumn* c = DBGridDetail2->addColumn(fieldName, title, width);
    c->setTitleAlignment(Qt::AlignCenter);
    // Only columns with a handler get an ellipsis. Adding the same field again replaces its
    // handler under the lower-cased key.
    if (onEllipsis) {
        c->setEllipsis(true);
        m_ellipsis2.insert(fieldName.toLower(), std::move(onEllipsis));
    }
    return c;
}

DBGridColumn* TBillTwoDetailForm::AddReadOnlyDetail2Column(const QString& fieldName, int width, const QString& title)
{
    DBGridColumn* c = AddDetail2Column(fieldName, width, title);
    c->setReadOnly(true);
    c->setColor(QColor(0xEB, 0xEB, 0xEB));
    return c;
}

DBGridColumn* TBillTwoDetailForm::AddRowNoDetail2Column()
{
    DBGridColumn* c = AddReadOnlyDetail2Column(QStringLiteral("RowNo"), 32, QStringLiteral("行号"));
    c->setMinWidth(32);
    c->setMaxWidth(32);
    c->setAlignment(Qt::AlignCenter);
    return c;
}

// ---------------------------------------------------------------- events

void TBillTwoDetailForm::HookEvents()
{
    TBillMultiForm::HookEvents();
    // An edit the base guard refuses is aborted.
    cdsDetail2->afterEdit = [this](DataSet&) {
        if (!GuardEdit(false))
            AbortOperation();
    };
    cdsDetail2->onNewRecord = [this](DataSet&) { Detail2OnNewRecord(); };
    cdsDetail2->beforeInsert = [this](DataSet&) {
        BeforeDetail2Insert();
        return true;
    };
    cdsDetail2->afterInsert = [this](DataSet&) {
        // The same silent guard as a line of the first grid.
        if (GuardEdit(true))
            AfterDetail2Insert();
    };
    cdsDetail2->beforePost = [this](DataSet&) {
        BeforeDetail2Post();
        return true;
    };
    cdsDetail2->afterPost = [this](DataSet&) { afterDetail2Post(); };
}

void TBillTwoDetailForm::UnhookEvents()
{
    TBillMultiForm::UnhookEvents();
    // The null check covers a set that is already gone.
    if (cdsDetail2) {
        cdsDetail2->afterEdit = nullptr;
        cdsDetail2->onNewRecord = nullptr;
        cdsDetail2->beforeInsert = nullptr;
        cdsDetail2->afterInsert = nullptr;
        cdsDetail2->beforePost = nullptr;
        cdsDetail2->afterPost = nullptr;
    }
}

bool TBillTwoDetailForm::eventFilter(QObject* o, QEvent* e)
{
    // Events of other objects go to the base filter.
    if (o != DBGridDetail2)
        return TBillMultiForm::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        // The second grid becomes the key target, and the first grid's and lookups' flags are
        // cleared.
        m_grid2KeyFlag = true;
        m_gridKeyFlag = false;
        m_lookupKeyFlag = false;
        ShowTip(QString());
        break;
    case QEvent::FocusOut: {
        // A cell editor of the grid keeps the grid's focus flag.
        QWidget* now = QApplication::focusWidget();
        if (now && DBGridDetail2->isAncestorOf(now))
            break;
        m_grid2KeyFlag = false;
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier && !DBGridDetail2->isEditingCell()
            && !DBGridDetail2->isReadOnly() && cdsDetail2->isActive() && CanEditBill()) {
            // Down on the last line opens a new one, as in the first grid.
            if (cdsDetail2->isEmpty() || cdsDetail2->row() == cdsDetail2->recordCount() - 1) {
                // Down on an unmodified new line is swallowed without adding another, so repeated
                // presses don't stack empty lines.
                if (cdsDetail2->state() == DataSetState::Insert && !cdsDetail2->isModified())
                    return true;
                // A pending edit is posted first, and a line is appended only if that succeeds.
                // The key is consumed either way.
                if (cdsDetail2->checkBrowseMode())
                    cdsDetail2->append();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    // All other events, and Down anywhere but the last line, pass on to the grid.
    return false;
}

void TBillTwoDetailForm::OpenSelectionForFocus()
{
    TBillMultiForm::OpenSelectionForFocus();
    // After the base has handled its own controls, a focused second grid presses its current
    // column's ellipsis, which reaches the handler through ellipsisClicked.
    if (!m_grid2KeyFlag)
        return;
    if (DBGridColumn* c = DBGridDetail2->currentColumn())
        DBGridDetail2->pressEllipsis(c->index());
}

// ---------------------------------------------------------------- lines

void TBillTwoDetailForm::AfterMasterOpened()
{
    TBillMultiForm::AfterMasterOpened();
    int highest = 0;
    if (!m_detail2Table.isEmpty()) {
        // The master link is set only once, on the first open.
        if (!cdsDetail2->master())
            cdsDetail2->setMaster(cdsMaster, QStringLiteral("KeyID"), QStringLiteral("KeyID"));
        // The second lines of the bill just opened (none for a new bill).
        cdsDetail2->close();
        // An empty master queries key -1, so no lines match.
        const QVariant key = cdsMaster->isEmpty() ? QVariant(-1) : cdsMaster->field(QStringLiteral("KeyID"))->value();
        // The ##Table placeholder takes the validated table name.
        const QString lines = FillPlaceholders(
            SqlSection(kSqlFile, QStringLiteral("Detail2Lines")), {QStringLiteral("##Table"), m_detail2Table});
        // On failure the counter keeps its old value.
        if (!cdsDetail2->open(lines, {key})) {
            ShowInfo(QStringLiteral("Error in TBillMultiForm.AfterMasterOpened"));
            return;
        }
        cdsDetail2->setIndexFieldNames(QStringLiteral("RowNo"));
        // One above the highest identity, as in the first set.
        Field* sec = cdsDetail2->field(QStringLiteral("SecID"));
        // Finds the highest SecID; for example, SecIDs 1, 2 and 5 give 5, so the counter becomes
        // 6.
        for (int r = 0; sec && r < cdsDetail2->recordCount(); ++r)
            highest = std::max(highest, int(sec->valueAt(r).toLongLong()));
    }
    // With no second table, or no lines, the counter becomes 1.
    m_sec2Counter = highest + 1;
}

void TBillTwoDetailForm::Detail2OnNewRecord()
{
    cdsDetail2->field(QStringLiteral("KeyID"))->setInt(CurrentKeyID());
    // The line takes counter + 1 and the counter then steps up. With a counter of 6, the new line
    // gets 7 and the counter becomes 7.
    cdsDetail2->field(QStringLiteral("SecID"))->setInt(m_sec2Counter + 1);
    const bool appending = cdsDetail2->row() == cdsDetail2->recordCount() - 1;
    // A line at the end gets RowNo equal to the current record count. A line inserted elsewhere
    // gets 0, which marks it for renumbering after post.
    cdsDetail2->field(QStringLiteral("RowNo"))->setInt(appending ? cdsDetail2->recordCount() : 0);
    ++m_sec2Counter;
}

void TBillTwoDetailForm::BeforeDetail2Insert()
{
    // Remembers the position after the current row, or 0 in an empty set.
    m_insert2RecNo = cdsDetail2->isEmpty() ? 0 : cdsDetail2->row() + 1;
}

void TBillTwoDetailForm::afterDetail2Post()
{
    // Posts made by the renumbering itself must not start another renumbering.
    if (Renumbering())
        return;
    Field* rowNo = cdsDetail2->field(QStringLiteral("RowNo"));
    // Only a line with RowNo 0 and a remembered position is renumbered. Resetting the position
    // stops later posts from repeating it.
    if (rowNo && rowNo->asInt() == 0 && m_insert2RecNo > 0) {
        RenumberAfterInsert(cdsDetail2, m_insert2RecNo);
        m_insert2RecNo = 0;
    }
}

bool TBillTwoDetailForm::InsertLine()
{
    // The focus flag decides which set gets the new line.
    return m_grid2KeyFlag ? InsertLineOf(cdsDetail2) : TBillMultiForm::InsertLine();
}

bool TBillTwoDetailForm::DeleteLine()
{
    if (!m_grid2KeyFlag)
        return TBillMultiForm::DeleteLine();
    if (!DeleteLineOf(cdsDetail2))
        return false;
    // The shared after-delete step runs only when the delete succeeded.
    AfterLineDeleted();
    return true;
}

// ---------------------------------------------------------------- saving and state

bool TBillTwoDetailForm::IsBlankBill()
{
    // The bill is blank only if the base says so and the second set is closed or empty.
    return TBillMultiForm::IsBlankBill() && (!cdsDetail2->isActive() || cdsDetail2->isEmpty());
}

bool TBillTwoDetailForm::PostPendingEdits()
{
    if (!TBillMultiForm::PostPendingEdits())
        return false;
    // A closed second set counts as posted.
    return !cdsDetail2->isActive() || cdsDetail2->checkBrowseMode();
}

bool TBillTwoDetailForm::HasPendingChanges()
{
    if (!cdsMaster->isActive())
        return false;
    // Posting a modified edit first brings it into changeCount, so this query can post the line.
    if (cdsDetail2->isActive() && cdsDetail2->isEditing() && cdsDetail2->isModified())
        cdsDetail2->post();
    const bool others = TBillMultiForm::HasPendingChanges();
    return others || (cdsDetail2->isActive() && cdsDetail2->changeCount() > 0);
}

bool TBillTwoDetailForm::CancelBill()
{
    if (cdsDetail2->isActive()) {
        cdsDetail2->cancel();
        // The current edit is always cancelled. Cached updates are reverted only for a bill that
        // isn't new.
        if (!IsNewBill() && cdsDetail2->hasChanges())
            cdsDetail2->cancelUpdates();
    }
    return TBillMultiForm::CancelBill();
}

void TBillTwoDetailForm::UpdateStateDisplay()
{
    TBillMultiForm::UpdateStateDisplay();
    // The grid is read-only once the bill is audited or voided.
    DBGridDetail2->setReadOnly(intOf(cdsMaster, "AudiFlag") > 0 || intOf(cdsMaster, "VoidFlag") > 0);
}

void TBillTwoDetailForm::UpdateSaveButton()
{
    TBillMultiForm::UpdateSaveButton();
    // Work in the second set can enable Save, but never disables what the base enabled.
    if (cdsDetail2 && cdsDetail2->isActive() && (cdsDetail2->isEditing() || cdsDetail2->changeCount() > 0))
        btnSave->setEnabled(true);
}

// ---------------------------------------------------------------- layout

int TBillTwoDetailForm::MasterPanelHeight(int top) const
{
    // As in the single form, the panel reaches down to 72 pixels above the bottom margin.
    return std::max(TBillMultiForm::MasterPanelHeight(top), height() - BottomMargin() - 72 - top);
}

void TBillTwoDetailForm::ArrangeControls()
{
    // The base places the panel, the remark row, the lower row and the buttons;
    // the grids go inside the panel, under its fields, one above the other.
    TBillBaseForm::ArrangeControls();
    // Calling TBillBaseForm directly means TBillMultiForm's own arrangement does not run here.
    const QRect panel = PanelMaster->geometry();
    int fieldsBottom = 0;
    // Finds the lowest bottom edge, in panel coordinates, of the visible direct children;
    // panel.top() is added below.
    for (QWidget* w : PanelMaster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisibleTo(PanelMaster))
            fieldsBottom = std::max(fieldsBottom, w->geometry().bottom());
    }
    const int top = panel.top() + fieldsBottom + 8;
    // The grids get at least 120 pixels, even if that overruns the panel. For example, 300 pixels
    // give 147, a gap of 6, then 147; 301 give 147 and 148.
    const int available = std::max(120, panel.bottom() - top);
    const int gap = 6;
    const int firstHeight = (available - gap) / 2;
    DBGridDetail->setGeometry(panel.left(), top, panel.width(), firstHeight);
    DBGridDetail2->setGeometry(panel.left(), top + firstHeight + gap, panel.width(), available - gap - firstHeight);
    // Raising the grids keeps them above the panel they overlap.
    DBGridDetail->raise();
    DBGridDetail2->raise();
}
