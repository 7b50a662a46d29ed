/*
 * Draws bar-and-line charts from ChartData with QPainter and can also hand each piece of text,
 * with its box, to a text sink; with a null painter only the sink is fed. PaintChart lays the
 * chart out from top to bottom: title, legend, unit line, then the plot with its grid and tick
 * labels, the bars and lines, and last the category labels. RenderChartImage and ChartPng paint
 * onto a white image of a given size in centimetres at a given dpi. ChartView keeps a copy of one
 * chart and repaints it on every paint event. KeepLargestCategories can shrink a chart's
 * categories before it is drawn.
 */
#include "ReportChart.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ReportTypes.h"

namespace rpt {

namespace {

// Eight series colours; SeriesColor wraps around, so series 8 gets the same colour as series 0.
const QColor kPalette[]
    = {QColor(0x4E, 0x79, 0xA7), QColor(0xE1, 0x57, 0x59), QColor(0x59, 0xA1, 0x4F), QColor(0xF2, 0x8E, 0x2B),
        QColor(0x76, 0xB7, 0xB2), QColor(0xB0, 0x7A, 0xA1), QColor(0xED, 0xC9, 0x48), QColor(0x9C, 0x75, 0x5F)};

QColor SeriesColor(int i)
{
    return kPalette[i % int(std::size(kPalette))];
}

// Fonts in device pixels, so the layout is the same on every device. The
// family is the reports' own, not the application's: some CJK fonts share one
// glyph between an ideograph and its Kangxi radical (金 and ⾦), and a PDF
// then gives the radical back when its text is copied or searched.
QFont ChartFont(double points, double dpi, bool bold = false)
{
    QFont f(cjkFamily());
    // Points become device pixels: 8 pt at 96 dpi is 8 * 96 / 72 = 10.67, rounded to 11 px, and
    // never less than 1.
    f.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
    f.setBold(bold);
    return f;
}

// A step of 1, 2, 2.5 or 5 times a power of ten giving about `parts` ticks.
double NiceStep(double span, int parts)
{
    // The span must be positive, because log10 of zero has no finite result. Example: span 37 in 5
    // parts gives raw 7.4, magnitude 1 and norm 7.4, so the step is 10. Span 0.9 gives raw 0.18,
    // magnitude 0.1 and norm 1.8, so the step is 0.2.
    const double raw = span / parts;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    const double nice = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 ? 2.5 : norm <= 5 ? 5 : 10;
    return nice * magnitude;
}

// Finds the fewest decimals, at most 4, that show the step exactly: 10 needs 0, 2.5 needs 1 and
// 0.25 needs 2.
int DecimalsOf(double step)
{
    int d = 0;
    while (d < 4 && std::abs(step * std::pow(10.0, d) - std::round(step * std::pow(10.0, d))) > 1e-6)
        ++d;
    return d;
}

// Every text goes through here. A non-empty text first goes to the sink and is then drawn only
// when a painter exists, so a run without a painter still reports every label.
struct Painter {
    QPainter* p;
    const ChartTextSink& sink;

    void text(const QRectF& r, int flags, const QString& s, const QFont& font, const QColor& color = Qt::black) const
    {
        if (s.isEmpty())
            return;
        if (sink)
            sink(r, s);
        if (!p)
            return;
        p->setFont(font);
        p->setPen(color);
        p->drawText(r, flags, s);
    }
};

} // namespace

// Each category is weighed by the sum of its absolute values over all series, and the keep - 1
// heaviest are kept in their first order. The last category, restName, gets the signed sum of all
// the others. Example: 5 categories with keep 3 leave 2 categories plus the rest. Equal weights
// keep the earlier category, because the sort is stable.
ChartData KeepLargestCategories(const ChartData& chart, int keep, const QString& restName)
{
    const int n = int(chart.categories.size());
    if (n <= keep || keep < 1)
        return chart;
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    auto weight = [&](int c) {
        double w = 0;
        for (const ChartSeries& s : chart.series)
            w += std::abs(s.values.value(c));
        return w;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight(a) > weight(b); });
    // Values a series lacks count as 0, through value().
    QList<int> kept = order.mid(0, keep - 1);
    std::sort(kept.begin(), kept.end());
    ChartData out;
    out.title = chart.title;
    for (int c : kept)
        out.categories.append(chart.categories.at(c));
    out.categories.append(restName);
    for (const ChartSeries& s : chart.series) {
        ChartSeries t = s;
        t.values.clear();
        for (int c : kept)
            t.values.append(s.values.value(c));
        double rest = 0;
        for (int i = keep - 1; i < n; ++i)
            rest += s.values.value(order.at(i));
        t.values.append(rest);
        out.series.append(t);
    }
    return out;
}

