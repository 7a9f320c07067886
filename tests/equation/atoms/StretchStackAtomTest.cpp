/*
 * Checks the stretch-stack atom: a stretchy character with an optional over atom above it and an
 * optional under atom below. Layout tests run at 36/96. They compare box widths and child shifts
 * with the unstretched glyph from PlainGlyph and the font's stretch-stack constants. They measure
 * where the drawn character lies from the x range of its SVG path, so stretching is checked
 * without relying on glyph internals. The remaining tests cover caret stops and hit testing, the
 * LaTeX, MathML and OMML writers, stream, property and assign round trips, child slots and the
 * children's script styles.
 */
#include "equation/atoms/StretchStackAtom.h"
#include "equation/atoms/StretchStackViewInfo.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/MathBytePacking.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr char32_t RightArrow = 0x2192;
// The font has no wider form of it and no assembly.
constexpr char32_t ApproximatelyEqual = 0x2245;
constexpr char32_t MapsFrom = 0x21A4;

// A box of that many pixels.
TMathAtomPtr ChildBlock(double AWidth, double AHeight, double ADepth = 0)
{
    // Sizes are in pixels, so they stay exact whatever the fixture's resolution.
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(TTeXSize::GetSize(AWidth, sdPixel));
    rule->SetHeight(TTeXSize::GetSize(AHeight, sdPixel));
    rule->SetDepth(TTeXSize::GetSize(ADepth, sdPixel));
    return rule;
}

TMathAtomPtr ChildLetter(char32_t AChar)
{
    return std::make_unique<TMathAlphaAtom>(nullptr, AChar);
}

std::unique_ptr<TMathStretchStackAtom> MakeStack(char32_t AChar, TMathAtomPtr AOver, TMathAtomPtr AUnder)
{
    // Either child may be null. The stack then reports that child as missing.
    auto stack = std::make_unique<TMathStretchStackAtom>(nullptr, AChar);
    stack->AddOver(std::move(AOver));
    stack->AddUnder(std::move(AUnder));
    return stack;
}

TMathStretchStackViewInfo& StackView(TMathAtom& AAtom)
{
    return static_cast<TMathStretchStackViewInfo&>(*AAtom.ViewInfo());
}

// The leftmost and rightmost x, in whole pixels, that an SVG path of M, L, C and Z commands
// reaches: its numbers come in x and y pairs.
std::pair<int, int> PathXRange(const QString& APath)
{
    // Matches each signed decimal in the path. With only M, L, C and Z commands every number
    // belongs to an x,y pair, so the even-indexed numbers are the x values.
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    int index = 0;
    for (const QRegularExpressionMatch& match : number.globalMatch(APath)) {
        if (index++ % 2 == 0) {
            left = std::min(left, match.captured().toDouble());
            right = std::max(right, match.captured().toDouble());
        }
    }
    // Example: "M1.5 2L10 3Z" gives x values 1.5 and 10, hence the range 1 to 10.
    return {int(std::floor(left)), int(std::ceil(right))};
}

class EqAtomsStretchStackLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(36, 96); }

    int Const(TMathAtom& AAtom, TMathConst AConst)
    {
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, AAtom.GetActualStyle(),
                                   AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    }
    // The character laid out alone in display style at 1 em. This is the width a stack has before
    // anything stretches it.
    TLayoutData PlainGlyph(char32_t AChar)
    {
        return TMathDrawInfo::CreateInfoByChar(false, AChar, msDisplayStyle, msNormal, TMathSizeEx{1.0, sdEm},
                                               layout, *layout.GetManager(QString()))
            ->GetLayout();
    }
    // Where the character's outline lies, as the SVG writer puts it.
    std::pair<int, int> CharInk(TMathStretchStackAtom& AAtom)
    {
        TMathStretchStackViewInfo& view = StackView(AAtom);
        // The path is produced at the character's own x offset, so the range is in the stack's
        // coordinates.
        return PathXRange(view.DrawInfo()->GetSVGPath(view.CharOffsetX(), 0, AAtom.GetActualStyle(),
                                                      AAtom.GetAtomSize(), AAtom.GetAtomSizeEx(), layout,
                                                      view.Manager(layout)));
    }
};

} // namespace

