/*
 * Keeps the recently used documents in memory as "name=topics" lines, with a pinned marker as each
 * line's object. The workspace and custom-symbol lists live in the user's registry as numbered
 * values plus a count value. Each workspace change reads the stored list, edits it and writes it
 * back, so nothing is cached between calls. The getters read our key when its count value exists
 * and otherwise fall back to the earlier product's key; the workspace getter then copies what it
 * found to our key.
 */
#include "shell/QZUserRegSettings.h"

#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/FloatText.h"
#include "platform/registry/Registry.h"
#include "shell/QZAppUtils.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"

#include <algorithm>

using platform::registry::TRegistry;

namespace {

// The most entries the lists keep; a larger stored count is read as this.
constexpr int kMaxWorkspaces = 15;
constexpr int kMaxCustomSymbols = 256;
// Lists whose count is missing are read as this long.
constexpr int kDefaultListCount = 15;

const QString kWorkspaceBase = QStringLiteral("MRUWorkspace");
const QString kPinnedWorkspaceBase = QStringLiteral("MRUWorkspacePinned");
const QString kSymbolBase = QStringLiteral("CustomSymbol");

// Every name the list methods take passes through here, so the line "a.txt=Topic" and the bare
// "a.txt" look up the same entry.
QString fileNamePart(const QString& AText)
{
    return GetToken(AText, QStringLiteral("="), 1);
}

void* pinnedObject(bool APinned)
{
    // The object slot holds a non-null marker for pinned and null otherwise; the code here only
    // compares it with null and never dereferences it.
    return APinned ? reinterpret_cast<void*>(quintptr(1)) : nullptr;
}

// The values ABase + 0 to ABase + (count - 1), count read from ABase + "Count" and at most AMost.
QStringList readNumberedValues(const QString& AKey, const QString& ABase, int AMost)
{
    TRegistry registry(false);
    // A missing or non-numeric count gives 15, even for symbols, and a larger count is cut to
    // AMost: a stored "40" for workspaces reads 15 values, and a negative count reads none.
    const int count =
        std::min(delphi::StrToIntDef(ReadUserRegistryString(registry, AKey, ABase + QStringLiteral("Count")),
                                     kDefaultListCount),
                 AMost);
    QStringList values;
    for (int index = 0; index < count; ++index)
        values << ReadUserRegistryString(registry, AKey, ABase + QString::number(index));
    return values;
}

// Writes at most AMost values; the count says how many.
int writeNumberedValues(const QString& AKey, const QString& ABase, const QStringList& AValues, int AMost)
{
    TRegistry registry(true);
    // The count written is the clipped size, so a 20-entry list stores 15 values and Count "15";
    // values left over from an earlier, longer list stay unless the caller deletes them.
    const int count = int(std::min<qsizetype>(AValues.size(), AMost));
    WriteUserRegistryString(registry, AKey, ABase + QStringLiteral("Count"), QString::number(count));
    for (int index = 0; index < count; ++index)
        WriteUserRegistryString(registry, AKey, ABase + QString::number(index), AValues[index]);
    return count;
}

void readStoredWorkspaces(delphi::TStringList& AList)
{
    for (const QString& value : readNumberedValues(RegistryRootKey, kWorkspaceBase, kMaxWorkspaces)) {
        // Empty values, such as gaps within the count, are dropped so they never enter the list.
        if (!value.isEmpty())
            AList.Add(value);
    }
}

void storeWorkspaces(const delphi::TStringList& AList)
{
    QStringList values;
    for (const QString& line : AList)
        values << line;
    writeNumberedValues(RegistryRootKey, kWorkspaceBase, values, kMaxWorkspaces);
}

} // namespace

int TQZUserRegSettings::MRUIndexOfDocument(const QString& AFileName) const
{
    return IndexOfNameOrString(MRUFiles, fileNamePart(AFileName));
}

void TQZUserRegSettings::AddDocumentToMRU(const QString& AFileName, const QString& ATopics)
{
    const QString fileName = fileNamePart(AFileName);
    // For an existing entry, its topics survive when ATopics is empty and its pinned marker
    // carries over; the old line is removed before the new one goes to the top.
    const int index = MRUIndexOfDocument(fileName);
    QString topics = ATopics;
    void* pinned = nullptr;
    if (index >= 0) {
        if (topics.isEmpty())
            topics = GetMRUDocumentTopics(fileName);
        pinned = MRUFiles.Objects(index);
        MRUFiles.Delete(index);
    }
    // For example, "a.txt" with topics "T1" becomes the line "a.txt=T1" at index 0, and with no
    // topics the bare name; nothing here limits the list's length.
    MRUFiles.InsertObject(0, topics.isEmpty() ? fileName : fileName + u'=' + topics, pinned);
}

void TQZUserRegSettings::UpdateMRUDocumentTopics(const QString& AFileName, const QString& ATopics)
{
    const QString fileName = fileNamePart(AFileName);
    const int index = MRUIndexOfDocument(fileName);
    // Unknown files are ignored, unlike in AddDocumentToMRU; empty topics leave just the name.
    if (index >= 0)
        MRUFiles.Put(index, ATopics.isEmpty() ? fileName : fileName + u'=' + ATopics);
}

