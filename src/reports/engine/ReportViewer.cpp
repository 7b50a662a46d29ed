/*
 * Shows a generated report on screen as a table. ReportTableModel maps each shown generated row
 * (record, group header or group footer) to a model row, and each visible grid column to a model
 * column. ReportDelegate paints those rows the way the pages show them, and TitleHeaderView draws
 * the column titles, including two-level title groups. Two SectionPane widgets paint the report
 * header above the grid and the report footer below it. ReportViewer wires these together: start()
 * generates the report, hands it to the header, the model and the panes, and sizes the columns;
 * stop() empties them all. Column drags and resizes are written back into the report's DetailGrid
 * through commitArrangement.
 */
#include "ReportViewer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "Report.h"
#include "ReportPages.h"

namespace rpt {

namespace {
// Horizontal inset in pixels on each side of a cell's text; contentWidth adds it twice so a
// measured text fits inside the painted box.
constexpr int kTextPadding = 3;
// A column widened for its texts grows to this at most (a long remark does not
// push the figures off the screen).
constexpr int kWidestContent = 480;
// Back colour of the selected record row; it replaces the normal or alternating colour.
const QColor kSelectedBack(204, 232, 255);

// Font of a column's record cells: the column's own font, else the grid's content font, else the
// report font, always passed through resolveFont.
QFont contentFontOf(const Report& r, const GridColumn* c)
{
    const DetailGrid* g = r.detailGrid();
    if (c && c->contentFont)
        return resolveFont(*c->contentFont);
    return resolveFont(g && g->contentFont ? *g->contentFont : r.font());
}

// Same fallback chain as contentFontOf, for the title cells: column, then grid, then report font.
QFont titleFontOf(const Report& r, const GridColumn* c)
{
    const DetailGrid* g = r.detailGrid();
    if (c && c->titleFont)
        return resolveFont(*c->titleFont);
    return resolveFont(g && g->titleFont ? *g->titleFont : r.font());
}

void drawLine(QPainter* p, const LineStyle& style, QPoint a, QPoint b)
{
    // Lines that are switched off or have zero width are skipped, so a grid can hide its column or
    // row rules.
    if (!style.visible || style.width <= 0)
        return;
    p->setPen(QPen(style.color, style.width));
    p->drawLine(a, b);
}

// Which model column shows a box of a group band on screen.
int bandColumnOf(const ReportControl& c, const ReportTableModel& model)
{
    // A box tied to a column by name follows that column wherever it is dragged; an unknown name
    // gives -1, and the box then shows in no column.
    if (!c.alignColumn.isEmpty()) {
        for (int k = 0; k < model.columnCount(); ++k) {
            if (model.column(k)->name.compare(c.alignColumn, Qt::CaseInsensitive) == 0)
                return k;
        }
        return -1;
    }
    // Otherwise the box's left edge picks the column, measured in centimetres like the column
    // widths. With widths 2 and 3 and a left of 2.5, x passes 2 and then 5, so the box goes to
    // column 1. A box past every column lands in the last one, or gets -1 when there are no
    // columns.
    double x = 0;
    for (int k = 0; k < model.columnCount(); ++k) {
        x += model.column(k)->width;
        if (c.left < x)
            return k;
    }
    return model.columnCount() - 1;
}
} // namespace

// Paints report headers or footers at screen scale.
class SectionPane : public QWidget {
public:
    SectionPane(bool footers, QWidget* parent)
        : QWidget(parent)
        , m_footers(footers)
    {
        // The vertical policy is fixed: the pane's height comes from its sections, not from spare
        // room in the layout.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // Stores the report and asks the layout for a new size hint, since the shown sections, and so
    // the height, depend on the report.
    void setReport(Report* r)
    {
        m_report = r;
        updateGeometry();
        update();
    }
    // The sections this pane paints: visible ones not marked print-only, in layout order, and none
    // without a report.
    QList<const ReportSection*> sections() const
    {
        QList<const ReportSection*> list;
        if (!m_report)
            return list;
        const int n = m_footers ? m_report->reportFooterCount() : m_report->reportHeaderCount();
        for (int i = 0; i < n; ++i) {
            const ReportSection* s = m_footers ? m_report->reportFooter(i) : m_report->reportHeader(i);
            if (s->visible && !s->printOnly)
                list.append(s);
        }
        return list;
    }
    // The height is the sum of the section heights in centimetres at the widget's vertical DPI;
    // 2.54 cm at 96 dpi gives 96 pixels. The width of 200 is only a hint that the layout
    // stretches.
    QSize sizeHint() const override
    {
        double h = 0;
        for (const ReportSection* s : sections())
            h += s->height;
        return QSize(200, qRound(h / 2.54 * logicalDpiY()));
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Nothing is painted before generation, because sections read generated values.
        if (!m_report || !m_report->isGenerated())
            return;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const double dpi = logicalDpiY();
        // Sections are laid out across the pane's actual width, converted back to centimetres for
        // paintSection.
        const double widthCm = width() / dpi * 2.54;
        double y = 0;
        // Headers are painted against the first record and footers against the last, so fields
        // placed in them show those records' values.
        const int record = m_footers ? m_report->recordset().rowCount() - 1 : 0;
        for (const ReportSection* s : sections()) {
            // y accumulates in centimetres and is converted to pixels for each section's top edge.
            ReportPages::paintSection(p, *m_report, *s, QPointF(0, y / 2.54 * dpi), dpi, widthCm, record);
            y += s->height;
        }
    }

private:
    Report* m_report = nullptr;
    bool m_footers;
};

// Draws records, group headers and totals the way the pages show them.
class ReportDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps the header view so it can place group-band boxes at the columns' current
    // on-screen positions.
    ReportDelegate(ReportTableModel* model, QHeaderView* header, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_header(header)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ReportTableModel* m_model;
    QHeaderView* m_header;
};

// Record cells get a back colour, text and grid rules. In a group band, each cell draws every box
// of the section clipped to itself, so the band reads as one strip across the columns.
void ReportDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Report* report = m_model->report();
    if (!report || !report->detailGrid())
        return;
    const DetailGrid& grid = *report->detailGrid();
    // Model rows skip hidden group bands, so bandIndex maps the model row back to the report's
    // generated row.
    const BandRow& row = report->rows()[size_t(m_model->bandIndex(index.row()))];
    const QRect r = option.rect;
    p->save();
    // Clipping stops a box that spans several columns from painting over its neighbours; each cell
    // paints only its own share.
    p->setClipRect(r);
    if (row.kind == BandRow::Record) {
        const GridColumn* col = m_model->column(index.column());
        // Alternation follows the record index rather than the screen row, so the group bands in
        // between do not shift the stripes.
        QColor back
            = grid.useAlternatingColor && row.index % 2 == 1 ? grid.alternatingBackColor : grid.contentBackColor;
        if (option.state & QStyle::State_Selected)
            back = kSelectedBack;
        p->fillRect(r, back);
        p->setFont(contentFontOf(*report, col));
        p->setPen(Qt::black);
        const QRect textRect = r.adjusted(kTextPadding, 0, -kTextPadding, 0);
        int flags = int(Align::toQt(col->contentAlign));
        if (col->wordWrap)
            flags |= Qt::TextWordWrap;
        p->drawText(textRect, flags, report->cellText(*col, row.index));
        // Only the right and bottom edges are drawn, so neighbouring cells share one rule instead
        // of doubling it.
        drawLine(p, grid.colLine, r.topRight(), r.bottomRight());
        drawLine(p, grid.rowLine, r.bottomLeft(), r.bottomRight());
        p->restore();
        return;
    }
    // For a band row, index points into the group instances; their header or footer snapshots hold
    // the texts computed for that instance, one per control, in order.
    const GroupInstance& inst = report->groupInstances()[size_t(row.index)];
    const ReportGroup* g = report->group(inst.group);
    const bool header = row.kind == BandRow::GroupHeader;
    const ReportSection& s = header ? g->header : g->footer;
    const auto& snaps = header ? inst.header : inst.footer;
    p->fillRect(r, s.backColor.isValid() ? s.backColor : grid.contentBackColor);
    // A box without a column is placed in centimetres from the left edge of the first visual
    // column, which moves with horizontal scrolling.
    const int rowLeft = m_header->sectionViewportPosition(m_header->logicalIndex(0));
    const double pxPerCm = m_header->logicalDpiX() / 2.54;
    // Controls and snapshots are paired by position, and the loop stops at the shorter list.
    for (int i = 0; i < s.controlCount() && i < int(snaps.size()); ++i) {
        const ReportControl& c = *s.control(i);
        // Boxes with no text are skipped, so an empty value leaves the band blank at that place.
        if (!c.visible || snaps[size_t(i)].text.isEmpty())
            continue;
        QRect box;
        if (!c.alignColumn.isEmpty()) {
            const int k = bandColumnOf(c, *m_model);
            if (k < 0 || m_header->isSectionHidden(k))
                continue;
            // A box bound to a column takes that section's current position and width, so it
            // follows drags and resizes; a hidden column hides the box.
            box = QRect(m_header->sectionViewportPosition(k), r.top(), m_header->sectionSize(k), r.height());
        } else {
            box = QRect(rowLeft + qRound(c.left * pxPerCm), r.top(), qRound(c.width * pxPerCm), r.height());
        }
        // Boxes lying outside this cell are skipped; the other cells of the band draw them.
        if (!box.intersects(r))
            continue;
        // The font falls back from the control to the section, then to the report.
        p->setFont(resolveFont(c.font ? *c.font : s.font ? *s.font : report->font()));
        p->setPen(c.foreColor);
        p->drawText(
            box.adjusted(kTextPadding, 0, -kTextPadding, 0), int(Align::toQt(c.textAlign)), snaps[size_t(i)].text);
    }
    // Group headers get no column rules, so their texts can run across columns; footers keep the
    // rules, like records.
    if (!header)
        drawLine(p, grid.colLine, r.topRight(), r.bottomRight());
    drawLine(p, grid.rowLine, r.bottomLeft(), r.bottomRight());
    p->restore();
}

// ---------------------------------------------------------------- model

void ReportTableModel::reset(Report* report)
{
    // Both mappings are rebuilt between the begin and end reset calls, so attached views drop
    // every cached row and column.
    beginResetModel();
    m_report = report;
    m_columns.clear();
    m_rows.clear();
    // Rows exist only for a generated report. A null or ungenerated report gives no rows, although
    // columns are still filled when a detail grid exists.
    if (report && report->isGenerated()) {
        const auto& rows = report->rows();
        m_rows.reserve(rows.size());
        for (int i = 0; i < int(rows.size()); ++i) {
            const BandRow& r = rows[size_t(i)];
            // Record rows are always kept, but a group band row is kept only when its section is
            // visible. m_rows therefore maps each model row to a generated-row index.
            if (r.kind != BandRow::Record) {
                const ReportGroup* g = report->group(report->groupInstances()[size_t(r.index)].group);
                if (!(r.kind == BandRow::GroupHeader ? g->header.visible : g->footer.visible))
                    continue;
            }
            m_rows.push_back(i);
        }
    }
    if (report && report->detailGrid()) {
        const DetailGrid* g = report->detailGrid();
        for (int i = 0; i < g->columnCount(); ++i) {
            // Hidden grid columns get no model column, so model and grid column numbers differ
            // once any column is hidden.
            if (g->column(i)->visible)
                m_columns.append(g->column(i));
        }
    }
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: no index has children.
    if (parent.isValid() || !m_report)
        return 0;
    return int(m_rows.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_report)
        return {};
    // Every role reads through m_rows, so a model row resolves to its generated row even when
    // bands are hidden.
    const BandRow& row = m_report->rows()[size_t(m_rows[size_t(index.row())])];
    switch (role) {
    case RowKindRole:
        return int(row.kind);
    case RecordRole:
        // Band rows answer -1, which tells callers they are not records.
        return row.kind == BandRow::Record ? row.index : -1;
    case Qt::DisplayRole: {
        if (row.kind == BandRow::Record)
            return m_report->cellText(*m_columns[index.column()], row.index);
        // A band cell joins, with spaces, the texts of the boxes that bandColumnOf places in this
        // column, so each column carries the texts of its own boxes.
        const GroupInstance& inst = m_report->groupInstances()[size_t(row.index)];
        const ReportGroup* g = m_report->group(inst.group);
        const ReportSection& s = row.kind == BandRow::GroupHeader ? g->header : g->footer;
        const auto& snaps = row.kind == BandRow::GroupHeader ? inst.header : inst.footer;
        QStringList parts;
        for (int i = 0; i < s.controlCount() && i < int(snaps.size()); ++i) {
            if (s.control(i)->visible && bandColumnOf(*s.control(i), *this) == index.column()
                && !snaps[size_t(i)].text.isEmpty())
                parts.append(snaps[size_t(i)].text);
        }
        return parts.join(' ');
    }
    case Qt::TextAlignmentRole:
        if (row.kind == BandRow::Record)
            return int(Align::toQt(m_columns[index.column()]->contentAlign));
        // Band rows leave alignment at the default, since each of their boxes carries its own
        // alignment.
        return {};
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal titles come from the shown columns; every other request falls back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section]->title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- title header

TitleHeaderView::TitleHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Sections can be dragged to reorder columns but not clicked, so there is no sorting or
    // section selection. The 8 px minimum matches the narrowest width applyGeometry gives.
    setSectionsMovable(true);
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(8);
}

// Only stores the pointers; paintSection, sizeHint and keepGroupsTogether read them.
void TitleHeaderView::setReport(Report* report, ReportTableModel* model)
{
    m_report = report;
    m_model = model;
}

QSize TitleHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The height follows the grid's title row height in centimetres and is never below 18 px; 1 cm
    // gives about 38 px.
    if (m_report && m_report->detailGrid())
        s.setHeight(std::max(18, qRound(cmToPixels(m_report->detailGrid()->titleRowHeight))));
    return s;
}

