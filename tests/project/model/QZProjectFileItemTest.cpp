/*
 * Tests TQZProjectFileItem, a project-file entry that is either one path or a wildcard mask, using
 * a fixture whose folders map supplies the listing for each mask and whose readCount and
 * statusTexts record each folder read. The listing is read only when a query needs it, so the
 * readCount checks show when a read happened. The tests cover the cached listing (loading, case
 * duplicates, 8-bit names, failed reads, CacheChange edits), matching by file name and by topic
 * ID, and build overrides kept in FileMods. They also cover deleting files and the
 * collection-level list builders on files.
 */
#include "tests/support/ProjectFilesFixture.h"

#include "core/BRKAnsiStrings.h"

namespace {

class QZProjectFileItemTest : public ProjectFilesFixture
{
};

} // namespace

TEST_F(QZProjectFileItemTest, WildcardEntryMapsTopicIDsThroughItsCachedListing)
{
    // The entry reads this listing only when a query needs it, so the lookups below produce
    // exactly one status text and one read.
    folders["topics/*.xml"] = {"Intro.xml", "setup.xml"};
    TQZProjectFileItem* entry = AddEntry("topics/*.xml", qzpftTopic);

    EXPECT_TRUE(entry->IsWildcard());
    EXPECT_EQ(entry->FileDir(), "topics");
    EXPECT_EQ(entry->FileName(), "*.xml");
    // A topic ID is matched against the listing without regard to case, then rebuilt from the
    // entry's directory, the requested ID and the mask's extension: "intro" finds Intro.xml and
    // gives topics/intro.xml.
    EXPECT_EQ(entry->GetFileNameOfName("intro"), "topics/intro.xml");
    // An ID that is not listed gets no directory, only the extension.
    EXPECT_EQ(entry->GetFileNameOfName("missing"), "missing.xml");
    EXPECT_EQ(statusTexts, QStringList{"read directory topics/*.xml"});
    EXPECT_EQ(entry->FileCount(), 2);
    EXPECT_EQ(readCount, 1);

    // Lookup by file name ignores any directory on either kind of slash, a trailing ?query and
    // case, so other\SETUP.xml?x=1 matches setup.xml.
    EXPECT_TRUE(entry->FileExistsInFileList("other\\SETUP.xml?x=1", false));
    EXPECT_FALSE(entry->FileExistsInFileList("setup.htm", false));
    EXPECT_EQ(entry->GetFullFileNameOfFileName("setup.xml"), "topics/setup.xml");
    // An unlisted file gives an empty full name, not a guessed path.
    EXPECT_EQ(entry->GetFullFileNameOfFileName("nothing.xml"), "");
    EXPECT_EQ(entry->GetFileNameByIndex(0), "Intro.xml");
}

TEST_F(QZProjectFileItemTest, CachedListingsIgnoreDuplicatesAndConvertTo8Bit)
{
    // A.png and a.png differ only in case and count as one file, so three remain; the é name must
    // appear in its single-byte 8-bit form.
    folders["pics/*.*"] = {"b.png", "A.png", "a.png", QString::fromUtf8("caf\u00e9.png")};
    TQZProjectFileItem* entry = AddEntry("pics/*.*", qzpftBaggage);
    EXPECT_EQ(entry->FileCount(), 3);
    TAnsiStringList names;
    entry->AddNamesToList(names);
    EXPECT_EQ(names.Count(), 3);
    EXPECT_GE(names.IndexOf(QByteArray("caf\xe9.png")), 0);
}

