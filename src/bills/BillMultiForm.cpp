/*
 * Adds the line grid to a bill window. The grid shows cdsDetail, whose calculated name fields are
 * filled from the shared lookup lists, and its ellipsis buttons call the pickers registered for
 * each column. Each line carries the bill's KeyID, a SecID from a per-session counter and a RowNo
 * kept contiguous from 1. An appended line is numbered at once, an inserted line is numbered and
 * its followers shifted when it is posted, and a deletion renumbers all lines. Amounts typed into
 * money cells are parsed, rounded to cents and refused when the column total would leave the Money
 * range.
 */
#include "BillMultiForm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cmath>
#include <limits>
#include <utility>

#include "AppOptions.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FindBase.h"
#include "FindList.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/BillMultiForm.sql");
constexpr int kFocusKeyNone = -1000000000; // the picker's key for an empty field
const QString kGridTip = QStringLiteral("快速操作提示：按Ctrl+Enter或直接按F7键可以打开选择窗口。");

// The names shown beside the line keys, from the shared lookup lists.
const struct {
    const char* nameField;
    const char* keyField;
    const char* list;
} kLineNames[] = {
    {"ItemName", "ItemID", "qryItem"},
    {"ObjectTpName", "ObjectTpID", "qryObjectTp"},
    {"ObjectName", "ObjectID", "qryObject"},
};

} // namespace

TBillMultiForm::TBillMultiForm(QWidget* parent)
    : TBillBaseForm(parent)
{
    DBGridDetail = new DBGrid(this);
    DBGridDetail->setObjectName(QStringLiteral("DBGridDetail"));
    DBGridDetail->setEnterAsTab(true);
    DBGridDetail->setFooterVisible(true);
    DBGridDetail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridDetail, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { MenuDetail->popup(DBGridDetail->viewport()->mapToGlobal(p)); });
    // The name fields exist only in memory and are filled by onCalcFields below.
    for (const auto& n : kLineNames)
        cdsDetail->addCalcField(QString::fromLatin1(n.nameField), FieldType::String);
    cdsDetail->onCalcFields = [](DataSet& ds) {
        for (const auto& n : kLineNames) {
            Field* key = ds.field(QString::fromLatin1(n.keyField));
            Field* name = ds.field(QString::fromLatin1(n.nameField));
            if (!key || !name)
                continue;
            DataSet* list = ListData().query(QString::fromLatin1(n.list));
            // A null key, or a list that is not loaded, gives a null name rather than a stale one.
            name->setValue(key->isNull() || !list
                    ? QVariant()
                    : list->lookup(QStringLiteral("KeyID"), key->value(), QStringLiteral("Name")));
        }
    };
    connect(DBGridDetail, &DBGrid::ellipsisClicked, this, [this](DBGridColumn* c) {
        // Columns are registered under their lowercased field name, so this lookup ignores case. A
        // column without a picker, or a read-only one, does nothing.
        const auto it = m_ellipsis.constFind(c->fieldName().toLower());
        if (it != m_ellipsis.constEnd() && *it && !c->isReadOnly())
            (*it)();
    });
    connect(ActionDetailInsertLine, &QAction::triggered, this, [this] { InsertLine(); });
    connect(ActionDetailDeleteLine, &QAction::triggered, this, [this] { DeleteLine(); });
}

TBillMultiForm::~TBillMultiForm()
{
    // The grid goes before the data set it shows.
    delete DBGridDetail;
    DBGridDetail = nullptr;
}

