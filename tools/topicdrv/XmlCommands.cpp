/*
 * Converts between topic XML and document streams, and reports what the reader and writer do.
 * ReadTopicFile reads a whole file, sends the converter's read errors to err, and parses it into a
 * record. The record's HEADER and TEXT point at documents the caller owns. WriteTopicBytes writes
 * a record into a UTF-8 memory stream and returns the bytes. DefaultStyles gives the converter the
 * style classes of a new project, and StyledTopic bundles a converter, the styles and a record for
 * the commands that read and then write again.
 */
#include "tools/topicdrv/Command.h"

#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/styles/QZStyleClassCollection.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <cstdio>

namespace {

// The style classes of a new project: what names a topic may use without defining them.
class DefaultStyles
{
public:
    // CreateDefaultStyles fills the collection, and the templates are rebuilt at once, so Fill can
    // be called straight after construction.
    DefaultStyles()
    {
        FClasses.CreateDefaultStyles(nullptr, nullptr);
        FClasses.RebuildStyleTemplates();
    }
    void Fill(TQZXML& converter) { FClasses.FillStyleListW(converter.NamedStyles, false); }

private:
    TQZStyleClassCollection FClasses;
};

// A converter knowing the default style classes, and the documents of a topic to read.
struct StyledTopic
{
    // Record points at this object's own Header and Text, so a StyledTopic must not be copied or
    // moved; a copy would point at the source's documents.
    TQZXML Converter;
    DefaultStyles Styles;
    TQZTopicDocument Header;
    TQZTopicDocument Text;
    TQZXmlTopicRecord Record;