// "\xrightarrow{f}": the box is as wide as the wider of the arrow and its over atom.
TEST_F(EqAtomsStretchStackLayout, TheArrowStretchesToTheWiderChild)
{
    const TLayoutData arrow = PlainGlyph(RightArrow);
    // The arrow must be wider than the 4-pixel narrow over, so that the first case really tests
    // the arrow's width.
    ASSERT_GT(arrow.Width, 10);
    const struct
    {
        const char* name;
        int overWidth;
        int underWidth;
        // An underWidth of -1 means the stack has no under atom.
        int width;
    } cases[] = {
        {"narrow over", 4, -1, arrow.Width},
        {"wide over", 3 * arrow.Width, -1, 3 * arrow.Width},
        {"wide under", 4, 2 * arrow.Width, 2 * arrow.Width},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack = MakeStack(RightArrow, ChildBlock(c.overWidth, 6, 2),
                               c.underWidth < 0 ? nullptr : ChildBlock(c.underWidth, 5));
        const TLayoutData box = LayOut(*stack);
        EXPECT_EQ(box.Width, c.width);
        // The stretched arrow fills the box; nothing of it leaves the box but a rounded pixel.
        const auto [left, right] = CharInk(*stack);
        EXPECT_GE(left, 0);
        EXPECT_LE(right, box.Width + 1);
        // The ink must cover at least 80% of the box, which shows the arrow was stretched and not
        // merely centred.
        EXPECT_GE(right - left, c.width * 8 / 10);

        // The gap above counts from the arrow as the font gives it.
        const int overShift = std::max(Const(*stack, mcStretchStackTopShiftUp),
                                       arrow.Height + 2 + Const(*stack, mcStretchStackGapAboveMin));
        const TCustomMathViewInfo& over = *stack->Over()->ViewInfo();
        EXPECT_EQ(over.OffsetY(), -overShift);
        EXPECT_EQ(box.Height, overShift + 6);
        // A child narrower than the box is centred, with the spare width halved in integer
        // division.
        EXPECT_EQ(over.OffsetX(), (c.width - c.overWidth) / 2);
        if (c.underWidth >= 0) {
            // The under atom's baseline drops by the larger of the bottom-shift constant and arrow
            // depth + its height 5 + minimum gap, so its top clears the arrow.
            const int underShift = std::max(Const(*stack, mcStretchStackBottomShiftDown),
                                            arrow.Depth + 5 + Const(*stack, mcStretchStackGapBelowMin));
            EXPECT_EQ(stack->Under()->ViewInfo()->OffsetY(), underShift);
            EXPECT_EQ(box.Depth, underShift);
        }
    }
}

// A shorter layout after a longer one starts again from the font's own arrow.
TEST_F(EqAtomsStretchStackLayout, EachLayoutStretchesTheArrowAgain)
{
    auto stack = MakeStack(RightArrow, ChildBlock(300, 6), nullptr);
    EXPECT_GE(LayOut(*stack).Width, 300);
    // After a 300-pixel stretch, a 4-pixel over must return the box to the plain arrow's width,
    // not the previous stretch.
    stack->ReplaceOver(ChildBlock(4, 6));
    EXPECT_EQ(LayOut(*stack).Width, PlainGlyph(RightArrow).Width);
}

// A character the font cannot stretch keeps its width and stands by the stack's alignment,
// where drawing and SVG both put it.
TEST_F(EqAtomsStretchStackLayout, ACharacterThatCannotStretchIsPlacedByTheAlignment)
{
    const int glyphWidth = PlainGlyph(ApproximatelyEqual).Width;
    // Four glyphs of room make each alignment land somewhere distinct.
    const int width = 4 * glyphWidth;
    const struct
    {
        TAtomAlign align;
        int offset;
    } cases[] = {
        {aaDefault, (width - glyphWidth) / 2},
        {aaCenter, (width - glyphWidth) / 2},
        {aaLeft, 0},
        {aaRight, width - glyphWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.align));
        auto stack = MakeStack(ApproximatelyEqual, ChildBlock(width, 6), nullptr);
        // The stack stops taking its owner's alignment, so the alignment set below is the one
        // used.
        stack->SetParentAlign(false);
        stack->SetAlign(c.align);
        const TLayoutData box = LayOut(*stack);
        ASSERT_EQ(StackView(*stack).DrawInfo()->GetLayout().Width, glyphWidth);
        EXPECT_EQ(box.Width, width);
        EXPECT_EQ(StackView(*stack).CharOffsetX(), c.offset);
        QStringList defs;
        const QString svg = stack->ViewInfo()->BodyToSVG(0, 0, layout, defs);
        const auto [left, right] = CharInk(*stack);
        // Takes the first d attribute of the body's SVG and compares its x range with the ink the
        // draw info gives. Drawing and SVG must agree on where the character is.
        EXPECT_EQ(PathXRange(svg.section(QStringLiteral("d=\""), 1, 1).section(u'"', 0, 0)),
                  std::make_pair(left, right));
        // Two pixels of slack allow for outline overshoot and rounding.
        EXPECT_GE(left, c.offset - 2);
        EXPECT_LE(right, c.offset + glyphWidth + 2);
    }
}

