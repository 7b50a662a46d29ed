/*
 * Extends the trader bill form into an invoice form whose lines carry an amount and an on-the-spot
 * part, with the master holding both totals, a term in days and a due date. Line handlers,
 * switched by m_lineHandlers through HookDetailEvents and UnhookDetailEvents, rewrite master
 * totals and grid footers; bulk line edits switch them off and call writeTotal afterwards. Term
 * and due date update each other under m_syncingDue so neither handler re-enters the other.
 * ValidateMaster and ValidateBill recheck totals against the lines with overflow checks. A
 * multi-function button applies a template, saves one or edits its schedule depending on the
 * bill's state.
 */
#include "BillInvoiceForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>

#include "AppOptions.h"
#include "BillFields.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DbServer.h"
#include "DataSetModel.h"
#include "DbError.h"
#include "FindTrading.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWInput.h"
#include "MWStdFun.h"
#include "Report.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "WindowRegistry.h"

namespace {

// Sections FollowUp, TradingChooser, TemplateMaster, TemplateLines, BillTypeOfTable,
// LastTemplateCode and LastTemplateCodePg are read from this resource.
const QString kSqlFile = QStringLiteral(":/sql/bills/BillInvoiceForm.sql");
// Amounts display grouped with two decimals and edit ungrouped with up to two, e.g. 1234.5 shows
// as 1,234.50 and edits as 1234.5.
const QString kAmountDisplay = QStringLiteral("#,##0.00");
const QString kAmountEdit = QStringLiteral("0.##");

} // namespace

// The dates a date box takes (DateEntryError): a due date stays within them.
const QDate TBillInvoiceForm::kFirstDueDate(1900, 1, 1);
const QDate TBillInvoiceForm::kLastDueDate(9999, 12, 31);

// Accepts a term only if the bill date moved by that many days stays between the two limits; the
// bounds are day differences from the bill date, so the lower one is negative, and a bill dated on
// kLastDueDate accepts no positive term. An invalid bill date rejects every term.
bool TBillInvoiceForm::TermFits(const QDate& billDate, qint64 days)
{
    return billDate.isValid() && days >= billDate.daysTo(kFirstDueDate) && days <= billDate.daysTo(kLastDueDate);
}

// Builds the message from the same bounds TermFits uses, each shown as a grouped whole number
// through Money::fromYuan(n).format(0), and names the due-date box by its caption without the
// final character.
QString TBillInvoiceForm::TermRefusal(const QDate& billDate) const
{
    auto grouped = [](qint64 n) { return Money::fromYuan(n).format(0); };
    return QStringLiteral("\"账期\"必须是%1至%2之间的整数，\"%3\"才在%4至%5之间。")
        .arg(grouped(billDate.daysTo(kFirstDueDate)), grouped(billDate.daysTo(kLastDueDate)),
            m_words.dueDateCaption.chopped(1), kFirstDueDate.toString(Qt::ISODate), kLastDueDate.toString(Qt::ISODate));
}

