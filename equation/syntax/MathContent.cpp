/*
 * Holds the behaviour the content kinds share: the laid-out box FLayout and its ink rectangle
 * FRect, top-list styling, hit testing and bitmap rendering. AsBitmap saves the current layout
 * with TSavedLayout, lays out again at the requested DPI, checks the picture bounds, and then
 * draws through the subclass's PrepareDraw and Draw.
 */
#include "equation/syntax/MathContent.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/MathDocument.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/syntax/MathEquation.h"
#include "gfx/ScreenDPI.h"

#include <QPainter>
#include <algorithm>

TCustomMathContent::TCustomMathContent(TMathEquation& AOwner) : FOwner(AOwner) {}

TCustomMathContent::~TCustomMathContent() = default;

// Copies the box and rectangle when it is constructed.
TCustomMathContent::TSavedLayout::TSavedLayout(TCustomMathContent& AContent)
    : FContent(AContent), FLayout(AContent.FLayout), FRect(AContent.FRect)
{}

// Runs on every return path of AsBitmap, including the early ones, and puts back the saved box and
// rectangle before invalidating the owner.
TCustomMathContent::TSavedLayout::~TSavedLayout()
{
    FContent.FLayout = FLayout;
    FContent.FRect = FRect;
    FContent.FOwner.Invalidate();
}

void TCustomMathContent::ClearLayout()
{
    FLayout = TLayoutData();
    FRect = TRect();
}

// A box spans x from 0 to Width and y from -Height to Depth. If the current rectangle lies within
// that box, the box replaces both values; otherwise the rectangle grows to cover both. For
// example, Left -3, Right 50, Top -20, Bottom 5 with a box of 40, 18, 6 becomes Right 50, Top -20,
// Bottom 6, giving Width 53, Height 20, Depth 6.
void TCustomMathContent::UpdateLayout(const TLayoutData& ABox)
{
    const TRect boxRect = ABox.AsRect();
    // The desktop's corner test: the right and bottom edges lie outside.
    if ((boxRect.Contains(QPoint(FRect.Left, FRect.Top)) &&
         boxRect.Contains(QPoint(FRect.Right, FRect.Bottom))) ||
        boxRect == FRect) {
        FLayout = ABox;
        FRect = boxRect;
        return;
    }
    FRect.Left = std::min(FRect.Left, 0);
    FRect.Right = std::max(FRect.Right, ABox.Width);
    FRect.Top = std::min(FRect.Top, -ABox.Height);
    FRect.Bottom = std::max(FRect.Bottom, ABox.Depth);
    // Width is measured from FRect.Left, which may be negative, so ink to the left of the origin
    // is counted.
    FLayout.Width = FRect.Right - FRect.Left;
    FLayout.Height = -FRect.Top;
    FLayout.Depth = FRect.Bottom;
    FLayout.ItalicCorrection = ABox.ItalicCorrection;
}

void TCustomMathContent::SetupTopList(TMathAtomList& AList) const
{
    const TEquationProperties& properties = FOwner.Properties();
    // Each parent flag is switched off together with the value set after it.
    AList.SetParentStyle(false);
    // Inline display uses text style; otherwise display style is used.
    AList.SetStyle(FOwner.DisplayInline() ? msTextStyle : msDisplayStyle);
    AList.SetParentColor(false);
    AList.SetColor(properties.TextColor());
    AList.SetParentHyperlinkColor(false);
    AList.SetHyperlinkColor(properties.HyperlinkColor());
    AList.SetParentBackground(false);
    AList.SetBackground(properties.BackgroundColor());
}

void TCustomMathContent::ApplyPropertyToTopList(TMathAtomList& AList, TEquationProp AProperty) const
{
    const TEquationProperties& properties = FOwner.Properties();
    // Only these four properties touch the list; any other property leaves it unchanged.
    switch (AProperty) {
    case eqStyle:
        AList.SetStyle(FOwner.DisplayInline() ? msTextStyle : msDisplayStyle);
        break;
    case eqTextColor:
        AList.SetColor(properties.TextColor());
        break;
    case eqHyperlinkColor:
        AList.SetHyperlinkColor(properties.HyperlinkColor());
        break;
    case eqBackground:
        AList.SetBackground(properties.BackgroundColor());
        break;
    default:
        break;
    }
}

bool TCustomMathContent::HitTestList(TMathAtomList& AList, int AX, int AY, TMathAtom*& AAtom) const
{
    // A list never laid out has nothing to hit.
    TCustomMathViewInfo* view = AList.ViewInfo();
    // The view's hit test works in document coordinates, so the point is converted first.
    return view && view->HitTest(ViewToDocumentX(AX), ViewToDocumentY(AY), AAtom);
}

bool TCustomMathContent::IsDrawablePicture(int AGap) const
{
    // Rejects an empty box, one with zero or negative width or total height.
    if (FLayout.Width <= 0 || FLayout.Height + FLayout.Depth <= 0)
        return false;
    // Widened to 64 bits so that adding the gaps and multiplying width by height cannot overflow
    // int.
    const qint64 width = qint64(FLayout.Width) + 2 * qint64(AGap);
    const qint64 height = qint64(FLayout.Height) + FLayout.Depth + 2 * qint64(AGap);
    return width <= MaxMathPictureSide && height <= MaxMathPictureSide &&
           width * height <= MaxMathPicturePixels;
}

QImage TCustomMathContent::AsBitmap(int ADpi, int AGap)
{
    const TSavedLayout saved(*this);
    TDrawContext dc;
    // ADpi of 0 means the screen's resolution.
    dc.PixelsPerInch = ADpi != 0 ? ADpi : ScreenPixelsPerInch();
    TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &FOwner.Properties());
    // Lays out at this DPI, which replaces FLayout; the saved layout is put back afterwards.
    PrepareDraw(layout);
    if (!IsDrawablePicture(AGap))
        return QImage();
    // The picture is the box plus AGap on every side.
    QImage image =
        NewMathPicture(FLayout.Width + 2 * AGap, FLayout.Height + FLayout.Depth + 2 * AGap, dc.PixelsPerInch);
    // A null image from NewMathPicture is returned without drawing.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // The layout draws through this painter, so it must be set before Draw.
    layout.DC.Painter = &painter;
    // The left edge is at AGap and the first baseline at AGap plus the box height.
    Draw(layout, AGap, AGap + FLayout.Height);
    return image;
}
