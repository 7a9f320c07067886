/*
 * Checks the big-operator atom: where its limits go for each character and style, how its
 * character and stretch survive a stream round trip and the property bytes, and what LaTeX, MathML
 * and OMML write for limits and stretch. The helpers build an operator, with or without an i-to-n
 * pair of scripts, and render it. BigOpListOmml places atoms in a list, so the list decides which
 * following item becomes an operator's argument.
 */
#include "equation/atoms/BigOperatorAtom.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Stretch and limits are set after construction every time, even when they stay at their defaults.
std::unique_ptr<TMathBigOpAtom> BigOp(char32_t AValue, TMathStretchType AStretch = mstDefault,
                                      TMathLimitsPosition ALimits = mlpDefault)
{
    auto atom = std::make_unique<TMathBigOpAtom>(nullptr, AValue);
    atom->SetStretch(AStretch);
    atom->SetLimits(ALimits);
    return atom;
}

// Subscript i and superscript n give the from-to form that the LaTeX checks expect as _{i}^{n}.
std::unique_ptr<TMathBigOpAtom> BigOpFromTo(char32_t AValue, TMathLimitsPosition ALimits = mlpDefault)
{
    auto atom = BigOp(AValue, mstDefault, ALimits);
    atom->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'i'));
    atom->AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'n'));
    return atom;
}

// The defines and packages lists are thrown away; only the returned text is checked.
QString BigOpLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

QString BigOpListOmml(std::vector<TMathAtomPtr> AAtoms)
{
    TMathAtomList list;
    list.AddAtoms(std::move(AAtoms));
    return list.ToOMML(nullptr, false, false, QString(), 24);
}

TEST(EqAtomsBigOperator, LimitsGoOverOnlyForTheSumLikeCharacters)
{
    // Each row gives the operator's own limits setting, its style and the placement the atom uses.
    // A default setting follows the character and whether the style is a display style. An
    // explicit setting wins in either style, as the integral set to over in text style shows.
    const struct
    {
        char32_t op;
        TMathLimitsPosition own;
        TMathStyle style;
        TMathLimitsPosition actual;
    } cases[] = {
        {U'\u2211', mlpDefault, msDisplayStyle, mlpOver},
        {U'\u2211', mlpDefault, msTextStyle, mlpAfter},
        {U'\u2211', mlpAfter, msDisplayStyle, mlpAfter},
        {U'\u2A0A', mlpDefault, msDisplayStyleCramped, mlpOver},
        {U'\u2AFF', mlpDefault, msDisplayStyle, mlpOver},
        // Integrals keep their limits at the side unless told otherwise.
        {U'\u222B', mlpDefault, msDisplayStyle, mlpAfter},
        {U'\u222B', mlpOver, msTextStyle, mlpOver},
    };
    for (const auto& c : cases) {
        auto atom = BigOp(c.op, mstDefault, c.own);
        // The parent style is switched off first so that the style set next is the one the limits
        // are judged by.
        atom->SetParentStyle(false);
        atom->SetStyle(c.style);
        // On failure the message shows the character in hex and the style as a number, which
        // identifies the row.
        EXPECT_EQ(atom->GetActualLimits(), c.actual) << std::hex << quint32(c.op) << ' ' << int(c.style);
        EXPECT_TRUE(atom->IsLargeOperator());
    }
    // With default limits, the own setting already resolves by character: over for the product,
    // after for the contour integral.
    EXPECT_EQ(BigOp(U'\u220F')->GetOwnLimits(), mlpOver);
    EXPECT_EQ(BigOp(U'\u222E')->GetOwnLimits(), mlpAfter);
}

TEST(EqAtomsBigOperator, RecordAndPropertiesHoldTheCharacterAndTheStretch)
{
    auto sum = BigOpFromTo(U'\u2211');
    sum->SetStretch(mstNoStretch);
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, sum.get());
    const QByteArray record = stream.Memory();
    // SizeOfAtom must agree exactly with the number of bytes StoreAtom wrote.
    EXPECT_EQ(SizeOfAtom(sum.get()), record.size());

    delphi::TMemoryStream input(record);
    TValueReader reader(input);
    const TMathAtomPtr loaded = LoadAtom(reader);
    ASSERT_NE(loaded, nullptr);
    // The static cast relies on the record bringing back a big-operator atom.
    const auto& loadedSum = static_cast<const TMathBigOpAtom&>(*loaded);
    EXPECT_EQ(loadedSum.BigOperator(), U'\u2211');
    EXPECT_EQ(loadedSum.Stretch(), mstNoStretch);
    EXPECT_EQ(loaded->ToText(), sum->ToText());

    QByteArray bytes;
    sum->GetAtomProperty(3, bytes);
    EXPECT_EQ(bytes, QByteArray("\x11\x22\x00\x00", 4));
    // Property 12 takes the stretch as one byte. CanSetAtomProperty accepts 12 and rejects 4.
    sum->SetAtomProperty(12, QByteArray(1, char(mstStretch)));
    EXPECT_EQ(sum->Stretch(), mstStretch);
    EXPECT_TRUE(sum->CanSetAtomProperty(12));
    EXPECT_FALSE(sum->CanSetAtomProperty(4));
}