void TitleHeaderView::paintSection(QPainter* p, const QRect& rect, int logical) const
{
    // Nothing is drawn without a report, or for a section beyond the model's columns.
    if (!m_report || !m_report->detailGrid() || !m_model || !m_model->column(logical))
        return;
    const DetailGrid& grid = *m_report->detailGrid();
    const GridColumn* col = m_model->column(logical);
    p->save();
    p->setClipRect(rect);
    p->fillRect(rect, grid.titleBackColor);
    p->setPen(Qt::black);
    const QFont font = titleFontOf(*m_report, col);
    // A column in a title group splits its cell: the column title goes in the lower half and the
    // group caption in the upper half.
    const TitleGroup* g = grid.titleGroupOf(col->name);
    const int half = rect.height() / 2;
    if (!g) {
        p->setFont(font);
        p->drawText(rect.adjusted(kTextPadding, 0, -kTextPadding, 0),
            int(Align::toQt(col->titleAlign)) | Qt::TextWordWrap, col->title);
        drawLine(p, grid.colLine, rect.topRight(), rect.bottomRight());
    } else {
        p->setFont(font);
        const QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        p->drawText(lower.adjusted(kTextPadding, 0, -kTextPadding, 0), int(Align::toQt(col->titleAlign)), col->title);
        // The group cell spans the run of adjacent columns of the group.
        const int v = visualIndex(logical);
        // A visual position belongs to the run when its section is shown and its column's name is
        // in the group, compared case-insensitively.
        auto inGroup = [&](int visual) {
            const int l = logicalIndex(visual);
            return l >= 0 && !isSectionHidden(l) && m_model->column(l)
                && g->columns.contains(m_model->column(l)->name, Qt::CaseInsensitive);
        };
        // The search widens from this section to the left and right over adjacent group members to
        // find the run's extent in visual positions.
        int first = v, last = v;
        while (first > 0 && inGroup(first - 1))
            --first;
        while (last + 1 < count() && inGroup(last + 1))
            ++last;
        // Every section of the run draws the whole caption over the run's full span. The clip to
        // this section's rect leaves only its share, so the pieces join into one caption.
        const int left = sectionViewportPosition(logicalIndex(first));
        const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
        const QRect upper(left, rect.top(), right - left, half);
        p->setFont(g->font ? resolveFont(*g->font) : font);
        p->drawText(upper.adjusted(kTextPadding, 0, -kTextPadding, 0), int(Align::toQt(g->align)), g->text);
        // This rule separates the caption half from the title half.
        drawLine(p, grid.rowLine, QPoint(rect.left(), rect.top() + half), QPoint(rect.right(), rect.top() + half));
        // Inside the run only the lower half gets a column rule; the run's last section draws a
        // full-height rule that closes the caption.
        drawLine(
            p, grid.colLine, v == last ? rect.topRight() : QPoint(rect.right(), rect.top() + half), rect.bottomRight());
    }
    drawLine(p, grid.rowLine, rect.bottomLeft(), rect.bottomRight());
    p->restore();
}

