/*
 * Edit window for one row of a list table, in a flat form with a checked unique code and a tree
 * form whose code carries its parent's code. qryEdit holds the edited row and writes it through
 * cached updates. Its new-record hook calls the virtual QueryOnNewRecord, which gives a new row
 * its key and, in the two forms, its code. OpenNew and OpenRecord call the virtual NewRecord and
 * LocateRecord, which reopen qryEdit on a blank or an existing row. Every way of leaving a row
 * first commits typed text, and a save refreshes the table's lookups when the window closes;
 * FormCreate binds the controls and takes the title, so it comes after both are set up.
 */
#include "ListEditForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "ListGridForm.h"
#include "MWStdFun.h"

namespace {

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// How often a key is asked for again when the key store answers below 1.
constexpr int kKeyAttempts = 5;

} // namespace

TListEditForm::TListEditForm(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow())
{
    ApplyListFont(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    MainLayout = new QVBoxLayout(this);
    FieldsLayout = new QFormLayout;
    FieldsLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FieldsLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    MainLayout->addLayout(FieldsLayout);

    LabelName = new QLabel(QStringLiteral("名称："), this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    DBEditName = new DBEdit(this);
    DBEditName->setObjectName(QStringLiteral("DBEditName"));
    DBEditName->setDataField(QStringLiteral("Name"));
    DBEditName->setMinimumWidth(240);
    AddField(LabelName, DBEditName);

    dbckbClosed = new DBCheckBox(QStringLiteral("暂停使用"), this);
    dbckbClosed->setObjectName(QStringLiteral("dbckbClosed"));
    dbckbClosed->setDataField(QStringLiteral("Closed"));
    dbckbClosed->setValues(QStringLiteral("1"), QStringLiteral("0"));

    auto* buttons = new QHBoxLayout;
    btnPriorRecord = makeButton(QStringLiteral("btnPriorRecord"), QStringLiteral("前一记录(&P)"), this);
    btnNextRecord = makeButton(QStringLiteral("btnNextRecord"), QStringLiteral("后一记录(&N)"), this);
    btnSaveNew = makeButton(QStringLiteral("btnSaveNew"), QStringLiteral("保存并新增(&N)"), this);
    btnOk = makeButton(QStringLiteral("btnOk"), QStringLiteral("确定(&O)"), this);
    btnOk->setDefault(true);
    btnCancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("取消(&C)"), this);
    buttons->addWidget(btnPriorRecord);
    buttons->addWidget(btnNextRecord);
    buttons->addStretch(1);
    buttons->addWidget(btnSaveNew);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    MainLayout->addStretch(1);
    MainLayout->addWidget(dbckbClosed);
    MainLayout->addLayout(buttons);

    qryEdit = new DataSet(this);
    qryEdit->setObjectName(QStringLiteral("qryEdit"));
    // qryEdit reads and writes through the UserDB connection; qrySQL only carries the base
    // statement text in this code.
    qryEdit->setConnectionName(LinkData().UserDB().connectionName());
    qrySQL = new DataSet(this);
    qrySQL->setObjectName(QStringLiteral("qrySQL"));

    connect(btnOk, &QPushButton::clicked, this, &TListEditForm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TListEditForm::btnCancelClick);
    connect(btnSaveNew, &QPushButton::clicked, this, &TListEditForm::btnSaveNewClick);
    connect(btnPriorRecord, &QPushButton::clicked, this, &TListEditForm::btnPriorRecordClick);
    connect(btnNextRecord, &QPushButton::clicked, this, &TListEditForm::btnNextRecordClick);
}

TListEditForm::~TListEditForm()
{
    // The hook's lambda captures this; clearing it before the child data sets are destroyed keeps
    // qryEdit from calling into a form being destroyed.
    UnhookNewRecord();
}

void TListEditForm::AddField(QLabel* label, QWidget* field)
{
    FieldsLayout->addRow(label, field);
}

void TListEditForm::SetBaseSQL(const QString& sql)
{
    QString text;
    // Each line is trimmed and blank lines are dropped, so a clause appended later follows the
    // last line of text: "select *\n  from T\n\n" becomes "select *\nfrom T\n".
    for (const QString& line : sql.split('\n'))
        if (!line.trimmed().isEmpty())
            text += line.trimmed() + QLatin1Char('\n');
    qrySQL->setSql(text);
}

QString TListEditForm::BaseSQL() const
{
    return qrySQL->sql();
}

QString TListEditForm::EditTable() const
{
    return m_tableName.isEmpty() ? ExtractTableName(BaseSQL()) : m_tableName;
}

void TListEditForm::SetTableName(const QString& table)
{
    m_tableName = table;
    // Where the edit set writes its changes.
    qryEdit->setTableName(table);
}

void TListEditForm::FormCreate()
{
    m_saved = false;
    m_navDataSet = nullptr;
    // A data set chosen before this call is kept; otherwise the controls bind to qryEdit.
    if (!m_dsEdit)
        m_dsEdit = qryEdit;
    BindDataControls(this, m_dsEdit);
    HookNewRecord();
    // The title at this point is the base that OpenNew and OpenRecord prefix with 新增 or 编辑.
    m_caption = windowTitle();
}

void TListEditForm::HookNewRecord()
{
    // The call is virtual, so the flat and tree forms add their code after the key.
    qryEdit->onNewRecord = [this](DataSet&) { QueryOnNewRecord(); };
}

void TListEditForm::UnhookNewRecord()
{
    if (qryEdit)
        qryEdit->onNewRecord = nullptr;
}

void TListEditForm::QueryOnNewRecord()
{
    const QString table = EditTable();
    int key = 0;
    // NewKeyID is asked up to kKeyAttempts times while it answers below 1; a key still below 1, or
    // no KeyID field, gives an error message and leaves the row without a key.
    for (int i = 0; i < kKeyAttempts && key < 1; ++i)
        key = NewKeyID(table);
    Field* keyField = qryEdit->field(QStringLiteral("KeyID"));
    if (key < 1 || !keyField) {
        ShowInfo(QStringLiteral("Error in TListEditForm.QueryOnNewRecord"));
        return;
    }
    keyField->setInt(key);
    // m_keyID is the row IsTaken leaves out, so a new row is not compared with itself.
    m_keyID = key;
    if (Field* closed = qryEdit->field(QStringLiteral("Closed")))
        closed->setInt(0);
}

// The base form has no row of its own to prepare; the flat and tree forms open qryEdit here.
void TListEditForm::NewRecord() { }

void TListEditForm::LocateRecord(int keyID)
{
    m_keyID = keyID;
}

void TListEditForm::OpenNew()
{
    NewRecord();
    setWindowTitle(QStringLiteral("新增 - ") + m_caption);
}

void TListEditForm::OpenRecord(int keyID)
{
    LocateRecord(keyID);
    setWindowTitle(QStringLiteral("编辑 - ") + m_caption);
}

bool TListEditForm::CommitFocusedEdit()
{
    QWidget* focused = QApplication::focusWidget();
    // Moving the focus to OK and back takes the focused box through a focus-out; it gets the focus
    // back only if it can still take it.
    if (focused && isAncestorOf(focused)) {
        btnOk->setFocus();
        if (!focused->isHidden() && focused->isEnabled() && focused->focusPolicy() != Qt::NoFocus)
            focused->setFocus();
    }
    // Offscreen or unfocused, the boxes still hand over what is typed. The
    // first that cannot store its text has said why and holds the focus.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children) {
        bool ok = true;
        if (auto* e = qobject_cast<DBDateEdit*>(w))
            ok = e->commit();
        else if (auto* e = qobject_cast<DBEdit*>(w))
            ok = e->commit();
        else if (auto* m = qobject_cast<DBMemo*>(w))
            ok = m->commit();
        if (!ok)
            return false;
    }
    return true;
}

