#include "platform/fs/ConfinedFolder.h"
#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::fs;

namespace {

class ConfinedFolderTest : public ::testing::Test
{
protected:
    ConfinedFolderTest()
    {
        makePath(m_root + QStringLiteral("/Topics"));
        writeFile(m_root + QStringLiteral("/Topics/Intro.xml"), "intro");
        writeFile(m_outside.path() + QStringLiteral("/secret.xml"), "secret");
        QFile::link(m_outside.path(), m_root + QStringLiteral("/escape"));
        QFile::link(m_root + QStringLiteral("/Topics"), m_root + QStringLiteral("/shortcut"));
    }
    void TearDown() override { clearFaults(); }

    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
    QString m_root = m_dir.path() + QStringLiteral("/root");
};

} // namespace

TEST_F(ConfinedFolderTest, ReadsWhatThePathFunctionsReadInAnyLetterCase)
{
    const ConfinedFolder folder(m_root);
    const QFileInfo info(m_root + QStringLiteral("/Topics/Intro.xml"));
    for (const QString& name : {QStringLiteral("Topics/Intro.xml"), QStringLiteral("topics\\INTRO.xml"),
                                QStringLiteral("./shortcut/Intro.xml")}) {
        SCOPED_TRACE(name.toStdString());
        FileFacts facts;
        EXPECT_EQ(folder.read(name, &facts), QByteArray("intro"));
        EXPECT_EQ(facts.size, 5);
        EXPECT_EQ(facts.modified(), info.lastModified());
        EXPECT_FALSE(facts.readOnly);
        ASSERT_TRUE(folder.facts(name).has_value());
        EXPECT_EQ(folder.facts(name)->modified(), info.lastModified());
        EXPECT_EQ(folder.path(name), confinedJoin(m_root, name));
    }
    EXPECT_FALSE(folder.facts(QStringLiteral("Topics")).has_value());
    EXPECT_FALSE(folder.read(QStringLiteral("Topics/missing.xml")).has_value());
}

TEST_F(ConfinedFolderTest, NamesThatLeaveTheFolderOrAreFaultedReachNothing)
{
    const ConfinedFolder folder(m_root);
    for (const QString& name :
         {QStringLiteral("../outside.xml"), QStringLiteral("escape/secret.xml"),
          m_outside.path() + QStringLiteral("/secret.xml"), QStringLiteral("c:secret.xml")}) {
        EXPECT_FALSE(folder.read(name).has_value()) << name.toStdString();
        EXPECT_FALSE(folder.facts(name).has_value()) << name.toStdString();
    }
    const ScopedFault fault(m_root + QStringLiteral("/Topics/Intro.xml"), Operation::Read);
    EXPECT_FALSE(folder.read(QStringLiteral("Topics/Intro.xml")).has_value());
}
