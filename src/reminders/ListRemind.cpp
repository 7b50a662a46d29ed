/*
 * Holds the memo reminder definitions in the T_Remind table: a flat list form and an edit form
 * built on the shared list and edit bases. The list form sets the base query and table and adds
 * the column set that AddRemindColumns also supplies to the reminder window, then opens the edit
 * form for new or chosen rows. The edit form stores one of three kinds in RemindFlag: a fixed
 * date, a weekday, or a day of the month. Its radio buttons, with ids 0 to 2, switch the kind,
 * clear the fields of the other kinds and enable only the matching editor. m_loading keeps kind
 * changes made while a row loads from being taken as edits, and CheckRecord applies each kind's
 * ranges before a save.
 */
#include "ListRemind.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "Field.h"
#include "GridUtils.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "ReminderSQL.h"

namespace {
// The list form and the edit form both use this table name and window caption, so the two always
// work on the same rows.
const QString kTable = QStringLiteral("T_Remind");
const QString kCaption = QStringLiteral("备忘提醒");

// Adds a column through AddGridColumn and then sets its width limits. Every column in
// AddRemindColumns is created with the same true flag.
DBGridColumn* addSizedColumn(DBGrid* grid, const char* field, const char* title, int width, int minWidth, int maxWidth)
{
    DBGridColumn* c = AddGridColumn(grid, QString::fromLatin1(field), QString::fromUtf8(title), true, width);
    c->setMinWidth(minWidth);
    c->setMaxWidth(maxWidth);
    return c;
}
} // namespace

// The date column's limits come from the caller, and the list form passes 100 to 120. The other
// columns get fixed limits here, so the list and the reminder window show them the same way.
void AddRemindColumns(DBGrid* grid, int dateMin, int dateMax)
{
    addSizedColumn(grid, "RemindName", "提醒日期", 80, dateMin, dateMax);
    addSizedColumn(grid, "DayQty", "提前天数", 60, 60, 60);
    addSizedColumn(grid, "OperatorName", "操作员", 64, 60, 100);
    addSizedColumn(grid, "Name", "备忘提醒主题", 100, 0, 0);
    addSizedColumn(grid, "Remark", "备忘提醒内容", 200, 0, 0);
    // The private column is kept at 32 pixels, with its value centred in that narrow space.
    DBGridColumn* priv = addSizedColumn(grid, "PrivateName", "私有", 32, 32, 32);
    priv->setAlignment(Qt::AlignCenter);
}

TListRemindForm::TListRemindForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListRemindForm"));
    setWindowTitle(kCaption);
    SetBaseSQL(ReminderSQL(QStringLiteral("ListRemind")));
    SetTableName(kTable);
}

void TListRemindForm::SetupColumns()
{
    // The base columns go first and the reminder columns after them, so the Closed column added
    // next ends up last.
    TListFlatGridForm::SetupColumns();
    AddRemindColumns(DBGridList, 100, 120);
    AddClosedColumn();
    // AddClosedColumn must run before this line, because FindGridColumn needs the Closed column to
    // exist before its title can be set.
    FindGridColumn(DBGridList, QStringLiteral("Closed"))->setTitle(QStringLiteral("暂停提醒"));
}

void TListRemindForm::AddRecord()
{
    // The same edit form handles both new rows and existing rows. OpenEditForRow is the path used
    // for a chosen row.
    OpenEditForNew<TListRemindEditForm>();
}

void TListRemindForm::EditRecord()
{
    OpenEditForRow<TListRemindEditForm>();
}

// ---------------------------------------------------------------- edit window

