/*
 * Checks that bar, box and cancel commands build bar or boxed atoms with the right sides, and that
 * their native text parses back to itself. DescribeDecorated reduces a parse result to one
 * comparable string, parser errors included with their code and position. WrittenText goes through
 * TMathEquation's single-line reader and native writer. The round-trip test runs both helpers on
 * the written form as well as on the source.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/BarAtom.h"
#include "equation/atoms/BoxedAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"

#include <gtest/gtest.h>

namespace {

// The single atom of the text as "bar:over", "bar:under" or "box:<letters>", then its base's text.
QString DescribeDecorated(const QString& AText)
{
    // Parser errors are caught and turned into text, so an error case is just another expected
    // string in the table.
    try {
        const std::unique_ptr<TMathAtomList> list = TMathEquation::ParseLatexLine(AText);
        // A text that does not give exactly one atom is reported by its count, which is how
        // "\cancel[d]{x}" shows up as "4 atoms".
        if (list->Count() != 1)
            return QStringLiteral("%1 atoms").arg(list->Count());
        TMathAtom* atom = list->List().front().get();
        QString text;
        // Only bar and boxed atoms get a described form; any other single atom yields its tag
        // alone, so an unexpected kind is visible in the failure message.
        if (auto* bar = dynamic_cast<TMathBarAtom*>(atom))
            text = bar->BarType() == btOverbar ? QStringLiteral("bar:over") : QStringLiteral("bar:under");
        else if (auto* boxed = dynamic_cast<TMathBoxedAtom*>(atom))
            text = QStringLiteral("box:") + BoxedSidesToLetters(boxed->Sides());
        else
            return atom->GetAtomTag();
        return text + u' ' + atom->ToText();
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2: %3").arg(int(e.Code())).arg(e.Position()).arg(e.Message());
    }
}

// The native text the equation writes for AText.
QString WrittenText(const QString& AText)
{
    TMathEquation equation;
    QString error;
    int position = 0;
    // On failure the error message itself is returned, so a comparison against written text fails
    // with the message in view.
    if (!equation.FromLatexSingleline(AText, error, position))
        return error;
    return equation.AsLatex(lcmNative);
}

} // namespace

TEST(EqSyntaxDecorations, CommandsBuildBarsAndBoxes)
{
    // Box sides come back in one fixed letter order, whatever order or spacing the option used: "[
    // r l ]" gives "lr", and "lrtbvhdgacxop" comes back with p before o. Error positions are
    // 1-based at the bad letter: "\boxed[" is 7 characters, so q is at 8, and after "lr " it is at
    // 11. An uppercase L is refused.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\\overline{ab}", "bar:over ab"},
        {"\\underline{x}", "bar:under x"},
        {"\\boxed{x}", "box:lrtb x"},
        {"\\rect{x}", "box:lrtb x"},
        {"\\fbox{x}", "box:lrtb x"},
        {"\\boxed[lr]{x}", "box:lr x"},
        {"\\boxed[ r l ]{x}", "box:lr x"},
        {"\\boxed[]{x}", "box: x"},
        {"\\boxed[lrtbvhdgacxop]{x}", "box:lrtbvhdgacxpo x"},
        {"\\boxed[o]{x}", "box:o x"},
        {"\\boxed[p]{x}", "box:p x"},
        {"\\cancel{x}", "box:d x"},
        {"\\bcancel{x}", "box:g x"},
        {"\\xcancel{x}", "box:dg x"},
        {"\\phase{x}", "box:p x"},
        {"\\longdiv{x}", "box:o x"},
        {"\\boxed[q]{x}", "error 21 at 8: Unexpected symbol \"q\" in parameter"},
        {"\\boxed[lr q]{x}", "error 21 at 11: Unexpected symbol \"q\" in parameter"},
        {"\\fbox[L]{x}", "error 21 at 7: Unexpected symbol \"L\" in parameter"},
        // The cancel commands take no option: the bracket is their argument.
        {"\\cancel[d]{x}", "4 atoms"},
    };
    for (const auto& c : cases) {
        const QString got = DescribeDecorated(QString::fromUtf8(c.text));
        // startsWith lets an expected string stop short of the full description, before the base
        // text or the rest of a message.
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.expected))) << c.text << " gave " << got.toStdString();
    }
}

// The native text of every notation set parses back to the same set.
TEST(EqSyntaxDecorations, NativeTextsParseAgainToTheSameAtoms)
{
    for (const char* text :
         {"\\boxed[lrtbh]{x}", "\\boxed{x}", "\\boxed[lr]{x^2}", "\\boxed[]{x}", "\\cancel{x}",
          "\\boxed[ap]{\\overline{y}}", "\\underline{\\longdiv{12}}", "\\xcancel{a}_3"}) {
        SCOPED_TRACE(text);
        // The written form is compared with a second writing of itself and with the description of
        // the source, so both the text and the built atom must survive the trip.
        const QString written = WrittenText(QString::fromUtf8(text));
        EXPECT_EQ(WrittenText(written), written);
        EXPECT_EQ(DescribeDecorated(written), DescribeDecorated(QString::fromUtf8(text)));
    }
    EXPECT_EQ(WrittenText(QStringLiteral("\\boxed[lrtbh]{x}")), QStringLiteral("\\boxed[lrtbh]{x}"));
    // \rect and \phase have no native form of their own: they are written as \boxed with their
    // sides.
    EXPECT_EQ(WrittenText(QStringLiteral("\\rect{x}")), QStringLiteral("\\boxed{x}"));
    EXPECT_EQ(WrittenText(QStringLiteral("\\phase{x}")), QStringLiteral("\\boxed[p]{x}"));
}
