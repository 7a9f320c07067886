/*
 * Declares the objects placed on an image (TPIImage): drawing objects and hotspots, all derived
 * from TPIBase. TPIBase holds the rectangle, flags and anti-alias level, and owns up to five
 * appearance records through unique_ptr, which the protected CreateRecords makes for the kinds a
 * class publishes. Each record keeps a reference back to its owner and reports changes to it,
 * which reach the virtual hooks ShapeChanged, TransparencyChanged and BrushChanged; most
 * subclasses override these to call RepaintSelf, which renders DrawDIB. PaintToParent then draws
 * that picture into a composite at an offset, while HitTest and Bounds answer in image
 * coordinates.
 */
#pragma once

#include "core/QZStreamClasses.h"
#include "core/QZStreamFont.h"
#include "formats/PIDIBData.h"
#include "gfx/TRect.h"

#include <QByteArray>
#include <QPoint>
#include <QStringList>
#include <memory>

// The drawing objects and hotspots of a screenshot-editor image: each knows its rectangle,
// its appearance records, its own rendered picture (DrawDIB), how to hit-test and measure
// itself and how to paint itself into the image's composite.

class TPIImage;
// Needed ahead of TPIRecord, whose reference member names TPIBase before the class is defined
// below.
class TPIBase;

// All these enums are unscoped, so their enumerators share one namespace; TPIShadowStyle also uses
// the pss prefix, and a new name must not repeat an existing one.
enum TPIShapeStyle
{
    pssRectangle,
    pssSquare,
    pssRoundRect,
    pssRoundSquare,
    pssEllipse,
    pssCircle,
    // A shape record also carries a Mask picture (see TPIShape::Mask and HasCustomMask).
    pssMask
};

enum TPIMaskAlign
{
    maNone,
    maTile,
    maStretchXY,
    maStretchX,
    maStretchY,
    maAlignTopLeft,
    maAlignBottomLeft,
    maAlignTopRight,
    maAlignBottomRight
};

enum TPIBrushStyle
{
    pbsClear,
    pbsSolid,
    pbsGradient,
    pbsBitmap
};

enum TPITransparencyStyle
{
    ptsNone,
    ptsFlat,
    ptsLinear,
    ptsCircular,
    ptsShapeDither
};

enum TPIEffectStyle
{
    pesNone,
    pesButtonize,
    pesSoftBevel,
    pesInset
};

enum TPIShadowStyle
{
    pssNone,
    pssDropShadow,
    pssSunShadow,
    pssGlow
};

// The supersampling factor is the ordinal + 1.
enum TPIAntiAlias
{
    // The ordinals map to factors 1 to 4 through TPIBase::SupersamplingFactor, so reordering or
    // inserting enumerators changes every object's supersampling.
    paaNone,
    paaDouble,
    paaTriple,
    paaQuadruple
};

enum TDrawStyle
{
    pdsStretch,
    pdsAutosize,
    pdsTile
};

enum TPICalloutShape
{
    csRectangle,
    csRoundRect,
    csEllipse,
    csBubble
};

enum TPIAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

// This is larger than 0xFFFFFF, the largest colour used as a default in this header, so it cannot
// equal any such 24-bit colour.
constexpr qint32 PIColorNone = 0x1FFFFFFF;

// An appearance record: it belongs to one object and tells it about changes.
class TPIRecord : public TStreamObject
{
public:
    // The record keeps a reference, not a copy, so it must not outlive its owner; TPIBase's
    // unique_ptr members give it exactly that lifetime. The reference member also deletes copy
    // assignment, so records cannot be assigned to one another with operator=.
    explicit TPIRecord(TPIBase& AObject) : fObject(AObject) {}

protected:
    TPIBase& fObject;
};

class TPIShape : public TPIRecord
{
public:
    explicit TPIShape(TPIBase& AObject);
    const TStreamProperties& StreamProperties() const override;

