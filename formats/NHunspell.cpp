/*
 * Registers spell-checking and hyphenation dictionaries found in ".oxt" zip archives and manages
 * their lifetime. ReadOXT takes the metadata from description.xml, finds the configuration file
 * through the manifest, and walks its nodes for "fuse" definitions whose format is DICT_SPELL or
 * DICT_HYPH. For each one it builds a dictionary holding entry paths and inserts it in sorted
 * order unless its internal ID is already listed. Users pair Dictionary_Addref with
 * Dictionary_Release, which erases an entry once its count drops to zero.
 * UpdateAndLoadDictionaries then makes the loaded state follow each dictionary's active flag.
 */
#include "formats/NHunspell.h"

#include "formats/NHunspellLanguages.h"
#include "formats/OxtParser.h"
#include "formats/ZipRead.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>

namespace {
// Cap on the length of the language name stored on a dictionary.
constexpr qsizetype kNHMaxLanguageName = 80;
// Cap on the length of a spell dictionary's word-file path taken from the locations text.
constexpr qsizetype kNHMaxDictPath = 255;

// Metadata from description.xml; every field stays empty when that entry is missing.
struct NHDescription
{
    QString version;
    QString identifier;
    QString displayName;
    QString publisher;
};

// One "fuse" definition of the configuration file.
struct NHDefinition
{
    QString locations;
    // Kept when the definition has no "locales" value.
    quint16 langID = 0x0800;
    QString format;
};

// Null when the archive has no entry by that name; otherwise the unpacked bytes are parsed. Entry
// names are looked up with backslash separators, so paths taken from XML are converted before the
// lookup.
std::unique_ptr<TOxtParser> NHParseEntry(const TZipRead& AZip, QByteArrayView AName)
{
    const int index = AZip.NameToIndex(AName);
    if (index < 0)
        return nullptr;
    return std::make_unique<TOxtParser>(AZip.UnZip(index));
}

NHDescription NHReadDescription(const TZipRead& AZip)
{
    NHDescription description;
    const std::unique_ptr<TOxtParser> xml = NHParseEntry(AZip, "description.xml");
    if (!xml)
        return description;
    const TOxtNode* root = xml->Root();
    if (const TOxtNode* version = root->NodeByName("version"))
        description.version = version->Attrib("value");
    if (const TOxtNode* identifier = root->NodeByName("identifier"))
        description.identifier = identifier->Attrib("value");
    if (const TOxtNode* displayName = root->NodeByName("display-name")) {
        QList<TOxtNode*> names;
        displayName->NodesByName("name", names);
        // The first name stands unless a later one is not the English one.
        for (qsizetype index = 0; index < names.size(); ++index) {
            // The last name that is not English wins, and the first name is the fallback: for
            // names en "English", de "Deutsch", fr "Français" the result is "Français".
            if (index == 0 || names[index]->Attrib("lang") != QLatin1String("en"))
                description.displayName = names[index]->Value();
        }
    }
    if (const TOxtNode* publisher = root->NodeByName("publisher")) {
        if (const TOxtNode* name = publisher->NodeByName("name"))
            description.publisher = name->Value();
    }
    return description;
}

QByteArray NHConfigurationName(const TZipRead& AZip)
{
    const std::unique_ptr<TOxtParser> xml = NHParseEntry(AZip, "META-INF\\manifest.xml");
    if (!xml)
        return {};
    // The first node in document order with a non-empty "manifest:full-path" names the
    // configuration file.
    for (const TOxtNode* node = xml->GetFirst(); node; node = xml->GetNext(node)) {
        const QString path = node->Attrib("manifest:full-path");
        if (!path.isEmpty())
            return path.toUtf8().replace('/', '\\');
    }
    return {};
}

// Uses the element's own text when it is not blank; otherwise joins its "it" children with CRLF,
// so items a.aff and a.dic give "a.aff\r\na.dic".
QString NHLocationsText(const TOxtNode& AValue)
{
    QString text = AValue.Value();
    if (!text.trimmed().isEmpty())
        return text;
    QList<TOxtNode*> items;
    AValue.NodesByName("it", items);
    // Blanks before the first item stay, as the text so far is not empty then.
    for (const TOxtNode* item : items) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += item->Value();
    }
    return text;
}

