/*
 * Builds the shared collection/payment window on the reference form, taking every table name and
 * caption from the Words given to the constructor. TotalAmt, Discount and FactAmt are tied
 * together by master field handlers guarded by m_syncing. A change to the total or the discount
 * recomputes the actual amount, and a typed actual amount moves the total for a prepayment or the
 * discount for a settlement. BillKind 0 is a settlement that needs lines and 1 is a prepayment
 * that must have none; switching to 1 clears the lines and resets the discount and the prepayment
 * flag. The prepayment balance label is read again when a bill is loaded or created, when the
 * trader changes, and after an audit or its reversal.
 */
#include "BillSettleForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "BillFields.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "Report.h"
#include "SeleBaseForm.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/BillSettleForm.sql");

// A discount shown and typed as a percentage: 0.95 is "95".
QString percentText(const Field& f)
{
    if (f.isNull())
        return QString();
    // Twelve significant digits hide the binary remainder of the product, so 0.95 shows as "95"
    // and 1 shows as "100"; a null field shows empty.
    return QString::number(f.asDouble() * 100, 'g', 12);
}

// What is actually received (paid) for `total` at `discount`, to the cent with
// halves to even, rounded once; nullopt when the product lies beyond the range
// of amounts. The discount is a decimal of at most eight places (a percentage
// typed with up to six), so it is taken as that decimal and multiplied exactly:
// rounding the product to the ten-thousandth first would round twice (0.23 at
// 6.5% is 0.01495, not 0.0150 then 0.02), and a binary double would turn an
// exact half (0.45 at 10%) into a hair above it.
std::optional<Money> discounted(Money total, double discount)
{
    constexpr double kRatioScale = 1e8;
    // The ratio is taken in units of 1e-8: for 0.95 that is 95,000,000. The bound keeps the value
    // inside the 64-bit range before llround, and a NaN or infinite discount yields nullopt.
    const double scaledRatio = discount * kRatioScale;
    if (!std::isfinite(scaledRatio) || std::fabs(scaledRatio) > 9e18)
        return std::nullopt;
    const __int128 ratio = std::llround(scaledRatio);
    // raw ten-thousandths × 1e-8 ratio units = 1e-12 yuan; a cent is 1e10 of those.
    constexpr __int128 kCent = 10'000'000'000;
    // The product can reach about 9.2e18 × 9e18 ≈ 8.3e37, which still fits the 128-bit range of
    // about 1.7e38.
    const __int128 product = static_cast<__int128>(total.raw()) * ratio;
    // Division truncates toward zero, so for a negative product both cents and rest are negative,
    // and the rounding step then moves away from zero. For example, -0.35 at 10% gives product
    // -3.5e10, cents -3 and rest -5e9; that is an exact half with an odd count, so the result is
    // -4 cents.
    __int128 cents = product / kCent;
    const __int128 rest = product % kCent;
    const __int128 restAbs = rest < 0 ? -rest : rest;
    // An exact half goes to the even cent: 0.45 at 10% is raw 4500 × 10,000,000 = 4.5e10, which
    // gives cents 4 and rest 5e9, and 4 is even, so the result is 0.04.
    if (restAbs * 2 > kCent || (restAbs * 2 == kCent && cents % 2 != 0))
        cents += product < 0 ? -1 : 1;
    // The cents go back to raw units, 100 raw units to the cent, and a result outside int64 is
    // refused instead of narrowed: 100.00 at 95% gives 9500 cents, which is raw 950,000.
    const __int128 raw = cents * (Money::kScale / 100);
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Money::fromRaw(static_cast<int64_t>(raw));
}

} // namespace

