/*
 * Paints a button's face, glyph, caption and markers for a control reached through IQZButtonIntf.
 * Paint picks one of three paths: resource skins drawn into an off-screen image, QStyle drawing,
 * or classic bevels. Each path ends in Draw, which places glyph and caption with
 * PlaceGlyphAndCaption and adds the select and drop-down markers. FProps and FCaptionFont are set
 * at the start of Paint or MeasureCaption, and FProps is reset to null at their end, so the
 * helpers that read it must run inside those calls. A process-wide atomic flag switches styled
 * painting on or off.
 */
#include "controls/TQZButtonGlyphPainter.h"

#include "controls/QZButtonSkins.h"
#include "controls/RelativeFont.h"
#include "controls/TQZSpeedButtonProperties.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Rounding.h"
#include "gfx/ImageListForScreen.h"
#include "gfx/NineSlice.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "gfx/TQZGDIPPicture.h"
#include "richtext/render/RVQtColor.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>
#include <QtWidgets/qdrawutil.h>
#include <atomic>

namespace {

std::atomic<bool>& stylesEnabled()
{
    // A function-local static is created on first use; being atomic, it can be read and written
    // from any thread.
    static std::atomic<bool> enabled = true;
    return enabled;
}

// Height of the near-unbounded box used for word-wrapped measuring.
constexpr int kUnboundedHeight = 65000;

bool isResourceMode(TQZButtonBackgroundMode mode)
{
    // These modes paint from skin pictures in every case, whatever the styles flag says.
    return mode == bgmResource || mode == bgmResourceFlat || mode == bgmResourceTool;
}

bool isPressedState(TButtonState state)
{
    // bsExclusive is a down group button, so it looks pressed like bsDown.
    return state == bsDown || state == bsExclusive;
}

} // namespace

void SetButtonStylesEnabled(bool Enabled)
{
    stylesEnabled() = Enabled;
}

bool ButtonStylesEnabled()
{
    return stylesEnabled();
}

TQZButtonVisualState ButtonVisualState(TButtonState AState, bool AEnabled, bool ADroppedDown, bool AHot)
{
    // Disabled beats pressed (an open drop-down, bsDown or bsExclusive), which beats hot; a hot
    // button with its drop-down open therefore shows as pressed.
    if (!AEnabled)
        return bvsDisabled;
    if (ADroppedDown || isPressedState(AState))
        return bvsPressed;
    return AHot ? bvsHot : bvsNormal;
}

TQZButtonPlacement PlaceGlyphAndCaption(const QSize& Client, const QSize& Glyph, const QSize& Caption,
                                        TButtonLayout Layout, int Margin, int Spacing)
{
    // The main axis is the one along which glyph and caption are stacked: width for left/right
    // layouts, height for top/bottom. Both are centred on the cross axis.
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    const int mainExtent = horizontal ? Client.width() : Client.height();
    const int crossExtent = horizontal ? Client.height() : Client.width();
    const int glyphMain = horizontal ? Glyph.width() : Glyph.height();
    const int glyphCross = horizontal ? Glyph.height() : Glyph.width();
    const int captionMain = horizontal ? Caption.width() : Caption.height();
    const int captionCross = horizontal ? Caption.height() : Caption.width();

    // The glyph sits one pixel before the centre: with a cross extent of 24, a 16-px glyph gives
    // (24 - 16 + 1) / 2 - 1 = 3 and a 13-px caption gives (24 - 13 + 1) / 2 = 6.
    const int glyphCrossPos = (crossExtent - glyphCross + 1) / 2 - 1;
    const int captionCrossPos = (crossExtent - captionCross + 1) / 2;
    // Spacing is dropped when there is no caption or no glyph to separate.
    if (Caption.width() == 0 || Glyph.width() == 0)
        Spacing = 0;
    // Margin -1 with a negative Spacing splits the free space into three: main extent 100, glyph
    // 16, caption 40 gives margin = spacing = 14. Margin -1 alone centres the group: spacing 4
    // gives (100 - 16 - 4 - 40 + 1) / 2 = 20. A negative Spacing alone puts the rest in the
    // middle: margin 4 gives (100 - 4 - 16 - 40) / 2 = 20.
    if (Margin == -1 && Spacing < 0) {
        Margin = (mainExtent - glyphMain - captionMain) / 3;
        Spacing = Margin;
    } else if (Margin == -1) {
        Margin = (mainExtent - glyphMain - Spacing - captionMain + 1) / 2;
    } else if (Spacing < 0) {
        Spacing = (mainExtent - Margin - glyphMain - captionMain) / 2;
    }

    int glyphMainPos = Margin;
    int captionMainPos = Margin + glyphMain + Spacing;
    // Right and bottom layouts measure Margin from the far edge and put the caption before the
    // glyph. Main extent 100, margin 4, glyph 16, spacing 4 and caption 40 give a glyph at 80 and
    // a caption at 36.
    if (Layout == blGlyphRight || Layout == blGlyphBottom) {
        glyphMainPos = mainExtent - Margin - glyphMain;
        captionMainPos = glyphMainPos - Spacing - captionMain;
    }
    TQZButtonPlacement placement;
    if (horizontal) {
        placement.GlyphPos = QPoint(glyphMainPos, glyphCrossPos);
        placement.TextBounds = QRect(QPoint(captionMainPos, captionCrossPos), Caption);
    } else {
        placement.GlyphPos = QPoint(glyphCrossPos, glyphMainPos);
        placement.TextBounds = QRect(QPoint(captionCrossPos, captionMainPos), Caption);
    }
    return placement;
}

