/*
 * Lets the user set filter conditions held in a TModiReport, either as a modal dialog or, after
 * UseAsChildWindow, as a window embedded in a frame. The list on the left names every condition,
 * and the stacked page on the right edits the current one; which page shows depends on the
 * condition's filter type. Each page's handlers write straight into the current TFilter and
 * refresh the grid of active conditions. While the program itself fills controls, a Loading guard
 * on m_loading keeps those handlers quiet. When the user leaves a condition or presses OK,
 * ApplyCurrentCondition reads the page back and composes the condition's SQL text.
 * EditFilterConditions runs the form on a copy and copies it back only on accept.
 */
#include "FilterBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "DBControls.h"
#include "ListDM.h"
#include "MWStdFun.h"
#include "PeriodBar.h"

namespace {
// Captions of the number operator buttons. A button's id is its index here, and
// NumberOperatorClick stores that id directly as the filter's operator and looks it up in
// kNumberSymbols, so the two tables must stay in the same order as the operator codes.
const char* const kNumberCaptions[] = {"任意值", "等于", "不等于", "大于", "不小于", "小于", "不大于"};
const char* const kNumberSymbols[] = {"", "= ", "<> ", "> ", ">= ", "< ", "<= "};

// The text operators in the order of the operator box.
const int kStrOperators[]
    = {opAny, opEqual, opContains, opNotContains, opStartsWith, opNotStartsWith, opEndsWith, opNotEndsWith};
const char* const kStrCaptions[]
    = {"任意", "等于", "包含", "不包含", "首部包含", "首部不包含", "尾部包含", "尾部不包含"};

// Finds an operator's place in kStrOperators, which is also its index in the operator combo; for
// example opContains gives 2. An operator not found in the table falls back to 0, the "任意" entry.
int StrOperatorIndex(int op)
{
    for (int i = 0; i < 8; ++i) {
        if (kStrOperators[i] == op)
            return i;
    }
    return 0;
}

// Returns the text shown before a string condition's value in the grid: the caption plus a space,
// so index 2 gives "包含 ". Index 0 ("任意") and any index outside 1..7 give an empty string.
QString StrSymbol(int index)
{
    return index <= 0 || index >= 8 ? QString() : QString::fromUtf8(kStrCaptions[index]) + ' ';
}

// Half-typed numbers ("-", ".") are let through without a warning.
bool IsStartOfNumber(const QString& text)
{
    // Only these exact partial inputs count as half-typed; anything else that NormalizeNumberText
    // rejects triggers the warning in edNumberChange.
    const QString t = text.trimmed();
    return t == QLatin1String("-") || t == QLatin1String("+") || t == QLatin1String(".") || t == QLatin1String("-.")
        || t == QLatin1String("+.");
}

// Turns a typed percentage into the fraction that is stored, rounded to six decimal places. For
// example "12.5" becomes 0.125, which is printed with six decimals and then passed through
// NormalizeNumberText.
QString PercentFraction(const QString& typed)
{
    const double v = NormalizeNumberText(typed).toDouble();
    const double fraction = std::round(v / 100.0 * 1e6) / 1e6;
    return NormalizeNumberText(QString::number(fraction, 'f', 6));
}

// Does the reverse of PercentFraction for display: "0.125" gives 12.5, printed with four decimals
// and normalized. Blank text, or text that NormalizeNumberText rejects, gives an empty string.
QString PercentOfFraction(const QString& fraction)
{
    if (fraction.trimmed().isEmpty() || NormalizeNumberText(fraction).isEmpty())
        return QString();
    return NormalizeNumberText(QString::number(fraction.toDouble() * 100.0, 'f', 4));
}

QDate DateOr(const QString& text, const QDate& fallback)
{
    // The filter values keep dates as ISO text; empty or unparsable text gives the fallback.
    const QDate d = QDate::fromString(text, Qt::ISODate);
    return d.isValid() ? d : fallback;
}

QLabel* PanelLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(22);
    return l;
}

// Chooses the caption by the picker's object name, so the names given in BuildDatePage and
// BuildDeadlinePage decide it; any other name gets the deadline caption.
QString PickerCaption(const QString& name)
{
    if (name == QLatin1String("DatePickerFrom"))
        return QStringLiteral("开始日期");
    if (name == QLatin1String("DatePickerTo"))
        return QStringLiteral("结束日期");
    return QStringLiteral("截止日期");
}

// Every picker starts at today's date and shows the ISO style used for the stored values.
QDateEdit* DatePicker(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setDate(TodayDate());
    TakeTypedWholeDates(d, PickerCaption(name));
    return d;
}


// Sets a flag for the lifetime of a scope: controls filled by the program do
// not run their change handlers.
class Loading {
public:
    // Keeps the old value and restores it on exit, not false. An inner guard, such as the one in
    // edNumberChange, therefore leaves an outer guard's true in place.
    explicit Loading(bool& flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~Loading() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};
} // namespace

