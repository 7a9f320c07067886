/*
 * Tests how a row of atoms is laid out: spacing between atom classes by math style, binary
 * operators without an operand, italic correction, forced and automatic breaks with carried,
 * dropped and duplicated operators, the fixed indent, and delimiter stretching. It also covers
 * drawing and SVG output, and the caret stops and line moves of a broken list. Most rows use the
 * test atoms of ListLayoutTestKinds.h, whose exact boxes let gaps and offsets be checked in
 * pixels. The fixture makes a fresh view from the shared layout and properties on each Build, so a
 * test changes properties first and builds afterwards.
 */
#include "ListLayoutTestKinds.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/ListEditInfo.h"
#include "equation/atoms/ListLineBreak.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Latin Modern Math at 14 pt and 96 dpi: an em of 19 pixels.
class EqAtomsListLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(28, 96); }

    // Creates a new view for the list from the current layout and returns it as a list view.
    TMathListViewInfo& View(TMathAtomList& AList)
    {
        AList.InitViewInfo(layout, TDrawInfoParams());
        return static_cast<TMathListViewInfo&>(*AList.ViewInfo());
    }
    // Returns the lines built from a fresh view; the overall box the builder fills is thrown away.
    std::unique_ptr<TLines> Build(TMathAtomList& AList, int AMaxWidth = 0, bool AAutoBreak = true)
    {
        TLayoutData box;
        return View(AList).BuildLines(layout, TWidthLimit{AMaxWidth, AAutoBreak}, box);
    }
    TEquationManager& Manager() { return *layout.GetManager(properties.Fontname()); }
    // Pixel width of ACount mu in the given style at the fixture's size and resolution.
    int Mu(int ACount, TMathStyle AStyle)
    {
        return Manager().GetMuSpace(96, 28, ACount, AStyle, msNormal, TMathSizeEx{1.0, sdEm});
    }
};

// Adds the atoms in argument order; with no arguments it returns an empty list.
template <class... TAtoms> std::unique_ptr<TMathAtomList> RowOf(TAtoms... AAtoms)
{
    auto list = std::make_unique<TMathAtomList>();
    (list->AddAtom(std::move(AAtoms)), ...);
    return list;
}

// The space between each atom and the next on a line.
std::vector<int> RowGaps(const TLineInfo& ALine)
{
    // A gap is the next atom's shift minus the right edge of the one before. So n atoms give n - 1
    // gaps, and a kern can give a negative one.
    std::vector<int> gaps;
    for (std::size_t i = 1; i < ALine.LineAtoms.size(); ++i) {
        const TAtomInfo& previous = ALine.LineAtoms[i - 1];
        gaps.push_back(ALine.LineAtoms[i].Shift - previous.Shift - previous.Layout.Width);
    }
    return gaps;
}

TRowTestAtom& RowItem(TMathAtomList& AList, int AIndex)
{
    // Casts the item at AIndex as a row test atom.
    return static_cast<TRowTestAtom&>(*AList.List()[std::size_t(AIndex)]);
}

// One atom a character: "+-" binary, "=" relation, "S" large operator, "(" ")" delimiters,
// "," punctuation, "_" a space, anything else ordinary.
std::unique_ptr<TMathAtomList> RowOfText(const char* AText)
{
    auto list = std::make_unique<TMathAtomList>();
    for (const char* c = AText; *c; ++c) {
        const TMathAtomClass cls = *c == '+' || *c == '-' ? macBin
                                   : *c == '='            ? macRel
                                   : *c == 'S'            ? macOp
                                   : *c == '('            ? macOpen
                                   : *c == ')'            ? macClose
                                   : *c == ','            ? macPunct
                                   : *c == '_'            ? macSpace
                                                          : macOrd;
        // Each atom gets RowAtom's defaults: a 10-pixel box, and a break opportunity only for
        // binary and relation atoms.
        list->AddAtom(RowAtom(QString(QLatin1Char(*c)), cls));
    }
    return list;
}

} // namespace

