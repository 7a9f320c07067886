/*
 * Runs the format driver program as a child process and checks its tab-separated stdout and its
 * exit code. RunFmtdrv blocks for up to a minute and collects the exit code together with UTF-8
 * decoded stdout and stderr. The zip test lists a fixture archive and extracts an archive whose
 * entries try to leave the target folder. The extension test builds an .oxt in a temporary folder
 * and lists, spells and hyphenates with it; it is skipped when the en_US dictionary files are not
 * installed.
 */
#include "tests/support/DictionaryArchive.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FmtdrvRun
{
    // Starts at -1 so a run that never reports an exit code can't pass as success.
    int exitCode = -1;
    QString out;
    QString err;
};

FmtdrvRun RunFmtdrv(const QStringList& AArguments)
{
    QProcess process;
    process.start(QStringLiteral(FMTDRV), AArguments);
    // A run that goes past 60 s is not killed here; whatever output exists by then is still read.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString ZipFixturePath(const char* AName)
{
    return QStringLiteral(LINGROVE_TEST_DATA "/formats/zip/") + QLatin1String(AName);
}

TEST(FormatsDictionaryCommands, ListsAndExtractsZipEntries)
{
    const FmtdrvRun list = RunFmtdrv({QStringLiteral("zip-list"), ZipFixturePath("listing.zip")});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // The listing is expected to show three lines, with entry names in backslash form followed by
    // their size (14 for the dictionary entry).
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("DICT\\EN.DIC\t14\t"))) << lines[1].toStdString();

    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("out"));
    // The target "out" is created inside the temporary folder, so any file written outside it
    // would appear next to "out" and break the final check.
    const FmtdrvRun extract = RunFmtdrv({QStringLiteral("zip-extract"), ZipFixturePath("evil.zip"), target});
    // Exit code 1 goes with refused entries. The expected output has one line per entry: names
    // that climb out with "..", start with a separator, carry a drive letter or a UNC prefix, and
    // the entry "link" are refused, while "link\below.txt" and "safe\inside.txt" are written.
    EXPECT_EQ(extract.exitCode, 1);
    EXPECT_EQ(extract.out, "..\\x\trefused\n"
                           "\\abs\trefused\n"
                           "C:\\drive.txt\trefused\n"
                           "\\\\server\\share\\unc.txt\trefused\n"
                           "link\trefused\n"
                           "link\\below.txt\twritten\n"
                           "safe\\inside.txt\twritten\n");
    // Only "out" may exist in the work folder afterwards, which shows that no refused entry was
    // written beside the target.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"out"});
}

TEST(FormatsDictionaryCommands, ListsSpellsAndHyphenatesWithAnExtension)
{
    if (!HasEnUsDictionaries())
        GTEST_SKIP() << "the en_US Hunspell and hyphenation files are not installed";
    QTemporaryDir work;
    const QString oxt = work.filePath(QStringLiteral("x.oxt"));
    ASSERT_TRUE(WriteZipArchive(oxt, EnUsOxtEntries()));

    const FmtdrvRun listed = RunFmtdrv({QStringLiteral("oxt"), oxt});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // Each listed dictionary shows its kind, language identifier, language name, and an internal
    // ID made of archive name and entry paths joined by "::".
    EXPECT_EQ(listed.out, "spell\t0x0409\tEnglish (United States)\tx.oxt::dict\\en_US.aff::dict\\en_US.dic\n"
                          "hyphenation\t0x0409\tEnglish (United States)\tx.oxt::dict\\hyph_en_US.dic\n");

    const FmtdrvRun spelled =
        RunFmtdrv({QStringLiteral("spell"), oxt, QStringLiteral("hello"), QStringLiteral("wrold")});
    EXPECT_EQ(spelled.exitCode, 0) << spelled.err.toStdString();
    const QStringList lines = spelled.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "hello ok");
    // Misspelled words print "word wrong: " followed by comma-separated suggestions.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("wrold wrong: "))) << lines[1].toStdString();
    // 13 is the length of "wrold wrong: ", so mid(13) leaves only the suggestion list.
    EXPECT_TRUE(lines[1].mid(13).split(QStringLiteral(", ")).contains(QStringLiteral("world")));

    const FmtdrvRun hyphenated = RunFmtdrv({QStringLiteral("hyphen"), oxt, QStringLiteral("hyphenation")});
    EXPECT_EQ(hyphenated.exitCode, 0) << hyphenated.err.toStdString();
    // Hyphenation points are printed as '=' between the parts of the word.
    EXPECT_EQ(hyphenated.out, "hy=phen=ation\n");
}

} // namespace