// Builds the whole form: the tab, the condition list, a page for each filter type and the grid.
// Each page is registered in m_pages under its filter type, and m_blankPage is shown when there is
// no current condition or the type has no page.
TFilterBaseForm::TFilterBaseForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterBaseForm"));
    auto* main = new QVBoxLayout(this);

    PageControlFilter = new QTabWidget(this);
    PageControlFilter->setObjectName(QStringLiteral("PageControlFilter"));
    main->addWidget(PageControlFilter, 1);

    TabFilterSet = new QWidget;
    TabFilterSet->setObjectName(QStringLiteral("TabFilterSet"));
    PageControlFilter->addTab(TabFilterSet, QStringLiteral("过滤设置"));
    auto* tabLayout = new QHBoxLayout(TabFilterSet);

    // "选择过滤条件": the conditions on the left, the chosen one's page on the right.
    GroupSelect = new QGroupBox(QStringLiteral("选择过滤条件"), TabFilterSet);
    auto* selLayout = new QHBoxLayout(GroupSelect);
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(0);
    listColumn->addWidget(PanelLabel(QStringLiteral("过滤项目"), GroupSelect));
    ListBoxFilter = new QListWidget(GroupSelect);
    ListBoxFilter->setObjectName(QStringLiteral("ListBoxFilter"));
    ListBoxFilter->setFixedWidth(130);
    listColumn->addWidget(ListBoxFilter, 1);
    selLayout->addLayout(listColumn);

    auto* pageColumn = new QVBoxLayout;
    LabelItemName = new QLabel(GroupSelect);
    LabelItemName->setObjectName(QStringLiteral("LabelItemName"));
    QFont bold = LabelItemName->font();
    bold.setBold(true);
    LabelItemName->setFont(bold);
    pageColumn->addWidget(LabelItemName);
    PageCtrlFilterType = new QStackedWidget(GroupSelect);
    PageCtrlFilterType->setObjectName(QStringLiteral("PageCtrlFilterType"));
    PageCtrlFilterType->setMinimumWidth(280);
    pageColumn->addWidget(PageCtrlFilterType, 1);
    selLayout->addLayout(pageColumn, 1);
    tabLayout->addWidget(GroupSelect, 3);

    m_blankPage = new QWidget;
    PageCtrlFilterType->addWidget(m_blankPage);
    // The same builder serves both number types; the flag decides which set of members it fills,
    // rgPercent and edPercent or rgNumber and edNumber.
    m_pages.insert(ftNumber, BuildNumberPage(false));
    m_pages.insert(ftPercent, BuildNumberPage(true));
    m_pages.insert(ftDate, BuildDatePage());
    m_pages.insert(ftDeadline, BuildDeadlinePage());
    m_pages.insert(ftString, BuildStringPage());
    m_pages.insert(ftBoolean, BuildBoolPage());
    m_pages.insert(ftNormList, BuildNormListPage());
    m_pages.insert(ftSpecList, BuildSpecListPage());
    for (QWidget* page : std::as_const(m_pages))
        PageCtrlFilterType->addWidget(page);
    PageCtrlFilterType->setCurrentWidget(m_blankPage);

    // "已定义过滤条件": the active conditions.
    GroupDefined = new QGroupBox(QStringLiteral("已定义过滤条件"), TabFilterSet);
    auto* defLayout = new QVBoxLayout(GroupDefined);
    // The grid starts with one row, and RefreshConditionGrid never lets it have fewer, so it shows
    // a blank row when no condition is active.
    StrGridFilter = new QTableWidget(1, 2, GroupDefined);
    StrGridFilter->setObjectName(QStringLiteral("StrGridFilter"));
    StrGridFilter->setHorizontalHeaderLabels({QStringLiteral("过滤项目"), QStringLiteral("过滤内容")});
    StrGridFilter->verticalHeader()->hide();
    StrGridFilter->setColumnWidth(0, 116);
    StrGridFilter->setColumnWidth(1, 155);
    StrGridFilter->horizontalHeader()->setStretchLastSection(true);
    StrGridFilter->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGridFilter->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGridFilter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridFilter->setMinimumWidth(116 + 155 + 4);
    defLayout->addWidget(StrGridFilter, 1);
    btnFilterDelete = new QPushButton(QStringLiteral("删除选中条件(&D)"), GroupDefined);
    btnFilterDelete->setObjectName(QStringLiteral("btnFilterDelete"));
    auto* delRow = new QHBoxLayout;
    delRow->addStretch(1);
    delRow->addWidget(btnFilterDelete);
    defLayout->addLayout(delRow);
    tabLayout->addWidget(GroupDefined, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    main->addLayout(buttons);

    connect(ListBoxFilter, &QListWidget::currentRowChanged, this, [this] { ListBoxFilterChange(); });
    connect(StrGridFilter, &QTableWidget::cellClicked, this, [this](int row, int) { StrGridFilterClick(row); });
    connect(btnFilterDelete, &QPushButton::clicked, this, [this] { btnFilterDeleteClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancel goes through the overridden reject, so in child-window mode it closes the frame
    // rather than only this window.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(780, 420);
    // Fills the grid from the current contents of m_report.
    RefreshConditionGrid();
    // A master record saved elsewhere: a list page showing shows it at once.
    m_lookupListener = ListData().AddChangeListener([this] { LookupsChanged(); });
}

TFilterBaseForm::~TFilterBaseForm()
{
    // The listener registered in the constructor captures this, so it is removed here before the
    // form goes away.
    ListData().RemoveChangeListener(m_lookupListener);
}

void TFilterBaseForm::UseAsChildWindow(const QSize& minimumSize)
{
    // This flag switches reject and closeEvent to child-window behaviour. With the tab bar and
    // buttons hidden, only the filter page is left.
    m_childWindow = true;
    setWindowFlags(Qt::Widget);
    PageControlFilter->tabBar()->hide();
    btnOK->hide();
    btnCancel->hide();
    btnOK->setDefault(false);
    setMinimumSize(minimumSize);
}

void TFilterBaseForm::reject()
{
    if (!m_childWindow) {
        QDialog::reject();
        return;
    }
    // In a multi-document area the frame closes, and asks this window first;
    // closing only this window would leave an empty frame behind.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// QDialog's handler calls reject while the window is visible, and in child mode reject closes the
// frame again; the child window therefore bypasses it.
void TFilterBaseForm::closeEvent(QCloseEvent* event)
{
    // A dialog turns closing into Cancel; a child window just closes.
    if (m_childWindow)
        QWidget::closeEvent(event);
    else
        QDialog::closeEvent(event);
}

void TFilterBaseForm::LookupsChanged()
{
    // Only the two list types show lookup rows, so other condition types have nothing to refill.
    TFilter* f = Current();
    if (!f || (f->FilterType != ftNormList && f->FilterType != ftSpecList))
        return;
    // The ticks of a multiple selection live in the check list until the page
    // is left: keep them across the refill.
    if (f->FilterType == ftNormList && f->Operator == opMultiple) {
        // FillNormCheckList rebuilds the ticks from KeyList. Without this copy, ticks the user set
        // since the page was shown would be lost in the refill.
        f->KeyList.clear();
        for (int i = 0; i < clbNormList->count(); ++i) {
            if (clbNormList->item(i)->checkState() == Qt::Checked)
                f->KeyList << clbNormList->item(i)->data(Qt::UserRole).toInt();
        }
    }
    // Refills the current page from the filter, under the Loading guard.
    ShowPage();
}

// ---------------------------------------------------------------- pages

QWidget* TFilterBaseForm::BuildNumberPage(bool percent)
{
    auto* page = new QWidget;
    page->setObjectName(percent ? QStringLiteral("TabPercent") : QStringLiteral("TabNumber"));
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("运算符"), page);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(page);
    // Button ids are the operator values 0..6. Id 0 spans both columns of row 0. The others go to
    // row 1+(op-1)/2 and column (op-1)%2, so op 1 lands at (1,0), op 2 at (1,1), op 3 at (2,0) and
    // op 6 at (3,1).
    for (int op = 0; op <= 6; ++op) {
        auto* rb = new QRadioButton(QString::fromUtf8(kNumberCaptions[op]), box);
        group->addButton(rb, op);
        // "任意值" on a row of its own, the six comparisons in two columns.
        if (op == 0)
            grid->addWidget(rb, 0, 0, 1, 2);
        else
            grid->addWidget(rb, 1 + (op - 1) / 2, (op - 1) % 2);
    }
    layout->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(percent ? QStringLiteral("百分比：") : QStringLiteral("数值："), page));
    auto* edit = new QLineEdit(page);
    row->addWidget(edit, 1);
    if (percent)
        row->addWidget(new QLabel(QStringLiteral("%"), page));
    layout->addLayout(row);
    layout->addStretch(1);
    if (percent) {
        rgPercent = group;
        edPercent = edit;
        edPercent->setObjectName(QStringLiteral("edPercent"));
    } else {
        rgNumber = group;
        edNumber = edit;
        edNumber->setObjectName(QStringLiteral("edNumber"));
    }
    // idToggled fires for the button switched off as well as for the one switched on; only the one
    // switched on is handled, so each choice makes a single call.
    connect(group, &QButtonGroup::idToggled, this, [this, percent](int id, bool checked) {
        if (checked)
            NumberOperatorClick(percent, id);
    });
    // Every keystroke reaches edNumberChange, which updates only the shown text. The stored value
    // is set by ApplyCurrentCondition.
    connect(edit, &QLineEdit::textChanged, this, [this, percent] { edNumberChange(percent); });
    return page;
}

QWidget* TFilterBaseForm::BuildDatePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabDate"));
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("日期范围："), page));
    cmbPeriod = new QComboBox(page);
    cmbPeriod->setObjectName(QStringLiteral("cmbPeriod"));
    cmbPeriod->setMaxVisibleItems(25);
    // Index 0 means no date condition, 1..23 are the presets that DateRangePreset fills, and 24 is
    // a range the user picks. cmbPeriodChange and ShowDatePage depend on these 25 entries.
    for (int i = 0; i <= 24; ++i)
        cmbPeriod->addItem(DateRangeName(i));
    row->addWidget(cmbPeriod, 1);
    layout->addLayout(row);

    PanelDate = new QWidget(page);
    PanelDate->setObjectName(QStringLiteral("PanelDate"));
    auto* grid = new QGridLayout(PanelDate);
    grid->setContentsMargins(0, 0, 0, 0);
    DatePickerFrom = DatePicker(QStringLiteral("DatePickerFrom"), PanelDate);
    DatePickerTo = DatePicker(QStringLiteral("DatePickerTo"), PanelDate);
    grid->addWidget(new QLabel(QStringLiteral("从："), PanelDate), 0, 0);
    grid->addWidget(DatePickerFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到："), PanelDate), 1, 0);
    grid->addWidget(DatePickerTo, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(PanelDate);
    layout->addStretch(1);

    // Both pickers share one handler, which switches the combo to the user-picked range when a
    // date moves away from a preset.
    connect(cmbPeriod, &QComboBox::currentIndexChanged, this, [this](int i) { cmbPeriodChange(i); });
    connect(DatePickerFrom, &QDateEdit::dateChanged, this, [this] { DatePickerFromToChange(); });
    connect(DatePickerTo, &QDateEdit::dateChanged, this, [this] { DatePickerFromToChange(); });
    return page;
}

QWidget* TFilterBaseForm::BuildDeadlinePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabDeadline"));
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("截止日期："), page));
    DatePickerDeadline = DatePicker(QStringLiteral("DatePickerDeadline"), page);
    row->addWidget(DatePickerDeadline, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(DatePickerDeadline, &QDateEdit::dateChanged, this, [this] { DatePickerDeadlineChange(); });
    return page;
}