// Adds the done total, the term with its unit and the due date to rows 2 and 3 of the master grid,
// and makes both totals read-only because the line handlers write them.
TBillInvoiceForm::TBillInvoiceForm(const Words& words, QWidget* parent)
    : TBillTraderForm(parent)
    , m_words(words)
{
    LabelTotalAmt->setText(m_words.totalCaption);
    DBEditTotalAmt->setReadOnly(true);
    DBEditTotalDoneAmt = new DBAmountEdit(PanelMaster);
    DBEditTotalDoneAmt->setObjectName(QStringLiteral("DBEditTotalDoneAmt"));
    DBEditTotalDoneAmt->setDataField(QStringLiteral("TotalDoneAmt"));
    DBEditTotalDoneAmt->setReadOnly(true);
    LabelTotalDoneAmt = new QLabel(m_words.doneCaption, PanelMaster);
    LabelTotalDoneAmt->setObjectName(QStringLiteral("LabelTotalDoneAmt"));
    LabelTotalDoneAmt->setBuddy(DBEditTotalDoneAmt);
    DBEditDueDay = new DBEdit(PanelMaster);
    DBEditDueDay->setObjectName(QStringLiteral("DBEditDueDay"));
    DBEditDueDay->setDataField(QStringLiteral("DueDay"));
    LabelDueDay = new QLabel(QStringLiteral("账期："), PanelMaster);
    LabelDueDay->setObjectName(QStringLiteral("LabelDueDay"));
    LabelDueDay->setBuddy(DBEditDueDay);
    LabelDueDayUnit = new QLabel(QStringLiteral("天"), PanelMaster);
    LabelDueDayUnit->setObjectName(QStringLiteral("LabelDueDayUnit"));
    DBEditDueDate = new DBDateEdit(PanelMaster);
    DBEditDueDate->setObjectName(QStringLiteral("DBEditDueDate"));
    DBEditDueDate->setDataField(QStringLiteral("DueDate"));
    LabelDueDate = new QLabel(m_words.dueDateCaption, PanelMaster);
    LabelDueDate->setObjectName(QStringLiteral("LabelDueDate"));
    LabelDueDate->setBuddy(DBEditDueDate);

    // The term's box and its unit share the label column's neighbour.
    auto* term = new QWidget(PanelMaster);
    term->setObjectName(QStringLiteral("PanelDueDay"));
    auto* termRow = new QHBoxLayout(term);
    termRow->setContentsMargins(0, 0, 0, 0);
    termRow->setSpacing(4);
    // The term box and its unit are reparented into one row widget so they occupy a single grid
    // cell together.
    DBEditDueDay->setParent(term);
    LabelDueDayUnit->setParent(term);
    termRow->addWidget(DBEditDueDay, 1);
    termRow->addWidget(LabelDueDayUnit);

    QGridLayout* grid = MasterGrid();
    grid->addWidget(LabelTotalDoneAmt, 2, 2);
    grid->addWidget(DBEditTotalDoneAmt, 2, 3);
    grid->addWidget(LabelDueDay, 3, 0);
    grid->addWidget(term, 3, 1);
    grid->addWidget(LabelDueDate, 3, 2);
    grid->addWidget(DBEditDueDate, 3, 3);

    // Reuses the base form's btnMulti as the multi-function button; UpdateStateDisplay sets its
    // caption.
    btnMultiFun = btnMulti;
    btnMultiFun->show();
    connect(btnMultiFun, &QPushButton::clicked, this, &TBillInvoiceForm::MultiFunExecute);

    btnAutoSettle->setText(m_words.autoSettle);
    btnAutoSettle->show();
    connect(btnAutoSettle, &QPushButton::clicked, this, &TBillInvoiceForm::AutoSettle);

    // The boxes whose meaning is not obvious explain themselves when entered
    // (the lookup box's focus lands on its inner editor).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving to nothing or to a widget outside this form is ignored, so other windows'
        // focus changes show no tip here.
        if (!now || !isAncestorOf(now))
            return;
        if (now == DBEditDueDay)
            ShowTip(QStringLiteral("操作提示：\"账期\"的默认值可以在账套选项中设置。"));
        else if (now == DBEditTotalAmt)
            ShowTip(m_words.totalTip);
        else if (now == DBEditTotalDoneAmt)
            ShowTip(m_words.doneTip);
        else if (now == DBLkupAccountID || DBLkupAccountID->isAncestorOf(now))
            ShowTip(m_words.accountTip);
    });
}

// The grid argument is unused; columns go through the form's helpers. The item and both object
// columns open pickers, and the two amount columns start with blank footers that writeFooters
// fills.
void TBillInvoiceForm::SetupDetailColumns(DBGrid*)
{
    AddRowNoColumn();
    DBGridColumn* item = AddDetailColumn(QStringLiteral("ItemName"), 80, QString(),
        [this] { SelectItem(m_words.itemStatement, m_words.itemDefaultBrief); });
    item->setFooter(FooterKind::Text, QStringLiteral("合计"));
    item->setFooterStyle(Qt::AlignHCenter, true);
    AddDetailColumn(QStringLiteral("Brief"), 100, QStringLiteral("摘要"));
    for (const auto& [name, title] : {std::pair {"Amt", m_words.amtTitle}, std::pair {"DoneAmt", m_words.doneTitle}}) {
        DBGridColumn* c = AddDetailColumn(QString::fromLatin1(name), 80, title);
        c->setAlignment(Qt::AlignRight);
        c->setFooter(FooterKind::Text, QString());
    }
    AddDetailColumn(QStringLiteral("ObjectTpName"), 80, QString(), [this] { SelectObjectTp(); });
    AddDetailColumn(QStringLiteral("ObjectName"), 80, QString(), [this] { SelectObject(); });
}

// ---------------------------------------------------------------- fields and events

void TBillInvoiceForm::AfterMasterOpened()
{
    // Formats are set only on fields that exist in open sets, since fieldOf returns null for a
    // closed set or a missing field.
    TBillTraderForm::AfterMasterOpened();
    for (const char* name : {"TotalAmt", "TotalDoneAmt"}) {
        if (Field* f = fieldOf(cdsMaster, name)) {
            f->setDisplayFormat(kAmountDisplay);
            f->setEditFormat(kAmountEdit);
        }
    }
    for (const char* name : {"Amt", "DoneAmt", "FnshAmt"}) {
        if (Field* f = fieldOf(cdsDetail, name)) {
            f->setDisplayFormat(kAmountDisplay);
            f->setEditFormat(kAmountEdit);
            // Typed text for all three line amounts goes through SetAmountText, so they are parsed
            // the same way.
            f->onSetText = [this](Field& field, const QString& text) { SetAmountText(field, text); };
        }
    }
    // The total updates run only while m_lineHandlers is set, so bulk edits that unhook first do
    // not rewrite the totals row by row.
    if (Field* amt = fieldOf(cdsDetail, "Amt"))
        amt->onChange = [this](Field&) {
            if (m_lineHandlers)
                writeTotal("TotalAmt", "Amt");
        };
    if (Field* done = fieldOf(cdsDetail, "DoneAmt"))
        done->onChange = [this](Field&) {
            if (m_lineHandlers)
                writeTotal("TotalDoneAmt", "DoneAmt");
        };
}

