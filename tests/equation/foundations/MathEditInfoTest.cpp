/*
 * Tests TCustomMathEditInfo, which numbers the caret stops of an atom tree and finds stops by
 * position. Numbers run through pre-scripts, the body and post-scripts in order, and each number
 * maps to one stop and back. InitEditInfo builds the infos, UpdateAllStopProperties recounts and
 * reaches the owners, and FreeInfos drops them. The Moves fixture places view boxes by hand, so
 * stop points, nearest-stop searches and vertical moves can be checked against fixed x values.
 */
#include "equation/foundations/MathEditInfo.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathAtom.h"
#include "tests/equation/foundations/TestAtomKinds.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

// A token of one character: one body stop, no inner stops.
class TEditCharAtom : public TTestLeafAtom
{
public:
    using TTestLeafAtom::TTestLeafAtom;
    // Being a token gives the atom a body stop; the composite case below shows a plain
    // TTestLeafAtom has none.
    bool IsToken() const override { return true; }
    // A real view info lets the Moves fixture place and measure this atom.
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TCustomMathAtomViewInfo>(this);
    }
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override
    {
        return std::make_unique<TCustomMathAtomEditInfo>(this);
    }
};

class TEditTextEditInfo : public TCustomMathAtomEditInfo
{
public:
    using TCustomMathAtomEditInfo::TCustomMathAtomEditInfo;
    // Reporting inner stops makes the body count stops between its characters or glyphs.
    bool HasInnerStops() const override { return true; }
};

// A token with a stop between each two characters of its text.
class TEditTextAtom : public TEditCharAtom
{
public:
    // Text supplies the code points that give the inner stops when no draw info is present.
    explicit TEditTextAtom(QString AText) : Text(std::move(AText)) {}
    QString GetStringValue() const override { return Text; }
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override
    {
        return std::make_unique<TEditTextEditInfo>(this);
    }
    QString Text;
};

// Glyphs at fixed x positions, drawing nothing.
class TEditFakeDrawInfo : public TMathDrawInfo
{
public:
    // Shifts holds each glyph's x offset from the body's start. GlyphsCount is its size, and
    // GetShift uses at, so an index past the end throws.
    explicit TEditFakeDrawInfo(std::vector<int> AShifts) : Shifts(std::move(AShifts)) {}
    TLayoutData GetLayout() const override { return {}; }
    void GetSpaces(int& ALeft, int& ARight) const override { ALeft = ARight = 0; }
    TRect GetBlackboxRect() const override { return {}; }
    int GetShift(int AIndex) const override { return Shifts.at(AIndex); }
    void Draw(int, int, TMathStyle, TMathSize, const TMathSizeEx&, const TEquationLayoutInfo&,
              TEquationManager&) const override
    {}
    void PartialDraw(int, int, int, int, TMathStyle, TMathSize, const TMathSizeEx&,
                     const TEquationLayoutInfo&, TEquationManager&) const override
    {}
    int GlyphsCount() const override { return int(Shifts.size()); }
    std::vector<int> Shifts;
};

// The owner takes the new atom into the slot at index 0, so the returned raw pointer is valid only
// while the owner holds it.
template <class T, class... Args> T* AddScript(TMathAtom& AOwner, TMathChildType ASlot, Args&&... AArgs)
{
    auto atom = std::make_unique<T>(std::forward<Args>(AArgs)...);
    T* raw = atom.get();
    AOwner.AddChild(ASlot, 0, std::move(atom));
    return raw;
}

TStopProperties Stop(TMathAtom* AAtom, TStopType AType, int AIndex = 0)
{
    return TStopProperties::Create(AAtom, AType, AIndex);
}

// Pointer, stop type and index as one string, used to tell stops apart in a set and to print them.
std::string Describe(const TStopProperties& AStop)
{
    return std::to_string(quintptr(AStop.Atom)) + "/" + std::to_string(AStop.StopType) + "/" +
           std::to_string(AStop.Index);
}

class EqFoundationsEditInfo : public ::testing::Test
{
protected:
    void Init(TMathAtom& AAtom) { AAtom.InitEditInfo(LayoutInfo); }