QWidget* TFilterBaseForm::BuildStringPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabString"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("运算符："), page), 0, 0);
    cmbStrOperator = new QComboBox(page);
    cmbStrOperator->setObjectName(QStringLiteral("cmbStrOperator"));
    // Filled in the order of kStrCaptions, so a combo index maps to its operator through
    // kStrOperators.
    for (const char* c : kStrCaptions)
        cmbStrOperator->addItem(QString::fromUtf8(c));
    layout->addWidget(cmbStrOperator, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("字符串："), page), 1, 0);
    edString = new QLineEdit(page);
    edString->setObjectName(QStringLiteral("edString"));
    layout->addWidget(edString, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    connect(cmbStrOperator, &QComboBox::currentIndexChanged, this, [this](int i) { cmbStrOperatorChange(i); });
    connect(edString, &QLineEdit::textChanged, this, [this] { edStringChange(); });
    return page;
}

QWidget* TFilterBaseForm::BuildBoolPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabBool"));
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("取值"), page);
    auto* v = new QVBoxLayout(box);
    rbBoolAny = new QRadioButton(QStringLiteral("任意"), box);
    rbBoolTrue = new QRadioButton(QStringLiteral("是"), box);
    rbBoolFalse = new QRadioButton(QStringLiteral("否"), box);
    rbBoolTrue->setObjectName(QStringLiteral("rbBoolTrue"));
    rbBoolFalse->setObjectName(QStringLiteral("rbBoolFalse"));
    for (QRadioButton* rb : {rbBoolAny, rbBoolTrue, rbBoolFalse}) {
        v->addWidget(rb);
        // As with the number page, only the radio button switched on triggers BoolRadioClick.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                BoolRadioClick();
        });
    }
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QWidget* TFilterBaseForm::BuildNormListPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabNormList"));
    auto* layout = new QVBoxLayout(page);
    auto* radios = new QHBoxLayout;
    rbNormAny = new QRadioButton(QStringLiteral("任意"), page);
    rbNormSingle = new QRadioButton(QStringLiteral("单选"), page);
    rbNormMulti = new QRadioButton(QStringLiteral("多选"), page);
    for (QRadioButton* rb : {rbNormAny, rbNormSingle, rbNormMulti}) {
        radios->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                NormRadioClick();
        });
    }
    radios->addStretch(1);
    layout->addLayout(radios);
    // The combo is used for "单选" and the check list for "多选"; ArrangeNormControls shows one of the
    // two.
    DBLkcbNorm = new QComboBox(page);
    DBLkcbNorm->setObjectName(QStringLiteral("DBLkcbNorm"));
    layout->addWidget(DBLkcbNorm);
    clbNormList = new QListWidget(page);
    clbNormList->setObjectName(QStringLiteral("clbNormList"));
    layout->addWidget(clbNormList, 1);
    auto* row = new QHBoxLayout;
    btnSelectAll = new QPushButton(QStringLiteral("全选(&A)"), page);
    btnInvert = new QPushButton(QStringLiteral("反选(&R)"), page);
    btnClearAll = new QPushButton(QStringLiteral("全清(&C)"), page);
    row->addWidget(btnSelectAll);
    row->addWidget(btnInvert);
    row->addWidget(btnClearAll);
    layout->addLayout(row);
    layout->addStretch(0);

    connect(DBLkcbNorm, &QComboBox::currentIndexChanged, this, [this] { DBLkcbNormChange(); });
    // No handler runs when items change, so the ticks are read back only by ApplyCurrentCondition
    // and LookupsChanged.
    auto tickAll = [this](int how) { // 0 clear, 1 tick, 2 invert
        for (int i = 0; i < clbNormList->count(); ++i) {
            QListWidgetItem* it = clbNormList->item(i);
            // how 2 inverts each item, 1 ticks all and 0 clears all.
            const bool on = how == 2 ? it->checkState() != Qt::Checked : how == 1;
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    };
    connect(btnSelectAll, &QPushButton::clicked, this, [tickAll] { tickAll(1); });
    connect(btnClearAll, &QPushButton::clicked, this, [tickAll] { tickAll(0); });
    connect(btnInvert, &QPushButton::clicked, this, [tickAll] { tickAll(2); });
    return page;
}

