#pragma once

#include <QRect>
#include <QString>

class QPainter;

enum TQZPrintOnPage
{
    ppAll,
    ppOdd,
    ppEven
};

enum TQZPrintMode
{
    pmNone,
    pmPrint,
    pmPreview,
    pmPDF
};

enum TQZPDFLinkAction
{
    laNone,
    laPage,
    laFile,
    laWeb,
    laEmail,
    laTopic
};

enum TQZVAlign
{
    vaTop,
    vaCenter,
    vaBottom
};

// Sides a designer keeps an object's distance to; stored only.
enum TQZAnchor
{
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8
};

// Positions and sizes of print layouts are in layout units of 1/14400 inch, shown on a
// layout of 96 pixels per inch.
constexpr int QZLayoutUnitsPerInch = 14400;
constexpr int QZLayoutPixelsPerInch = 96;
int PixelsToLayoutUnits(int Pixels);
int LayoutUnitsToPixels(int Units);
int LayoutUnitsToDevice(int Units, int DevicePixelsPerInch);

// The page a layout editor places print objects on; objects on any other parent ignore it.
class IQZPrintPage
{
public:
    virtual ~IQZPrintPage() = default;
    virtual TQZPrintMode PrintMode() const = 0;
    // Objects that stick out of the page are framed red.
    virtual bool MarkOverflow() const = 0;
    // Objects that move with the margin are shifted by margin value 2 − value 1.
    virtual bool ShiftWithMargin() const = 0;
    virtual int MarginValue1() const = 0;
    virtual int MarginValue2() const = 0;
    // Pixels.
    virtual QSize ClientSize() const = 0;
};

// The base of the objects of a print page layout: a position and size kept in layout
// units, drawn on the designer's surface at 96 pixels per inch and printed at the device's
// resolution. Subclasses draw themselves in PaintToCanvas.
class TQZPrintObject
{
public:
    explicit TQZPrintObject(IQZPrintPage* AParent = nullptr);
    TQZPrintObject(const TQZPrintObject&) = delete;
    TQZPrintObject& operator=(const TQZPrintObject&) = delete;
    virtual ~TQZPrintObject() = default;

    virtual QString ClassName() const = 0;

    IQZPrintPage* Parent() const { return FParent; }
    // The control's place on its parent, pixels.
    QRect BoundsRect() const { return FBounds; }
    QRect ClientRect() const { return QRect(QPoint(), FBounds.size()); }

    // A size of 0 or less becomes 1.
    virtual void Loaded();
    // Pixels; the layout units follow (the left only on a print page).
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // Draws on the designer's surface, with the overflow frame of the page.
    void Paint(QPainter& Canvas);
    // Prints at the layout position shifted by the offsets (layout units).
    virtual void Print(QPainter& aCanvas, int xOffset, int yOffset);
    // Draws into aRect (DoDraw) or only measures; returns the height a label needs when
    // measuring, else 0.
    virtual int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing);

    int twLeft() const { return ftwLeft; }
    int twTop() const { return ftwTop; }
    int twWidth() const { return ftwWidth; }
    int twHeight() const { return ftwHeight; }
    void SettwLeft(int Value) { SetTwips(0, Value); }
    void SettwTop(int Value) { SetTwips(1, Value); }
    void SettwWidth(int Value) { SetTwips(2, Value); }
    void SettwHeight(int Value) { SetTwips(3, Value); }

    int Group = 0;
    bool ExpandWithBand = false;
    bool MoveWithBand = false;
    TQZPrintOnPage PrintOnPage = ppAll;
    TQZPDFLinkAction LinkAction = laNone;
    QString HRef;
    int DesignAnchors = akLeft | akTop;
    int OriginalLeft = 0;
    int OriginalTop = 0;
    int OriginalHeight = 0;

    bool MoveWithMargin() const { return fMoveWithMargin; }
    virtual void SetMoveWithMargin(bool Value);
    // The page's print mode; pmNone off a page.
    TQZPrintMode PrintMode() const { return FParent ? FParent->PrintMode() : pmNone; }

    // The mouse over the object: framed while the design highlight is on.
    void MouseEnter();
    void MouseLeave();

protected:
    // The twips setters: 0 left, 1 top, 2 width, 3 height.
    void SetTwips(int Index, int Value);
    void PlaceControl(const QRect& APixels);
    bool fMoveWithMargin = false;

private:
    IQZPrintPage* FParent;
    QRect FBounds;
    bool fMouseInObject = false;
    int ftwLeft = 0;
    int ftwTop = 0;
    int ftwWidth = 0;
    int ftwHeight = 0;
};

// The design highlight of objects under the mouse; off in this program.
bool QZPrintDesignHighlight();

// Pictures drawn through the smooth (GDI+-like) path with sizes at the layout resolution,
// and merged PDF pages previewed; off in this program.
bool QZPrintUseGDIPlus();
void SetQZPrintUseGDIPlus(bool Value);

// PNG pictures written as comment records (kind 3021) instead of drawn; off in this program.
bool QZPrintEmbedPNG();
