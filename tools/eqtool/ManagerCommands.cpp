/*
 * Commands that query the equation manager: the face a named font resolves to, the pixels per em
 * of the chosen font at three style and size pairs, and lengths in TeX units converted to pixels.
 * Each Run function writes its result to out and any problem to err. It returns 0 on success, 1
 * when no usable manager is available, or 2 for a length it cannot read. Font, size and DPI come
 * from the shared FontOptions, which main takes from the command line before any command runs.
 */
#include "tools/eqtool/Command.h"

#include "equation/foundations/EquationManagerRegistry.h"
#include "equation/foundations/MathLatexTexts.h"
#include "tools/eqtool/FontOptions.h"

#include <QRegularExpression>

namespace {

int RunResolve(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TEquationManager* manager = GetEquationManager(arguments.first());
    // An uninitialized manager has no face to report, so this exits with 1 and a message instead.
    if (!manager->IsInitialized()) {
        err << "eqtool: no math font is installed\n";
        return 1;
    }
    out << manager->FaceName() << '\n';
    return 0;
}

int RunMetrics(const QStringList&, QTextStream& out, QTextStream& err)
{
    TEquationManager* manager = OptionManager(err);
    if (!manager)
        return 1;
    const auto& options = FontOptions();
    // Every call passes the last argument empty, so only the style and size differ between the
    // three figures.
    auto ppem = [&](TMathStyle AStyle, TMathSize ASize) {
        return manager->GetPixelsPerEm(options.PixelsPerInch, options.FontsizeDouble, AStyle, ASize, {});
    };
    out << "em=" << ppem(msTextStyle, msNormal) << " large1=" << ppem(msTextStyle, msLarge1)
        << " script=" << ppem(msScriptStyle, msNormal) << '\n';
    return 0;
}

int RunLength(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Group 1 is a signed decimal such as 72.27, .5 or 3., and group 2 is the lowercase unit, so
    // "18mu" gives "18" and "mu".
    static const QRegularExpression lengthPattern(
        QStringLiteral("^([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+))([a-z]+)$"));
    QStringList pixels;
    TEquationManager* manager = nullptr;
    for (const QString& argument : arguments) {
        const auto match = lengthPattern.match(argument);
        // Steps through the size dimensions from sdPoint to sdPixel until one's LaTeX name equals
        // the unit; running past sdPixel means the unit is unknown.
        int dimension = sdPoint;
        while (match.hasMatch() && dimension <= sdPixel &&
               SizeDimensionToLatex(TSizeDimension(dimension)) != match.captured(2))
            ++dimension;
        if (!match.hasMatch() || dimension > sdPixel) {
            err << "eqtool: \"" << argument << "\" is no length (a number and pt, in, mu, ...)\n";
            return 2;
        }
        // The manager is fetched once, after the first argument parses, so a malformed length
        // gives 2 even when no usable font exists.
        if (!manager && !(manager = OptionManager(err)))
            return 1;
        const auto& options = FontOptions();
        pixels << QString::number(manager->GetSize(match.captured(1).toDouble(), TSizeDimension(dimension),
                                                   options.PixelsPerInch, options.FontsizeDouble, msTextStyle,
                                                   msNormal, {}));
    }
    // The pixel sizes go out on one line, separated by spaces, in argument order.
    out << pixels.join(u' ') << '\n';
    return 0;
}

const Command kManagerCommands[] = {
    {"--resolve", "NAME (the face the font manager of NAME uses)", 1, 1, RunResolve},
    {"--metrics", "(pixels per em of --font at --size and --dpi: normal, large1, script)", 0, 0, RunMetrics},
    {"--length", "LEN... (lengths such as 1in, 72.27pt, 18mu in pixels at --size and --dpi)", 1, 1000,
     RunLength},
};

} // namespace

std::span<const Command> ManagerCommands()
{
    return kManagerCommands;
}
