#include "equation/atoms/AtomList.h"
#include "equation/atoms/SqrtAtom.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/ParserLexemes.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Parses the text and returns either "no error" or the exception as "error code at position:
// message", so a table row can compare just a prefix of the outcome.
QString RadicalError(const QString& AText)
{
    try {
        TMathEquation::ParseLatexLine(AText);
        return QStringLiteral("no error");
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2: %3").arg(int(e.Code())).arg(e.Position()).arg(e.Message());
    }
}

// One row of the radical table: the input text, the expected degree and radicand texts, and the
// expected up and left shifts.
struct EqSyntaxRadicalCase
{
    const char* Text;
    // The degree's text, or null for none.
    const char* Degree;
    const char* Radicand;
    TTeXSize Up;
    TTeXSize Left;
};

TTeXSize Steps(int ASteps)
{
    return TTeXSize::GetSize(ASteps / 15.0, sdEm);
}

} // namespace

// The option of \sqrt gives the degree; the shift commands in it leave it and move the degree.
TEST(EqSyntaxRadicals, SqrtTakesItsDegreeAndShiftsFromTheOption)
{
    const EqSyntaxRadicalCase cases[] = {
        {"\\sqrt{x}", nullptr, "x", Steps(0), Steps(0)},
        {"\\sqrt[3]{x}", "3", "x", Steps(0), Steps(0)},
        {"\\sqrt[3]x", "3", "x", Steps(0), Steps(0)},
        {"\\sqrt[]{x}", nullptr, "x", Steps(0), Steps(0)},
        {"\\sqrt[\\uproot{3}\\leftroot{-2}]{x}", nullptr, "x", Steps(3), Steps(-2)},
        {"\\sqrt[\\uproot{2}n\\uproot{1}]{x}", "n", "x", Steps(3), Steps(0)},
        {"\\sqrt[\\leftroot{$A}{\\uprootex 2pt}k\\uproot{9}]{x}", "k", "x", TTeXSize::GetSize(2, sdPoint),
         Steps(10)},
        {"\\sqrt[n]{}", "n", "", Steps(0), Steps(0)},
        // The infix form builds the same radical.
        {"\\root 3\\of x", "3", "x", Steps(0), Steps(0)},
        {"\\root\\of x", nullptr, "x", Steps(0), Steps(0)},
        {"\\root 3\\of", "3", "", Steps(0), Steps(0)},
    };
    for (const EqSyntaxRadicalCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Each text must give exactly one atom, and that atom must be the radical.
        const auto list = TMathEquation::ParseLatexLine(QString::fromUtf8(c.Text));
        ASSERT_EQ(list->Count(), 1);
        auto* radical = dynamic_cast<TMathSqrtAtom*>(list->List().front().get());
        ASSERT_NE(radical, nullptr);
        // The radicand always exists, even as empty text for \sqrt[n]{} and for a bare \root 3\of.
        ASSERT_NE(radical->Value(), nullptr);
        EXPECT_EQ(radical->Value()->ToText(), QString::fromUtf8(c.Radicand));
        // A null Degree in the table means no degree atom at all rather than an empty one, so
        // \sqrt[]{x} and \root\of x must leave it null.
        if (c.Degree) {
            ASSERT_NE(radical->Degree(), nullptr);
            EXPECT_EQ(radical->Degree()->ToText(), QString::fromUtf8(c.Degree));
        } else {
            EXPECT_EQ(radical->Degree(), nullptr);
        }
        // Sizes are compared with IsEqual; on a failure the actual shift is printed as LaTeX.
        EXPECT_TRUE(radical->UpShift().IsEqual(c.Up)) << radical->UpShift().ToLatex().toStdString();
        EXPECT_TRUE(radical->LeftShift().IsEqual(c.Left)) << radical->LeftShift().ToLatex().toStdString();
    }
}

// Shift commands outside the option of a radical are refused when atoms are built; a step
// count that is no integer already while lexing.
TEST(EqSyntaxRadicals, ShiftsOutsideTheOptionAndNonIntegerStepsFail)
{
    // WhileLexing marks errors that TParserGroup::CheckSyntax also reports. The other errors pass
    // the syntax check and fail only when atoms are built.
    const struct
    {
        const char* Text;
        const char* Expected;
        bool WhileLexing;
    } cases[] = {
        {"\\uproot{2}",
         "error 24 at 1: Commands for root shifts (\\leftroot, \\uproot) can be used in \\sqrt command "
         "option "
         "only",
         false},
        {"x\\leftrootex 3pt", "error 24 at 2:", false},
        {"\\sqrt{\\leftroot{1}x}", "error 24 at 7:", false},
        {"\\uproot{x}", "error 22 at 9: Number required, but \"x\" found", true},
        {"\\sqrt[\\leftroot{1.5}]{x}", "error 22 at 17: Number required, but \"1.5\" found", true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        // Only a prefix of the message is compared, so the short rows check just the code and the
        // 1-based position: in x\leftrootex the command starts at character 2.
        EXPECT_TRUE(RadicalError(text).startsWith(QString::fromUtf8(c.Expected)))
            << c.Text << " gave " << RadicalError(text).toStdString();
        TParserGroup root(nullptr, 0);
        QString error;
        int position = 0;
        // A fresh root group with no owner checks the text; it returns true exactly when the error
        // is not found while lexing.
        EXPECT_EQ(root.CheckSyntax(text, 0, error, position), !c.WhileLexing) << c.Text;
    }
}

// What the native flavour writes parses back to the same radical.
TEST(EqSyntaxRadicals, NativeTextOfShiftedRadicalsParsesBack)
{
    // Each text is parsed, written natively and parsed again. Both radicals must have equal
    // shifts, and the second writing must repeat the first, so the native text is stable.
    for (const char* text : {"\\sqrt[\\uproot{3}\\leftroot{-2}n]{x}", "\\sqrt[\\uprootex{2pt}3]{x+1}"}) {
        SCOPED_TRACE(text);
        const auto first = TMathEquation::ParseLatexLine(QString::fromUtf8(text));
        QStringList defines;
        QStringList packages;
        const QString native = first->ToLatex(false, lcmNative, defines, packages);
        const auto second = TMathEquation::ParseLatexLine(native);
        auto* a = dynamic_cast<TMathSqrtAtom*>(first->List().front().get());
        auto* b = dynamic_cast<TMathSqrtAtom*>(second->List().front().get());
        ASSERT_NE(b, nullptr) << native.toStdString();
        EXPECT_TRUE(a->UpShift().IsEqual(b->UpShift())) << native.toStdString();
        EXPECT_TRUE(a->LeftShift().IsEqual(b->LeftShift())) << native.toStdString();
        EXPECT_EQ(second->ToLatex(false, lcmNative, defines, packages), native);
    }
}
