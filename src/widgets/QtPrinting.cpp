#include "QtPrinting.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "Prompt.h"

namespace {
QtPrintService::DesignerLauncher& designerLauncher()
{
    static QtPrintService::DesignerLauncher launcher;
    return launcher;
}

void tell(const QString& text)
{
    PromptMessage(MsgIcon::Warning, text, QStringLiteral("提示"), {MsgButton::Ok});
}

} // namespace

bool PaintOnPrinter(const PrintDocument& doc, QPrinter& printer)
{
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
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(doc.title().isEmpty() ? QStringLiteral("打印预览") : doc.title());
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter* p) { PaintOnPrinter(doc, *p); });
    dialog.exec();
    return true;
}

bool QtPrintService::print(const PrintDocument& doc, const PrintOptions& options)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        tell(QStringLiteral("没有可用的打印机，不能打印。"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    if (!printer.isValid()) {
        tell(QStringLiteral("打印机“%1”不可用，不能打印。").arg(options.printerName));
        return false;
    }
    PreparePrinter(printer, doc);
    printer.setCopyCount(qMax(1, options.copies));
    if (options.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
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
    if (!designerLauncher())
        return false;
    return designerLauncher()(templateFile, std::move(saved));
}

