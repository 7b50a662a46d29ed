/*
 * Draws the report template being edited and turns mouse, keyboard and drag-and-drop input into
 * edits through the TemplateDesigner passed to the constructor. relayout stacks the designer's
 * bands down the page into m_geometry: one caption strip and one content area per band, in
 * unzoomed pixels. Painting and every hit test read that geometry and apply the zoom only at the
 * edges. A mouse press saves the report data and the selection, a move edits boxes or a column
 * width in place, and the release hands the saved state to the designer's commit. Hit tests and
 * painting use whatever relayout last computed.
 */
#include "DesignCanvas.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "DesignerMime.h"
#include "DesignerNames.h"
#include "Report.h"

using namespace rpt;

namespace {
constexpr double kPad = 24; // grey space around the paper, unzoomed pixels
constexpr double kCaption = 16; // height of a band's caption strip
constexpr double kHandle = 6; // the resize handle of the current box
constexpr double kPick = 3; // how near a line or a column edge counts as on it

// Converts centimetres to unzoomed pixels. Every rect stored in m_geometry, m_paper and m_content
// is in these units.
double px(double cm)
{
    return cmToPixels(cm);
}

} // namespace

DesignCanvas::DesignCanvas(TemplateDesigner* designer)
    : QWidget(designer)
    , m_d(designer)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    // StrongFocus lets arrow keys and Delete reach keyPressEvent. Mouse tracking makes
    // mouseMoveEvent fire with no button held, which the hover cursors need.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
}

void DesignCanvas::relayout()
{
    const Report& r = m_d->report();
    const QSizeF paper = r.page().paperSizeCm();
    m_paper = QRectF(kPad, kPad, px(paper.width()), px(paper.height()));
    m_content = QRectF(kPad + px(r.page().leftMargin), kPad + px(r.page().topMargin), px(r.page().contentWidth()),
        px(r.page().contentHeight()));
    m_geometry.clear();
    // Bands stack down from the content top. A band with a section takes that section's height; a
    // band without one shows the detail grid, whose height includes the title row only when the
    // title is shown. For example, titleRowHeight 0.8 and contentRowHeight 0.6 with showTitle give
    // 1.4 cm. Without a grid the height is 0 and only the caption shows.
    double y = m_content.top();
    const QList<DesignBand>& bands = m_d->bands();
    for (int i = 0; i < bands.size(); ++i) {
        const DesignBand& b = bands[i];
        double h = 0;
        if (b.section) {
            h = px(b.section->height);
        } else if (const DetailGrid* g = r.detailGrid()) {
            h = px((g->showTitle ? g->titleRowHeight : 0) + g->contentRowHeight);
        }
        // The page footer sits at the foot of the page, as it prints.
        if (b.section && b.section == r.pageFooter())
            y = std::max(y, m_content.bottom() - h - kCaption);
        const double left = kPad;
        m_geometry.append(
            {QRectF(left, y, m_paper.width(), kCaption), QRectF(m_content.left(), y + kCaption, m_content.width(), h)});
        y += kCaption + h;
    }
    // The paper grows downward when the bands run past the page, so they stay on white. The widget
    // size adds kPad to the right and bottom, then scales by zoom and rounds up.
    const double bottom = std::max(m_paper.bottom(), y + px(r.page().bottomMargin));
    m_paper.setBottom(bottom);
    const double z = m_d->zoom();
    setFixedSize(int(std::ceil((m_paper.right() + kPad) * z)), int(std::ceil((bottom + kPad) * z)));
    update();
}

double DesignCanvas::cmPerPixel() const
{
    // 2.54 cm per inch divided by the screen dpi gives centimetres per unzoomed pixel, and
    // dividing by zoom gives centimetres per widget pixel; at zoom 2 a widget pixel is half what
    // it is at zoom 1.
    return 2.54 / kScreenDpi / m_d->zoom();
}

QPointF DesignCanvas::toUnzoomed(const QPoint& p) const
{
    return QPointF(p) / m_d->zoom();
}

static QRect zoomed(const QRectF& r, double z)
{
    // toAlignedRect rounds outward, so the integer rect covers the whole fractional one.
    return QRectF(r.x() * z, r.y() * z, r.width() * z, r.height() * z).toAlignedRect();
}

