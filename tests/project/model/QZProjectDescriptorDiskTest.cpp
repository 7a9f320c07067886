/*
 * Loads a project from a real temporary folder through a store whose file access callbacks read,
 * test, size and list files on disk. The project XML names files in a different letter case than
 * the files on disk ("CONFIG.XML" and "TOPICS\*.XML" against "config.xml" and "topics/Intro.xml").
 * The test expects the included configuration and the wildcard topic entry to resolve anyway, and
 * the topic's content to be readable through the descriptor. The callbacks are installed through
 * ApplyAccessMethods, and each one builds its disk path with confinedJoin under the store's
 * folder.
 */
#include "tests/support/InMemoryStore.h"

#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A store over a real folder: stored names reach the disk through the file
// system layer, which resolves their letter case.
class DiskStore : public InMemoryStore
{
public:
    // The project file name is placed inside the given folder, and that folder is kept as the root
    // under which every callback resolves names.
    explicit DiskStore(const QString& AFolder)
        : InMemoryStore(Reading, AFolder + QStringLiteral("/p.qzxp")), FFolder(AFolder)
    {}

    TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) override
    {
        AAccess.SetOnFileAccessRead([this](const QString& name, IQZFile*, TQZProjectOpenFlags,
                                           std::unique_ptr<delphi::TStream>& stream, quint32& checkSum,
                                           TQZAccessReadMode) {
            // An empty optional from confinedJoin or readFile turns into qzrcError, so a name that
            // cannot be joined or read fails the read instead of producing an empty stream.
            const std::optional<QString> path = platform::fs::confinedJoin(FFolder, name);
            const std::optional<QByteArray> data = path ? platform::fs::readFile(*path) : std::nullopt;
            if (!data)
                return qzrcError;
            stream = std::make_unique<delphi::TMemoryStream>(*data);
            // The checksum is always reported as 0, which matches the file info callback below.
            checkSum = 0;
            return qzrcOk;
        });
        AAccess.SetOnFileAccessExists([this](const QString& name) {
            const std::optional<QString> path = platform::fs::confinedJoin(FFolder, name);
            return path && platform::fs::isFile(*path);
        });
        AAccess.SetOnFileAccessProperties([this](const QString& name, TQZFileProperties& properties) {
            const std::optional<QString> path = platform::fs::confinedJoin(FFolder, name);
            const std::optional<qint64> size = path ? platform::fs::fileSize(*path) : std::nullopt;
            // The size is cut to 32 bits and is 0 when it is unknown; the result code tells apart
            // a real zero-length file from a failure.
            properties.FileSize = quint32(size.value_or(0));
            return size ? qzrcOk : qzrcError;
        });
        AAccess.SetOnFileAccessFileInfo([](IQZFile*, TQZFileInfoType info) {
            // Only the checksum query is answered, with 0; every other kind of info returns an
            // empty variant.
            return info == qzitCheckSum ? delphi::Variant(qint64(0)) : delphi::Variant();
        });
        AAccess.SetOnFileAccessReadList([this](const QString& mask, TQZStringList& list) {
            // The mask is split into a folder part, which is joined under the root, and a
            // file-name part, which becomes a wildcard pattern.
            const std::optional<QString> folder =
                platform::fs::confinedJoin(FFolder, ExtractFilePathEx(mask));
            if (!folder)
                return qzrcError;
            // The pattern ignores letter case, so the mask "*.XML" matches "Intro.xml".
            const QRegularExpression pattern(
                QRegularExpression::wildcardToRegularExpression(ExtractFileNameEx(mask)),
                QRegularExpression::CaseInsensitiveOption);
            for (const QString& name : platform::fs::entryNames(*folder, QDir::Files)) {
                if (pattern.match(name).hasMatch())
                    list.Add(name);
            }
            return qzrcOk;
        });
        return qzrcOk;
    }

private:
    QString FFolder;
};

} // namespace

TEST(QZProjectDescriptorDisk, NamesInOtherLetterCaseThanOnDiskStillReachTheFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(platform::fs::writeFile(folder.filePath(QStringLiteral("config.xml")),
                                        "<config><config-group name=\"PROJECT\">"
                                        "<config-value name=\"TITLE\">On disk</config-value>"
                                        "</config-group></config>"));
    ASSERT_TRUE(platform::fs::makePath(folder.filePath(QStringLiteral("topics"))));
    ASSERT_TRUE(platform::fs::writeFile(folder.filePath(QStringLiteral("topics/Intro.xml")), "<topic/>"));
    DiskStore store(folder.path());
    TQZProjectDescriptor project(&store);
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&project);
    reader.SetXMLSource(project.MainXMLSource());
    // The include and the file entry name their targets in upper case and with a backslash, unlike
    // the lower-case files written above.
    delphi::TMemoryStream document(QByteArray(R"(<helpproject xmlns:xi="http://www.w3.org/2001/XInclude">
        <xi:include parse="xml" href="CONFIG.XML"/>
        <project-files><file href="TOPICS\*.XML" filetype="topic"/></project-files></helpproject>)"));
    ASSERT_TRUE(reader.ParseStream(document));

    EXPECT_EQ(project.GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("TITLE"), QString()),
              QStringLiteral("On disk"));
    // The topic is found by its ID in upper case, and exactly one project file is expected, the
    // one matched by the wildcard entry.
    EXPECT_NE(project.FindTopic(QStringLiteral("INTRO")), nullptr);
    EXPECT_EQ(project.GetFileCount(), 1);
    IQZFile* topic = project.GetTopicFile(QStringLiteral("intro"));
    ASSERT_NE(topic, nullptr);
    std::unique_ptr<delphi::TStream> data;
    ASSERT_EQ(topic->GetDataStream(data, qzrmVirtualized), qzrcOk);
    ASSERT_NE(data, nullptr);
    // The stream is rewound before ReadAll, so the comparison covers the whole file content.
    data->SetPosition(0);
    EXPECT_EQ(data->ReadAll(), QByteArray("<topic/>"));
}
