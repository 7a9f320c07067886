/*
 * Tests EnsureFilesInSearchPath. It takes CRLF-separated file paths and checks each against the
 * project's search path, and for files outside the path it asks whether to copy the file, add its
 * folder or cancel. The fixture replaces the question hook with one that records caption, buttons
 * and text joined by "|" and returns Answer, and the message hook with one that records texts;
 * TearDown clears both. Outside writes a file whose content is its own name into a folder beside
 * the project. StoredSearchPath reads the saved search path from the project's admin keys.
 */
#include "shell/QZSearchPathMaintenance.h"
#include "tests/shell/ProjectFilesFixture.h"

#include "core/QZHooks.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"

namespace {

class SearchPathMaintenance : public ProjectFilesFixture
{
protected:
    void SetUp() override
    {
        ProjectFilesFixture::SetUp();
        QZAskQuestionHook = [this](void*, int, const QString& Caption, const QStringList& Buttons,
                                   const QString& Text) {
            Questions << Caption + QLatin1Char('|') + Buttons.join(QLatin1Char('|')) + QLatin1Char('|') +
                             Text;
            return Answer;
        };
        QZShowMessageHook = [this](void*, int, const QString& Text) {
            Messages << Text;
        };
    }
    void TearDown() override
    {
        QZAskQuestionHook = nullptr;
        QZShowMessageHook = nullptr;
        ProjectFilesFixture::TearDown();
    }
    // A file outside the project's search path.
    QString Outside(const QString& AName)
    {
        // The folder is created before the write, and the content is the file name, so copies can
        // be recognised by their bytes.
        const QString path = Demo.Folder() + QStringLiteral("/outside/") + AName;
        platform::fs::makePath(Demo.Folder() + QStringLiteral("/outside"));
        platform::fs::writeFile(path, AName.toUtf8());
        return path;
    }
    QString StoredSearchPath(TQZXmlDAL& AStore)
    {
        return AStore.Project().GetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("SEARCHPATH"),
                                            QString());
    }

    int Answer = 0;
    QStringList Questions;
    QStringList Messages;
};

TEST_F(SearchPathMaintenance, FilesInASearchPathFolderAskNothing)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    const QString files = ProjectFolder(store) + QStringLiteral("images/toolbar.png");
    QString result;
    // A file already in the images folder passes through unchanged, and the search path keeps its
    // single entry.
    EnsureFilesInSearchPath(store, files, true, result, true);
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(result, files);
    EXPECT_EQ(store.Project().SearchPath().Count(), 1);
}

TEST_F(SearchPathMaintenance, TheQuestionAndItsThreeAnswers)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    const QString files =
        Outside(QStringLiteral("a.png")) + QStringLiteral("\r\n") + Outside(QStringLiteral("b.png"));
    QString result;

    // Answer 3 cancels: the result is empty, and a single question covers both files.
    Answer = 3;
    EnsureFilesInSearchPath(store, files, true, result, true);
    EXPECT_EQ(result, QString());
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0],
              QStringLiteral(
                  "Add file to project|Copy file\\nCopies the file to the first folder of the search path|"
                  "Add folder to list\\nAdds the folder of this image to the search path of this project|"
                  "Cancel\\nDo not insert image|The folder of this file is not in the search path of the "
                  "help project.\\n\\nYou can either copy this file to the project folder or, "
                  "alternatively, add the file folder to the search list."));

    // Answer 1 copies into the first search-path folder, images, and the result keeps the original
    // paths.
    Answer = 1;
    EnsureFilesInSearchPath(store, files, true, result, false);
    EXPECT_EQ(result, files);
    const QString images = ProjectFolder(store) + QStringLiteral("images/");
    EXPECT_EQ(platform::fs::readFile(images + QStringLiteral("b.png")), QByteArray("b.png"));

    // Answer 2 adds the outside folder, stored relative to the project after the existing
    // ./images/. Each call has asked one question, making three.
    Answer = 2;
    EnsureFilesInSearchPath(store, files, true, result, false);
    const QString outside = Demo.Folder() + QStringLiteral("/outside/");
    EXPECT_EQ(result, outside + QStringLiteral("a.png\r\n") + outside + QStringLiteral("b.png"));
    EXPECT_EQ(StoredSearchPath(store), QStringLiteral("./images/;../outside/"));
    EXPECT_EQ(Questions.size(), 3);
}

TEST_F(SearchPathMaintenance, CopiesNeverOverwriteAndFailedCopiesEmptyTheirLine)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    // With the search path cleared, copies go to the project folder itself, which is then stored
    // as the search path.
    store.Project().SearchPath().Clear();
    const QString folder = ProjectFolder(store);
    platform::fs::writeFile(folder + QStringLiteral("taken.png"), "mine");
    const QString taken = Outside(QStringLiteral("taken.png"));
    const QString missing = Demo.Folder() + QStringLiteral("/outside/missing.png");
    const QString fresh = Outside(QStringLiteral("fresh.png"));
    Answer = 1;
    QString result;
    // taken.png already exists, so its copy is refused with a message but its line is kept.
    // missing cannot be copied, so its line becomes empty. fresh is copied.
    EnsureFilesInSearchPath(store, taken + "\r\n" + missing + "\r\n" + fresh, true, result, true);

    EXPECT_EQ(StoredSearchPath(store), QStringLiteral(".\\"));
    EXPECT_EQ(platform::fs::readFile(folder + QStringLiteral("taken.png")), QByteArray("mine"));
    EXPECT_EQ(platform::fs::readFile(folder + QStringLiteral("fresh.png")), QByteArray("fresh.png"));
    EXPECT_EQ(result, taken + QStringLiteral("\r\n\r\n") + fresh);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], QStringLiteral("File \"taken.png\" already exists in folder \"%1\"!").arg(folder));
    EXPECT_EQ(Messages[1], QStringLiteral("Cannot copy file \"%1\" to folder \"%2\"!").arg(missing, folder));
}

TEST_F(SearchPathMaintenance, FolderTextsKeepTheirBackslashN)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    // The folder name contains "\n", the same sequence the question text uses as a line break.
    const QString folder = Demo.Folder() + QStringLiteral("\\new\\");
    platform::fs::makePath(Demo.Folder() + QStringLiteral("/new"));
    platform::fs::writeFile(Demo.Folder() + QStringLiteral("/new/a.png"), "old");
    store.Project().SearchPath().Clear();
    store.Project().SearchPath().Add(folder);
    Answer = 1;
    QString result;
    EnsureFilesInSearchPath(store, Outside(QStringLiteral("a.png")), true, result, false);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("\\ new\\\"!"))) << Messages[0].toStdString();
}

TEST_F(SearchPathMaintenance, WithoutAskingTheFolderJoinsTheSearchPath)
{
    TQZXmlDAL& store = Open(QStringLiteral("manual_en"));
    QString result;
    const QString file = Outside(QStringLiteral("c.png"));
    // With asking off, the folder joins the search path without a question and the path comes back
    // as given.
    EnsureFilesInSearchPath(store, file, false, result, false);
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(result, file);
    EXPECT_EQ(StoredSearchPath(store), QStringLiteral("./images/;../outside/"));
}

} // namespace