TQZButtonGlyphPainter::TQZButtonGlyphPainter(IQZButtonIntf* AControl, IQZDefaultButtonIntf* ADefaultIntf)
    : FButtonIntf(AControl), FDefButtonIntf(ADefaultIntf)
{
    // Only the control interface is required. A null default-button interface means no
    // default-button look in any path.
    QZAssert(AControl != nullptr, QStringLiteral("QZSpeedButton"),
             QStringLiteral("The painter belongs to a button"));
}

void TQZButtonGlyphPainter::Paint(QPainter& Canvas, const QRect& ARect, const QString& ACaption,
                                  TQZSpeedButtonProperties& AProps, TButtonState AState, bool AMouseInControl,
                                  const QColor& AColor)
{
    // FProps points at the caller's properties only during this call.
    FProps = &AProps;
    FCaptionFont = RelativeFont(FButtonIntf->GetFont(), AProps.RelativeFontSize());
    Canvas.save();
    Canvas.setFont(FCaptionFont);
    const bool enabled = AState != bsDisabled;
    // Focus counts as hover, so a focused button shows hot.
    const TQZButtonVisualState visual = ButtonVisualState(AState, enabled, FButtonIntf->IsDroppedDown(),
                                                          AMouseInControl || FButtonIntf->Focused());
    // Resource modes use skins even when styles are disabled; styles then decide between QStyle
    // and classic drawing.
    if (isResourceMode(AProps.BackgroundMode()))
        PaintResource(Canvas, ARect, ACaption, AState, visual);
    else if (ButtonStylesEnabled())
        PaintThemed(Canvas, ARect, ACaption, AState, visual);
    else
        PaintClassic(Canvas, ARect, ACaption, AState, AMouseInControl, AColor);
    Canvas.restore();
    FProps = nullptr;
}

