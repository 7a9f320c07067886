#pragma once

#include "controls/tabs/TQZTBXTabTypes.h"
#include "gfx/TRect.h"

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QVector>
#include <initializer_list>
#include <optional>

class QPainter;
class TQZTBXCustomTabControl;
class TQZTBXTabLayout;

// Paints a tab control for one paint event: the background, the cards and tabs in their
// order, and the drag-move indicator. Qt's backing store is the off-screen buffer the
// picture is composed in before it reaches the screen.
class TQZTBXTabPainter
{
public:
    TQZTBXTabPainter(TQZTBXCustomTabControl& AControl, QPainter& APainter, const TRect& AClip);

    void Paint();

    // Outlines and frames are lists of integers: an opcode and its operands.
    enum TCommand
    {
        cmdFramePen = 0,
        cmdElement = 2,
        cmdMoveTo = 3,
        cmdLineTo = 4,
        cmdShadow30 = 5,
        cmdShadow15 = 6,
    };

private:
    void PaintBackground();
    void DrawTabsAndCards();
    void DrawCard(int Row);
    void DrawTab(int Index);
    void FillTab(int Index, const TRect& Rect);
    TRect ContentRect(const TRect& TabRect) const;
    void DrawContent(int Index, const TRect& TabRect);
    TRect DrawCaption(int Index, const TRect& TextArea, const QColor& Color);
    void DrawTurnedText(const QPoint& Origin, const QString& Text, const QFont& Font, const QColor& Color);
    void DrawFocusRect(const TRect& TextArea);
    struct TPathStep
    {
        bool Move;
        QPoint Point;
    };
    static TPathStep M(const QPoint& P) { return {true, P}; }
    static TPathStep L(const QPoint& P) { return {false, P}; }
    void Path(std::initializer_list<TPathStep> Steps);
    void AddTabOutline(const QPolygon& Points);
    // Answers the pixel to set in the frame colour after the frame, where a round tab meets it.
    std::optional<QPoint> AddCardFrame(int Row);
    void AddShadow(const QPoint& C1, const QPoint& C2, const QPoint& C3);
    void Execute();
    void LineExclusive(const QPoint& From, const QPoint& To);
    void ShadowLine(const QPoint& From, const QPoint& To, int Strength);
    // The parent's background behind the control, drawn once per paint when needed.
    const QImage& ParentBackground();
    int TextAngle() const;

    TQZTBXCustomTabControl& FControl;
    const TQZTBXTabLayout& FLayout;
    QPainter& FPainter;
    TRect FClip;
    QVector<int> FCommands;
    QImage FParentBackground;
};

// The parent's own painting behind a child's rectangle, without its other children.
QImage PaintParentBackground(const QWidget& Control);
