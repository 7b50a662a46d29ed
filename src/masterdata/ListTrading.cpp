/*
 * Lists scheduled transactions from Z_Trading and edits their schedule and reminder settings. New
 * rows are not made here: the list's new button is rewired to check rights and open the schedule
 * editor on the current row. The edit action opens the bill referred to by the row, and delete
 * runs a SQL statement by key and reloads the list. The edit window binds the memo, frequency and
 * date fields to qryEdit, while its two radio groups are unbound. showFlags copies OverType and
 * RemindFlag into the radio groups, clicks write the button id back, and m_loading keeps record
 * loading from being treated as user changes.
 */
#include "ListTrading.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "MasterSQL.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "PermitPub.h"

namespace {
// Serves as both the list window's object name and the module key given to HasRight, so changing
// it changes which rights apply.
const QString kModule = QStringLiteral("ListTradingForm");
}

TListTradingForm::TListTradingForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("定期交易清单"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListTrading"), QStringLiteral("List")));
    SetTableName(QStringLiteral("Z_Trading"));
}

void TListTradingForm::FormCreate()
{
    TListFlatGridForm::FormCreate();
    btnNew->setText(QStringLiteral("编辑时间表"));
    btnEdit->setText(QStringLiteral("编辑单据模板"));
    // New transactions come from the bill windows: "编辑时间表" runs the new-record
    // command (its right check) and then edits the schedule of the current row.
    disconnect(btnNew, &QPushButton::clicked, nullptr, nullptr);
    connect(btnNew, &QPushButton::clicked, this, &TListTradingForm::EditSchedule);
    // Double-clicking a row likewise drops its earlier handlers and opens the schedule editor; the
    // row index carried by the signal is ignored.
    disconnect(DBGridList, &DBGrid::rowDoubleClicked, nullptr, nullptr);
    connect(DBGridList, &DBGrid::rowDoubleClicked, this, [this](int) { EditSchedule(); });
    StatusTip = new QLabel(
        QStringLiteral("操作提示：请在\"收入单\"或\"支出单\"中通过对已保存的单据点击\"存为模板\"的方式新增交易清单。"),
        this);
    StatusTip->setObjectName(QStringLiteral("StatusBar1"));
    StatusTip->setFrameShape(QFrame::StyledPanel);
    // The tip is appended only when the window's layout is a QBoxLayout; with any other layout it
    // is created but not placed.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(StatusTip);
}

void TListTradingForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("定期交易编号"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("交易名称"), true, 100);
    AddGridColumn(DBGridList, QStringLiteral("BillName"), QStringLiteral("交易单据"), true, 64);
    AddGridColumn(DBGridList, QStringLiteral("FrequencyName"), QStringLiteral("频率"), true, 64);
    AddGridColumn(DBGridList, QStringLiteral("LastDate"), QStringLiteral("上次制单日期"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("NextDate"), QStringLiteral("下个到期日期"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("TotalAmt"), QStringLiteral("整单金额"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("TotalDoneAmt"), QStringLiteral("现结金额"), true, 80);
    AddClosedColumn();
}

void TListTradingForm::EditSchedule()
{
    btnNewClick();
    // The edit right is checked after btnNewClick returns, whatever that call did. Without the
    // edit right, a message is shown and no editor opens.
    if (!HasRight(kModule, rkEdit)) {
        ShowInfo(QStringLiteral("您对本模块没有\"编辑\"权限，不能进行\"编辑\"操作。"));
        return;
    }
    OpenEditForRow<TListTradingEditForm>();
}

void TListTradingForm::EditRecord()
{
    // An inactive or empty list does nothing. Otherwise the row's BillTypeID and RefKeyID go to
    // OpenBillByType, so this action edits the referenced bill rather than the Z_Trading row.
    if (!qryList->isActive() || qryList->isEmpty())
        return;
    OpenBillByType(int(qryList->field(QStringLiteral("BillTypeID"))->asInt()),
        int(qryList->field(QStringLiteral("RefKeyID"))->asInt()));
}

void TListTradingForm::DeleteRecord()
{
    if (!qryList->isActive() || qryList->isEmpty())
        return;
    // Only an explicit Yes goes on; any other answer leaves the list untouched.
    if (AskYesNo(QStringLiteral("记录一旦被删除将不可以恢复，是否确定删除当前记录")) != MsgButton::Yes)
        return;
    // The key is read before deleteRecord moves the cursor. next is the KeyID of whichever row
    // becomes current afterwards, or 0 when the list is then empty.
    const qint64 key = qryList->field(QStringLiteral("KeyID"))->asInt();
    qryList->deleteRecord();
    const qint64 next = qryList->isEmpty() ? 0 : qryList->field(QStringLiteral("KeyID"))->asInt();
    // The schema's trigger deletes the template bill with the transaction.
    const bool ok = ExecSQL(MasterSQL(QStringLiteral("ListTrading"), QStringLiteral("Delete")), {key});
    // The list is reloaded before the result is checked, on failure as well as on success.
    LoadList();
    if (!ok) {
        ShowInfo(QStringLiteral("删除记录失败。"));
        return;
    }
    // Returning to a row needs a positive key; when next is 0, the reloaded list keeps wherever
    // LoadList leaves its cursor.
    if (next > 0)
        qryList->locate(QStringLiteral("KeyID"), next);
}

TListTradingEditForm::TListTradingEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListTradingEditForm"));
    setWindowTitle(QStringLiteral("定期交易清单"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListTrading"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("Z_Trading"));

    // Remark uses a memo fixed at 48 pixels high, added as a labelled field through AddField.
    DBMemoRemark = new DBMemo(this);
    DBMemoRemark->setObjectName(QStringLiteral("DBMemoRemark"));
    DBMemoRemark->setDataField(QStringLiteral("Remark"));
    DBMemoRemark->setFixedHeight(48);
    AddField(new QLabel(QStringLiteral("备注："), this), DBMemoRemark);

    auto* timeBox = new QGroupBox(QStringLiteral("时间设置"), this);
    auto* time = new QGridLayout(timeBox);
    DBLkupFrequency = new DBLookupCombo(timeBox);
    DBLkupFrequency->setObjectName(QStringLiteral("DBLkupFrequency"));
    DBLkupFrequency->setDataField(QStringLiteral("Frequency"));
    DBDateNextDate = new DBDateEdit(timeBox);
    DBDateNextDate->setObjectName(QStringLiteral("DBDateNextDate"));
    DBDateNextDate->setDataField(QStringLiteral("NextDate"));
    DBDateLastDate = new DBDateEdit(timeBox);
    DBDateLastDate->setObjectName(QStringLiteral("DBDateLastDate"));
    DBDateLastDate->setDataField(QStringLiteral("LastDate"));
    // LastDate is shown but cannot be edited here; FrequencyChosen reads it as the starting point
    // for the next due date.
    DBDateLastDate->setReadOnly(true);
    time->addWidget(new QLabel(QStringLiteral("重复交易频率："), timeBox), 0, 0);
    time->addWidget(DBLkupFrequency, 0, 1, 1, 2);
    time->addWidget(new QLabel(QStringLiteral("下个到期日期："), timeBox), 1, 0);
    time->addWidget(DBDateNextDate, 1, 1, 1, 2);
    time->addWidget(new QLabel(QStringLiteral("上次制单日期："), timeBox), 2, 0);
    time->addWidget(DBDateLastDate, 2, 1, 1, 2);
    // These radio buttons are not bound to fields. Their state is copied from OverType and
    // RemindFlag by showFlags and written back by FinishFlagClicked and RemindFlagClicked.
    rbFinishFlag0 = new QRadioButton(QStringLiteral("没有终止"), timeBox);
    rbFinishFlag1 = new QRadioButton(QStringLiteral("直至："), timeBox);
    rbFinishFlag2 = new QRadioButton(QStringLiteral("固定次数："), timeBox);
    DBDateOverDate = new DBDateEdit(timeBox);
    DBDateOverDate->setObjectName(QStringLiteral("DBDateOverDate"));
    DBDateOverDate->setDataField(QStringLiteral("OverDate"));
    DBEditFixedQty = new DBEdit(timeBox);
    DBEditFixedQty->setObjectName(QStringLiteral("DBEditFixedQty"));
    DBEditFixedQty->setDataField(QStringLiteral("FixedQty"));
    // Each option sits in column 0, with its date or count box spanning columns 1 and 2 of the
    // same row.
    time->addWidget(rbFinishFlag0, 3, 0);
    time->addWidget(rbFinishFlag1, 4, 0);
    time->addWidget(DBDateOverDate, 4, 1, 1, 2);
    time->addWidget(rbFinishFlag2, 5, 0);
    time->addWidget(DBEditFixedQty, 5, 1, 1, 2);

    auto* remindBox = new QGroupBox(QStringLiteral("提醒设置"), this);
    auto* remind = new QGridLayout(remindBox);
    rbRemindFlag0 = new QRadioButton(QStringLiteral("从不提醒"), remindBox);
    rbRemindFlag1 = new QRadioButton(QStringLiteral("于交易到期日提醒"), remindBox);
    rbRemindFlag2 = new QRadioButton(QStringLiteral("提前如下天数提醒"), remindBox);
    DBEditDayQty = new DBEdit(remindBox);
    DBEditDayQty->setObjectName(QStringLiteral("DBEditDayQty"));
    DBEditDayQty->setDataField(QStringLiteral("DayQty"));
    remind->addWidget(rbRemindFlag0, 0, 0, 1, 3);
    remind->addWidget(rbRemindFlag1, 1, 0, 1, 3);
    remind->addWidget(rbRemindFlag2, 2, 0);
    remind->addWidget(DBEditDayQty, 2, 1);
    remind->addWidget(new QLabel(QStringLiteral("天"), remindBox), 2, 2);

    FieldsLayout->addRow(timeBox);
    FieldsLayout->addRow(remindBox);

    // Button ids 0, 1 and 2 are the stored values, and idClicked passes the id. So clicking 固定次数
    // writes 2 to OverType, and clicking 提前如下天数提醒 writes 2 to RemindFlag.
    QRadioButton* finish[] = {rbFinishFlag0, rbFinishFlag1, rbFinishFlag2};
    QRadioButton* reminders[] = {rbRemindFlag0, rbRemindFlag1, rbRemindFlag2};
    auto* finishGroup = new QButtonGroup(this);
    auto* remindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        finish[i]->setObjectName(QStringLiteral("rbFinishFlag%1").arg(i));
        reminders[i]->setObjectName(QStringLiteral("rbRemindFlag%1").arg(i));
        finishGroup->addButton(finish[i], i);
        remindGroup->addButton(reminders[i], i);
    }
    connect(finishGroup, &QButtonGroup::idClicked, this, &TListTradingEditForm::FinishFlagClicked);
    connect(remindGroup, &QButtonGroup::idClicked, this, &TListTradingEditForm::RemindFlagClicked);
}

void TListTradingEditForm::FormCreate()
{
    TListFlatEditForm::FormCreate();
    btnSaveNew->hide();
    // Frequency choices come from the shared ListData().qryFrequency() list, with false as
    // BindLookup's third argument.
    BindLookup(DBLkupFrequency, &ListData().qryFrequency(), false, QStringLiteral("Frequency"));
    // On a user pick, the Frequency value then in qryEdit is handed to FrequencyChosen, which
    // ignores it unless it differs from m_frequency.
    connect(DBLkupFrequency->comboBox(), &QComboBox::activated, this,
        [this] { FrequencyChosen(int(qryEdit->field(QStringLiteral("Frequency"))->asInt())); });
}

void TListTradingEditForm::showFlags()
{
    // m_loading is raised while the radios are set, so the click handlers leave the fields alone
    // if they are reached. Out-of-range values are clamped for display only: an OverType of 5
    // checks rbFinishFlag2, −1 checks rbFinishFlag0, and the field keeps its value.
    m_loading = true;
    const int over = int(qryEdit->field(QStringLiteral("OverType"))->asInt());
    const int remind = int(qryEdit->field(QStringLiteral("RemindFlag"))->asInt());
    QRadioButton* finish[] = {rbFinishFlag0, rbFinishFlag1, rbFinishFlag2};
    QRadioButton* reminders[] = {rbRemindFlag0, rbRemindFlag1, rbRemindFlag2};
    finish[qBound(0, over, 2)]->setChecked(true);
    reminders[qBound(0, remind, 2)]->setChecked(true);
    m_loading = false;
}

void TListTradingEditForm::LocateRecord(int keyID)
{
    // The base locate runs with m_loading set, so frequency and flag handlers reached while the
    // record loads do not write into it.
    m_loading = true;
    TListFlatEditForm::LocateRecord(keyID);
    m_loading = false;
    // With no record there is nothing to show, and m_frequency keeps its previous value.
    if (!qryEdit->isActive() || qryEdit->isEmpty())
        return;
    // m_frequency caches the loaded frequency so FrequencyChosen can tell a real change from a
    // repeat. A frequency of 0 disables the next-date box.
    m_frequency = int(qryEdit->field(QStringLiteral("Frequency"))->asInt());
    DBDateNextDate->setEnabled(m_frequency != 0);
    showFlags();
}

void TListTradingEditForm::OpenSchedule(int keyID)
{
    OpenRecord(keyID);
    // Opened from a bill: one transaction, nothing to move to.
    btnPriorRecord->hide();
    btnNextRecord->hide();
}

void TListTradingEditForm::FrequencyChosen(int frequency)
{
    // Re-picking the frequency already held does nothing, so a next date the user typed survives.
    // A new non-zero frequency puts the record into editing and sets NextDate from LastDate
    // through NextDateByFrequency; a frequency of 0 clears NextDate and disables its box.
    if (m_loading || frequency == m_frequency)
        return;
    m_frequency = frequency;
    DBDateNextDate->setEnabled(frequency != 0);
    EnsureEditing();
    Field* next = qryEdit->field(QStringLiteral("NextDate"));
    if (frequency != 0)
        next->setDate(NextDateByFrequency(frequency, qryEdit->field(QStringLiteral("LastDate"))->asDate()));
    else
        next->clear();
}

void TListTradingEditForm::FinishFlagClicked(int overType)
{
    if (m_loading)
        return;
    // The record is put into editing before the clicked id is stored as the new OverType; clicks
    // made during loading are ignored.
    EnsureEditing();
    qryEdit->field(QStringLiteral("OverType"))->setInt(overType);
}

void TListTradingEditForm::RemindFlagClicked(int remindFlag)
{
    if (m_loading)
        return;
    // As with the finish group, the record is put into editing first and the clicked id becomes
    // RemindFlag.
    EnsureEditing();
    qryEdit->field(QStringLiteral("RemindFlag"))->setInt(remindFlag);
}

bool TListTradingEditForm::CheckRecord()
{
    bool ok = true;
    // The checks read the radio buttons, not OverType or RemindFlag, so they follow what the
    // window shows. All three checks run: with an empty 直至 date and a zero day count, two messages
    // appear and focus ends on DBEditDayQty. The base check runs only when every check passes.
    if (rbFinishFlag1->isChecked() && qryEdit->field(QStringLiteral("OverDate"))->isNull()) {
        ShowInfo(QStringLiteral("直至日期不可以为空。"));
        DBDateOverDate->setFocus();
        ok = false;
    }
    if (rbFinishFlag2->isChecked() && qryEdit->field(QStringLiteral("FixedQty"))->asInt() <= 0) {
        ShowInfo(QStringLiteral("固定次数必须大于0。"));
        DBEditFixedQty->setFocus();
        ok = false;
    }
    if (rbRemindFlag2->isChecked() && qryEdit->field(QStringLiteral("DayQty"))->asInt() <= 0) {
        ShowInfo(QStringLiteral("提前天数必须大于0。"));
        DBEditDayQty->setFocus();
        ok = false;
    }
    return ok && TListFlatEditForm::CheckRecord();
}
