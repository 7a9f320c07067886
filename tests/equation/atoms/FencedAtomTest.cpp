/*
 * Tests TMathFencedAtom, a group with left and right delimiters and separators between its items.
 * The tests cover its defaults, LaTeX in native, classic and MathJax modes, MathML, text and OMML
 * output, a stream round trip and a property copy. They also cover the folding of delimiter atoms
 * in a list into groups and the layout offsets of the delimiters. FencedOf and DelimiterRow build
 * input from short strings. Latex wraps BodyToLatex with define and package lists that are thrown
 * away. The layout tests use the TAtomLayoutTest fixture to read the view info after LayOut.
 */
#include "equation/atoms/FencedAtom.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/FencedViewInfo.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathStyles.h"
#include "tests/equation/atoms/AtomLayoutTest.h"
#include "tests/equation/atoms/SpaceTestKinds.h"

#include <gtest/gtest.h>

namespace {

// A group of one letter per character of AItems.
std::unique_ptr<TMathFencedAtom> FencedOf(const QString& AItems)
{
    // One TMathAlphaAtom per character, created with no owner; AddAtom takes it over.
    auto fenced = std::make_unique<TMathFencedAtom>();
    for (const QChar c : AItems)
        fenced->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, c.unicode()));
    return fenced;
}

QString Latex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    // Only the body text is kept; defines and packages collected on the way are dropped.
    return AAtom.BodyToLatex(false, AMode, defines, packages);
}

// A row from a short text: "(" opens, ")" closes, "|" separates (operator atoms of their
// class), "," is a \middle delimiter, any other character a letter.
std::unique_ptr<TMathAtomList> DelimiterRow(const QString& AText)
{
    auto list = std::make_unique<TMathAtomList>();
    for (const QChar c : AText) {
        if (c == u'(')
            list->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, U'(', macOpen));
        else if (c == u')')
            list->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, U')', macClose));
        else if (c == u'|')
            list->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, U'|', macFence));
        else if (c == u',') {
            // The comma is of punctuation class, but the dcMiddle stretch mark is what lets list
            // folding treat it as a separator, as the "(ab,c,d,e" case relies on.
            auto comma = std::make_unique<TMathOperatorAtom>(nullptr, U',', macPunct);
            comma->SetStretchDelimiter(dcMiddle);
            list->AddAtom(std::move(comma));
        } else
            list->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, c.unicode()));
    }
    return list;
}

} // namespace

// The default group is "(" and ")" with one "|" of fence class at normal size, and its native
// LaTeX has no option bracket.
TEST(EqAtomsFenced, DefaultsAndSeparatorReuse)
{
    TMathFencedAtom fenced;
    EXPECT_EQ(fenced.LeftDelimiter(), U'(');
    EXPECT_EQ(fenced.RightDelimiter(), U')');
    EXPECT_EQ(fenced.Separators(), std::vector<char32_t>{U'|'});
    EXPECT_EQ(fenced.SeparatorClass(), macFence);
    EXPECT_EQ(fenced.DelimiterSize(), dstNormal);
    EXPECT_EQ(Latex(fenced, lcmNative), QStringLiteral("\\fenced \\endfenced"));

    fenced.SetSeparators({U',', U';'});
    EXPECT_EQ(fenced.GetSeparatorByIndex(0), U',');
    EXPECT_EQ(fenced.GetSeparatorByIndex(1), U';');
    // An index past the end repeats the last separator, so the third gap also gets ';'.
    EXPECT_EQ(fenced.GetSeparatorByIndex(2), U';');
    fenced.SetSeparators({});
    // With no separators, every index and Separator() give 0.
    EXPECT_EQ(fenced.GetSeparatorByIndex(0), 0u);
    EXPECT_EQ(fenced.Separator(), 0u);
}

