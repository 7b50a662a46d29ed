/*
 * The main designer window: a page canvas in a scroll area, a field dock and a property dock, all
 * working on one Report. Every edit goes through edit() or commit(), which record the layout's
 * saved text before and after as a SnapshotCommand; undo and redo reload that text through
 * restore(). The band list m_bands turns the band indexes held by selections and BoxRef into
 * sections, with a null section standing for the detail grid, and it must be rebuilt after every
 * load or structural change before any box reference is resolved. layoutChanged relayouts the
 * canvas and refreshes the panel, while selectionChanged only repaints and refreshes.
 */
#include "TemplateDesigner.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollArea>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include <cmath>

#include "DesignCanvas.h"
#include "DesignerMime.h"
#include "DesignerNames.h"
#include "DesignerProperties.h"
#include "MWStdFun.h"
#include "Report.h"

using namespace rpt;

namespace {
// Grid step used by snap() while grid snapping is on.
constexpr double kSnapStep = 0.1; // cm
// Levels that zoom in and zoom out step through; setZoom itself takes any value between 0.25 and
// 4.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
} // namespace

// One edit: the layout's file text before and after it. The layout model has
// no copy of its own, and its file text is exactly what a save would write, so
// undoing to it restores what the user saw.
class SnapshotCommand : public QUndoCommand {
public:
    // QUndoStack::push calls redo() at once, which is why m_done starts false and the first redo
    // does nothing.
    SnapshotCommand(TemplateDesigner* d, const QString& text, QByteArray before, QByteArray after,
        DesignSelection selBefore, DesignSelection selAfter)
        : QUndoCommand(text)
        , m_d(d)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_selBefore(std::move(selBefore))
        , m_selAfter(std::move(selAfter))
    {
    }
    // Puts back the text and selection from before the edit.
    void undo() override { m_d->restore(m_before, m_selBefore); }
    void redo() override
    {
        // The first redo is the edit itself, already made.
        if (m_done)
            m_d->restore(m_after, m_selAfter);
        m_done = true;
    }

private:
    // The stack that owns the command is a child of the designer, so the command never outlives
    // it.
    TemplateDesigner* m_d;
    QByteArray m_before, m_after;
    DesignSelection m_selBefore, m_selAfter;
    bool m_done = false;
};

TemplateDesigner::TemplateDesigner(QWidget* parent)
    : QMainWindow(parent)
    , m_report(std::make_unique<Report>())
{
    setObjectName(QStringLiteral("TemplateDesigner"));
    // Created before buildActions, which builds the undo and redo actions from it.
    m_undo = new QUndoStack(this);
    m_canvas = new DesignCanvas(this);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("PageScroll"));
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll);

    m_fieldList = new DesignerFieldList;
    m_fieldList->setMinimumWidth(160);
    m_fieldList->setMaximumWidth(220);
    auto* fieldsDock = new QDockWidget(QStringLiteral("字段"), this);
    fieldsDock->setObjectName(QStringLiteral("FieldDock"));
    fieldsDock->setWidget(m_fieldList);
    fieldsDock->setFeatures(QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::LeftDockWidgetArea, fieldsDock);

    m_props = new DesignerProperties(this);
    auto* propScroll = new QScrollArea;
    propScroll->setWidget(m_props);
    propScroll->setWidgetResizable(true);
    auto* propsDock = new QDockWidget(QStringLiteral("属性"), this);
    propsDock->setObjectName(QStringLiteral("PropertyDock"));
    propsDock->setWidget(propScroll);
    propsDock->setFeatures(QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::RightDockWidgetArea, propsDock);

    buildActions();
    // The title's " *" follows the stack's clean state, so undoing back to the saved state removes
    // it.
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { updateTitle(); });
    connect(this, &TemplateDesigner::layoutChanged, this, [this] {
        m_canvas->relayout();
        m_props->refresh();
    });
    connect(this, &TemplateDesigner::selectionChanged, this, [this] {
        m_canvas->update();
        m_props->refresh();
    });
    resize(1200, 800);
}

