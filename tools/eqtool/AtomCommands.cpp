/*
 * Provides eqtool's atom commands. --demo builds a named tree in code and --atoms loads one
 * optional-atom record from a file, and both hand the tree to WriteAtomOutput. The --out flag is
 * taken out first, so the one argument left must be the demo name or the path; a bad form or any
 * extra argument prints a usage line and gives 2. Demo output stores the atom's own data, while
 * file output stores the whole record.
 */
#include "tools/eqtool/Command.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "tools/eqtool/AtomDemos.h"
#include "tools/eqtool/AtomOutputs.h"

#include <QFile>

namespace {

// The reader's errors name their code, as the program's messages do.
int WriteMathReadError(const EMathReadException& AError, QTextStream& err)
{
    err << "error " << int(AError.Code()) << ": " << AError.Message() << '\n';
    return 1;
}

// --demo NAME --out FORM: a small tree built in code; store gives the atom's data.
int RunDemo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString form = TakeOption(rest, QStringLiteral("--out"));
    if (rest.size() != 1 || !AtomDemoNames().contains(rest.first()) || !AtomOutputForms().contains(form)) {
        err << "eqtool: --demo takes " << AtomDemoNames().join(u'|') << " --out "
            << AtomOutputForms().join(u'|') << '\n';
        return 2;
    }
    const TMathAtomPtr atom = BuildAtomDemo(rest.first());
    if (!atom) {
        err << "eqtool: the demo \"" << rest.first() << "\" needs atom kinds that are not registered\n";
        return 1;
    }
    return WriteAtomOutput(*atom, form, TAtomStoreScope::Data, out, err);
}

// --atoms FILE --out FORM: one optional-atom record read from a file; store gives the record.
int RunAtoms(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString form = TakeOption(rest, QStringLiteral("--out"));
    if (rest.size() != 1 || !AtomOutputForms().contains(form)) {
        err << "eqtool: --atoms FILE --out " << AtomOutputForms().join(u'|') << '\n';
        return 2;
    }
    QFile file(rest.first());
    if (!file.open(QIODevice::ReadOnly)) {
        err << "eqtool: cannot read \"" << rest.first() << "\"\n";
        return 1;
    }
    // The whole file is read into memory, so the reader works on exactly the file's bytes.
    delphi::TMemoryStream stream(file.readAll());
    TValueReader reader(stream);
    TMathAtomPtr atom;
    // Only read errors are turned into the coded message here; anything else thrown passes up to
    // the caller.
    try {
        atom = LoadAtom(reader);
    } catch (const EMathReadException& e) {
        return WriteMathReadError(e, err);
    }
    // A null result is reported as an absent atom and gives 1, so it never reaches the writers.
    if (!atom) {
        err << "eqtool: \"" << rest.first() << "\" holds an absent atom\n";
        return 1;
    }
    return WriteAtomOutput(*atom, form, TAtomStoreScope::Record, out, err);
}

// The bounds 1 to 3 cover the positional argument plus --out and its value; the run functions then
// demand exactly one positional once --out is removed.
constexpr Command kAtomCommands[] = {
    {"--demo",
     "NAME --out FORM (NAME: base, red-x, x-squared, scripts, prescripts, spaces, placeholder, number-12, "
     "left-right, sum-limits, choice, forced-break, huge-rule)",
     1, 3, RunDemo},
    {"--atoms",
     "FILE --out FORM (FORM: native, classic, mathjax, mathml, mathml-office, omml, text, store, layout, "
     "lines, "
     "svg, png; png goes to standard output)",
     1, 3, RunAtoms},
};

} // namespace

std::span<const Command> AtomCommands()
{
    return kAtomCommands;
}