void TQZButtonGlyphPainter::PaintThemed(QPainter& Canvas, const QRect& ARect, const QString& ACaption,
                                        TButtonState AState, TQZButtonVisualState AVisual)
{
    // FThemesEnabled tells DrawButtonGlyph and DrawButtonText that QStyle painting is active:
    // glyphs draw transparent, and disabled text takes the palette colour instead of the embossed
    // look.
    FThemesEnabled = true;
    QWidget* widget = FButtonIntf->Control();
    QStyle* style = widget->style();
    QRect client = ARect;
    // A windowed button erases its own background.
    Canvas.fillRect(ARect, widget->palette().color(QPalette::Window));
    // A flat button is drawn as an auto-raise tool panel, and only when hot or pressed, so a
    // normal flat button shows bare background with a 2-px inset for content. Other modes draw a
    // push-button bevel, marked default when the button is default, and put the content in the
    // style's contents rectangle.
    if (FProps->BackgroundMode() == bgmFlat) {
        QStyleOptionToolButton option;
        option.initFrom(widget);
        option.rect = ARect;
        option.state |= QStyle::State_AutoRaise;
        if (AVisual == bvsHot)
            option.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        else if (AVisual == bvsPressed)
            option.state |= QStyle::State_Sunken | QStyle::State_On;
        if (AVisual != bvsNormal)
            style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &Canvas, widget);
        client = ARect.adjusted(2, 2, -2, -2);
    } else {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.rect = ARect;
        if (AVisual == bvsHot)
            option.state |= QStyle::State_MouseOver;
        else if (AVisual == bvsPressed)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        if (FDefButtonIntf && FDefButtonIntf->GetDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        style->drawControl(QStyle::CE_PushButtonBevel, &option, &Canvas, widget);
        client = style->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
    }
    // Only a pressed flat button shifts its content, one pixel to the right.
    const QPoint offset =
        AVisual == bvsPressed && FProps->BackgroundMode() == bgmFlat ? QPoint(1, 0) : QPoint();
    Draw(Canvas, client, offset, ACaption, FProps->Layout(), FProps->Margin(), FProps->Spacing(), AState,
         FProps->Transparent(), widget->layoutDirection() == Qt::RightToLeft);
    // The focus rectangle sits 4 px inside the content area.
    if (FProps->ShowFocusRect() && FButtonIntf->Focused())
        DrawFocusRect(Canvas, client.adjusted(4, 4, -4, -4));
}

void TQZButtonGlyphPainter::PaintClassic(QPainter& Canvas, const QRect& ARect, const QString& ACaption,
                                         TButtonState AState, bool AMouseInControl, const QColor& AColor)
{
    FThemesEnabled = false;
    QWidget* widget = FButtonIntf->Control();
    const QPalette& palette = widget->palette();
    const bool pressed = isPressedState(AState);
    QRect client = ARect;
    // Themes mode draws a 2-px Windows-style bevel. Other modes draw a 1-px shaded panel only when
    // pressed or when hot and enabled, filled with AColor unless transparent; otherwise they fill
    // with AColor unless transparent.
    if (FProps->BackgroundMode() == bgmThemes) {
        qDrawWinButton(&Canvas, client, palette, pressed, &palette.brush(QPalette::Button));
        client.adjust(2, 2, -2, -2);
    } else {
        if (pressed || (AMouseInControl && AState != bsDisabled)) {
            const QBrush fill(AColor);
            qDrawShadePanel(&Canvas, client, palette, pressed, 1, FProps->Transparent() ? nullptr : &fill);
        } else if (!FProps->Transparent()) {
            Canvas.fillRect(client, AColor);
        }
        client.adjust(1, 1, -1, -1);
    }
    // An exclusive button gets a dithered highlight over the button face, except a hot one outside
    // themes mode, which keeps its hover panel.
    if (AState == bsExclusive && (FProps->BackgroundMode() == bgmThemes || !AMouseInControl)) {
        Canvas.fillRect(client, gfx::systemQColor(gfx::COLOR_BTNFACE));
        Canvas.fillRect(client, QBrush(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT), Qt::Dense4Pattern));
    }
    // A pressed or exclusive button's content moves one pixel right and down.
    const QPoint offset = pressed ? QPoint(1, 1) : QPoint();
    if (FProps->ShowFocusRect() && FButtonIntf->Focused())
        DrawFocusRect(Canvas, client.adjusted(4, 4, -4, -6));
    Draw(Canvas, client, offset, ACaption, FProps->Layout(), FProps->Margin(), FProps->Spacing(), AState,
         FProps->Transparent(), widget->layoutDirection() == Qt::RightToLeft);
}

