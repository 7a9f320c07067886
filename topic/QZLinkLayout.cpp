/*
 * Sizes a link item for layout, in the document's units. UpdateDisplay first makes sure the
 * picture, hotspot and path holders match the object's type and display. It then picks a measurer
 * by display and, for custom-drawn objects, by object type. Each measurer writes fWidth and
 * fHeight, and often fDescent and fCaptionHeight, converting pixel sizes with PixelsToRVUnits or
 * with its DPI variants at the item's resolution. Several measurers render their content into the
 * single temporary picture "*TMP". Getting that picture clears every other picture first, so what
 * is drawn later is whatever the last measure produced.
 */
#include "topic/QZLink.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "formats/QRCode.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TQZSVGImageFile.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZMathEquation.h"
#include "topic/QZPictureConversions.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVUnits.h"
#include "topic/QZSVGPathText.h"
#include "topic/QZSystemUIFont.h"
#include "topic/QZTopicDocument.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Pixel side of the square used when a picture is missing or empty. A picture must also be wider
// than this before it gets a caption.
constexpr int DefaultPictureSize = 32;
constexpr int ButtonPadding = 16;
// A button's pixel height is fixed and does not depend on its font; only its width follows the
// text.
constexpr int ButtonHeight = 28;
constexpr int EmptyButtonSize = 12;
constexpr int AnchorWidth = 16;
constexpr int HtmlCodeWidth = 100;
constexpr int HtmlCodeHeight = 16;
constexpr int IfdefFontSize = 8;
constexpr int IfdefPadding = 12;
// Caps an ifdef marker's width in multiples of its own height: a height of 16 units caps the width
// at 320 units.
constexpr int IfdefMaxWidthInHeights = 20;
constexpr int InlineSnippetWidth = 200;
constexpr int InlineSnippetMaxHeight = 20;
constexpr int SnippetPlaceholderHeight = 25;
// The same colour fills the embedded topic preview and draws its dotted frame, so the frame
// matches the fill.
constexpr QRgb SnippetBackground = 0xFFE2E2E2;
constexpr int PageReferrerWidth = 20;
constexpr int PageReferrerMaxHeight = 22;
// Page referrer height is MulDiv(points, ppi, 78), capped at PageReferrerMaxHeight: 10 points at
// 96 ppi gives 960 / 78, which rounds to 12.
constexpr int PageReferrerDivisor = 78;
constexpr int DefaultBarcodeSize = 4;
constexpr int MissingBarcodeSize = 60;
// Resolution at which SVG path text is shaped. It is written next to the path as SOURCEDPI.
constexpr int PathResolution = 386;
// Outline thickness is the font size divided by this, with a minimum of 1: 10 points gives 1 and
// 30 points gives 2.
constexpr int StrokePointsPerPixel = 20;
constexpr int OLEPlaceholderSize = 200;
constexpr int InlineLinkListWidth = 200;
constexpr int PrintCommandHeight = 20;

// A font given in points, at the item's resolution while documents are in twips.
QFont ScaledFont(QFont font, double points, int ppi)
{
    // In twips mode the item's own ppi applies; otherwise the screen's does. The pixel size never
    // drops below 1, so at 72 points per inch, 9 points at 96 ppi gives 12 pixels.
    const int resolution = rv::GlobalUnits() == rv::rvuTwips ? ppi : ScreenPixelsPerInch();
    font.setPixelSize(std::max(1, int(delphi::Round(points * resolution / rv::PointsPerInch))));
    return font;
}

int Ascent(const QFontMetrics& metrics)
{
    // Ascent is derived as height minus descent, so ascent and descent always add up to the
    // metrics' full height.
    return metrics.height() - metrics.descent();
}

} // namespace

int TQZLink::ItemPixelsPerInch()
{
    TQZTopicDocument* editor = Editor();
    // Uses 96 ppi when the item has no editor.
    return editor ? GetRVDocumentPPI(editor) : 96;
}

