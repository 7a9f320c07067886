/*
 * Tests accent atoms: how they lay out against the font's math constants, when the accent glyph
 * stretches or is lifted, and how the scripts of horizontal brackets become limits. It also covers
 * corner kerning, the flattened accent form in a synthetic font, the LaTeX, MathML, OMML and text
 * writers, and streaming and property round trips. Helpers build an accent atom over a base that
 * is a letter, a digit or a rule block of a set pixel size with no glyph of its own. AccentView
 * and AccentInk read the accent's draw info and offsets from the atom's view info, so they are
 * only valid after the atom has been laid out.
 */
#include "equation/atoms/AccentAtom.h"
#include "equation/atoms/AccentViewInfo.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathBytePacking.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

namespace {

// Combining circumflex and acute, and the top and bottom curly brackets. The two braces are
// horizontal brackets, which take limits and always stretch.
constexpr char32_t Hat = 0x0302;
constexpr char32_t Acute = 0x0301;
constexpr char32_t OverBrace = 0x23DE;
constexpr char32_t UnderBrace = 0x23DF;

// The stretch setting is given before the base is added, and the atom has no parent.
std::unique_ptr<TMathAccentAtom> AccentOver(TMathAtomPtr ABase, char32_t AAccent,
                                            TMathStretchType AStretch = mstDefault)
{
    auto atom = std::make_unique<TMathAccentAtom>(nullptr, AAccent);
    atom->SetStretch(AStretch);
    atom->AddBase(std::move(ABase));
    return atom;
}

TMathAtomPtr Letter(char32_t AChar)
{
    return std::make_unique<TMathAlphaAtom>(nullptr, AChar);
}

TMathAtomPtr Digit(const char* ADigit)
{
    return std::make_unique<TMathNumberAtom>(nullptr, QString::fromLatin1(ADigit), mvDefault);
}

// A box of that many pixels: no glyph, so no attachment of its own.
TMathAtomPtr Block(double AWidth, double AHeight)
{
    // The sizes are given in pixel units. A rule has no glyph, so it adds no accent attachment or
    // kern of its own.
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(TTeXSize::GetSize(AWidth, sdPixel));
    rule->SetHeight(TTeXSize::GetSize(AHeight, sdPixel));
    return rule;
}

TMathAccentViewInfo& AccentView(TMathAtom& AAtom)
{
    // The static_cast assumes the atom's view info already exists and is an accent view, which is
    // true after layout.
    return static_cast<TMathAccentViewInfo&>(*AAtom.ViewInfo());
}

// The accent's ink where the atom's layout put it.
TRect AccentInk(TMathAtom& AAtom)
{
    const TMathAccentViewInfo& view = AccentView(AAtom);
    // The black box is measured in the accent glyph's own coordinates; adding the accent offsets
    // moves it into the atom's coordinates.
    return view.AccentDrawInfo()->GetBlackboxRect().Offset(view.AccentOffsetX(), view.AccentOffsetY());
}

class EqAtomsAccentLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(36, 96); }

    int Const(TMathAtom& AAtom, TMathConst AConst)
    {
        // The constant is read at the atom's own actual style and size, so it matches the value
        // layout used for that atom.
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, AAtom.GetActualStyle(),
                                   AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    }
    quint16 PlainGlyph(char32_t AAccent)
    {
        // This is the unstretched glyph of the accent at display style and 1 em. The stretching
        // test compares against it.
        return TMathDrawInfo::CreateInfoByChar(false, AAccent, msDisplayStyle, msNormal,
                                               TMathSizeEx{1.0, sdEm}, layout, *layout.GetManager(QString()))
            ->GetGlyphId();
    }
};

} // namespace

TEST_F(EqAtomsAccentLayout, WithoutAnAccentOnlyTheBaseShows)
{
    auto bare = Letter(U'x');
    const TLayoutData expected = LayOut(*bare);
    QStringList defs;
    const QString baseSvg = bare->ViewInfo()->ToSVG(0, 0, layout, defs);

    // An accent character of 0 must change nothing: the layout matches the bare letter, no accent
    // draw info is made, and the SVG is identical.
    auto atom = AccentOver(Letter(U'x'), 0);
    EXPECT_TRUE(LayOut(*atom).IsEqual(expected));
    EXPECT_EQ(AccentView(*atom).AccentDrawInfo(), nullptr);
    EXPECT_EQ(atom->ViewInfo()->ToSVG(0, 0, layout, defs), baseSvg);
}

