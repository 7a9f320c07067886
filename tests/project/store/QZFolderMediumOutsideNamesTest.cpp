/*
 * Builds a working folder holding the real files "C:/Windows/win.ini" and "server/share/unc.ini",
 * then makes it the current folder. It inserts project entries that spell drive, UNC and absolute
 * paths to them. Opening, reading, writing, saving, deleting and a save-as must then leave those
 * files' bytes as written, and the copy must gain no "C:" folder.
 */
#include "tests/support/StoreFixture.h"

#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/QZFileItem.h"

#include <QDir>
#include <QScopeGuard>

// Entries naming another system's files, or absolute ones, stay as stored and show as
// missing: with a folder "C:" in the working folder nothing is read, written or deleted
// there, by the tree, a save, a deletion or a save-as.
TEST_F(StoreFixture, DriveUNCAndAbsoluteEntriesReachNothingOutsideTheProjectFolder)
{
    const QString work = Root() + "/work/";
    const QString winIni = work + "C:/Windows/win.ini";
    const QString uncIni = work + "server/share/unc.ini";
    // These files are what a drive or UNC name would hit if it were resolved against the current
    // folder; their content is checked at the end.
    WriteMedium(work + "x.qzxp", "C:/Windows/win.ini", "[fonts]");
    WriteMedium(work + "x.qzxp", "server/share/unc.ini", "[unc]");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    // The guard restores the previous current folder when the test returns, including an early
    // return from a failed assertion.
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });

    const QString project = FolderProject();
    // Four spellings: a drive with backslashes, a drive with forward slashes, a UNC name, and an
    // absolute path into the working folder.
    const QString entries[] = {QStringLiteral("C:\\Windows\\win.ini"), QStringLiteral("C:/Windows/win.ini"),
                               QStringLiteral("\\\\server\\share\\unc.ini"), work + "server/share/unc.ini"};
    QByteArray xml = *platform::fs::readFile(project);
    QByteArray files;
    for (const QString& entry : entries)
        files += "<file href=\"" + entry.toUtf8() + "\" filetype=\"baggage\"/>";
    // Entries go in as the first children of <project-files>, marked as baggage files.
    xml.replace("<project-files>", "<project-files>" + files);
    ASSERT_TRUE(platform::fs::writeFile(project, xml));

    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk) << store.LastError().toStdString();
    for (const QString& entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_TRUE(ReadTopic(store, entry).isEmpty());
        IQZFile* file = nullptr;
        ASSERT_EQ(store.FileGet(entry, file), qzrcOk);
        EXPECT_FALSE(file->GetFileExists());
        // Writing through the store is refused with qzrcError.
        EXPECT_EQ(WriteTopic(store, entry, "overwritten"), qzrcError);
    }
    store.ProjectModify(true);
    store.ProjectSave(false);
    const QByteArray saved = *platform::fs::readFile(project);
    // The save keeps the entry exactly as stored, backslashes included.
    EXPECT_TRUE(saved.contains("href=\"C:\\Windows\\win.ini\"")) << saved.toStdString();
    for (const QString& entry : entries)
        store.FileDelete(entry);
    store.ProjectSave(false);
    // Save-as copies the project elsewhere; the final checks show the entries created nothing
    // there and changed neither real file.
    store.ProjectSaveAs(Root() + "/copy/project.qzxp", true, qzpftUnknown);

    EXPECT_EQ(platform::fs::readFile(winIni), QByteArray("[fonts]"));
    EXPECT_EQ(platform::fs::readFile(uncIni), QByteArray("[unc]"));
    EXPECT_FALSE(platform::fs::exists(Root() + "/copy/C:"));
}
