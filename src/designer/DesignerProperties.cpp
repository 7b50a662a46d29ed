/*
 * Builds the designer's property panel, with groups for the chosen boxes, the detail grid's column
 * and rows, the chosen band and the page. refresh fills the groups from the designer's model, and
 * user changes go back through the designer's edit calls, each named by a caption. Handlers of
 * value edits return early while m_loading is set, so values that refresh loads are not written
 * back as edits. Box handlers change either every chosen box or only the first. Length boxes are
 * checked against a limit before any change, and that limit can depend on the first chosen box's
 * type.
 */
#include "DesignerProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DesignerNames.h"
#include "MWStdFun.h"
#include "Prompt.h"
#include "Report.h"
#include "TemplateDesigner.h"

using namespace rpt;

namespace {

// The nine alignment codes in reading order.
const int kAligns[] = {Align::TopLeft, Align::TopCenter, Align::TopRight, Align::MiddleLeft, Align::MiddleCenter,
    Align::MiddleRight, Align::BottomLeft, Align::BottomCenter, Align::BottomRight};
// These names pair with kAligns by index. alignCombo stores each code as item data, and the
// handlers map a chosen index i back through kAligns[i].
const char* const kAlignNames[] = {"上左", "上中", "上右", "中左", "居中", "中右", "下左", "下中", "下右"};

// Formats a bookkeeper picks most; any other can be typed.
const char* const kFormats[] = {"", "#,##0.00", "#,##0.00;;#", "0", "$$", "yyyy-MM-dd", "yyyy年MM月dd日", "是;否"};

// Paper ids and kPaperNames pair by index. The combo keeps each id as int item data, which refresh
// looks up with findData.
const QPageSize::PageSizeId kPapers[] = {
    QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter, QPageSize::Legal, QPageSize::Custom};
const char* const kPaperNames[] = {"A3", "A4", "A5", "B5", "Letter", "Legal", "自定义"};

// A page whose size is typed becomes a custom paper of the size it had.
void makeCustom(PageSetup& p)
{
    // A page that is already custom keeps the size typed for it.
    if (p.paper == QPageSize::Custom)
        return;
    // QPageSize reports millimetres, and dividing by 10 gives centimetres: A4's 210 × 297 mm
    // becomes 21 × 29.7 cm. The page therefore keeps its current size as it turns custom.
    const QSizeF size = QPageSize(p.paper).size(QPageSize::Millimeter) / 10.0;
    p.paper = QPageSize::Custom;
    p.paperWidth = size.width();
    p.paperHeight = size.height();
}

void setCombo(QComboBox* combo, const QString& text)
{
    // An exact match selects that entry. Otherwise an editable box shows the text as typed, and a
    // fixed box that lacks the text keeps its current choice.
    const int i = combo->findText(text);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else if (combo->isEditable())
        combo->setEditText(text);
}

void setAlignCombo(QComboBox* combo, int code)
{
    // A code that is not in the list falls back to index 0, the first alignment.
    combo->setCurrentIndex(std::max(0, combo->findData(code)));
}

QString colorText(const QColor& c)
{
    // An invalid colour is what the clear-background button stores, so it is labelled with a word
    // instead of a colour name.
    return c.isValid() ? c.name() : QStringLiteral("透明");
}

// Commits a typed text once: an editable combo box finishes by Enter, leaving
// the field, or choosing from its list.
template <typename F> void onComboDone(QComboBox* combo, QObject* context, F done)
{
    // A non-editable combo has no line edit, so only a choice from its list commits.
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, context, done);
    QObject::connect(combo, &QComboBox::activated, context, done);
}

} // namespace

DesignerProperties::DesignerProperties(TemplateDesigner* designer)
    : QWidget(designer)
    , m_d(designer)
{
    setObjectName(QStringLiteral("DesignerProperties"));
    // This layout is created before the build calls, because each of them adds its group through
    // layout().
    auto* layout = new QVBoxLayout(this);
    // Never squeezed below what its rows need: the panel scrolls instead.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The groups stack in build order: box, column, band, page. The trailing stretch keeps them
    // packed at the top.
    buildBox();
    buildColumn();
    buildBand();
    buildPage();
    layout->addStretch();
}

