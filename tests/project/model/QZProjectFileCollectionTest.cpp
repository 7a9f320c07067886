/*
 * Tests the project file collection: entries found by href regardless of case, item IDs that are
 * never reused, adding files that match an entry or create one, filtered searches, sorting, and
 * writing and reading XML, including rereads. FilesReader hands every tag to a
 * TQZProjectFilesElementReader bound to the collection and the load mode. The fixture's Write
 * wraps the collection's output in a helpproject element and returns the text from that element
 * on.
 */
#include "tests/support/ProjectFilesFixture.h"

#include "project/model/QZProjectFilesReader.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

// Lets the element reader parse whole strings through the custom reader's tokenizer.
class FilesReader : public TQZCustomXMLReader
{
public:
    FilesReader(TQZProjectFileCollection& files, TQZXmlProjectLoadMode mode) : Elements(files, mode) {}
    TQZProjectFilesElementReader Elements;

protected:
    void HandleTag(xml::Tokenizer& parser) override { Elements.HandleTag(*this, parser); }
};

class QZProjectFileCollectionTest : public ProjectFilesFixture
{
protected:
    QString Write()
    {
        // Uses a fresh exporter each time, so the output holds only this write.
        source.SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
        source.XMLWriter()->AddHtmlTag(xe::Helpproject, {});
        files.FillXmlNode(&source);
        source.XMLWriter()->CloseHtmlTag(xe::Helpproject);
        const QString xml = source.XMLWriter()->DataStrW();
        // Drops whatever the exporter writes before the root element, so the tests compare from
        // "<helpproject>" on.
        return xml.mid(xml.indexOf("<helpproject>"));
    }

    void Read(const QString& xml, TQZXmlProjectLoadMode mode = qzlmDefault)
    {
        FilesReader reader(files, mode);
        reader.SetXMLSource(&source);
        // An ASSERT inside a void helper ends only this helper; the calling test goes on.
        ASSERT_TRUE(reader.ParseString(xml));
    }
};

} // namespace

TEST_F(QZProjectFileCollectionTest, AddFindsEntriesByHrefIgnoringCase)
{
    TQZProjectFileItem* entry = files.Add("topics/*.xml");
    // Add returns the existing entry for a href that differs only in case, and after a rename only
    // the new href finds it.
    EXPECT_EQ(files.Add("TOPICS/*.XML"), entry);
    EXPECT_EQ(files.FindItemIndex("Topics/*.xml"), 0);
    entry->SetHref("renamed/*.xml");
    EXPECT_EQ(files.FindItem("topics/*.xml"), nullptr);
    EXPECT_EQ(files.FindItem("renamed/*.xml"), entry);
    files.RemoveItem("renamed/*.xml");
    EXPECT_EQ(files.Count(), 0);
    EXPECT_EQ(files.FindItem("renamed/*.xml"), nullptr);
}

TEST_F(QZProjectFileCollectionTest, EntriesAndOverridesAreFoundByTheirItemID)
{
    TQZProjectFileItem* pictures = AddEntry("pictures/*.*", qzpftBaggage);
    TQZProjectFileItem* topics = AddEntry("topics/*.xml", qzpftTopic);
    files.SortFiles();
    ASSERT_EQ(files.GetItem(0), topics);
    EXPECT_EQ(files.FindItemID(0), pictures);
    EXPECT_EQ(files.FindItemID(1), topics);
    files.RemoveItem("pictures/*.*");
    EXPECT_EQ(files.FindItemID(0), nullptr);
    // IDs stay with their entries across sorting and are not reused after removal, so the next
    // entry gets 2 although 0 is free; file mods follow the same rule.
    EXPECT_EQ(files.Insert(0)->ID(), 2);

    TQZProjectFileModCollection& mods = topics->FileMods();
    mods.Add("a.xml");
    TQZProjectFileModItem* b = mods.Add("b.xml");
    mods.RemoveItem("a.xml");
    EXPECT_EQ(mods.FindItemID(0), nullptr);
    EXPECT_EQ(mods.FindItemID(1), b);
    EXPECT_EQ(mods.Add("a.xml")->ID(), 2);
}

TEST_F(QZProjectFileCollectionTest, AddMatchedFileUsesTheMatchingEntryOrAddsOne)
{
    folders["topics/*.xml"] = {"a.xml"};
    TQZProjectFileItem* topics = AddEntry("topics/*.xml", qzpftTopic);
    // The new file falls under the existing wildcard entry, is added to its cached list, and has
    // its topic info cleared. A file that matches no entry gets its own entry with the given type
    // and build, and no topic info is cleared for it.
    EXPECT_EQ(files.AddMatchedFile("topics/new.xml", qzpftTopic, "WEB"), topics);
    EXPECT_TRUE(topics->CachedListContains("new.xml"));
    EXPECT_EQ(host.ClearedTopicInfo, QStringList{"topics/new.xml"});

    TQZProjectFileItem* picture = files.AddMatchedFile("logo.png", qzpftBaggage, "WEB");
    EXPECT_NE(picture, topics);
    EXPECT_EQ(picture->Href(), "logo.png");
    EXPECT_EQ(picture->FileType(), qzpftBaggage);
    EXPECT_EQ(picture->Build(), "WEB");
    EXPECT_EQ(host.ClearedTopicInfo.size(), 1);
}

