/*
 * Applies a translation package to one side of a compare session. ImportTranslationPackage saves
 * that side, unpacks a zip package when given one, opens the package project read-only and hands
 * it, with the side's store, to DoImportProject. That function runs one TPackageImport through TOC
 * entries, variables, configuration strings and topics, in that order. Each step finds the
 * matching node in the session tree, skips protected or unchanged entries with a remark, writes
 * the new value to the target store and to the node's slot for the side, and counts it. The
 * counters and remarks then become the HTML report.
 */
#include "session/SessionImport.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/XmlDocument.h"
#include "session/PackageSteps.h"
#include "session/PackageUnpacker.h"
#include "session/SessionModel.h"

#include <cmath>

namespace {

// One report line; error remarks are printed in bold.
struct TRemark
{
    QString Text;
    bool Error = false;
};

// Two TOCs match by the file-name part of their sources, ignoring case; a TOC without a source
// matches nothing.
bool SameFileName(const TQZTopicRef& A, const TQZTopicRef& B)
{
    const TQZXMLSource* first = A.XMLSource();
    const TQZXMLSource* second = B.XMLSource();
    return first && second &&
           ExtractFileNameEx(first->FileName())
                   .compare(ExtractFileNameEx(second->FileName()), Qt::CaseInsensitive) == 0;
}

// Empty when the TOC has no XML source, so the remark then names no file.
QString TocFileName(const TQZTopicRef& AToc)
{
    return AToc.XMLSource() ? ExtractFileNameEx(AToc.XMLSource()->FileName()) : QString();
}

// One import run: the counters, the remarks and the changes to the target's tree slots.
class TPackageImport
{
public:
    TPackageImport(TSessionModel& ASession, TQZDataAbstractionLayer& ASource,
                   TQZDataAbstractionLayer& ATarget, int ASide, bool ARemoveTranslate)
        : FSession(ASession), FSource(ASource), FTarget(ATarget), FSide(ASide),
          FRemoveTranslate(ARemoveTranslate)
    {}

    void AddRemark(const QString& AText, bool AError) { FRemarks.push_back({AText, AError}); }

    // A source TOC is imported only when the target has a TOC with the same file name. Its items
    // are then looked up by ID across the whole TOC section, not within that target TOC.
    void ImportTOCs()
    {
        for (const std::unique_ptr<TQZTopicRef>& toc : FSource.Project().TOCList()) {
            bool located = false;
            for (const std::unique_ptr<TQZTopicRef>& target : FTarget.Project().TOCList())
                located = located || SameFileName(*toc, *target);
            if (!located) {
                AddRemark(
                    delphi::Format(QStringLiteral("ERROR: Import file contains TOC \"%s\" which could not be "
                                                  "located in the target project."),
                                   {TocFileName(*toc)}),
                    false);
                continue;
            }
            for (int index = 0; index < toc->Count(); ++index)
                ImportTocItem(*toc->GetItem(index));
        }
    }

    void ImportVariables()
    {
        TQZVariableCollection& variables = FSource.Project().Variables();
        for (int index = 0; index < variables.Count(); ++index) {
            const TQZVariableItem* variable = variables.GetItem(index);
            // Variables are looked up by name in the configuration section, so the node ID must
            // equal the variable name, ignoring case.
            TCompareNode* node = Find(FSession.rootConfig, variable->Name(), ntVariableItem);
            TQZVariableItem* target = node ? node->Data.DataInfoAs<TQZVariableItem>(FSide) : nullptr;
            if (!target) {
                AddRemark(
                    delphi::Format(QStringLiteral("ERROR: Variable \"%s\" not found in target project."),
                                   {variable->Name()}),
                    true);
                continue;
            }
            if (Protected(*node, variable->Name()))
                continue;
            // An equal value only yields a remark; nothing is written and the counter stays as it
            // is.
            if (target->Value() == variable->Value()) {
                AddRemark(
                    delphi::Format(QStringLiteral("Variable \"%s\" remains unchanged."), {variable->Name()}),
                    false);
                continue;
            }
            target->SetValue(variable->Value());
            TTreeData& data = node->Data;
            // The caption becomes name and value, e.g. a variable TITLE with value Hallo gives
            // "TITLE = Hallo".
            data.Caption[FSide] = variable->Name() + QStringLiteral(" = ") + variable->Value();
            data.Datastring[FSide] = variable->Value();
            Changed(node);
            ++FVariableCount;
        }
    }