void TListEditForm::BindLookup(DBLookupCombo* combo, DataSet* listSource, bool reopen, const QString& dataField)
{
    // reopen closes an open list so the open below reads it again; a closed list is opened either
    // way.
    if (reopen && listSource->isActive())
        listSource->close();
    if (!listSource->isActive())
        listSource->open();
    combo->setListSource(listSource, QStringLiteral("KeyID"), QStringLiteral("Name"));
    combo->bind(m_dsEdit, dataField);
}

bool TListEditForm::EnsureEditing()
{
    return ::EnsureEditing(qryEdit);
}

QString TListEditForm::NextCode()
{
    return NewListCode(EditTable());
}

bool TListEditForm::HasPendingChanges() const
{
    if (!qryEdit->isActive())
        return false;
    // Pending means an edit buffer that has changed or cached updates not yet applied; a closed
    // set has neither.
    return (qryEdit->isEditing() && qryEdit->isModified()) || qryEdit->hasChanges();
}

bool TListEditForm::CheckRecord()
{
    if (DBEditName->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("名称不可为空。"));
        DBEditName->setFocus();
        return false;
    }
    return true;
}

bool TListEditForm::SaveRecord()
{
    // Typed text is committed before checking, and checking comes before anything is posted, so a
    // refused row never reaches the cache.
    if (!CommitFocusedEdit())
        return false;
    if (!CheckRecord())
        return false;
    if (!HasPendingChanges())
        return true;
    // A failed save keeps what the user typed in the cache, so the window stays
    // open with the input and the user can correct it and try again.
    if (qryEdit->isEditing() && !qryEdit->post()) {
        ShowInfo(QStringLiteral("保存数据失败。"));
        return false;
    }
    if (!qryEdit->applyUpdates(false)) {
        // The reason goes with it when the user can do something about it.
        const QString why = qryEdit->lastError();
        ShowInfo(QStringLiteral("保存数据失败。") + (why.isEmpty() ? QString() : QStringLiteral("\n") + why));
        return false;
    }
    m_saved = true;
    return true;
}