QFontMetrics TQZLink::CaptionMetrics(int ppi) const
{
    // The item's text style applies only when its index lies inside the style list. Any other
    // index, including -1, gets a default font at the default size for that ppi.
    if (RVStyle && fTextStyleNo >= 0 && fTextStyleNo < RVStyle->TextStyles().Count())
        return QFontMetrics(RVStyle->CreateFont(fTextStyleNo, ppi));
    return QFontMetrics(ScaledFont(QFont(), rv::TFontInfo().Size, ppi));
}

int TQZLink::ImageBorderTotalWidth() const
{
    // Only the three drawn border styles take room. Each adds its width plus spacing on one side,
    // and AddPictureFrame doubles that.
    switch (ImageBorderStyle) {
    case ibsSolid:
    case ibsDashed:
    case ibsDotted:
        return ImageBorderWidth + ImageBorderSpacing;
    default:
        return 0;
    }
}

TPicture& TQZLink::TemporaryPicture()
{
    // Clearing first empties every other picture. "*TMP" is then registered with no file and
    // emptied even if it already existed, so callers always render into a blank picture.
    ClearPictures();
    SetPictureFile(QStringLiteral("*TMP"), QString());
    TPicture& picture = *Picture(QStringLiteral("*TMP"));
    picture.Clear();
    return picture;
}

void TQZLink::UpdateDisplay()
{
    // The holders must exist before measuring, because measurers read CurrentPicture and fSVGPath.
    // Any display not listed keeps its current size.
    CheckPictureNeeded();
    const int ppi = ItemPixelsPerInch();
    switch (fObjectDisplay) {
    case odButton:
        MeasureButton(ppi);
        break;
    case odPicture:
        MeasurePicture(ppi);
        break;
    case odCustomDraw:
        MeasureCustomDraw(ppi);
        break;
    default:
        break;
    }
}

void TQZLink::MeasureButton(int ppi)
{
    // A button has no caption below it, so the caption height is reset. Empty text gives a
    // 12-pixel square; otherwise the width is the text advance plus 16 pixels.
    fCaptionHeight = 0;
    if (Text.isEmpty()) {
        fWidth = PixelsToRVUnits(EmptyButtonSize);
        fHeight = PixelsToRVUnits(EmptyButtonSize);
        return;
    }
    const QFont& system = QZSystemUIFont();
    // Uses the system UI font at its point size, or 9 points when it has none; pointSizeF is -1
    // for fonts set in pixels.
    const QFontMetrics metrics(ScaledFont(system, system.pointSizeF() > 0 ? system.pointSizeF() : 9, ppi));
    fWidth = PixelsToRVUnits(metrics.horizontalAdvance(Text) + ButtonPadding);
    fHeight = PixelsToRVUnits(ButtonHeight);
    fDescent = 0;
}

void TQZLink::MeasurePicture(int ppi)
{
    const TPicture* picture = CurrentPicture();
    if (picture && !picture->Empty()) {
        // PictureZoom is a percentage: a 200-pixel picture at zoom 50 becomes 100 pixels.
        fWidth = PixelsToRVUnits(int(delphi::Round(picture->Width() * PictureZoom / 100)));
        fHeight = PixelsToRVUnits(int(delphi::Round(picture->Height() * PictureZoom / 100)));
    } else {
        fWidth = PixelsToRVUnits(DefaultPictureSize);
        fHeight = PixelsToRVUnits(DefaultPictureSize);
    }
    // A fixed width or height keeps the aspect ratio.
    if (ImageFixedWidth >= 1 && fWidth > 0) {
        // A fixed width wins over a fixed height. For example, a 100x50 size with a fixed width of
        // 200 gets a height of 50*200/100 = 100. The > 0 tests guard the division.
        fHeight = delphi::MulDiv(fHeight, PixelsToRVUnits(ImageFixedWidth), fWidth);
        fWidth = PixelsToRVUnits(ImageFixedWidth);
    } else if (ImageFixedHeight >= 1 && fHeight > 0) {
        fWidth = delphi::MulDiv(fWidth, PixelsToRVUnits(ImageFixedHeight), fHeight);
        fHeight = PixelsToRVUnits(ImageFixedHeight);
    }
    // The caption and frame are added after the fixed size, so they grow the item instead of being
    // scaled with the picture.
    MeasureCaption(ppi);
    AddPictureFrame();
}

