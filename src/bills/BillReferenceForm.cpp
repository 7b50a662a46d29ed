/*
 * Runs a bill whose lines settle open amounts on other bills. Lines enter only through the
 * selection dialog: SelectLines opens it, and AppendSelected hands its choice to m_refs. m_refs
 * also looks up each line's referenced and open amounts, which CheckLines and AutoSettle measure
 * Amt against. While m_lineHandlers is set, each Amt change rewrites the master TotalAmt through
 * WriteTotalFromLines. The counterparty is the trader when OuterFlag is set and the employee
 * otherwise; it is locked once the bill is saved, and switching OuterFlag clears the lines.
 */
#include "BillReferenceForm.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <limits>

#include "BillFields.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "ListDM.h"
#include "MWStdFun.h"
#include "SeleBaseForm.h"

namespace {

const QString kAmountDisplay = QStringLiteral("#,##0.00");
const QString kAmountEdit = QStringLiteral("0.##");
const QString kTraderLocked = QStringLiteral("单据一旦保存，往来单位不可以再改变。");
const QString kEmpLocked = QStringLiteral("单据一旦保存，员工不可以再改变。");

} // namespace

// m_refs is built from the words' line keys and attached to the lines set. TotalAmt is read-only
// because WriteTotalFromLines derives it from the lines.
TBillReferenceForm::TBillReferenceForm(const RefWords& words, QWidget* parent)
    : TBillTraderForm(parent)
    , m_words(words)
    , m_refs(words.lineKeys)
{
    m_refs.Attach(cdsDetail);
    DBEditTotalAmt->setReadOnly(true);

    btnMultiFun = btnMulti;
    btnMultiFun->setText(m_words.selectCaption);
    btnMultiFun->show();
    connect(btnMultiFun, &QPushButton::clicked, this, &TBillReferenceForm::SelectLines);

    btnAutoSettle->setText(m_words.autoSettle);
    btnAutoSettle->show();
    connect(btnAutoSettle, &QPushButton::clicked, this, &TBillReferenceForm::AutoSettle);

    // A saved bill's counterparty answers an attempt to change it.
    for (DBLookupCombo* box : {DBLkupTraderID, DBLkupEmpID}) {
        // Both the combo and its ellipsis button are filtered, since either one can open a choice
        // of counterparty.
        box->comboBox()->installEventFilter(this);
        box->ellipsisButton()->installEventFilter(this);
    }
}

TBillReferenceForm::~TBillReferenceForm() = default;

// ---------------------------------------------------------------- columns and fields

void TBillReferenceForm::SetupDetailColumns(DBGrid*)
{
    AddRowNoColumn();
    DBGridColumn* code = AddReadOnlyColumn(QStringLiteral("RefBillCode"), 100, QStringLiteral("引用单号"));
    code->setFooter(FooterKind::Text, QStringLiteral("合计"));
    code->setFooterStyle(Qt::AlignHCenter, true);
    AddReadOnlyColumn(QStringLiteral("ItemName"), 80, QString());
    // The three read-only amount columns take their titles from the words, so a payment and a
    // collection can share this layout.
    const std::pair<const char*, QString> amounts[]
        = {{"RefAmt", m_words.refAmtTitle}, {"UsedAmt", m_words.usedTitle}, {"UnusedAmt", m_words.unusedTitle}};
    for (const auto& [name, title] : amounts)
        AddReadOnlyColumn(QString::fromLatin1(name), 80, title)->setAlignment(Qt::AlignRight);
    // Amt is the only editable column. Its footer starts empty and is filled by RefreshCalculated
    // with the formatted TotalAmt.
    DBGridColumn* amt = AddDetailColumn(QStringLiteral("Amt"), 90, m_words.amtTitle);
    amt->setAlignment(Qt::AlignRight);
    amt->setFooter(FooterKind::Text, QString());
    amt->setFooterStyle(Qt::AlignRight, false);
}

void TBillReferenceForm::AfterMasterOpened()
{
    TBillTraderForm::AfterMasterOpened();
    if (Field* total = fieldOf(cdsMaster, "TotalAmt")) {
        total->setDisplayFormat(QStringLiteral("##,0.00"));
        total->setEditFormat(kAmountEdit);
    }
    for (const char* name : {"RefAmt", "UsedAmt", "UnusedAmt"}) {
        if (Field* f = fieldOf(cdsDetail, name))
            f->setDisplayFormat(QStringLiteral("##,0.00"));
    }
    if (Field* amt = fieldOf(cdsDetail, "Amt")) {
        amt->setDisplayFormat(kAmountDisplay);
        amt->setEditFormat(kAmountEdit);
        // Typed amounts go through SetAmountText, so a refused or out-of-range text never reaches
        // the field.
        amt->onSetText = [this](Field& field, const QString& text) { SetAmountText(field, text); };
        // The per-line total rewrite is skipped while m_lineHandlers is false, which lets bulk
        // edits write the total once at their end.
        amt->onChange = [this](Field&) {
            if (m_lineHandlers)
                WriteTotalFromLines();
        };
    }
}