// Reads the definition's values; answers the last value element, where the scan goes on.
const TOxtNode* NHReadDefinition(const TOxtNode& ADefinition, NHDefinition& AResult)
{
    QList<TOxtNode*> values;
    ADefinition.NodesByName("value", values);
    for (const TOxtNode* value : values) {
        // The kind of a value comes from the "oor:name" of its parent element, compared without
        // case.
        const QString kind = value->Parent()->Attrib("oor:name");
        if (kind.compare(QLatin1String("locations"), Qt::CaseInsensitive) == 0)
            AResult.locations = NHLocationsText(*value);
        else if (kind.compare(QLatin1String("locales"), Qt::CaseInsensitive) == 0)
            AResult.langID = NHLanguageIdFromLocale(value->Value());
        else if (kind.compare(QLatin1String("format"), Qt::CaseInsensitive) == 0)
            AResult.format = value->Value().toUpper();
    }
    // Returning the last value lets ReadOXT resume after it, so value nodes are never checked as
    // definitions.
    return values.isEmpty() ? &ADefinition : values.last();
}

// Turns a configuration path into an archive entry name: "%origin%/../dict/en.aff" becomes
// "%origin%\..\dict\en.aff", then "..\dict\en.aff", then "dict\en.aff".
QString NHEntryPath(const QString& APath)
{
    QString path = APath.trimmed();
    path.replace(u'/', u'\\');
    path.remove(QStringLiteral("%origin%\\"), Qt::CaseInsensitive);
    path.remove(QStringLiteral("..\\"), Qt::CaseInsensitive);
    return path;
}

QString NHLocationsWithTabs(const QString& ALocations)
{
    QString text = ALocations;
    // CRLF is replaced first so one line break gives one tab rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\t"));
    text.replace(u'\r', u'\t');
    text.replace(u'\n', u'\t');
    // Spaces act as separators only when there were no line breaks, so "a.aff a.dic" becomes
    // "a.aff\ta.dic".
    if (!text.contains(u'\t'))
        text.replace(u' ', u'\t');
    return text;
}

void NHFillDictionary(TNHCustomDictionary& ADictionary, const QString& AFileName,
                      const NHDescription& ADescription, quint16 ALangID)
{
    ADictionary.SetDescription(AFileName, ADescription.identifier, ADescription.displayName,
                               ADescription.version, ADescription.publisher);
    ADictionary.SetLanguage(ALangID, NHLanguageName(ALangID).left(kNHMaxLanguageName).trimmed());
}
} // namespace

TNHunspell::~TNHunspell() = default;

template <typename T> void TNHunspell::AddSorted(TNHList<T>& AList, std::unique_ptr<T> ADictionary)
{
    // The sort key is the language name, a space and the internal ID.
    TNHEntry<T> entry{ADictionary->LanguageName() + u' ' + ADictionary->GetInternalFileID(),
                      std::move(ADictionary)};
    // lower_bound on a case-insensitive compare places a new entry before any existing entries
    // with an equal key.
    const auto at = std::lower_bound(AList.begin(), AList.end(), entry.key,
                                     [](const TNHEntry<T>& AItem, const QString& AKey) {
                                         return AItem.key.compare(AKey, Qt::CaseInsensitive) < 0;
                                     });
    AList.insert(at, std::move(entry));
}

template <typename T> int TNHunspell::IndexOf(const TNHList<T>& AList, const QString& AInternalID)
{
    // The lists are sorted by language key, not by ID, so the search is linear and compares IDs
    // exactly, with case.
    for (size_t index = 0; index < AList.size(); ++index) {
        if (AList[index].dictionary->GetInternalFileID() == AInternalID)
            return int(index);
    }
    return -1;
}

bool TNHunspell::ReadFolder(const QString& FolderName)
{
    QString folder = FolderName;
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    if (!platform::fs::isDirectory(folder))
        return false;
    bool registered = false;
    for (const QString& name : platform::fs::entryNames(folder, QDir::Files)) {
        // Every ".oxt" file is read, even after one has already registered a dictionary.
        if (name.endsWith(QLatin1String(".oxt"), Qt::CaseInsensitive) && ReadOXT(folder + name))
            registered = true;
    }
    return registered;
}