// The option bracket writes the left and right delimiters, then a class letter and the separators
// only where they differ from the defaults: "bars" writes only "||", the punctuation class adds
// "n", and a comma adds its class letter even when that class is the default fence ("f,").
TEST(EqAtomsFenced, NativeOptionWritesWhatDiffersFromTheEnd)
{
    const struct
    {
        const char* name;
        char32_t left;
        char32_t right;
        TMathAtomClass separatorClass;
        std::vector<char32_t> separators;
        QString native;
    } cases[] = {
        {"bars", U'|', U'|', macFence, {U'|'}, "\\fenced[||]{a}{b} \\endfenced"},
        {"punctuation class", U'|', U'|', macPunct, {U'|'}, "\\fenced[||n]{a}{b} \\endfenced"},
        {"comma", U'|', U'|', macFence, {U','}, "\\fenced[||f,]{a}{b} \\endfenced"},
        {"no right delimiter", U'(', 0, macFence, {U'|'}, "\\fenced[(.]{a}{b} \\endfenced"},
        // A class letter after a command name must not join it.
        {"angles", U'\u27E8', U'\u27E9', macPunct, {U','}, "\\fenced[\\langle\\rangle n,]{a}{b} \\endfenced"},
    };
    for (const auto& c : cases) {
        auto fenced = FencedOf("ab");
        fenced->SetLeftDelimiter(c.left);
        fenced->SetRightDelimiter(c.right);
        fenced->SetSeparatorClass(c.separatorClass);
        fenced->SetSeparators(c.separators);
        EXPECT_EQ(Latex(*fenced, lcmNative), c.native) << c.name;
    }
}

// Stretch uses \left and \right, and custom size uses \bigl and \bigr at osLarge1; a "|" separator
// becomes \middle| or \bigm|, but a comma gets no size command. Classic and MathJax must give the
// same text.
TEST(EqAtomsFenced, ClassicAndMathJaxWriteNoSizeCommandBeforeANonDelimiterSeparator)
{
    const struct
    {
        const char* name;
        char32_t separator;
        TDelimiterSizeType size;
        QString latex;
    } cases[] = {
        {"stretched comma", U',', dstStretch, "\\left( {a} , {b} \\right)"},
        {"stretched bar", U'|', dstStretch, "\\left( {a} \\middle| {b} \\right)"},
        {"natural comma", U',', dstNormal, "( {a} , {b} )"},
        {"big comma", U',', dstCustomSize, "\\bigl( {a} , {b} \\bigr)"},
        {"big bar", U'|', dstCustomSize, "\\bigl( {a} \\bigm| {b} \\bigr)"},
        {"no separator", 0, dstStretch, "\\left( {a} {b} \\right)"},
    };
    for (const auto& c : cases) {
        auto fenced = FencedOf("ab");
        fenced->SetSeparator(c.separator);
        fenced->SetDelimiterSize(c.size);
        // The custom size is set in every case but only shows up when the size kind is
        // dstCustomSize.
        fenced->SetCustomSize(osLarge1);
        EXPECT_EQ(Latex(*fenced, lcmClassic), c.latex) << c.name;
        EXPECT_EQ(Latex(*fenced, lcmMathJax), c.latex) << c.name;
    }
}

TEST(EqAtomsFenced, MathMLTextAndOmmlForms)
{
    auto fenced = FencedOf("ab");
    fenced->SetLeftDelimiter(0);
    fenced->SetSeparator(U',');
    // With the second argument true the group is written as one mfenced element; with false it
    // becomes an mrow of mo elements, where a left delimiter of 0 gives an empty prefix mo.
    EXPECT_EQ(fenced->BodyToMathML(false, true, false),
              "<mfenced open=\"\" close=\")\" separators=\",\"><mi>a</mi><mi>b</mi></mfenced>");
    EXPECT_EQ(fenced->BodyToMathML(false, false, false),
              "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"false\"></mo><mi>a</mi>"
              "<mo separator=\"true\" form=\"infix\" stretchy=\"false\">,</mo><mi>b</mi>"
              "<mo fence=\"true\" form=\"postfix\" stretchy=\"false\">)</mo></mrow>");
    fenced->SetDelimiterSize(dstCustomSize);
    fenced->SetCustomSize(osLarge2);
    // A custom size makes every mo carry a minsize in em.
    EXPECT_TRUE(fenced->BodyToMathML(false, false, false).contains("minsize=\"1.62352941176471em\""))
        << fenced->BodyToMathML(false, false, false).toStdString();

    fenced->SetSeparator(0);
    // Text output joins items with spaces, with no character for the empty left delimiter and none
    // for the cleared separator.
    EXPECT_EQ(fenced->BodyToText(), QStringLiteral("a b)"));

    fenced->SetMatchDelimiter(dcLeft);
    // Setting the match delimiter does not change DelimiterClass, which stays dcNotDefine.
    EXPECT_EQ(fenced->DelimiterClass(), dcNotDefine);
    const QString omml = fenced->ToOMML(nullptr, true, true, QStringLiteral("Cambria Math"), 22);
    // OMML writes empty begChr and sepChr values for the zero left delimiter and separator, marks
    // matched growth, and holds one m:e element per item.
    EXPECT_TRUE(
        omml.startsWith("<m:d><m:dPr><m:begChr m:val=\"\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\")\"/>"
                        "<m:grow m:val=\"1\"/><m:shp m:val=\"match\"/>"))
        << omml.toStdString();
    EXPECT_EQ(omml.count("<m:e>"), 2);
}

