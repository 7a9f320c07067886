/*
 * Commands for file containers: pack turns a folder into container files, and container lists or
 * extracts the files of a named built-in container. Both build a TFileContainer first. pack sets
 * compression before packing, and the built-in command loads the container by name before acting
 * on it. Usage errors give 2, and an unknown container or missing file gives 1.
 */
#include "tools/fmtdrv/Command.h"

#include "core/delphi/DosDateTime.h"
#include "formats/FileContainerFiles.h"
#include "formats/TFileContainer.h"
#include "shell/builtin/BuiltInFiles.h"
#include "shell/builtin/BuiltInFilesDate.h"

namespace {

int PackContainerCommand(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList folders = arguments;
    // --compress may appear anywhere and any number of times; the two arguments that remain must
    // be DIR and OUT.
    const bool compress = folders.removeAll(QStringLiteral("--compress")) > 0;
    if (folders.size() != 2) {
        err << "fmtdrv: pack DIR OUT [--compress]\n";
        return 2;
    }
    TFileContainer container;
    container.SetCompress(compress);
    // Packing is given the built-in files date, converted to a DOS file date.
    formats::packContainerFolder(container, folders[0], delphi::DateTimeToFileDate(kBuiltInFilesDate));
    formats::writeContainerFiles(container, folders[1]);
    return 0;
}

int ListContainerFiles(TFileContainer& AContainer, QTextStream& out)
{
    for (const QByteArray& name : AContainer.Filenames()) {
        // Names are stored as bytes and read as Latin-1. Each line holds the name, the size and
        // the date in yyyy-mm-dd hh:nn:ss form, where nn is minutes.
        const QString file = QString::fromLatin1(name);
        out << file << ' ' << AContainer.GetFile(file).Size() << ' '
            << delphi::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), AContainer.FileDate(file))
            << '\n';
    }
    return 0;
}

int BuiltInContainerCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TFileContainer container;
    if (!LoadBuiltInContainer(container, arguments[0])) {
        err << "fmtdrv: no built-in container " << arguments[0] << " (" << BuiltInContainerNames().join(u'|')
            << ")\n";
        return 1;
    }
    // list takes no further arguments and extract needs exactly FILE and TARGET; any other shape
    // falls through to the usage message.
    if (arguments[1] == QLatin1String("list") && arguments.size() == 2)
        return ListContainerFiles(container, out);
    if (arguments[1] == QLatin1String("extract") && arguments.size() == 4) {
        // A file the container does not hold is reported before any extraction is tried.
        if (!container.ContainsFile(arguments[2])) {
            err << "fmtdrv: " << arguments[0] << " holds no " << arguments[2] << '\n';
            return 1;
        }
        container.ExtractFile(arguments[2], arguments[3]);
        return 0;
    }
    err << "fmtdrv: container NAME list | container NAME extract FILE TARGET\n";
    return 2;
}

const Command kContainerCommands[] = {
    {"pack", "DIR OUT [--compress]", 2, 3, PackContainerCommand},
    {"container", "templates|htmlimages|images list | ... extract NAME TARGET", 2, 4,
     BuiltInContainerCommand},
};

} // namespace

std::span<const Command> ContainerCommands()
{
    return kContainerCommands;
}
