/*
 * Reimbursement settlement bill with two line tables: expense lines whose `Amt` sum into ReimAmt,
 * and offset lines, each referring to an advance, whose `Amt` sum into RepayAmt. TotalAmt is
 * ReimAmt less RepayAmt and is kept by handlers on those two master fields. Offset lines come only
 * from the advance selection dialog, and `m_refs`, attached to the offset lines and reloaded by
 * openSearch for every new or loaded bill, supplies each advance's amount and open balance for the
 * checks. Line amount changes reach writeSums only while HookDetailEvents has set
 * `m_lineHandlers`, so loading a bill rewrites no totals. The employee lookup is locked once
 * offset lines exist.
 */
#include "BillReimForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "AppOptions.h"
#include "BillFields.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "SeleLoanForm.h"
#include "SqlText.h"

namespace {

// One resource serves twice: the whole text is the print statement, and its "Search" section is
// the reference query that openSearch narrows to one bill.
const QString kSqlFile = QStringLiteral(":/sql/bills/BillReimForm.sql");
const QString kLineDisplay = QStringLiteral("#,##0.00");
const QString kTotalDisplay = QStringLiteral("##,0.00");
const QString kAmountEdit = QStringLiteral("0.##");

} // namespace

// Only the three totals are built read-only, because their values are computed from the lines and
// never typed.
TBillReimForm::TBillReimForm(QWidget* parent)
    : TBillTwoDetailForm(parent)
{
    setObjectName(QStringLiteral("BillReimForm"));
    setWindowTitle(QStringLiteral("报销结算"));
    resize(720, 520);
    SetMasterSQL(QStringLiteral("select * from M_Reim"));
    SetDetailTable(QStringLiteral("M_ReimSA"));
    SetDetail2Table(QStringLiteral("M_ReimSB"));
    SetPrintSQL(SqlResource(kSqlFile));

    // The reference cache follows the offset lines from the start, so every lookup of an advance
    // (advanceOf, RedBillRemovable) is keyed on the current offset rows.
    m_refs.Attach(cdsDetail2);

    auto lookup = [this](const char* name, const char* field) {
        auto* box = new DBLookupCombo(PanelMaster);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataField(QString::fromLatin1(field));
        return box;
    };
    auto amount = [this](const char* name, const char* field, const QString& hint) {
        auto* box = new DBAmountEdit(PanelMaster);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataField(QString::fromLatin1(field));
        box->setReadOnly(true);
        box->setToolTip(hint);
        return box;
    };
    DBLkupEmpID = lookup("DBLkupEmpID", "EmpID");
    DBLkupAccountID = lookup("DBLkupAccountID", "AccountID");
    DBLkupSettleID = lookup("DBLkupSettleID", "SettleID");
    DBEditCheckNo = new DBEdit(PanelMaster);
    DBEditCheckNo->setObjectName(QStringLiteral("DBEditCheckNo"));
    DBEditCheckNo->setDataField(QStringLiteral("CheckNo"));
    DBEditReimAmt = amount(
        "DBEditReimAmt", "ReimAmt", QStringLiteral("\"报销总额\"是由明细中的数据自动累加产生，您无需手工输入。"));
    DBEditRepayAmt = amount(
        "DBEditRepayAmt", "RepayAmt", QStringLiteral("\"还款总额\"是由明细中的数据自动累加产生，您无需手工输入。"));
    DBEditTotalAmt = amount("DBEditTotalAmt", "TotalAmt",
        QStringLiteral("\"实报总额\"由\"报销总额\"减去\"还款总额\"计算而来，您无需手工输入。"));

    // Rows of the master panel: code, date, cheque number; employee, account,
    // settlement; the three totals.
    LabelCheckNo = AddMasterField(0, 2, QStringLiteral("票号："), DBEditCheckNo);
    LabelEmp = AddMasterField(1, 0, QStringLiteral("报销员工："), DBLkupEmpID);
    LabelAccount = AddMasterField(1, 1, QStringLiteral("资金账户："), DBLkupAccountID);
    LabelSettle = AddMasterField(1, 2, QStringLiteral("结算方式："), DBLkupSettleID);
    LabelReimAmt = AddMasterField(2, 0, QStringLiteral("报销总额："), DBEditReimAmt);
    LabelRepayAmt = AddMasterField(2, 1, QStringLiteral("还款总额："), DBEditRepayAmt);
    LabelTotalAmt = AddMasterField(2, 2, QStringLiteral("实报总额："), DBEditTotalAmt);
    MasterGrid()->setColumnStretch(5, 1);

    // The base form's spare button is reused here as the advance selection button.
    btnMultiFun = btnMulti;
    btnMultiFun->setText(QStringLiteral("选择备用金暂支单(&M)"));
    btnMultiFun->show();
    connect(btnMultiFun, &QPushButton::clicked, this, &TBillReimForm::SelectAdvances);
}