void TBillReferenceForm::HookDetailEvents()
{
    m_lineHandlers = true;
}

void TBillReferenceForm::UnhookDetailEvents()
{
    m_lineHandlers = false;
}

void TBillReferenceForm::HookMasterFields()
{
    TBillTraderForm::HookMasterFields();
    if (Field* outer = fieldOf(cdsMaster, "OuterFlag")) {
        // The earlier handler is captured by value and chained, so the base reaction to OuterFlag
        // still runs, after the check here.
        std::function<void(Field&)> previous = outer->onChange;
        outer->onChange = [this, previous](Field& f) { outerFlagChanged(f, previous); };
    }
}

void TBillReferenceForm::outerFlagChanged(Field& f, const std::function<void(Field&)>& previous)
{
    // setInt below fires onChange again; this flag stops that nested call from asking a second
    // time.
    if (m_restoringOuter)
        return;
    // The question is asked only for a user change on a bill that already has lines. During
    // loading, or with no lines, the flag changes silently.
    if (!m_loading && cdsDetail->isActive() && !cdsDetail->isEmpty()) {
        if (AskYesNo(QStringLiteral("改变\"对外业务\"性质，将清空所有明细记录，是否继续？")) != MsgButton::Yes) {
            // On refusal the field goes back to m_outerShown, the previous handler is not run and
            // the shown counterparty is restored.
            m_restoringOuter = true;
            f.setInt(m_outerShown);
            m_restoringOuter = false;
            ShowCounterparty(m_outerShown);
            return;
        }
        // The lines are cleared with the line handlers off so the total is not rewritten once per
        // line. It is then written once from the empty set.
        UnhookDetailEvents();
        ClearDetails();
        HookDetailEvents();
        WriteTotalFromLines();
    }
    if (previous)
        previous(f);
    // m_outerShown follows only accepted changes, so it always holds the value to restore.
    m_outerShown = int(f.asInt());
}

// ---------------------------------------------------------------- lines

void TBillReferenceForm::AfterDetailInsert()
{
    TBillTraderForm::AfterDetailInsert();
    // AppendSelected and SelectLines set m_appending, so the lines they insert survive this check.
    if (m_appending || cdsDetail->state() != DataSetState::Insert)
        return;
    // Lines come from the selection dialog only: one typed in refers to nothing.
    Field* ref = fieldOf(cdsDetail, "RefKeyID");
    if (!ref || ref->asInt() == 0)
        cdsDetail->cancel();
}

void TBillReferenceForm::AfterLineDeleted()
{
    TBillTraderForm::AfterLineDeleted();
    // A deleted line changes the sum, so the total and its footer are brought up to date.
    WriteTotalFromLines();
}

void TBillReferenceForm::WriteTotalFromLines()
{
    Field* total = fieldOf(cdsMaster, "TotalAmt");
    if (!total)
        return;
    // Lines beyond the range leave no total (the save says why), never a wrapped one.
    const std::optional<Money> sum = LinesTotal(cdsDetail, QStringLiteral("Amt"));
    // The master is put into edit only when the stored total differs from the lines. For example,
    // total 100.00 with lines summing to 120.00 gets 120.00; a null sum clears a filled total;
    // equal values leave the master untouched.
    if (!sum ? !total->isNull() : total->isNull() || total->asMoney() != *sum) {
        EditMaster();
        if (sum)
            total->setMoney(*sum);
        else
            total->clear();
    }
    // This runs even when nothing was written, so the Amt footer always matches TotalAmt.
    RefreshCalculated();
}

void TBillReferenceForm::RefreshCalculated()
{
    TBillTraderForm::RefreshCalculated();
    if (DBGridColumn* c = DBGridDetail->findColumn(QStringLiteral("Amt"))) {
        Field* total = fieldOf(cdsMaster, "TotalAmt");
        // A null TotalAmt (lines beyond the range) shows an empty footer rather than a number.
        c->setFooter(FooterKind::Text, !total || total->isNull() ? QString() : total->asMoney().format(2));
    }
}

bool TBillReferenceForm::CanSelect()
{
    return true;
}