bool TListEditForm::CancelRecord()
{
    if (!qryEdit->isActive())
        return true;
    // Both the edit buffer and the cached updates are thrown away; this always returns true, so
    // leaving never stops here.
    qryEdit->cancel();
    qryEdit->cancelUpdates();
    return true;
}

bool TListEditForm::ConfirmSave()
{
    // What is still in the focused box counts: committed first, or, when it
    // cannot be stored, the window stays with it.
    if (!CommitFocusedEdit())
        return false;
    if (!HasPendingChanges())
        return true;
    // Yes leaves only if the save works, No discards, and Cancel or any other answer stops the
    // leaving.
    switch (AskYesNoCancel(QStringLiteral("当前记录数据已修改，是否保存？"))) {
    case MsgButton::Yes:
        return SaveRecord();
    case MsgButton::No:
        return CancelRecord();
    default:
        return false;
    }
}

void TListEditForm::btnOkClick()
{
    if (SaveRecord()) {
        // m_closing tells reject and closeEvent that the row is already settled, so the save
        // question is not asked again.
        m_closing = true;
        finishAndClose(QDialog::Accepted);
    }
}

void TListEditForm::btnCancelClick()
{
    if (CancelRecord()) {
        m_closing = true;
        finishAndClose(QDialog::Rejected);
    }
}

void TListEditForm::finishAndClose(int result)
{
    // m_saved covers every save during the window's life, also those made before prior, next or
    // save and new.
    if (m_saved)
        ListData().RefreshLookups(EditTable());
    done(result);
}

void TListEditForm::btnSaveNewClick()
{
    if (!SaveRecord())
        return;
    // OpenNew's NewRecord appends a row, whose new-record hook fills key and code; the name box
    // then gets the focus for the next entry.
    OpenNew();
    if (!DBEditName->isHidden() && DBEditName->isEnabled())
        DBEditName->setFocus();
}

void TListEditForm::navigate(bool forward)
{
    if (!ConfirmSave())
        return;
    QPushButton* pressed = forward ? btnNextRecord : btnPriorRecord;
    QPushButton* opposite = forward ? btnPriorRecord : btnNextRecord;
    opposite->setEnabled(true);
    DataSet* nav = m_navDataSet;
    // Only an open, non-empty m_navDataSet can be walked; without it, or at either end, the
    // pressed button is disabled and the row stays. With 3 rows and the cursor on row 2,
    // "后一记录(&N)" is disabled.
    if (!nav || !nav->isActive() || nav->isEmpty()) {
        pressed->setEnabled(false);
        return;
    }
    const int row = nav->row();
    const bool atEdge = forward ? row >= nav->recordCount() - 1 : row <= 0;
    if (atEdge) {
        pressed->setEnabled(false);
        return;
    }
    if (forward)
        nav->next();
    else
        nav->prior();
    // The neighbour's KeyID reopens the edit set on that row through the virtual LocateRecord.
    OpenRecord(int(nav->field(QStringLiteral("KeyID"))->asInt()));
}

void TListEditForm::btnPriorRecordClick()
{
    navigate(false);
}

void TListEditForm::btnNextRecordClick()
{
    navigate(true);
}

void TListEditForm::reject()
{
    if (!m_closing && !ConfirmSave())
        return;
    m_closing = true;
    finishAndClose(QDialog::Rejected);
}

void TListEditForm::closeEvent(QCloseEvent* e)
{
    if (!m_closing && !ConfirmSave()) {
        e->ignore();
        return;
    }
    // A close by OK or cancel has refreshed in finishAndClose already; this covers the title-bar
    // close.
    if (!m_closing && m_saved)
        ListData().RefreshLookups(EditTable());
    QDialog::closeEvent(e);
}

// --- flat variant ---