// An over atom narrower than a long arrow is centred over it unless it has its own alignment.
TEST_F(EqAtomsStretchStackLayout, ANarrowChildFollowsItsOwnAlignment)
{
    const struct
    {
        TAtomAlign align;
        int x;
    } cases[] = {{aaDefault, 45}, {aaLeft, 0}, {aaRight, 90}};
    for (const auto& c : cases) {
        auto over = ChildBlock(10, 6);
        over->SetParentAlign(false);
        over->SetAlign(c.align);
        auto stack = MakeStack(RightArrow, std::move(over), ChildBlock(100, 5));
        LayOut(*stack);
        EXPECT_EQ(stack->Over()->ViewInfo()->OffsetX(), c.x) << int(c.align);
    }
}

// A stack without a character still sets its children apart.
TEST_F(EqAtomsStretchStackLayout, WithoutACharacterTheChildrenStillStandAboveAndBelow)
{
    // Character 0 gives no draw info. The width comes from the wider child, and the over box must
    // end above the under box's top.
    auto stack = MakeStack(0, ChildBlock(20, 6), ChildBlock(30, 5));
    const TLayoutData box = LayOut(*stack);
    EXPECT_EQ(StackView(*stack).DrawInfo(), nullptr);
    EXPECT_EQ(box.Width, 30);
    EXPECT_LT(stack->Over()->ViewInfo()->GetRect().Bottom, stack->Under()->ViewInfo()->GetRect().Top);
}

TEST_F(EqAtomsStretchStackLayout, CaretStopsRunThroughUnderThenOver)
{
    auto stack = MakeStack(RightArrow, ChildLetter(U'a'), ChildLetter(U'b'));
    LayOut(*stack);
    stack->InitEditInfo(layout);
    TCustomMathEditInfo& info = *stack->EditInfo();
    // Each child's stops plus one make its share of the stop values.
    const int underStops = stack->Under()->EditInfo()->Stops() + 1;
    const int overStops = stack->Over()->EditInfo()->Stops() + 1;
    ASSERT_EQ(info.BaseStops(), 1 + underStops + overStops);
    TStopProperties stop;
    // The under atom's stops come first, even though it is drawn below; the over atom's stops
    // follow.
    info.GetStopByValue(1, stop);
    EXPECT_EQ(stop.Atom, stack->Under());
    info.GetStopByValue(1 + underStops, stop);
    EXPECT_EQ(stop.Atom, stack->Over());
    for (int value = 0; value <= info.BaseStops(); ++value) {
        info.GetStopByValue(value, stop);
        EXPECT_EQ(info.GetStopValue(stop), value);
    }

    TStopProperties moved;
    // Moving up from the under atom lands in the over atom, and moving down from the over atom
    // lands in the under atom.
    ASSERT_TRUE(info.GetStopVertFromChild(true, 0, moved, stack->Under(), 0));
    EXPECT_TRUE(stack->Over()->IsOwner(moved.Atom));
    ASSERT_TRUE(info.GetStopVertFromChild(false, 0, moved, stack->Over(), 0));
    EXPECT_TRUE(stack->Under()->IsOwner(moved.Atom));

    // Below the axis the under atom is found, above it the over atom.
    const TCustomMathViewInfo& under = *stack->Under()->ViewInfo();
    const TCustomMathViewInfo& over = *stack->Over()->ViewInfo();
    const struct
    {
        const TCustomMathViewInfo* child;
        TMathAtom* atom;
    } points[] = {{&under, stack->Under()}, {&over, stack->Over()}};
    for (const auto& p : points) {
        TStopProperties nearest;
        int distance = 0;
        // The probe point is each child's right edge at its own baseline y, which lies on that
        // child's side of the axis.
        info.FindNearestStop(p.child->OffsetX() + p.child->LayoutData().Width, p.child->OffsetY(), nearest,
                             distance, false, false, false);
        EXPECT_TRUE(p.atom->IsOwner(nearest.Atom));
    }

    // With one child a point anywhere may reach it.
    auto single = MakeStack(RightArrow, ChildLetter(U'a'), nullptr);
    LayOut(*single);
    single->InitEditInfo(layout);
    TStopProperties nearest;
    int distance = 0;
    const TCustomMathViewInfo& only = *single->Over()->ViewInfo();
    // y 40 is well away from the lone child, yet with no other child it is still the one found.
    single->EditInfo()->FindNearestStop(only.OffsetX() + only.LayoutData().Width, 40, nearest, distance,
                                        false, false, false);
    EXPECT_TRUE(single->Over()->IsOwner(nearest.Atom));
}

