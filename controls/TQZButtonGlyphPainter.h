#pragma once

#include "controls/QZButtonTypes.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QColor;
class QPainter;

// While off, buttons draw the classic frames instead of the desktop style's.
void SetButtonStylesEnabled(bool Enabled);
bool ButtonStylesEnabled();

// Where glyph and caption go within a client area of the given size, before the client's
// offset is added.
struct TQZButtonPlacement
{
    QPoint GlyphPos;
    QRect TextBounds;
};
TQZButtonPlacement PlaceGlyphAndCaption(const QSize& Client, const QSize& Glyph, const QSize& Caption,
                                        TButtonLayout Layout, int Margin, int Spacing);

// The visual state a button paints in.
TQZButtonVisualState ButtonVisualState(TButtonState AState, bool AEnabled, bool ADroppedDown, bool AHot);

// Paints a button: background by its mode, glyph, caption and markers.
class TQZButtonGlyphPainter
{
public:
    // The button must offer IQZButtonIntf; IQZDefaultButtonIntf may be missing.
    TQZButtonGlyphPainter(IQZButtonIntf* AControl, IQZDefaultButtonIntf* ADefaultIntf);
    virtual ~TQZButtonGlyphPainter() = default;

    void Paint(QPainter& Canvas, const QRect& ARect, const QString& ACaption,
               TQZSpeedButtonProperties& AProps, TButtonState AState, bool AMouseInControl,
               const QColor& AColor);
    // Lays out and draws glyph, caption and markers; answers the caption's rectangle.
    QRect Draw(QPainter& Canvas, const QRect& Client, const QPoint& AOffset, const QString& Caption,
               TButtonLayout Layout, int Margin, int Spacing, TButtonState State, bool Transparent,
               bool RightToLeft);
    // The caption's size as AutoAdjustSize needs it, within the given width.
    QSize MeasureCaption(const QString& ACaption, TQZSpeedButtonProperties& AProps, const QRect& ARect);

protected:
    virtual void DrawHTMLCaption(QPainter& Canvas, const QString& Caption, const QRect& TextBounds);
    virtual void DrawButtonGlyph(QPainter& Canvas, const QPoint& GlyphPos, TButtonState State,
                                 bool Transparent);
    virtual void DrawButtonText(QPainter& Canvas, const QString& Caption, const QRect& TextBounds,
                                TButtonState State, bool RightToLeft);
    virtual void DrawSelectMarker(QPainter& Canvas, const QRect& Client, TButtonState State);
    virtual void DrawDropDownMarker(QPainter& Canvas, const QRect& Client, TButtonState State);
    virtual void CalcButtonLayout(QPainter& Canvas, const QRect& Client, const QPoint& Offset,
                                  const QString& Caption, TButtonLayout Layout, int Margin, int Spacing,
                                  QPoint& GlyphPos, QRect& TextBounds, bool RightToLeft);

private:
    void PaintThemed(QPainter& Canvas, const QRect& ARect, const QString& ACaption, TButtonState AState,
                     TQZButtonVisualState AVisual);
    void PaintClassic(QPainter& Canvas, const QRect& ARect, const QString& ACaption, TButtonState AState,
                      bool AMouseInControl, const QColor& AColor);
    void PaintResource(QPainter& Canvas, const QRect& ARect, const QString& ACaption, TButtonState AState,
                       TQZButtonVisualState AVisual);
    QString HTMLSource(const QString& Caption) const;
    QSize HTMLCaptionSize(const QString& Caption, const QRect& Bounds) const;
    QSize PlainCaptionSize(const QString& Caption, int Width) const;
    void DrawFocusRect(QPainter& Canvas, const QRect& Rect) const;

    IQZButtonIntf* FButtonIntf;
    IQZDefaultButtonIntf* FDefButtonIntf;
    // Set only while one Paint runs.
    TQZSpeedButtonProperties* FProps = nullptr;
    bool FThemesEnabled = false;
    QFont FCaptionFont;
};