void PaintChart(QPainter* painter, const QRectF& rect, double dpi, const ChartData& chart, const ChartTextSink& sink)
{
    const Painter out {painter, sink};
    // cm is device pixels per centimetre, and the paddings and pen widths are measured in it.
    const double cm = dpi / 2.54;
    const double pad = 0.2 * cm;
    const QFont titleFont = ChartFont(10.5, dpi, true), labelFont = ChartFont(8, dpi);
    const QFontMetricsF tm(titleFont), lm(labelFont);
    // The painter's state is saved here and restored on each return path below.
    if (painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipRect(rect);
    }
    double y = rect.top() + pad;
    if (!chart.title.isEmpty()) {
        const QRectF r(rect.left(), y, rect.width(), tm.height() * 1.3);
        out.text(r, Qt::AlignCenter, chart.title, titleFont);
        y = r.bottom();
    }
    if (chart.isEmpty()) {
        out.text(QRectF(rect.left(), y, rect.width(), rect.bottom() - y), Qt::AlignCenter,
            QStringLiteral("没有可以绘制的数据"), labelFont, Qt::gray);
        if (painter)
            painter->restore();
        return;
    }

    // The legend: a swatch and the name of each series, centred on one line.
    const double swatch = lm.height() * 0.7, gap = lm.height() * 0.4;
    double legendWidth = 0;
    for (const ChartSeries& s : chart.series)
        legendWidth += swatch + gap + lm.horizontalAdvance(s.name) + 2 * gap;
    // The legend is centred, but it starts at the left edge when it is wider than the chart.
    double x = rect.left() + std::max(0.0, (rect.width() - legendWidth) / 2);
    for (int i = 0; i < chart.series.size(); ++i) {
        const ChartSeries& s = chart.series.at(i);
        const QRectF box(x, y + (lm.height() - swatch) / 2, swatch, swatch);
        if (painter) {
            // A line series shows a short stroke in the legend; a bar series shows a filled
            // square.
            if (s.line) {
                painter->setPen(QPen(SeriesColor(i), std::max(1.0, 0.05 * cm)));
                painter->drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
            } else {
                painter->fillRect(box, SeriesColor(i));
            }
        }
        x = box.right() + gap;
        const double w = lm.horizontalAdvance(s.name);
        out.text(QRectF(x, y, w + 1, lm.height()), Qt::AlignLeft | Qt::AlignVCenter, s.name, labelFont);
        x += w + 2 * gap;
    }
    y += lm.height() * 1.5;

    // The value axis from the smallest to the largest value, zero included.
    double lo = 0, hi = 0;
    // lo and hi start at 0, so the axis always takes in zero.
    for (const ChartSeries& s : chart.series)
        for (double v : s.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // From 100 000 in size upward, the axis counts in units of 10 000, and the unit line changes
    // to match.
    const bool tenThousands = std::max(std::abs(lo), std::abs(hi)) >= 1e5;
    const double unit = tenThousands ? 1e4 : 1;
    lo /= unit;
    hi /= unit;
    // All-zero data would give a span of zero, so the axis becomes 0 to 1.
    if (hi - lo < 1e-9)
        hi = lo + 1;
    const double step = NiceStep(hi - lo, 5);
    // Example: lo 0 and hi 37 give step 10, so the axis runs from 0 to 40. The 1e-9 keeps an exact
    // multiple such as 40 from growing into the next step.
    const double axisLo = std::floor(lo / step + 1e-9) * step, axisHi = std::ceil(hi / step - 1e-9) * step;
    const int decimals = DecimalsOf(step);
    const QLocale locale(QLocale::Chinese, QLocale::China);
    QStringList ticks;
    double axisWidth = 0;
    // Stopping half a step past axisHi keeps floating-point drift from dropping the last tick.
    // Values close to zero print as plain 0, which avoids "-0".
    for (double v = axisLo; v <= axisHi + step / 2; v += step) {
        ticks.append(locale.toString(std::abs(v) < step / 1e6 ? 0.0 : v, 'f', decimals));
        axisWidth = std::max(axisWidth, lm.horizontalAdvance(ticks.last()));
    }
    const QString unitText = tenThousands ? QStringLiteral("单位：万元") : QStringLiteral("单位：元");
    out.text(QRectF(rect.left() + pad, y, lm.horizontalAdvance(unitText) + 1, lm.height()),
        Qt::AlignLeft | Qt::AlignVCenter, unitText, labelFont, Qt::darkGray);
    y += lm.height() * 1.2;

    // The category labels: level when they fit, slanted otherwise.
    const int n = int(chart.categories.size());
    const double plotLeft = rect.left() + pad + axisWidth + gap, plotRight = rect.right() - pad;
    const double slot = (plotRight - plotLeft) / n;
    double widest = 0;
    for (const QString& c : chart.categories)
        widest = std::max(widest, lm.horizontalAdvance(c));
    // Labels slant once the widest one fills more than 95% of a slot. Slanted room is about the
    // diagonal height (0.72 of the width) plus one line, but at most 35% of the height that is
    // left.
    const bool slanted = widest > slot * 0.95;
    const double labelRoom = slanted ? std::min(widest * 0.72 + lm.height(), (rect.bottom() - y) * 0.35) : lm.height();
    const double plotTop = y + lm.height() / 2, plotBottom = rect.bottom() - pad - labelRoom - gap;
    // When the plot would be less than two lines tall, nothing below the unit line is drawn.
    if (plotBottom - plotTop < lm.height() * 2) {
        if (painter)
            painter->restore();
        return; // no room for a plot
    }
    // yOf takes a value in raw units and divides by unit itself; axisLo..axisHi maps to
    // plotBottom..plotTop.
    auto yOf = [&](double v) { return plotBottom - (v / unit - axisLo) / (axisHi - axisLo) * (plotBottom - plotTop); };

    // Grid lines and tick labels.
    for (int i = 0; i < ticks.size(); ++i) {
        // Tick values are turned back into raw units because yOf divides again. The zero line is
        // drawn darker than the other grid lines.
        const double v = (axisLo + i * step) * unit;
        const double ty = yOf(v);
        if (painter) {
            const bool zero = std::abs(v) < step * unit / 1e6;
            painter->setPen(QPen(zero ? QColor(0x80, 0x80, 0x80) : QColor(0xE0, 0xE0, 0xE0), std::max(1.0, 0.02 * cm)));
            painter->drawLine(QPointF(plotLeft, ty), QPointF(plotRight, ty));
        }
        out.text(QRectF(rect.left() + pad, ty - lm.height() / 2, axisWidth, lm.height()),
            Qt::AlignRight | Qt::AlignVCenter, ticks.at(i), labelFont, Qt::darkGray);
    }

    // Bars side by side in 3/4 of each slot, lines through the slots' middles.
    QList<int> bars, lines;
    for (int i = 0; i < chart.series.size(); ++i)
        (chart.series.at(i).line ? lines : bars).append(i);
    // Example: 2 bar series and a 100 px slot give a 75 px group, 37.5 px per bar and 34.5 px
    // drawn, which leaves a gap between bars.
    const double groupWidth = slot * 0.75;
    const double barWidth = bars.isEmpty() ? 0 : groupWidth / bars.size();
    const double zeroY = yOf(0);
    for (int c = 0; c < n; ++c) {
        const double left = plotLeft + c * slot + (slot - groupWidth) / 2;
        for (int b = 0; b < bars.size(); ++b) {
            const double v = chart.series.at(bars.at(b)).values.value(c);
            const double top = yOf(v);
            // Bars grow from the zero line, so negative values hang below it; a zero-height bar is
            // not filled.
            const QRectF bar(left + b * barWidth, std::min(top, zeroY), barWidth * 0.92, std::abs(zeroY - top));
            if (painter && bar.height() > 0)
                painter->fillRect(bar, SeriesColor(bars.at(b)));
        }
    }
    // Lines have no text, so without a painter they are skipped. Each point sits at a slot's
    // centre and gets a filled dot.
    for (int i : lines) {
        if (!painter)
            break;
        QPainterPath path;
        for (int c = 0; c < n; ++c) {
            const QPointF at(plotLeft + (c + 0.5) * slot, yOf(chart.series.at(i).values.value(c)));
            if (c == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter->setPen(QPen(SeriesColor(i), std::max(1.5, 0.06 * cm)));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->setBrush(SeriesColor(i));
        const double r = std::max(2.0, 0.07 * cm);
        for (int c = 0; c < n; ++c)
            painter->drawEllipse(QPointF(plotLeft + (c + 0.5) * slot, yOf(chart.series.at(i).values.value(c))), r, r);
    }

    // The category labels under their slots.
    for (int c = 0; c < n; ++c) {
        const QString& label = chart.categories.at(c);
        const double mid = plotLeft + (c + 0.5) * slot;
        if (!slanted) {
            out.text(QRectF(mid - slot / 2, plotBottom + gap, slot, lm.height()), Qt::AlignCenter, label, labelFont);
            continue;
        }
        // The label length is sized so that, at 45°, its height fits in labelRoom; longer labels
        // are elided.
        const double room = (labelRoom - lm.height() / 2) / 0.72;
        const QString shown = lm.elidedText(label, Qt::ElideRight, room);
        // The sink gets an upright box to the left of the anchor, not the rotated one.
        if (sink)
            sink(QRectF(mid - room, plotBottom + gap, room, labelRoom), shown);
        if (painter) {
            painter->save();
            // The text is rotated about the point just below the slot's centre and right-aligned
            // there, so it rises toward that point.
            painter->translate(mid, plotBottom + gap);
            painter->rotate(-45);
            painter->setFont(labelFont);
            painter->setPen(Qt::black);
            painter->drawText(
                QRectF(-room, -lm.height() / 2, room, lm.height()), Qt::AlignRight | Qt::AlignVCenter, shown);
            painter->restore();
        }
    }
    if (painter)
        painter->restore();
}

QImage RenderChartImage(const ChartData& chart, double widthCm, double heightCm, double dpi)
{
    const double px = dpi / 2.54;
    // The pixel size is truncated from cm times px, with at least 1 pixel a side. The image
    // records its dpi, and it is filled with white because RGB32 content starts undefined.
    QImage image(std::max(1, int(widthCm * px)), std::max(1, int(heightCm * px)), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter p(&image);
    PaintChart(&p, QRectF(QPointF(0, 0), QSizeF(image.size())), dpi, chart);
    return image;
}

QByteArray ChartPng(const ChartData& chart, double widthCm, double heightCm, double dpi)
{
    QByteArray png;
    // The PNG is written into memory through a QBuffer wrapped around the returned array.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    RenderChartImage(chart, widthCm, heightCm, dpi).save(&buffer, "PNG");
    return png;
}

ChartView::ChartView(QWidget* parent)
    : QWidget(parent)
{
    // The widget is marked opaque because paintEvent fills the whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setChart(const ChartData& chart)
{
    m_chart = chart;
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The widget's logical dpi makes the chart's point sizes match the screen's.
    PaintChart(&p, QRectF(rect()), logicalDpiY(), m_chart);
}

} // namespace rpt