TEST_F(QZProjectFileCollectionTest, AddFileWithPathCanCreateAFolderEntry)
{
    EXPECT_EQ(files.AddFileWithPath("top.xml", qzpftTopic, true, "ALL")->Href(), "*.xml");
    files.Clear();
    TQZProjectFileItem* topics = files.AddFileWithPath("chapter/one.xml", qzpftTopic, true, "PDF");
    EXPECT_EQ(topics->Href(), "chapter/*.xml");
    EXPECT_EQ(topics->Build(), "PDF");
    EXPECT_EQ(files.AddFileWithPath("chapter/two.xml", qzpftTopic, true, "X"), topics);
    TQZProjectFileItem* pictures = files.AddFileWithPath("img/a.png", qzpftBaggage, true, "ALL");
    EXPECT_EQ(pictures->Href(), "img/*.*");
    TQZProjectFileItem* single = files.AddFileWithPath("misc/a.xml", qzpftTopic, false, "X");
    EXPECT_EQ(single->Href(), "misc/a.xml");
    EXPECT_EQ(single->Build(), "ALL");
}

TEST_F(QZProjectFileCollectionTest, AddFileGivesANewEntryTheRequestedType)
{
    folders["topics/*.xml"] = {"a.xml"};
    TQZProjectFileItem* topics = AddEntry("topics/*.xml", qzpftTopic);
    // A file name listed in an existing entry's folder is found even under another path.
    EXPECT_EQ(files.AddFile("elsewhere/a.xml", qzpftTopic), topics);
    TQZProjectFileItem* picture = files.AddFile("pics/b.png", qzpftBaggage);
    EXPECT_EQ(picture->Href(), "pics/b.png");
    EXPECT_EQ(picture->FileType(), qzpftBaggage);
}

TEST_F(QZProjectFileCollectionTest, FilteredSearchesAndFullNames)
{
    folders["topics/*.xml"] = {"a.xml"};
    folders["pics/*.*"] = {"a.xml", "p.png"};
    AddEntry("pics/*.*", qzpftBaggage);
    AddEntry("topics/*.xml", qzpftTopic);
    // "a.xml" is listed under both entries, and the topic filter skips the baggage entry at index
    // 0. "q" matches the topic wildcard by pattern. A full name joins the entry's folder with the
    // file name, and an unknown name comes back unchanged.
    EXPECT_EQ(files.FindExistingFileIndex("a.xml", {qzpftTopic}), 1);
    EXPECT_EQ(files.FindExistingFileIndex("a.xml", AllProjectFileTypes()), 0);
    EXPECT_EQ(files.FindExistingNameIndex("a", {qzpftTopic}, true), 1);
    EXPECT_EQ(files.FindExistingName("z", AllProjectFileTypes(), true), nullptr);
    EXPECT_EQ(files.FindMatchingFileIndex("topics/z.xml", AllProjectFileTypes()), 1);
    EXPECT_EQ(files.FindMatchingNameIndex("q", {qzpftTopic}, true), 1);
    EXPECT_EQ(files.FindMatchingFile("other/z.xml", AllProjectFileTypes()), nullptr);
    EXPECT_EQ(files.GetFullFileNameOfFileName("p.png", AllProjectFileTypes()), "pics/p.png");
    EXPECT_EQ(files.GetFullFileNameOfFileName("unknown.gif", AllProjectFileTypes()), "unknown.gif");
}

TEST_F(QZProjectFileCollectionTest, SortFilesPutsTopicFoldersFirst)
{
    AddEntry("z.png", qzpftBaggage);
    AddEntry("b/single.xml", qzpftTopic);
    AddEntry("img/*.*", qzpftBaggage);
    AddEntry("topics/*.xml", qzpftTopic);
    AddEntry("a/Alone.xml", qzpftTopic);
    files.SortFiles();
    QStringList order;
    for (int i = 0; i < files.Count(); ++i)
        order << files.GetItem(i)->Href();
    // Topic wildcard folders come first, then single topic files, then baggage wildcards, then
    // single baggage files.
    EXPECT_EQ(order, QStringList({"topics/*.xml", "a/Alone.xml", "b/single.xml", "img/*.*", "z.png"}));
}

