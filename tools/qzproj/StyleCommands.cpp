/*
 * Implements qzproj "styles". It reads a project file into a style sheet document, builds its XML
 * and collects the resulting documents. It then writes them to stdout, or passes them to
 * WriteDocumentsToFiles when a second argument names an output file.
 */
#include "tools/qzproj/Command.h"
#include "tools/qzproj/DocumentFiles.h"

#include "project/styles/QZStyleSheetDocument.h"

#include <QFile>

namespace {

int WriteToStdout(const DocumentList& documents)
{
    // Wraps the process's stdout in a QFile; if it cannot be opened the command exits 1 without
    // writing.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    for (const auto& [name, bytes] : documents) {
        // Several documents are told apart by a header line, as head(1) does.
        if (documents.size() > 1)
            out.write("==> " + name.toUtf8() + " <==\n");
        out.write(bytes);
        // With a single document only its bytes are written; with two or more, each gets a header
        // before it and a newline after it.
        if (documents.size() > 1)
            out.write("\n");
    }
    return 0;
}

int Styles(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZStyleSheetDocument document;
    document.ReadFile(arguments[0]);
    document.BuildXML();
    // The documents are taken only after BuildXML has run on the file just read.
    const DocumentList documents = document.Documents();
    if (arguments.size() < 2)
        return WriteToStdout(documents);
    return WriteDocumentsToFiles(documents, arguments[1], err);
}

const Command kStyleCommands[] = {
    {"styles", "<project-file> [<out-file>]", 1, 2, Styles},
};

} // namespace

std::span<const Command> StyleCommands()
{
    return kStyleCommands;
}
