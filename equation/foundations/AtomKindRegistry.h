#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class TMathAtom;

// The atom kinds live a layer above the atom base. They register here at start-up what the
// base must create or ask about by kind; until then every hook answers as for an absent kind.

// The 34 stream kinds in their fixed order; FindAtomClass answers the row of a tag.
enum TMathAtomKind : quint8
{
    makAtom,
    makNumber,
    makOrdinary,
    makAlpha,
    makPlaceholder,
    makOperator,
    makFunction,
    makFuncOp,
    makBigOp,
    makText,
    makSpace,
    makKern,
    makAtomList,
    makFenced,
    makFrac,
    makSqrt,
    makBase,
    makChoice,
    makToggle,
    makRule,
    makBar,
    makBoxed,
    makAccent,
    makStretchStack,
    makSet,
    makSpecialClass,
    makPhantom,
    makSmash,
    makVCenter,
    makOverlap,
    makRaiseLower,
    makMoveCommand,
    makResizeBox,
    makMatrix,
};
constexpr int MathAtomKindCount = 34;

using TMathAtomCreator = std::function<std::unique_ptr<TMathAtom>()>;

// The questions and services of kinds that the base uses by name.
struct TMathAtomKindHooks
{
    // An empty slot (no options), owned by AOwner.
    std::function<std::unique_ptr<TMathAtom>(TMathAtom* AOwner)> CreatePlaceholder;
    // A new empty atom list without owner.
    std::function<std::unique_ptr<TMathAtom>()> CreateAtomList;
    // A figure space of size 0, not a command space, without owner.
    std::function<std::unique_ptr<TMathAtom>()> CreateFigureSpace;
    // Appends to an atom list and makes it the owner.
    std::function<void(TMathAtom& AList, std::unique_ptr<TMathAtom> AAtom)> AddListItem;
    // Takes every item out of an atom list, in order, ownerless.
    std::function<std::vector<std::unique_ptr<TMathAtom>>(TMathAtom& AList)> ExtractListItems;
    std::function<int(const TMathAtom& AList)> ListItemCount;
    std::function<bool(const TMathAtom& AList, const TMathAtom& AItem)> ListContains;
    std::function<bool(const TMathAtom& AAtom)> IsMatrix;
    std::function<bool(const TMathAtom& AMatrix)> MatrixShowPlaceholders;
    std::function<bool(const TMathAtom& AAtom)> IsAlignPointSpace;
};

// The tag of a kind, as the stream stores it.
QString MathAtomKindTag(TMathAtomKind AKind);
// The first kind whose tag equals ATag without regard to case; false when none does.
bool FindAtomClass(const QString& ATag, TMathAtomKind& AKind);

// Creates the atoms of a kind for the stream reader. Registering again replaces the creator.
void RegisterMathAtomKind(TMathAtomKind AKind, TMathAtomCreator ACreator);
void UnregisterMathAtomKind(TMathAtomKind AKind);
// A new ownerless atom of the kind; null when the kind has no creator.
std::unique_ptr<TMathAtom> CreateMathAtomOfKind(TMathAtomKind AKind);

TMathAtomKindHooks& MathAtomKindHooks();
