/*
 * Tests reading and writing diff text. A file is read into lines plus a format that records its
 * encoding, byte order mark and line break, and writing with that format must give back the same
 * kind of storage. Splitting into lines and encoding are also checked directly.
 */
#include "vcs/QZDiffText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One stored form: file holds the bytes on disk, lines is what reading must yield, and saved is
// the bytes expected after the two lines xé and y are written back with the format that was read.
struct EncodingCase
{
    const char* name;
    QByteArray file;
    QStringList lines;
    QByteArray saved;
};

class DiffTextEncodings : public testing::TestWithParam<EncodingCase>
{
};

// The result is written back as the first file was stored: encoding, mark and line breaks.
TEST_P(DiffTextEncodings, AResultIsSavedAsTheFirstFileWasStored)
{
    const EncodingCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
    file.close();

    TQZDiffText text;
    ASSERT_TRUE(ReadDiffTextFile(path, text));
    EXPECT_EQ(text.Lines, c.lines);
    // Whether the text ends with a final break also follows the source. The case ending in a
    // newline saves y with a break after it, while the UTF-16 case and the mark-less é case save y
    // with none.
    ASSERT_TRUE(WriteDiffTextFile(path, {QStringLiteral("x\u00e9"), QStringLiteral("y")}, text.Format));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    DiffText, DiffTextEncodings,
    testing::Values(EncodingCase{"Utf16LEWithMark",
                                 QByteArray("\xFF\xFE"
                                            "a\0\r\0\n\0b\0",
                                            10),
                                 {"a", "b"},
                                 QByteArray("\xFF\xFE"
                                            "x\0\xE9\0\r\0\n\0y\0",
                                            12)},
                    EncodingCase{"Utf8WithoutMark", "a\nb\n", {"a", "b"}, "x\xC3\xA9\ny\n"},
                    EncodingCase{"Utf8WithMark",
                                 "\xEF\xBB\xBF"
                                 "a\r\n",
                                 {"a"},
                                 "\xEF\xBB\xBFx\xC3\xA9\r\ny\r\n"},
                    EncodingCase{"NonAsciiWithoutMarkIsUtf8", "\xC3\xA9", {"\u00e9"}, "x\xC3\xA9\ny"}),
    [](const testing::TestParamInfo<EncodingCase>& AInfo) { return std::string(AInfo.param.name); });

// An empty list of lines still encodes to the UTF-16LE mark alone.
TEST(DiffText, AnEmptyResultKeepsTheByteOrderMark)
{
    TQZDiffTextFormat format;
    format.Encoding = QStringConverter::Utf16LE;
    format.ByteOrderMark = true;
    EXPECT_EQ(EncodeDiffText({}, format), QByteArray("\xFF\xFE"));
}

TEST(DiffText, LinesEndAtEveryKindOfBreak)
{
    // A CR LF pair and a lone CR each count as one break, so this input gives five lines, with an
    // empty one between the two LFs.
    EXPECT_EQ(SplitDiffText(QStringLiteral("a\r\nb\rc\n\nd")).Lines, (QStringList{"a", "b", "c", "", "d"}));
    EXPECT_TRUE(SplitDiffText(QString()).Lines.isEmpty());
    // A final break ends a line without opening another, so a single LF yields one empty line, not
    // two.
    EXPECT_EQ(SplitDiffText(QStringLiteral("\n")).Lines, QStringList{QString()});
}

} // namespace
