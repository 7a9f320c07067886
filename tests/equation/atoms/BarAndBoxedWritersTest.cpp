/*
 * Checks how boxed (enclosure) and bar atoms around a single x are written as three LaTeX
 * flavours, MathML and OMML. DecoratedX builds either kind of atom from its kind value and gives
 * it an x base. WriteForms writes one atom in every form at once and keeps only the packages the
 * classic flavour asks for. Table-driven tests map sets of box sides to expected strings, and the
 * bar test covers an over bar, an under bar with a script, and an empty base.
 */
#include "equation/atoms/BarAtom.h"
#include "equation/atoms/BoxedAtom.h"

#include "equation/atoms/CharacterAtoms.h"

#include <gtest/gtest.h>

namespace {

// TKind is whatever the atom's constructor takes second: a set of sides for a boxed atom, a bar
// type for a bar.
template <class TAtom, class TKind> std::unique_ptr<TAtom> DecoratedX(TKind AKind)
{
    auto atom = std::make_unique<TAtom>(nullptr, AKind);
    atom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    return atom;
}

struct TWrittenForms
{
    QString Native;
    QString Classic;
    QString MathJax;
    QString MathML;
    QStringList Packages;
};

// All three LaTeX calls share one defines list. Packages from the native and MathJax calls go into
// a discarded list, so Packages reflects the classic call alone.
TWrittenForms WriteForms(TMathAtom& AAtom)
{
    TWrittenForms forms;
    QStringList defines;
    QStringList ignored;
    forms.Native = AAtom.ToLatex(false, lcmNative, defines, ignored);
    forms.Classic = AAtom.ToLatex(false, lcmClassic, defines, forms.Packages);
    forms.MathJax = AAtom.ToLatex(false, lcmMathJax, defines, ignored);
    forms.MathML = AAtom.ToMathML(false, false);
    return forms;
}

QString WriteOmml(TMathAtom& AAtom)
{
    return AAtom.ToOMML(nullptr, false, false, QStringLiteral("Latin Modern Math"), 24);
}

} // namespace

// Notations without a classic command leave the base alone: a right side, a circle, a long
// division (a package of that name computes the division instead).
TEST(EqAtomsBoxedWriters, EveryFlavourNamesTheNotations)
{
    const struct
    {
        TBoxedSides sides;
        const char* native;
        const char* classic;
        const char* mathjax;
        const char* notation;
        const char* package;
    } cases[] = {
        {BoxedFourSides, "\\boxed{x}", "\\boxed{x}", "\\boxed{x}", "box", ""},
        {{bsLeft, bsRight, bsTop, bsBottom, bsStrikeH},
         "\\boxed[lrtbh]{x}",
         "{\\boxed{x}}",
         "\\enclose{box,horizontalstrike}{x}",
         "box horizontalstrike",
         ""},
        {{bsRight}, "\\boxed[r]{x}", "{x}", "\\enclose{right}{x}", "right", ""},
        {{bsRight, bsTop}, "\\boxed[rt]{x}", "{\\overline{x}}", "\\enclose{actuarial}{x}", "actuarial", ""},
        {{bsLeft, bsRight, bsBottom},
         "\\boxed[lrb]{x}",
         "{\\underline{x}}",
         "\\enclose{madruwb,left}{x}",
         "madruwb left",
         ""},
        {{bsTop, bsBottom},
         "\\boxed[tb]{x}",
         "{\\underline{\\overline{x}}}",
         "\\enclose{top,bottom}{x}",
         "top bottom",
         ""},
        {{bsStrikeBLTR, bsStrikeTLBR},
         "\\boxed[dg]{x}",
         "{\\xcancel{x}}",
         "\\enclose{updiagonalstrike,downdiagonalstrike}{x}",
         "updiagonalstrike downdiagonalstrike",
         "cancel"},
        {{bsArrowBLTR},
         "\\boxed[a]{x}",
         "{\\cancelto{}{x}}",
         "\\enclose{updiagonalstrike,updiagonalarrow,northeastarrow}{x}",
         "updiagonalstrike updiagonalarrow northeastarrow",
         "cancel"},
        {{bsPhasorAngle},
         "\\boxed[p]{x}",
         "{\\phase{x}}",
         "\\enclose{phasorangle}{x}",
         "phasorangle",
         "steinmetz"},
        {{bsLongdiv}, "\\boxed[o]{x}", "{x}", "\\enclose{longdiv}{x}", "longdiv", ""},
        {{bsCircle, bsRoundBox, bsStrikeV},
         "\\boxed[vcx]{x}",
         "{x}",
         "\\enclose{verticalstrike,circle,roundedbox}{x}",
         "verticalstrike circle roundedbox",
         ""},
    };
    for (const auto& c : cases) {
        // The native string names the case in a failure message.
        SCOPED_TRACE(c.native);
        auto atom = DecoratedX<TMathBoxedAtom>(c.sides);
        const TWrittenForms forms = WriteForms(*atom);
        EXPECT_EQ(forms.Native, QString::fromUtf8(c.native));
        EXPECT_EQ(forms.Classic, QString::fromUtf8(c.classic));
        EXPECT_EQ(forms.MathJax, QString::fromUtf8(c.mathjax));
        EXPECT_EQ(forms.MathML,
                  QStringLiteral("<menclose notation=\"%1\"><mi>x</mi></menclose>").arg(c.notation));
        // The packages are joined with commas, so an empty list compares equal to the empty
        // string.
        EXPECT_EQ(forms.Packages.join(u','), QString::fromUtf8(c.package));
    }
}

