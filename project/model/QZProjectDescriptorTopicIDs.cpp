/*
 * Counts how often each topic ID occurs among a project's topic files, and keeps topic info cache
 * entries in step with those IDs. FTopicIDCounts is filled from scratch by
 * InternalLoadDuplicateFileIDCounts under keys from TopicIDCountKey. It then follows single
 * additions, removals and renames. The duplicate lists come from the file collection's
 * AssignKeyListCount, which keeps each name's count as that name's list object; the Temp calls
 * reuse one cached list until it is rebuilt.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "project/model/QZTopicIDs.h"

namespace {

// The text after the last "\", "/" or ":", as the stores' file operations pass it.
QString TopicIDCountKey(const QString& AName)
{
    // Scans from the end, so for "a/b:Intro.XML" the tail starts after the colon; with no
    // separator the whole name is used, and an empty name gives an empty key.
    qsizetype start = 0;
    for (qsizetype i = AName.size() - 1; i >= 0; --i) {
        const QChar c = AName.at(i);
        if (c == u'\\' || c == u'/' || c == u':') {
            start = i + 1;
            break;
        }
    }
    // File names are nearly always ASCII, whose folding is lowering A to Z: done in the one copy that is
    // needed.
    const QStringView tail = QStringView(AName).sliced(start);
    bool upper = false;
    for (const QChar c : tail) {
        // Any code unit at or above 0x80 stops the scan and switches to full case folding of the
        // tail.
        if (c.unicode() >= 0x80)
            return AName.mid(start).toCaseFolded();
        upper = upper || (c >= u'A' && c <= u'Z');
    }
    // An all-lowercase ASCII tail comes back as it is: "intro.xml" stays "intro.xml".
    if (!upper)
        return AName.mid(start);
    QString key(tail.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar c : tail)
        *out++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return key;
}

// The count that AssignKeyListCount keeps as the object of a name.
qint32 ListedCount(const TQZStringList& AList, const QString& AName)
{
    const int index = AList.IndexOf(AName);
    // A name that is not listed counts as 0; otherwise the pointer-sized object is read back as an
    // integer and cut to 32 bits.
    return index < 0 ? 0 : qint32(reinterpret_cast<quintptr>(AList.Objects(index)));
}

} // namespace

QString TQZProjectDescriptor::GetNewTopicID(const QString& Value)
{
    const QString id = TopicIDFromTitle(Value);
    const QString prefix = ProjectGetPropertyString(QStringLiteral("project.topicprefix"));
    QString candidate = prefix + id;
    // Tries the bare ID first, then numbers from 2 upward, stopping at the first candidate
    // TopicExists rejects; if prefix plus ID and its form numbered 2 are both taken, the form
    // numbered 3 is returned.
    for (int number = 2; TopicExists(candidate); ++number)
        candidate = prefix + NumberedTopicID(id, number);
    return candidate;
}

void TQZProjectDescriptor::InternalLoadDuplicateFileIDCounts()
{
    // Counted by key at once: the names of all entries sum up under their keys.
    FTopicIDCounts.clear();
    for (int i = 0; i < FProjectFiles->Count(); ++i) {
        TQZProjectFileItem* item = FProjectFiles->GetItem(i);
        // Only topic entries feed the counts.
        if (item->FileType() != qzpftTopic)
            continue;
        const QStringList names = item->CountedNames();
        // Reserves room for the case where every name of this item is a new key.
        FTopicIDCounts.reserve(FTopicIDCounts.size() + names.size());
        for (const QString& name : names)
            ++FTopicIDCounts[TopicIDCountKey(name)];
    }
}

void TQZProjectDescriptor::AddTopicIDForCount(const QString& ATopicID)
{
    // operator[] inserts a missing key at 0 before the increment, so a first sighting counts 1.
    ++FTopicIDCounts[TopicIDCountKey(ATopicID)];
}

void TQZProjectDescriptor::RemoveTopicIDForCount(const QString& ATopicID)
{
    const QString key = TopicIDCountKey(ATopicID);
    const auto it = FTopicIDCounts.find(key);
    // A key that was never counted is recorded at 0 rather than made negative; a counted key is
    // lowered by one and keeps its entry even at zero.
    if (it == FTopicIDCounts.end())
        FTopicIDCounts.insert(key, 0);
    else
        --it.value();
}

void TQZProjectDescriptor::ChangeTopicIDForCount(const QString& AOldTopicID, const QString& ANewTopicID)
{
    // Removing before adding means that when both IDs fold to one key, as "Intro" and "INTRO" do,
    // the count ends where it started.
    RemoveTopicIDForCount(AOldTopicID);
    AddTopicIDForCount(ANewTopicID);
}

qint32 TQZProjectDescriptor::GetCountOfTopicID(const QString& ATopicID) const
{
    // value() does not insert, so asking about an unknown ID gives 0 and leaves the map unchanged.
    return FTopicIDCounts.value(TopicIDCountKey(ATopicID), 0);
}

bool TQZProjectDescriptor::CanModifyTopicID(const QString& TopicID)
{
    IQZFile* file = GetTopicFile(TopicID);
    // False when no file is found for the ID, when GetFileExists says it is not there, or when
    // CanModify reports anything but qzrcOk.
    return file && file->GetFileExists() && file->CanModify() == qzrcOk;
}

void TQZProjectDescriptor::FillTopicIDDuplicates(TQZStringList& AList)
{
    // Clearing first gives AssignKeyListCount an empty index, so every count comes only from the
    // current topic files.
    AList.Clear();
    AList.SetSorted(true);
    FProjectFiles->AssignKeyListCount(AList, {qzpftTopic});
}

qint32 TQZProjectDescriptor::HasTopicIDDuplicates(const QString& ID)
{
    // Builds a fresh list on each call by scanning all topic files; the Temp variants reuse one
    // list instead.
    TQZStringList counts;
    FillTopicIDDuplicates(counts);
    return ListedCount(counts, ID);
}

void TQZProjectDescriptor::TempBuildTopicIDDuplicates()
{
    // Creates the cached list on first use; later calls refill it in place.
    if (!FTempTopicIDDuplicates)
        FTempTopicIDDuplicates = std::make_unique<TQZStringList>();
    FillTopicIDDuplicates(*FTempTopicIDDuplicates);
}

qint32 TQZProjectDescriptor::TempHasTopicIDDuplicates(const QString& ID)
{
    // The list is built only when absent, so it shows the files as they were at the last build
    // until TempBuildTopicIDDuplicates runs again.
    if (!FTempTopicIDDuplicates)
        TempBuildTopicIDDuplicates();
    return ListedCount(*FTempTopicIDDuplicates, ID);
}

void TQZProjectDescriptor::TempRemoveTopicIDFromDuplicates(const QString& ID)
{
    // Does nothing without a cached list or when the ID is not in it; only the cached count
    // changes.
    if (!FTempTopicIDDuplicates)
        return;
    const int index = FTempTopicIDDuplicates->IndexOf(ID);
    if (index < 0)
        return;
    const quintptr count = reinterpret_cast<quintptr>(FTempTopicIDDuplicates->Objects(index));
    FTempTopicIDDuplicates->PutObject(index, reinterpret_cast<void*>(count - 1));
}

void TQZProjectDescriptor::InternalCheckDuplicateFileIDs()
{
    TQZStringList counts;
    FillTopicIDDuplicates(counts);
    for (int i = 0; i < counts.Count(); ++i) {
        // Each name is looked up again by its own text; a name counted 3 times logs a warning with
        // 3, while counts of 0 or 1 log nothing.
        const qint32 count = ListedCount(counts, counts[i]);
        if (count > 1)
            DoLogMessageFmt(
                this, QZKindWarning,
                QStringLiteral("TopicID \"%s\" exists %d times. This can affect the topic status and "
                               "the export mechanisms."),
                {counts[i], count}, 0, 0);
    }
}

TQZTopicInfoCacheEntry* TQZProjectDescriptor::GetTopicInfoByFileName(const QString& AFileName, bool DoRefresh)
{
    // The file's title from ExtractFileTitle is used as the topic ID, so the lookup goes through
    // the topic ID cache.
    return GetTopicInfoByTopicID(ExtractFileTitle(AFileName, true), DoRefresh);
}

void TQZProjectDescriptor::ClearTopicInfoByTopicID(const QString& ATopicID)
{
    FTopicInfoCache.RemoveEntry(ATopicID, this);
}

TQZTopicInfoCacheEntry* TQZProjectDescriptor::RenameTopicInfoByTopicID(const QString& ATopicID,
                                                                       const QString& ANewTopicID,
                                                                       bool DoRefresh)
{
    // Dropping any entry already held under the new ID first keeps the rename from meeting an
    // existing entry.
    FTopicInfoCache.RemoveEntry(ANewTopicID, this);
    if (TQZTopicInfoCacheEntry* entry = FTopicInfoCache.RenameEntry(ATopicID, ANewTopicID, this)) {
        if (DoRefresh)
            entry->Clear();
        return entry;
    }
    // With no entry under the old ID, a new one is created and evaluated at once, whatever
    // DoRefresh says.
    TQZTopicInfoCacheEntry* entry = FTopicInfoCache.AddEntry(ANewTopicID, this);
    entry->EvaluateTopic();
    return entry;
}