TEST(EqAtomsFenced, StreamPropertiesAndCopyKeepEverything)
{
    auto fenced = FencedOf("ab");
    // A zero second separator and a custom em size are stored together, so the round trip covers
    // both.
    fenced->SetSeparators({U',', 0});
    fenced->SetSeparatorClass(macPunct);
    fenced->SetCustomSizeDelimiter(osCustom, TTeXSize::GetSize(2.5, sdEm), dcLeft);
    const QByteArray record = SpaceTestRecord(fenced.get());
    // SizeOfAtom must predict the exact record length.
    EXPECT_EQ(SizeOfAtom(fenced.get()), record.size());
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* copy = dynamic_cast<TMathFencedAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Separators(), (std::vector<char32_t>{U',', 0}));
    EXPECT_EQ(copy->SeparatorClass(), macPunct);
    EXPECT_EQ(copy->CustomSize(), osCustom);
    EXPECT_TRUE(copy->CustomSizeEx().IsEqual(TTeXSize::GetSize(2.5, sdEm)));
    ASSERT_EQ(copy->Count(), 2);
    // Loaded children must point to the copy as their owner.
    EXPECT_EQ(copy->List()[1]->Owner(), copy);

    TMathFencedAtom target;
    // The property ids from LeftDelimiterProperty to SizeProperty form one run, and each id is
    // settable on a fresh group.
    for (int id = TMathFencedAtom::LeftDelimiterProperty; id <= TMathFencedAtom::SizeProperty; ++id) {
        ASSERT_TRUE(target.CanSetAtomProperty(id));
        QByteArray bytes;
        fenced->GetAtomProperty(id, bytes);
        target.SetAtomProperty(id, bytes);
    }
    QByteArray size;
    fenced->GetAtomProperty(TMathFencedAtom::SizeProperty, size);
    EXPECT_EQ(size.size(), 18);
    // The target has the settings but no items; the custom size writes \opsize before \fenced, and
    // the zero separator is written as ".".
    EXPECT_EQ(Latex(target, lcmNative), QStringLiteral("\\opsize 2.5em\\fenced[()n,.] \\endfenced"));

    // A size kind outside its table is a broken record.
    const TMathFencedAtom empty;
    QByteArray broken = SpaceTestRecord(&empty);
    // The size kind is followed only by the item count of two bytes.
    broken[broken.size() - 3] = char(9);
    EXPECT_THROW(SpaceTestLoad(broken), EMathReadException);
}

