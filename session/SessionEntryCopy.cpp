/*
 * Copies one entry of the compare tree from one side's project into the other's. DoCopySide takes
 * a snapshot of the node's data and deletes the entry on the target when the source lacks it;
 * otherwise it builds a CopyContext and lets CopyByKind pick the routine for the node's kind. Each
 * routine reads from the snapshot and the source store, writes into the target store, and records
 * what it made in the live node's DataInfo and Modified entries for the target side. A TOC item
 * whose parent is missing on the target first copies that parent through DoCopySide, and a moved
 * TOC item or a same-named topic is first removed through DoDeleteSide.
 */
#include "session/SessionEntryCopy.h"

#include "controls/data/QZProjectDataInfos.h"
#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectFileItem.h"
#include "project/model/QZPropertyItem.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClass.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/QZCustomXMLScanner.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlScanRecords.h"
#include "project/xml/QZXmlVocabulary.h"
#include "session/SessionModel.h"

namespace {

// Property path under which the target's custom builds are stored as a collection; CopyBuild
// empties it and fills it again.
const QString kCustomBuilds = QStringLiteral("project.custombuilds");
// Prefix of the per-status properties: a status with ID X lives at this path followed by ".X".
const QString kTopicStatus = QStringLiteral("project.topicstatus");

// Everything one copy step needs, built once by DoCopySide and passed by const reference to every
// routine below.
struct CopyContext
{
    TSessionModel& Session;
    // The node being copied; routines write through it, while Data stays the snapshot taken before
    // the copy began.
    TCompareNode* Node;
    // Refers to DoCopySide's copy of the node's data, so the source values stay readable even when
    // a nested copy or delete changes the node itself.
    const TTreeData& Data;
    // Side indices, used as size_t subscripts into the per-side arrays of TTreeData.
    int Source;
    int Target;
    TSessionOptions Options;
    // Stores of the two sides; DoCopySide builds no context unless both exist.
    TQZDataAbstractionLayer& SourceStore;
    TQZDataAbstractionLayer& TargetStore;
    // Why the entry could not be copied; empty while nothing failed.
    QString& Failure;

