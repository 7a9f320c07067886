#pragma once

#include "topic/QZPrintObject.h"

#include <QObject>
#include <memory>

// The place of a text snippet in a print layout, shown as a hatched box naming its source.
class TQZPrintSnippet : public TQZPrintObject
{
public:
    using TQZPrintObject::TQZPrintObject;
    QString ClassName() const override { return QStringLiteral("TQZPrintSnippet"); }

    QString Source;
    // The snippet's hidden form when a host made one; freed with the object.
    std::unique_ptr<QObject> HiddenForm;

    int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing) override;
};

// Fills a placeholder with a diagonal-cross hatch and writes its text in bold Arial 8.
void PaintQZPrintPlaceholder(QPainter& aCanvas, const QRect& aRect, const QColor& AHatch,
                             const QString& AText, int APixelsPerInch);
