/*
 * Tests the Dropbox status query. A fixed-size request carrying the file name is built and sent
 * over a named pipe, and the number in the reply is mapped to a status and its text. The fixture
 * points the pipe folder at a temporary directory, where a fake server answers with a set reply
 * and records each request. It resets the folder and the trusted server uid afterwards, so later
 * tests see the defaults.
 */
#include "vcs/Dropbox.h"

#include "platform/namedpipe/NamedPipe.h"
#include "tests/support/FakeDropbox.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Reads the little-endian 32-bit word that starts at the given byte offset of the request.
quint32 RequestWord(const QByteArray& request, int offset)
{
    return qFromLittleEndian<quint32>(request.constData() + offset);
}

class Dropbox : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::namedpipe::setPipeFolder(m_folder.path());
        // The reply includes its terminating zero byte, and those six bytes parse as up to date.
        m_fake.setReply(QByteArray("xxxx1", 6));
        ASSERT_TRUE(m_fake.start());
    }
    void TearDown() override
    {
        platform::namedpipe::setPipeFolder(QString());
        platform::namedpipe::setTrustedServerUid(std::nullopt);
    }

    QTemporaryDir m_folder;
    FakeDropbox m_fake{m_folder.path()};
};

} // namespace

TEST(DropboxRequest, HoldsKindCallerOneAndTheNameCutTo524Bytes)
{
    struct Case
    {
        QString name;
        QByteArray nameBytes;
    };
    // 300 UTF-16 characters take 600 bytes. The request keeps only 524 of them, which is 262
    // characters, so the expected name field is 262 copies of that code unit.
    const QString longName = QString(300, u'\u00e9');
    QByteArray cut;
    for (int index = 0; index < 262; ++index)
        cut.append("\xe9\x00", 2);
    // A nine-character name fills 18 bytes and the remaining 506 of the 524 are zero, while an
    // empty name is all padding.
    const Case cases[] = {
        {QStringLiteral("C:\\a.qzxp"),
         QByteArray("C\0:\0\\\0a\0.\0q\0z\0x\0p\0", 18) + QByteArray(506, '\0')},
        {longName, cut},
        {QString(), QByteArray(524, '\0')},
    };
    for (const Case& entry : cases) {
        const QByteArray request = TDropbox::BuildRequest(entry.name, 4711, 4712);
        // Four 4-byte words plus the 524-byte name field make 540 bytes.
        ASSERT_EQ(request.size(), 540);
        EXPECT_EQ(RequestWord(request, 0), 0x03048302u);
        EXPECT_EQ(RequestWord(request, 4), 4711u);
        EXPECT_EQ(RequestWord(request, 8), 4712u);
        EXPECT_EQ(RequestWord(request, 12), 1u);
        EXPECT_EQ(request.mid(16), entry.nameBytes) << entry.name.size();
    }
}

TEST(DropboxReply, TheNumberBetweenHeadAndLastByteGivesTheStatus)
{
    struct Case
    {
        QByteArray reply;
        TDropboxStatus status;
    };
    // The number sits between a four-byte head and the final byte, so neither the head's content
    // nor the last byte matters. The values -1 to 3 map to statuses, while other numbers,
    // non-numbers and replies with no room for a number are pipe errors.
    const Case cases[] = {
        {QByteArray("xxxx1", 6), dsUpToDate},
        {QByteArray("xxxx-1", 7), dsNotRunning},
        {QByteArray("xxxx0", 6), dsNotInDropbox},
        {QByteArray("xxxx2", 6), dsSyncInProgress},
        {QByteArray("abcd3\n", 6), dsSyncProblem},
        {QByteArray("xxxx-2", 7), dsPipeError},
        {QByteArray("xxxxno", 7), dsPipeError},
        {QByteArray("xxxx9", 6), dsPipeError},
        {QByteArray("xxxx", 5), dsPipeError},
        {QByteArray(), dsPipeError},
        {QByteArray("xxxx1") + QByteArray(16376, ' ') + '\0', dsPipeError},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(TDropbox::ParseReply(entry.reply), entry.status) << entry.reply.left(16).toStdString();
}

TEST(DropboxStatusText, EachStatusHasItsText)
{
    const std::pair<TDropboxStatus, const char*> cases[] = {
        {dsPipeError, "Pipe Error"},
        {dsNotRunning, "Dropbox not running"},
        {dsNotInDropbox, "Not in Dropbox"},
        {dsUpToDate, "Up to Date"},
        {dsSyncInProgress, "Sync in Progress"},
        {dsSyncProblem, "Sync Problem"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(TDropbox::StatusToStr(status), QString::fromLatin1(text));
}

TEST_F(Dropbox, AsksTheSessionPipeWithThisProcessAndTheFileName)
{
    EXPECT_EQ(TDropbox::GetStatus(QStringLiteral("/p/a.qzxp")), dsUpToDate);
    EXPECT_TRUE(TDropbox::IsInDropbox(QStringLiteral("/p/a.qzxp")));
    const std::vector<QByteArray> requests = m_fake.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The word at offset 8 is copied from the recorded request itself, so only that field goes
    // unchecked while the caller word must be this process's pid.
    EXPECT_EQ(requests[0], TDropbox::BuildRequest(QStringLiteral("/p/a.qzxp"), quint32(::getpid()),
                                                  RequestWord(requests[0], 8)));
}

TEST_F(Dropbox, NoAnswerTooLongAnAnswerOrAForeignPipeIsAPipeError)
{
    m_fake.setReply(QByteArray("xxxx1") + QByteArray(16377, ' ') + '\0');
    EXPECT_EQ(TDropbox::GetStatus(QStringLiteral("/p/a.qzxp")), dsPipeError);
    m_fake.setReply(QByteArray("xxxx1", 6));
    // With a trusted uid that cannot match the fake's owner, the query fails before anything is
    // sent. The single recorded request, from the long-reply query, shows this.
    platform::namedpipe::setTrustedServerUid(::geteuid() + 1);
    EXPECT_EQ(TDropbox::GetStatus(QStringLiteral("/p/a.qzxp")), dsPipeError);
    EXPECT_EQ(m_fake.requests().size(), 1u);
    platform::namedpipe::setTrustedServerUid(std::nullopt);
    m_fake.stop();
    EXPECT_EQ(TDropbox::GetStatus(QStringLiteral("/p/a.qzxp")), dsPipeError);
    EXPECT_FALSE(TDropbox::IsInDropbox(QStringLiteral("/p/a.qzxp")));
}

TEST_F(Dropbox, DriverPrintsTheStatusText)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_RUNTIME_DIR at the fixture's folder is what lets the separate driver process
    // reach the fake server.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    QProcess driver;
    driver.setProcessEnvironment(environment);
    driver.start(QStringLiteral(VCSDRV), {QStringLiteral("dropbox"), QStringLiteral("x")});
    ASSERT_TRUE(driver.waitForFinished(10000));
    EXPECT_EQ(driver.readAllStandardOutput(), "Up to Date\n");

    m_fake.stop();
    driver.start(QStringLiteral(VCSDRV), {QStringLiteral("dropbox"), QStringLiteral("x")});
    ASSERT_TRUE(driver.waitForFinished(10000));
    EXPECT_EQ(driver.readAllStandardOutput(), "Pipe Error\n");
}