void TBillMultiForm::FormCreate()
{
    m_secCounter = 0;
    TBillBaseForm::FormCreate();
    // Columns are added before the data set is attached. The user captions come after them,
    // because ApplyUserNames only retitles columns it finds.
    SetupDetailColumns(DBGridDetail);
    ApplyUserNames();
    DBGridDetail->setDataSet(cdsDetail);
    DBGridDetail->installEventFilter(this);
    // An amount cell whose text the bill cannot take keeps it, with the reason,
    // as any cell does whose field cannot store its text. Amount fields are the
    // money fields of the lines that take their text through SetAmountText.
    for (DBGrid* grid : findChildren<DBGrid*>()) {
        grid->setEntryCheck([this](Field& field, const QString& text, const QString&) {
            // Fields that are not money, or that take their text without a handler, get an empty
            // string, which lets the text through to the field.
            if (field.type() != FieldType::Money || !field.onSetText)
                return QString();
            return AmountTextRefusal(field, text);
        });
    }
    // Entering a column shows its tip; leaving it clears the tip first.
    connect(DBGridDetail->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& now, const QModelIndex& before) {
            // This acts only while the grid holds the focus, as eventFilter records it.
            if (!m_gridKeyFlag)
                return;
            if (now.column() != before.column())
                ShowTip(QString());
            ShowGridTip();
        });
}

// ---------------------------------------------------------------- columns

DBGridColumn* TBillMultiForm::AddDetailColumn(
    const QString& fieldName, int width, const QString& title, std::function<void()> onEllipsis)
{
    DBGridColumn* c = DBGridDetail->addColumn(fieldName, title, width);
    c->setTitleAlignment(Qt::AlignCenter);
    // Only columns given a picker get the ellipsis button and an entry in m_ellipsis, which the
    // constructor's ellipsisClicked handler calls.
    if (onEllipsis) {
        c->setEllipsis(true);
        m_ellipsis.insert(fieldName.toLower(), std::move(onEllipsis));
    }
    return c;
}

DBGridColumn* TBillMultiForm::AddReadOnlyColumn(const QString& fieldName, int width, const QString& title)
{
    DBGridColumn* c = AddDetailColumn(fieldName, width, title);
    c->setReadOnly(true);
    c->setColor(QColor(0xEB, 0xEB, 0xEB));
    return c;
}

DBGridColumn* TBillMultiForm::AddRowNoColumn()
{
    DBGridColumn* c = AddReadOnlyColumn(QStringLiteral("RowNo"), 32, QStringLiteral("行号"));
    // The minimum and maximum widths equal the width, so the row-number column cannot be resized.
    c->setMinWidth(32);
    c->setMaxWidth(32);
    c->setAlignment(Qt::AlignCenter);
    return c;
}

void TBillMultiForm::ApplyUserNames()
{
    TBillBaseForm::ApplyUserNames();
    if (!DBGridDetail)
        return;
    // An empty user-defined name falls back to a default caption, so these columns never get an
    // empty title.
    const QPair<const char*, QString> names[] = {
        {"ItemName", UDNames.Item.isEmpty() ? QStringLiteral("收支明细") : UDNames.Item},
        {"ObjectTpName", UDNames.ObjectTp.isEmpty() ? QStringLiteral("自定义项目一") : UDNames.ObjectTp},
        {"ObjectName", UDNames.Object.isEmpty() ? QStringLiteral("自定义项目二") : UDNames.Object},
    };
    for (const auto& [field, caption] : names) {
        if (DBGridColumn* c = DBGridDetail->findColumn(QString::fromLatin1(field)))
            c->setTitle(caption);
    }
}

// ---------------------------------------------------------------- events

void TBillMultiForm::HookEvents()
{
    TBillBaseForm::HookEvents();
    cdsDetail->onNewRecord = [this](DataSet&) { DetailOnNewRecord(); };
    // The before-handlers always return true, so they record state but never veto an insert or a
    // post.
    cdsDetail->beforeInsert = [this](DataSet&) {
        BeforeDetailInsert();
        return true;
    };
    cdsDetail->afterInsert = [this](DataSet&) { AfterDetailInsert(); };
    cdsDetail->beforePost = [this](DataSet&) {
        BeforeDetailPost();
        return true;
    };
    cdsDetail->afterPost = [this](DataSet&) { AfterDetailPost(); };
    HookDetailEvents();
}

