/*
 * Fills the atom kind registry by calling each atom kind's own registration function in turn,
 * covering characters, lists, spaces, operators, text, fractions, roots, accents, boxes and
 * matrices.
 */
#include "equation/atoms/MathAtomKinds.h"

#include "equation/atoms/AccentAtom.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/BarAtom.h"
#include "equation/atoms/BaseAtom.h"
#include "equation/atoms/BoxedAtom.h"
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/FencedAtom.h"
#include "equation/atoms/FractionAtom.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/PlaceholderAtom.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/SqrtAtom.h"
#include "equation/atoms/StyleChoiceAtom.h"
#include "equation/atoms/TextAtom.h"

void RegisterMathAtomKinds()
{
    // Each call registers the kinds declared in the header included above for it.
    RegisterCharacterAtoms();
    RegisterAtomList();
    RegisterSpaceAtoms();
    RegisterPlaceholderAtom();
    RegisterOperatorAtom();
    RegisterFunctionAtoms();
    RegisterTextAtom();
    RegisterRuleAtom();
    RegisterStyleChoiceAtom();
    RegisterBaseAtom();
    RegisterFencedAtom();
    RegisterFractionAtom();
    RegisterSqrtAtom();
    RegisterAccentAtom();
    RegisterBarAtom();
    RegisterBoxedAtom();
    RegisterBoxAdjusterAtoms();
    RegisterMatrixAtom();
}
