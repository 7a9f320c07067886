/*
 * Fills the comparison tree from project stores, one side at a time. LoadTree clears the side,
 * makes sure the four section roots exist, loads the wanted sections, sorts, and then copies topic
 * states onto TOC items. Each loader passes FindOrAddNode a parent, caption, place hint, kind and
 * ID, and then fills only its own side's slots of the node it gets back. Begin/EndTreeUpdate nest,
 * so the tree model sees one update bracket however deep the calls go. ClearTree and the lookups
 * work from the same section roots.
 */
#include "session/SessionModel.h"

#include "core/QZPathArithmetic.h"
#include "core/QZRelativePathExpander.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonHtml.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/CompareTreeModel.h"

#include <algorithm>
#include <array>

namespace {

// The keys of the string groups, with their defaults.
struct StringKey
{
    const char* Name;
    const char* Default;
};

// Each group becomes a section under "Strings", and each key a node whose ID is "GROUP.KEY". The
// default is what GetAdminKey receives for a key that is absent.
const std::pair<const char*, std::vector<StringKey>> kStringGroups[] = {
    {"PROJECT",
     {{"TITLE", ""},
      {"AUTHOR", ""},
      {"SUMMARY", ""},
      {"COPYRIGHT", ""},
      {"VERSIONMAJOR", "1"},
      {"VERSIONMINOR", ""},
      {"VERSIONBUILD", ""}}},
    {"PDF",
     {{"TITLE", "<%TITLE%>"},
      {"SUBJECT", ""},
      {"AUTHOR", ""},
      {"KEYWORDS", ""},
      {"COPYRIGHT", "<%COPYRIGHT%>"},
      {"COPYRIGHTURL", ""}}},
    {"EPUB",
     {{"UID", ""},
      {"URI", ""},
      {"ISBN", ""},
      {"SUBJECT", ""},
      {"DESCRIPTION", ""},
      {"RELATION", ""},
      {"TITLE", "<%TITLE%>"},
      {"CREATOR", "<%AUTHOR%>"},
      {"CREATORFILEAS", ""},
      {"PUBLISHER", ""},
      {"RIGHTS", "<%COPYRIGHT%>"}}},
};

// Pictures, style sheets and scripts of a search-path folder.
const QString kPathFileExtensions = QStringLiteral(".bmp.wmf.emf.shg.ipp.gif.jpg.jpeg.png.svg.webp.css.js.");

TNodeTypes Kinds(std::initializer_list<TNodeType> AKinds)
{
    return TNodeTypes(AKinds);
}

bool Wanted(TNodeTypes ASections, TNodeTypes AKinds)
{
    // ntAll in ASections asks for everything. Otherwise a section is wanted when the two sets
    // share any kind (their intersection is not empty).
    return ASections.Contains(ntAll) || !(ASections * AKinds).IsEmpty();
}

bool IsPathFile(const QString& AFileName)
{
    // The extension is lowered, so ".PNG" matches. The appended dot closes the match, so ".jp" is
    // not found inside ".jpg.", and an empty extension is rejected.
    const QString extension = ExtractFileExtEx(AFileName).toLower();
    return !extension.isEmpty() && kPathFileExtensions.contains(extension + u'.');
}

// Room for the decimal text of any qint64.
constexpr size_t kDecimalDigits = 20;

// The decimal text of AValue as QString::number writes it, kept in ABuffer: an ID that the
// tree holds already needs no string of its own.
QStringView DecimalText(qint64 AValue, std::array<char16_t, kDecimalDigits>& ABuffer)
{
    char16_t* const end = ABuffer.data() + ABuffer.size();
    char16_t* begin = end;
    // The magnitude is taken in unsigned arithmetic, so the smallest qint64 converts without
    // overflow and, with its sign, fills all 20 places.
    quint64 magnitude = AValue < 0 ? 0 - quint64(AValue) : quint64(AValue);
    // Digits are written from the end backwards: -305 stores '5', '0' and '3', then '-', giving
    // "-305".
    do {
        *--begin = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (AValue < 0)
        *--begin = u'-';
    // The view points into ABuffer, so the buffer must outlive every use of the view.
    return QStringView(begin, end);
}

// A listed name with "\" separators. Both projects mostly lay out their files alike, so the
// twin side's slot often holds the very name, which is then shared.
QString BackslashedName(const QString& AListed, const TTreeData& AData)
{
    const auto sameName = [&AListed](const QString& AStored) {
        // Lengths must match, then every character must match with '/' read as '\'; case counts.
        return AStored.size() == AListed.size() &&
               std::equal(AListed.cbegin(), AListed.cend(), AStored.cbegin(), [](QChar listed, QChar stored) {
                   return (listed == u'/' ? QChar(u'\\') : listed) == stored;
               });
    };
    const auto stored =
        std::find_if(AData.InternalFilename.cbegin(), AData.InternalFilename.cend(), sameName);
    // For example, "Docs/a.xml" matches a stored "Docs\a.xml" on any side and that stored string
    // is returned; otherwise a converted copy is returned.
    return stored != AData.InternalFilename.cend() ? *stored : SlashesToBackslashes(AListed);
}

} // namespace

QString Assignment(const QString& AName, const QString& AValue)
{
    return AName + QStringLiteral(" = ") + AValue;
}

void TSessionModel::BeginTreeUpdate()
{
    // Only the outermost Begin opens the model's update, and only the matching outermost End
    // closes it.
    if (FTreeUpdateCount++ == 0)
        FTreeModel->TreeUpdate(true);
}

void TSessionModel::EndTreeUpdate()
{
    if (--FTreeUpdateCount == 0)
        FTreeModel->TreeUpdate(false);
}

void TSessionModel::LoadTree(TQZDataAbstractionLayer* ADAL, int ASide, TNodeTypes ASections)
{
    // The side loses the wanted sections before loading, so a reload does not mix old and new
    // slots.
    ClearTree(ASide, ASections, nullptr);
    BeginTreeUpdate();
    // The four roots are found or added even without a store, so section searches have their roots
    // after any load.
    rootTOC = FTree.FindOrAddNode(FTree.Root(), QStringLiteral("Table of Contents"), -1, ntTocHeader,
                                  QStringLiteral("TOC"), ASide);
    rootTopics = FTree.FindOrAddNode(FTree.Root(), QStringLiteral("Topics"), -1, ntTopicHeader,
                                     QStringLiteral("TOPICS"), ASide);
    rootBaggage = FTree.FindOrAddNode(FTree.Root(), QStringLiteral("Baggage Files"), -1, ntBaggageHeader,
                                      QStringLiteral("BAGGAGE"), ASide);
    rootConfig = FTree.FindOrAddNode(FTree.Root(), QStringLiteral("Configuration"), -1, ntConfigHeader,
                                     QStringLiteral("CONFIG"), ASide);
    // Decided before loading. The states are copied only after sorting, once both the TOC and the
    // topic nodes of this side are in place.
    const bool tocOrTopics =
        ADAL && Wanted(ASections,
                       Kinds({ntTocHeader, ntTocFile, ntTocItem, ntTopicHeader, ntTopicFolder, ntTopicFile}));
    if (ADAL)
        LoadSections(*ADAL, ASide, ASections);
    SortTree();
    if (tocOrTopics)
        CopyTopicStatesToTOC(ASide);
    EndTreeUpdate();
}

void TSessionModel::LoadSections(TQZDataAbstractionLayer& ADAL, int ASide, TNodeTypes ASections)
{
    if (Wanted(ASections, Kinds({ntTocHeader, ntTocFile, ntTocItem})))
        LoadTOC(ADAL, ASide);
    if (Wanted(ASections, Kinds({ntTopicHeader, ntTopicFolder, ntTopicFile})))
        LoadFiles(ADAL, ASide, true, !ASections.Contains(ntAll));
    if (Wanted(ASections, Kinds({ntBaggageHeader, ntBaggageFolder, ntBaggageFile})))
        LoadFiles(ADAL, ASide, false, false);
    // LoadConfig checks each configuration kind itself.
    LoadConfig(ADAL, ASide, ASections);
}

void TSessionModel::LoadTOC(TQZDataAbstractionLayer& ADAL, int ASide)
{
    TQZProjectDescriptor& project = ADAL.Project();
    const QString projectFile = project.ProjectFileName();
    for (const std::unique_ptr<TQZTopicRef>& toc : project.TOCList()) {
        // A TOC without its own XML source is read from the project's main source.
        const TQZXMLSource* source = toc->XMLSource() ? toc->XMLSource() : project.MainXMLSource();
        const QString internalName = SlashesToBackslashes(source->FilePath() + source->FileName());
        const QString fileName = ExtractFileNameEx(internalName);
        // An untitled TOC reads "name  (Main)"; a titled one reads "name  "Title"".
        const QString caption = toc->Title().isEmpty()
                                    ? delphi::Format(QStringLiteral("%s  (Main)"), {fileName})
                                    : fileName + QStringLiteral("  \"") + toc->Title() + u'"';
        // The node's ID is the file's title, taken from the file name.
        TCompareNode* node =
            FTree.FindOrAddNode(rootTOC, caption, -1, ntTocFile, ExtractFileTitle(fileName, true), ASide);
        TTreeData& data = node->Data;
        data.DataInfo[ASide] = toc.get();
        data.InternalFilename[ASide] = internalName;
        data.Datastring[ASide] = ExpandRelativePath(projectFile, internalName);
        // UpdateFileRecord reads the path in Datastring, so that path is set first.
        UpdateFileRecord(node, ASide);
        LoadTocItems(node, *toc, ASide);
    }
}

void TSessionModel::LoadTocItems(TCompareNode* AParent, const TQZTopicRef& ATopicRef, int ASide)
{
    // An item is looked for only at or after the place its previous sibling took.
    int hint = 0;
    for (int index = 0; index < ATopicRef.Count(); ++index) {
        TQZTopicRef* item = ATopicRef.GetItem(index);
        const QString caption = item->Caption().Value();
        std::array<char16_t, kDecimalDigits> digits;
        // The ID is the item's number as decimal text, for example 42 gives "42", built in the
        // local buffer.
        TCompareNode* node =
            FTree.FindOrAddNode(AParent, caption, hint, ntTocItem, DecimalText(item->ID(), digits), ASide);
        // The next sibling is looked for from this node's place onward.
        hint = node->Index();
        TTreeData& data = node->Data;
        data.Datastring[ASide] = caption;
        data.FileTime[ASide] = item->Modified();
        data.Build[ASide] = item->Build();
        data.DataInfo[ASide] = item;
        // Nested items load depth-first under their own node.
        LoadTocItems(node, *item, ASide);
    }
}

void TSessionModel::LoadFiles(TQZDataAbstractionLayer& ADAL, int ASide, bool ATopics, bool ARefresh)
{
    TQZProjectDescriptor& project = ADAL.Project();
    const QString projectFile = project.ProjectFileName();
    delphi::TStringList files;
    // Each listed name carries, as its object, the project file entry it came from.
    project.ProjectFiles().AssignFileList(files, {ATopics ? qzpftTopic : qzpftBaggage}, true);
    TQZTopicInfoCacheList::TAddedEntries evaluated;
    QStringList topicIDs;
    if (ATopics && !ARefresh) {
        // One pass over the tables of contents for all topics, rather than one per topic.
        topicIDs.reserve(files.Count());
        // topicIDs holds one title per listed file, in the same order, so the loop index below
        // also indexes it.
        for (int index = 0; index < files.Count(); ++index)
            topicIDs << ExtractFileTitle(files[index], true);
        evaluated = project.TopicInfoCache().AddEvaluatedEntries(topicIDs, &project);
    }
    // The listing was just read; looking up each file must not read its folder again.
    std::vector<std::pair<TQZProjectFileItem*, bool>> lockedEntries;
    for (int index = 0; index < project.ProjectFiles().Count(); ++index) {
        TQZProjectFileItem* entry = project.ProjectFiles().GetItem(index);
        // Each entry's earlier lock state is kept and put back after the loop.
        lockedEntries.emplace_back(entry, entry->LockRebuildFileList());
        entry->SetLockRebuildFileList(true);
    }
    // Baggage files are read for their facts and size alone: the store reads them ahead.
    std::unique_ptr<TQZReadAheadScope> baggageReadAhead;
    if (!ATopics) {
        QStringList names;
        names.reserve(files.Count());
        for (int index = 0; index < files.Count(); ++index)
            names << files[index];
        // The scope lives until the function returns, so it covers every read in the loop.
        baggageReadAhead = project.ReadAhead(names);
    }
    TCompareNode* root = ATopics ? rootTopics : rootBaggage;
    TCompareNode* folderNode = nullptr;
    QString lastFolder;
    // The listed name whose folder matched lastFolder last; a name with the very same folder
    // text needs no comparison of converted folders.
    QString lastListed;
    qsizetype lastNameStart = 0;
    TQZRelativePathExpander fullPaths(projectFile);
    for (int index = 0; index < files.Count(); ++index) {
        const QString listed = files[index];
        auto* entry = static_cast<TQZProjectFileItem*>(files.Objects(index));
        // The folder and the name split as ExtractFilePathEx and ExtractFileNameEx split them.
        const qsizetype nameStart = qzpath::LastDelimiter(listed) + 1;
        const QStringView folder = QStringView(listed).first(nameStart);
        // The raw folder text is compared with the last listed one first; equal text reuses
        // folderNode directly.
        if (!folderNode || folder != QStringView(lastListed).first(lastNameStart)) {
            const QString backslashed = SlashesToBackslashes(folder.toString());
            // Otherwise the backslashed folder is compared with lastFolder, exactly and then
            // ignoring case. So consecutive "Docs/" and "docs\" share one folder node.
            if (!folderNode ||
                (backslashed != lastFolder && backslashed.compare(lastFolder, Qt::CaseInsensitive) != 0)) {
                lastFolder = backslashed;
                folderNode = FTree.FindOrAddNode(
                    root, lastFolder, -1, ATopics ? ntTopicFolder : ntBaggageFolder, lastFolder, ASide);
                // A folder's files come together, one entry's listing after the other.
                if (folderNode->ChildCount() == 0) {
                    int listedCount = index + 1;
                    // Counts the following files from the same entry. If index is 3, files 4 and 5
                    // share its entry and file 6 does not, listedCount ends at 6 and 3 children
                    // are reserved.
                    while (listedCount < files.Count() && files.Objects(listedCount) == entry)
                        ++listedCount;
                    FTree.ReserveChildren(folderNode, listedCount - index);
                }
            }
            lastListed = listed;
            lastNameStart = nameStart;
        }
        const QStringView listedName = QStringView(listed).sliced(nameStart);
        // Text after the last '?' is cut off, so "page.xml?x" is looked up as "page.xml".
        const qsizetype query = listedName.lastIndexOf(u'?');
        const QStringView fileName = query < 0 ? listedName : listedName.first(query);
        // Without a query the name's title is the one already taken for the cache.
        const bool cachedTitle = query < 0 && !topicIDs.isEmpty();
        // Baggage files use the file name as ID. Topics use the cached title, or the title of the
        // cut name when there is a query or a refresh.
        const QString title =
            !ATopics || cachedTitle ? QString() : ExtractFileTitle(fileName.toString(), true);
        TCompareNode* node =
            FTree.FindOrAddNode(folderNode, fileName, -1, ATopics ? ntTopicFile : ntBaggageFile,
                                !ATopics      ? TNodeText(fileName)
                                : cachedTitle ? topicIDs.at(index)
                                              : title,
                                ASide);
        TTreeData& data = node->Data;
        // The name as the tree shows it.
        const QString& name = data.Caption[ASide];
        // A name matching another side's slot shares that string; Datastring gets the expanded
        // full path.
        data.InternalFilename[ASide] = BackslashedName(listed, data);
        data.Datastring[ASide] = fullPaths.Expand(data.InternalFilename[ASide]);
        data.Build[ASide] = entry->GetBuildOfFileName(name);
        if (ATopics) {
            // An entry just added is the one the cache would find under this name.
            TQZTopicInfoCacheEntry* info = cachedTitle ? evaluated.ByIndex[size_t(index)]
                                                       : evaluated.ByFoldedID.value(data.ID.toCaseFolded());
            // The bulk pass's entry is taken by position for cached titles, otherwise by
            // case-folded ID. The project is asked, with ARefresh, only when neither gives one.
            if (!info)
                info = project.GetTopicInfoByFileName(name, ARefresh);
            if (info) {
                data.DataInfo[ASide] = info;
                data.FileTime[ASide] = info->GetLastModified();
                data.Status[ASide] = info->GetTopicStatus();
                data.FileSize[ASide] = qint32(info->GetFileSize());
            }
            // Topic files end here; the baggage lookup below is for baggage only.
            continue;
        }
        IQZFile* file = entry->GetFileItemOfFileName(name);
        if (!file)
            continue;
        data.DataInfo[ASide] = entry;
        data.FileTime[ASide] = file->GetLastModified();
        delphi::TMemoryStream content;
        // The size is the length of the virtualized content and stays unset if the read fails.
        if (file->ReadDataStream(content, qzrmVirtualized) == qzrcOk)
            data.FileSize[ASide] = qint32(content.Size());
    }
    for (const auto& [entry, locked] : lockedEntries)
        entry->SetLockRebuildFileList(locked);
}

void TSessionModel::LoadConfig(TQZDataAbstractionLayer& ADAL, int ASide, TNodeTypes ASections)
{
    TQZProjectDescriptor& project = ADAL.Project();
    // Each group is an ntConfigSection under rootConfig whose caption is also its ID.
    const auto group = [this, ASide](const QString& ACaption) {
        return FTree.FindOrAddNode(rootConfig, ACaption, -1, ntConfigSection, ACaption, ASide);
    };
    if (Wanted(ASections, Kinds({ntVariableItem})))
        LoadVariables(project, group(QStringLiteral("Variables")), ASide);
    if (Wanted(ASections, Kinds({ntStringItem})))
        LoadStrings(project, group(QStringLiteral("Strings")), ASide);
    if (Wanted(ASections, Kinds({ntPathItem, ntPathFile})))
        LoadSearchPath(project, group(QStringLiteral("Search Path")), ASide);
    if (Wanted(ASections, Kinds({ntBuildItem})))
        LoadBuilds(project, group(QStringLiteral("Custom Builds")), ASide);
    if (Wanted(ASections, Kinds({ntStatusItem})))
        LoadStatus(project, group(QStringLiteral("Topic Status")), ASide);
    if (Wanted(ASections, Kinds({ntStyleItem}))) {
        // The three style collections rebuild their templates before they are read.
        project.Styles().RebuildStyleTemplates();
        project.TableStyles().RebuildStyleTemplates();
        project.ImageStyles().RebuildStyleTemplates();
        LoadStyles(project.Styles(), group(QStringLiteral("Text Styles")), ASide);
        LoadStyles(project.TableStyles(), group(QStringLiteral("Table Styles")), ASide);
        LoadStyles(project.ImageStyles(), group(QStringLiteral("Image Styles")), ASide);
    }
    if (Wanted(ASections, Kinds({ntHelpContext})))
        LoadHelpContexts(project, group(QStringLiteral("Help Context Numbers")), ASide);
}

void TSessionModel::LoadVariables(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide)
{
    TQZVariableCollection& variables = AProject.Variables();
    for (int index = 0; index < variables.Count(); ++index) {
        TQZVariableItem* variable = variables.GetItem(index);
        // The caption reads "name = value" and the ID is the variable's name.
        TCompareNode* node = FTree.FindOrAddNode(AGroup, Assignment(variable->Name(), variable->Value()), -1,
                                                 ntVariableItem, variable->Name(), ASide);
        node->Data.Datastring[ASide] = variable->Value();
        node->Data.DataInfo[ASide] = variable;
    }
}

void TSessionModel::LoadStrings(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide)
{
    for (const auto& [groupName, keys] : kStringGroups) {
        const QString groupText = QString::fromLatin1(groupName);
        TCompareNode* group = FTree.FindOrAddNode(AGroup, groupText, -1, ntConfigSection, groupText, ASide);
        for (const StringKey& key : keys) {
            const QString name = QString::fromLatin1(key.Name);
            const QString value = AProject.GetAdminKey(groupText, name, QString::fromLatin1(key.Default));
            // The ID "GROUP.KEY", for example "PDF.TITLE", is what DoSaveGenericSide splits to
            // write the key back.
            TCompareNode* node =
                FTree.FindOrAddNode(group, Assignment(name, value), -1, ntStringItem,
                                    delphi::Format(QStringLiteral("%s.%s"), {groupText, name}), ASide);
            node->Data.Datastring[ASide] = value;
            node->Data.DataInfo[ASide] = &AProject;
        }
    }
}

void TSessionModel::LoadSearchPath(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide)
{
    const QString projectFile = AProject.ProjectFileName();
    const delphi::TStrings& searchPath = AProject.SearchPath();
    int hint = 0;
    for (int index = 0; index < searchPath.Count(); ++index) {
        const QString entry = searchPath[index];
        // A file name in the folder keeps the folder's last component in the relative form.
        QString folder = SlashesToBackslashes(
            ExtractFilePathEx(MakeRelativePath(projectFile, entry + QStringLiteral("dummy"))));
        // An empty relative folder is shown as ".\".
        if (folder.isEmpty())
            folder = QStringLiteral(".\\");
        // The number is right-aligned to width 3, so the first entry reads "  1) " followed by its
        // folder.
        const QString caption = QStringLiteral("%1) ").arg(index + 1, 3) + folder;
        TCompareNode* node = FTree.FindOrAddNode(AGroup, caption, hint, ntPathItem, folder, ASide);
        hint = node->Index();
        node->Data.Datastring[ASide] = folder;
        node->Data.DataInfo[ASide] = &AProject;
        // Only files that IsPathFile accepts become children; each full name is the entry text
        // followed by the file name.
        for (const QString& fileName : platform::fs::entryNames(entry, QDir::Files)) {
            if (!IsPathFile(fileName))
                continue;
            TCompareNode* file = FTree.FindOrAddNode(node, fileName, -1, ntPathFile, fileName, ASide);
            TTreeData& data = file->Data;
            const QString fullName = entry + fileName;
            data.Datastring[ASide] = fileName;
            data.InternalFilename[ASide] = fullName;
            const std::optional<QDateTime> modified = platform::fs::lastModified(fullName);
            // A file whose time or size cannot be read gets 0.
            data.FileTime[ASide] = modified ? delphi::FromQDateTime(*modified) : 0;
            data.FileSize[ASide] = qint32(platform::fs::fileSize(fullName).value_or(0));
            data.DataInfo[ASide] = &AProject;
        }
    }
}

void TSessionModel::LoadBuilds(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide)
{
    delphi::TStringList lines;
    lines.SetText(AProject.GetCustomBuilds());
    // Each "name=value" line becomes a node captioned "name = value" with the name as ID.
    for (int index = 0; index < lines.Count(); ++index) {
        const QString name = lines.Names(index);
        const QString value = lines.ValueFromIndex(index);
        TCompareNode* node =
            FTree.FindOrAddNode(AGroup, Assignment(name, value), -1, ntBuildItem, name, ASide);
        node->Data.Datastring[ASide] = value;
        node->Data.DataInfo[ASide] = &AProject;
    }
}

void TSessionModel::LoadStatus(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide)
{
    const TQZStringList& states = AProject.TopicStatus();
    for (int index = 0; index < states.Count(); ++index) {
        const QString name = states[index];
        // The list's objects carry each status's colour as an integer, which Datastring stores in
        // HTML form.
        const auto color = quint32(reinterpret_cast<qintptr>(states.Objects(index)));
        TCompareNode* node = FTree.FindOrAddNode(AGroup, name, -1, ntStatusItem, name, ASide);
        node->Data.Status[ASide] = name;
        node->Data.Datastring[ASide] = QString::fromLatin1(ColorToHTMLColor(color));
        node->Data.DataInfo[ASide] = &AProject;
    }
}

void TSessionModel::LoadStyles(TQZStyleClassCollection& AStyles, TCompareNode* AGroup, int ASide)
{
    for (int index = 0; index < AStyles.Count(); ++index) {
        TQZStyleClassItem* style = AStyles.GetItem(index);
        QStringList sets;
        for (int set = 0; set < style->StyleSetCount(); ++set)
            sets << style->StyleSets(set)->MediaType() + QStringLiteral(": ") +
                        style->StyleSets(set)->Style();
        TCompareNode* node =
            FTree.FindOrAddNode(AGroup, style->Name(), -1, ntStyleItem, style->Name(), ASide);
        TTreeData& data = node->Data;
        data.DataInfo[ASide] = style;
        // One "media: style" line per style set, separated by CRLF; GetHint shows this text.
        data.Datastring[ASide] = sets.join(QStringLiteral("\r\n"));
        // A style is also read-only when its repository mode is not qzscmNormal.
        data.ReadOnly[ASide] = style->ReadOnly() || style->RepositoryMode() != qzscmNormal;
    }
}

void TSessionModel::LoadHelpContexts(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide)
{
    struct HelpContext
    {
        QString Reference;
        qint32 Number;
    };
    const TQZStringList& list = AProject.HelpContexts();
    std::vector<HelpContext> contexts;
    for (int index = 0; index < list.Count(); ++index)
        contexts.push_back({list[index], qint32(reinterpret_cast<qintptr>(list.Objects(index)))});
    // A stable sort by reference ignoring case, then by number, so that equal references come
    // together.
    std::stable_sort(contexts.begin(), contexts.end(), [](const HelpContext& a, const HelpContext& b) {
        const int byReference = a.Reference.compare(b.Reference, Qt::CaseInsensitive);
        return byReference != 0 ? byReference < 0 : a.Number < b.Number;
    });
    QString caption;
    for (size_t index = 0; index < contexts.size(); ++index) {
        const HelpContext& context = contexts[index];
        const bool sameReference =
            index > 0 && contexts[index - 1].Reference.compare(context.Reference, Qt::CaseInsensitive) == 0;
        // The caption grows along a run of one reference: "Intro" 10 and "intro" 20 give "Intro =
        // 10" and then "Intro = 10, 20".
        caption = sameReference ? caption + QStringLiteral(", ") + QString::number(context.Number)
                                : Assignment(context.Reference, QString::number(context.Number));
        // Each context calls FindOrAddNode with the running caption and its own reference as ID.
        TCompareNode* node =
            FTree.FindOrAddNode(AGroup, caption, -1, ntHelpContext, context.Reference, ASide);
        node->Data.Datastring[ASide] = caption;
        node->Data.DataInfo[ASide] = &AProject;
    }
}

void TSessionModel::CopyTopicStatesToTOC(int ASide)
{
    // The first topic file of an ID in tree order: topic files are leaves of their folders,
    // so the folders are searched in turn.
    const auto topicOf = [this](QStringView AID) -> const TCompareNode* {
        // A direct child of rootTopics is tested itself. Any child is also searched with FindChild
        // for a topic file of that ID.
        for (int index = 0; index < rootTopics->ChildCount(); ++index) {
            const TCompareNode* child = rootTopics->Child(index);
            if (child->Data.NodeType == ntTopicFile && TCompareTree::SameID(child->Data.ID, AID))
                return child;
            if (const TCompareNode* topic = TCompareTree::FindChild(child, AID, ntTopicFile))
                return topic;
        }
        return nullptr;
    };
    for (TCompareNode* node = FTree.Next(rootTOC); node && !IsSectionRoot(node->Data.NodeType);
         node = FTree.Next(node)) {
        const TQZTopicRef* reference = node->Data.DataInfoAs<TQZTopicRef>(ASide);
        // Items with no HRef or with a non-empty Domain are skipped.
        if (!reference || reference->HRef().isEmpty() || !reference->Domain().isEmpty())
            continue;
        if (const TCompareNode* topic = topicOf(reference->HRef()))
            node->Data.Status[ASide] = topic->Data.Status[ASide];
    }
}

void TSessionModel::UpdateFileRecord(TCompareNode* ANode, int ASide)
{
    TTreeData& data = ANode->Data;
    const QString& fileName = data.Datastring[ASide];
    // Without a path there is no lookup; a missing file also gives 0 for time and size.
    const std::optional<QDateTime> modified =
        fileName.isEmpty() ? std::nullopt : platform::fs::lastModified(fileName);
    data.FileTime[ASide] = modified ? delphi::FromQDateTime(*modified) : 0;
    data.FileSize[ASide] = modified ? qint32(platform::fs::fileSize(fileName).value_or(0)) : 0;
}

void TSessionModel::ClearTree(int ASide, TNodeTypes ASections, TCompareNode* ANode)
{
    // The whole tree goes when neither a side nor a node is given, or when every kind is cleared
    // and no other side holds a project.
    if ((ASide < 0 && !ANode) || (IsAllNodeTypes(ASections) && !ProjectOpenElsewhere(ASide))) {
        BeginTreeUpdate();
        FTree.Clear();
        rootTOC = rootTopics = rootBaggage = rootConfig = nullptr;
        EndTreeUpdate();
        return;
    }
    BeginTreeUpdate();
    const bool wasUpdating = FIsUpdating;
    // GetHint returns nothing while this flag is set; the earlier value is restored so that nested
    // calls keep it.
    FIsUpdating = true;
    // Backwards, so that children are emptied (and maybe deleted) before their parents.
    TCompareNode* node = ANode ? ANode : FTree.Last();
    while (node) {
        // With ANode only that node is treated. Otherwise the previous node is fetched before the
        // current one may be deleted.
        TCompareNode* previous = ANode ? nullptr : FTree.Previous(node);
        TTreeData& data = node->Data;
        const TNodeType kind = data.NodeType;
        // Only the listed file and folder kinds and the kinds from ntStyleItem on in the
        // enumeration are cleared.
        const bool treated = kind == ntTocFile || kind == ntTocItem || kind == ntTopicFolder ||
                             kind == ntTopicFile || kind == ntBaggageFolder || kind == ntBaggageFile ||
                             kind >= ntStyleItem;
        if (treated && (IsAllNodeTypes(ASections) || ASections.Contains(kind))) {
            data.ClearSide(ASide);
            bool emptyElsewhere = true;
            // emptyElsewhere stays true only if no other side has a Datastring.
            for (int side = 0; side < kSides; ++side) {
                if (side == ASide || data.Datastring[side].isEmpty())
                    continue;
                emptyElsewhere = false;
            }
            // For kinds from ntStyleItem on, except path files, every other side must also lack
            // the node by Present.
            if (kind >= ntStyleItem && kind != ntPathFile) {
                for (int side = 0; side < kSides; ++side)
                    emptyElsewhere = emptyElsewhere && (side == ASide || !data.Present(side));
            }
            const bool folder = kind == ntTopicFolder || kind == ntBaggageFolder;
            // Only childless nodes are deleted: folders whenever they are empty, other nodes when
            // no other side holds them, and path files never.
            if (node->ChildCount() == 0 && kind != ntPathFile && (folder || emptyElsewhere))
                FTree.DeleteNode(node);
        }
        node = previous;
    }
    FIsUpdating = wasUpdating;
    EndTreeUpdate();
}

// Whether any other side still holds a project: then closing this one keeps the tree.
bool TSessionModel::ProjectOpenElsewhere(int ASide) const
{
    for (int side = 0; side < kSides; ++side) {
        if (side != ASide && FDAL[side])
            return true;
    }
    return false;
}

TCompareNode* TSessionModel::GetNodeID(const TCompareNode* ARoot, const QString& AID, int ASide) const
{
    if (!ARoot)
        return nullptr;
    // The search covers only ARoot's section and stops at the next section root.
    for (TCompareNode* node = FTree.Next(ARoot); node && !IsSectionRoot(node->Data.NodeType);
         node = FTree.Next(node)) {
        // IDs match ignoring case; ASide < 0 accepts a node on any side.
        if (node->Data.ID.compare(AID, Qt::CaseInsensitive) == 0 && (ASide < 0 || node->Data.Present(ASide)))
            return node;
    }
    return nullptr;
}

TCompareNode* TSessionModel::GetRootNode(const TCompareNode* ANode) const
{
    if (!ANode)
        return nullptr;
    // Any section other than TOC, topics or baggage maps to rootConfig.
    switch (SectionOf(ANode->Data.NodeType)) {
    case ntTocHeader:
        return rootTOC;
    case ntTopicHeader:
        return rootTopics;
    case ntBaggageHeader:
        return rootBaggage;
    default:
        return rootConfig;
    }
}