void TQZLink::MeasureCaption(int ppi)
{
    fCaptionHeight = 0;
    // Pictures no wider than 32 pixels get no caption. Otherwise the caption wraps within a box as
    // wide as the picture, and its height is added below the picture.
    if (Text.isEmpty() || PixelsToRVUnits(DefaultPictureSize) >= fWidth)
        return;
    const QRect box(0, 0, RVUnitsToPixelsDPI(fWidth, ppi), 3 * RVUnitsToPixelsDPI(fHeight, ppi));
    const int height =
        CaptionMetrics(ppi).boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, Text).height();
    fCaptionHeight = PixelsToRVUnitsDPI(height, ppi);
    fHeight += fCaptionHeight;
}

void TQZLink::AddPictureFrame()
{
    // The border counts twice, once per side; the padding totals are added once each.
    fWidth += 2 * ImageBorderTotalWidth() + PaddingWidth();
    fHeight += 2 * ImageBorderTotalWidth() + PaddingHeight();
}

void TQZLink::MeasureVideo(int ppi)
{
    const TPicture* picture = CurrentPicture();
    // Starts from the default video size. A loaded, non-icon picture replaces it with the WIDTH
    // and HEIGHT data values, each falling back to the picture's own size when missing or not a
    // number. Zoom applies after conversion to units.
    int width = PixelsToRVUnits(DefaultVideoWidth);
    int height = PixelsToRVUnits(DefaultVideoHeight);
    if (picture && !picture->Empty() && !PictureIsIcon) {
        width = PixelsToRVUnits(delphi::StrToIntDef(DataValue(QStringLiteral("WIDTH")), picture->Width()));
        height = PixelsToRVUnits(delphi::StrToIntDef(DataValue(QStringLiteral("HEIGHT")), picture->Height()));
    }
    fWidth = int(delphi::Round(width * PictureZoom / 100));
    fHeight = int(delphi::Round(height * PictureZoom / 100));
    MeasureCaption(ppi);
    AddPictureFrame();
}