    // Walks two levels: each top-level property is a group, and its items are the values,
    // identified as group.name.
    void ImportConfigValues()
    {
        const TQZPropertyItem& root = FSource.Project().Properties();
        for (int group = 0; group < root.Count(); ++group) {
            const TQZPropertyItem* groupItem = root.Items(group);
            for (int index = 0; index < groupItem->Count(); ++index)
                ImportConfigValue(groupItem->GetName(), *groupItem->Items(index));
        }
    }

    void ImportTopics()
    {
        // Every topic file named by the package's topic entries is collected first, so the
        // progress percentage can be based on the full count.
        QStringList files;
        TQZProjectFileCollection& entries = FSource.Project().ProjectFiles();
        for (int index = 0; index < entries.Count(); ++index) {
            TQZProjectFileItem* entry = entries.GetItem(index);
            if (entry->FileType() != qzpftTopic)
                continue;
            delphi::TStringList list;
            entry->AddFilesToList(list, true);
            for (int line = 0; line < list.Count(); ++line)
                files << list[line];
        }
        for (int index = 0; index < files.size(); ++index) {
            bool proceed = true;
            // The percentage rounds index*100/count; with 8 files, the fifth (index 4) shows 50.
            // Clearing proceed stops the loop but keeps the topics already imported.
            DoShowProgress(FSession.Owner, QStringLiteral("Importing topics ... "), files[index],
                           int(std::lround(index * 100.0 / files.size())), proceed);
            if (!proceed)
                break;
            ImportTopic(files[index]);
        }
    }

    void Report(QStringList& AReport) const
    {
        AReport << QStringLiteral(
                       "<h2>Import Translation Package</h2><p><b>The import has made the following "
                       "changes:</b></p>")
                << delphi::Format(
                       QStringLiteral("<p>%d TOC Entries</p><p>%d Topics</p><p>%d Variables</p><p>%d "
                                      "Configuration Strings</p>"),
                       {FTocCount, FTopicCount, FVariableCount, FConfigCount})
                << QStringLiteral("<h2>Remarks and errors:</h2>");
        // Remark texts are HTML-escaped before they are wrapped in paragraphs.
        if (FRemarks.empty())
            AReport << QStringLiteral("<p>None</p>");
        for (const TRemark& remark : FRemarks) {
            const QString text = remark.Text.toHtmlEscaped();
            AReport << (remark.Error ? QStringLiteral("<p><b>%1</b></p>") : QStringLiteral("<p>%1</p>"))
                           .arg(text);
        }
    }

private:
    // Scans in tree order from the node after ARoot up to the next section root, so a search stays
    // inside one section. A node matches on kind, presence on this side and ID ignoring case. A
    // null root finds nothing.
    TCompareNode* Find(const TCompareNode* ARoot, const QString& AID, TNodeType AKind) const
    {
        const TCompareTree& tree = FSession.Tree();
        for (TCompareNode* node = ARoot ? tree.Next(ARoot) : nullptr;
             node && !IsSectionRoot(node->Data.NodeType); node = tree.Next(node)) {
            if (node->Data.NodeType == AKind && node->Data.Present(FSide) &&
                node->Data.ID.compare(AID, Qt::CaseInsensitive) == 0)
                return node;
        }
        return nullptr;
    }

    // An entry marked "Complete (protected)" is never overwritten.
    bool Protected(const TCompareNode& ANode, const QString& AName)
    {
        if (!ANode.Data.Complete[FSide])
            return false;
        AddRemark(delphi::Format(QStringLiteral("Protected entry \"%s\" remains unchanged."), {AName}),
                  false);
        return true;
    }

