/*
 * Declares the style choice atom: four owned alternative slots in the fixed order display, text,
 * script and a fourth slot, with typed accessors, add and replace helpers, and overrides of the
 * atom interface. ActiveAtom picks the shown slot from the actual style. PropertyChildren exposes
 * all four slots, so property handling reaches inactive alternatives too.
 */
#pragma once

#include "equation/foundations/MathAtom.h"

#include <array>

// Registers the style choice with the atom base.
void RegisterStyleChoiceAtom();

// "\mathchoice": four alternatives of which the one for the atom's style is shown. Questions
// about the content go to the shown alternative, changes to all four.
class TMathChoiceAtom : public TMathAtom
{
public:
    // The slots in their stream and numbering order.
    static constexpr int AlternativeCount = 4;

    // All four slots start null through the value-initialised array.
    explicit TMathChoiceAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    ~TMathChoiceAtom() override;

    // Indices 0 to 3 match ChoiceSlotOfStyle and the stream order of LoadData and StoreData.
    TMathAtom* DisplayAtom() const { return FAlternatives[0]; }
    TMathAtom* TextAtom() const { return FAlternatives[1]; }
    TMathAtom* ScriptAtom() const { return FAlternatives[2]; }
    TMathAtom* ScriptScriptAtom() const { return FAlternatives[3]; }
    // Add frees the alternative in the slot; Replace hands it back ownerless.
    void AddDisplay(TMathAtomPtr AAtom) { AddAlternative(0, std::move(AAtom)); }
    void AddText(TMathAtomPtr AAtom) { AddAlternative(1, std::move(AAtom)); }
    void AddScript(TMathAtomPtr AAtom) { AddAlternative(2, std::move(AAtom)); }
    void AddScriptScript(TMathAtomPtr AAtom) { AddAlternative(3, std::move(AAtom)); }
    TMathAtomPtr ReplaceDisplayAtom(TMathAtomPtr AAtom) { return ReplaceAlternative(0, std::move(AAtom)); }
    TMathAtomPtr ReplaceTextAtom(TMathAtomPtr AAtom) { return ReplaceAlternative(1, std::move(AAtom)); }
    TMathAtomPtr ReplaceScriptAtom(TMathAtomPtr AAtom) { return ReplaceAlternative(2, std::move(AAtom)); }
    TMathAtomPtr ReplaceScriptScriptAtom(TMathAtomPtr AAtom)
    {
        return ReplaceAlternative(3, std::move(AAtom));
    }
    // AIndex is unchecked and must lie in 0 to AlternativeCount - 1; an empty slot yields null.
    TMathAtom* Alternative(int AIndex) const { return FAlternatives[size_t(AIndex)]; }
    // The alternative for the atom's style; null when that slot is empty.
    TMathAtom* ActiveAtom() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("chc"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathAtomClass GetSideClass(int ASide) const override;
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    void ResetStyle() override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    bool HasBase() const override;
    TMathAtom* GetBaseAtom(bool& AOwned) const override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    bool IsOperator() const override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    TMathVariant GetVariant() const override;
    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    // The LaTeX and plain-text writers output all four alternatives. The MathML and OMML writers
    // output only the active one.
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
    // Null slots are included, so the vector always has AlternativeCount entries in slot order.
    // Only pointers are copied; the atoms stay owned here.
    std::vector<TMathAtom*> PropertyChildren() const override
    {
        return std::vector<TMathAtom*>(FAlternatives.begin(), FAlternatives.end());
    }

private:
    void AddAlternative(int AIndex, TMathAtomPtr AAtom);
    TMathAtomPtr ReplaceAlternative(int AIndex, TMathAtomPtr AAtom);

    // Raw owning pointers. They are freed by the destructor or AddAlternative, or given away by
    // ReplaceAlternative.
    std::array<TMathAtom*, AlternativeCount> FAlternatives{};
};
