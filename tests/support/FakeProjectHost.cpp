/*
 * Keeps a project in memory for tests. Stored files live in a map keyed by the lower-cased name,
 * so every lookup ignores case, and topic ids map to "topics/<id>.xml". Table-of-contents roots
 * are kept in a main list, a copy list and one optional temporary root. Hrefs of the form
 * "name::path" reach merged child projects. Version-control queries are counted and answered from
 * maps the test fills in.
 */
#include "tests/support/FakeProjectHost.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"

// An unreadable file returns an error and leaves AStream untouched. Otherwise AStream gets a new
// memory stream built from Content.
TQZResultCode FakeStoredFile::GetDataStream(std::unique_ptr<delphi::TStream>& AStream, TQZAccessReadMode)
{
    if (!Readable)
        return qzrcError;
    AStream = std::make_unique<delphi::TMemoryStream>(Content);
    return qzrcOk;
}

TQZResultCode FakeStoredFile::ReadDataStream(delphi::TStream& AStream, TQZAccessReadMode)
{
    if (!Readable)
        return qzrcError;
    // The bytes are written at the stream's current position, and the position is not reset
    // afterwards.
    AStream.Write(Content.constData(), Content.size());
    return qzrcOk;
}

TQZResultCode FakeStoredFile::WriteDataStream(delphi::TStream& AStream, delphi::TDateTime)
{
    // Only the bytes from the current position to the end are taken. For example, with Size 10 and
    // Position 4, Content becomes 6 bytes. The modification time passed in is ignored, and
    // Modifiable is not checked.
    const qint64 size = AStream.Size() - AStream.Position();
    Content.resize(size);
    AStream.Read(Content.data(), size);
    return qzrcOk;
}

delphi::TMemoryStream& FakeStoredFile::TemporaryData()
{
    // The stream is created on first use and then kept for the file's lifetime, so each call
    // returns the same object.
    if (!FTemporaryData)
        FTemporaryData = std::make_unique<delphi::TMemoryStream>();
    return *FTemporaryData;
}

delphi::TStrings& FakeStoredFile::TemporaryVariables()
{
    if (!FTemporaryVariables)
        FTemporaryVariables = std::make_unique<delphi::TStringList>();
    return *FTemporaryVariables;
}

FakeProjectHost::FakeProjectHost()
{
    // Both lists start with one root, so the front() calls in TableOfContents, MainTOCOf and
    // ResolveTopicRef have an element. TempTOC stays null.
    TOCList.push_back(CreateTOCEntry(QStringLiteral("table-of-contents"), qzikTableOfContents));
    CopyTOCList.push_back(CreateTOCEntry(QStringLiteral("sync-copy"), qzikTableOfContents));
    CopyTOCList.front()->SetTempResolveKind(qzrkTOCCopy);
}

FakeProjectHost::~FakeProjectHost() = default;

FakeStoredFile* FakeProjectHost::PutTopic(const QString& ATopicID, const QByteArray& AContent)
{
    const QString name = TopicIDToFileName(ATopicID);
    // A file whose name matches without case is reused, keeping its flags, and only its content is
    // replaced. The returned pointer is owned by Files.
    auto& slot = Files[name.toLower()];
    if (!slot)
        slot = std::make_unique<FakeStoredFile>(name);
    slot->Content = AContent;
    return slot.get();
}

TQZDataAbstractionLayer* FakeProjectHost::DAL() const
{
    return nullptr;
}

TQZXMLSource* FakeProjectHost::GetTOCXMLSource()
{
    const QString name = QStringLiteral("Maps/table_of_contents.xml");
    // The TOC source is created on the first call. Later calls find that same source again.
    if (TQZXMLSource* found = MainXMLSource()->FindItemRecursive(name))
        return found;
    return MainXMLSource()->NewXMLSource(name, QStringLiteral("table_of_contents.xml"),
                                         QStringLiteral("maps"));
}

TQZTopicRef* FakeProjectHost::MainTOCOf(TQZResolveKind AKind) const
{
    switch (AKind) {
    case qzrkTOC:
        return TOCList.front().get();
    case qzrkTOCCopy:
        return CopyTOCList.front().get();
    case qzrkTempTOC:
        return TempTOC.get();
    }
    // This is also reached for TempTOC while it is still null.
    return nullptr;
}

std::unique_ptr<TQZTopicRef> FakeProjectHost::CreateTOCEntry(const QString& AName, TQZTopicInternalKind AKind)
{
    auto root = std::make_unique<TQZTopicRef>(AName.toUtf8(), AKind);
    root->SetProject(this);
    return root;
}

TQZTopicRef* FakeProjectHost::AddTOCEntry(std::unique_ptr<TQZTopicRef> ARoot, TQZXmlProjectLoadMode ALoadMode)
{
    // qzlmDefault goes to TOCList, and every other mode goes to CopyTOCList. The list takes
    // ownership.
    auto& list = ALoadMode == qzlmDefault ? TOCList : CopyTOCList;
    list.push_back(std::move(ARoot));
    return list.back().get();
}