TBillReimForm::~TBillReimForm() = default;

// Expense lines. The item picker offers only items flagged OutgoFlag=1, and the `Amt` footer
// starts empty until writeFooters fills it from ReimAmt.
void TBillReimForm::SetupDetailColumns(DBGrid*)
{
    AddRowNoColumn();
    DBGridColumn* item = AddDetailColumn(QStringLiteral("ItemName"), 100, QString(),
        [this] { SelectItem(QStringLiteral("select * from T_Item where OutgoFlag=1"), false); });
    item->setFooter(FooterKind::Text, QStringLiteral("合计"));
    item->setFooterStyle(Qt::AlignHCenter, true);
    AddDetailColumn(QStringLiteral("Brief"), 120, QStringLiteral("摘要"));
    DBGridColumn* amt = AddDetailColumn(QStringLiteral("Amt"), 80, QStringLiteral("报销金额"));
    amt->setAlignment(Qt::AlignRight);
    amt->setFooter(FooterKind::Text, QString());
    AddDetailColumn(QStringLiteral("ObjectTpName"), 100, QString(), [this] { SelectObjectTp(); });
    AddDetailColumn(QStringLiteral("ObjectName"), 100, QString(), [this] { SelectObject(); });
}

// Offset lines. The reference columns are read-only and shown from the reference cache, so `Amt`
// is the only column the user edits.
void TBillReimForm::SetupDetail2Columns(DBGrid*)
{
    AddRowNoDetail2Column();
    DBGridColumn* code = AddReadOnlyDetail2Column(QStringLiteral("RefBillCode"), 80, QStringLiteral("备用金暂支单号"));
    code->setFooter(FooterKind::Text, QStringLiteral("合计"));
    code->setFooterStyle(Qt::AlignHCenter, true);
    AddReadOnlyDetail2Column(QStringLiteral("RefBillDate"), 100, QStringLiteral("单据日期"));
    for (const auto& [name, title] :
        {std::pair {"RefAmt", "暂支金额"}, std::pair {"UsedAmt", "已还金额"}, std::pair {"UnusedAmt", "未还金额"}}) {
        DBGridColumn* c = AddReadOnlyDetail2Column(QString::fromLatin1(name), 80, QString::fromUtf8(title));
        c->setAlignment(Qt::AlignRight);
    }
    DBGridColumn* amt = AddDetail2Column(QStringLiteral("Amt"), 80, QStringLiteral("本次还款金额"));
    amt->setAlignment(Qt::AlignRight);
    amt->setFooter(FooterKind::Text, QString());
}

void TBillReimForm::BindLookups()
{
    TBillTwoDetailForm::BindLookups();
    // The employee picker does nothing while the lookup is locked, which happens once advances of
    // that employee have been chosen.
    BindLookup(DBLkupEmpID, QStringLiteral("EmpID"), QStringLiteral("qryEmp"), [this] {
        if (!DBLkupEmpID->isReadOnly())
            SelectMasterData(QStringLiteral("T_Emp"), QStringLiteral("EmpID"), true);
    });
    BindLookup(DBLkupAccountID, QStringLiteral("AccountID"), QStringLiteral("qryAccount"),
        [this] { SelectMasterData(QStringLiteral("T_Account"), QStringLiteral("AccountID"), true); });
    BindLookup(DBLkupSettleID, QStringLiteral("SettleID"), QStringLiteral("qrySettle"),
        [this] { SelectMasterData(QStringLiteral("T_Settle"), QStringLiteral("SettleID"), true); });
}

// ---------------------------------------------------------------- fields and events