TBillSettleForm::TBillSettleForm(const Words& words, QWidget* parent)
    : TBillReferenceForm(words.refs, parent)
    , m_words(words)
{
    // Both the master statement and the detail table come from Words, so one class serves the
    // collection and the payment.
    SetMasterSQL(QStringLiteral("select * from ") + m_words.table);
    SetDetailTable(m_words.lines);
    // The collection's and the payment's statements differ only in tables and words.
    const QString statements = FillPlaceholders(SqlResource(kSqlFile),
        {QStringLiteral("##Table"), m_words.table, QStringLiteral("##Lines"), m_words.lines, QStringLiteral("##InvoS"),
            m_words.invoLines, QStringLiteral("##Invo"), m_words.invoTable, QStringLiteral("##PreDue"),
            m_words.printKinds.value(2), QStringLiteral("##Pre"), m_words.printKinds.value(0), QStringLiteral("##Due"),
            m_words.printKinds.value(1), QStringLiteral("##KindColumn"), m_words.kindColumn});
    SetPrintSQL(statements);
    // The lines' search statement is the section of the same filled text between the DetailPrint
    // markers.
    SetSearchSQL(GetSQLSection(statements, QStringLiteral("--DetailPrint001"), QStringLiteral("--DetailPrint002")));
    LabelTotalAmt->setText(m_words.totalCaption);
    DBEditTotalAmt->setToolTip(m_words.totalHint);

    dbrgBillKind = new DBRadioGroup(m_words.kindCaption, PanelMaster);
    dbrgBillKind->setObjectName(QStringLiteral("dbrgBillKind"));
    dbrgBillKind->setDataField(QStringLiteral("BillKind"));
    // The first item, settleKind, is stored as 0 and the second, preKind, as 1; kind() and every
    // kind test below rely on these values.
    dbrgBillKind->setItems({m_words.settleKind, m_words.preKind}, {QStringLiteral("0"), QStringLiteral("1")});
    dbrgBillKind->setColumns(2);

    DBEditDiscount = new DBEdit(PanelMaster);
    DBEditDiscount->setObjectName(QStringLiteral("DBEditDiscount"));
    DBEditDiscount->setDataField(QStringLiteral("Discount"));
    LabelDiscount = new QLabel(QStringLiteral("折扣率："), PanelMaster);
    LabelDiscount->setObjectName(QStringLiteral("LabelDiscount"));
    LabelDiscount->setBuddy(DBEditDiscount);
    auto* discount = new QWidget(PanelMaster);
    discount->setObjectName(QStringLiteral("PanelDiscount"));
    auto* discountRow = new QHBoxLayout(discount);
    discountRow->setContentsMargins(0, 0, 0, 0);
    discountRow->setSpacing(4);
    DBEditDiscount->setParent(discount);
    discountRow->addWidget(DBEditDiscount, 1);
    auto* percent = new QLabel(QStringLiteral("%"), discount);
    percent->setObjectName(QStringLiteral("LabelPercent"));
    discountRow->addWidget(percent);

    DBEditFactAmt = new DBAmountEdit(PanelMaster);
    DBEditFactAmt->setObjectName(QStringLiteral("DBEditFactAmt"));
    DBEditFactAmt->setDataField(QStringLiteral("FactAmt"));
    LabelFactAmt = new QLabel(m_words.factCaption, PanelMaster);
    LabelFactAmt->setObjectName(QStringLiteral("LabelFactAmt"));
    LabelFactAmt->setBuddy(DBEditFactAmt);

    DBCheckUsePreFlag = new DBCheckBox(m_words.usePreCaption, PanelMaster);
    DBCheckUsePreFlag->setObjectName(QStringLiteral("DBCheckUsePreFlag"));
    DBCheckUsePreFlag->setDataField(QStringLiteral("UsePreFlag"));
    DBCheckUsePreFlag->setValues(QStringLiteral("1"), QStringLiteral("0"));

    LabelBalance = new QLabel(PanelMaster);
    LabelBalance->setObjectName(QStringLiteral("LabelBalance"));
    // The balance stays hidden until RefreshBalance finds a trader.
    LabelBalance->hide();

    // Rows: code, date, 对外业务; counterparty, account, settlement; total,
    // discount, cheque; actual amount, kind, prepayment use and balance.
    QGridLayout* grid = MasterGrid();
    // Column and row positions add to the base master grid: the discount goes at the end of the
    // third row, and the actual amount, kind and prepayment controls make up a fourth row.
    grid->addWidget(LabelDiscount, 2, 2);
    grid->addWidget(discount, 2, 3);
    grid->addWidget(LabelFactAmt, 3, 0);
    grid->addWidget(DBEditFactAmt, 3, 1);
    grid->addWidget(dbrgBillKind, 3, 2, 1, 2);
    auto* pre = new QWidget(PanelMaster);
    pre->setObjectName(QStringLiteral("PanelUsePre"));
    auto* preRow = new QHBoxLayout(pre);
    preRow->setContentsMargins(0, 0, 0, 0);
    DBCheckUsePreFlag->setParent(pre);
    LabelBalance->setParent(pre);
    preRow->addWidget(DBCheckUsePreFlag);
    preRow->addWidget(LabelBalance);
    preRow->addStretch(1);
    grid->addWidget(pre, 3, 4, 1, 2);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The tip is shown only for a settlement, where the total is read-only; a prepayment's
        // total is typed.
        if (now && now == DBEditTotalAmt && kind() == 0)
            ShowTip(m_words.totalHint);
    });
}

