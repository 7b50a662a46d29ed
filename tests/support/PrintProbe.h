#pragma once
// Reading what the program puts on paper: the pages the real print preview
// would print, written to a PDF by the preview's own printer, and the words of
// a PDF with their boxes (poppler's pdftotext), so a test can compare the
// preview with an exported PDF and find text outside the sheet.
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QImage;

struct PdfWord {
    int page = 0; // 0-based
    QRectF box; // points from the top left of the page
    QString text;
};

struct PdfContent {
    QList<QSizeF> pages; // page sizes in points
    QList<PdfWord> words; // in reading order
    QString text(int page) const; // the page's words joined by spaces
};

// True when poppler's command-line tools are installed.
bool HasPoppler();
// The words of a PDF; empty when it cannot be read. Text cut off by a cell is
// left out; how words are grouped and ordered is poppler's guess, so compare
// the words of two files by looking, not by their order.
PdfContent ReadPdfWords(const QString& pdf);
// The pages of a PDF as grey images at `dpi`; empty when it cannot be read.
QList<QImage> RasterizePdf(const QString& pdf, int dpi);
// How far two page images differ: the share (0..1) of spots (3 × 3 pixels
// averaged, so that text smoothed at different printer resolutions still
// agrees) whose grey differs by more than a fifth of the range; 1 when the
// sizes differ. Pages shifted by a few millimetres differ by a tenth or more.
double ImageDifference(const QImage& a, const QImage& b);
// The bounding box of everything printed darker than mid-grey (empty when blank).
QRect InkBox(const QImage& image);

// The preview's pages against the export's, as images at `dpi`: the same
// number, each the same picture, and all ink inside `printableCm` (the sheet
// less its margins, in centimetres from the sheet's top left).
void ExpectSameSheetsInsideMargins(
    const QList<QImage>& preview, const QList<QImage>& exported, const QRectF& printableCm, int dpi);

// Runs `openPreview`, which opens the print preview through the installed
// print service (the real Qt one). While the preview is up, its printer writes
// the pages to `pdf` as the preview's print button does, `dialogShot` (when
// given) receives an image of the preview window, and the preview is closed.
// False when no preview window appeared.
bool CapturePreviewPdf(const std::function<void()>& openPreview, const QString& pdf, QImage* dialogShot = nullptr);
