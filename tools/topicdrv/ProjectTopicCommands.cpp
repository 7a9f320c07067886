#include "tools/topicdrv/Command.h"

#include "core/QZFileInterfaces.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZSchemaPath.h"
#include "project/store/QZXmlDAL.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/styles/QZStyleTemplateList.h"
#include "topic/QZRVNormalize.h"
#include "topic/QZRVTextUtils.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr double kTidyTopicVersion = 2.2;
const QString kDescription = QStringLiteral("DESCRIPTION");
const QString kSubKeywordSeparator = QStringLiteral(" \t");

// The style lists a topic editor's side applies to what it read.
struct ProjectStyleLists
{
    TQZStyleTemplateList Styles;
    TQZStyleTemplateList TableStyles;
    TQZStyleTemplateList ImageStyles;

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
    const QString name =
        QDir(projectInfo.absolutePath()).relativeFilePath(QFileInfo(topicFile).absoluteFilePath());
    IQZFile* file = nullptr;
    std::unique_ptr<delphi::TStream> stream;
    if (store.FileGet(name, file) != qzrcOk || !file ||
        file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream) {
        err << "cannot read " << name << " in the project\n";
        return 1;
    }
    stream->SetPosition(0);
    TQZTopicDocument header;
    TQZTopicDocument text;
    TQZXmlTopicRecord record;
    record.HEADER = &header;
    record.TEXT = &text;
    TQZStyleTemplateList namedStyles;
    project.Styles().FillStyleListW(namedStyles, true);
    TQZXML reader;
    reader.NamedStyles.AddStrings(namedStyles);
    reader.OnRaiseReadError = [&err](QObject*, const QString& message) {
        err << message << "\n";
    };
    if (!reader.ReadTopic(stream.get(), QString(), record))
        return 1;
    const ProjectStyleLists lists(project);
    for (TQZTopicDocument* document : {&header, &text}) {
        NormalizeRVData(document->RVData());
        document->VerifyLinks();
        document->UpdateStyles(&lists.Styles, document->StyleMode);
        document->UpdateTablesAndPictures(&lists.TableStyles, &lists.ImageStyles, document->StyleMode);
    }
    PassThroughFields(record);

    TQZXML writer;
    if (store.TidyXML())
        writer.TopicVersion = kTidyTopicVersion;
    writer.NamedStyles.AddStrings(namedStyles);
    delphi::TMemoryStream output;
    writer.OpenUTF8(output);
    const bool written =
        writer.WriteTopic(record.Title, record.TopicClass, record.Template, record.Status,
                          record.TopicVariables, record.HelpKeywords, record.HelpAKeywords, record.Meta,
                          &header, &text, true, SchemaPathForTopic(name), delphi::Now());
    if (!writer.CloseUTF8() || !written) {
        err << "the topic cannot be written\n";
        return 1;
    }
    output.SetPosition(0);
    const QByteArray bytes = output.ReadAll();
    err.flush();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
