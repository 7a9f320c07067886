/*
 * Checks that accent commands parse into one accent atom with the expected character, stretch
 * mode, base and superscript, and that bad character codes in the \mathaccent option are rejected.
 * Each case is parsed with TMathEquation::ParseLatexLine and inspected through a cast to
 * TMathAccentAtom. It is then written in native form and parsed again, and the second writing must
 * equal the first. The error cases are also run through the lexing-level syntax check.
 */
#include "equation/atoms/AccentAtom.h"
#include "equation/atoms/AtomList.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"

#include <gtest/gtest.h>

namespace {

// Writes the atom as native LaTeX; the define and package lists it fills are thrown away, since
// only the text is compared.
QString AccentNative(TMathAtom& AAtom)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, lcmNative, defines, packages);
}

} // namespace

TEST(EqSyntaxAccents, AccentCommandsPutTheirAccentOverTheFormula)
{
    // The \mathaccent option takes a code in three forms, traced from the cases: "$2192" is read
    // as hex, "8407" as decimal (8407 = 0x20D7) and "x20EC" as hex. With no option the accent is
    // 0x0300. A trailing \nostretch sets the stretch of the accent before it.
    const struct
    {
        const char* text;
        char32_t accent;
        TMathStretchType stretch;
        const char* base;
        const char* superscript;
    } cases[] = {
        {"\\hat{x}", 0x0302, mstDefault, "x", nullptr},
        {"\\widehat{xyz}", 0x0302, mstStretch, "xyz", nullptr},
        {"\\hat{x}\\nostretch", 0x0302, mstNoStretch, "x", nullptr},
        {"\\overbrace{a+b}^{n}", 0x23DE, mstDefault, "a+b", "n"},
        {"\\underbrace{}", 0x23DF, mstDefault, "", nullptr},
        {"\\mathaccent[$2192]{x}", 0x2192, mstDefault, "x", nullptr},
        {"\\mathaccent[8407]{x}", 0x20D7, mstDefault, "x", nullptr},
        // The form unnamed accents are written with.
        {"\\mathaccent[x20EC]{x}", 0x20EC, mstDefault, "x", nullptr},
        {"\\mathaccent{x}", 0x0300, mstDefault, "x", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto list = TMathEquation::ParseLatexLine(QString::fromUtf8(c.text));
        ASSERT_EQ(list->Count(), 1);
        auto* accent = dynamic_cast<TMathAccentAtom*>(list->List().front().get());
        ASSERT_NE(accent, nullptr);
        EXPECT_EQ(accent->Accent(), c.accent);
        EXPECT_EQ(accent->Stretch(), c.stretch);
        // The base is kept even when empty.
        ASSERT_NE(accent->Base(), nullptr);
        EXPECT_EQ(accent->Base()->ToText(), QString::fromUtf8(c.base));
        // A missing superscript compares as an empty string, so it matches a null expected one.
        EXPECT_EQ(accent->Superscript() ? accent->Superscript()->ToText() : QString(),
                  QString::fromUtf8(c.superscript ? c.superscript : ""));
        // What is written reads back the same.
        const QString native = AccentNative(*list);
        // The written text is parsed and written again, so any loss in the writer or reader shows
        // up as a differing string.
        EXPECT_EQ(AccentNative(*TMathEquation::ParseLatexLine(native)), native) << native.toStdString();
    }
}

TEST(EqSyntaxAccents, AMathAccentCodeMustNameACharacter)
{
    // Position 13 is 1-based and points at the first character of the code, because "\mathaccent["
    // is 12 characters long. The cases cover an "x" with no digits, a negative number and x110000,
    // which lies above the Unicode range. The message quotes the option text as written.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"\\mathaccent[x]{y}", "Invalid character code \"x\""},
        {"\\mathaccent[$D800]{y}", "Invalid character code \"$D800\""},
        {"\\mathaccent[-5]{y}", "Invalid character code \"-5\""},
        {"\\mathaccent[x110000]{y}", "Invalid character code \"x110000\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TMathEquation::ParseLatexLine(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error";
        } catch (const EMathParserException& e) {
            EXPECT_EQ(e.Code(), meInvalidCode);
            EXPECT_EQ(e.Position(), 13);
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
        // The same texts must also fail the plain syntax check, so the code is validated while
        // lexing and not only when the atom is built.
        TParserGroup root(nullptr, 0);
        QString error;
        int position = 0;
        EXPECT_FALSE(root.CheckSyntax(QString::fromUtf8(c.text), 0, error, position));
    }
}
