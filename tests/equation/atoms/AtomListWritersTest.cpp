/*
 * Checks how a list atom, a row of child atoms, is written as native LaTeX, MathML, OMML and plain
 * text. Small helpers build the rows: tokens from the shared fixture, variants that give a token
 * its own colour or a "2" superscript, and ListItems, which packs the items into the vector ListOf
 * takes. Each test runs a table of cases through one writer, compares the whole output string, and
 * tags any failure with the case name. The tables pin down when the row gets braces or an mrow,
 * where colour changes open and close, and how plain items merge into OMML runs.
 */
#include "equation/atoms/AtomList.h"

#include "tests/equation/atoms/ListTestKinds.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using EqAtomsAtomListWriters = ListTestKindsFixture;

// The colour the red helper gives a token; the expected strings show every writer naming it red.
constexpr TMathColor ListTestRed = 0x0000FF;

std::unique_ptr<TListTestToken> RedListToken(const QString& AText)
{
    auto token = ListToken(AText);
    // The parent-colour flag is cleared before the colour is set, so the token writes its own
    // colour rather than the row's.
    token->SetParentColor(false);
    token->SetColor(ListTestRed);
    return token;
}

std::unique_ptr<TListTestToken> SquaredListToken(const QString& AText)
{
    auto token = ListToken(AText);
    token->AddSuperscript(ListToken("2"));
    return token;
}

std::unique_ptr<TMathAtomList> ListRow(std::vector<TMathAtomPtr> AAtoms)
{
    return ListOf(std::move(AAtoms));
}

// The fold expression pushes the arguments in order, so items keep the order they were passed in.
// An initializer list could not be used, because move-only pointers cannot be moved out of it.
template <class... T> std::vector<TMathAtomPtr> ListItems(std::unique_ptr<T>... AAtoms)
{
    std::vector<TMathAtomPtr> atoms;
    (atoms.push_back(std::move(AAtoms)), ...);
    return atoms;
}

// Defines and packages are gathered into throwaway lists because only the returned text is
// compared.
QString ListNativeLatex(TMathAtom& AAtom, bool ANeedGroupBraces)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(ANeedGroupBraces, lcmNative, defines, packages);
}

TEST_F(EqAtomsAtomListWriters, LatexBracesTheRowOnce)
{
    struct TCase
    {
        const char* Name;
        std::unique_ptr<TMathAtomList> List;
        const char* Unbraced;
        const char* Braced;
    };
    // The nested row gets its superscript before the table is built, because it is moved into the
    // table and cannot be reached afterwards.
    auto nested = ListRow(ListItems(ListToken("b"), ListToken("c")));
    nested->AddSuperscript(ListToken("2"));
    // A row holding one plain or one coloured item is braced only when asked, as in "x" against
    // "{x}". An empty row, a scripted item and several items are braced either way, so the braces
    // are never doubled. Colour runs along the row: b switches to red and c switches back with
    // \color{default}.
    TCase cases[] = {
        {"empty", ListRow({}), "{}", "{}"},
        {"one plain item", ListRow(ListItems(ListToken("x"))), "x", "{x}"},
        {"one scripted item", ListRow(ListItems(SquaredListToken("x"))), "{x^2}", "{x^2}"},
        {"three items", ListRow(ListItems(ListToken("a"), ListToken("+"), ListToken("b"))), "{a + b}",
         "{a + b}"},
        {"nested list", ListRow(ListItems(ListToken("a"), std::move(nested))), "{a {b c}^2}", "{a {b c}^2}"},
        {"one red item", ListRow(ListItems(RedListToken("x"))), "\\color{red} x", "{\\color{red} x}"},
        {"changes run along the row", ListRow(ListItems(ListToken("a"), RedListToken("b"), ListToken("c"))),
         "{a \\color{red} b \\color{default} c}", "{a \\color{red} b \\color{default} c}"},
    };
    // Each case is written twice, once without and once with the request for group braces.
    for (TCase& c : cases) {
        EXPECT_EQ(ListNativeLatex(*c.List, false), c.Unbraced) << c.Name;
        EXPECT_EQ(ListNativeLatex(*c.List, true), c.Braced) << c.Name;
    }
}

TEST_F(EqAtomsAtomListWriters, MathMLGroupsOnlyWhereAsked)
{
    struct TCase
    {
        const char* Name;
        std::unique_ptr<TMathAtomList> List;
        const char* Plain;
        const char* Grouped;
    };
    // An empty row writes nothing plainly, but an empty mrow when grouped. A single item is its
    // own element with no mrow either way, and two or more items always get exactly one mrow. The
    // last case shows an outer row passing the grouping request on to its only item, an empty row.
    TCase cases[] = {
        {"empty", ListRow({}), "", "<mrow></mrow>"},
        {"one item", ListRow(ListItems(ListToken("x"))), "<mi>x</mi>", "<mi>x</mi>"},
        {"two items", ListRow(ListItems(ListToken("a"), ListToken("b"))), "<mrow><mi>a</mi><mi>b</mi></mrow>",
         "<mrow><mi>a</mi><mi>b</mi></mrow>"},
        {"styles close where the property returns",
         ListRow(ListItems(ListToken("a"), RedListToken("b"), ListToken("c"))),
         "<mrow><mi>a</mi><mstyle mathcolor=\"red\"><mi>b</mi></mstyle><mi>c</mi></mrow>",
         "<mrow><mi>a</mi><mstyle mathcolor=\"red\"><mi>b</mi></mstyle><mi>c</mi></mrow>"},
        {"one styled item", ListRow(ListItems(RedListToken("x"))),
         "<mstyle mathcolor=\"red\"><mi>x</mi></mstyle>", "<mstyle mathcolor=\"red\"><mi>x</mi></mstyle>"},
        {"a group passes to the only item", ListRow(ListItems(ListRow({}))), "", "<mrow></mrow>"},
    };
    for (TCase& c : cases) {
        EXPECT_EQ(c.List->ToMathML(false, false), c.Plain) << c.Name;
        EXPECT_EQ(c.List->ToMathML(true, false), c.Grouped) << c.Name;
    }
}

