/*
 * Tests TNHunspell with OpenOffice-style extension archives built in a temporary folder:
 * registering the dictionaries they contain, language identifiers from locales, duplicate
 * registration, loading and using spell and hyphenation dictionaries, unpack failures, damaged
 * archives and reference counting. The fixture collects user messages through QZShowMessageHook
 * during each test and clears the hook afterwards. WithLocalSize patches a ZIP image so one entry
 * declares a false uncompressed size. Dictionaries are registered inactive and unloaded, and they
 * only load after SetActive plus UpdateAndLoadDictionaries or a direct Load.
 */
#include "formats/NHunspell.h"

#include "core/QZHooks.h"
#include "formats/NHunspellLanguages.h"
#include "tests/support/DictionaryArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The local header of the named entry declares ASize as its uncompressed size.
QByteArray WithLocalSize(QByteArray AImage, const QByteArray& AName, quint32 ASize)
{
    // Visits every local file header; in that ZIP layout the name length is at offset 26, the name
    // starts at 30 and the uncompressed size is at 22. Only local headers are patched, not the
    // central directory.
    for (qsizetype at = AImage.indexOf("PK\x03\x04"); at >= 0; at = AImage.indexOf("PK\x03\x04", at + 4)) {
        const quint16 nameLength = qFromLittleEndian<quint16>(AImage.constData() + at + 26);
        if (AImage.mid(at + 30, nameLength) == AName)
            qToLittleEndian<quint32>(ASize, AImage.data() + at + 22);
    }
    return AImage;
}

class FormatsNHunspell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasEnUsDictionaries())
            GTEST_SKIP() << "the en_US Hunspell and hyphenation files are not installed";
        ASSERT_TRUE(work.isValid());
        // Messages that would be shown to the user are recorded so tests can expect none, or an
        // exact text.
        QZShowMessageHook = [this](void*, int, const QString& AText) {
            messages.append(AText);
        };
    }
    // The hook captures this fixture, so it is cleared before the fixture is destroyed.
    void TearDown() override { QZShowMessageHook = nullptr; }

    QString WriteOxt(const QString& AName, const ArchiveEntries& AEntries)
    {
        const QString path = work.filePath(AName);
        EXPECT_TRUE(WriteZipArchive(path, AEntries));
        return path;
    }

    QTemporaryDir work;
    QStringList messages;
};

TEST_F(FormatsNHunspell, RegistersTheDictionariesOfAnExtension)
{
    const QString oxt = WriteOxt(QStringLiteral("en.oxt"), EnUsOxtEntries());
    TNHunspell hunspell;

    ASSERT_TRUE(hunspell.ReadOXT(oxt));
    ASSERT_EQ(hunspell.SpellDictionaryCount(), 1);
    ASSERT_EQ(hunspell.HyphenDictionaryCount(), 1);
    const TNHSpellDictionary* spell = hunspell.GetSpellDictionary(0);
    EXPECT_EQ(spell->LangID(), 0x0409);
    EXPECT_EQ(spell->LanguageName(), "English (United States)");
    // Display name, version, ID and publisher come from the extension's description, independent
    // of the language name.
    EXPECT_EQ(spell->DisplayName(), "Englische Rechtschreibung");
    EXPECT_EQ(spell->Version(), "2024.07");
    EXPECT_EQ(spell->ID(), "org.lingrove.dictionaries.en");
    EXPECT_EQ(spell->Publisher(), "Example Publisher");
    EXPECT_EQ(spell->InternalAffixPath(), "dict\\en_US.aff");
    EXPECT_EQ(spell->InternalDictPath(), "dict\\en_US.dic");
    EXPECT_EQ(spell->GetInternalFileID(), "en.oxt::dict\\en_US.aff::dict\\en_US.dic");
    // Reading an archive only registers dictionaries; they are neither active nor loaded yet.
    EXPECT_FALSE(spell->Active());
    EXPECT_FALSE(spell->Loaded());
    const TNHHyphenDictionary* hyphen = hunspell.GetHyphenDictionary(0);
    EXPECT_EQ(hyphen->GetInternalFileID(), "en.oxt::dict\\hyph_en_US.dic");
    // The internal file ID is the lookup key, and lookup gives back the same object.
    EXPECT_EQ(hunspell.FindHyphenDictionary(hyphen->GetInternalFileID()), hyphen);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormatsNHunspell, TheLocaleGivesTheLanguageIdentifier)
{
    const struct
    {
        const char* locale;
        quint16 langID;
        const char* name;
    } cases[] = {
        {"en-US", 0x0409, "English (United States)"}, {"de-AT", 0x0C07, "German (Austria)"},
        {"DE-xx", 0x0407, "German (Germany)"},        {"xx-YY", 0x0409, "English (United States)"},
        {"sr", 0x041A, "Croatian (Croatia)"},
    };
    for (const auto& test : cases) {
        TNHunspell hunspell;
        ASSERT_TRUE(hunspell.ReadOXT(WriteOxt(QStringLiteral("lang.oxt"), EnUsOxtEntries(test.locale))));
        EXPECT_EQ(hunspell.GetSpellDictionary(0)->LangID(), test.langID) << test.locale;
        EXPECT_EQ(hunspell.GetHyphenDictionary(0)->LanguageName(), test.name) << test.locale;
    }
    // An identifier without a name gives an empty string.
    EXPECT_EQ(NHLanguageName(0x0800), "");
}