// The font's accents fit a base of the accent base height; a taller base lifts a raised accent.
TEST_F(EqAtomsAccentLayout, ARaisedAccentIsLiftedOnlyOverABaseTallerThanTheAccentBaseHeight)
{
    // The probe is laid out only so that its style and size can be used to read the accent base
    // height.
    auto probe = AccentOver(Letter(U'x'), Hat);
    LayOut(*probe);
    const int accentBaseHeight = Const(*probe, mcAccentBaseHeight);
    ASSERT_GT(accentBaseHeight, 3);
    const struct
    {
        int height;
        int lift;
    } cases[] = {{accentBaseHeight - 3, 0}, {accentBaseHeight, 0}, {accentBaseHeight + 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        auto atom = AccentOver(Block(30, c.height), Hat, mstNoStretch);
        const TLayoutData box = LayOut(*atom);
        EXPECT_EQ(AccentView(*atom).AccentOffsetY(), -c.lift);
        EXPECT_EQ(box.Height, std::max(c.height, -AccentInk(*atom).Top));
    }
}

TEST_F(EqAtomsAccentLayout, StretchingFollowsTheSettingTheBaseAndTheBracketKind)
{
    const struct
    {
        const char* name;
        TMathAtomPtr (*base)();
        char32_t accent;
        TMathStretchType stretch;
        bool stretched;
    } cases[] = {
        {"one glyph, default", [] { return Letter(U'M'); }, Hat, mstDefault, false},
        {"one glyph, stretch", [] { return Letter(U'M'); }, Hat, mstStretch, true},
        {"wide block, default", [] { return Block(80, 10); }, Hat, mstDefault, true},
        {"wide block, no stretch", [] { return Block(80, 10); }, Hat, mstNoStretch, false},
        {"bracket, no stretch", [] { return Block(80, 10); }, OverBrace, mstNoStretch, true},
        {"bracket over one glyph", [] { return Letter(U'M'); }, OverBrace, mstDefault, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto atom = AccentOver(c.base(), c.accent, c.stretch);
        const TLayoutData box = LayOut(*atom);
        const TMathDrawInfo* accent = AccentView(*atom).AccentDrawInfo();
        ASSERT_NE(accent, nullptr);
        // An accent counts as stretched if it uses another glyph than the plain one, has more than
        // one glyph, or is built as an assembly.
        EXPECT_EQ(accent->GetGlyphId() != PlainGlyph(c.accent) || accent->GlyphsCount() != 1 ||
                      dynamic_cast<const TAssemblyDrawInfo*>(accent) != nullptr,
                  c.stretched);
        if (c.stretched) {
            // Centred on the base.
            const TRect ink = AccentInk(*atom);
            // This compares doubled values, so ink.Left+ink.Right near the box width means the
            // ink's centre lies within one pixel of half the width.
            EXPECT_LE(std::abs((ink.Left + ink.Right) - box.Width), 2);
        }
    }
}

// Nothing is drawn left of the atom: a wide accent pushes its base right instead.
TEST_F(EqAtomsAccentLayout, AnAccentWiderThanItsBaseMovesTheBaseRight)
{
    // A 2-pixel base is narrower than the hat. The accent ink starts at 0 and the base shifts
    // right, so the width is the larger of the ink's right edge and the base's offset plus 2.
    auto atom = AccentOver(Block(2, 10), Hat, mstNoStretch);
    const TLayoutData box = LayOut(*atom);
    const TRect ink = AccentInk(*atom);
    EXPECT_EQ(ink.Left, 0);
    EXPECT_GT(atom->Base()->ViewInfo()->OffsetX(), 0);
    EXPECT_GE(box.Width, ink.Right);
    EXPECT_EQ(box.Width, std::max(ink.Right, atom->Base()->ViewInfo()->OffsetX() + 2));
}

// The scripts of an over brace are limits, centred by default, whatever the limits setting says.
TEST_F(EqAtomsAccentLayout, AnOverBracesScriptsAreLimitsAboveAndBelow)
{
    // A builder makes identical atoms, so the layouts under other limits settings can be compared
    // with the first one.
    auto build = [] {
        auto atom = AccentOver(Block(60, 10), OverBrace);
        atom->AddSuperscript(Letter(U'n'));
        atom->AddSubscript(Digit("2"));
        return atom;
    };
    auto atom = build();
    const TLayoutData box = LayOut(*atom);
    EXPECT_EQ(box.ItalicCorrection, 0);
    const TRect body = atom->ViewInfo()->GetBodyRect();
    const TRect sup = atom->Superscript()->ViewInfo()->GetRect();
    const TRect sub = atom->Subscript()->ViewInfo()->GetRect();
    // The superscript sits above the brace ink, with a one-pixel allowance, and above the body.
    // The subscript sits below the body, and both are centred within half a pixel.
    EXPECT_LE(sup.Bottom, -AccentInk(*atom).Bottom + 1);
    EXPECT_LE(sup.Bottom, body.Top);
    EXPECT_GE(sub.Top, body.Bottom);
    EXPECT_LE(std::abs((sup.Left + sup.Right) - box.Width), 1);
    EXPECT_LE(std::abs((sub.Left + sub.Right) - box.Width), 1);
    // The atom's height is set by the superscript's top and its depth by the subscript's bottom.
    EXPECT_EQ(box.Height, -sup.Top);
    EXPECT_EQ(box.Depth, sub.Bottom);

    // Whether the setting is After or Over, both the own and the actual limits report Over, and
    // the layout equals the default one.
    for (const TMathLimitsPosition limits : {mlpAfter, mlpOver}) {
        auto other = build();
        other->SetLimits(limits);
        EXPECT_EQ(other->GetOwnLimits(), mlpOver);
        EXPECT_EQ(other->GetActualLimits(), mlpOver);
        EXPECT_TRUE(LayOut(*other).IsEqual(box)) << limits;
    }
}

// A wide limit centres the bracket; pre-scripts stay beside it.
TEST_F(EqAtomsAccentLayout, AWideLimitCentresTheBracketWithItsPreScripts)
{
    auto atom = AccentOver(Block(10, 10), UnderBrace);
    atom->AddSubscript(Block(100, 5));
    atom->AddPreSuperscript(Letter(U'k'));
    const TLayoutData box = LayOut(*atom);
    // The width is exactly that of the 100-pixel limit. The brace body is centred within it, which
    // leaves room on its left for the pre-superscript.
    EXPECT_EQ(box.Width, 100);
    const TRect pre = atom->PreSuperscript()->ViewInfo()->GetRect();
    const TRect body = atom->ViewInfo()->GetBodyRect();
    EXPECT_GT(pre.Left, 0);
    EXPECT_LE(pre.Right, body.Left + 1);
    EXPECT_EQ(atom->ViewInfo()->GetRect().Left, 0);
}

// Only the corners away from the accent kern into the base.
TEST_F(EqAtomsAccentLayout, TheAccentsSideOffersNoKern)
{
    const char32_t bases[] = {U'A', U'V', U'f', U'P'};
    for (const char32_t letter : bases) {
        auto bare = Letter(letter);
        LayOut(*bare);
        // U+0332 lies under the base. For an over accent, the top corners must give 0 and the
        // bottom corners the bare letter's kern at height 8; for an under accent it is the other
        // way round.
        for (const char32_t accent : {Hat, char32_t(0x0332)}) {
            auto atom = AccentOver(Letter(letter), accent, mstNoStretch);
            LayOut(*atom);
            const bool under = atom->IsUnderAccent();
            for (const TMathKernArea area : {mkaTopLeft, mkaTopRight, mkaBottomLeft, mkaBottomRight}) {
                const bool top = area == mkaTopLeft || area == mkaTopRight;
                const int expected = top == under ? bare->ViewInfo()->GetCornerKern(8, area, layout) : 0;
                EXPECT_EQ(atom->ViewInfo()->GetCornerKern(8, area, layout), expected)
                    << char(letter) << ' ' << int(accent) << ' ' << area;
            }
        }
    }
}

namespace {

// The test font, where the acute has a flattened form; at 1500 half points and 96 dpi a
// design unit is a pixel, so its flattened accent base height is 40 pixels.
class TSyntheticAccentView : public TMathAccentViewInfo
{
public:
    using TMathAccentViewInfo::TMathAccentViewInfo;
    // The layout info is ignored, so every lookup for this view uses the synthetic test font.
    TEquationManager& Manager(const TEquationLayoutInfo&) const override { return SyntheticManager(); }

    static TEquationManager& SyntheticManager()
    {
        // A function-local static, so the font file is loaded only on the first call and then
        // shared by every test.
        static TEquationManager& manager = []() -> TEquationManager& {
            static TEquationManager font;
            font.SetFontFile(eqfonttest::SyntheticFont("mathtest.ttf"));
            return font;
        }();
        return manager;
    }
};

class TSyntheticAccentAtom : public TMathAccentAtom
{
public:
    using TMathAccentAtom::TMathAccentAtom;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override
    {
        // Layout builds the synthetic view for this atom instead of the ordinary accent view.
        return std::make_unique<TSyntheticAccentView>(this);
    }
};

class EqAtomsAccentFlattened : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(1500, 96); }
};

} // namespace

