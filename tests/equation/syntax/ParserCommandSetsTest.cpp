#include "equation/atoms/AtomList.h"
#include "equation/atoms/SetAtom.h"
#include "equation/syntax/MathEquation.h"
#include "tests/equation/EqToolRunner.h"

#include <gtest/gtest.h>

namespace {

// Runs the equation tool with the text as LaTeX input and AForm as the output form, trimming
// surrounding white space from what it prints.
QString SetWritten(const QString& AText, const char* AForm)
{
    return RunEqTool({QStringLiteral("--latex"), AText, QStringLiteral("--out"), QString::fromLatin1(AForm)})
        .trimmed();
}

// A missing decoration shows as "-" so a table row can mark it absent; a present but empty one
// shows as its empty text.
QString TextOf(TMathAtom* AAtom)
{
    return AAtom ? AAtom->ToText() : QStringLiteral("-");
}

} // namespace

// The first argument of \overset and \underset is the decoration, the last one the base.
TEST(EqSyntaxSets, CommandsPutTheirArgumentsOverAndUnderTheBase)
{
    struct Case
    {
        const char* Text;
        const char* Over;
        const char* Base;
        const char* Under;
    };
    const Case cases[] = {
        {"\\overset{a}{b}", "a", "b", "-"},
        {"\\underset{a}{b}", "-", "b", "a"},
        {"\\underoverset{u}{o}{b}", "o", "b", "u"},
        {"\\buildrel def\\over =", "def", "=", "-"},
        // An empty decoration sets nothing; an empty base stays to be filled.
        {"\\underoverset{}{o}{}", "o", "", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto list = TMathEquation::ParseLatexLine(QString::fromUtf8(c.Text));
        ASSERT_EQ(list->Count(), 1);
        auto* set = dynamic_cast<TMathSetAtom*>(list->List()[0].get());
        ASSERT_NE(set, nullptr);
        // Base must exist in every row, even when its text is empty.
        ASSERT_NE(set->Base(), nullptr);
        EXPECT_EQ(TextOf(set->Over()).toStdString(), c.Over);
        EXPECT_EQ(TextOf(set->Base()).toStdString(), c.Base);
        EXPECT_EQ(TextOf(set->Under()).toStdString(), c.Under);
    }
}

// Natively the set keeps its own command; the classic flavours nest \overset in \underset,
// and that nested form reads back and writes as it was.
TEST(EqSyntaxSets, WrittenTextsInTheThreeFlavoursReadBack)
{
    struct Case
    {
        const char* Text;
        const char* Native;
        const char* Classic;
    };
    const Case cases[] = {
        {"\\overset{a}{b}", "\\overset{a}{b}", "\\overset{a}{b}"},
        {"\\underset{n\\to\\infty}{\\lim}", "\\underset{n \\rightarrow \\infty}{\\lim}",
         "\\underset{n \\rightarrow \\infty}{\\lim}"},
        {"\\underoverset{0}{1}{X}", "\\underoverset{0}{1}{X}", "\\underset{0}{\\overset{1}{X}}"},
        {"\\underset{0}{\\overset{1}{X}}", "\\underset{0}{\\overset{1}{X}}",
         "\\underset{0}{\\overset{1}{X}}"},
        {"a\\underoverset{u}{o}{=}b", "a \\underoverset{u}{o}{=} b", "{a \\underset{u}{\\overset{o}{=}} b}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(SetWritten(text, "written").toStdString(), c.Native);
        // The classic-body and mathjax outputs must agree. In both, a formula with several atoms
        // is wrapped in braces, as the last row shows.
        EXPECT_EQ(SetWritten(text, "classic-body").toStdString(), c.Classic);
        EXPECT_EQ(SetWritten(text, "mathjax").toStdString(), c.Classic);
        const QString classic = QString::fromUtf8(c.Classic);
        // Writing the classic text again must give it back unchanged, so the nested form is a
        // fixed point.
        EXPECT_EQ(SetWritten(classic, "classic-body").toStdString(), c.Classic);
    }
}
