/*
 * Lays a report out as printable pages and draws them. The constructor first splits the visible
 * grid columns into slices according to the grid's print-adapt method, then breaks the report's
 * band rows into vertical pages. Each page index pairs one vertical page with one slice: index
 * divided by the slice count picks the rows, and the remainder picks the columns. drawPage walks
 * one page from top to bottom: page header, report headers, grid title, records and group bands,
 * grid border, report footers, and finally the page footer, which is pinned to the bottom. All
 * drawing goes through Canvas, which either paints with a QPainter or records each text with its
 * box, so paintPage and pageTexts share one path. m_fontScale is set while slicing and shrinks
 * grid and group-band fonts whenever the columns were narrowed.
 */
#include "ReportPages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "Report.h"
#include "ReportChart.h"

namespace rpt {

namespace {
// Text is inset by this much on the left and right. A cell narrower than twice this padding falls
// back to its whole width.
constexpr double kPadding = 0.06; // cm of space inside a cell before its text
}

// Either paints (a painter at some resolution) or only records what would be
// written, so tests can read a page without looking at pixels.
struct ReportPages::Canvas {
    // When null, fill, line, stroke and the chart painting do nothing, so only recording happens.
    QPainter* painter = nullptr;
    // When set, each non-empty text and each chart label is appended with its box in centimetres,
    // measured from the paper's top-left corner.
    QList<DrawnText>* texts = nullptr;
    QPointF origin; // device position of the top-left margin corner
    double scale = 1; // device units per cm
    double dpi = 96;
    QPointF marginsCm; // left and top margin, for the recorded boxes

    // Converts a box in centimetres, measured from the margin corner, into device units. For
    // example, at 96 dpi the scale is about 37.8, so (1, 0.5, 2, 0.6) with origin (0, 0) becomes
    // about (37.8, 18.9, 75.6, 22.7).
    QRectF dev(const QRectF& cm) const
    {
        return QRectF(
            origin.x() + cm.x() * scale, origin.y() + cm.y() * scale, cm.width() * scale, cm.height() * scale);
    }
    // Skips invalid or fully transparent colours, which is why an invalid backColor means
    // transparent.
    void fill(const QRectF& cm, const QColor& color) const
    {
        if (painter && color.isValid() && color.alpha() > 0)
            painter->fillRect(dev(cm), color);
    }
    void line(double x1, double y1, double x2, double y2, const LineStyle& style) const
    {
        if (!painter || !style.visible || style.width <= 0)
            return;
        // Turns a width given in screen pixels into device units at this canvas's dpi, never
        // thinner than one device unit. A 1 px line at 600 dpi gets 600/kScreenDpi units.
        QPen pen(style.color, std::max(1.0, style.width * dpi / kScreenDpi));
        // Flat caps end the line exactly at its end points, so grid lines do not run past the
        // grid's edges.
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(origin.x() + x1 * scale, origin.y() + y1 * scale),
            QPointF(origin.x() + x2 * scale, origin.y() + y2 * scale));
    }
    // A line in centimetres, `widthPx` screen pixels wide at any resolution.
    void stroke(const QPointF& from, const QPointF& to, const QColor& color, double widthPx) const
    {
        if (!painter || widthPx <= 0 || !color.isValid())
            return;
        QPen pen(color, std::max(1.0, widthPx * dpi / kScreenDpi));
        // Square caps extend each end by half the pen width, so the four sides of a rectangle or
        // border meet at the corners without gaps.
        pen.setCapStyle(Qt::SquareCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(origin.x() + from.x() * scale, origin.y() + from.y() * scale),
            QPointF(origin.x() + to.x() * scale, origin.y() + to.y() * scale));
    }
    void text(const QRectF& cm, const QString& s, const QFont& font, int align, const QColor& color, bool wrap) const
    {
        if (s.isEmpty())
            return;
        // Recorded before the painter check, so pageTexts works without a painter. The recorded
        // box is the whole cell without padding, shifted by the margins.
        if (texts)
            texts->append({cm.translated(marginsCm), s});
        if (!painter)
            return;
        QRectF r = dev(cm.adjusted(kPadding, 0, -kPadding, 0));
        if (r.width() <= 0)
            r = dev(cm);
        painter->setFont(font);
        painter->setPen(color.isValid() ? color : QColor(Qt::black));
        int flags = int(Align::toQt(align));
        if (wrap)
            flags |= Qt::TextWordWrap;
        const QFontMetricsF fm(font, painter->device());
        // Text is drawn without clipping only when it is unwrapped and fits both the width and the
        // height, with one device unit of slack. Anything else is clipped to the cell so it cannot
        // spill into its neighbours.
        const bool fits = !wrap && fm.horizontalAdvance(s) <= r.width() && fm.height() <= r.height() + 1;
        if (fits) {
            painter->drawText(r, flags, s);
            return;
        }
        // save and restore keep this clip from affecting later drawing.
        painter->save();
        // IntersectClip combines with any clip the caller has already set instead of replacing it.
        painter->setClipRect(dev(cm), Qt::IntersectClip);
        painter->drawText(r, flags, s);
        painter->restore();
    }
    void chart(const QRectF& cm, const ChartData& data) const
    {
        // The chart is laid out with no painter, at k device units per centimetre. Each label box
        // is divided by k to get back to centimetres, then shifted by the margins.
        if (texts) {
            // Laid out at the canvas's resolution, recorded in centimetres.
            const double k = dpi / 2.54;
            PaintChart(nullptr, QRectF(cm.x() * k, cm.y() * k, cm.width() * k, cm.height() * k), dpi, data,
                [this, k](const QRectF& r, const QString& s) {
                    texts->append(
                        {QRectF(r.x() / k, r.y() / k, r.width() / k, r.height() / k).translated(marginsCm), s});
                });
        }
        // Recording and painting are independent, so a canvas that has both does both.
        if (painter)
            PaintChart(painter, dev(cm), dpi, data);
    }
};

