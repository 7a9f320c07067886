#pragma once

#include "equation/atoms/MathDocumentPara.h"
#include "equation/syntax/MathContent.h"

// One top atom list per source line over a paragraph document; the lines of all lists
// stack below one another and line up at their align points.
class TMathMultipleContent : public TCustomMathContent
{
public:
    explicit TMathMultipleContent(TMathEquation& AOwner);
    ~TMathMultipleContent() override;

    TMathContentKind Kind() const override { return mckMultiple; }
    TMathParaDocument& Document() { return FDocument; }
    const TMathParaDocument& Document() const { return FDocument; }

    // The broken lines of all lists after the last layout.
    int GetLinesCount() const override { return FLinesCount; }
    void PropertyChanged(TEquationProp AProperty) override;
    void Assign(const TCustomMathContent& ASource) override;

    void LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    QString AsText() const override;
    QString AsLatex(TLatexCompartibleMode ACompartibleMode) const override;
    QString AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const override;
    QString AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const override;
    QString AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, float AScale, int ADpi, int AGap) override;

    void SetAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText) override;
    void AddAtomList(std::unique_ptr<TMathAtomList> AList, const QString& AText) override;
    bool IsValid() const override { return FDocument.Count() > 0; }
    // Each line's text followed by CR LF.
    QString GetText() const override;

    void PrepareDraw(const TEquationLayoutInfo& ALayoutInfo) override;
    void Draw(TEquationLayoutInfo& ALayoutInfo, int AX, int AY) override;
    void DrawClipped(TEquationLayoutInfo& ALayoutInfo, int AX, int AY, const TRect& AClipRect) override;
    bool HitTest(int AX, int AY, TMathAtom*& AAtom) override;

private:
    // Stacks the broken lines of several lists and lines them up.
    void LayOutLines(const TEquationLayoutInfo& ALayoutInfo);

    TMathParaDocument FDocument;
    int FLinesCount = 0;
};