    TPIShapeStyle Style() const { return FStyle; }
    void SetStyle(TPIShapeStyle AValue);
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int AValue);
    qint32 PenColor() const { return FPenColor; }
    void SetPenColor(qint32 AValue);
    bool InvertMask() const { return FInvertMask; }
    void SetInvertMask(bool AValue);
    TPIMaskAlign MaskAlign() const { return FMaskAlign; }
    void SetMaskAlign(TPIMaskAlign AValue);
    int Offset() const { return FOffset; }
    void SetOffset(int AValue);
    quint16 RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(quint16 AValue);
    // A plain field, without notification.
    TDIBData Mask;

    void ClearCustomMask();
    // Either dimension alone counts: a 0 by 5 mask reports true, and only a 0 by 0 mask reports
    // false.
    bool HasCustomMask() const { return Mask.Width() > 0 || Mask.Height() > 0; }

private:
    void Changed();

    // A new shape is a rectangle with pen width 0, colour 0, no mask inversion or alignment, no
    // offset and no rotation.
    TPIShapeStyle FStyle = pssRectangle;
    int FPenWidth = 0;
    qint32 FPenColor = 0;
    bool FInvertMask = false;
    TPIMaskAlign FMaskAlign = maNone;
    int FOffset = 0;
    quint16 FRotationAngle = 0;
};

class TPIBrush : public TPIRecord
{
public:
    explicit TPIBrush(TPIBase& AObject) : TPIRecord(AObject) {}
    const TStreamProperties& StreamProperties() const override;

    TPIBrushStyle Style() const { return FStyle; }
    void SetStyle(TPIBrushStyle AValue);
    qint32 StartColor() const { return FStartColor; }
    void SetStartColor(qint32 AValue);
    qint32 EndColor() const { return FEndColor; }
    void SetEndColor(qint32 AValue);
    // Read-only access, so a new picture must go through SetBitmap to reach the owner.
    const TDIBData& Bitmap() const { return FBitmap; }
    // Copies the picture in and always notifies.
    void SetBitmap(const TDIBData& AValue);
    quint8 GradPercent() const { return FGradPercent; }
    void SetGradPercent(quint8 AValue);
    quint16 GradDirection() const { return FGradDirection; }
    void SetGradDirection(quint16 AValue);
    quint8 Intensity() const { return FIntensity; }
    void SetIntensity(quint8 AValue);

private:
    void Changed();

    // A new brush is clear, with white (0xFFFFFF) start and end colours.
    TPIBrushStyle FStyle = pbsClear;
    qint32 FStartColor = 0xFFFFFF;
    qint32 FEndColor = 0xFFFFFF;
    TDIBData FBitmap;
    quint8 FGradPercent = 0;
    quint16 FGradDirection = 0;
    quint8 FIntensity = 0;
};

class TPITransparency : public TPIRecord
{
public:
    explicit TPITransparency(TPIBase& AObject) : TPIRecord(AObject) {}
    const TStreamProperties& StreamProperties() const override;

    TPITransparencyStyle Style() const { return FStyle; }
    // Presets the other values for the new style.
    void SetStyle(TPITransparencyStyle AValue);
    quint8 Bias() const { return FBias; }
    void SetBias(quint8 AValue);
    quint8 EndValue() const { return FEndValue; }
    void SetEndValue(quint8 AValue);
    quint8 Offset() const { return FOffset; }
    void SetOffset(quint8 AValue);
    quint16 Direction() const { return FDirection; }
    void SetDirection(quint16 AValue);

    void Assign(const TPITransparency& ASource);

private:
    void Changed();

    // A new transparency record has style ptsNone and every value at zero.
    TPITransparencyStyle FStyle = ptsNone;
    quint8 FBias = 0;
    quint8 FEndValue = 0;
    quint8 FOffset = 0;
    quint16 FDirection = 0;
};

class TPIEffect : public TPIRecord
{
public:
    explicit TPIEffect(TPIBase& AObject) : TPIRecord(AObject) {}
    const TStreamProperties& StreamProperties() const override;

    TPIEffectStyle Style() const { return FStyle; }
    void SetStyle(TPIEffectStyle AValue);
    // A public field with no setter, so writing it tells the owning object nothing; only the style
    // has a setter.
    int Intensity = 0;

private:
    TPIEffectStyle FStyle = pesNone;
};

class TPIShadow : public TPIRecord
{
public:
    explicit TPIShadow(TPIBase& AObject) : TPIRecord(AObject) {}
    const TStreamProperties& StreamProperties() const override;