TEST_F(QZProjectFileCollectionTest, WritesEntriesAndLiveOverrides)
{
    TQZProjectFileItem* topics = AddEntry("topics/*.xml", qzpftTopic, "");
    topics->SetUsertag("tool data");
    topics->FileMods().Add("a.xml")->SetBuild("PDF");
    topics->FileMods().Add("b.xml")->SetBuild(kDeletedFileModBuild);
    topics->FileMods().Add("c.xml");
    AddEntry("logo.png", qzpftBaggage);

    // The mod marked with kDeletedFileModBuild is left out, a mod without a build writes no build
    // attribute, and the entry's empty build is still written; logo.png shows the default build
    // "ALL".
    EXPECT_EQ(Write().toStdString(), "<helpproject>\r\n"
                                     "  <project-files>\r\n"
                                     "    <file href=\"topics/*.xml\" build=\"\" filetype=\"topic\" "
                                     "usertag=\"tool data\">\r\n"
                                     "      <file-mod href=\"a.xml\" build=\"PDF\"/>\r\n"
                                     "      <file-mod href=\"c.xml\"/>\r\n"
                                     "    </file>\r\n"
                                     "    <file href=\"logo.png\" build=\"ALL\" filetype=\"baggage\"/>\r\n"
                                     "  </project-files>\r\n"
                                     "</helpproject>");
}

TEST_F(QZProjectFileCollectionTest, ReadsEntriesWithTheirDefaults)
{
    // A leading "./" or "\" is stripped from hrefs, and filetype matches regardless of case. An
    // unknown or missing filetype becomes baggage, and a missing build becomes "ALL" while an
    // empty one stays empty. A file element outside project-files is ignored.
    Read("<helpproject><project-files>"
         "<file href=\"./topics/*.xml\" filetype=\"TOPIC\" usertag=\"u\"><file-mod href=\"a.xml\" "
         "build=\"PDF\"/>"
         "<file-mod href=\"b.xml\"/></file>"
         "<file href=\"\\pics/a.png\" build=\"\"/>"
         "<file href=\"c.png\" filetype=\"other\"></file>"
         "</project-files><file href=\"outside.xml\"/></helpproject>");
    ASSERT_EQ(files.Count(), 3);
    TQZProjectFileItem* topics = files.GetItem(0);
    EXPECT_EQ(topics->Href(), "topics/*.xml");
    EXPECT_EQ(topics->FileType(), qzpftTopic);
    EXPECT_EQ(topics->Build(), "ALL");
    EXPECT_EQ(topics->Usertag(), "u");
    EXPECT_EQ(topics->GetBuildOfFileName("a.xml"), "PDF");
    EXPECT_EQ(topics->GetBuildOfFileName("b.xml"), "");
    EXPECT_FALSE(topics->FileMods().IsUpdating());
    // A fresh read leaves the entries unchanged and their mod collections out of update.
    EXPECT_FALSE(topics->Changed());
    TQZProjectFileItem* picture = files.GetItem(1);
    EXPECT_EQ(picture->Href(), "pics/a.png");
    EXPECT_EQ(picture->Build(), "");
    EXPECT_EQ(picture->FileType(), qzpftBaggage);
    EXPECT_FALSE(picture->FileMods().IsUpdating());
    EXPECT_EQ(files.GetItem(2)->FileType(), qzpftBaggage);

    const QString written = Write();
    EXPECT_TRUE(written.contains("<file href=\"pics/a.png\" build=\"\" filetype=\"baggage\"/>"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("filetype=\"topic\" usertag=\"u\">")) << written.toStdString();
}

TEST_F(QZProjectFileCollectionTest, RereadKeepsChangesMadeInMemory)
{
    const QString file =
        "<project-files>"
        "<file href=\"topics/*.xml\" filetype=\"topic\"><file-mod href=\"a.xml\" build=\"PDF\"/>"
        "<file-mod href=\"b.xml\" build=\"WEB\"/></file>"
        "<file href=\"gone.png\"/><file href=\"kept.png\"/>"
        "</project-files>";
    Read(file);
    // Clearing the flags after the first read makes the edits that follow the only in-memory
    // changes.
    files.ClearChangedFlags();
    TQZProjectFileItem* topics = files.GetItem(0);
    topics->FileMods().FindItem("a.xml")->SetBuild("MINE");
    files.GetItem(2)->SetBuild("CHANGED");
    files.Add("new.png");

    // In reread mode, b.xml and gone.png, which are absent from the file and unchanged, are
    // dropped. new.png, added in memory, is kept, and a.xml keeps its edited build MINE over the
    // file's PDF.
    Read("<project-files><file href=\"topics/*.xml\" filetype=\"topic\"><file-mod href=\"a.xml\" "
         "build=\"PDF\"/>"
         "</file><file href=\"kept.png\"/></project-files>",
         qzlmReread);

    EXPECT_EQ(topics->GetBuildOfFileName("a.xml"), "MINE");
    EXPECT_EQ(topics->FileMods().FindItem("b.xml"), nullptr);
    EXPECT_EQ(files.FindItem("gone.png"), nullptr);
    EXPECT_NE(files.FindItem("kept.png"), nullptr);
    EXPECT_NE(files.FindItem("new.png"), nullptr);
}
