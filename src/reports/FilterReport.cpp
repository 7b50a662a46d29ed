/*
 * Edits the layout description of one report window in a five-tab dialog and stores it as a named
 * scheme. SetFilterInfo and showEvent fill the controls from m_info; most controls write their
 * field back at once, guarded by m_filling so fills done by the program do not echo back. The
 * width grid edits an in-memory data set whose posts go through WidthPosted. The number formats,
 * line settings and colour buttons are read only when CopySettings runs, on OK or a save, after
 * Renumber has given newly shown columns a position. SaveScheme writes m_info and the condition
 * report as ini text, then stores it as a record plus blob.
 */
#include "FilterReport.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "AppOptions.h"
#include "AppPaths.h"
#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "FilterSaveAs.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "MemIni.h"
#include "PermitPub.h"
#include "ReportTypes.h"
#include "ValueFormat.h"

namespace {
// Name of the scheme that is never stored (scheme key 0). It is also the first sort-combo entry,
// which means the default order, and SaveScheme refuses it as a name.
const QString kDefaultScheme = QStringLiteral("默认");
// The version text stored with every saved scheme.
const QString kSchemeVersion = QStringLiteral("20070626");
// Key in the ini file of GetIniFileName that keeps the tab that was open. btnOKClick writes it and
// showEvent reads it back, falling back to tab 0 when it is out of range.
const QString kActivePageKey = QStringLiteral("RptFilter/ActivePageIndex");

// Qt date patterns offered in the editable date combo; the user may type any other pattern, and
// CopySettings stores whatever text the combo holds.
const char* const kDateFormats[] = {"M/d", "MM/dd", "yy/M/d", "yy/MM/dd", "yyyy/M/d", "yyyy/MM/dd", "MMM/dd", "MMMM/dd",
    "yyyy年MM月dd日", "yyyy年MM月dd日, ddd", "yyyy年MM月dd日, dddd"};
// Page-number templates with the engine's system-variable placeholders; the combo is editable and
// its text goes into sPageNumber unchanged.
const char* const kPageNumbers[]
    = {"第[#SystemVar(PageNumber)#]页", "第[#SystemVar(PageNumber)#]页 共[#SystemVar(PageCount)#]页"};

// The font slots of "字体与外观"; slots 200 to 600 have a back colour as well.
struct FontSlot {
    // Slot id kept in the Qt::UserRole data of each item of lstFontSlots; SlotFont and
    // SlotBackColor find the slot again by this id.
    int number;
    const char* caption;
    // Pointer to member, applied to m_info, so one table drives the list, the sample and both edit
    // buttons.
    TRLFont TRLReportInfo::*font;
    // Null for slots that have no back colour; ShowFontSlot disables the background button for
    // them and SlotBackColor returns null.
    int TRLReportInfo::*backColor;
};
// The table order is the list order: row 0 is slot 100, which FillAppearance selects on each fill.
const FontSlot kFontSlots[] = {
    {100, "公司名称", &TRLReportInfo::CorpNameFont, nullptr},
    {110, "报表标题", &TRLReportInfo::RptMainTitleFont, nullptr},
    {120, "报表子标题", &TRLReportInfo::RptSubTitleFont, nullptr},
    {130, "日期时间", &TRLReportInfo::DatePreparedFont, nullptr}, // the time keeps its own font
    {150, "过滤条件", &TRLReportInfo::ShowFiltersFont, nullptr},
    {200, "报表列标题", &TRLReportInfo::ColumnTitleFont, &TRLReportInfo::ColumnTitleBkColor},
    {300, "报表正文", &TRLReportInfo::ColumnContentFont, &TRLReportInfo::ColumnContentBkColor},
    {400, "报表分组行", &TRLReportInfo::GroupHeaderFont, &TRLReportInfo::GroupHeaderBkColor},
    {500, "报表小计行", &TRLReportInfo::GroupFooterAFont, &TRLReportInfo::GroupFooterABkColor},
    {600, "报表合计行", &TRLReportInfo::GroupFooterBFont, &TRLReportInfo::GroupFooterBBkColor},
    {700, "页号", &TRLReportInfo::PageNumberFont, nullptr},
    {800, "附加内容", &TRLReportInfo::ExtraFooterLineFont, nullptr},
};

// Linear search. Any number not in the table gives nullptr, including the 0 that callers pass when
// no list item is current.
const FontSlot* FindSlot(int number)
{
    for (const FontSlot& s : kFontSlots) {
        if (s.number == number)
            return &s;
    }
    return nullptr;
}

// The method is both the button id in rgPrintAdapt and the value kept in PrintAdaptMethod. The ids
// are 1, 2, 3, 5 and 7, so a stored value outside them checks no button.
struct PrintAdapt {
    int method;
    const char* caption;
    const char* description;
};
// One radio button per entry, in table order; the description fills the read-only memo while that
// method is checked.
const PrintAdapt kPrintAdapts[] = {
    {1, "超过输出范围列内容被丢弃",
        "按列设计宽度依次输出，当列的输出位置超出了页面的输出区域，超出范围的列将不会输出。"},
    {2, "超过输出范围列内容绕行输出",
        "按列设计宽度依次输出，当列的输出位置超出了页面的输出区域，超出范围的列将在下一行输出。"
        "这样保证所有的列都可以全部输出。"},
    {3, "根据输出范围自动伸缩列",
        "在输出之前，根据页面的输出区域宽度与列本身的设计宽度，按比例调整所有输出列的宽度,"
        "使所有列的输出总宽度刚好等于页面的输出区域宽度，然后按照调整后的宽度输出列。"
        "这样保证所有的列都可以全部输出，且页面的输出区域在水平方向被全部使用。"},
    {5, "超过输出范围列内容另起新页打印",
        "按列设计宽度依次输出，当列的输出位置超出了页面的输出区域，超出范围的列将另起新页输出。"
        "这样保证所有的列都可以全部输出。"},
    {7, "超过输出范围列内容另起新页打印并重复锁定列",
        "按列设计宽度依次输出，当列的输出位置超出了页面的输出区域，超出范围的列将另起新页输出。"
        "如果存在锁定列，则锁定的列在新页中重复输出。这样保证所有的列都可以全部输出。"},
};

// Rounds to two decimals, matching the "0.00" display of the width column: 1.236 gives
// round(123.6) = 124, then 1.24.
double Round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// The column's name as the lists show it: "上标题|标题", or the title alone.
QString ColumnText(const TRLColumn& c)
{
    // Example: GroupTitle "A" and Title "B" give "A|B"; with an empty GroupTitle only "B".
    // WidthPosted splits typed names at the first bar.
    return c.GroupTitle.isEmpty() ? c.Title : c.GroupTitle + '|' + c.Title;
}

// The width the report will give a column never laid out yet.
double ShownWidth(const TRLColumn& c)
{
    // UnitWidth equal to the kRLNoWidth marker means no width was set yet, so the default pixel
    // width is converted to centimetres and rounded; otherwise the stored centimetre width is
    // shown.
    return c.UnitWidth == kRLNoWidth ? Round2(rpt::pixelsToCm(c.DefaultWidth)) : c.UnitWidth;
}

bool HasFormatOfSettings(int dataType)
{
    // The three types whose formats follow the scale, zero and comma settings of the width page;
    // dates are handled next to this check in CopySettings.
    return dataType == rdtQuantity || dataType == rdtPrice || dataType == rdtAmount;
}

QString NumberText(double v)
{
    // Up to 15 significant digits with no trailing zeros, so a height of 1.0 shows as "1" and 0.75
    // as "0.75".
    return QString::number(v, 'g', 15);
}

void PaintSwatch(QPushButton* button, int color)
{
    // The swatch colour is the #rrggbb name of the converted value, set through a style sheet so
    // the button paints it as its background.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }")
                              .arg(RLColorToQColor(color).name()));
}

int ToRLColor(const QColor& c)
{
    // Packs red into the low byte as RLColor does; alpha is dropped and the result is never
    // negative, so a picked colour replaces a system colour.
    return RLColor(c.red(), c.green(), c.blue());
}