TListFlatEditForm::TListFlatEditForm(QWidget* parent)
    : TListEditForm(parent)
{
    LabelCode = new QLabel(QStringLiteral("编号："), this);
    LabelCode->setObjectName(QStringLiteral("LabelCode"));
    DBEditCode = new DBEdit(this);
    DBEditCode->setObjectName(QStringLiteral("DBEditCode"));
    DBEditCode->setDataField(QStringLiteral("Code"));
    FieldsLayout->insertRow(0, LabelCode, DBEditCode);
}

void TListFlatEditForm::QueryOnNewRecord()
{
    TListEditForm::QueryOnNewRecord();
    if (Field* code = qryEdit->field(QStringLiteral("Code")))
        code->setString(NextCode());
}

void TListFlatEditForm::NewRecord()
{
    qryEdit->close();
    // Keys given here start at 1, so KeyID=-1 opens an empty result with the table's columns and
    // append gives a blank row to fill.
    qryEdit->setSql(BaseSQL() + QStringLiteral(" where KeyID=-1"));
    qryEdit->setParams({});
    if (!qryEdit->open() || !qryEdit->append()) {
        ShowInfo(QStringLiteral("Error in TListFlatEditForm.NewRecord"));
        return;
    }
    // Closed is set to 0 for a new row and hidden; LocateRecord shows it again.
    dbckbClosed->setVisible(false);
}

void TListFlatEditForm::LocateRecord(int keyID)
{
    TListEditForm::LocateRecord(keyID);
    qryEdit->close();
    qryEdit->setSql(BaseSQL() + QStringLiteral(" where KeyID=?"));
    qryEdit->setParams({keyID});
    if (!qryEdit->open())
        ShowInfo(QStringLiteral("Error in TListFlatEditForm.LocateRecord"));
    dbckbClosed->setVisible(true); // a new row hid it
}

bool TListFlatEditForm::IsTaken(const QString& column, const QString& value)
{
    QSqlQuery q(LinkData().UserDB());
    // m_keyID leaves the current row out, so a row may keep its own code and name.
    q.prepare(QStringLiteral(" select 1 from ") + EditTable() + QStringLiteral(" where KeyID<>? and ") + column
        + QStringLiteral("=?"));
    q.addBindValue(m_keyID);
    q.addBindValue(value);
    return q.exec() && q.next();
}

bool TListFlatEditForm::CheckRecord()
{
    const QString code = DBEditCode->text();
    // Uniqueness is checked only when the code box is shown and holds a code; both checks run, so
    // both messages can show, and the name box ends with the focus.
    if (!DBEditCode->isHidden() && !code.isEmpty()) {
        bool ok = true;
        if (IsTaken(QStringLiteral("Code"), code)) {
            ShowInfo(QStringLiteral("当前记录的编号已被其他记录使用，请重新输入。"));
            DBEditCode->setFocus();
            ok = false;
        }
        if (IsTaken(QStringLiteral("Name"), DBEditName->text())) {
            ShowInfo(QStringLiteral("当前记录的名称已被其他记录使用，请重新输入。"));
            DBEditName->setFocus();
            ok = false;
        }
        if (!ok)
            return false;
    }
    return TListEditForm::CheckRecord();
}

// --- tree variant ---

