#pragma once
// The generated report cut into pages: which rows go on which page, how a grid
// wider than the page is adapted (discard, wrap, shrink, continue on further
// pages, with or without the locked columns), and the painting of one page at
// any resolution (preview, printer, PDF, images). Pages are painted on demand,
// so a report of many thousand rows keeps only its page breaks in memory.
#include <QImage>
#include <QList>
#include <QRectF>

#include "PrintSeam.h"

namespace rpt {

class Report;
class ReportSection;
class ReportControl;
class GridColumn;
struct BandRow;

class ReportPages : public PrintDocument {
public:
    explicit ReportPages(const Report& report);

    QString title() const override;
    int pageCount() const override { return int(m_pages.size()) * int(m_slices.size()); }
    QPageLayout pageLayout() const override;
    void paintPage(int index, QPainter& painter, const QRectF& paperRect, double dpi) const override;
    QImage renderPage(int index, double dpi) const { return RenderPageImage(*this, index, dpi); }

    // Paints a report header or footer outside the pages (the screen viewer):
    // `origin` in device pixels, `widthCm` the width centred boxes centre in.
    static void paintSection(QPainter& painter, const Report& report, const ReportSection& section,
        const QPointF& origin, double dpi, double widthCm, int record);

    // What a page holds, for checks and exports: the texts in drawing order
    // with their boxes in centimetres from the top left of the paper.
    struct DrawnText {
        QRectF rect;
        QString text;
    };
    QList<DrawnText> pageTexts(int index) const;
    QStringList pageTextList(int index) const;

    // Layout facts.
    struct PlacedColumn {
        const GridColumn* column = nullptr;
        double x = 0, width = 0; // cm from the left margin
        int line = 0; // wrap method: the line of the row it is printed on
    };
    int sliceCount() const { return int(m_slices.size()); }
    QList<PlacedColumn> columnsOfPage(int index) const;
    double fontScale() const { return m_fontScale; }
    // First and past-the-end generated row of a page.
    QPair<int, int> rowRange(int index) const;

private:
    struct Slice {
        QList<PlacedColumn> columns;
        int lines = 1;
        double width = 0;
    };
    struct Page {
        int firstRow = 0, endRow = 0;
        bool first = false;
        bool footers = false;
    };
    struct Canvas;

    void layoutColumns();
    void paginate();
    double rowHeight(const BandRow& row) const;
    double headersHeight(bool firstPage) const;
    double footersHeight(bool lastPage) const;
    bool sectionHasAlignedBoxes(const ReportSection& s) const;
    void drawPage(int index, Canvas& canvas) const;
    void drawSection(Canvas& canvas, const ReportSection& section, double y, const Slice& slice, int record, int pageNo,
        bool scaleFonts) const;
    void drawControl(Canvas& canvas, const ReportControl& c, const ReportSection& section, double y, const Slice& slice,
        const QString& text, bool scaleFonts, double lineHeight) const;
    double drawGridTitle(Canvas& canvas, const Slice& slice, double y) const;
    void drawRecord(Canvas& canvas, const Slice& slice, int record, double y, int ordinal) const;
    void drawBand(Canvas& canvas, const Slice& slice, const BandRow& row, double y, int pageNo) const;

    const Report& m_report;
    QList<Slice> m_slices;
    QList<Page> m_pages;
    double m_fontScale = 1.0;
    double m_bodyHeight = 0; // content height less page header and footer
};

} // namespace rpt