void TBillMultiForm::UnhookEvents()
{
    TBillBaseForm::UnhookEvents();
    if (cdsDetail) {
        cdsDetail->onNewRecord = nullptr;
        cdsDetail->beforeInsert = nullptr;
        cdsDetail->afterInsert = nullptr;
        cdsDetail->beforePost = nullptr;
        cdsDetail->afterPost = nullptr;
    }
    UnhookDetailEvents();
}

bool TBillMultiForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGridDetail) {
        switch (e->type()) {
        case QEvent::FocusIn:
            // Focus in the grid points OpenSelectionForFocus and the tips at the grid and clears
            // m_lookupKeyFlag, taking over from a lookup box.
            m_gridKeyFlag = true;
            m_lookupKeyFlag = false;
            ShowGridTip();
            break;
        case QEvent::FocusOut: {
            // A cell editor of the grid keeps the grid's focus flag.
            QWidget* now = QApplication::focusWidget();
            if (now && DBGridDetail->isAncestorOf(now))
                break;
            m_gridKeyFlag = false;
            ShowTip(QString());
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            DetailKeyPress(k);
            // This applies only to a plain Down that DetailKeyPress left accepted, outside cell
            // editing, on an active line set of an editable bill.
            if (k->isAccepted() && k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier
                && !DBGridDetail->isEditingCell() && !DBGridDetail->isReadOnly() && cdsDetail->isActive()
                && CanEditBill()) {
                // Down on the last line opens a new one, as on paper.
                if (cdsDetail->isEmpty() || cdsDetail->row() == cdsDetail->recordCount() - 1) {
                    // A blank new line is already waiting, so the key is swallowed rather than
                    // opening a second one.
                    if (cdsDetail->state() == DataSetState::Insert && !cdsDetail->isModified())
                        return true;
                    // Posting the current line can fail its checks. In that case no line is added,
                    // but the key is still consumed.
                    if (cdsDetail->checkBrowseMode())
                        cdsDetail->append();
                    return true;
                }
            }
            break;
        }
        default:
            break;
        }
        // By the time the key is released the cursor has moved, so the tip follows the new column.
        if (e->type() == QEvent::KeyRelease)
            ShowGridTip();
        // The grid still receives each event, except a Down that opened or kept a new line.
        return false;
    }
    return TBillBaseForm::eventFilter(o, e);
}

void TBillMultiForm::ShowGridTip()
{
    if (!m_gridKeyFlag)
        return;
    DBGridColumn* c = DBGridDetail->currentColumn();
    // No tip is shown for a read-only column or a locked grid, where the ellipsis does not open a
    // picker.
    if (!c || c->isReadOnly() || DBGridDetail->isReadOnly())
        return;
    const QString name = c->fieldName();
    // Only the name columns, which carry the pickers, show the tip; the match ignores case.
    for (const auto& n : kLineNames) {
        if (name.compare(QString::fromLatin1(n.nameField), Qt::CaseInsensitive) == 0) {
            ShowTip(kGridTip);
            return;
        }
    }
}

void TBillMultiForm::OpenSelectionForFocus()
{
    TBillBaseForm::OpenSelectionForFocus();
    // The base handles the master's boxes first. In the grid, this presses the current column's
    // ellipsis, which reaches the picker registered in m_ellipsis.
    if (!m_gridKeyFlag)
        return;
    if (DBGridColumn* c = DBGridDetail->currentColumn())
        DBGridDetail->pressEllipsis(c->index());
}

// ---------------------------------------------------------------- lines

