/*
 * Draws the object kinds that are not plain pictures. DrawCustom picks a routine by the link's
 * object type, and each routine works from the shared Dest rectangle, resolution R, selection flag
 * and display mode. Routines that change font, pen or render hints wrap that work in save and
 * restore so the changes stay local. Some routines narrow Dest for CopyDestOntoItself and put it
 * back afterwards. Several kinds draw only in edit mode, and PDF output can pass data as metafile
 * comments instead of pixels.
 */
#include "topic/QZLinkDrawer.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"
#include "gfx/NineSlice.h"
#include "gfx/SystemColors.h"
#include "gfx/TPicture.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"
#include "richtext/render/RVPaintContext.h"
#include "topic/QZLink.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVUnits.h"
#include "topic/QZTopicDocument.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QRgb IfdefValidColor = 0xFFFF6868;
constexpr QRgb CommentNoteColor = 0xFFFCFCAC;
constexpr QRgb CommentShadowColor = 0xFFCCCCCC;
constexpr QRgb LinkListBackground = 0xFFDFEFFF;
constexpr QRgb FigureLabelBackground = 0xFFFAF0DC;
constexpr QRgb PrintCommandBackground = 0xFFA0A0A4;
constexpr int HtmlCodeOneLineHeight = 19;

// Pixel size is points times resolution over points per inch, rounded and never below 1, so a tiny
// size still yields a usable font.
QFont PointFont(const QString& family, double points, int resolution, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(std::max(1, int(delphi::Round(points * resolution / rv::PointsPerInch))));
    font.setBold(bold);
    return font;
}

} // namespace

void TQZLinkDrawer::DrawCustom()
{
    // Object types with no case here draw nothing; barcodes reuse the stored preview stretched to
    // Dest.
    switch (FLink.ObjectType()) {
    case otVideo:
        DrawVideo();
        break;
    case otAnchor:
        DrawAnchor();
        break;
    case otIfdef:
        DrawIfdef();
        break;
    case otHtmlCode:
    case otHtmlCodeInline:
        DrawHtmlCode();
        break;
    case otComment:
        DrawComment();
        break;
    case otEmbeddedTopic:
        DrawEmbeddedTopic();
        break;
    case otPageReferrer:
        DrawPageReferrer(Dest);
        break;
    case otBarcode:
        DrawGeneratedPicture(Dest, true);
        break;
    case otSVGPath:
        DrawSVGPath();
        break;
    case otOLE:
        DrawOLE();
        break;
    case otLinklist:
        DrawLinkList(Dest);
        break;
    case otFigureLabel:
        DrawFigureLabel();
        break;
    case otCommand:
        DrawCommand();
        break;
    case otPrintCommand:
        DrawPrintCommand();
        break;
    case otMathObject:
        PaintEquation();
        break;
    default:
        break;
    }
}

void TQZLinkDrawer::DrawVideo()
{
    QRect caption;
    const QRect area = PictureArea(caption);
    const QRect P = InsideImageBorder(area);
    TPicture* picture = FLink.CurrentPicture();
    // A video with a picture of nonzero width shows it; without one, the picture area is filled
    // black.
    if (picture && picture->Width() > 0) {
        // The picture goes straight onto the canvas only when its width matches the item, no DPI
        // scaling is needed, the bitmap path is off and the corners are square; otherwise it takes
        // the clipped, zoom-aware route.
        const bool direct = PixelsToRVUnits(picture->Width()) == FLink.Width() &&
                            !NeedsDPIScaling(FLink.Editor()) && !B && FLink.ImageBorderRadius < 1;
        if (direct)
            picture->Draw(FCanvas, P);
        else
            DrawPictureGraphic(*picture->Graphic(), P, UnitsX(ImageBorderNetRadius()), FLink.PictureZoom);
    } else {
        FCanvas.fillRect(area, Qt::black);
        // Selection tints only the picture area, so Dest is narrowed for CopyDestOntoItself and
        // restored afterwards, leaving the caption untouched.
        if (FSelected) {
            const QRect whole = Dest;
            Dest = area;
            CopyDestOntoItself(scmHighlight);
            Dest = whole;
        }
    }
    if (HasImageBorder() && FLink.ImageBorderWidth > 0)
        DrawImageBorder(area);
    if (!caption.isEmpty())
        DrawCaption(caption);
    // The play overlay is for the editor only, and a PLAYBUTTON value of 0 turns it off.
    if (FMode != dmEdit || FLink.DataValue(QStringLiteral("PLAYBUTTON")) == QLatin1String("0"))
        return;
    const TQZGDIPPicture& glyph = QZRVGlyphs().MoviePlayOverlay;
    if (!glyph.Empty()) {
        double width = ScaleRVUnitsByDPI(glyph.Width(), R);
        double height = ScaleRVUnitsByDPI(glyph.Height(), R);
        // The overlay keeps its aspect ratio while shrinking to fit: a 64x48 glyph in a 32-wide
        // area becomes 32x24, and then in a 20-high area about 26.7x20, truncated to 26x20.
        if (width > area.width()) {
            height = height * area.width() / width;
            width = area.width();
        }
        if (height > area.height()) {
            width = width * area.height() / height;
            height = area.height();
        }
        const QRect overlay(area.left() + int(delphi::Round((area.width() - width) / 2)),
                            area.top() + int(delphi::Round((area.height() - height) / 2)), int(width),
                            int(height));
        // At the glyph's natural size its image is copied unscaled; any other size goes through
        // the scaled draw.
        if (overlay.width() == glyph.Width() && overlay.height() == glyph.Height())
            FCanvas.drawImage(overlay.topLeft(), glyph.Image());
        else
            glyph.Draw(FCanvas, overlay);
    }
    // An invalid link also writes a warning naming the movie file at Dest's top left, over
    // whatever was drawn.
    if (!FLink.IsValidLink()) {
        FCanvas.save();
        FCanvas.setFont(PointFont(QStringLiteral("Arial"), 10, R));
        FCanvas.setPen(Qt::red);
        const QString text =
            QStringLiteral("Video file \"%1\" not found!").arg(FLink.DataValue(QStringLiteral("MOVIE")));
        FCanvas.drawText(Dest.left() + 1, Dest.top() + 1 + FCanvas.fontMetrics().ascent(), text);
        FCanvas.restore();
    }
}