namespace {
// One box: background, then its text in its font (scaled for shrunk grids).
template <typename Canvas>
void drawBox(const Canvas& canvas, const Report& report, const ReportControl& c, const ReportSection& section,
    const QRectF& rect, const QString& text, double fontScale)
{
    // A line is the diagonal of its box from top-left to bottom-right, so a horizontal line has
    // height 0 and a vertical one width 0. It gets no background, text or border.
    if (c.type() == ControlType::Line) {
        canvas.stroke(rect.topLeft(), rect.bottomRight(), c.foreColor, c.lineWidth);
        return;
    }
    // The background is filled first so that text and borders land on top of it.
    if (c.backColor.isValid())
        canvas.fill(rect, c.backColor);
    // A rectangle is its four sides in foreColor at lineWidth. The box's border settings are not
    // used for it.
    if (c.type() == ControlType::Rectangle) {
        canvas.stroke(rect.topLeft(), rect.topRight(), c.foreColor, c.lineWidth);
        canvas.stroke(rect.topRight(), rect.bottomRight(), c.foreColor, c.lineWidth);
        canvas.stroke(rect.bottomRight(), rect.bottomLeft(), c.foreColor, c.lineWidth);
        canvas.stroke(rect.bottomLeft(), rect.topLeft(), c.foreColor, c.lineWidth);
        return;
    }
    // A chart box with no chart draws only its background and border.
    if (c.type() == ControlType::Chart) {
        if (c.chart)
            canvas.chart(rect, *c.chart);
    } else {
        // The font comes from the box, else from the section, else from the report. A scale below
        // 1 shrinks the point size but not below 4 pt: 10 pt × 0.8 gives 8 pt, while 5 pt × 0.5
        // stays at 4 pt.
        QFont font = resolveFont(c.font ? *c.font : section.font ? *section.font : report.font());
        if (fontScale < 1.0)
            font.setPointSizeF(std::max(4.0, font.pointSizeF() * fontScale));
        canvas.text(rect, text, font, c.textAlign, c.foreColor, c.wordWrap);
    }
    // Each border side is drawn independently, last of all, over the text.
    const BoxBorder& b = c.border;
    if (b.left)
        canvas.stroke(rect.topLeft(), rect.bottomLeft(), b.color, b.width);
    if (b.top)
        canvas.stroke(rect.topLeft(), rect.topRight(), b.color, b.width);
    if (b.right)
        canvas.stroke(rect.topRight(), rect.bottomRight(), b.color, b.width);
    if (b.bottom)
        canvas.stroke(rect.bottomLeft(), rect.bottomRight(), b.color, b.width);
}
} // namespace

