#include "QtPrinting.h"

#include <QPainter>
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

// Paints the pages of `doc` onto a printer that was given the document's page
// layout and full-page mode; honours the printer's page range.
bool paintOnPrinter(const PrintDocument& doc, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    int first = 1, last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double dpi = printer.resolution();
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        painter.save();
        doc.paintPage(page - 1, painter, QRectF(0, 0, paper.width(), paper.height()), dpi);
        painter.restore();
    }
    painter.end();
    return true;
}

void preparePrinter(QPrinter& printer, const PrintDocument& doc)
{
    printer.setFullPage(true);
    printer.setPageLayout(doc.pageLayout());
    printer.setDocName(doc.title());
}
} // namespace

void QtPrintService::setDesignerLauncher(DesignerLauncher launcher)
{
    designerLauncher() = std::move(launcher);
}

bool QtPrintService::preview(const PrintDocument& doc, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, doc);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(doc.title().isEmpty() ? QStringLiteral("打印预览") : doc.title());
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter* p) { paintOnPrinter(doc, *p); });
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
    preparePrinter(printer, doc);
    printer.setCopyCount(qMax(1, options.copies));
    if (options.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(options.fromPage, options.toPage > 0 ? options.toPage : doc.pageCount());
    }
    if (!paintOnPrinter(doc, printer)) {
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