int TBillSettleForm::kind() const
{
    // 0 is a settlement and 1 a prepayment, read from BillKind.
    return intOf(cdsMaster, "BillKind");
}

// ---------------------------------------------------------------- fields

void TBillSettleForm::AfterMasterOpened()
{
    TBillReferenceForm::AfterMasterOpened();
    if (Field* fact = fieldOf(cdsMaster, "FactAmt")) {
        // The edit format drops the thousands separators and trailing zeros, so an amount is typed
        // as a plain number.
        fact->setDisplayFormat(QStringLiteral("##,0.00"));
        fact->setEditFormat(QStringLiteral("0.##"));
    }
    if (Field* discount = fieldOf(cdsMaster, "Discount")) {
        discount->setTextHandlers([](const Field& f, bool) { return percentText(f); },
            [this](Field& f, const QString& text) {
                const QString t = text.trimmed();
                if (t.isEmpty()) {
                    ShowInfo(QStringLiteral("折扣不能为空值"));
                    return;
                }
                bool ok = false;
                const double value = t.toDouble(&ok);
                if (!ok || !std::isfinite(value)) {
                    ShowInfo(QStringLiteral("您输入的折扣数据无效，请重新输入。"));
                    return;
                }
                if (value < 0) {
                    ShowInfo(QStringLiteral("折扣不能为负数。"));
                    return;
                }
                if (!discounted(moneyOf(cdsMaster, "TotalAmt"), value / 100)) {
                    ShowWarning(TotalTooLargeText(m_words.factCaption.chopped(1)));
                    return;
                }
                // The master is put into edit before the value is written.
                EditMaster();
                f.setDouble(value / 100);
            });
    }
}

void TBillSettleForm::MasterOnNewRecord()
{
    TBillReferenceForm::MasterOnNewRecord();
    // The defaults are written with m_syncing set, so the amount handlers and kindChanged return
    // without acting on them.
    m_syncing = true;
    fieldOf(cdsMaster, "BillKind")->setInt(0);
    // A new bill starts at 100%, so the actual amount equals the total.
    fieldOf(cdsMaster, "Discount")->setDouble(1);
    fieldOf(cdsMaster, "UsePreFlag")->setInt(0);
    m_syncing = false;
}

void TBillSettleForm::computeFact()
{
    Field* fact = fieldOf(cdsMaster, "FactAmt");
    Field* discount = fieldOf(cdsMaster, "Discount");
    if (!fact || !discount)
        return;
    const std::optional<Money> value = discounted(moneyOf(cdsMaster, "TotalAmt"), discount->asDouble());
    // Beyond the range there is no amount to show (the save says why), never a wrapped one.
    if (!value ? !fact->isNull() : fact->isNull() || fact->asMoney() != *value) {
        EditMaster();
        if (value)
            fact->setMoney(*value);
        else
            fact->clear();
    }
}