QString DesignerLimits::OutOfRangeText(const LengthLimit& limit)
{
    // %1 takes the caption, and %2 and %3 take the bounds as QString::number prints them, so 0.50
    // shows as 0.5.
    return QStringLiteral("%1必须在%2至%3厘米之间。")
        .arg(QString::fromUtf8(limit.caption), QString::number(limit.min), QString::number(limit.max));
}

QDoubleSpinBox* DesignerProperties::lengthEdit(const QString& objectName, const LengthLimit& limit)
{
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(objectName);
    // Wider than the limit, so a number typed whole reaches the check instead
    // of losing the digits the box would not take.
    spin->setRange(-99999, 99999);
    spin->setDecimals(2);
    spin->setSingleStep(0.1);
    spin->setSuffix(QStringLiteral(" 厘米"));
    // With keyboard tracking off, valueChanged fires only when typing finishes or the value is
    // stepped. A half-typed number is therefore neither checked nor applied.
    spin->setKeyboardTracking(false);
    // limitOf reads this registered limit for every spin except the box width and height.
    m_limits.insert(spin, limit);
    return spin;
}

LengthLimit DesignerProperties::limitOf(QDoubleSpinBox* spin) const
{
    const QList<ReportControl*> boxes = m_d->selectedBoxes();
    // The width and height limits follow the first chosen box: a line takes the line limits, and
    // any other type takes the box limits.
    const bool line = !boxes.isEmpty() && boxes.first()->type() == ControlType::Line;
    if (spin == m_width)
        return line ? DesignerLimits::LineWidth : DesignerLimits::BoxWidth;
    if (spin == m_height)
        return line ? DesignerLimits::LineHeight : DesignerLimits::BoxHeight;
    // A spin without a registered limit gets the spin's own range, so its check cannot fail.
    return m_limits.value(spin, LengthLimit {"", -99999, 99999});
}

void DesignerProperties::onLength(QDoubleSpinBox* spin, std::function<void(double)> apply)
{
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin, apply](double v) {
        // refresh sets m_loading while it loads values, so its setValue calls stop here.
        if (m_loading)
            return;
        const LengthLimit limit = limitOf(spin);
        // The 1e-9 slack lets a value exactly at a bound pass despite floating-point error.
        if (v < limit.min - 1e-9 || v > limit.max + 1e-9) {
            ShowInfo(DesignerLimits::OutOfRangeText(limit));
            // The change is not applied. refresh restores the model's value, and the box then gets
            // focus with its text selected so the user can retype it.
            refresh();
            spin->setFocus();
            spin->selectAll();
            return;
        }
        apply(v);
    });
}

QComboBox* DesignerProperties::alignCombo(const QString& objectName)
{
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    for (size_t i = 0; i < std::size(kAligns); ++i)
        combo->addItem(QString::fromUtf8(kAlignNames[i]), kAligns[i]);
    return combo;
}

QComboBox* DesignerProperties::formatCombo(const QString& objectName)
{
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    // The box is editable so that any format can be typed; the list only offers kFormats.
    combo->setEditable(true);
    for (const char* f : kFormats)
        combo->addItem(QString::fromUtf8(f));
    return combo;
}

