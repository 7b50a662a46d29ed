/*
 * Runs the work-reminder window: seven tabbed pages, each a grid over its own data set with a
 * sort-field box and an ascending or descending choice, plus, depending on the page, an overdue
 * box, a bill-kind box or tick buttons with a batch action. The constructor builds the controls
 * from kPages; FormCreate must follow to restore settings, fill the bill-kind box, add the columns
 * and load every page, since loading reads the sort boxes that addColumns fills. Each change to a
 * page's sort, direction or filter reloads it through pageSQL. Ticked rows on the trading and
 * unaudited pages go to the bill life cycle to be generated or audited, and closing saves the
 * active page and the start-up choice.
 */
#include "SysReminder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AppOptions.h"
#include "AppPaths.h"
#include "AppStyle.h"
#include "BillTypes.h"
#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListGridForm.h"
#include "ListRemind.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "PermitPub.h"
#include "ReminderSQL.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "BillLifecycle.h"

namespace {

const QString kMoneyTip = QStringLiteral(
    "1、在明细网格的记录上双击，则可以打开其对应的单据查看；2、直接点击网格列标题，将按该列进行排序。");

struct PageDef {
    const char* component;
    const char* section;
    const char* caption;
    const char* overdueBox; // the check box of a money page
    // Must name a sortable column: addColumns selects the sort-box entry whose data equals it.
    const char* defaultSort;
    // A negative value makes OpenBill ignore double-clicks, as on the trading and memo pages.
    int billType; // the type of the rows' bills; 0 = the row's BillType
    // What tells rows of equal sort values apart on the pages whose rows are
    // ticked: a tick posts the row, and a row posted among equals would move.
    const char* tieBreak;
};

// Indexed by page number: buildPage adds the tabs in this order, so a tab's index is its page, and
// the switches in addColumns and UpdateStatusTip rely on the same numbers.
const PageDef kPages[TSysReminderForm::PageCount] = {
    {"TabSheetRInvo", "Invoices", "应收账款", "仅显示超期应收款", "DueDate", 10, nullptr},
    {"TabSheetPInvo", "Invoices", "应付账款", "仅显示超期应付款", "DueDate", 30, nullptr},
    {"TabSheetTrading", "Trading", "定期交易", nullptr, "NextDate", -1, "KeyID"},
    {"TabSheetBorrLend", "BorrLend", "借入借出", "仅显示超期应还款", "DueDate", 0, nullptr},
    {"TabSheetLoan", "Loan", "备用金暂支", "仅显示超期应付款", "DueDate", 80, nullptr},
    {"TabSheetUnaudi", "Unaudi", "待审核单据", nullptr, "BillDate", 0, "BillType;KeyID"},
    {"TabSheetRemind", "Remind", "备忘提醒", nullptr, "Name", -1, nullptr},
};

struct ColumnDef {
    const char* field;
    const char* title;
    int width;
};

// Opened on the program's ini file at each call; FormCreate reads the Reminder group and
// saveSettings writes it.
QSettings ini()
{
    return QSettings(GetIniFileName(), QSettings::IniFormat);
}

bool isSelectionPage(int page)
{
    return page == TSysReminderForm::Trading || page == TSysReminderForm::Unaudi;
}

// A button as wide as its text needs: the unaudited page's bar is crowded.
void fitButton(QPushButton* b)
{
    // The 28 extra pixels leave room for the button's frame around the text.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 28);
}

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

// One per page in m_pages; overdue and select stay null on pages without them, and pageSQL checks
// overdue for null before use.
struct TSysReminderForm::PageControls {
    QWidget* sheet = nullptr;
    DBGrid* grid = nullptr;
    DataSet* data = nullptr;
    QComboBox* sortBox = nullptr;
    QButtonGroup* direction = nullptr;
    QCheckBox* overdue = nullptr;
    QPushButton* select[3] = {};
};

TSysReminderForm::TSysReminderForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SysReminderForm"));
    setWindowTitle(QStringLiteral("工作提示表"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyListFont(this);
    // Allocated before buildPage fills it and freed with delete[] in the destructor.
    m_pages = new PageControls[PageCount];

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl, 1);

    qryBillKind = new DataSet(this);
    qryBillKind->setObjectName(QStringLiteral("qryBillKind"));
    qryBillKind->setConnectionName(LinkData().UserDB().connectionName());
    // Tabs are added in page order, so PageControl's index and the page number agree.
    for (int p = 0; p < PageCount; ++p)
        buildPage(p);

    auto* bottom = new QHBoxLayout;
    StatusBarTip = new QLabel(this);
    StatusBarTip->setObjectName(QStringLiteral("StatusBarTip"));
    StatusBarTip->setFrameShape(QFrame::StyledPanel);
    StatusBarTip->setWordWrap(true);
    // The information colour of the status line.
    StatusBarTip->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: #000080; padding: 2px; }"));
    ckbShowReminderForm = new QCheckBox(QStringLiteral("程序启动后显示本窗口"), this);
    ckbShowReminderForm->setObjectName(QStringLiteral("ckbShowReminderForm"));
    bottom->addWidget(StatusBarTip, 1);
    bottom->addWidget(ckbShowReminderForm);
    layout->addLayout(bottom);

    // Only the tip follows the tab; switching tabs does not reload a page.
    connect(PageControl, &QTabWidget::currentChanged, this, &TSysReminderForm::UpdateStatusTip);
    resize(860, 520);
}

TSysReminderForm::~TSysReminderForm()
{
    // The grids go before the sets they show.
    for (int p = 0; p < PageCount; ++p)
        delete m_pages[p].grid;
    delete[] m_pages;
}

void TSysReminderForm::buildPage(int page)
{
    const PageDef& def = kPages[page];
    PageControls& pc = m_pages[page];
    // The page's own part of its controls' names ("RInvo" of "TabSheetRInvo").
    const QString key = QString::fromLatin1(def.component).mid(int(qstrlen("TabSheet")));
    pc.sheet = new QWidget(PageControl);
    pc.sheet->setObjectName(QString::fromLatin1(def.component));
    auto* v = new QVBoxLayout(pc.sheet);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("排序字段："), pc.sheet);
    pc.sortBox = new QComboBox(pc.sheet);
    pc.sortBox->setObjectName(QStringLiteral("cmbSort%1").arg(key));
    pc.sortBox->setMinimumContentsLength(8);
    pc.sortBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* dirBox = new QGroupBox(pc.sheet);
    dirBox->setObjectName(QStringLiteral("rgSort%1").arg(key));
    auto* dirLayout = new QHBoxLayout(dirBox);
    dirLayout->setContentsMargins(4, 0, 4, 0);
    // Button id 0 is ascending and 1 descending; sortFields and TitleClick read these ids.
    pc.direction = new QButtonGroup(dirBox);
    const char* directions[] = {"升序", "降序"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(directions[i]), dirBox);
        pc.direction->addButton(r, i);
        dirLayout->addWidget(r);
    }
    pc.direction->button(0)->setChecked(true);
    dirBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    bar->addWidget(label);
    bar->addWidget(pc.sortBox);
    bar->addWidget(dirBox);
    bar->addSpacing(12);
    if (def.overdueBox) {
        pc.overdue = new QCheckBox(QString::fromUtf8(def.overdueBox), pc.sheet);
        pc.overdue->setObjectName(QStringLiteral("ckbOverdue%1").arg(key));
        bar->addWidget(pc.overdue);
        connect(pc.overdue, &QCheckBox::toggled, this, [this, page] { LoadPage(page); });
    }
    if (page == Unaudi) {
        bar->addWidget(new QLabel(QStringLiteral("单据类别："), pc.sheet));
        // Created only on the Unaudi page; FormCreate and pageSQL use it without a null check, so
        // that page must be built first.
        cmbBillKind = new QComboBox(pc.sheet);
        cmbBillKind->setObjectName(QStringLiteral("cmbBillKind"));
        cmbBillKind->setMinimumContentsLength(8);
        cmbBillKind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        bar->addWidget(cmbBillKind);
        connect(cmbBillKind, &QComboBox::activated, this, [this] { LoadPage(Unaudi); });
    }
    bar->addStretch(1);
    if (isSelectionPage(page)) {
        const char* names[] = {"btnSelAll", "btnClearAll", "btnInvert"};
        const char* texts[] = {"全选", "全清", "反选"};
        // Paired with the texts: 1 for 全选, 0 for 全清 and -1 for 反选, handed to SetSelFlag.
        const int values[] = {1, 0, -1};
        for (int i = 0; i < 3; ++i) {
            pc.select[i] = new QPushButton(QString::fromUtf8(texts[i]), pc.sheet);
            fitButton(pc.select[i]);
            pc.select[i]->setObjectName(QString::fromLatin1(names[i]) + key);
            bar->addWidget(pc.select[i]);
            connect(pc.select[i], &QPushButton::clicked, this,
                [this, page, value = values[i]] { SetSelFlag(m_pages[page].data, value); });
        }
        auto* action
            = new QPushButton(page == Trading ? QStringLiteral("生成单据") : QStringLiteral("成批审核"), pc.sheet);
        action->setObjectName(page == Trading ? QStringLiteral("btnGenBill") : QStringLiteral("btnAudit"));
        fitButton(action);
        bar->addWidget(action);
        if (page == Trading) {
            btnGenBill = action;
            connect(action, &QPushButton::clicked, this, &TSysReminderForm::GenerateBills);
        } else {
            btnAudit = action;
            connect(action, &QPushButton::clicked, this, &TSysReminderForm::BatchAudit);
        }
    }
    v->addLayout(bar);

    pc.data = new DataSet(this);
    pc.data->setObjectName(QStringLiteral("qry") + key);
    pc.data->setConnectionName(LinkData().UserDB().connectionName());
    pc.data->setLogChanges(false);
    // SelFlag is a field of the set, not a column of the statement, and LoadPage resets it to 0
    // after each open.
    if (isSelectionPage(page))
        pc.data->addDisplayField(QStringLiteral("SelFlag"), FieldType::Integer);
    pc.grid = new DBGrid(pc.sheet);
    pc.grid->setObjectName(QStringLiteral("DBGrid") + key);
    pc.grid->setRowSelect(!isSelectionPage(page));
    v->addWidget(pc.grid, 1);
    PageControl->addTab(pc.sheet, QString::fromUtf8(def.caption));

    // activated and idClicked fire only on the user's own choice, so addColumns' setCurrentIndex
    // and TitleClick's setChecked do not reload the page; TitleClick reloads it itself.
    connect(pc.sortBox, &QComboBox::activated, this, [this, page] { LoadPage(page); });
    connect(pc.direction, &QButtonGroup::idClicked, this, [this, page] { LoadPage(page); });
    connect(pc.grid, &DBGrid::titleClicked, this, [this, page](DBGridColumn* c) { TitleClick(page, c); });
    connect(pc.grid, &DBGrid::rowDoubleClicked, this, [this, page](int) { OpenBill(page); });
}

