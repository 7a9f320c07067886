/*
 * Declares the content that holds exactly one top atom list. It reports mckSingle and overrides
 * each content operation. Drawing, hit testing and all text outputs go through its one
 * TMathDocument. The lines count comes from the list's view info after a layout.
 */
#pragma once

#include "equation/atoms/MathDocument.h"
#include "equation/syntax/MathContent.h"

// One top atom list over a document.
class TMathSingleContent : public TCustomMathContent
{
public:
    explicit TMathSingleContent(TMathEquation& AOwner);
    ~TMathSingleContent() override;

    TMathContentKind Kind() const override { return mckSingle; }
    TMathDocument& Document() { return FDocument; }
    const TMathDocument& Document() const { return FDocument; }

    // The lines of the last layout of the top list.
    int GetLinesCount() const override;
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
    // Validity depends only on the document not being empty.
    bool IsValid() const override { return !FDocument.IsEmpty(); }
    // Answers the stored text, which SetAtomList, LoadData and Assign keep filled.
    QString GetText() const override { return FDocument.Text(); }

    void PrepareDraw(const TEquationLayoutInfo& ALayoutInfo) override;
    void Draw(TEquationLayoutInfo& ALayoutInfo, int AX, int AY) override;
    void DrawClipped(TEquationLayoutInfo& ALayoutInfo, int AX, int AY, const TRect& AClipRect) override;
    bool HitTest(int AX, int AY, TMathAtom*& AAtom) override;

private:
    TMathDocument FDocument;
};