// Sets a flag for the lifetime of a scope: controls set by the program do
// not run their change handlers.
class Filling {
public:
    // Remembers the old value so that a guard opened while another guard holds the flag leaves it
    // set on exit.
    explicit Filling(bool& flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    // Restores the earlier value rather than clearing it.
    ~Filling() { m_flag = m_old; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
} // namespace

// The tabs are added in a fixed order; btnOKClick sends the user to index 0 for the column list,
// and the stored active-page index relies on this order.
TFilterReportForm::TFilterReportForm(QWidget* parent)
    : TFilterBaseForm(parent)
{
    setObjectName(QStringLiteral("FilterReportForm"));
    setWindowTitle(QStringLiteral("报表设置"));

    PageControlFilter->addTab(BuildShowPage(), QStringLiteral("显示设置"));
    PageControlFilter->addTab(BuildWidthPage(), QStringLiteral("列宽与格式"));
    PageControlFilter->addTab(BuildHeaderFooterPage(), QStringLiteral("报表头/报表尾"));
    PageControlFilter->addTab(BuildFontPage(), QStringLiteral("字体与外观"));
    PageControlFilter->addTab(BuildPrintPage(), QStringLiteral("打印策略"));

    btnSaveSet = new QPushButton(QStringLiteral("保存设置(&S)"), this);
    btnSaveSet->setObjectName(QStringLiteral("btnSaveSet"));
    btnSaveAsSet = new QPushButton(QStringLiteral("另存设置(&A)"), this);
    btnSaveAsSet->setObjectName(QStringLiteral("btnSaveAsSet"));
    btnDeleteSet = new QPushButton(QStringLiteral("删除设置(&D)"), this);
    btnDeleteSet->setObjectName(QStringLiteral("btnDeleteSet"));
    // The scheme buttons go at the left of the row that holds OK and Cancel.
    if (auto* main = qobject_cast<QBoxLayout*>(layout())) {
        // Takes the last item of the base form's main box layout as the button row; when either
        // cast fails the three scheme buttons exist but are not placed in a layout.
        if (auto* row = qobject_cast<QBoxLayout*>(main->itemAt(main->count() - 1)->layout())) {
            // Indices 0 to 2 put the scheme buttons before the buttons already in the row.
            row->insertWidget(0, btnSaveSet);
            row->insertWidget(1, btnSaveAsSet);
            row->insertWidget(2, btnDeleteSet);
        }
    }
    connect(btnSaveSet, &QPushButton::clicked, this, [this] { btnSaveSetClick(); });
    connect(btnSaveAsSet, &QPushButton::clicked, this, [this] { btnSaveAsSetClick(); });
    connect(btnDeleteSet, &QPushButton::clicked, this, [this] { btnDeleteSetClick(); });
    // Switching tabs either refills the width grid or commits an edit still open in it (see
    // PageChanged).
    connect(PageControlFilter, &QTabWidget::currentChanged, this, [this] { PageChanged(); });

    resize(800, 500);
    // Shows the caption for the scheme the base form holds now; SetFilterInfo and the save and
    // delete handlers refresh it again.
    RefreshCaption();
}

TFilterReportForm::~TFilterReportForm() = default;

// ---------------------------------------------------------------- pages

QWidget* TFilterReportForm::BuildShowPage()
{
    TabShowSet = new QWidget;
    TabShowSet->setObjectName(QStringLiteral("TabShowSet"));
    auto* page = new QVBoxLayout(TabShowSet);
    GroupColumns = new QGroupBox(QStringLiteral("报表列设置"), TabShowSet);
    auto* group = new QHBoxLayout(GroupColumns);
    // One checkable item per column that is not DataOnly; the item's UserRole data is the column's
    // ColumnNo, which every handler uses to find the column again.
    clbColumns = new QListWidget(GroupColumns);
    clbColumns->setObjectName(QStringLiteral("clbColumns"));
    group->addWidget(clbColumns, 1);

    auto* sort = new QVBoxLayout;
    LabelSortColumn = new QLabel(QStringLiteral("排序字段："), GroupColumns);
    sort->addWidget(LabelSortColumn);
    cmbSortColumn = new QComboBox(GroupColumns);
    cmbSortColumn->setObjectName(QStringLiteral("cmbSortColumn"));
    cmbSortColumn->setMinimumWidth(200);
    sort->addWidget(cmbSortColumn);
    sort->addSpacing(12);
    LabelSortOrder = new QLabel(QStringLiteral("排序规则："), GroupColumns);
    sort->addWidget(LabelSortOrder);
    rbAscending = new QRadioButton(QStringLiteral("升序（按递增顺序排序）"), GroupColumns);
    rbAscending->setObjectName(QStringLiteral("rbAscending"));
    rbDescending = new QRadioButton(QStringLiteral("降序（按递减顺序排序）"), GroupColumns);
    rbDescending->setObjectName(QStringLiteral("rbDescending"));
    sort->addWidget(rbAscending);
    sort->addWidget(rbDescending);
    sort->addStretch(1);
    group->addLayout(sort);
    page->addWidget(GroupColumns, 1);
    auto* hint = new QLabel(QStringLiteral("说明：在报表中需要显示的列名前打上“勾”"), TabShowSet);
    page->addWidget(hint);

    // itemChanged also fires on text changes; ColumnCheckChanged re-reads the check state, and
    // fills done under m_filling are ignored.
    connect(clbColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { ColumnCheckChanged(item); });
    connect(cmbSortColumn, &QComboBox::currentIndexChanged, this, [this] { SortColumnChange(); });
    for (QRadioButton* rb : {rbAscending, rbDescending}) {
        // Both buttons are connected, but only the one turned on acts, so each switch writes
        // FASC_DESCFlag once, read from rbAscending.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_filling)
                m_info.FASC_DESCFlag = rbAscending->isChecked();
        });
    }
    return TabShowSet;
}

QWidget* TFilterReportForm::BuildWidthPage()
{
    TabWidthFormat = new QWidget;
    TabWidthFormat->setObjectName(QStringLiteral("TabWidthFormat"));
    auto* page = new QHBoxLayout(TabWidthFormat);

    // In-memory table with one row per visible column: ColumnID holds ColumnNo, ColName the shown
    // name, ColWidth centimetres, and DateFormat is appended as null.
    cdsWidth = new DataSet(this);
    cdsWidth->setObjectName(QStringLiteral("cdsWidth"));
    cdsWidth->addField(QStringLiteral("ColumnID"), FieldType::Integer);
    cdsWidth->addField(QStringLiteral("ColName"), FieldType::String, FieldKind::Data, 255);
    cdsWidth->addField(QStringLiteral("ColWidth"), FieldType::Float)->setDisplayFormat(QStringLiteral("0.00"));
    cdsWidth->addField(QStringLiteral("DateFormat"), FieldType::String, FieldKind::Data, 64);
    cdsWidth->setLogChanges(false);
    cdsWidth->createDataSet();
    // Rows stand for the report's columns: only the program adds them, and a
    // row is never deleted, so every row posted has its ColumnID.
    cdsWidth->beforeInsert = [this](DataSet&) { return m_widthFilling; };
    cdsWidth->beforeDelete = [](DataSet&) { return false; };
    // Each post by the user is written back into m_info by WidthPosted; posts made by the program
    // are skipped there by m_widthFilling.
    cdsWidth->afterPost = [this](DataSet&) { WidthPosted(); };

    DBGridWidth = new DBGrid(TabWidthFormat);
    DBGridWidth->setObjectName(QStringLiteral("DBGridWidth"));
    DBGridWidth->setDataSet(cdsWidth);
    // The grid shows only the name and width fields; ColumnID stays hidden and identifies the
    // column.
    DBGridWidth->addColumn(QStringLiteral("ColName"), QStringLiteral("列名"), 190);
    DBGridWidth->addColumn(QStringLiteral("ColWidth"), QStringLiteral("列宽(厘米)"), 80);
    DBGridWidth->setMinimumWidth(300);
    DBGridWidth->setAutoFitColumns(true);
    page->addWidget(DBGridWidth, 1);

    auto* right = new QVBoxLayout;
    // Builds one format group and hands its controls back through reference parameters; object
    // names join a prefix and the class, e.g. "spnQtyScale". These controls have no change
    // handlers: CopySettings reads them.
    auto formatGroup = [this, right](const QString& title, int maxScale, QSpinBox*& scale, QCheckBox*& fillZero,
                           QCheckBox*& showComma, QCheckBox*& zeroNotShow, const QString& prefix) {
        auto* box = new QGroupBox(title, TabWidthFormat);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("小数位数："), box), 0, 0);
        scale = new QSpinBox(box);
        scale->setObjectName(QStringLiteral("spn") + prefix + QStringLiteral("Scale"));
        // Scales go up to 8 decimals for quantity and price and up to 4 for amounts (see the calls
        // that follow).
        scale->setRange(0, maxScale);
        grid->addWidget(scale, 0, 1);
        fillZero = new QCheckBox(QStringLiteral("不足用零补齐"), box);
        fillZero->setObjectName(QStringLiteral("ckb") + prefix + QStringLiteral("FillZero"));
        showComma = new QCheckBox(QStringLiteral("显示千分位（,）"), box);
        showComma->setObjectName(QStringLiteral("ckb") + prefix + QStringLiteral("ShowComma"));
        zeroNotShow = new QCheckBox(QStringLiteral("数字零不显示"), box);
        zeroNotShow->setObjectName(QStringLiteral("ckb") + prefix + QStringLiteral("ZeroNotShow"));
        grid->addWidget(fillZero, 0, 2);
        grid->addWidget(showComma, 1, 0, 1, 2);
        grid->addWidget(zeroNotShow, 1, 2);
        grid->setColumnStretch(3, 1);
        right->addWidget(box);
    };
    formatGroup(QStringLiteral("数量格式"), 8, spnQtyScale, ckbQtyFillZero, ckbQtyShowComma, ckbQtyZeroNotShow,
        QStringLiteral("Qty"));
    formatGroup(QStringLiteral("单价格式"), 8, spnPriceScale, ckbPriceFillZero, ckbPriceShowComma, ckbPriceZeroNotShow,
        QStringLiteral("Price"));
    formatGroup(QStringLiteral("金额格式"), 4, spnCurrencyScale, ckbCurrencyFillZero, ckbCurrencyShowComma,
        ckbCurrencyZeroNotShow, QStringLiteral("Currency"));

    auto* dateRow = new QGridLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("日期格式："), TabWidthFormat), 0, 0);
    cmbDateFormat = new QComboBox(TabWidthFormat);
    cmbDateFormat->setObjectName(QStringLiteral("cmbDateFormat"));
    // Editable, so a typed pattern is kept: CopySettings stores currentText, not a list item.
    cmbDateFormat->setEditable(true);
    for (const char* f : kDateFormats)
        cmbDateFormat->addItem(QString::fromUtf8(f));
    dateRow->addWidget(cmbDateFormat, 0, 1);
    LabelDateSample = new QLabel(TabWidthFormat);
    LabelDateSample->setObjectName(QStringLiteral("LabelDateSample"));
    LabelDateSample->setFrameShape(QFrame::StyledPanel);
    LabelDateSample->setFrameShadow(QFrame::Sunken);
    LabelDateSample->setMinimumHeight(24);
    dateRow->addWidget(LabelDateSample, 1, 1);
    dateRow->setColumnStretch(1, 1);
    right->addLayout(dateRow);
    right->addStretch(1);
    page->addLayout(right);

    // The sample is the date as a report column shows it.
    connect(cmbDateFormat, &QComboBox::currentTextChanged, this, [this](const QString& format) {
        // Renders the current time with the typed pattern through the same engine function the
        // report columns use.
        LabelDateSample->setText(rpt::displayText(Clock::now(), rpt::FieldType::DateTime, format));
    });
    return TabWidthFormat;
}