    TPIShadowStyle Style() const { return FStyle; }
    // Presets colour, intensity, offset, direction and dither for the drop and sun shadows.
    void SetStyle(TPIShadowStyle AValue);
    // Like Intensity, Dither, Offset and Direction, a public field with no setter, so assigning it
    // does not notify the object; only SetStyle can.
    qint32 Color = 0;
    int Intensity = 0;
    int Dither = 0;
    int Offset = 0;
    quint16 Direction = 0;

    // The shadow's displacement in image coordinates (y grows downwards).
    QPoint GetXY() const;
    void Assign(const TPIShadow& ASource);

private:
    TPIShadowStyle FStyle = pssNone;
};

// The base of drawing objects and hotspots.
class TPIBase : public TStreamComponent
{
public:
    // The records start empty; each subclass's constructor decides which ones exist via
    // CreateRecords.
    TPIBase();
    ~TPIBase() override;

    QByteArray StreamClassName() const override { return "TPIBase"; }
    const TStreamProperties& StreamProperties() const override;

    // A plain pointer, null until the object is placed on an image.
    TPIImage* Picture = nullptr;
    int ObjectID = 0;
    // Suppresses RepaintSelf.
    bool Updating = false;

    int Left() const { return FLeft; }
    void SetLeft(int AValue);
    int Top() const { return FTop; }
    void SetTop(int AValue);
    int Width() const { return FWidth; }
    void SetWidth(int AValue);
    int Height() const { return FHeight; }
    void SetHeight(int AValue);
    const QByteArray& DisplayName() const { return FDisplayName; }
    // SetDisplayName and SetLocked store the value only; neither repaints.
    void SetDisplayName(const QByteArray& AValue) { FDisplayName = AValue; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool AValue) { FLocked = AValue; }
    bool Visible() const { return FVisible; }
    // Stores the flag only.
    void SetVisible(bool AValue) { FVisible = AValue; }
    // Forwards to the virtual GetSizeable, so subclasses answer differently: TPIBitmap only
    // outside pdsAutosize, while TPICursorBitmap and TPIDazzle always answer false.
    bool Sizeable() const { return GetSizeable(); }
    // Forwards to the virtual GetHint; the base returns the display name, and TPIHotspot overrides
    // it.
    QByteArray Hint() const { return GetHint(); }
    TPIAntiAlias AntiAlias() const { return FAntiAlias; }
    void SetAntiAlias(TPIAntiAlias AValue);
    // With the default paaTriple (ordinal 2) this gives 2 + 1 = 3; paaNone gives 1.
    int SupersamplingFactor() const { return int(FAntiAlias) + 1; }

    // Null where the class does not publish the record.
    TPIShape* Shape() const { return FShape.get(); }
    TPIBrush* Brush() const { return FBrush.get(); }
    TPITransparency* Transparency() const { return FTransparency.get(); }
    TPIEffect* Effect() const { return FEffect.get(); }
    TPIShadow* Shadow() const { return FShadow.get(); }

    // The object's own rendered picture; HitTestAlpha and NarrowToOpaque read its alpha.
    TDIBData DrawDIB;

    virtual bool GetSizeable() const { return true; }
    virtual QByteArray GetHint() const { return FDisplayName; }
    // The base hooks do nothing. A record change reaches RepaintSelf only in subclasses that
    // override the matching hook, so a brush change on a TPIBitmap, or a shape change on a
    // TPICursorBitmap, repaints nothing.
    virtual void ShapeChanged() {}
    virtual void TransparencyChanged() {}
    virtual void BrushChanged() {}
    // True when the size changed and the object repainted.
    virtual bool SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // True when the class publishes a property of that name (letter case ignored).
    virtual bool HasProperty(const QByteArray& AName) const;
    // Image coordinates.
    virtual bool HitTest(int AX, int AY) const;
    virtual TRect Bounds() const;
    // PaintDrawDIB is const, while PaintToParent is not and may change the object's state first;
    // TPILens renders at that point.
    virtual void PaintDrawDIB(TDIBData& AParentDIB) const;
    virtual void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs);
    virtual void RepaintSelf();

    // Any of the nine pixels around the point has a non-zero alpha in DrawDIB.
    bool HitTestAlpha(int AX, int AY) const;
    TRect ShadowBounds() const;
    // Repaints the image the object belongs to and marks it changed.
    void Invalidate();
    // False while Updating or loading: RepaintSelf then returns at once.
    bool CanRepaint() const { return !Updating && !IsLoading(); }