void TQZLink::MeasureCustomDraw(int ppi)
{
    switch (fObjectType) {
    case otVideo:
        MeasureVideo(ppi);
        break;
    case otAnchor: {
        const QFontMetrics metrics = CaptionMetrics(ppi);
        // In print mode an anchor takes no width but keeps the caption font's ascent and descent.
        fWidth = InPrintMode() ? 0 : PixelsToRVUnits(AnchorWidth);
        fHeight = PixelsToRVUnitsDPI(Ascent(metrics), ppi);
        fDescent = PixelsToRVUnitsDPI(metrics.descent(), ppi);
        break;
    }
    case otIfdef: {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setBold(true);
        const QFontMetrics metrics(ScaledFont(font, IfdefFontSize, ppi));
        fHeight = PixelsToRVUnitsDPI(metrics.height(), ppi);
        // The width is the text advance plus scaled padding, capped at 20 marker heights.
        fWidth = std::min(
            PixelsToRVUnitsDPI(metrics.horizontalAdvance(Text) + ScaleRVUnitsByDPI(IfdefPadding, ppi), ppi),
            IfdefMaxWidthInHeights * fHeight);
        break;
    }
    case otHtmlCode:
    case otHtmlCodeInline:
        // HTML code is hidden in print. On screen it only grows to at least 100x16 pixels and
        // keeps any larger stored size.
        if (InPrintMode()) {
            fWidth = 0;
            fHeight = 0;
        } else {
            fWidth = std::max(fWidth, PixelsToRVUnits(HtmlCodeWidth));
            fHeight = std::max(fHeight, PixelsToRVUnits(HtmlCodeHeight));
        }
        break;
    case otComment:
        MeasureComment(ppi);
        break;
    case otEmbeddedTopic:
        MeasureEmbeddedTopic(ppi);
        break;
    case otPageReferrer: {
        // The height follows the style's point size, or the default size when the style index is
        // out of range.
        const bool styled = RVStyle && fTextStyleNo >= 0 && fTextStyleNo < RVStyle->TextStyles().Count();
        const int points = styled ? RVStyle->TextStyles()[fTextStyleNo].Size : rv::TFontInfo().Size;
        fWidth = PageReferrerWidth;
        fHeight = std::min(delphi::MulDiv(points, ppi, PageReferrerDivisor), PageReferrerMaxHeight);
        break;
    }
    case otBarcode:
        MeasureBarcode();
        break;
    case otSVGPath:
        MeasureSVGPath(ppi);
        break;
    case otOLE:
        MeasureOLE();
        break;
    case otLinklist: {
        // Line height is measured on "Xy" so it covers an ascender and a descender. Inline lists
        // are one line tall and 200 pixels wide. Other lists are two lines across the document
        // width, or across the current width when no document width is known.
        const int lineHeight = CaptionMetrics(ppi).boundingRect(QStringLiteral("Xy")).height();
        if (DataValue(QStringLiteral("INLINE")) == QLatin1String("1")) {
            fHeight = PixelsToRVUnitsDPI(lineHeight, ppi);
            fWidth = PixelsToRVUnits(InlineLinkListWidth);
        } else {
            fHeight = PixelsToRVUnitsDPI(2 * lineHeight, ppi);
            fWidth = PixelsToRVUnitsDPI(fDocWidth > 0 ? fDocWidth : RVUnitsToPixelsDPI(fWidth, ppi), ppi);
        }
        break;
    }
    case otFigureLabel: {
        const QFontMetrics metrics = CaptionMetrics(ppi);
        fHeight = PixelsToRVUnitsDPI(Ascent(metrics), ppi);
        fDescent = PixelsToRVUnitsDPI(metrics.descent(), ppi);
        fWidth = PixelsToRVUnitsDPI(metrics.horizontalAdvance(Text), ppi);
        break;
    }
    case otCommand:
        fWidth = 0;
        fHeight = 0;
        break;
    case otPrintCommand:
        fWidth = 0;
        fHeight = InPrintMode() ? 0 : PixelsToRVUnits(PrintCommandHeight);
        break;
    case otMathObject:
        // The layout sets the size, converted from the pixels at the item's resolution.
        MathLayout(ppi, false);
        // When a picture is wanted, the equation is rendered as SVG into the temporary picture,
        // which replaces any other pictures.
        if (mathNeedPicture()) {
            auto svg = std::make_unique<TQZSVGImageFile>();
            svg->LoadFromText(mathEquation()->AsSVG(false, true, 1, 8 * ppi, 0));
            TemporaryPicture().SetGraphic(std::move(svg));
        }
        break;
    default:
        break;
    }
}

void TQZLink::MeasureComment(int ppi)
{
    // The pushpin glyph is used at a third of its size.
    const TQZGDIPPicture& pin = QZRVGlyphs().CommentPushpin;
    const int collapsedWidth = PixelsToRVUnits(pin.Width() / 3);
    // Plain print hides every comment. PDF print hides only comments that are not valid links, and
    // sizes the rest to the collapsed pin.
    if (EditorMode == dmPrint || (EditorMode == dmPrintPDF && !IsValidLink())) {
        fWidth = 0;
        fHeight = 0;
        return;
    }
    if (EditorMode == dmPrintPDF) {
        fWidth = collapsedWidth;
        fHeight = PixelsToRVUnits(pin.Height() / 3);
    }
    // A width no larger than the pin's means a collapsed comment, sized to one caption text line.
    // A wider comment keeps its width and grows to at least the pin's height.
    fWidth = std::max(fWidth, collapsedWidth);
    if (fWidth == collapsedWidth) {
        const QFontMetrics metrics = CaptionMetrics(ppi);
        fHeight = PixelsToRVUnitsDPI(Ascent(metrics), ppi);
        fDescent = PixelsToRVUnitsDPI(metrics.descent(), ppi);
    } else {
        fHeight = std::max(fHeight, PixelsToRVUnits(pin.Height() / 3));
    }
}

