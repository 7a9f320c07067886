/*
 * Checks which atom the factory functions build for a code point or a text: CreateCharAtom,
 * CreateCharAtomOfClass, the space-character functions and CreateTextAtomList. FactoryResultOf
 * reduces each built atom to a tag, a character and a class or variant. ExpectFactoryAtom compares
 * that triple with a table row and also requires the new atom to have no owner. Space atoms go
 * through FactorySpaceOf, which requires a command space. The text-list tests check that a text
 * gives one atom per code point with breaks dropped, and that its parentheses fold into a single
 * fence in both MathML and OMML.
 */
#include "equation/atoms/AtomFactory.h"

#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/OperatorAtom.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// What the factory decided: the kind's tag, the character it holds and, for an operator its
// class, for a number or a letter its variant (-1 for other kinds).
struct TFactoryResult
{
    QString tag;
    char32_t value = 0;
    // Only operator, number and letter atoms overwrite this, so it stays -1 for the other kinds.
    int detail = -1;
};

// The first dynamic_cast that succeeds decides which fields are filled. An atom that matches none
// of the five kinds keeps value 0 and detail -1 and is known by its tag alone.
TFactoryResult FactoryResultOf(const TMathAtom& AAtom)
{
    TFactoryResult result{AAtom.GetAtomTag()};
    if (const auto* op = dynamic_cast<const TMathOperatorAtom*>(&AAtom))
        result = {result.tag, op->OpOperator(), op->OperatorClass()};
    else if (const auto* number = dynamic_cast<const TMathNumberAtom*>(&AAtom))
        result = {result.tag, number->Number().toUcs4().value(0), number->Variant()};
    else if (const auto* alpha = dynamic_cast<const TMathAlphaAtom*>(&AAtom))
        result = {result.tag, alpha->Value(), alpha->Variant()};
    else if (const auto* big = dynamic_cast<const TMathBigOpAtom*>(&AAtom))
        result.value = big->BigOperator();
    else if (const auto* ordinary = dynamic_cast<const TMathOrdinaryAtom*>(&AAtom))
        result.value = ordinary->Value();
    return result;
}

// One table row: a name for failure messages, the input code point, and the expected tag,
// character and detail.
struct TFactoryCase
{
    const char* name;
    char32_t code;
    const char* tag;
    char32_t value;
    int detail;
};

void ExpectFactoryAtom(const TMathAtomPtr& AAtom, const TFactoryCase& ACase)
{
    // In a void helper, ASSERT_TRUE returns only from this function, so the calling loop goes on
    // with the next case.
    ASSERT_TRUE(AAtom) << ACase.name;
    // The factory hands back atoms that are not yet attached to any list.
    EXPECT_EQ(AAtom->Owner(), nullptr) << ACase.name;
    const TFactoryResult result = FactoryResultOf(*AAtom);
    EXPECT_EQ(result.tag, ACase.tag) << ACase.name;
    EXPECT_EQ(result.value, ACase.value) << ACase.name;
    EXPECT_EQ(result.detail, ACase.detail) << ACase.name;
}

struct TFactorySpace
{
    TMathSpaceType type;
    int size;
};

TFactorySpace FactorySpaceOf(const TMathAtom& AAtom)
{
    // Casting to a reference throws std::bad_cast when the atom is not a space atom, so a wrong
    // kind fails the test with an exception.
    const auto& space = dynamic_cast<const TMathSpaceAtom&>(AAtom);
    EXPECT_TRUE(space.CommandSpace());
    return {space.SpaceType(), space.Size()};
}

} // namespace