TEST(EqAtomsBigOperator, LatexNamesTheLimitsAndNativelyTheStretch)
{
    // Limits set after the operator become \nolimits in both flavours. Only the native one also
    // writes the stretch, and it comes before the scripts.
    auto sum = BigOpFromTo(U'\u2211', mlpAfter);
    sum->SetStretch(mstStretch);
    EXPECT_EQ(BigOpLatex(*sum, lcmNative), QStringLiteral("\\sum\\nolimits\\stretch_{i}^{n}"));
    EXPECT_EQ(BigOpLatex(*sum, lcmClassic), QStringLiteral("\\sum\\nolimits_{i}^{n}"));
    // Natively the setting is kept without scripts too; the other flavours need it with scripts only.
    EXPECT_EQ(BigOpLatex(*BigOp(U'\u222B', mstNoStretch, mlpOver), lcmNative),
              QStringLiteral("\\int\\limits\\nostretch"));
    EXPECT_EQ(BigOpLatex(*BigOp(U'\u222B', mstNoStretch, mlpOver), lcmClassic), QStringLiteral("\\int"));
}

TEST(EqAtomsBigOperator, MathMLMarksWhetherTheLimitsMove)
{
    // A sum with default limits and stretch gets movablelimits true and no stretchy attribute. An
    // integral that stretches gets stretchy true and no movablelimits.
    EXPECT_EQ(
        BigOp(U'\u2211')->ToMathML(false, false),
        QStringLiteral("<mo mme-texclass=\"op\" largeop=\"true\" movablelimits=\"true\">&#x2211;</mo>"));
    EXPECT_EQ(BigOp(U'\u222B', mstStretch)->ToMathML(false, false),
              QStringLiteral("<mo mme-texclass=\"op\" stretchy=\"true\" largeop=\"true\">&#x222B;</mo>"));
    // Limits set by hand must not move, or a reader takes the dictionary's movable sum.
    const QString over = BigOpFromTo(U'\u2211', mlpOver)->ToMathML(false, false);
    EXPECT_TRUE(over.startsWith(
        QStringLiteral("<munderover><mo mme-texclass=\"op\" largeop=\"true\" movablelimits=\"false\">")))
        << over.toStdString();
    const QString side = BigOpFromTo(U'\u2211', mlpAfter)->ToMathML(false, false);
    EXPECT_TRUE(side.startsWith(
        QStringLiteral("<msubsup><mo mme-texclass=\"op\" largeop=\"true\" movablelimits=\"false\">")))
        << side.toStdString();
    // Explicit after limits write movablelimits false even without scripts. No-stretch writes
    // stretchy false.
    EXPECT_EQ(BigOp(U'\u220F', mstNoStretch, mlpAfter)->ToMathML(false, false),
              QStringLiteral("<mo mme-texclass=\"op\" stretchy=\"false\" largeop=\"true\" "
                             "movablelimits=\"false\">&#x220F;</mo>"));
}

TEST(EqAtomsBigOperator, AListHandsTheNextItemToTheOperatorAsItsArgument)
{
    // The row is sum, x, plus and a bare integral. Only the two operators become m:nary, and the
    // plus stays outside both.
    std::vector<TMathAtomPtr> row;
    row.push_back(BigOpFromTo(U'\u2211'));
    row.push_back(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    row.push_back(std::make_unique<TMathOrdinaryAtom>(nullptr, U'+'));
    row.push_back(BigOp(U'\u222B', mstStretch));
    const QString omml = BigOpListOmml(std::move(row));
    EXPECT_EQ(omml.count(QStringLiteral("<m:nary>")), 2) << omml.toStdString();
    EXPECT_TRUE(omml.startsWith(QStringLiteral("<m:nary><m:naryPr><m:chr m:val=\"&#x2211;\"/>"
                                               "<m:limLoc m:val=\"undOvr\"/><m:ctrlPr>")))
        << omml.toStdString();
    // The sum's argument is x alone; the integral at the end has an empty one.
    const qsizetype argument = omml.indexOf(QStringLiteral("<m:e>"));
    const qsizetype argumentEnd = omml.indexOf(QStringLiteral("</m:e></m:nary>"));
    ASSERT_GT(argumentEnd, argument);
    const QString sumArgument = omml.mid(argument, argumentEnd - argument);
    EXPECT_TRUE(sumArgument.contains(QStringLiteral(">x</m:t>"))) << sumArgument.toStdString();
    EXPECT_FALSE(sumArgument.contains(QStringLiteral("+")));
    EXPECT_TRUE(omml.contains(QStringLiteral("</m:naryPr><m:sub>")));
    // An integral without scripts hides both of them and marks growth, yet still writes empty
    // m:sub and m:sup elements.
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:chr m:val=\"&#x222B;\"/><m:limLoc m:val=\"subSup\"/>"
                                             "<m:grow m:val=\"1\"/><m:subHide m:val=\"1\"/>"
                                             "<m:supHide m:val=\"1\"/><m:ctrlPr>")))
        << omml.toStdString();
    EXPECT_TRUE(omml.endsWith(QStringLiteral("</m:naryPr><m:sub/><m:sup/><m:e></m:e></m:nary>")))
        << omml.toStdString();
}

TEST(EqAtomsBigOperator, AFunctionNameTakesTheNextItemToo)
{
    std::vector<TMathAtomPtr> row;
    // A function name followed by x becomes m:func with x inside its m:e, the same
    // take-the-next-item rule as for the operators.
    row.push_back(std::make_unique<TMathFuncOpAtom>(nullptr, moSin));
    row.push_back(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    const QString omml = BigOpListOmml(std::move(row));
    EXPECT_TRUE(omml.startsWith(QStringLiteral("<m:func>"))) << omml.toStdString();
    EXPECT_TRUE(omml.contains(QStringLiteral("</m:fName><m:e>"))) << omml.toStdString();
    EXPECT_TRUE(omml.endsWith(QStringLiteral("x</m:t></m:r></m:e></m:func>"))) << omml.toStdString();
}

} // namespace