void TBillInvoiceForm::HookDetailEvents()
{
    // Hooking only sets the flag; the handlers stay installed from AfterMasterOpened and test it.
    m_lineHandlers = true;
}

void TBillInvoiceForm::UnhookDetailEvents()
{
    m_lineHandlers = false;
}

void TBillInvoiceForm::HookMasterFields()
{
    TBillTraderForm::HookMasterFields();
    // Term and due date follow each other; each leaves the other's handler out
    // while it writes.
    if (Field* day = fieldOf(cdsMaster, "DueDay")) {
        day->onChange = [this](Field& f) {
            if (m_syncingDue)
                return;
            // With no valid bill date, or a cleared term, the due date is left as it is.
            const QDate bill = fieldOf(cdsMaster, "BillDate")->asDate();
            if (!bill.isValid() || f.isNull())
                return;
            Field* due = fieldOf(cdsMaster, "DueDate");
            m_syncingDue = true;
            // A term of 30 gives a due date 30 days after the bill date; a negative term in range
            // is accepted here and left for ValidateMaster.
            if (TermFits(bill, f.asInt())) {
                due->setDate(bill.addDays(f.asInt()));
            } else {
                // A due date no date box takes: the term goes back to the one
                // the due date gives, and a post that asked for it stops.
                ShowWarning(TermRefusal(bill));
                if (due->asDate().isValid())
                    f.setInt(bill.daysTo(due->asDate()));
                else
                    f.clear();
                cdsMaster->refusePost();
            }
            // Reset on both paths, so the next user edit syncs again.
            m_syncingDue = false;
        };
    }
    if (Field* due = fieldOf(cdsMaster, "DueDate")) {
        due->onChange = [this](Field& f) {
            if (m_syncingDue)
                return;
            const QDate bill = fieldOf(cdsMaster, "BillDate")->asDate();
            if (!bill.isValid() || !f.asDate().isValid())
                return;
            m_syncingDue = true;
            // Writes the signed day difference, so a due date before the bill date gives a
            // negative term.
            fieldOf(cdsMaster, "DueDay")->setInt(bill.daysTo(f.asDate()));
            m_syncingDue = false;
        };
    }
}

void TBillInvoiceForm::MasterOnNewRecord()
{
    TBillTraderForm::MasterOnNewRecord();
    // TradTempFlag starts at 0, which LoadBill and UpdateStateDisplay read as a bill that is not a
    // template.
    if (Field* f = fieldOf(cdsMaster, "TradTempFlag"))
        f->setInt(0);
    const QDate bill = fieldOf(cdsMaster, "BillDate")->asDate();
    // Bill type 30 reads the PInvoDueDay option and any other type RInvoDueDay; the clamp below
    // cuts a default that would pass kLastDueDate down to exactly the days remaining.
    int days = FundOptions().GetInt(m_words.billType == 30 ? Opt::PInvoDueDay : Opt::RInvoDueDay);
    // The default term never takes the due date past the dates there are.
    if (bill.isValid())
        days = int(std::clamp<qint64>(days, bill.daysTo(kFirstDueDate), bill.daysTo(kLastDueDate)));
    // Both fields are written under m_syncingDue, so neither handler recomputes the other or warns
    // about the default.
    m_syncingDue = true;
    fieldOf(cdsMaster, "DueDay")->setInt(days);
    fieldOf(cdsMaster, "DueDate")->setDate(bill.addDays(days));
    m_syncingDue = false;
}

void TBillInvoiceForm::NewBill()
{
    TBillTraderForm::NewBill();
    // A new bill always starts with the counterparty unlocked.
    LockCounterparty(false);
}

void TBillInvoiceForm::LoadBill(int keyID)
{
    TBillTraderForm::LoadBill(keyID);
    // A loaded bill with TradTempFlag above 0 locks the counterparty, any other unlocks it; the
    // first test guards against fieldOf returning null.
    LockCounterparty(fieldOf(cdsMaster, "TradTempFlag") && fieldOf(cdsMaster, "TradTempFlag")->asInt() > 0);
}

// ---------------------------------------------------------------- totals

void TBillInvoiceForm::writeTotal(const char* masterField, const char* lineField)
{
    // Without the master total field nothing is written and the footers stay as they are.
    Field* total = fieldOf(cdsMaster, masterField);
    if (!total)
        return;
    // Lines beyond the range leave no total (the save says why), never a wrapped one.
    const std::optional<Money> sum = LinesTotal(cdsDetail, QString::fromLatin1(lineField));
    // Writes only on a change: with no sum only a non-null total is cleared, with a sum a null or
    // different total is set; a total of 100.00 against lines summing 100.00 leaves the master
    // untouched and out of edit mode.
    if (!sum ? !total->isNull() : total->isNull() || total->asMoney() != *sum) {
        EditMaster();
        if (sum)
            total->setMoney(*sum);
        else
            total->clear();
    }
    // Footers are refreshed even when the total did not change.
    writeFooters();
}

