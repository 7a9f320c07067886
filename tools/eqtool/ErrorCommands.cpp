#include "tools/eqtool/Command.h"

#include "equation/foundations/MathErrors.h"

#include <QList>

namespace {

// Whether each placeholder of a format text takes an integer, in order.
QList<bool> ErrorPlaceholderKinds(const QString& AFormat)
{
    QList<bool> integers;
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        if (AFormat[i] != u'%')
            continue;
        if (i + 1 < AFormat.size() && AFormat[i + 1] == u'%') {
            ++i;
            continue;
        }
        while (++i < AFormat.size() && !AFormat[i].isLetter()) {
        }
        if (i < AFormat.size())
            integers.append(QStringLiteral("dux").contains(AFormat[i].toLower()));
    }
    return integers;
}

// --error CODE [ARG...]: the message of an error code with its placeholders filled; an
// argument that does not fit its placeholder leaves the text unformatted.
int RunError(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    bool ok = false;
    const int code = arguments[0].toInt(&ok);
    if (!ok) {
        err << "eqtool: --error takes CODE [ARG...]\n";
        return 2;
    }
    if (code < 0 || code > 255) {
        out << '\n';
        return 0;
    }
    QString format;
    GetMathErrorText(TMathErrorId(code), format);
    const QList<bool> integers = ErrorPlaceholderKinds(format);
    QList<delphi::FormatArg> values;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qint64 number = argument.toLongLong(&ok);
        if (i - 1 < integers.size() && integers[i - 1] && ok)
            values.append(delphi::FormatArg(number));
        else
            values.append(delphi::FormatArg(argument));
    }
    out << FormatMathErrorText(TMathErrorId(code), delphi::FormatArgs(values)) << '\n';
    return 0;
}

constexpr Command kErrorCommands[] = {
    {"--error", "CODE [ARG...]", 1, 64, RunError},
};

} // namespace

std::span<const Command> ErrorCommands()
{
    return kErrorCommands;
}
