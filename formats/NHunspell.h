#pragma once

#include "formats/NHunspellDictionary.h"

#include <QString>
#include <memory>
#include <vector>

// Spell-checking and hyphenation dictionaries from ".oxt" extension archives: registers
// them from the archives' description and configuration, and loads and frees them. Each
// list is sorted by "language name internal-id" and owns its dictionaries.
class TNHunspell
{
public:
    TNHunspell() = default;
    ~TNHunspell();
    TNHunspell(const TNHunspell&) = delete;
    TNHunspell& operator=(const TNHunspell&) = delete;

    // True when an archive of the folder registered a dictionary.
    bool ReadFolder(const QString& FolderName);
    // True when the archive held a spell-checking or hyphenation definition.
    bool ReadOXT(const QString& FileName);

    int SpellDictionaryCount() const { return int(FSpellDictionaries.size()); }
    int HyphenDictionaryCount() const { return int(FHyphenDictionaries.size()); }
    TNHSpellDictionary* GetSpellDictionary(int Index) const;
    TNHHyphenDictionary* GetHyphenDictionary(int Index) const;
    TNHSpellDictionary* FindSpellDictionary(const QString& AInternalID) const;
    TNHHyphenDictionary* FindHyphenDictionary(const QString& AInternalID) const;
    void RemoveSpellDictionary(int index);
    void RemoveHyphenDictionary(int index);
    void ClearDictionaries();

    void Dictionary_Addref(const QString& AInternalID);
    // Frees the dictionary once nobody uses it any more.
    void Dictionary_Release(const QString& AInternalID);
    // Loads the active dictionaries and frees the inactive ones.
    void UpdateAndLoadDictionaries();

private:
    template <typename T> struct TNHEntry
    {
        QString key;
        std::unique_ptr<T> dictionary;
    };
    template <typename T> using TNHList = std::vector<TNHEntry<T>>;

    template <typename T> static void AddSorted(TNHList<T>& AList, std::unique_ptr<T> ADictionary);
    template <typename T> static int IndexOf(const TNHList<T>& AList, const QString& AInternalID);

    TNHList<TNHSpellDictionary> FSpellDictionaries;
    TNHList<TNHHyphenDictionary> FHyphenDictionaries;
};