void TBillInvoiceForm::writeFooters()
{
    // Each footer shows its master total with two decimals, or stays blank when the total is null
    // or missing, so footers follow the master and not the lines directly.
    for (const auto& [line, master] : {std::pair {"Amt", "TotalAmt"}, std::pair {"DoneAmt", "TotalDoneAmt"}}) {
        DBGridColumn* c = DBGridDetail->findColumn(QString::fromLatin1(line));
        Field* f = fieldOf(cdsMaster, master);
        if (c)
            c->setFooter(FooterKind::Text, !f || f->isNull() ? QString() : f->asMoney().format(2));
    }
}

void TBillInvoiceForm::RefreshCalculated()
{
    TBillTraderForm::RefreshCalculated();
    // Footers are rewritten after the base recomputes, so they show any master totals the base
    // changed.
    writeFooters();
}

void TBillInvoiceForm::AfterLineDeleted()
{
    TBillTraderForm::AfterLineDeleted();
    // A deleted line changes no field, so no onChange handler runs; both totals are recomputed
    // here.
    writeTotal("TotalAmt", "Amt");
    writeTotal("TotalDoneAmt", "DoneAmt");
}

QString TBillInvoiceForm::AmountRefusal(const Field& field, Money value)
{
    // A base refusal wins, and only amounts in the line set get the extra check.
    QString refusal = TBillTraderForm::AmountRefusal(field, value);
    if (!refusal.isEmpty() || field.dataSet() != cdsDetail)
        return refusal;
    // What stays owed (the total less the on-the-spot total) must fit too:
    // the receivables are made from it.
    const bool isAmt = field.name().compare(QStringLiteral("Amt"), Qt::CaseInsensitive) == 0;
    const bool isDone = field.name().compare(QStringLiteral("DoneAmt"), Qt::CaseInsensitive) == 0;
    if (!isAmt && !isDone)
        return refusal;
    // The edited column's sum uses the proposed value through TotalWith, the other column its
    // current total; the Amt sum less the DoneAmt sum must then come out of Money::checkedSub, and
    // a sum out of range refuses as well.
    const std::optional<Money> amt = isAmt ? TotalWith(field, value) : LinesTotal(cdsDetail, QStringLiteral("Amt"));
    const std::optional<Money> done
        = isDone ? TotalWith(field, value) : LinesTotal(cdsDetail, QStringLiteral("DoneAmt"));
    if (!amt || !done || !Money::checkedSub(*amt, *done))
        return TotalTooLargeText(AmountCaption(field));
    return refusal;
}

void TBillInvoiceForm::AutoSettle()
{
    // Does nothing when the bill cannot be edited or has no lines.
    if (!CanEditBill() || !cdsDetail->isActive() || cdsDetail->isEmpty())
        return;
    // Received in full, the on-the-spot total is the bill's total.
    if (!LinesTotal(cdsDetail, QStringLiteral("Amt"))) {
        ShowWarning(TotalTooLargeText(m_words.amtTitle));
        return;
    }
    // Handlers are off during the loop so each posted row does not rewrite the total; a single
    // writeTotal follows.
    UnhookDetailEvents();
    Field* amt = fieldOf(cdsDetail, "Amt");
    Field* done = fieldOf(cdsDetail, "DoneAmt");
    // The current row is remembered and restored so the grid cursor does not end on the last line.
    const int at = cdsDetail->row();
    cdsDetail->disableControls();
    for (bool more = cdsDetail->first(); more && !cdsDetail->eof(); more = cdsDetail->next()) {
        // Lines already equal are not posted: Amt 200 with DoneAmt 200 is skipped, while DoneAmt
        // null or 50 becomes 200.
        if (done->isNull() || done->asMoney() != amt->asMoney()) {
            done->setMoney(amt->asMoney());
            cdsDetail->post();
        }
    }
    cdsDetail->setRow(at);
    cdsDetail->enableControls();
    HookDetailEvents();
    // Only the done total is rewritten; the loop leaves the Amt values and their total unchanged.
    writeTotal("TotalDoneAmt", "DoneAmt");
    RefreshCalculated();
}

// ---------------------------------------------------------------- checks

