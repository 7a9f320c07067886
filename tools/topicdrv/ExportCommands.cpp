/*
 * Commands that load an RVF document and write it out as HTML or RTF. The shared Write turns a
 * failed write into exit code 1 with a message.
 */
#include "tools/topicdrv/Command.h"

#include "platform/fs/FileSystem.h"
#include "richtext/model/RVExport.h"
#include "topic/QZTopicDocument.h"

#include <QFileInfo>

namespace {

int Write(const QString& fileName, const QByteArray& bytes, QTextStream& err)
{
    if (platform::fs::writeFile(fileName, bytes))
        return 0;
    err << "cannot write " << fileName << "\n";
    return 1;
}

int ExportHtml(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZTopicDocument document;
    // An unreadable file throws from LoadDocumentFile instead of giving an exit code.
    LoadDocumentFile(document, arguments[0]);
    // The input's base name goes to the HTML writer, so help/intro.rvf gives intro.
    return Write(arguments[1], rv::SaveHTMLToBytes(document.RVData(), QFileInfo(arguments[0]).baseName()),
                 err);
}

int ExportRtf(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    return Write(arguments[1], rv::SaveRTFToBytes(document.RVData()), err);
}

const Command kExportCommands[] = {
    {"export-html", "<rvf-file> <out.html>   the document as an HTML page, pictures inline", 2, 2,
     ExportHtml},
    {"export-rtf", "<rvf-file> <out.rtf>   the document as RTF", 2, 2, ExportRtf},
};

} // namespace

std::span<const Command> ExportCommands()
{
    return kExportCommands;
}