void DesignerProperties::buildBox()
{
    m_boxGroup = new QGroupBox(QStringLiteral("部件"));
    m_boxGroup->setObjectName(QStringLiteral("BoxGroup"));
    auto* form = new QFormLayout(m_boxGroup);
    // each changes every chosen box inside one named edit. current, below, changes only the first
    // chosen box; it is used for name, text, field, parameter, total kind, position and size.
    auto each = [this](const QString& what, std::function<void(ReportControl&)> change) {
        if (m_loading)
            return;
        m_d->edit(what, [this, change] {
            for (ReportControl* c : m_d->selectedBoxes())
                change(*c);
        });
    };
    auto current = [this](const QString& what, std::function<void(ReportControl&)> change) {
        if (m_loading || m_d->selectedBoxes().isEmpty())
            return;
        m_d->edit(what, [this, change] { change(*m_d->selectedBoxes().first()); });
    };

    m_boxType = new QLineEdit;
    m_boxType->setReadOnly(true);
    form->addRow(QStringLiteral("类型："), m_boxType);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("BoxName"));
    connect(m_name, &QLineEdit::editingFinished, this,
        [this, current] { current(QStringLiteral("名称"), [t = m_name->text()](ReportControl& c) { c.name = t; }); });
    form->addRow(QStringLiteral("名称："), m_name);
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("BoxText"));
    connect(m_text, &QLineEdit::editingFinished, this,
        [this, current] { current(QStringLiteral("文本"), [t = m_text->text()](ReportControl& c) { c.text = t; }); });
    form->addRow(QStringLiteral("文本："), m_text);
    m_field = new QComboBox;
    m_field->setObjectName(QStringLiteral("BoxField"));
    m_field->setEditable(true);
    onComboDone(m_field, this, [this, current] {
        current(QStringLiteral("字段"), [t = m_field->currentText()](ReportControl& c) { c.dataField = t; });
    });
    form->addRow(QStringLiteral("字段："), m_field);
    m_parameter = new QComboBox;
    m_parameter->setObjectName(QStringLiteral("BoxParameter"));
    m_parameter->setEditable(true);
    onComboDone(m_parameter, this, [this, current] {
        current(QStringLiteral("参数"), [t = m_parameter->currentText()](ReportControl& c) { c.parameterName = t; });
    });
    form->addRow(QStringLiteral("参数："), m_parameter);
    m_summary = new QComboBox;
    m_summary->setObjectName(QStringLiteral("BoxSummary"));
    // Index i holds total kind i + 1, matching SummaryKindName's one-based kinds, and the
    // activated handler maps back the same way.
    for (int i = 0; i < 5; ++i)
        m_summary->addItem(SummaryKindName(SummaryKind(i + 1)), i + 1);
    connect(m_summary, &QComboBox::activated, this, [this, current](int i) {
        current(QStringLiteral("统计方式"), [i](ReportControl& c) { c.summaryKind = SummaryKind(i + 1); });
    });
    form->addRow(QStringLiteral("统计："), m_summary);
    m_format = formatCombo(QStringLiteral("BoxFormat"));
    onComboDone(m_format, this, [this, each] {
        each(QStringLiteral("格式"), [t = m_format->currentText()](ReportControl& c) { c.format = t; });
    });
    form->addRow(QStringLiteral("格式："), m_format);

    m_left = lengthEdit(QStringLiteral("BoxLeft"), DesignerLimits::BoxLeft);
    m_top = lengthEdit(QStringLiteral("BoxTop"), DesignerLimits::BoxTop);
    m_width = lengthEdit(QStringLiteral("BoxWidth"), DesignerLimits::BoxWidth);
    m_height = lengthEdit(QStringLiteral("BoxHeight"), DesignerLimits::BoxHeight);
    // Typing a left position clears centring and column alignment, since either of them would
    // otherwise place the box instead of left.
    onLength(m_left, [this, current](double v) {
        current(QStringLiteral("位置"), [v](ReportControl& c) {
            c.left = v;
            c.centerHorizontally = false;
            c.alignColumn.clear();
        });
    });
    onLength(
        m_top, [this, current](double v) { current(QStringLiteral("位置"), [v](ReportControl& c) { c.top = v; }); });
    // limitOf checks m_width and m_height against the line or box limits, depending on the first
    // chosen box.
    onLength(m_width,
        [this, current](double v) { current(QStringLiteral("大小"), [v](ReportControl& c) { c.width = v; }); });
    onLength(m_height,
        [this, current](double v) { current(QStringLiteral("大小"), [v](ReportControl& c) { c.height = v; }); });
    form->addRow(QStringLiteral("左："), m_left);
    form->addRow(QStringLiteral("上："), m_top);
    form->addRow(QStringLiteral("宽："), m_width);
    form->addRow(QStringLiteral("高："), m_height);

    m_align = alignCombo(QStringLiteral("BoxAlign"));
    // activated fires only when the user chooses, so refresh's setCurrentIndex calls do not reach
    // this handler.
    connect(m_align, &QComboBox::activated, this, [this, each](int i) {
        each(QStringLiteral("对齐"), [code = kAligns[i]](ReportControl& c) { c.textAlign = code; });
    });
    form->addRow(QStringLiteral("文字对齐："), m_align);
    m_wordWrap = new QCheckBox(QStringLiteral("自动换行"));
    m_wordWrap->setObjectName(QStringLiteral("BoxWordWrap"));
    // clicked is not emitted by setChecked, so refresh loading the checkboxes causes no edits.
    connect(m_wordWrap, &QCheckBox::clicked, this,
        [this, each](bool on) { each(QStringLiteral("自动换行"), [on](ReportControl& c) { c.wordWrap = on; }); });
    m_center = new QCheckBox(QStringLiteral("水平居中"));
    m_center->setObjectName(QStringLiteral("BoxCenter"));
    connect(m_center, &QCheckBox::clicked, this, [this, each](bool on) {
        each(QStringLiteral("水平居中"), [on](ReportControl& c) { c.centerHorizontally = on; });
    });
    m_visible = new QCheckBox(QStringLiteral("可见"));
    m_visible->setObjectName(QStringLiteral("BoxVisible"));
    connect(m_visible, &QCheckBox::clicked, this,
        [this, each](bool on) { each(QStringLiteral("可见"), [on](ReportControl& c) { c.visible = on; }); });
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_wordWrap);
    flags->addWidget(m_center);
    flags->addWidget(m_visible);
    form->addRow(flags);

    m_font = new QPushButton;
    m_font->setObjectName(QStringLiteral("BoxFont"));
    connect(m_font, &QPushButton::clicked, this, &DesignerProperties::chooseFont);
    form->addRow(QStringLiteral("字体："), m_font);
    m_foreColor = new QPushButton;
    m_foreColor->setObjectName(QStringLiteral("BoxForeColor"));
    connect(m_foreColor, &QPushButton::clicked, this, [this] { chooseColor(false); });
    form->addRow(QStringLiteral("前景色："), m_foreColor);
    m_backColor = new QPushButton;
    m_backColor->setObjectName(QStringLiteral("BoxBackColor"));
    connect(m_backColor, &QPushButton::clicked, this, [this] { chooseColor(true); });
    m_clearBack = new QPushButton(QStringLiteral("透明"));
    m_clearBack->setObjectName(QStringLiteral("BoxClearBack"));
    // An invalid QColor means no background, and chooseColor opens on white for it.
    connect(m_clearBack, &QPushButton::clicked, this,
        [each] { each(QStringLiteral("背景色"), [](ReportControl& c) { c.backColor = QColor(); }); });
    auto* back = new QHBoxLayout;
    back->addWidget(m_backColor, 1);
    back->addWidget(m_clearBack);
    form->addRow(QStringLiteral("背景色："), back);

    // One handler serves all four sides through a pointer to the BoxBorder member it sets.
    auto side = [this, each](const QString& text, const QString& objectName, bool BoxBorder::*member) {
        auto* box = new QCheckBox(text);
        box->setObjectName(objectName);
        connect(box, &QCheckBox::clicked, this, [each, member](bool on) {
            each(QStringLiteral("边框"), [member, on](ReportControl& c) { c.border.*member = on; });
        });
        return box;
    };
    m_borderLeft = side(QStringLiteral("左"), QStringLiteral("BorderLeft"), &BoxBorder::left);
    m_borderTop = side(QStringLiteral("上"), QStringLiteral("BorderTop"), &BoxBorder::top);
    m_borderRight = side(QStringLiteral("右"), QStringLiteral("BorderRight"), &BoxBorder::right);
    m_borderBottom = side(QStringLiteral("下"), QStringLiteral("BorderBottom"), &BoxBorder::bottom);
    auto* sides = new QHBoxLayout;
    for (QCheckBox* b : {m_borderLeft, m_borderTop, m_borderRight, m_borderBottom})
        sides->addWidget(b);
    form->addRow(QStringLiteral("边框："), sides);
    m_borderWidth = new QDoubleSpinBox;
    m_borderWidth->setObjectName(QStringLiteral("BorderWidth"));
    // This spin has a fixed range instead of lengthEdit, so no limit message is shown for it. Its
    // valueChanged does fire on refresh's setValue, and the m_loading check in each stops it
    // there.
    m_borderWidth->setRange(0.5, 10);
    m_borderWidth->setSingleStep(0.5);
    m_borderWidth->setKeyboardTracking(false);
    connect(m_borderWidth, &QDoubleSpinBox::valueChanged, this,
        [each](double v) { each(QStringLiteral("边框"), [v](ReportControl& c) { c.border.width = v; }); });
    m_borderColor = new QPushButton;
    m_borderColor->setObjectName(QStringLiteral("BorderColor"));
    connect(m_borderColor, &QPushButton::clicked, this, &DesignerProperties::chooseBorderColor);
    auto* borderStyle = new QHBoxLayout;
    borderStyle->addWidget(m_borderWidth);
    borderStyle->addWidget(m_borderColor, 1);
    form->addRow(QStringLiteral("边框线宽："), borderStyle);
    m_lineWidth = new QDoubleSpinBox;
    m_lineWidth->setObjectName(QStringLiteral("LineWidth"));
    m_lineWidth->setRange(0.5, 10);
    m_lineWidth->setSingleStep(0.5);
    m_lineWidth->setKeyboardTracking(false);
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this,
        [each](double v) { each(QStringLiteral("线宽"), [v](ReportControl& c) { c.lineWidth = v; }); });
    form->addRow(QStringLiteral("线宽："), m_lineWidth);
    layout()->addWidget(m_boxGroup);
}