void TitleHeaderView::keepGroupsTogether(int moved)
{
    // moveSection below emits sectionMoved, which calls back here; the flag makes those nested
    // calls return at once.
    if (m_adjusting || !m_report || !m_report->detailGrid() || !m_model)
        return;
    m_adjusting = true;
    const DetailGrid& grid = *m_report->detailGrid();
    // The method works on the visual order as a list of logical indexes and applies the result at
    // the end.
    QList<int> order;
    for (int v = 0; v < count(); ++v)
        order.append(logicalIndex(v));
    for (int gi = 0; gi < grid.titleGroupCount(); ++gi) {
        const TitleGroup* g = grid.titleGroup(gi);
        QList<int> members; // in visual order
        for (int l : order) {
            if (m_model->column(l) && g->columns.contains(m_model->column(l)->name, Qt::CaseInsensitive))
                members.append(l);
        }
        // A group with fewer than two shown members cannot come apart.
        if (members.size() < 2)
            continue;
        // When the moved column is in the group, it decides where the group lands; otherwise the
        // group's first member holds still.
        const int anchor = members.contains(moved) ? moved : members.first();
        const int at = int(order.indexOf(anchor));
        // Counting the members before the anchor gives the anchor's place once the members are
        // taken out, and subtracting the anchor's rank puts the first member there. Take order A C
        // D B with group {B, C} after B was dragged last: at is 3, before is 1 and the rank is 1.
        // C and B go in at 1, giving A C B D.
        int before = 0;
        for (int i = 0; i < at; ++i) {
            if (members.contains(order[i]))
                ++before;
        }
        for (int l : members)
            order.removeOne(l);
        // Clamped so that a group near either end still fits into the shortened list.
        const int insertAt = std::clamp(at - before - int(members.indexOf(anchor)), 0, int(order.size()));
        for (int i = 0; i < members.size(); ++i)
            order.insert(insertAt + i, members[i]);
    }
    // Sections are moved one at a time into the computed order. Each move shifts the others, so
    // visualIndex is read afresh at every step.
    for (int v = 0; v < order.size(); ++v) {
        const int from = visualIndex(order[v]);
        if (from != v)
            moveSection(from, v);
    }
    m_adjusting = false;
}

