/*
 * Exercises the layout, script placement, kerning, hit testing, drawing and alignment-point logic
 * of math atom view infos, using small test atoms: a single character drawn from a font file, a
 * space that is either fixed-width or an alignment point, and a row of items. A fixture loads two
 * math fonts by path and builds one layout info at 96 dpi that the tests lay atoms out against.
 * LayOut first creates the view infos for the tree and then calculates the layout. The tests then
 * read offsets and boxes back from the view infos and recompute the expected positions from math
 * constants and from the body and script boxes.
 */
#include "equation/foundations/MathViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathAtom.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace eqfonttest;

namespace {

// One character drawn with a manager the test loaded by path.
class TViewCharViewInfo : public TCustomMathAtomViewInfo
{
public:
    TViewCharViewInfo(TMathAtom* AAtom, char32_t AChar, TEquationManager* AManager)
        : TCustomMathAtomViewInfo(AAtom), FChar(AChar), FManager(AManager)
    {}
    // Ignores the layout info and returns the manager given at construction, so the base class
    // works with the test's chosen font.
    TEquationManager& Manager(const TEquationLayoutInfo&) const override { return *FManager; }
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override
    {
        // The draw info is created only on the first layout, from the atom's style and size at
        // that time. Later layouts reuse it.
        if (!FDrawInfo)
            SetDrawInfo(TMathDrawInfo::CreateInfoByChar(false, FChar, FAtom->GetActualStyle(),
                                                        FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                                                        ALayoutInfo, *FManager));
        // The base class then measures the body from that draw info.
        return TCustomMathAtomViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    }

private:
    char32_t FChar;
    // Not owned. It points to one of the fixture's managers, which live longer than any atom a
    // test builds.
    TEquationManager* FManager;
};

class TViewCharAtom : public TMathAtom
{
public:
    TViewCharAtom(char32_t AChar, TEquationManager* AManager) : FChar(AChar), FManager(AManager) {}
    // The new atom shares the character and the manager, and its LargeOperator starts out false.
    TMathAtomPtr NewAtom(TMathAtom*) const override
    {
        return std::make_unique<TViewCharAtom>(FChar, FManager);
    }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    // A large operator is classed as an operator on both sides; otherwise the atom is ordinary.
    TMathAtomClass GetSideClass(int) const override { return LargeOperator ? macOp : macOrd; }
    bool IsLargeOperator() const override { return LargeOperator; }
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TViewCharViewInfo>(this, FChar, FManager);
    }

    // Tests set this before layout to make the character behave as a large operator.
    bool LargeOperator = false;

private:
    char32_t FChar;
    TEquationManager* FManager;
};

// Latin Modern Math and Asana Math by path, 14 pt at 96 dpi.
class EqFoundationsViewInfo : public ::testing::Test
{
protected:
    // The ASSERTs stop the test when a font file cannot be loaded, because every expectation below
    // depends on real glyph metrics.
    void SetUp() override
    {
        latinModern.SetFontFile(QString::fromLatin1(LatinModernMath));
        asana.SetFontFile(QString::fromLatin1(AsanaMath));
        ASSERT_TRUE(latinModern.IsInitialized());
        ASSERT_TRUE(asana.IsInitialized());
        properties.SetFontsizeDouble(28);
        TDrawContext dc;
        dc.PixelsPerInch = 96;
        // This layout info has no painter. The drawing test creates its own layout info around a
        // QPainter.
        layout = TEquationLayoutInfo::Create(dc, &properties);
    }

