/*
 * Maps between operator codes and the text of function names. A table indexed by TMathOperator
 * gives each display name, and recognition searches that table and then a list of two-word names.
 * Recognition first matches single-word names exactly. It then accepts a two-word name with any
 * run of space characters between its words, so "lim sup" typed with a plain space still finds the
 * operator whose display name holds a no-break space.
 */
#include "equation/atoms/FunctionAtoms.h"

#include "equation/atoms/AtomFactory.h"

#include <array>
#include <iterator>

namespace {

// Indexed by TMathOperator; the two-word names hold a no-break space.
const char16_t* const functionDisplayNames[] = {
    u"",
    u"arccos",
    u"arcsin",
    u"arctan",
    u"arg",
    u"arg\u00A0min",
    u"arg\u00A0max",
    u"cos",
    u"cosh",
    u"cot",
    u"coth",
    u"csc",
    u"deg",
    u"det",
    u"dim",
    u"exp",
    u"gcd",
    u"hom",
    u"inf",
    u"ker",
    u"lg",
    u"lim",
    u"lim\u00A0inf",
    u"lim\u00A0sup",
    u"inj\u00A0lim",
    u"proj\u00A0lim",
    u"ln",
    u"log",
    u"max",
    u"min",
    u"Pr",
    u"sec",
    u"sin",
    u"sinh",
    u"sup",
    u"tan",
    u"tanh",
    u"tg",
    u"ctg",
    u"sh",
    u"ch",
    u"th",
    u"cth",
    u"cosec",
    u"arctg",
    u"arcctg",
    u"cotg",
};
// The table must cover every code up to moCotg, so indexing by any of them stays inside it.
static_assert(std::size(functionDisplayNames) == moCotg + 1);

// A two-word operator split into its words, so a name can match with any spacing between them.
struct TFunctionTwoWordName
{
    const char* First;
    const char* Last;
    TMathOperator Operator;
};
constexpr std::array<TFunctionTwoWordName, 6> functionTwoWordNames{{
    {"arg", "min", moArgMin},
    {"arg", "max", moArgMax},
    {"lim", "inf", moLimInf},
    {"lim", "sup", moLimSup},
    {"inj", "lim", moInjLim},
    {"proj", "lim", moProjLim},
}};

bool FunctionTwoWordName(const QString& AName, const TFunctionTwoWordName& AEntry)
{
    const QLatin1StringView first(AEntry.First);
    const QLatin1StringView last(AEntry.Last);
    // At least one character must lie between the words: "limsup" (6 = 3 + 3) fails here, while
    // "lim sup" passes.
    if (AName.size() <= first.size() + last.size() || !AName.startsWith(first) || !AName.endsWith(last))
        return false;
    // Every character between the two words must be a space character.
    for (qsizetype i = first.size(); i < AName.size() - last.size(); ++i) {
        // Spaces and invisible spaces may stand between the two words.
        if (!IsSpaceWideChar(AName[i]))
            return false;
    }
    return true;
}

} // namespace

QString MathOperatorDisplayName(TMathOperator AOperator)
{
    // A code past the table gives an empty name.
    if (AOperator >= std::size(functionDisplayNames))
        return {};
    return QString::fromUtf16(functionDisplayNames[AOperator]);
}

TMathOperator RecogniseMathOperatorName(const QString& AName)
{
    // The scan skips moUserDefined and any name holding a no-break space; the second loop matches
    // those names whatever spacing they use.
    for (int value = moUserDefined + 1; value < int(std::size(functionDisplayNames)); ++value) {
        const QString name = QString::fromUtf16(functionDisplayNames[value]);
        if (!name.contains(QChar(0x00A0)) && name == AName)
            return TMathOperator(value);
    }
    for (const TFunctionTwoWordName& entry : functionTwoWordNames) {
        if (FunctionTwoWordName(AName, entry))
            return entry.Operator;
    }
    // Text that matches nothing stays a user name.
    return moUserDefined;
}