void TSysReminderForm::addColumns(int page)
{
    // Row 0 holds the receivable titles and row 1 the payable ones.
    static const ColumnDef money[2][7] = {
        {{"TradEmpName", "单位、员工", 120}, {"BillCode", "单据编号", 100}, {"ItemName", "", 80},
            {"Amt", "收入金额", 80}, {"UnusedAmt", "未收金额", 80}, {"DueDate", "收款期限", 80},
            {"AccDays", "账期(天)", 60}},
        {{"TradEmpName", "单位、员工", 120}, {"BillCode", "单据编号", 100}, {"ItemName", "", 80},
            {"Amt", "支出金额", 80}, {"UnusedAmt", "未付金额", 80}, {"DueDate", "付款期限", 80},
            {"AccDays", "账期(天)", 60}},
    };
    static const ColumnDef trading[] = {{"Name", "交易名称", 100}, {"BillName", "交易单据", 64},
        {"AccDays", "超期天数", 60}, {"FrequencyName", "频率", 64}, {"LastDate", "上次制单日期", 90},
        {"NextDate", "下个到期日期", 90}, {"TotalAmt", "整单金额", 80}, {"TotalDoneAmt", "现结金额", 80}};
    static const ColumnDef borrLend[] = {{"BillName", "单据类别", 100}, {"TradEmpName", "单位、员工", 120},
        {"BillCode", "单据编号", 100}, {"TotalAmt", "借款金额", 80}, {"UnusedAmt", "未还金额", 80},
        {"DueDate", "还款期限", 80}, {"AccDays", "账期(天)", 60}};
    static const ColumnDef loan[]
        = {{"EmpName", "员工名称", 120}, {"BillCode", "单据编号", 100}, {"TotalAmt", "暂支金额", 80},
            {"UnusedAmt", "未还金额", 80}, {"DueDate", "还款期限", 80}, {"AccDays", "账期(天)", 60}};
    static const ColumnDef unaudi[]
        = {{"BillName", "单据类别", 64}, {"BillDate", "单据日期", 70}, {"BillCode", "单据编号", 100},
            {"TEName", "单位或员工", 100}, {"AccountName", "账户", 80}, {"OpName", "制单人", 60}};

    DBGrid* g = m_pages[page].grid;
    const auto add = [g](const ColumnDef* defs, int n) {
        for (int i = 0; i < n; ++i) {
            // An empty title, as on the ItemName column, takes UDNames.Item instead.
            const QString title = defs[i].title[0] ? QString::fromUtf8(defs[i].title) : UDNames.Item;
            AddGridColumn(g, QString::fromLatin1(defs[i].field), title, true, defs[i].width)->setReadOnly(true);
        }
    };
    switch (page) {
    case RInvo:
    case PInvo:
        // Indexing money by page works only while RInvo and PInvo are pages 0 and 1, as kPages
        // lists them.
        add(money[page], 7);
        break;
    case Trading:
        add(trading, int(std::size(trading)));
        break;
    case BorrLend:
        add(borrLend, int(std::size(borrLend)));
        break;
    case Loan:
        add(loan, int(std::size(loan)));
        break;
    case Unaudi:
        add(unaudi, int(std::size(unaudi)));
        break;
    case Remind:
        AddRemindColumns(g, 60, 80);
        for (int c = 0; c < g->columnCount(); ++c)
            g->column(c)->setReadOnly(true);
        break;
    }
    if (isSelectionPage(page)) {
        // The tick column is not a sort column: its title is not a button.
        DBGridColumn* tick = AddGridColumn(g, QStringLiteral("SelFlag"), QStringLiteral("勾选"), false, 32);
        tick->setTick(true);
        tick->setAlignment(Qt::AlignCenter);
    }
    g->setDataSet(m_pages[page].data);

    // The sort box: the sortable columns, field name "=" title, showing the title.
    QComboBox* box = m_pages[page].sortBox;
    box->clear();
    for (int c = 0; c < g->columnCount(); ++c) {
        DBGridColumn* col = g->column(c);
        // Only visible columns with a title button become sort choices, so the tick column never
        // appears in the box.
        if (col->isVisible() && col->titleButton())
            box->addItem(col->title(), col->fieldName());
    }
    // If no column has the default field, findData gives -1 and the box is left with no current
    // entry.
    box->setCurrentIndex(box->findData(QString::fromLatin1(kPages[page].defaultSort)));
}