void TQZButtonGlyphPainter::PaintResource(QPainter& Canvas, const QRect& ARect, const QString& ACaption,
                                          TButtonState AState, TQZButtonVisualState AVisual)
{
    FThemesEnabled = false;
    QWidget* widget = FButtonIntf->Control();
    // A windowed button is never transparent, so the buffer starts with its own background.
    QImage buffer(ARect.size(), QImage::Format_RGB32);
    buffer.fill(widget->palette().color(QPalette::Window));
    {
        QPainter bufferPainter(&buffer);
        bufferPainter.setFont(FCaptionFont);
        // bgmResource shows its skin in every state, while the flat and tool resource modes show
        // it only when hot or pressed. The skin is stretched over the whole buffer with slice
        // margins of 3 at left, top and right and 6 at the bottom.
        const bool skinned =
            FProps->BackgroundMode() == bgmResource || AVisual == bvsHot || AVisual == bvsPressed;
        const bool isDefault = FDefButtonIntf && FDefButtonIntf->GetDefault();
        if (skinned) {
            if (const TQZGDIPPicture* skin = GetButtonSkinPicture(ButtonSkinStateOf(AVisual, isDefault)))
                DrawGDIPPictureSliced(bufferPainter, buffer.rect(), skin->Image(), skin->Image().rect(),
                                      QMargins(3, 3, 3, 6));
        }
        // The focus rectangle spans from 4 px in to 5 px from the right edge and 7 px from the
        // bottom edge.
        if (FProps->ShowFocusRect() && FButtonIntf->Focused())
            DrawFocusRect(bufferPainter,
                          QRect(QPoint(4, 4), QPoint(buffer.width() - 5, buffer.height() - 7)));
        const QPoint offset = isPressedState(AState) ? QPoint(1, 1) : QPoint();
        // The glyph and text always draw transparent here, since the buffer already holds the
        // background.
        Draw(bufferPainter, buffer.rect(), offset, ACaption, FProps->Layout(), FProps->Margin(),
             FProps->Spacing(), AState, true, widget->layoutDirection() == Qt::RightToLeft);
    }
    // The inner scope has ended bufferPainter, so no painter is active on the image when it is
    // drawn onto the canvas.
    Canvas.drawImage(ARect.topLeft(), buffer);
}

QRect TQZButtonGlyphPainter::Draw(QPainter& Canvas, const QRect& Client, const QPoint& AOffset,
                                  const QString& Caption, TButtonLayout Layout, int Margin, int Spacing,
                                  TButtonState State, bool Transparent, bool RightToLeft)
{
    // Returns the caption rectangle used. The select marker is drawn only in resource modes, the
    // drop-down marker in any mode.
    QPoint glyphPos;
    QRect textBounds;
    CalcButtonLayout(Canvas, Client, AOffset, Caption, Layout, Margin, Spacing, glyphPos, textBounds,
                     RightToLeft);
    DrawButtonGlyph(Canvas, glyphPos, State, Transparent);
    DrawButtonText(Canvas, Caption, textBounds, State, RightToLeft);
    if (isResourceMode(FProps->BackgroundMode()) && FProps->SelectMarker() != bsmNone)
        DrawSelectMarker(Canvas, Client, State);
    if (FProps->DropDownMarker() != ddmNone)
        DrawDropDownMarker(Canvas, Client, State);
    return textBounds;
}