// ---------------------------------------------------------------- viewer

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    m_headerPane = new SectionPane(false, this);
    m_footerPane = new SectionPane(true, this);
    m_headerPane->setObjectName(QStringLiteral("reportHeaderPane"));
    m_footerPane->setObjectName(QStringLiteral("reportFooterPane"));
    m_model = new ReportTableModel(this);
    m_view = new QTableView(this);
    // The custom header is installed on the view, and setting the view's model then gives it the
    // model's columns.
    m_header = new TitleHeaderView(m_view);
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new ReportDelegate(m_model, m_header, m_view));
    // The delegate draws its own grid rules, so the view's grid is off; whole rows are selected
    // one at a time, and nothing can be edited.
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    // Row heights are fixed; applyGeometry sets them from the grid's content row height.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumSectionSize(8);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setStyleSheet(QStringLiteral("QTableView{background:white;} QHeaderView{background:white;}"));
    layout->addWidget(m_headerPane);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footerPane);
    // The header gets the model now so paintSection can look up columns; the report arrives with
    // start.
    m_header->setReport(nullptr, m_model);

    connect(m_view, &QTableView::doubleClicked, this, &ReportViewer::onDoubleClicked);
    // After a drag, group columns are pulled back together, then the new order and any changed
    // widths go into the grid. The rows repaint because band boxes follow column positions.
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int logical, int, int) {
        m_header->keepGroupsTogether(logical);
        commitArrangement();
        m_view->viewport()->update();
    });
    // A width is written back only when it differs from the width the viewer set itself, so
    // automatic widening never reaches the layout. Dragging a column to 96 px stores 2.54 cm.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        GridColumn* c = m_model->column(logical);
        if (c && size != shownWidth(logical))
            c->width = pixelsToCm(size);
        m_view->viewport()->update();
        m_header->viewport()->update();
    });
}