TemplateDesigner::~TemplateDesigner() = default;

void TemplateDesigner::buildActions()
{
    QToolBar* bar = addToolBar(QStringLiteral("设计"));
    bar->setObjectName(QStringLiteral("DesignBar"));
    // Each action is also added to the window itself, so its shortcut works anywhere in the
    // window.
    auto add = [this, bar](
                   const QString& objectName, const QString& text, const QKeySequence& key, std::function<void()> fn) {
        auto* a = new QAction(text, this);
        a->setObjectName(objectName);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
        bar->addAction(a);
        addAction(a);
        return a;
    };
    add(QStringLiteral("ActionSave"), QStringLiteral("保存"), QKeySequence::Save, [this] { save(); });
    add(QStringLiteral("ActionPreview"), QStringLiteral("预览"), QKeySequence(), [this] { preview(); });
    bar->addSeparator();
    QAction* undo = m_undo->createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("ActionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo->createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("ActionRedo"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    addAction(undo);
    addAction(redo);
    bar->addSeparator();

    m_tools = new QActionGroup(this);
    // ExclusiveOptional lets the user uncheck the current tool and be left with no tool at all.
    m_tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto tool = [this, bar](const QString& objectName, ControlType type) {
        auto* a = new QAction(ControlTypeName(type), m_tools);
        a->setObjectName(objectName);
        a->setCheckable(true);
        // Switching tools unchecks the old action as the new one checks; the checkedAction test
        // keeps the old one's toggle-off from clearing the new tool, whichever of the two signals
        // comes last.
        connect(a, &QAction::toggled, this, [this, type](bool on) {
            if (on)
                m_tool = std::make_unique<ControlType>(type);
            else if (!m_tools->checkedAction())
                m_tool.reset();
        });
        bar->addAction(a);
        addAction(a);
    };
    tool(QStringLiteral("ToolStatic"), ControlType::StaticBox);
    tool(QStringLiteral("ToolText"), ControlType::TextBox);
    tool(QStringLiteral("ToolField"), ControlType::FieldBox);
    tool(QStringLiteral("ToolParameter"), ControlType::ParameterBox);
    tool(QStringLiteral("ToolSummary"), ControlType::SummaryBox);
    tool(QStringLiteral("ToolLine"), ControlType::Line);
    tool(QStringLiteral("ToolRectangle"), ControlType::Rectangle);
    bar->addSeparator();

    QToolBar* arrange = addToolBar(QStringLiteral("排列"));
    arrange->setObjectName(QStringLiteral("ArrangeBar"));
    auto align = [this, arrange](const QString& objectName, const QString& text, AlignEdge edge) {
        auto* a = new QAction(text, this);
        a->setObjectName(objectName);
        connect(a, &QAction::triggered, this, [this, edge] { alignSelection(edge); });
        arrange->addAction(a);
        addAction(a);
    };
    align(QStringLiteral("AlignLeft"), QStringLiteral("左对齐"), AlignEdge::Left);
    align(QStringLiteral("AlignRight"), QStringLiteral("右对齐"), AlignEdge::Right);
    align(QStringLiteral("AlignTop"), QStringLiteral("顶端对齐"), AlignEdge::Top);
    align(QStringLiteral("AlignBottom"), QStringLiteral("底端对齐"), AlignEdge::Bottom);
    align(QStringLiteral("SameWidth"), QStringLiteral("等宽"), AlignEdge::SameWidth);
    align(QStringLiteral("SameHeight"), QStringLiteral("等高"), AlignEdge::SameHeight);
    auto* del = new QAction(QStringLiteral("删除"), this);
    del->setObjectName(QStringLiteral("ActionDelete"));
    connect(del, &QAction::triggered, this, [this] { deleteSelection(); });
    arrange->addAction(del);
    addAction(del);
    arrange->addSeparator();
    m_snapAction = new QAction(QStringLiteral("对齐网格"), this);
    m_snapAction->setObjectName(QStringLiteral("ActionSnap"));
    m_snapAction->setCheckable(true);
    m_snapAction->setChecked(true);
    connect(m_snapAction, &QAction::toggled, m_canvas, [this] { m_canvas->update(); });
    arrange->addAction(m_snapAction);
    addAction(m_snapAction);
    // Finds the first level not below the current zoom, then steps one level and clamps to the
    // ends; at zoom 1.1 the index stops at 1.25, so zoom in gives 1.5 and zoom out gives 1.0.
    auto zoomBy = [this](int dir) {
        int i = 0;
        while (i + 1 < int(std::size(kZooms)) && kZooms[i] < m_zoom - 1e-6)
            ++i;
        setZoom(kZooms[std::clamp(i + dir, 0, int(std::size(kZooms)) - 1)]);
    };
    auto* zoomIn = new QAction(QStringLiteral("放大"), this);
    zoomIn->setObjectName(QStringLiteral("ZoomIn"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, [zoomBy] { zoomBy(1); });
    auto* zoomOut = new QAction(QStringLiteral("缩小"), this);
    zoomOut->setObjectName(QStringLiteral("ZoomOut"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [zoomBy] { zoomBy(-1); });
    for (QAction* a : {zoomIn, zoomOut}) {
        arrange->addAction(a);
        addAction(a);
    }
}

QAction* TemplateDesigner::action(const QString& objectName) const
{
    // Looks the action up by object name among the window's children; null when no action has that
    // name.
    return findChild<QAction*>(objectName);
}

QString TemplateDesigner::templateName() const
{
    // Falls back to the file name when the source gives no template name.
    return m_source.templateName.isEmpty() ? QFileInfo(m_file).fileName() : m_source.templateName;
}

// Checks the page, every section's height, every box and the grid against DesignerLimits and
// returns a message for the first value out of range only, or an empty string when all fit.
// Landscape swaps the paper sides so the limits apply to the page as printed, and lines are
// checked against the signed line limits.
QString TemplateDesigner::SizeProblem(const Report& report)
{
    using namespace DesignerLimits;
    QString problem;
    const auto check = [&problem](double v, const LengthLimit& limit) {
        // The negated comparison also treats NaN as out of range; the 1e-9 slack lets values
        // written at a limit pass despite rounding.
        if (problem.isEmpty() && !(v >= limit.min - 1e-9 && v <= limit.max + 1e-9))
            problem = QStringLiteral("%1为%2厘米，%3")
                          .arg(QString::fromUtf8(limit.caption), QString::number(v, 'g', 10), OutOfRangeText(limit));
    };
    const PageSetup& page = report.page();
    const QSizeF size = page.paperSizeCm();
    check(page.landscape ? size.height() : size.width(), PaperWidth);
    check(page.landscape ? size.width() : size.height(), PaperHeight);
    for (double m : {page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin})
        check(m, Margin);
    for (const ReportSection* section : report.allSections()) {
        check(section->height, BandHeight);
        for (int i = 0; i < section->controlCount(); ++i) {
            const ReportControl& c = *section->control(i);
            const bool line = c.type() == ControlType::Line;
            check(c.left, BoxLeft);
            check(c.top, BoxTop);
            check(c.width, line ? LineWidth : BoxWidth);
            check(c.height, line ? LineHeight : BoxHeight);
        }
    }
    if (const DetailGrid* grid = report.detailGrid()) {
        check(grid->titleRowHeight, RowHeight);
        check(grid->contentRowHeight, RowHeight);
        for (int i = 0; i < grid->columnCount(); ++i)
            check(grid->column(i)->width, ColumnWidth);
    }
    return problem;
}

bool TemplateDesigner::openFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return m_report->loadFromFile(path); // tells what is wrong with the work file
    // m_file is set only for the moment templateName() needs it, so a file that fails to open
    // leaves the current file unchanged.
    const QString previous = m_file;
    m_file = path;
    const QString name = templateName();
    m_file = previous;
    // What the user can do about a template that does not open: take the
    // program's own layout back.
    const QString way = QStringLiteral("\n可以在单据窗口中用“恢复打印样式”把它恢复为系统提供的样式。");
    QString error;
    if (!m_report->loadFromData(file.readAll(), &error)) {
        ShowError(QStringLiteral("打印样式“%1”已损坏或格式不正确：%2。").arg(name, error) + way);
        return false;
    }
    // A layout that parses but holds an out-of-range size is cleared from the model instead of
    // being shown.
    const QString problem = SizeProblem(*m_report);
    if (!problem.isEmpty()) {
        m_report->clear();
        ShowError(QStringLiteral("打印样式“%1”的尺寸超出范围：%2").arg(name, problem) + way);
        return false;
    }
    // Only a successful open takes the new file, drops the undo history and the selection, and
    // rebuilds the bands before layoutChanged, since the canvas reads them.
    m_file = path;
    m_undo->clear();
    m_selection = {};
    rebuildBands();
    buildFieldList();
    updateTitle();
    emit layoutChanged();
    return true;
}

// The template name shown in the title may come from the source, so the title is redrawn along
// with the field list and the panel.
void TemplateDesigner::setSource(DesignerSource source)
{
    m_source = std::move(source);
    buildFieldList();
    m_props->refresh();
    updateTitle();
}

// The template's own recordset fields come first, then the source's fields it does not have,
// compared case-insensitively; template "Qty" and source "qty", "Price" give Qty, Price.
QList<RecordField> TemplateDesigner::fields() const
{
    QList<RecordField> out;
    auto has = [&out](const QString& name) {
        return std::any_of(out.begin(), out.end(),
            [&name](const RecordField& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    const RecordSet& rs = m_report->recordset();
    for (int i = 0; i < rs.fieldCount(); ++i)
        out.append(rs.field(i));
    for (const RecordField& f : m_source.fields) {
        if (!has(f.name))
            out.append(f);
    }
    return out;
}

// Same merge for parameters: the report's own first, then the source's new ones, ignoring case.
QStringList TemplateDesigner::parameters() const
{
    QStringList out;
    for (int i = 0; i < m_report->parameterCount(); ++i)
        out.append(m_report->parameter(i)->name);
    for (const QString& p : m_source.parameters) {
        if (!out.contains(p, Qt::CaseInsensitive))
            out.append(p);
    }
    return out;
}

// Each child item carries its name and a parameter flag in item data roles; the two header items
// carry neither, which the current-name lookups below rely on.
void TemplateDesigner::buildFieldList()
{
    m_fieldList->clear();
    auto* fieldsItem = new QTreeWidgetItem(m_fieldList, {QStringLiteral("字段")});
    for (const RecordField& f : fields()) {
        auto* item = new QTreeWidgetItem(fieldsItem, {f.name});
        item->setData(0, kItemNameRole, f.name);
        item->setData(0, kItemIsParameterRole, false);
    }
    auto* paramsItem = new QTreeWidgetItem(m_fieldList, {QStringLiteral("参数")});
    for (const QString& p : parameters()) {
        auto* item = new QTreeWidgetItem(paramsItem, {p});
        item->setData(0, kItemNameRole, p);
        item->setData(0, kItemIsParameterRole, true);
    }
    m_fieldList->expandAll();
}

// A header item has no name role, so it falls through to the first field, as does a parameter
// item; the result is empty when there are no fields.
QString TemplateDesigner::currentFieldName() const
{
    const QTreeWidgetItem* item = m_fieldList->currentItem();
    if (item && !item->data(0, kItemIsParameterRole).toBool() && !item->data(0, kItemNameRole).toString().isEmpty())
        return item->data(0, kItemNameRole).toString();
    const QList<RecordField> all = fields();
    return all.isEmpty() ? QString() : all.first().name;
}

// A header's flag reads false, so it falls back to the first parameter, or empty when there are
// none.
QString TemplateDesigner::currentParameterName() const
{
    const QTreeWidgetItem* item = m_fieldList->currentItem();
    if (item && item->data(0, kItemIsParameterRole).toBool())
        return item->data(0, kItemNameRole).toString();
    const QStringList all = parameters();
    return all.isEmpty() ? QString() : all.first();
}

// Lists bands top to bottom as printed: page header, report headers, group headers outer to inner,
// the grid as a null section, group footers inner to outer, report footers, page footer.
// Selections and BoxRef hold indexes into this list.
void TemplateDesigner::rebuildBands()
{
    m_bands.clear();
    Report& r = *m_report;
    if (ReportSection* s = r.pageHeader())
        m_bands.append({QStringLiteral("页眉"), s});
    for (int i = 0; i < r.reportHeaderCount(); ++i)
        m_bands.append({QStringLiteral("报表头 %1").arg(i + 1), r.reportHeader(i)});
    for (int i = 0; i < r.groupCount(); ++i)
        m_bands.append({QStringLiteral("分组头 %1").arg(r.group(i)->name), &r.group(i)->header});
    if (r.detailGrid())
        m_bands.append({QStringLiteral("明细网格（标题行、内容行）"), nullptr});
    for (int i = r.groupCount() - 1; i >= 0; --i)
        m_bands.append({QStringLiteral("分组尾 %1").arg(r.group(i)->name), &r.group(i)->footer});
    for (int i = 0; i < r.reportFooterCount(); ++i)
        m_bands.append({QStringLiteral("报表尾 %1").arg(i + 1), r.reportFooter(i)});
    if (ReportSection* s = r.pageFooter())
        m_bands.append({QStringLiteral("页脚"), s});
}

// Index of the grid's entry in the band list, or -1 when the report has no grid.
int TemplateDesigner::gridBand() const
{
    for (int i = 0; i < m_bands.size(); ++i) {
        if (!m_bands[i].section)
            return i;
    }
    return -1;
}

// Null for an index out of range, for the grid band and for a control index past the section's
// end.
ReportControl* TemplateDesigner::box(const BoxRef& ref) const
{
    if (ref.band < 0 || ref.band >= m_bands.size() || !m_bands[ref.band].section)
        return nullptr;
    ReportSection* s = m_bands[ref.band].section;
    return ref.control >= 0 && ref.control < s->controlCount() ? s->control(ref.control) : nullptr;
}

GridColumn* TemplateDesigner::selectedColumn() const
{
    const DetailGrid* g = m_report->detailGrid();
    return g && m_selection.column >= 0 && m_selection.column < g->columnCount() ? g->column(m_selection.column)
                                                                                 : nullptr;
}

ReportSection* TemplateDesigner::selectedSection() const
{
    // The grid band also gives null, because its entry has no section.
    return m_selection.band >= 0 && m_selection.band < m_bands.size() ? m_bands[m_selection.band].section : nullptr;
}

QList<ReportControl*> TemplateDesigner::selectedBoxes() const
{
    QList<ReportControl*> out;
    // References that no longer resolve are skipped, so the result can be shorter than the
    // selection.
    for (const BoxRef& ref : m_selection.boxes) {
        if (ReportControl* c = box(ref))
            out.append(c);
    }
    return out;
}

// Drops box references that no longer resolve, a column past the grid's end and a band past the
// list's end, then always emits selectionChanged, even when nothing changed.
void TemplateDesigner::select(const DesignSelection& selection)
{
    DesignSelection sel = selection;
    sel.boxes.removeIf([this](const BoxRef& ref) { return box(ref) == nullptr; });
    const DetailGrid* g = m_report->detailGrid();
    if (sel.column >= 0 && (!g || sel.column >= g->columnCount()))
        sel.column = -1;
    if (sel.band >= m_bands.size())
        sel.band = -1;
    m_selection = sel;
    emit selectionChanged();
}

void TemplateDesigner::clearTool()
{
    if (QAction* a = m_tools->checkedAction())
        a->setChecked(false);
    m_tool.reset();
}

double TemplateDesigner::snapStep() const
{
    return m_snapAction->isChecked() ? kSnapStep : 0;
}

// Rounds to the grid step when snapping is on, then to thousandths: 1.234 becomes 1.2, and with
// snapping off 1.23456 becomes 1.235.
double TemplateDesigner::snap(double cm) const
{
    const double step = snapStep();
    const double v = step > 0 ? std::round(cm / step) * step : cm;
    return std::round(v * 1000) / 1000; // no binary crumbs in the file
}

void TemplateDesigner::setZoom(double zoom)
{
    // Emits nothing: the canvas is relaid out directly.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    m_canvas->relayout();
}

bool TemplateDesigner::isModified() const
{
    return !m_undo->isClean();
}

void TemplateDesigner::updateTitle()
{
    setWindowTitle(
        QStringLiteral("打印模板设计器 - %1%2").arg(templateName(), isModified() ? QStringLiteral(" *") : QString()));
}

void TemplateDesigner::restore(const QByteArray& data, const DesignSelection& selection)
{
    // The text comes from saveToData of the same model, so its load result is not checked.
    m_report->loadFromData(data);
    rebuildBands();
    m_selection = {};
    select(selection);
    emit layoutChanged();
}

// The selection the change leaves in m_selection becomes the selection that redo restores.
void TemplateDesigner::edit(const QString& what, const std::function<void()>& change)
{
    const QByteArray before = m_report->saveToData();
    const DesignSelection selBefore = m_selection;
    change();
    commit(what, before, selBefore);
}

// Also callable on its own by code that took the before text and selection itself, so several
// model changes are recorded as one step. An edit that changes nothing in the saved text pushes no
// step but still emits layoutChanged.
void TemplateDesigner::commit(const QString& what, const QByteArray& before, const DesignSelection& selectionBefore)
{
    const QByteArray after = m_report->saveToData();
    if (after == before) {
        emit layoutChanged();
        return;
    }
    // Bands are rebuilt and the selection rechecked before the push, so the stored after-selection
    // only holds references that resolve.
    rebuildBands();
    select(m_selection);
    m_undo->push(new SnapshotCommand(this, what, before, after, selectionBefore, m_selection));
    emit layoutChanged();
}

// Tries prefix1, prefix2 and so on against every control in the report until a name is free.
QString TemplateDesigner::uniqueName(const QString& prefix) const
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!m_report->findControl(name))
            return name;
    }
}

// Returns a default BoxRef for a bad band or the grid band. Left may be negative but top is
// clamped to 0 before snapping: a drop at (1.26, -0.3) gives left 1.3, top 0. An empty name takes
// the field or parameter chosen in the field list.
BoxRef TemplateDesigner::addBox(ControlType type, int band, QPointF posCm, const QString& name)
{
    if (band < 0 || band >= m_bands.size() || !m_bands[band].section)
        return {};
    ReportSection* s = m_bands[band].section;
    QString field = name, parameter = name;
    if (type == ControlType::FieldBox || type == ControlType::SummaryBox) {
        if (field.isEmpty())
            field = currentFieldName();
    } else if (type == ControlType::ParameterBox && parameter.isEmpty()) {
        parameter = currentParameterName();
    }
    const double left = snap(posCm.x()), top = snap(std::max(0.0, posCm.y()));
    BoxRef ref {band, -1};
    edit(QStringLiteral("新增部件"), [&] {
        ReportControl* c = nullptr;
        switch (type) {
        case ControlType::StaticBox:
            c = s->addStaticBox(uniqueName(QStringLiteral("Static")), QStringLiteral("文本"));
            break;
        case ControlType::TextBox:
            c = s->addTextBox(uniqueName(QStringLiteral("Text")), QStringLiteral("[#SystemVar(PageNumber)#]"));
            break;
        case ControlType::FieldBox:
            c = s->addFieldBox(uniqueName(QStringLiteral("Field")), field);
            break;
        case ControlType::ParameterBox:
            c = s->addParameterBox(uniqueName(QStringLiteral("Parameter")), parameter);
            break;
        case ControlType::SummaryBox:
            c = s->addSummaryBox(uniqueName(QStringLiteral("Summary")), field);
            // Summary boxes start aligned right and middle.
            c->textAlign = Align::MiddleRight;
            break;
        case ControlType::Line:
            // A line starts 4 cm long and flat, a rectangle 4 by 1 cm.
            c = s->addLine(uniqueName(QStringLiteral("Line")), left, top, 4, 0);
            break;
        case ControlType::Rectangle:
            c = s->addRectangle(uniqueName(QStringLiteral("Rect")), left, top, 4, 1);
            break;
        case ControlType::Chart:
            c = s->addControl(ControlType::Chart, uniqueName(QStringLiteral("Chart")));
            break;
        }
        // Position is set for every type, including lines and rectangles already placed.
        c->left = left;
        c->top = top;
        // A field box for a field of the print query the template does not
        // list yet: the template lists it, so the engine reads it.
        if ((type == ControlType::FieldBox || type == ControlType::SummaryBox) && !field.isEmpty()
            && m_report->recordset().fieldIndex(field) < 0) {
            for (const RecordField& f : m_source.fields) {
                if (f.name.compare(field, Qt::CaseInsensitive) == 0)
                    m_report->recordset().addField(f.name, f.type, f.format);
            }
        }
        // The new control is the section's last, and it becomes the only thing selected.
        ref.control = s->controlCount() - 1;
        m_selection = {{ref}, band, -1};
    });
    // The recordset may have gained a field, which the list must show.
    buildFieldList();
    return ref;
}

void TemplateDesigner::addColumn(const QString& field)
{
    DetailGrid* g = m_report->detailGrid();
    if (!g)
        return;
    // A new column goes just after the selected one, otherwise at the end.
    int at = m_selection.column >= 0 ? m_selection.column + 1 : g->columnCount();
    edit(QStringLiteral("新增列"), [&] {
        QString name = field.isEmpty() ? QStringLiteral("Column") : field;
        // An existing name gets a number from 2: field "Qty" taken gives Qty2, then Qty3; an empty
        // field gives Column, Column2 and so on.
        for (int n = 2; g->findColumn(name); ++n)
            name = (field.isEmpty() ? QStringLiteral("Column") : field) + QString::number(n);
        // The field also serves as the title; every new column starts 2.5 cm wide.
        g->addColumn(name, field, field, 2.5);
        g->moveColumn(name, at);
        m_selection = {{}, gridBand(), at};
    });
}

void TemplateDesigner::deleteSelection()
{
    // A box selection takes priority over a selected column.
    if (!m_selection.boxes.isEmpty()) {
        edit(QStringLiteral("删除"), [this] {
            // From the last place backwards, so the earlier places still hold.
            QList<BoxRef> boxes = m_selection.boxes;
            // Sorted by band, then control, both descending.
            std::sort(boxes.begin(), boxes.end(), [](const BoxRef& a, const BoxRef& b) {
                return a.band != b.band ? a.band > b.band : a.control > b.control;
            });
            for (const BoxRef& ref : boxes)
                m_bands[ref.band].section->removeControl(ref.control);
            m_selection.boxes.clear();
        });
    } else if (GridColumn* col = selectedColumn()) {
        DetailGrid* g = m_report->detailGrid();
        const QString name = col->name;
        edit(QStringLiteral("删除列"), [this, g, name] {
            // The grid has no single-column removal; it is rebuilt without it,
            // keeping every other column and the title groups that still hold.
            QList<GridColumn> kept;
            for (int i = 0; i < g->columnCount(); ++i) {
                if (g->column(i)->name != name)
                    kept.append(*g->column(i));
            }
            QList<TitleGroup> groups;
            for (int i = 0; i < g->titleGroupCount(); ++i) {
                TitleGroup t = *g->titleGroup(i);
                t.columns.removeAll(name);
                if (!t.columns.isEmpty())
                    groups.append(t);
            }
            g->removeColumns();
            g->removeTitleGroups();
            for (const GridColumn& c : kept)
                *g->addColumn(c.name, c.title, c.dataField, c.width) = c;
            for (const TitleGroup& t : groups)
                *g->addTitleGroup(t.name, t.text) = t;
            m_selection.column = -1;
        });
    }
}

// Only a horizontal move breaks centering and column alignment: a centered box first gets its
// shown left, (contentWidth - width) / 2, so a 4 cm box on an 18 cm page starts at 7 and a move of
// 0.5 gives 7.5. Top is snapped on every move, even with dy zero.
void TemplateDesigner::moveSelection(double dxCm, double dyCm)
{
    if (m_selection.boxes.isEmpty())
        return;
    edit(QStringLiteral("移动"), [this, dxCm, dyCm] {
        for (ReportControl* c : selectedBoxes()) {
            if (dxCm != 0) {
                if (c->centerHorizontally)
                    c->left = (m_report->page().contentWidth() - c->width) / 2;
                c->centerHorizontally = false;
                c->alignColumn.clear();
                c->left = snap(c->left + dxCm);
            }
            c->top = snap(c->top + dyCm);
        }
    });
}

void TemplateDesigner::resizeSelection(double dwCm, double dhCm)
{
    if (m_selection.boxes.isEmpty())
        return;
    edit(QStringLiteral("改变大小"), [this, dwCm, dhCm] {
        for (ReportControl* c : selectedBoxes()) {
            // Lines are clamped at 0 and other boxes at 0.1 cm: a 0.3 cm box shrunk by 0.5 becomes
            // 0.1.
            const double minimum = c->type() == ControlType::Line ? 0 : 0.1;
            c->width = std::max(minimum, snap(c->width + dwCm));
            c->height = std::max(minimum, snap(c->height + dhCm));
        }
    });
}

void TemplateDesigner::alignSelection(AlignEdge edge)
{
    const QList<ReportControl*> boxes = selectedBoxes();
    if (boxes.size() < 2)
        return;
    // The first selected box is the reference, copied by value so its values stay fixed while the
    // others change; fewer than two boxes does nothing.
    const ReportControl ref = *boxes.first();
    edit(QStringLiteral("对齐"), [&] {
        for (ReportControl* c : boxes.mid(1)) {
            switch (edge) {
            // Left and right alignment clear centering and column alignment, so the new left is
            // what prints.
            case AlignEdge::Left:
                c->centerHorizontally = false;
                c->alignColumn.clear();
                c->left = ref.left;
                break;
            case AlignEdge::Right:
                c->centerHorizontally = false;
                c->alignColumn.clear();
                // Right edges meet: reference left 2, width 5 and a box 3 wide gives left 4.
                c->left = ref.left + ref.width - c->width;
                break;
            case AlignEdge::Top:
                c->top = ref.top;
                break;
            case AlignEdge::Bottom:
                c->top = ref.top + ref.height - c->height;
                break;
            case AlignEdge::SameWidth:
                c->width = ref.width;
                break;
            case AlignEdge::SameHeight:
                c->height = ref.height;
                break;
            }
        }
    });
}

// False with no file or when writing fails; on success the undo stack is marked clean, then saved
// is emitted and the launcher's callback runs.
bool TemplateDesigner::save()
{
    if (m_file.isEmpty() || !m_report->saveToFile(m_file))
        return false;
    m_undo->setClean();
    updateTitle();
    emit saved();
    if (m_savedCallback)
        m_savedCallback();
    return true;
}

void TemplateDesigner::preview()
{
    // Works on a copy loaded from the current text, so the data source and parameter values from
    // fill never enter the edited layout or the undo history.
    Report copy;
    QString error;
    if (!copy.loadFromData(m_report->saveToData(), &error)) {
        ShowError(error);
        return;
    }
    // fill's result is not checked: without data the preview still shows the layout.
    if (m_source.fill)
        m_source.fill(copy);
    copy.printPreview(this);
}

void TemplateDesigner::closeEvent(QCloseEvent* event)
{
    if (isModified()) {
        // Yes saves and keeps the window open if saving fails; No closes without saving; any other
        // answer keeps the window open.
        switch (AskYesNoCancel(QStringLiteral("打印模板已修改，是否保存？"))) {
        case MsgButton::Yes:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case MsgButton::No:
            break;
        default:
            event->ignore();
            return;
        }
    }
    event->accept();
}