QWidget* TFilterReportForm::BuildHeaderFooterPage()
{
    TabHeaderFooter = new QWidget;
    TabHeaderFooter->setObjectName(QStringLiteral("TabHeaderFooter"));
    auto* page = new QVBoxLayout(TabHeaderFooter);
    // Creates a named check box under the given parent; the handlers are connected at the end of
    // the page.
    auto check = [](const QString& text, const QString& name, QWidget* parent) {
        auto* c = new QCheckBox(text, parent);
        c->setObjectName(name);
        return c;
    };

    auto* header = new QGroupBox(QStringLiteral("报表头"), TabHeaderFooter);
    auto* hg = new QGridLayout(header);
    ckbCorpName = check(QStringLiteral("公司名称"), QStringLiteral("ckbCorpName"), header);
    edCorpName = new QLineEdit(header);
    edCorpName->setObjectName(QStringLiteral("edCorpName"));
    ckbMainTitle = check(QStringLiteral("报表名称"), QStringLiteral("ckbMainTitle"), header);
    edMainTitle = new QLineEdit(header);
    edMainTitle->setObjectName(QStringLiteral("edMainTitle"));
    ckbSubTitle = check(QStringLiteral("子标题名称"), QStringLiteral("ckbSubTitle"), header);
    edSubTitle = new QLineEdit(header);
    edSubTitle->setObjectName(QStringLiteral("edSubTitle"));
    hg->addWidget(ckbCorpName, 0, 0);
    hg->addWidget(edCorpName, 0, 1, 1, 3);
    hg->addWidget(ckbMainTitle, 1, 0);
    hg->addWidget(edMainTitle, 1, 1, 1, 3);
    hg->addWidget(ckbSubTitle, 2, 0);
    hg->addWidget(edSubTitle, 2, 1, 1, 3);
    ckbDatePrepared = check(QStringLiteral("当前日期"), QStringLiteral("ckbDatePrepared"), header);
    ckbTimePrepared = check(QStringLiteral("当前时间"), QStringLiteral("ckbTimePrepared"), header);
    ckbHeaderRepeat = check(QStringLiteral("在打印时，每页都打印报表头"), QStringLiteral("ckbHeaderRepeat"), header);
    hg->addWidget(ckbDatePrepared, 3, 0);
    hg->addWidget(ckbTimePrepared, 3, 1);
    hg->addWidget(ckbHeaderRepeat, 3, 2, 1, 2);
    ckbShowFilters = check(QStringLiteral("显示过滤条件"), QStringLiteral("ckbShowFilters"), header);
    rbFiltersLeft = new QRadioButton(QStringLiteral("显示在左边"), header);
    rbFiltersLeft->setObjectName(QStringLiteral("rbFiltersLeft"));
    rbFiltersRight = new QRadioButton(QStringLiteral("显示在右边"), header);
    rbFiltersRight->setObjectName(QStringLiteral("rbFiltersRight"));
    hg->addWidget(ckbShowFilters, 4, 0);
    hg->addWidget(rbFiltersLeft, 4, 1);
    hg->addWidget(rbFiltersRight, 4, 2);
    hg->setColumnStretch(3, 1);
    page->addWidget(header);

    auto* footer = new QGroupBox(QStringLiteral("报表尾"), TabHeaderFooter);
    auto* fg = new QGridLayout(footer);
    ckbPageNumber = check(QStringLiteral("显示页号"), QStringLiteral("ckbPageNumber"), footer);
    cmbPageNumber = new QComboBox(footer);
    cmbPageNumber->setObjectName(QStringLiteral("cmbPageNumber"));
    // Editable: a typed template goes to sPageNumber through currentTextChanged.
    cmbPageNumber->setEditable(true);
    for (const char* p : kPageNumbers)
        cmbPageNumber->addItem(QString::fromUtf8(p));
    fg->addWidget(ckbPageNumber, 0, 0);
    fg->addWidget(cmbPageNumber, 0, 1, 1, 2);
    ckbExtraFooter = check(QStringLiteral("显示附加内容"), QStringLiteral("ckbExtraFooter"), footer);
    memoExtraFooter = new QPlainTextEdit(footer);
    memoExtraFooter->setObjectName(QStringLiteral("memoExtraFooter"));
    memoExtraFooter->setMinimumHeight(56);
    fg->addWidget(ckbExtraFooter, 1, 0, Qt::AlignTop);
    fg->addWidget(memoExtraFooter, 1, 1, 1, 2);
    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(new QLabel(QStringLiteral("报表尾高度："), footer));
    edFooterHeight = new QLineEdit(footer);
    edFooterHeight->setObjectName(QStringLiteral("edFooterHeight"));
    edFooterHeight->setMaximumWidth(70);
    heightRow->addWidget(edFooterHeight);
    heightRow->addWidget(new QLabel(QStringLiteral("厘米"), footer));
    heightRow->addStretch(1);
    fg->addLayout(heightRow, 2, 0, 1, 2);
    auto* alignBox = new QGroupBox(QStringLiteral("附加内容在报表尾中的位置"), footer);
    auto* ab = new QHBoxLayout(alignBox);
    // Ids 0, 1 and 2 stand for left, centre and right and are stored as FooterAlign unchanged.
    rgFooterAlign = new QButtonGroup(this);
    const char* const aligns[] = {"居左", "居中", "居右"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(aligns[i]), alignBox);
        rgFooterAlign->addButton(rb, i);
        ab->addWidget(rb);
    }
    fg->addWidget(alignBox, 3, 0, 1, 2);
    ckbFooterRepeat = check(QStringLiteral("在打印时，每页都打印报表尾"), QStringLiteral("ckbFooterRepeat"), footer);
    fg->addWidget(ckbFooterRepeat, 3, 2, Qt::AlignBottom);
    fg->setColumnStretch(2, 1);
    page->addWidget(footer, 1);

    // Every control writes its field at once.
    auto onCheck = [this](QCheckBox* c, bool TRLReportInfo::*field) {
        // The pointer to member picks the field, so one lambda serves all ten check boxes.
        connect(c, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!m_filling)
                m_info.*field = on;
        });
    };
    onCheck(ckbCorpName, &TRLReportInfo::bCNVisible);
    onCheck(ckbMainTitle, &TRLReportInfo::bMTVisible);
    onCheck(ckbSubTitle, &TRLReportInfo::bSTVisible);
    onCheck(ckbDatePrepared, &TRLReportInfo::bDatePrepared);
    onCheck(ckbTimePrepared, &TRLReportInfo::bTimePrepared);
    onCheck(ckbHeaderRepeat, &TRLReportInfo::bRptHeaderRepeatOnPage);
    onCheck(ckbShowFilters, &TRLReportInfo::bShowFilters);
    onCheck(ckbPageNumber, &TRLReportInfo::bPNVisible);
    onCheck(ckbExtraFooter, &TRLReportInfo::bEFLVisible);
    onCheck(ckbFooterRepeat, &TRLReportInfo::bRptFooterRepeatOnPage);

    // The company name is user-defined only while it differs from the program option's name;
    // typing the option's name back clears bCNByUD, and FillHeaderFooter then shows the option's
    // current value.
    connect(edCorpName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_filling)
            return;
        m_info.sCompanyName = text;
        m_info.bCNByUD = text != FundOptions().GetStr(Opt::CorpName);
    });
    // A title typed back to the program's own clears the user's choice.
    auto onTitle = [this](QLineEdit* edit, bool TRLReportInfo::*byUser, QString TRLReportInfo::*program,
                       QString TRLReportInfo::*user) {
        // sMainTitle0/sSubTitle0 hold the program's title, the *1 fields the user's. Example:
        // program title "A"; typing "AB" sets byUser and stores "AB"; deleting back to "A" clears
        // byUser but leaves "AB" in the user field.
        connect(edit, &QLineEdit::textChanged, this, [this, byUser, program, user](const QString& text) {
            if (m_filling)
                return;
            if (text != m_info.*program) {
                m_info.*byUser = true;
                m_info.*user = text;
            } else {
                m_info.*byUser = false;
            }
        });
    };
    onTitle(edMainTitle, &TRLReportInfo::bMTByUD, &TRLReportInfo::sMainTitle0, &TRLReportInfo::sMainTitle1);
    onTitle(edSubTitle, &TRLReportInfo::bSTByUD, &TRLReportInfo::sSubTitle0, &TRLReportInfo::sSubTitle1);
    // Only the right button is connected: turning on the left one turns the right one off, which
    // fires with on false and stores 0.
    connect(rbFiltersRight, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_filling)
            m_info.iShowFiltersPos = on ? 1 : 0;
    });
    connect(cmbPageNumber, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_filling)
            m_info.sPageNumber = text;
    });
    // The whole memo text is copied into sExtraFooterLine on each change.
    connect(memoExtraFooter, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_info.sExtraFooterLine = memoExtraFooter->toPlainText();
    });
    // Acts only for the button turned on, so one switch makes one write.
    connect(rgFooterAlign, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !m_filling)
            m_info.FooterAlign = id;
    });
    // While typing, text that does not parse is left alone; on editingFinished it is replaced by
    // the stored height (see FooterHeightChange).
    connect(edFooterHeight, &QLineEdit::textChanged, this, [this] { FooterHeightChange(false); });
    connect(edFooterHeight, &QLineEdit::editingFinished, this, [this] { FooterHeightChange(true); });
    return TabHeaderFooter;
}

