#pragma once
// The road every preview, print job and template-designer start takes. The
// widget layer installs QtPrintService (QtPrinting.h); tests install
// a CapturingPrintService that records the jobs and can render their pages, so
// nothing needs a printer or a dialog.
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// Pages ready to be painted: what a report hands to preview and print.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    virtual QString title() const = 0;
    virtual int pageCount() const = 0;
    // Paper size, orientation and margins; every page has the same layout.
    virtual QPageLayout pageLayout() const = 0;
    // Paints page `index` (0-based). `paperRect` is the whole sheet in the
    // painter's device coordinates; `dpi` its resolution.
    virtual void paintPage(int index, QPainter& painter, const QRectF& paperRect, double dpi) const = 0;
};

// Renders one page of a document into an image (white background).
QImage RenderPageImage(const PrintDocument& doc, int index, double dpi);

// Printers and PDF writers get the same pages the same way: the device takes
// the document's page layout in full-page mode (the document places its content
// inside the margins itself), then pages `first` to `last` (1-based, inclusive)
// are painted with the sheet at the device's own resolution. A device whose
// layout was changed back to margins-only mode still gets the pages where they
// belong. False when the device cannot be painted on.
void SetDocumentLayout(QPagedPaintDevice& device, const PrintDocument& doc);
bool PaintDocumentPages(const PrintDocument& doc, QPagedPaintDevice& device, int first, int last);

struct PrintOptions {
    QString printerName; // empty: the system's default printer
    int copies = 1;
    int fromPage = 0; // 1-based range; 0 = all pages
    int toPage = 0;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // Modal preview; returns false when the preview could not be shown.
    virtual bool preview(const PrintDocument& doc, QWidget* parent) = 0;
    // Prints without a print dialog; false (after telling the user) on failure.
    virtual bool print(const PrintDocument& doc, const PrintOptions& options) = 0;
    // Whether there is a printer to print on; without one a window can offer
    // a PDF file instead of a refusal.
    virtual bool hasPrinter() const { return true; }
    // Opens the template designer on a file; `saved` runs each time the
    // designer has written the file back. False when no designer is available.
    virtual bool openDesigner(const QString& templateFile, std::function<void()> saved) = 0;
};

// The installed service, else the default one (the Qt printers once the widget
// layer has installed them), else one that can neither preview nor print.
PrintService& Printing();
// Installs a service (not owned); nullptr restores the default.
void SetPrintService(PrintService* service);
// The service used when none is installed (not owned).
void SetDefaultPrintService(PrintService* service);

// Records previews, print jobs and designer starts; installs itself while alive.
class CapturingPrintService : public PrintService {
public:
    struct Job {
        bool preview = false;
        QString title;
        int pageCount = 0;
        QPageLayout layout;
        PrintOptions options;
        QList<QImage> pages; // filled when renderDpi > 0
    };

    CapturingPrintService();
    ~CapturingPrintService() override;

    bool preview(const PrintDocument& doc, QWidget* parent) override;
    bool print(const PrintDocument& doc, const PrintOptions& options) override;
    bool openDesigner(const QString& templateFile, std::function<void()> saved) override;
    bool hasPrinter() const override { return printerAvailable; }

    double renderDpi = 0; // > 0: render every page of each job at this resolution
    bool result = true; // what preview/print/openDesigner answer
    bool printerAvailable = true; // what hasPrinter answers
    QList<Job> jobs;
    QStringList designerFiles;
    std::function<void()> lastDesignerSaved; // call to simulate "the designer saved"

private:
    Job capture(const PrintDocument& doc, bool preview) const;
    PrintService* m_previous = nullptr;
};