TEST(EqAtomsFenced, ListFoldsDelimiterPairsIntoGroups)
{
    auto row = DelimiterRow("x(a|b)");
    // "x(a|b)" becomes x plus one group owned by the row, and the "|" becomes its separator.
    row->ConvertDelimitersToFenced();
    ASSERT_EQ(row->Count(), 2);
    auto* fenced = dynamic_cast<TMathFencedAtom*>(row->List()[1].get());
    ASSERT_NE(fenced, nullptr);
    EXPECT_EQ(fenced->Owner(), row.get());
    EXPECT_EQ(fenced->BodyToText(), QStringLiteral("(a|b)"));
    EXPECT_EQ(fenced->Separators(), std::vector<char32_t>{U'|'});

    // The \middle comma separates; equal trailing separators collapse; runs become lists.
    row = DelimiterRow("(ab,c,d,e");
    row->ConvertDelimitersToFenced();
    ASSERT_EQ(row->Count(), 1);
    fenced = dynamic_cast<TMathFencedAtom*>(row->List()[0].get());
    ASSERT_NE(fenced, nullptr);
    EXPECT_EQ(fenced->RightDelimiter(), 0u);
    EXPECT_EQ(fenced->Separators(), std::vector<char32_t>{U','});
    ASSERT_EQ(fenced->Count(), 4);
    EXPECT_TRUE(fenced->List()[0]->IsAtomList());

    // Inner pairs first; an empty run is a placeholder.
    row = DelimiterRow("((a)|)");
    // Normalize(true) folds the inner pair first, so the outer group holds a group and then a
    // placeholder for the empty run after "|".
    row->Normalize(true);
    ASSERT_EQ(row->Count(), 1);
    fenced = dynamic_cast<TMathFencedAtom*>(row->List()[0].get());
    ASSERT_NE(fenced, nullptr);
    ASSERT_EQ(fenced->Count(), 2);
    EXPECT_NE(dynamic_cast<TMathFencedAtom*>(fenced->List()[0]), nullptr);
    EXPECT_TRUE(fenced->List()[1]->IsPlaceholder());
}

class EqAtomsFencedLayout : public TAtomLayoutTest
{
};

TEST_F(EqAtomsFencedLayout, SeparatorsSitInTheGapsAndSizesFollowTheKind)
{
    SetUpLayout(24, 96);
    auto one = FencedOf("a");
    const TLayoutData single = LayOut(*one);
    auto& singleInfo = static_cast<TMathFencedViewInfo&>(*one->ViewInfo());
    // A single item has no gaps, so no separators are drawn or placed.
    EXPECT_TRUE(singleInfo.SepDrawInfos().empty());
    EXPECT_TRUE(singleInfo.SepOffsetX().empty());
    // The right delimiter's right edge is the right edge of the whole box.
    EXPECT_EQ(singleInfo.RightOffsetX() + singleInfo.RightDrawInfo()->GetLayout().Width, single.Width);

    auto three = FencedOf("abc");
    three->SetSeparators({U',', U';'});
    LayOut(*three);
    auto& info = static_cast<TMathFencedViewInfo&>(*three->ViewInfo());
    // Three items give two gaps, and each separator lies strictly after the left delimiter or the
    // previous separator and before the right one.
    ASSERT_EQ(info.SepOffsetX().size(), 2u);
    EXPECT_GT(info.SepOffsetX()[0], info.LeftOffsetX());
    EXPECT_GT(info.SepOffsetX()[1], info.SepOffsetX()[0]);
    EXPECT_GT(info.RightOffsetX(), info.SepOffsetX()[1]);

    // A fixed size step makes delimiters of that size whatever the content.
    auto large = FencedOf("a");
    // osLarge2 is a fixed step, so the empty TTeXSize is not used for the height.
    large->SetCustomSizeDelimiter(osLarge2, TTeXSize::Empty(), dcLeft);
    LayOut(*large);
    const auto& largeInfo = static_cast<TMathFencedViewInfo&>(*large->ViewInfo());
    TEquationManager& manager = *layout.GetManager(layout.Fontname());
    const int em = manager.GetPixelsPerEm(96, 24, msDisplayStyle, msNormal, TMathSizeEx());
    const int natural = singleInfo.LeftDrawInfo()->GetHeight();
    EXPECT_GT(largeInfo.LeftDrawInfo()->GetHeight(), natural);
    // The em is taken at display style, and osLarge1 scaled by it is a lower bound for the
    // osLarge2 delimiter's height.
    EXPECT_GE(largeInfo.LeftDrawInfo()->GetHeight(), ScaleToOperatorSize(osLarge1, em));
}