    void ImportTocItem(const TQZTopicRef& AItem)
    {
        const QString caption = AItem.Caption().Value();
        // TOC entries are matched by their numeric ID rendered as text, e.g. 42 becomes "42".
        const QString id = QString::number(AItem.ID());
        TCompareNode* node = Find(FSession.rootTOC, id, ntTocItem);
        TQZTopicRef* target = node ? node->Data.DataInfoAs<TQZTopicRef>(FSide) : nullptr;
        if (!target) {
            AddRemark(delphi::Format(
                          QStringLiteral("ERROR: Import file contains TOC entry \"%s\" (ID: \"%s\") which "
                                         "could not be located in the target TOC."),
                          {caption, id}),
                      true);
            return;
        }
        if (Protected(*node, caption))
            return;
        if (target->Caption().Value() == caption) {
            AddRemark(delphi::Format(QStringLiteral("TOC entry \"%s\" remains unchanged."), {caption}),
                      false);
            return;
        }
        // Keeps the target's own translate flag and replaces only the caption text; the entry and
        // its source are then stamped as modified.
        target->SetCaption(caption, target->Caption().Translate());
        target->SetModified(delphi::Now());
        target->SourceModified();
        TTreeData& data = node->Data;
        data.FileTime[FSide] = target->Modified();
        data.Caption[FSide] = caption;
        data.Datastring[FSide] = caption;
        Changed(node);
        ++FTocCount;
    }

    void ImportConfigValue(const QString& AGroup, const TQZPropertyItem& AValue)
    {
        // Only what the export marked for translation comes back; the package's own settings
        // (its search path) and defaults stay out.
        if (!AValue.GetTranslate() || AValue.IsGroup())
            return;
        // E.g. group General and name Title give the ID "General.Title".
        const QString id = AGroup + u'.' + AValue.GetName();
        TCompareNode* node = Find(FSession.rootConfig, id, ntStringItem);
        // A missing configuration node is skipped without a remark, unlike variables and topics,
        // which report an error.
        if (!node || Protected(*node, AValue.GetName()))
            return;
        const QString value = AValue.GetValue();
        if (node->Data.Datastring[FSide] == value) {
            AddRemark(
                delphi::Format(QStringLiteral("Config item \"%s\" remains unchanged."), {AValue.GetName()}),
                false);
            return;
        }
        FTarget.Project().SetAdminKeyEx(AGroup, AValue.GetName(), value, false, true);
        TTreeData& data = node->Data;
        data.Caption[FSide] = id + QStringLiteral(" = ") + value;
        data.Datastring[FSide] = value;
        Changed(node);
        ++FConfigCount;
    }

    void ImportTopic(const QString& AFileName)
    {
        // The topic ID comes from the bare file name (folder removed, then ExtractFileTitle), and
        // its node is looked up in the topics section.
        const QString topicID = ExtractFileTitle(ExtractFileNameEx(AFileName), true);
        TCompareNode* node = Find(FSession.rootTopics, topicID, ntTopicFile);
        const QString notFound =
            delphi::Format(QStringLiteral("ERROR: Topic \"%s\" not found in target project."), {AFileName});
        if (!node) {
            AddRemark(notFound, true);
            return;
        }
        TQZProjectDescriptor& project = FTarget.Project();
        const QString targetName = project.TopicIDToFileName(node->Data.ID);
        IQZFile* packageFile = nullptr;
        std::unique_ptr<delphi::TStream> content;
        // A package topic that cannot be read is skipped without any remark.
        if (FSource.FileGet(AFileName, packageFile) != qzrcOk || !packageFile ||
            packageFile->GetDataStream(content, qzrmVirtualized) != qzrcOk || !content)
            return;
        IQZFile* targetFile = nullptr;
        // The target file must be listed as a topic in the project files and also be retrievable
        // from the store; otherwise it counts as not found.
        if (!project.ProjectFiles().FindExistingFile(targetName, TQZProjectFileTypes{qzpftTopic}) ||
            FTarget.FileGet(targetName, targetFile) != qzrcOk || !targetFile) {
            AddRemark(notFound, true);
            return;
        }
        // Protection is checked only after both files are found, so a missing topic reports not
        // found even when its entry is protected.
        if (Protected(*node, AFileName))
            return;
        xml::Document topic;
        // Rewinds the stream so that ReadAll reads the whole content.
        content->SetPosition(0);
        // StartModify must succeed before writing; a refused modify or unparsable content leaves
        // the target untouched.
        if (targetFile->StartModify() != qzrcOk || !topic.load(content->ReadAll())) {
            AddRemark(delphi::Format(QStringLiteral("ERROR: Failed to overwrite topic \"%s\"!"), {AFileName}),
                      false);
            return;
        }
        // The package topic's modified attribute is dropped so it is not copied into the target;
        // the file's time is set from now instead.
        topic.root()->removeAttribute(u"modified");
        delphi::TMemoryStream written(topic.save(true));
        const delphi::TDateTime now = delphi::Now();
        if (targetFile->WriteDataStream(written, now) != qzrcOk) {
            AddRemark(delphi::Format(QStringLiteral("ERROR: Failed to overwrite topic \"%s\"!"), {AFileName}),
                      false);
            return;
        }
        targetFile->SetLastModified(now);
        FTarget.ProjectModify(true);
        TTreeData& data = node->Data;
        // The size and time slots are refreshed from the written bytes, since the content has
        // changed.
        data.FileSize[FSide] = qint32(written.Size());
        data.FileTime[FSide] = now;
        Changed(node);
        ++FTopicCount;
    }