    // Every number maps to a distinct stop that maps back to the same number.
    static void ExpectInverse(TMathAtom& ARoot)
    {
        TCustomMathEditInfo& info = *ARoot.EditInfo();
        std::set<std::string> seen;
        // n runs to Stops() inclusive, because Stops() is the last stop number rather than a
        // count; a lone character gives numbers 0 and 1.
        for (int n = 0; n <= info.Stops(); ++n) {
            TStopProperties stop;
            info.GetStopByValue(n, stop);
            EXPECT_EQ(info.GetStopValue(stop), n) << "number " << n;
            EXPECT_TRUE(seen.insert(Describe(stop)).second) << "number " << n;
        }
    }

    TEquationLayoutInfo LayoutInfo;
};

TEST_F(EqFoundationsEditInfo, OneCharacterTokenHasABeforeAndAnAfterStop)
{
    TEditCharAtom atom;
    Init(atom);
    TCustomMathEditInfo& info = *atom.EditInfo();
    // One body stop with no inner stops gives numbers 0 and 1.
    EXPECT_EQ(info.BaseStops(), 1);
    EXPECT_EQ(info.Stops(), 1);
    TStopProperties stop;
    info.GetStopByValue(0, stop);
    EXPECT_TRUE(stop.IsEqual(Stop(&atom, stBeforeBase)));
    info.GetStopByValue(1, stop);
    EXPECT_TRUE(stop.IsEqual(Stop(&atom, stAfterBase)));
    // With no scripts, the item stops share the body's numbers: before-item is 0 and after-item is
    // 1.
    EXPECT_EQ(info.GetStopValue(Stop(&atom, stBeforeItem)), 0);
    EXPECT_EQ(info.GetStopValue(Stop(&atom, stAfterItem)), 1);

    // A composite without a base of its own offers no body stop.
    TTestLeafAtom composite;
    Init(composite);
    // Stops() is 0, so number 0 is the only stop, and it is the before-base one.
    EXPECT_EQ(composite.EditInfo()->Stops(), 0);
    composite.EditInfo()->GetStopByValue(0, stop);
    EXPECT_TRUE(stop.IsEqual(Stop(&composite, stBeforeBase)));
}

TEST_F(EqFoundationsEditInfo, StopsRunThroughPreScriptsBodyAndPostScripts)
{
    TEditCharAtom root;
    auto* preSub = AddScript<TEditCharAtom>(root, mctPreSubscript);
    auto* sup = AddScript<TEditCharAtom>(root, mctSuperscript);
    Init(root);
    // Eight numbers, 0 to 7: the root's before-item, the pre-subscript's two stops, the root
    // body's two, the superscript's two, then the root's after-item.
    const TStopProperties expected[] = {
        Stop(&root, stBeforeItem), Stop(preSub, stBeforeBase), Stop(preSub, stAfterBase),
        Stop(&root, stBeforeBase), Stop(&root, stAfterBase),   Stop(sup, stBeforeBase),
        Stop(sup, stAfterBase),    Stop(&root, stAfterItem),
    };
    TCustomMathEditInfo& info = *root.EditInfo();
    ASSERT_EQ(info.Stops(), 7);
    for (int n = 0; n <= info.Stops(); ++n) {
        TStopProperties stop;
        info.GetStopByValue(n, stop);
        EXPECT_TRUE(stop.IsEqual(expected[n])) << "number " << n << ": " << Describe(stop);
        EXPECT_EQ(info.GetStopValue(expected[n]), n) << "number " << n;
    }
}

TEST_F(EqFoundationsEditInfo, NumbersAndStopsAreInverseOverATree)
{
    TEditCharAtom root;
    auto* preSub = AddScript<TTestLeafAtom>(root, mctPreSubscript);
    AddScript<TEditCharAtom>(*preSub, mctSubscript);
    AddScript<TEditTextAtom>(root, mctPreSuperscript, QStringLiteral("ab"));
    auto* sub = AddScript<TEditCharAtom>(root, mctSubscript);
    AddScript<TEditTextAtom>(*sub, mctSuperscript, QStringLiteral("xyz"));
    AddScript<TEditCharAtom>(*sub, mctPreSubscript);
    AddScript<TEditTextAtom>(root, mctSuperscript, QString());
    Init(root);
    // Without a view info the texts count their characters only on a recount.
    root.EditInfo()->UpdateAllStopProperties(nullptr);
    EXPECT_EQ(root.EditInfo()->Stops(), 25);
    // The check runs over the whole tree and again over a scripted child, whose own numbers start
    // at 0.
    ExpectInverse(root);
    ExpectInverse(*sub);
}

