#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Hunhandle;
struct _HyphenDict;

// What the hyphenation library answers for one word: the word with "=" at its hyphenation
// points, the points themselves (odd digits, one per byte of the word in the pattern
// file's encoding) and, for non-standard hyphenation, the replacements per byte.
struct HyphenResult
{
    QString hyphenatedWord;
    QByteArray hyphenationPoints;
    QList<QByteArray> repData;
    QList<int> posData;
    QList<int> cutData;
};

// A dictionary of an ".oxt" archive: where it comes from, what its description says and
// whether the library holds it.
class TNHCustomDictionary
{
public:
    TNHCustomDictionary() = default;
    virtual ~TNHCustomDictionary() = default;
    TNHCustomDictionary(const TNHCustomDictionary&) = delete;
    TNHCustomDictionary& operator=(const TNHCustomDictionary&) = delete;

    virtual QString GetInternalFileID() const { return {}; }
    virtual bool Load() { return false; }
    virtual void Unload() { FLoaded = false; }

    bool Active() const { return FActive; }
    void SetActive(bool AActive) { FActive = AActive; }
    bool Loaded() const { return FLoaded; }
    QString DictionaryFilename() const { return FDictionaryFilename; }
    QString ID() const { return FID; }
    QString DisplayName() const { return FDisplayName; }
    QString Version() const { return FVersion; }
    QString Publisher() const { return FPublisher; }
    quint16 LangID() const { return FLangID; }
    QString LanguageName() const { return FLanguageName; }
    int RefCount() const { return FRefCount; }

    void SetDescription(const QString& AFileName, const QString& AID, const QString& ADisplayName,
                        const QString& AVersion, const QString& APublisher);
    void SetLanguage(quint16 ALangID, const QString& ALanguageName);

protected:
    friend class TNHunspell;

    bool FActive = false;
    bool FLoaded = false;
    QString FDictionaryFilename;
    QString FID;
    QString FDisplayName;
    QString FVersion;
    QString FPublisher;
    quint16 FLangID = 0x0800;
    QString FLanguageName;
    int FRefCount = 0;
};

// A spell-checking dictionary: an affix and a word file inside the archive.
class TNHSpellDictionary : public TNHCustomDictionary
{
public:
    TNHSpellDictionary() = default;
    ~TNHSpellDictionary() override;

    // "archive::affix::words" with the archive's name without folder.
    QString GetInternalFileID() const override;
    bool Load() override;
    void Unload() override;

    QString InternalAffixPath() const { return FInternalAffixPath; }
    QString InternalDictPath() const { return FInternalDictPath; }

    bool Spell(const QString& Word) const;
    // Adds each suggestion the list lacks.
    void Suggest(const QString& Word, QStringList& AWordList) const;
    void Analyze(const QString& Word, QStringList& AWordList) const;
    void Stem(const QString& Word, QStringList& AWordList) const;
    bool Add(const QString& Word);
    bool AddWithAffix(const QString& Word, const QString& AffixModel);

private:
    friend class TNHunspell;

    QByteArray Encode(const QString& AWord) const;
    QStringList Decoded(char** AList, int ACount) const;

    Hunhandle* FHunspellHandle = nullptr;
    // The code page of the words the library takes and gives.
    int FCodepage = 0;
    QString FInternalAffixPath;
    QString FInternalDictPath;
};

// A hyphenation dictionary: one pattern file inside the archive.
class TNHHyphenDictionary : public TNHCustomDictionary
{
public:
    TNHHyphenDictionary() = default;
    ~TNHHyphenDictionary() override;

    // "archive::patterns" with the archive's name without folder.
    QString GetInternalFileID() const override;
    bool Load() override;
    void Unload() override;

    QString InternalHyphenPath() const { return FInternalHyphenPath; }

    // The word with "=" at its hyphenation points; the word itself when the dictionary is
    // not active or not loaded.
    QString Hyphenate(const QString& Word) const;
    // The library's whole answer; none when not active or not loaded.
    std::optional<HyphenResult> Hyphenate(const char16_t* Word) const;

private:
    friend class TNHunspell;

    _HyphenDict* FHyphenHandle = nullptr;
    int FCodepage = 0;
    QString FInternalHyphenPath;
};
