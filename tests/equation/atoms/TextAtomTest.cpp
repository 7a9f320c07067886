/*
 * Checks TMathTextAtom's writers, variants, property bytes, streaming, OMML run properties, layout
 * and caret stops. LaTeX is checked in native, classic and MathJax modes through TextAtomLatex,
 * which discards the collected defines and packages. The variant counts only while the
 * mtoUseVariant option is set, and text marked mtoLatex keeps no variant at all. Layout and
 * editing tests build a TEquationLayoutInfo and must initialise view or edit info before using it.
 */
#include "equation/atoms/TextAtom.h"
#include "equation/foundations/CaretRecords.h"

#include "SpaceTestKinds.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/OmmlRunProperties.h"

#include <gtest/gtest.h>

namespace {

// Options holding only mtoUseVariant; without it a set variant is ignored, as the "variant not
// used" case shows.
const TMathTextOptions TextVariantOption{mtoUseVariant};

QString TextAtomLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

} // namespace

TEST(EqAtomsText, LatexInTheThreeFlavours)
{
    // Holds each delimiter character, so no single \verb can enclose the whole text.
    const QString allDelimiters = QStringLiteral("!a|*@\"'b!");
    const struct
    {
        const char* name;
        QString text;
        TMathTextOptions options;
        TMathVariant variant;
        QString native;
        QString classic;
        QString mathJax;
    } cases[] = {
        {"empty",
         QString(),
         {},
         mvDefault,
         QStringLiteral("\\text{}"),
         QStringLiteral("\\text{}"),
         QStringLiteral("\\text{}")},
        {"escapes",
         QStringLiteral("50%_a"),
         {},
         mvDefault,
         QStringLiteral("\\text{50\\%_a}"),
         QStringLiteral("\\text{50\\%\\_a}"),
         QStringLiteral("\\text{50%_a}")},
        {"first free delimiter", QStringLiteral("a!b"), TextVariantOption, mvMonospace,
         QStringLiteral("\\verb|a!b|"), QStringLiteral("\\verb|a!b|"), QStringLiteral("\\verb|a!b|")},
        {"all delimiters", allDelimiters, TextVariantOption, mvMonospace,
         QStringLiteral("\\verb*!*\\verb!a|*@\"'b!\\verb*!*"),
         QStringLiteral("\\verb*!*\\verb!a|*@\"'b!\\verb*!*"),
         QStringLiteral("\\verb*!*\\verb!a|*@\"'b!\\verb*!*")},
        {"bold", QStringLiteral("ab"), TextVariantOption, mvBold, QStringLiteral("\\mathbf{\\text{ab}}"),
         QStringLiteral("\\text{\U0001D41A\U0001D41B}"), QStringLiteral("\\text{\U0001D41A\U0001D41B}")},
        {"variant not used",
         QStringLiteral("ab"),
         {},
         mvBold,
         QStringLiteral("\\text{ab}"),
         QStringLiteral("\\text{ab}"),
         QStringLiteral("\\text{ab}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMathTextAtom atom(nullptr, c.text, c.options, c.variant);
        EXPECT_EQ(TextAtomLatex(atom, lcmNative), c.native);
        EXPECT_EQ(TextAtomLatex(atom, lcmClassic), c.classic);
        EXPECT_EQ(TextAtomLatex(atom, lcmMathJax), c.mathJax);
    }
}

// Verbatim text stands alone; split verbatim text and plain text take group braces.
TEST(EqAtomsText, GroupBracesAroundAllButWholeVerbatimText)
{
    QStringList defines;
    QStringList packages;
    TMathTextAtom verbatim(nullptr, QStringLiteral("x"), TextVariantOption, mvMonospace);
    // A whole \verb stands without braces even when braces are asked for.
    EXPECT_EQ(verbatim.BodyToLatex(true, lcmNative, defines, packages), QStringLiteral("\\verb!x!"));
    TMathTextAtom split(nullptr, QStringLiteral("!|*@\"'"), TextVariantOption, mvMonospace);
    EXPECT_EQ(split.BodyToLatex(true, lcmNative, defines, packages),
              QStringLiteral("{\\verb*!*\\verb!|*@\"'!}"));
    TMathTextAtom plain(nullptr, QStringLiteral("x"));
    // Plain text in a group gets braces around the whole \text.
    EXPECT_EQ(plain.BodyToLatex(true, lcmClassic, defines, packages), QStringLiteral("{\\text{x}}"));
}

TEST(EqAtomsText, MathMLTextElement)
{
    EXPECT_EQ(TMathTextAtom().ToMathML(false, false), QStringLiteral("<mtext></mtext>"));
    TMathTextAtom bold(nullptr, QStringLiteral("a<b"), TextVariantOption, mvBold);
    // The variant becomes a mathvariant attribute and '<' is escaped as &lt;.
    EXPECT_EQ(bold.ToMathML(false, false), QStringLiteral("<mtext mathvariant=\"bold\">a&lt;b</mtext>"));
    TMathTextAtom linked(nullptr, QStringLiteral("t"));
    linked.SetHyperlink(QStringLiteral("http://x/"));
    EXPECT_EQ(linked.ToMathML(false, false), QStringLiteral("<mtext href=\"http://x/\">t</mtext>"));
    // MathML trims a token's blanks at either end; those in between stay blanks.
    EXPECT_EQ(TMathTextAtom(nullptr, QStringLiteral("  if a ")).ToMathML(false, false),
              QStringLiteral("<mtext>&#xA0;&#xA0;if a&#xA0;</mtext>"));
    // Text of blanks alone becomes non-breaking spaces throughout.
    EXPECT_EQ(TMathTextAtom(nullptr, QStringLiteral("  ")).ToMathML(false, false),
              QStringLiteral("<mtext>&#xA0;&#xA0;</mtext>"));
}

TEST(EqAtomsText, VariantsFollowTheOptions)
{
    TMathTextAtom plain(nullptr, QStringLiteral("ab"));
    EXPECT_EQ(plain.GetVariant(), mvNormal);
    // Setting the normal variant leaves mtoUseVariant off; any other variant turns it on.
    plain.TrySetVariant(mvNormal, false);
    EXPECT_FALSE(plain.Options().Contains(mtoUseVariant));
    plain.TrySetVariant(mvBold, false);
    EXPECT_TRUE(plain.Options().Contains(mtoUseVariant));
    EXPECT_EQ(plain.GetVariant(), mvBold);
    // With true the new variant is merged with the current one, so bold plus italic gives bold
    // italic.
    plain.TrySetVariant(mvItalic, true);
    EXPECT_EQ(plain.GetVariant(), mvBoldItalic);
    // Going back to the default variant clears mtoUseVariant.
    plain.SetVariant(mvDefault);
    EXPECT_FALSE(plain.Options().Contains(mtoUseVariant));

    TMathTextAtom source(nullptr, QStringLiteral("\\alpha"), TMathTextOptions{mtoLatex});
    EXPECT_TRUE(source.IsConvertLatex());
    // LaTeX source text refuses property 5 and ignores variant changes, reporting normal while its
    // stored variant stays default.
    EXPECT_FALSE(source.CanSetAtomProperty(5));
    source.SetVariant(mvBold);
    source.TrySetVariant(mvBold, true);
    EXPECT_EQ(source.GetVariant(), mvNormal);
    EXPECT_EQ(source.Variant(), mvDefault);
}

TEST(EqAtomsText, VariantPropertyAndStreamKeepTheFields)
{
    TMathTextAtom atom(nullptr, QStringLiteral("t\u00E9xt"));
    ASSERT_TRUE(atom.CanSetAtomProperty(5));
    const quint8 variant = mvFraktur;
    const quint8 use = 1;
    // Property 5 packs two bytes, the variant and then the use flag; reading it back gives 0a for
    // mvFraktur and 01 for the flag.
    atom.SetAtomProperty(5, WriteToBytes2(&variant, &use, 1, 1));
    EXPECT_EQ(atom.GetVariant(), mvFraktur);
    QByteArray bytes;
    atom.GetAtomProperty(5, bytes);
    EXPECT_EQ(bytes, QByteArray::fromHex("0a01"));

    const QByteArray record = SpaceTestRecord(&atom);
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* text = dynamic_cast<TMathTextAtom*>(loaded.get());
    ASSERT_NE(text, nullptr);
    // Loading the record restores text, options and variant.
    EXPECT_EQ(text->Text(), atom.Text());
    EXPECT_EQ(text->Options(), atom.Options());
    EXPECT_EQ(text->Variant(), mvFraktur);
    EXPECT_EQ(SizeOfAtom(&atom), record.size());

    TMathTextAtom copy;
    copy.Assign(atom);
    EXPECT_EQ(copy.ToText(), QStringLiteral("t\u00E9xt"));
    EXPECT_EQ(copy.GetVariant(), mvFraktur);
}

TEST(EqAtomsText, OmmlRunIsNormalTextInItsScript)
{
    TOMMLRunProperties run;
    TMathTextAtom plain(nullptr, QStringLiteral("ab"));
    plain.GetOMMLRunProperties(run);
    // Text atoms always set NormalText; the variant moves only the style type, e.g. bold gives
    // oltBold.
    EXPECT_TRUE(run.NormalText);
    EXPECT_EQ(run.ScriptType, ostRoman);
    EXPECT_EQ(run.StyleType, oltDefault);
    TMathTextAtom bold(nullptr, QStringLiteral("ab"), TextVariantOption, mvBold);
    bold.GetOMMLRunProperties(run);
    EXPECT_TRUE(run.NormalText);
    EXPECT_EQ(run.StyleType, oltBold);
    const QString omml = plain.ToOMML(nullptr, false, false, QString(), 20);
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:nor")));
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:t>ab</m:t>")));
}

TEST(EqAtomsText, LayoutShapesTheTextInItsVariant)
{
    TEquationProperties properties;
    properties.SetFontname(QStringLiteral("Latin Modern Math"));
    properties.SetFontsizeDouble(36);
    TDrawContext dc;
    dc.PixelsPerInch = 96;
    // Layout is done with a font size of 36 at 96 pixels per inch.
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);
    const auto layOut = [&](TMathAtom& AAtom) {
        // InitViewInfo must come first, since it creates the view whose CalcLayout gives the box.
        AAtom.InitViewInfo(layout, TDrawInfoParams());
        return AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    };
    TMathTextAtom empty;
    const TLayoutData none = layOut(empty);
    // Empty text gives a box with no width, height or depth.
    EXPECT_EQ(none.Width + none.Height + none.Depth, 0);

    TMathTextAtom plain(nullptr, QStringLiteral("ii"));
    TMathTextAtom bold(nullptr, QStringLiteral("ii"), TextVariantOption, mvBold);
    TMathTextAtom monospace(nullptr, QStringLiteral("ii"), TextVariantOption, mvMonospace);
    const TLayoutData plainBox = layOut(plain);
    EXPECT_GT(plainBox.Width, 0);
    EXPECT_GT(plainBox.Height, 0);
    // Bold and monospace letters are wider than upright ones.
    EXPECT_GT(layOut(bold).Width, plainBox.Width);
    EXPECT_GT(layOut(monospace).Width, plainBox.Width);

    // Every character boundary is a caret stop.
    plain.InitEditInfo(layout);
    TCustomMathEditInfo* edit = plain.EditInfo();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->HasInnerStops());
    EXPECT_EQ(edit->BaseStops(), 2);
    TStopProperties stop;
    // After the before-item stop comes the body's: before it, then between "i" and "i".
    edit->GetStopByValue(2, stop);
    EXPECT_EQ(stop.StopType, stInsideBase);
    EXPECT_EQ(stop.Index, 1);
    // GetStopValue undoes GetStopByValue, giving back value 2.
    EXPECT_EQ(edit->GetStopValue(stop), 2);
}
