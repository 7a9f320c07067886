#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"
#include "equation/syntax/MathEquation.h"
#include "tools/eqtool/PlainArgumentLists.h"

#include <gtest/gtest.h>

namespace {

// The stream data of the parsed text once plain argument lists give way to their items.
QByteArray ComparedStream(const char* AText)
{
    const std::unique_ptr<TMathAtomList> list = TMathEquation::ParseLatexLine(QString::fromUtf8(AText));
    UnwrapPlainArgumentLists(*list);
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    list->StoreData(writer);
    return stream.Memory();
}

} // namespace

// The round trip compares texts that differ only in an argument's group as one equation; a
// group in a row, or one carrying something of its own, stays a group.
TEST(EqSyntaxRoundtripComparison, PlainArgumentListsGiveWayToTheirItems)
{
    const struct
    {
        const char* First;
        const char* Second;
        bool Same;
    } cases[] = {
        {"x^2", "x^{2}", true},
        {"x_a^b", "x_{a}^{b}", true},
        {"\\sqrt[3]{a}", "\\sqrt[{3}]{a}", true},
        {"\\frac a b", "\\frac{a}{b}", true},
        // A list's own scripts are argument slots too.
        {"{a}^n", "{a}^{n}", true},
        // Nested arguments: each plain list gives way.
        {"x^{\\frac{a}{b}}", "x^{\\frac{{a}}{{b}}}", true},
        {"a{+}b", "a+b", false},
        {"{x}", "x", false},
        {"x^{{2}}", "x^{2}", false},
        {"x^{\\alignleft 2}", "x^{2}", false},
        {"x^{2}", "x^{2+1}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComparedStream(c.First) == ComparedStream(c.Second), c.Same)
            << c.First << " / " << c.Second;
}