TListRemindEditForm::TListRemindEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListRemindEditForm"));
    setWindowTitle(kCaption);
    SetBaseSQL(ReminderSQL(QStringLiteral("EditRemind")));
    SetTableName(kTable);

    // Definitions have no code of their own.
    LabelCode->hide();
    DBEditCode->hide();
    // Hiding the editor alone would leave an empty row in the form layout, so the layout row is
    // hidden as well.
    FieldsLayout->setRowVisible(DBEditCode, false);
    LabelName->setText(QStringLiteral("备忘提醒主题："));
    DBEditName->setMaxLength(255);

    // The memo, the lookup, the date group and the private box are created in the order they
    // appear, because AddField and addRow each add a row at the bottom.
    DBMemoRemark = new DBMemo(this);
    DBMemoRemark->setObjectName(QStringLiteral("DBMemoRemark"));
    DBMemoRemark->setDataField(QStringLiteral("Remark"));
    DBMemoRemark->setFixedHeight(72);
    AddField(new QLabel(QStringLiteral("备忘提醒内容："), this), DBMemoRemark);

    DBLkupOperator = new DBLookupCombo(this);
    DBLkupOperator->setObjectName(QStringLiteral("DBLkupOperator"));
    DBLkupOperator->setDataField(QStringLiteral("RemindOpID"));
    AddField(new QLabel(QStringLiteral("操作员："), this), DBLkupOperator);

    // The group box lays the kind buttons out in rows 0 to 2 of a grid, each beside its own
    // editor. Row 3 holds the days-ahead editor, which all three kinds share.
    GroupBoxDate = new QGroupBox(QStringLiteral("备忘提醒日期设置"), this);
    GroupBoxDate->setObjectName(QStringLiteral("GroupBoxDate"));
    auto* grid = new QGridLayout(GroupBoxDate);
    rbRemindFlag0 = new QRadioButton(QStringLiteral("指定提醒日期"), GroupBoxDate);
    rbRemindFlag1 = new QRadioButton(QStringLiteral("在每周的星期"), GroupBoxDate);
    rbRemindFlag2 = new QRadioButton(QStringLiteral("在每月的"), GroupBoxDate);
    DBDateRemindDate = new DBDateEdit(GroupBoxDate);
    DBDateRemindDate->setObjectName(QStringLiteral("DBDateRemindDate"));
    DBDateRemindDate->setDataField(QStringLiteral("RemindDate"));
    // Makes one narrow data-bound edit inside the date group. It is used for the weekday, the day
    // of the month and the days ahead.
    auto numberBox = [this](const char* name, const char* field) {
        auto* e = new DBEdit(GroupBoxDate);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataField(QString::fromLatin1(field));
        e->setMaximumWidth(60);
        return e;
    };
    DBEditWDay = numberBox("DBEditWDay", "WDay");
    DBEditMDay = numberBox("DBEditMDay", "MDay");
    DBEditDayQty = numberBox("DBEditDayQty", "DayQty");
    grid->addWidget(rbRemindFlag0, 0, 0);
    grid->addWidget(DBDateRemindDate, 0, 1, 1, 2);
    grid->addWidget(rbRemindFlag1, 1, 0);
    grid->addWidget(DBEditWDay, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("提醒"), GroupBoxDate), 1, 2);
    grid->addWidget(rbRemindFlag2, 2, 0);
    grid->addWidget(DBEditMDay, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("号提醒"), GroupBoxDate), 2, 2);
    auto* ahead = new QLabel(QStringLiteral("提前"), GroupBoxDate);
    ahead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(ahead, 3, 0);
    grid->addWidget(DBEditDayQty, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("天提醒"), GroupBoxDate), 3, 2);
    // Column 3 has no widgets, so all extra width goes to it and the controls stay packed to the
    // left.
    grid->setColumnStretch(3, 1);
    FieldsLayout->addRow(GroupBoxDate);

    dbckbPrivate = new DBCheckBox(QStringLiteral("私有(对其他操作员不可见)"), this);
    dbckbPrivate->setObjectName(QStringLiteral("dbckbPrivate"));
    dbckbPrivate->setDataField(QStringLiteral("PrivateFlag"));
    // These are the two values the box writes to PrivateFlag for checked and unchecked.
    dbckbPrivate->setValues(QStringLiteral("1"), QStringLiteral("0"));
    FieldsLayout->addRow(dbckbPrivate);
    dbckbClosed->setText(QStringLiteral("暂停提醒"));

    // Button ids 0, 1 and 2 match the RemindFlag values, and they also index the others and boxes
    // tables in RemindFlagClicked.
    m_kinds = new QButtonGroup(this);
    QRadioButton* kinds[] = {rbRemindFlag0, rbRemindFlag1, rbRemindFlag2};
    for (int i = 0; i < 3; ++i) {
        kinds[i]->setObjectName(QStringLiteral("rbRemindFlag%1").arg(i));
        m_kinds->addButton(kinds[i], i);
    }
    // idClicked fires only when the user clicks a button, and it passes the button's id as the new
    // RemindFlag.
    connect(m_kinds, &QButtonGroup::idClicked, this, &TListRemindEditForm::RemindFlagClicked);
}

void TListRemindEditForm::FormCreate()
{
    TListFlatEditForm::FormCreate();
    // The operator lookup is bound here, not in the constructor, so it uses the shared data
    // module's operator query.
    BindLookup(DBLkupOperator, &ListData().qryOperator(), false, QStringLiteral("RemindOpID"));
}

// A new row starts as a reminder on a fixed date, not private, with 0 days ahead, and owned by the
// logged-in operator.
void TListRemindEditForm::QueryOnNewRecord()
{
    TListFlatEditForm::QueryOnNewRecord();
    qryEdit->field(QStringLiteral("RemindFlag"))->setInt(0);
    qryEdit->field(QStringLiteral("PrivateFlag"))->setInt(0);
    qryEdit->field(QStringLiteral("DayQty"))->setInt(0);
    qryEdit->field(QStringLiteral("RemindOpID"))->setInt(CurrLogin.OpID);
}