    // Without coOverwrite, what already exists on the target is kept: TOC captions, topic content,
    // variable values, build definitions and config strings.
    bool Overwrite() const { return Options.Contains(coOverwrite); }
    TTreeData& Live() const { return Node->Data; }
    // Only the target side's column is marked; the source column is left as it is.
    void MarkModified() const { Live().Modified[size_t(Target)] = true; }
};

// Table styles are tested before image styles, and the plain style list is the fallback.
TQZStyleClassCollection& StylesOf(TQZProjectDescriptor& AProject, const TQZStyleClassItem& AStyle)
{
    if (AStyle.IsTableStyle())
        return AProject.TableStyles();
    if (AStyle.IsImageStyle())
        return AProject.ImageStyles();
    return AProject.Styles();
}

// Writes the topic's "status" attribute; a file that cannot be changed is reported and
// counts as done, since nothing more can be done about it here.
bool SetTopicStatus(TQZDataAbstractionLayer& AStore, const QString& AFileName, int AStatusIndex)
{
    TQZProjectDescriptor& project = AStore.Project();
    const TQZStringList& states = project.TopicStatus();
    // An index outside the target's status list, including the -1 that IndexOf gives for an
    // unknown name, writes an empty status.
    const QString status =
        AStatusIndex < 0 || AStatusIndex >= states.Count() ? QString() : states[AStatusIndex];
    IQZFile* file = nullptr;
    // Without a file, false is returned, so the caller does not reload the file's data infos.
    if (AStore.FileGet(AFileName, file) != qzrcOk || !file)
        return false;
    if (file->StartModify() != qzrcOk) {
        DoShowMessage(
            nullptr, QZKindError,
            delphi::Format(QStringLiteral("Status of topic \"%s\" could not be changed. Reason: %s"),
                           {AFileName, file->GetWriteDenyReason()}));
        return true;
    }
    std::unique_ptr<delphi::TStream> stream;
    if (file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
        return false;
    // Only the status attribute of the topic element is changed; the bytes are written back only
    // when the scan yields a new stream, while the project is marked modified either way.
    const std::unique_ptr<delphi::TMemoryStream> changed = ApplyXmlScanChanges(
        *stream, {MakeXmlScanChange(xe::Topic, xa::Status, status, QString(), false, true, true)});
    if (changed)
        file->WriteDataStream(*changed, 0);
    AStore.ProjectModify(true);
    return true;
}

void CopyTocFile(const CopyContext& AContext)
{
    const size_t source = size_t(AContext.Source);
    const size_t target = size_t(AContext.Target);
    TQZTopicRef* sourceRoot = AContext.Data.DataInfoAs<TQZTopicRef>(AContext.Source);
    // When the target already has this table of contents, its data is replaced in place and
    // nothing new is created.
    if (TQZTopicRef* targetRoot = AContext.Data.DataInfoAs<TQZTopicRef>(AContext.Target)) {
        targetRoot->AssignData(*sourceRoot, false);
        targetRoot->SourceModified();
        return;
    }
    TQZProjectDescriptor& project = AContext.TargetStore.Project();
    // The new map's name is the title of the source's internal file name; it names both the TOC
    // entry and the XML file under "Maps/".
    const QString name = ExtractFileTitle(ExtractFileNameEx(AContext.Data.InternalFilename[source]), true);
    std::unique_ptr<TQZTopicRef> root = project.CreateTOCEntry(name, qzikTableOfContents);
    root->SetTitle(sourceRoot->Title());
    TQZXMLSource* base = AContext.TargetStore.BaseXMLSource();
    TQZXMLSource* xmlSource =
        base->NewXMLSourceAndFile(QStringLiteral("Maps/") + name, name, QStringLiteral("Maps"));
    base->SetModified(true);
    // The root and everything under it are bound to the new map file; CopyTocItem later gives each
    // new child its parent's source.
    root->SetXMLSourceRecursive(xmlSource);
    root->DoChanged();
    root->SetID(sourceRoot->ID());
    TQZTopicRef* added = project.AppendTOC(std::move(root));
    AContext.TargetStore.ProjectModify(true);
    // The appended root becomes the target's DataInfo, which is where CopyTocItem looks for the
    // parent of child items copied afterwards.
    AContext.Live().DataInfo[target] = added;
    AContext.MarkModified();
}

// The target index of the first following sibling that exists on the target; -1 for the end.
int InsertIndex(const CopyContext& AContext)
{
    const TCompareNode* parent = AContext.Node->Parent();
    // Example: the node is child 2 with siblings 3 and 4; sibling 3 is absent on the target and
    // sibling 4 sits at target index 5, so 5 is returned and the new item goes just before it.
    for (int index = AContext.Node->Index() + 1; index < parent->ChildCount(); ++index) {
        const TTreeData& sibling = parent->Child(index)->Data;
        // Only TOC siblings carry a TQZTopicRef whose Index is meaningful here; other kinds are
        // passed over.
        if (sibling.NodeType != ntTocFile && sibling.NodeType != ntTocItem)
            continue;
        if (const TQZTopicRef* item = sibling.DataInfoAs<TQZTopicRef>(AContext.Target))
            return item->Index();
    }
    return -1;
}

bool CopyTocItem(const CopyContext& AContext)
{
    TSessionModel& session = AContext.Session;
    const TQZTopicRef* sourceItem = AContext.Data.DataInfoAs<TQZTopicRef>(AContext.Source);
    // Read before AssignData overwrites it: without coOverwrite the target's existing caption is
    // put back at the end, and an empty one is never restored.
    const QString keptCaption =
        AContext.Overwrite() ? QString() : session.GetTOCCaption(AContext.Data.ID, AContext.Target);
    TQZTopicRef* targetItem = AContext.Data.DataInfoAs<TQZTopicRef>(AContext.Target);
    if (targetItem) {
        targetItem->AssignData(*sourceItem, false);
        targetItem->SourceModified();
    } else {
        TCompareNode* parentNode = AContext.Node->Parent();
        // A parent missing on the target is copied first, recursively up the tree, so there is an
        // item to insert under.
        if (!parentNode->Data.Present(AContext.Target))
            DoCopySide(session, parentNode, AContext.Source, AContext.Target, AContext.Options);
        TQZTopicRef* parentItem = parentNode->Data.DataInfoAs<TQZTopicRef>(AContext.Target);
        // If that still leaves no parent item, nothing is inserted and false is returned.
        if (!parentItem)
            return false;
        // A moved item must not end up twice on the target.
        if (TCompareNode* elsewhere = session.GetNodeID(session.rootTOC, AContext.Data.ID, AContext.Target);
            elsewhere && elsewhere != AContext.Node)
            DoDeleteSide(session, elsewhere, AContext.Target);
        // Computed after any deletion above, so the removed old place of a moved item is not
        // counted.
        const int index = InsertIndex(AContext);
        // The new item is named by its ID as decimal text; AssignData below fills in the rest from
        // the source.
        auto item = std::make_unique<TQZTopicRef>(QByteArray::number(sourceItem->ID()), sourceItem->ID(),
                                                  sourceItem->TopicType());
        // The new item is written into the same XML file as its parent.
        item->SetXMLSource(parentItem->XMLSource());
        targetItem =
            index < 0 ? parentItem->Add(std::move(item)) : parentItem->Insert(index, std::move(item));
        parentItem->ChangedByUser(qzctChildAdded);
        targetItem->AssignData(*sourceItem, false);
        targetItem->SourceModified();
        // Recorded on the live node so that children and later siblings copied afterwards find it
        // on the target.
        AContext.Live().DataInfo[size_t(AContext.Target)] = targetItem;
        AContext.MarkModified();
    }
    if (!keptCaption.isEmpty())
        targetItem->SetCaption(keptCaption, targetItem->Caption().Translate());
    return true;
}

// The build of the file on the target follows the source; "ALL" is the default and
// therefore not stored.
void TakeOverBuild(TQZProjectFileItem& AEntry, const QString& AFileName, const QString& ABuild)
{
    // Example: source build "all" against target build "Print" differs, matches "ALL" without
    // regard to case, so the target's stored build for the file is deleted.
    if (AEntry.GetBuildOfFileName(AFileName) == ABuild)
        return;
    if (ABuild.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0)
        AEntry.DeleteBuildOfFileName(AFileName);
    else
        AEntry.SetBuildOfFileName(AFileName, ABuild);
}

// Writes the source bytes into the target file; false (after a warning) when the target
// file cannot be changed.
bool WriteFileCopy(const CopyContext& AContext, const QString& AFileName, delphi::TStream& AStream)
{
    // The source's time becomes the target file's last-modified time, its FileModified property
    // and the write time.
    const delphi::TDateTime time = AContext.Data.FileTime[size_t(AContext.Source)];
    IQZFile* file = nullptr;
    AContext.TargetStore.FileGet(AFileName, file);
    // A missing file or one that refuses modification raises no exception: the reason goes into
    // Failure and is shown, and the node and project are still marked modified.
    if (!file || file->StartModify() != qzrcOk) {
        AContext.Failure = delphi::Format(QStringLiteral("File \"%s\" could not be created. Reason: %s"),
                                          {AFileName, file ? file->GetWriteDenyReason() : QString()});
        DoShowMessage(nullptr, QZKindWarning, AContext.Failure);
        AContext.MarkModified();
        AContext.TargetStore.ProjectModify(true);
        return false;
    }
    file->SetLastModified(time);
    TQZFileProperties properties = file->GetFileProperties();
    properties.FileModified = time;
    file->SetFileProperties(properties);
    // Written from the start of the stream, whatever its current position.
    AStream.SetPosition(0);
    // A write that fails after modification was granted throws; DoCopySide marks the node and
    // rethrows.
    if (file->WriteDataStream(AStream, time) != qzrcOk)
        throw EQZException(delphi::Format(QStringLiteral("File \"%s\" could not be created. Reason: %s"),
                                          {AFileName, file->GetWriteDenyReason()}));
    return true;
}

std::unique_ptr<delphi::TStream> ReadSourceFile(TQZDataAbstractionLayer& AStore, const QString& AFileName)
{
    IQZFile* file = nullptr;
    std::unique_ptr<delphi::TStream> stream;
    // Any failure yields null, and CopyFile then returns before touching the target.
    if (AStore.FileGet(AFileName, file) != qzrcOk || !file ||
        file->GetDataStream(stream, qzrmVirtualized) != qzrcOk)
        return nullptr;
    return stream;
}

// A topic ID exists only once in a project: a topic or baggage file of the same name in
// another folder of the target goes first.
void DeleteSameNamedFiles(const CopyContext& AContext, const QString& AFileName)
{
    TSessionModel& session = AContext.Session;
    std::vector<TNodeHandle> doubles;
    // Walks from rootTopics onward in tree order and compares each node's target caption with the
    // bare file name, ignoring case.
    for (TCompareNode* node = session.rootTopics; node; node = session.Tree().Next(node)) {
        const TTreeData& data = node->Data;
        if (node != AContext.Node && (data.NodeType == ntTopicFile || data.NodeType == ntBaggageFile) &&
            data.Caption[size_t(AContext.Target)].compare(AFileName, Qt::CaseInsensitive) == 0)
            doubles.push_back(node->Handle());
    }
    // Handles are collected first and resolved again here, because each deletion can remove nodes
    // from the tree.
    for (TNodeHandle handle : doubles) {
        if (TCompareNode* node = session.Tree().Node(handle))
            DoDeleteSide(session, node, AContext.Target);
    }
}

bool CopyFile(const CopyContext& AContext, bool ATopic)
{
    const size_t source = size_t(AContext.Source);
    const size_t target = size_t(AContext.Target);
    TQZProjectDescriptor& targetProject = AContext.TargetStore.Project();
    // A topic's file name is derived from its ID through the source project; a baggage file uses
    // its stored internal name.
    const QString fileName = ATopic ? AContext.SourceStore.Project().TopicIDToFileName(AContext.Data.ID)
                                    : AContext.Data.InternalFilename[source];
    const QString nameOnly = ExtractFileNameEx(fileName);
    // Done before the read and write so the target never holds two files for one topic ID.
    if (ATopic)
        DeleteSameNamedFiles(AContext, nameOnly);
    const std::unique_ptr<delphi::TStream> stream = ReadSourceFile(AContext.SourceStore, fileName);
    if (!stream)
        return false;
    const TQZProjectFileType fileType = ATopic ? qzpftTopic : qzpftBaggage;
    TQZProjectFileItem* entry = targetProject.FindExistingFile(fileName, {fileType});
    // An existing topic without coOverwrite keeps its content; only a status that differs,
    // ignoring case, is written into it.
    if (ATopic && entry && !AContext.Overwrite()) {
        const QString& status = AContext.Data.Status[source];
        if (status.compare(AContext.Data.Status[target], Qt::CaseInsensitive) != 0 &&
            SetTopicStatus(AContext.TargetStore, fileName, targetProject.TopicStatus().IndexOf(status)))
            ReloadFileDataInfos(&AContext.TargetStore, nullptr, fileName);
    } else {
        // A new entry is registered with build "ALL" and looked up again to get the item.
        if (!entry) {
            targetProject.AddMatchedFile(fileName, fileType, QStringLiteral("ALL"));
            entry = targetProject.FindExistingFile(fileName, {fileType});
        }
        // On failure the reason is already in Failure, and nothing more is set.
        if (!WriteFileCopy(AContext, fileName, *stream))
            return false;
        // Views of the target's files show the written file's new size and time.
        ReloadFileDataInfos(&AContext.TargetStore, nullptr, fileName);
    }
    // Runs after both branches, so the build follows the source even when the topic content was
    // kept.
    if (entry)
        TakeOverBuild(*entry, nameOnly, AContext.Data.Build[source]);
    if (ATopic) {
        if (TQZTopicInfoCacheEntry* info = targetProject.GetTopicInfoByFileName(nameOnly, false)) {
            // The cached size changes only with coOverwrite, while the time always comes from the
            // source.
            if (AContext.Overwrite())
                info->SetFileSize(quint32(stream->Size()));
            info->SetLastModified(AContext.Data.FileTime[source]);
            // A topic's DataInfo is its info cache entry; a baggage file's DataInfo is its project
            // file item.
            AContext.Live().DataInfo[target] = info;
        }
    } else if (entry) {
        AContext.Live().DataInfo[target] = entry;
    }
    AContext.MarkModified();
    AContext.TargetStore.ProjectModify(true);
    // Every path through CopyFile returns false, whichever branch ran.
    return false;
}

void CopyStyle(const CopyContext& AContext)
{
    const TQZStyleClassItem* sourceStyle = AContext.Data.DataInfoAs<TQZStyleClassItem>(AContext.Source);
    // The item is added under the source's name and the source style is then assigned onto it.
    TQZStyleClassItem* style =
        StylesOf(AContext.TargetStore.Project(), *sourceStyle).Add(sourceStyle->Name());
    style->Assign(*sourceStyle);
    AContext.Live().DataInfo[size_t(AContext.Target)] = style;
    AContext.MarkModified();
}

void CopyBuild(const CopyContext& AContext)
{
    TQZDataAbstractionLayer& store = AContext.TargetStore;
    delphi::TStringList builds;
    // Builds are "name=value" lines. Example: with only a Print line and ID Web, Web is absent, so
    // a Web line holding the source's Datastring is appended even without coOverwrite.
    builds.SetText(store.Project().GetCustomBuilds());
    if (AContext.Overwrite() || builds.IndexOfName(AContext.Data.ID) < 0)
        builds.SetValues(AContext.Data.ID, AContext.Data.Datastring[size_t(AContext.Source)]);
    IQZPropertyItem* property = store.ProjectProperty(kCustomBuilds, true, qzdkCollection);
    // The collection is emptied and refilled in the list's order, so the property matches the
    // list.
    property->Clear();
    for (int index = 0; index < builds.Count(); ++index)
        store.ProjectSetPropertyStringEx(kCustomBuilds, builds.Names(index), builds.ValueFromIndex(index));
    property->SetChangedFlag(true, true);
    TTreeData& live = AContext.Live();
    // The live caption and value follow the source only under coOverwrite, which is also the only
    // case in which an existing build was replaced.
    if (AContext.Overwrite()) {
        live.Caption[size_t(AContext.Target)] = AContext.Data.Caption[size_t(AContext.Source)];
        live.Datastring[size_t(AContext.Target)] = AContext.Data.Datastring[size_t(AContext.Source)];
    }
    live.DataInfo[size_t(AContext.Target)] = &store.Project();
    AContext.MarkModified();
}

// A status the target has only takes the new colour: never a second entry of that name.
void CopyStatus(const CopyContext& AContext)
{
    TQZDataAbstractionLayer& store = AContext.TargetStore;
    TQZProjectDescriptor& project = store.Project();
    // PrepareStatusList runs before the property is read and again after the colour is written.
    project.PrepareStatusList();
    IQZPropertyItem* statusList = store.ProjectProperty(kTopicStatus, true, qzdkCollection);
    const QString colour = AContext.Data.Datastring[size_t(AContext.Source)];
    // Example: ID "Draft" gives the path "project.topicstatus.Draft".
    const QString path = kTopicStatus + u'.' + AContext.Data.ID;
    TQZPropertyItem* item = project.Properties().FindItemByPath(path);
    // A new status property is plain text: not CDATA and not marked for translation.
    if (!item) {
        item = project.Properties().Add(path, qzdkString);
        item->SetIsCDATA(false);
        item->SetTranslate(false);
    }
    item->SetValue(colour);
    project.PrepareStatusList();
    statusList->SetChangedFlag(true, true);
    AContext.Live().DataInfo[size_t(AContext.Target)] = &project;
    AContext.MarkModified();
}

void CopyPath(const CopyContext& AContext)
{
    const size_t source = size_t(AContext.Source);
    const size_t target = size_t(AContext.Target);
    const QString& folder = AContext.Data.Datastring[source];
    // An empty source folder copies nothing, but the target's search-path entries are still saved.
    if (!folder.isEmpty()) {
        const TCompareNode* parent = AContext.Node->Parent();
        // A folder may stand only once among the siblings on the target: any other sibling holding
        // it, compared without case, loses it there.
        for (int index = 0; index < parent->ChildCount(); ++index) {
            TTreeData& sibling = parent->Child(index)->Data;
            if (parent->Child(index) == AContext.Node ||
                sibling.Datastring[target].compare(folder, Qt::CaseInsensitive) != 0)
                continue;
            sibling.Datastring[target].clear();
            sibling.InternalFilename[target].clear();
        }
        TTreeData& live = AContext.Live();
        live.Datastring[target] = folder;
        live.InternalFilename[target] = AContext.Data.InternalFilename[source];
        live.DataInfo[target] = &AContext.TargetStore.Project();
        AContext.MarkModified();
    }
    // Saves the target side's search-path entries from the node's place in the tree.
    AContext.Session.SaveSearchPathEntries(AContext.Node, AContext.Target);
}

void CopyVariable(const CopyContext& AContext)
{
    TQZVariableCollection& variables = AContext.TargetStore.Project().Variables();
    const TQZVariableItem* existing = variables.FindItem(AContext.Data.ID);
    // Decided and read before Add and Assign overwrite the target's value; a variable new to the
    // target always takes the source value.
    const bool keepValue = !AContext.Overwrite() && existing;
    const QString keptValue = existing ? existing->Value() : QString();
    TQZVariableItem* variable = variables.Add(AContext.Data.ID);
    variable->Assign(*AContext.Data.DataInfoAs<TQZVariableItem>(AContext.Source));
    AContext.Live().DataInfo[size_t(AContext.Target)] = variable;
    AContext.MarkModified();
    // Restoring after Assign keeps the source's other settings but the target's existing value.
    if (keepValue)
        variable->SetValue(keptValue);
}

void TakeOverValue(const CopyContext& AContext)
{
    // Shared last step for help contexts and strings: the live node shows the source's value and
    // caption on the target, with the project as DataInfo.
    TTreeData& live = AContext.Live();
    const size_t source = size_t(AContext.Source);
    const size_t target = size_t(AContext.Target);
    live.Datastring[target] = AContext.Data.Datastring[source];
    live.Caption[target] = AContext.Data.Caption[source];
    live.DataInfo[target] = &AContext.TargetStore.Project();
    AContext.MarkModified();
}

void CopyHelpContext(const CopyContext& AContext)
{
    // Equal values on both sides mean there is nothing to do, and the node is not marked modified.
    if (AContext.Data.Datastring[size_t(AContext.Target)] ==
        AContext.Data.Datastring[size_t(AContext.Source)])
        return;
    TQZProjectDescriptor& target = AContext.TargetStore.Project();
    const TQZStringList& sourceList = AContext.SourceStore.Project().HelpContexts();
    // The target's contexts for this ID are removed first, so the source's set replaces them
    // rather than being merged in.
    target.DeleteHelpContext(AContext.Data.ID);
    int index = 0;
    // The loop starts at the index Find reports and takes each following entry with the same ID,
    // ignoring case. Example: entries B, B, C with ID B add two contexts; when the ID is absent
    // the entry at that index differs and nothing is added.
    sourceList.Find(AContext.Data.ID, index);
    for (;
         index < sourceList.Count() && sourceList[index].compare(AContext.Data.ID, Qt::CaseInsensitive) == 0;
         ++index)
        target.AddHelpContext(sourceList[index],
                              quint32(reinterpret_cast<qintptr>(sourceList.Objects(index))));
    TakeOverValue(AContext);
}

void CopyString(const CopyContext& AContext)
{
    const QString& value = AContext.Data.Datastring[size_t(AContext.Source)];
    // Strings are copied only with coOverwrite and only when the two values differ.
    if (!AContext.Overwrite() || AContext.Data.Datastring[size_t(AContext.Target)] == value)
        return;
    // Example: ID "Section.Key" writes the value under key "Key" of group "Section".
    AContext.TargetStore.Project().SetAdminKey(StringItemGroup(AContext.Data.ID),
                                               StringItemName(AContext.Data.ID).trimmed(), value);
    TakeOverValue(AContext);
}

// The result becomes DoCopySide's return value: true only for TOC files, TOC items copied under a
// parent and search paths.
bool CopyByKind(const CopyContext& AContext)
{
    switch (AContext.Data.NodeType) {
    case ntTocFile:
        CopyTocFile(AContext);
        return true;
    case ntTocItem:
        return CopyTocItem(AContext);
    case ntTopicFile:
        return CopyFile(AContext, true);
    case ntBaggageFile:
        return CopyFile(AContext, false);
    case ntStyleItem:
        CopyStyle(AContext);
        return false;
    case ntBuildItem:
        CopyBuild(AContext);
        return false;
    case ntStatusItem:
        CopyStatus(AContext);
        return false;
    case ntPathItem:
        CopyPath(AContext);
        return true;
    case ntVariableItem:
        CopyVariable(AContext);
        return false;
    case ntHelpContext:
        CopyHelpContext(AContext);
        return false;
    case ntStringItem:
        CopyString(AContext);
        return false;
    default:
        return false;
    }
}

} // namespace

QString StringItemName(const QString& AID)
{
    const int dot = AID.indexOf(u'.');
    // Example: "A.B.C" gives "B.C"; an ID without a dot gives an empty name.
    return dot < 0 ? QString() : AID.mid(dot + 1, 255);
}

QString StringItemGroup(const QString& AID)
{
    const int dot = AID.indexOf(u'.');
    // Example: "A.B.C" gives "A".
    return dot < 0 ? AID : AID.left(dot);
}

bool DoCopySide(TSessionModel& ASession, TCompareNode* ANode, int ASourceSide, int ATargetSide,
                TSessionOptions AOptions, QString* AFailure)
{
    TQZDataAbstractionLayer* sourceStore = ASession.GetDAL(ASourceSide);
    TQZDataAbstractionLayer* targetStore = ASession.GetDAL(ATargetSide);
    // A null node or a side without a store copies nothing.
    if (!ANode || !sourceStore || !targetStore)
        return false;
    // Copied by value: CopyContext reads this snapshot while nested copies and deletes may change
    // or remove the node.
    const TTreeData data = ANode->Data;
    // The handle is used to find the node again after an exception, when the pointer may no longer
    // be valid.
    const TNodeHandle handle = ANode->Handle();
    // An entry missing on the source is removed from the target instead.
    if (!data.Present(ASourceSide))
        return DoDeleteSide(ASession, ANode, ATargetSide);
    QString failure;
    const CopyContext context{ASession, ANode,        data,         ASourceSide, ATargetSide,
                              AOptions, *sourceStore, *targetStore, failure};
    bool copied = false;
    try {
        copied = CopyByKind(context);
    } catch (...) {
        // On any exception the node, if still in the tree, and the target project are marked
        // modified before the exception passes on.
        if (TCompareNode* node = ASession.Tree().Node(handle))
            node->Data.Modified[size_t(ATargetSide)] = true;
        targetStore->ProjectModify(true);
        throw;
    }
    // An entry that was not copied needs no translation.
    if (!failure.isEmpty()) {
        // The failure text goes out only when the caller asked for it; the result is false either
        // way.
        if (AFailure)
            *AFailure = failure;
        return false;
    }
    // Only a completed copy sets the translate flag on the target for this node and its kind.
    if (AOptions.Contains(coApplyTranslateOnCopy))
        ASession.SetTranslateFlag(true, true, ATargetSide, TNodeTypes({data.NodeType}), ANode, true);
    return copied;
}