TEST_F(QZProjectFileItemTest, AFailedFolderReadKeepsThePreviousListing)
{
    folders["topics/*.xml"] = {"a.xml"};
    TQZProjectFileItem* entry = AddEntry("topics/*.xml", qzpftTopic);
    // true forces a read, and the call returns the number of listed files.
    EXPECT_EQ(entry->LoadFileListToCache(true), 1);
    folders.clear();
    // With the folder gone the read fails and the earlier one-file listing is kept.
    EXPECT_EQ(entry->LoadFileListToCache(true), 1);
    EXPECT_TRUE(entry->NameExistsInFileList("a", true));
    // GetCountOfFiles is expected to give 0 even though the kept listing still answers the name
    // lookup above.
    EXPECT_EQ(entry->GetCountOfFiles(), 0);

    // CacheChange edits the cached listing directly: an added path is stored under its bare file
    // name, and a removal takes a bare name.
    entry->CacheChange("topics/b.xml", qzcoAdd);
    entry->CacheChange("a.xml", qzcoRemove);
    EXPECT_TRUE(entry->CachedListContains("b.xml"));
    EXPECT_FALSE(entry->CachedListContains("a.xml"));
}

TEST_F(QZProjectFileItemTest, TopicIDsFindListedFilesWhateverTheCaseOfTheirExtension)
{
    // An uppercase extension and a non-ASCII first letter; IDs must still match in lowercase.
    folders["*.xml"] = {"Intro.XML", QString::fromUtf8("\u00c4nderung.xml")};
    TQZProjectFileItem* entry = AddEntry("*.xml", qzpftTopic);
    EXPECT_TRUE(entry->NameExistsInFileList("intro", true));
    EXPECT_TRUE(entry->NameExistsInFileList(QString::fromUtf8("\u00e4nderung"), true));
    EXPECT_TRUE(entry->NameExistsInFileList("INTRO.xml", false));
    // A file name must match a whole listed name, and an ID ending in a dot is not treated as a
    // stem.
    EXPECT_FALSE(entry->NameExistsInFileList("intro.xm", false));
    EXPECT_FALSE(entry->NameExistsInFileList("intro.", true));
    // A top-level mask joins no separator.
    EXPECT_EQ(entry->GetFileNameOfName("Intro"), "Intro.xml");
}

TEST_F(QZProjectFileItemTest, TopicFileNamesAreTrimmedAtTheirEndsOnly)
{
    // The names have a leading space, a space before the extension, and a tab as the whole stem.
    folders["topics/*.xml"] = {" lead.xml", "trail .xml", "\t.xml"};
    TQZProjectFileItem* entry = AddEntry("topics/*.xml", qzpftTopic);
    const std::pair<QString, QString> cases[] = {
        {" lead", "topics/lead.xml"},
        {"trail ", "topics/trail .xml"},
        {"\t", "topics/.xml"},
    };
    // The whole file name is trimmed, not the ID: " lead" becomes " lead.xml" and then lead.xml;
    // "trail " becomes "trail .xml", whose inner space stays; the tab gives "\t.xml", which trims
    // to .xml.
    for (const auto& [name, fileName] : cases) {
        EXPECT_EQ(entry->GetFileNameOfName(name), fileName) << name.toStdString();
        EXPECT_EQ(entry->ListedTopicFileName(name), fileName) << name.toStdString();
    }
}