protected:
    // Creates the records that a class publishes.
    void CreateRecords(bool AShape, bool ABrush, bool ATransparency, bool AShadow);
    // Not virtual, unlike SetBounds.
    void StoreBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // The base rectangle united with the shadow's where the class has one.
    TRect RectWithShadow() const;
    // Narrows a rectangle to the pixels of DrawDIB that are not fully transparent.
    TRect NarrowToOpaque(const TRect& ARect) const;
    // Base properties in stream order for the classes' tables.
    static TStreamProperties BaseProperties();

    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    // Defaults: visible, unlocked, anti-alias paaTriple, and an empty rectangle at the origin.
    QByteArray FDisplayName = "Base object1";
    bool FLocked = false;
    bool FVisible = true;
    TPIAntiAlias FAntiAlias = paaTriple;
    std::unique_ptr<TPIShape> FShape;
    std::unique_ptr<TPIBrush> FBrush;
    std::unique_ptr<TPITransparency> FTransparency;
    std::unique_ptr<TPIEffect> FEffect;
    std::unique_ptr<TPIShadow> FShadow;
};

// A picture.
class TPIBitmap : public TPIBase
{
public:
    TPIBitmap();
    QByteArray StreamClassName() const override { return "TPIBitmap"; }
    const TStreamProperties& StreamProperties() const override;

    // Holds the loaded picture that RepaintSelf works from; DrawDIB is the rendered result.
    TDIBData OriginalDIB;
    TDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TDrawStyle AValue);
    qint32 MaskColor() const { return FMaskColor; }
    void SetMaskColor(qint32 AValue);

    // A BMP picture into OriginalDIB, as 32 bits; False when it is none.
    bool LoadFromFile(const QString& AFileName);
    bool LoadFromStream(const QByteArray& ABytes);
    void FlipImage(bool AHorizontal, bool AVertical);

    // The default draw style is pdsAutosize, so a new bitmap is not sizeable until SetDrawStyle
    // picks pdsStretch or pdsTile.
    bool GetSizeable() const override { return FDrawStyle != pdsAutosize; }
    // Shape and transparency changes repaint; a brush change falls to the base no-op hook.
    void ShapeChanged() override { RepaintSelf(); }
    void TransparencyChanged() override { RepaintSelf(); }
    bool SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    bool HitTest(int AX, int AY) const override;
    TRect Bounds() const override;
    void PaintDrawDIB(TDIBData& AParentDIB) const override;
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

private:
    TDrawStyle FDrawStyle = pdsAutosize;
    qint32 FMaskColor = -1;
};

// A mouse cursor; its mask lives in Shape.Mask.
class TPICursorBitmap : public TPIBase
{
public:
    TPICursorBitmap();
    QByteArray StreamClassName() const override { return "TPICursorBitmap"; }
    const TStreamProperties& StreamProperties() const override;

    // Never sizeable, and with no ShapeChanged override, so editing Shape does not repaint the
    // cursor even though its mask lives there.
    bool GetSizeable() const override { return false; }
    void TransparencyChanged() override;
    bool SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    bool HitTest(int AX, int AY) const override;
    TRect Bounds() const override;
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

    // The cursor drawn on white, its see-through pixels (alpha 0) as the mask. A cursor
    // that has no such pixels masks by its own picture.
    void LoadFromHandle(const QImage& ACursor);
    // A cursor or icon file through Qt's readers; false when none reads it.
    bool LoadFromFile(const QString& AFileName);
};

class TPIShapeObject : public TPIBase
{
public:
    TPIShapeObject();
    QByteArray StreamClassName() const override { return "TPIShapeObject"; }
    const TStreamProperties& StreamProperties() const override;