bool TBillInvoiceForm::CheckCounterparty(bool focus)
{
    // Equal totals mean nothing is owed and no party is needed, e.g. TotalAmt 500 with
    // TotalDoneAmt 500 passes without a trader.
    if (moneyOf(cdsMaster, "TotalDoneAmt") == moneyOf(cdsMaster, "TotalAmt"))
        return true;
    const QString owed = QStringLiteral("本单\"") + LabelTotalAmt->text() + QStringLiteral("\"与\"")
        + LabelTotalDoneAmt->text() + QStringLiteral("\"不等，说明有欠款存在，");
    Field* outer = fieldOf(cdsMaster, "OuterFlag");
    // A missing OuterFlag field counts as external, so TraderID is the one required.
    const int flag = outer ? int(outer->asInt()) : 1;
    Field* party = fieldOf(cdsMaster, flag == 0 ? "EmpID" : "TraderID");
    // A party ID of 0 counts as empty, just like null.
    if (party && !party->isNull() && party->asInt() != 0)
        return true;
    ShowInfo(owed + (flag == 0 ? QStringLiteral("\"员工\"不可为空。") : QStringLiteral("\"往来单位\"不可为空。")));
    // BeforeAudit passes false, so focus moves only on the save path.
    if (focus)
        (flag == 0 ? DBLkupEmpID : DBLkupTraderID)->setFocus();
    return false;
}

bool TBillInvoiceForm::ValidateMaster()
{
    Field* billDate = fieldOf(cdsMaster, "BillDate");
    Field* dueDate = fieldOf(cdsMaster, "DueDate");
    // Dates are compared only when both are valid; a missing date passes this check.
    if (billDate && dueDate && billDate->asDate().isValid() && dueDate->asDate().isValid()
        && billDate->asDate() > dueDate->asDate()) {
        ShowInfo(
            QStringLiteral("\"") + m_words.dueDateCaption.chopped(1) + QStringLiteral("\"不可以小于\"单据日期\"。"));
        DBEditDueDate->setFocus();
        return false;
    }
    Field* done = fieldOf(cdsMaster, "TotalDoneAmt");
    // A null done total becomes 0 first, so the account check and the later comparison with line
    // sums see 0.
    if (done && done->isNull()) {
        EditMaster();
        done->setMoney(Money());
    }
    Field* account = fieldOf(cdsMaster, "AccountID");
    // An account is required only when the done total is nonzero; zero with no account passes.
    if (done && !done->asMoney().isZero() && (!account || account->isNull() || account->asInt() == 0)) {
        ShowInfo(QStringLiteral("当\"") + m_words.doneCaption.chopped(1) + QStringLiteral("\"不为0时，\"")
            + m_words.doneAccountName + QStringLiteral("\"不可为空。"));
        return false;
    }
    if (!CheckCounterparty(true))
        return false;
    Field* day = fieldOf(cdsMaster, "DueDay");
    if (day && day->asInt() < 0) {
        ShowInfo(QStringLiteral("本单\"") + LabelTotalAmt->text() + QStringLiteral("\"与\"") + LabelTotalDoneAmt->text()
            + QStringLiteral("\"不等，说明有欠款存在，\"账期\"不能为负数。"));
        return false;
    }
    // A pending master edit, including a 0 written above, is posted before the base checks.
    if (cdsMaster->isEditing())
        cdsMaster->post();
    return TBillTraderForm::ValidateMaster();
}

