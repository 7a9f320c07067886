/*
 * Checks copying a topic file from one opened XML project into another. It covers adding a missing
 * topic to the target's project files, leaving an existing topic alone, and refusing names outside
 * the project or without a source.
 */
#include "project/store/QZCopyTopicFile.h"
#include "tests/support/StoreFixture.h"

#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/store/QZXmlDAL.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class CopyTopicFileTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        // Source and target are opened from separate calls to FolderProject(). The target loses
        // topics/setup.xml before it is opened, so its file list starts without that topic.
        ASSERT_EQ(Source.ProjectOpen(FolderProject(), {}, QString()), qzrcOk);
        const QString target = FolderProject();
        ASSERT_TRUE(QFile::remove(ExtractFilePathEx(target) + "topics/setup.xml"));
        ASSERT_EQ(Target.ProjectOpen(target, {}, QString()), qzrcOk);
    }

    // Used to show that refused copies leave the target's project file list unchanged.
    int ProjectFileCount() { return Target.Project().ProjectFiles().Count(); }

    TQZXmlDAL Source;
    TQZXmlDAL Target;
};

TEST_F(CopyTopicFileTest, AMissingTopicIsCopiedAndJoinsTheProjectFiles)
{
    EXPECT_EQ(CopyTopicFileToProject(Source, Target, "topics/setup.xml"), qzrcOk);
    EXPECT_EQ(ReadTopic(Target, "topics/setup.xml"), FixtureTopic("setup.xml"));
    EXPECT_NE(Target.Project().ProjectFiles().FindExistingFile("topics/setup.xml", {qzpftTopic}), nullptr);
    EXPECT_TRUE(Target.ProjectDirty());
}

TEST_F(CopyTopicFileTest, AnExistingTopicStaysAsItIs)
{
    ASSERT_EQ(WriteTopic(Target, "topics/intro.xml", "<topic>translated</topic>"), qzrcOk);
    EXPECT_EQ(CopyTopicFileToProject(Source, Target, "topics/intro.xml"), qzrcOk);
    EXPECT_EQ(ReadTopic(Target, "topics/intro.xml"), "<topic>translated</topic>");
}

TEST_F(CopyTopicFileTest, NamesOutsideTheProjectsAndMissingSourcesCopyNothing)
{
    const int files = ProjectFileCount();
    // A parent-relative path, an absolute path and a topic that the source lacks all return
    // qzrcError. None of them adds a project file or creates a file in the target folder.
    for (const char* name : {"../folder1/topics/setup.xml", "/etc/passwd", "topics/none.xml"})
        EXPECT_EQ(CopyTopicFileToProject(Source, Target, name), qzrcError) << name;
    EXPECT_EQ(ProjectFileCount(), files);
    EXPECT_FALSE(platform::fs::exists(Root() + "/folder2/topics/none.xml"));
}

} // namespace