void TQZLinkDrawer::DrawAnchor()
{
    if (FMode != dmEdit)
        return;
    const TQZGDIPPicture& glyph = QZRVGlyphs().Anchor;
    QRect box = Dest;
    // The glyph box sits on Dest's bottom edge with a height of glyph height times R over 192,
    // e.g. 16 pixels for a 32-pixel glyph at R 96. It then moves down by the item's descent in
    // pixels.
    box.setTop(box.bottom() + 1 - int(delphi::Round(glyph.Height() * double(R) / 192)));
    box.translate(0, RVUnitsToPixelsDPI(FLink.Descent(), R));
    glyph.Draw(FCanvas, box);
    if (FSelected) {
        const QRect whole = Dest;
        Dest = box;
        CopyDestOntoItself(scmHighlight);
        Dest = whole;
    }
}

void TQZLinkDrawer::DrawIfdef()
{
    FCanvas.save();
    FCanvas.setFont(PointFont(QStringLiteral("MS Sans Serif"), 8, R, true));
    QColor text = Qt::white;
    QColor fill = QColor::fromRgb(IfdefValidColor);
    // Selection colors win over the invalid-link colors; a valid, unselected marker keeps the
    // white-on-fill default.
    if (FSelected) {
        text = Qt::yellow;
        fill = QColor(0, 0, 0x80);
    } else if (!FLink.IsValidLink()) {
        text = Qt::red;
        fill = Qt::green;
    }
    QRect box = Dest;
    // The box grows downward by 2 units scaled to R, so the shape reaches slightly below Dest.
    box.setBottom(box.bottom() + ScaleRVUnitsByDPI(2, R));
    const int h = box.height();
    // a is the depth of the pointed end and s the inset of its tip; for h 24, a is 15 and s is 4.
    const int a = int(delphi::Round(h / 1.6));
    const int s = h / 6;
    const int left = box.left();
    const int top = box.top();
    const int right = box.right() + 1;
    const int bottom = box.bottom() + 1;
    // A first data value of END makes a closing marker pointing left with right-aligned text; any
    // other marker points right.
    const bool isEnd = FLink.Data.Count() > 0 && FLink.Data[0] == QLatin1String("END");
    QPolygon polygon;
    if (isEnd) {
        polygon << QPoint(right, top) << QPoint(left + a, top) << QPoint(left + s, bottom - h / 2)
                << QPoint(left + a, bottom) << QPoint(right, bottom);
        // The text box loses a sixth of the height on its flat side, which is the side the text is
        // aligned to, as padding from the edge.
        box.setRight(box.right() - int(delphi::Round(h / 6.0)));
    } else {
        polygon << QPoint(left, top) << QPoint(right - a, top) << QPoint(right - s, bottom - h / 2)
                << QPoint(right - a, bottom) << QPoint(left, bottom);
        box.setLeft(box.left() + int(delphi::Round(h / 6.0)));
    }
    FCanvas.setPen(QPen(fill, 1));
    FCanvas.setBrush(fill);
    FCanvas.drawPolygon(polygon);
    FCanvas.setPen(text);
    const Qt::Alignment align = Qt::AlignVCenter | (isEnd ? Qt::AlignRight : Qt::AlignLeft);
    // Only the opening marker's text is elided to the box width; an END marker's text is drawn
    // whole.
    const QString shown =
        isEnd ? FLink.Text : FCanvas.fontMetrics().elidedText(FLink.Text, Qt::ElideRight, box.width());
    FCanvas.drawText(box, int(align | Qt::TextSingleLine), shown);
    FCanvas.restore();
}

