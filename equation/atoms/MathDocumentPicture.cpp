/*
 * Renders a single-line document as a raster image or as SVG text. Both paths lay out a fresh copy
 * of the root list, widen its box to cover all of its ink and add AGap on every side. They reject
 * pictures that are empty or beyond the size bounds before drawing. The bitmap path draws through
 * a QPainter onto a transparent image, and the SVG path asks the view for markup and definitions.
 */
#include "core/delphi/Rounding.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/atoms/MathDocument.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "gfx/ScreenDPI.h"

#include <QPainter>
#include <algorithm>

namespace {

// A laid-out copy of a document's list, its box grown over all of its ink.
struct TDocumentPictureLayout
{
    TMathAtomList List;
    TLayoutData Box;
    TRect Ink;
    qint64 PictureWidth = 0;
    qint64 PictureHeight = 0;

    TMathListViewInfo& View() { return static_cast<TMathListViewInfo&>(*List.ViewInfo()); }
    // Nothing to draw, or a picture beyond the bounds.
    bool IsDrawable() const
    {
        return Box.Width > 0 && Box.Height + Box.Depth > 0 && PictureWidth <= MaxMathPictureSide &&
               PictureHeight <= MaxMathPictureSide && PictureWidth * PictureHeight <= MaxMathPicturePixels;
    }
    // After growing, Ink.Left is never positive, so the origin shifts right by the ink's overhang:
    // Ink.Left -3 with a gap of 2 puts the origin at x 5.
    int OriginX(int AGap) const { return AGap - Ink.Left; }
    // The baseline sits Box.Height below the top gap.
    int OriginY(int AGap) const { return AGap + Box.Height; }
};

void LayOutDocumentPicture(TDocumentPictureLayout& APicture, const TMathAtomList& ASource,
                           const TEquationLayoutInfo& ALayoutInfo, bool AInfinityWidth,
                           const TTeXSize& AMaxWidth, int AGap)
{
    APicture.List.Assign(ASource);
    APicture.List.InitViewInfo(ALayoutInfo, TDrawInfoParams());
    TLayoutData box = APicture.View().PrepareList(ALayoutInfo, AInfinityWidth, AMaxWidth, APicture.Ink);
    // Ink inside the box keeps the box; ink outside it widens the box to hold both.
    const TRect& ink = APicture.Ink;
    // Example: a box of width 10, height 8 and depth 2, with ink from (-3, -9) to (12, 1), grows
    // to span x from -3 to 12 and y from -9 to 2, so the height becomes 9 and the depth stays 2.
    const TRect grown(std::min(ink.Left, 0), std::min(ink.Top, -box.Height), std::max(ink.Right, box.Width),
                      std::max(ink.Bottom, box.Depth));
    box.Width = grown.Width();
    box.Height = -grown.Top;
    box.Depth = grown.Bottom;
    APicture.Box = box;
    APicture.Ink = grown;
    // Sizes are taken in 64 bits so a huge rule or kern cannot overflow before IsDrawable checks
    // the bounds.
    APicture.PictureWidth = qint64(box.Width) + 2 * qint64(AGap);
    APicture.PictureHeight = qint64(box.Height) + box.Depth + 2 * qint64(AGap);
}

} // namespace

QImage NewMathPicture(int AWidth, int AHeight, int APixelsPerInch)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    // Qt stores resolution per meter: 96 ppi gives 96 / 0.0254, about 3779.5, which rounds to
    // 3780.
    const int dotsPerMeter = int(delphi::Round(APixelsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QImage TMathDocument::AsBitmap(TEquationProperties* AProperties, bool AInfinityWidth,
                               const TTeXSize& AMaxWidth, int ADpi, int AGap) const
{
    TDrawContext dc;
    // A non-positive ADpi falls back to the screen's resolution.
    dc.PixelsPerInch = ADpi > 0 ? ADpi : ScreenPixelsPerInch();
    TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, AProperties);
    TDocumentPictureLayout picture;
    LayOutDocumentPicture(picture, *FList, layout, AInfinityWidth, AMaxWidth, AGap);
    if (!picture.IsDrawable())
        return QImage();
    QImage image = NewMathPicture(int(picture.PictureWidth), int(picture.PictureHeight), dc.PixelsPerInch);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // The painter must be in the layout's context before DrawList is called.
    layout.DC.Painter = &painter;
    picture.View().DrawList(picture.OriginX(AGap), picture.OriginY(AGap), layout);
    return image;
}

QString TMathDocument::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, TEquationProperties* AProperties,
                             bool AInfinityWidth, const TTeXSize& AMaxWidth, float AScale, int ADpi,
                             int AGap) const
{
    TDrawContext dc;
    int dpi = ADpi > 0 ? ADpi : ScreenPixelsPerInch();
    // A scale is applied by laying out at a scaled resolution: 96 dpi at scale 1.5 lays out at
    // 144.
    if (AScale != 1.0f)
        dpi = int(delphi::Round(double(AScale) * dpi));
    dc.PixelsPerInch = dpi;
    TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, AProperties);
    QString text = AGenerateXMLHeader ? MathDocumentXmlHeader() : QString();
    TDocumentPictureLayout picture;
    LayOutDocumentPicture(picture, *FList, layout, AInfinityWidth, AMaxWidth, AGap);
    if (!picture.IsDrawable())
        return AGenerateSVGTag ? text + MathDocumentEmptySvg(AGap) : text;
    QStringList defs;
    const QString body = picture.View().ListAsSVG(picture.OriginX(AGap), picture.OriginY(AGap), defs, layout);
    if (AGenerateSVGTag)
        text += MathDocumentSvgTag(picture.PictureWidth, picture.PictureHeight);
    // A defs element is written only when the view produced definitions.
    if (!defs.isEmpty())
        text += QStringLiteral("<defs>") + defs.join(QString()) + QStringLiteral("</defs>");
    text += body;
    if (AGenerateSVGTag)
        text += QStringLiteral("</svg>");
    return text;
}
