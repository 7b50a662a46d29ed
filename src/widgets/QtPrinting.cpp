/*
 * Sends a PrintDocument to Qt printers: a preview dialog, a direct print with options and a page
 * range, and the opening of a template in a designer. Preview and print both prepare the printer
 * with PreparePrinter and paint through PaintOnPrinter. The designer is a registered launcher when
 * one is set; otherwise it is the desktop's program for the file, watched for saves.
 */
#include "QtPrinting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "Desktop.h"
#include "Prompt.h"

namespace {
QtPrintService::DesignerLauncher& designerLauncher()
{
    // Function-local static, empty until setDesignerLauncher is called; openDesigner checks it on
    // every call.
    static QtPrintService::DesignerLauncher launcher;
    return launcher;
}

// Until the program's own designer registers, a template goes to the program
// the desktop opens ".grf" files with; each time that program writes the file
// back, `saved` runs. Editors that save by replacing the file drop the watch,
// so it is taken up again after every change.
class DesktopDesigner : public QObject {
public:
    DesktopDesigner()
        : QObject(QCoreApplication::instance())
    {
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
            if (QFileInfo::exists(path) && !m_watcher.files().contains(path))
                m_watcher.addPath(path);
            // A change that deleted the file runs no callback.
            if (QFileInfo::exists(path) && m_saved.contains(path))
                m_saved.value(path)();
        });
    }
    bool open(const QString& file, std::function<void()> saved)
    {
        // The callback is stored only when the desktop opened the file; opening the same file
        // again replaces its callback.
        if (!OpenDocument(file))
            return false;
        m_saved.insert(file, std::move(saved));
        if (!m_watcher.files().contains(file))
            m_watcher.addPath(file);
        return true;
    }

private:
    QFileSystemWatcher m_watcher;
    QHash<QString, std::function<void()>> m_saved;
};

void tell(const QString& text)
{
    // A warning box with only an Ok button.
    PromptMessage(MsgIcon::Warning, text, QStringLiteral("提示"), {MsgButton::Ok});
}

} // namespace

bool PaintOnPrinter(const PrintDocument& doc, QPrinter& printer)
{
    // Without a page range every page prints. With fromPage 3 and toPage 0 on a 10-page document,
    // pages 3 to 10 print; toPage 20 is clamped to 10.
    int first = 1, last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    return PaintDocumentPages(doc, printer, first, last);
}

void PreparePrinter(QPrinter& printer, const PrintDocument& doc)
{
    // A page layout carries its own mode: setting the layout alone would put the
    // printer back into margins-only mode.
    SetDocumentLayout(printer, doc);
    printer.setFullPage(true);
    printer.setDocName(doc.title());
}

void QtPrintService::setDesignerLauncher(DesignerLauncher launcher)
{
    designerLauncher() = std::move(launcher);
}

bool QtPrintService::preview(const PrintDocument& doc, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, doc);
    // The dialog emits paintRequested each time it redraws. Capturing doc by reference holds
    // because exec() blocks until the dialog closes.
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(doc.title().isEmpty() ? QStringLiteral("打印预览") : doc.title());
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter* p) { PaintOnPrinter(doc, *p); });
    dialog.exec();
    // Reports success however the preview was closed.
    return true;
}

bool QtPrintService::hasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool QtPrintService::print(const PrintDocument& doc, const PrintOptions& options)
{
    if (!hasPrinter()) {
        tell(QStringLiteral("没有可用的打印机，不能打印。"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    // An empty name keeps the system's default printer.
    if (!options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    if (!printer.isValid()) {
        tell(QStringLiteral("打印机“%1”不可用，不能打印。").arg(options.printerName));
        return false;
    }
    PreparePrinter(printer, doc);
    // A copy count below 1 prints one copy.
    printer.setCopyCount(qMax(1, options.copies));
    if (options.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // A toPage of 0 means up to the last page.
        printer.setFromTo(options.fromPage, options.toPage > 0 ? options.toPage : doc.pageCount());
    }
    if (!PaintOnPrinter(doc, printer)) {
        tell(QStringLiteral("打印失败，请检查打印机设置。"));
        return false;
    }
    return true;
}

bool QtPrintService::openDesigner(const QString& templateFile, std::function<void()> saved)
{
    if (!designerLauncher()) {
        // The desktop designer is created once, on the first call made without a launcher, and is
        // reused by later calls that have none.
        static DesktopDesigner* desktop = new DesktopDesigner;
        return desktop->open(templateFile, std::move(saved));
    }
    return designerLauncher()(templateFile, std::move(saved));
}

