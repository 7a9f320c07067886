/*
 * Implements the two dictionary kinds on top of the Hunspell and hyphen libraries. Load unpacks
 * the dictionary's archive entries into a temporary folder, because the libraries take file names,
 * and opens them. It then records the code page named by the dictionary's encoding. Every query
 * converts the word to that code page, calls the library, and converts the answers back to
 * Unicode, freeing what the library allocated. Unload frees the handle and clears both the active
 * and loaded flags, and each destructor calls it.
 */
#include "formats/NHunspellDictionary.h"

#include "formats/CharsetNames.h"
#include "formats/ZipRead.h"
#include "platform/codepage/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <hunspell.h>
#include <hyphen.h>
#include <new>

namespace {
// Dictionaries run to a few MiB; a larger entry is refused before it is unpacked.
constexpr quint32 kNHMaxEntrySize = 64u * 1024 * 1024;

// The code page of the encoding a dictionary names, such as "UTF-8", "ISO8859-2" or
// "microsoft-cp1251"; Windows-1252 for one we do not know.
int NHCodepageOfEncoding(const QByteArray& AEncoding)
{
    // "microsoft-cp1251" becomes "MICROSOFT-CP1251", and mid(12) leaves "1251", which gives code
    // page 1251.
    const QString name = QString::fromLatin1(AEncoding).trimmed().toUpper();
    if (name == QLatin1String("UTF-8"))
        return platform::codepage::kUtf8;
    // A zero answer means the name is not a known ISO charset, and the checks go on.
    if (const int codepage = IsoCharsetCodepage(name))
        return codepage;
    if (name.startsWith(QLatin1String("MICROSOFT-CP")))
        return name.mid(12).toInt();
    if (name.startsWith(QLatin1String("TIS620")))
        return 874;
    return platform::codepage::kWindows1252;
}

// Unpacks the named entries of an archive into files of a private folder, since the
// libraries open only files; the folder goes when the caller's QTemporaryDir does.
std::optional<QStringList> NHUnpackEntries(const QString& AArchive, const QStringList& AEntries,
                                           const QTemporaryDir& AFolder)
{
    // When the temporary folder could not be made, nothing is unpacked.
    if (!AFolder.isValid())
        return std::nullopt;
    const TZipRead zip(AArchive, 0, 0, true);
    QStringList files;
    for (const QString& name : AEntries) {
        const int index = zip.NameToIndex(name.toUtf8());
        // A missing entry or one above the size cap fails the whole unpack, so a dictionary never
        // loads with only some of its files.
        if (index < 0 || zip.EntrySize(index) > kNHMaxEntrySize)
            return std::nullopt;
        const QByteArray content = zip.UnZip(index);
        // Empty content for an entry that declares a size means the unzip failed.
        if (content.isEmpty() && zip.EntrySize(index) > 0)
            return std::nullopt;
        // Files are numbered in request order, so the result lists paths in the order of AEntries,
        // with the affix file at 0 and the word file at 1 for a spell dictionary.
        const QString file = AFolder.filePath(QStringLiteral("entry%1.dic").arg(files.size()));
        QFile target(file);
        if (!target.open(QIODevice::WriteOnly) || target.write(content) != content.size())
            return std::nullopt;
        files.append(file);
    }
    return files;
}

QString NHArchiveName(const QString& AArchive)
{
    // Backslashes are made forward slashes so the folder is stripped on any platform:
    // "C:\dicts\en.oxt" gives "en.oxt".
    return QFileInfo(QString(AArchive).replace(u'\\', u'/')).fileName();
}
} // namespace

void TNHCustomDictionary::SetDescription(const QString& AFileName, const QString& AID,
                                         const QString& ADisplayName, const QString& AVersion,
                                         const QString& APublisher)
{
    FDictionaryFilename = AFileName;
    FID = AID;
    FDisplayName = ADisplayName;
    FVersion = AVersion;
    FPublisher = APublisher;
}

void TNHCustomDictionary::SetLanguage(quint16 ALangID, const QString& ALanguageName)
{
    FLangID = ALangID;
    FLanguageName = ALanguageName;
}