void TSysReminderForm::FormCreate()
{
    QSettings s = ini();
    // A saved index outside 0 to PageCount-1 falls back to the first page.
    int active = s.value(QStringLiteral("Reminder/ActivePageIndex"), 0).toInt();
    if (active < 0 || active >= PageCount)
        active = 0;
    ckbShowReminderForm->setChecked(s.value(QStringLiteral("Reminder/ShowReminderForm"), false).toBool());

    if (!qryBillKind->open(ReminderSQL(QStringLiteral("BillKinds"))))
        ShowError(qryBillKind->lastError());
    cmbBillKind->clear();
    // Each kind's name is shown with its KeyID kept as the item's data, the value pageSQL filters
    // on.
    for (bool more = qryBillKind->first(); more && !qryBillKind->eof(); more = qryBillKind->next())
        cmbBillKind->addItem(qryBillKind->field(QStringLiteral("BillName"))->asString(),
            qryBillKind->field(QStringLiteral("KeyID"))->asInt());
    // KeyID 0 means no bill-kind filter in pageSQL; without such an entry the box has no current
    // item, and its empty data also reads as 0.
    cmbBillKind->setCurrentIndex(cmbBillKind->findData(0));

    // The pages load already in their default order.
    for (int p = 0; p < PageCount; ++p)
        addColumns(p);
    // Each page is loaded once here; later loads come from its own controls.
    for (int p : {RInvo, PInvo, BorrLend, Loan, Trading, Unaudi, Remind})
        LoadPage(p);
    PageControl->setCurrentIndex(active);
    UpdateStatusTip();
}

