// Preview, printing and the PDF export lay out the same pages: the real print
// preview's printer writes its pages to a PDF, whose pages are compared as
// images with the exported PDF of the same report and must keep inside the
// margins.
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

#include "PrintProbe.h"
#include "QtPrinting.h"
#include "ReportExport.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"

using namespace rpt;

namespace {

constexpr int kDpi = 50; // pages are compared as images at this resolution

struct PageCase {
    bool landscape;
    double left, top, right, bottom; // cm
};
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << (c.landscape ? "landscape" : "portrait") << " margins " << c.left << '/' << c.top << '/' << c.right << '/'
        << c.bottom;
}

class PreviewPages : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override
    {
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
        m_rows = SampleRows(45);
        BuildSampleLayout(m_report);
        m_source = SampleSource(m_rows);
        m_report.setDataSource(m_source.get());
        const PageCase& c = GetParam();
        PageSetup& page = m_report.page();
        page.landscape = c.landscape;
        page.leftMargin = c.left;
        page.topMargin = c.top;
        page.rightMargin = c.right;
        page.bottomMargin = c.bottom;
    }
    TestHome m_home;
    QTemporaryDir m_dir;
    Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<ReportDataSource> m_source;
};

TEST_P(PreviewPages, PreviewPrintsWhatThePdfExportWritesInsideTheMargins)
{
    QtPrintService service; // the real preview, whatever the suite installed
    SetPrintService(&service);
    const QString previewPdf = m_dir.filePath("preview.pdf"), exportPdf = m_dir.filePath("export.pdf");
    const bool shown = CapturePreviewPdf([&] { m_report.printPreview(); }, previewPdf);
    SetPrintService(nullptr);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(m_report.exportDirect(ExportType::Pdf, exportPdf));

    // The same sheets with the same pictures on them, everything inside the margins.
    const QList<QImage> previewPages = RasterizePdf(previewPdf, kDpi), exportPages = RasterizePdf(exportPdf, kDpi);
    ASSERT_EQ(previewPages.size(), m_report.paginate()->pageCount());
    const PageSetup& page = m_report.page();
    const QSizeF sheet = page.paperSizeCm();
    ExpectSameSheetsInsideMargins(previewPages, exportPages,
        QRectF(QPointF(page.leftMargin, page.topMargin),
            QPointF(sheet.width() - page.rightMargin, sheet.height() - page.bottomMargin)),
        kDpi);
    const PdfContent preview = ReadPdfWords(previewPdf);
    EXPECT_TRUE(preview.text(0).startsWith("收入明细表"));
    // The last column and the grand total are on paper.
    EXPECT_TRUE(preview.text(0).contains("贷方"));
    EXPECT_TRUE(preview.text(int(preview.pages.size()) - 1).contains("合计"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PreviewPages,
    ::testing::Values(PageCase {false, 2.0, 1.5, 2.0, 1.5}, PageCase {true, 3.0, 2.5, 1.0, 1.0},
        PageCase {false, 0.5, 0.5, 0.5, 0.5}),
    CaseIndexName());

// A printer left in margins-only mode (a page-setup dialog can do that) still
// gets the page where it belongs: its painter starts at the margins' corner.
TEST(PrinterPages, MarginsOnlyPrinterGetsTheSameSheet)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    TestHome home;
    QTemporaryDir dir;
    Report report;
    const QList<SampleRow> rows = SampleRows(5);
    BuildSampleLayout(report);
    auto source = SampleSource(rows);
    report.setDataSource(source.get());
    auto pages = report.paginate();
    ASSERT_TRUE(pages);

    QList<QImage> read[2];
    for (int fullPage = 0; fullPage < 2; ++fullPage) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("p%1.pdf").arg(fullPage));
        printer.setOutputFileName(file);
        PreparePrinter(printer, *pages);
        EXPECT_TRUE(printer.fullPage());
        printer.setFullPage(fullPage == 1);
        ASSERT_TRUE(PaintOnPrinter(*pages, printer));
        read[fullPage] = RasterizePdf(file, kDpi);
    }
    ASSERT_EQ(read[0].size(), 1);
    ASSERT_EQ(read[1].size(), 1);
    EXPECT_FALSE(InkBox(read[0][0]).isEmpty());
    EXPECT_LT(ImageDifference(read[0][0], read[1][0]), 0.005);
}

} // namespace