void DesignerProperties::buildColumn()
{
    m_columnGroup = new QGroupBox(QStringLiteral("表格列"));
    m_columnGroup->setObjectName(QStringLiteral("ColumnGroup"));
    auto* form = new QFormLayout(m_columnGroup);
    // Column edits need a chosen column; without one the handler does nothing.
    auto change = [this](const QString& what, std::function<void(GridColumn&)> fn) {
        if (m_loading || !m_d->selectedColumn())
            return;
        m_d->edit(what, [this, fn] { fn(*m_d->selectedColumn()); });
    };
    m_colTitle = new QLineEdit;
    m_colTitle->setObjectName(QStringLiteral("ColumnTitle"));
    connect(m_colTitle, &QLineEdit::editingFinished, this,
        [this, change] { change(QStringLiteral("列标题"), [t = m_colTitle->text()](GridColumn& c) { c.title = t; }); });
    form->addRow(QStringLiteral("标题："), m_colTitle);
    m_colField = new QComboBox;
    m_colField->setObjectName(QStringLiteral("ColumnField"));
    m_colField->setEditable(true);
    onComboDone(m_colField, this, [this, change] {
        change(QStringLiteral("列字段"), [t = m_colField->currentText()](GridColumn& c) { c.dataField = t; });
    });
    form->addRow(QStringLiteral("字段："), m_colField);
    m_colWidth = lengthEdit(QStringLiteral("ColumnWidth"), DesignerLimits::ColumnWidth);
    onLength(m_colWidth, [change](double v) { change(QStringLiteral("列宽"), [v](GridColumn& c) { c.width = v; }); });
    form->addRow(QStringLiteral("宽度："), m_colWidth);
    m_colFormat = formatCombo(QStringLiteral("ColumnFormat"));
    onComboDone(m_colFormat, this, [this, change] {
        change(QStringLiteral("列格式"), [t = m_colFormat->currentText()](GridColumn& c) { c.format = t; });
    });
    form->addRow(QStringLiteral("格式："), m_colFormat);
    m_colAlign = alignCombo(QStringLiteral("ColumnAlign"));
    connect(m_colAlign, &QComboBox::activated, this, [change](int i) {
        change(QStringLiteral("列对齐"), [code = kAligns[i]](GridColumn& c) { c.contentAlign = code; });
    });
    form->addRow(QStringLiteral("内容对齐："), m_colAlign);
    // The rows of the whole grid.
    auto rowHeight = [this, form](const QString& label, const QString& objectName, double DetailGrid::*member) {
        QDoubleSpinBox* spin = lengthEdit(objectName, DesignerLimits::RowHeight);
        onLength(spin, [this, member](double v) {
            if (m_loading || !m_d->report().detailGrid())
                return;
            m_d->edit(QStringLiteral("行高"), [this, member, v] { m_d->report().detailGrid()->*member = v; });
        });
        form->addRow(label, spin);
        return spin;
    };
    m_titleRowHeight
        = rowHeight(QStringLiteral("标题行高："), QStringLiteral("TitleRowHeight"), &DetailGrid::titleRowHeight);
    m_contentRowHeight
        = rowHeight(QStringLiteral("内容行高："), QStringLiteral("ContentRowHeight"), &DetailGrid::contentRowHeight);

    auto button = [this](const QString& text, const QString& objectName, std::function<void()> fn) {
        auto* b = new QPushButton(text);
        b->setObjectName(objectName);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    // Moves the chosen column by `by` places when the target stays inside the grid. For example,
    // with four columns, moving column 3 right targets 4, which is not below 4, so nothing
    // happens.
    auto move = [this](int by) {
        const int from = m_d->selection().column;
        DetailGrid* g = m_d->report().detailGrid();
        if (!g || from < 0 || from + by < 0 || from + by >= g->columnCount())
            return;
        // The selection is copied before the edit and set again with the new index, so the moved
        // column stays chosen.
        DesignSelection sel = m_d->selection();
        // The column is moved by its name to the target index.
        m_d->edit(QStringLiteral("移动列"), [g, from, by] { g->moveColumn(g->column(from)->name, from + by); });
        sel.column = from + by;
        m_d->select(sel);
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(
        QStringLiteral("新增列"), QStringLiteral("ColumnAdd"), [this] { m_d->addColumn(m_d->currentFieldName()); }));
    buttons->addWidget(button(QStringLiteral("删除列"), QStringLiteral("ColumnRemove"), [this] {
        // deleteSelection acts on the whole selection, so this button calls it only while a column
        // is chosen.
        if (m_d->selection().column >= 0)
            m_d->deleteSelection();
    }));
    buttons->addWidget(button(QStringLiteral("左移"), QStringLiteral("ColumnLeft"), [move] { move(-1); }));
    buttons->addWidget(button(QStringLiteral("右移"), QStringLiteral("ColumnRight"), [move] { move(1); }));
    form->addRow(buttons);
    layout()->addWidget(m_columnGroup);
}

void DesignerProperties::buildBand()
{
    m_bandGroup = new QGroupBox(QStringLiteral("区域"));
    m_bandGroup->setObjectName(QStringLiteral("BandGroup"));
    auto* form = new QFormLayout(m_bandGroup);
    m_bandHeight = lengthEdit(QStringLiteral("BandHeight"), DesignerLimits::BandHeight);
    onLength(m_bandHeight, [this](double v) {
        // With no section chosen, the typed height is dropped.
        if (m_loading || !m_d->selectedSection())
            return;
        m_d->edit(QStringLiteral("区域高度"), [this, v] { m_d->selectedSection()->height = v; });
    });
    form->addRow(QStringLiteral("高度："), m_bandHeight);
    layout()->addWidget(m_bandGroup);
}

void DesignerProperties::buildPage()
{
    auto* group = new QGroupBox(QStringLiteral("页面"));
    group->setObjectName(QStringLiteral("PageGroup"));
    auto* form = new QFormLayout(group);
    auto change = [this](const QString& what, std::function<void(PageSetup&)> fn) {
        if (m_loading)
            return;
        m_d->edit(what, [this, fn] { fn(m_d->report().page()); });
    };
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("PagePaper"));
    for (size_t i = 0; i < std::size(kPapers); ++i)
        m_paper->addItem(QString::fromUtf8(kPaperNames[i]), int(kPapers[i]));
    connect(m_paper, &QComboBox::activated, this, [change](int i) {
        change(QStringLiteral("纸张"), [i](PageSetup& p) {
            // Choosing custom keeps the current size. A named paper takes its own size in
            // centimetres, so Letter's 215.9 × 279.4 mm becomes 21.59 × 27.94.
            if (kPapers[i] == QPageSize::Custom) {
                makeCustom(p);
            } else {
                p.paper = kPapers[i];
                const QSizeF named = QPageSize(p.paper).size(QPageSize::Millimeter) / 10.0;
                p.paperWidth = named.width();
                p.paperHeight = named.height();
            }
        });
    });
    form->addRow(QStringLiteral("纸张："), m_paper);
    m_paperWidth = lengthEdit(QStringLiteral("PageWidth"), DesignerLimits::PaperWidth);
    m_paperHeight = lengthEdit(QStringLiteral("PageHeight"), DesignerLimits::PaperHeight);
    onLength(m_paperWidth, [change](double v) {
        change(QStringLiteral("纸张大小"), [v](PageSetup& p) {
            // A typed width or height first turns a named paper into a custom one of its own size,
            // so the other side keeps its value. For example, A4 with width 20 typed becomes
            // custom 20 × 29.7.
            makeCustom(p);
            p.paperWidth = v;
        });
    });
    onLength(m_paperHeight, [change](double v) {
        change(QStringLiteral("纸张大小"), [v](PageSetup& p) {
            makeCustom(p);
            p.paperHeight = v;
        });
    });
    form->addRow(QStringLiteral("纸宽："), m_paperWidth);
    form->addRow(QStringLiteral("纸高："), m_paperHeight);
    m_landscape = new QCheckBox(QStringLiteral("横向"));
    m_landscape->setObjectName(QStringLiteral("PageLandscape"));
    connect(m_landscape, &QCheckBox::clicked, this,
        [change](bool on) { change(QStringLiteral("纸张方向"), [on](PageSetup& p) { p.landscape = on; }); });
    form->addRow(QStringLiteral("方向："), m_landscape);
    // The four margins share one handler through a pointer to the PageSetup member, and all of
    // them are checked against the margin limit.
    auto margin = [this, form, change](const QString& label, const QString& objectName, double PageSetup::*member) {
        QDoubleSpinBox* spin = lengthEdit(objectName, DesignerLimits::Margin);
        onLength(spin, [change, member](double v) {
            change(QStringLiteral("页边距"), [member, v](PageSetup& p) { p.*member = v; });
        });
        form->addRow(label, spin);
        return spin;
    };
    m_marginLeft = margin(QStringLiteral("左边距："), QStringLiteral("MarginLeft"), &PageSetup::leftMargin);
    m_marginTop = margin(QStringLiteral("上边距："), QStringLiteral("MarginTop"), &PageSetup::topMargin);
    m_marginRight = margin(QStringLiteral("右边距："), QStringLiteral("MarginRight"), &PageSetup::rightMargin);
    m_marginBottom = margin(QStringLiteral("下边距："), QStringLiteral("MarginBottom"), &PageSetup::bottomMargin);
    layout()->addWidget(group);
}