ReportViewer::~ReportViewer() = default;

QHeaderView* ReportViewer::titleHeader() const
{
    return m_header;
}

void ReportViewer::setReport(Report* report)
{
    // Everything shown belongs to the old report and is cleared; the new report appears only after
    // start.
    stop();
    m_report = report;
}

void ReportViewer::stop()
{
    // The model is emptied and the header and panes are detached, so nothing reads the report
    // while its layout is rebuilt.
    m_running = false;
    m_model->reset(nullptr);
    m_header->setReport(nullptr, m_model);
    m_headerPane->setReport(nullptr);
    m_footerPane->setReport(nullptr);
}

bool ReportViewer::start()
{
    if (!m_report)
        return false;
    // A failed generation leaves the viewer stopped and empty.
    if (!m_report->generate()) {
        stop();
        return false;
    }
    // The header gets the report before the model reset, so the sections the reset creates paint
    // with it. Geometry comes after the reset because it sizes the model's columns.
    m_header->setReport(m_report, m_model);
    m_model->reset(m_report);
    applyGeometry();
    updatePanes();
    m_running = true;
    return true;
}

void ReportViewer::applyGeometry()
{
    const DetailGrid* grid = m_report ? m_report->detailGrid() : nullptr;
    if (!grid)
        return;
    // A column is as wide as its layout says, or wider where its texts need it:
    // a name or a figure is never cut when the window opens.
    m_shownWidths.clear();
    for (int k = 0; k < m_model->columnCount(); ++k) {
        // Each column gets its layout width (at least 8 px), or more for its texts, but widening
        // stops at 480 px unless the layout already asks for more. A layout of 96 px with 600 px
        // of text gives 480; with 50 px of text it gives 96. A layout of 600 px gives 600 whatever
        // the texts.
        const int designed = std::max(8, qRound(cmToPixels(m_model->column(k)->width)));
        m_shownWidths.append(std::max(designed, std::min(contentWidth(k), std::max(designed, kWidestContent))));
        // Signals are blocked so these automatic sizes do not pass through the sectionResized
        // handler.
        const QSignalBlocker block(m_header);
        m_header->resizeSection(k, m_shownWidths.back());
    }
    // Rows are at least 16 px tall. A title height of zero hides the header when the grid shows no
    // titles.
    const int rowPx = std::max(16, qRound(cmToPixels(grid->contentRowHeight)));
    m_view->verticalHeader()->setDefaultSectionSize(rowPx);
    m_header->setFixedHeight(grid->showTitle ? m_header->sizeHint().height() : 0);
}

