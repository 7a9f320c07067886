/*
 * Lists entry names from the archive's sorted name list and keeps the ".metadata" entry's
 * name=value lines. Each listing asks Find for the line where names with a given prefix begin,
 * then walks forward until a name no longer has that prefix, so only that run of the list is read.
 * Metadata is read whole, changed and written back whole through AddFromStream. The Memory methods
 * move the whole image of an archive created in memory and do nothing for any other archive.
 */
#include "project/store/QZZipArchive.h"

#include "core/QZStrUtils.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/StringList.h"
#include "project/store/QZMemoryStream.h"

namespace {
const QString kMetaEntryName = QStringLiteral(".metadata");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Uses the list's own comparison, so the test follows the case rule the list is sorted by. An
// empty prefix matches every name.
bool HasPrefix(const TQZStringList& AList, const QString& AName, const QString& APrefix)
{
    return AList.CompareStrings(AName.left(APrefix.size()), APrefix) == 0;
}

// The wildcard pattern's part before its first wildcard.
QString LiteralPrefix(const QString& APattern)
{
    qsizetype end = 0;
    while (end < APattern.size() && APattern[end] != u'*' && APattern[end] != u'?')
        ++end;
    return APattern.left(end);
}
} // namespace

void TQZZipArchive::GetListOfFiles(delphi::TStrings& AFiles) const
{
    for (int line = 0; line < FFileList->Count(); ++line)
        AFiles.Add(FFileList->Strings(line));
}

void TQZZipArchive::ReadDirectory(const QString& APath, delphi::TStrings& AList) const
{
    const QString path = EntryName(APath);
    auto* sortedList = dynamic_cast<delphi::TStringList*>(&AList);
    int line = 0;
    FFileList->Find(path, line);
    for (; line < FFileList->Count(); ++line) {
        const QString name = FFileList->Strings(line);
        if (!HasPrefix(*FFileList, name, path))
            break;
        const QString rest = name.mid(path.size());
        // An empty rest is the folder's own entry, and a slash marks a deeper folder. For "a/b/",
        // the names "a/b/", "a/b/c.txt" and "a/b/d/e.txt" give only "c.txt".
        if (rest.isEmpty() || rest.contains(u'/'))
            continue;
        // A sorted target may already hold the name from an earlier call; deleting it first means
        // Add never meets a duplicate, whatever that list's duplicate rule.
        if (sortedList && sortedList->Sorted()) {
            const int existing = sortedList->IndexOf(rest);
            if (existing >= 0)
                sortedList->Delete(existing);
        }
        AList.Add(rest);
    }
}

void TQZZipArchive::ReadDirectoryEx(const QString& APath, delphi::TStrings& AList, bool AddTimeStamp) const
{
    const QString path = EntryName(APath);
    ListEntries(path, path, AList, AddTimeStamp);
}

void TQZZipArchive::ReadDirectoryWildcard(const QString& APath, delphi::TStrings& AList,
                                          bool AddTimeStamp) const
{
    const QString pattern = EntryName(APath);
    ListEntries(LiteralPrefix(pattern), pattern, AList, AddTimeStamp);
}

// The names starting with APrefix are one run of the sorted list; of them those that
// start with APattern or match it as a wildcard are listed.
void TQZZipArchive::ListEntries(const QString& APrefix, const QString& APattern, delphi::TStrings& AList,
                                bool AddTimeStamp) const
{
    int line = 0;
    FFileList->Find(APrefix, line);
    for (; line < FFileList->Count(); ++line) {
        const QString name = FFileList->Strings(line);
        if (!HasPrefix(*FFileList, name, APrefix))
            break;
        // For ReadDirectoryEx the prefix and the pattern are equal, so every name of the run
        // passes. For a wildcard, a name passes if it starts with the pattern text as written or
        // matches it.
        if (!HasPrefix(*FFileList, name, APattern) && !MatchesWildcard(name, APattern, false))
            continue;
        if (!AddTimeStamp) {
            AList.Add(name);
            continue;
        }
        // An entry added in the open batch has no committed date, so it gets the marker in place
        // of a date.
        const qint64 index = IndexAt(line);
        const QString stamp =
            FPending.contains(index) ? QStringLiteral("99999999") : delphi::FloatToStr(EntryModified(index));
        AList.Add(name + u'=' + stamp);
    }
}

void TQZZipArchive::ReadMetaList(delphi::TStrings& AList) const
{
    if (!ExistsFile(kMetaEntryName))
        return;
    try {
        delphi::TMemoryStream stream;
        ExtractToStream(kMetaEntryName, stream);
        QByteArray text = stream.Memory();
        if (text.startsWith(kUtf8Bom))
            text.remove(0, kUtf8Bom.size());
        AList.SetText(QString::fromUtf8(text));
    } catch (const std::exception&) {
        // A damaged entry reads as the lines found so far.
    }
}

QString TQZZipArchive::GetMetaInformation(const QString& AName) const
{
    delphi::TStringList list;
    ReadMetaList(list);
    return list.Values(AName);
}

void TQZZipArchive::SetMetaInformation(const QString& AName, const QString& AValue)
{
    delphi::TStringList list;
    ReadMetaList(list);
    list.SetValues(AName, AValue);
    list.SetEncoding(delphi::TStringsEncoding::UTF8);
    delphi::TMemoryStream stream;
    list.SaveToStream(stream);
    // Each call writes the whole list back as the ".metadata" entry, stamped with the current
    // time.
    AddFromStream(kMetaEntryName, stream, delphi::Now());
}

void TQZZipArchive::MemoryLoadFromFile(const QString& AFileName)
{
    if (!FInMemory)
        return;
    TQZMemoryStream stream;
    stream.LoadFromFileReadOnly(AFileName);
    MemoryLoadFromStream(stream);
}

void TQZZipArchive::MemoryLoadFromStream(delphi::TStream& AStream)
{
    if (!FInMemory)
        return;
    // Rewinds first so the whole stream becomes the image, whatever its position. The name list is
    // rebuilt afterwards so that listings match the new image.
    AStream.SetPosition(0);
    ReplaceImage(AStream.ReadAll());
    RebuildFileList();
}

void TQZZipArchive::MemorySaveToFile(const QString& AFileName) const
{
    if (FInMemory)
        FStreamData->SaveToFile(AFileName);
}

void TQZZipArchive::MemorySaveToStream(delphi::TStream& AStream) const
{
    if (FInMemory)
        FStreamData->SaveToStream(AStream);
}