QWidget* TFilterBaseForm::BuildSpecListPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSpecList"));
    auto* layout = new QVBoxLayout(page);
    auto* radios = new QHBoxLayout;
    rbSpecAny = new QRadioButton(QStringLiteral("任意"), page);
    rbSpecSome = new QRadioButton(QStringLiteral("指定"), page);
    for (QRadioButton* rb : {rbSpecAny, rbSpecSome}) {
        radios->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SpecRadioClick();
        });
    }
    radios->addStretch(1);
    layout->addLayout(radios);
    DBLkcbSpec = new QComboBox(page);
    DBLkcbSpec->setObjectName(QStringLiteral("DBLkcbSpec"));
    layout->addWidget(DBLkcbSpec);
    // Hidden by ShowSpecListPage unless the condition's SQL has a '%'.
    ckbIncludeChild = new QCheckBox(QStringLiteral("包含所有子级"), page);
    ckbIncludeChild->setObjectName(QStringLiteral("ckbIncludeChild"));
    layout->addWidget(ckbIncludeChild);
    layout->addStretch(1);
    connect(DBLkcbSpec, &QComboBox::currentIndexChanged, this, [this] { DBLkcbSpecChange(); });
    // clicked is emitted only by the user, not by setChecked, so ShowSpecListPage can set the box
    // without writing Value2.
    connect(ckbIncludeChild, &QCheckBox::clicked, this, [this] { ckbIncludeChildClick(); });
    return page;
}

// ---------------------------------------------------------------- showing

TFilter* TFilterBaseForm::Current()
{
    // m_current is -1 before any condition is shown, and any index outside the report gives null;
    // every handler treats null as having nothing to edit.
    if (m_current < 0 || m_current >= m_report.Count())
        return nullptr;
    return &m_report.Filter(m_current);
}

void TFilterBaseForm::SetFilterInfo(const QString& typeName, const QString& schemeName, int schemeKey)
{
    m_typeName = typeName;
    m_schemeName = schemeName;
    m_schemeKey = schemeKey;
    // Filling the list and choosing row 0 would otherwise run ListBoxFilterChange on a half-built
    // state.
    Loading guard(m_loading);
    ListBoxFilter->clear();
    for (const TFilter& f : m_report.Filters())
        ListBoxFilter->addItem(f.FilterName);
    if (ListBoxFilter->count() > 0)
        ListBoxFilter->setCurrentRow(0);
    // Row 0 is selected in the list, but m_current stays -1, so the next ShowCondition, for
    // example from TFilterListForm::showEvent, sees a different row and fills the page.
    m_current = -1;
    LabelItemName->clear();
    PageCtrlFilterType->setCurrentWidget(m_blankPage);
}