void TBillSettleForm::HookMasterFields()
{
    TBillReferenceForm::HookMasterFields();
    // The shared handler for the total and the discount. m_syncing stops the write to FactAmt from
    // running the FactAmt handler and feeding back.
    auto onAmountOrDiscount = [this](Field&) {
        if (m_syncing)
            return;
        m_syncing = true;
        computeFact();
        m_syncing = false;
    };
    fieldOf(cdsMaster, "TotalAmt")->onChange = onAmountOrDiscount;
    fieldOf(cdsMaster, "Discount")->onChange = onAmountOrDiscount;
    fieldOf(cdsMaster, "FactAmt")->onChange = [this](Field& fact) {
        if (m_syncing)
            return;
        m_syncing = true;
        // For a prepayment, a typed actual amount becomes the total too, and the guard keeps that
        // write from recomputing the amount.
        if (kind() == 1) {
            Field* total = fieldOf(cdsMaster, "TotalAmt");
            if (total->isNull() || total->asMoney() != fact.asMoney())
                total->setMoney(fact.asMoney());
        } else {
            const Money total = moneyOf(cdsMaster, "TotalAmt");
            if (!total.isZero()) {
                // For a settlement the discount is derived from the typed amount instead: total
                // 200.00 and actual 190.00 give 0.95, rounded to eight places to match
                // discounted's 1e-8 units. A zero total leaves the discount unchanged.
                const double ratio = double(fact.asMoney().raw()) / double(total.raw());
                fieldOf(cdsMaster, "Discount")->setDouble(std::round(ratio * 1e8) / 1e8);
            }
        }
        m_syncing = false;
    };
    fieldOf(cdsMaster, "BillKind")->onChange = [this](Field& f) { kindChanged(f); };
}

void TBillSettleForm::kindChanged(Field& f)
{
    // m_restoringKind skips the handler while a refused change is being undone, and m_syncing
    // skips it during the defaults of a new record.
    if (m_restoringKind || m_syncing)
        return;
    if (f.asInt() == 1) {
        if (cdsDetail->isActive() && !cdsDetail->isEmpty()) {
            const QString question
                = QStringLiteral("改变") + dbrgBillKind->title() + QStringLiteral("，将清空所有明细记录，是否继续？");
            // Answering anything but Yes puts the kind back to 0 and only refreshes the display
            // and the balance, so the lines stay.
            if (AskYesNo(question, QStringLiteral("询问")) != MsgButton::Yes) {
                m_restoringKind = true;
                f.setInt(0);
                m_restoringKind = false;
                UpdateStateDisplay();
                RefreshBalance();
                return;
            }
            // The lines are cleared while the detail handlers are unhooked, then the handlers are
            // hooked again.
            UnhookDetailEvents();
            ClearDetails();
            HookDetailEvents();
        }
        Field* discount = fieldOf(cdsMaster, "Discount");
        // A prepayment's discount is always set back to 100%, and the actual amount is recomputed
        // from the total through the handlers.
        if (discount->isNull() || discount->asDouble() != 1)
            discount->setDouble(1);
        // A prepayment is not paid from the prepayment balance.
        Field* usePre = fieldOf(cdsMaster, "UsePreFlag");
        if (usePre->asInt() != 0)
            usePre->setInt(0);
        RefreshCalculated();
    } else {
        // A settlement's total is what its lines settle.
        WriteTotalFromLines();
    }
    // Both branches end by switching the controls and the balance to the new kind.
    UpdateStateDisplay();
    RefreshBalance();
}

// ---------------------------------------------------------------- loading and state

