#include "tools/qzproj/Command.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/styles/QZStyleSheetDocument.h"

#include <QFile>

namespace {

int WriteToStdout(const QList<std::pair<QString, QByteArray>>& documents)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    for (const auto& [name, bytes] : documents) {
        // Several documents are told apart by a header line, as head(1) does.
        if (documents.size() > 1)
            out.write("==> " + name.toUtf8() + " <==\n");
        out.write(bytes);
        if (documents.size() > 1)
            out.write("\n");
    }
    return 0;
}

// The project file's document goes to the named file, each included one beside it under its include name.
int WriteToFiles(const QList<std::pair<QString, QByteArray>>& documents, const QString& target,
                 QTextStream& err)
{
    const QString folder = ExtractFilePathEx(platform::fs::toSlashes(target));
    for (qsizetype index = 0; index < documents.size(); ++index) {
        const auto& [name, bytes] = documents[index];
        const std::optional<QString> path =
            index == 0 ? std::optional<QString>(target) : platform::fs::confinedJoin(folder, name);
        if (!path) {
            err << "qzproj: refusing to write " << name << " outside " << folder << '\n';
            return 1;
        }
        platform::fs::makePath(ExtractFilePathEx(*path));
        if (!platform::fs::writeFile(*path, bytes)) {
            err << "qzproj: cannot write " << *path << '\n';
            return 1;
        }
    }
    return 0;
}

int Styles(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZStyleSheetDocument document;
    document.ReadFile(arguments[0]);
    document.BuildXML();
    const QList<std::pair<QString, QByteArray>> documents = document.Documents();
    if (arguments.size() < 2)
        return WriteToStdout(documents);
    return WriteToFiles(documents, arguments[1], err);
}

const Command kStyleCommands[] = {
    {"styles", "<project-file> [<out-file>]", 1, 2, Styles},
};

} // namespace

std::span<const Command> StyleCommands()
{
    return kStyleCommands;
}