void TQZLink::MeasureEmbeddedTopic(int ppi)
{
    // docWidth is in pixels. Without a control, or while exporting, the placeholder spans that
    // width. When a preview picture exists, the placeholder takes its aspect ratio: a 400x100
    // picture on 800 units of width gives a height of 200.
    const int docWidth = fDocWidth > 0 ? fDocWidth : RVUnitsToPixelsDPI(fWidth, ppi);
    if (!Control || fIsExporting) {
        fWidth = PixelsToRVUnitsDPI(docWidth, ppi);
        fHeight = PixelsToRVUnits(SnippetPlaceholderHeight);
        const TPicture* picture = CurrentPicture();
        if (picture && picture->Width() > 0)
            fHeight = delphi::MulDiv(fWidth, picture->Height(), picture->Width());
        return;
    }
    int width = docWidth;
    int height = 0;
    // The preview stays as far as it came.
    try {
        // Inline snippets get a fixed width and a capped height. A block snippet is laid out at
        // the document width first, so DocumentHeight reflects that width.
        if (DataValue(QStringLiteral("INLINE")) == QLatin1String("1")) {
            width = ScaleRVUnitsByDPI(InlineSnippetWidth, ppi);
            height = std::min(Control->DocumentHeight(), ScaleRVUnitsByDPI(InlineSnippetMaxHeight, ppi));
        } else {
            Control->SetClientWidth(width);
            height = Control->DocumentHeight();
        }
        // The image is at least 1x1, so it stays valid for an empty document.
        QImage preview(std::max(width, 1), std::max(height, 1), QImage::Format_RGB888);
        preview.fill(QColor(SnippetBackground));
        {
            QPainter painter(&preview);
            painter.setPen(QPen(QColor(SnippetBackground), 1, Qt::DotLine));
            painter.drawRect(preview.rect().adjusted(0, 0, -1, -1));
            Control->DrawDocument(painter, preview.rect());
        }
        TemporaryPicture().SetGraphic(std::make_unique<TBitmapGraphic>(preview));
    } catch (const std::exception&) {
    }
    // The size is set even when rendering threw, using the width and height reached before the
    // throw.
    fWidth = PixelsToRVUnitsDPI(width, ppi);
    fHeight = PixelsToRVUnitsDPI(height, ppi);
}

void TQZLink::MeasureBarcode()
{
    TQRCode code;
    // Tabs in CODE become line breaks. SIZE, MARGIN and COLOR fall back to their defaults when
    // missing or not numbers.
    code.code = DataValue(QStringLiteral("CODE")).replace(QLatin1Char('\t'), QStringLiteral("\r\n"));
    code.moduleWidth = delphi::StrToIntDef(DataValue(QStringLiteral("SIZE")), DefaultBarcodeSize);
    code.marginPixels = delphi::StrToIntDef(DataValue(QStringLiteral("MARGIN")), DefaultBarcodeMargin);
    code.barColor = delphi::StrToIntDef(DataValue(QStringLiteral("COLOR")), 0);
    code.processTilde = true;
    code.applicationIndicator = -1;
    // The temporary picture is taken before encoding. A failed or null symbol therefore leaves it
    // empty, and the item falls back to a 60-pixel square.
    TPicture& picture = TemporaryPicture();
    QImage symbol;
    try {
        symbol = code.GetBitmap();
    } catch (const std::exception&) {
        // A code that does not fit leaves the missing mark.
    }
    if (!symbol.isNull())
        picture.SetGraphic(std::make_unique<TBitmapGraphic>(symbol));
    fWidth = PixelsToRVUnits(picture.Empty() ? MissingBarcodeSize : picture.Width());
    fHeight = PixelsToRVUnits(picture.Empty() ? MissingBarcodeSize : picture.Height());
}

