/*
 * Reads what a PDF holds through poppler's command-line tools: pdftotext lists its words with
 * their boxes, and pdftoppm renders its pages as grey images. ImageDifference and InkBox compare
 * and measure those images byte by byte. CapturePreviewPdf uses a ModalDriver to catch the print
 * preview that the caller opens, points the preview's printer at a PDF file and prints to it, then
 * closes the preview. A test rasterizes that file and an exported one with RasterizePdf and checks
 * them against each other with ExpectSameSheetsInsideMargins.
 */
#include "PrintProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

#include "ModalDriver.h"

QString PdfContent::text(int page) const
{
    QStringList parts;
    // Words keep the order of `words`, so the page's text follows pdftotext's reading order; a
    // page with no words gives an empty string.
    for (const PdfWord& w : words) {
        if (w.page == page)
            parts << w.text;
    }
    return parts.join(' ');
}

bool HasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

PdfContent ReadPdfWords(const QString& pdf)
{
    PdfContent out;
    QProcess p;
    // With -bbox, pdftotext writes an HTML listing with a <page width height> element per page and
    // a <word xMin yMin xMax yMax> element per word; "-" sends it to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A failed start, a run past 60 seconds or a nonzero exit all return the empty content.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    // Whatever comes before the first page lands in pages[0], so the loop starts at 1 and puts
    // back the "<page " that the split removed, which pageRe needs in order to match.
    const QStringList pages = html.split(QStringLiteral("<page "));
    for (int i = 1; i < pages.size(); ++i) {
        const QString page = QStringLiteral("<page ") + pages[i];
        const auto size = pageRe.match(page);
        if (!size.hasMatch())
            continue;
        // Counting only the pages accepted so far means a page whose header does not match is
        // dropped along with its words, and the page numbers stay contiguous.
        const int index = int(out.pages.size());
        out.pages << QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
        for (auto it = wordRe.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            PdfWord w;
            w.page = index;
            w.box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            // "&amp;" is decoded last so that "&amp;lt;" becomes the literal "&lt;" and not "<".
            w.text = m.captured(5)
                         .replace(QLatin1String("&lt;"), QLatin1String("<"))
                         .replace(QLatin1String("&gt;"), QLatin1String(">"))
                         .replace(QLatin1String("&quot;"), QLatin1String("\""))
                         .replace(QLatin1String("&amp;"), QLatin1String("&"));
            out.words << w;
        }
    }
    return out;
}

QList<QImage> RasterizePdf(const QString& pdf, int dpi)
{
    QList<QImage> pages;
    QTemporaryDir dir;
    QProcess p;
    // The images go into a temporary directory under the prefix "page", and the directory is
    // deleted when the function returns.
    p.start(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
            dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return pages;
    // Every image is loaded into memory before `dir` is destroyed, and the files are read in name
    // order.
    for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pages << QImage(dir.filePath(f)).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

double ImageDifference(const QImage& a, const QImage& b)
{
    // Two null images have equal sizes, so the null check is what makes them return 1.
    if (a.size() != b.size() || a.isNull())
        return 1;
    // Both dimensions are divided by three; for example, 2480×3508 becomes 826×1169, so smooth
    // scaling averages each spot over about 3×3 pixels.
    const QSize spots = a.size() / 3;
    // The image is turned grey before scaling so the averaging happens on grey values, and the
    // second conversion makes each row one byte per pixel for the loop.
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8)
                          .scaled(spots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8)
                          .scaled(spots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_Grayscale8);
    qint64 differing = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar* ra = ga.constScanLine(y);
        const uchar* rb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x) {
            // The threshold of 48 is out of 255; for example, spots of 200 and 150 differ by 50
            // and count.
            if (std::abs(int(ra[x]) - int(rb[x])) > 48)
                ++differing;
        }
    }
    // For example, 5000 differing spots out of 826×1169 = 965594 give about 0.0052, just over the
    // 0.005 limit used below.
    return double(differing) / (double(ga.width()) * ga.height());
}

QRect InkBox(const QImage& image)
{
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    // Starting at the opposite edges lets the first dark pixel set all four bounds; `right` stays
    // -1 only when no pixel is dark.
    int left = g.width(), top = g.height(), right = -1, bottom = -1;
    for (int y = 0; y < g.height(); ++y) {
        const uchar* row = g.constScanLine(y);
        for (int x = 0; x < g.width(); ++x) {
            if (row[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A QRect built from two points includes both corners, so a single dark pixel at (10,20) gives
    // a 1×1 box.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool CapturePreviewPdf(const std::function<void()>& openPreview, const QString& pdf, QImage* dialogShot)
{
    bool seen = false;
    ModalDriver driver;
    // The handler captures locals by reference; this holds because it runs inside the preview's
    // own exec loop, before openPreview returns.
    driver.then([&](QDialog* d) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(d);
        auto* view = d->findChild<QPrintPreviewWidget*>();
        // Any other modal dialog that comes first uses up this handler and is rejected, which
        // leaves `seen` false.
        if (!dialog || !view) {
            d->reject();
            return;
        }
        seen = true;
        if (dialogShot) {
            // processEvents lets the new size and fitInView lay out and repaint before the window
            // is grabbed.
            d->resize(900, 1000);
            view->fitInView();
            QApplication::processEvents();
            *dialogShot = d->grab().toImage();
        }
        // The printer the preview painted on, asked to write a file instead of a
        // sheet: what its print button would put on paper.
        QPrinter* printer = dialog->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        // The preview's pages are painted again, this time onto the printer that now writes to
        // `pdf`.
        view->print();
        // Rejecting the dialog ends its exec so that openPreview can return.
        d->reject();
    });
    openPreview();
    // This is also false when a further modal dialog appeared and found no handler.
    return seen && driver.unexpected.isEmpty();
}

void ExpectSameSheetsInsideMargins(
    const QList<QImage>& preview, const QList<QImage>& exported, const QRectF& printableCm, int dpi)
{
    // On failure, ASSERT_* returns from this function, so the loop below never indexes past either
    // list.
    ASSERT_FALSE(preview.isEmpty());
    ASSERT_EQ(preview.size(), exported.size());
    const double dotsPerCm = dpi / 2.54;
    // Centimetres become pixels; for example, at 150 dpi there are about 59.06 dots per cm, so 2
    // cm becomes 118.1 px.
    const QRectF margins(printableCm.topLeft() * dotsPerCm, printableCm.bottomRight() * dotsPerCm);
    for (int p = 0; p < preview.size(); ++p) {
        EXPECT_LT(ImageDifference(preview[p], exported[p]), 0.005) << "page " << p + 1;
        const QRect ink = InkBox(preview[p]);
        // The margins are allowed 2 pixels of slack on each side.
        EXPECT_TRUE(margins.adjusted(-2, -2, 2, 2).contains(QRectF(ink)))
            << "page " << p + 1 << ": printed from " << ink.left() << ',' << ink.top() << " to " << ink.right() << ','
            << ink.bottom() << " px at " << dpi << " dpi";
    }
}
