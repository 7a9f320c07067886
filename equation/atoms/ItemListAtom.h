#pragma once

#include "equation/foundations/MathAtom.h"

#include <vector>

// An atom whose children are one owned list of items (fenced groups, toggles). It answers
// the questions about its children and passes property changes on to every item.
class TMathItemListAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    ~TMathItemListAtom() override;

    // The items; a loaded atom may hold null ones.
    const std::vector<TMathAtom*>& List() const { return FList; }
    int Count() const { return int(FList.size()); }
    // The atom owns what it is given; null is ignored.
    void AddAtom(TMathAtomPtr AAtom);
    void InsertAtom(int AIndex, TMathAtomPtr AAtom);
    // The item handed back ownerless; null for an index outside the list.
    TMathAtomPtr RemoveAtom(int AIndex);

    void ResetStyle() override;
    bool HasBase() const override { return !FList.empty(); }
    TMathAtom* GetBaseAtom(bool& AOwned) const override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    bool HaveChild(TMathChildType AChildType, int AIndex) const override;
    TMathAtom* GetChild(TMathChildType AChildType, int AIndex) const override;
    void AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom) override;
    TMathAtomPtr RemoveChild(TMathChildType AChildType, int AIndex) override;
    int GetChildCount(TMathChildType AChildType) const override;

    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

protected:
    std::vector<TMathAtom*> PropertyChildren() const override { return FList; }
    void ClearItems();
    // Deep copies of the source's items in place of these.
    void AssignItems(const TMathItemListAtom& ASource);
    // The item count as a stream integer, then each item as an optional child record.
    void LoadItems(TValueReader& AReader);
    void StoreItems(TValueWriter& AWriter) const;
    int SizeOfItems() const;
    void InitItemViewInfos(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams);

    std::vector<TMathAtom*> FList;
};