void TQZLinkDrawer::DrawHtmlCode()
{
    if (FMode != dmEdit)
        return;
    FCanvas.save();
    // Text sits one pixel inside Dest on every side, while the glyph background fills all of Dest.
    QRect box = Dest.adjusted(1, 1, -1, -1);
    if (FSelected) {
        FCanvas.fillRect(box, gfx::systemQColor(gfx::COLOR_HIGHLIGHT));
        FCanvas.setPen(Qt::yellow);
    } else {
        DrawGDIPPicture(FCanvas, Dest, &QZRVGlyphs().HtmlCodeBackground);
        FCanvas.setPen(Qt::black);
    }
    FCanvas.setFont(PointFont(QStringLiteral("Courier New"), 9, R));
    // Items taller than one 19-pixel line, measured in units, wrap with tabs expanded; shorter
    // ones stay on a single line.
    const int flags = FLink.Height() > PixelsToRVUnits(HtmlCodeOneLineHeight)
                          ? Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs
                          : Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    FCanvas.drawText(box, flags, FLink.DataString());
    FCanvas.restore();
}

void TQZLinkDrawer::DrawComment()
{
    // Comments show in the editor, and in PDF output only when the link is valid; every other mode
    // skips them.
    if (!(FMode == dmEdit || (FMode == dmPrintPDF && FLink.IsValidLink())))
        return;
    const TQZGDIPPicture& G = QZRVGlyphs().CommentPushpin;
    FCanvas.save();
    // An item wider than a third of the pushpin glyph gets a full note with text and date; a
    // narrower one shows only the pin.
    if (PixelsToRVUnits(G.Width() / 3) < FLink.Width()) {
        QRect note = Dest;
        const QColor noteColor =
            FSelected ? gfx::systemQColor(gfx::COLOR_HIGHLIGHT) : QColor::fromRgb(CommentNoteColor);
        // On the bitmap path the note is a plain filled rectangle. On screen it is a rounded note
        // over a shadow offset by m, with the pin raised above its top.
        if (B) {
            FCanvas.fillRect(note, noteColor);
        } else {
            // m and corner scale 96-dpi sizes to R: at R 192, m is 4 and corner is 28, drawn as a
            // radius of 14.
            const int m = delphi::MulDiv(2, R, 96);
            const int corner = delphi::MulDiv(14, R, 96);
            FCanvas.setRenderHint(QPainter::Antialiasing);
            FCanvas.setPen(QColor::fromRgb(CommentShadowColor));
            FCanvas.setBrush(QColor::fromRgb(CommentShadowColor));
            FCanvas.drawRoundedRect(note.adjusted(m, m, 0, 0), corner / 2.0, corner / 2.0);
            note.adjust(0, 0, -m, -m);
            FCanvas.setPen(noteColor);
            FCanvas.setBrush(noteColor);
            FCanvas.drawRoundedRect(note, corner / 2.0, corner / 2.0);
            const int lift = delphi::MulDiv(G.Width() / 5, R, 96);
            G.Draw(FCanvas, QRect(note.left(), note.top() - lift, delphi::MulDiv(G.Width() / 2, R, 96),
                                  delphi::MulDiv(G.Height() / 2, R, 96)));
        }
        ApplyCaptionStyle();
        const int hHeight = FCanvas.fontMetrics().height();
        const int textTop = note.top() + delphi::MulDiv(1, R, 96);
        // The text box starts right of the half-width pin and keeps at least one line of height,
        // even when the note is short. Its bottom stays 14 scaled pixels above the note's bottom,
        // leaving room for the date.
        const QRect text(QPoint(note.left() + delphi::MulDiv(G.Width() / 2, R, 96), textTop),
                         QPoint(note.right() - delphi::MulDiv(8, R, 96),
                                std::max(note.bottom() - delphi::MulDiv(14, R, 96), textTop + hHeight)));
        FCanvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                         FLink.Text);
        FCanvas.setFont(PointFont(QStringLiteral("Arial"), 8, R));
        FCanvas.setPen(gfx::systemQColor(gfx::COLOR_WINDOWTEXT));
        // The date line's baseline is 16 scaled units above the note's bottom plus the font's
        // ascent.
        FCanvas.drawText(text.left(),
                         note.bottom() - ScaleRVUnitsByDPI(16, R) + FCanvas.fontMetrics().ascent(),
                         QStringLiteral("(%1)").arg(delphi::DateToStr(FLink.DataExtD)));
    } else if (B) {
        // For the pin alone on the bitmap path, the top offset is the item's height plus descent,
        // in pixels, less a third of the glyph height. That offset is converted from screen to
        // device pixels by the two vertical resolutions.
        const int top = Dest.top() + delphi::MulDiv(RVUnitsToPixelsDPI(FLink.Height() + FLink.Descent(), R) -
                                                        G.Height() / 3,
                                                    FContext.ScreenAndDevice.DevicePixelsPerInchY,
                                                    FContext.ScreenAndDevice.ScreenPixelsPerInchY);
        G.Draw(FCanvas, QRect(QPoint(Dest.left(), top), Dest.bottomRight()));
    } else {
        // For the pin alone on screen, it is drawn at a third of the glyph size, scaled to R and
        // resting on Dest's bottom.
        const int width = delphi::MulDiv(G.Width() / 3, R, 96);
        const int height = delphi::MulDiv(G.Height() / 3, R, 96);
        G.Draw(FCanvas, QRect(Dest.left(), Dest.bottom() + 1 - height, width, height));
    }
    FCanvas.restore();
}