int TBillReferenceForm::CounterpartyKey() const
{
    // When the OuterFlag field is missing, IsExternal counts the bill as external, so the trader
    // key is used.
    return IsExternal() ? intOf(cdsMaster, "TraderID") : intOf(cdsMaster, "EmpID");
}

bool TBillReferenceForm::IsExternal() const
{
    Field* outer = fieldOf(cdsMaster, "OuterFlag");
    return !outer || outer->asInt() != 0;
}

void TBillReferenceForm::SelectLines()
{
    // The preconditions are checked in order: open master, CanSelect, a chosen counterparty, then
    // an editable bill. Each failure after the first explains itself.
    if (!cdsMaster->isActive() || !CanSelect())
        return;
    if (CounterpartyKey() <= 0) {
        ShowInfo(IsExternal() ? QStringLiteral("请首先选择往来单位，再选择单据。")
                              : QStringLiteral("请首先选择员工，再选择单据。"));
        return;
    }
    if (!CanEditBill()) {
        ShowInfo(SelectionRefusal());
        return;
    }
    // m_appending stays set for the whole dialog so that AfterDetailInsert keeps the lines it
    // inserts.
    m_appending = true;
    std::unique_ptr<TSeleBaseForm> dialog(CreateSelection());
    dialog->PrepareSelection(cdsMaster, cdsDetail);
    if (dialog->Execute())
        AppendSelected(dialog.get());
    m_appending = false;
}

void TBillReferenceForm::AppendSelected(TSeleBaseForm* dialog)
{
    // The flag is saved and restored rather than cleared, so this works both inside SelectLines
    // and when called on its own.
    const bool appending = m_appending;
    m_appending = true;
    // If a pending line cannot be posted, nothing is added.
    if (!cdsDetail->checkBrowseMode()) {
        m_appending = appending;
        return;
    }
    const bool hooked = m_lineHandlers;
    m_lineHandlers = false;
    // The chosen lines are written with the line handlers off, so Amt changes made while appending
    // do not trigger WriteTotalFromLines. AppendChosen returning zero or more counts as an
    // addition.
    const bool added = m_refs.AppendChosen(*dialog, cdsDetail, m_words.candidateKeys, m_words.candidateAmt) >= 0;
    m_lineHandlers = hooked;
    m_appending = appending;
    if (added || !cdsDetail->isEmpty()) {
        // Focus moves to the current line's Amt cell whenever there are lines to edit.
        DBGridDetail->setFocus();
        const int col = DBGridDetail->columnIndex(QStringLiteral("Amt"));
        if (col >= 0 && cdsDetail->row() >= 0)
            DBGridDetail->setCurrentIndex(DBGridDetail->model()->index(cdsDetail->row(), col));
    }
}

void TBillReferenceForm::AutoSettle()
{
    if (!CanEditBill() || !cdsDetail->isActive() || cdsDetail->isEmpty())
        return;
    if (!cdsDetail->checkBrowseMode())
        return;
    Field* amt = fieldOf(cdsDetail, "Amt");
    // What is open on several bills may add up beyond the range of amounts:
    // then nothing is settled.
    const QStringList keys = m_refs.LineKeys();
    Field* ref = cdsDetail->field(keys.value(0));
    Field* sec = keys.size() > 1 ? cdsDetail->field(keys[1]) : nullptr;
    // Each line adds its open amount, or its current Amt when it has no reference info. The sum is
    // kept in a 128-bit integer so that it cannot wrap. For example, two open amounts near the
    // int64 maximum exceed it, and the warning comes before any line is changed.
    __int128 sum = 0;
    for (int r = 0; ref && r < cdsDetail->recordCount(); ++r) {
        const RefLineInfo* info = m_refs.Find({ref->valueAt(r).toLongLong(), sec ? sec->valueAt(r).toLongLong() : 0});
        sum += info ? info->unusedAmt.raw() : Money::fromVariant(amt->storageValueAt(r)).raw();
    }
    if (sum > std::numeric_limits<int64_t>::max() || sum < std::numeric_limits<int64_t>::min()) {
        ShowWarning(TotalTooLargeText(AmountCaption(*amt)));
        return;
    }
    // With the line handlers off, each changed line is posted on its own and the total is written
    // once at the end. The cursor row is restored afterwards.
    const bool hooked = m_lineHandlers;
    m_lineHandlers = false;
    const int at = cdsDetail->row();
    cdsDetail->disableControls();
    for (bool more = cdsDetail->first(); more && !cdsDetail->eof(); more = cdsDetail->next()) {
        const RefLineInfo* info = RefOfLine();
        // Lines with no reference info keep their amount.
        if (!info)
            continue;
        // Only lines whose Amt differs are edited and posted.
        if (amt->isNull() || amt->asMoney() != info->unusedAmt) {
            amt->setMoney(info->unusedAmt);
            cdsDetail->post();
        }
    }
    cdsDetail->setRow(at);
    cdsDetail->enableControls();
    m_lineHandlers = hooked;
    WriteTotalFromLines();
}