TEST_F(EqAtomsListLayout, InterAtomSpacingFollowsTheClassTableByStyle)
{
    ASSERT_EQ(Manager().GetPixelsPerEm(96, 28, msDisplayStyle, msNormal, TMathSizeEx{1.0, sdEm}), 19);
    struct Case
    {
        TMathStyle style;
        std::vector<int> gaps;
    };
    // a + b = c, then a function name before a letter.
    const int scriptThin = Mu(3, msScriptStyle);
    ASSERT_GT(scriptThin, 0);
    const Case cases[] = {
        {msDisplayStyle, {4, 4, 5, 5, 3}},
        {msTextStyle, {4, 4, 5, 5, 3}},
        {msScriptStyle, {0, 0, 0, 0, scriptThin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        auto list = RowOf();
        for (auto [text, cls] : {std::pair{"a", macOrd},
                                 {"+", macBin},
                                 {"b", macOrd},
                                 {"=", macRel},
                                 {"sin", macOp},
                                 {"x", macOrd}})
            list->AddAtom(RowAtom(QString::fromUtf8(text), cls));
        list->SetParentStyle(false);
        list->SetStyle(c.style);
        auto lines = Build(*list);
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_EQ(RowGaps(*lines->front()), c.gaps);
    }
    // The class table is also read directly for pairs the row above does not contain.
    EXPECT_EQ(InterAtomMuSpace(macPunct, macOrd, msDisplayStyle), 3);
    EXPECT_EQ(InterAtomMuSpace(macOpen, macRel, msDisplayStyle), 0);
    EXPECT_EQ(InterAtomMuSpace(macInner, macOp, msScriptScriptStyle), 3);
}

// At this size a mu is a pixel, so the gaps read as mu.
TEST_F(EqAtomsListLayout, BinaryOperatorWithoutAnOperandIsSpacedAsOrdinary)
{
    ASSERT_EQ(Mu(4, msDisplayStyle), 4);
    struct Case
    {
        const char* row;
        std::vector<int> gaps;
    };
    // A binary operator is spaced as ordinary at the start, after only spaces, after a relation,
    // opening, punctuation or binary atom, before a relation or closing atom, and at the end.
    // After the large operator S it takes the thin operator space instead.
    const Case cases[] = {
        {"-x", {0}},
        {"_-x", {0, 0}},
        {"a-b", {4, 4}},
        {"a=-b", {5, 5, 0}},
        {"a-=b", {0, 5, 5}},
        {"(-1)", {0, 0, 0}},
        {"a-)", {0, 0}},
        {"x,-y", {0, 3, 0}},
        {"Sx-", {3, 0}},
        {"S-x", {3, 0}},
        // The second of two operators is the ordinary one, and only after a binary one.
        {"a--b", {4, 4, 0}},
        {"+-x", {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto list = RowOfText(c.row);
        auto lines = Build(*list);
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_EQ(RowGaps(*lines->front()), c.gaps);
    }
}

TEST_F(EqAtomsListLayout, GroupEdgesAreSpacedByTheirOwnOperators)
{
    // a + {-x} and {x-} = b with groups spaced through their edge atoms.
    auto leading = RowOfText("-x");
    auto trailing = RowOfText("x-");
    leading->SetTransparentSpacing(true);
    trailing->SetTransparentSpacing(true);
    auto list = RowOfText("a+");
    list->AddAtom(std::move(leading));
    list->AddAtom(std::move(trailing));
    list->AddAtom(RowAtom("=", macRel));
    auto lines = Build(*list);
    EXPECT_EQ(RowGaps(*lines->front()), (std::vector<int>{4, 4, 0, 5}));
}

TEST_F(EqAtomsListLayout, BreakingALineKeepsTheClassesOfTheWholeRow)
{
    struct Case
    {
        const char* row;
        int breakAt;
        TLineBreakStyle style;
        std::vector<int> secondGaps;
    };
    // A continued "- c" stays binary; "-b" after a broken "=" stays ordinary.
    const Case cases[] = {
        {"a=b-c", 3, lbsBefore, {4}},
        {"a=-b", 1, lbsAfter, {0}},
        {"a-b", 1, lbsDuplicate, {4}},
    };
    for (const Case& c : cases) {
        for (bool forced : {true, false}) {
            SCOPED_TRACE(std::string(c.row) + (forced ? " forced" : " automatic"));
            auto list = RowOfText(c.row);
            // Every opportunity is cleared, so the chosen atom is the only place the row can
            // break. Forced cases pass a zero width, and automatic ones pass 30 pixels, less than
            // any of these three-atom-plus rows.
            for (const TMathAtomPtr& item : list->List())
                static_cast<TRowTestAtom&>(*item).Opportunity = false;
            RowItem(*list, c.breakAt).Opportunity = !forced;
            RowItem(*list, c.breakAt).Forced = forced;
            RowItem(*list, c.breakAt).BreakStyle = c.style;
            auto lines = Build(*list, forced ? 0 : 30);
            ASSERT_EQ(lines->size(), 2u);
            EXPECT_EQ(RowGaps(*(*lines)[1]), c.secondGaps);
        }
    }
}

TEST_F(EqAtomsListLayout, ItalicCorrectionOnlyBeforeAnUprightAtomAndSpacesAddNoSpacing)
{
    auto list = RowOf(RowAtom(" ", macSpace, 6), RowAtom("+", macBin), RowAtom("f"), RowAtom("g"),
                      RowAtom("2"), RowAtom(" ", macSpace, 6), RowAtom("+", macBin), RowAtom("h"));
    for (int i : {2, 3}) {
        RowItem(*list, i).Variant = mvItalic;
        RowItem(*list, i).Box.ItalicCorrection = 3;
    }
    auto lines = Build(*list);
    // Nothing after a leading space; f|g no correction, g|2 the correction; a space after
    // "2" sits flush and the second "+" still gets its medium space from "2"; the leading
    // "+" has no left operand and is spaced as ordinary.
    EXPECT_EQ(RowGaps(*lines->front()), (std::vector<int>{0, 0, 0, 3, 0, 4, 4}));
}

TEST_F(EqAtomsListLayout, EmptyListHasNoLinesAndAZeroBox)
{
    TMathAtomList list;
    TRect rect;
    TMathListViewInfo& view = View(list);
    const TLayoutData box = view.PrepareList(layout, true, TTeXSize(), rect);
    EXPECT_EQ(box.Height + box.Depth + box.Width, 0);
    EXPECT_TRUE(view.IsEmpty());
    EXPECT_EQ(view.LinesCount(), 0);
    EXPECT_EQ(rect, TRect());
}

TEST_F(EqAtomsListLayout, ForcedBreakBeforeAnOperatorCarriesItAndKeepsItWithItsOperand)
{
    auto list = RowOf(RowAtom("a"), RowAtom("+", macBin), RowAtom("b"), RowAtom("c"), RowAtom("-", macBin),
                      RowAtom("d"));
    // Only the "+" forces a break, and with lbsBefore it starts the second line.
    RowItem(*list, 1).Forced = true;
    RowItem(*list, 1).BreakStyle = lbsBefore;
    auto lines = Build(*list);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ(DescribeLine(*(*lines)[0]), "a");
    EXPECT_EQ(DescribeLine(*(*lines)[1]), "+ b c - d");
    EXPECT_TRUE((*lines)[1]->HaveOtherAtom);
    EXPECT_TRUE((*lines)[1]->ManualBreak);
    // The second line records the carried "+" as the atom it aligns to.
    EXPECT_EQ((*lines)[1]->BreakAlignAtom, &RowItem(*list, 1));

    // Too narrow for anything: the carried "+" still keeps "b" beside it.
    RowItem(*list, 4).Opportunity = false;
    RowItem(*list, 2).Opportunity = true;
    RowItem(*list, 2).BreakStyle = lbsBefore;
    RowItem(*list, 3).Opportunity = true;
    RowItem(*list, 3).BreakStyle = lbsBefore;
    lines = Build(*list, 5);
    ASSERT_GE(lines->size(), 3u);
    EXPECT_EQ(DescribeLine(*(*lines)[1]).left(3), "+ b");
}

TEST_F(EqAtomsListLayout, DuplicatedBreakAtAMinusFollowsTheSubtractStyle)
{
    // Only U+2212 counts as a subtraction sign here, so the break at that minus follows the
    // subtract style.
    properties.SetSubtractChars({U'\u2212'});
    struct Case
    {
        TSubtractBreakStyle style;
        const char* first;
        const char* second;
    };
    // The copy, shown in brackets, is either a minus or a plus on the new line. With plus-before,
    // the copy is a plus ending the first line and the original minus starts the second.
    const Case cases[] = {
        {sbsDuplicate, "a \u2212", "[\u2212] b"},
        {sbsPlusAfter, "a \u2212", "[+] b"},
        {sbsPlusBefore, "a [+]", "\u2212 b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        properties.SetSubtractBreakStyle(c.style);
        auto list = RowOf(RowAtom("a"), RowAtom(QStringLiteral("\u2212"), macBin), RowAtom("b"));
        RowItem(*list, 1).BreakStyle = lbsDuplicate;
        // Forced and automatic breaks place the copy alike.
        for (bool forced : {true, false}) {
            RowItem(*list, 1).Forced = forced;
            // At 25 pixels the three 10-pixel atoms must break, and the minus is their only
            // opportunity.
            auto lines = Build(*list, forced ? 0 : 25);
            ASSERT_EQ(lines->size(), 2u);
            EXPECT_EQ(DescribeLine(*(*lines)[0]), QString::fromUtf8(c.first));
            EXPECT_EQ(DescribeLine(*(*lines)[1]), QString::fromUtf8(c.second));
            EXPECT_TRUE((*lines)[1]->HaveOtherAtom);
            TMathListViewInfo& view = static_cast<TMathListViewInfo&>(*list->ViewInfo());
            // Each build leaves exactly one copy in the view, and its owner is the minus it was
            // made from.
            ASSERT_EQ(view.Clones().size(), 1u);
            EXPECT_EQ(view.Clones().front()->Owner(), &RowItem(*list, 1));
        }
        // Placed, a hit on the copy finds the atom it copies.
        TMathListViewInfo& view = View(*list);
        view.CalcLayout(layout, TWidthLimit{25, true});
        const QPoint centre = view.Clones().front()->ViewInfo()->GetFullRect().ToQRect().center();
        TMathAtom* hit = nullptr;
        EXPECT_TRUE(view.HitTest(centre.x(), centre.y(), hit));
        EXPECT_EQ(hit, &RowItem(*list, 1));
    }
}

TEST_F(EqAtomsListLayout, FixedIndentIsAtMostHalfTheWidth)
{
    // The 30-pixel fixed indent is cut to half the width when that is smaller: 20 for 40, and 30
    // for 100.
    properties.SetAutoWrapType(awtFixedIndent);
    properties.SetIndent(TTeXSize::GetSize(30, sdPixel));
    TLines none;
    EXPECT_EQ(AutoBreakIndent(none, 40, layout), 20);
    EXPECT_EQ(AutoBreakIndent(none, 100, layout), 30);

    auto list = RowOf(RowAtom("a"), RowAtom("+", macBin), RowAtom("b"), RowAtom("+", macBin), RowAtom("c"));
    // At 40 pixels the row breaks once, before the second "+". "a + b" is 10 + 4 + 10 + 4 + 10 =
    // 38 pixels. The continuation "+ c" sits at the 20-pixel indent and is not a manual break.
    auto lines = Build(*list, 40);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ(DescribeLine(*(*lines)[1]), "+ c");
    EXPECT_EQ((*lines)[1]->OffsetX, 20);
    EXPECT_FALSE((*lines)[1]->ManualBreak);
}

TEST_F(EqAtomsListLayout, AutomaticBreaksKeepEveryLineWithinTheWidth)
{
    auto list = RowOf();
    for (const char* text : {"a", "+", "b", "+", "c", "+", "d", "+", "e", "+", "f", "+", "g", "+", "h"})
        list->AddAtom(RowAtom(QString::fromUtf8(text), *text == '+' ? macBin : macOrd));
    // Fifteen 10-pixel atoms with medium spaces are far wider than 60, so the row needs several
    // breaks, each placed before a "+".
    auto lines = Build(*list, 60);
    ASSERT_GT(lines->size(), 1u);
    for (const auto& line : *lines) {
        EXPECT_LE(line->OffsetX + line->LineLayout.Width, 60) << DescribeLine(*line).toStdString();
        if (line != lines->front()) {
            EXPECT_TRUE(DescribeLine(*line).startsWith(QLatin1Char('+')));
        }
    }
    // Only the list a pass starts at breaks: the same row as an item stays one line.
    auto outer = std::make_unique<TMathAtomList>();
    // The inner list is released because the outer list takes ownership; the raw pointer still
    // reaches its view afterwards.
    TMathAtomList* inner = list.release();
    outer->AddAtom(TMathAtomPtr(inner));
    Build(*outer, 60);
    EXPECT_EQ(static_cast<TMathListViewInfo*>(inner->ViewInfo())->LinesCount(), 1);
}

// An operator that breaks without being shown stays on no line: it is neither drawn nor hit.
TEST_F(EqAtomsListLayout, OperatorDroppedAtABreakIsNotShown)
{
    // The row is a + b + c + d + e built from real operator and letter atoms. Every "+" breaks
    // with lbsNone, so it is dropped at a break.
    auto list = std::make_unique<TMathAtomList>();
    std::vector<TMathAtom*> operators;
    for (const char32_t letter : {U'a', U'b', U'c', U'd', U'e'}) {
        if (letter != U'a') {
            auto plus = std::make_unique<TMathOperatorAtom>(nullptr, U'+', macBin);
            plus->SetBreakStyle(lbsNone);
            operators.push_back(plus.get());
            list->AddAtom(std::move(plus));
        }
        list->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, letter));
    }
    TMathListViewInfo& view = View(*list);
    TRect rect;
    // Laid out at 40 pixels, each line after the first comes from one break, so the line count
    // minus one is the number of dropped operators.
    const TLayoutData box = view.PrepareList(layout, false, TTeXSize::GetSize(40, sdPixel), rect);
    const int dropped = view.LinesCount() - 1;
    ASSERT_GT(dropped, 0);
    QStringList defs;
    // Five letters and four operators give nine glyph paths, and each dropped operator takes one
    // away.
    EXPECT_EQ(view.ListAsSVG(0, box.Height, defs, layout).count(QStringLiteral("<path")), 9 - dropped);
    int hits = 0;
    for (TMathAtom* plus : operators) {
        const TRect at = plus->ViewInfo()->GetRect();
        TMathAtom* hit = nullptr;
        // A hit at an operator's centre returns that operator only when it sits on a line.
        view.HitTest((at.Left + at.Right) / 2, (at.Top + at.Bottom) / 2, hit);
        hits += hit == plus;
    }
    EXPECT_EQ(hits, int(operators.size()) - dropped);
}

TEST_F(EqAtomsListLayout, DefaultLineShiftIsTheBaseLineHeight)
{
    // The default line shift and an explicit single base-line height must both put the second line
    // one base-line height down.
    const int baseLine = layout.GetMathConstDefault(mcBaseLineHeight);
    ASSERT_GT(baseLine, 0);
    std::vector<int> offsets;
    for (const TTeXSize& shift : {TTeXSize(), TTeXSize::GetEntity(1, mcBaseLineHeight)}) {
        properties.SetLineShift(shift);
        auto list = RowOf(RowAtom("a"), RowAtom("b"));
        RowItem(*list, 1).Forced = true;
        RowItem(*list, 1).BreakStyle = lbsBefore;
        auto lines = Build(*list);
        ASSERT_EQ(lines->size(), 2u);
        offsets.push_back((*lines)[1]->OffsetY);
    }
    EXPECT_EQ(offsets[0], baseLine);
    EXPECT_EQ(offsets[1], baseLine);
}

TEST_F(EqAtomsListLayout, InnerDelimiterPairsStretchFirst)
{
    // ( [ x | y ] ) Σ z: stretched delimiters overshoot their target by 2 pixels.
    auto list = RowOf(RowAtom("("), RowAtom("["), RowAtom("x"), RowAtom("|"), RowAtom("y"), RowAtom("]"),
                      RowAtom(")"), RowAtom("S"), RowAtom("z"));
    // Delimiter kinds are left 1, middle 2 and right 3; the large operator S is given -1.
    const std::pair<int, TDelimiterClass> delimiters[] = {
        {0, dcLeft}, {1, dcLeft}, {3, dcMiddle}, {5, dcRight}, {6, dcRight}};
    for (auto [index, cls] : delimiters) {
        RowItem(*list, index).SetStretchDelimiter(cls);
        RowItem(*list, index).StretchKind = cls == dcLeft ? 1 : cls == dcMiddle ? 2 : 3;
    }
    // The first two box values are height and depth, which stretching changes: "x" is 30 by 12 and
    // "z" is 20 by 5.
    RowItem(*list, 2).Box = {30, 12, 10, 0};
    RowItem(*list, 7).StretchKind = -1;
    RowItem(*list, 8).Box = {20, 5, 10, 0};
    for (int i = 0; i < 9; ++i)
        RowItem(*list, i).StretchExtra = 2;
    auto lines = Build(*list);
    auto box = [&](int AIndex) {
        return (*lines)[0]->LineAtoms[std::size_t(AIndex)].Layout;
    };
    // Each expected box is 2 above its target. The bar wraps "x" at 32 and 14, the brackets wrap
    // the stretched bar at 34 and 16, and the parentheses wrap the brackets at 36 and 18. S ends
    // at 22 and 7, two above "z".
    const std::pair<int, TLayoutData> expected[] = {
        {3, {32, 14, 10, 0}}, {1, {34, 16, 10, 0}}, {5, {34, 16, 10, 0}},
        {0, {36, 18, 10, 0}}, {6, {36, 18, 10, 0}}, {7, {22, 7, 10, 0}},
    };
    for (const auto& [index, expectedBox] : expected) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(box(index).IsEqual(expectedBox));
    }
}

TEST_F(EqAtomsListLayout, ListDrawsAndWritesSvgOfItsItems)
{
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'a'));
    list->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'b'));
    TMathListViewInfo& view = View(*list);
    TRect rect;
    const TLayoutData box = view.PrepareList(layout, true, TTeXSize(), rect);
    ASSERT_GT(box.Width, 0);
    QStringList defs;
    // Two letters give two glyph paths in the SVG.
    const QString svg = view.ListAsSVG(0, box.Height, defs, layout);
    EXPECT_EQ(svg.count(QStringLiteral("<path")), 2);

    // The image has a 2-pixel margin on each side. The list is drawn with its baseline at
    // box.Height + 2, so the whole box lands inside the image.
    QImage image(box.Width + 4, box.Height + box.Depth + 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layout.DC.Painter = &painter;
    view.DrawList(2, box.Height + 2, layout);
    painter.end();
    layout.DC.Painter = nullptr;
    // Counts pixels with any alpha; more than ten shows the glyphs were painted.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(ink, 10);
    // Drawing leaves the context's background mode transparent.
    EXPECT_EQ(layout.DC.BackgroundMode, Qt::TransparentMode);
}

