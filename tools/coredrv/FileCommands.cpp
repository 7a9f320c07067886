/*
 * The filetype command: it reads a project file's type with GetXmlProjectFileType and prints the
 * enum name.
 */
#include "tools/coredrv/Command.h"

#include "core/QZSystemTypes.h"

namespace {

// qzpftUnknown, and any value not listed in the switch, falls through to the final return.
const char* FileTypeName(TQZXmlProjectFileType type)
{
    switch (type) {
    case qzpftFileBased:
        return "qzpftFileBased";
    case qzpftZipBased:
        return "qzpftZipBased";
    case qzpftOldFormat:
        return "qzpftOldFormat";
    case qzpftUnknown:
        break;
    }
    return "qzpftUnknown";
}

int PrintFileType(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    out << FileTypeName(GetXmlProjectFileType(arguments[0])) << '\n';
    return 0;
}

const Command kFileCommands[] = {
    {"filetype", "<file>    kind of project file, by its first bytes", 1, 1, PrintFileType},
};

} // namespace

std::span<const Command> FileCommands()
{
    return kFileCommands;
}