void TBillReimForm::AfterMasterOpened()
{
    TBillTwoDetailForm::AfterMasterOpened();
    for (const char* name : {"ReimAmt", "RepayAmt", "TotalAmt"}) {
        if (Field* f = fieldOf(cdsMaster, name)) {
            f->setDisplayFormat(kTotalDisplay);
            f->setEditFormat(kAmountEdit);
        }
    }
    // Both line tables route typed amounts through SetAmountText, where AmountRefusal below can
    // turn down values whose totals would not fit.
    for (DataSet* lines : {cdsDetail, cdsDetail2}) {
        if (Field* amt = fieldOf(lines, "Amt")) {
            amt->setDisplayFormat(kLineDisplay);
            amt->setEditFormat(kAmountEdit);
            amt->onSetText = [this](Field& field, const QString& text) { SetAmountText(field, text); };
        }
    }
    // The handlers are guarded by `m_lineHandlers`, so field changes made while a bill is loaded
    // or filled do not start editing the master.
    if (Field* amt = fieldOf(cdsDetail, "Amt"))
        amt->onChange = [this](Field&) {
            if (m_lineHandlers)
                writeSums();
        };
    if (Field* amt = fieldOf(cdsDetail2, "Amt"))
        amt->onChange = [this](Field&) {
            if (m_lineHandlers)
                writeSums();
        };
}

void TBillReimForm::HookMasterFields()
{
    TBillTwoDetailForm::HookMasterFields();
    // What is paid out follows the two totals.
    for (const char* name : {"ReimAmt", "RepayAmt"}) {
        // Keeps TotalAmt equal to ReimAmt minus RepayAmt, for example 500 − 200 = 300.
        if (Field* f = fieldOf(cdsMaster, name))
            f->onChange = [this](Field&) {
                Field* total = fieldOf(cdsMaster, "TotalAmt");
                if (!total)
                    return;
                // Never a wrapped difference: none at all (the save says why).
                const std::optional<Money> value
                    = Money::checkedSub(moneyOf(cdsMaster, "ReimAmt"), moneyOf(cdsMaster, "RepayAmt"));
                // Writes only on a real change: when the difference fits, only if TotalAmt is null
                // or differs from it; when it overflows, only if TotalAmt still holds a value,
                // which is then cleared. Unchanged totals therefore cause no edit.
                if (!value ? !total->isNull() : total->isNull() || total->asMoney() != *value) {
                    if (value)
                        total->setMoney(*value);
                    else
                        total->clear();
                }
            };
    }
}

void TBillReimForm::HookDetailEvents()
{
    m_lineHandlers = true;
}

void TBillReimForm::UnhookDetailEvents()
{
    m_lineHandlers = false;
}

// A line with RefKeyID missing or 0 was not added by the dialog, so its insert is cancelled;
// controls are disabled around the cancel so grids do not show the passing row.
void TBillReimForm::AfterDetail2Insert()
{
    // Offset lines come from the advances chosen; one started by hand goes.
    Field* ref = fieldOf(cdsDetail2, "RefKeyID");
    if (ref && ref->asInt() != 0)
        return;
    cdsDetail2->disableControls();
    cdsDetail2->cancel();
    cdsDetail2->enableControls();
}

// ---------------------------------------------------------------- totals

void TBillReimForm::writeSums()
{
    // Each pair maps a master total to the line table it sums. Writing ReimAmt or RepayAmt fires
    // the master handlers, which then update TotalAmt as well.
    const struct {
        const char* master;
        DataSet* lines;
    } totals[] = {{"ReimAmt", cdsDetail}, {"RepayAmt", cdsDetail2}};
    for (const auto& t : totals) {
        Field* total = fieldOf(cdsMaster, t.master);
        if (!total)
            continue;
        const std::optional<Money> sum = LinesTotal(t.lines, QStringLiteral("Amt"));
        // Same change test as for TotalAmt: a sum that overflows clears the total, and an equal
        // sum writes nothing, so EditMaster is only called when a value really changes.
        if (!sum ? !total->isNull() : total->isNull() || total->asMoney() != *sum) {
            EditMaster();
            if (sum)
                total->setMoney(*sum);
            else
                total->clear();
        }
    }
    writeFooters();
}

// Footers show the stored master totals, not a fresh sum, so they stay blank while a total is null
// (for example after an overflow).
void TBillReimForm::writeFooters()
{
    const struct {
        DBGrid* grid;
        const char* master;
    } footers[] = {{DBGridDetail, "ReimAmt"}, {DBGridDetail2, "RepayAmt"}};
    for (const auto& f : footers) {
        DBGridColumn* c = f.grid->findColumn(QStringLiteral("Amt"));
        Field* total = fieldOf(cdsMaster, f.master);
        if (c)
            c->setFooter(FooterKind::Text, !total || total->isNull() ? QString() : total->asMoney().format(2));
    }
}