void TBillMultiForm::AfterMasterOpened()
{
    TBillBaseForm::AfterMasterOpened();
    // Lines are shown in RowNo order, which the numbering keeps contiguous from 1.
    cdsDetail->setIndexFieldNames(QStringLiteral("RowNo"));
    // The counter starts one above the highest line identity, so a line never
    // takes the identity of one deleted in this session.
    int highest = 0;
    if (cdsDetail->isActive()) {
        Field* sec = cdsDetail->field(QStringLiteral("SecID"));
        // For example, with lines holding SecID 3, 7 and 5, highest is 7 and the counter becomes
        // 8.
        for (int r = 0; sec && r < cdsDetail->recordCount(); ++r)
            highest = std::max(highest, int(sec->valueAt(r).toLongLong()));
    }
    m_secCounter = highest + 1;
}

void TBillMultiForm::DetailOnNewRecord()
{
    cdsDetail->field(QStringLiteral("KeyID"))->setInt(CurrentKeyID());
    // The new line takes one above the counter, and the counter is raised afterwards, so each new
    // line in the session gets a different SecID.
    cdsDetail->field(QStringLiteral("SecID"))->setInt(m_secCounter + 1);
    // Appending (the new line is the last) numbers it; an insertion in the
    // middle is numbered when it is posted.
    const bool appending = cdsDetail->row() == cdsDetail->recordCount() - 1;
    cdsDetail->field(QStringLiteral("RowNo"))->setInt(appending ? cdsDetail->recordCount() : 0);
    // Only line sets that have an FnshAmt field get it zeroed.
    if (Field* f = cdsDetail->field(QStringLiteral("FnshAmt")))
        f->setInt(0);
    ++m_secCounter;
}

void TBillMultiForm::BeforeDetailInsert()
{
    // row()+1 is the RowNo of the line under the cursor, and the inserted line takes it over. For
    // example, a cursor on row 1 (RowNo 2) gives 2.
    m_insertRecNo = cdsDetail->isEmpty() ? 0 : cdsDetail->row() + 1;
}

void TBillMultiForm::AfterDetailInsert()
{
    GuardEdit(true);
}

void TBillMultiForm::AfterDetailPost()
{
    // Each post made during renumbering fires this handler again. The flag stops it from
    // renumbering inside itself.
    if (m_renumbering)
        return;
    Field* rowNo = cdsDetail->field(QStringLiteral("RowNo"));
    // Only a line inserted in the middle arrives here with RowNo 0; appended lines are already
    // numbered.
    if (rowNo && rowNo->asInt() == 0 && m_insertRecNo > 0) {
        RenumberAfterInsert(cdsDetail, m_insertRecNo);
        m_insertRecNo = 0;
    }
}

void TBillMultiForm::RenumberAfterInsert(DataSet* lines, int position)
{
    m_renumbering = true;
    // The just-posted line is found again by its SecID, because changing the index moves the
    // cursor.
    const QVariant sec = lines->field(QStringLiteral("SecID"))->value();
    const int p = position;
    lines->disableControls();
    // The loop walks in KeyID;SecID order, which it never changes, so rewriting RowNo does not
    // move records under the cursor.
    lines->setIndexFieldNames(QStringLiteral("KeyID;SecID"));
    Field* rowNo = lines->field(QStringLiteral("RowNo"));
    Field* secID = lines->field(QStringLiteral("SecID"));
    for (bool more = lines->first(); more && !lines->eof(); more = lines->next()) {
        // For example, with RowNo 1, 2, 3 and p = 2, the new line becomes 2 and the old 2 and 3
        // become 3 and 4.
        if (secID->value() == sec)
            rowNo->setInt(p);
        else if (rowNo->asInt() >= p)
            rowNo->setInt(rowNo->asInt() + 1);
        lines->post();
    }
    lines->setIndexFieldNames(QStringLiteral("RowNo"));
    // Once RowNo order is restored, the cursor goes back to the inserted line.
    lines->locate(QStringLiteral("SecID"), sec);
    lines->enableControls();
    m_renumbering = false;
}