TEST_F(EqAtomsListLayout, ListStopsFollowTheItemsAndNumberBothWays)
{
    auto inner = std::make_unique<TMathAtomList>();
    inner->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    TMathAtomList list;
    list.AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'a'));
    list.AddAtom(std::move(inner));
    list.AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'b'));
    View(list);
    list.InitEditInfo(layout);
    auto& edit = static_cast<TMathListEditInfo&>(*list.EditInfo());
    int itemStops = 0;
    for (const TMathAtomPtr& item : list.List())
        itemStops += item->EditInfo()->Stops();
    // The nested list adds its after-item stop; the top list adds nothing.
    EXPECT_EQ(list.List()[1]->EditInfo()->Stops(), list.List()[1]->EditInfo()->BaseStops() + 1);
    // The top list's total is just the sum of its items' stops.
    EXPECT_EQ(edit.GetTotalStopsCount(), itemStops);
    // Every value from 0 through the total, both ends included, maps to a stop and back to the
    // same value.
    for (int value = 0; value <= edit.GetTotalStopsCount(); ++value) {
        SCOPED_TRACE(value);
        TStopProperties stop;
        edit.GetStopByValue(value, stop);
        EXPECT_EQ(edit.GetStopValue(stop), value);
    }
    TMathAlphaAtom stranger(nullptr, U'z');
    // A stop on an atom outside the list has no value, and asking for one throws.
    EXPECT_THROW(edit.GetStopValue(TStopProperties::Create(&stranger, stBeforeBase, 0)), EMathEditException);

    TMathAtomList empty;
    empty.InitEditInfo(layout);
    TStopProperties stop;
    // In an empty list, value 0 is the before-base stop of the list itself.
    empty.EditInfo()->GetStopByValue(0, stop);
    EXPECT_TRUE(stop.IsEqual(TStopProperties::Create(&empty, stBeforeBase, 0)));
}

