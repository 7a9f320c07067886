#pragma once

#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathTypes.h"

#include <QImage>
#include <QString>
#include <memory>

class TMathAtom;
class TMathAtomList;
class TMathEquation;
class TValueReader;
class TValueWriter;
struct TEquationLayoutInfo;

// The two kinds of content; mckDefault asks for the equation's default kind.
enum TMathContentKind : quint8
{
    mckDefault,
    mckSingle,
    mckMultiple,
};

// What an equation holds: its top atom lists with their source texts, laid out as one box.
// Document coordinates have their origin at the left end of the first baseline; view
// coordinates at the top-left corner of the laid-out rectangle.
class TCustomMathContent
{
public:
    explicit TCustomMathContent(TMathEquation& AOwner);
    virtual ~TCustomMathContent();
    TCustomMathContent(const TCustomMathContent&) = delete;
    TCustomMathContent& operator=(const TCustomMathContent&) = delete;

    virtual TMathContentKind Kind() const = 0;
    TMathEquation& Owner() const { return FOwner; }
    const TLayoutData& Layout() const { return FLayout; }
    const TRect& Rect() const { return FRect; }
    int LinesCount() const { return GetLinesCount(); }

    virtual int GetLinesCount() const = 0;
    void ClearLayout();
    // Carries a changed display setting of the owner to the top lists.
    virtual void PropertyChanged(TEquationProp AProperty) = 0;
    // Lines map between the kinds: several lines become nested lists of one line.
    virtual void Assign(const TCustomMathContent& ASource) = 0;

    virtual void LoadData(TValueReader& AReader) = 0;
    virtual void StoreData(TValueWriter& AWriter) const = 0;
    virtual int SizeOfData() const = 0;

    virtual QString AsText() const = 0;
    virtual QString AsLatex(TLatexCompartibleMode ACompartibleMode) const = 0;
    virtual QString AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const = 0;
    virtual QString AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const = 0;
    // Laid out at ADpi (0: the screen's) times AScale; pictures beyond the bounds of
    // MathDocument.h leave only the header.
    virtual QString AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, float AScale, int ADpi,
                          int AGap) = 0;
    // Transparent around the ink, the baseline at AGap + height; a null image when there is
    // nothing to draw or the picture passes the bounds. The content's layout comes back
    // afterwards and the owner lays out again before its next draw.
    QImage AsBitmap(int ADpi, int AGap);

    // The content takes AList; an empty AText becomes the list's own linear syntax.
    virtual void SetAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText) = 0;
    virtual void AddAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText) = 0;
    virtual bool IsValid() const = 0;
    virtual QString GetText() const = 0;

    virtual void PrepareDraw(const TEquationLayoutInfo& ALayoutInfo) = 0;
    // AX is the left edge of the laid-out rectangle, AY the first baseline.
    virtual void Draw(TEquationLayoutInfo& ALayoutInfo, int AX, int AY) = 0;
    virtual void DrawClipped(TEquationLayoutInfo& ALayoutInfo, int AX, int AY, const TRect& AClipRect) = 0;
    // AX, AY in view coordinates.
    virtual bool HitTest(int AX, int AY, TMathAtom*& AAtom) = 0;

    int ViewToDocumentX(int AX) const { return AX + FRect.Left; }
    int ViewToDocumentY(int AY) const { return AY - FLayout.Height; }
    int DocumentToViewX(int AX) const { return AX - FRect.Left; }
    int DocumentToViewY(int AY) const { return AY + FLayout.Height; }

protected:
    // Puts the box and rectangle back when a picture is done, however it ends, and has the
    // owner lay out again before its next draw.
    class TSavedLayout
    {
    public:
        explicit TSavedLayout(TCustomMathContent& AContent);
        ~TSavedLayout();
        TSavedLayout(const TSavedLayout&) = delete;
        TSavedLayout& operator=(const TSavedLayout&) = delete;

    private:
        TCustomMathContent& FContent;
        const TLayoutData FLayout;
        const TRect FRect;
    };

    // Takes a laid-out box; the rectangle the layout left in FRect widens it to all ink.
    void UpdateLayout(const TLayoutData& ABox);
    // A top list shows the owner's style and colours whatever it held.
    void SetupTopList(TMathAtomList& AList) const;
    void ApplyPropertyToTopList(TMathAtomList& AList, TEquationProp AProperty) const;
    // Something to draw, within the picture bounds, with AGap around the laid-out box.
    bool IsDrawablePicture(int AGap) const;
    // The top list's hit test at a point in view coordinates.
    bool HitTestList(TMathAtomList& AList, int AX, int AY, TMathAtom*& AAtom) const;

    TMathEquation& FOwner;
    TLayoutData FLayout;
    TRect FRect;
};