TEST_F(EqAtomsAccentFlattened, TheFlattenedFormServesOnlyBasesTallerThanItsBaseHeight)
{
    TEquationManager& manager = TSyntheticAccentView::SyntheticManager();
    ASSERT_TRUE(manager.IsInitialized());
    const int flatBaseHeight = layout.GetMathConst(manager, mcFlattenedAccentBaseHeight, msDisplayStyle,
                                                   msNormal, TMathSizeEx{1.0, sdEm});
    // This is 40 pixels, as the comment above the synthetic view works out for this font at these
    // layout settings.
    ASSERT_EQ(flatBaseHeight, 40);
    quint16 plain = 0;
    quint16 flat = 0;
    {
        TSyntheticAccentAtom probe(nullptr, Acute);
        probe.AddBase(Block(50, 1));
        LayOut(probe);
        plain = AccentView(probe).AccentDrawInfo()->GetGlyphId();
        // A one-pixel base gives the plain acute. CanShapeFlacGlyph writes the flattened glyph id
        // into flat and must report that one exists.
        ASSERT_TRUE(manager.CanShapeFlacGlyph(plain, flat));
    }
    // Heights 39, 40 and 41: only 41 takes the flattened form, so the comparison is strictly
    // greater than 40.
    for (const int height : {flatBaseHeight - 1, flatBaseHeight, flatBaseHeight + 1}) {
        SCOPED_TRACE(height);
        TSyntheticAccentAtom atom(nullptr, Acute);
        atom.AddBase(Block(50, height));
        LayOut(atom);
        EXPECT_EQ(AccentView(atom).AccentDrawInfo()->GetGlyphId(), height > flatBaseHeight ? flat : plain);
        // The next layout starts from the font's own accent again.
        atom.ReplaceBase(Block(50, 1));
        // Layout is redone with a low base through InitViewInfo and CalcLayout, to show that the
        // flattened glyph is not kept from the previous layout.
        atom.InitViewInfo(layout, TDrawInfoParams());
        atom.ViewInfo()->CalcLayout(layout, TWidthLimit());
        EXPECT_EQ(AccentView(atom).AccentDrawInfo()->GetGlyphId(), plain);
    }
}