namespace {

// One row of expected writer output per character. A null mathml or omml skips that writer, and
// the package and define strings are the lists joined with spaces.
struct EqStretchStackWriterCase
{
    const char* name;
    char32_t code;
    bool over;
    bool under;
    const char* native;
    const char* classic;
    const char* classicPackages;
    const char* mathjax;
    const char* mathjaxDefines;
    const char* mathml;
    const char* omml;
};

} // namespace

TEST(EqAtomsStretchStack, WritersGiveTheArrowCommandAndElements)
{
    // Over atoms are the letter b and under atoms the letter a. In the OMML strings, CTRL, A and B
    // are replaced below by the control properties and each child's own OMML.
    const EqStretchStackWriterCase cases[] = {
        {"both", RightArrow, true, true, "\\xrightarrow[{a}]{b}", "\\xrightarrow[{a}]{b}", "",
         "\\xrightarrow[{a}]{b}", "",
         "<munderover accent=\"false\" accentunder=\"false\"><mo accent=\"false\" "
         "stretchy=\"true\">&#x2192;</mo>"
         "<mi>a</mi><mi>b</mi></munderover>",
         "<m:limLow><m:limLowPr>CTRL</m:limLowPr><m:e><m:groupChr><m:groupChrPr><m:chr m:val=\"&#x2192;\"/>"
         "<m:pos m:val=\"bot\"/><m:vertJc m:val=\"bot\"/></m:groupChrPr><m:e>B</m:e></m:groupChr></m:e>"
         "<m:lim>A</m:lim></m:limLow>"},
        {"over only", 0x003D, true, false, "\\xlongequal{b}", "\\xlongequal{b}", "extpfeil",
         "\\xlongequal{b}", "",
         "<mover accent=\"false\"><mo accent=\"false\" stretchy=\"true\">=</mo><mi>b</mi></mover>",
         "<m:groupChr><m:groupChrPr><m:chr m:val=\"=\"/><m:pos m:val=\"bot\"/><m:vertJc m:val=\"bot\"/>CTRL"
         "</m:groupChrPr><m:e>B</m:e></m:groupChr>"},
        {"under only", 0x2190, false, true, "\\xleftarrow[{a}]{}", "\\xleftarrow[{a}]{}", "",
         "\\xleftarrow[{a}]{}", "",
         "<munder accentunder=\"false\"><mo accent=\"false\" "
         "stretchy=\"true\">&#x2190;</mo><mi>a</mi></munder>",
         "<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x2190;\"/><m:pos m:val=\"top\"/><m:vertJc "
         "m:val=\"top\"/>CTRL"
         "</m:groupChrPr><m:e>A</m:e></m:groupChr>"},
        // A bare arrow keeps its group character in OMML, over an empty base.
        {"neither", 0x21C4, false, false, "\\xtofrom{}", "\\xtofrom{}", "extpfeil", "\\xtofrom{}", "",
         "<mo accent=\"false\" stretchy=\"true\">&#x21C4;</mo>",
         "<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x21C4;\"/><m:pos m:val=\"bot\"/><m:vertJc "
         "m:val=\"bot\"/>CTRL"
         "</m:groupChrPr><m:e></m:e></m:groupChr>"},
        {"mathtools only", 0x21A6, true, false, "\\xmapsto{b}", "\\xmapsto{b}", "mathtools", "\\xmapsto{b}",
         "", nullptr, nullptr},
        {"native only", MapsFrom, true, true, "\\xmapsfrom[{a}]{b}", "\\xrightarrow[{a}]{b}", "",
         "\\xmapsfrom[{a}]{b}", "\\Newextarrow{\\xmapsfrom}{5,5}{0x21A4}", nullptr, nullptr},
        {"no name", 0x2907, true, true, "\\stretchstack[x2907]{a}{b}", "\\xrightarrow[{a}]{b}", "",
         "\\xarrowpnz[{a}]{b}", "\\Newextarrow{\\xarrowpnz}{5,5}{0x2907}", nullptr, nullptr},
        {"beyond the first plane", 0x1F862, false, true, "\\stretchstack[x1F862]{a}{}",
         "\\xrightarrow[{a}]{}", "", "\\xarrowhjag[{a}]{}", "\\Newextarrow{\\xarrowhjag}{5,5}{0x1F862}",
         nullptr, nullptr},
    };
    const QString fontname = QStringLiteral("Cambria Math");
    for (const EqStretchStackWriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack =
            MakeStack(c.code, c.over ? ChildLetter(U'b') : nullptr, c.under ? ChildLetter(U'a') : nullptr);
        const struct
        {
            TLatexCompartibleMode mode;
            const char* text;
            const char* packages;
            const char* defines;
        } flavours[] = {{lcmNative, c.native, "", ""},
                        {lcmClassic, c.classic, c.classicPackages, ""},
                        {lcmMathJax, c.mathjax, "", c.mathjaxDefines}};
        for (const auto& f : flavours) {
            QStringList defines;
            QStringList packages;
            EXPECT_EQ(stack->ToLatex(false, f.mode, defines, packages).toStdString(), f.text) << f.mode;
            EXPECT_EQ(packages.join(u' ').toStdString(), f.packages) << f.mode;
            EXPECT_EQ(defines.join(u' ').toStdString(), f.defines) << f.mode;
        }
        if (c.mathml) {
            EXPECT_EQ(stack->ToMathML(false, false).toStdString(), c.mathml);
        }
        if (c.omml) {
            // The control properties are built with the same font and size that the child
            // arguments use.
            const QString ctrlPr = OMMLCtrlPr(TOMMLRunProperties(), true, fontname, 22);
            auto argument = [&](TMathAtom* AAtom) {
                return AAtom->ToOMML(nullptr, true, false, fontname, 22);
            };
            QString expected = QString::fromUtf8(c.omml).replace(QStringLiteral("CTRL"), ctrlPr);
            // The children's OMML replaces the single placeholder letters, which sit between
            // element brackets.
            if (c.over)
                expected.replace(QStringLiteral(">B<"), u'>' + argument(stack->Over()) + u'<');
            if (c.under)
                expected.replace(QStringLiteral(">A<"), u'>' + argument(stack->Under()) + u'<');
            EXPECT_EQ(stack->ToOMML(nullptr, false, true, fontname, 22), expected);
        }
    }
}