QRect DesignCanvas::bandArea(int band) const
{
    // value() gives a default BandGeometry for an out-of-range band, so the result is an empty
    // rect rather than an out-of-bounds read.
    return zoomed(m_geometry.value(band).area, m_d->zoom());
}

QRect DesignCanvas::bandCaption(int band) const
{
    return zoomed(m_geometry.value(band).caption, m_d->zoom());
}

QRectF DesignCanvas::boxCm(const ReportControl& c) const
{
    double left = c.left, width = c.width;
    // When the report has a grid, a set alignColumn replaces the box's own left and width with the
    // column's. If the named column is not found, the box keeps its own values and is not centred.
    // Without a grid, centring is applied when set.
    if (!c.alignColumn.isEmpty() && m_d->report().detailGrid()) {
        const DetailGrid& g = *m_d->report().detailGrid();
        if (const GridColumn* col = g.findColumn(c.alignColumn)) {
            left = columnLeftCm(c.alignColumn);
            width = col->width;
        }
    } else if (c.centerHorizontally) {
        // For example, a content width of 19 cm and a box width of 5 cm place the box at 7 cm.
        left = (m_d->report().page().contentWidth() - c.width) / 2;
    }
    return QRectF(left, c.top, width, c.height);
}

double DesignCanvas::columnLeftCm(const QString& name) const
{
    const DetailGrid& g = *m_d->report().detailGrid();
    double x = 0;
    for (int i = 0; i < g.columnCount(); ++i) {
        const GridColumn* col = g.column(i);
        if (col->name.compare(name, Qt::CaseInsensitive) == 0)
            return x;
        if (col->visible)
            x += col->width;
    }
    return x;
}

QRectF DesignCanvas::columnCm(int column) const
{
    const DetailGrid* g = m_d->report().detailGrid();
    if (!g || column < 0 || column >= g->columnCount())
        return {};
    const GridColumn* col = g->column(column);
    const double h = (g->showTitle ? g->titleRowHeight : 0) + g->contentRowHeight;
    // A hidden column gets zero width, which columnAt and paintGrid then skip. The rect starts at
    // the band top and spans the grid's full height.
    return QRectF(columnLeftCm(col->name), 0, col->visible ? col->width : 0, h);
}

QRect DesignCanvas::boxRect(const BoxRef& ref) const
{
    const ReportControl* c = m_d->box(ref);
    if (!c)
        return {};
    const QRectF cm = boxCm(*c);
    const QRectF area = m_geometry.value(ref.band).area;
    // Each side is at least one pixel, so a box with zero width or height, such as a flat line,
    // still has a rect to outline and select.
    return zoomed(QRectF(area.left() + px(cm.left()), area.top() + px(cm.top()), std::max(1.0, px(cm.width())),
                      std::max(1.0, px(cm.height()))),
        m_d->zoom());
}

QRect DesignCanvas::columnRect(int column) const
{
    const QRectF cm = columnCm(column);
    const int band = m_d->gridBand();
    // A null rect means there is no grid or the column is out of range; a negative gridBand means
    // no band shows the grid.
    if (cm.isNull() || band < 0)
        return {};
    const QRectF area = m_geometry.value(band).area;
    return zoomed(QRectF(area.left() + px(cm.left()), area.top(), px(cm.width()), px(cm.height())), m_d->zoom());
}

QPoint DesignCanvas::pointInBand(int band, QPointF posCm) const
{
    const QRectF area = m_geometry.value(band).area;
    const double z = m_d->zoom();
    // Inverse of cmInBand: from band centimetres to zoomed widget pixels.
    return QPointF((area.left() + px(posCm.x())) * z, (area.top() + px(posCm.y())) * z).toPoint();
}

QPointF DesignCanvas::cmInBand(int band, const QPointF& unzoomed) const
{
    const QRectF area = m_geometry.value(band).area;
    // Takes unzoomed pixels and measures from the top-left of the band's content area, so points
    // in the margins give negative values.
    return QPointF(pixelsToCm(unzoomed.x() - area.left()), pixelsToCm(unzoomed.y() - area.top()));
}