void DesignerProperties::chooseFont()
{
    const QList<ReportControl*> boxes = m_d->selectedBoxes();
    if (boxes.isEmpty())
        return;
    const ReportControl& c = *boxes.first();
    // The dialog starts from the box's own font, else its section's font, else the report's font.
    QFont font = c.font ? *c.font : c.section() && c.section()->font ? *c.section()->font : m_d->report().font();
    // Cancelling changes nothing. The chosen font then goes to every chosen box, not only the
    // first.
    if (!PromptFont(QStringLiteral("字体"), font))
        return;
    m_d->edit(QStringLiteral("字体"), [this, font] {
        for (ReportControl* box : m_d->selectedBoxes())
            box->font = font;
    });
}

void DesignerProperties::chooseColor(bool back)
{
    const QList<ReportControl*> boxes = m_d->selectedBoxes();
    if (boxes.isEmpty())
        return;
    QColor color = back ? boxes.first()->backColor : boxes.first()->foreColor;
    // A transparent (invalid) colour opens the dialog on white.
    if (!color.isValid())
        color = Qt::white;
    if (!PromptColor(back ? QStringLiteral("背景色") : QStringLiteral("前景色"), color))
        return;
    m_d->edit(back ? QStringLiteral("背景色") : QStringLiteral("前景色"), [this, back, color] {
        for (ReportControl* box : m_d->selectedBoxes())
            (back ? box->backColor : box->foreColor) = color;
    });
}

