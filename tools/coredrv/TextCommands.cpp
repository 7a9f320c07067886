/*
 * Text commands for coredrv: hash a tag name, make a path relative to a reference file's folder,
 * and expand a page range list. Each prints one line.
 */
#include "tools/coredrv/Command.h"

#include "core/QZSystemHelpers.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"

namespace {

int PrintTagHash(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    out << HashTagName(arguments[0]) << '\n';
    return 0;
}

int PrintRelativePath(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    out << MakeRelativePath(arguments[0], arguments[1]) << '\n';
    return 0;
}

int PrintPageRanges(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    QList<qint32> pages;
    // The numbers are joined by commas in the order ParsePageRanges fills the list; if no pages
    // come back, an empty line is printed.
    ParsePageRanges(arguments[0], pages);
    QStringList numbers;
    for (qint32 page : pages)
        numbers << QString::number(page);
    out << numbers.join(QLatin1Char(',')) << '\n';
    return 0;
}

const Command kTextCommands[] = {
    {"hash", "<text>    tag-name hash", 1, 1, PrintTagHash},
    {"relpath", "<reference-file> <path>    path relative to the reference file's folder", 2, 2,
     PrintRelativePath},
    {"pages", "<ranges>    page numbers of a range list such as 1,3-5", 1, 1, PrintPageRanges},
};

} // namespace

std::span<const Command> TextCommands()
{
    return kTextCommands;
}
