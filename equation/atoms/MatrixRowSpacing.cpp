#include "equation/atoms/AtomList.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/atoms/MatrixRows.h"
#include "equation/atoms/SpaceAtoms.h"

#include <algorithm>

namespace {

// Inter-atom space in mu by the left atom's right class (row) and the right atom's left
// class (column), in TMathAtomClass order. Negative entries count only outside script
// styles.
constexpr int AtomSpaceMu[10][10] = {
    {0, 3, -4, -5, 0, 0, 0, 0, -3, 0},      // Ord
    {3, 3, 0, -5, 0, 0, 0, 0, -3, 0},       // Op
    {-4, -4, 0, 0, -4, -4, 0, 0, -4, 0},    // Bin
    {-5, -5, 0, 0, -5, -5, 0, 0, -5, 0},    // Rel
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // Open
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // Fence
    {0, 3, -4, -5, 0, 0, 0, 0, -3, 0},      // Close
    {-3, -3, 0, -3, -3, -3, -3, -3, -3, 0}, // Punct
    {-3, 3, -4, -5, -3, 0, 0, -3, -3, 0},   // Inner
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // Space
};

int SpaceWidthMu(TMathAtomClass ALeft, TMathAtomClass ARight, bool ATight)
{
    if (ALeft > macSpace || ARight > macSpace)
        return 0;
    const int width = AtomSpaceMu[ALeft][ARight];
    if (width >= 0)
        return width;
    return ATight ? 0 : -width;
}

TMathAtom* OuterItem(TMathAtom* ACell, bool ALast)
{
    const auto* list = dynamic_cast<const TMathAtomList*>(ACell);
    if (!list)
        return ACell;
    if (list->Count() == 0)
        return nullptr;
    return ALast ? list->List().back().get() : list->List().front().get();
}

// The named step of an atom's size; a custom size counts as its nearest step.
TMathSize SizeStep(const TMathAtom& AAtom)
{
    const TMathSize size = AAtom.GetAtomSize();
    return size == msCustom ? AAtom.AtomSizeEx().ToMathSize() : size;
}

// The space takes the smaller size of its two neighbours; false when both inherit theirs.
bool SpaceSize(const TMathAtom& ALeft, const TMathAtom& ARight, TMathSize& ASize, TMathSizeEx& ASizeEx)
{
    if (ALeft.DefaultSize() && ARight.DefaultSize())
        return false;
    if (ALeft.GetAtomSize() == msCustom && ARight.GetAtomSize() == msCustom) {
        ASize = msCustom;
        ASizeEx = TMathSizeEx::GetMin(ALeft.AtomSizeEx(), ARight.AtomSizeEx());
        return true;
    }
    ASize = std::min(SizeStep(ALeft), SizeStep(ARight));
    ASizeEx = TMathSizeEx::GetSizeEx(1, sdEm);
    return true;
}

} // namespace

void TMathMatrixRow::CorrectSpacing()
{
    for (int k = 1; k < CellCount(); ++k) {
        if (!FMatrix->HasZeroColumnGap(k))
            continue;
        TMathAtom* left = OuterItem(Cell(k - 1), true);
        TMathAtom* right = OuterItem(Cell(k), false);
        if (!left || !right)
            continue;
        const TMathStyle style = std::max(left->GetActualStyle(), right->GetActualStyle());
        const bool tight = style >= msScriptStyle;
        const int width = SpaceWidthMu(left->GetSideClass(2), right->GetSideClass(1), tight);
        if (width <= 0)
            continue;
        auto space = std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, width, false);
        space->SetSpacingCorrection(true);
        TMathSize size = msNormal;
        TMathSizeEx sizeEx;
        if (SpaceSize(*left, *right, size, sizeEx))
            space->SetAtomSize(size, sizeEx);
        TMathAtomPtr& cell = FColumns[std::size_t(k - 1)];
        auto* list = dynamic_cast<TMathAtomList*>(cell.get());
        if (!list) {
            // The cell becomes the content of a list that takes its place in the row.
            std::unique_ptr<TMathAtomList> wrapper = TMathAtomList::CreateFromAtom(FMatrix, std::move(cell));
            list = wrapper.get();
            cell = std::move(wrapper);
        }
        list->AddAtom(std::move(space));
    }
}