bool TBillInvoiceForm::ValidateBill()
{
    // A bill needs at least one line to be saved.
    if (!cdsDetail->isActive() || cdsDetail->isEmpty()) {
        ShowInfo(QStringLiteral("明细表中没有记录，不能保存。"));
        return false;
    }
    const QString amtName = m_words.amtTitle;
    const QString doneName = m_words.doneTitle;
    const QString doneAmtName = m_words.doneAmtName;
    // The handler state is saved and restored rather than forced on, so a caller that had unhooked
    // stays unhooked.
    const bool hooked = m_lineHandlers;
    m_lineHandlers = false; // the checks may write a missing 0 into DoneAmt
    Field* rowNo = fieldOf(cdsDetail, "RowNo");
    Field* item = fieldOf(cdsDetail, "ItemID");
    Field* amt = fieldOf(cdsDetail, "Amt");
    Field* done = fieldOf(cdsDetail, "DoneAmt");
    QString problem;
    cdsDetail->disableControls();
    // Stops at the first problem: the branches that break leave at once, the others are caught by
    // the problem test in the condition.
    for (bool more = cdsDetail->first(); more && !cdsDetail->eof() && problem.isEmpty(); more = cdsDetail->next()) {
        const QString r = QStringLiteral("第") + rowNo->asString() + QStringLiteral("行\"");
        if (item->isNull() || item->asInt() == 0) {
            problem = r + (UDNames.Item.isEmpty() ? QStringLiteral("收支明细") : UDNames.Item)
                + QStringLiteral("\"为空，不能保存。");
            break;
        }
        const Money a = amt->asMoney();
        if (a.isZero()) {
            problem = r + amtName + QStringLiteral("\"为0，不能保存。");
            break;
        }
        // A null DoneAmt becomes 0 and is posted so the line totals below include it.
        if (done->isNull()) {
            done->setMoney(Money());
            cdsDetail->post();
        }
        const Money d = done->asMoney();
        // Signs must match unless DoneAmt is 0; for a positive amount DoneAmt may not exceed it
        // (Amt 100 with 120 refused), for a negative amount its magnitude may not exceed the
        // amount's (Amt -100 with -120 refused, -80 passes).
        if (!d.isZero() && ((a.raw() > 0) != (d.raw() > 0)))
            problem = r + amtName + QStringLiteral("\"和\"") + doneAmtName
                + QStringLiteral("\"一个为正，一个为负，这样不允许，不能保存。");
        else if (a.raw() > 0 && a < d)
            problem = r + amtName + QStringLiteral("\"小于\"") + doneName + QStringLiteral("\"，不能保存。");
        else if (a.raw() < 0 && d.abs() > a.abs())
            problem = r + amtName + QStringLiteral("\"的绝对值小于\"") + doneAmtName
                + QStringLiteral("\"的绝对值，不能保存。");
    }
    // Controls and handler state are restored before any message, whether the loop ended early or
    // not.
    cdsDetail->enableControls();
    m_lineHandlers = hooked;
    if (!problem.isEmpty()) {
        ShowInfo(problem);
        return false;
    }
    const QString total = m_words.totalCaption.chopped(1);
    const QString doneTotal = m_words.doneCaption.chopped(1);
    // Sums are recomputed from the lines instead of taken from the master, then compared with the
    // stored totals.
    const std::optional<Money> amtSum = LinesTotal(cdsDetail, QStringLiteral("Amt"));
    const std::optional<Money> doneSum = LinesTotal(cdsDetail, QStringLiteral("DoneAmt"));
    // Totals beyond the range of amounts, or an owed part beyond it, are not saved.
    if (!amtSum || !doneSum || !Money::checkedSub(*amtSum, *doneSum)) {
        // Names the Amt title when its sum overflowed, otherwise the done title, also when only
        // the difference fails.
        ShowInfo(TotalTooLargeText(!amtSum ? amtName : doneName));
        return false;
    }
    // A master total that disagrees with its line sum blocks the save, e.g. TotalAmt 100 against
    // lines summing 90.
    if (moneyOf(cdsMaster, "TotalAmt") != *amtSum) {
        ShowInfo(QStringLiteral("\"") + total + QStringLiteral("\"与明细中的\"") + amtName
            + QStringLiteral("\"合计不一致，不能保存。"));
        return false;
    }
    if (moneyOf(cdsMaster, "TotalDoneAmt") != *doneSum) {
        ShowInfo(QStringLiteral("\"") + doneTotal + QStringLiteral("\"与明细中的\"") + doneAmtName
            + QStringLiteral("\"合计不一致，不能保存。"));
        return false;
    }
    return true;
}

bool TBillInvoiceForm::BeforeAudit()
{
    // Auditing rechecks only the counterparty rule, without moving focus.
    return CheckCounterparty(false);
}

bool TBillInvoiceForm::GetFollowUpInfo(QString& message)
{
    message.clear();
    // The statement is built regardless, but is run only when followUpTable is set; any positive
    // count of rows referring to the current key counts as a follow-up.
    const QString sql = FillPlaceholders(
        SqlSection(kSqlFile, QStringLiteral("FollowUp")), {QStringLiteral("##Table"), m_words.followUpTable});
    if (m_words.followUpTable.isEmpty() || QueryCount(sql, {CurrentKeyID()}) <= 0)
        return false;
    message = QStringLiteral("当前单据已被后续的\"") + m_words.followUpBill + QStringLiteral("\"引用");
    return true;
}

// ---------------------------------------------------------------- printing and state

void TBillInvoiceForm::FillPrintVariables()
{
    TBillTraderForm::FillPrintVariables();
    // Report parameters are named by the captions without their last character, so templates must
    // use those names.
    const QString total = m_words.totalCaption.chopped(1);
    const QString done = m_words.doneCaption.chopped(1);
    SetAmountParams(total, QStringLiteral("TotalAmt"));
    SetAmountParams(done, QStringLiteral("TotalDoneAmt"));
    if (rpt::ReportParameter* p = GridppReportPrint->findParameter(m_words.dueDateCaption.chopped(1))) {
        Field* due = fieldOf(cdsMaster, "DueDate");
        // An invalid or missing due date leaves the parameter unset here.
        if (due && due->asDate().isValid())
            p->setAsDate(due->asDate());
    }
}

void TBillInvoiceForm::UpdateStateDisplay()
{
    TBillTraderForm::UpdateStateDisplay();
    // Auto-settle is enabled exactly when the bill is editable.
    btnAutoSettle->setEnabled(CanEditBill());
    Field* templ = fieldOf(cdsMaster, "TradTempFlag");
    // The caption mirrors the three branches of MultiFunExecute: new bill, template bill, other
    // saved bill.
    if (IsNewBill())
        btnMultiFun->setText(QStringLiteral("选用模板(&M)"));
    else if (templ && templ->asInt() > 0)
        btnMultiFun->setText(QStringLiteral("编辑时间表(&M)"));
    else
        btnMultiFun->setText(QStringLiteral("存为模板(&M)"));
    // Resized after the caption change so each text fits.
    btnMultiFun->adjustSize();
}

// ---------------------------------------------------------------- periodic-transaction templates

