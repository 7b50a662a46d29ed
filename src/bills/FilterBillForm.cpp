/*
 * Builds the bill search window: a bill type list and command buttons over a splitter, with the
 * condition pages above and the read-only results grid below. Choosing a type clears the condition
 * set from ModiReport and declares that type's conditions, with the bill under alias A and its
 * lines under B. 查找 cuts the sectioned statement down to the chosen type's branch, drops the line
 * parts when no line condition is set, and fills in the two WHERE placeholders. A result row opens
 * through OpenBillByType, and printing builds a report from the result fields and the grid's
 * columns. m_billType holds the current type, and m_settingType mutes the list's own change
 * signal.
 */
#include "FilterBillForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "AppStyle.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetSource.h"
#include "Field.h"
#include "LinkDM.h"
#include "ListGridForm.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "Report.h"
#include "SqlText.h"

namespace {
// Holds the BillType section, which fills the type list, and the SQLAll section, which holds every
// branch of the search.
const QString kSqlFile = QStringLiteral(":/sql/bills/FilterBillForm.sql");

// The branches of the search in the order of the statement, by bill type.
struct Branch {
    int type;
    const char* name;
    bool lines; // has a "Lines" part for conditions on its lines
};
// The order matters: BuildSearchSQL cuts from the first entry's opening marker and up to the last
// entry's closing marker, so these must be the first and last branches in the statement.
const Branch kBranches[] = {{10, "RInvo", true}, {20, "Coll", true}, {30, "PInvo", true}, {40, "Pay", true},
    {50, "Borrow", false}, {55, "BRepay", false}, {60, "Lend", false}, {65, "LRepay", false}, {70, "Transfer", false},
    {80, "Loan", false}, {90, "Reim", true}};

// Groups of the condition set: conditions on the bill and on its lines.
constexpr int kBillGroup = 0;
// Conditions in this group are bound to fields of alias B (the lines). Those in kBillGroup use
// alias A (the bill).
constexpr int kLineGroup = 1;

// end 0 gives the opening marker, and any other value gives the closing one. For example, the Coll
// entry with end 1 gives --SQLColl002.
QString Marker(const Branch& b, int end)
{
    return QStringLiteral("--SQL") + QString::fromLatin1(b.name)
        + (end ? QStringLiteral("002") : QStringLiteral("001"));
}

// Uses the user-defined name when one is set, and otherwise a fixed caption. ObjectCaption below
// does the same for the second item.
QString ObjectTpCaption()
{
    return UDNames.ObjectTp.isEmpty() ? QStringLiteral("自定义项目一") : UDNames.ObjectTp;
}

QString ObjectCaption()
{
    return UDNames.Object.isEmpty() ? QStringLiteral("自定义项目二") : UDNames.Object;
}

// The template for the department condition. Its subquery takes every department whose Code begins
// with the chosen department's Code, so a department also matches the departments coded under it.
const QString kDeptTemplate = QStringLiteral(" A.DeptID ##InNotIn (select KeyID from T_Dept where Code like  (select "
                                             "Code || '%' from T_Dept where KeyID = ##KeyValue )) ");
} // namespace