void TFilterBaseForm::ShowCondition()
{
    const int row = ListBoxFilter->currentRow();
    // Re-showing the same condition would refill the page from the filter and drop text typed but
    // not yet applied.
    if (row == m_current)
        return;
    m_current = row;
    ShowPage();
}

void TFilterBaseForm::ShowPage()
{
    TFilter* f = Current();
    if (!f) {
        LabelItemName->clear();
        PageCtrlFilterType->setCurrentWidget(m_blankPage);
        return;
    }
    // Everything below sets controls from the filter; the guard keeps their change handlers from
    // writing back into it.
    Loading guard(m_loading);
    LabelItemName->setText(f->FilterName);
    PageCtrlFilterType->setCurrentWidget(m_pages.value(f->FilterType, m_blankPage));
    switch (f->FilterType) {
    case ftNumber:
        ShowNumberPage(*f, false);
        break;
    case ftPercent:
        ShowNumberPage(*f, true);
        break;
    case ftDate:
        ShowDatePage(*f);
        break;
    case ftDeadline:
        DatePickerDeadline->setDate(DateOr(f->Value1, TodayDate()));
        break;
    case ftString: {
        const int index = StrOperatorIndex(f->Operator);
        cmbStrOperator->setCurrentIndex(index);
        // With "任意" the edit is emptied and disabled; Value1 itself is kept for when an operator
        // is chosen again.
        edString->setText(index == 0 ? QString() : f->Value1);
        edString->setEnabled(index != 0);
        break;
    }
    case ftBoolean:
        // The radio captions come from the filter's values, and BoolRadioClick uses the same texts
        // as the grid symbol.
        rbBoolTrue->setText(f->Value1);
        rbBoolFalse->setText(f->Value2);
        (f->Operator == opAny ? rbBoolAny : f->Operator == opEqual ? rbBoolTrue : rbBoolFalse)->setChecked(true);
        break;
    case ftNormList:
        ShowNormListPage(*f);
        break;
    case ftSpecList:
        ShowSpecListPage(*f);
        break;
    default:
        break;
    }
}

void TFilterBaseForm::ShowNumberPage(TFilter& f, bool percent)
{
    QButtonGroup* group = percent ? rgPercent : rgNumber;
    QLineEdit* edit = percent ? edPercent : edNumber;
    // An operator outside the number range is shown as "任意". The operator is also the id of its
    // button in the group.
    const int op = f.Operator >= opAny && f.Operator <= opNotGreater ? f.Operator : opAny;
    group->button(op)->setChecked(true);
    if (op == opAny)
        edit->clear();
    else
        edit->setText(percent ? PercentOfFraction(f.Value1) : f.Value1);
    edit->setEnabled(op != opAny);
}

void TFilterBaseForm::ShowDatePage(TFilter& f)
{
    // An index outside 0..24 is shown as 0. With 0 the pickers are hidden and keep whatever dates
    // they had before.
    const int index = f.DateIndex >= 0 && f.DateIndex <= 24 ? f.DateIndex : 0;
    cmbPeriod->setCurrentIndex(index);
    if (index != 0) {
        DatePickerFrom->setDate(DateOr(f.Value1, TodayDate()));
        DatePickerTo->setDate(DateOr(f.Value2, TodayDate()));
    }
    DatePickerFrom->setEnabled(index != 0);
    DatePickerTo->setEnabled(index != 0);
    PanelDate->setVisible(index != 0);
}

void TFilterBaseForm::FillNormCheckList(const TFilter& f)
{
    clbNormList->clear();
    if (!f.LookupData)
        return;
    // Each item carries its key in Qt::UserRole. An item is ticked when its key, cut to int, is in
    // KeyList.
    for (const TLookupRow& r : f.LookupData->Rows()) {
        auto* item = new QListWidgetItem(r.Name, clbNormList);
        item->setData(Qt::UserRole, r.KeyID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(f.KeyList.contains(int(r.KeyID)) ? Qt::Checked : Qt::Unchecked);
    }
}

void TFilterBaseForm::SetComboKey(QComboBox* combo, qint64 key)
{
    const int i = combo->findData(key);
    // A key not found selects the first item, or nothing when the combo is empty. Callers pass -1
    // for an empty stored value, which normally lands on the first item.
    combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 ? 0 : -1));
}

void TFilterBaseForm::ShowNormListPage(TFilter& f)
{
    // The combo is refilled each time from the filter's lookup rows, so it follows the rows after
    // LookupsChanged.
    DBLkcbNorm->clear();
    if (f.LookupData) {
        for (const TLookupRow& r : f.LookupData->Rows())
            DBLkcbNorm->addItem(r.Name, r.KeyID);
    }
    FillNormCheckList(f);
    // The radios are switched under the ShowPage guard, so NormRadioClick does not run and the
    // filter stays as stored.
    if (f.Operator == opMultiple) {
        rbNormMulti->setChecked(true);
    } else if (f.Operator == opEqual) {
        rbNormSingle->setChecked(true);
        SetComboKey(DBLkcbNorm, f.Value2.isEmpty() ? -1 : f.Value2.toLongLong());
    } else {
        rbNormAny->setChecked(true);
    }
    ArrangeNormControls();
}

void TFilterBaseForm::ArrangeNormControls()
{
    // m_normLookupShowing is kept between calls: single shows the combo, multiple shows the check
    // list, and "任意" leaves the last one shown, disabled.
    const bool multi = rbNormMulti->isChecked();
    const bool single = rbNormSingle->isChecked();
    if (multi)
        m_normLookupShowing = false;
    else if (single)
        m_normLookupShowing = true;
    // "任意" keeps whichever of the two was showing, disabled.
    DBLkcbNorm->setVisible(m_normLookupShowing);
    clbNormList->setVisible(!m_normLookupShowing);
    for (QPushButton* b : {btnSelectAll, btnInvert, btnClearAll}) {
        b->setVisible(!m_normLookupShowing);
        b->setEnabled(multi);
    }
    DBLkcbNorm->setEnabled(single);
    clbNormList->setEnabled(multi);
    // Focus is moved only when the form is on screen.
    if (single && isVisible())
        DBLkcbNorm->setFocus();
}