TNHSpellDictionary::~TNHSpellDictionary()
{
    TNHSpellDictionary::Unload();
}

QString TNHSpellDictionary::GetInternalFileID() const
{
    // For example "en.oxt::en_US.aff::en_US.dic"; TNHunspell uses this to reject duplicates.
    return NHArchiveName(FDictionaryFilename) + QStringLiteral("::") + FInternalAffixPath +
           QStringLiteral("::") + FInternalDictPath;
}

bool TNHSpellDictionary::Load()
{
    if (FLoaded)
        return true;
    // The folder and its unpacked files are removed when Load returns, and only the library handle
    // remains.
    const QTemporaryDir folder;
    const std::optional<QStringList> files =
        NHUnpackEntries(FDictionaryFilename, {FInternalAffixPath, FInternalDictPath}, folder);
    if (!files)
        return false;
    // An allocation failure inside the library counts as a failed load, not an exception for the
    // caller.
    try {
        FHunspellHandle = Hunspell_create(QFile::encodeName(files->at(0)).constData(),
                                          QFile::encodeName(files->at(1)).constData());
    } catch (const std::bad_alloc&) {
        FHunspellHandle = nullptr;
    }
    if (!FHunspellHandle)
        return false;
    FCodepage = NHCodepageOfEncoding(Hunspell_get_dic_encoding(FHunspellHandle));
    FLoaded = true;
    return true;
}

void TNHSpellDictionary::Unload()
{
    if (FHunspellHandle)
        Hunspell_destroy(FHunspellHandle);
    FHunspellHandle = nullptr;
    // Clearing FActive here keeps UpdateAndLoadDictionaries from loading the dictionary again
    // until SetActive is called.
    FActive = false;
    FLoaded = false;
}

QByteArray TNHSpellDictionary::Encode(const QString& AWord) const
{
    return platform::codepage::fromUnicode(AWord, FCodepage);
}

QStringList TNHSpellDictionary::Decoded(char** AList, int ACount) const
{
    QStringList words;
    for (int index = 0; index < ACount; ++index)
        words.append(platform::codepage::toUnicode(AList[index], FCodepage));
    // Every string is copied into a QString before the library's list is freed through the same
    // handle.
    if (AList)
        Hunspell_free_list(FHunspellHandle, &AList, ACount);
    return words;
}

bool TNHSpellDictionary::Spell(const QString& Word) const
{
    // Gives false, meaning misspelt, whenever the dictionary is not loaded.
    return FLoaded && Hunspell_spell(FHunspellHandle, Encode(Word).constData()) != 0;
}

void TNHSpellDictionary::Suggest(const QString& Word, QStringList& AWordList) const
{
    if (!FLoaded)
        return;
    char** list = nullptr;
    const int count = Hunspell_suggest(FHunspellHandle, &list, Encode(Word).constData());
    // Suggestions already in the list are skipped: list "the" plus suggestions "the", "then"
    // becomes "the", "then".
    for (const QString& suggestion : Decoded(list, count)) {
        if (!AWordList.contains(suggestion))
            AWordList.append(suggestion);
    }
}

void TNHSpellDictionary::Analyze(const QString& Word, QStringList& AWordList) const
{
    if (!FLoaded)
        return;
    char** list = nullptr;
    const int count = Hunspell_analyze(FHunspellHandle, &list, Encode(Word).constData());
    AWordList.append(Decoded(list, count));
}

void TNHSpellDictionary::Stem(const QString& Word, QStringList& AWordList) const
{
    if (!FLoaded)
        return;
    char** list = nullptr;
    const int count = Hunspell_stem(FHunspellHandle, &list, Encode(Word).constData());
    AWordList.append(Decoded(list, count));
}

bool TNHSpellDictionary::Add(const QString& Word)
{
    // The library answers 0 on success, and that becomes true here.
    return FLoaded && Hunspell_add(FHunspellHandle, Encode(Word).constData()) == 0;
}

