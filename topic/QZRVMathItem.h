#pragma once

#include "richtext/model/RVRectItem.h"
#include "topic/QZMathEquation.h"

#include <QImage>
#include <memory>

struct TRVMathDocObject;

// The style number documents store equation items under.
constexpr int rvsMathItem = -210;

// Extra properties of equation items: integers 200 size value, 201 colour, 202 inline;
// strings 200 formula, 201 font name.
constexpr int rvepMathFontSizeDouble = 200;
constexpr int rvepMathTextColor = 201;
constexpr int rvepMathDisplayInline = 202;
constexpr int rvespMathText = 200;
constexpr int rvespMathFontName = 201;

// One equation in the text flow, its baseline on the text's: a formula in the linear
// syntax, laid out and drawn by the equation component. Font, size and colour default to
// the document's TRVMathDocObject, else "Cambria Math", 20 and the window-text colour;
// the font must be a math font, else the first math font installed stands in.
class TRVMathItemInfo : public rv::TRVRectItemInfo
{
public:
    explicit TRVMathItemInfo(rv::TCustomRVData* RVData);
    ~TRVMathItemInfo() override;
    QString ClassName() const override { return QStringLiteral("TRVMathItemInfo"); }

    QString Text() const { return FText; }
    // Parse errors leave the equation as the parser left it.
    void SetText(const QString& Value);
    QString FontName() const { return FFontName; }
    void SetFontName(const QString& Value);
    int FontSizeDouble() const { return FFontSizeDouble; }
    void SetFontSizeDouble(int Value);
    rv::TColor TextColor() const { return FTextColor; }
    void SetTextColor(rv::TColor Value);
    IQZMathEquation& Equation() const { return *FEquation; }

    // The equation has a font and valid content.
    bool IsValid() const;
    // Pushes font, size and colour into the equation once; the document object gives the
    // defaults when there is one.
    void ApplyProperties(const TRVMathDocObject* DocObject);
    // The equation drawn on FillColor, FWidth × FHeight at FUsedPPI.
    QImage AsBitmap(const QColor& FillColor) const;
    void Assign(const TRVMathItemInfo& Source);

    // The layout at a resolution: sizes in pixels.
    int LayoutWidth(int PixelsPerInch) const;
    int LayoutHeight(int PixelsPerInch) const;
    int LayoutDepth(int PixelsPerInch) const;

    bool GetBoolValue(rv::TRVItemBoolProperty prop) const override;
    bool GetBoolValueEx(rv::TRVItemBoolPropertyEx prop) const override;
    bool GetExtraIntProperty(int prop, int& value) const override;
    bool SetExtraIntProperty(int prop, int value) override;
    bool GetExtraStrProperty(int prop, QString& value) const override;
    bool SetExtraStrProperty(int prop, const QString& value) override;
    // The colour only repaints; everything else of the equation reformats.
    bool GetExtraIntPropertyReformat(int prop) const override;
    bool GetExtraStrPropertyReformat(int) const override { return true; }
    int GetImageWidth(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetImageHeight(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetDescent(const rv::TRVStyle* style, int pixelsPerInch) const override;
    void MovingToUndoList(int itemNo, rv::TCustomRVData* data) override;
    void MovingFromUndoList(int itemNo, rv::TCustomRVData* data) override;
    void Inserted(rv::TCustomRVData* data, int itemNo) override;
    bool Paint(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const override;
    bool Print(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const override;
    bool PrintToBitmap(QImage& image, const rv::TRVPaintContext& context) const override;
    void SaveRVF(rv::TRVFItemLines& out, const rv::TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, rv::TRVFLineContext& context) override;
    QString AsText(int, bool) const override { return FText; }
    // A picture as a data: address; nothing for an invalid equation.
    QString AsHTML(rv::TRVHTMLSaveContext& context) const override;
    // A PNG picture lowered by the depth (\dn in half points).
    QByteArray AsRTF(rv::TRVRTFSaveContext& context) const override;

private:
    void Layout(int PixelsPerInch) const;
    // Framed: the equation stands inside the item's border and spacing; pictures of the
    // equation hold it alone.
    void DrawAt(QPainter& painter, const QRect& rect, int PixelsPerInch, rv::TColor Color, bool Framed) const;
    void ApplyDocumentProperties() const;
    rv::TColor BackgroundOrWhite() const;

    QString FText;
    std::unique_ptr<IQZMathEquation> FEquation;
    mutable int FWidth = 0;
    mutable int FHeight = 0;
    mutable int FDescend = 0;
    mutable int FFmtCanvasAscend = 0;
    mutable int FUsedPPI = 96;
    mutable bool FUpdated = false;
    mutable bool FPropertiesApplied = false;
    mutable QString FUsedFontName;
    mutable rv::TColor FRealTextColor = rv::clWindowText;
    rv::TCustomRVData* FParentRVData = nullptr;
    QString FFontName;
    int FFontSizeDouble = 0;
    rv::TColor FTextColor = rv::clNone;
};

// Registers the item class under its style number; InitializeTopicUnit calls it.
void RegisterMathItemClass();