DBGrid* TSysReminderForm::grid(int page) const
{
    return m_pages[page].grid;
}

DataSet* TSysReminderForm::data(int page) const
{
    return m_pages[page].data;
}

QComboBox* TSysReminderForm::sortBox(int page) const
{
    return m_pages[page].sortBox;
}

QButtonGroup* TSysReminderForm::sortDirection(int page) const
{
    return m_pages[page].direction;
}

QCheckBox* TSysReminderForm::overdueBox(int page) const
{
    return m_pages[page].overdue;
}

QPushButton* TSysReminderForm::selectButton(int page, int which) const
{
    return m_pages[page].select[which];
}

// Filters are appended as a where clause after the section text, and at most one applies on any
// page: only the money and borrow pages have an overdue box and only Unaudi has the bill-kind box.
// Placeholders are filled afterwards, and order by goes last.
QString TSysReminderForm::pageSQL(int page, QVariantList& binds) const
{
    const PageControls& pc = m_pages[page];
    const QDate today = Clock::today();
    QString sql = ReminderSQL(QString::fromLatin1(kPages[page].section));
    if (pc.overdue && pc.overdue->isChecked()) {
        sql += QStringLiteral(" where DueDate<=?");
        binds << isoDate(today);
    }
    if (page == Unaudi && cmbBillKind->currentData().toInt() != 0) {
        sql += QStringLiteral(" where BillType=?");
        binds << cmbBillKind->currentData().toInt();
    }
    if (page == RInvo || page == PInvo)
        sql = FillPlaceholders(sql,
            {QStringLiteral("##Bills"), page == RInvo ? "M_RInvo" : "M_PInvo", QStringLiteral("##Lines"),
                page == RInvo ? "V_RInvoS" : "V_PInvoS"});
    if (page == Unaudi)
        sql = FillPlaceholders(sql, UnaudiPlaceholders());
    if (page == Remind) {
        sql = FillPlaceholders(sql, {QStringLiteral("##RemindList"), ReminderSQL(QStringLiteral("ListRemind"))});
        // Weekdays numbered from Sunday 1 to Saturday 7.
        const int weekday = today.dayOfWeek() % 7 + 1;
        const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
        // Must stay in step with the memo binds built in DueSQL.
        binds << isoDate(today) << weekday << weekday << weekday << weekday << today.day() << today.day() << today.day()
              << today.day() << isoDate(nextMonth) << CurrLogin.OpID;
    }
    const QStringList order = sortFields(page);
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

// Gives, for example, {"DueDate ASC"}, or on Unaudi sorted descending by BillDate, {"BillDate
// DESC", "BillType", "KeyID"}.
QStringList TSysReminderForm::sortFields(int page) const
{
    const PageControls& pc = m_pages[page];
    const QString field = pc.sortBox->currentData().toString();
    // The field is spliced into the statement, so a value failing IsSafeIdentifier drops the
    // ordering altogether rather than being used.
    if (!IsSafeIdentifier(field))
        return {};
    QStringList fields {field + (pc.direction->checkedId() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))};
    if (const char* tie = kPages[page].tieBreak)
        fields += QString::fromLatin1(tie).split(QLatin1Char(';'));
    return fields;
}