    StyledTopic()
    {
        Styles.Fill(Converter);
        Record.HEADER = &Header;
        Record.TEXT = &Text;
    }
};

// OpenUTF8 must come before WriteTopic and CloseUTF8 after it; the position is reset to 0 because
// writing leaves it at the end, and ReadAll would otherwise return nothing.
QByteArray WriteTopicBytes(TQZXML& converter, TQZXmlTopicRecord& record, const QString& schema)
{
    delphi::TMemoryStream stream;
    converter.OpenUTF8(stream);
    converter.WriteTopic(record, schema);
    converter.CloseUTF8();
    stream.SetPosition(0);
    return stream.ReadAll();
}

int XmlDump(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXML converter;
    TQZTopicDocument header;
    TQZTopicDocument text;
    TQZXmlTopicRecord record;
    record.HEADER = &header;
    record.TEXT = &text;
    // The result is kept, not returned at once, so fields and items are still printed after read
    // errors, and the exit code is 1 only at the end.
    const bool ok = ReadTopicFile(converter, record, arguments[0], err);
    const QPair<const char*, QString> fields[] = {
        {"title", record.Title},
        {"class", record.TopicClass},
        {"template", record.Template},
        {"status", record.Status},
        {"variables", record.TopicVariables},
        {"keywords", record.HelpKeywords},
        {"a-keywords", record.HelpAKeywords},
        {"meta", record.Meta},
        {"anchors", record.TopicAnchors},
        {"lasteditedby", record.LastEditedBy},
    };
    for (const auto& [name, value] : fields)
        out << name << " \"" << VisibleText(value) << "\"\n";
    out << "version " << converter.TopicVersion << "\n";
    // The header's items are dumped only when the topic says it has a header; the text is always
    // dumped.
    if (record.TopicHasHeader) {
        out << "header\n";
        DumpItems(header.RVData(), QStringLiteral("  "), out);
    }
    out << "text\n";
    DumpItems(text.RVData(), QStringLiteral("  "), out);
    return ok ? 0 : 1;
}

int XmlRoundtrip(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    // "--project" takes precedence over "--compact", and the topic is then read inside its project
    // instead of with the default styles.
    const qsizetype project = arguments.indexOf(QLatin1String("--project"));
    if (project >= 0) {
        if (project + 1 >= arguments.size()) {
            err << "--project needs a project file\n";
            return 2;
        }
        return ProjectTopicRoundtrip(arguments[0], arguments[project + 1], err);
    }
    StyledTopic topic;
    if (!ReadTopicFile(topic.Converter, topic.Record, arguments[0], err))
        return 1;
    topic.Converter.CompactXML = arguments.contains(QLatin1String("--compact"));
    const QByteArray bytes = WriteTopicBytes(topic.Converter, topic.Record, QString());
    // Pending error text is flushed before the XML goes to stdout through fwrite, bypassing the
    // QTextStream.
    err.flush();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // An empty write result counts as failure, even though the topic was read without errors.
    return bytes.isEmpty() ? 1 : 0;
}

int XmlToRvf(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZXML converter;
    TQZTopicDocument text;
    TQZXmlTopicRecord record;
    record.TEXT = &text;
    if (!ReadTopicFile(converter, record, arguments[0], err))
        return 1;
    return SaveDocumentFile(text, arguments[1], err) ? 0 : 1;
}

int RvfToXml(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZXML converter;
    DefaultStyles styles;
    styles.Fill(converter);
    QString schema;
    // Options are read in pairs from index 1: for "a.rvf --version 2 --schema s", index 1 and then
    // index 3 are checked. A last option with no value, or an unknown name, is ignored, and a
    // version that is not a number becomes 0.
    for (int index = 1; index + 1 < arguments.size(); index += 2) {
        if (arguments[index] == QLatin1String("--version"))
            converter.TopicVersion = arguments[index + 1].toDouble();
        else if (arguments[index] == QLatin1String("--schema"))
            schema = arguments[index + 1];
    }
    TQZTopicDocument text;
    LoadDocumentFile(text, arguments[0]);
    TQZXmlTopicRecord record;
    record.TEXT = &text;
    // Every topic written here uses the template "Default".
    record.Template = QStringLiteral("Default");
    const QByteArray bytes = WriteTopicBytes(converter, record, schema);
    if (bytes.isEmpty()) {
        err << "the document cannot be written as topic XML\n";
        return 1;
    }
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

// Maps a character position of the file to the item it falls in, then writes the topic
// with that item selected: the position of the item's XML comes back.
int XmlSelect(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Rejects text that is not a number and negative counts before any file is read.
    bool ok = false;
    const int position = arguments[1].toInt(&ok);
    if (!ok || position < 0) {
        err << "the position must be a character count\n";
        return 1;
    }
    StyledTopic topic;
    TQZXmlTopicSelectionRecord selection;
    // The selection start is set before reading, so the reader can record in selection the item
    // and document that hold that position.
    selection.XMLSelStart = position;
    topic.Converter.TopicSelectionRec = &selection;
    if (!ReadTopicFile(topic.Converter, topic.Record, arguments[0], err))
        return 1;
    if (!selection.RVStartItem) {
        err << "no item at " << position << "\n";
        return 1;
    }
    rv::TCustomRVItemInfo* item = selection.RVStartItem;
    // The document holding the item is named by comparing the focused document with the header;
    // any other value counts as text.
    out << "item " << (selection.FocusRichview == &topic.Header ? "header" : "text")
        << " style=" << item->StyleNo << " \"" << VisibleText(item->GetText()) << "\"\n";
    // A new record holds the same item as both start and end; writing fills in its XML start and
    // length.
    TQZXmlTopicSelectionRecord written;
    written.RVStartItem = item;
    written.RVEndItem = item;
    topic.Converter.TopicSelectionRec = &written;
    if (WriteTopicBytes(topic.Converter, topic.Record, QString()).isEmpty()) {
        err << "the topic cannot be written\n";
        return 1;
    }
    out << "start " << written.XMLSelStart << " length " << written.XMLSelLength << "\n";
    return 0;
}

const Command kXmlCommands[] = {
    {"xml-dump", "<topic-file>   the topic's fields and items; exit 1 after read errors (on stderr)", 1, 1,
     XmlDump},
    {"xml-roundtrip",
     "<topic-file> [--compact | --project <project-file>]   the topic read and written again, to stdout; "
     "in its project as the topic editor does",
     1, 3, XmlRoundtrip},
    {"xml-to-rvf", "<topic-file> <rvf-file>   the topic's text as a document stream", 2, 2, XmlToRvf},
    {"rvf-to-xml", "<rvf-file> [--version V] [--schema S]   a document stream as a topic, to stdout", 1, 5,
     RvfToXml},
    {"xml-select", "<topic-file> <position>   the item at a character position and where writing puts it", 2,
     2, XmlSelect},
};

} // namespace

// Reads the whole file before parsing, so a missing file is reported before the converter is
// touched. The error handler captures err by reference and stays installed on the converter after
// the call returns, so err must outlive any later reads with the same converter.
bool ReadTopicFile(TQZXML& converter, TQZXmlTopicRecord& record, const QString& fileName, QTextStream& err)
{
    const std::optional<QByteArray> bytes = platform::fs::readFile(fileName);
    if (!bytes) {
        err << "cannot read " << fileName << "\n";
        return false;
    }
    converter.OnRaiseReadError = [&err](QObject*, const QString& message) {
        err << message << "\n";
    };
    delphi::TMemoryStream stream;
    stream.WriteBuffer(*bytes);
    stream.SetPosition(0);
    // The stream is rewound to 0 after being filled, or ReadTopic would start at its end.
    return converter.ReadTopic(&stream, QString(), record);
}

std::span<const Command> XmlCommands()
{
    return kXmlCommands;
}
