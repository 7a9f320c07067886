#pragma once

#include "gfx/TGraphic.h"

// A Windows metafile (WMF with its placeable header, or EMF) that we do not play: it keeps
// the size its header gives and draws a framed placeholder of that size.
class TQZMetafilePlaceholder : public TGraphic
{
public:
    bool Empty() const override { return FSize.isEmpty(); }
    QSize Size() const override { return FSize; }
    // False, leaving it empty, when the data has neither header or gives no size.
    bool LoadFromData(const QByteArray& AData) override;
    void Draw(QPainter& ACanvas, const QRectF& ARect) const override;

    // The size in pixels at 96 dots per inch; empty when the data is no metafile.
    static QSize HeaderSize(const QByteArray& AData);

private:
    QSize FSize;
};
