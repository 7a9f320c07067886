/*
 * Writes a command's named documents to disk. The first document goes to the target path itself,
 * each later one into the target's folder under its own name. Each later path is built with
 * confinedJoin, so a name that would leave that folder stops the run with 1. Missing folders are
 * created first. A write failure also returns 1, and files already written stay in place.
 */
#include "tools/qzproj/DocumentFiles.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"

#include <optional>

int WriteDocumentsToFiles(const DocumentList& documents, const QString& target, QTextStream& err)
{
    // The folder is taken from the target with slashes normalised, and later documents are
    // confined to it.
    const QString folder = ExtractFilePathEx(platform::fs::toSlashes(target));
    for (qsizetype index = 0; index < documents.size(); ++index) {
        const auto& [name, bytes] = documents[index];
        const std::optional<QString> path =
            index == 0 ? std::optional<QString>(target) : platform::fs::confinedJoin(folder, name);
        if (!path) {
            err << "qzproj: refusing to write " << name << " outside " << folder << '\n';
            return 1;
        }
        const QString pathFolder = ExtractFilePathEx(*path);
        if (!pathFolder.isEmpty())
            platform::fs::makePath(pathFolder);
        if (!platform::fs::writeFile(*path, bytes)) {
            err << "qzproj: cannot write " << *path << '\n';
            return 1;
        }
    }
    return 0;
}