// The table shows the order in which a kind is chosen: the listed operator class first, then the
// letter and digit forms. For example, 0x1D7CE comes back as the number '0' with mvBold, and
// 0x2102 as the letter 'C' with mvDoubleStruck. A code in the block that matches none of these,
// such as 0x1D455, stays an ordinary atom holding its own code.
TEST(EqAtomsFactory, CharAtomFollowsTheClassThenTheVariantForms)
{
    const TFactoryCase cases[] = {
        {"a binary operator keeps its listed class", U'+', "opp", U'+', macBin},
        {"punctuation", U',', "opp", U',', macPunct},
        {"a class big operator", 0x2211, "bop", 0x2211, -1},
        {"a Latin letter", U'x', "alp", U'x', mvDefault},
        {"a Greek letter", 0x03B1, "alp", 0x03B1, mvDefault},
        {"a digit", U'7', "num", U'7', mvDefault},
        {"a letter-like symbol", 0x2102, "alp", U'C', mvDoubleStruck},
        {"a bold digit", 0x1D7CE, "num", U'0', mvBold},
        {"a bold capital", 0x1D400, "alp", U'A', mvBold},
        {"an unassigned hole of the block", 0x1D455, "ord", 0x1D455, -1},
        {"an ordinary operator character", U'~', "opp", U'~', macOrd},
        {"any other character", U'$', "ord", U'$', -1},
    };
    for (const TFactoryCase& c : cases)
        ExpectFactoryAtom(CreateCharAtom(c.code), c);
}

// The given class replaces the listed one. macOp keeps 0x2211 an operator atom rather than a big
// operator, and macOrd turns '+' into an ordinary atom. Under macOrd, letters, digits and
// letter-like symbols still become letter and number atoms.
TEST(EqAtomsFactory, CharAtomOfClassTakesTheGivenClass)
{
    struct Case
    {
        TMathAtomClass atomClass;
        TFactoryCase expected;
    };
    const Case cases[] = {
        {macPunct, {"a class entity", U':', "opp", U':', macPunct}},
        {macOp, {"macOp makes no big operator", 0x2211, "opp", 0x2211, macOp}},
        {macOrd, {"macOrd ignores the listed class", U'+', "ord", U'+', -1}},
        {macOrd, {"a letter", U'x', "alp", U'x', mvDefault}},
        {macOrd, {"a digit", U'3', "num", U'3', mvDefault}},
        {macOrd, {"a letter-like symbol", 0x2102, "alp", U'C', mvDoubleStruck}},
    };
    for (const Case& c : cases)
        ExpectFactoryAtom(CreateCharAtomOfClass(c.expected.code, c.atomClass), c.expected);
}

TEST(EqAtomsFactory, SpaceCharactersGiveCommandSpacesOfTheirWidth)
{
    struct Case
    {
        char32_t code;
        TMathSpaceType type;
        int size;
    };
    // The first four spaces take a named type with size 0. The rest are custom spaces of the
    // listed sizes. U+0000 also yields a custom space of size 0.
    const Case cases[] = {
        {0x0020, mstNormal, 0},  {0x00A0, mstNormal, 0},  {0x2007, mstFigure, 0}, {0x2008, mstPunct, 0},
        {0x2003, mstCustom, 18}, {0x3000, mstCustom, 18}, {0x2002, mstCustom, 9}, {0x2004, mstCustom, 6},
        {0x205F, mstCustom, 4},  {0x180E, mstCustom, 3},  {0x202F, mstCustom, 3}, {0x200A, mstCustom, 1},
        {0x200B, mstCustom, 0},  {0x2063, mstCustom, 0},  {0x0000, mstCustom, 0},
    };
    for (const Case& c : cases) {
        const auto space = CreateSpaceCharAtom(c.code);
        // std::hex makes the failure message show the code point in hexadecimal.
        ASSERT_TRUE(space) << std::hex << quint32(c.code);
        const TFactorySpace made = FactorySpaceOf(*space);
        EXPECT_EQ(made.type, c.type) << std::hex << quint32(c.code);
        EXPECT_EQ(made.size, c.size) << std::hex << quint32(c.code);
    }
    // A character that is no space gives no space atom, and CreateSpaceOrCharAtom then falls back
    // to an ordinary character atom.
    EXPECT_FALSE(CreateSpaceCharAtom(U'a'));
    EXPECT_EQ(CreateSpaceOrCharAtom(U'a')->GetAtomTag(), "alp");
}