void DesignerProperties::chooseBorderColor()
{
    const QList<ReportControl*> boxes = m_d->selectedBoxes();
    if (boxes.isEmpty())
        return;
    // Unlike chooseColor, there is no fallback here: the border colour goes to the dialog as it
    // is.
    QColor color = boxes.first()->border.color;
    if (!PromptColor(QStringLiteral("边框颜色"), color))
        return;
    m_d->edit(QStringLiteral("边框颜色"), [this, color] {
        for (ReportControl* box : m_d->selectedBoxes())
            box->border.color = color;
    });
}

void DesignerProperties::refresh()
{
    // All widget updates below run with m_loading set, so value-changed handlers return without
    // edits. The flag is cleared only at the end.
    m_loading = true;
    QStringList fieldNames;
    for (const RecordField& f : m_d->fields())
        fieldNames.append(f.name);
    // Clearing an editable combo wipes its typed text, so the text is saved and put back after the
    // field names are reloaded.
    for (QComboBox* combo : {m_field, m_colField}) {
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(fieldNames);
        combo->setEditText(text);
    }
    // The parameter text is not kept here; setCombo below restores it from the first chosen box
    // when there is one.
    m_parameter->clear();
    m_parameter->addItems(m_d->parameters());

    const QList<ReportControl*> boxes = m_d->selectedBoxes();
    // With several boxes chosen, the panel shows the first one, while handlers built on each still
    // change them all.
    m_boxGroup->setVisible(!boxes.isEmpty());
    if (!boxes.isEmpty()) {
        const ReportControl& c = *boxes.first();
        // Lines and rectangles take no text styling. The loop at the end disables format,
        // alignment, wrap, font and border for them, and only they enable the line width.
        const bool shape = c.type() == ControlType::Line || c.type() == ControlType::Rectangle;
        m_boxType->setText(ControlTypeName(c.type()));
        m_name->setText(c.name);
        m_text->setText(c.text);
        // Each source control is enabled for the box types that use it: text for static and text
        // boxes, field for field and total boxes, parameter for parameter boxes, and total kind
        // for total boxes.
        m_text->setEnabled(c.type() == ControlType::StaticBox || c.type() == ControlType::TextBox);
        setCombo(m_field, c.dataField);
        m_field->setEnabled(c.type() == ControlType::FieldBox || c.type() == ControlType::SummaryBox);
        setCombo(m_parameter, c.parameterName);
        m_parameter->setEnabled(c.type() == ControlType::ParameterBox);
        // Kind k sits at index k - 1, the reverse of the mapping in buildBox.
        m_summary->setCurrentIndex(int(c.summaryKind) - 1);
        m_summary->setEnabled(c.type() == ControlType::SummaryBox);
        setCombo(m_format, c.format);
        m_left->setValue(c.left);
        m_top->setValue(c.top);
        m_width->setValue(c.width);
        m_height->setValue(c.height);
        setAlignCombo(m_align, c.textAlign);
        m_wordWrap->setChecked(c.wordWrap);
        m_center->setChecked(c.centerHorizontally);
        m_visible->setChecked(c.visible);
        // The font label uses the box's own font, else the report's.
        const QFont font = c.font ? *c.font : m_d->report().font();
        m_font->setText(QStringLiteral("%1 %2磅%3")
                            .arg(font.family())
                            .arg(font.pointSizeF())
                            .arg(font.bold() ? QStringLiteral(" 粗体") : QString()));
        m_foreColor->setText(colorText(c.foreColor));
        m_backColor->setText(colorText(c.backColor));
        m_borderLeft->setChecked(c.border.left);
        m_borderTop->setChecked(c.border.top);
        m_borderRight->setChecked(c.border.right);
        m_borderBottom->setChecked(c.border.bottom);
        m_borderWidth->setValue(c.border.width);
        m_borderColor->setText(colorText(c.border.color));
        m_lineWidth->setValue(c.lineWidth);
        m_lineWidth->setEnabled(shape);
        for (QWidget* w : std::initializer_list<QWidget*> {m_format, m_align, m_wordWrap, m_font, m_borderLeft,
                 m_borderTop, m_borderRight, m_borderBottom, m_borderWidth, m_borderColor})
            w->setEnabled(!shape);
    }

    const GridColumn* col = m_d->selectedColumn();
    const DetailGrid* grid = m_d->report().detailGrid();
    // The column group shows whenever a grid exists, so row heights can be set with no column
    // chosen; the column's own controls are disabled then.
    m_columnGroup->setVisible(grid != nullptr);
    if (grid) {
        m_titleRowHeight->setValue(grid->titleRowHeight);
        m_contentRowHeight->setValue(grid->contentRowHeight);
    }
    for (QWidget* w : std::initializer_list<QWidget*> {m_colTitle, m_colField, m_colWidth, m_colFormat, m_colAlign})
        w->setEnabled(col != nullptr);
    if (col) {
        m_colTitle->setText(col->title);
        setCombo(m_colField, col->dataField);
        m_colWidth->setValue(col->width);
        setCombo(m_colFormat, col->format);
        setAlignCombo(m_colAlign, col->contentAlign);
    }

    const ReportSection* section = m_d->selectedSection();
    m_bandGroup->setVisible(section != nullptr);
    if (section)
        m_bandHeight->setValue(section->height);

    const PageSetup& page = m_d->report().page();
    // A paper id missing from the list shows the first entry.
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(int(page.paper))));
    const QSizeF size = page.paperSizeCm();
    // In landscape the page is shown turned: the width box takes the height from paperSizeCm, and
    // the height box takes its width.
    m_paperWidth->setValue(page.landscape ? size.height() : size.width());
    m_paperHeight->setValue(page.landscape ? size.width() : size.height());
    m_landscape->setChecked(page.landscape);
    m_marginLeft->setValue(page.leftMargin);
    m_marginTop->setValue(page.topMargin);
    m_marginRight->setValue(page.rightMargin);
    m_marginBottom->setValue(page.bottomMargin);
    m_loading = false;
}