void TFilterBaseForm::ShowSpecListPage(TFilter& f)
{
    (f.Operator != opAny ? rbSpecSome : rbSpecAny)->setChecked(true);
    DBLkcbSpec->clear();
    if (f.LookupData) {
        for (const TLookupRow& r : f.LookupData->Rows())
            DBLkcbSpec->addItem(r.Name, r.KeyID);
    }
    SetComboKey(DBLkcbSpec, f.Value1.isEmpty() ? -1 : f.Value1.toLongLong());
    // An empty Value2 is written back as "T", so the include-child box starts ticked and the
    // filter holds the same value.
    if (f.Value2.isEmpty())
        f.Value2 = QStringLiteral("T");
    ckbIncludeChild->setChecked(f.Value2 == QLatin1String("T"));
    ckbIncludeChild->setVisible(f.WhereSQL.contains('%'));
    DBLkcbSpec->setEnabled(f.Operator != opAny);
    ckbIncludeChild->setEnabled(f.Operator != opAny);
}

void TFilterBaseForm::RefreshConditionGrid()
{
    // m_gridRows maps each grid row to a filter index, for active filters only. If filters 0 and 2
    // are active, it holds [0, 2], and grid row 1 stands for filter 2.
    m_gridRows.clear();
    for (int i = 0; i < m_report.Count(); ++i) {
        if (m_report.Filter(i).IsActive())
            m_gridRows << i;
    }
    StrGridFilter->clearContents();
    StrGridFilter->setRowCount(std::max<int>(1, m_gridRows.size()));
    for (int row = 0; row < m_gridRows.size(); ++row) {
        const TFilter& f = m_report.Filter(m_gridRows[row]);
        StrGridFilter->setItem(row, 0, new QTableWidgetItem(f.FilterName));
        // The second column is the operator symbol followed by the shown value, for example "包含 "
        // plus the typed text.
        StrGridFilter->setItem(row, 1, new QTableWidgetItem(f.OpSymbol + f.Display));
    }
}

int TFilterBaseForm::ConditionOfGridRow(int row) const
{
    // Rows with no condition behind them, such as the single blank row, give -1.
    return row >= 0 && row < m_gridRows.size() ? m_gridRows[row] : -1;
}

void TFilterBaseForm::ClearConditions()
{
    m_report.ClearConditions();
    RefreshConditionGrid();
    ShowPage();
}

// ---------------------------------------------------------------- composing

void TFilterBaseForm::ApplyCurrentCondition()
{
    // Reads the current page back into its filter: typed numbers, the string, the ticks and the
    // chosen lookup keys. It runs before the current condition changes and before OK is accepted.
    TFilter* f = Current();
    if (!f)
        return;
    const int before = f->Operator;
    switch (f->FilterType) {
    case ftNumber:
    case ftPercent: {
        // An inactive number condition keeps its last value untouched.
        if (!f->IsActive())
            break;
        const bool percent = f->FilterType == ftPercent;
        const QString typed = (percent ? edPercent : edNumber)->text().trimmed();
        // A blank field counts as zero, for both Value1 and what the grid shows.
        if (typed.isEmpty()) {
            f->Value1 = QStringLiteral("0");
            f->Display = percent ? QStringLiteral("0%") : QStringLiteral("0");
        } else if (!NormalizeNumberText(typed).isEmpty()) {
            // Display was already set while typing by edNumberChange; only the stored value is set
            // here, as a fraction for percents.
            f->Value1 = percent ? PercentFraction(typed) : typed;
        } else {
            // A half-typed number: the last valid value stays.
            const QString shown = percent ? QString(f->Display).remove('%') : f->Display;
            const QString last = shown.isEmpty() ? QStringLiteral("0") : shown;
            // For example, with percent Display "12.5%" and the field holding "-", last is "12.5",
            // Value1 becomes the fraction 0.125 and Display stays "12.5%".
            f->Value1 = percent ? PercentFraction(last) : last;
            f->Display = percent ? last + '%' : last;
        }
        break;
    }
    case ftString:
        if (f->IsActive())
            f->Value1 = edString->text();
        break;
    case ftNormList:
        if (f->Operator == opMultiple) {
            f->KeyList.clear();
            for (int i = 0; i < clbNormList->count(); ++i) {
                if (clbNormList->item(i)->checkState() == Qt::Checked)
                    f->KeyList << clbNormList->item(i)->data(Qt::UserRole).toInt();
            }
        } else if (f->Operator == opEqual) {
            // With no lookup rows or nothing chosen, a single choice cannot stand, and the
            // condition falls back to "任意".
            if (!f->LookupData || f->LookupData->IsEmpty() || DBLkcbNorm->currentIndex() < 0)
                f->Operator = opAny;
            else
                f->Value2 = QString::number(DBLkcbNorm->currentData().toLongLong());
        }
        break;
    case ftSpecList:
        if (f->IsActive()) {
            if (!f->LookupData || f->LookupData->IsEmpty() || DBLkcbSpec->currentIndex() < 0) {
                f->Operator = opAny;
            } else {
                f->Value1 = QString::number(DBLkcbSpec->currentData().toLongLong());
                f->Value2 = ckbIncludeChild->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
            }
        }
        break;
    default:
        break;
    }
    // The condition's SQL text is rebuilt from the values just read, whatever the type.
    TModiReport::ComposeSQLText(*f);
    // Here the operator can change only by the fallback to "任意" above.
    if (f->Operator != before) {
        // Fallen back to "任意": the page and the grid say so.
        ShowPage();
    }
    RefreshConditionGrid();
}