TEST_F(EqAtomsListLayout, CaretOfABrokenListMovesByLines)
{
    TMathAtomList list;
    for (char32_t c : {U'a', U'b'})
        list.AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, c));
    // The break space between "b" and "c" forces the second line.
    list.AddAtom(std::make_unique<TMathSpaceAtom>(nullptr, mstBreak, 0, true));
    for (char32_t c : {U'c', U'd'})
        list.AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, c));
    TMathAtom* a = list.List()[0].get();
    TMathAtom* c = list.List()[3].get();
    TMathAtom* d = list.List()[4].get();
    TMathListViewInfo& view = View(list);
    list.InitEditInfo(layout);
    TLayoutData box;
    auto lines = view.BuildLines(layout, TWidthLimit(), box);
    ASSERT_EQ(lines->size(), 2u);
    // Atoms are offset on their lines before the lines go to the edit info. The second line is
    // copied first because SetLines takes the lines over.
    for (const auto& line : *lines)
        line->OffsetAtoms();
    const TLineInfo second = *(*lines)[1];
    auto& edit = static_cast<TMathListEditInfo&>(*list.EditInfo());
    edit.SetLines(std::move(lines));

    TStopProperties stop;
    // With true, the boundary stop is the start of the atom's line, before "c"; with false it is
    // the end, after "d".
    ASSERT_TRUE(edit.GetLineBoundaryStop(true, d, stop));
    EXPECT_TRUE(stop.IsEqual(TStopProperties::Create(c, stBeforeItem, 0)));
    ASSERT_TRUE(edit.GetLineBoundaryStop(false, c, stop));
    EXPECT_TRUE(stop.IsEqual(TStopProperties::Create(d, stAfterItem, 0)));
    int first = -1;
    int broken = -1;
    ASSERT_TRUE(edit.GetLineBreakInfo(c, first, broken));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(broken, 1);

    int offsetY = 0;
    TLayoutData lineBox;
    // A child on the second line reports that line's vertical offset and box.
    edit.GetChildLineInfo(c, offsetY, lineBox);
    EXPECT_EQ(offsetY, second.OffsetY);
    EXPECT_GT(offsetY, 0);
    EXPECT_TRUE(lineBox.IsEqual(second.LineLayout));
    // The list's after-base stop lies at the right end of its last line.
    EXPECT_EQ(edit.GetStopPoint(stAfterBase, 0), QPoint(second.LineLayout.Width, second.OffsetY));

    // Up from the start of the second line lands at the start of the first.
    ASSERT_TRUE(edit.GetStopVertFromChild(true, 0, stop, c, second.OffsetY));
    EXPECT_EQ(stop.Atom, a);
    // There is no line below the second, so moving down fails.
    EXPECT_FALSE(edit.GetStopVertFromChild(false, 0, stop, c, second.OffsetY));
    int distance = 0;
    // A point 50 pixels past the second line's right end snaps to the list's after-base stop.
    edit.FindNearestStop(second.LineLayout.Width + 50, second.OffsetY, stop, distance, true, false, false);
    EXPECT_TRUE(stop.IsEqual(TStopProperties::Create(&list, stAfterBase, 0)));
}