void TBillReimForm::RefreshCalculated()
{
    TBillTwoDetailForm::RefreshCalculated();
    writeFooters();
}

// Removing a line changes the sums without any `Amt` change event, so the totals are rebuilt here.
void TBillReimForm::AfterLineDeleted()
{
    TBillTwoDetailForm::AfterLineDeleted();
    writeSums();
}

// ---------------------------------------------------------------- new and load

void TBillReimForm::openSearch(int keyID)
{
    // Loads the cache with the advances this bill's offset lines refer to; a failure is reported
    // and leaves the cache as it is.
    const QString sql = SqlSection(kSqlFile, QStringLiteral("Search")) + QStringLiteral(" where A.KeyID=?");
    if (!m_refs.LoadSearch(sql, {keyID}))
        ShowError(QStringLiteral("读取引用单据失败。"));
}

void TBillReimForm::NewBill()
{
    // The cache is cleared before the base call, so no advance from the previous bill is found
    // while the new one is set up.
    m_refs.Clear();
    TBillTwoDetailForm::NewBill();
    openSearch(CurrentKeyID());
    DBLkupEmpID->setReadOnly(false);
    // -1 marks that no employee has been taken yet.
    m_lastEmpID = -1;
}

void TBillReimForm::LoadBill(int keyID)
{
    m_refs.Clear();
    TBillTwoDetailForm::LoadBill(keyID);
    openSearch(keyID);
    // The employee stays while the bill offsets advances of that employee.
    DBLkupEmpID->setReadOnly(cdsDetail2->isActive() && !cdsDetail2->isEmpty());
    Field* emp = fieldOf(cdsMaster, "EmpID");
    m_lastEmpID = emp && !emp->isNull() ? int(emp->asInt()) : -1;
}

// ---------------------------------------------------------------- checks

bool TBillReimForm::ValidateMaster()
{
    // Null totals become zero before the checks, so a bill with one empty line table compares
    // against 0.
    for (const char* name : {"ReimAmt", "RepayAmt"}) {
        Field* f = fieldOf(cdsMaster, name);
        if (f && f->isNull()) {
            EditMaster();
            f->setMoney(Money());
        }
    }
    auto missing = [this](const char* name) {
        Field* f = fieldOf(cdsMaster, name);
        return !f || f->isNull() || f->asInt() == 0;
    };
    if (missing("AccountID")) {
        ShowInfo(QStringLiteral("\"收款账户\"不可为空。"));
        DBLkupAccountID->setFocus();
        return false;
    }
    if (missing("EmpID")) {
        ShowInfo(QStringLiteral("\"报销员工\"不可为空。"));
        return false;
    }
    // Pending master edits are posted before the base checks run.
    if (cdsMaster->isEditing())
        cdsMaster->post();
    return TBillTwoDetailForm::ValidateMaster();
}

const RefLineInfo* TBillReimForm::advanceOf(int row) const
{
    Field* ref = fieldOf(cdsDetail2, "RefKeyID");
    // Advances are cached under their key alone, with 0 as the second part; the result is nullptr
    // when the field is missing or the advance was not loaded.
    return ref ? m_refs.Find({ref->valueAt(row).toLongLong(), 0}) : nullptr;
}