void TQZLinkDrawer::DrawEmbeddedTopic()
{
    const TPicture* preview = FLink.Picture(QStringLiteral("*TMP"));
    // A live control's preview is drawn at its own size, and a stored preview is stretched to
    // Dest. Without either, only the editor shows a missing-snippet note with the T value.
    if (FLink.Control) {
        DrawGeneratedPicture(Dest, false);
        return;
    }
    if (preview && !preview->Empty()) {
        DrawGeneratedPicture(Dest, true);
        return;
    }
    if (FMode != dmEdit)
        return;
    FCanvas.save();
    FCanvas.setFont(PointFont(QStringLiteral("Arial"), 10, R, true));
    FCanvas.setPen(Qt::black);
    const int offset = ScaleRVUnitsByDPI(3, R);
    FCanvas.drawText(Dest.left() + offset, Dest.top() + offset + FCanvas.fontMetrics().ascent(),
                     QStringLiteral("[Missing Snippet \"%1\"]").arg(FLink.DataValue(QStringLiteral("T"))));
    FCanvas.restore();
}

void TQZLinkDrawer::DrawSVGPath()
{
    const rv::TRVStyle* style = FLink.RVStyle;
    const int styleNo = FLink.TextStyleNo();
    // The text style's background is used only when the style number is in range; a negative or
    // too-large number means no background.
    const bool styled = style && styleNo >= 0 && styleNo < style->TextStyles().Count();
    const rv::TColor back = styled ? style->TextStyles()[styleNo].BackColor : rv::clNone;
    if (back != rv::clNone || FSelected) {
        QRect fill = Dest;
        // Baseline-aligned items extend the fill down by the descent in pixels.
        if (FLink.VAlign == rv::rvvaBaseline)
            fill.setBottom(fill.bottom() + UnitsY(FLink.Descent()));
        FCanvas.fillRect(fill, FSelected ? gfx::systemQColor(gfx::COLOR_HIGHLIGHT) : gfx::qColorOf(back));
    }
    FCanvas.save();
    ApplyCaptionStyle();
    // Only PDF output draws the actual path, scaled from SOURCEDPI, which is 96 when that value is
    // missing or not a number. Elsewhere the item's text is drawn instead.
    if (FMode == dmPrintPDF && FLink.SVGPath())
        PaintSVGPath(FCanvas, delphi::StrToIntDef(FLink.DataValue(QStringLiteral("SOURCEDPI")), 96), Dest,
                     *FLink.SVGPath());
    else
        FCanvas.drawText(Dest, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FLink.Text);
    FCanvas.restore();
}

void TQZLinkDrawer::DrawOLE()
{
    // Without a control nothing is drawn; otherwise the stored preview is stretched to Dest and
    // highlighted when selected.
    if (!FLink.Control)
        return;
    DrawGeneratedPicture(Dest, true);
    if (FSelected)
        CopyDestOntoItself(scmHighlight);
}

