/*
 * Runs one command that reads or sets values inside packed tag strings, either at the tag level or
 * inside the DATA value. Arguments are turned from their visible form, with ESC written as \e,
 * into raw text through TextOfVisible. Results go back through VisibleText, so control characters
 * stay readable on a terminal.
 */
#include "tools/topicdrv/Command.h"

#include "richtext/model/QZPackedTag.h"

namespace {

// tag get|set|data-get|data-set <tag> <name> [<value>]: tags and values with \e for ESC.
int Tag(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString action = arguments[0];
    const QString tag = TextOfVisible(arguments[1]);
    const QString name = arguments[2];
    // arguments.value(3) gives an empty string when there are only three arguments.
    const QString value = TextOfVisible(arguments.value(3));
    const bool setting = action == QLatin1String("set") || action == QLatin1String("data-set");
    // Set actions need exactly four arguments and get actions exactly three; "tag get T N V" fails
    // here with 2. An unknown action given three arguments gets past this check and is caught by
    // the final else.
    if (setting != (arguments.size() == 4)) {
        err << "tag " << action << ": wrong number of arguments\n";
        return 2;
    }
    if (action == QLatin1String("get"))
        out << VisibleText(GetPackedTagValue(tag, name)) << "\n";
    else if (action == QLatin1String("set"))
        out << VisibleText(SetPackedTagValue(tag, name, value)) << "\n";
    else if (action == QLatin1String("data-get"))
        out << VisibleText(GetPackedDataValue(tag, name)) << "\n";
    else if (action == QLatin1String("data-set"))
        out << VisibleText(SetPackedDataValue(tag, name, value)) << "\n";
    else {
        err << "tag: unknown action " << action << "\n";
        return 2;
    }
    return 0;
}

const Command kTagCommands[] = {
    {"tag", "get|set|data-get|data-set <tag> <name> [<value>]   packed tags, ESC as \\e", 3, 4, Tag},
};

} // namespace

std::span<const Command> TagCommands()
{
    return kTagCommands;
}
