/*
 * Checks importing a translation package into column 1 of a session that holds manual_en and
 * manual_de. Each import yields an HTML report, which the tests read together with the changed
 * tree nodes and the stored topic text. The PackageImport fixture reopens both projects for every
 * import, rebuilds translated.zip with replaced or added entries, and reads topics back through
 * the column's data layer. The later tests drive TPackageUnpacker directly. They show it refusing
 * entries that point outside its temporary folder, that misstate their size, that pass the
 * per-kind cap, or whose claimed sizes overflow a 64-bit sum.
 */
#include "SessionFixture.h"

#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZZipArchive.h"
#include "session/PackageUnpacker.h"
#include "session/SessionExport.h"
#include "session/SessionImport.h"
#include "tests/support/CraftedArchive.h"

namespace {

const QString kPackages = QStringLiteral(LINGROVE_TEST_DATA "/session/packages/");

class PackageImport : public SessionFixture
{
protected:
    // Opens both demo projects again, so each call starts from the files as they are on disk. It
    // then imports into column 1, and on failure prints the collected Messages. ARemoveTranslate
    // goes straight through; with true, changed topics lose their Translate flag, as the first two
    // tests show.
    QString Import(const QString& APackage, bool ARemoveTranslate = true)
    {
        Open({"manual_en", "manual_de"});
        QString report;
        EXPECT_TRUE(ImportTranslationPackage(Session, 1, APackage, ARemoveTranslate, report))
            << Messages.join(u'\n').toStdString();
        return report;
    }
    // Looks up a TOC node by its ID in column 1; the tests dereference the result without checking
    // it, so the ID must exist.
    TCompareNode* Toc(const QString& AID) const { return Session.GetNodeID(Session.rootTOC, AID, 1); }
    TCompareNode* Install() const { return Node(Session.rootTopics, {"topics\\", "install"}); }
    // translated.zip with the given entries written over or added, zipped anew into Out.
    QString Repacked(const QList<QPair<QString, QByteArray>>& AEntries)
    {
        // The unpacker extracts into its own temporary folder; entries are then written over or
        // added in that folder before it is zipped again.
        TPackageUnpacker unpacked;
        EXPECT_TRUE(unpacked.Unpack(kPackages + QStringLiteral("translated.zip")));
        for (const auto& [name, content] : AEntries) {
            // Creates the parent folders first, so an entry in a subfolder that is not in the
            // package, such as images/, can still be written.
            platform::fs::makePath(ExtractFilePathEx(unpacked.Folder() + u'/' + name));
            EXPECT_TRUE(platform::fs::writeFile(unpacked.Folder() + u'/' + name, content));
        }
        // The counter gives each repacked package its own name in Out, so a later call never
        // overwrites a package an earlier one returned.
        const QString package = Out.filePath(QStringLiteral("repacked%1.zip").arg(++FPackages));
        EXPECT_TRUE(ZipTempFiles(unpacked.Folder(), package));
        return package;
    }
    // Reads the topic's virtualized content from column 1's data layer, so it shows imported
    // changes that are not saved yet; a missing file or a failed read gives an empty string.
    QString TopicText(const QString& AFileName) const
    {
        IQZFile* file = nullptr;
        delphi::TMemoryStream content;
        if (Session.GetDAL(1)->FileGet(AFileName, file) != qzrcOk || !file ||
            file->ReadDataStream(content, qzrmVirtualized) != qzrcOk)
            return QString();
        return QString::fromUtf8(content.Memory());
    }

    // Holds every repacked and crafted package for the life of the fixture.
    QTemporaryDir Out;

private:
    int FPackages = 0;
};

// One paragraph with two inline text elements and a single space between them, used to check that
// blank text between inline elements survives the rewrite.
const QByteArray kInstallTopic =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<topic template=\"Default\" version=\"2\"><title>Installieren</title><body><para styleclass=\"Normal\">"
    "<text styleclass=\"Normal\">Eins</text> <text styleclass=\"Normal\">Zwei</text></para></body></topic>\n";

} // namespace

