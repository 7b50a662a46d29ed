/*
 * Renders a document's pages to images or to a paged device, and picks the print service the
 * program uses: an override set by SetPrintService wins, then the default, else a service that
 * refuses everything. CapturingPrintService makes itself the override when built and puts back the
 * one before it when destroyed, so nested captures must end in reverse order. It records each
 * preview, print and designer request instead of acting, and answers with its result field.
 */
#include "PrintSeam.h"

#include <QPagedPaintDevice>
#include <QPainter>

QImage RenderPageImage(const PrintDocument& doc, int index, double dpi)
{
    const QPageLayout layout = doc.pageLayout();
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    // Millimetres to pixels at the given dpi; an A4 width of 210 mm at 96 dpi gives 210 / 25.4 *
    // 96 ≈ 793.7, rounded to 794.
    const QSize px(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi));
    QImage image(px, QImage::Format_RGB32);
    // Dots per inch to dots per metre: 96 dpi gives 96 / 0.0254 ≈ 3779.5, so 3780.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A new QImage's pixels are uninitialised, so each page starts from white.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    doc.paintPage(index, painter, QRectF(QPointF(0, 0), QSizeF(px)), dpi);
    painter.end();
    return image;
}

void SetDocumentLayout(QPagedPaintDevice& device, const PrintDocument& doc)
{
    QPageLayout layout = doc.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

bool PaintDocumentPages(const PrintDocument& doc, QPagedPaintDevice& device, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the corner of the device's paint rectangle: the
    // sheet's corner in full-page mode, the margins' corner otherwise. The sheet
    // is placed relative to it, so margins are never added twice.
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = QRectF(layout.fullRectPixels(dpi)).translated(-layout.paintRectPixels(dpi).topLeft());
    // Pages here are 1-based and clamped to the document; an empty range paints nothing, but the
    // painter still begins and ends.
    first = qMax(1, first);
    last = qMin(last, doc.pageCount());
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already opened the first page, so a new page is added only between
        // pages.
        if (page > first)
            device.newPage();
        // Saving and restoring keeps one page's painter state from reaching the next.
        painter.save();
        doc.paintPage(page - 1, painter, paper, dpi);
        painter.restore();
    }
    return painter.end();
}

namespace {
PrintService* g_override = nullptr;
PrintService* g_default = nullptr;

// Without the widget layer there is no printer and no preview window.
class NoPrinterService : public PrintService {
public:
    bool preview(const PrintDocument&, QWidget*) override { return false; }
    bool print(const PrintDocument&, const PrintOptions&) override { return false; }
    bool openDesigner(const QString&, std::function<void()>) override { return false; }
};
} // namespace

PrintService& Printing()
{
    static NoPrinterService none;
    if (g_override)
        return *g_override;
    return g_default ? *g_default : static_cast<PrintService&>(none);
}

void SetDefaultPrintService(PrintService* service)
{
    g_default = service;
}

void SetPrintService(PrintService* service)
{
    g_override = service;
}

CapturingPrintService::CapturingPrintService()
    : m_previous(g_override)
{
    SetPrintService(this);
}

CapturingPrintService::~CapturingPrintService()
{
    SetPrintService(m_previous);
}

CapturingPrintService::Job CapturingPrintService::capture(const PrintDocument& doc, bool preview) const
{
    Job job;
    job.preview = preview;
    job.title = doc.title();
    job.pageCount = doc.pageCount();
    job.layout = doc.pageLayout();
    // A renderDpi of zero or less records only the title, page count and layout.
    if (renderDpi > 0) {
        for (int i = 0; i < job.pageCount; ++i)
            job.pages.append(RenderPageImage(doc, i, renderDpi));
    }
    return job;
}

bool CapturingPrintService::preview(const PrintDocument& doc, QWidget*)
{
    jobs.append(capture(doc, true));
    return result;
}

bool CapturingPrintService::print(const PrintDocument& doc, const PrintOptions& options)
{
    Job job = capture(doc, false);
    job.options = options;
    jobs.append(job);
    return result;
}

bool CapturingPrintService::openDesigner(const QString& templateFile, std::function<void()> saved)
{
    designerFiles.append(templateFile);
    // Only the most recent designer's callback is kept.
    lastDesignerSaved = std::move(saved);
    return result;
}
