/*
 * Builds the counterparty part of a multi-line bill's master panel and keeps it in step with the
 * OuterFlag field. The trader and employee lookups share one grid cell. ShowCounterparty shows one
 * pair by the flag, and changing the flag clears the other counterparty's field. Field hooks
 * record the last trader and employee IDs and copy a trader's DeptID and RepID into the master;
 * m_loading suppresses the copy while LoadBill fills the record. LockCounterparty blocks both
 * boxes and their pickers, and GetTemplateTypeName derives the template kind from which
 * counterparty is set.
 */
#include "BillTraderForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "BillFields.h"
#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "ListDM.h"

TBillTraderForm::TBillTraderForm(QWidget* parent)
    : TBillMultiForm(parent)
{
    // The buddy sends the label's mnemonic focus to its box.
    auto label = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, PanelMaster);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    auto lookup = [this](const char* name, const char* field) {
        auto* box = new DBLookupCombo(PanelMaster);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataField(QString::fromLatin1(field));
        return box;
    };
    DBCheckOuterFlag = new DBCheckBox(QStringLiteral("对外业务"), PanelMaster);
    DBCheckOuterFlag->setObjectName(QStringLiteral("DBCheckOuterFlag"));
    DBCheckOuterFlag->setDataField(QStringLiteral("OuterFlag"));
    // Ticked writes "1" and unticked writes "0" into OuterFlag.
    DBCheckOuterFlag->setValues(QStringLiteral("1"), QStringLiteral("0"));
    DBLkupTraderID = lookup("DBLkupTraderID", "TraderID");
    LabelTrader = label("LabelTrader", QStringLiteral("往来单位："), DBLkupTraderID);
    DBLkupEmpID = lookup("DBLkupEmpID", "EmpID");
    LabelEmp = label("LabelEmp", QStringLiteral("员工："), DBLkupEmpID);
    DBLkupAccountID = lookup("DBLkupAccountID", "AccountID");
    LabelAccount = label("LabelAccount", QStringLiteral("资金账户："), DBLkupAccountID);
    DBLkupSettleID = lookup("DBLkupSettleID", "SettleID");
    LabelSettle = label("LabelSettle", QStringLiteral("结算方式："), DBLkupSettleID);
    DBEditCheckNo = new DBEdit(PanelMaster);
    DBEditCheckNo->setObjectName(QStringLiteral("DBEditCheckNo"));
    DBEditCheckNo->setDataField(QStringLiteral("CheckNo"));
    LabelCheckNo = label("LabelCheckNo", QStringLiteral("票号："), DBEditCheckNo);
    DBEditTotalAmt = new DBAmountEdit(PanelMaster);
    DBEditTotalAmt->setObjectName(QStringLiteral("DBEditTotalAmt"));
    DBEditTotalAmt->setDataField(QStringLiteral("TotalAmt"));
    LabelTotalAmt = label("LabelTotalAmt", QStringLiteral("金额："), DBEditTotalAmt);

    // Rows of the master panel: code, date, 对外业务; counterparty, account,
    // settlement; amount, (the concrete window's), cheque number.
    QGridLayout* grid = MasterGrid();
    // Row 0, column 5 puts the checkbox after the code and date on the first row.
    grid->addWidget(DBCheckOuterFlag, 0, 5);
    // The trader and the employee share one place.
    grid->addWidget(LabelTrader, 1, 0);
    grid->addWidget(DBLkupTraderID, 1, 1);
    grid->addWidget(LabelEmp, 1, 0);
    grid->addWidget(DBLkupEmpID, 1, 1);
    grid->addWidget(LabelAccount, 1, 2);
    grid->addWidget(DBLkupAccountID, 1, 3);
    grid->addWidget(LabelSettle, 1, 4);
    grid->addWidget(DBLkupSettleID, 1, 5);
    grid->addWidget(LabelTotalAmt, 2, 0);
    grid->addWidget(DBEditTotalAmt, 2, 1);
    grid->addWidget(LabelCheckNo, 2, 4);
    grid->addWidget(DBEditCheckNo, 2, 5);
    grid->setColumnStretch(5, 1);
    // The trader pair starts visible, matching the OuterFlag of 1 that a new record gets.
    LabelEmp->hide();
    DBLkupEmpID->hide();

    // The button's parent is the window, not the panel; ArrangeControls places it beside Save.
    btnAutoSettle = new QPushButton(QStringLiteral("全部"), this);
    btnAutoSettle->setObjectName(QStringLiteral("btnAutoSettle"));
    btnAutoSettle->setAutoDefault(false);
    btnAutoSettle->hide();
}

QGridLayout* TBillTraderForm::MasterGrid() const
{
    // The static_cast relies on the panel's layout being a QGridLayout.
    return static_cast<QGridLayout*>(PanelMaster->layout());
}

void TBillTraderForm::BindLookups()
{
    TBillMultiForm::BindLookups();
    BindLookup(DBLkupEmpID, QStringLiteral("EmpID"), QStringLiteral("qryEmp"), [this] {
        // While the counterparty is locked, its picker does not open. The account and settlement
        // pickers below are not gated by the lock.
        if (!m_locked)
            SelectMasterData(QStringLiteral("T_Emp"), QStringLiteral("EmpID"), true);
    });
    BindLookup(DBLkupTraderID, QStringLiteral("TraderID"), QStringLiteral("qryTrader"), [this] {
        if (!m_locked)
            SelectMasterData(QStringLiteral("T_Trader"), QStringLiteral("TraderID"), true);
    });
    BindLookup(DBLkupAccountID, QStringLiteral("AccountID"), QStringLiteral("qryAccount"),
        [this] { SelectMasterData(QStringLiteral("T_Account"), QStringLiteral("AccountID"), true); });
    BindLookup(DBLkupSettleID, QStringLiteral("SettleID"), QStringLiteral("qrySettle"),
        [this] { SelectMasterData(QStringLiteral("T_Settle"), QStringLiteral("SettleID"), true); });
}