    // The only class here that repaints on all three record hooks together with TPIText; it keeps
    // the base SetBounds and Bounds.
    void ShapeChanged() override { RepaintSelf(); }
    void TransparencyChanged() override { RepaintSelf(); }
    void BrushChanged() override { RepaintSelf(); }
    bool HitTest(int AX, int AY) const override;
    void PaintDrawDIB(TDIBData& AParentDIB) const override;
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;
};

class TPICallout : public TPIBase
{
public:
    TPICallout();
    QByteArray StreamClassName() const override { return "TPICallout"; }
    const TStreamProperties& StreamProperties() const override;

    TPICalloutShape CalloutShape() const { return FCalloutShape; }
    void SetCalloutShape(TPICalloutShape AValue);
    qint32 FillColor() const { return FFillColor; }
    // 0 is stored as $010000.
    void SetFillColor(qint32 AValue);
    qint32 BorderColor() const { return FBorderColor; }
    void SetBorderColor(qint32 AValue);
    int BorderWidth() const { return FBorderWidth; }
    // Clamped to 0..10.
    void SetBorderWidth(int AValue);
    int PointerDirection() const { return FPointerDirection; }
    void SetPointerDirection(int AValue);
    int PointerOffset() const { return FPointerOffset; }
    void SetPointerOffset(int AValue);
    const QStringList& Lines() const { return FLines.Lines; }
    // SetLines and SetFont write straight into the stream helpers; their bodies call no repaint,
    // unlike RepaintSelf-driven property changes elsewhere.
    void SetLines(const QStringList& AValue) { FLines.SetLines(AValue); }
    TPIAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPIAlignment AValue);
    const TStreamFont& Font() const { return FFont; }
    void SetFont(const TStreamFont& AValue) { FFont.Assign(AValue); }

    bool HitTest(int AX, int AY) const override;
    void TransparencyChanged() override { RepaintSelf(); }
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

private:
    // A new callout is an ellipse filled with 0xE6FFFF, with a border of width 1 in colour 0,
    // pointer direction 225 and pointer offset 50, and centred text.
    TPICalloutShape FCalloutShape = csEllipse;
    qint32 FFillColor = 0xE6FFFF;
    qint32 FBorderColor = 0;
    int FBorderWidth = 1;
    int FPointerDirection = 225;
    int FPointerOffset = 50;
    TStreamWideStrings FLines;
    TPIAlignment FAlignment = taCenter;
    TStreamFont FFont;
};

class TPILine : public TPIBase
{
public:
    TPILine();
    QByteArray StreamClassName() const override { return "TPILine"; }
    const TStreamProperties& StreamProperties() const override;

    int Rotation() const { return FRotation; }
    // 360 is stored as 0.
    void SetRotation(int AValue);
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int AValue);
    int StartCap() const { return FStartCap; }
    void SetStartCap(int AValue);
    int EndCap() const { return FEndCap; }
    void SetEndCap(int AValue);
    qint32 Color() const { return FColor; }
    void SetColor(qint32 AValue);

    bool HitTest(int AX, int AY) const override;
    void TransparencyChanged() override { RepaintSelf(); }
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

private:
    // A new line has rotation 0, width 1, both caps 0 and colour 0x0000FF.
    int FRotation = 0;
    int FLineWidth = 1;
    int FStartCap = 0;
    int FEndCap = 0;
    qint32 FColor = 0x0000FF;
};

class TPIText : public TPIBase
{
public:
    TPIText();
    QByteArray StreamClassName() const override { return "TPIText"; }
    const TStreamProperties& StreamProperties() const override;

