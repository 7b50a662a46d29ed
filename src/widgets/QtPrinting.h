#pragma once
// Preview and printing with QPrintPreviewDialog and QPrinter.
#include "PrintSeam.h"

// The real dialogs and printers. The designer is a window of the program that
// registers itself here when its subsystem is linked in.
class QtPrintService : public PrintService {
public:
    using DesignerLauncher = std::function<bool(const QString& file, std::function<void()> saved)>;
    static void setDesignerLauncher(DesignerLauncher launcher);

    bool preview(const PrintDocument& doc, QWidget* parent) override;
    bool print(const PrintDocument& doc, const PrintOptions& options) override;
    bool openDesigner(const QString& templateFile, std::function<void()> saved) override;
};