// Draws one section on its own at `origin` for one record, without page numbers. Boxes aligned to
// a grid column are skipped because there is no slice to place them in. Centred boxes are centred
// within widthCm. Nothing is recorded.
void ReportPages::paintSection(QPainter& painter, const Report& report, const ReportSection& section,
    const QPointF& origin, double dpi, double widthCm, int record)
{
    Canvas canvas;
    canvas.painter = &painter;
    canvas.dpi = dpi;
    canvas.scale = dpi / 2.54;
    canvas.origin = origin;
    if (section.backColor.isValid())
        canvas.fill(QRectF(0, 0, widthCm, section.height), section.backColor);
    for (int i = 0; i < section.controlCount(); ++i) {
        const ReportControl& c = *section.control(i);
        if (!c.visible || !c.alignColumn.isEmpty())
            continue;
        const double x = c.centerHorizontally ? (widthCm - c.width) / 2 : c.left;
        drawBox(canvas, report, c, section, QRectF(x, c.top, c.width, c.height), report.controlText(c, record), 1.0);
    }
}

ReportPages::ReportPages(const Report& report)
    : m_report(report)
{
    // This must run before paginate, because row and header heights read the line count of the
    // first slice.
    layoutColumns();
    paginate();
}

QString ReportPages::title() const
{
    return m_report.title;
}

// Centimetres are multiplied by 10 to give millimetres. For example, a custom 21 × 29.7 cm paper
// becomes 210 × 297 mm.
QPageLayout ReportPages::pageLayout() const
{
    const PageSetup& p = m_report.page();
    QPageSize size = p.paper == QPageSize::Custom
        ? QPageSize(QSizeF(p.paperWidth * 10, p.paperHeight * 10), QPageSize::Millimeter)
        : QPageSize(p.paper);
    return QPageLayout(size, p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(p.leftMargin * 10, p.topMargin * 10, p.rightMargin * 10, p.bottomMargin * 10),
        QPageLayout::Millimeter);
}