    std::unique_ptr<TViewCharAtom> Char(char32_t AChar, TEquationManager* AManager = nullptr)
    {
        // Uses latinModern when no manager is given.
        return std::make_unique<TViewCharAtom>(AChar, AManager ? AManager : &latinModern);
    }
    TLayoutData LayOut(TMathAtom& AAtom)
    {
        // InitViewInfo must come first. It creates the view infos that ViewInfo() returns and that
        // CalcLayout runs on, and the default width limit is used.
        AAtom.InitViewInfo(layout, TDrawInfoParams());
        return AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    }
    int Const(TMathAtom& AAtom, TMathConst AConst, TEquationManager* AManager = nullptr)
    {
        // The constant is scaled for the atom's actual style and size, so the expectations use the
        // same style and size as the atom.
        return layout.GetMathConst(AManager ? *AManager : latinModern, AConst, AAtom.GetActualStyle(),
                                   AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    }
    // Dereferences without a check, so the atom must have been through InitViewInfo.
    static TCustomMathViewInfo& View(TMathAtom* AAtom) { return *AAtom->ViewInfo(); }

    TEquationManager latinModern;
    TEquationManager asana;
    TEquationProperties properties;
    TEquationLayoutInfo layout;
};

// The superscript starts after the italic correction; a large operator gives it half and
// moves the subscript left by the other half.
TEST_F(EqFoundationsViewInfo, ItalicCorrectionGoesBeforeTheSuperscript)
{
    struct Case
    {
        const char* name;
        char32_t base;
        bool largeOperator;
    };
    const Case cases[] = {
        {"italic f", 0x1D453, false},
        {"integral", 0x222B, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto atom = Char(c.base);
        atom->LargeOperator = c.largeOperator;
        atom->SetLimits(mlpAfter);
        atom->AddSuperscript(Char('2'));
        atom->AddSubscript(Char('2'));
        LayOut(*atom);
        const TLayoutData body = View(atom.get()).BaseLayoutData();
        // Greater than 1 so that halving the correction for the large operator still gives a
        // non-zero shift.
        ASSERT_GT(body.ItalicCorrection, 1);
        int supLeft = 0, subLeft = 0, right = 0;
        View(atom->Superscript()).GetScriptSideBearings(supLeft, right);
        View(atom->Subscript()).GetScriptSideBearings(subLeft, right);
        // A plain base gives the superscript the whole correction and the subscript none. A large
        // operator splits it: a correction of 7 gives +3 to the superscript and -3 to the
        // subscript.
        const int supCorrection = c.largeOperator ? body.ItalicCorrection / 2 : body.ItalicCorrection;
        const int subCorrection = c.largeOperator ? -(body.ItalicCorrection / 2) : 0;
        // The right edges of both scripts, in the atom's coordinates, decide which script is
        // narrower and therefore moved.
        const int supRight =
            View(atom->Superscript()).OffsetX() + View(atom->Superscript()).LayoutData().Width;
        const int subRight = View(atom->Subscript()).OffsetX() + View(atom->Subscript()).LayoutData().Width;
        // The narrower right end stays where it is (left alignment by default).
        if (supRight >= subRight) {
            // Only a positive left side bearing pulls the script left; a negative one is clamped
            // to 0.
            EXPECT_EQ(View(atom->Superscript()).OffsetX(), body.Width + supCorrection - std::max(supLeft, 0));
        }
        if (subRight >= supRight) {
            EXPECT_EQ(View(atom->Subscript()).OffsetX(), body.Width + subCorrection - std::max(subLeft, 0));
        }
        // Once the scripts are placed, the atom as a whole reports no italic correction.
        EXPECT_EQ(View(atom.get()).LayoutData().ItalicCorrection, 0);
    }
}

// Without scripts the body's box stays, italic correction included.
TEST_F(EqFoundationsViewInfo, AtomWithoutScriptsKeepsTheBodyBox)
{
    auto atom = Char(0x1D453);
    const TLayoutData box = LayOut(*atom);
    // IsEqual compares the whole box, so the atom's layout equals the body's box, italic
    // correction included.
    EXPECT_TRUE(box.IsEqual(View(atom.get()).BaseLayoutData()));
    EXPECT_GT(box.ItalicCorrection, 0);
    // With no pre-scripts, the body starts at the atom's origin.
    EXPECT_EQ(View(atom.get()).BaseOffsetX(), 0);
}

// With both scripts too close, the superscript rises at most until its bottom reaches
// SuperscriptBottomMaxWithSubscript and the subscript sinks by the rest of the gap.
TEST_F(EqFoundationsViewInfo, SuperscriptRisesOnlyToItsMaximumWithASubscript)
{
    struct Case
    {
        const char* name;
        char32_t superscript;
        bool rises;
    };
    // '(' has depth, so its bottom starts low enough to need raising. '2' already ends above the
    // maximum and keeps the plain shift.
    const Case cases[] = {
        {"superscript with depth rises to the maximum", '(', true},
        {"superscript above the maximum stays", '2', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto atom = Char(0x1D465);
        atom->AddSuperscript(Char(c.superscript));
        atom->AddSubscript(Char('('));
        LayOut(*atom);
        TMathAtom& sup = *atom->Superscript();
        TMathAtom& sub = *atom->Subscript();
        // OffsetY grows downward. The superscript's bottom above the baseline is therefore minus
        // its offset minus its depth, and the subscript's top is its height minus its drop.
        const int supBottom = -View(&sup).OffsetY() - View(&sup).LayoutData().Depth;
        const int subTop = View(&sub).LayoutData().Height - View(&sub).OffsetY();
        // In both cases the scripts end exactly the minimum gap apart. Only the way that gap is
        // reached differs.
        EXPECT_EQ(supBottom - subTop, Const(*atom, mcSubSuperScriptGapMin));
        if (c.rises)
            EXPECT_EQ(supBottom, Const(*atom, mcSuperScriptBottomMaxWithSubScript));
        else
            EXPECT_EQ(-View(&sup).OffsetY(), Const(*atom, mcSuperScriptShiftUp));
    }
}

// Pre-scripts stand right-aligned against the body by default; their own alignment moves
// the narrower one.
TEST_F(EqFoundationsViewInfo, PreScriptsAreRightAlignedByDefault)
{
    struct Case
    {
        const char* name;
        TAtomAlign align;
        int share; // of the width difference, in halves
    };
    // share counts halves of the width difference: 2 moves the narrow script by the whole
    // difference, 1 by half, and 0 not at all.
    const Case cases[] = {
        {"default", aaDefault, 2},
        {"right", aaRight, 2},
        {"centre", aaCenter, 1},
        {"left", aaLeft, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto atom = Char(0x1D465);
        atom->AddPreSuperscript(Char('W'));
        atom->AddPreSubscript(Char('1'));
        // Turning off the inherited alignment lets the pre-subscript's own alignment apply. The
        // default case keeps the inherited one.
        if (c.align != aaDefault) {
            atom->PreSubscript()->SetParentAlign(false);
            atom->PreSubscript()->SetAlign(c.align);
        }
        const TLayoutData box = LayOut(*atom);
        const TCustomMathViewInfo& wide = View(atom->PreSuperscript());
        const TCustomMathViewInfo& narrow = View(atom->PreSubscript());
        const int difference = wide.LayoutData().Width - narrow.LayoutData().Width;
        // Greater than 1 so that the centred case, which halves the difference, still moves the
        // script.
        ASSERT_GT(difference, 1);
        EXPECT_EQ(wide.OffsetX(), 0);
        // Centring uses integer halving, so a difference of 9 gives 4, right alignment gives 9,
        // and left alignment gives 0.
        EXPECT_EQ(narrow.OffsetX(), c.share == 1 ? difference / 2 : difference * c.share / 2);
        // The body, and the atom's own offset, start right after the wider pre-script. The total
        // width is that width plus the body's.
        EXPECT_EQ(View(atom.get()).OffsetX(), wide.LayoutData().Width);
        EXPECT_EQ(View(atom.get()).BaseOffsetX(), wide.LayoutData().Width);
        EXPECT_EQ(box.Width, wide.LayoutData().Width + View(atom.get()).BaseLayoutData().Width);
    }
}

// Asana Math is the installed font with cut-in kerns (omega at its top right, A at its
// bottom right). The kern is the smaller sum of the body's and the script's kern at two
// heights, each height going unchanged to both look-ups; aligned scripts take none.
TEST_F(EqFoundationsViewInfo, CutInKerningUnlessScriptsAreAligned)
{
    struct Case
    {
        const char* name;
        char32_t base;
        bool superscript;
    };
    const Case cases[] = {
        {"superscript of omega", 0x03C9, true},
        {"subscript of A", 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the same atom twice, once with cut-in kerning and once with aligned scripts, so
        // the difference between the script offsets is the kern alone.
        auto build = [&](bool AAlign) {
            auto atom = Char(c.base, &asana);
            atom->SetAlignScripts(AAlign);
            if (c.superscript)
                atom->AddSuperscript(Char('2', &asana));
            else
                atom->AddSubscript(Char('2', &asana));
            LayOut(*atom);
            return atom;
        };
        auto kerned = build(false);
        auto aligned = build(true);
        TCustomMathViewInfo& body = View(kerned.get());
        const TLayoutData& bodyBox = body.BaseLayoutData();
        TMathAtom* scriptAtom = c.superscript ? kerned->Superscript() : kerned->Subscript();
        TMathAtom* alignedScript = c.superscript ? aligned->Superscript() : aligned->Subscript();
        TCustomMathViewInfo& script = View(scriptAtom);
        const TLayoutData& scriptBox = script.LayoutData();
        // Sums the body's corner kern and the script's opposite corner kern, both looked up at the
        // same height.
        auto pairKern = [&](int AHeight, TMathKernArea ABody, TMathKernArea AScript) {
            return body.GetCornerKern(AHeight, ABody, layout) +
                   script.GetScriptCornerKern(AHeight, AScript, layout);
        };
        int kern = 0;
        if (c.superscript) {
            // The superscript's shift up is minus its offset. The two heights tried are its bottom
            // above the baseline and the body's height minus the shift.
            const int shift = -script.OffsetY();
            kern = std::min(pairKern(shift - scriptBox.Depth, mkaTopRight, mkaBottomLeft),
                            pairKern(bodyBox.Height - shift, mkaTopRight, mkaBottomLeft));
        } else {
            // For a subscript the drop is the offset itself. The heights are the drop minus the
            // script's height and the drop minus the body's depth.
            const int drop = script.OffsetY();
            kern = std::min(pairKern(drop - scriptBox.Height, mkaBottomRight, mkaTopLeft),
                            pairKern(drop - bodyBox.Depth, mkaBottomRight, mkaTopLeft));
        }
        // A zero kern would make the comparison below meaningless, so the chosen glyphs must
        // produce one.
        EXPECT_NE(kern, 0);
        // The kerned script is displaced from the aligned one by exactly the kern, so a negative
        // kern moves it left.
        EXPECT_EQ(script.OffsetX() - View(alignedScript).OffsetX(), kern);
        // Aligned scripts sit at the body's width, plus the italic correction for a superscript
        // only.
        EXPECT_EQ(View(alignedScript).OffsetX(),
                  bodyBox.Width + (c.superscript ? bodyBox.ItalicCorrection : 0));
    }
}

// x with y^z as superscript: a point finds the innermost atom whose rectangle holds it.
TEST_F(EqFoundationsViewInfo, HitTestReturnsTheInnermostAtom)
{
    auto atom = Char(0x1D465);
    atom->AddSuperscript(Char(0x1D466));
    atom->Superscript()->AddSuperscript(Char(0x1D467));
    LayOut(*atom);
    TMathAtom* y = atom->Superscript();
    TMathAtom* z = y->Superscript();
    // Integer centre of a rectangle. It falls inside any rectangle at least one pixel wide and
    // tall.
    auto centre = [](const TRect& ARect) {
        return QPoint((ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2);
    };
    struct Case
    {
        const char* name;
        QPoint point;
        TMathAtom* expected;
    };
    // Points at the centre of z's whole rectangle, of y's body and of x's body, plus one point far
    // to the left of everything.
    const Case cases[] = {
        {"inner superscript", centre(View(z).GetRect()), z},
        {"superscript body", centre(View(y).GetBodyRect()), y},
        {"base", centre(View(atom.get()).GetBodyRect()), atom.get()},
        {"outside", QPoint(-50, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // hit starts out non-null to show that a miss overwrites it with nullptr and that HitTest
        // returns true only when it finds an atom.
        TMathAtom* hit = atom.get();
        EXPECT_EQ(View(atom.get()).HitTest(c.point.x(), c.point.y(), hit), c.expected != nullptr);
        EXPECT_EQ(hit, c.expected);
    }
}

// Drawing paints the body and the scripts inside the clip, nothing outside it, and a script
// whose view info is gone is left out of layout, drawing, SVG and hit tests.
TEST_F(EqFoundationsViewInfo, DrawingClipsAndToleratesMissingViewInfos)
{
    auto atom = Char(0x1D465);
    atom->AddSuperscript(Char('2'));
    // An own background, not inherited, makes drawing fill the atom's rectangle and the SVG output
    // contain a rect.
    atom->SetParentBackground(false);
    atom->SetBackground(0x00FFFF);
    LayOut(*atom);
    QImage image(100, 100, QImage::Format_ARGB32);
    // Draws with its origin at (20, 60) and the given clip. It reports whether the pixel just
    // inside the full rectangle's left edge, one row above the baseline, was painted.
    auto paint = [&](const TRect& AClip) {
        image.fill(Qt::white);
        QPainter painter(&image);
        // The fixture's layout info has no painter, so painting needs a layout info built around
        // this one.
        TEquationLayoutInfo painting = TEquationLayoutInfo::Create(TDrawContext(&painter), &properties);
        View(atom.get()).Draw(20, 60, painting, true, true, AClip, true);
        return image.pixel(20 + View(atom.get()).GetFullRect().Left + 1, 60 - 1) != qRgb(255, 255, 255);
    };
    EXPECT_TRUE(paint(TRect(0, 0, 100, 100)));
    // A clip in the far corner leaves that pixel white.
    EXPECT_FALSE(paint(TRect(90, 90, 100, 100)));
    QStringList defs;
    EXPECT_TRUE(View(atom.get()).ToSVG(0, 0, layout, defs).contains(QLatin1String("<rect")));

    // FreeInfos removes the superscript's view info. The atom's layout must then shrink to the
    // body box, and drawing, SVG and hit testing must carry on without the script.
    atom->Superscript()->FreeInfos();
    const TLayoutData box = View(atom.get()).CalcLayout(layout, TWidthLimit());
    EXPECT_TRUE(box.IsEqual(View(atom.get()).BaseLayoutData()));
    EXPECT_TRUE(paint(TRect(0, 0, 100, 100)));
    EXPECT_FALSE(View(atom.get()).ToSVG(0, 0, layout, defs).isEmpty());
    // A point far to the left misses whatever is left of the atom.
    TMathAtom* hit = nullptr;
    EXPECT_FALSE(View(atom.get()).HitTest(-50, 0, hit));
}

// A space of a fixed width; an alignment point when AlignPoint is set (width 0).
class TViewSpaceViewInfo : public TCustomMathViewInfo
{
public:
    using TCustomMathViewInfo::TCustomMathViewInfo;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo&, const TWidthLimit&) override;
    // Records a one-pixel-wide mark at AX from ATop to ABottom, which the alignment test reads
    // back.
    void SetAlignPointRect(int AX, int ATop, int ABottom) override
    {
        Mark = TRect(AX, ATop, AX + 1, ABottom);
    }

    TRect Mark;
};

class TViewSpaceAtom : public TMathAtom
{
public:
    explicit TViewSpaceAtom(bool AAlignPoint) : AlignPoint(AAlignPoint) {}
    TMathAtomPtr NewAtom(TMathAtom*) const override { return std::make_unique<TViewSpaceAtom>(AlignPoint); }
    QString GetAtomTag() const override { return QStringLiteral("spc"); }
    TMathAtomClass GetSideClass(int) const override { return macSpace; }
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TViewSpaceViewInfo>(this);
    }

    bool AlignPoint;
};

TLayoutData TViewSpaceViewInfo::GetBodyLayout(const TEquationLayoutInfo&, const TWidthLimit&)
{
    // Only the width is non-zero: 5 for an ordinary space and 0 for an alignment point.
    return TLayoutData{0, 0, static_cast<TViewSpaceAtom*>(FAtom)->AlignPoint ? 0 : 5, 0};
}

// A row of items laid out side by side on one baseline.
class TViewRowViewInfo : public TCustomMathViewInfo
{
public:
    using TCustomMathViewInfo::TCustomMathViewInfo;
    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
};

class TViewRowAtom : public TMathAtom
{
public:
    TMathAtomPtr NewAtom(TMathAtom*) const override { return std::make_unique<TViewRowAtom>(); }
    QString GetAtomTag() const override { return QStringLiteral("lst"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsAtomList() const override { return true; }
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TViewRowViewInfo>(this);
    }
    int GetChildCount(TMathChildType AType) const override
    {
        return AType == mctItem ? int(Items.size()) : TMathAtom::GetChildCount(AType);
    }
    TMathAtom* GetChild(TMathChildType AType, int AIndex) const override
    {
        return AType == mctItem ? Items[size_t(AIndex)].get() : TMathAtom::GetChild(AType, AIndex);
    }
    // The base call comes first, then each item in order. Any true result stops the walk and is
    // passed up.
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override
    {
        if (TMathAtom::ForEachAtom(AVisitor))
            return true;
        for (const TMathAtomPtr& item : Items) {
            if (item->ForEachAtom(AVisitor))
                return true;
        }
        return false;
    }
    // Items need their own view infos before the row's GetBodyLayout calls CalcLayout on them.
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override
    {
        TMathAtom::InitViewInfo(ALayoutInfo, AParams);
        for (const TMathAtomPtr& item : Items)
            item->InitViewInfo(ALayoutInfo, AParams);
    }
    TMathAtom* Add(TMathAtomPtr AAtom)
    {
        // The row takes ownership and becomes the item's owner. The returned raw pointer stays
        // valid while the row holds the item.
        AAtom->SetOwner(this);
        Items.push_back(std::move(AAtom));
        return Items.back().get();
    }

    std::vector<TMathAtomPtr> Items;
};

TLayoutData TViewRowViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit)
{
    TLayoutData box;
    // Each item is laid out and then moved so that its body starts at the running width plus its
    // base offset. Items 10 and 5 wide start at 0 and 10, giving width 15. Height and depth are
    // the maximum over the items.
    for (const TMathAtomPtr& item : static_cast<TViewRowAtom*>(FAtom)->Items) {
        TCustomMathViewInfo& info = *item->ViewInfo();
        const TLayoutData itemBox = info.CalcLayout(ALayoutInfo, ALimit);
        info.MoveWithScripts(box.Width + info.BaseOffsetX(), 0);
        box.Width += itemBox.Width;
        box.Height = std::max(box.Height, itemBox.Height);
        box.Depth = std::max(box.Depth, itemBox.Depth);
    }
    return box;
}

class EqFoundationsViewInfoAlign : public EqFoundationsViewInfo
{
protected:
    void SetUp() override
    {
        EqFoundationsViewInfo::SetUp();
        // The hook makes only a TViewSpaceAtom with AlignPoint set count as an alignment point.
        // TearDown restores the default hooks so later tests see none.
        MathAtomKindHooks().IsAlignPointSpace = [](const TMathAtom& AAtom) {
            const auto* space = dynamic_cast<const TViewSpaceAtom*>(&AAtom);
            return space && space->AlignPoint;
        };
    }
    void TearDown() override { MathAtomKindHooks() = TMathAtomKindHooks(); }
    // Reads the rectangle that SetAlignPointRect recorded.
    static TRect Mark(TMathAtom* AAtom) { return static_cast<TViewSpaceViewInfo*>(AAtom->ViewInfo())->Mark; }
};

// In a row the line aligns at the first non-space item after the point, and the mark spans
// the row; elsewhere the mark takes the line box given and the owner's baseline.
TEST_F(EqFoundationsViewInfoAlign, AlignPointsFindTheirOffsetAndSizeTheirMark)
{
    TViewRowAtom row;
    row.Add(Char(0x1D465));
    // The row is x, an alignment point, an ordinary space and y.
    TMathAtom* point = row.Add(std::make_unique<TViewSpaceAtom>(true));
    row.Add(std::make_unique<TViewSpaceAtom>(false));
    TMathAtom* y = row.Add(Char(0x1D466));
    const TLayoutData rowBox = LayOut(row);
    int offset = -1;
    ASSERT_TRUE(View(&row).HaveAlignPoint(offset));
    // The ordinary space is skipped, so the alignment offset is where y starts.
    EXPECT_EQ(offset, View(y).OffsetX());
    // The line box passed in has height 40, depth 10 and width 100.
    ASSERT_TRUE(View(&row).SetAlignPoint(TLayoutData{40, 10, 100, 0}));
    // Inside a row, the mark sits at y's start relative to the point and spans the row's height
    // and depth rather than the given box.
    EXPECT_EQ(Mark(point), TRect(View(y).OffsetX() - View(point).OffsetX(), -rowBox.Height,
                                 View(y).OffsetX() - View(point).OffsetX() + 1, rowBox.Depth));

    auto x = Char(0x1D465);
    // An alignment point used as a superscript is not inside a row.
    x->AddSuperscript(std::make_unique<TViewSpaceAtom>(true));
    LayOut(*x);
    ASSERT_TRUE(View(x.get()).HaveAlignPoint(offset));
    EXPECT_EQ(offset, View(x->Superscript()).OffsetX());
    ASSERT_TRUE(View(x.get()).SetAlignPoint(TLayoutData{40, 10, 100, 0}));
    // Here the point is moved onto its owner's baseline, and its mark spans the given height 40
    // and depth 10.
    EXPECT_EQ(View(x->Superscript()).OffsetY(), View(x.get()).OffsetY());
    EXPECT_EQ(Mark(x->Superscript()), TRect(0, -40, 1, 10));

    auto plain = Char(0x1D465);
    LayOut(*plain);
    // Without an alignment point, both queries return false.
    EXPECT_FALSE(View(plain.get()).HaveAlignPoint(offset));
    EXPECT_FALSE(View(plain.get()).SetAlignPoint(TLayoutData{40, 10, 100, 0}));
}

// A display operator with limits over centres a wider lower limit under it: the body moves
// right by half the difference and the base offset records it.
TEST_F(EqFoundationsViewInfo, WiderLowerLimitWidensTheOperator)
{
    auto sum = Char(0x2211);
    sum->LargeOperator = true;
    sum->SetLimits(mlpOver);
    // Four W's make the lower limit wider than the sum sign.
    auto lower = std::make_unique<TViewRowAtom>();
    for (int i = 0; i < 4; ++i)
        lower->Add(Char('W'));
    sum->AddSubscript(std::move(lower));
    const TLayoutData box = LayOut(*sum);
    const TCustomMathViewInfo& body = View(sum.get());
    const TCustomMathViewInfo& limit = View(sum->Subscript());
    // room is how much wider the limit is. A room of 11 moves the body right by 5, while the box
    // takes the limit's width.
    const int room = limit.LayoutData().Width - body.BaseLayoutData().Width;
    ASSERT_GT(room, 1);
    EXPECT_EQ(box.Width, limit.LayoutData().Width);
    EXPECT_EQ(box.ItalicCorrection, 0);
    EXPECT_EQ(body.BaseOffsetX(), room / 2);
    EXPECT_EQ(body.OffsetX(), room / 2);
    EXPECT_EQ(limit.OffsetX(), 0);
    // The limit's baseline lies at least the drop constant below the body's depth, and the box's
    // depth reaches the limit's bottom.
    EXPECT_GE(limit.OffsetY(), body.BaseLayoutData().Depth + Const(*sum, mcLowerLimitBaselineDropMin));
    EXPECT_EQ(box.Depth, limit.OffsetY() + limit.LayoutData().Depth);
}

// With the same pre-alignment a superscript and a pre-superscript end at the same height.
TEST_F(EqFoundationsViewInfo, SamePreAlignLevelsSuperscriptAndPreSuperscript)
{
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "same" : "own");
        auto atom = Char(0x1D465);
        atom->SetSamePreAlign(same);
        // The subscript lifts the superscript above the lone pre-superscript's shift.
        atom->AddSuperscript(Char('('));
        atom->AddSubscript(Char('('));
        atom->AddPreSuperscript(Char('('));
        LayOut(*atom);
        const int post = View(atom->Superscript()).OffsetY();
        const int pre = View(atom->PreSuperscript()).OffsetY();
        // The two superscripts end at the same offset only when SetSamePreAlign is true. Otherwise
        // the lone pre-superscript keeps its own shift.
        EXPECT_EQ(post == pre, same);
    }
}

} // namespace

// A copy's content replaces what the boxes were measured for.
TEST_F(EqFoundationsViewInfo, AssignClearsTheMeasuredBoxes)
{
    auto atom = Char(0x1D453);
    atom->AddSuperscript(Char('2'));
    LayOut(*atom);
    // MoveBy gives a non-zero offset so that the check below shows Assign resets it.
    View(atom.get()).MoveBy(5, 3);
    ASSERT_GT(View(atom.get()).LayoutData().Width, 0);
    // Assigning from a temporary plain atom clears the measured width, the offset and the
    // superscript.
    atom->Assign(*Char('x'));
    EXPECT_EQ(View(atom.get()).LayoutData().Width, 0);
    EXPECT_EQ(View(atom.get()).OffsetX(), 0);
    EXPECT_EQ(atom->Superscript(), nullptr);
}