    // Marks the node changed, passes the mark up to its section and drops its translate flag
    // when asked.
    void Changed(TCompareNode* ANode)
    {
        ANode->Data.Modified[FSide] = true;
        // The loop stops below the top node, which has no parent, so the tree's root itself is not
        // marked.
        for (TCompareNode* parent = ANode->Parent(); parent && parent->Parent(); parent = parent->Parent())
            parent->Data.Modified[FSide] = true;
        if (FRemoveTranslate)
            FSession.SetTranslateFlag(true, false, FSide, TNodeTypes{ANode->Data.NodeType}, ANode, false);
        FTarget.ProjectModify(true);
    }

    TSessionModel& FSession;
    TQZDataAbstractionLayer& FSource;
    TQZDataAbstractionLayer& FTarget;
    int FSide;
    bool FRemoveTranslate;
    std::vector<TRemark> FRemarks;
    // Counts of entries actually changed, one per kind, shown in the report.
    int FTocCount = 0;
    int FTopicCount = 0;
    int FVariableCount = 0;
    int FConfigCount = 0;
};

} // namespace

// The remarks passed in are listed first, as errors. Always returns true; failures only reach the
// report.
bool DoImportProject(TSessionModel& ASession, TQZDataAbstractionLayer& ASource,
                     TQZDataAbstractionLayer& ATarget, int ASide, bool ARemoveTranslate, QStringList ARemarks,
                     QStringList& AReport)
{
    TPackageImport import(ASession, ASource, ATarget, ASide, ARemoveTranslate);
    for (const QString& remark : ARemarks)
        import.AddRemark(remark, true);
    import.ImportTOCs();
    import.ImportVariables();
    import.ImportConfigValues();
    import.ImportTopics();
    import.Report(AReport);
    return true;
}

bool ImportTranslationPackage(TSessionModel& ASession, int ASide, const QString& APackage,
                              bool ARemoveTranslate, QString& AReport)
{
    void* owner = ASession.Owner;
    // Nothing is imported unless the side could be saved first.
    if (!SaveSideForPackage(ASession, ASide))
        return false;
    TQZDataAbstractionLayer* target = ASession.GetDAL(ASide);
    TPackageUnpacker unpacker;
    QString projectFile = APackage;
    // A .zip package is unpacked and its project file used; any other path is taken as the project
    // file itself.
    if (APackage.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        if (!unpacker.Unpack(APackage)) {
            DoShowMessage(owner, QZKindError, unpacker.Error());
            return false;
        }
        projectFile = unpacker.ProjectFile();
    }
    if (projectFile.isEmpty() || !platform::fs::isFile(projectFile)) {
        DoShowMessage(
            owner, QZKindError,
            delphi::Format(QStringLiteral("Import file missing! Cannot locate QZXP project file in \"%s\"."),
                           {APackage}));
        return false;
    }
    TQZXmlDAL source;
    if (source.ProjectOpen(projectFile, TQZProjectOpenFlags{qzofReadOnly}, QString()) != qzrcOk) {
        DoShowMessage(owner, QZKindError,
                      delphi::Format(QStringLiteral("Cannot open project file \"%s\"!"), {projectFile}));
        return false;
    }
    // The source project's internal structures are prepared before the import reads its TOCs,
    // variables, properties and project files.
    source.Project().PrepareInternalStructure(false);
    source.Project().PrepareInternalLists(false);
    source.Project().PrepareNamespaces(false);
    QStringList report;
    {
        // The long-operation scope ends before the source is closed and the report is joined.
        const TLongOperationScope operation(owner, true);
        DoImportProject(ASession, source, *target, ASide, ARemoveTranslate, unpacker.Refused(), report);
    }
    source.ProjectClose();
    // Report lines are joined with no separator, since each is already a complete HTML element.
    AReport = report.join(QString());
    return true;
}
