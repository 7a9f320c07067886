/*
 * Checks how file content is fetched from and sent to the server through a FakeTfsConnector, which
 * answers each download URL from its Answers map. UnpackItemContent unpacks only answers in the
 * server's packed form and passes other bytes through. SaveContentToFileEx places the file below a
 * local folder by its relative name and dates it with the check-in time. UploadFormFields builds
 * the form fields for an upload, and ApplyUploadAnswer turns the server's answer into success or
 * an error.
 */
#include "vcs/tfs/QZTFSItemContent.h"

#include "FakeTfsWorker.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file yields an empty array, so a missing file fails the comparison rather than the
// helper.
QByteArray ReadSavedFile(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TfsItemContent, GzipAnswersUnpackAndOthersPassUnchanged)
{
    struct Case
    {
        QByteArray Answer;
        QByteArray Content;
    };
    // Only kGZipHello unpacks. The other answers, including the short four- and seven-byte ones,
    // come back unchanged, and an empty answer stays empty.
    const Case cases[] = {
        {kGZipHello, "hello"},
        {"raw bytes", "raw bytes"},
        {QByteArray::fromHex("1f8b0800"), QByteArray::fromHex("1f8b0800")},
        {QByteArray::fromHex("d0cf11e0a1b11ae1"), QByteArray::fromHex("d0cf11e0a1b11ae1")},
        // Flags set: not the packing the server uses.
        {QByteArray::fromHex("1f8b0808000000"), QByteArray::fromHex("1f8b0808000000")},
        {QByteArray(), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnpackItemContent(c.Answer), c.Content) << c.Answer.toHex().toStdString();
    // A truncated packed answer, by contrast, throws QZTFSException instead of passing through.
    EXPECT_THROW(UnpackItemContent(kGZipHello.left(14)), QZTFSException);
}

TEST(TfsItemContent, SaveContentToFileWritesTheUnpackedFileDated)
{
    QTemporaryDir dir;
    FakeTfsConnector connector;
    connector.Answers.insert(QStringLiteral("sfid=1"), kGZipHello);
    connector.Answers.insert(QStringLiteral("sfid=2"), QByteArray());
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    files.SetConnector(&connector);
    TQZTFSFileItem* a = files.Add(QStringLiteral("$/Docs/Topics/a.xml"));
    a->DownloadUrl = QStringLiteral("sfid=1");
    a->CheckInDate = delphi::EncodeDateTime(2024, 3, 1, 10, 20, 30, 0);

    // The target is a folder, and the item's relative name Topics\a.xml becomes the path
    // Topics/a.xml below it.
    ASSERT_TRUE(a->SaveContentToFileEx(connector, dir.path()))
        << a->ErrorHandler().ExceptionText.toStdString();
    const QString saved = dir.filePath(QStringLiteral("Topics/a.xml"));
    EXPECT_EQ(ReadSavedFile(saved), "hello");
    // Both the file's modification time and LocalChangedDate take the item's CheckInDate.
    EXPECT_EQ(QFileInfo(saved).lastModified(), delphi::ToQDateTime(a->CheckInDate));
    EXPECT_EQ(a->LocalChangedDate, a->CheckInDate);

    a->DownloadUrl = QStringLiteral("sfid=2");
    // An empty answer counts as a failed load and is reported with the item's relative name.
    EXPECT_FALSE(a->SaveContentToFile(connector, dir.filePath(QStringLiteral("b.xml")), 0));
    EXPECT_EQ(a->ErrorHandler().ExceptionText,
              QStringLiteral("The file \"Topics\\a.xml\" could not be loaded from the server."));

    a->DownloadUrl = QStringLiteral("sfid=3");
    delphi::TMemoryStream stream;
    EXPECT_FALSE(a->GetContentToStream(connector, stream));
    // A URL missing from Answers fails with the fake's own error text, which becomes the item's
    // exception text.
    EXPECT_EQ(a->ErrorHandler().ExceptionText, QStringLiteral("404 for sfid=3"));
}

TEST(TfsItemContent, ANameLeavingTheLocalPathIsRefused)
{
    QTemporaryDir dir;
    FakeTfsConnector connector;
    connector.Answers.insert(QStringLiteral("sfid=1"), "evil");
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    // The two ".." steps climb above the project root, so the file would land outside the work
    // folder.
    TQZTFSFileItem* item = files.Add(QStringLiteral("$/Docs/../../evil.xml"));
    item->DownloadUrl = QStringLiteral("sfid=1");
    EXPECT_FALSE(item->SaveContentToFileEx(connector, dir.filePath(QStringLiteral("work"))));
    EXPECT_TRUE(item->ErrorHandler().ExceptionText.contains(QStringLiteral("lies outside")));
    // No evil.xml may appear in the temporary folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil.xml"))));
}

TEST(TfsItemContent, UploadFieldsDescribeTheData)
{
    delphi::TMemoryStream hello(QByteArray("hello"));
    const TQZTFSUploadFields expected = {
        {QStringLiteral("item"), QStringLiteral("$/Docs/a.xml")},
        {QStringLiteral("wsname"), QStringLiteral("QZ_PC1.123")},
        {QStringLiteral("wsowner"), QStringLiteral("anna")},
        {QStringLiteral("filelength"), QStringLiteral("5")},
        {QStringLiteral("hash"), QStringLiteral("XUFAKrxLKna5cZ2REBfFkg==")},
        {QStringLiteral("range"), QStringLiteral("bytes=0-4/5")},
    };
    // For the 5-byte "hello", the length field is "5" and the range runs from 0 to length − 1,
    // giving "bytes=0-4/5".
    EXPECT_EQ(UploadFormFields(QStringLiteral("$/Docs/a.xml"), QStringLiteral("QZ_PC1.123"),
                               QStringLiteral("anna"), hello),
              expected);
    // The stream is read to compute the hash but must be back at position 0 afterwards, so a
    // caller can send it from the start.
    EXPECT_EQ(hello.Position(), 0);

    delphi::TMemoryStream empty;
    const TQZTFSUploadFields fields = UploadFormFields(QString(), QString(), QString(), empty);
    EXPECT_EQ(fields[3].second, QStringLiteral("0"));
    // With length 0, the same formula gives an end of −1, hence "bytes=0--1/0".
    EXPECT_EQ(fields[5].second, QStringLiteral("bytes=0--1/0"));

    TQZErrorHandler error;
    // An empty answer means success. Any text is taken as the server's refusal and copied into the
    // handler.
    EXPECT_TRUE(ApplyUploadAnswer(QByteArray(), error));
    EXPECT_FALSE(ApplyUploadAnswer("TF10169: Unsupported pending change attempted.", error));
    EXPECT_EQ(error.ExceptionText, QStringLiteral("TF10169: Unsupported pending change attempted."));
}
