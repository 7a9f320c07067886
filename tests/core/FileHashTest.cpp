/*
 * Checks that the file and stream forms of the MD5 and CRC32 helpers agree on fixed cases. It also
 * checks that the stream forms hash only from the current position onward and leave that position
 * where it was, and how a missing file is reported. Each parameter case writes its content to a
 * temporary file and compares both forms against the same expected strings.
 */
#include "core/QZCRC32.h"
#include "core/QZFileHash.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

struct HashCase
{
    const char* name;
    QByteArray content;
    const char* md5Base64;
    const char* crc32;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of the struct.
void PrintTo(const HashCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

class FileHash : public testing::TestWithParam<HashCase>
{
};

TEST_P(FileHash, FileAndStreamFormsAgree)
{
    const HashCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/data.bin");
    ASSERT_TRUE(platform::fs::writeFile(path, c.content));
    // The case stores MD5 as Base64, so it is decoded once here to compare against the raw digest
    // bytes from MD5FileBytes.
    const QByteArray expectedMd5 = QByteArray::fromBase64(c.md5Base64);

    EXPECT_EQ(MD5FileBytes(path), expectedMd5);
    EXPECT_EQ(CRC32FileAsHex(path), QLatin1String(c.crc32));
    delphi::TMemoryStream stream(c.content);
    // The same stream is hashed twice. The CRC call still sees all the content only because the
    // MD5 call left the position where it found it.
    EXPECT_EQ(MD5StreamAsBase64(stream), QLatin1String(c.md5Base64));
    EXPECT_EQ(CRC32StreamAsHex(stream), QLatin1String(c.crc32));
}

// The last argument turns each case's name into its test-name suffix, so case names must be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, FileHash,
                         testing::Values(HashCase{"Empty", QByteArray(),
                                                  "1B2M2Y8AsgTpgAmY7PhCfg==", "00000000"},
                                         HashCase{"Abc", "abc", "kAFQmDzST7DWlj99KOF/cg==", "352441C2"}),
                         [](const testing::TestParamInfo<HashCase>& AInfo) { return AInfo.param.name; });

TEST(FileHashStream, HashesTheRestAndKeepsThePosition)
{
    delphi::TMemoryStream stream(QByteArray("abc"));
    stream.SetPosition(1);
    delphi::TMemoryStream rest(QByteArray("bc"));

    EXPECT_EQ(MD5StreamAsBase64(stream), MD5StreamAsBase64(rest));
    EXPECT_EQ(stream.Position(), 1);
    EXPECT_EQ(CRC32StreamAsHex(stream), CRC32StreamAsHex(rest));
    EXPECT_EQ(stream.Position(), 1);
    // A SHA-1 digest is 20 bytes, which Base64 writes as 28 characters with one padding sign.
    EXPECT_EQ(HashStreamAsBase64(stream, QCryptographicHash::Sha1).size(), 28);
}

TEST(FileHashFile, AMissingFileRaisesForTheDigestAndGivesNoCrc)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/missing.bin");
    // A missing file raises EFOpenError for the digest but gives an empty string for CRC32.
    EXPECT_THROW(MD5FileBytes(path), EFOpenError);
    EXPECT_TRUE(CRC32FileAsHex(path).isEmpty());
}

} // namespace
