/*
 * JSON commands for coredrv: print a file's value compact or indented, reformat its raw text, look
 * up a path, or validate against a rules file. Every command except json-format parses through
 * ParseJsonFile and exits with 1 when a file holds no JSON value. json-format reads the bytes
 * itself and passes them to FormatJSONText. Failure messages go to out, not err.
 */
#include "tools/coredrv/Command.h"

#include "core/json/JSONFormat.h"
#include "core/json/ObjectJSON.h"

#include <QFile>

namespace {

// Parses a whole file; nullptr (with a message) when it holds no JSON value.
IJSONObject ParseJsonFile(const QString& fileName, QTextStream& out)
{
    // The message is written to out, so it appears in the same stream as the results.
    IJSONObject value = TJSONObject::ParseFile(fileName);
    if (!value)
        out << "coredrv: " << fileName << " holds no JSON value\n";
    return value;
}

int PrintCompact(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    const IJSONObject value = ParseJsonFile(arguments[0], out);
    if (!value)
        return 1;
    out << value->AsJSON() << '\n';
    return 0;
}

int PrintIndented(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    const IJSONObject value = ParseJsonFile(arguments[0], out);
    if (!value)
        return 1;
    out << value->AsJSON(true) << '\n';
    return 0;
}

int PrintFormatted(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "coredrv: cannot read " << arguments[0] << '\n';
        return 1;
    }
    // FormatJSONText works on the raw bytes, not on a parsed value, and its result is decoded as
    // UTF-8 for printing.
    out << QString::fromUtf8(FormatJSONText(file.readAll(), 1)) << '\n';
    return 0;
}

int PrintPath(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    const IJSONObject value = ParseJsonFile(arguments[0], out);
    if (!value)
        return 1;
    // GetO receives the path text exactly as given, such as a.b[2]; a null result exits with 1.
    const IJSONObject found = value->GetO(arguments[1]);
    if (!found) {
        out << "coredrv: nothing at " << arguments[1] << '\n';
        return 1;
    }
    out << found->AsJSON() << '\n';
    return 0;
}

int ValidateAgainstSchema(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    // Both files are parsed before the check, so each one that fails reports its own message.
    const IJSONObject value = ParseJsonFile(arguments[0], out);
    const IJSONObject rules = ParseJsonFile(arguments[1], out);
    if (!value || !rules)
        return 1;
    // The callback prints each error's number and path, showing an empty path as (root). The void*
    // argument is ignored, and the options are left empty.
    bool valid = value->Validate(rules, {}, [&out](void*, TJSONValidateError error, const QString& path) {
        out << "error " << int(error) << " at " << (path.isEmpty() ? QStringLiteral("(root)") : path) << '\n';
    });
    out << (valid ? "valid" : "invalid") << '\n';
    // An invalid value gives exit code 1.
    return valid ? 0 : 1;
}

const Command kJsonCommands[] = {
    {"json", "<file>    the file's JSON value, compact", 1, 1, PrintCompact},
    {"json-indent", "<file>    the file's JSON value, indented", 1, 1, PrintIndented},
    {"json-format", "<file>    the file's text laid out by the JSON formatter", 1, 1, PrintFormatted},
    {"json-path", "<file> <path>    the value at a path, such as a.b[2]", 2, 2, PrintPath},
    {"json-validate", "<file> <rules-file>    check a JSON file against validation rules", 2, 2,
     ValidateAgainstSchema},
};

} // namespace

std::span<const Command> JsonCommands()
{
    return kJsonCommands;
}