bool TNHunspell::ReadOXT(const QString& FileName)
{
    const TZipRead zip(FileName, 0, 0, true);
    // An archive that cannot be opened, or has no entries, registers nothing.
    if (zip.Count() == 0)
        return false;
    const NHDescription description = NHReadDescription(zip);
    const std::unique_ptr<TOxtParser> configuration = NHParseEntry(zip, NHConfigurationName(zip));
    if (!configuration)
        return false;
    bool processed = false;
    const TOxtNode* node = configuration->GetFirst();
    while (node) {
        // Nodes that are not "fuse" operations are skipped one by one.
        if (node->Attrib("oor:op").compare(QLatin1String("fuse"), Qt::CaseInsensitive) != 0) {
            node = configuration->GetNext(node);
            continue;
        }
        NHDefinition definition;
        // The walk continues after the definition's last value node, as returned by
        // NHReadDefinition.
        node = configuration->GetNext(NHReadDefinition(*node, definition));
        if (definition.format == QLatin1String("DICT_SPELL")) {
            const QString locations = NHLocationsWithTabs(definition.locations);
            // The affix file comes before the first tab and the word file after it:
            // "en.aff\ten.dic" splits at 6. With no tab, left(-1) yields the whole text as the
            // affix path and the word path is empty.
            const qsizetype tab = locations.indexOf(u'\t');
            auto dictionary = std::make_unique<TNHSpellDictionary>();
            NHFillDictionary(*dictionary, FileName, description, definition.langID);
            dictionary->FInternalAffixPath = NHEntryPath(locations.left(tab));
            dictionary->FInternalDictPath =
                NHEntryPath(tab < 0 ? QString() : locations.mid(tab + 1).trimmed().left(kNHMaxDictPath));
            // A dictionary whose ID is already listed is destroyed here, yet the definition still
            // counts as processed.
            if (!FindSpellDictionary(dictionary->GetInternalFileID()))
                AddSorted(FSpellDictionaries, std::move(dictionary));
            processed = true;
        } else if (definition.format == QLatin1String("DICT_HYPH")) {
            auto dictionary = std::make_unique<TNHHyphenDictionary>();
            NHFillDictionary(*dictionary, FileName, description, definition.langID);
            // The whole locations text, after line breaks become tabs, serves as the single
            // pattern path.
            dictionary->FInternalHyphenPath = NHEntryPath(NHLocationsWithTabs(definition.locations));
            if (!FindHyphenDictionary(dictionary->GetInternalFileID()))
                AddSorted(FHyphenDictionaries, std::move(dictionary));
            processed = true;
        }
    }
    return processed;
}

TNHSpellDictionary* TNHunspell::GetSpellDictionary(int Index) const
{
    // Index must lie in 0..count-1; the list keeps ownership of the pointer it returns.
    return FSpellDictionaries[size_t(Index)].dictionary.get();
}

TNHHyphenDictionary* TNHunspell::GetHyphenDictionary(int Index) const
{
    return FHyphenDictionaries[size_t(Index)].dictionary.get();
}

TNHSpellDictionary* TNHunspell::FindSpellDictionary(const QString& AInternalID) const
{
    const int index = IndexOf(FSpellDictionaries, AInternalID);
    return index < 0 ? nullptr : GetSpellDictionary(index);
}

TNHHyphenDictionary* TNHunspell::FindHyphenDictionary(const QString& AInternalID) const
{
    const int index = IndexOf(FHyphenDictionaries, AInternalID);
    return index < 0 ? nullptr : GetHyphenDictionary(index);
}

void TNHunspell::RemoveSpellDictionary(int index)
{
    // Erasing the entry destroys its dictionary, and the destructor unloads it; pointers to it
    // obtained before become dangling.
    FSpellDictionaries.erase(FSpellDictionaries.begin() + index);
}

void TNHunspell::RemoveHyphenDictionary(int index)
{
    FHyphenDictionaries.erase(FHyphenDictionaries.begin() + index);
}

void TNHunspell::ClearDictionaries()
{
    FSpellDictionaries.clear();
    FHyphenDictionaries.clear();
}

void TNHunspell::Dictionary_Addref(const QString& AInternalID)
{
    // The spell list is searched first, and the hyphen list only when no spell dictionary has the
    // ID; an unknown ID changes nothing.
    if (TNHSpellDictionary* spell = FindSpellDictionary(AInternalID))
        ++spell->FRefCount;
    else if (TNHHyphenDictionary* hyphen = FindHyphenDictionary(AInternalID))
        ++hyphen->FRefCount;
}

void TNHunspell::Dictionary_Release(const QString& AInternalID)
{
    if (const int index = IndexOf(FSpellDictionaries, AInternalID); index >= 0) {
        // A count at or below zero after the decrement erases the entry, so releasing a dictionary
        // that was never added to goes from 0 to -1 and removes it.
        if (--GetSpellDictionary(index)->FRefCount <= 0)
            RemoveSpellDictionary(index);
        return;
    }
    if (const int index = IndexOf(FHyphenDictionaries, AInternalID); index >= 0) {
        if (--GetHyphenDictionary(index)->FRefCount <= 0)
            RemoveHyphenDictionary(index);
    }
}

void TNHunspell::UpdateAndLoadDictionaries()
{
    // A failed Load is not reported here; the dictionary stays unloaded and the next call tries
    // again.
    const auto update = [](TNHCustomDictionary& ADictionary) {
        if (ADictionary.Active() && !ADictionary.Loaded())
            ADictionary.Load();
        else if (!ADictionary.Active() && ADictionary.Loaded())
            ADictionary.Unload();
    };
    for (const auto& entry : FSpellDictionaries)
        update(*entry.dictionary);
    for (const auto& entry : FHyphenDictionaries)
        update(*entry.dictionary);
}