// The same unnamed arrow twice needs its definition once, and two arrows of a package the
// package once.
TEST(EqAtomsStretchStack, DefinitionsAndPackagesAreRecordedOnce)
{
    QStringList defines;
    QStringList packages;
    for (int i = 0; i < 2; ++i) {
        // Each stack is written twice. The repeated define and the repeated package must each
        // appear once in the shared lists.
        MakeStack(MapsFrom, ChildLetter(U'b'), nullptr)->ToLatex(false, lcmMathJax, defines, packages);
        MakeStack(0x003D, ChildLetter(U'b'), nullptr)->ToLatex(false, lcmClassic, defines, packages);
    }
    EXPECT_EQ(defines, QStringList{QStringLiteral("\\Newextarrow{\\xmapsfrom}{5,5}{0x21A4}")});
    EXPECT_EQ(packages, QStringList{QStringLiteral("extpfeil")});
}

TEST(EqAtomsStretchStack, PlainTextIsTheOverAtomThenTheUnderAtom)
{
    // The over atom's text comes first, then the under atom's; a stack without children gives
    // empty text.
    EXPECT_EQ(MakeStack(RightArrow, ChildLetter(U'b'), ChildLetter(U'a'))->ToText(), QStringLiteral("ba"));
    EXPECT_EQ(MakeStack(RightArrow, nullptr, nullptr)->ToText(), QString());
}