// translated.zip changes one entry of each kind; its other entries are either missing from the
// target or protected, and each of those must appear in the report.
TEST_F(PackageImport, TranslatedPackageChangesExactlyTheMatchingEntriesAndReportsTheRest)
{
    const QString report = Import(kPackages + QStringLiteral("translated.zip"));

    EXPECT_TRUE(report.startsWith(QStringLiteral("<h2>Import Translation Package</h2>")));
    EXPECT_TRUE(report.contains(QStringLiteral(
        "<p>1 TOC Entries</p><p>1 Topics</p><p>1 Variables</p><p>1 Configuration Strings</p>")))
        << report.toStdString();
    for (const char* line :
         {"<p><b>ERROR: Import file contains TOC entry &quot;Unbekannt&quot; (ID: &quot;4711&quot;) which "
          "could not "
          "be located in the target TOC.</b></p>",
          "<p>TOC entry &quot;Einstellungen&quot; remains unchanged.</p>",
          "<p>Protected entry &quot;Willkommen bei Harbor Notes&quot; remains unchanged.</p>",
          "<p><b>ERROR: Variable &quot;EDITION&quot; not found in target project.</b></p>",
          "<p>Variable &quot;VERSION&quot; remains unchanged.</p>",
          "<p><b>ERROR: Topic &quot;topics/nur_im_paket.xml&quot; not found in target project.</b></p>"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line;
    // The report must not expose any search path.
    EXPECT_FALSE(report.contains(QStringLiteral("searchpath"), Qt::CaseInsensitive));

    // TOC 1003 takes the new caption and marks both itself and the TOC root as modified; 1001
    // keeps its protected caption and 1005 is left unmarked.
    EXPECT_EQ(Toc(QStringLiteral("1003"))->Data.Caption[1], QStringLiteral("Installieren"));
    EXPECT_TRUE(Toc(QStringLiteral("1003"))->Data.Modified[1] && Session.rootTOC->Data.Modified[1]);
    EXPECT_EQ(Toc(QStringLiteral("1001"))->Data.Caption[1], QStringLiteral("Willkommen"));
    EXPECT_FALSE(Toc(QStringLiteral("1005"))->Data.Modified[1]);
    EXPECT_EQ(AdminKey(1, QStringLiteral("TITLE")), QStringLiteral("Harbor Notes Handbuch"));
    EXPECT_EQ(Session.GetDAL(1)->Project().Variables().FindItem(QStringLiteral("PRODUCT"))->Value(),
              QStringLiteral("Harbor Notes Deutsch"));
    // The imported changes are only in memory; the project is dirty until it is saved.
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());

    // The changed topic loses its flag, the untouched settings topic keeps it.
    EXPECT_FALSE(Install()->Data.Translate[1]);
    EXPECT_TRUE(Install()->Data.Modified[1] && Session.rootTopics->Data.Modified[1]);
    EXPECT_TRUE(Node(Session.rootTopics, {"topics\\", "settings"})->Data.Translate[1]);
    // The stored topic is laid out again with two-space indents, and no modified attribute is
    // written into it.
    const QString topic = TopicText(QStringLiteral("topics/install.xml"));
    EXPECT_TRUE(topic.contains(QStringLiteral("\n  <title>Installieren</title>"))) << topic.toStdString();
    EXPECT_FALSE(topic.contains(QStringLiteral("modified=")));
}

TEST_F(PackageImport, KeepingFlagsLeavesTheTranslationMarks)
{
    Import(kPackages + QStringLiteral("translated.zip"), false);
    EXPECT_TRUE(Install()->Data.Translate[1]);
    // FileSize holds the UTF-8 byte length of the stored topic after the import.
    EXPECT_EQ(Install()->Data.FileSize[1], TopicText(QStringLiteral("topics/install.xml")).toUtf8().size());
}

// Importing from the project file of an unzipped folder must leave that folder's listing exactly
// as it was.
TEST_F(PackageImport, AnUnzippedPackageImportsInPlace)
{
    TPackageUnpacker unpacked;
    ASSERT_TRUE(unpacked.Unpack(kPackages + QStringLiteral("translated.zip")));
    const QStringList before =
        platform::fs::entryNames(unpacked.Folder(), QDir::AllEntries | QDir::NoDotAndDotDot);

    const QString report = Import(unpacked.ProjectFile());

    EXPECT_TRUE(report.contains(QStringLiteral("<p>1 TOC Entries</p><p>1 Topics</p>")));
    EXPECT_EQ(platform::fs::entryNames(unpacked.Folder(), QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(PackageImport, EvilEntriesAreRefusedAndNothingLandsOutsideTheTemporaryFolder)
{
    const QString temp = QDir::tempPath();
    // These are the targets of a parent-relative entry, an absolute entry and a link. The test
    // first asserts that none exists, so a leftover file cannot hide whether the import wrote one.
    const QStringList outside = {temp + QStringLiteral("/evil.txt"),
                                 QStringLiteral("/tmp/lingrove-evil-absolute.txt"),
                                 QStringLiteral("/tmp/lingrove-evil-link.txt")};
    for (const QString& file : outside)
        ASSERT_FALSE(platform::fs::exists(file)) << file.toStdString();

    const QString report = Import(kPackages + QStringLiteral("evil.zip"));

    for (const QString& file : outside)
        EXPECT_FALSE(platform::fs::exists(file)) << file.toStdString();
    for (const char* entry : {"../evil.txt", "/tmp/lingrove-evil-absolute.txt", "images"})
        EXPECT_TRUE(report.contains(
            QStringLiteral("<p><b>ERROR: Import file entry &quot;%1&quot; was not extracted.</b></p>")
                .arg(entry)))
            << entry;
    // Refusing those entries does not stop the rest of the package from importing.
    EXPECT_TRUE(report.contains(QStringLiteral("<p>1 TOC Entries</p>")));
}

TEST_F(PackageImport, AZipWithoutProjectIsReported)
{
    QTemporaryDir folder;
    const QString package = folder.filePath(QStringLiteral("empty.zip"));
    {
        TQZZipArchive archive(package, kZipModeCreateExclusive, false);
        delphi::TMemoryStream content(QByteArray("x"));
        archive.BeginUpdate();
        archive.AddFromStream(QStringLiteral("readme.txt"), content, 0);
        archive.EndUpdate();
    }
    Open({"manual_en", "manual_de"});
    QString report;

    // The import fails, and the first message names the package that has no project file.
    EXPECT_FALSE(ImportTranslationPackage(Session, 1, package, true, report));
    EXPECT_EQ(Messages.value(0),
              QStringLiteral("Import file missing! Cannot locate QZXP project file in \"%1\".").arg(package));
}

TEST_F(PackageImport, BlankTextBetweenInlineElementsSurvivesTheIndentedRewrite)
{
    // Only the install topic is replaced, so the report counts a single topic.
    const QString report = Import(Repacked({{QStringLiteral("topics/install.xml"), kInstallTopic}}));

    EXPECT_TRUE(report.contains(QStringLiteral("<p>1 Topics</p>"))) << report.toStdString();
    const QString topic = TopicText(QStringLiteral("topics/install.xml"));
    // The paragraph's text is "Eins Zwei" as in the package; only the block elements around
    // it are laid out anew.
    EXPECT_TRUE(
        topic.contains(QStringLiteral("<para styleclass=\"Normal\"><text styleclass=\"Normal\">Eins</text> "
                                      "<text styleclass=\"Normal\">Zwei</text></para>")))
        << topic.toStdString();
    EXPECT_TRUE(topic.contains(QStringLiteral("\n  <title>Installieren</title>"))) << topic.toStdString();
}

TEST_F(PackageImport, ARefusedEntryLeavesNoFileAndImportsNothing)
{
    const QString entry = QStringLiteral("topics/install.xml");
    const quint32 size = quint32(kInstallTopic.size());
    // Three false claims about the entry's size: 512 MiB (512 << 20), above the cap; 100 bytes
    // more than the data; and 10 bytes, less than it.
    const struct
    {
        const char* Name;
        quint32 Claim;
    } cases[] = {{"claim over the cap", 512u << 20},
                 {"claim beyond the data", size + 100},
                 {"claim short of the data", 10}};
    // The clean image is built once; each case then patches a copy of it with one false size.
    const QByteArray image =
        platform::fs::readFile(Repacked({{entry, kInstallTopic}})).value_or(QByteArray());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // Every case writes to the same path, replacing the previous crafted package.
        const QString package = Out.filePath(QStringLiteral("crafted.zip"));
        ASSERT_TRUE(platform::fs::writeFile(package, WithDeclaredSize(image, entry.toUtf8(), test.Claim)));
        TPackageUnpacker unpacked;
        // Unpacking still succeeds as a whole; only the entry with the false size is left out.
        ASSERT_TRUE(unpacked.Unpack(package));
        EXPECT_FALSE(platform::fs::exists(unpacked.Folder() + u'/' + entry));

        const QString report = Import(package);

        EXPECT_TRUE(report.contains(
            QStringLiteral("<p><b>ERROR: Import file entry &quot;%1&quot; was not extracted.</b></p>")
                .arg(entry)))
            << report.toStdString();
        // With the topic refused, the TOC entry still imports, and zero topics are counted. The
        // install topic keeps its Translate flag and its old text.
        EXPECT_TRUE(report.contains(QStringLiteral("<p>1 TOC Entries</p><p>0 Topics</p>")))
            << report.toStdString();
        EXPECT_TRUE(Install()->Data.Translate[1]);
        EXPECT_FALSE(TopicText(entry).contains(QStringLiteral("Zwei")));
    }
}

TEST_F(PackageImport, EntriesAreCappedByKindAndStreamed)
{
    // Honest claims just over the topic cap: the picture may be that large, the topic not.
    const QByteArray large(qsizetype(TPackageUnpacker::kMaxEntrySize) + 1, 'x');
    TPackageUnpacker unpacked;
    ASSERT_TRUE(unpacked.Unpack(Repacked(
        {{QStringLiteral("topics/large.xml"), large}, {QStringLiteral("images/large.png"), large}})));
    // Exactly one entry is refused, and the image is written at its full size.
    EXPECT_EQ(unpacked.Refused(), QStringList(QStringLiteral(
                                      "ERROR: Import file entry \"topics/large.xml\" was not extracted.")));
    EXPECT_FALSE(platform::fs::exists(unpacked.Folder() + QStringLiteral("/topics/large.xml")));
    EXPECT_EQ(platform::fs::fileSize(unpacked.Folder() + QStringLiteral("/images/large.png")), large.size());
}

TEST_F(PackageImport, ClaimsThatWouldWrapTheTotalAreRefusedWhole)
{
    // 5 GiB, and a claim that brings a 64-bit sum round to 0.
    const quint64 fiveGiB = quint64(5) << 30;
    const QString package = Out.filePath(QStringLiteral("wrapping.zip"));
    ASSERT_TRUE(platform::fs::writeFile(
        package, WithClaimedSizes({{"topics/big.xml", fiveGiB}, {"images/pad.png", quint64(0) - fiveGiB}})));
    TPackageUnpacker unpacked;

    // The whole archive is refused with a size error, and nothing is extracted.
    EXPECT_FALSE(unpacked.Unpack(package));
    EXPECT_EQ(unpacked.Error(),
              QStringLiteral("The archive \"%1\" is too large to be imported.").arg(package));
    EXPECT_TRUE(
        platform::fs::entryNames(unpacked.Folder(), QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