QString TBillInvoiceForm::invoiceSection(const char* name, const QString& table) const
{
    // Fills only ##Table; BillTypeOfTable is called with an empty table and takes the upper-cased
    // name as a bound parameter.
    return FillPlaceholders(SqlSection(kSqlFile, QString::fromLatin1(name)), {QStringLiteral("##Table"), table});
}

void TBillInvoiceForm::MultiFunExecute()
{
    // New bill: apply a template. Saved bill with TradTempFlag above 0: edit its schedule by
    // TradingID. Any other: save it as a template.
    if (IsNewBill()) {
        UseTemplate();
        return;
    }
    Field* templ = fieldOf(cdsMaster, "TradTempFlag");
    if (templ && templ->asInt() > 0) {
        Field* trading = fieldOf(cdsMaster, "TradingID");
        EditSchedule(trading ? int(trading->asInt()) : 0);
    } else {
        SaveAsTemplate();
    }
    // Refreshes the caption, since both branches may have reloaded or changed the bill.
    UpdateStateDisplay();
}

void TBillInvoiceForm::UseTemplate()
{
    // The chooser statement is filled with this master table and the bill type from m_words.
    const QString statement = FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("TradingChooser")),
        {QStringLiteral("##Table"), MasterTableName(), QStringLiteral("##BillTypeID"),
            QString::number(m_words.billType)});
    TFindTradingForm chooser(this);
    // Cancelling the chooser leaves the current bill untouched.
    if (!chooser.ChooseTrading(statement))
        return;
    // KeyID becomes the trading key, RefKeyID the template bill read below, and NextDate the new
    // bill's date.
    DataSet* chosen = chooser.list();
    FillFromTemplate(int(chosen->field(QStringLiteral("KeyID"))->asInt()),
        int(chosen->field(QStringLiteral("RefKeyID"))->asInt()), chosen->field(QStringLiteral("NextDate"))->asDate());
}

bool TBillInvoiceForm::FillFromTemplate(int tradingKey, int templateKey, const QDate& nextDate)
{
    DataSet bill;
    // Both template queries run before anything is discarded, so a missing template or a failed
    // line query keeps the current bill.
    if (!bill.open(invoiceSection("TemplateMaster", MasterTableName()), {templateKey}) || bill.isEmpty())
        return false;
    DataSet lines;
    if (!lines.open(invoiceSection("TemplateLines", cdsDetail->tableName()), {templateKey}))
        return false;
    // Whatever was typed goes: the bill starts afresh from the template.
    CancelBill();
    NewBill();
    // An invalid NextDate falls back to the date the fresh bill already has.
    const QDate date = nextDate.isValid() ? nextDate : fieldOf(cdsMaster, "BillDate")->asDate();
    EditMaster();
    fieldOf(cdsMaster, "BillDate")->setDate(date);
    // The bill code is drawn for the chosen date rather than copied.
    fieldOf(cdsMaster, "BillCode")->setString(DrawBillCode(date));
    for (const char* name : {"Remark", "OuterFlag", "TotalAmt", "TotalDoneAmt"})
        fieldOf(cdsMaster, name)->setValue(bill.field(QString::fromLatin1(name))->value());
    // These IDs are copied only when positive, leaving the fresh bill's own values for zero or
    // null.
    for (const char* name : {"TraderID", "EmpID", "AccountID", "SettleID", "DeptID", "RepID"}) {
        Field* from = bill.field(QString::fromLatin1(name));
        if (from && from->asInt() > 0)
            fieldOf(cdsMaster, name)->setValue(from->value());
    }
    const qint64 term = bill.field(QStringLiteral("DueDay"))->asInt();
    // A template term of 30 gives the date plus 30; a term outside the limits gives the bill date
    // itself. DueDay is then derived by the DueDate handler, since m_syncingDue is clear here.
    fieldOf(cdsMaster, "DueDate")->setDate(TermFits(date, term) ? date.addDays(term) : date);
    fieldOf(cdsMaster, "TradingID")->setInt(tradingKey);
    // Shows the trader or employee box for the copied OuterFlag.
    ShowCounterparty(int(fieldOf(cdsMaster, "OuterFlag")->asInt()));

    // Lines are appended with handlers off, so the totals copied from the template master are not
    // recomputed row by row.
    UnhookDetailEvents();
    ClearDetails();
    int highest = 0;
    cdsDetail->disableControls();
    for (bool more = lines.first(); more && !lines.eof(); more = lines.next()) {
        cdsDetail->append();
        for (const char* name : {"SecID", "RowNo", "ItemID", "Brief", "Amt", "DoneAmt", "UDDate", "UDNum", "UDMemo"})
            fieldOf(cdsDetail, name)->setValue(lines.field(QString::fromLatin1(name))->value());
        for (const char* name : {"ObjectTpID", "ObjectID"}) {
            Field* from = lines.field(QString::fromLatin1(name));
            if (from && from->asInt() > 0)
                fieldOf(cdsDetail, name)->setValue(from->value());
        }
        // FnshAmt restarts at 0 on every copied line.
        fieldOf(cdsDetail, "FnshAmt")->setInt(0);
        cdsDetail->post();
        // Tracks the largest copied SecID for the call below.
        highest = std::max(highest, int(lines.field(QStringLiteral("SecID"))->asInt()));
    }
    // Puts the cursor on the first line before the grid is redrawn.
    cdsDetail->first();
    cdsDetail->enableControls();
    // Lines added later must not take an identity a template line has.
    KeepSecIDsAbove(highest);
    HookDetailEvents();
    RefreshCalculated();
    UpdateStateDisplay();
    return true;
}