bool TNHSpellDictionary::AddWithAffix(const QString& Word, const QString& AffixModel)
{
    return FLoaded && Hunspell_add_with_affix(FHunspellHandle, Encode(Word).constData(),
                                              Encode(AffixModel).constData()) == 0;
}

TNHHyphenDictionary::~TNHHyphenDictionary()
{
    TNHHyphenDictionary::Unload();
}

QString TNHHyphenDictionary::GetInternalFileID() const
{
    // For example "en.oxt::hyph_en.dic".
    return NHArchiveName(FDictionaryFilename) + QStringLiteral("::") + FInternalHyphenPath;
}

bool TNHHyphenDictionary::Load()
{
    if (FLoaded)
        return true;
    const QTemporaryDir folder;
    const std::optional<QStringList> files =
        NHUnpackEntries(FDictionaryFilename, {FInternalHyphenPath}, folder);
    if (!files)
        return false;
    FHyphenHandle = hnj_hyphen_load(QFile::encodeName(files->at(0)).constData());
    if (!FHyphenHandle)
        return false;
    // The code page comes from the charset recorded in the loaded pattern file.
    FCodepage = NHCodepageOfEncoding(FHyphenHandle->cset);
    FLoaded = true;
    return true;
}

void TNHHyphenDictionary::Unload()
{
    if (FHyphenHandle)
        hnj_hyphen_free(FHyphenHandle);
    FHyphenHandle = nullptr;
    FActive = false;
    FLoaded = false;
}

QString TNHHyphenDictionary::Hyphenate(const QString& Word) const
{
    // Falls back to the unchanged word when there is no result.
    const std::optional<HyphenResult> result = Hyphenate(reinterpret_cast<const char16_t*>(Word.utf16()));
    return result ? result->hyphenatedWord : Word;
}

std::optional<HyphenResult> TNHHyphenDictionary::Hyphenate(const char16_t* Word) const
{
    if (!FActive || !FLoaded || !Word)
        return std::nullopt;
    const QString word = QString::fromUtf16(Word);
    // The patterns are written in lower case.
    const QString lowered = word.toLower();
    // The patterns are matched against the lower-cased word in the dictionary's code page, so all
    // buffers count bytes, not characters.
    const QByteArray bytes = platform::codepage::fromUnicode(lowered, FCodepage);
    QByteArray hyphens(bytes.size() + 5, '\0');
    // Sized so that every byte could be followed by a mark, plus spare room.
    QByteArray hyphenated(bytes.size() * 2 + 8, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate2(FHyphenHandle, bytes.constData(), int(bytes.size()), hyphens.data(),
                          hyphenated.data(), &rep, &pos, &cut);
    HyphenResult result;
    result.hyphenationPoints = QByteArray(hyphens.constData(), bytes.size());
    // rep stays null for standard hyphenation; otherwise one entry per byte is copied and freed,
    // and then the arrays themselves are freed.
    for (qsizetype index = 0; rep && index < bytes.size(); ++index) {
        result.repData.append(rep[index] ? QByteArray(rep[index]) : QByteArray());
        result.posData.append(pos[index]);
        result.cutData.append(cut[index]);
        std::free(rep[index]);
    }
    std::free(rep);
    std::free(pos);
    std::free(cut);
    const QString marked = platform::codepage::toUnicode(hyphenated.constData(), FCodepage);
    // Replacements, or lower-casing that changed the length, break the letter-by-letter match with
    // the original word, so the lower-case marked form is returned as is.
    if (!result.repData.isEmpty() || lowered.size() != word.size()) {
        result.hyphenatedWord = marked;
        return result;
    }
    // Standard hyphenation only inserts marks, so the word's own letter case is put back.
    qsizetype at = 0;
    // For "Table", lowered to "table" and marked as "ta=ble", letters matching lowered[at] take
    // the original letter while "=" passes through, giving "Ta=ble".
    for (const QChar character : marked) {
        if (at < word.size() && character == lowered[at])
            result.hyphenatedWord += word[at++];
        else
            result.hyphenatedWord += character;
    }
    return result;
}
