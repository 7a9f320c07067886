/*
 * Renders PDF pages with Poppler for snippet previews. Load wraps a parsed, unlocked document.
 * RenderPage scales a page so its longer side stays within MaxPdfPageSide and draws it on a grey
 * background. RenderPdfSnippetPage loads and renders one page in a single call, parsing the data
 * again each time.
 */
#include "shell/QZPdfSnippet.h"

#include <QPainter>
#include <cmath>
#include <poppler-qt6.h>

namespace {

// The grey 14869218 of the program, a BGR value.
const QColor kSnippetGrey(0xE2, 0xE2, 0xE2);

} // namespace

TQZPdfSnippetDocument::TQZPdfSnippetDocument(std::unique_ptr<Poppler::Document> ADocument)
    : FDocument(std::move(ADocument))
{
    // These hints apply to every later render of this document.
    FDocument->setRenderHint(Poppler::Document::Antialiasing);
    FDocument->setRenderHint(Poppler::Document::TextAntialiasing);
}

TQZPdfSnippetDocument::~TQZPdfSnippetDocument() = default;

std::unique_ptr<TQZPdfSnippetDocument> TQZPdfSnippetDocument::Load(const QByteArray& AData)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(AData);
    if (!document || document->isLocked())
        return nullptr;
    return std::unique_ptr<TQZPdfSnippetDocument>(new TQZPdfSnippetDocument(std::move(document)));
}

int TQZPdfSnippetDocument::PageCount() const
{
    return FDocument->numPages();
}

QSizeF TQZPdfSnippetDocument::PageSize(int APage) const
{
    // Pages count from 1 here, while Poppler counts from 0.
    if (APage < 1 || APage > PageCount())
        return QSizeF();
    std::unique_ptr<Poppler::Page> page = FDocument->page(APage - 1);
    return page ? page->pageSizeF() : QSizeF();
}

QImage TQZPdfSnippetDocument::RenderPage(int APage) const
{
    if (APage < 1 || APage > PageCount())
        return QImage();
    std::unique_ptr<Poppler::Page> page = FDocument->page(APage - 1);
    if (!page)
        return QImage();
    const QSizeF points = page->pageSizeF();
    const double longer = std::max(points.width(), points.height());
    // Example: an A4 page of 595×842 points keeps scale 1 and becomes 595×842 pixels; a 10000×5000
    // point page gets scale 0.4096 and becomes 4096×2048.
    const double scale = longer > MaxPdfPageSide ? MaxPdfPageSide / longer : 1.0;
    // At least one pixel per side, so a degenerate page still yields a valid image.
    const QSize size(std::max(1, int(std::lround(points.width() * scale))),
                     std::max(1, int(std::lround(points.height() * scale))));
    QImage image(size, QImage::Format_RGB888);
    image.fill(kSnippetGrey);
    QPainter painter(&image);
    painter.setPen(QPen(kSnippetGrey, 1, Qt::DotLine));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    // At 72×scale dpi one point becomes scale pixels, so the render fills exactly size.
    const QImage rendered =
        page->renderToImage(72.0 * scale, 72.0 * scale, 0, 0, size.width(), size.height());
    // A failed render leaves only the grey background and frame.
    if (!rendered.isNull())
        painter.drawImage(0, 0, rendered);
    return image;
}

QImage RenderPdfSnippetPage(const QByteArray& AData, int APage)
{
    const std::unique_ptr<TQZPdfSnippetDocument> document = TQZPdfSnippetDocument::Load(AData);
    return document ? document->RenderPage(APage) : QImage();
}
