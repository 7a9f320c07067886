/*
 * Commands that inspect the equation engine's tables: the kind and ordinal of command names, the
 * LaTeX form and entity name of code points, how colour texts parse, and a census of table sizes.
 * Code points are written as U+hex, modes as native, classic or mathjax, and atom classes by their
 * enum names. ParseCodePoint, ParseMode and ParseAtomClass turn these texts into engine values, or
 * into nullopt when they do not match. Bad input returns 2 with a message on err at the first
 * argument that fails, after the results for earlier arguments have already been written.
 */
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathCommandRegistry.h"
#include "equation/foundations/MathEntities.h"
#include "tools/eqtool/Command.h"

#include <QSet>
#include <array>
#include <optional>

namespace {

// ParseAtomClass and the census both treat each name's position as its TMathAtomClass value, so
// the order here must follow the enum's order.
const std::array<const char*, 10> atomClassNames = {"macOrd",   "macOp",    "macBin",   "macRel",
                                                    "macOpen",  "macFence", "macClose", "macPunct",
                                                    "macInner", "macSpace"};

std::optional<char32_t> ParseCodePoint(const QString& text)
{
    // The prefix is matched case-insensitively, so "U+03B1" and "u+3b1" both give 0x3B1.
    if (!text.startsWith(QLatin1String("U+"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const uint code = text.mid(2).toUInt(&ok, 16);
    // Any remainder that is not hex is rejected, as is any value beyond 0x10FFFF, the last Unicode
    // code point.
    if (!ok || code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

std::optional<TLatexCompartibleMode> ParseMode(const QString& text)
{
    // An absent --mode gives a null string and defaults to native.
    if (text.isNull() || text == QLatin1String("native"))
        return lcmNative;
    if (text == QLatin1String("classic"))
        return lcmClassic;
    if (text == QLatin1String("mathjax"))
        return lcmMathJax;
    return std::nullopt;
}

std::optional<TMathAtomClass> ParseAtomClass(const QString& text)
{
    // Searches the ten names in order; matching is exact and case-sensitive.
    for (std::size_t index = 0; index < atomClassNames.size(); ++index)
        if (text == QLatin1String(atomClassNames[index]))
            return TMathAtomClass(index);
    return std::nullopt;
}

int RunLookup(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    for (const QString& name : arguments) {
        qint32 ordinal = 0;
        // FindMathFunction returns the kind and sets ordinal through its reference; ordinal starts
        // at 0 for each name.
        const TMathFunctionType type = FindMathFunction(name, ordinal);
        out << name << ' ' << MathFunctionTypeName(type) << ' ' << ordinal << '\n';
    }
    return 0;
}

int RunChar(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList codes = arguments;
    const QString className = TakeOption(codes, QStringLiteral("--class"));
    const auto mode = ParseMode(TakeOption(codes, QStringLiteral("--mode")));
    // The class is parsed only when --class was given; otherwise nullopt lets each character use
    // its own class.
    const auto atomClass = className.isNull() ? std::nullopt : ParseAtomClass(className);
    // Fails when the mode is unknown or when a class name was given that matches none of the ten
    // names.
    if (!mode || (!className.isNull() && !atomClass)) {
        err << "eqtool: --mode is native, classic or mathjax; --class a TMathAtomClass member\n";
        return 2;
    }
    QStringList packages;
    for (const QString& text : codes) {
        const auto code = ParseCodePoint(text);
        if (!code) {
            err << "eqtool: not a code point: " << text << '\n';
            return 2;
        }
        // An explicit --class overrides GetCharAtomClass for every code point.
        out << CharToLatex(*code, atomClass.value_or(GetCharAtomClass(*code)), *mode, packages) << '\n';
    }
    return 0;
}

int RunEntity(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList codes = arguments;
    const auto mode = ParseMode(TakeOption(codes, QStringLiteral("--mode")));
    if (!mode) {
        err << "eqtool: --mode is native, classic or mathjax\n";
        return 2;
    }
    QStringList packages;
    for (const QString& text : codes) {
        const auto code = ParseCodePoint(text);
        if (!code) {
            err << "eqtool: not a code point: " << text << '\n';
            return 2;
        }
        out << FindEntityName(*code, *mode, packages) << '\n';
    }
    return 0;
}

int RunColor(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    for (const QString& text : arguments) {
        TMathColor color = 0;
        // The checks run in order: text that does not parse, then the two special colours, then
        // any other value as hex digits after '#'.
        if (!LatexStrToColor(text, true, color))
            out << "invalid\n";
        else if (color == clMathDefault)
            out << "default\n";
        else if (color == clMathNone)
            out << "transparent\n";
        else
            out << '#' << ColorToHexDigits(color) << '\n';
    }
    return 0;
}

int RunCensus(const QStringList&, QTextStream& out, QTextStream&)
{
    out << "commands " << MathFunctionCount() << '\n';
    out << "macros " << MacroTable().size() << '\n';
    out << "ignored " << IgnoredFunctionTable().size() << '\n';
    std::array<int, atomClassNames.size()> perClass{};
    // Each record counts toward its class; AtomClass is used as an index, so it must lie below the
    // ten names.
    for (const TCharClassRecord& record : CharClassTable())
        ++perClass[record.AtomClass];
    out << "classes";
    // Only classes from macOp onward that have at least one character are printed, each as
    // name=count.
    for (std::size_t index = macOp; index < perClass.size(); ++index)
        if (perClass[index] > 0)
            out << ' ' << atomClassNames[index] << '=' << perClass[index];
    out << '\n';
    const auto operators = OperatorCharTable();
    // The operator characters go into a set, so a character that repeats in the table is counted
    // once.
    out << "operators " << QSet<char32_t>(operators.begin(), operators.end()).size() << '\n';
    out << "entities " << EntityTable().size() << '\n';
    out << "accents " << AccentTable().size() << '\n';
    out << "arrows " << StretchStackTable().size() << '\n';
    out << "colours latex=" << LatexColorTable().size() << " dvips=" << DvipsColorTable().size()
        << " html=" << HtmlColorTable().size() << '\n';
    return 0;
}

const Command tableCommands[] = {
    {"--lookup", "NAME...   kind and ordinal of each command name", 1, 1000, RunLookup},
    {"--char", "U+XXXX... [--class CLASS] [--mode native|classic|mathjax]   each character as LaTeX", 1, 1000,
     RunChar},
    {"--entity", "U+XXXX... [--mode native|classic|mathjax]   the entity name of each character", 1, 1000,
     RunEntity},
    {"--color", "TEXT...   each colour as #RRGGBB, default, transparent or invalid", 1, 1000, RunColor},
    {"--census", "  the sizes of the command registry and the tables", 0, 0, RunCensus},
};

} // namespace

std::span<const Command> TableCommands()
{
    return tableCommands;
}
