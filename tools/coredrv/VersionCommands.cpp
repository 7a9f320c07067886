/*
 * The version command loads version information from a file and prints each version type as
 * name=value, one per line.
 */
#include "tools/coredrv/Command.h"

#include "core/QZVersionInfo.h"

namespace {

int PrintVersion(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    // arguments.value(0) does not fail when the optional file is left out.
    const TVersionInfo info = TVersionInfo::CreateFromFile(arguments.value(0));
    // Covers every type from 0 to QZVersionTypeCount - 1, in that order.
    for (int type = 0; type < QZVersionTypeCount; ++type) {
        const auto versionType = TVersionType(type);
        out << TVersionInfo::VersionTypeName(versionType) << '=' << info.GetVersionInfo(versionType) << '\n';
    }
    return 0;
}

const Command kVersionCommands[] = {
    {"version", "[file]    the ten version strings of a program file, by default this one", 0, 1,
     PrintVersion},
};

} // namespace

std::span<const Command> VersionCommands()
{
    return kVersionCommands;
}
