/*
 * Parametrised checks of BuildLocalGlossary. Each case writes its word-list files into a temporary
 * folder after a path that is never created. It then builds the glossary from all paths and
 * compares Sources and Targets, the latter wrapped in <qzprtct> tags. The cases cover splitting by
 * tab or "=", encodings chosen by byte-order mark, later entries overriding earlier ones, the
 * order of Sources and the file size limit.
 */
#include "mt/QZLocalGlossary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct WordListFile
{
    QByteArray Bytes;
    qint64 PadTo = 0; // filled up to this size with a line that makes no entry
};

struct WordListCase
{
    const char* Name;
    std::vector<WordListFile> Files;
    QStringList Sources;
    QStringList Targets; // without their wrappers
};

// Writes the FF FE mark, then each UTF-16 unit low byte first.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.cell()));
        bytes.append(char(c.row()));
    }
    return bytes;
}

class WordListTest : public testing::TestWithParam<WordListCase>
{
};

TEST_P(WordListTest, BuildsTheGlossary)
{
    const WordListCase& test = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The missing first file must be skipped without stopping the others.
    QStringList fileNames{folder.filePath(QStringLiteral("missing.txt"))};
    for (const WordListFile& content : test.Files) {
        const QString name = folder.filePath(QStringLiteral("words%1.txt").arg(fileNames.size()));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.Bytes);
        if (content.PadTo > 0)
            file.write('\t' + QByteArray(content.PadTo - content.Bytes.size() - 1, ' '));
        file.close();
        fileNames.append(name);
    }

    const TLocalGlossary glossary = BuildLocalGlossary(fileNames);

    EXPECT_EQ(glossary.Sources, test.Sources);
    QStringList wrapped;
    for (const QString& target : test.Targets)
        wrapped.append(QStringLiteral("<qzprtct>") + target + QStringLiteral("</qzprtct>"));
    EXPECT_EQ(glossary.Targets, wrapped);
}

// Sources come out sorted by UTF-16 code unit, descending: U+FF21, then U+1F600 (lead unit D83D),
// "b" (0x62), "ab", "a" and "B" (0x42), and likewise "x=y" before "a=b". A file without a tab
// splits on "="; in one with a tab, a line without a tab maps to itself. Files lacking a mark are
// read as Windows-1252, so 0x80 becomes €. A file of exactly kMaxGlossaryFileSize bytes is read,
// while one a byte larger is skipped and later files still count.
INSTANTIATE_TEST_SUITE_P(
    MtLocalGlossary, WordListTest,
    testing::Values(
        WordListCase{"EqualsSplitsAFileWithoutTab", {{"Foo=Bar\r\n"}}, {"Foo"}, {"Bar"}},
        WordListCase{"TabKeepsEquals", {{"a=b\tc\nx=y\n"}}, {"x=y", "a=b"}, {"x=y", "c"}},
        WordListCase{"LineWithoutTabProtectsItself", {{"Use it\n"}}, {"Use it"}, {"Use it"}},
        WordListCase{"EmptySourcesMakeNoEntry", {{"\n\tlonely\nWord\n"}}, {"Word"}, {"Word"}},
        WordListCase{"LaterLineAndFileWin", {{"A\tone\nA\ttwo\n"}, {"A\tthree\n"}}, {"A"}, {"three"}},
        // U+1F600 is stored as D83D DE00, below U+FF21.
        WordListCase{"CodeUnitOrderFilledInReverse",
                     {{"\xEF\xBB\xBF"
                       "b\na\nB\nab\n\xEF\xBC\xA1\n\xF0\x9F\x98\x80\n"}},
                     {"\uFF21", "\U0001F600", "b", "ab", "a", "B"},
                     {"\uFF21", "\U0001F600", "b", "ab", "a", "B"}},
        WordListCase{"Utf8Mark", {{"\xEF\xBB\xBF\xC3\x84\t\xC3\x96\n"}}, {"\u00C4"}, {"\u00D6"}},
        WordListCase{"Utf16Mark", {{utf16le("\u00C4\t\u20AC\r\n")}}, {"\u00C4"}, {"\u20AC"}},
        WordListCase{"Windows1252WithoutMark", {{"\x80uro\t\xE4\n"}}, {"\u20ACuro"}, {"\u00E4"}},
        WordListCase{"FileAtTheSizeLimitIsRead",
                     {{"Big\n", kMaxGlossaryFileSize}, {"Small\n"}},
                     {"Small", "Big"},
                     {"Small", "Big"}},
        WordListCase{
            "LargerFileIsSkipped", {{"Big\n", kMaxGlossaryFileSize + 1}, {"Small\n"}}, {"Small"}, {"Small"}}),
    [](const testing::TestParamInfo<WordListCase>& info) { return std::string(info.param.Name); });

} // namespace
