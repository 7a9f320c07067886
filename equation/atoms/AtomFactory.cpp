/*
 * Chooses the token atom a character becomes and builds rows of such atoms from text.
 * CreateCharAtom goes first by the character's class, then by letter decomposition, then by the
 * operator table. CreateTextAtomList runs every code point through CreateSpaceOrCharAtom.
 */
#include "equation/atoms/AtomFactory.h"

#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathCharTables.h"

namespace {

// A digit becomes a number, anything else with variant forms a letter.
TMathAtomPtr FactoryVariantCharAtom(char32_t ABase, TMathVariant AVariant)
{
    // Only ASCII digits become numbers; every other base becomes an alpha atom.
    if (ABase >= U'0' && ABase <= U'9')
        return std::make_unique<TMathNumberAtom>(nullptr, ABase, AVariant);
    return std::make_unique<TMathAlphaAtom>(nullptr, ABase, AVariant);
}

} // namespace

TMathAtomPtr CreateCharAtom(char32_t ACode)
{
    const TMathAtomClass atomClass = GetCharAtomClass(ACode);
    // macOp is checked first, so a big operator never reaches the decomposition below.
    if (atomClass == macOp)
        return std::make_unique<TMathBigOpAtom>(nullptr, ACode);
    if (atomClass != macOrd)
        return std::make_unique<TMathOperatorAtom>(nullptr, ACode, atomClass);
    char32_t base = 0;
    TMathVariant variant = mvDefault;
    // Below the astral planes the letter-like symbols fill the holes of the alphanumeric block.
    const bool decomposed = ACode < 0x10000 ? DecomposeLetterlikeChar(ACode, base, variant)
                                            : DecomposeMathAlphanumeric(ACode, base, variant);
    if (decomposed)
        return FactoryVariantCharAtom(base, variant);
    // Ordinary characters the operator table knows keep class macOrd but get an operator atom.
    if (IsOperatorChar(ACode))
        return std::make_unique<TMathOperatorAtom>(nullptr, ACode, macOrd);
    return std::make_unique<TMathOrdinaryAtom>(nullptr, ACode);
}

TMathAtomPtr CreateCharAtomOfClass(char32_t ACode, TMathAtomClass AClass)
{
    if (AClass != macOrd)
        return std::make_unique<TMathOperatorAtom>(nullptr, ACode, AClass);
    char32_t base = 0;
    TMathVariant variant = mvDefault;
    // Only the letter-like decomposition is tried here, whatever the code point.
    if (DecomposeLetterlikeChar(ACode, base, variant))
        return FactoryVariantCharAtom(base, variant);
    return std::make_unique<TMathOrdinaryAtom>(nullptr, ACode);
}

TMathAtomPtr CreateSpaceOrCharAtom(char32_t ACode)
{
    if (IsSpaceChar(ACode))
        return CreateSpaceCharAtom(ACode);
    return CreateCharAtom(ACode);
}

std::unique_ptr<TMathAtomList> CreateTextAtomList(const QString& AText)
{
    auto list = std::make_unique<TMathAtomList>();
    int units = 1;
    // The step is the count of UTF-16 units that GetCodePointAt reports for the code point at i,
    // set by each call before the step uses it, so a surrogate pair is read once.
    for (qsizetype i = 0; i < AText.size(); i += units) {
        // A tab or a line break has no width in a row and is left out.
        if (TMathAtomPtr atom = CreateSpaceOrCharAtom(GetCodePointAt(AText, i, units)))
            list->AddAtom(std::move(atom));
    }
    return list;
}
