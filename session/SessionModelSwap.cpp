/*
 * Exchanges two sides of the session: their stores and each per-side slot of every node swap
 * places, and then the tree is compared again. A node's ID and node type are not per side and stay
 * where they are.
 */
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionModel.h"

#include <utility>

namespace {

void SwapSlots(TTreeData& AData, size_t AFrom, size_t ATo)
{
    const auto swapSlot = [AFrom, ATo](auto& ASlots) {
        std::swap(ASlots[AFrom], ASlots[ATo]);
    };
    swapSlot(AData.Modified);
    swapSlot(AData.ReadOnly);
    swapSlot(AData.Caption);
    swapSlot(AData.Datastring);
    swapSlot(AData.InternalFilename);
    swapSlot(AData.FileTime);
    swapSlot(AData.FileSize);
    swapSlot(AData.Build);
    swapSlot(AData.Status);
    swapSlot(AData.Translate);
    swapSlot(AData.Complete);
    // DataInfo moves together with the other slots, so each side still points into objects of the
    // store now placed on that side.
    swapSlot(AData.DataInfo);
}

} // namespace

void TSessionModel::SwapSides(int AFromSide, int AToSide)
{
    const size_t from = size_t(AFromSide);
    const size_t to = size_t(AToSide);
    std::swap(FDAL[from], FDAL[to]);
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node))
        SwapSlots(node->Data, from, to);
    DoCompareTree(nullptr);
}