TFilterBillForm::TFilterBillForm(QWidget* parent)
    : TFilterBaseForm(parent)
{
    setObjectName(QStringLiteral("FilterBillForm"));
    setWindowTitle(QStringLiteral("单据查找"));
    QFont f = AppStyle::programFont();
    f.setPixelSize(12);
    setFont(f);
    UseAsChildWindow(QSize(758, 525));
    resize(780, 560);

    // The cast assumes the base class installed a QVBoxLayout holding PageControlFilter.
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->setContentsMargins(4, 4, 4, 0);
    main->setSpacing(4);

    // The type and the commands above the conditions.
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("单据类型："), this);
    DBLkupBillType = new QComboBox(this);
    DBLkupBillType->setObjectName(QStringLiteral("DBLkupBillType"));
    DBLkupBillType->setMinimumWidth(150);
    label->setBuddy(DBLkupBillType);
    top->addWidget(label);
    top->addWidget(DBLkupBillType);
    top->addSpacing(12);
    // setAutoDefault(false) keeps a focused command button from taking Enter, so Enter reaches
    // btnFind as the default button.
    auto button = [this, top](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    btnFind = button("btnFind", QStringLiteral("查找(&F)"));
    btnReset = button("btnReset", QStringLiteral("条件重置"));
    btnShowBill = button("btnShowBill", QStringLiteral("显示单据"));
    btnPrint = button("btnPrint", QStringLiteral("打印"));
    btnClose = button("btnClose", QStringLiteral("退出(&C)"));
    top->addStretch(1);
    // Index 0 places the type and command row above everything the base layout already holds.
    main->insertLayout(0, top);
    // Enter in a condition runs the search.
    btnFind->setDefault(true);

    // The conditions above, the results below; the user moves the border.
    main->removeWidget(PageControlFilter);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("SplitterResult"));
    split->setChildrenCollapsible(false);
    split->addWidget(PageControlFilter);
    qryBill = new DataSet(this);
    qryBill->setObjectName(QStringLiteral("qryBill"));
    // The results and the type list both read through the user database's connection.
    qryBill->setConnectionName(LinkData().UserDB().connectionName());
    qryBill->setReadOnly(true);
    DBGridBill = new DBGrid(split);
    DBGridBill->setObjectName(QStringLiteral("DBGridBill"));
    DBGridBill->setReadOnly(true);
    DBGridBill->setRowSelect(true);
    DBGridBill->setDataSet(qryBill);
    // Wide enough for a bill code and a name in the program's font.
    DBGridBill->addColumn(QStringLiteral("BillName"), QStringLiteral("单据类别"), 70);
    DBGridBill->addColumn(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 80);
    DBGridBill->addColumn(QStringLiteral("BillCode"), QStringLiteral("单据编号"), 90);
    DBGridBill->addColumn(QStringLiteral("Name"), QStringLiteral("名称"), 140);
    DBGridBill->addColumn(QStringLiteral("AccountName"), QStringLiteral("资金账户"), 100);
    DBGridBill->addColumn(QStringLiteral("Remark"), QStringLiteral("备注"), 110);
    DBGridBill->addColumn(QStringLiteral("OpName"), QStringLiteral("制单人"), 60);
    DBGridBill->addColumn(QStringLiteral("TotalAmt"), QStringLiteral("金额"), 90);
    split->addWidget(DBGridBill);
    // Only the results pane takes extra height when the window is resized, and neither pane can be
    // collapsed to nothing.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({250, 250});
    main->insertWidget(1, split, 1);

    StatusBarTip = new QStatusBar(this);
    StatusBarTip->setObjectName(QStringLiteral("StatusBarTip"));
    StatusBarTip->setSizeGripEnabled(false);
    main->addWidget(StatusBarTip);

    // Owned by this window and deleted in the destructor, ahead of the report source.
    Report = new rpt::Report;

    // The bill types, 0 for all of them.
    const QString typesSql = SqlSection(kSqlFile, QStringLiteral("BillType"));
    // A failed open, or a missing KeyID or BillName field, leaves the list empty. ChooseBillType
    // then finds no item and ends with no selection and type 0.
    DataSet types;
    types.setConnectionName(LinkData().UserDB().connectionName());
    if (types.open(typesSql)) {
        const Field* key = types.field(QStringLiteral("KeyID"));
        const Field* name = types.field(QStringLiteral("BillName"));
        for (int r = 0; key && name && r < types.recordCount(); ++r)
            DBLkupBillType->addItem(name->asStringAt(r), key->valueAt(r).toInt());
    }

    // Changes made by the user go through DBLkupBillTypeChange, which ignores the index moves
    // ChooseBillType makes itself.
    connect(DBLkupBillType, &QComboBox::currentIndexChanged, this, [this] { DBLkupBillTypeChange(); });
    connect(btnFind, &QPushButton::clicked, this, [this] { btnFindClick(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    connect(btnShowBill, &QPushButton::clicked, this, [this] { btnShowBillClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnClose, &QPushButton::clicked, this, &TFilterBillForm::reject);
    // The row is checked against the open results and made current, so the same path as 显示单据 opens
    // that bill.
    connect(DBGridBill, &DBGrid::rowDoubleClicked, this, [this](int row) {
        if (qryBill->isActive() && row >= 0 && row < qryBill->recordCount()) {
            qryBill->setRow(row);
            btnShowBillClick();
        }
    });

    // The window opens on the all-bills search.
    ChooseBillType(0);
}

TFilterBillForm::~TFilterBillForm()
{
    // The report reads the results through the source: both go before the set.
    delete Report;
    m_reportSource.reset();
}

// mode is a bill type code, and a code the list lacks falls back to 0 in ChooseBillType.
void TFilterBillForm::SetMode(int mode)
{
    ChooseBillType(mode);
}

// Skips the signal while ChooseBillType moves the list and when the list has no selection (-1).
// Re-picking the current type does nothing, so the conditions already entered stay.
void TFilterBillForm::DBLkupBillTypeChange()
{
    if (m_settingType || DBLkupBillType->currentIndex() < 0)
        return;
    const int type = DBLkupBillType->currentData().toInt();
    if (type != m_billType)
        ChooseBillType(type);
}

// Resets the window for a type: the list shows the type, old results and the status line are
// cleared, the condition set is rebuilt and the condition display refreshed. For example, choosing
// 55 leaves only the common conditions, and an unknown code such as 15 becomes 0.
void TFilterBillForm::ChooseBillType(int type)
{
    // A code the type list does not offer searches all bills.
    if (DBLkupBillType->findData(type) < 0)
        type = 0;
    // Set before the list moves, so any code reading the type during the change already sees the
    // new one.
    m_billType = type;
    {
        // The guard wraps only setCurrentIndex, which is what emits currentIndexChanged.
        m_settingType = true;
        const int index = DBLkupBillType->findData(type);
        DBLkupBillType->setCurrentIndex(index);
        m_settingType = false;
    }
    // Results of the previous type no longer match the conditions declared below, so they are
    // closed.
    qryBill->close();
    StatusBarTip->clearMessage();

    // Cleared first so the previous type's conditions are not kept beside the new ones.
    ModiReport().Clear();
    DeclareConditions(type);
    SetFilterInfo(QString(), QString(), 0);
    ShowCondition();
    RefreshConditionGrid();
}

// Helper lambdas fix, for each kind of condition, how it is added: lookup lists through
// SharedLookup, plain text, amounts and dates, the dates always in the bill group. Each condition
// then needs only a name, a caption, a group and a field. Types 10/30 and 20/40 share one branch
// each and differ only in captions and lookup names.
void TFilterBillForm::DeclareConditions(int type)
{
    TModiReport& r = ModiReport();
    auto list = [&r](const char* name, const QString& caption, int group, const char* query, const QString& field) {
        r.AddFilter(QString::fromLatin1(name), caption, group, QString(), SharedLookup(QString::fromLatin1(query)),
            ftNormList, field);
    };
    auto text = [&r](const char* name, const QString& caption, int group, const QString& field) {
        r.AddSimpleFilter(QString::fromLatin1(name), caption, group, ftString, field);
    };
    auto amount = [&r](const char* name, const QString& caption, int group, const QString& field) {
        r.AddAmountFilter(QString::fromLatin1(name), caption, group, field);
    };
    auto date = [&r](const char* name, const QString& caption, const QString& field) {
        r.AddDateFilter(QString::fromLatin1(name), caption, kBillGroup, 0, ftDate, field);
    };
    const int g = kBillGroup;
    const int lines = kLineGroup;

    // Common to every type.
    date("BillDate", QStringLiteral("单据日期"), QStringLiteral("A.BillDate"));
    text("BillCode", QStringLiteral("单据编号"), g, QStringLiteral("A.BillCode"));
    text("Remark", QStringLiteral("备注"), g, QStringLiteral("A.Remark"));
    list("ModiOpID", QStringLiteral("制单人"), g, "qryOperator", QStringLiteral("A.ModiOpID"));
    list("AudiOpID", QStringLiteral("审核人"), g, "qryOperator", QStringLiteral("A.AudiOpID"));
    // Each state condition offers two values, 0 and 1, with a caption for each.
    r.AddBoolFilter(QStringLiteral("AudiFlag"), QStringLiteral("审核状态"), g, QStringLiteral("0"), QStringLiteral("1"),
        QStringLiteral("未审核"), QStringLiteral("已审核"), ftBoolean, QStringLiteral("A.AudiFlag"));
    r.AddBoolFilter(QStringLiteral("VoidFlag"), QStringLiteral("作废状态"), g, QStringLiteral("0"), QStringLiteral("1"),
        QStringLiteral("未作废"), QStringLiteral("已作废"), ftBoolean, QStringLiteral("A.VoidFlag"));
    // Unlike the other lists, the department uses kDeptTemplate as its condition text, so choosing
    // one also matches the departments under it.
    r.AddFilter(QStringLiteral("DeptID"), QStringLiteral("部门"), g, kDeptTemplate,
        SharedLookup(QStringLiteral("qryDept")), ftSpecList, QStringLiteral("A.DeptID"));
    list("RepID", QStringLiteral("经办人"), g, "qryEmp", QStringLiteral("A.RepID"));

    // Shared by several cases, so a condition keeps the same name, caption and field in every type
    // that has it.
    auto tradEmp
        = [&] { list("TradEmpID", QStringLiteral("单位、员工"), g, "qryTradEmp", QStringLiteral("A.TradEmpID")); };
    auto account
        = [&] { list("AccountID", QStringLiteral("资金账户"), g, "qryAccount", QStringLiteral("A.AccountID")); };
    auto settleAndCheck = [&] {
        list("SettleID", QStringLiteral("结算方式"), g, "qrySettle", QStringLiteral("A.SettleID"));
        text("CheckNo", QStringLiteral("票号"), g, QStringLiteral("A.CheckNo"));
    };
    auto objects = [&] {
        list("ObjectTpID", ObjectTpCaption(), lines, "qryObjectTp", QStringLiteral("B.ObjectTpID"));
        list("ObjectID", ObjectCaption(), lines, "qryObject", QStringLiteral("B.ObjectID"));
    };

    switch (type) {
    case 10:
    case 30: {
        // 10 (RInvo) is the income side and 30 (PInvo) the expense side. Only captions and the
        // item lookup differ.
        const bool income = type == 10;
        tradEmp();
        amount("TotalAmt", income ? QStringLiteral("应收总额") : QStringLiteral("应付总额"), g,
            QStringLiteral("A.TotalAmt"));
        date("DueDate", income ? QStringLiteral("收款期限") : QStringLiteral("付款期限"), QStringLiteral("A.DueDate"));
        amount("TotalDoneAmt", income ? QStringLiteral("现收总额") : QStringLiteral("现付总额"), g,
            QStringLiteral("A.TotalDoneAmt"));
        account();
        settleAndCheck();
        list("ItemID", income ? QStringLiteral("收入明细") : QStringLiteral("支出明细"), lines,
            income ? "qryIncome" : "qryOutgo", QStringLiteral("B.ItemID"));
        // The condition is named BriefID but filters the text of B.Brief.
        text("BriefID", QStringLiteral("摘要"), lines, QStringLiteral("B.Brief"));
        amount("Amt", income ? QStringLiteral("应收金额") : QStringLiteral("应付金额"), lines, QStringLiteral("B.Amt"));
        amount("DoneAmt", income ? QStringLiteral("本单现收") : QStringLiteral("本单现付"), lines,
            QStringLiteral("B.DoneAmt"));
        objects();
        break;
    }
    case 20:
    case 40: {
        const bool coll = type == 20;
        tradEmp();
        r.AddBoolFilter(QStringLiteral("BillKind"), coll ? QStringLiteral("收款类型") : QStringLiteral("付款类型"), g,
            QStringLiteral("1"), QStringLiteral("0"), coll ? QStringLiteral("预收账款") : QStringLiteral("预付账款"),
            coll ? QStringLiteral("应收账款") : QStringLiteral("应付账款"), ftBoolean, QStringLiteral("A.BillKind"));
        amount("TotalAmt", coll ? QStringLiteral("收款总额") : QStringLiteral("付款总额"), g,
            QStringLiteral("A.TotalAmt"));
        r.AddSimpleFilter(
            QStringLiteral("Discount"), QStringLiteral("折扣率"), g, ftPercent, QStringLiteral("A.Discount"));
        amount(
            "FactAmt", coll ? QStringLiteral("实收总额") : QStringLiteral("实付总额"), g, QStringLiteral("A.FactAmt"));
        account();
        settleAndCheck();
        amount("Amt", coll ? QStringLiteral("本单收款金额") : QStringLiteral("本单付款金额"), lines,
            QStringLiteral("B.Amt"));
        break;
    }
    case 50:
    case 60:
        tradEmp();
        account();
        amount("TotalAmt", QStringLiteral("借款金额"), g, QStringLiteral("A.TotalAmt"));
        date("DueDate", QStringLiteral("还款日期"), QStringLiteral("A.DueDate"));
        settleAndCheck();
        break;
    case 70:
        list("OutAccID", QStringLiteral("转出账户"), g, "qryOutAccount", QStringLiteral("A.OutAccID"));
        list("InAccID", QStringLiteral("转入账户"), g, "qryInAccount", QStringLiteral("A.InAccID"));
        // Named Amt, but it filters the bill's own A.TotalAmt, since transfers have no line
        // conditions.
        amount("Amt", QStringLiteral("转账金额"), g, QStringLiteral("A.TotalAmt"));
        settleAndCheck();
        break;
    case 80:
        account();
        list("EmpID", QStringLiteral("借款员工"), g, "qryEmp", QStringLiteral("A.EmpID"));
        amount("Amt", QStringLiteral("暂支金额"), g, QStringLiteral("A.TotalAmt"));
        date("DueDate", QStringLiteral("还款日期"), QStringLiteral("A.DueDate"));
        settleAndCheck();
        break;
    case 90:
        account();
        list("EmpID", QStringLiteral("报销员工"), g, "qryEmp", QStringLiteral("A.EmpID"));
        amount("ReimAmt", QStringLiteral("报销总额"), g, QStringLiteral("A.ReimAmt"));
        amount("RepayAmt", QStringLiteral("还款总额"), g, QStringLiteral("A.RepayAmt"));
        amount("TotalAmt", QStringLiteral("实报总额"), g, QStringLiteral("A.TotalAmt"));
        list("ItemID", QStringLiteral("支出明细"), lines, "qryOutgo", QStringLiteral("B.ItemID"));
        text("BriefID", QStringLiteral("摘要"), lines, QStringLiteral("B.Brief"));
        amount("Amt", QStringLiteral("报销金额"), lines, QStringLiteral("B.Amt"));
        objects();
        break;
    default: // 0 (all bills), 55 and 65: the common conditions only
        break;
    }
}

// Starts from SQLAll, which holds every branch. For a single type, CutBetween is given the span
// from the first branch's opening marker to the chosen branch's opening marker, then the span from
// the chosen closing marker to the last closing marker. For example, type 20 gives
// --SQLRInvo001..--SQLColl001 and --SQLColl002..--SQLReim002. Type 0 matches no entry, so every
// branch stays.
QString TFilterBillForm::BuildSearchSQL()
{
    QString sql = SqlSection(kSqlFile, QStringLiteral("SQLAll"));
    // One type: only its branch stays.
    const Branch& first = kBranches[0];
    const Branch& last = kBranches[std::size(kBranches) - 1];
    for (const Branch& b : kBranches) {
        if (b.type != m_billType)
            continue;
        sql = CutBetween(sql, Marker(first, 0), Marker(b, 0));
        sql = CutBetween(sql, Marker(b, 1), Marker(last, 1));
    }
    // The two calls differ in which of the first two flags is set. The first result fills ##SQL001
    // and the second fills ##SQL002.
    const QString billWhere = ModiReport().BuildWhere(true, false, false);
    const QString lineWhere = ModiReport().BuildWhere(false, true, false);
    // Only entries with lines set are cut. The others have no --Lines markers in the statement.
    if (lineWhere.isEmpty()) {
        // No condition on lines: no branch reads them.
        for (const Branch& b : kBranches) {
            if (b.lines) {
                const QString name = QString::fromLatin1(b.name);
                sql = CutBetween(sql, "--Lines" + name + "001", "--Lines" + name + "002");
            }
        }
    }
    // " and " is added only in front of a non-empty condition, so with no conditions both
    // placeholders are replaced by nothing.
    return FillPlaceholders(sql,
        {QStringLiteral("##SQL001"), billWhere.isEmpty() ? QString() : " and " + billWhere, QStringLiteral("##SQL002"),
            lineWhere.isEmpty() ? QString() : " and " + lineWhere});
}

// The search runs only after the condition being edited has been applied and CheckPeriods accepts
// the dates. The old results are closed before the new statement opens.
void TFilterBillForm::btnFindClick()
{
    // The condition being edited counts as if its page had been left.
    ApplyCurrentCondition();
    if (!CheckPeriods())
        return;
    const QString sql = BuildSearchSQL();
    qryBill->close();
    if (!qryBill->open(sql)) {
        // Cleared so an earlier record count is not shown beside the error.
        StatusBarTip->clearMessage();
        ShowError(qryBill->lastError());
        return;
    }
    // Thousands-separated with two decimals, and only when the results carry TotalAmt.
    if (Field* amt = qryBill->field(QStringLiteral("TotalAmt")))
        amt->setDisplayFormat(QStringLiteral("#,##0.00"));
    StatusBarTip->showMessage(QStringLiteral("查找结果：共有 %1 记录。").arg(qryBill->recordCount()));
}

void TFilterBillForm::btnResetClick()
{
    ClearConditions();
}

// Needs open results with a current row. The row's BillType and KeyID are passed to
// OpenBillByType, so the results must carry both fields.
void TFilterBillForm::btnShowBillClick()
{
    if (!qryBill->isActive() || qryBill->row() < 0)
        return;
    const int type = qryBill->field(QStringLiteral("BillType"))->valueAt(qryBill->row()).toInt();
    const int key = qryBill->field(QStringLiteral("KeyID"))->valueAt(qryBill->row()).toInt();
    OpenBillByType(type, key);
}

// ---------------------------------------------------------------- printing

void TFilterBillForm::PrepareReport()
{
    // Clears and rebuilds the whole report on every print. It sets the page header and footer
    // heights, a centred page n of total line, and a report header with the window title in 16
    // points. It then adds a bordered detail grid with grey row and column lines.
    rpt::Report& report = *Report;
    report.clear();
    QFont font = report.font();
    font.setPointSize(9);
    report.setFont(font);
    report.title = windowTitle();

    report.insertPageHeader()->height = 0.58;
    rpt::ReportSection* footer = report.insertPageFooter();
    footer->height = 0.58;
    rpt::ReportControl* page = footer->addTextBox(
        QStringLiteral("mbPageNumber"), QStringLiteral("第[#SystemVar(PageNumber)#]页 / 共[#SystemVar(PageCount)#]页"));
    page->textAlign = rpt::Align::MiddleCenter;
    page->width = 4;
    page->height = 0.5;
    page->centerHorizontally = true;

    rpt::ReportSection* header = report.addReportHeader(QStringLiteral("RLReportHeader"));
    header->height = 1.98;
    rpt::ReportControl* title = header->addStaticBox(QStringLiteral("sbMainTitle"), windowTitle());
    title->width = 8.64;
    title->height = 0.6;
    title->top = 1.0;
    title->centerHorizontally = true;
    title->textAlign = rpt::Align::MiddleCenter;
    QFont big = report.font();
    big.setPointSize(16);
    title->font = big;

    rpt::DetailGrid* grid = report.insertDetailGrid();
    grid->borderLeft = grid->borderTop = grid->borderRight = grid->borderBottom = true;
    grid->border = {true, 1, Qt::black};
    grid->rowLine = {true, 1, QColor(192, 192, 192)};
    grid->colLine = {true, 1, QColor(192, 192, 192)};
    grid->titleBackColor = QColor(202, 233, 255);
    grid->contentBackColor = Qt::white;

    // Every field of the results, typed as the grid shows it; the columns of the grid.
    for (const Field* f : qryBill->fields()) {
        switch (f->type()) {
        case FieldType::Money:
            report.recordset().addField(f->name(), rpt::FieldType::Currency, QStringLiteral("#,##0.00"));
            break;
        case FieldType::Integer:
            report.recordset().addField(f->name(), rpt::FieldType::Integer);
            break;
        case FieldType::Date:
            report.recordset().addField(f->name(), rpt::FieldType::DateTime, QStringLiteral("yyyy-MM-dd"));
            break;
        default:
            report.recordset().addField(f->name(), rpt::FieldType::String);
            break;
        }
    }
    for (int i = 0; i < DBGridBill->columnCount(); ++i) {
        const DBGridColumn* col = DBGridBill->column(i);
        // Uses the width the grid reports now when it is positive, and otherwise the declared
        // width. The width is converted to centimetres and rounded to two decimals, so 2.1166
        // becomes 2.12.
        const int px = DBGridBill->columnWidth(i) > 0 ? DBGridBill->columnWidth(i) : col->width();
        rpt::GridColumn* g = grid->addColumn(
            col->fieldName(), col->title(), col->fieldName(), std::round(rpt::pixelsToCm(px) * 100.0) / 100.0);
        g->titleAlign = rpt::Align::MiddleCenter;
        // Only the amount column is aligned right, and all titles are centred.
        g->contentAlign
            = col->fieldName() == QLatin1String("TotalAmt") ? rpt::Align::MiddleRight : rpt::Align::MiddleLeft;
    }
    // A new source over qryBill replaces the previous one, and m_reportSource keeps it alive while
    // the report reads from it.
    m_reportSource = std::make_unique<rpt::DataSetSource>(qryBill);
    report.setDataSource(m_reportSource.get());
}

void TFilterBillForm::btnPrintClick()
{
    // The list printed is the list the conditions describe: search first when
    // nothing has been searched yet.
    if (!qryBill->isActive())
        btnFindClick();
    // A failed search leaves the results closed, and then nothing is printed.
    if (!qryBill->isActive())
        return;
    PrepareReport();
    Report->printPreview(this);
}