void TQZButtonGlyphPainter::CalcButtonLayout(QPainter& Canvas, const QRect& Client, const QPoint& Offset,
                                             const QString& Caption, TButtonLayout Layout, int Margin,
                                             int Spacing, QPoint& GlyphPos, QRect& TextBounds,
                                             bool RightToLeft)
{
    Q_UNUSED(Canvas);
    // Only positive Margin and Spacing are DPI-scaled, so -1 and other negative values keep their
    // meaning of "compute".
    if (Margin > 0)
        Margin = ScaleToScreenDPI(Margin);
    if (Spacing > 0)
        Spacing = ScaleToScreenDPI(Spacing);
    // In right-to-left layouts the glyph swaps sides; top and bottom layouts are unchanged.
    if (RightToLeft && Layout == blGlyphLeft)
        Layout = blGlyphRight;
    else if (RightToLeft && Layout == blGlyphRight)
        Layout = blGlyphLeft;
    QSize glyph;
    if (const TCustomImageList* images = FProps->Images())
        glyph = QSize(ImageListWidthForScreen(*images), ImageListHeightForScreen(*images));
    QSize caption;
    // A plain caption wraps to the client width less 8 px. An HTML caption is measured against the
    // whole client, and HTMLCaptionSize subtracts the glyph itself.
    if (!Caption.isEmpty()) {
        caption = FProps->CaptionIsHTML() ? HTMLCaptionSize(Caption, QRect(QPoint(), Client.size()))
                                          : PlainCaptionSize(Caption, Client.width() - 8);
    }
    TQZButtonPlacement placement =
        PlaceGlyphAndCaption(Client.size(), glyph, caption, Layout, Margin, Spacing);
    // bgmResource and bgmResourceFlat raise the text by one pixel; bgmResourceTool does not.
    if (FProps->BackgroundMode() == bgmResource || FProps->BackgroundMode() == bgmResourceFlat)
        placement.TextBounds.translate(0, -1);
    // Placement is relative to the client, so both results are moved by the client's corner plus
    // the press offset.
    GlyphPos = placement.GlyphPos + Client.topLeft() + Offset;
    TextBounds = placement.TextBounds.translated(Client.topLeft() + Offset);
}

QSize TQZButtonGlyphPainter::PlainCaptionSize(const QString& Caption, int Width) const
{
    const QFontMetrics metrics(FCaptionFont);
    // Measures word-wrapped text in a box at least 1 px wide, then adds 2 px to the height.
    const QRect measured =
        metrics.boundingRect(QRect(2, 0, std::max(Width, 1), kUnboundedHeight), Qt::TextWordWrap, Caption);
    return QSize(measured.width(), measured.height() + 2);
}

QString TQZButtonGlyphPainter::HTMLSource(const QString& Caption) const
{
    // Measuring and drawing share this source, so both agree on alignment.
    if (FProps->HTMLLeftAligned())
        return Caption;
    return QStringLiteral("<p align=\"center\">") + Caption + QStringLiteral("</p>");
}

QSize TQZButtonGlyphPainter::HTMLCaptionSize(const QString& Caption, const QRect& Bounds) const
{
    QRect available = Bounds;
    // With images, the glyph and the non-negative margin and spacing come off the width in
    // left/right layouts or the height otherwise. Example: width 120, margin 4, spacing 4 and a
    // 16-px glyph leave 96 px for the text.
    if (const TCustomImageList* images = FProps->Images()) {
        const int taken = std::max(FProps->Margin(), 0) + std::max(FProps->Spacing(), 0);
        if (FProps->Layout() == blGlyphLeft || FProps->Layout() == blGlyphRight)
            available.setWidth(available.width() - taken - ImageListWidthForScreen(*images));
        else
            available.setHeight(available.height() - taken - ImageListHeightForScreen(*images));
    }
    QTextDocument document;
    document.setDefaultFont(FCaptionFont);
    document.setDocumentMargin(0);
    document.setHtml(HTMLSource(Caption));
    document.setTextWidth(std::max(available.width(), 1));
    // Returns the ideal text width and the document height, each rounded up, plus 2 px of height
    // to match the plain caption's extra.
    return QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())) + 2);
}

QSize TQZButtonGlyphPainter::MeasureCaption(const QString& ACaption, TQZSpeedButtonProperties& AProps,
                                            const QRect& ARect)
{
    // Sets up FProps and the font as Paint does, so AutoAdjustSize can measure without painting.
    // FProps is reset before returning.
    FProps = &AProps;
    FCaptionFont = RelativeFont(FButtonIntf->GetFont(), AProps.RelativeFontSize());
    QRect available = ARect;
    const int markerSpace = ScaleToScreenDPI(20);
    // A right drop-down marker takes 20 DPI-scaled pixels from the available width.
    if (AProps.DropDownMarker() == ddmRight)
        available.setWidth(available.width() - markerSpace);
    else if (AProps.DropDownMarker() == ddmBottom)
        available.setTop(available.top() - markerSpace);
    QSize size;
    if (!ACaption.isEmpty())
        size = AProps.CaptionIsHTML() ? HTMLCaptionSize(ACaption, available)
                                      : PlainCaptionSize(ACaption, available.width() - 8);
    FProps = nullptr;
    return size;
}