TListTreeEditForm::TListTreeEditForm(QWidget* parent)
    : TListEditForm(parent)
{
    Label1 = new QLabel(QStringLiteral("从属于："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBoxSubOf = new QComboBox(this);
    ComboBoxSubOf->setObjectName(QStringLiteral("ComboBoxSubOf"));
    ComboBoxSubOf->setEditable(false);
    AddField(Label1, ComboBoxSubOf);
    qryTree = new DataSet(this);
    qryTree->setObjectName(QStringLiteral("qryTree"));
    qryTree->setConnectionName(LinkData().UserDB().connectionName());
    connect(ComboBoxSubOf, &QComboBox::activated, this, &TListTreeEditForm::ComboBoxSubOfChange);
}

void TListTreeEditForm::rebuildTree()
{
    m_tree.clear();
    // Entry 0 is the top level, with key 0 and an empty code, so its children are the one-level
    // codes.
    m_tree.append({0, QStringLiteral("<无>"), QString()});
    const QString table = EditTable();
    // Ordered by code, each row is followed by its whole subtree, which ChildCode relies on.
    if (qryTree->open(QStringLiteral("select KeyID, treeindent(Code) || Name as TName, Code from ") + table
            + QStringLiteral(" order by Code"))) {
        for (int r = 0; r < qryTree->recordCount(); ++r) {
            m_tree.append({int(qryTree->field(QStringLiteral("KeyID"))->valueAt(r).toLongLong()),
                qryTree->field(QStringLiteral("TName"))->asStringAt(r),
                qryTree->field(QStringLiteral("Code"))->asStringAt(r)});
        }
        qryTree->close();
    }
    m_filling = true;
    ComboBoxSubOf->clear();
    for (const TTreeRecord& t : m_tree)
        ComboBoxSubOf->addItem(t.TName);
    ComboBoxSubOf->setCurrentIndex(0);
    m_filling = false;
}

void TListTreeEditForm::NewRecord()
{
    qryEdit->close();
    // The tree is rebuilt before append, since append runs the new-record hook and
    // QueryOnNewRecord reads m_tree.
    rebuildTree();
    qryEdit->setSql(BaseSQL() + QStringLiteral(" where KeyID=-1"));
    qryEdit->setParams({});
    if (!qryEdit->open() || !qryEdit->append()) {
        ShowInfo(QStringLiteral("Error in TListTreeEditForm.NewRecord"));
        return;
    }
    ComboBoxSubOf->setEnabled(true);
    dbckbClosed->setVisible(false);
}

void TListTreeEditForm::LocateRecord(int keyID)
{
    TListEditForm::LocateRecord(keyID);
    qryEdit->close();
    qryEdit->setSql(BaseSQL() + QStringLiteral(" where KeyID=?"));
    qryEdit->setParams({keyID});
    if (!qryEdit->open()) {
        ShowInfo(QStringLiteral("Error in TListTreeEditForm.NewRecord"));
        return;
    }
    rebuildTree();
    const QString code = qryEdit->isEmpty() ? QString() : qryEdit->field(QStringLiteral("Code"))->asString();
    // The parent's code is this code minus its last level; a top-level row gives an empty parent
    // and stays on entry 0.
    const QString parent = code.left(code.size() - kTreeLevelDigits);
    int index = 0;
    if (!parent.isEmpty()) {
        for (int i = 1; i < m_tree.size(); ++i)
            if (m_tree[i].Code == parent) {
                index = i;
                break;
            }
    }
    m_filling = true;
    ComboBoxSubOf->setCurrentIndex(index);
    m_filling = false;
    ComboBoxSubOf->setEnabled(false); // a row never moves to another parent
    dbckbClosed->setVisible(false);
}

void TListTreeEditForm::QueryOnNewRecord()
{
    TListEditForm::QueryOnNewRecord();
    // The parent chosen last is kept for the next new row, falling back to 0 when the tree has
    // shrunk below it.
    const int index = m_lastParent < m_tree.size() ? m_lastParent : 0;
    m_filling = true;
    ComboBoxSubOf->setCurrentIndex(index);
    m_filling = false;
    // Called directly because setCurrentIndex does not emit activated, and the new row still needs
    // its code.
    ComboBoxSubOfChange(index);
}

QString TListTreeEditForm::ChildCode(const QList<TTreeRecord>& entries, int index)
{
    const QString parent = entries[index].Code;
    const int len = parent.size();
    QString lastChild;
    // Entries after the parent stay in its subtree until a code shorter than a child's; longer
    // codes are grandchildren and are skipped, so lastChild ends as the highest child code.
    for (int i = index + 1; i < entries.size(); ++i) {
        const int l = entries[i].Code.size();
        if (l == len + kTreeLevelDigits)
            lastChild = entries[i].Code;
        else if (l < len + kTreeLevelDigits)
            break;
    }
    if (lastChild.isEmpty())
        return parent + QStringLiteral("0001");
    // Adding 10001 and keeping the last kTreeLevelDigits characters steps the number and keeps its
    // leading zeros: with four-digit levels, "0007" gives 10008 and so "0008".
    const int n = lastChild.right(kTreeLevelDigits).toInt() + 10001;
    return parent + QString::number(n).right(kTreeLevelDigits);
}

void TListTreeEditForm::ComboBoxSubOfChange(int index)
{
    if (index < 0 || index >= m_tree.size())
        return;
    m_lastParent = index;
    const QString code = ChildCode(m_tree, index);
    // A code within kTreeCodeMax is written into Code only while a new row is being inserted; an
    // edited row keeps its code.
    if (code.size() <= kTreeCodeMax) {
        if (qryEdit->state() == DataSetState::Insert)
            qryEdit->field(QStringLiteral("Code"))->setString(code);
        return;
    }
    ShowInfo(QStringLiteral("分级不能超过八级！请您重新选择从属关系。"));
    // Too deep a choice falls back to the top level, and a new row gets a top-level code instead.
    m_lastParent = 0;
    ComboBoxSubOf->setCurrentIndex(0);
    if (qryEdit->state() == DataSetState::Insert)
        qryEdit->field(QStringLiteral("Code"))->setString(ChildCode(m_tree, 0));
}