void TSysReminderForm::LoadPage(int page)
{
    PageControls& pc = m_pages[page];
    QVariantList binds;
    const QString sql = pageSQL(page, binds);
    // The set shows the rows in the reader's order of the sort column (names
    // by pinyin); closed first so the old rows are not sorted again.
    pc.data->close();
    pc.data->setIndexFieldNames(sortFields(page).join(QLatin1Char(';')));
    if (!pc.data->open(sql, binds))
        ShowError(pc.data->lastError());
    if (isSelectionPage(page))
        SetSelFlag(pc.data, 0);
    pc.data->first();
    // The tab shows the row count, as in 应收账款(12条).
    PageControl->setTabText(
        page, QString::fromUtf8(kPages[page].caption) + QStringLiteral("(%1条)").arg(pc.data->recordCount()));
}

// Clicking the current sort column flips the direction; clicking another column switches to it and
// keeps the direction. Columns without a title button, or not in the sort box, are ignored.
void TSysReminderForm::TitleClick(int page, DBGridColumn* column)
{
    PageControls& pc = m_pages[page];
    if (!column || !column->titleButton())
        return;
    const int i = pc.sortBox->findData(column->fieldName());
    if (i < 0)
        return;
    if (i == pc.sortBox->currentIndex())
        pc.direction->button(pc.direction->checkedId() == 1 ? 0 : 1)->setChecked(true);
    else
        pc.sortBox->setCurrentIndex(i);
    LoadPage(page);
}

