#include "equation/foundations/AtomMathMLWriter.h"

#include "tests/equation/foundations/TestWriterAtoms.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The writer names these red and blue, so the low byte holds red.
constexpr TMathColor MathMLTestRed = 0x0000FF;
constexpr TMathColor MathMLTestBlue = 0xFF0000;

struct TMathMLFrameCase
{
    const char* Name;
    std::function<TMathAtomPtr()> Make;
    const char* Expected;
};

// With limits over, a subscript and superscript become under and over elements.
TMathAtomPtr OverLimits(TMathAtomPtr AAtom)
{
    AAtom->SetLimits(mlpOver);
    return AAtom;
}

TEST(EqFoundationsAtomMathMLWriter, FrameAroundTheBody)
{
    const TMathMLFrameCase cases[] = {
        {"both scripts", [] { return TMathAtomPtr(TokenWithScripts("x", "i", "2")); },
         "<msubsup><mi>x</mi><mi>i</mi><mi>2</mi></msubsup>"},
        {"superscript", [] { return TMathAtomPtr(TokenWithScripts("x", {}, "2")); },
         "<msup><mi>x</mi><mi>2</mi></msup>"},
        {"limits over both scripts", [] { return OverLimits(TokenWithScripts("x", "i", "n")); },
         "<munderover><mi>x</mi><mi>i</mi><mi>n</mi></munderover>"},
        {"limits over a subscript", [] { return OverLimits(TokenWithScripts("x", "i", {})); },
         "<munder><mi>x</mi><mi>i</mi></munder>"},
        {"pre-scripts fill free slots", [] { return TMathAtomPtr(TokenWithScripts("x", {}, "2", "a")); },
         "<mmultiscripts><mi>x</mi><none/><mi>2</mi><mprescripts/><mi>a</mi><none/></mmultiscripts>"},
        {"limits over with pre-scripts", [] { return OverLimits(TokenWithScripts("x", {}, "n", {}, "b")); },
         "<mmultiscripts><mover><mi>x</mi><mi>n</mi></mover><none/><none/><mprescripts/><none/><mi>b</mi>"
         "</mmultiscripts>"},
        {"hyperlink on the script element",
         [] {
             TMathAtomPtr atom = TokenWithScripts("x", "i", {});
             // An & in the link is escaped as &amp;. With scripts the href sits on the script
             // element, and without them it sits on the body element.
             atom->SetHyperlink(QStringLiteral("a&b"));
             return atom;
         },
         "<msub href=\"a&amp;b\"><mi>x</mi><mi>i</mi></msub>"},
        {"hyperlink without scripts goes to the body",
         [] {
             TMathAtomPtr atom = Token(QStringLiteral("x"));
             atom->SetHyperlink(QStringLiteral("u"));
             return atom;
         },
         "<mi href=\"u\">x</mi>"},
        {"text tooltip and status line",
         [] {
             TMathAtomPtr atom = Token(QStringLiteral("x"));
             // Tooltip text is escaped, and the status line maction wraps the tooltip maction.
             atom->SetTooltip(QStringLiteral("t<"));
             atom->SetStatusLine(QStringLiteral("s"));
             return atom;
         },
         "<maction actiontype=\"statusline\"><maction actiontype=\"tooltip\"><mi>x</mi><mtext>t&lt;</mtext>"
         "</maction><mtext>s</mtext></maction>"},
        {"equation tooltip in its own style",
         [] {
             TMathAtomPtr atom = Token(QStringLiteral("x"));
             TMathAtomPtr tip = Token(QStringLiteral("y"));
             // A tooltip equation carries its own colour in an mstyle inside the maction.
             tip->SetParentColor(false);
             tip->SetColor(MathMLTestRed);
             atom->AddTooltipMath(std::move(tip));
             return atom;
         },
         "<maction actiontype=\"tooltip\"><mi>x</mi><mstyle mathcolor=\"red\"><mi>y</mi></mstyle></maction>"},
    };
    for (const TMathMLFrameCase& c : cases)
        EXPECT_EQ(c.Make()->ToMathML(false, false), QString::fromUtf8(c.Expected)) << c.Name;
}