TEST_F(EqFoundationsEditInfo, TextCountsCodePointsAndIncludesItsAfterItemStop)
{
    TEditCharAtom root;
    // One of the three characters lies outside the basic plane.
    auto* text = AddScript<TEditTextAtom>(root, mctSuperscript, QStringLiteral("a\U0001D400b"));
    Init(root);
    // Before the recount the text has no draw info and counts no base stops.
    EXPECT_EQ(text->EditInfo()->BaseStops(), 0) << "no draw info to count";
    root.EditInfo()->UpdateAllStopProperties(nullptr);
    TCustomMathEditInfo& info = *text->EditInfo();
    // Three code points give three base stops, though they take four UTF-16 units.
    EXPECT_EQ(info.BaseStops(), 3);
    EXPECT_EQ(info.Stops(), 5);
    EXPECT_TRUE(info.AfterItemStopInclude());
    // The text's after-item stop is its owner's next position, so the owner adds none for it.
    EXPECT_EQ(root.EditInfo()->Stops(), 1 + 5 + 2);
    EXPECT_EQ(root.EditInfo()->GetStopValue(Stop(text, stAfterItem)),
              root.EditInfo()->GetStopValue(Stop(&root, stAfterItem)));
    // Base stop values run from 0 at the body's start to BaseStops at its end. Inside index 2
    // gives 2 and after-base gives 3, while index 3, equal to BaseStops, is not an inner stop and
    // gives 0.
    const struct
    {
        TStopProperties stop;
        int value;
    } inner[] = {
        {Stop(text, stInsideBase, 2), 2},
        {Stop(text, stInsideBase, 3), 0},
        {Stop(text, stAfterBase), 3},
    };
    for (const auto& c : inner)
        EXPECT_EQ(info.GetBaseStopValue(c.stop), c.value) << Describe(c.stop);
}

TEST_F(EqFoundationsEditInfo, CaretRecordsSeeTheInnerStopsOfEditInfos)
{
    TEditTextAtom text(QStringLiteral("abc"));
    TEditCharAtom letter;
    // IsInside needs the atom's edit info with its inner stops, so it is false before Init and
    // true after the recount.
    EXPECT_FALSE(Stop(&text, stInsideBase, 1).IsInside()) << "no edit info yet";
    Init(text);
    Init(letter);
    text.EditInfo()->UpdateAllStopProperties(nullptr);
    EXPECT_TRUE(Stop(&text, stInsideBase, 1).IsInside());
    EXPECT_FALSE(Stop(&letter, stBeforeBase).IsInside());
    // A selection in a body with inner stops is not simple; a one-character token's selection is.
    EXPECT_FALSE(TSelectionProperties::Create(&text, stBase, 0, 0).IsSimpleSelection());
    EXPECT_TRUE(TSelectionProperties::Create(&letter, stBase, 0, 0).IsSimpleSelection());
}

TEST_F(EqFoundationsEditInfo, StopOutsideTheSubtreeIsRefused)
{
    TEditCharAtom root;
    AddScript<TEditCharAtom>(root, mctSubscript);
    TEditCharAtom stranger;
    Init(root);
    try {
        // The stranger is not in root's tree, so the lookup throws.
        root.EditInfo()->GetStopValue(Stop(&stranger, stAfterBase));
        FAIL() << "no exception";
    } catch (const EMathEditException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid GetStopValue"));
    }
}

TEST_F(EqFoundationsEditInfo, RecountReachesTheOwnersAndFreeInfosDropsEditInfos)
{
    TEditCharAtom root;
    auto* sup = AddScript<TEditCharAtom>(root, mctSuperscript);
    Init(root);
    // Numbers 0 to 5: before-item, the body's two, the superscript's two, then after-item.
    EXPECT_EQ(root.EditInfo()->Stops(), 1 + 2 + 2);
    auto* nested = AddScript<TEditCharAtom>(*sup, mctSubscript);
    // The nested subscript is initialized on its own, after root already has its infos.
    Init(*nested);
    // Recounting the superscript also updates root, which grows from 5 to 9 stops as the
    // superscript now takes six numbers.
    sup->EditInfo()->UpdateAllStopProperties(nullptr);
    EXPECT_EQ(sup->EditInfo()->Stops(), 1 + 2 + 2);
    EXPECT_EQ(root.EditInfo()->Stops(), 1 + 6 + 2);
    ExpectInverse(root);

    // Freeing at the root clears the edit infos of root, the superscript and the nested subscript.
    root.FreeInfos();
    EXPECT_EQ(root.EditInfo(), nullptr);
    EXPECT_EQ(sup->EditInfo(), nullptr);
    EXPECT_EQ(nested->EditInfo(), nullptr);
}

