/*
 * Runs each test against both a folder project and a compressed project. The first test forks two
 * processes that each open the project, replace topics/intro.xml and save, released together
 * through a pipe. It checks that at least one succeeds, that a failure carries a reason, and that
 * the stored topic is exactly one of the two writes. The second test checks that a store blocked
 * from writing a file the first store holds reports why.
 */
#include "tests/support/StoreFixture.h"

#include "core/delphi/MemoryStream.h"
#include "project/store/QZXmlDAL.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class QZXmlDALConcurrencyTest : public StoreFixture, public testing::WithParamInterface<TQZXmlProjectFileType>
{
protected:
    QString Project() { return GetParam() == qzpftZipBased ? CompressedProject() : FolderProject(); }
};

// What a child that replaces a topic and saves answers: "ok", or the reason of its failure.
QByteArray ReplaceAndSave(const QString& AProject, const QByteArray& AContent)
{
    TQZXmlDAL store;
    IQZFile* file = nullptr;
    delphi::TMemoryStream data(AContent);
    // The steps short-circuit, so the first failing one stops the sequence and LastError describes
    // it.
    if (store.ProjectOpen(AProject, {}, QString()) != qzrcOk ||
        store.FileGet(QStringLiteral("topics/intro.xml"), file) != qzrcOk || file->StartModify() != qzrcOk ||
        file->WriteDataStream(data, 0) != qzrcOk || store.ProjectSave(false) != qzrcOk)
        return "failed: " + store.LastError().toUtf8();
    return "ok";
}

// Two processes that replace the same topic and save, started together.
QList<QByteArray> SaveTwiceAtOnce(const QString& AProject)
{
    // The children block reading the start pipe until the parent writes; each child answers on its
    // own pipe.
    int start[2];
    int answers[2][2];
    // An empty result fails the test's size check.
    if (::pipe(start) != 0 || ::pipe(answers[0]) != 0 || ::pipe(answers[1]) != 0)
        return {};
    pid_t children[2];
    for (int index = 0; index < 2; ++index) {
        children[index] = ::fork();
        // The parent moves on to start the next child; only the child runs the rest of the loop
        // body.
        if (children[index] != 0)
            continue;
        char go = 0;
        (void)::read(start[0], &go, 1);
        const QByteArray answer =
            ReplaceAndSave(AProject, "<topic>" + QByteArray::number(index) + "</topic>");
        (void)::write(answers[index][1], answer.constData(), size_t(answer.size()));
        ::_exit(0);
    }
    (void)::write(start[1], "gg", 2);
    QList<QByteArray> results;
    for (int index = 0; index < 2; ++index) {
        ::close(answers[index][1]);
        QByteArray answer;
        char buffer[512];
        ssize_t count = 0;
        while ((count = ::read(answers[index][0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, int(count));
        ::close(answers[index][0]);
        ::waitpid(children[index], nullptr, 0);
        results << answer;
    }
    ::close(start[0]);
    ::close(start[1]);
    return results;
}

} // namespace

TEST_P(QZXmlDALConcurrencyTest, TwoSavesAtOnceNeverBothFailAndAFailureSaysWhy)
{
    // Several rounds give the two saves different interleavings.
    for (int round = 0; round < 8; ++round) {
        const QString project = Project();
        const QList<QByteArray> results = SaveTwiceAtOnce(project);
        ASSERT_EQ(results.size(), 2);
        SCOPED_TRACE(results.join(" | ").toStdString());
        EXPECT_TRUE(results.contains("ok"));
        for (const QByteArray& result : results)
            EXPECT_TRUE(result == "ok" || result.size() > QByteArray("failed: ").size());
        const QByteArray saved = StoredTopic(project, "topics/intro.xml");
        // The stored topic is one of the two writes whole, never a mix or the original.
        EXPECT_TRUE(saved == "<topic>0</topic>" || saved == "<topic>1</topic>") << saved.constData();
    }
}

TEST_P(QZXmlDALConcurrencyTest, AStoreThatMayNotWriteAFileSaysWhy)
{
    const QString project = Project();
    TQZXmlDAL first;
    ASSERT_EQ(first.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(first, "topics/intro.xml", "<topic>first</topic>"), qzrcOk);
    TQZXmlDAL second;
    // Opened while the first store still holds its write of the topic.
    ASSERT_EQ(second.ProjectOpen(project, {}, QString()), qzrcOk);

    EXPECT_NE(WriteTopic(second, "topics/intro.xml", "<topic>second</topic>"), qzrcOk);
    // A compressed project opens read only; a folder project reports the file as locked by another
    // user.
    const QString reason = GetParam() == qzpftZipBased ? QStringLiteral("Project is opened read only.")
                                                       : QStringLiteral("is locked by another user.");
    EXPECT_TRUE(
        second.LastError().startsWith(QStringLiteral("File \"topics/intro.xml\" cannot be written: ")))
        << second.LastError().toStdString();
    EXPECT_TRUE(second.LastError().endsWith(reason)) << second.LastError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FolderAndCompressed, QZXmlDALConcurrencyTest,
                         testing::Values(qzpftFileBased, qzpftZipBased),
                         [](const testing::TestParamInfo<TQZXmlProjectFileType>& info) {
                             // Gives the two instantiations readable names in test output.
                             return info.param == qzpftZipBased ? std::string("Compressed")
                                                                : std::string("Folder");
                         });