void TQZLinkDrawer::DrawLinkList(const QRect& D)
{
    FCanvas.save();
    ApplyCaptionStyle();
    // Selected items keep the pen ApplyCaptionStyle set over the highlight; unselected ones draw
    // blue text on the list background.
    if (FSelected) {
        FCanvas.fillRect(D, gfx::systemQColor(gfx::COLOR_HIGHLIGHT));
    } else {
        FCanvas.fillRect(D, QColor::fromRgb(LinkListBackground));
        FCanvas.setPen(Qt::blue);
    }
    // The glyph fills a square as tall as D at its left, and the text starts 1.1 heights in, e.g.
    // 22 pixels for a D 20 pixels high.
    QZRVGlyphs().LinkList.Draw(FCanvas, QRect(D.left(), D.top(), D.height(), D.height()));
    QRect text = D;
    text.setLeft(D.left() + int(delphi::Round(D.height() * 1.1)));
    QFont font = FCanvas.font();
    font.setUnderline(true);
    FCanvas.setFont(font);
    FCanvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FLink.GetLinklistText());
    FCanvas.restore();
}

void TQZLinkDrawer::DrawPageReferrer(const QRect& D)
{
    FCanvas.save();
    FCanvas.setPen(QPen(Qt::black, 1));
    FCanvas.setBrush(Qt::NoBrush);
    const int left = D.left();
    const int top = D.top();
    const int right = D.right();
    const int bottom = D.bottom();
    // q is an eighth of the width: the page's left edge is inset by q and the folded corner is 2q
    // square, so a width of 24 gives q 3 and a 6-pixel fold.
    const int q = (right + 1 - left) / 8;
    FCanvas.drawLine(left + q, top, left + q, bottom);
    FCanvas.drawPolyline(QPolygon{QPoint(right, bottom), QPoint(right, top + 2 * q),
                                  QPoint(right - 2 * q, top), QPoint(left + q, top)});
    FCanvas.drawPolyline(
        QPolygon{QPoint(right - 2 * q, top), QPoint(right - 2 * q, top + 2 * q), QPoint(right, top + 2 * q)});
    FCanvas.restore();
}

void TQZLinkDrawer::DrawFigureLabel()
{
    QRect box = Dest;
    // The box extends below Dest by the descent, so the background and dotted frame cover it; the
    // frame pen is at least 1 pixel wide.
    box.setBottom(box.bottom() + RVUnitsToPixelsDPI(FLink.Descent(), R));
    FCanvas.save();
    FCanvas.fillRect(box, QColor::fromRgb(FigureLabelBackground));
    FCanvas.setPen(
        QPen(gfx::systemQColor(gfx::COLOR_WINDOWFRAME), std::max(1, delphi::MulDiv(1, R, 96)), Qt::DotLine));
    FCanvas.setBrush(Qt::NoBrush);
    FCanvas.drawRect(box.adjusted(0, 0, -1, -1));
    ApplyCaptionStyle();
    FCanvas.drawText(box, Qt::AlignLeft | Qt::AlignTop, FLink.Text);
    FCanvas.restore();
}

void TQZLinkDrawer::DrawCommand()
{
    // A command leaves no pixels; in PDF output it passes its DataExt identifier as a comment with
    // an empty payload.
    if (FMode == dmPrintPDF)
        WriteComment(FLink.DataExt, QByteArray(), Dest);
}

void TQZLinkDrawer::DrawPrintCommand()
{
    if (FMode != dmEdit)
        return;
    // Only an Orientation of exactly 270 reads as rotated; any other value, or none, reads as the
    // default.
    const bool rotated = FLink.DataValue(QStringLiteral("Orientation")) == QLatin1String("270");
    const QString label =
        QStringLiteral(" Print Orientation: %1 ")
            .arg(rotated ? QStringLiteral("Rotated (Landscape)") : QStringLiteral("Default (Portrait)"));
    FCanvas.save();
    FCanvas.setFont(PointFont(QStringLiteral("Arial"), 10, R, true));
    const QFontMetrics metrics = FCanvas.fontMetrics();
    const QPoint at(Dest.left(), Dest.top() + ScaleRVUnitsByDPI(3, R));
    // The background is sized to the label's advance and line height and placed 3 scaled units
    // below Dest's top; the text is drawn on its baseline inside it.
    FCanvas.fillRect(QRect(at, QSize(metrics.horizontalAdvance(label), metrics.height())),
                     QColor::fromRgb(PrintCommandBackground));
    FCanvas.setPen(Qt::white);
    FCanvas.drawText(at.x(), at.y() + metrics.ascent(), label);
    FCanvas.restore();
}