    const QStringList& Lines() const { return FLines.Lines; }
    // As in TPICallout, SetLines and SetFont store the value without calling RepaintSelf.
    void SetLines(const QStringList& AValue) { FLines.SetLines(AValue); }
    TPIAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPIAlignment AValue);
    const TStreamFont& Font() const { return FFont; }
    void SetFont(const TStreamFont& AValue) { FFont.Assign(AValue); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    int Margin() const { return FMargin; }
    void SetMargin(int AValue);
    int LeftOffset() const { return FLeftOffset; }
    void SetLeftOffset(int AValue);
    int TopOffset() const { return FTopOffset; }
    void SetTopOffset(int AValue);
    // Degrees.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int AValue);

    void ShapeChanged() override { RepaintSelf(); }
    void TransparencyChanged() override { RepaintSelf(); }
    void BrushChanged() override { RepaintSelf(); }
    bool HitTest(int AX, int AY) const override;
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

private:
    TStreamWideStrings FLines;
    // A new text object is left-justified with word wrap on and every offset, the margin and the
    // orientation at zero.
    TPIAlignment FAlignment = taLeftJustify;
    TStreamFont FFont;
    bool FWordWrap = true;
    int FMargin = 0;
    int FLeftOffset = 0;
    int FTopOffset = 0;
    int FOrientation = 0;
};

class TPIButton : public TPIBase
{
public:
    TPIButton();
    QByteArray StreamClassName() const override { return "TPIButton"; }
    const TStreamProperties& StreamProperties() const override;

    // The caption is a QString, while the display name and hints elsewhere are QByteArray.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValue);
    const TStreamFont& Font() const { return FFont; }
    // Stores the font without calling RepaintSelf.
    void SetFont(const TStreamFont& AValue) { FFont.Assign(AValue); }
    bool Down() const { return FDown; }
    void SetDown(bool AValue);
    bool Disabled() const { return FDisabled; }
    void SetDisabled(bool AValue);
    bool Focused() const { return FFocused; }
    void SetFocused(bool AValue);

    // The only record hook overridden here, so shape or brush changes on a button repaint nothing.
    void TransparencyChanged() override;
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

private:
    QString FCaption;
    TStreamFont FFont;
    bool FDown = false;
    bool FDisabled = false;
    bool FFocused = false;
};

// A glow made from a grey picture.
class TPIDazzle : public TPIBase
{
public:
    TPIDazzle();
    QByteArray StreamClassName() const override { return "TPIDazzle"; }
    const TStreamProperties& StreamProperties() const override;

    // The grey source picture that RepaintSelf colours with Color into DrawDIB.
    TDIBData OriginalDIB;
    qint32 Color() const { return FColor; }
    void SetColor(qint32 AValue);

    bool LoadFromFile(const QString& AFileName);
    bool LoadFromStream(const QByteArray& ABytes);

    // Never sizeable; SetBounds is overridden as well, so resizing goes through the class's own
    // rule.
    bool GetSizeable() const override { return false; }
    bool SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    bool HitTest(int AX, int AY) const override;
    void TransparencyChanged() override { RepaintSelf(); }
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;
    void RepaintSelf() override;

private:
    qint32 FColor = 0xFFFFFF;
};

// An invisible linked rectangle.
class TPIHotspot : public TPIBase
{
public:
    // Has no RepaintSelf, PaintToParent or HitTest override, so it uses TPIBase's versions.
    TPIHotspot();
    QByteArray StreamClassName() const override { return "TPIHotspot"; }
    const TStreamProperties& StreamProperties() const override;

    // Kept for the editor and stored.
    int MetaPos = 0;
    int MetaLen = 0;
    quint16 HLPType = 0;
    QByteArray HTMLData;
    // The link target.
    QByteArray HLPData;

    // Overrides the base hint, which is the display name.
    QByteArray GetHint() const override;
};

// A magnified part of the image below it.
class TPILens : public TPIBase
{
public:
    TPILens();
    QByteArray StreamClassName() const override { return "TPILens"; }
    const TStreamProperties& StreamProperties() const override;

    quint16 Zoom() const { return FZoom; }
    void SetZoom(quint16 AValue);
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int AValue);
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int AValue);
    bool AbsoluteOffset() const { return FAbsoluteOffset; }
    void SetAbsoluteOffset(bool AValue);

    // Renders first, but only into its own image's composite.
    void PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs) override;

private:
    // A new lens starts at zoom 1 with zero offsets, relative to its position; it keeps the base
    // HitTest, Bounds and RepaintSelf.
    quint16 FZoom = 1;
    int FOffsetX = 0;
    int FOffsetY = 0;
    bool FAbsoluteOffset = false;
};

// Registers the classes of images, objects and hotspots for reading records; repeated
// calls do nothing.
void RegisterPIClasses();