TEST_F(EqAtomsAtomListWriters, MathMLPutsTheListsLinkOnTheRowOrLendsItToTheItem)
{
    // An empty row with a link still writes an mrow, because the href needs an element to carry
    // it.
    auto empty = ListRow({});
    empty->SetHyperlink(QStringLiteral("#u"));
    EXPECT_EQ(empty->ToMathML(false, false), "<mrow href=\"#u\"></mrow>");

    auto two = ListRow(ListItems(ListToken("a"), ListToken("b")));
    two->SetHyperlink(QStringLiteral("#u"));
    EXPECT_EQ(two->ToMathML(false, false), "<mrow href=\"#u\"><mi>a</mi><mi>b</mi></mrow>");

    // With a single item the row writes no mrow and puts its link on the item's element. The
    // checks below show that the item's own properties and hyperlink stay empty, so the link is
    // lent only while writing.
    auto lent = ListRow(ListItems(ListToken("x")));
    lent->SetHyperlink(QStringLiteral("#u"));
    EXPECT_EQ(lent->ToMathML(false, false), "<mi href=\"#u\">x</mi>");
    EXPECT_TRUE(lent->List()[0]->Properties().IsEmpty());
    EXPECT_TRUE(lent->List()[0]->Hyperlink().isEmpty());

    // When the only item has a link of its own, the row keeps its mrow for its own link, so the
    // two hrefs are nested, not merged.
    auto own = ListToken("x");
    own->SetHyperlink(QStringLiteral("#v"));
    auto wrapped = ListRow(ListItems(std::move(own)));
    wrapped->SetHyperlink(QStringLiteral("#u"));
    EXPECT_EQ(wrapped->ToMathML(false, false), "<mrow href=\"#u\"><mi href=\"#v\">x</mi></mrow>");
}

QStringList ListOmmlRunTexts(const QString& AOmml)
{
    // Collects the text of each m:t element in order; the pattern stops at the first '<', which is
    // enough for the single letters used here.
    static const QRegularExpression text(QStringLiteral("<m:t[^>]*>([^<]*)</m:t>"));
    QStringList texts;
    for (const QRegularExpressionMatch& match : text.globalMatch(AOmml))
        texts << match.captured(1);
    return texts;
}

TEST_F(EqAtomsAtomListWriters, OmmlMergesPlainItemsIntoRuns)
{
    // Clearing PlainRun makes x a run of its own, and LineBreak on c makes c start a new run.
    auto boxed = ListToken("x");
    boxed->PlainRun = false;
    auto broken = ListToken("c");
    broken->LineBreak = true;
    struct TCase
    {
        const char* Name;
        std::unique_ptr<TMathAtomList> List;
        QStringList Runs;
    };
    // Plain neighbours merge, so a then b gives "ab". A colour change, an item of its own, or a
    // forced break ends the run. An empty token adds no run at all.
    TCase cases[] = {
        {"empty", ListRow({}), {}},
        {"same properties", ListRow(ListItems(ListToken("a"), ListToken("b"))), {"ab"}},
        {"a colour change",
         ListRow(ListItems(ListToken("a"), RedListToken("b"), ListToken("c"))),
         {"a", "b", "c"}},
        {"an item of its own",
         ListRow(ListItems(ListToken("a"), std::move(boxed), ListToken("b"))),
         {"a", "x", "b"}},
        {"a forced break",
         ListRow(ListItems(ListToken("a"), ListToken("b"), std::move(broken))),
         {"ab", "c"}},
        {"no empty run", ListRow(ListItems(ListToken(""), ListToken("a"))), {"a"}},
    };
    for (TCase& c : cases) {
        const QString omml = c.List->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
        EXPECT_EQ(ListOmmlRunTexts(omml), c.Runs) << c.Name;
        // Counting <m:r> against the expected runs also catches runs that carry no m:t text.
        EXPECT_EQ(omml.count(QStringLiteral("<m:r>")), c.Runs.size()) << c.Name;
    }

    // A space token merges into the run, and that run's text is marked xml:space="preserve" so the
    // space survives.
    auto spaced = ListRow(ListItems(ListToken("a"), ListToken(" "), ListToken("b")));
    EXPECT_TRUE(
        spaced->ToOMML(nullptr, false, true, {}, 22).contains("<m:t xml:space=\"preserve\">a b</m:t>"));
}

TEST_F(EqAtomsAtomListWriters, TextJoinsTheItemsWithTheirScripts)
{
    // The inner row's subscript follows its items and a's superscript follows a, giving "a2bci";
    // plain text writes the scripts with no markers.
    auto inner = ListRow(ListItems(ListToken("b"), ListToken("c")));
    inner->AddSubscript(ListToken("i"));
    auto list = ListRow(ListItems(SquaredListToken("a"), std::move(inner)));
    EXPECT_EQ(list->ToText(), "a2bci");
    EXPECT_EQ(ListRow({})->ToText(), "");
}

} // namespace
