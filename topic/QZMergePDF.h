#pragma once

#include "topic/QZPrintObject.h"

#include <QList>
#include <memory>

namespace Poppler {
class Document;
}

// Pages of a PDF file merged into printed output; it covers its whole page.
class TQZMergePDF : public TQZPrintObject
{
public:
    explicit TQZMergePDF(IQZPrintPage* AParent = nullptr);
    ~TQZMergePDF() override;
    QString ClassName() const override { return QStringLiteral("TQZMergePDF"); }

    QString Filename;
    bool PathAbsolute = false;

    QString Source() const { return FSource; }
    // Opens the file (a file that does not open leaves none open) and selects the first page.
    void SetSource(const QString& Value);
    QString PageRange() const { return FPageRange; }
    void SetPageRange(const QString& Value);
    // Null while no file is open.
    Poppler::Document* PDF() const { return FPDF.get(); }
    // [1] without a document; the page range's pages when set; else every page.
    QList<qint32> Pages() const;
    int CurrentPage() const { return FCurrentPage; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetMoveWithMargin(bool) override {}
    int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing) override;

private:
    void SelectFirstPage();

    QString FSource;
    QString FPageRange;
    std::unique_ptr<Poppler::Document> FPDF;
    int FCurrentPage = 1;
};