// Boxes placed by hand: x of the body, its width, the full width and the body's offset in it.
class EqFoundationsEditInfoMoves : public EqFoundationsEditInfo
{
protected:
    // Builds the view info and sets the full box and the body box inside it, with the body's x
    // offset, then moves the box so the body starts at AX.
    void Place(TMathAtom& AAtom, int AX, int AY, int ABodyWidth, int AFullWidth, int ABaseOffsetX = 0)
    {
        AAtom.InitViewInfo(LayoutInfo, {});
        TCustomMathViewInfo& view = *AAtom.ViewInfo();
        TLayoutData body;
        body.Width = ABodyWidth;
        TLayoutData full;
        full.Width = AFullWidth;
        view.SetLayout(full, body, ABaseOffsetX);
        view.MoveBy(AX, AY);
    }
    // A body at 10 with a superscript and a subscript after it.
    void BuildScripted()
    {
        Sup = AddScript<TEditCharAtom>(Root, mctSuperscript);
        Sub = AddScript<TEditCharAtom>(Root, mctSubscript);
        // The root body spans 10 to 18 and its full box 10 to 24; both scripts span 18 to 23, one
        // above the body and one below.
        Place(Root, 10, 50, 8, 14);
        Place(*Sup, 18, 40, 5, 5);
        Place(*Sub, 18, 60, 5, 5);
        Init(Root);
    }

    TEditCharAtom Root;
    TEditCharAtom* Sup = nullptr;
    TEditCharAtom* Sub = nullptr;
};

TEST_F(EqFoundationsEditInfoMoves, StopPointsFollowTheBoxes)
{
    TEditCharAtom atom;
    Place(atom, 20, 7, 8, 14, 3);
    Init(atom);
    const struct
    {
        TStopType type;
        int x;
    } cases[] = {{stBeforeItem, 17}, {stBeforeBase, 20}, {stAfterBase, 28}, {stAfterItem, 31}};
    // The body starts at 20 and the full box 3 to its left at 17, so after-base is 20 + 8 = 28 and
    // after-item is 17 + 14 = 31.
    for (const auto& c : cases)
        EXPECT_EQ(atom.EditInfo()->GetStopPoint(c.type, 0), QPoint(c.x, 7)) << int(c.type);
}

TEST_F(EqFoundationsEditInfoMoves, NearestStopPrefersTheEarlierCandidateOnATie)
{
    BuildScripted();
    // At 10, before-item and before-base tie at distance 0, and before-item wins as the earlier.
    // At 17, after-base at 18 is nearest. At 23, after-item at 24 beats after-base at 18 unless
    // after-item is excluded. Script stops count only when both script flags are set; the
    // superscript's after-item at 23 then wins its tie with the subscript's.
    const struct
    {
        int x;
        bool withAfterItem, withScripts, scriptsAllowed;
        TStopProperties expected;
    } cases[] = {
        {10, true, false, false, Stop(&Root, stBeforeItem)},
        {17, true, false, false, Stop(&Root, stAfterBase)},
        {23, false, false, false, Stop(&Root, stAfterBase)},
        {23, true, false, false, Stop(&Root, stAfterItem)},
        {23, true, true, false, Stop(&Root, stAfterItem)},
        {23, true, true, true, Stop(Sup, stAfterItem)},
    };
    for (const auto& c : cases) {
        TStopProperties stop;
        int distance = -1;
        Root.EditInfo()->FindNearestStop(c.x, 0, stop, distance, c.withAfterItem, c.withScripts,
                                         c.scriptsAllowed);
        EXPECT_TRUE(stop.IsEqual(c.expected)) << "x " << c.x << ": " << Describe(stop);
        // The distance reported is from x to the chosen stop's own x.
        EXPECT_EQ(distance, std::abs(c.x - c.expected.Atom->EditInfo()->GetStopX(c.expected.StopType, 0)));
    }

    TEditCharAtom empty;
    // A zero-width box puts every stop at 5, so the first, before-item, wins at distance 0.
    Place(empty, 5, 0, 0, 0);
    Init(empty);
    TStopProperties stop;
    int distance = -1;
    empty.EditInfo()->FindNearestStop(5, 0, stop, distance, true, false, false);
    EXPECT_TRUE(stop.IsEqual(Stop(&empty, stBeforeItem)));
    EXPECT_EQ(distance, 0);
}

