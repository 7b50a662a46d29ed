#pragma once
// Writing a generated report to files: Excel (.xlsx through libxlsxwriter, with
// numbers, amounts and dates typed and title groups merged), PDF (the printed
// pages, fonts embedded), HTML, CSV (UTF-8 with BOM), plain text and PNG
// images of the pages.
#include <QString>

#include "ReportTypes.h"

namespace rpt {

class Report;
struct ExportOption;

// The Excel part of an export option.
struct ExcelOption {
    explicit ExcelOption(ExportOption* owner)
        : m_owner(owner)
    {
    }
    int exportPageHeaderFooter = 1; // page header and footer texts become the sheet's header and footer
    int exportPageBreak = 1; // page breaks where the printed pages break
    int onlyExportDetailGrid = 0; // leave out the report header and footer lines
    int onlyExportPureText = 0; // every cell as text instead of numbers and dates
    QString sheetName; // empty: the report's title (or "Sheet1")
    // The yes/no question before an Excel export: asks where to write the file
    // (starting from the option's file name) and answers whether one was chosen.
    bool showOptionDialog();

private:
    ExportOption* m_owner;
};

struct ExportOption {
    explicit ExportOption(ExportType t)
        : type(t)
        , excel(this)
    {
    }
    ExportOption(const ExportOption&) = delete;
    ExportOption& operator=(const ExportOption&) = delete;
    ExportType type;
    QString fileName; // empty: running asks for one
    QString defaultFileName; // where the file dialog starts
    bool fileChosen = false; // the file name came from the file dialog
    bool openAfterExport = false;
    bool overwritePrompt = true;
    double imageDpi = 150; // PNG pages
    ExcelOption excel;
};

// The save dialog's caption, filter and suffix for a type.
QString exportCaption(ExportType type);
QString exportFilter(ExportType type);
QString exportSuffix(ExportType type);
bool isKnownExportType(int code);

// Asks for a file name through the prompt service (empty when cancelled).
QString askExportFileName(ExportType type, const QString& initialPath, bool overwritePrompt);

// Writes the (generated) report; on failure `error` says why.
bool writeExport(Report& report, const ExportOption& option, const QString& path, QString* error);

// The files an image export writes: the name itself for one page, otherwise
// "<name>_<n>.png" for page n.
QStringList imageExportFiles(const QString& path, int pageCount);

} // namespace rpt