// Acts on the set's current row: a positive billType opens that type, 0 takes the row's BillType
// (borrow-lend and unaudited pages), and a negative value does nothing.
void TSysReminderForm::OpenBill(int page)
{
    DataSet* ds = m_pages[page].data;
    const int fixed = kPages[page].billType;
    if (fixed < 0 || !ds->isActive() || ds->isEmpty())
        return;
    const int type = fixed > 0 ? fixed : int(ds->field(QStringLiteral("BillType"))->asInt());
    OpenBillByType(type, int(ds->field(QStringLiteral("KeyID"))->asInt()));
}

// Collects the row indexes whose SelFlag is 1; the hint is shown only when the page has rows but
// none is ticked.
QList<int> TSysReminderForm::tickedRows(int page, const QString& hint) const
{
    QList<int> rows;
    DataSet* ds = m_pages[page].data;
    if (!ds->isActive() || ds->isEmpty())
        return rows; // an empty page: nothing to do, nothing to say
    ds->checkBrowseMode();
    const Field* flag = ds->field(QStringLiteral("SelFlag"));
    for (int r = 0; r < ds->recordCount(); ++r) {
        if (flag->valueAt(r).toInt() == 1)
            rows << r;
    }
    if (rows.isEmpty())
        ShowInfo(hint);
    return rows;
}

// Rights and the same-maker rule are checked first so those bills are skipped early; the rest go
// to the life cycle, and its refusals join the skipped list in one message.
void TSysReminderForm::BatchAudit()
{
    DataSet* ds = m_pages[Unaudi].data;
    const QList<int> rows = tickedRows(Unaudi, QStringLiteral("请先在要审核的单据上勾选，然后再点击\"成批审核\"。"));
    if (rows.isEmpty())
        return;
    const bool sameMaker = FundOptions().GetInt(Opt::SameMakeAudi) != 0;
    QList<billflow::BatchItem> items;
    // Kept parallel to items, so names[i] labels items[i] when its outcome is read.
    QStringList names; // the bill kind's name of each item, for the list of skipped bills
    QStringList skipped;
    auto skip = [&skipped](const QString& name, const QString& code, const QString& why) {
        skipped << name + QStringLiteral(" ") + code + QStringLiteral("：") + why;
    };
    for (int r : rows) {
        ds->setRow(r);
        billflow::BatchItem item;
        item.bill.billType = int(ds->field(QStringLiteral("BillType"))->asInt());
        item.bill.keyID = int(ds->field(QStringLiteral("KeyID"))->asInt());
        // The row version read with the page goes along, so a bill changed since loading can come
        // back refused as Changed.
        item.bill.rowVersion = int(ds->field(QStringLiteral("RowVersion"))->asInt());
        item.bill.billCode = ds->field(QStringLiteral("BillCode"))->asString();
        item.modiOpID = int(ds->field(QStringLiteral("ModiOpID"))->asInt());
        const QString name = ds->field(QStringLiteral("BillName"))->asString();
        // The rules a bill window keeps when it audits hold here too: the
        // "审核" right of the bill's window, and the maker not auditing his own
        // bill unless the account set allows it. The life cycle checks them
        // again with the bill as stored.
        if (!HasRight(BillModuleOfType(item.bill.billType), rkAudit)) {
            skip(name, item.bill.billCode, QStringLiteral("没有\"审核\"权限"));
            continue;
        }
        // The SameMakeAudi option, when nonzero, lets the maker audit his own bill.
        if (!sameMaker && item.modiOpID == CurrLogin.OpID) {
            skip(name, item.bill.billCode, QStringLiteral("审核与制单不可以是同一个人"));
            continue;
        }
        items.append(item);
        names.append(name);
    }
    // The count is the number audited; each item's outcome is read back from items afterwards.
    const int count = billflow::BillLifecycle().BatchAudit(items);
    for (int i = 0; i < items.size(); ++i) {
        const billflow::Outcome& out = items[i].outcome;
        if (!out.ok())
            skip(names[i], items[i].bill.billCode, refusalReason(out));
    }
    // Reloading also clears every tick, including those of bills that were skipped.
    if (count > 0)
        LoadPage(Unaudi);
    // For example 有3张单据被审核。 followed by the list of bills not audited and why.
    QString text = count > 0 ? QStringLiteral("有%1张单据被审核。").arg(count) : QStringLiteral("没有单据被审核。");
    if (!skipped.isEmpty())
        text += QStringLiteral("\n以下单据未被审核：\n") + skipped.join(QStringLiteral("\n"));
    ShowInfo(text);
}

