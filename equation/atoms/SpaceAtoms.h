#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/TeXSize.h"

// Registers the space and kern atoms with the atom base.
void RegisterSpaceAtoms();

// A horizontal space of the font, of a number of mu, or an invisible mark: the alignment
// point and the three line breaks. Spaces the program inserts between atoms are not command
// spaces and write nothing.
class TMathSpaceAtom : public TMathAtom
{
public:
    explicit TMathSpaceAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    // ASize: the width in mu of a custom space, the align-at number (0: none) of a break.
    TMathSpaceAtom(TMathAtom* AOwner, TMathSpaceType ASpaceType, int ASize, bool ACommandSpace);

    TMathSpaceType SpaceType() const { return FSpaceType; }
    int Size() const { return FSize; }
    bool CommandSpace() const { return FCommandSpace; }
    // Inserted by a matrix's spacing correction, which the parser repeats on every reading,
    // so writers leave it out. The stream does not keep the mark.
    bool SpacingCorrection() const { return FSpacingCorrection; }
    void SetSpacingCorrection(bool AValue) { FSpacingCorrection = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("spc"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macSpace; }
    bool IsToken() const override { return true; }
    bool IsPlainChar() const override { return true; }
    char32_t GetCodePoint() const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void Normalize(bool AFlag) override;

    // ADisplay: the atom stands in a display style.
    bool GetForcedBreak(bool ADisplay, TLineBreakStyle& ABreakStyle, int& AAlignAt) const override;
    bool GetBreakOpportunity(const TCustomEquationProperties& AProperties,
                             TLineBreakStyle& ABreakStyle) const override;
    bool IsPlainRunItem() const override;
    bool IsForcedLineBreak(int& AAlignAt) const override;
    bool IsAlignmentPoint() const override { return FSpaceType == mstAlignPoint; }
    QString GetTokenText() const override;
    TOMMLDelimiter GetOwnDelimiterClass() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    bool InDisplayStyle() const;
    QString LatexCommand(TLatexCompartibleMode AMode) const;

    TMathSpaceType FSpaceType = mstNormal;
    int FSize = 0;
    bool FCommandSpace = false;
    bool FSpacingCorrection = false;
};

// An explicit horizontal dimension.
class TMathKernAtom : public TMathAtom
{
public:
    explicit TMathKernAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    TMathKernAtom(TMathAtom* AOwner, const TTeXSize& ASize) : TMathAtom(AOwner), FSize(ASize) {}

    const TTeXSize& Size() const { return FSize; }
    void SetSize(const TTeXSize& ASize) { FSize = ASize; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("ker"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macSpace; }
    bool IsToken() const override { return true; }
    bool IsPlainChar() const override { return true; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    QString GetTokenText() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return GetTokenText(); }

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    TTeXSize FSize;
};
