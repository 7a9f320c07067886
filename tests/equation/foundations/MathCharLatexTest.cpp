/*
 * Tests the LaTeX writers for characters, accents and named operators in the native, classic and
 * MathJax modes. Each writer picks a named command when the mode has one, and otherwise uses a
 * code-point form for that mode. Any packages it needs, or one-time command definitions, are
 * recorded in lists the caller passes in.
 */
#include "equation/foundations/MathCharLatex.h"

#include <gtest/gtest.h>

TEST(EqFoundationsCharLatex, CharactersByClassAndMode)
{
    const struct
    {
        char32_t code;
        TMathAtomClass atomClass;
        TLatexCompartibleMode mode;
        const char* latex;
    } cases[] = {
        {U'a', macOrd, lcmNative, "a"},
        {0x03B1, macOrd, lcmNative, "\\alpha"},
        {0x2212, macBin, lcmMathJax, "-"},
        {0x2212, macBin, lcmClassic, "\\minus"},
        {U'+', macOrd, lcmNative, "\\mathord{+}"},
        {U'|', macOpen, lcmClassic, "\\lvert"},
        {U'#', macOrd, lcmClassic, "\\#"},
        {U' ', macSpace, lcmNative, "\\ "},
        {U'#', macBin, lcmNative, "\\mathbin{\\code{x0023}}"},
        {U'a', macFence, lcmNative, "a"},
        {0x03B1, macRel, lcmMathJax, "\\mathrel{\\unicode{x03B1}}"},
        {0x0500, macOrd, lcmNative, "\\code{x0500}"},
        {0x0500, macOrd, lcmClassic, "\\symbol{\"0500}"},
        {0x0500, macOrd, lcmMathJax, "\\unicode{x0500}"},
        {0x1D44E, macOrd, lcmClassic, "\\symbol{\"1D44E}"},
        {0x2A22, macBin, lcmMathJax, "\\mathbin{\\unicode{x2A22}}"},
        {0x2A22, macBin, lcmNative, "\\ringplus"},
    };
    for (const auto& c : cases) {
        QStringList packages;
        // The packages list starts empty for each row, and its contents are not checked here.
        EXPECT_EQ(CharToLatex(c.code, c.atomClass, c.mode, packages), QString::fromUtf8(c.latex))
            << std::hex << quint32(c.code) << " mode " << int(c.mode);
    }
}

TEST(EqFoundationsCharLatex, CodePointsWithoutClass)
{
    QStringList packages;
    // Of these four lookups without a class, only \llbracket adds a package, so stmaryrd is the
    // list's single entry.
    EXPECT_EQ(CodePointToLatex(U'x', lcmClassic, packages), QStringLiteral("x"));
    EXPECT_EQ(CodePointToLatex(U'_', lcmMathJax, packages), QStringLiteral("\\_"));
    EXPECT_EQ(CodePointToLatex(0x0500, lcmMathJax, packages), QStringLiteral("\\unicode{x0500}"));
    EXPECT_EQ(CodePointToLatex(0x27E6, lcmClassic, packages), QStringLiteral("\\llbracket"));
    EXPECT_EQ(packages, QStringList{QStringLiteral("stmaryrd")});
}

TEST(EqFoundationsCharLatex, AccentsWithAndWithoutAName)
{
    QStringList packages;
    QStringList definitions;
    const QString base = QStringLiteral("{x}");
    // A stretched accent with a stretchable name uses it. Otherwise native output keeps the plain
    // name and marks the request with \stretch or \nostretch after the base, while classic
    // no-stretch output carries no mark.
    EXPECT_EQ(AccentToLatex(0x0302, mstStretch, lcmNative, packages, definitions, base),
              QStringLiteral("\\widehat{x}"));
    EXPECT_EQ(AccentToLatex(0x0308, mstStretch, lcmNative, packages, definitions, base),
              QStringLiteral("\\ddot{x}\\stretch"));
    EXPECT_EQ(AccentToLatex(0x0308, mstNoStretch, lcmClassic, packages, definitions, base),
              QStringLiteral("\\ddot{x}"));
    EXPECT_EQ(AccentToLatex(0x0350, mstNoStretch, lcmNative, packages, definitions, base),
              QStringLiteral("\\mathaccent[x0350]{x}\\nostretch"));
    EXPECT_EQ(AccentToLatex(0x0350, mstDefault, lcmMathJax, packages, definitions, base),
              QStringLiteral("{x}\\unicode{x0350}"));
    EXPECT_TRUE(definitions.isEmpty());

    // 848 = 1 * 676 + 6 * 26 + 16: the letters b, g, q; defined once however often used.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(AccentToLatex(0x0350, mstDefault, lcmClassic, packages, definitions, base),
                  QStringLiteral("\\accentbgq{x}"));
    // The definition is added once, even though the loop wrote the accent twice.
    EXPECT_EQ(definitions,
              QStringList{QStringLiteral("\\newcommand{\\accentbgq}[0]{\\Umathaccent\"7\"0\"0350}")});
    // None of these accents needed a package.
    EXPECT_TRUE(packages.isEmpty());
}

TEST(EqFoundationsCharLatex, NamedOperators)
{
    // Native has commands such as \argmin and \cotg that the other modes lack; there the operator
    // falls back to \operatorname with its text.
    EXPECT_EQ(MathOperatorToLatex(moUserDefined, lcmClassic), QStringLiteral("\\operatorname"));
    EXPECT_EQ(MathOperatorToLatex(moArcCos, lcmClassic), QStringLiteral("\\arccos"));
    EXPECT_EQ(MathOperatorToLatex(moArgMin, lcmNative), QStringLiteral("\\argmin"));
    EXPECT_EQ(MathOperatorToLatex(moArgMin, lcmMathJax), QStringLiteral("\\operatorname{arg min}"));
    EXPECT_EQ(MathOperatorToLatex(moCotg, lcmClassic), QStringLiteral("\\operatorname{cotg}"));
    EXPECT_EQ(MathOperatorToLatex(moCotg, lcmNative), QStringLiteral("\\cotg"));
    EXPECT_EQ(MathOperatorToLatex(moPr, lcmMathJax), QStringLiteral("\\Pr"));
    // A value one past moCotg gives an empty string.
    EXPECT_EQ(MathOperatorToLatex(TMathOperator(moCotg + 1), lcmNative), QString());
}