TEST(EqAtomsBoxedWriters, AnOwnLineColourWrapsTheRulesAndKeepsTheTextColour)
{
    // A line colour tints only the rules. The classic, MathJax and MathML forms wrap the whole
    // atom in red and reset the base to black, while the native form carries no colour.
    auto atom = DecoratedX<TMathBoxedAtom>(TBoxedSides{bsStrikeBLTR});
    atom->SetLineColor(0x0000FF);
    const TWrittenForms forms = WriteForms(*atom);
    EXPECT_EQ(forms.Native, QStringLiteral("\\boxed[d]{x}"));
    EXPECT_EQ(forms.Classic, QStringLiteral("{\\color{red} {\\cancel{\\color{black}{x}}}}"));
    EXPECT_EQ(forms.MathJax,
              QStringLiteral("\\enclose{updiagonalstrike}[mathcolor=red]{\\color{black} {x}}"));
    EXPECT_EQ(forms.MathML,
              QStringLiteral("<mstyle mathcolor=\"red\"><menclose notation=\"updiagonalstrike\">"
                             "<mstyle mathcolor=\"black\"><mi>x</mi></mstyle></menclose></mstyle>"));
}

// Word hides the sides it is told to hide; a circle or rounded box keeps all four.
TEST(EqAtomsBoxedWriters, OmmlHidesTheSidesNotDrawnAndFlagsTheStrikes)
{
    // All four sides or a circle write no flags. Otherwise each side that is not drawn gets a hide
    // flag, in the order top, bottom, left, right, followed by the strike flags. A phasor angle
    // keeps its bottom, and a long division keeps its top. An arrow is written as strikeBLTR.
    const struct
    {
        TBoxedSides sides;
        const char* properties;
    } cases[] = {
        {BoxedFourSides, ""},
        {{bsLeft, bsRight}, "<m:hideTop m:val=\"1\"/><m:hideBot m:val=\"1\"/>"},
        {{bsCircle}, ""},
        {{bsPhasorAngle, bsStrikeV},
         "<m:hideTop m:val=\"1\"/><m:hideLeft m:val=\"1\"/><m:hideRight m:val=\"1\"/><m:strikeV "
         "m:val=\"1\"/>"},
        {{bsLongdiv, bsArrowBLTR, bsStrikeTLBR, bsStrikeH},
         "<m:hideBot m:val=\"1\"/><m:hideLeft m:val=\"1\"/><m:hideRight m:val=\"1\"/><m:strikeH m:val=\"1\"/>"
         "<m:strikeBLTR m:val=\"1\"/><m:strikeTLBR m:val=\"1\"/>"},
    };
    for (const auto& c : cases) {
        // The raw bits of the side set name the case.
        SCOPED_TRACE(c.sides.Bits());
        auto atom = DecoratedX<TMathBoxedAtom>(c.sides);
        const QString omml = WriteOmml(*atom);
        // The m:ctrlPr must follow the flags directly, so an extra or reordered flag fails.
        EXPECT_TRUE(omml.startsWith(QStringLiteral("<m:borderBox><m:borderBoxPr>") +
                                    QString::fromUtf8(c.properties) + QStringLiteral("<m:ctrlPr>")))
            << omml.toStdString();
        EXPECT_TRUE(omml.endsWith(QStringLiteral("</m:t></m:r></m:e></m:borderBox>")));
    }
}

TEST(EqAtomsBarWriters, OverAndUnderBarsInEveryFormat)
{
    // Both native and classic write the over bar as \overline, and OMML marks its position as top.
    auto over = DecoratedX<TMathBarAtom>(btOverbar);
    const TWrittenForms overForms = WriteForms(*over);
    EXPECT_EQ(overForms.Native, QStringLiteral("\\overline{x}"));
    EXPECT_EQ(overForms.Classic, QStringLiteral("\\overline{x}"));
    EXPECT_EQ(overForms.MathML,
              QStringLiteral("<mover accent=\"false\"><mi>x</mi><mo accent=\"false\">&#xAF;</mo></mover>"));
    EXPECT_TRUE(
        WriteOmml(*over).startsWith(QStringLiteral("<m:bar><m:barPr><m:pos m:val=\"top\"/><m:ctrlPr>")));

    auto under = DecoratedX<TMathBarAtom>(btUnderbar);
    // With a superscript, MathJax adds ^{2} after the bar and MathML wraps the munder in an msup.
    under->AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefault));
    const TWrittenForms underForms = WriteForms(*under);
    EXPECT_EQ(underForms.MathJax, QStringLiteral("\\underline{x}^{2}"));
    EXPECT_EQ(underForms.MathML,
              QStringLiteral("<msup><munder accentunder=\"false\"><mi>x</mi><mo accent=\"false\">"
                             "&#x5F;</mo></munder><mn>2</mn></msup>"));
    // With scripts the control properties stand in the script's base, not in the bar's.
    EXPECT_TRUE(
        WriteOmml(*under).contains(QStringLiteral("<m:bar><m:barPr><m:pos m:val=\"bot\"/></m:barPr><m:e>")));
    // Plain text drops the bar and keeps the base and its script.
    EXPECT_EQ(under->ToText(), QStringLiteral("x2"));

    // An empty base still fills the first place of the MathML element.
    TMathBarAtom empty;
    EXPECT_EQ(
        empty.ToMathML(false, false),
        QStringLiteral("<mover accent=\"false\"><mrow></mrow><mo accent=\"false\">&#xAF;</mo></mover>"));
}