int ReportViewer::shownWidth(int column) const
{
    // Columns measured by applyGeometry answer with that width; others fall back to the layout
    // width in pixels, and a missing column gives 0.
    if (column >= 0 && column < m_shownWidths.size())
        return m_shownWidths[column];
    const GridColumn* c = m_model->column(column);
    return c ? std::max(8, qRound(cmToPixels(c->width))) : 0;
}

int ReportViewer::contentWidth(int column) const
{
    const GridColumn* col = m_model->column(column);
    if (!m_report || !col)
        return 0;
    // Enough rows to see how wide the texts run; a long report is not read
    // through to the end for this.
    constexpr int kMeasuredRows = 2000;
    const QFontMetrics records(contentFontOf(*m_report, col));
    int widest = 0;
    int measured = 0;
    // A group-band box counts only when it is bound to a column by name and maps to this column;
    // boxes placed by position never widen a column.
    for (const BandRow& row : m_report->rows()) {
        // Only records count toward the limit; band rows among the first records are still
        // measured.
        if (measured >= kMeasuredRows)
            break;
        if (row.kind == BandRow::Record) {
            ++measured;
            widest = std::max(widest, records.horizontalAdvance(m_report->cellText(*col, row.index)));
            continue;
        }
        const GroupInstance& inst = m_report->groupInstances()[size_t(row.index)];
        const ReportGroup* g = m_report->group(inst.group);
        const ReportSection& s = row.kind == BandRow::GroupHeader ? g->header : g->footer;
        const auto& snaps = row.kind == BandRow::GroupHeader ? inst.header : inst.footer;
        if (!s.visible)
            continue;
        for (int i = 0; i < s.controlCount() && i < int(snaps.size()); ++i) {
            const ReportControl& c = *s.control(i);
            if (!c.visible || c.alignColumn.isEmpty() || bandColumnOf(c, *m_model) != column)
                continue;
            const QFontMetrics fm(resolveFont(c.font ? *c.font : s.font ? *s.font : m_report->font()));
            widest = std::max(widest, fm.horizontalAdvance(snaps[size_t(i)].text));
        }
    }
    // Both paddings and 2 px are added, so a 100 px text asks for 108. No text gives 0, which
    // leaves the layout width in force.
    return widest > 0 ? widest + 2 * kTextPadding + 2 : 0;
}

