/*
 * Declares the atom for one classed character: it holds a code point, the class that decides its
 * spacing, a delimiter sizing mode with a preset or custom size, and line-break settings. Plain
 * getters and setters expose each field with no checks. The overrides hook it into the atom base's
 * cloning, property, streaming, export and layout paths. The writers and the view info read the
 * same fields, so the sizing mode set here decides both the exported attributes and how the glyph
 * is stretched.
 */
#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/TeXSize.h"

// Registers the operator atom with the atom base.
void RegisterOperatorAtom();

// One classed character: an operator, relation, punctuation, fence or other symbol. Its class
// decides the spacing around it and whether a line may break at it. As a delimiter it
// stretches to the rows it encloses, matches its partner or takes a fixed size.
class TMathOperatorAtom : public TMathAtom
{
public:
    // The stream's form: every own field zero.
    explicit TMathOperatorAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    TMathOperatorAtom(TMathAtom* AOwner, char32_t AValue, TMathAtomClass AClass);

    TMathAtomClass OperatorClass() const { return FOperatorClass; }
    void SetOperatorClass(TMathAtomClass AValue) { FOperatorClass = AValue; }
    char32_t OpOperator() const { return FOperator; }
    void SetOpOperator(char32_t AValue) { FOperator = AValue; }
    // Selects the sizing branch in both the writers and the view. dstStretch and dstMatch stretch
    // the glyph to the enclosed box, dstCustomSize takes CustomSize, and any other value keeps the
    // glyph at its natural size.
    TDelimiterSizeType DelimiterSize() const { return FDelimiterSize; }
    void SetDelimiterSize(TDelimiterSizeType AValue) { FDelimiterSize = AValue; }
    // Read only under dstCustomSize; osNormal there leaves the view's glyph unstretched.
    TOperatorSize CustomSize() const { return FCustomSize; }
    void SetCustomSize(TOperatorSize AValue) { FCustomSize = AValue; }
    // MathML export and the view read this only when CustomSize is osCustom.
    const TTeXSize& CustomSizeEx() const { return FCustomSizeEx; }
    void SetCustomSizeEx(const TTeXSize& AValue) { FCustomSizeEx = AValue; }
    TLineBreakType BreakType() const { return FBreakType; }
    void SetBreakType(TLineBreakType AValue) { FBreakType = AValue; }
    TLineBreakStyle BreakStyle() const { return FBreakStyle; }
    void SetBreakStyle(TLineBreakStyle AValue) { FBreakStyle = AValue; }
    // Passed to the native LaTeX break command; MathML export writes the break type and style but
    // not this value.
    int BreakAlignAt() const { return FBreakAlignAt; }
    void SetBreakAlignAt(int AValue) { FBreakAlignAt = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("opp"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    // A sized delimiter spaces by its delimiter class, whatever its own class.
    TMathAtomClass GetSideClass(int ASide) const override;
    // Decided by class alone, so any character set to macOp counts as a large operator.
    bool IsLargeOperator() const override { return FOperatorClass == macOp; }
    bool IsToken() const override { return true; }
    char32_t GetCodePoint() const override { return FOperator; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    bool GetForcedBreak(bool ADisplay, TLineBreakStyle& ABreakStyle, int& AAlignAt) const override;
    bool GetBreakOpportunity(const TCustomEquationProperties& AProperties,
                             TLineBreakStyle& ABreakStyle) const override;
    bool IsOperator() const override { return true; }
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    bool IsForcedLineBreak(int& AAlignAt) const override;
    QString GetTokenText() const override;
    TOMMLDelimiter GetOwnDelimiterClass() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return GetTokenText(); }

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    void SetStretchDelimiter(TDelimiterClass ADelimiterClass) override;
    void SetMatchDelimiter(TDelimiterClass ADelimiterClass) override;
    // ACustomSizeEx is kept only for osCustom.
    void SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                TDelimiterClass ADelimiterClass) override;
    void SetBreakProp(TLineBreakType ABreakType, TLineBreakStyle ABreakStyle, int ABreakAlignAt) override;

private:
    TMathAtomClass FOperatorClass = macOrd;
    // The single code point that every export and the glyph lookup use. The delimiter class the
    // writers pair with it is inherited and not declared here.
    char32_t FOperator = 0;
    TDelimiterSizeType FDelimiterSize = dstNormal;
    TOperatorSize FCustomSize = osNormal;
    TTeXSize FCustomSizeEx;
    TLineBreakType FBreakType = lbtAuto;
    TLineBreakStyle FBreakStyle = lbsAuto;
    int FBreakAlignAt = 0;
};