bool TBillReimForm::ValidateBill()
{
    const bool noExpenses = !cdsDetail->isActive() || cdsDetail->isEmpty();
    const bool noOffsets = !cdsDetail2->isActive() || cdsDetail2->isEmpty();
    if (noExpenses && noOffsets) {
        ShowInfo(QStringLiteral("至少有一个明细表必须有记录。"));
        return false;
    }
    // Builds a message such as 第3行"… from the line's RowNo and the rest of the text.
    auto lineText = [](Field* rowNo, int r, const QString& rest) {
        return QStringLiteral("第") + rowNo->valueAt(r).toString() + QStringLiteral("行\"") + rest;
    };
    if (!noExpenses) {
        Field* rowNo = fieldOf(cdsDetail, "RowNo");
        Field* item = fieldOf(cdsDetail, "ItemID");
        Field* amt = fieldOf(cdsDetail, "Amt");
        for (int r = 0; r < cdsDetail->recordCount(); ++r) {
            if (item->valueAt(r).isNull() || item->valueAt(r).toLongLong() == 0) {
                // Falls back to a fixed caption when no user-defined item name is set.
                const QString itemName = UDNames.Item.isEmpty() ? QStringLiteral("收支明细") : UDNames.Item;
                ShowInfo(lineText(rowNo, r, itemName + QStringLiteral("\"为空，不能保存。")));
                return false;
            }
            if (Money::fromVariant(amt->storageValueAt(r)).isZero()) {
                ShowInfo(lineText(rowNo, r, QStringLiteral("报销金额\"为0，不能保存。")));
                return false;
            }
        }
        const std::optional<Money> sum = LinesTotal(cdsDetail, QStringLiteral("Amt"));
        if (!sum) {
            ShowInfo(TotalTooLargeText(AmountCaption(*amt)));
            return false;
        }
        if (moneyOf(cdsMaster, "ReimAmt") != *sum) {
            ShowInfo(QStringLiteral("\"报销总额\"与明细中的\"报销金额\"合计不一致，不能保存。"));
            return false;
        }
    }
    if (noOffsets)
        return true;
    Field* rowNo = fieldOf(cdsDetail2, "RowNo");
    Field* amt = fieldOf(cdsDetail2, "Amt");
    for (int r = 0; r < cdsDetail2->recordCount(); ++r) {
        const Money a = Money::fromVariant(amt->storageValueAt(r));
        if (a.isZero()) {
            ShowInfo(lineText(rowNo, r, QStringLiteral("还款金额\"为0，不能保存。")));
            return false;
        }
        // An advance that is not in the cache counts as amount 0 and open 0, so any nonzero line
        // against it fails one of the two size checks below.
        const RefLineInfo* advance = advanceOf(r);
        const Money lent = advance ? advance->refAmt : Money();
        // Signs must agree: against an advance of 1000, a line of −100 is refused.
        if (!lent.isZero() && (a.raw() > 0) != (lent.raw() > 0)) {
            ShowInfo(lineText(
                rowNo, r, QStringLiteral("借款金额\"和\"本次还款金额\"一个为正，一个为负，这样不允许，不能保存。")));
            return false;
        }
        const Money open = advance ? advance->unusedAmt : Money();
        // A positive line cannot exceed what is still open: with 300 open, 400 is refused.
        if (a.raw() > 0 && a > open) {
            ShowInfo(lineText(rowNo, r, QStringLiteral("本次还款金额\"大于\"借款金额\"，不能保存。")));
            return false;
        }
        // Negative lines are compared by absolute value: with −50 open, −100 is refused.
        if (a.raw() < 0 && open.abs() < a.abs()) {
            ShowInfo(lineText(rowNo, r, QStringLiteral("本次还款金额\"的绝对值大于\"借款金额\"的绝对值，不能保存。")));
            return false;
        }
    }
    const std::optional<Money> sum = LinesTotal(cdsDetail2, QStringLiteral("Amt"));
    if (!sum) {
        ShowInfo(TotalTooLargeText(AmountCaption(*amt)));
        return false;
    }
    if (moneyOf(cdsMaster, "RepayAmt") != *sum) {
        ShowInfo(QStringLiteral("\"还款总额\"与明细中的\"本次还款金额\"合计不一致，不能保存。"));
        return false;
    }
    // The paid-out total must also fit, even when both line sums do.
    if (!Money::checkedSub(moneyOf(cdsMaster, "ReimAmt"), *sum)) {
        ShowInfo(TotalTooLargeText(LabelTotalAmt->text().chopped(1)));
        return false;
    }
    return true;
}

// After the base checks, only an `Amt` of either line table is tested further: both table totals,
// with this value in place, and their difference must fit.
QString TBillReimForm::AmountRefusal(const Field& field, Money value)
{
    QString refusal = TBillTwoDetailForm::AmountRefusal(field, value);
    if (!refusal.isEmpty() || field.name().compare(QStringLiteral("Amt"), Qt::CaseInsensitive) != 0)
        return refusal;
    // What is paid out is the expenses less the advances offset: it must fit too.
    const bool expense = field.dataSet() == cdsDetail;
    if (!expense && field.dataSet() != cdsDetail2)
        return refusal;
    // For an expense line, the new value changes ReimAmt and RepayAmt is summed as stored; for an
    // offset line it is the other way round.
    const std::optional<Money> reim = expense ? TotalWith(field, value) : LinesTotal(cdsDetail, QStringLiteral("Amt"));
    const std::optional<Money> repay
        = expense ? LinesTotal(cdsDetail2, QStringLiteral("Amt")) : TotalWith(field, value);
    if (!reim || !repay || !Money::checkedSub(*reim, *repay))
        return TotalTooLargeText(AmountCaption(field));
    return refusal;
}