QString TQZUserRegSettings::GetMRUDocumentTopics(const QString& AFileName) const
{
    const int index = MRUIndexOfDocument(AFileName);
    if (index < 0)
        return QString();
    const QString line = MRUFiles[index];
    // The topics are everything after the first "=": "a.txt=T1=x" gives "T1=x".
    const qsizetype separator = line.indexOf(u'=');
    return separator < 0 ? QString() : line.mid(separator + 1);
}

void TQZUserRegSettings::SetMRUPinned(const QString& AFileName, bool APinned)
{
    int index = MRUIndexOfDocument(AFileName);
    // Pinning an unlisted file adds it at the top without topics, so it also counts as a favorite
    // from then on.
    if (index < 0) {
        MRUFiles.Insert(0, fileNamePart(AFileName));
        index = 0;
    }
    MRUFiles.PutObject(index, pinnedObject(APinned));
}

bool TQZUserRegSettings::GetMRUPinned(const QString& AFileName) const
{
    const int index = MRUIndexOfDocument(AFileName);
    return index >= 0 && MRUFiles.Objects(index) != nullptr;
}

bool TQZUserRegSettings::IsFavoriteDocument(const QString& AFileName) const
{
    // A favorite is any listed document, pinned or not.
    return MRUIndexOfDocument(AFileName) >= 0;
}

void TQZUserRegSettings::RemoveDocumentFromMRU(const QString& AFileName)
{
    const int index = MRUIndexOfDocument(AFileName);
    if (index >= 0)
        MRUFiles.Delete(index);
}

void TQZUserRegSettings::AddWorkspaceToMRU(const QString& AFileName)
{
    const QString fileName = fileNamePart(AFileName);
    delphi::TStringList list;
    readStoredWorkspaces(list);
    const int index = IndexOfNameOrString(list, fileName);
    if (index >= 0)
        list.Delete(index);
    list.Insert(0, fileName);
    // The oldest entries fall off the end: with 15 stored and a new name, the last stored one
    // goes.
    while (list.Count() > kMaxWorkspaces)
        list.Delete(list.Count() - 1);
    storeWorkspaces(list);
}

void TQZUserRegSettings::RemoveWorkspaceFromMRU(const QString& AFileName)
{
    const QString fileName = fileNamePart(AFileName);
    delphi::TStringList list;
    readStoredWorkspaces(list);
    // The exact line is tried first, then a "name=" line with that name.
    int index = list.IndexOf(fileName);
    if (index < 0)
        index = list.IndexOfName(fileName);
    if (index >= 0)
        list.Delete(index);
    storeWorkspaces(list);
}

void TQZUserRegSettings::GetMRUWorkspaceDocuments(QStringList& AList, bool APinned)
{
    // Our key counts as present once its workspace count value exists; the pinned list is decided
    // by the same test.
    const bool ours = RegistryValueExists(RegistryRootKey, kWorkspaceBase + QStringLiteral("Count"));
    for (const QString& value :
         readNumberedValues(ours ? RegistryRootKey : LegacyRegistryKey,
                            APinned ? kPinnedWorkspaceBase : kWorkspaceBase, kMaxWorkspaces)) {
        const QString fileName = fileNamePart(value);
        // Blank names and names FileExistsSafe rejects are skipped; AList is appended to, not
        // cleared.
        if (!fileName.trimmed().isEmpty() && FileExistsSafe(fileName, true))
            AList << fileName;
    }
    // Only the files that passed the test are copied; once the unpinned list is copied, its count
    // makes later calls read our key.
    if (!ours)
        StoreMRUWorkspaceDocuments(AList, APinned);
}

void TQZUserRegSettings::StoreMRUWorkspaceDocuments(const QStringList& AList, bool APinned)
{
    const QString base = APinned ? kPinnedWorkspaceBase : kWorkspaceBase;
    const int written = writeNumberedValues(RegistryRootKey, base, AList, kMaxWorkspaces);
    // Surplus values of a longer list go, up to the first gap.
    TRegistry registry(true);
    if (!registry.OpenKey(RegistryRootKey, false))
        return;
    // Deletes values from the new count upward until one is missing: storing 3 over 5 removes
    // values 3 and 4, then deleting 5 fails and the loop ends.
    for (int index = written; registry.DeleteValue(base + QString::number(index)); ++index) {
    }
}

void TQZUserRegSettings::GetCustomSymbols(QStringList& AList)
{
    AList.clear();
    const bool ours = RegistryValueExists(RegistryRootKey, kSymbolBase + QStringLiteral("Count"));
    for (const QString& value :
         readNumberedValues(ours ? RegistryRootKey : LegacyRegistryKey, kSymbolBase, kMaxCustomSymbols)) {
        // Symbols go through the same "=" cut as file names, so a stored "x=y" yields "x"; blank
        // ones are dropped.
        const QString symbol = fileNamePart(value);
        if (!symbol.trimmed().isEmpty())
            AList << symbol;
    }
}

void TQZUserRegSettings::StoreCustomSymbols(const QStringList& AList)
{
    // At most 256 are written; a shorter list leaves the older higher-numbered values, which the
    // new count hides.
    writeNumberedValues(RegistryRootKey, kSymbolBase, AList, kMaxCustomSymbols);
}