void TQZButtonGlyphPainter::DrawButtonGlyph(QPainter& Canvas, const QPoint& GlyphPos, TButtonState State,
                                            bool Transparent)
{
    const TCustomImageList* images = FProps->Images();
    // No images, or a negative image index, draws no glyph.
    if (!images || FProps->ImageIndex() < 0)
        return;
    // The glyph draws transparent under QStyle painting, for transparent buttons and for exclusive
    // buttons. Whether the button is enabled is passed on as well.
    const TDrawingStyle style =
        FThemesEnabled || Transparent || State == bsExclusive ? dsTransparent : dsNormal;
    DrawImageListImageForScreen(*images, Canvas, GlyphPos.x(), GlyphPos.y(), FProps->ImageIndex(), style,
                                itImage, State != bsDisabled);
}

void TQZButtonGlyphPainter::DrawButtonText(QPainter& Canvas, const QString& Caption, const QRect& TextBounds,
                                           TButtonState State, bool RightToLeft)
{
    if (Caption.isEmpty())
        return;
    if (FProps->CaptionIsHTML()) {
        DrawHTMLCaption(Canvas, Caption, TextBounds);
        return;
    }
    const int flags =
        Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic | (RightToLeft ? Qt::AlignRight : 0);
    const QPalette& palette = FButtonIntf->Control()->palette();
    // Classic disabled text is embossed: a highlight copy one pixel down and right, then the
    // shadow-coloured text on top. QStyle-painted disabled text uses the palette's disabled
    // colour.
    if (State == bsDisabled && !FThemesEnabled) {
        Canvas.setPen(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT));
        Canvas.drawText(TextBounds.translated(1, 1), flags, Caption);
        Canvas.setPen(gfx::systemQColor(gfx::COLOR_BTNSHADOW));
    } else if (State == bsDisabled) {
        Canvas.setPen(palette.color(QPalette::Disabled, QPalette::ButtonText));
    } else {
        Canvas.setPen(palette.color(QPalette::ButtonText));
    }
    Canvas.drawText(TextBounds, flags, Caption);
}

void TQZButtonGlyphPainter::DrawHTMLCaption(QPainter& Canvas, const QString& Caption, const QRect& TextBounds)
{
    // Builds the same document as HTMLCaptionSize, wraps it to the rectangle's width, and paints
    // it at the rectangle's corner with ButtonText as the text colour, clipped to the rectangle.
    QTextDocument document;
    document.setDefaultFont(FCaptionFont);
    document.setDocumentMargin(0);
    document.setHtml(HTMLSource(Caption));
    document.setTextWidth(std::max(TextBounds.width(), 1));
    Canvas.save();
    Canvas.translate(TextBounds.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, FButtonIntf->Control()->palette().color(QPalette::ButtonText));
    context.clip = QRectF(0, 0, TextBounds.width(), TextBounds.height());
    document.documentLayout()->draw(&Canvas, context);
    Canvas.restore();
}