// Builds m_slices. Each slice is a set of columns printed side by side on one page, with x
// measured from the grid's left edge and a line number for wrapped layouts. The font scale is
// reset to 1 and lowered only by shrinking or resizing.
void ReportPages::layoutColumns()
{
    m_slices.clear();
    m_fontScale = 1.0;
    const DetailGrid* grid = m_report.detailGrid();
    QList<const GridColumn*> cols;
    if (grid) {
        for (int i = 0; i < grid->columnCount(); ++i) {
            if (grid->column(i)->visible)
                cols.append(grid->column(i));
        }
    }
    const double pageWidth = m_report.page().contentWidth();
    double total = 0;
    for (const GridColumn* c : cols)
        total += c->width;

    // One slice holding every visible column, with each width multiplied by `factor`.
    auto single = [&](double factor) {
        Slice s;
        double x = 0;
        for (const GridColumn* c : cols) {
            s.columns.append({c, x, c->width * factor, 0});
            x += c->width * factor;
        }
        s.width = x;
        m_slices.append(s);
    };
    // Packs columns from `from` into runs no wider than `room` (at least one each).
    auto pack = [&](int from, double room) {
        QList<QList<const GridColumn*>> runs;
        QList<const GridColumn*> run;
        double w = 0;
        for (int i = from; i < cols.size(); ++i) {
            if (!run.isEmpty() && w + cols[i]->width > room + 1e-9) {
                runs.append(run);
                run.clear();
                w = 0;
            }
            run.append(cols[i]);
            w += cols[i]->width;
        }
        if (!run.isEmpty())
            runs.append(run);
        return runs;
    };

    // Without a grid, and for any value not listed here (including 3), the method is
    // shrink-to-fit.
    int method = grid ? grid->printAdaptMethod : int(PrintAdapt::ShrinkToFit);
    if (method != 1 && method != 2 && method != 4 && method != 5 && method != 7)
        method = int(PrintAdapt::ShrinkToFit);
    // When there are no columns, or everything already fits, there is one slice at natural width.
    // ResizeToFit is the exception and also widens a narrower grid, for example by 17/15 when the
    // total is 15 and the page is 17.
    if (cols.isEmpty() || (total <= pageWidth + 1e-9 && method != int(PrintAdapt::ResizeToFit))) {
        single(1.0);
        return;
    }
    switch (PrintAdapt(method)) {
    case PrintAdapt::ShrinkToFit:
    case PrintAdapt::ResizeToFit:
        // With a total of 20 and a page of 17, the factor is 0.85, so a 4 cm column becomes 3.4
        // cm. Fonts shrink by the same factor but never grow, even when resizing widens the
        // columns.
        m_fontScale = std::min(1.0, pageWidth / total);
        single(pageWidth / total);
        return;
    // Columns are kept from the left while they fit and the rest are dropped. The first column is
    // always kept, even if it is wider than the page.
    case PrintAdapt::Discard: {
        Slice s;
        double x = 0;
        for (const GridColumn* c : cols) {
            if (!s.columns.isEmpty() && x + c->width > pageWidth + 1e-9)
                break;
            s.columns.append({c, x, c->width, 0});
            x += c->width;
        }
        s.width = x;
        m_slices.append(s);
        return;
    }
    // A single slice in which each packed run becomes one line. lines counts the runs and width is
    // that of the widest line, so every row and the title grow by that many lines.
    case PrintAdapt::Wrap: {
        Slice s;
        const auto runs = pack(0, pageWidth);
        for (int line = 0; line < runs.size(); ++line) {
            double x = 0;
            for (const GridColumn* c : runs[line]) {
                s.columns.append({c, x, c->width, line});
                x += c->width;
            }
            s.width = std::max(s.width, x);
        }
        s.lines = int(runs.size());
        m_slices.append(s);
        return;
    }
    // Each packed run becomes a slice of its own, printed on its own page.
    case PrintAdapt::ToNewPage:
    case PrintAdapt::ToNewPageFixed: {
        // At least one column is left unlocked so that something can spread across the pages.
        // Plain ToNewPage locks no columns.
        int fixed
            = method == int(PrintAdapt::ToNewPageFixed) ? std::clamp(grid->fixedColumns, 0, int(cols.size()) - 1) : 0;
        double fixedWidth = 0;
        for (int i = 0; i < fixed; ++i)
            fixedWidth += cols[i]->width;
        // With a page of 17 cm, locked columns totalling 14 cm reach the 13.6 cm threshold, so
        // nothing is locked.
        if (fixedWidth >= pageWidth * 0.8) { // no room left beside the locked columns
            fixed = 0;
            fixedWidth = 0;
        }
        // The remaining columns are packed into the width left beside the locked ones, and each
        // slice repeats the locked columns starting from x = 0.
        const auto runs = pack(fixed, pageWidth - fixedWidth);
        for (const auto& run : runs) {
            Slice s;
            double x = 0;
            for (int i = 0; i < fixed; ++i) {
                s.columns.append({cols[i], x, cols[i]->width, 0});
                x += cols[i]->width;
            }
            for (const GridColumn* c : run) {
                s.columns.append({c, x, c->width, 0});
                x += c->width;
            }
            s.width = x;
            m_slices.append(s);
        }
        return;
    }
    }
    single(1.0);
}

// Counts every box, including invisible ones.
bool ReportPages::sectionHasAlignedBoxes(const ReportSection& s) const
{
    for (int i = 0; i < s.controlCount(); ++i) {
        if (!s.control(i)->alignColumn.isEmpty())
            return true;
    }
    return false;
}

// Record rows are the content row height times the line count of the first slice, and 0 when there
// is no grid. A group band is its section's height, multiplied by the line count only if it holds
// column-aligned boxes, since those follow their column onto wrapped lines. For example, 0.58 × 3
// gives 1.74. Hidden sections are 0.
double ReportPages::rowHeight(const BandRow& row) const
{
    const int lines = m_slices.isEmpty() ? 1 : m_slices.first().lines;
    if (row.kind == BandRow::Record)
        return m_report.detailGrid() ? m_report.detailGrid()->contentRowHeight * lines : 0;
    // For band rows, index refers to a group instance rather than a record.
    const GroupInstance& inst = m_report.groupInstances()[size_t(row.index)];
    const ReportGroup* g = m_report.group(inst.group);
    const ReportSection& s = row.kind == BandRow::GroupHeader ? g->header : g->footer;
    if (!s.visible)
        return 0;
    return s.height * (lines > 1 && sectionHasAlignedBoxes(s) ? lines : 1);
}

// The page header is not included here because paginate has already taken it out of the body
// height.
double ReportPages::headersHeight(bool firstPage) const
{
    double h = 0;
    for (int i = 0; i < m_report.reportHeaderCount(); ++i) {
        const ReportSection* s = m_report.reportHeader(i);
        if (s->visible && (firstPage || s->repeatOnPage))
            h += s->height;
    }
    if (const DetailGrid* g = m_report.detailGrid(); g && g->showTitle)
        h += g->titleRowHeight * (m_slices.isEmpty() ? 1 : m_slices.first().lines);
    return h;
}

