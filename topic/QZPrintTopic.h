#pragma once

#include "topic/QZPrintObject.h"

// The area of a print layout where the topic text flows; every layout has one.
class TQZPrintTopic : public TQZPrintObject
{
public:
    using TQZPrintObject::TQZPrintObject;
    QString ClassName() const override { return QStringLiteral("TQZPrintTopic"); }

    bool WidowOrphanControl = true;

    int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing) override;
};
