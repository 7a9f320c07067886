/*
 * Shows a PDF file as a print object that fills its parent page. SetSource opens the file through
 * Poppler, and SetPageRange stores a range; both then select the first listed page. Pages lists
 * the pages from the range, or every page of the document. PaintToCanvas draws a design-time
 * preview of the current page with a summary of the file, the range and the page size below it.
 */
#include "topic/QZMergePDF.h"

#include "core/uQZCommonText.h"
#include "richtext/model/RVUnits.h"

#include <QPainter>
#include <poppler-qt6.h>

namespace {

// Number of underscores in the rule that ends the preview text.
constexpr int RuleLength = 52;

} // namespace

TQZMergePDF::TQZMergePDF(IQZPrintPage* AParent) : TQZPrintObject(AParent) {}

TQZMergePDF::~TQZMergePDF() = default;

void TQZMergePDF::SetSource(const QString& Value)
{
    if (Value == FSource)
        return;
    FSource = Value;
    FPDF = Poppler::Document::load(Value);
    // A locked document is dropped, so FPDF stays null and the object acts as if no file opened.
    if (FPDF && FPDF->isLocked())
        FPDF.reset();
    // A new file can have fewer pages, so the selection restarts at the first listed page.
    SelectFirstPage();
}

void TQZMergePDF::SetPageRange(const QString& Value)
{
    if (Value == FPageRange)
        return;
    FPageRange = Value;
    SelectFirstPage();
}

void TQZMergePDF::SelectFirstPage()
{
    // Falls back to page 1 when the list is empty, for example when the range yields no pages.
    FCurrentPage = Pages().value(0, 1);
}

QList<qint32> TQZMergePDF::Pages() const
{
    QList<qint32> pages;
    if (!FPDF)
        return {1};
    if (!FPageRange.isEmpty()) {
        // Range pages are not checked against the page count, so one can lie past the end of the
        // document.
        ParsePageRanges(FPageRange, pages);
        return pages;
    }
    // A document with no pages gives an empty list, and the current page then falls back to 1.
    for (int page = 1; page <= FPDF->numPages(); ++page)
        pages << page;
    return pages;
}

void TQZMergePDF::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // With a parent, the given bounds are ignored and the object takes the parent's whole client
    // area.
    if (Parent())
        TQZPrintObject::SetBounds(0, 0, Parent()->ClientSize().width(), Parent()->ClientSize().height());
    else
        TQZPrintObject::SetBounds(ALeft, ATop, AWidth, AHeight);
}

int TQZMergePDF::PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool)
{
    // Always returns 0; drawing happens only when DoDraw is set and QZPrintUseGDIPlus() is true.
    if (!DoDraw || !QZPrintUseGDIPlus())
        return 0;
    aCanvas.save();
    aCanvas.fillRect(aRect, Qt::white);
    aCanvas.setPen(Qt::black);
    const QRect textRect = aRect.adjusted(2, 2, -2, -2);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    if (!FPDF) {
        aCanvas.drawText(textRect, flags, QStringLiteral("Merge PDF - Source: \r\n") + FSource);
        aCanvas.restore();
        return 0;
    }
    // Pages lists what the range names; a page past the end has nothing to show.
    std::unique_ptr<Poppler::Page> page =
        FCurrentPage >= 1 && FCurrentPage <= FPDF->numPages() ? FPDF->page(FCurrentPage - 1) : nullptr;
    const QSizeF pageSize = page ? page->pageSizeF() : QSizeF();
    if (page && pageSize.width() > 0) {
        // Fits the page to the rect's width; a 595 x 842 point page in a 300 pixel rect gives a
        // scale of about 0.504 and a preview int(842 * 300 / 595) = 424 pixels high.
        const double scale = aRect.width() / pageSize.width();
        const QRect preview(aRect.left(), aRect.top(), aRect.width(), int(pageSize.height() * scale));
        // Rendering at PointsPerInch times scale dpi makes the image about as wide in pixels as
        // the rect.
        const QImage image = page->renderToImage(rv::PointsPerInch * scale, rv::PointsPerInch * scale);
        aCanvas.drawImage(preview, image);
        aCanvas.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        // Shrinks by one pixel so that the dashed frame's right and bottom edges fall inside the
        // preview.
        aCanvas.drawRect(preview.adjusted(0, 0, -1, -1));
        aCanvas.setPen(Qt::black);
    }
    // One pass, so that a file name with "%" in it stays as it is.
    const QString text =
        QStringLiteral("Merge %1 pages of PDF file: %2\nPage range: %3\nDesign-time preview of page %4.\n"
                       "This page will be printed at its actual size of %5 x %6 inch.\n%7")
            .arg(QString::number(Pages().size()), FSource,
                 FPageRange.isEmpty() ? QStringLiteral("All") : FPageRange, QString::number(FCurrentPage),
                 QString::number(pageSize.width() / rv::PointsPerInch, 'f', 2),
                 QString::number(pageSize.height() / rv::PointsPerInch, 'f', 2),
                 QString(RuleLength, QLatin1Char('_')));
    aCanvas.drawText(textRect, flags, text);
    aCanvas.restore();
    return 0;
}