std::vector<TQZTopicRef*> FakeProjectHost::MergedChildTOCs(TQZResolveKind AKind)
{
    std::vector<TQZTopicRef*> roots;
    // Children are visited in the map's key order. Children without a root of that kind are
    // skipped.
    for (const auto& [name, child] : Children) {
        if (TQZTopicRef* root = child->MainTOCOf(AKind))
            roots.push_back(root);
    }
    return roots;
}

FakeProjectHost* FakeProjectHost::ChildOf(const QString& AHRef, QString& APath) const
{
    // For example, "Help::Intro" gives child "Help" and path "Intro", while "Intro" alone gives
    // child "FILE" and path "Intro". The child name is matched without case, and the first match
    // wins.
    const int separator = AHRef.indexOf(QStringLiteral("::"));
    const QString name = separator < 0 ? QStringLiteral("FILE") : AHRef.left(separator);
    APath = separator < 0 ? AHRef : AHRef.mid(separator + 2);
    for (const auto& [childName, child] : Children) {
        if (childName.compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

TQZTopicRef* FakeProjectHost::ResolveTopicRef(const QString& AHRef)
{
    QString title;
    FakeProjectHost* child = ChildOf(AHRef, title);
    if (!child)
        return nullptr;
    // The whole path is compared with each root's title. If none matches, the child's first root
    // is returned, so once a child is found the result is never null.
    for (const auto& root : child->TOCList) {
        if (root->Title().compare(title, Qt::CaseInsensitive) == 0)
            return root.get();
    }
    return child->TOCList.front().get();
}

TQZTopicRef* FakeProjectHost::ResolveTopicRefEx(const QString& AHRef, TQZResolveKind AResolveKind)
{
    QString path;
    FakeProjectHost* child = ChildOf(AHRef, path);
    if (!child)
        return nullptr;
    TQZTopicRef* root = child->MainTOCOf(AResolveKind);
    if (!root)
        return nullptr;
    if (TQZTopicRef* found = root->FindItemRecursive(path.toUtf8()))
        return found;
    // "root", in any case, gives the root itself when no item matches the path.
    return path.compare(QStringLiteral("root"), Qt::CaseInsensitive) == 0 ? root : nullptr;
}

QString FakeProjectHost::TopicIDToFileName(const QString& ATopicID) const
{
    // For example, "Intro" gives "topics/intro.xml".
    return QStringLiteral("topics/") + ATopicID.toLower() + QStringLiteral(".xml");
}

IQZFile* FakeProjectHost::FileGet(const QString& AFileName)
{
    const auto found = Files.find(AFileName.toLower());
    return found == Files.end() ? nullptr : found->second.get();
}

bool FakeProjectHost::TopicExists(const QString& ATopicID)
{
    return FileGet(TopicIDToFileName(ATopicID)) != nullptr;
}

void FakeProjectHost::AddMatchedFile(const QString& AFileName, TQZProjectFileType, const QString& ABuild)
{
    // Each call is recorded as "name|build", including repeated calls for the same name.
    MatchedFiles << AFileName + QLatin1Char('|') + ABuild;
    auto& slot = Files[AFileName.toLower()];
    // An existing file keeps its flags, so RefuseNewFiles only affects files created here.
    if (slot)
        return;
    slot = std::make_unique<FakeStoredFile>(AFileName);
    slot->Modifiable = RefuseNewFiles.isEmpty();
    slot->DenyReason = RefuseNewFiles;
}

std::vector<TQZTopicRef*> FakeProjectHost::TOCRoots() const
{
    std::vector<TQZTopicRef*> roots;
    for (const auto& root : TOCList)
        roots.push_back(root.get());
    return roots;
}

TQZProjectFileItem* FakeProjectHost::FindTopic(const QString& ATopicID)
{
    return ProjectFileEntries.FindExistingName(ATopicID, {qzpftTopic}, true);
}

TQZTopicInfoCacheEntry* FakeProjectHost::GetTopicInfoByTopicID(const QString& ATopicID, bool DoRefresh)
{
    if (TQZTopicInfoCacheEntry* entry = TopicInfoCache.FindEntry(ATopicID, this)) {
        // An existing entry is cleared on refresh but not evaluated again here. Only a new entry
        // is evaluated.
        if (DoRefresh)
            entry->Clear();
        return entry;
    }
    TQZTopicInfoCacheEntry* entry = TopicInfoCache.AddEntry(ATopicID, this);
    entry->EvaluateTopic();
    return entry;
}

TQZSCCQueryStatus FakeProjectHost::VCSStatus(const QString& AFileName)
{
    // Every query counts. A name not in the map gives a default-constructed status, and for Svn
    // that is svnStatusNone.
    ++VCSQueries;
    return VCSStatuses.value(AFileName);
}

TQZSvnFileStatus FakeProjectHost::SvnStatus(const QString& AFileName)
{
    ++VCSQueries;
    return SvnStatuses.value(AFileName, svnStatusNone);
}

TQZTFSChangeTypes FakeProjectHost::TFSFileStatus(const QString& AFileName)
{
    ++VCSQueries;
    return TFSStatuses.value(AFileName);
}