TEST_F(QZProjectFileItemTest, FileAndNameMatching)
{
    // No folders are set, so none of these checks may read a listing, and readCount is 0 at the
    // end.
    TQZProjectFileItem* topics = AddEntry("topics/*.xml", qzpftTopic);
    TQZProjectFileItem* single = AddEntry("misc/About.xml", qzpftTopic);
    TQZProjectFileItem* picture = AddEntry("pics/logo.png", qzpftBaggage);
    struct Case
    {
        TQZProjectFileItem* entry;
        QString fileName;
        bool matches;
    };
    // A wildcard entry accepts its own directory in any case and with either slash, or no
    // directory at all. A single file in misc needs that directory. The baggage entry matches only
    // its bare file name, so its own path pics/logo.png is rejected.
    const Case cases[] = {
        {topics, "topics/a.xml", true}, {topics, "TOPICS\\a.XML", true}, {topics, "a.xml", true},
        {topics, "other/a.xml", false}, {topics, "topics/a.htm", false}, {single, "misc/about.xml", true},
        {single, "About.xml", false},   {picture, "LOGO.png", true},     {picture, "pics/logo.png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry->FileMatches(c.fileName), c.matches) << c.fileName.toStdString();

    // A wildcard entry accepts any ID; a single file matches its stem only when the flag is true.
    EXPECT_TRUE(topics->NameMatches("anything", true));
    EXPECT_TRUE(single->NameMatches("about", true));
    EXPECT_FALSE(single->NameMatches("about", false));
    EXPECT_TRUE(single->NameExistsInFileList("ABOUT", true));
    // A single-file entry counts itself as one file without reading a folder.
    EXPECT_EQ(single->FileCount(), 1);
    EXPECT_EQ(single->GetFileNameOfName("About"), "misc/About.xml");
    // Surrounding spaces are trimmed before the entry's directory is joined.
    EXPECT_EQ(picture->ExpandFullFileNameOfFileName(" logo.png "), "pics/logo.png");
    EXPECT_EQ(readCount, 0);
}

TEST_F(QZProjectFileItemTest, OverridesDecideTheBuildOfSingleFiles)
{
    // WEB is the entry's own build; overrides in FileMods apply per file name, matched without
    // regard to case.
    TQZProjectFileItem* entry = AddEntry("topics/*.xml", qzpftTopic, "WEB");
    entry->SetBuildOfFileName("a.xml", "PDF");
    EXPECT_EQ(entry->GetBuildOfFileName("A.xml"), "PDF");
    EXPECT_EQ(entry->GetBuildOfFileName("b.xml"), "WEB");

    // Setting ALL does not store a value: the existing override stays in FileMods but is marked
    // deleted, and the entry's build applies again.
    entry->SetBuildOfFileName("a.xml", "ALL");
    EXPECT_EQ(entry->GetBuildOfFileName("a.xml"), "WEB");
    ASSERT_EQ(entry->FileMods().Count(), 1);
    EXPECT_TRUE(entry->FileMods().GetItem(0)->IsDeleted());

    // Adding the override again revives it with an empty build.
    TQZProjectFileModItem* revived = entry->FileMods().Add("a.xml");
    EXPECT_EQ(revived->Build(), "");
    EXPECT_EQ(entry->GetBuildOfFileName("a.xml"), "");

    // Setting ALL for a file that has no override adds nothing.
    entry->SetBuildOfFileName("c.xml", "ALL");
    EXPECT_EQ(entry->FileMods().Count(), 1);

    entry->FileMods().Add("b*.xml")->SetBuild("CHM");
    EXPECT_TRUE(entry->FileMods().HasWildcards());
    EXPECT_EQ(entry->GetBuildOfFileName("big.xml"), "CHM");
    // box.xml is also matched by the b*.xml override, so setting its build changes that wildcard
    // override, and big.xml follows to EPUB.
    entry->SetBuildOfFileName("box.xml", "EPUB");
    EXPECT_EQ(entry->GetBuildOfFileName("big.xml"), "EPUB");

    entry->FileMods().Add("Mixed.xml")->SetBuild("X");
    // The stored href of the matching override takes the spelling that is passed in.
    entry->SetFileNameCaseToBuilds("MIXED.xml");
    EXPECT_EQ(entry->FileMods().FindItem("mixed.xml")->Href(), "MIXED.xml");
}

TEST_F(QZProjectFileItemTest, SingleFileEntriesCarryTheBuildThemselves)
{
    // For a single-file entry, an override of its own name sets the entry's Build directly, and
    // other names are ignored.
    TQZProjectFileItem* entry = AddEntry("misc/About.xml", qzpftTopic, "WEB");
    entry->SetBuildOfFileName("about.xml", "PDF");
    EXPECT_EQ(entry->Build(), "PDF");
    entry->SetBuildOfFileName("other.xml", "CHM");
    EXPECT_EQ(entry->Build(), "PDF");
    // Deleting resets Build to ALL, not to the WEB given when the entry was added, and leaves no
    // override.
    entry->DeleteBuildOfFileName("About.xml");
    EXPECT_EQ(entry->Build(), "ALL");
    EXPECT_EQ(entry->FileMods().Count(), 0);
}

TEST_F(QZProjectFileItemTest, ClearFileModsDropsDeletedAndVanishedOverrides)
{
    folders["topics/*.xml"] = {"a.xml", "b.xml"};
    TQZProjectFileItem* wildcard = AddEntry("topics/*.xml", qzpftTopic);
    wildcard->LoadFileListToCache(true);
    wildcard->FileMods().Add("a.xml")->SetBuild("X");
    wildcard->FileMods().Add("b.xml")->SetBuild(kDeletedFileModBuild);
    wildcard->FileMods().Add("gone.xml")->SetBuild("X");
    // Only live overrides of listed files remain: b.xml is dropped as deleted and gone.xml because
    // it is not in the listing.
    wildcard->FileMods().ClearFileMods();
    ASSERT_EQ(wildcard->FileMods().Count(), 1);
    EXPECT_EQ(wildcard->FileMods().GetItem(0)->Href(), "a.xml");

    TQZProjectFileItem* single = AddEntry("x.xml", qzpftTopic);
    single->FileMods().Add("x.xml");
    // A single-file entry keeps no overrides after clearing.
    single->FileMods().ClearFileMods();
    EXPECT_EQ(single->FileMods().Count(), 0);
}

TEST_F(QZProjectFileItemTest, AFreshListingFillsOnlyACacheNeverLoaded)
{
    folders["topics/*.xml"] = {"b.xml", "A.xml", "a.xml"};
    TQZProjectFileItem* entry = AddEntry("topics/*.xml", qzpftTopic);
    // Clearing overrides on a listing that was never loaded must not cause a read.
    entry->FileMods().ClearFileMods();
    EXPECT_EQ(readCount, 0);

    TQZStringList listed;
    // A fresh listing (false) gives the folder contents without case duplicates; because the cache
    // was never loaded, it also fills the cache, so the lookups below need no second read.
    entry->AddFilesToListW(listed, false);
    EXPECT_EQ(listed.CommaText(), "b.xml,A.xml");
    EXPECT_TRUE(entry->NameExistsInFileList("a", true));
    EXPECT_EQ(entry->FileCount(), 2);
    EXPECT_EQ(readCount, 1);

    // A name added to the loaded cache, not yet on disk, outlives the next fresh read.
    entry->CacheChange("topics/new.xml", qzcoAdd);
    folders["topics/*.xml"] = {"c.xml"};
    TQZStringList again;
    // Once the cache is loaded, a fresh read no longer replaces it: the result shows c.xml, but
    // the cache keeps new.xml and never receives c.xml.
    entry->AddFilesToListW(again, false);
    EXPECT_EQ(again.CommaText(), "c.xml");
    EXPECT_TRUE(entry->CachedListContains("new.xml"));
    EXPECT_FALSE(entry->CachedListContains("c.xml"));
}

TEST_F(QZProjectFileItemTest, DeleteAllFilesGoesOnAfterAFailure)
{
    folders["topics/*.xml"] = {"a.xml", "b.xml"};
    TQZProjectFileItem* entry = AddEntry("topics/*.xml", qzpftTopic);
    // Only a's topic exists, so b fails and the call reports qzrcError after still handling the
    // remaining files.
    host.PutTopic("a", "<topic/>");
    EXPECT_EQ(entry->DeleteAllFiles(), qzrcError);
    host.PutTopic("b", "<topic/>");
    EXPECT_EQ(entry->DeleteAllFiles(), qzrcOk);
    // The entry still resolves a by ID afterwards, while c.xml, which was never listed, gives
    // null.
    EXPECT_NE(entry->GetFileItemOfName("a"), nullptr);
    EXPECT_EQ(entry->GetFileItemOfFileName("c.xml"), nullptr);

    // The listing read for the deletion does not outlive the files as the cache.
    TQZProjectFileItem* other = AddEntry("more/*.xml", qzpftTopic);
    folders["more/*.xml"] = {"c.xml"};
    host.PutTopic("c", "<topic/>");
    // The listing read for this deletion is not kept as the cache, so once the folder empties, c
    // is no longer found.
    other->DeleteAllFiles();
    folders["more/*.xml"] = {};
    EXPECT_FALSE(other->NameExistsInFileList("c", true));
}

TEST_F(QZProjectFileItemTest, ListsOfFilesNamesBuildsAndCounts)
{
    folders["topics/*.xml"] = {"a.xml", "b.xml"};
    folders["more/*.xml"] = {"B.xml", "c.xml"};
    AddEntry("topics/*.xml", qzpftTopic, "WEB")->SetBuildOfFileName("a.xml", "PDF");
    AddEntry("more/*.xml", qzpftTopic);
    AddEntry("pics/logo.png", qzpftBaggage);

    TQZStringList keys;
    // Keys are topic IDs, unique without case across topic entries: B.xml in more merges into b,
    // so only c carries the second entry as its object.
    files.AssignKeyListW(keys, {qzpftTopic});
    EXPECT_EQ(keys.CommaText(), "a,b,c");
    EXPECT_EQ(keys.Objects(0), files.GetItem(0));
    EXPECT_EQ(keys.Objects(2), files.GetItem(1));

    TQZStringList withBuilds;
    // Each file gets its override or its entry's build, or ALL when the entry has none; the
    // baggage entry is listed without any =build part.
    files.AssignFileAndBuildListW(withBuilds, AllProjectFileTypes(), true);
    EXPECT_EQ(withBuilds.CommaText(),
              "topics/a.xml=PDF,topics/b.xml=WEB,more/B.xml=ALL,more/c.xml=ALL,pics/logo.png");

    TQZStringList keyBuilds;
    files.AssignKeyAndBuildListW(keyBuilds, {qzpftTopic});
    EXPECT_EQ(keyBuilds.CommaText(), "a=PDF,b=WEB,c=ALL");

    auto sorted = TQZStringList::CreateSorted();
    // The sorted list holds b.xml and B.xml as one name.
    files.AssignFileListW(*sorted, AllProjectFileTypes(), false);
    EXPECT_EQ(sorted->CommaText(), "a.xml,b.xml,c.xml,logo.png");

    TQZStringList counted;
    // Counts are stored in the Objects slot as integers: b occurs in two entries, so index 1 holds
    // 2.
    files.AssignKeyListCount(counted, {qzpftTopic});
    ASSERT_EQ(counted.Count(), 3);
    EXPECT_EQ(reinterpret_cast<quintptr>(counted.Objects(1)), 2u);

    QHash<QString, qint32> ids;
    // The keys here depend on case, so b.xml and B.xml each count once; the baggage entry is keyed
    // by its full href.
    files.AssignTopicIDCounts(ids, AllProjectFileTypes());
    EXPECT_EQ(ids.value("b.xml"), 1);
    EXPECT_EQ(ids.value("B.xml"), 1);
    EXPECT_EQ(ids.value("pics/logo.png"), 1);

    TAnsiStringList ansi;
    files.AssignKeyList(ansi, {qzpftBaggage});
    EXPECT_EQ(ansi.CommaText(), QByteArray("logo.png"));
    TAnsiStringList ansiFiles;
    files.AssignFileList(ansiFiles, {qzpftTopic}, false);
    EXPECT_EQ(ansiFiles.CommaText(), QByteArray("a.xml,b.xml,c.xml"));
    // ItemCount counts entries of the given types, not files.
    EXPECT_EQ(files.ItemCount({qzpftTopic}), 2);
}