double ReportPages::footersHeight(bool lastPage) const
{
    double h = 0;
    for (int i = 0; i < m_report.reportFooterCount(); ++i) {
        const ReportSection* s = m_report.reportFooter(i);
        if (s->visible && (lastPage || s->repeatOnPage))
            h += s->height;
    }
    return h;
}

// The body is the content height minus the page header and page footer. Pages are then filled
// greedily, row by row.
void ReportPages::paginate()
{
    m_pages.clear();
    const PageSetup& ps = m_report.page();
    double body = ps.contentHeight();
    if (const ReportSection* s = m_report.pageHeader(); s && s->visible)
        body -= s->height;
    if (const ReportSection* s = m_report.pageFooter(); s && s->visible)
        body -= s->height;
    m_bodyHeight = body;

    const auto& rows = m_report.rows();
    const int n = int(rows.size());
    std::vector<double> heights(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        heights[size_t(i)] = rowHeight(rows[size_t(i)]);
    // Space for repeating report footers is reserved on every page.
    const double repeatFooters = footersHeight(false);

    int row = 0;
    bool first = true;
    for (;;) {
        Page page;
        page.first = first;
        page.firstRow = row;
        double y = headersHeight(first);
        const double room = body - repeatFooters;
        while (row < n) {
            double need = heights[size_t(row)];
            // A group header is not left alone at the foot of a page.
            if (rows[size_t(row)].kind == BandRow::GroupHeader && row + 1 < n)
                need += heights[size_t(row + 1)];
            // The row > firstRow test makes every page take at least one row, even one taller than
            // the room, so the loop always advances.
            if (y + need > room + 1e-9 && row > page.firstRow)
                break;
            y += heights[size_t(row)];
            ++row;
        }
        // Once all rows are placed, the end-of-report footers must also fit. If they do not, the
        // loop runs again and produces a page with no rows, which takes the footers because row
        // equals its firstRow. An empty report ends up the same way, as one page with footers.
        if (row >= n) {
            const double endFooters = footersHeight(true) - repeatFooters;
            if (y + endFooters + repeatFooters <= body + 1e-9 || row == page.firstRow) {
                page.endRow = row;
                page.footers = true;
                m_pages.append(page);
                break;
            }
        }
        page.endRow = row;
        m_pages.append(page);
        first = false;
    }
}

// With 3 slices, index 7 gives vertical page 2 and slice 1.
QPair<int, int> ReportPages::rowRange(int index) const
{
    const Page& p = m_pages[index / int(m_slices.size())];
    return {p.firstRow, p.endRow};
}

QList<ReportPages::PlacedColumn> ReportPages::columnsOfPage(int index) const
{
    return m_slices[index % int(m_slices.size())].columns;
}

// paperRect is the whole sheet in device units, and the origin is moved to the margin corner. An
// out-of-range index draws nothing.
void ReportPages::paintPage(int index, QPainter& painter, const QRectF& paperRect, double dpi) const
{
    if (index < 0 || index >= pageCount())
        return;
    Canvas canvas;
    canvas.painter = &painter;
    canvas.dpi = dpi;
    canvas.scale = dpi / 2.54;
    const PageSetup& ps = m_report.page();
    canvas.origin = paperRect.topLeft() + QPointF(ps.leftMargin * canvas.scale, ps.topMargin * canvas.scale);
    canvas.marginsCm = QPointF(ps.leftMargin, ps.topMargin);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPage(index, canvas);
}

// Without a painter only texts are recorded. Charts are laid out at the default 96 dpi.
QList<ReportPages::DrawnText> ReportPages::pageTexts(int index) const
{
    QList<DrawnText> texts;
    if (index < 0 || index >= pageCount())
        return texts;
    Canvas canvas;
    canvas.texts = &texts;
    canvas.marginsCm = QPointF(m_report.page().leftMargin, m_report.page().topMargin);
    drawPage(index, canvas);
    return texts;
}

QStringList ReportPages::pageTextList(int index) const
{
    QStringList list;
    for (const DrawnText& t : pageTexts(index))
        list.append(t.text);
    return list;
}

// y runs downward in centimetres from the top margin corner.
void ReportPages::drawPage(int index, Canvas& canvas) const
{
    const int sliceNo = index % int(m_slices.size());
    const Page& page = m_pages[index / int(m_slices.size())];
    const Slice& slice = m_slices[sliceNo];
    const int pageNo = index + 1;
    const auto& rows = m_report.rows();
    // This is -1 when the recordset is empty.
    const int lastRecord = m_report.recordset().rowCount() - 1;
    // Field boxes outside the grid show the first (headers) or last (footers)
    // record of the page.
    int firstRecord = -1, endRecord = -1;
    for (int r = page.firstRow; r < page.endRow; ++r) {
        if (rows[size_t(r)].kind == BandRow::Record) {
            if (firstRecord < 0)
                firstRecord = rows[size_t(r)].index;
            endRecord = rows[size_t(r)].index;
        }
    }
    // A page with no record rows uses record 0 if it is the first page and the last record
    // otherwise.
    if (firstRecord < 0)
        firstRecord = endRecord = (page.first ? 0 : lastRecord);

    double y = 0;
    if (const ReportSection* s = m_report.pageHeader(); s && s->visible) {
        drawSection(canvas, *s, y, slice, firstRecord, pageNo, false);
        y += s->height;
    }
    for (int i = 0; i < m_report.reportHeaderCount(); ++i) {
        const ReportSection* s = m_report.reportHeader(i);
        if (s->visible && (page.first || s->repeatOnPage)) {
            // Report headers always show record 0, whichever page they repeat on.
            drawSection(canvas, *s, y, slice, 0, pageNo, false);
            y += s->height;
        }
    }
    const DetailGrid* grid = m_report.detailGrid();
    // The grid border encloses the title, the records and the group bands.
    const double gridTop = y;
    if (grid && grid->showTitle)
        y = drawGridTitle(canvas, slice, y);
    int ordinal = 0;
    for (int r = page.firstRow; r < page.endRow; ++r) {
        const BandRow& row = rows[size_t(r)];
        const double h = rowHeight(row);
        // Each record passes its record index as the ordinal, so alternating shading follows
        // record numbers rather than position on the page. Zero-height bands are skipped.
        if (row.kind == BandRow::Record) {
            // A layout without a detail grid (allowed by the template format)
            // has no record lines to draw.
            if (grid)
                drawRecord(canvas, slice, row.index, y, row.index);
        } else if (h > 0)
            drawBand(canvas, slice, row, y, pageNo);
        y += h;
        ++ordinal;
    }
    // Drawn after the rows so that it covers their edge lines. It is drawn only if something lies
    // below gridTop and the slice has columns.
    if (grid && grid->border.visible && (y > gridTop) && !slice.columns.isEmpty()) {
        const double w = slice.width;
        if (grid->borderTop)
            canvas.line(0, gridTop, w, gridTop, grid->border);
        if (grid->borderBottom)
            canvas.line(0, y, w, y, grid->border);
        if (grid->borderLeft)
            canvas.line(0, gridTop, 0, y, grid->border);
        if (grid->borderRight)
            canvas.line(w, gridTop, w, y, grid->border);
    }
    for (int i = 0; i < m_report.reportFooterCount(); ++i) {
        const ReportSection* s = m_report.reportFooter(i);
        // Report footers follow directly below the grid, not at the page bottom, and show the last
        // record.
        if (s->visible && (page.footers || s->repeatOnPage)) {
            drawSection(canvas, *s, y, slice, lastRecord, pageNo, false);
            y += s->height;
        }
    }
    // Pinned to the bottom of the content area whatever y has reached. It shows the page's last
    // record.
    if (const ReportSection* s = m_report.pageFooter(); s && s->visible)
        drawSection(canvas, *s, m_report.page().contentHeight() - s->height, slice, endRecord, pageNo, false);
}

// The background fills the whole content width. Each visible box gets its text with the page
// number and page count. Headers and footers pass scaleFonts false, so their fonts keep full size.
void ReportPages::drawSection(Canvas& canvas, const ReportSection& section, double y, const Slice& slice, int record,
    int pageNo, bool scaleFonts) const
{
    if (section.backColor.isValid())
        canvas.fill(QRectF(0, y, m_report.page().contentWidth(), section.height), section.backColor);
    for (int i = 0; i < section.controlCount(); ++i) {
        const ReportControl* c = section.control(i);
        if (!c->visible)
            continue;
        const QString text = m_report.controlText(*c, record, pageNo, pageCount());
        drawControl(canvas, *c, section, y, slice, text, scaleFonts, section.height);
    }
}

// An aligned box takes its x and width from the slice's column of the same name, compared without
// case; if several match, the last one wins. On wrapped grids it also moves down by its line times
// lineHeight. Other boxes stay at their left position or are centred on the content width, and
// their height never changes.
void ReportPages::drawControl(Canvas& canvas, const ReportControl& c, const ReportSection& section, double y,
    const Slice& slice, const QString& text, bool scaleFonts, double lineHeight) const
{
    double x = c.left, width = c.width, top = y + c.top;
    if (!c.alignColumn.isEmpty()) {
        const PlacedColumn* placed = nullptr;
        for (const PlacedColumn& pc : slice.columns) {
            if (pc.column->name.compare(c.alignColumn, Qt::CaseInsensitive) == 0)
                placed = &pc;
        }
        if (!placed)
            return; // its column is on another page
        x = placed->x;
        width = placed->width;
        top += placed->line * lineHeight;
    } else if (c.centerHorizontally) {
        x = (m_report.page().contentWidth() - c.width) / 2;
    }
    drawBox(canvas, m_report, c, section, QRectF(x, top, width, c.height), text, scaleFonts ? m_fontScale : 1.0);
}

// Draws each line of the slice's title: background, column titles, and title groups. A grouped
// column puts its title in the lower half, and the group text spans the upper half over the
// adjacent columns of that group on the same line. Returns the y just below the title.
double ReportPages::drawGridTitle(Canvas& canvas, const Slice& slice, double y) const
{
    const DetailGrid& grid = *m_report.detailGrid();
    QFont titleBase = resolveFont(grid.titleFont ? *grid.titleFont : m_report.font());
    auto scaled = [this](QFont f) {
        f = resolveFont(f);
        if (m_fontScale < 1.0)
            f.setPointSizeF(std::max(4.0, f.pointSizeF() * m_fontScale));
        return f;
    };
    const double h = grid.titleRowHeight;
    for (int line = 0; line < slice.lines; ++line) {
        const double top = y + line * h;
        canvas.fill(QRectF(0, top, slice.width, h), grid.titleBackColor);
        const TitleGroup* open = nullptr;
        double groupX = 0;
        QList<const PlacedColumn*> lineCols;
        for (const PlacedColumn& pc : slice.columns) {
            if (pc.line == line)
                lineCols.append(&pc);
        }
        for (int i = 0; i < lineCols.size(); ++i) {
            const PlacedColumn& pc = *lineCols[i];
            const TitleGroup* g = grid.titleGroupOf(pc.column->name);
            const QFont colFont = scaled(pc.column->titleFont ? *pc.column->titleFont : titleBase);
            if (g) {
                // Grouped column titles do not wrap, while ungrouped ones do.
                canvas.text(QRectF(pc.x, top + h / 2, pc.width, h / 2), pc.column->title, colFont,
                    pc.column->titleAlign, Qt::black, false);
                canvas.line(pc.x, top + h / 2, pc.x + pc.width, top + h / 2, grid.rowLine);
                // open is the group being spanned and groupX its left edge. For columns at 0–2 and
                // 2–5 in the same group, the group text covers 0–5.
                if (g != open) {
                    open = g;
                    groupX = pc.x;
                }
                const bool lastOfGroup
                    = i + 1 >= lineCols.size() || grid.titleGroupOf(lineCols[i + 1]->column->name) != g;
                if (lastOfGroup) {
                    canvas.text(QRectF(groupX, top, pc.x + pc.width - groupX, h / 2), g->text,
                        scaled(g->font ? *g->font : titleBase), g->align, Qt::black, false);
                    open = nullptr;
                    // After a group's last column the separator runs the full height, but not at
                    // the slice's right edge, where the border is drawn instead.
                    if (pc.x + pc.width < slice.width - 1e-9)
                        canvas.line(pc.x + pc.width, top, pc.x + pc.width, top + h, grid.colLine);
                } else {
                    // Inside a group the separator covers only the lower half, so the group text
                    // above stays unbroken.
                    canvas.line(pc.x + pc.width, top + h / 2, pc.x + pc.width, top + h, grid.colLine);
                }
            } else {
                canvas.text(
                    QRectF(pc.x, top, pc.width, h), pc.column->title, colFont, pc.column->titleAlign, Qt::black, true);
                if (pc.x + pc.width < slice.width - 1e-9)
                    canvas.line(pc.x + pc.width, top, pc.x + pc.width, top + h, grid.colLine);
            }
        }
        canvas.line(0, top + h, slice.width, top + h, grid.rowLine);
    }
    return y + h * slice.lines;
}

// The base font is the grid's content font, else the report font. A column's own content font
// replaces it and is scaled the same way. The background covers all lines, and each cell sits on
// its column's line.
void ReportPages::drawRecord(Canvas& canvas, const Slice& slice, int record, double y, int ordinal) const
{
    const DetailGrid& grid = *m_report.detailGrid();
    const double h = grid.contentRowHeight;
    // Odd ordinals get the alternating colour when it is enabled.
    const QColor back
        = grid.useAlternatingColor && (ordinal % 2 == 1) ? grid.alternatingBackColor : grid.contentBackColor;
    QFont base = resolveFont(grid.contentFont ? *grid.contentFont : m_report.font());
    if (m_fontScale < 1.0)
        base.setPointSizeF(std::max(4.0, base.pointSizeF() * m_fontScale));
    canvas.fill(QRectF(0, y, slice.width, h * slice.lines), back);
    for (const PlacedColumn& pc : slice.columns) {
        const double top = y + pc.line * h;
        QFont f = base;
        if (pc.column->contentFont) {
            f = resolveFont(*pc.column->contentFont);
            if (m_fontScale < 1.0)
                f.setPointSizeF(std::max(4.0, f.pointSizeF() * m_fontScale));
        }
        canvas.text(QRectF(pc.x, top, pc.width, h), m_report.cellText(*pc.column, record), f, pc.column->contentAlign,
            Qt::black, pc.column->wordWrap);
        if (pc.x + pc.width < slice.width - 1e-9)
            canvas.line(pc.x + pc.width, top, pc.x + pc.width, top + h, grid.colLine);
    }
    for (int line = 0; line < slice.lines; ++line)
        canvas.line(0, y + (line + 1) * h, slice.width, y + (line + 1) * h, grid.rowLine);
}

// Box texts come from the snapshots stored in the group instance and are matched to boxes by
// index. Texts containing "[#" are expanded again here with the page number and page count, using
// the group's last record. Fonts are scaled with the grid.
void ReportPages::drawBand(Canvas& canvas, const Slice& slice, const BandRow& row, double y, int pageNo) const
{
    const GroupInstance& inst = m_report.groupInstances()[size_t(row.index)];
    const ReportGroup* g = m_report.group(inst.group);
    const bool header = row.kind == BandRow::GroupHeader;
    const ReportSection& s = header ? g->header : g->footer;
    const auto& snaps = header ? inst.header : inst.footer;
    const double h = rowHeight(row);
    const DetailGrid* grid = m_report.detailGrid();
    // Without columns the band spans the whole content width.
    const double width = slice.columns.isEmpty() ? m_report.page().contentWidth() : slice.width;
    if (s.backColor.isValid())
        canvas.fill(QRectF(0, y, width, h), s.backColor);
    // Stops at the shorter of the box list and the snapshot list.
    for (int i = 0; i < s.controlCount() && i < int(snaps.size()); ++i) {
        const ReportControl* c = s.control(i);
        if (!c->visible)
            continue;
        QString text = snaps[size_t(i)].text;
        if (text.contains(QLatin1String("[#")))
            text = m_report.expandVariables(text, inst.lastRecord, pageNo, pageCount());
        // Boxes not tied to a column keep their place but never run past the grid.
        drawControl(canvas, *c, s, y, slice, text, true, s.height);
    }
    if (grid) {
        // Only footers with aligned boxes get column separators, one section height per wrapped
        // line.
        if (!header && sectionHasAlignedBoxes(s)) {
            for (const PlacedColumn& pc : slice.columns) {
                if (pc.x + pc.width < slice.width - 1e-9)
                    canvas.line(pc.x + pc.width, y + pc.line * s.height, pc.x + pc.width, y + (pc.line + 1) * s.height,
                        grid->colLine);
            }
        }
        canvas.line(0, y + h, width, y + h, grid->rowLine);
    }
}

} // namespace rpt
