/*
 * Checks how error codes turn into message texts. GetMathErrorText writes the English format of a
 * code into the caller's string, and FormatMathErrorText fills that format's %d and %s
 * placeholders from a list of values. MathErrorTextHook is a global that, when set, replaces the
 * built-in lookup, so every test that sets it relies on the fixture to clear it afterwards.
 */
#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>

namespace {

// Installs a hook for one test and always leaves the program without one.
class EqFoundationsErrors : public ::testing::Test
{
protected:
    // Clearing here stops a hook set in one test, even one that fails partway, from changing the
    // texts later tests see.
    void TearDown() override { MathErrorTextHook = nullptr; }
};

} // namespace

TEST_F(EqFoundationsErrors, TextsOfCodesAreTheEnglishFormats)
{
    const struct
    {
        TMathErrorId code;
        const char* text;
    } cases[] = {
        {meMatrixCommandOusideMatrix,
         "Matrix properties command can be used in a matrix or a case environment only"},
        {meInvalidFunction, "Invalid function \"%s\""},
        {meBraceDoNotClose, "\"}\" expected"},
        {meInvalidParameters, "Invalid parameters count (%d found, %d required) in function \"%s\""},
        {meInvalidDimensionFormat, "Invalid dimension format (<value><unit> or <value><\\const> required)"},
        {meRootShiftOusideRoot,
         "Commands for root shifts (\\leftroot, \\uproot) can be used in \\sqrt command option only"},
        {meEndFencedDoNotFound, "End of \\fenced command required"},
        {meInvalidAtomClass, "Atom class on stream differs from object's class."},
        {meMathMLInvalidChildrensCount,
         "Incorrect number of children (required: %d, found: %d) for <%s/> tag"},
        {meMathMLInvalidColor, "Invalid color \"%s\""},
        {meMathMLEmpty, "Empty MathML document"},
        {meOMMLInvalidRoot, "Invalid OMML root element name \"%s\""},
    };
    // The texts are the raw formats with placeholders, not filled-in messages.
    for (const auto& c : cases) {
        QString text;
        GetMathErrorText(c.code, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << int(c.code);
    }
}

TEST_F(EqFoundationsErrors, CodeWithoutMessageKeepsTheCallersText)
{
    QString empty;
    // Codes with no message leave the string as it was, whether it was empty or already filled.
    GetMathErrorText(TMathErrorId(47), empty);
    EXPECT_TRUE(empty.isEmpty());
    QString kept = QStringLiteral("kept");
    GetMathErrorText(TMathErrorId(200), kept);
    EXPECT_EQ(kept, QStringLiteral("kept"));
}

TEST_F(EqFoundationsErrors, HookAloneDecidesTheText)
{
    // Once set, the hook is the only source of text. A code it does not handle keeps the caller's
    // string, even though that code has a built-in English text.
    MathErrorTextHook = [](TMathErrorId ACode, QString& AText) {
        if (ACode == meInvalidFunction)
            AText = QStringLiteral("Ungültige Funktion \"%s\"");
    };
    QString translated;
    GetMathErrorText(meInvalidFunction, translated);
    EXPECT_EQ(translated, QStringLiteral("Ungültige Funktion \"%s\""));
    QString untouched = QStringLiteral("mine");
    GetMathErrorText(meInvalidColor, untouched);
    EXPECT_EQ(untouched, QStringLiteral("mine"));
    // FormatMathErrorText formats whatever text the hook gives, so the translated format still
    // gets its %s filled.
    EXPECT_EQ(FormatMathErrorText(meInvalidFunction, {QStringLiteral("frac")}),
              QStringLiteral("Ungültige Funktion \"frac\""));
}

TEST_F(EqFoundationsErrors, FormatFillsPlaceholdersInOrder)
{
    // Values fill the placeholders left to right: 1 and 2 go to the two %d, and "frac" goes to %s.
    EXPECT_EQ(FormatMathErrorText(meInvalidParameters, {1, 2, QStringLiteral("frac")}),
              QStringLiteral("Invalid parameters count (1 found, 2 required) in function \"frac\""));
    EXPECT_EQ(FormatMathErrorText(meMathMLInvalidChildrensCount, {2, 3, QStringLiteral("mfrac")}),
              QStringLiteral("Incorrect number of children (required: 2, found: 3) for <mfrac/> tag"));
    EXPECT_EQ(FormatMathErrorText(meMathMLInvalidAttrValue, {QStringLiteral("width"), QStringLiteral("1x")}),
              QStringLiteral("Invalid attribute width value \"1x\""));
    // A format without placeholders needs no values.
    EXPECT_EQ(FormatMathErrorText(meInvalidDimensionFormat, {}),
              QStringLiteral("Invalid dimension format (<value><unit> or <value><\\const> required)"));
}

TEST_F(EqFoundationsErrors, MismatchedPlaceholdersGiveTheTextUnformatted)
{
    QString result;
    // A string where %d expects a number, or too few values, does not throw. The format comes back
    // with its placeholders still in it.
    EXPECT_NO_THROW(result = FormatMathErrorText(meInvalidParameters, {QStringLiteral("one"), 2}));
    EXPECT_EQ(result, QStringLiteral("Invalid parameters count (%d found, %d required) in function \"%s\""));
    EXPECT_NO_THROW(result = FormatMathErrorText(meInvalidColor, {}));
    EXPECT_EQ(result, QStringLiteral("Invalid color \"%s\""));

    MathErrorTextHook = [](TMathErrorId, QString& AText) {
        AText = QStringLiteral("100% wrong: %s");
    };
    // The hook's text has a stray '%' before a space, which also returns the text unformatted
    // instead of filling %s.
    EXPECT_NO_THROW(result = FormatMathErrorText(meInvalidColor, {QStringLiteral("x")}));
    EXPECT_EQ(result, QStringLiteral("100% wrong: %s"));
}