// ---------------------------------------------------------------- editing

void TFilterBaseForm::ListBoxFilterChange()
{
    if (m_loading)
        return;
    // m_current still names the condition being left, so its page is applied before ShowCondition
    // moves to the new row; swapping the two would write this page into the wrong filter.
    ApplyCurrentCondition();
    ShowCondition();
}

void TFilterBaseForm::NumberOperatorClick(bool percent, int op)
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    QLineEdit* edit = percent ? edPercent : edNumber;
    // The button id is stored as the operator, and its symbol comes from the same table position.
    f->Operator = op;
    f->OpSymbol = QString::fromUtf8(kNumberSymbols[op]);
    edit->setEnabled(op != opAny);
    if (op != opAny) {
        // Activated again: the last value comes back.
        if (edit->text().isEmpty() && !f->Value1.isEmpty())
            edit->setText(percent ? PercentOfFraction(f->Value1) : f->Value1);
        edit->setFocus();
    }
    RefreshConditionGrid();
}

void TFilterBaseForm::edNumberChange(bool percent)
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    QLineEdit* edit = percent ? edPercent : edNumber;
    const QString text = edit->text();
    const QString shown = percent ? QString(f->Display).remove('%') : f->Display;
    // Text that matches what is already shown, such as the text ShowPage set, changes nothing.
    if (text == shown)
        return;
    if (text.trimmed().isEmpty()) {
        f->Display.clear();
    } else if (!NormalizeNumberText(text).isEmpty()) {
        // The grid shows the normalized number, with the percent sign for a percent filter.
        f->Display = NormalizeNumberText(text) + (percent ? QStringLiteral("%") : QString());
    } else if (!IsStartOfNumber(text)) {
        ShowWarning(QStringLiteral("输入的数值无效。"), QStringLiteral("警告"));
        {
            // Putting the old text back would otherwise call this handler again.
            Loading guard(m_loading);
            edit->setText(shown);
        }
        edit->setFocus();
        return;
    }
    // Half-typed input ("-", ".") reaches here with Display unchanged.
    RefreshConditionGrid();
}

void TFilterBaseForm::cmbPeriodChange(int index)
{
    TFilter* f = Current();
    // The same index as stored is ignored. DatePickerFromToChange sets DateIndex to 24 before it
    // moves the combo for this reason, besides its guard.
    if (m_loading || !f || index == f->DateIndex || index < 0)
        return;
    f->DateIndex = index;
    if (index != 0) {
        f->Operator = opPeriod;
        f->Display = DateRangeName(index);
    } else {
        f->Operator = opAny;
    }
    // A preset fixes both dates. For 24, a user-picked range, existing dates are kept, and both
    // become today only when either is missing.
    if (index >= 1 && index <= 23) {
        QDate from, to;
        DateRangePreset(index, from, to);
        f->Value1 = from.toString(Qt::ISODate);
        f->Value2 = to.toString(Qt::ISODate);
    } else if (index == 24 && (f->Value1.isEmpty() || f->Value2.isEmpty())) {
        f->Value1 = f->Value2 = TodayDate().toString(Qt::ISODate);
    }
    // The pickers are shown or hidden and take the new dates under ShowPage's guard.
    ShowPage();
    RefreshConditionGrid();
}

void TFilterBaseForm::DatePickerFromToChange()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    const QString from = DatePickerFrom->date().toString(Qt::ISODate);
    const QString to = DatePickerTo->date().toString(Qt::ISODate);
    // Moving a date away from the stored preset turns the condition into a user-picked range,
    // index 24.
    if (cmbPeriod->currentIndex() != 24 && (from != f->Value1 || to != f->Value2)) {
        f->DateIndex = 24;
        Loading guard(m_loading);
        cmbPeriod->setCurrentIndex(24);
    }
    // The grid shows the range name, not the dates.
    f->Display = DateRangeName(cmbPeriod->currentIndex());
    f->Value1 = from;
    f->Value2 = to;
    RefreshConditionGrid();
}

void TFilterBaseForm::DatePickerDeadlineChange()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    // A deadline uses only Value1, which is also the shown text.
    f->Value1 = f->Display = DatePickerDeadline->date().toString(Qt::ISODate);
    f->Value2.clear();
    RefreshConditionGrid();
}

void TFilterBaseForm::cmbStrOperatorChange(int index)
{
    TFilter* f = Current();
    // Only the eight entries of kStrOperators are valid; -1 comes from a cleared combo.
    if (m_loading || !f || index < 0 || index >= 8)
        return;
    f->Operator = kStrOperators[index];
    f->OpSymbol = StrSymbol(index);
    edString->setEnabled(index != 0);
    if (index != 0) {
        if (edString->text().isEmpty() && !f->Value1.isEmpty())
            edString->setText(f->Value1);
        edString->setFocus();
    }
    RefreshConditionGrid();
}

void TFilterBaseForm::edStringChange()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    if (edString->text() != f->Display) {
        // For strings, the stored value and the shown text are the same.
        f->Value1 = f->Display = edString->text();
        RefreshConditionGrid();
    }
}

void TFilterBaseForm::BoolRadioClick()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    if (rbBoolTrue->isChecked()) {
        f->Operator = opEqual;
        // The grid symbol is the caption of the chosen value, the same text ShowPage put on the
        // button.
        f->OpSymbol = f->Value1;
    } else if (rbBoolFalse->isChecked()) {
        f->Operator = opNotEqual;
        f->OpSymbol = f->Value2;
    } else {
        f->Operator = opAny;
        f->OpSymbol.clear();
    }
    RefreshConditionGrid();
}

