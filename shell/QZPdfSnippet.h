#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <memory>

namespace Poppler {
class Document;
}

// The longer side of a rendered PDF page, pixels: a huge page stays a bounded bitmap.
constexpr int MaxPdfPageSide = 4096;

// A PDF document opened once for its pages.
class TQZPdfSnippetDocument
{
public:
    // Null when the data is no PDF or it is locked.
    static std::unique_ptr<TQZPdfSnippetDocument> Load(const QByteArray& AData);
    ~TQZPdfSnippetDocument();

    int PageCount() const;
    // In points; empty for a page that does not exist (counted from 1).
    QSizeF PageSize(int APage) const;
    // The page at its own size in points, bounded by MaxPdfPageSide: light grey with a
    // dotted frame of the same grey, the page drawn on it. A page that does not render
    // leaves the grey frame; a null image for a page that does not exist.
    QImage RenderPage(int APage) const;

private:
    explicit TQZPdfSnippetDocument(std::unique_ptr<Poppler::Document> ADocument);

    std::unique_ptr<Poppler::Document> FDocument;
};

// One page of PDF data as TQZPdfSnippetDocument::RenderPage draws it; a null image when
// the data is no PDF or has no such page.
QImage RenderPdfSnippetPage(const QByteArray& AData, int APage);