namespace {

// One expected string per writer. A nullptr skips that writer's check.
struct EqAccentWriterCase
{
    const char* name;
    char32_t accent;
    TMathStretchType stretch;
    const char* native;
    const char* classic;
    const char* mathjax;
    const char* mathml;
    const char* officeMathml;
    const char* omml;
};

} // namespace

TEST(EqAtomsAccent, WritersGiveTheAccentCommandAndElement)
{
    // The no-stretch case adds \nostretch only in native LaTeX and stretchy="false" in MathML. The
    // braces use accent="false" on mover or munder. In OMML they become groupChr with a position
    // and vertical alignment, while other accents become acc.
    const EqAccentWriterCase cases[] = {
        {"hat", Hat, mstDefault, "\\hat{x}", "\\hat{x}", "\\hat{x}",
         "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\">^</mo></mover>",
         "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\">&#x302;</mo></mover>",
         "<m:acc><m:accPr><m:chr m:val=\"&#x302;\"/><m:ctrlPr>"},
        {"no stretch", Hat, mstNoStretch, "\\hat{x}\\nostretch", "\\hat{x}", "\\hat{x}",
         "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" stretchy=\"false\">^</mo></mover>", nullptr,
         nullptr},
        {"no accent", 0, mstDefault, "{x}", "{x}", "{x}",
         "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\"></mo></mover>", nullptr,
         "<m:acc><m:accPr><m:chr m:val=\"\"/><m:ctrlPr>"},
        {"over brace", OverBrace, mstDefault, "\\overbrace{x}", "\\overbrace{x}", "\\overbrace{x}",
         "<mover accent=\"false\"><mi>x</mi><mo accent=\"true\">&#x23DE;</mo></mover>", nullptr,
         "<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x23DE;\"/><m:pos m:val=\"top\"/><m:vertJc "
         "m:val=\"bot\"/>"},
        {"under brace", UnderBrace, mstDefault, "\\underbrace{x}", "\\underbrace{x}", "\\underbrace{x}",
         "<munder accentunder=\"false\"><mi>x</mi><mo accent=\"true\">&#x23DF;</mo></munder>", nullptr,
         "<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x23DF;\"/><m:pos m:val=\"bot\"/><m:vertJc "
         "m:val=\"top\"/>"},
    };
    for (const EqAccentWriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto atom = AccentOver(Letter(U'x'), c.accent, c.stretch);
        QStringList defines;
        QStringList packages;
        EXPECT_EQ(atom->ToLatex(false, lcmNative, defines, packages).toStdString(), c.native);
        EXPECT_EQ(atom->ToLatex(false, lcmClassic, defines, packages).toStdString(), c.classic);
        EXPECT_EQ(atom->ToLatex(false, lcmMathJax, defines, packages).toStdString(), c.mathjax);
        EXPECT_EQ(atom->ToMathML(false, false).toStdString(), c.mathml);
        if (c.officeMathml) {
            EXPECT_EQ(atom->ToMathML(false, true).toStdString(), c.officeMathml);
        }
        if (c.omml) {
            // The OMML text is checked only at its start and its closing tags.
            const QString omml = atom->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
            EXPECT_TRUE(omml.startsWith(QString::fromUtf8(c.omml))) << omml.toStdString();
            EXPECT_TRUE(omml.endsWith(atom->IsHorzBracket() ? QStringLiteral("</m:e></m:groupChr>")
                                                            : QStringLiteral("</m:e></m:acc>")))
                << omml.toStdString();
        }
        // The text output keeps only the base and drops the accent.
        EXPECT_EQ(atom->ToText(), QStringLiteral("x"));
    }
}