// Known refusals map to fixed text; any other uses the outcome's message.
QString TSysReminderForm::refusalReason(const billflow::Outcome& out)
{
    switch (out.refusal) {
    case billflow::Refusal::NoRight:
        return QStringLiteral("没有\"审核\"权限");
    case billflow::Refusal::SameMaker:
        return QStringLiteral("审核与制单不可以是同一个人");
    case billflow::Refusal::Changed:
        return QStringLiteral("已被其他用户修改");
    case billflow::Refusal::Audited:
        return QStringLiteral("已被审核");
    case billflow::Refusal::Voided:
        return QStringLiteral("已被作废");
    case billflow::Refusal::Gone:
        return QStringLiteral("已被删除");
    default: {
        // The rule's own text, without its closing stop.
        QString why = out.message;
        // Every trailing 。 is removed, since the text is followed by a line break in the summary.
        while (why.endsWith(QStringLiteral("。")))
            why.chop(1);
        return why;
    }
    }
}

// Only types 10 and 30, the receivable and payable invoices, are generated; another type or a row
// without a valid NextDate counts as not generated. The new due date comes from the row's
// Frequency applied to its current NextDate.
bool TSysReminderForm::generateOne(DataSet& row)
{
    const int type = int(row.field(QStringLiteral("BillTypeID"))->asInt());
    if (type != 10 && type != 30)
        return false;
    const QDate due = row.field(QStringLiteral("NextDate"))->asDate();
    if (!due.isValid())
        return false;
    const QDate next = NextDateByFrequency(int(row.field(QStringLiteral("Frequency"))->asInt()), due);
    const billflow::Outcome out = billflow::BillLifecycle().Generate(int(row.field(QStringLiteral("KeyID"))->asInt()),
        type, int(row.field(QStringLiteral("RefKeyID"))->asInt()), due, next);
    return out.ok();
}

void TSysReminderForm::GenerateBills()
{
    DataSet* ds = m_pages[Trading].data;
    const QList<int> rows
        = tickedRows(Trading, QStringLiteral("请先在要生成单据的记录上勾选，然后再点击\"生成单据\"。"));
    // When rows were ticked but none was generated, no message is shown.
    int count = 0;
    for (int r : rows) {
        ds->setRow(r);
        if (generateOne(*ds))
            ++count;
    }
    if (count > 0) {
        LoadPage(Trading);
        // The unaudited page is reloaded too, so generated bills waiting for audit appear there.
        LoadPage(Unaudi);
        ShowInfo(QStringLiteral("共生成%1张单据。").arg(count));
    }
}

void TSysReminderForm::UpdateStatusTip()
{
    // The tab index is the page number, as buildPage added the tabs in page order.
    switch (PageControl->currentIndex()) {
    case Trading:
        StatusBarTip->setText(
            QStringLiteral("您可以在\"勾选\"列点击鼠标选择要生成单据的记录，点击\"生成单据\"生成相应的定期交易单据。"));
        break;
    case Unaudi:
        StatusBarTip->setText(
            QStringLiteral("您可以在\"勾选\"列点击鼠标选择要审核的单据，点击\"成批审核\"将审核所有被勾选的单据。"));
        break;
    case Remind:
        StatusBarTip->setText(QStringLiteral("直接点击网格列标题，将按该列进行排序。"));
        break;
    default:
        StatusBarTip->setText(kMoneyTip);
        break;
    }
}

void TSysReminderForm::saveSettings()
{
    QSettings s = ini();
    s.setValue(QStringLiteral("Reminder/ActivePageIndex"), PageControl->currentIndex());
    // Stored as 1 or 0; FormCreate reads it back with toBool.
    s.setValue(QStringLiteral("Reminder/ShowReminderForm"), ckbShowReminderForm->isChecked() ? 1 : 0);
}

// Settings are saved on every close, just before WA_DeleteOnClose frees the window.
void TSysReminderForm::closeEvent(QCloseEvent* e)
{
    saveSettings();
    e->accept();
}