void TBillMultiForm::RenumberAll(DataSet* lines)
{
    m_renumbering = true;
    const int at = lines->row();
    lines->disableControls();
    Field* rowNo = lines->field(QStringLiteral("RowNo"));
    int n = 0;
    // This closes gaps: after RowNo 2 of 1, 2, 3 is deleted, the remaining 1 and 3 become 1 and 2.
    // Only lines whose number changes are posted. Writing each line's ordinal position never
    // reorders the RowNo index.
    for (bool more = lines->first(); more && !lines->eof(); more = lines->next()) {
        ++n;
        if (rowNo->asInt() != n) {
            rowNo->setInt(n);
            lines->post();
        }
    }
    if (!lines->isEmpty())
        lines->setRow(std::clamp(at, 0, lines->recordCount() - 1));
    lines->enableControls();
    m_renumbering = false;
}

bool TBillMultiForm::InsertLine()
{
    return InsertLineOf(cdsDetail);
}

bool TBillMultiForm::InsertLineOf(DataSet* lines)
{
    if (!CanEditBill() || !lines->isActive())
        return false;
    // A line being edited must post first; if its checks fail, no new line is opened.
    if (!lines->checkBrowseMode())
        return false;
    // An empty set appends. Otherwise the new line is inserted at the cursor and numbered when it
    // is posted.
    return lines->isEmpty() ? lines->append() : lines->insert();
}

bool TBillMultiForm::DeleteLine()
{
    if (!DeleteLineOf(cdsDetail))
        return false;
    // This runs only when a line was actually removed, so totals are refreshed only then.
    AfterLineDeleted();
    return true;
}

bool TBillMultiForm::DeleteLineOf(DataSet* lines)
{
    if (!CanEditBill() || !lines->isActive() || lines->isEmpty())
        return false;
    if (lines->state() == DataSetState::Insert) {
        // Quietly: a grid told of the removed row while the set is still
        // inserting would move its cursor and cancel a second time.
        lines->disableControls();
        lines->cancel();
        lines->enableControls();
    } else if (!lines->deleteRecord())
        return false;
    RenumberAll(lines);
    return true;
}

Money TBillMultiForm::SumColumn(const QString& fieldName)
{
    if (!cdsDetail->isActive() || cdsDetail->isEmpty())
        return Money();
    Field* rowNo = cdsDetail->field(QStringLiteral("RowNo"));
    // An inserted line still at RowNo 0 is posted first, so its numbering is done before the total
    // is taken.
    if (rowNo && cdsDetail->isEditing() && rowNo->asInt() == 0)
        cdsDetail->post();
    // A total beyond the range falls back to a default-constructed Money.
    return LinesTotal(cdsDetail, fieldName).value_or(Money());
}

std::optional<Money> TBillMultiForm::LinesTotal(const DataSet* lines, const QString& fieldName)
{
    Field* f = lines && lines->isActive() ? lines->field(fieldName) : nullptr;
    // A missing field or an inactive set gives a default Money, not an overflow; only nullopt
    // means the sum left the range.
    if (!f)
        return Money();
    const QVariant sum = lines->sumOf(f);
    if (!sum.isValid())
        return std::nullopt; // the lines add up beyond the range
    return Money::fromVariant(sum);
}