void TBillSettleForm::LoadBill(int keyID)
{
    // Resetting the remembered trader makes the next TraderChanged count any trader as new.
    m_balanceTrader = -1;
    TBillReferenceForm::LoadBill(keyID);
    RefreshBalance();
}

void TBillSettleForm::NewBill()
{
    m_balanceTrader = -1;
    TBillReferenceForm::NewBill();
    RefreshBalance();
}

void TBillSettleForm::LockCounterparty(bool locked)
{
    TBillReferenceForm::LockCounterparty(locked);
    // The kind radio is locked along with the counterparty.
    dbrgBillKind->setReadOnly(locked);
}

void TBillSettleForm::TraderChanged()
{
    TBillReferenceForm::TraderChanged();
    // The balance is read again only when the trader differs from the one it was last read for.
    if (intOf(cdsMaster, "TraderID") != m_balanceTrader)
        RefreshBalance();
}

bool TBillSettleForm::CanSelect()
{
    // Only a settlement selects invoice lines; a prepayment's refusal text comes from Words.
    if (kind() != 1)
        return true;
    ShowInfo(m_words.preKindNoSelection);
    return false;
}

bool TBillSettleForm::SelectsOnCounterparty()
{
    // Selection depends on the counterparty only for a settlement.
    return kind() == 0;
}

Money TBillSettleForm::PrepaymentBalance()
{
    const int trader = intOf(cdsMaster, "TraderID");
    // Without a trader (id 0 or below) the balance is zero and no query runs.
    if (trader <= 0)
        return Money();
    // The statement is the PreBalance section of the print text, with the trader id as its one
    // parameter.
    return Money::fromVariant(QueryValue(
        GetSQLSection(PrintSQL(), QStringLiteral("--PreBalance001"), QStringLiteral("--PreBalance002")), {trader}));
}

void TBillSettleForm::RefreshBalance()
{
    if (!cdsMaster->isActive())
        return;
    const int trader = intOf(cdsMaster, "TraderID");
    m_balanceTrader = trader;
    if (trader <= 0) {
        LabelBalance->hide();
    } else {
        LabelBalance->setText(m_words.balanceCaption + PrepaymentBalance().formatPicture(QStringLiteral("#,##0.00")));
        LabelBalance->show();
    }
    // The prepayment checkbox shows only for a settlement, the same rule UpdateStateDisplay
    // applies.
    DBCheckUsePreFlag->setVisible(kind() == 0);
}

void TBillSettleForm::UpdateStateDisplay()
{
    TBillReferenceForm::UpdateStateDisplay();
    const bool settlement = kind() == 0;
    DBCheckUsePreFlag->setVisible(settlement);
    // A settlement's total is read-only and carries the hint, while a prepayment's total stays
    // editable.
    DBEditTotalAmt->setReadOnly(settlement);
    DBEditTotalAmt->setToolTip(settlement ? m_words.totalHint : QString());
}

bool TBillSettleForm::AuditBill()
{
    const bool done = TBillReferenceForm::AuditBill();
    // After an audit or its reversal the balance is read again; the result of the base call is
    // returned unchanged.
    RefreshBalance();
    return done;
}

bool TBillSettleForm::AntiAuditBill()
{
    const bool done = TBillReferenceForm::AntiAuditBill();
    RefreshBalance();
    return done;
}

// ---------------------------------------------------------------- checks

