/*
 * Declares the fraction atom: two raw-owned children, a kind and a rule thickness that may be left
 * at its default. The kind predicates group kinds by their order in TFractionType. Rule kinds run
 * up to the display fraction, stacks from ftStack to the display stack, and slash kinds from the
 * skewed fraction onward. Layout, export and caret code branch on these predicates instead of
 * single kinds.
 */
#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/TeXSize.h"

// Registers the fraction with the atom base.
void RegisterFractionAtom();

// Every two-storey construct: a fraction with a rule, a stack without one, a skewed fraction
// beside a slanted slash and a linear fraction on one line. The kind decides the drawing and
// the children's styles.
class TMathFracAtom : public TMathAtom
{
public:
    // A default-built fraction is a plain ruled fraction with no children.
    explicit TMathFracAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    TMathFracAtom(TMathAtom* AOwner, TFractionType AFractionType);
    ~TMathFracAtom() override;

    TFractionType FractionType() const { return FFractionType; }
    // Any value is accepted here; only SetAtomProperty and LoadData check the range.
    void SetFractionType(TFractionType AValue) { FFractionType = AValue; }
    // Default: the font's fraction rule thickness.
    const TTeXSize& RuleThick() const { return FRuleThick; }
    void SetRuleThick(const TTeXSize& AValue) { FRuleThick = AValue; }
    TMathAtom* Nominator() const { return FNominator; }
    TMathAtom* Denominator() const { return FDenominator; }
    // Add frees the child it replaces; Replace hands it back ownerless.
    void AddNominator(TMathAtomPtr AAtom) { PutChild(FNominator, std::move(AAtom)); }
    void AddDenominator(TMathAtomPtr AAtom) { PutChild(FDenominator, std::move(AAtom)); }
    TMathAtomPtr ReplaceNominator(TMathAtomPtr AAtom) { return SwapChild(FNominator, std::move(AAtom)); }
    TMathAtomPtr ReplaceDenominator(TMathAtomPtr AAtom) { return SwapChild(FDenominator, std::move(AAtom)); }
    // 0 the numerator, 1 the denominator, else null.
    TMathAtom* GetSubAtom(int AIndex) const;

    // These ranges depend on the enumerator order; a kind inserted between existing ones would
    // fall into whichever group its position gives.
    bool IsRuleKind() const { return FFractionType <= ftDisplayFraction; }
    bool IsStackKind() const { return FFractionType >= ftStack && FFractionType <= ftDisplayStack; }
    // This also covers the linear kind, which lies after the skewed one and is the last kind the
    // range checks accept.
    bool IsSlashKind() const { return FFractionType >= ftSkewedFraction; }
    // The tiny pair and the display pair each hold one ruled and one stack kind.
    bool IsTinyKind() const { return FFractionType == ftTinyFraction || FFractionType == ftTinyStack; }
    bool IsDisplayKind() const
    {
        return FFractionType == ftDisplayFraction || FFractionType == ftDisplayStack;
    }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("frc"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    // Both sides count as an inner atom when spacing against neighbours.
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macInner; }
    void ResetStyle() override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;
    QString BodyToText() override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

protected:
    // The property walk sees exactly the children that Children lists, so null ones are left out.
    std::vector<TMathAtom*> PropertyChildren() const override { return Children(); }

private:
    // The numerator, then the denominator, each when present.
    std::vector<TMathAtom*> Children() const;

    TFractionType FFractionType = ftFraction;
    // Raw owning pointers: the destructor deletes them, and PutChild and SwapChild keep them
    // current.
    TMathAtom* FNominator = nullptr;
    TMathAtom* FDenominator = nullptr;
    // While it stays the default, layout and export use the font's fraction rule thickness.
    TTeXSize FRuleThick = TTeXSize::Default();
};
