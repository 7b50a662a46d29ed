#pragma once
// The designer's page: the paper at the chosen zoom with its margins and its
// bands one under the other, each under a caption strip, the boxes in their
// places and the detail grid's title and content rows. The mouse chooses,
// places, moves and resizes; the arrow keys move (with Shift: resize) the
// chosen boxes by one grid step; Delete removes them. Fields dragged in from
// the field list become field boxes, or columns when dropped on the grid.
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "TemplateDesigner.h"

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(TemplateDesigner* designer);

    // Recomputes the band positions and the widget's size (after edits and zooms).
    void relayout();

    // Where things are, in widget pixels at the current zoom.
    QRect bandArea(int band) const;
    QRect bandCaption(int band) const;
    QRect boxRect(const BoxRef& ref) const;
    QRect columnRect(int column) const;
    // A widget point inside `band` at `posCm` from its top-left corner.
    QPoint pointInBand(int band, QPointF posCm) const;
    // Centimetres per widget pixel at the current zoom.
    double cmPerPixel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct BandGeometry {
        QRectF caption, area; // unzoomed pixels
    };
    // Layout boxes in centimetres within their band (centred boxes and boxes
    // aligned to a grid column take their place from the page or the column).
    QRectF boxCm(const rpt::ReportControl& c) const;
    QRectF columnCm(int column) const;
    double columnLeftCm(const QString& name) const;
    QPointF toUnzoomed(const QPoint& p) const;
    QPointF cmInBand(int band, const QPointF& unzoomed) const;
    int bandAt(const QPointF& unzoomed, bool* caption = nullptr) const;
    BoxRef boxAt(const QPointF& unzoomed) const;
    int columnAt(const QPointF& unzoomed, bool* onEdge = nullptr) const;
    bool onResizeHandle(const QPointF& unzoomed) const;
    QString designText(const rpt::ReportControl& c) const;
    void paintBox(QPainter& p, const rpt::ReportControl& c, const rpt::ReportSection& section, const QRectF& r) const;
    void paintGrid(QPainter& p, const QRectF& area) const;

    TemplateDesigner* m_d;
    QList<BandGeometry> m_geometry;
    QRectF m_paper; // unzoomed pixels
    QRectF m_content; // the paper less its margins (its left and width)

    enum class Drag { None, Move, Resize, ColumnWidth };
    Drag m_drag = Drag::None;
    QPointF m_dragStart; // unzoomed
    QByteArray m_before;
    DesignSelection m_selectionBefore;
    QList<QRectF> m_startRects; // cm, of the selected boxes
    double m_startWidth = 0; // column width at the start
};
