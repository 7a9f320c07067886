/*
 * Builds an equation, either empty or loaded from a native stream file, and hands it with the
 * remaining arguments to ActOnEquation. ActOnEquation either writes one output form or runs one
 * native action. Leftover, conflicting or missing options print the usage text and give exit code
 * 2.
 */
#include "equation/foundations/MathErrors.h"
#include "tools/eqtool/Command.h"
#include "tools/eqtool/EquationOutputs.h"
#include "tools/eqtool/NativeActions.h"

namespace {

int NativeUsage(QTextStream& err)
{
    err << "eqtool: (--empty | --native FILE) (--out FORM | --store FILE [--no-properties] | --clipboard) "
           "(FORM: "
        << EquationOutputForms().join(QStringLiteral(", ")) << ")\n";
    return 2;
}

// AEquation as the arguments ask: one form written or one native action.
int ActOnEquation(TMathEquation& AEquation, QStringList AArguments, QTextStream& out, QTextStream& err)
{
    // AArguments is a copy, so taking options here leaves the caller's list as it was; each
    // recognised option is removed so that anything left over shows as unknown.
    const QString form = TakeOption(AArguments, QStringLiteral("--out"));
    TNativeAction action;
    // form.isNull() == !action.IsSet() holds exactly when both or neither are given. --out alone
    // compares false with true and passes, while --out with --clipboard compares false with false
    // and fails.
    if (!TakeNativeAction(AArguments, action) || !AArguments.isEmpty() || form.isNull() == !action.IsSet())
        return NativeUsage(err);
    if (action.IsSet())
        return RunNativeAction(AEquation, action, out);
    // The form is checked only after the action case, because an action needs no form.
    if (!EquationOutputForms().contains(form))
        return NativeUsage(err);
    return WriteEquationOutput(AEquation, form, 2, out, err);
}

int RunEmpty(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TMathEquation equation;
    return ActOnEquation(equation, arguments, out, err);
}

// A stream that does not read prints "error CODE: TEXT" and gives 1.
int RunNative(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TMathEquation equation;
    try {
        // The first argument is the file, and a read failure arrives as EMathReadException.
        equation.LoadFromFile(arguments.first());
    } catch (const EMathReadException& e) {
        // The read error is written to out, not err, and the exit code is 1.
        out << "error " << e.Code() << ": " << e.Message() << '\n';
        return 1;
    }
    // The file name is dropped before the options are parsed.
    return ActOnEquation(equation, arguments.mid(1), out, err);
}

constexpr Command kNativeCommands[] = {
    {"--empty",
     "(--out FORM | --store FILE [--no-properties] | --clipboard): an equation without content written in "
     "FORM (the forms of --latex); stored as a native stream file, with the properties block unless "
     "--no-properties; or copied to the clipboard in every format and the native format pasted into a "
     "second equation, printing \"format: NAME\" for every format offered, then \"copied: TEXT\" and "
     "\"pasted: TEXT\" (1 when the paste fails or the texts differ)",
     1, 3, RunEmpty},
    {"--native",
     "FILE (--out FORM | --store FILE [--no-properties] | --clipboard): the equation of a native stream "
     "file, as --empty; a stream that does not read prints \"error CODE: TEXT\" and gives 1",
     2, 4, RunNative},
};

} // namespace

std::span<const Command> NativeCommands()
{
    return kNativeCommands;
}