bool TBillSettleForm::ValidateMaster()
{
    // The checks run in this order, and the first failure stops with its message: nonzero total,
    // discount in range, balance cover, account, then employee or trader.
    if (moneyOf(cdsMaster, "TotalAmt").isZero()) {
        ShowInfo(QStringLiteral("\"") + m_words.totalCaption.chopped(1) + QStringLiteral("\"不可为零。"));
        DBEditTotalAmt->setFocus();
        return false;
    }
    Field* discount = fieldOf(cdsMaster, "Discount");
    if (discount && !discount->isNull() && !discounted(moneyOf(cdsMaster, "TotalAmt"), discount->asDouble())) {
        ShowInfo(TotalTooLargeText(m_words.factCaption.chopped(1)));
        return false;
    }
    const bool usePre = intOf(cdsMaster, "UsePreFlag") == 1;
    // When the prepayment is used, the actual amount may not exceed the balance; this test runs
    // only when AuditedAtLoad() is 0.
    if (AuditedAtLoad() == 0 && usePre && moneyOf(cdsMaster, "FactAmt") > PrepaymentBalance()) {
        ShowInfo(m_words.overBalance);
        return false;
    }
    // An account is required only when the prepayment balance is not used.
    if (!usePre && intOf(cdsMaster, "AccountID") <= 0) {
        ShowInfo(QStringLiteral("\"资金账户\"不可为空。"));
        DBLkupAccountID->setFocus();
        return false;
    }
    if (!IsExternal() && intOf(cdsMaster, "EmpID") <= 0) {
        ShowInfo(QStringLiteral("\"员工\"不可为空。"));
        DBLkupEmpID->setFocus();
        return false;
    }
    if (IsExternal() && intOf(cdsMaster, "TraderID") <= 0) {
        ShowInfo(QStringLiteral("\"往来单位\"不可为空。"));
        DBLkupTraderID->setFocus();
        return false;
    }
    return TBillReferenceForm::ValidateMaster();
}

bool TBillSettleForm::ValidateBill()
{
    // A bill whose RedFlag is not 0 skips the line rules and CheckLines.
    if (intOf(cdsMaster, "RedFlag") != 0)
        return true;
    const bool hasLines = cdsDetail->isActive() && !cdsDetail->isEmpty();
    const QString kindName = dbrgBillKind->title();
    if (kind() == 0 && !hasLines) {
        ShowInfo(kindName + QStringLiteral("为\"") + m_words.settleKind + QStringLiteral("\"，明细表必须有记录。"));
        return false;
    }
    if (kind() == 1) {
        // A prepayment with no lines passes without CheckLines.
        if (!hasLines)
            return true;
        ShowInfo(kindName + QStringLiteral("为\"") + m_words.preKind + QStringLiteral("\"，明细表不能有记录。"));
        return false;
    }
    return CheckLines();
}

// ---------------------------------------------------------------- templates and printing

QString TBillSettleForm::GetTemplateTypeName()
{
    if (!cdsMaster->isActive())
        return QString();
    // For example, a prepayment on an external bill gives objectName() + "_PRTrad", and a
    // settlement on an internal one gives objectName() + "_AREmp"; with the master closed the name
    // is empty.
    const QString kindPart = kind() == 1 ? QStringLiteral("_PR") : QStringLiteral("_AR");
    return objectName() + kindPart + (IsExternal() ? QStringLiteral("Trad") : QStringLiteral("Emp"));
}

void TBillSettleForm::FillPrintVariables()
{
    TBillReferenceForm::FillPrintVariables();
    rpt::Report& report = *GridppReportPrint;
    if (rpt::ReportParameter* p = report.findParameter(QStringLiteral("折扣率"))) {
        Field* discount = fieldOf(qryMasterPrint, "Discount");
        // The discount goes to the report as the stored ratio (0.95, not 95), or 1 when the print
        // master has no Discount column.
        p->setAsNumber(discount ? discount->asDouble() : 1);
    }
    SetAmountParams(m_words.totalCaption.chopped(1), QStringLiteral("TotalAmt"));
    SetAmountParams(m_words.factCaption.chopped(1), QStringLiteral("FactAmt"));
    if (rpt::ReportParameter* p = report.findParameter(m_words.kindText)) {
        // The kind's text comes from the print master's kindColumn, or is empty when that set is
        // closed or has no such column.
        Field* text = qryMasterPrint->isActive() ? qryMasterPrint->field(m_words.kindColumn) : nullptr;
        p->setAsText(text ? text->asString() : QString());
    }
}
