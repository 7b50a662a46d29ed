#pragma once
// Preview and printing with QPrintPreviewDialog and QPrinter.
#include "PrintSeam.h"

class QPrinter;

// What preview and printing do to a printer: give it the document's page layout
// (full page) and name, then paint its pages, honouring the printer's page range.
void PreparePrinter(QPrinter& printer, const PrintDocument& doc);
bool PaintOnPrinter(const PrintDocument& doc, QPrinter& printer);

// The real dialogs and printers. The designer is a window of the program that
// registers itself here when its subsystem is linked in.
class QtPrintService : public PrintService {
public:
    using DesignerLauncher = std::function<bool(const QString& file, std::function<void()> saved)>;
    static void setDesignerLauncher(DesignerLauncher launcher);

    bool preview(const PrintDocument& doc, QWidget* parent) override;
    bool print(const PrintDocument& doc, const PrintOptions& options) override;
    bool hasPrinter() const override;
    bool openDesigner(const QString& templateFile, std::function<void()> saved) override;
};