TEST(EqAtomsAccent, ABracketsScriptsAreWrittenAsLimits)
{
    auto atom = AccentOver(Letter(U'x'), OverBrace);
    atom->AddSuperscript(Letter(U'n'));
    atom->AddSubscript(Digit("2"));
    // The munderover children come in the order base, subscript, superscript.
    EXPECT_EQ(atom->ToMathML(false, false),
              QStringLiteral("<munderover><mover accent=\"false\"><mi>x</mi><mo accent=\"true\">&#x23DE;</mo>"
                             "</mover><mn>2</mn><mi>n</mi></munderover>"));
    // In OMML the upper limit wraps a lower limit, which wraps the group character.
    const QString omml = atom->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
    EXPECT_TRUE(omml.startsWith(QStringLiteral("<m:limUpp><m:limUppPr>"))) << omml.toStdString();
    EXPECT_TRUE(omml.contains(QStringLiteral("</m:limUppPr><m:e><m:limLow><m:e><m:groupChr>")))
        << omml.toStdString();
    EXPECT_TRUE(omml.contains(QStringLiteral("</m:groupChr></m:e><m:lim>"))) << omml.toStdString();
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:t>2</m:t></m:r></m:lim></m:limLow></m:e><m:lim><m:r>")))
        << omml.toStdString();
    EXPECT_TRUE(omml.endsWith(QStringLiteral("<m:t>n</m:t></m:r></m:lim></m:limUpp>"))) << omml.toStdString();

    // With only a subscript, just the lower-limit element is written.
    auto single = AccentOver(Letter(U'x'), UnderBrace);
    single->AddSubscript(Digit("2"));
    const QString under = single->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
    EXPECT_TRUE(under.startsWith(QStringLiteral("<m:limLow><m:limLowPr>"))) << under.toStdString();
    EXPECT_EQ(under.count(QStringLiteral("<m:limUpp>")), 0);

    // Other accents keep ordinary scripts.
    auto hat = AccentOver(Letter(U'x'), Hat);
    hat->AddSuperscript(Digit("2"));
    EXPECT_TRUE(hat->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22)
                    .startsWith(QStringLiteral("<m:sSup>")));
    EXPECT_TRUE(hat->ToMathML(false, false).startsWith(QStringLiteral("<msup><mover")));
}