void TQZLink::MeasureSVGPath(int ppi)
{
    // With text, the item is sized like text in the caption font, and the text becomes a path
    // shaped at 386 dpi and stored as PATH data. Without text, the stored path keeps its aspect
    // ratio at a height of one ascent.
    const QFontMetrics metrics = CaptionMetrics(ppi);
    const bool styled = RVStyle && fTextStyleNo >= 0 && fTextStyleNo < RVStyle->TextStyles().Count();
    const rv::TFontInfo style = styled ? RVStyle->TextStyles()[fTextStyleNo] : rv::TFontInfo();
    if (!Text.isEmpty()) {
        // Baseline alignment splits the size into the ascent above the baseline and the descent
        // below it. Other alignments take the full height with no descent.
        const bool onBaseline = VAlign == rv::rvvaBaseline;
        fHeight = PixelsToRVUnitsDPI(onBaseline ? Ascent(metrics) : metrics.height(), ppi);
        fWidth = PixelsToRVUnitsDPI(metrics.horizontalAdvance(Text), ppi);
        fDescent = onBaseline ? PixelsToRVUnitsDPI(metrics.descent(), ppi) : 0;
        const QFont font = styled ? RVStyle->CreateFont(fTextStyleNo, PathResolution)
                                  : ScaledFont(QFont(), style.Size, PathResolution);
        fSVGPath->Path = QPainterPath();
        // The text is drawn at its ascent, so the top of the path sits at zero.
        fSVGPath->Path.addText(0, QFontMetrics(font).ascent(), font, Text);
        SetDataValue(QStringLiteral("PATH"), SVGPathText(fSVGPath->Path));
        SetDataValue(QStringLiteral("SOURCEDPI"), QString::number(PathResolution));
    } else {
        // A path without height leaves a square.
        const QRectF bounds = fSVGPath->Path.boundingRect();
        fHeight = PixelsToRVUnitsDPI(Ascent(metrics), ppi);
        // Bounds of 200x100 with a height of 12 units give a width of 24.
        fWidth =
            bounds.height() > 0 ? int(delphi::Round(bounds.width() / bounds.height() * fHeight)) : fHeight;
    }
    // clNone becomes black; other colours go through ColorToRGB.
    const rv::TColor color = style.Color == rv::clNone ? rv::clBlack : rv::ColorToRGB(style.Color);
    // A non-zero STROKE value draws an outline instead of a fill.
    const bool stroke = delphi::StrToIntDef(DataValue(QStringLiteral("STROKE")), 0) != 0;
    fSVGPath->Fill = !stroke;
    fSVGPath->Outline = stroke;
    fSVGPath->Color = qRgb(rv::GetRValue(color), rv::GetGValue(color), rv::GetBValue(color));
    const int thickness = std::max(1, int(delphi::Round(double(style.Size) / StrokePointsPerPixel)));
    // A bold style doubles the outline: 30 points gives 2, or 4 when bold.
    fSVGPath->OutlineThickness = style.Style.Contains(rv::fsBold) ? 2 * thickness : thickness;
}

void TQZLink::MeasureOLE()
{
    // Without a control, the item is a 200-pixel placeholder. Otherwise the control is drawn
    // through a metafile into a transparent image, and the item takes the control's size.
    if (!Control) {
        fWidth = PixelsToRVUnits(OLEPlaceholderSize);
        fHeight = PixelsToRVUnits(OLEPlaceholderSize);
        return;
    }
    const QSize size = Control->Size();
    // The image is at least 1x1, so an empty control still gives a valid image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawPicture(0, 0, ControlToMetafile(*Control));
    }
    TemporaryPicture().SetGraphic(std::make_unique<TBitmapGraphic>(image));
    fWidth = PixelsToRVUnits(size.width());
    fHeight = PixelsToRVUnits(size.height());
}
