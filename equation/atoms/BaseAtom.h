#pragma once

#include "equation/foundations/MathAtom.h"

// Registers the base atom with the atom base.
void RegisterBaseAtom();

// An atom around exactly one child, its base: bars, boxes, accents and the box adjusters add
// something to it and state only what they change. The base is not one of the numbered
// children; questions about the content go to it, and changes reach it after the atom.
class TMathBaseAtom : public TMathAtom
{
public:
    explicit TMathBaseAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    ~TMathBaseAtom() override;

    TMathAtom* Base() const { return FBase; }
    // Frees the previous base.
    void AddBase(TMathAtomPtr AAtom);
    // Hands the previous base back without an owner.
    TMathAtomPtr ReplaceBase(TMathAtomPtr AAtom);

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("bas"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathAtomClass GetSideClass(int ASide) const override;
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    void ResetStyle() override;
    bool HasBase() const override { return FBase != nullptr; }
    TMathAtom* GetBaseAtom(bool& AOwned) const override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    bool IsOperator() const override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;
    QString BodyToText() override;

    TMathVariant GetVariant() const override;
    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

protected:
    std::vector<TMathAtom*> PropertyChildren() const override { return {FBase}; }

private:
    TMathAtom* FBase = nullptr;
};