int ReportViewer::columnsWidthHint() const
{
    int w = 0;
    // Shown sections are summed at their current widths, so drags and resizes are counted.
    for (int k = 0; k < m_header->count(); ++k) {
        if (!m_header->isSectionHidden(k))
            w += m_header->sectionSize(k);
    }
    const QMargins gaps = layout()->contentsMargins();
    // The scroll bar extent is always added, whether or not the bar is showing.
    return w + 2 * m_view->frameWidth() + m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view)
        + gaps.left() + gaps.right();
}

void ReportViewer::updatePanes()
{
    m_headerPane->setReport(m_report);
    m_footerPane->setReport(m_report);
    // A pane with no shown sections is hidden, and the header pane also obeys showHeader. Heights
    // are fixed to the hints so the grid takes all the remaining space.
    m_headerPane->setVisible(m_showHeader && !m_headerPane->sections().isEmpty());
    m_footerPane->setVisible(!m_footerPane->sections().isEmpty());
    m_headerPane->setFixedHeight(m_headerPane->sizeHint().height());
    m_footerPane->setFixedHeight(m_footerPane->sizeHint().height());
}

void ReportViewer::setShowHeader(bool show)
{
    // While stopped, the pane stays hidden; updatePanes applies the flag at the next start.
    m_showHeader = show;
    m_headerPane->setVisible(show && m_running && !m_headerPane->sections().isEmpty());
}

void ReportViewer::setGaps(int left, int top, int right, int bottom)
{
    layout()->setContentsMargins(left, top, right, bottom);
}

void ReportViewer::commitArrangement()
{
    // Nothing is written while stopped, since the model then holds none of this report's columns.
    if (!m_report || !m_report->detailGrid() || !m_running)
        return;
    QStringList names;
    // The header is walked in visual order, so names lists the shown columns from left to right.
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        if (GridColumn* c = m_model->column(l)) {
            // Only a width the user changed is taken back, so widths do not
            // drift through rounding to whole pixels.
            if (m_header->sectionSize(l) != shownWidth(l))
                c->width = pixelsToCm(m_header->sectionSize(l));
            names.append(c->name);
        }
    }
    m_report->detailGrid()->reorderColumns(names);
}

void ReportViewer::onDoubleClicked(const QModelIndex& index)
{
    // Only record cells react, because band rows carry a RecordRole of -1.
    if (!index.isValid() || !m_report || index.data(ReportTableModel::RowKindRole).toInt() != BandRow::Record)
        return;
    const int record = index.data(ReportTableModel::RecordRole).toInt();
    m_report->recordset().setCurrent(record);
    emit contentCellDoubleClicked(record, m_model->column(index.column())->name);
}

} // namespace rpt