void TFilterBaseForm::NormRadioClick()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    if (rbNormMulti->isChecked()) {
        // The check list is rebuilt from KeyList, so ticks saved earlier come back.
        FillNormCheckList(*f);
        f->Operator = opMultiple;
        f->OpSymbol = QStringLiteral(" <多选> ");
        f->Display.clear();
    } else if (rbNormSingle->isChecked()) {
        f->Operator = opEqual;
        f->OpSymbol.clear();
        {
            // Choosing the stored key must not run DBLkcbNormChange in the middle of this switch.
            Loading guard(m_loading);
            SetComboKey(DBLkcbNorm, f->Value2.isEmpty() ? -1 : f->Value2.toLongLong());
        }
        // Copies back the key actually chosen, so an empty or unknown Value2 becomes the first
        // item's key and matches what is shown.
        if (DBLkcbNorm->currentIndex() >= 0)
            f->Value2 = QString::number(DBLkcbNorm->currentData().toLongLong());
        f->Display = DBLkcbNorm->currentText();
    } else {
        f->Operator = opAny;
        f->OpSymbol.clear();
    }
    ArrangeNormControls();
    RefreshConditionGrid();
}

void TFilterBaseForm::DBLkcbNormChange()
{
    TFilter* f = Current();
    // Clearing the combo gives index -1, which is ignored.
    if (m_loading || !f || DBLkcbNorm->currentIndex() < 0)
        return;
    f->Value2 = QString::number(DBLkcbNorm->currentData().toLongLong());
    f->Display = DBLkcbNorm->currentText();
    RefreshConditionGrid();
}

void TFilterBaseForm::SpecRadioClick()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    const bool some = rbSpecSome->isChecked();
    DBLkcbSpec->setEnabled(some);
    ckbIncludeChild->setEnabled(some);
    f->OpSymbol.clear();
    if (some) {
        f->Operator = opEqual;
        // Choosing "指定" with nothing selected picks the first row, so the condition always has a
        // key when rows exist.
        if (DBLkcbSpec->currentIndex() < 0 && DBLkcbSpec->count() > 0) {
            Loading guard(m_loading);
            DBLkcbSpec->setCurrentIndex(0);
        }
        if (DBLkcbSpec->currentIndex() >= 0) {
            f->Value1 = QString::number(DBLkcbSpec->currentData().toLongLong());
            f->Display = DBLkcbSpec->currentText();
        }
        DBLkcbSpec->setFocus();
    } else {
        f->Operator = opAny;
    }
    RefreshConditionGrid();
}

void TFilterBaseForm::DBLkcbSpecChange()
{
    TFilter* f = Current();
    if (m_loading || !f || DBLkcbSpec->currentIndex() < 0)
        return;
    f->Value1 = QString::number(DBLkcbSpec->currentData().toLongLong());
    f->Display = DBLkcbSpec->currentText();
    RefreshConditionGrid();
}

void TFilterBaseForm::ckbIncludeChildClick()
{
    TFilter* f = Current();
    if (m_loading || !f)
        return;
    // Value2 is not shown in the grid, so the grid is not refreshed here.
    f->Value2 = ckbIncludeChild->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
}

void TFilterBaseForm::StrGridFilterClick(int row)
{
    const int index = ConditionOfGridRow(row);
    // Selecting the list row runs ListBoxFilterChange, which applies the page being left and shows
    // the clicked condition.
    if (index >= 0)
        ListBoxFilter->setCurrentRow(index);
}

void TFilterBaseForm::btnFilterDeleteClick()
{
    const int index = ConditionOfGridRow(StrGridFilter->currentRow());
    if (index < 0)
        return;
    // Deleting only sets the condition back to "任意"; it stays in the list and drops out of the
    // grid.
    m_report.Filter(index).Operator = opAny;
    RefreshConditionGrid();
    // The page of the current condition shows what is now in force.
    ShowPage();
}

bool TFilterBaseForm::CheckPeriods()
{
    for (int i = 0; i < m_report.Count(); ++i) {
        const TFilter& f = m_report.Filter(i);
        // Only active date conditions with a range (index not 0) are checked, in list order; the
        // first bad one stops the check.
        if (f.FilterType != ftDate || f.DateIndex == 0 || !f.IsActive())
            continue;
        const QDate from = QDate::fromString(f.Value1, Qt::ISODate);
        const QDate to = QDate::fromString(f.Value2, Qt::ISODate);
        if (from.isValid() && to.isValid() && to < from) {
            // Selecting the row shows that condition's page through ListBoxFilterChange, so the
            // picker to focus is the right one.
            ListBoxFilter->setCurrentRow(i);
            ShowWarning(kPeriodEndBeforeStart);
            if (DatePickerTo && DatePickerTo->isVisible())
                DatePickerTo->setFocus();
            return false;
        }
    }
    return true;
}

void TFilterBaseForm::btnOKClick()
{
    // Applying first makes text typed into the current page count, both in the check and in what
    // the caller receives.
    ApplyCurrentCondition();
    if (!CheckPeriods())
        return;
    accept();
}

// ---------------------------------------------------------------- list form

TFilterListForm::TFilterListForm(QWidget* parent)
    : TFilterBaseForm(parent)
{
    setObjectName(QStringLiteral("FilterListForm"));
    setWindowTitle(QStringLiteral("过滤"));
}

void TFilterListForm::showEvent(QShowEvent* event)
{
    TFilterBaseForm::showEvent(event);
    // SetFilterInfo left m_current at -1 with row 0 selected, so this fills row 0's page when the
    // form first appears.
    ShowCondition();
    RefreshConditionGrid();
}

bool EditFilterConditions(TModiReport& filters, QWidget* parent)
{
    // The form edits a copy; the caller's filters change only when the user accepts, and the
    // return value says whether they did.
    TFilterListForm form(parent);
    form.ModiReport().Assign(filters);
    form.SetFilterInfo(QString(), QString(), 0);
    if (form.exec() != QDialog::Accepted)
        return false;
    filters.Assign(form.ModiReport());
    return true;
}
