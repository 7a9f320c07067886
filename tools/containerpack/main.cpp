// containerpack DIR OUT [--compress]: the files below DIR as a file container's two stored
// properties, OUT/FileNames and OUT/DataStream, every file dated with the built-in date.
#include "core/delphi/DosDateTime.h"
#include "formats/FileContainerFiles.h"
#include "formats/TFileContainer.h"
#include "shell/builtin/BuiltInFilesDate.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool compress = arguments.removeAll(QStringLiteral("--compress")) > 0;
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "usage: containerpack DIR OUT [--compress]\n";
        return 2;
    }
    try {
        TFileContainer container;
        container.SetCompress(compress);
        formats::packContainerFolder(container, arguments[0], delphi::DateTimeToFileDate(kBuiltInFilesDate));
        formats::writeContainerFiles(container, arguments[1]);
    } catch (const EQZException& error) {
        err << "containerpack: " << error.Message() << '\n';
        return 1;
    }
    return 0;
}
