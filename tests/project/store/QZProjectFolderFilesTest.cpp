/*
 * Exercises TQZProjectFolderFiles, which maps project-relative names onto a folder on disk. The
 * fixture builds a temporary folder holding "project/Topics/Intro.XML" and a sibling
 * "secret/keep.xml" that lies outside the project. The tests check several things. Names leaving
 * the project folder (dot-dot, absolute, drive, UNC, or through a symlink) are refused by every
 * operation and leave the outside untouched. Masks outside the folder list nothing. Names in other
 * letter case reach the stored files. A mask picks the same names as the Qt wildcard expression
 * matched without regard to case.
 */
#include "project/store/QZProjectFolderFiles.h"
#include "core/QZStringList.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProjectFolderFiles : public testing::Test
{
protected:
    // Members are initialised in declaration order: the temporary folder, then the project path
    // inside it, then the object rooted at that path.
    QTemporaryDir temp;
    QString projectFolder = temp.filePath(QStringLiteral("project"));
    TQZProjectFolderFiles files{projectFolder};

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(projectFolder + QStringLiteral("/Topics")));
        ASSERT_TRUE(QDir().mkpath(temp.filePath(QStringLiteral("secret"))));
        WriteDiskFile(projectFolder + QStringLiteral("/Topics/Intro.XML"), "intro");
        WriteDiskFile(temp.filePath(QStringLiteral("secret/keep.xml")), "secret");
    }

    // As a static helper returning void, a failed ASSERT here ends only this helper, not the
    // calling test.
    static void WriteDiskFile(const QString& APath, const QByteArray& AData)
    {
        QFile file(APath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AData);
    }

    // The temporary folder's top level plus the files in "secret", taken before and after, so any
    // file created, removed or renamed outside the project shows up.
    QStringList OutsideEntries() const
    {
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) +
               QDir(temp.filePath(QStringLiteral("secret"))).entryList(QDir::Files);
    }
};

} // namespace

TEST_F(ProjectFolderFiles, NamesLeavingTheFolderReachNothing)
{
    // A link inside the project pointing at "secret"; "link/keep.xml" would reach outside only by
    // following it.
    ASSERT_TRUE(
        QFile::link(temp.filePath(QStringLiteral("secret")), projectFolder + QStringLiteral("/link")));
    const QStringList before = OutsideEntries();
    const QString names[] = {
        QStringLiteral("..\\..\\etc\\passwd"),
        QStringLiteral("../secret/keep.xml"),
        QStringLiteral("topics/../../secret/keep.xml"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("C:\\secret\\keep.xml"),
        QStringLiteral("\\\\server\\share\\keep.xml"),
        QStringLiteral("link/keep.xml"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(files.DiskPath(name).has_value());
        EXPECT_FALSE(files.Read(name).has_value());
        EXPECT_FALSE(files.Exists(name));
        EXPECT_FALSE(files.Write(name, "x"));
        EXPECT_FALSE(files.Remove(name));
        // Renaming an existing file to an outside name fails, and the last check shows the source
        // stayed in place.
        EXPECT_FALSE(files.Rename(QStringLiteral("Topics/Intro.XML"), name));
    }
    EXPECT_EQ(OutsideEntries(), before);
    EXPECT_TRUE(files.Exists(QStringLiteral("Topics/Intro.XML")));
}

TEST_F(ProjectFolderFiles, AWildcardEntryOutsideTheFolderListsNothing)
{
    ASSERT_TRUE(
        QFile::link(temp.filePath(QStringLiteral("secret")), projectFolder + QStringLiteral("/link")));
    for (const QString& mask : {QStringLiteral("..\\..\\etc\\*.*"), QStringLiteral("../secret/*.*"),
                                QStringLiteral("link/*.*"), QStringLiteral("/etc/*")}) {
        SCOPED_TRACE(mask.toStdString());
        TQZStringList list;
        // A mask outside the folder fails with qzrcError and leaves the list empty.
        EXPECT_EQ(files.ReadList(mask, list), qzrcError);
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(ProjectFolderFiles, NamesInOtherLetterCaseReachTheStoredFiles)
{
    EXPECT_EQ(files.Read(QStringLiteral("topics\\intro.xml")), QByteArray("intro"));
    EXPECT_TRUE(files.Exists(QStringLiteral("TOPICS/INTRO.xml")));

    TQZStringList list;
    ASSERT_EQ(files.ReadList(QStringLiteral("topics\\*.xml"), list), qzrcOk);
    ASSERT_EQ(list.Count(), 1);
    // The listing gives the name as stored, not in the case of the mask.
    EXPECT_EQ(list[0], QStringLiteral("Intro.XML"));

    // "topics" reaches the existing "Topics" folder.
    ASSERT_TRUE(files.Write(QStringLiteral("topics/New.xml"), "new"));
    EXPECT_TRUE(QFile::exists(projectFolder + QStringLiteral("/Topics/New.xml")));
    // A folder that does not exist yet, "baggage", is created for the write.
    ASSERT_TRUE(files.Write(QStringLiteral("baggage\\logo.png"), "png"));
    EXPECT_TRUE(QFile::exists(projectFolder + QStringLiteral("/baggage/logo.png")));
}

TEST_F(ProjectFolderFiles, MasksPickTheNamesTheWildcardExpressionPicks)
{
    const QString folder = projectFolder + QStringLiteral("/Mixed");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The names mix case, non-ASCII letters, "SS" against "ß", a double extension and names
    // without an extension.
    const QStringList names = {QStringLiteral("Intro.XML"),   QStringLiteral("intro.xml.bak"),
                               QStringLiteral("notes"),       QStringLiteral("Äpfel.xml"),
                               QStringLiteral("aXa.txt"),     QStringLiteral("abcabc"),
                               QStringLiteral("STRASSE.xml"), QStringLiteral("straße.XML"),
                               QStringLiteral("a.b.c"),       QStringLiteral("ab")};
    for (const QString& name : names)
        WriteDiskFile(folder + u'/' + name, "x");
    for (const QString& mask :
         {QStringLiteral("*.xml"), QStringLiteral("*"), QStringLiteral("*.*"), QStringLiteral("i*o*.XML"),
          QStringLiteral("INTRO.xml"), QStringLiteral("*a*a*"), QStringLiteral("ab*ab"),
          QStringLiteral("a*b*c"), QStringLiteral("ä*"), QStringLiteral("str*.xml"), QStringLiteral("[ai]*"),
          QStringLiteral("*ml"), QStringLiteral("")}) {
        SCOPED_TRACE(mask.toStdString());
        // The expected list comes from Qt's wildcard conversion, which anchors the whole name. For
        // example, "*.xml" picks Intro.XML, Äpfel.xml, STRASSE.xml and straße.XML, but not
        // intro.xml.bak.
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                         QRegularExpression::CaseInsensitiveOption);
        QStringList expected;
        for (const QString& name : names)
            if (pattern.match(name).hasMatch())
                expected << name;
        TQZStringList list;
        ASSERT_EQ(files.ReadList(QStringLiteral("Mixed/") + mask, list), qzrcOk);
        QStringList listed;
        for (int index = 0; index < list.Count(); ++index)
            listed << list[index];
        // Both lists are sorted, since only which names are listed is compared, not their order.
        expected.sort();
        listed.sort();
        EXPECT_EQ(listed, expected);
    }
}