TEST(EqAtomsFactory, OnlyTheControlsAndBreaksAmongSpaceCharactersHaveNoWidth)
{
    std::vector<char32_t> widthless;
    // The loop covers the whole BMP, including surrogate values, which reach IsSpaceWideChar as
    // lone UTF-16 units.
    for (char32_t code = 0; code < 0x10000; ++code) {
        const bool space = IsSpaceChar(code);
        // The two space tests must agree on every code, so a change to one without the other fails
        // here.
        ASSERT_EQ(IsSpaceWideChar(QChar(char16_t(code))), space) << std::hex << quint32(code);
        if (space && !CreateSpaceCharAtom(code))
            widthless.push_back(code);
        // U+0000 has a width but is no space: as text it stays a character.
        if (!space && code != 0) {
            ASSERT_FALSE(CreateSpaceCharAtom(code)) << std::hex << quint32(code);
        }
    }
    EXPECT_EQ(widthless, std::vector<char32_t>({0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x85, 0x2028, 0x2029}));
    // A widthless space yields no atom at all, not even a character atom in its place.
    EXPECT_FALSE(CreateSpaceOrCharAtom(U'\t'));
}

TEST(EqAtomsFactory, TextListHasOneAtomPerCodePointAndSkipsBreaks)
{
    const struct
    {
        const char* name;
        QString text;
        QStringList tags;
    } cases[] = {
        {"letters around a space", "a b", {"alp", "spc", "alp"}},
        {"a surrogate pair is one atom", QStringLiteral("x\U0001D7CE"), {"alp", "num"}},
        {"tabs and line breaks are left out", QStringLiteral("a\tb\r\n\u2028c\u2029"), {"alp", "alp", "alp"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        const auto list = CreateTextAtomList(c.text);
        EXPECT_EQ(list->Owner(), nullptr) << c.name;
        QStringList tags;
        for (const TMathAtomPtr& item : list->List()) {
            // Every item is owned by the new list, while the list itself has no owner.
            EXPECT_EQ(item->Owner(), list.get()) << c.name;
            tags << item->GetAtomTag();
        }
        EXPECT_EQ(tags, c.tags) << c.name;
    }
    // The space between the letters is a normal command space, not a custom one.
    EXPECT_EQ(FactorySpaceOf(*CreateTextAtomList("a b")->List()[1]).type, mstNormal);
}

// The comma's listed class is punctuation, which is no delimiter role: it stays an item of the
// fence, while the bar of class fence separates.
TEST(EqAtomsFactory, TextListFoldsItsParenthesesIntoOneFence)
{
    const struct
    {
        QString text;
        QString mathML;
        QString separator;
        int arguments;
    } cases[] = {
        {"(a,b)",
         "<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mi>a</mi><mo mme-texclass=\"punct\" "
         "separator=\"true\" stretchy=\"false\">,</mo><mi>b</mi></mrow></mfenced></mrow>",
         "", 1},
        {"(a|b)",
         "<mrow><mfenced open=\"(\" separators=\"|\" close=\")\"><mi>a</mi><mi>b</mi></mfenced></mrow>", "|",
         2},
    };
    for (const auto& c : cases) {
        const auto list = CreateTextAtomList(c.text);
        // These are the flags that FenceRow's suite uses for office-style MathML, the form in
        // which pairs fold into mfenced.
        EXPECT_EQ(list->BodyToMathML(false, true, false), c.mathML) << c.text.toStdString();
        const QString omml = list->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
        EXPECT_TRUE(omml.startsWith("<m:d><m:dPr><m:begChr m:val=\"(\"/><m:sepChr m:val=\"" + c.separator +
                                    "\"/><m:endChr m:val=\")\"/>"))
            << omml.toStdString();
        EXPECT_TRUE(omml.endsWith("</m:d>")) << omml.toStdString();
        // Each text holds a single pair, so there must be exactly one delimiter element. The comma
        // case has one argument and the bar case two, because only the bar separates.
        EXPECT_EQ(omml.count("<m:d>"), 1) << c.text.toStdString();
        EXPECT_EQ(omml.count("<m:e>"), c.arguments) << c.text.toStdString();
    }
}