void TQZButtonGlyphPainter::DrawSelectMarker(QPainter& Canvas, const QRect& Client, TButtonState State)
{
    // Only a pressed or exclusive button shows the marker. The right marker is centred on the
    // right edge; the bottom marker is centred 2 px above the bottom edge. A missing or empty
    // picture draws nothing.
    if (!isPressedState(State))
        return;
    const int right = Client.left() + Client.width();
    const int bottom = Client.top() + Client.height();
    if (FProps->SelectMarker() == bsmRight) {
        if (const TQZGDIPPicture* picture = GetButtonIndicatorPicture(1); picture && !picture->Empty())
            picture->Draw(Canvas, QRect(QPoint(right - picture->Width(),
                                               (Client.top() + bottom - picture->Height()) / 2),
                                        picture->Image().size()));
    } else if (FProps->SelectMarker() == bsmBottom) {
        if (const TQZGDIPPicture* picture = GetButtonIndicatorPicture(2); picture && !picture->Empty())
            picture->Draw(Canvas, QRect(QPoint((Client.left() + right - picture->Width()) / 2,
                                               bottom - picture->Height() - 2),
                                        picture->Image().size()));
    }
}

void TQZButtonGlyphPainter::DrawDropDownMarker(QPainter& Canvas, const QRect& Client, TButtonState State)
{
    // The arrow sits in a DPI-scaled 16-px square: 4 px in from the right edge and centred
    // vertically, or centred horizontally and 6 px above the bottom.
    const int side = ScaleToScreenDPI(16);
    const int right = Client.left() + Client.width();
    const int bottom = Client.top() + Client.height();
    const QPoint corner = FProps->DropDownMarker() == ddmRight
                              ? QPoint(right - side - 4, (Client.top() + bottom - side) / 2)
                              : QPoint((Client.left() + right - side) / 2, bottom - side - 6);
    const int L = corner.x();
    const int T = corner.y();
    const int R = L + side;
    const int B = T + side;
    // With side 16, a = 15 / 4 + 1 = 4, so an up or down arrow is 7 wide and 4 tall, and a left or
    // right arrow 4 wide and 7 tall.
    const int a = (side - 1) / 4 + 1;
    const TQZButtonDropDownArrowDirection direction = FProps->DropDownMarkerArrowDirection();
    const bool vertical = direction == ddadUp || direction == ddadDown;
    const int W = vertical ? 2 * a - 1 : a;
    const int H = vertical ? a : 2 * a - 1;
    // Centres the arrow in the square. With L = T = 0, a down arrow gets top (16 - 4) / 2 = 6 and
    // left (16 - 7) / 2 = 4, so its points are (4,6), (10,6) and (7,9).
    const int top = delphi::MulDiv(T + B - H, 1, 2);
    const int left = (L + R - W) / 2;
    QPolygon arrow;
    switch (direction) {
    case ddadUp:
        arrow << QPoint((L + R - 1) / 2, top) << QPoint(left, top + H - 1)
              << QPoint(left + W - 1, top + H - 1);
        break;
    case ddadDown:
        arrow << QPoint(left, top) << QPoint(left + W - 1, top) << QPoint((L + R - 1) / 2, top + H - 1);
        break;
    case ddadLeft:
        arrow << QPoint(left, (T + B) / 2) << QPoint(left + W - 1, top) << QPoint(left + W - 1, top + H - 1);
        break;
    case ddadRight:
        arrow << QPoint(left, top) << QPoint(left, top + H - 1) << QPoint(left + W - 1, (T + B) / 2);
        break;
    }
    const auto drawArrow = [&](const QColor& color, const QPoint& shift) {
        Canvas.setPen(color);
        Canvas.setBrush(color);
        Canvas.drawPolygon(arrow.translated(shift));
    };
    // A disabled arrow is embossed the same way as disabled classic text: a highlight copy shifted
    // one pixel, then the shadow arrow on top.
    if (State == bsDisabled) {
        drawArrow(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT), QPoint(1, 1));
        drawArrow(gfx::systemQColor(gfx::COLOR_BTNSHADOW), QPoint());
    } else {
        drawArrow(gfx::systemQColor(gfx::COLOR_BTNTEXT), QPoint());
    }
}

void TQZButtonGlyphPainter::DrawFocusRect(QPainter& Canvas, const QRect& Rect) const
{
    // The rectangle is drawn by the button widget's own style, with state taken from the widget.
    QStyleOptionFocusRect option;
    option.initFrom(FButtonIntf->Control());
    option.rect = Rect;
    FButtonIntf->Control()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &Canvas,
                                                   FButtonIntf->Control());
}