// ---------------------------------------------------------------- loading and saving

void TBillReferenceForm::loadSearch()
{
    // The reference info is read for the current bill key, using m_searchSQL narrowed to that
    // KeyID. A failure shows an error and leaves m_refs as it is.
    if (!m_refs.LoadSearch(m_searchSQL + QStringLiteral(" where A.KeyID=?"), {CurrentKeyID()}))
        ShowError(QStringLiteral("读取引用单据失败。"));
}

void TBillReferenceForm::NewBill()
{
    // The references are cleared before the base NewBill, so lines of the new bill never see the
    // old bill's info.
    m_refs.Clear();
    TBillTraderForm::NewBill();
    loadSearch();
    LockCounterparty(false);
    // Remembering -1 for both makes any real choice count as a change in TraderChanged and
    // EmployeeChanged.
    RememberCounterparty(-1, -1);
    m_outerShown = intOf(cdsMaster, "OuterFlag");
}

void TBillReferenceForm::LoadBill(int keyID)
{
    m_refs.Clear();
    TBillTraderForm::LoadBill(keyID);
    loadSearch();
    LockCounterparty(true);
    // A loaded bill is locked, and its ids are remembered so that re-writing the same counterparty
    // does not open the selection.
    RememberCounterparty(intOf(cdsMaster, "TraderID"), intOf(cdsMaster, "EmpID"));
    m_outerShown = intOf(cdsMaster, "OuterFlag");
    if (DBGridDetail->columnCount() > 0 && cdsDetail->row() >= 0)
        DBGridDetail->setCurrentIndex(DBGridDetail->model()->index(cdsDetail->row(), 0));
}

void TBillReferenceForm::AfterBillSaved()
{
    TBillTraderForm::AfterBillSaved();
    // What the lines show is read again with the bill's own amounts in it.
    loadSearch();
    // A bill that was new when saved is now locked as well.
    LockCounterparty(true);
}

void TBillReferenceForm::UpdateStateDisplay()
{
    TBillTraderForm::UpdateStateDisplay();
    btnAutoSettle->setEnabled(CanEditBill());
    btnMultiFun->setEnabled(CanEditBill());
}

void TBillReferenceForm::TraderChanged()
{
    // The comparison is made before the base handler runs, against the id remembered by
    // RememberCounterparty.
    const bool differs = intOf(cdsMaster, "TraderID") != LastTraderID();
    TBillTraderForm::TraderChanged();
    if (differs)
        counterpartyChosen(true);
}

void TBillReferenceForm::EmployeeChanged()
{
    const bool differs = intOf(cdsMaster, "EmpID") != LastEmpID();
    TBillTraderForm::EmployeeChanged();
    // A change of employee opens the selection only when the words allow it; the payment window
    // turns this off.
    if (differs && m_words.employeeOpensSelection)
        counterpartyChosen(false);
}

void TBillReferenceForm::counterpartyChosen(bool trader)
{
    // No selection opens while loading, on a locked counterparty, when SelectsOnCounterparty
    // declines, or when no positive key was chosen.
    if (m_loading || CounterpartyLocked() || !SelectsOnCounterparty())
        return;
    if (intOf(cdsMaster, trader ? "TraderID" : "EmpID") <= 0)
        return;
    // Once the choice is written, not from inside the writing of the field.
    QTimer::singleShot(0, this, [this] {
        // The state is checked again because it may have changed before the timer fires.
        if (cdsMaster->isActive() && !CounterpartyLocked())
            SelectLines();
    });
}

bool TBillReferenceForm::eventFilter(QObject* o, QEvent* e)
{
    // A mouse press, F4 or Alt+Down are the ways to open the combo or its ellipsis.
    const bool attempt = e->type() == QEvent::MouseButtonPress
        || (e->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4
                || (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down
                    && static_cast<QKeyEvent*>(e)->modifiers() & Qt::AltModifier)));
    // On a saved, locked bill the attempt is swallowed and answered with a message. Any other
    // event goes on to the base filter.
    if (attempt && CounterpartyLocked() && !IsNewBill()) {
        for (DBLookupCombo* box : {DBLkupTraderID, DBLkupEmpID}) {
            if (o == box->comboBox() || o == box->ellipsisButton()) {
                ShowInfo(box == DBLkupTraderID ? kTraderLocked : kEmpLocked);
                return true;
            }
        }
    }
    return TBillTraderForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- checks

