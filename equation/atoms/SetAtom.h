#pragma once

#include "equation/atoms/BaseAtom.h"

// Registers the over/under set with the atom base.
void RegisterSetAtom();

// A base with an atom set over it and one set under it, each a child of its own in a
// reduced style. Unlike limits they leave the base's scripts alone; spacing, operator nature
// and limit placement follow the base.
class TMathSetAtom : public TMathBaseAtom
{
public:
    explicit TMathSetAtom(TMathAtom* AOwner = nullptr) : TMathBaseAtom(AOwner) {}
    ~TMathSetAtom() override;

    TMathAtom* Over() const { return FOver; }
    TMathAtom* Under() const { return FUnder; }
    // Add frees the child it replaces; Replace and Remove hand it back ownerless.
    void AddOver(TMathAtomPtr AAtom) { PutChild(FOver, std::move(AAtom)); }
    void AddUnder(TMathAtomPtr AAtom) { PutChild(FUnder, std::move(AAtom)); }
    TMathAtomPtr ReplaceOver(TMathAtomPtr AAtom) { return SwapChild(FOver, std::move(AAtom)); }
    TMathAtomPtr ReplaceUnder(TMathAtomPtr AAtom) { return SwapChild(FUnder, std::move(AAtom)); }
    TMathAtomPtr RemoveOver() { return SwapChild(FOver, nullptr); }
    TMathAtomPtr RemoveUnder() { return SwapChild(FUnder, nullptr); }
    // 0 the over atom, 1 the base, 2 the under atom, else null.
    TMathAtom* GetSubAtom(int AIndex) const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("set"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    void ResetStyle() override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    TMathAtom* GetChild(TMathChildType AChildType, int AIndex) const override;
    void AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom) override;
    TMathAtomPtr RemoveChild(TMathChildType AChildType, int AIndex) override;

    // The base's variant describes only part of the set, so the set reports none.
    TMathVariant GetVariant() const override { return TMathAtom::GetVariant(); }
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
    std::vector<TMathAtom*> PropertyChildren() const override;

private:
    // The over and under atoms that exist, over first.
    std::vector<TMathAtom*> Decorations() const;

    TMathAtom* FOver = nullptr;
    TMathAtom* FUnder = nullptr;
};