std::optional<Money> TBillMultiForm::TotalWith(const Field& field, Money value)
{
    const DataSet* lines = field.dataSet();
    if (!lines || !lines->isActive())
        return value;
    // Exactly, line by line: the total may come back into the range only
    // with the new value.
    __int128 sum = value.raw();
    // The accumulator is 128 bits wide, so the sum itself cannot overflow before the range test
    // below.
    const int current = lines->row();
    for (int r = 0; r < lines->recordCount(); ++r) {
        // The new value replaces the current row's stored one. With other lines at 10 and 20 and
        // the current line being set to 5, the sum is 35, whatever the current line held before.
        if (r != current)
            sum += Money::fromVariant(field.storageValueAt(r)).raw();
    }
    if (sum > std::numeric_limits<int64_t>::max() || sum < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Money::fromRaw(int64_t(sum));
}

QString TBillMultiForm::TotalTooLargeText(const QString& caption)
{
    return QStringLiteral("\"") + caption + QStringLiteral("\"的金额过大，合计超出了允许的范围。");
}

QString TBillMultiForm::AmountCaption(const Field& field) const
{
    // The title of the first grid column that shows this field's data set wins; without one, the
    // field's display label is used.
    for (const DBGrid* grid : findChildren<DBGrid*>()) {
        if (grid->dataSet() != field.dataSet())
            continue;
        if (const DBGridColumn* c = grid->findColumn(field.name()); c && !c->title().isEmpty())
            return c->title();
    }
    return field.displayLabel();
}

QString TBillMultiForm::AmountRefusal(const Field& field, Money value)
{
    // Only the range of the column total is checked here; overrides can add further limits.
    return TotalWith(field, value) ? QString() : TotalTooLargeText(AmountCaption(field));
}

QString TBillMultiForm::AmountTextRefusal(Field& field, const QString& text, Money* value)
{
    const QString t = text.trimmed();
    // Empty text is never refused here, and SetAmountText then leaves the field as it was.
    if (t.isEmpty())
        return QString();
    // Grouping separators are part of an amount as typed: "30,000".
    const std::optional<Money> parsed = Money::parse(t);
    if (!parsed) {
        // Not a number, or one no amount can hold: the field's own entry check
        // (its text handler set aside to ask) says what it takes.
        const auto handler = std::exchange(field.onSetText, nullptr);
        QString refusal = field.entryError(t, AmountCaption(field));
        // The handler is restored at once, so the field keeps taking its text through
        // SetAmountText.
        field.onSetText = handler;
        return refusal.isEmpty() ? AmountCaption(field) + QStringLiteral("的内容不能保存，请重新输入。") : refusal;
    }
    // To cents, halves to the even cent.
    const Money rounded = parsed->roundedHalfEven(2);
    // The rounded value (1.005 becomes 1.00, 1.015 becomes 1.02) is both the one checked and the
    // one handed back.
    if (value)
        *value = rounded;
    return AmountRefusal(field, rounded);
}

void TBillMultiForm::SetAmountText(Field& field, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    Money value;
    const QString refusal = AmountTextRefusal(field, text, &value);
    DataSet* ds = field.dataSet();
    // On refusal the field keeps its previous value.
    if (!refusal.isEmpty()) {
        ShowWarning(refusal);
        if (ds)
            ds->refusePost(); // a post that asked for the text does not go on without it
        return;
    }
    // The set is put into edit before the value is written, since the text may arrive while it is
    // browsing.
    if (ds && !ds->isEditing())
        ds->edit();
    field.setMoney(value);
}

// ---------------------------------------------------------------- pickers

void TBillMultiForm::SelectDetailData(const QString& statement, const QString& keyField, bool searchCodes)
{
    // SelectionRefusal is checked first, so its message shows even when the bill cannot be edited.
    const QString refusal = SelectionRefusal();
    if (!refusal.isEmpty()) {
        ShowInfo(refusal);
        return;
    }
    if (!cdsDetail->isActive() || !CanEditBill())
        return;
    // A picker on an empty grid first opens a line to receive the key. If that fails, nothing is
    // picked.
    if (cdsDetail->isEmpty() && !cdsDetail->append())
        return;
    Field* f = cdsDetail->field(keyField);
    if (!f)
        return;
    const bool wasEmpty = f->isNull();
    QString name;
    // kFocusKeyNone tells the picker the field is empty; otherwise the current key is passed as
    // its focus.
    const int key = PickFromList(statement, wasEmpty ? kFocusKeyNone : int(f->asInt()), searchCodes, name, this);
    // A cancelled pick leaves the line untouched, not even put into edit.
    if (key == TFindBaseForm::kUnchanged)
        return;
    EditDetail();
    if (key == TFindBaseForm::kSetNull)
        f->clear();
    else
        f->setInt(key);
}

void TBillMultiForm::SelectItem(const QString& statement, bool defaultBrief)
{
    Field* item = cdsDetail->isActive() ? cdsDetail->field(QStringLiteral("ItemID")) : nullptr;
    // The key held before picking decides whether the brief is refilled, so picking the same item
    // again changes nothing.
    const QVariant before = item && !cdsDetail->isEmpty() ? item->value() : QVariant();
    SelectDetailData(statement, QStringLiteral("ItemID"), true);
    item = cdsDetail->isActive() ? cdsDetail->field(QStringLiteral("ItemID")) : nullptr;
    Field* brief = cdsDetail->field(QStringLiteral("Brief"));
    if (!defaultBrief || !item || !brief || item->isNull() || item->value() == before)
        return;
    // With the ItemDefBrief option at 1, any brief is overwritten; otherwise only an empty brief
    // is filled.
    if (FundOptions().GetInt(Opt::ItemDefBrief) == 1 || brief->asString().isEmpty()) {
        const QVariant def = QueryValue(SqlSection(kSqlFile, QStringLiteral("ItemDefBrief")), {item->value()});
        // If the query finds nothing, null is written.
        brief->setValue(def.isValid() ? def : QVariant());
    }
}

void TBillMultiForm::SelectObjectTp()
{
    SelectDetailData(QStringLiteral(" select * from T_ObjectTp"), QStringLiteral("ObjectTpID"), true);
}

void TBillMultiForm::SelectObject()
{
    SelectDetailData(QStringLiteral(" select * from T_Object"), QStringLiteral("ObjectID"), true);
}

// ---------------------------------------------------------------- state

void TBillMultiForm::UpdateStateDisplay()
{
    TBillBaseForm::UpdateStateDisplay();
    auto flag = [this](const char* name) {
        Field* f = cdsMaster->isActive() ? cdsMaster->field(QString::fromLatin1(name)) : nullptr;
        return f ? f->asInt() : 0;
    };
    // A positive audit or void flag locks the lines. A missing field or an inactive master counts
    // as 0.
    const bool locked = flag("AudiFlag") > 0 || flag("VoidFlag") > 0;
    DBGridDetail->setReadOnly(locked);
}

bool TBillMultiForm::HasPendingChanges()
{
    if (!cdsMaster->isActive())
        return false;
    // Open edits are posted first so that they count in changeCount. This method can therefore
    // change the data sets' state.
    if (cdsMaster->isEditing() && cdsMaster->isModified())
        cdsMaster->post();
    if (cdsDetail->isActive() && cdsDetail->isEditing() && cdsDetail->isModified())
        cdsDetail->post();
    return cdsMaster->changeCount() > 0 || (cdsDetail->isActive() && cdsDetail->changeCount() > 0);
}

void TBillMultiForm::UpdateSaveButton()
{
    const bool notBrowsing
        = (cdsMaster->isActive() && cdsMaster->isEditing()) || (cdsDetail->isActive() && cdsDetail->isEditing());
    const bool pending = cdsMaster->isActive()
        && (cdsMaster->changeCount() > 0 || (cdsDetail->isActive() && cdsDetail->changeCount() > 0));
    // Save is offered while either set is editing or holds unsaved changes. The save action stays
    // enabled regardless.
    btnSave->setEnabled(notBrowsing || pending);
    ActionSave->setEnabled(true);
}

void TBillMultiForm::ArrangeControls()
{
    TBillBaseForm::ArrangeControls();
    const int margin = PanelMaster->x();
    // The grid fills the space below the remark label down to the bottom margin, uses the panel's
    // left margin on both sides, and is never smaller than 100 by 60 pixels.
    const int top = LabelRemark->geometry().bottom() + 24;
    const int bottom = height() - m_bottomMargin - 48;
    DBGridDetail->setGeometry(margin, top, std::max(100, width() - 2 * margin), std::max(60, bottom - top));
}
