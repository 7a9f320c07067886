/*
 * Reads one topic out of a project opened read-only and passes it through the steps a topic editor
 * applies on loading and saving. It then writes the resulting XML to standard output. The
 * project's style lists are filled and sorted once, then applied to both the header and the text
 * document. The text fields are normalized, and the record is written back with a fresh
 * modification time.
 */
#include "tools/topicdrv/Command.h"

#include "core/QZFileInterfaces.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "editor/core/QZTopicXmlCodec.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZSchemaPath.h"
#include "project/store/QZXmlDAL.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/styles/QZStyleTemplateList.h"
#include "topic/QZRVTextUtils.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString kDescription = QStringLiteral("DESCRIPTION");
const QString kSubKeywordSeparator = QStringLiteral(" \t");

// The style lists a topic editor's side applies to what it read.
struct ProjectStyleLists
{
    TQZStyleTemplateList Styles;
    TQZStyleTemplateList TableStyles;
    TQZStyleTemplateList ImageStyles;

    // Each list is filled from the project and then sorted.
    explicit ProjectStyleLists(TQZProjectDescriptor& project)
    {
        project.Styles().FillStyleListW(Styles, true);
        project.TableStyles().FillStyleListW(TableStyles, true);
        project.ImageStyles().FillStyleListW(ImageStyles, true);
        for (TQZStyleTemplateList* list : {&Styles, &TableStyles, &ImageStyles})
            SortStyleTemplateList(*list, true);
    }
};

// The topic's fields as a side shows them and gives them back on saving.
void PassThroughFields(TQZXmlTopicRecord& record)
{
    // A DESCRIPTION line with an empty value is removed; a non-empty one is written back through
    // the list. Every field comes out as the string list renders it.
    record.HelpKeywords = JoinIndentedLines(KeepTextFromLastTab(record.HelpKeywords), kSubKeywordSeparator);
    delphi::TStringList meta;
    meta.SetText(record.Meta);
    const QString description = meta.Values(kDescription);
    if (description.isEmpty()) {
        const int index = meta.IndexOfName(kDescription);
        if (index >= 0)
            meta.Delete(index);
    } else {
        meta.SetValues(kDescription, description);
    }
    record.Meta = meta.Text();
    delphi::TStringList variables;
    variables.SetText(record.TopicVariables);
    record.TopicVariables = variables.Text();
}

} // namespace

int ProjectTopicRoundtrip(const QString& topicFile, const QString& projectFile, QTextStream& err)
{
    TQZXmlDAL store;
    const QFileInfo projectInfo(projectFile);
    if (store.ProjectOpen(projectInfo.absoluteFilePath(), {qzofReadOnly}, QString()) != qzrcOk) {
        err << "cannot open the project " << projectFile << "\n";
        return 1;
    }
    TQZProjectDescriptor& project = store.Project();
    // The topic is looked up by its path relative to the project's folder: with the project in /p,
    // /p/topics/a.xml becomes topics/a.xml.
    const QString name =
        QDir(projectInfo.absolutePath()).relativeFilePath(QFileInfo(topicFile).absoluteFilePath());
    IQZFile* file = nullptr;
    std::unique_ptr<delphi::TStream> stream;
    if (store.FileGet(name, file) != qzrcOk || !file ||
        file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream) {
        err << "cannot read " << name << " in the project\n";
        return 1;
    }
    // Rewound so the reader starts at the first byte, whatever position the stream was handed over
    // at.
    stream->SetPosition(0);
    TQZTopicDocument header;
    TQZTopicDocument text;
    TQZXmlTopicRecord record;
    record.HEADER = &header;
    record.TEXT = &text;
    QString error;
    if (!ReadTopicXml(*stream, record, &store, error)) {
        err << error << "\n";
        return 1;
    }
    const ProjectStyleLists lists(project);
    for (TQZTopicDocument* document : {&header, &text})
        ApplyProjectLooks(*document, lists.Styles, lists.TableStyles, lists.ImageStyles);
    PassThroughFields(record);

    // The modification time is set to now, so this field differs between runs.
    record.Modified = delphi::Now();
    delphi::TMemoryStream output;
    if (!WriteTopicXml(output, record, SchemaPathForTopic(name), &store, error)) {
        err << error << "\n";
        return 1;
    }
    output.SetPosition(0);
    const QByteArray bytes = output.ReadAll();
    // Pending error text is flushed before the XML bytes are written straight to stdout, bypassing
    // the text streams.
    err.flush();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
