/*
 * Runs downloads and uploads of a TQZTFSFileItem against FakeTfs, a local HTTP server whose
 * collection URL the connector is pointed at. The fixture starts the server and names the
 * workspace and its owner that go into upload fields. It then attaches the connector to a
 * collection rooted at $/Docs. The fake chooses its answer from the item= part of the download URL
 * and logs every request it receives.
 */
#include "tests/support/FakeTfs.h"
#include "tests/support/FileTree.h"
#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSFileItem.h"
#include "vcs/tfs/QZTFSWorkspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TfsTransfer : public ::testing::Test
{
protected:
    // If the server fails to start, the test stops before any request is made.
    void SetUp() override
    {
        ASSERT_TRUE(m_fake.start());
        m_connector.SetURI(QString::fromUtf8(m_fake.collectionUrl()));
        m_connector.Workspace().Name = QStringLiteral("QZ_PC1.123");
        m_connector.Workspace().OwnerName = QStringLiteral("anna");
        m_files.SetConnector(&m_connector);
    }

    // Writes the bytes into the temporary folder and returns the path. Tests reuse one name, so
    // each call replaces the previous upload file.
    QString WriteFile(const QString& AName, const QByteArray& AData)
    {
        return WriteFileBytes(m_dir.filePath(AName), AData);
    }

    FakeTfs m_fake;
    TQZTFSConnector m_connector;
    TQZTFSFileCollection m_files{QStringLiteral("$/Docs")};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TfsTransfer, DownloadsUnpackGzipOnlyAndAnEmptyAnswerFails)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"gzip", "hello"},
        {"raw", "raw bytes"},
        {"magic", QByteArray::fromHex("1f8b0800")},
        {"ole", QByteArray::fromHex("d0cf11e0")},
    };
    // One item is reused and only its download URL changes per case. Each answer is saved to its
    // own file.
    TQZTFSFileItem* item = m_files.Add(QStringLiteral("$/Docs/Topics/a.xml"));
    for (const auto& [name, content] : cases) {
        item->DownloadUrl = QStringLiteral("item=") + QLatin1String(name);
        const QString target = m_dir.filePath(QLatin1String(name));
        ASSERT_TRUE(item->SaveContentToFile(m_connector, target, 0))
            << item->ErrorHandler().ExceptionText.toStdString();
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), content) << name;
    }
    // An empty answer is a failure, not an empty file.
    item->DownloadUrl = QStringLiteral("item=empty");
    EXPECT_FALSE(item->SaveContentToFile(m_connector, m_dir.filePath(QStringLiteral("empty")), 0));
    EXPECT_EQ(item->ErrorHandler().ExceptionText,
              QStringLiteral("The file \"Topics\\a.xml\" could not be loaded from the server."));
}

TEST_F(TfsTransfer, UploadsSendTheFieldsInOrderAndTheHandlersRefusalIsTheError)
{
    // The fake checks headers, part order, length, hash and range, and refuses with 400 otherwise.
    const std::pair<const char*, QByteArray> cases[] = {{"$/Docs/a.xml", "hello"}, {"$/Docs/empty.xml", ""}};
    for (const auto& [name, content] : cases) {
        TQZTFSFileItem* item = m_files.Add(QLatin1String(name));
        item->TargetServerItem = QLatin1String(name);
        ASSERT_TRUE(item->UploadFile(m_connector, WriteFile(QStringLiteral("upload"), content)))
            << item->ErrorHandler().ExceptionText.toStdString();
        EXPECT_EQ(m_fake.uploadedContent(name), content);
    }
    // The last request is the upload of the empty file, whose range ends at −1.
    const FakeHttpServer::Request request = m_fake.server().log().back();
    EXPECT_TRUE(request.body.contains("bytes=0--1/0"));
    // The declared Content-Length must match the body actually sent.
    EXPECT_EQ(request.header("Content-Length").toLongLong(), request.body.size());

    // The server refuses an upload to the project folder itself, and its refusal text becomes the
    // item's error.
    TQZTFSFileItem* project = m_files.Add(QStringLiteral("$/Docs"));
    project->TargetServerItem = QStringLiteral("$/Docs");
    EXPECT_FALSE(project->UploadFile(m_connector, WriteFile(QStringLiteral("upload"), "hello")));
    EXPECT_EQ(project->ErrorHandler().ExceptionText,
              QStringLiteral("TF10169: Unsupported pending change attempted on team project folder $/Docs."));
}
