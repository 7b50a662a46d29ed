#pragma once
// A chart of a report's figures: categories along the bottom, one bar (or a
// line) per series over each, with value axis, legend and title. The same
// painting serves the screen pane beside a report, its printed pages, PDF and
// image exports, and the picture put into spreadsheet and HTML exports, so all
// of them show one chart. Values are yuan as doubles: a chart is read by eye,
// the exact amounts stay in the table.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPainter;

namespace rpt {

struct ChartSeries {
    QString name;
    QList<double> values; // one per category
    bool line = false; // drawn as a line over the bars
};

struct ChartData {
    QString title;
    QStringList categories;
    QList<ChartSeries> series;

    bool isEmpty() const { return categories.isEmpty() || series.isEmpty(); }
};

// Keeps the `keep` categories of the largest magnitude (over all series) in
// their order and sums the rest into one category `restName` at the end, so a
// chart of many categories stays readable.
ChartData KeepLargestCategories(const ChartData& chart, int keep, const QString& restName);

// A texts' sink: what the chart writes and where (device units), for tests and
// text extraction of pages.
using ChartTextSink = std::function<void(const QRectF& rect, const QString& text)>;

// Paints `chart` into `rect` (device units of `painter`, `dpi` of the device).
// With no painter only the texts are reported to `sink`.
void PaintChart(
    QPainter* painter, const QRectF& rect, double dpi, const ChartData& chart, const ChartTextSink& sink = {});

// The chart as a picture of the given size in centimetres, at `dpi`.
QImage RenderChartImage(const ChartData& chart, double widthCm, double heightCm, double dpi);
QByteArray ChartPng(const ChartData& chart, double widthCm, double heightCm, double dpi = 150);

// The screen pane.
class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent = nullptr);
    void setChart(const ChartData& chart);
    const ChartData& chart() const { return m_chart; }
    QSize sizeHint() const override { return {420, 320}; }
    QSize minimumSizeHint() const override { return {200, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartData m_chart;
};

} // namespace rpt