bool TBillReferenceForm::CheckLines()
{
    Field* rowNo = fieldOf(cdsDetail, "RowNo");
    Field* amt = fieldOf(cdsDetail, "Amt");
    const QString amtName = m_words.amtTitle;
    const QString refName = [this] {
        DBGridColumn* c = DBGridDetail->findColumn(QStringLiteral("RefAmt"));
        return c ? c->title() : m_words.refAmtTitle;
    }();
    QString problem;
    const int at = cdsDetail->row();
    cdsDetail->disableControls();
    // The checks stop at the first bad line and leave the cursor there, so the grid shows it; the
    // row is restored only when every line passes.
    for (bool more = cdsDetail->first(); more && !cdsDetail->eof(); more = cdsDetail->next()) {
        const QString r = QStringLiteral("第") + rowNo->asString() + QStringLiteral("行\"");
        const Money a = amt->asMoney();
        const RefLineInfo* info = RefOfLine();
        const Money ref = info ? info->refAmt : Money();
        const Money open = info ? info->unusedAmt : Money();
        // The rules are tried in order. For example, with RefAmt 100 and UnusedAmt 40, an Amt of
        // 50 fails the third rule. With RefAmt -100 and UnusedAmt -20, an Amt of -30 fails the
        // fourth. A line with no reference info has an open amount of 0, so any positive Amt
        // fails.
        if (a.isZero())
            problem = r + amtName + QStringLiteral("\"为0，不能保存。");
        else if (!ref.isZero() && (a.raw() > 0) != (ref.raw() > 0))
            problem = r + refName + QStringLiteral("\"和\"") + amtName
                + QStringLiteral("\"一个为正，一个为负，这样不允许，不能保存。");
        else if (a.raw() > 0 && a > open)
            problem = r + amtName + QStringLiteral("\"大于\"") + m_words.unusedTitle + QStringLiteral("\"，不能保存。");
        else if (a.raw() < 0 && open.abs() < a.abs())
            problem = r + amtName + QStringLiteral("\"的绝对值大于\"") + m_words.unusedTitle
                + QStringLiteral("\"的绝对值，不能保存。");
        if (!problem.isEmpty())
            break;
    }
    if (problem.isEmpty())
        cdsDetail->setRow(at);
    cdsDetail->enableControls();
    if (!problem.isEmpty()) {
        ShowInfo(problem);
        return false;
    }
    // After the lines pass, the sum must lie within the range and must equal TotalAmt. A missing
    // TotalAmt field fails the equality check.
    const std::optional<Money> sum = LinesTotal(cdsDetail, QStringLiteral("Amt"));
    if (!sum) {
        ShowInfo(TotalTooLargeText(amtName));
        return false;
    }
    Field* total = fieldOf(cdsMaster, "TotalAmt");
    if (!total || total->asMoney() != *sum) {
        ShowInfo(QStringLiteral("\"") + m_words.totalName + QStringLiteral("\"与明细中的\"") + amtName
            + QStringLiteral("\"合计不一致，不能保存。"));
        return false;
    }
    return true;
}

bool TBillReferenceForm::CheckCounterpartyForAudit()
{
    // Audit needs the counterparty that OuterFlag selects: the trader when it is set, the employee
    // otherwise.
    if (CounterpartyKey() > 0)
        return true;
    ShowInfo(IsExternal() ? QStringLiteral("当\"对外业务\"复选框被选中时，\"往来单位\"不可以为空值。")
                          : QStringLiteral("当\"对外业务\"复选框未被选中时，\"员工\"不可以为空值。"));
    return false;
}

bool TBillReferenceForm::BeforeAudit()
{
    return CheckCounterpartyForAudit();
}

bool TBillReferenceForm::RedLinesReleasable(const QString& action)
{
    // A new bill always passes. For a saved bill, m_refs decides whether the amounts reversed by
    // this red bill are still free to be released.
    if (IsNewBill() || m_refs.RedBillRemovable(cdsMaster, cdsDetail))
        return true;
    ShowInfo(QStringLiteral("当前红字单据冲回的金额已被其他单据使用，不可以") + action + QStringLiteral("。"));
    return false;
}

bool TBillReferenceForm::DeleteBill()
{
    // The base delete runs only after the release check passes.
    return RedLinesReleasable(QStringLiteral("删除")) && TBillTraderForm::DeleteBill();
}

bool TBillReferenceForm::VoidBill()
{
    // The base void runs only after the release check passes.
    return RedLinesReleasable(QStringLiteral("作废")) && TBillTraderForm::VoidBill();
}
