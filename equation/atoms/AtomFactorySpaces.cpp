/*
 * Decides which characters count as spaces and how wide a space atom each one gives. IsSpaceChar
 * joins Qt's white-space test with a fixed list of invisible characters. CreateSpaceCharAtom turns
 * a space into a TMathSpaceAtom using the width table.
 */
#include "equation/atoms/AtomFactory.h"

namespace {

// Spaces that Unicode does not class as white space but that show nothing.
bool FactoryInvisibleSpace(char32_t ACode)
{
    switch (ACode) {
    case 0x180E:
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0x2061:
    case 0x2062:
    case 0x2063:
        return true;
    default:
        return false;
    }
}

struct TFactorySpaceWidth
{
    TMathSpaceType SpaceType;
    int Size;
};

// The width of a space character in the row; false for one that has none.
bool FactorySpaceWidth(char32_t ACode, TFactorySpaceWidth& AWidth)
{
    // A true result with size 0 still gives an atom; only characters missing from this switch,
    // such as a tab or a line break, give none.
    switch (ACode) {
    case 0x0020:
    case 0x00A0:
    case 0x1680:
        AWidth = {mstNormal, 0};
        return true;
    case 0x2007:
        AWidth = {mstFigure, 0};
        return true;
    case 0x2008:
        AWidth = {mstPunct, 0};
        return true;
    case 0x2001:
    case 0x2003:
    case 0x3000:
        AWidth = {mstCustom, 18};
        return true;
    case 0x2000:
    case 0x2002:
        AWidth = {mstCustom, 9};
        return true;
    case 0x2004:
        AWidth = {mstCustom, 6};
        return true;
    case 0x2005:
    case 0x205F:
        AWidth = {mstCustom, 4};
        return true;
    case 0x180E:
    case 0x2006:
    case 0x2009:
    case 0x202F:
        AWidth = {mstCustom, 3};
        return true;
    case 0x200A:
        AWidth = {mstCustom, 1};
        return true;
    case 0x0000:
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0x2061:
    case 0x2062:
    case 0x2063:
        AWidth = {mstCustom, 0};
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsSpaceChar(char32_t ACode)
{
    return QChar::isSpace(ACode) || FactoryInvisibleSpace(ACode);
}

bool IsSpaceWideChar(QChar AChar)
{
    // Only one UTF-16 unit is tested, so a code point beyond it cannot be passed in.
    return IsSpaceChar(AChar.unicode());
}

std::unique_ptr<TMathSpaceAtom> CreateSpaceCharAtom(char32_t ACode)
{
    TFactorySpaceWidth width{};
    // A character with no width gives null, which CreateTextAtomList skips.
    if (!FactorySpaceWidth(ACode, width))
        return nullptr;
    return std::make_unique<TMathSpaceAtom>(nullptr, width.SpaceType, width.Size, true);
}