void TListRemindEditForm::NewRecord()
{
    // The flag is raised while the base class fills the new row, so any kind change during the
    // fill does not count as a user edit. showKind then shows the date kind set by
    // QueryOnNewRecord.
    m_loading = true;
    TListFlatEditForm::NewRecord();
    m_loading = false;
    showKind();
}

void TListRemindEditForm::LocateRecord(int keyID)
{
    m_loading = true;
    TListFlatEditForm::LocateRecord(keyID);
    m_loading = false;
    // The kind is shown only when a row was actually found. An empty or closed query leaves the
    // buttons as they were.
    if (qryEdit->isActive() && !qryEdit->isEmpty())
        showKind();
}

void TListRemindEditForm::showKind()
{
    // A stored value outside 0 to 2 is clamped, so a button always exists. For example, 5 shows as
    // monthly and -1 shows as a fixed date.
    const int kind = qBound(0, int(qryEdit->field(QStringLiteral("RemindFlag"))->asInt()), 2);
    m_loading = true;
    m_kinds->button(kind)->setChecked(true);
    m_loading = false;
    enableKind(kind);
}

// Only the editor for the current kind can take input. The days-ahead editor is never disabled,
// because every kind uses it.
void TListRemindEditForm::enableKind(int remindFlag)
{
    DBDateRemindDate->setEnabled(remindFlag == 0);
    DBEditWDay->setEnabled(remindFlag == 1);
    DBEditMDay->setEnabled(remindFlag == 2);
}

void TListRemindEditForm::RemindFlagClicked(int remindFlag)
{
    // Clicks that arrive during a load are ignored, so loading a row never puts it into edit mode
    // or clears its fields.
    if (m_loading)
        return;
    // The dataset must be in edit mode before its fields are written.
    EnsureEditing();
    qryEdit->field(QStringLiteral("RemindFlag"))->setInt(remindFlag);
    // Only the chosen kind keeps a value.
    const char* others[3][2] = {{"WDay", "MDay"}, {"RemindDate", "MDay"}, {"RemindDate", "WDay"}};
    // For example, choosing weekly (1) clears RemindDate and MDay. WDay keeps its value and gets
    // the focus.
    for (const char* name : others[remindFlag])
        qryEdit->field(QString::fromLatin1(name))->clear();
    enableKind(remindFlag);
    QWidget* boxes[] = {DBDateRemindDate, DBEditWDay, DBEditMDay};
    boxes[remindFlag]->setFocus();
}

bool TListRemindEditForm::CheckRecord()
{
    // Shows the message, moves the focus to the editor at fault, and returns false so the save is
    // refused.
    const auto fail = [](const QString& text, QWidget* box) {
        ShowInfo(text);
        box->setFocus();
        return false;
    };
    // An emptied "提前 … 天提醒" means no notice: reminded on the day itself.
    Field* ahead = qryEdit->field(QStringLiteral("DayQty"));
    // The null days-ahead value is replaced before the range checks, so an empty box passes as 0.
    if (ahead->isNull()) {
        EnsureEditing();
        ahead->setInt(0);
    }
    const int kind = int(qryEdit->field(QStringLiteral("RemindFlag"))->asInt());
    const qint64 days = ahead->asInt();
    // The days-ahead limits depend on the kind. A fixed date allows any value of zero or more. A
    // weekly reminder allows 0 to 6, and a monthly one allows 0 to 27, so the notice starts within
    // the same week or within the shortest month.
    if (kind == 0) {
        if (qryEdit->field(QStringLiteral("RemindDate"))->isNull())
            return fail(QStringLiteral("提醒日期不可以为空。"), DBDateRemindDate);
        if (days < 0)
            return fail(QStringLiteral("提前提醒天数不能为负数。"), DBEditDayQty);
    } else if (kind == 1) {
        // Week days are numbered 1 to 7, so a value of 0 is rejected.
        const qint64 wday = qryEdit->field(QStringLiteral("WDay"))->asInt();
        if (wday < 1 || wday > 7)
            return fail(QStringLiteral("星期的范围必须是1至7之间。"), DBEditWDay);
        if (days < 0 || days > 6)
            return fail(QStringLiteral("选定按每周提醒时，提前提醒天数必须在0至6之间。"), DBEditDayQty);
    } else if (kind == 2) {
        const qint64 mday = qryEdit->field(QStringLiteral("MDay"))->asInt();
        if (mday < 1 || mday > 31)
            return fail(QStringLiteral("每月值的范围必须是1至31之间。"), DBEditMDay);
        // For example, MDay 31 with 28 days ahead passes the day check but fails here.
        if (days < 0 || days > 27)
            return fail(QStringLiteral("选定按每月提醒时，提前提醒天数必须在0至27之间。"), DBEditDayQty);
    }
    // The subject is checked last, from the editor's text rather than the field, so a subject of
    // only spaces is rejected.
    if (DBEditName->text().trimmed().isEmpty())
        return fail(QStringLiteral("备忘提醒主题不可以为空。"), DBEditName);
    return true;
}