int DesignCanvas::bandAt(const QPointF& p, bool* caption) const
{
    // Bands are tested in order and the first hit wins; each band's caption is tested before its
    // area.
    for (int i = 0; i < m_geometry.size(); ++i) {
        if (m_geometry[i].caption.contains(p)) {
            if (caption)
                *caption = true;
            return i;
        }
        // The whole paper width belongs to the band, so a box may be dragged
        // out into the margins and back.
        QRectF row = m_geometry[i].area;
        row.setLeft(m_paper.left());
        row.setRight(m_paper.right());
        if (row.contains(p)) {
            if (caption)
                *caption = false;
            return i;
        }
    }
    return -1;
}

BoxRef DesignCanvas::boxAt(const QPointF& p) const
{
    for (int band = 0; band < m_geometry.size(); ++band) {
        const ReportSection* s = m_d->bands()[band].section;
        if (!s)
            continue;
        const QRectF area = m_geometry[band].area;
        // Controls are scanned from last to first, so where boxes overlap, the one painted on top
        // is picked. Each rect is normalized for negative sizes and widened by kPick on every
        // side, so thin lines can be hit.
        for (int i = s->controlCount() - 1; i >= 0; --i) {
            const QRectF cm = boxCm(*s->control(i));
            const QRectF r
                = QRectF(area.left() + px(cm.left()), area.top() + px(cm.top()), px(cm.width()), px(cm.height()))
                      .normalized()
                      .adjusted(-kPick, -kPick, kPick, kPick);
            if (r.contains(p))
                return {band, i};
        }
    }
    return {};
}

int DesignCanvas::columnAt(const QPointF& p, bool* onEdge) const
{
    const int band = m_d->gridBand();
    const DetailGrid* g = m_d->report().detailGrid();
    if (band < 0 || !g || !m_geometry.value(band).area.contains(p))
        return -1;
    const QRectF area = m_geometry[band].area;
    for (int i = 0; i < g->columnCount(); ++i) {
        const QRectF cm = columnCm(i);
        if (cm.width() <= 0)
            continue;
        const double left = area.left() + px(cm.left()), right = left + px(cm.width());
        // The right edge is tested before the inside, within kPick on either side. A point just
        // inside a column's right edge therefore starts a width drag instead of selecting the
        // column, and the first column that matches wins.
        if (std::abs(p.x() - right) <= kPick) {
            if (onEdge)
                *onEdge = true;
            return i;
        }
        if (p.x() >= left && p.x() < right) {
            if (onEdge)
                *onEdge = false;
            return i;
        }
    }
    return -1;
}

bool DesignCanvas::onResizeHandle(const QPointF& p) const
{
    if (m_d->selection().boxes.isEmpty())
        return false;
    // Only the first selected box, the current one, has a handle. boxRect is in zoomed pixels, so
    // its corner is divided back by zoom before comparing it with p; a point within kHandle of the
    // corner in both directions counts.
    const QRectF r = QRectF(boxRect(m_d->selection().boxes.first()));
    const double z = m_d->zoom();
    const QPointF corner = r.bottomRight() / z;
    return std::abs(p.x() - corner.x()) <= kHandle && std::abs(p.y() - corner.y()) <= kHandle;
}

QString DesignCanvas::designText(const ReportControl& c) const
{
    switch (c.type()) {
    case ControlType::StaticBox:
    case ControlType::TextBox:
        return c.text;
    case ControlType::FieldBox:
        return QStringLiteral("[%1]").arg(c.dataField);
    case ControlType::ParameterBox:
        return QStringLiteral("[#%1#]").arg(c.parameterName);
    case ControlType::SummaryBox:
        return QStringLiteral("%1(%2)").arg(SummaryKindName(c.summaryKind), c.dataField);
    case ControlType::Chart:
        return QStringLiteral("图表");
    case ControlType::Line:
    case ControlType::Rectangle:
        break;
    }
    return {};
}