TEST_F(EqFoundationsEditInfoMoves, InnerStopsComeFromTheDrawInfo)
{
    TEditTextAtom text(QStringLiteral("abcd"));
    Place(text, 30, 0, 12, 12);
    static_cast<TCustomMathAtomViewInfo*>(text.ViewInfo())
        ->SetDrawInfo(std::make_unique<TEditFakeDrawInfo>(std::vector<int>{0, 4, 9}));
    Init(text);
    TCustomMathEditInfo& info = *text.EditInfo();
    EXPECT_EQ(info.BaseStops(), 3) << "glyphs, not characters";
    EXPECT_EQ(info.GetStopX(stInsideBase, 1), 34);
    TStopProperties stop;
    int distance = -1;
    // At 38 the inner stop at 39 is 1 away, nearer than 34 or the after-base at 42.
    info.FindNearestStop(38, 0, stop, distance, true, false, false);
    EXPECT_TRUE(stop.IsEqual(Stop(&text, stInsideBase, 2)));
    EXPECT_EQ(distance, 1);
}

TEST_F(EqFoundationsEditInfoMoves, VerticalMovesBetweenBodyAndScripts)
{
    BuildScripted();
    TCustomMathEditInfo& info = *Root.EditInfo();
    TStopProperties stop;
    // From a subscript upwards the caret lands on the body, never beside the scripts.
    ASSERT_TRUE(info.GetStopVertFromChild(true, 9, stop, Sub, 0));
    // From x 9 the nearest body stop is before-base at 10.
    EXPECT_TRUE(stop.IsEqual(Stop(&Root, stBeforeBase)));
    ASSERT_TRUE(info.GetStopVertFromChild(false, 25, stop, Sup, 0));
    // From x 25 the result is the body's after-base at 18, even though the root's after-item at 24
    // is nearer.
    EXPECT_TRUE(stop.IsEqual(Stop(&Root, stAfterBase)));
    // Nothing lies below the subscript or above the superscript within this atom.
    EXPECT_FALSE(info.GetStopVertFromChild(false, 9, stop, Sub, 0));
    EXPECT_FALSE(info.GetStopVertFromChild(true, 9, stop, Sup, 0));
    // From the body into the script on that side.
    ASSERT_TRUE(info.GetStopVertFromChild(true, 22, stop, &Root, 0));
    // At 22 the superscript's after-item at 23 is nearest.
    EXPECT_TRUE(stop.IsEqual(Stop(Sup, stAfterItem)));

    // A body stop asks its own atom first; a script's stop walks up to its owner.
    ASSERT_TRUE(info.GetStopVert(false, Stop(&Root, stAfterBase), stop));
    // Moving down from after-base at 18 lands in the subscript, whose before-item and before-base
    // both sit at 18; the earlier wins.
    EXPECT_TRUE(stop.IsEqual(Stop(Sub, stBeforeItem)));
    ASSERT_TRUE(Sub->EditInfo()->GetStopVert(true, Stop(Sub, stAfterBase), stop));
    // From the subscript's after-base at 23 upward, the owner gives its body's after-base at 18.
    EXPECT_TRUE(stop.IsEqual(Stop(&Root, stAfterBase)));
    // The superscript has nothing above it, in itself or in root.
    EXPECT_FALSE(Sup->EditInfo()->GetStopVert(true, Stop(Sup, stAfterBase), stop));

    TEditCharAtom alone;
    Place(alone, 0, 0, 5, 5);
    Init(alone);
    // An atom with no scripts and no owner has nowhere to move.
    EXPECT_FALSE(alone.EditInfo()->GetStopVert(true, Stop(&alone, stBeforeBase), stop));
}

} // namespace