TEST(EqAtomsStretchStack, StreamCopyAndPropertyKeepCharacterAndChildren)
{
    const struct
    {
        const char* name;
        bool over;
        bool under;
    } cases[] = {
        {"both", true, true}, {"over", true, false}, {"under", false, true}, {"neither", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack =
            MakeStack(MapsFrom, c.over ? ChildLetter(U'b') : nullptr, c.under ? ChildLetter(U'a') : nullptr);
        stack->AddSuperscript(ChildLetter(U'n'));
        const QByteArray record = SpaceTestRecord(stack.get());
        EXPECT_EQ(SizeOfAtom(stack.get()), record.size());
        const TMathAtomPtr loaded = SpaceTestLoad(record);
        auto* copy = dynamic_cast<TMathStretchStackAtom*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->StretchChar(), MapsFrom);
        EXPECT_EQ(copy->Over() != nullptr, c.over);
        EXPECT_EQ(copy->Under() != nullptr, c.under);
        // IsOneChild holds exactly when one of the two children is present.
        EXPECT_EQ(copy->IsOneChild(), c.over != c.under);
        EXPECT_EQ(SpaceTestRecord(copy), record);

        TMathStretchStackAtom assigned;
        assigned.Assign(*stack);
        // Assigning into an empty stack must produce a record byte-for-byte equal to the source's.
        EXPECT_EQ(SpaceTestRecord(&assigned), record);
    }

    auto stack = MakeStack(RightArrow, nullptr, nullptr);
    EXPECT_TRUE(stack->CanSetAtomProperty(3));
    const quint32 code = MapsFrom;
    // Property 3 takes the character as 4 bytes and gives back the same 4 bytes.
    stack->SetAtomProperty(3, WriteToBytes(&code, 4));
    EXPECT_EQ(stack->StretchChar(), MapsFrom);
    QByteArray bytes;
    stack->GetAtomProperty(3, bytes);
    EXPECT_EQ(bytes, WriteToBytes(&code, 4));
    // What the stream would refuse is never taken on.
    const quint32 surrogate = 0xD800;
    // A surrogate is rejected as a character, and the previous one stays.
    stack->SetAtomProperty(3, WriteToBytes(&surrogate, 4));
    EXPECT_EQ(stack->StretchChar(), MapsFrom);
}

TEST(EqAtomsStretchStack, ChildrenAreSlotsOfTheirOwn)
{
    auto stack = MakeStack(RightArrow, ChildLetter(U'b'), nullptr);
    EXPECT_TRUE(stack->HaveChild(mctOver, 0));
    EXPECT_FALSE(stack->HaveChild(mctUnder, 0));
    // A child added through the generic slot becomes the stack's under atom and is owned by it.
    stack->AddChild(mctUnder, 0, ChildLetter(U'a'));
    EXPECT_EQ(stack->GetChild(mctUnder, 0), stack->Under());
    EXPECT_EQ(stack->Under()->Owner(), stack.get());
    TMathChildPos pos;
    ASSERT_TRUE(stack->GetChildPos(*stack->Under(), pos));
    // The under atom is child index 1 even though it is the only other child besides the over
    // atom.
    EXPECT_EQ(pos.Index, 1);
    // Removing the over atom detaches it from the stack and leaves the stack with a single child.
    const TMathAtomPtr removed = stack->RemoveChild(mctOver, 0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_EQ(stack->Over(), nullptr);
    EXPECT_TRUE(stack->IsOneChild());
}

// The over atom is set as a superscript would be, the under atom as a subscript.
TEST(EqAtomsStretchStack, ChildrenTakeScriptStyles)
{
    // The over atom takes the next script style and stays cramped only if the stack is. The under
    // atom is always cramped, as a subscript would be.
    const struct
    {
        TMathStyle style;
        TMathStyle over;
        TMathStyle under;
    } cases[] = {
        {msDisplayStyle, msScriptStyle, msScriptStyleCramped},
        {msTextStyleCramped, msScriptStyleCramped, msScriptStyleCramped},
        {msScriptStyle, msScriptScriptStyle, msScriptScriptStyleCramped},
        {msScriptScriptStyleCramped, msScriptScriptStyleCramped, msScriptScriptStyleCramped},
    };
    for (const auto& c : cases) {
        auto stack = MakeStack(RightArrow, ChildLetter(U'b'), ChildLetter(U'a'));
        stack->SetParentStyle(false);
        stack->SetStyle(c.style);
        EXPECT_EQ(stack->Over()->GetActualStyle(), c.over) << c.style;
        EXPECT_EQ(stack->Under()->GetActualStyle(), c.under) << c.style;
    }
    // The stack is a relation on its sides even without children.
    EXPECT_EQ(MakeStack(RightArrow, nullptr, nullptr)->GetSideClass(0), macRel);
}