void TBillTraderForm::MasterOnNewRecord()
{
    TBillMultiForm::MasterOnNewRecord();
    // A new bill defaults to a trader counterparty and shows the trader boxes.
    if (Field* f = cdsMaster->field(QStringLiteral("OuterFlag")))
        f->setInt(1);
    ShowCounterparty(1);
}

void TBillTraderForm::HookMasterFields()
{
    TBillMultiForm::HookMasterFields();
    if (Field* outer = cdsMaster->field(QStringLiteral("OuterFlag"))) {
        outer->onChange = [this](Field& f) {
            const int flag = int(f.asInt());
            // Flag 1 clears EmpID and any other value clears TraderID. For example, unticking with
            // TraderID 12 clears it and shows the employee box.
            const char* other = flag == 1 ? "EmpID" : "TraderID";
            if (Field* o = cdsMaster->field(QString::fromLatin1(other)); o && !o->isNull())
                o->clear();
            ShowCounterparty(flag);
        };
    }
    if (Field* emp = cdsMaster->field(QStringLiteral("EmpID")))
        emp->onChange = [this](Field&) { EmployeeChanged(); };
    if (Field* trader = cdsMaster->field(QStringLiteral("TraderID"))) {
        trader->onChange = [this](Field& f) {
            // TraderChanged runs first, even during a load or when the trader is cleared.
            TraderChanged();
            // The copy is skipped while loading, so stored values stay, and when the trader is
            // cleared or not positive.
            if (m_loading || f.isNull() || f.asInt() <= 0)
                return;
            // The trader's department and person in charge come with it.
            DataSet* traders = ListData().query(QStringLiteral("qryTrader"));
            if (!traders)
                return;
            for (const char* name : {"DeptID", "RepID"}) {
                // Reads the qryTrader row whose KeyID is the trader. Only positive values that
                // differ are written, so a trader without a department leaves the bill's DeptID as
                // it is.
                const QVariant v = traders->lookup(QStringLiteral("KeyID"), f.value(), QString::fromLatin1(name));
                Field* target = cdsMaster->field(QString::fromLatin1(name));
                if (target && v.toLongLong() > 0 && target->value().toLongLong() != v.toLongLong())
                    target->setValue(v);
            }
        };
    }
}

void TBillTraderForm::EmployeeChanged()
{
    m_lastEmpID = intOf(cdsMaster, "EmpID");
}

void TBillTraderForm::TraderChanged()
{
    m_lastTraderID = intOf(cdsMaster, "TraderID");
}

void TBillTraderForm::LoadBill(int keyID)
{
    // m_loading brackets the base load so the trader hook copies nothing from the loaded TraderID.
    m_loading = true;
    TBillMultiForm::LoadBill(keyID);
    m_loading = false;
    // After a load, the remembered IDs are the loaded ones and the boxes follow the stored flag.
    m_lastTraderID = intOf(cdsMaster, "TraderID");
    m_lastEmpID = intOf(cdsMaster, "EmpID");
    ShowCounterparty(intOf(cdsMaster, "OuterFlag"));
}

void TBillTraderForm::ShowCounterparty(int outerFlag)
{
    m_outerFlag = outerFlag;
    // Any flag other than 1, including 0, shows the employee pair.
    const bool trader = outerFlag == 1;
    LabelTrader->setVisible(trader);
    DBLkupTraderID->setVisible(trader);
    LabelEmp->setVisible(!trader);
    DBLkupEmpID->setVisible(!trader);
}

void TBillTraderForm::LockCounterparty(bool locked)
{
    // Besides making the boxes read-only, m_locked stops their pickers in BindLookups.
    m_locked = locked;
    DBCheckOuterFlag->setEnabled(!locked);
    DBLkupTraderID->setReadOnly(locked);
    DBLkupEmpID->setReadOnly(locked);
}

QString TBillTraderForm::GetTemplateTypeName()
{
    // An inactive master yields an empty kind.
    if (!cdsMaster->isActive())
        return QString();
    auto isSet = [this](const char* name) {
        Field* f = cdsMaster->field(QString::fromLatin1(name));
        return f && !f->isNull() && f->asInt() != 0;
    };
    // With objectName "BillRInvoForm": neither ID set gives "BillRInvoForm_Null". TraderID 5 with
    // flag 1 gives "_Trad". Any set ID with flag 0 gives "_Emp", even if it is the trader that is
    // set.
    if (!isSet("EmpID") && !isSet("TraderID"))
        return objectName() + QStringLiteral("_Null");
    return objectName() + (intOf(cdsMaster, "OuterFlag") == 1 ? QStringLiteral("_Trad") : QStringLiteral("_Emp"));
}

void TBillTraderForm::ArrangeControls()
{
    TBillMultiForm::ArrangeControls();
    btnAutoSettle->adjustSize();
    // adjustSize fits the text first; the button then sits 6 pixels left of Save, on its line.
    btnAutoSettle->move(btnSave->x() - btnAutoSettle->width() - 6, btnSave->y());
}