QPushButton* TFilterReportForm::ColorButton(const QString& name, int* value)
{
    // Parented to TabFontColor, so BuildFontPage calls this only after creating that page.
    auto* b = new QPushButton(TabFontColor);
    b->setObjectName(name);
    b->setFixedSize(56, 22);
    // value points at one of the form's colour members, not into m_info; CopySettings copies those
    // members on OK or save.
    connect(b, &QPushButton::clicked, this, [this, b, value] {
        QColor c = RLColorToQColor(*value);
        // A cancelled dialog or an invalid colour leaves the value and the swatch unchanged.
        if (!PromptColor(QStringLiteral("颜色"), c) || !c.isValid())
            return;
        *value = ToRLColor(c);
        // Repaints the swatch from the stored value, so it shows the colour as packed, without
        // alpha.
        PaintSwatch(b, *value);
    });
    return b;
}

QWidget* TFilterReportForm::BuildFontPage()
{
    TabFontColor = new QWidget;
    TabFontColor->setObjectName(QStringLiteral("TabFontColor"));
    auto* page = new QHBoxLayout(TabFontColor);

    lstFontSlots = new QListWidget(TabFontColor);
    lstFontSlots->setObjectName(QStringLiteral("lstFontSlots"));
    lstFontSlots->setFixedWidth(120);
    for (const FontSlot& s : kFontSlots) {
        auto* item = new QListWidgetItem(QString::fromUtf8(s.caption), lstFontSlots);
        // Stores the slot id, not the row, so the table order may change without touching the
        // handlers.
        item->setData(Qt::UserRole, s.number);
    }
    page->addWidget(lstFontSlots);

    auto* middle = new QVBoxLayout;
    LabelFontSample = new QLabel(QStringLiteral("示例文字 AaBbYyZz 123"), TabFontColor);
    LabelFontSample->setObjectName(QStringLiteral("LabelFontSample"));
    LabelFontSample->setFrameShape(QFrame::StyledPanel);
    LabelFontSample->setFrameShadow(QFrame::Sunken);
    LabelFontSample->setAlignment(Qt::AlignCenter);
    // Needed for the Window colour set by ShowFontSlot to be painted as the sample's background.
    LabelFontSample->setAutoFillBackground(true);
    LabelFontSample->setMinimumSize(200, 90);
    middle->addWidget(LabelFontSample, 1);
    auto* buttons = new QHBoxLayout;
    btnFont = new QPushButton(QStringLiteral("字体设置"), TabFontColor);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    btnBkColor = new QPushButton(QStringLiteral("背景色设置"), TabFontColor);
    btnBkColor->setObjectName(QStringLiteral("btnBkColor"));
    buttons->addWidget(btnFont);
    buttons->addWidget(btnBkColor);
    middle->addLayout(buttons);
    page->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    // Line widths of 0 to 8; the value is read by CopySettings.
    auto widthSpin = [this](const QString& name) {
        auto* s = new QSpinBox(TabFontColor);
        s->setObjectName(name);
        s->setRange(0, 8);
        return s;
    };
    auto* border = new QGroupBox(QStringLiteral("边框线设置"), TabFontColor);
    auto* bg = new QGridLayout(border);
    ckbShowBorder = new QCheckBox(QStringLiteral("显示边框线"), border);
    ckbShowBorder->setObjectName(QStringLiteral("ckbShowBorder"));
    spnBorderWidth = widthSpin(QStringLiteral("spnBorderWidth"));
    // The colour buttons are built after TabFontColor exists because ColorButton parents to it.
    btnBorderColor = ColorButton(QStringLiteral("btnBorderColor"), &m_borderColor);
    bg->addWidget(ckbShowBorder, 0, 0, 1, 2);
    bg->addWidget(new QLabel(QStringLiteral("边框线宽度："), border), 1, 0);
    bg->addWidget(spnBorderWidth, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("边框线颜色："), border), 2, 0);
    bg->addWidget(btnBorderColor, 2, 1);
    right->addWidget(border);

    auto* lines = new QGroupBox(QStringLiteral("行、列线设置"), TabFontColor);
    auto* lg = new QGridLayout(lines);
    ckbShowRowLine = new QCheckBox(QStringLiteral("显示行线"), lines);
    ckbShowRowLine->setObjectName(QStringLiteral("ckbShowRowLine"));
    spnRowLineWidth = widthSpin(QStringLiteral("spnRowLineWidth"));
    btnRowLineColor = ColorButton(QStringLiteral("btnRowLineColor"), &m_rowLineColor);
    ckbShowColLine = new QCheckBox(QStringLiteral("显示列线"), lines);
    ckbShowColLine->setObjectName(QStringLiteral("ckbShowColLine"));
    spnColLineWidth = widthSpin(QStringLiteral("spnColLineWidth"));
    btnColLineColor = ColorButton(QStringLiteral("btnColLineColor"), &m_colLineColor);
    lg->addWidget(ckbShowRowLine, 0, 0);
    lg->addWidget(spnRowLineWidth, 0, 1);
    lg->addWidget(btnRowLineColor, 0, 2);
    lg->addWidget(ckbShowColLine, 1, 0);
    lg->addWidget(spnColLineWidth, 1, 1);
    lg->addWidget(btnColLineColor, 1, 2);
    right->addWidget(lines);

    auto* alternate = new QGroupBox(QStringLiteral("交替背景色设置"), TabFontColor);
    auto* ag = new QGridLayout(alternate);
    ckbAlternate = new QCheckBox(QStringLiteral("显示交替背景色"), alternate);
    ckbAlternate->setObjectName(QStringLiteral("ckbAlternate"));
    btnAlternateColor = ColorButton(QStringLiteral("btnAlternateColor"), &m_alternateColor);
    ag->addWidget(ckbAlternate, 0, 0, 1, 2);
    ag->addWidget(new QLabel(QStringLiteral("交替背景色："), alternate), 1, 0);
    ag->addWidget(btnAlternateColor, 1, 1);
    right->addWidget(alternate);
    right->addStretch(1);
    page->addLayout(right);

    // Fires only when the row changes, which is why FillAppearance also calls ShowFontSlot itself.
    connect(lstFontSlots, &QListWidget::currentRowChanged, this, [this] { ShowFontSlot(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
    connect(btnBkColor, &QPushButton::clicked, this, [this] { btnBkColorClick(); });
    return TabFontColor;
}

QWidget* TFilterReportForm::BuildPrintPage()
{
    TabPrintAdapt = new QWidget;
    TabPrintAdapt->setObjectName(QStringLiteral("TabPrintAdapt"));
    auto* page = new QVBoxLayout(TabPrintAdapt);
    auto* box = new QGroupBox(QStringLiteral("打印适应策略"), TabPrintAdapt);
    auto* v = new QVBoxLayout(box);
    rgPrintAdapt = new QButtonGroup(this);
    for (const PrintAdapt& p : kPrintAdapts) {
        auto* rb = new QRadioButton(QString::fromUtf8(p.caption), box);
        rb->setObjectName(QStringLiteral("rbPrintAdapt%1").arg(p.method));
        // The button id is the method number, so rgPrintAdapt->button(PrintAdaptMethod) finds the
        // button directly.
        rgPrintAdapt->addButton(rb, p.method);
        v->addWidget(rb);
    }
    memoPrintAdapt = new QPlainTextEdit(box);
    memoPrintAdapt->setObjectName(QStringLiteral("memoPrintAdapt"));
    memoPrintAdapt->setReadOnly(true);
    memoPrintAdapt->setMaximumHeight(110);
    v->addWidget(memoPrintAdapt);
    v->addStretch(1);
    page->addWidget(box, 1);

    // The description follows the checked button even during fills; PrintAdaptMethod is written
    // only for changes made by the user.
    connect(rgPrintAdapt, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        if (!m_filling)
            m_info.PrintAdaptMethod = id;
        ShowPrintAdapt();
    });
    return TabPrintAdapt;
}

// ---------------------------------------------------------------- filling

void TFilterReportForm::SetFilterInfo(const QString& reportKey, const QString& schemeName, int schemeKey)
{
    // Everything below reads m_info as it stands after the base call.
    TFilterBaseForm::SetFilterInfo(reportKey, schemeName, schemeKey);
    // Done first so that the column list, the sort combo and the width grid all follow ColumnNo
    // order.
    SortColumnsByNo();
    FillColumnList();
    // -1 selects the default entry of the sort combo.
    int sortKey = -1;
    if (!m_info.FIsDefaultOrderByField) {
        for (int i = 0; i < m_info.ColumnCount(); ++i) {
            const TRLColumn* c = m_info.Column(i);
            // Matches the sort field case-insensitively among the columns that can appear in the
            // combo (visible, not DataOnly); a field on any other column leaves the combo on the
            // default entry.
            if (!c->DataOnly && c->Visible && c->FieldName.compare(m_info.FOrderByField, Qt::CaseInsensitive) == 0) {
                sortKey = c->ColumnNo;
                break;
            }
        }
    }
    FillSortList(sortKey);
    {
        // Checking a radio button fires toggled; the guard keeps that from writing FASC_DESCFlag
        // back during the fill.
        Filling guard(m_filling);
        (m_info.FASC_DESCFlag ? rbAscending : rbDescending)->setChecked(true);
    }
    // The header and footer controls are filled in showEvent instead, on every show.
    FillWidthList();
    FillFormats();
    FillAppearance();
    RefreshCaption();
}

void TFilterReportForm::SortColumnsByNo()
{
    // Copies by value: ClearColumns below frees the columns that the pointers refer to.
    std::vector<TRLColumn> columns;
    for (int i = 0; i < m_info.ColumnCount(); ++i)
        columns.push_back(*m_info.Column(i));
    auto byNo = [](const TRLColumn& a, const TRLColumn& b) { return a.ColumnNo < b.ColumnNo; };
    // Already in order: the columns are left as they are, and pointers to them stay valid.
    if (std::is_sorted(columns.begin(), columns.end(), byNo))
        return;
    // Stable, so columns with equal ColumnNo keep their relative order.
    std::stable_sort(columns.begin(), columns.end(), byNo);
    // The description adds columns only through AddColumn: each is added and
    // then takes every field of the one it stands for.
    m_info.ClearColumns();
    for (const TRLColumn& c : columns)
        *m_info.AddColumn(c.Name, c.DataType, c.DefaultVisible, c.DefaultWidth, c.Title) = c;
}

void TFilterReportForm::FillColumnList()
{
    Filling guard(m_filling);
    clbColumns->clear();
    for (int i = 0; i < m_info.ColumnCount(); ++i) {
        const TRLColumn* c = m_info.Column(i);
        // DataOnly columns never reach the user's lists; they still take part in Renumber.
        if (c->DataOnly)
            continue;
        auto* item = new QListWidgetItem(ColumnText(*c), clbColumns);
        item->setData(Qt::UserRole, c->ColumnNo);
        Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
        // A Mandatory column is shown disabled so it cannot be unchecked; its check state still
        // comes from Visible.
        if (c->Mandatory)
            flags &= ~Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(c->Visible ? Qt::Checked : Qt::Unchecked);
    }
}

void TFilterReportForm::FillSortList(int keepKey)
{
    Filling guard(m_filling);
    cmbSortColumn->clear();
    // Entry 0 with data -1 is the default order; every other entry holds a ColumnNo.
    cmbSortColumn->addItem(kDefaultScheme, -1);
    // Built from the checked items of the column list, so the entries follow its order and texts
    // and only visible columns can be chosen.
    for (int i = 0; i < clbColumns->count(); ++i) {
        const QListWidgetItem* item = clbColumns->item(i);
        if (item->checkState() == Qt::Checked)
            cmbSortColumn->addItem(item->text(), item->data(Qt::UserRole));
    }
    // findData gives -1 when the column is no longer listed, and the next line turns both -1 and 0
    // into the default entry. Example: keepKey 5 for a column just hidden gives -1, so index 0.
    const int index = keepKey >= 0 ? cmbSortColumn->findData(keepKey) : 0;
    cmbSortColumn->setCurrentIndex(index > 0 ? index : 0);
}

void TFilterReportForm::FillWidthList()
{
    {
        // Raises m_widthFilling so beforeInsert lets these appends through and WidthPosted ignores
        // their posts.
        Filling guard(m_widthFilling);
        // Drops any half-finished row edit before the table is emptied; controls are disabled
        // while rows are appended and enabled again after first().
        cdsWidth->cancel();
        cdsWidth->disableControls();
        cdsWidth->emptyDataSet();
        for (int i = 0; i < m_info.ColumnCount(); ++i) {
            const TRLColumn* c = m_info.Column(i);
            // Hidden columns get no row; they come back when the list is refilled after being
            // shown.
            if (c->DataOnly || !c->Visible)
                continue;
            cdsWidth->appendRecord({c->ColumnNo, ColumnText(*c), ShownWidth(*c), QVariant()});
        }
        cdsWidth->first();
        cdsWidth->enableControls();
    }
    // The grid now matches the column list, so PageChanged need not refill until a check box
    // changes again.
    m_columnsChanged = false;
}

void TFilterReportForm::FillFormats()
{
    Filling guard(m_filling);
    spnQtyScale->setValue(m_info.QtyScale);
    ckbQtyFillZero->setChecked(m_info.QtyFillZero);
    ckbQtyShowComma->setChecked(m_info.QtyShowComma);
    ckbQtyZeroNotShow->setChecked(m_info.QtyZeroNotShow);
    spnPriceScale->setValue(m_info.PriceScale);
    ckbPriceFillZero->setChecked(m_info.PriceFillZero);
    ckbPriceShowComma->setChecked(m_info.PriceShowComma);
    ckbPriceZeroNotShow->setChecked(m_info.PriceZeroNotShow);
    spnCurrencyScale->setValue(m_info.CurrencyScale);
    ckbCurrencyFillZero->setChecked(m_info.CurrencyFillZero);
    ckbCurrencyShowComma->setChecked(m_info.CurrencyShowComma);
    ckbCurrencyZeroNotShow->setChecked(m_info.CurrencyZeroNotShow);
    // setEditText shows a stored pattern that is not among the list items.
    cmbDateFormat->setEditText(m_info.DateFormat);
    // Sets the sample directly so it shows the stored pattern whatever signals the fill raised
    // under the guard.
    LabelDateSample->setText(rpt::displayText(Clock::now(), rpt::FieldType::DateTime, m_info.DateFormat));
}

void TFilterReportForm::FillAppearance()
{
    Filling guard(m_filling);
    ckbShowBorder->setChecked(m_info.ShowBorder);
    spnBorderWidth->setValue(m_info.BorderWidth);
    ckbShowRowLine->setChecked(m_info.ShowRowLine);
    spnRowLineWidth->setValue(m_info.RowLineWidth);
    ckbShowColLine->setChecked(m_info.ShowColLine);
    spnColLineWidth->setValue(m_info.ColLineWidth);
    ckbAlternate->setChecked(m_info.UseAlternateColor);
    // The colours go to form members that the swatch buttons edit; m_info gets them back only in
    // CopySettings, so Cancel leaves them untouched.
    m_borderColor = m_info.BorderColor;
    m_rowLineColor = m_info.RowLineColor;
    m_colLineColor = m_info.ColLineColor;
    m_alternateColor = m_info.AlternatingBackColor;
    PaintSwatch(btnBorderColor, m_borderColor);
    PaintSwatch(btnRowLineColor, m_rowLineColor);
    PaintSwatch(btnColLineColor, m_colLineColor);
    PaintSwatch(btnAlternateColor, m_alternateColor);
    // Selecting row 0 fires no change signal when row 0 was already current, hence the explicit
    // ShowFontSlot.
    lstFontSlots->setCurrentRow(0); // 100 "公司名称"
    ShowFontSlot();
    // A method not in kPrintAdapts has no button, so the earlier check stays and ShowPrintAdapt
    // describes whichever button is checked.
    if (QAbstractButton* rb = rgPrintAdapt->button(m_info.PrintAdaptMethod))
        rb->setChecked(true);
    ShowPrintAdapt();
}

void TFilterReportForm::FillHeaderFooter()
{
    Filling guard(m_filling);
    ckbCorpName->setChecked(m_info.bCNVisible);
    // Shows the user's company name only while bCNByUD is set; otherwise the option's current
    // name.
    edCorpName->setText(m_info.bCNByUD ? m_info.sCompanyName : FundOptions().GetStr(Opt::CorpName));
    ckbMainTitle->setChecked(m_info.bMTVisible);
    // The same choice for the titles: the user's text while bMTByUD/bSTByUD is set, else the
    // program's title.
    edMainTitle->setText(m_info.bMTByUD ? m_info.sMainTitle1 : m_info.sMainTitle0);
    ckbSubTitle->setChecked(m_info.bSTVisible);
    edSubTitle->setText(m_info.bSTByUD ? m_info.sSubTitle1 : m_info.sSubTitle0);
    ckbDatePrepared->setChecked(m_info.bDatePrepared);
    ckbTimePrepared->setChecked(m_info.bTimePrepared);
    ckbHeaderRepeat->setChecked(m_info.bRptHeaderRepeatOnPage);
    ckbShowFilters->setChecked(m_info.bShowFilters);
    (m_info.iShowFiltersPos == 1 ? rbFiltersRight : rbFiltersLeft)->setChecked(true);
    ckbPageNumber->setChecked(m_info.bPNVisible);
    cmbPageNumber->setEditText(m_info.sPageNumber);
    ckbExtraFooter->setChecked(m_info.bEFLVisible);
    memoExtraFooter->setPlainText(m_info.sExtraFooterLine);
    // Written without trailing zeros, so the edit parses back to the same number.
    edFooterHeight->setText(NumberText(m_info.FooterHeight));
    // An align outside 0 to 2 has no button and leaves the previous choice checked.
    if (QAbstractButton* rb = rgFooterAlign->button(m_info.FooterAlign))
        rb->setChecked(true);
    ckbFooterRepeat->setChecked(m_info.bRptFooterRepeatOnPage);
}

void TFilterReportForm::showEvent(QShowEvent* event)
{
    TFilterBaseForm::showEvent(event);
    // The conditions are refreshed and the header/footer controls refilled on every show, after
    // the base form's own show handling.
    ShowCondition();
    RefreshConditionGrid();
    FillHeaderFooter();
    // Reads the tab saved by the last OK; the index is clamped to the tabs that exist.
    const int page = QSettings(GetIniFileName(), QSettings::IniFormat).value(kActivePageKey, 0).toInt();
    PageControlFilter->setCurrentIndex(page >= 0 && page < PageControlFilter->count() ? page : 0);
    // Run again after the page switch so the memo matches the checked print method.
    ShowPrintAdapt();
}

void TFilterReportForm::RefreshCaption()
{
    // Key 0 stands for the unsaved default scheme, which is captioned with kDefaultScheme rather
    // than its stored name.
    setWindowTitle(QStringLiteral("报表设置 - ") + (SchemeKey() == 0 ? kDefaultScheme : SchemeName()));
}

void TFilterReportForm::HideSortChoice()
{
    for (QWidget* w :
        std::initializer_list<QWidget*> {LabelSortColumn, cmbSortColumn, LabelSortOrder, rbAscending, rbDescending})
        w->hide();
    // With the sort controls hidden, ColumnCheckChanged stops rebuilding the sort combo.
    m_sortChoice = false;
}

// ---------------------------------------------------------------- editing

void TFilterReportForm::ColumnCheckChanged(QListWidgetItem* item)
{
    // Fills raise m_filling; only clicks by the user go further.
    if (m_filling || !item)
        return;
    // The item's UserRole holds ColumnNo; an item whose column is gone is ignored.
    TRLColumn* c = m_info.ColumnByNo(item->data(Qt::UserRole).toInt());
    if (!c)
        return;
    // Visible is written at once; SequNo and GroupIndex are settled only by Renumber on OK or
    // save.
    c->Visible = item->checkState() == Qt::Checked;
    if (m_sortChoice) {
        // The chosen ColumnNo, or -1 for the default entry, so FillSortList can keep the same
        // choice.
        const int before = cmbSortColumn->currentData().toInt();
        FillSortList(before);
        // The chosen column was hidden: the report is sorted as "默认" shows.
        if (before >= 0 && cmbSortColumn->currentIndex() == 0)
            SortColumnChange();
    }
    // Marks the width grid as stale; PageChanged refills it on the next tab switch.
    m_columnsChanged = true;
}

void TFilterReportForm::SortColumnChange()
{
    if (m_filling)
        return;
    // Index 0 is the default entry; a ColumnNo that no longer matches a column is treated the same
    // way.
    const TRLColumn* c
        = cmbSortColumn->currentIndex() > 0 ? m_info.ColumnByNo(cmbSortColumn->currentData().toInt()) : nullptr;
    if (!c) {
        m_info.FIsDefaultOrderByField = true;
        // Back to the report's own order field, so later runs sort as before the user chose.
        m_info.FOrderByField = m_info.FDefaultOrderByField;
    } else {
        m_info.FIsDefaultOrderByField = false;
        // The column's FieldName, not its Name, is what the order field holds.
        m_info.FOrderByField = c->FieldName;
    }
}

void TFilterReportForm::PageChanged()
{
    // Refills the grid after check boxes changed; otherwise checkBrowseMode posts any open row
    // edit, which reaches WidthPosted.
    if (m_columnsChanged)
        FillWidthList();
    else
        cdsWidth->checkBrowseMode();
}

void TFilterReportForm::WidthPosted()
{
    // Posts made while filling or while putting values back must not be handled again.
    if (m_widthFilling)
        return;
    Field* id = cdsWidth->field(QStringLiteral("ColumnID"));
    Field* name = cdsWidth->field(QStringLiteral("ColName"));
    Field* width = cdsWidth->field(QStringLiteral("ColWidth"));
    // A row without ColumnID, or one whose column is gone, changes nothing.
    TRLColumn* c = id->isNull() ? nullptr : m_info.ColumnByNo(int(id->asInt()));
    if (!c)
        return;
    // What is put back is written without passing here again.
    QVariant widthBack, nameBack;
    // A cleared width is put back as the column's shown width, with no message.
    if (width->isNull()) {
        widthBack = ShownWidth(*c);
    } else if (width->asDouble() < 0) {
        ShowInfo(QStringLiteral("列宽不可以为负数，将改回修改前的值。"));
        widthBack = ShownWidth(*c);
    } else {
        // Stored rounded to two decimals. Example: 3.456 is stored as 3.46, which differs from
        // what was typed, so 3.46 is written back into the row.
        c->UnitWidth = Round2(width->asDouble());
        if (c->UnitWidth != width->asDouble())
            widthBack = c->UnitWidth;
    }
    // Only the text after the first bar becomes the Title; GroupTitle is never changed here.
    // Example: "A|B|C" gives the Title "B|C".
    const QString typed = name->asString();
    if (!typed.isEmpty()) {
        const int bar = typed.indexOf('|');
        c->Title = bar >= 0 ? typed.mid(bar + 1) : typed;
        // The lists show the new title at once.
        for (int i = 0; i < clbColumns->count(); ++i) {
            QListWidgetItem* item = clbColumns->item(i);
            if (item->data(Qt::UserRole).toInt() == c->ColumnNo) {
                // setText fires itemChanged; the guard keeps ColumnCheckChanged from running for a
                // change in text only.
                Filling guard(m_filling);
                item->setText(ColumnText(*c));
            }
        }
        // Index 0 is the default entry, and -1 means the column is not in the combo, so only real
        // entries are renamed.
        const int sortIndex = cmbSortColumn->findData(c->ColumnNo);
        if (sortIndex > 0)
            cmbSortColumn->setItemText(sortIndex, ColumnText(*c));
    } else {
        // An empty name is rejected and the last good text goes back into the row.
        ShowInfo(QStringLiteral("列名不可以为空，将改回修改前的值。"));
        nameBack = ColumnText(*c);
    }
    // Nothing to put back, so the row is left as posted.
    if (!widthBack.isValid() && !nameBack.isValid())
        return;
    // Held over edit and post so the re-post is ignored by this handler.
    Filling guard(m_widthFilling);
    // If the row cannot be put in edit state, the values are not put back.
    if (!cdsWidth->edit())
        return;
    if (widthBack.isValid())
        width->setValue(widthBack);
    if (nameBack.isValid())
        name->setValue(nameBack);
    cdsWidth->post();
}

void TFilterReportForm::FooterHeightChange(bool leaving)
{
    if (m_filling)
        return;
    bool ok = false;
    const double height = edFooterHeight->text().trimmed().toDouble(&ok);
    if (ok) {
        // Any parsed value is taken as typed, with no rounding.
        m_info.FooterHeight = height;
    } else if (leaving) {
        // While typing a half-written number stands; leaving the edit puts the
        // stored height back.
        Filling guard(m_filling);
        edFooterHeight->setText(NumberText(m_info.FooterHeight));
    }
}

TRLFont* TFilterReportForm::SlotFont(int slot)
{
    const FontSlot* s = FindSlot(slot);
    // Returns a pointer into m_info, so edits through it change the description directly; nullptr
    // for an unknown slot.
    return s ? &(m_info.*(s->font)) : nullptr;
}

int* TFilterReportForm::SlotBackColor(int slot)
{
    const FontSlot* s = FindSlot(slot);
    // Null both for unknown slots and for slots without a back colour (100–150, 700, 800).
    return s && s->backColor ? &(m_info.*(s->backColor)) : nullptr;
}

void TFilterReportForm::ShowFontSlot()
{
    const QListWidgetItem* item = lstFontSlots->currentItem();
    // Slot 0 when no item is current: FindSlot finds nothing, the background button is disabled
    // and the sample keeps its look.
    const int slot = item ? item->data(Qt::UserRole).toInt() : 0;
    const TRLFont* font = SlotFont(slot);
    const int* back = SlotBackColor(slot);
    btnBkColor->setEnabled(back != nullptr);
    if (!font)
        return;
    LabelFontSample->setFont(font->toQFont());
    QPalette pal = LabelFontSample->palette();
    // Slots without a back colour are shown on white.
    pal.setColor(QPalette::Window, back ? RLColorToQColor(*back) : QColor(Qt::white));
    pal.setColor(QPalette::WindowText, RLColorToQColor(font->Color));
    LabelFontSample->setPalette(pal);
}

void TFilterReportForm::btnFontClick()
{
    const QListWidgetItem* item = lstFontSlots->currentItem();
    TRLFont* font = item ? SlotFont(item->data(Qt::UserRole).toInt()) : nullptr;
    if (!font)
        return;
    // The sample's font is used as the dialog's start value, so a cancelled dialog changes
    // nothing.
    const QFont shown = LabelFontSample->font();
    QFont chosen = shown;
    if (!PromptFont(QStringLiteral("字体设置"), chosen))
        return;
    // The sample shows the installed stand-in of a font such as "宋体": a
    // family left as shown keeps the name the description holds.
    if (chosen.family() != shown.family())
        font->Name = chosen.family();
    // pointSize is -1 for a font sized in pixels; the stored size then stays.
    if (chosen.pointSize() > 0)
        font->Size = chosen.pointSize();
    // Only name, size and style change; the font's Charset and Color are kept.
    font->Style = FontStyleToBits(chosen);
    ShowFontSlot();
}

void TFilterReportForm::btnBkColorClick()
{
    const QListWidgetItem* item = lstFontSlots->currentItem();
    // Null for slots without a back colour, whose button ShowFontSlot has already disabled.
    int* back = item ? SlotBackColor(item->data(Qt::UserRole).toInt()) : nullptr;
    if (!back)
        return;
    QColor c = RLColorToQColor(*back);
    if (!PromptColor(QStringLiteral("背景色设置"), c) || !c.isValid())
        return;
    *back = ToRLColor(c);
    ShowFontSlot();
}

void TFilterReportForm::ShowPrintAdapt()
{
    // -1 when no button is checked, which matches no method and clears the memo.
    const int method = rgPrintAdapt->checkedId();
    for (const PrintAdapt& p : kPrintAdapts) {
        if (p.method == method) {
            memoPrintAdapt->setPlainText(QString::fromUtf8(p.description));
            return;
        }
    }
    memoPrintAdapt->clear();
}

// ---------------------------------------------------------------- OK and schemes

bool TFilterReportForm::HasCheckedColumn() const
{
    // Counts the list items, which leave out DataOnly columns; a Mandatory column counts when it
    // is checked.
    for (int i = 0; i < clbColumns->count(); ++i) {
        if (clbColumns->item(i)->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

void TFilterReportForm::Renumber()
{
    // SequNo is the column's position in the report, starting at 1, and GroupIndex its position
    // inside its title group; -1 marks a column with no position yet. Hidden columns lose both.
    const int n = m_info.ColumnCount();
    for (int i = 0; i < n; ++i) {
        TRLColumn* c = m_info.Column(i);
        if (!c->Visible) {
            c->SequNo = -1;
            c->GroupIndex = -1;
        }
    }
    // A column counts as placed when it is visible with a positive SequNo; columns placed earlier
    // in this pass count too.
    auto placed = [](const TRLColumn* c) { return c->Visible && c->SequNo > 0; };
    // Looks over every column; hidden ones hold -1 and never raise the result, and with nothing
    // placed the result is 0, so the first column gets 1.
    auto largestSequNo = [&] {
        int largest = 0;
        for (int i = 0; i < n; ++i)
            largest = std::max(largest, m_info.Column(i)->SequNo);
        return largest;
    };
    // Before the visible column that follows it by the report's own order, or
    // at the end.
    auto placeAlone = [&](TRLColumn* col) {
        // Finds the placed column with the smallest DefaultOrderNo above col's.
        const TRLColumn* next = nullptr;
        for (int i = 0; i < n; ++i) {
            const TRLColumn* c = m_info.Column(i);
            if (c != col && placed(c) && c->DefaultOrderNo > col->DefaultOrderNo
                && (!next || c->DefaultOrderNo < next->DefaultOrderNo))
                next = c;
        }
        // Example: A (order 1, SequNo 1) and C (order 3, SequNo 2) are placed; B (order 2) is
        // shown again. next is C, at is 2, C moves to 3 and B takes 2.
        if (next) {
            const int at = next->SequNo;
            for (int i = 0; i < n; ++i) {
                TRLColumn* c = m_info.Column(i);
                // Shifts every column at or after the insertion point, including the members of
                // any title group that share that SequNo.
                if (c != col && c->SequNo >= at)
                    ++c->SequNo;
            }
            col->SequNo = at;
        } else {
            // No later column by report order: col goes after all others.
            col->SequNo = largestSequNo() + 1;
        }
    };
    // Handles only visible columns still at -1, in m_info order, so each one placed is seen by the
    // columns after it.
    for (int i = 0; i < n; ++i) {
        TRLColumn* col = m_info.Column(i);
        if (!col->Visible || col->SequNo != -1)
            continue;
        // A column without a title group is placed on its own and keeps GroupIndex -1.
        if (col->GroupName.isEmpty()) {
            placeAlone(col);
            col->GroupIndex = -1;
            continue;
        }
        // Looks for a placed member of the same title group, whose SequNo the whole group shares.
        const TRLColumn* member = nullptr;
        for (int j = 0; j < n && !member; ++j) {
            const TRLColumn* c = m_info.Column(j);
            if (c != col && placed(c) && c->GroupName == col->GroupName)
                member = c;
        }
        // First member of its group to be shown: the group is placed like a single column and
        // starts at GroupIndex 1.
        if (!member) {
            placeAlone(col);
            col->GroupIndex = 1;
            continue;
        }
        // Inside its title group, before the member that follows it by creation order.
        col->SequNo = member->SequNo;
        const TRLColumn* next = nullptr;
        int largestIndex = 0;
        for (int j = 0; j < n; ++j) {
            const TRLColumn* c = m_info.Column(j);
            if (c == col || !placed(c) || c->GroupName != col->GroupName)
                continue;
            // The largest GroupIndex in the group, used when col goes last.
            largestIndex = std::max(largestIndex, c->GroupIndex);
            if (c->ColumnNo > col->ColumnNo && (!next || c->ColumnNo < next->ColumnNo))
                next = c;
        }
        // Example: members X (ColumnNo 4, GroupIndex 1) and Z (ColumnNo 6, GroupIndex 2); Y
        // (ColumnNo 5) is shown again. next is Z, so Z moves to 3 and Y takes 2.
        if (next) {
            const int at = next->GroupIndex;
            for (int j = 0; j < n; ++j) {
                TRLColumn* c = m_info.Column(j);
                if (c != col && placed(c) && c->GroupName == col->GroupName && c->GroupIndex >= at)
                    ++c->GroupIndex;
            }
            col->GroupIndex = at;
        } else {
            // No member with a larger ColumnNo: col goes after the group's last member.
            col->GroupIndex = largestIndex + 1;
        }
    }
}

void TFilterReportForm::CopySettings()
{
    // The line settings and swatch colours are only held by the controls and form members until
    // this point.
    m_info.ShowBorder = ckbShowBorder->isChecked();
    m_info.BorderWidth = spnBorderWidth->value();
    m_info.BorderColor = m_borderColor;
    m_info.ShowRowLine = ckbShowRowLine->isChecked();
    m_info.RowLineWidth = spnRowLineWidth->value();
    m_info.RowLineColor = m_rowLineColor;
    m_info.ShowColLine = ckbShowColLine->isChecked();
    m_info.ColLineWidth = spnColLineWidth->value();
    m_info.ColLineColor = m_colLineColor;
    m_info.UseAlternateColor = ckbAlternate->isChecked();
    m_info.AlternatingBackColor = m_alternateColor;

    // The format controls have no change handlers; their values reach m_info only here.
    m_info.QtyScale = spnQtyScale->value();
    m_info.QtyFillZero = ckbQtyFillZero->isChecked();
    m_info.QtyShowComma = ckbQtyShowComma->isChecked();
    m_info.QtyZeroNotShow = ckbQtyZeroNotShow->isChecked();
    m_info.PriceScale = spnPriceScale->value();
    m_info.PriceFillZero = ckbPriceFillZero->isChecked();
    m_info.PriceShowComma = ckbPriceShowComma->isChecked();
    m_info.PriceZeroNotShow = ckbPriceZeroNotShow->isChecked();
    m_info.CurrencyScale = spnCurrencyScale->value();
    m_info.CurrencyFillZero = ckbCurrencyFillZero->isChecked();
    m_info.CurrencyShowComma = ckbCurrencyShowComma->isChecked();
    m_info.CurrencyZeroNotShow = ckbCurrencyZeroNotShow->isChecked();
    // The combo's text, so a pattern the user typed is kept.
    m_info.DateFormat = cmbDateFormat->currentText();

    // Only the formats that follow these settings: a format a report gave a
    // column of another type stays.
    for (int i = 0; i < m_info.ColumnCount(); ++i) {
        TRLColumn* c = m_info.Column(i);
        // FormatOf builds the format from the settings copied just above, so this must follow
        // those assignments.
        if (HasFormatOfSettings(c->DataType) || c->DataType == rdtDate)
            c->FieldFormat = m_info.FormatOf(c->DataType);
    }
    for (int i = 0; i < m_info.SummaryCount(); ++i) {
        TRLSummaryItem* s = m_info.Summary(i);
        // Summaries are matched to columns by Name; a summary with no such column keeps its
        // format.
        const TRLColumn* c = m_info.FindColumn(s->FieldName);
        if (c && HasFormatOfSettings(c->DataType))
            s->Format = m_info.FormatOf(c->DataType);
    }
}

void TFilterReportForm::btnOKClick()
{
    // Posts an open width edit first, so its WidthPosted has run before anything is copied.
    cdsWidth->checkBrowseMode();
    // Leaves the dialog open on the column tab when every column is unchecked.
    if (!HasCheckedColumn()) {
        ShowInfo(QStringLiteral("报表必须至少包含一列。"));
        PageControlFilter->setCurrentIndex(0);
        return;
    }
    ApplyCurrentCondition();
    // Newly shown columns get their positions before the description leaves the dialog.
    Renumber();
    CopySettings();
    // The tab open now is restored by showEvent the next time.
    QSettings(GetIniFileName(), QSettings::IniFormat).setValue(kActivePageKey, PageControlFilter->currentIndex());
    // With the auto-save option on, a stored scheme (key > 0) is saved silently; the default
    // scheme never is.
    if (FundOptions().GetInt(Opt::AutoSaveRptSet) == 1 && SchemeKey() > 0)
        SaveScheme(SchemeName(), false);
    // Accepting ends the dialog; the caller takes the edited description from m_info.
    accept();
}

int TFilterReportForm::SaveScheme(const QString& name, bool withMessages)
{
    // The default name and a report without columns are refused without a message, returning 0.
    if (name == kDefaultScheme || !HasCheckedColumn())
        return 0;
    // Same order as btnOKClick: post the open width edit, apply the condition, renumber, copy the
    // settings.
    cdsWidth->checkBrowseMode();
    ApplyCurrentCondition();
    // The ini text is written to a temporary file named after the report type, then loaded from it
    // into the database.
    const QString file = GetTempFileName(TypeName() + QStringLiteral(".rpt"));
    Renumber();
    CopySettings();
    TMemIni ini;
    // The description and the condition report are written into one ini text, so a scheme restores
    // both.
    m_info.SaveToIni(ini);
    ModiReport().SaveToIni(ini);
    bool written = false;
    {
        QFile out(file);
        // The file is closed at the end of this block, before the record and blob routines read
        // it.
        written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(ini.Text()) >= 0;
    }
    int key = 0;
    bool told = false; // the file routines have said what went wrong
    if (written) {
        try {
            // A database error while creating the record counts as a failed save.
            key = SaveTempFileRecord(TypeName(), name, kSchemeVersion, false);
        } catch (const DbError&) {
            key = 0;
        }
        // The blob routine reports its own failure, so told keeps a second message from being
        // shown.
        if (key > 0 && !LoadTempFileBlob(key, file, false)) {
            key = 0;
            told = true;
        }
    }
    // The temporary file is removed whether or not the save worked.
    QFile::remove(file);
    if (key <= 0) {
        if (withMessages && !told)
            ShowInfo(QStringLiteral("当前报表设置保存不成功，请重新启动程序后再试一次。"));
        return 0;
    }
    if (withMessages)
        ShowInfo(QStringLiteral("当前报表设置保存成功。"));
    // The key may be a new one; callers compare it with SchemeKey to switch the current scheme.
    return key;
}

bool TFilterReportForm::CheckEditRight(const QString& operation) const
{
    // Edit rights are checked for the window that opened this dialog, with the operation's name.
    return CheckCommandRight(m_callerName, rkEdit, operation);
}

void TFilterReportForm::btnSaveSetClick()
{
    if (!CheckEditRight(QStringLiteral("保存设置")))
        return;
    // The default scheme has no record to overwrite, so saving it asks for a name.
    if (SchemeKey() <= 0) {
        SaveAs();
        return;
    }
    const QString name = SchemeName();
    const int key = SaveScheme(name, true);
    // When the save produced a different key, the form switches to it so later saves and deletes
    // use that record.
    if (key > 0 && key != SchemeKey()) {
        SetCurrentScheme(key, name);
        RefreshCaption();
    }
}

void TFilterReportForm::btnSaveAsSetClick()
{
    if (CheckEditRight(QStringLiteral("另存设置")))
        SaveAs();
}

void TFilterReportForm::SaveAs()
{
    TFilterSaveAsForm dialog(this);
    // Suggests the current scheme's name, or nothing for the default scheme.
    dialog.SetSaveAsInfo(TypeName(), SchemeKey() > 0 ? SchemeName() : QString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.SaveAsName();
    // A refused save (default name, no columns) returns 0 and leaves the current scheme unchanged.
    const int key = SaveScheme(name, true);
    if (key > 0) {
        SetCurrentScheme(key, name);
        RefreshCaption();
    }
}

void TFilterReportForm::btnDeleteSetClick()
{
    if (!CheckEditRight(QStringLiteral("删除设置")))
        return;
    // Key 0 is the default scheme, which has no stored record to delete.
    if (SchemeKey() <= 0) {
        ShowInfo(QStringLiteral("当前报表设置为并不保存到数据库中的\"默认\"设置，不能删除。"));
        return;
    }
    if (AskYesNo(QStringLiteral("是否确认删除本报表的报表设置：\"") + SchemeName() + QStringLiteral("\"？"))
        != MsgButton::Yes)
        return;
    // Deletes the record by its key; only on success does the form fall back to the default
    // scheme, key 0.
    if (ExecSQL(QStringLiteral("delete from T_TempFile where KeyID=?"), {SchemeKey()}))
        SetCurrentScheme(0, kDefaultScheme);
    // Run in every case after the question was answered yes, so the caption matches whichever
    // scheme is current.
    RefreshCaption();
}