TEST(EqFoundationsAtomMathMLWriter, StyledAtomClosesWhatItOpens)
{
    // A null atom writes nothing.
    EXPECT_EQ(AtomToMathMLStyled(nullptr, true, false), QString());
    TMathAtomPtr atom = TokenWithScripts("x", {}, "2");
    atom->SetParentBackground(false);
    atom->SetBackground(MathMLTestBlue);
    atom->SetParentStyle(false);
    atom->SetStyle(msScriptStyle);
    // The style element wraps the background element, and script style gives displaystyle false
    // with scriptlevel 1.
    EXPECT_EQ(AtomToMathMLStyled(atom.get(), true, false),
              QStringLiteral(
                  "<mstyle displaystyle=\"false\" scriptlevel=\"1\">"
                  "<mstyle mathbackground=\"blue\"><msup><mi>x</mi><mi>2</mi></msup></mstyle></mstyle>"));
}

// Prepare may set the atom, the state and the open-element map; OpenAfter lists the keys left in
// the map, in std::map key order.
struct TMStyleCase
{
    const char* Name;
    std::function<void(TMathAtom&, TMathProperties&, std::map<TMathPropertiesType, QString>&)> Prepare;
    const char* Expected;
    std::vector<TMathPropertiesType> OpenAfter;
};

TEST(EqFoundationsAtomMathMLWriter, MStyleBookkeeping)
{
    const QString size = QStringLiteral("<mstyle mathsize=\"S\">");
    const QString style = QStringLiteral("<mstyle Y>");
    const QString back = QStringLiteral("<mstyle B>");
    const auto ownRed = [](TMathAtom& A) {
        A.SetParentColor(false);
        A.SetColor(MathMLTestRed);
    };
    const TMStyleCase cases[] = {
        {"an own colour opens an element",
         [&](TMathAtom& A, TMathProperties&, auto&) { ownRed(A); },
         "<mstyle mathcolor=\"red\">",
         {mptColor}},
        {"a colour change inside an open size element closes both and reopens the size first",
         [&](TMathAtom& A, TMathProperties& S, auto& O) {
             // A colour change with size and colour open closes both, then reopens size before
             // writing the new colour.
             ownRed(A);
             S.ParentColor = false;
             S.Color = MathMLTestBlue;
             O[mptSize] = size;
             O[mptColor] = QStringLiteral("<mstyle mathcolor=\"blue\">");
         },
         "</mstyle></mstyle><mstyle mathsize=\"S\"><mstyle mathcolor=\"red\">",
         {mptSize, mptColor}},
        {"inheriting again reopens the rest in key order",
         [&](TMathAtom&, TMathProperties& S, auto& O) {
             // The state has a size while the atom inherits one, so all three elements close,
             // style and background reopen, and size stays closed.
             S.DefaultSize = false;
             S.AtomSize = msLarge1;
             O[mptBackground] = back;
             O[mptSize] = size;
             O[mptStyle] = style;
         },
         "</mstyle></mstyle></mstyle><mstyle Y><mstyle B>",
         {mptStyle, mptBackground}},
        {"an unchanged property keeps its element",
         [&](TMathAtom& A, TMathProperties& S, auto& O) {
             // The same colour already open writes nothing and keeps its element.
             ownRed(A);
             S.ParentColor = false;
             S.Color = MathMLTestRed;
             O[mptColor] = QStringLiteral("<mstyle mathcolor=\"red\">");
         },
         "",
         {mptColor}},
    };
    for (const TMStyleCase& c : cases) {
        TMathAtomPtr atom = Token(QStringLiteral("x"));
        TMathProperties state = TMathProperties::Default();
        std::map<TMathPropertiesType, QString> open;
        c.Prepare(*atom, state, open);
        EXPECT_EQ(atom->GetMathMLPropertyChanges(state, open), QString::fromUtf8(c.Expected)) << c.Name;
        // Keys come out in std::map order, the order of the property type values, so OpenAfter
        // must follow that order.
        std::vector<TMathPropertiesType> keys;
        for (const auto& entry : open)
            keys.push_back(entry.first);
        EXPECT_EQ(keys, c.OpenAfter) << c.Name;
    }
}

} // namespace