TEST_F(FormatsNHunspell, AnArchiveRegisteredTwiceIsOneDictionary)
{
    const QString oxt = WriteOxt(QStringLiteral("en.oxt"), EnUsOxtEntries());
    // A file that is not an archive must not make scanning the folder fail.
    QFile(work.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    TNHunspell hunspell;

    EXPECT_TRUE(hunspell.ReadFolder(work.path()));
    // Reading the same archive again after the folder scan must not add a second copy.
    EXPECT_TRUE(hunspell.ReadOXT(oxt));
    EXPECT_EQ(hunspell.SpellDictionaryCount(), 1);
    EXPECT_EQ(hunspell.HyphenDictionaryCount(), 1);
    // A folder that doesn't exist gives false.
    EXPECT_FALSE(hunspell.ReadFolder(work.filePath(QStringLiteral("missing"))));
}

TEST_F(FormatsNHunspell, ALoadedDictionarySpellsSuggestsAndHyphenates)
{
    TNHunspell hunspell;
    ASSERT_TRUE(hunspell.ReadOXT(WriteOxt(QStringLiteral("en.oxt"), EnUsOxtEntries())));
    TNHSpellDictionary* spell = hunspell.GetSpellDictionary(0);
    TNHHyphenDictionary* hyphen = hunspell.GetHyphenDictionary(0);
    // Before loading, Spell is false even for a correct word and Hyphenate returns the word
    // unchanged.
    EXPECT_FALSE(spell->Spell(QStringLiteral("hello")));
    EXPECT_EQ(hyphen->Hyphenate(QStringLiteral("hyphenation")), "hyphenation");

    spell->SetActive(true);
    hyphen->SetActive(true);
    hunspell.UpdateAndLoadDictionaries();
    ASSERT_TRUE(spell->Loaded());
    ASSERT_TRUE(hyphen->Loaded());

    EXPECT_TRUE(spell->Spell(QStringLiteral("hello")));
    EXPECT_FALSE(spell->Spell(QStringLiteral("wrold")));
    QStringList suggestions{QStringLiteral("world")};
    // Suggest adds to the given list without repeating "world", and still adds other suggestions.
    spell->Suggest(QStringLiteral("wrold"), suggestions);
    EXPECT_EQ(suggestions.count(QStringLiteral("world")), 1);
    EXPECT_GT(suggestions.size(), 1);
    QStringList stems;
    spell->Stem(QStringLiteral("walked"), stems);
    EXPECT_TRUE(stems.contains(QStringLiteral("walk")));
    QStringList analyses;
    spell->Analyze(QStringLiteral("walked"), analyses);
    EXPECT_FALSE(analyses.isEmpty());
    EXPECT_FALSE(spell->Spell(QStringLiteral("lingrove")));
    EXPECT_TRUE(spell->Add(QStringLiteral("lingrove")));
    EXPECT_TRUE(spell->Spell(QStringLiteral("lingrove")));
    // "glorp" takes the affix rules of "walk", so "glorped" is then accepted.
    EXPECT_TRUE(spell->AddWithAffix(QStringLiteral("glorp"), QStringLiteral("walk")));
    EXPECT_TRUE(spell->Spell(QStringLiteral("glorped")));

    EXPECT_EQ(hyphen->Hyphenate(QStringLiteral("hyphenation")), "hy=phen=ation");
    // Hyphenation keeps the word's capitals.
    EXPECT_EQ(hyphen->Hyphenate(QStringLiteral("Hyphenation")), "Hy=phen=ation");
    const std::optional<HyphenResult> raw = hyphen->Hyphenate(u"hyphenation");
    ASSERT_TRUE(raw);
    // The raw result holds one hyphenation point per letter: "hyphenation" has 11.
    EXPECT_EQ(raw->hyphenationPoints.size(), 11);

    spell->SetActive(false);
    hunspell.UpdateAndLoadDictionaries();
    // Deactivating and updating unloads the dictionary; Unload on the hyphenator also clears
    // Active, and the raw overload then gives an empty optional.
    EXPECT_FALSE(spell->Loaded());
    EXPECT_FALSE(spell->Spell(QStringLiteral("hello")));
    hyphen->Unload();
    EXPECT_FALSE(hyphen->Active());
    EXPECT_FALSE(hyphen->Hyphenate(u"hyphenation"));
}

TEST_F(FormatsNHunspell, LoadingLeavesNothingInTheTemporaryFolder)
{
    TNHunspell hunspell;
    ASSERT_TRUE(hunspell.ReadOXT(WriteOxt(QStringLiteral("en.oxt"), EnUsOxtEntries())));
    QTemporaryDir temporary;
    const QByteArray previous = qgetenv("TMPDIR");
    // TMPDIR points to a fresh folder during Load and is restored before the checks, so a failed
    // expectation can't leave it changed.
    qputenv("TMPDIR", temporary.path().toLocal8Bit());

    const bool spellLoaded = hunspell.GetSpellDictionary(0)->Load();
    const bool hyphenLoaded = hunspell.GetHyphenDictionary(0)->Load();
    qputenv("TMPDIR", previous);
    EXPECT_TRUE(spellLoaded);
    EXPECT_TRUE(hyphenLoaded);
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

TEST_F(FormatsNHunspell, ADictionaryWhoseEntriesCannotBeUnpackedStaysUnloaded)
{
    // One archive lacks the .dic entry; a second one is complete but its .aff local header
    // declares 65 MiB.
    ArchiveEntries missing = EnUsOxtEntries();
    missing.removeIf([](const auto& AEntry) { return AEntry.first == "dict/en_US.dic"; });
    const QString huge = WriteOxt(QStringLiteral("huge.oxt"), EnUsOxtEntries());
    QFile image(huge);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const QByteArray oversized = WithLocalSize(image.readAll(), "dict/en_US.aff", 65u * 1024 * 1024);
    image.close();
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write(oversized);
    image.close();

    for (const QString& oxt : {WriteOxt(QStringLiteral("missing.oxt"), missing), huge}) {
        TNHunspell hunspell;
        // Both archives still register; only loading is expected to fail.
        ASSERT_TRUE(hunspell.ReadOXT(oxt));
        TNHSpellDictionary* spell = hunspell.GetSpellDictionary(0);
        spell->SetActive(true);
        EXPECT_FALSE(spell->Load()) << oxt.toStdString();
        EXPECT_FALSE(spell->Loaded());
        EXPECT_FALSE(spell->Spell(QStringLiteral("hello")));
        // An unloaded dictionary rejects words and refuses Add, and no user message is shown for
        // either failure.
        EXPECT_FALSE(spell->Add(QStringLiteral("hello")));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormatsNHunspell, ABrokenArchiveRegistersNothing)
{
    const QString broken = work.filePath(QStringLiteral("broken.oxt"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    TNHunspell hunspell;

    EXPECT_FALSE(hunspell.ReadOXT(broken));
    EXPECT_EQ(hunspell.SpellDictionaryCount(), 0);
    // A damaged archive gives false, registers nothing, and shows one message naming the file.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Damaged ZIP archive: ") + broken});
}

TEST_F(FormatsNHunspell, ReleasingTheLastReferenceRemovesTheDictionary)
{
    TNHunspell hunspell;
    ASSERT_TRUE(hunspell.ReadOXT(WriteOxt(QStringLiteral("en.oxt"), EnUsOxtEntries())));
    const QString spellID = hunspell.GetSpellDictionary(0)->GetInternalFileID();
    const QString hyphenID = hunspell.GetHyphenDictionary(0)->GetInternalFileID();

    // After two Addref calls the first Release keeps the dictionary, and the second removes it.
    hunspell.Dictionary_Addref(spellID);
    hunspell.Dictionary_Addref(spellID);
    hunspell.Dictionary_Release(spellID);
    EXPECT_EQ(hunspell.SpellDictionaryCount(), 1);
    hunspell.Dictionary_Release(spellID);
    EXPECT_EQ(hunspell.SpellDictionaryCount(), 0);
    // A Release without any Addref removes the hyphenation dictionary at once.
    hunspell.Dictionary_Release(hyphenID);
    EXPECT_EQ(hunspell.HyphenDictionaryCount(), 0);
}

} // namespace