TEST(EqAtomsAccent, StreamPropertiesAndCopyKeepAccentAndStretch)
{
    // Combining right arrow above with explicit stretching, plus a superscript, so the streamed
    // record also carries a script.
    auto atom = AccentOver(Letter(U'q'), 0x20D7, mstStretch);
    atom->AddSuperscript(Digit("3"));
    const QByteArray record = SpaceTestRecord(atom.get());
    // SizeOfAtom must predict exactly the number of bytes the record writes.
    EXPECT_EQ(SizeOfAtom(atom.get()), record.size());
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* copy = dynamic_cast<TMathAccentAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Accent(), char32_t(0x20D7));
    EXPECT_EQ(copy->Stretch(), mstStretch);
    ASSERT_NE(copy->Base(), nullptr);
    EXPECT_EQ(copy->ToText(), atom->ToText());

    TMathAccentAtom assigned;
    assigned.Assign(*atom);
    EXPECT_EQ(assigned.Accent(), char32_t(0x20D7));
    EXPECT_EQ(assigned.Stretch(), mstStretch);

    // Property 3 carries the accent as 4 bytes, and property 12 carries the stretch as 1 byte.
    EXPECT_TRUE(atom->CanSetAtomProperty(3));
    EXPECT_TRUE(atom->CanSetAtomProperty(12));
    QByteArray bytes;
    atom->GetAtomProperty(3, bytes);
    EXPECT_EQ(bytes.size(), 4);
    const quint32 arrow = 0x2192;
    atom->SetAtomProperty(3, WriteToBytes(&arrow, 4));
    EXPECT_EQ(atom->Accent(), char32_t(0x2192));
    // What the stream would refuse is never taken on.
    for (const quint32 bad : {quint32(0xD800), quint32(0x110000)}) {
        atom->SetAtomProperty(3, WriteToBytes(&bad, 4));
        EXPECT_EQ(atom->Accent(), char32_t(0x2192));
    }
    const quint8 noStretch = mstNoStretch;
    atom->SetAtomProperty(12, WriteToBytes(&noStretch, 1));
    EXPECT_EQ(atom->Stretch(), mstNoStretch);
    atom->GetAtomProperty(12, bytes);
    EXPECT_EQ(bytes, QByteArray(1, char(mstNoStretch)));
    // A byte that names no setting reads as the default.
    const quint8 odd = 7;
    atom->SetAtomProperty(12, WriteToBytes(&odd, 1));
    EXPECT_EQ(atom->Stretch(), mstDefault);
}

// The base is cramped; the scripts take the usual script styles.
TEST(EqAtomsAccent, TheBaseIsCrampedAndTheScriptsAreNot)
{
    auto atom = AccentOver(Letter(U'x'), Hat);
    atom->AddSuperscript(Digit("2"));
    for (const TMathStyle style : {msDisplayStyle, msTextStyleCramped, msScriptStyle}) {
        // SetParentStyle(false) makes the atom use its own style, and ResetStyle applies it before
        // the child styles are read.
        atom->SetParentStyle(false);
        atom->SetStyle(style);
        atom->ResetStyle();
        // The base is always cramped, which is the odd style value. The superscript goes from
        // display or text style to script style and keeps the parent's crampedness; from script
        // style it goes to scriptscript style.
        EXPECT_EQ(atom->GetChildStyle(*atom->Base()), TMathStyle(style | 1)) << style;
        EXPECT_EQ(atom->GetChildStyle(*atom->Superscript()),
                  style <= msTextStyleCramped ? (style & 1 ? msScriptStyleCramped : msScriptStyle)
                                              : msScriptScriptStyle)
            << style;
    }
}