void DesignCanvas::paintBox(QPainter& p, const ReportControl& c, const ReportSection& section, const QRectF& r) const
{
    // Widths below one are raised to one.
    const double lw = std::max(1.0, c.lineWidth);
    if (c.type() == ControlType::Line) {
        p.setPen(QPen(c.foreColor, lw));
        // A line runs from its box's top-left to its bottom-right, so the signs of width and
        // height set its direction.
        p.drawLine(r.topLeft(), r.bottomRight());
        return;
    }
    if (c.backColor.isValid())
        p.fillRect(r, c.backColor);
    if (c.type() == ControlType::Rectangle) {
        p.setPen(QPen(c.foreColor, lw));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    // Boxes without a frame get a faint outline so they can be found.
    p.setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
    p.drawRect(r);
    // The font falls back from the box to its section, then to the report.
    QFont font = resolveFont(c.font ? *c.font : section.font ? *section.font : m_d->report().font());
    p.setFont(font);
    p.setPen(c.foreColor);
    int flags = int(Align::toQt(c.textAlign));
    if (c.wordWrap)
        flags |= Qt::TextWordWrap;
    p.save();
    // The clip is saved and restored, so clipping the text to the box does not also clip the
    // border lines drawn after it.
    p.setClipRect(r, Qt::IntersectClip);
    p.drawText(r.adjusted(2, 0, -2, 0), flags, designText(c));
    p.restore();
    const BoxBorder& b = c.border;
    p.setPen(QPen(b.color, std::max(1.0, b.width)));
    if (b.left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (b.top)
        p.drawLine(r.topLeft(), r.topRight());
    if (b.right)
        p.drawLine(r.topRight(), r.bottomRight());
    if (b.bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void DesignCanvas::paintGrid(QPainter& p, const QRectF& area) const
{
    // Called only for a band that shows the grid; the grid is dereferenced without a check.
    const DetailGrid& g = *m_d->report().detailGrid();
    const QFont titleFont = resolveFont(g.titleFont ? *g.titleFont : m_d->report().font());
    const QFont contentFont = resolveFont(g.contentFont ? *g.contentFont : m_d->report().font());
    const double titleH = g.showTitle ? px(g.titleRowHeight) : 0;
    for (int i = 0; i < g.columnCount(); ++i) {
        const GridColumn* col = g.column(i);
        const QRectF cm = columnCm(i);
        if (cm.width() <= 0)
            continue;
        // Each visible column fills the band's full height, and the content row takes whatever the
        // title row leaves.
        const QRectF cell(area.left() + px(cm.left()), area.top(), px(cm.width()), area.height());
        const QRectF title(cell.left(), cell.top(), cell.width(), titleH);
        const QRectF content(cell.left(), cell.top() + titleH, cell.width(), cell.height() - titleH);
        if (titleH > 0) {
            p.fillRect(title, g.titleBackColor);
            p.setFont(col->titleFont ? resolveFont(*col->titleFont) : titleFont);
            p.setPen(Qt::black);
            p.drawText(title.adjusted(2, 0, -2, 0), int(Align::toQt(col->titleAlign)), col->title);
        }
        p.fillRect(content, g.contentBackColor);
        p.setFont(col->contentFont ? resolveFont(*col->contentFont) : contentFont);
        p.setPen(Qt::darkGray);
        p.drawText(content.adjusted(2, 0, -2, 0), int(Align::toQt(col->contentAlign)),
            QStringLiteral("[%1]").arg(col->dataField));
        p.setPen(QPen(g.border.visible ? g.border.color : QColor(192, 192, 192), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(title);
        p.drawRect(content);
    }
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    // Everything after the scale is drawn in unzoomed pixels, the units of m_geometry.
    p.scale(m_d->zoom(), m_d->zoom());
    p.fillRect(m_paper, Qt::white);
    p.setPen(QPen(QColor(160, 160, 220), 0, Qt::DashLine));
    // The dashed margin guide uses the paper height after relayout has grown it, so the guide
    // reaches down with bands that run past the page.
    p.drawRect(QRectF(m_content.left(), m_paper.top() + px(m_d->report().page().topMargin), m_content.width(),
        m_paper.height() - px(m_d->report().page().topMargin + m_d->report().page().bottomMargin)));
    const QList<DesignBand>& bands = m_d->bands();
    const DesignSelection& sel = m_d->selection();
    const double step = m_d->snapStep();
    // Stops at the shorter of the band list and the geometry list.
    for (int i = 0; i < bands.size() && i < m_geometry.size(); ++i) {
        const BandGeometry& g = m_geometry[i];
        p.fillRect(g.caption, i == sel.band ? QColor(170, 200, 240) : QColor(225, 225, 225));
        p.setPen(Qt::black);
        QFont captionFont = defaultFont(8);
        p.setFont(captionFont);
        p.drawText(g.caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, bands[i].label);
        if (bands[i].section) {
            const ReportSection& s = *bands[i].section;
            if (s.backColor.isValid())
                p.fillRect(g.area, s.backColor);
            // The snap grid: a dot every whole step of half a centimetre or more.
            if (step > 0) {
                // For example, a step of 0.25 cm draws dots 0.5 cm apart, and a step of 1 cm draws
                // them 1 cm apart.
                const double dot = px(std::max(step, 0.5));
                p.setPen(QColor(190, 190, 190));
                for (double y = g.area.top(); y < g.area.bottom(); y += dot) {
                    for (double x = g.area.left(); x < g.area.right(); x += dot)
                        p.drawPoint(QPointF(x, y));
                }
            }
            for (int c = 0; c < s.controlCount(); ++c) {
                const ReportControl& ctl = *s.control(c);
                const QRectF cm = boxCm(ctl);
                const QRectF r(
                    g.area.left() + px(cm.left()), g.area.top() + px(cm.top()), px(cm.width()), px(cm.height()));
                p.save();
                // Hidden boxes are still drawn, at 40% opacity, and boxAt still finds them.
                if (!ctl.visible)
                    p.setOpacity(0.4);
                paintBox(p, ctl, s, r);
                p.restore();
            }
        } else if (m_d->report().detailGrid()) {
            paintGrid(p, g.area);
            if (sel.column >= 0) {
                const QRectF cm = columnCm(sel.column);
                p.setPen(QPen(QColor(0, 90, 220), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(g.area.left() + px(cm.left()), g.area.top(), px(cm.width()), g.area.height()));
            }
        }
        p.setPen(QPen(QColor(210, 210, 210), 0));
        p.drawLine(QPointF(m_paper.left(), g.area.bottom()), QPointF(m_paper.right(), g.area.bottom()));
    }
    for (int i = 0; i < sel.boxes.size(); ++i) {
        const QRectF r = QRectF(boxRect(sel.boxes[i])).adjusted(0, 0, -1, -1);
        // boxRect is in zoomed widget pixels while the painter is scaled, so the rect is divided
        // by zoom back into painter units.
        const QRectF u(r.topLeft() / m_d->zoom(), r.size() / m_d->zoom());
        p.setPen(QPen(QColor(0, 90, 220), 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(u);
        // Only the current box gets the filled resize handle, centred on its bottom-right corner.
        if (i == 0)
            p.fillRect(QRectF(u.bottomRight() - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)),
                QColor(0, 90, 220));
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = toUnzoomed(event->position().toPoint());
    bool caption = false;
    const int band = bandAt(p, &caption);
    DesignSelection sel = m_d->selection();
    // The report data and selection are saved before anything changes, and mouseReleaseEvent
    // passes them to commit as the state before the edit.
    m_before = m_d->report().saveToData();
    m_selectionBefore = sel;
    m_dragStart = p;
    m_drag = Drag::None;

    // With a tool pending, a click inside a section band places a new box there and ends. A click
    // on a caption or on the grid band falls through to the selection handling below.
    if (m_d->pendingTool() && band >= 0 && !caption && m_d->bands()[band].section) {
        const BoxRef ref = m_d->addBox(*m_d->pendingTool(), band, cmInBand(band, p));
        m_d->clearTool();
        if (ref.control >= 0)
            m_d->select({{ref}, ref.band, -1});
        return;
    }
    if (onResizeHandle(p)) {
        m_drag = Drag::Resize;
    } else if (const BoxRef hit = boxAt(p); hit.control >= 0) {
        // Ctrl or Shift toggles the clicked box in the selection. A plain click on an unselected
        // box makes it the only one selected.
        if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
            if (sel.boxes.contains(hit))
                sel.boxes.removeAll(hit);
            else
                sel.boxes.append(hit);
        } else if (!sel.boxes.contains(hit)) {
            sel.boxes = {hit};
        } else {
            sel.boxes.removeAll(hit);
            sel.boxes.prepend(hit); // the clicked box becomes the current one
        }
        sel.band = hit.band;
        sel.column = -1;
        m_d->select(sel);
        m_drag = Drag::Move;
    } else if (bool edge = false; !caption && columnAt(p, &edge) >= 0) {
        const int column = columnAt(p, &edge);
        m_d->select({{}, band, column});
        // Only a press on a column's right edge starts a width drag; otherwise the column is just
        // selected. Both column paths return before m_startRects is filled, since no box moves.
        if (edge) {
            m_drag = Drag::ColumnWidth;
            m_startWidth = m_d->report().detailGrid()->column(column)->width;
        }
        return;
    } else {
        m_d->select({{}, band, -1});
        return;
    }
    m_startRects.clear();
    // Start rects follow the selection order, so mouseMoveEvent measures each box from where it
    // began. Snapping is then applied to start plus offset and never adds up over many moves.
    for (const BoxRef& ref : m_d->selection().boxes) {
        const ReportControl* c = m_d->box(ref);
        m_startRects.append(boxCm(*c));
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = toUnzoomed(event->position().toPoint());
    // With no drag, the cursor only shows what a press here would do.
    if (m_drag == Drag::None) {
        bool edge = false;
        if (onResizeHandle(p))
            setCursor(Qt::SizeFDiagCursor);
        else if (columnAt(p, &edge) >= 0 && edge)
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
        return;
    }
    // Offsets are in centimetres from the press point, so each move recomputes from the start
    // values rather than from the last move.
    const double dx = pixelsToCm(p.x() - m_dragStart.x()), dy = pixelsToCm(p.y() - m_dragStart.y());
    const DesignSelection& sel = m_d->selection();
    if (m_drag == Drag::ColumnWidth) {
        if (GridColumn* col = m_d->selectedColumn())
            col->width = std::max(0.2, m_d->snap(m_startWidth + dx));
        relayout();
        return;
    }
    for (int i = 0; i < sel.boxes.size() && i < m_startRects.size(); ++i) {
        ReportControl* c = m_d->box(sel.boxes[i]);
        const QRectF start = m_startRects[i];
        if (m_drag == Drag::Move) {
            // A horizontal offset of 0.001 cm or less is ignored, so a purely vertical drag keeps
            // the box centred or tied to its column.
            if (std::abs(dx) > 0.001) {
                // A box moved sideways leaves the page centre or its grid column.
                c->centerHorizontally = false;
                c->alignColumn.clear();
                c->left = m_d->snap(start.left() + dx);
            }
            c->top = m_d->snap(start.top() + dy);
        } else if (i == 0) {
            const bool isLine = c->type() == ControlType::Line;
            c->width = m_d->snap(start.width() + dx);
            c->height = m_d->snap(start.height() + dy);
            if (!isLine) {
                c->width = std::max(0.1, c->width);
                c->height = std::max(0.1, c->height);
            }
        }
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that started no drag commits nothing here.
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    const Drag drag = m_drag;
    m_drag = Drag::None;
    const QString what = drag == Drag::Move ? QStringLiteral("移动")
        : drag == Drag::Resize              ? QStringLiteral("改变大小")
                                            : QStringLiteral("改变列宽");
    m_d->commit(what, m_before, m_selectionBefore);
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys step by the snap step, or by 0.05 cm when snapping is off. With Shift held they
    // resize the selection instead of moving it.
    const double step = m_d->snapStep() > 0 ? m_d->snapStep() : 0.05;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        m_d->deleteSelection();
        return;
    case Qt::Key_Escape:
        m_d->clearTool();
        m_d->select({});
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_d->resizeSelection(dx, dy);
    else
        m_d->moveSelection(dx, dy);
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags carrying the designer's own item format are accepted.
    if (event->mimeData()->hasFormat(kDesignerItemMime))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    // A drop is accepted over any band, caption included; dropEvent decides what the drop creates.
    const int band = bandAt(toUnzoomed(event->position().toPoint()));
    if (band >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    const DesignerItem item = DecodeDesignerItem(event->mimeData()->data(kDesignerItemMime));
    const QPointF p = toUnzoomed(event->position().toPoint());
    const int band = bandAt(p);
    if (band < 0 || item.name.isEmpty())
        return;
    // Dropping a field on the grid band adds a column. A parameter dropped there adds nothing but
    // is still accepted below.
    if (!m_d->bands()[band].section) {
        if (!item.parameter)
            m_d->addColumn(item.name);
    } else {
        const BoxRef ref = m_d->addBox(
            item.parameter ? ControlType::ParameterBox : ControlType::FieldBox, band, cmInBand(band, p), item.name);
        if (ref.control >= 0)
            m_d->select({{ref}, ref.band, -1});
    }
    event->acceptProposedAction();
}