// ---------------------------------------------------------------- choosing advances

void TBillReimForm::SelectAdvances()
{
    Field* emp = fieldOf(cdsMaster, "EmpID");
    if (!emp || emp->isNull() || emp->asInt() == 0) {
        ShowInfo(QStringLiteral("请首先选择\"报销员工\"，再选择单据。"));
        return;
    }
    // A non-empty refusal from the base form blocks the dialog and is shown as is.
    const QString refusal = SelectionRefusal();
    if (!refusal.isEmpty()) {
        ShowInfo(refusal);
        return;
    }
    // The offset lines must be open and able to return to browse mode before rows can be appended.
    if (!cdsDetail2->isActive() || !cdsDetail2->checkBrowseMode())
        return;
    // The lines the dialog adds carry their advance; the handler that drops a
    // line started by hand stays out of the way meanwhile.
    const auto afterInsert = cdsDetail2->afterInsert;
    // Cleared so that rows the dialog appends, which have RefKeyID set, do not pass through the
    // drop check during their insert. It is restored below whether or not the dialog was
    // confirmed.
    cdsDetail2->afterInsert = nullptr;
    TSeleLoanForm dialog(this);
    // The dialog must be built before PrepareSelection hands it the master and the current offset
    // lines.
    dialog.FormCreate();
    dialog.PrepareSelection(cdsMaster, cdsDetail2);
    // Each ticked advance contributes its KeyID and TotalAmt. The result is the first appended
    // row, or −1 when the dialog was cancelled or nothing was added.
    const int firstAdded = dialog.Execute()
        ? m_refs.AppendChosen(dialog, cdsDetail2, QStringLiteral("KeyID"), QStringLiteral("TotalAmt"))
        : -1;
    cdsDetail2->afterInsert = afterInsert;
    if (firstAdded < 0)
        return;
    // The employee stays with the advances chosen; the amounts are typed next.
    DBLkupEmpID->setReadOnly(true);
    // Focus moves to the `Amt` cell of the first new line, the only value left to type.
    cdsDetail2->setRow(firstAdded);
    DBGridDetail2->setFocus();
    const int col = DBGridDetail2->columnIndex(QStringLiteral("Amt"));
    if (col >= 0)
        DBGridDetail2->setCurrentIndex(DBGridDetail2->model()->index(firstAdded, col));
}

// ---------------------------------------------------------------- printing and state

void TBillReimForm::FillPrintVariables()
{
    TBillTwoDetailForm::FillPrintVariables();
    // Each total is handed to the print parameters under its caption.
    SetAmountParams(QStringLiteral("报销总额"), QStringLiteral("ReimAmt"));
    SetAmountParams(QStringLiteral("还款总额"), QStringLiteral("RepayAmt"));
    SetAmountParams(QStringLiteral("实报总额"), QStringLiteral("TotalAmt"));
}

void TBillReimForm::UpdateStateDisplay()
{
    TBillTwoDetailForm::UpdateStateDisplay();
    // Resizes the button to fit its text after the base updates the state.
    btnMultiFun->adjustSize();
}

bool TBillReimForm::DeleteBill()
{
    // Only saved bills are checked. A new bill has no stored red amounts that other bills could
    // have used.
    if (!IsNewBill() && !m_refs.RedBillRemovable(cdsMaster, cdsDetail2)) {
        ShowInfo(QStringLiteral("当前红字单据冲回的金额已被其他单据使用，不可以删除。"));
        return false;
    }
    return TBillTwoDetailForm::DeleteBill();
}

bool TBillReimForm::VoidBill()
{
    // Same rule as for deleting, with its own message.
    if (!IsNewBill() && !m_refs.RedBillRemovable(cdsMaster, cdsDetail2)) {
        ShowInfo(QStringLiteral("当前红字单据冲回的金额已被其他单据使用，不可以作废。"));
        return false;
    }
    return TBillTwoDetailForm::VoidBill();
}