bool TBillInvoiceForm::SaveAsTemplate()
{
    // Stops if ConfirmLeaveBill is declined.
    if (!ConfirmLeaveBill())
        return false;
    // A cancelled or empty name aborts before anything is written.
    QString name;
    if (!InputText(QStringLiteral("输入模板名称"), QStringLiteral("输入模板名称："), QString(), name, false, 200)
        || name.isEmpty())
        return false;
    // The bill type is looked up by the upper-cased master table name; 0 means no match and stops
    // the save.
    const int billType
        = QueryValue(invoiceSection("BillTypeOfTable", QString()), {MasterTableName().toUpper()}).toInt();
    if (billType == 0) {
        ShowError(QStringLiteral("Bill Type Not Find"));
        return false;
    }
    int templateKey = 0;
    int tradingKey = 0;
    QString tradingCode;
    // Both keys and the trading code are drawn before the batch; a DbError from any of them aborts
    // with its message.
    try {
        templateKey = NewKeyID(MasterTableName());
        tradingKey = NewKeyID(QStringLiteral("Z_Trading"));
        tradingCode = NewListCode(QStringLiteral("Z_Trading"));
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
    // Postgres has its own statement for the last template code.
    const QString last = QueryValue(invoiceSection(IsPostgres(LinkData().UserDB()) ? "LastTemplateCodePg" : "LastTemplateCode",
                                        MasterTableName()))
                             .toString();
    // The next number is the last code's final four characters plus one: last 模板-0041 gives
    // 模板-0042, and none gives 模板-0001.
    const int next = last.isEmpty() ? 1 : last.right(4).toInt() + 1;
    QString templateCode = QStringLiteral("模板-") + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
    // From 10000 on, four digits are used up, so the user types a code of up to 30 characters and
    // cancelling aborts.
    if (next >= 10000) {
        ShowInfo(QStringLiteral("模板自动编码空间已用完，请手工输入编码。"));
        if (!InputText(
                QStringLiteral("输入模板编码"), QStringLiteral("输入模板编码："), QString(), templateCode, false, 30))
            return false;
    }
    // The save batch is the part of the print statement between the two marker comments; an empty
    // part fails the save below.
    const QString section
        = GetSQLSection(PrintSQL(), QStringLiteral("--SaveTemplate001"), QStringLiteral("--SaveTemplate002"));
    // Numbers go in as decimal text, and codes, the name and the date through QuotedStr.
    const QString sql = FillPlaceholders(section,
        {QStringLiteral("##BillKeyID"), QString::number(templateKey), QStringLiteral("##BillCode"),
            QuotedStr(templateCode), QStringLiteral("##CurrKeyID"), QString::number(CurrentKeyID()),
            QStringLiteral("##TradingKeyID"), QString::number(tradingKey), QStringLiteral("##BillTypeID"),
            QString::number(billType), QStringLiteral("##TradingCode"), QuotedStr(tradingCode),
            QStringLiteral("##TradingName"), QuotedStr(name), QStringLiteral("##CurrencyID"),
            QString::number(GetCurrencyID()), QStringLiteral("##LastDate"),
            QuotedStr(fieldOf(cdsMaster, "BillDate")->asDate().toString(Qt::ISODate))});
    QSqlDatabase db = LinkData().UserDB();
    // Transaction, batch and commit short-circuit in order, and any failure rolls back.
    const bool ok = !section.trimmed().isEmpty() && db.transaction() && ExecSQLBatch(db, sql) && db.commit();
    if (!ok) {
        db.rollback();
        ShowInfo(QStringLiteral("交易模板保存不成功，请再试一次。"));
        return false;
    }
    // Reloads the bill so the form shows what the batch wrote.
    LoadBill(CurrentKeyID());
    ShowInfo(QStringLiteral("交易模板保存成功，本单被认作所存模板的第一笔单据。\r\n随后请设置定期交易时间参数。\r\n"
                            "查看与修改模板，请通过“基础资料”-“定期交易清单”菜单项来操作。"));
    // The schedule editor opens for the new trading key straight away.
    EditSchedule(tradingKey);
    return true;
}

void TBillInvoiceForm::EditSchedule(int tradingKey)
{
    // A key of 0 or less, as when a template bill has no TradingID field, opens nothing.
    if (tradingKey > 0)
        WindowRegistry::runModal(QStringLiteral("TListTradingEditForm"), this, {{QStringLiteral("KeyID"), tradingKey}});
}
