/*
 * Exercises the topic info cache against a fake project host whose project files list one topic
 * folder with intro, done and gone. Entries are keyed by store and topic ID. They evaluate on the
 * first query by reading the table of contents and the topic XML, then answer from what they
 * stored until Clear or ClearVCSInfo. The bulk fill is compared fact by fact with single
 * evaluation over enough topics for several workers. Key parsing, removal and cloning are checked
 * as well.
 */
#include "tests/support/ProjectFilesFixture.h"

#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"

#include <tuple>

namespace {

// Builds a minimal topic file carrying the facts the cache reads: status, class, editor, modified
// attribute, title and one keyword. Title fills %1 and status fills %2, so each topic can differ.
QByteArray cachedTopicXml(const QString& title, const QString& status)
{
    return QString("<?xml version=\"1.0\"?><topic status=\"%2\" class=\"ref\" lasteditedby=\"ann\" "
                   "modified=\"2024-01-02\"><title>%1</title><keywords><keyword>k1</keyword></keywords>"
                   "<body/></topic>")
        .arg(title, status)
        .toUtf8();
}

class QZTopicInfoCacheTest : public ProjectFilesFixture
{
protected:
    QZTopicInfoCacheTest()
    {
        // The folder listing plus the file entry make the three topics project files; PutTopic
        // supplies their XML.
        folders["topics/*.xml"] = {"intro.xml", "done.xml", "gone.xml"};
        AddEntry("topics/*.xml", qzpftTopic);
        host.PutTopic("intro", cachedTopicXml("Intro from file", "Draft"));
        host.PutTopic("done", cachedTopicXml("Done", "complete"));
        // Marking gone as deleted lets a test check that a deleted file counts as not existing.
        host.PutTopic("gone", cachedTopicXml("Gone", "Draft"))->Status = qzfsDeleted;
    }

    // Adds a TOC child under root with the given href and caption; the empty name makes
    // NewTopicRef derive one from a generated ID.
    TQZTopicRef* AddNode(TQZTopicRef* root, const QString& href, const QString& caption)
    {
        TQZTopicRef* node = root->NewTopicRef(QByteArray(), nullptr);
        node->SetHRef(href);
        node->SetCaption(caption, true);
        return node;
    }

    // Owns the entries under test; each test adds to it with AddEntry or AddEvaluatedEntries.
    TQZTopicInfoCacheList cache;
};

} // namespace

TEST_F(QZTopicInfoCacheTest, EvaluatesFactsFromProjectFilesTocAndTopicFile)
{
    TQZTopicRef* node = AddNode(host.TableOfContents(), "Intro", "Intro caption");
    TQZTopicInfoCacheEntry* entry = cache.AddEntry("intro", &host);
    ASSERT_NE(entry, nullptr);

    // The first getter evaluates the entry, so Evaluated is true afterwards. The TOC href Intro
    // still matches ID intro despite its letter case.
    EXPECT_EQ(entry->GetTopicStatus(), "Draft");
    EXPECT_TRUE(entry->Evaluated());
    EXPECT_EQ(entry->GetTopicTitle(), "Intro from file");
    EXPECT_EQ(entry->GetTopicClass(), "ref");
    EXPECT_EQ(entry->GetLastEditedBy(), "ann");
    EXPECT_DOUBLE_EQ(entry->GetLastModified(), delphi::EncodeDate(2024, 1, 2));
    // File size is the byte length of the stored XML.
    EXPECT_EQ(entry->GetFileSize(), quint32(cachedTopicXml("Intro from file", "Draft").size()));
    // Keywords are held as id=keyword pairs.
    EXPECT_EQ(entry->Keywords().CommaText(), "intro=k1");
    EXPECT_TRUE(entry->GetTopicExists());
    EXPECT_TRUE(entry->IsInTOC());
    EXPECT_EQ(entry->TopicRef(), node);
    EXPECT_EQ(entry->ProjectFile(), files.GetItem(0));
    EXPECT_EQ(entry->GetTOCNames(), "Table of Contents");
}

// A status of complete reads as empty. Once evaluated, the entry ignores later changes to the
// file: status and title stay as first read.
TEST_F(QZTopicInfoCacheTest, CompleteStatusIsEmptyAndEvaluatedOnce)
{
    TQZTopicInfoCacheEntry* entry = cache.AddEntry("done", &host);
    EXPECT_EQ(entry->GetTopicStatus(), "");
    host.PutTopic("done", cachedTopicXml("Changed", "Draft"));
    EXPECT_EQ(entry->GetTopicStatus(), "");
    EXPECT_EQ(entry->GetTopicTitle(), "Done");
    EXPECT_FALSE(entry->IsInTOC());
}

TEST_F(QZTopicInfoCacheTest, ClearedEntryAnswersTheCaptionUntilTheTopicIsReadAgain)
{
    AddNode(host.TableOfContents(), "intro", "Intro caption");
    TQZTopicInfoCacheEntry* entry = cache.AddEntry("intro", &host);
    EXPECT_EQ(entry->GetTopicTitle(), "Intro from file");
    host.PutTopic("intro", cachedTopicXml("Renamed in file", "Review"));
    // Clear drops the evaluated facts. The title then falls back to the TOC caption without
    // evaluating. Asking for the status reads the file again and replaces the title too.
    entry->Clear();
    EXPECT_FALSE(entry->Evaluated());
    EXPECT_EQ(entry->GetTopicTitle(), "Intro caption");
    EXPECT_FALSE(entry->Evaluated());
    EXPECT_EQ(entry->GetTopicStatus(), "Review");
    EXPECT_EQ(entry->GetTopicTitle(), "Renamed in file");
    EXPECT_EQ(entry->GetTOCNames(), "Table of Contents");
}

TEST_F(QZTopicInfoCacheTest, TopicsInSeveralTablesOfContentsListEveryTitle)
{
    AddNode(host.TableOfContents(), "intro", "One");
    // The second TOC is titled Manual and holds intro inside a chapter. The third does not
    // reference intro, so only two names are listed, in TOC order and comma-separated.
    host.TOCList.push_back(host.CreateTOCEntry("", qzikTableOfContents));
    host.TOCList.back()->SetTitle("Manual");
    TQZTopicRef* chapter = AddNode(host.TOCList.back().get(), "", "Chapter");
    AddNode(chapter, "intro", "Two");
    host.TOCList.push_back(host.CreateTOCEntry("", qzikTableOfContents));
    AddNode(host.TOCList.back().get(), "other", "Other");

    TQZTopicInfoCacheEntry* entry = cache.AddEntry("intro", &host);
    entry->EvaluateTopic();
    EXPECT_EQ(entry->GetTOCNames(), "Table of Contents, Manual");
    // Objects holds the matching node for each TOC name; index 1 is the node captioned Two under
    // the chapter.
    EXPECT_EQ(entry->TOCNames().Objects(1), chapter->GetItem(0));
}

TEST_F(QZTopicInfoCacheTest, MissingAndDeletedTopicsDoNotExist)
{
    // A TOC node without a topic file still evaluates and answers its caption, but reports no
    // topic and an empty status.
    AddNode(host.TableOfContents(), "nowhere", "Only a caption");
    TQZTopicInfoCacheEntry* missing = cache.AddEntry("nowhere", &host);
    EXPECT_EQ(missing->GetTopicTitle(), "Only a caption");
    EXPECT_TRUE(missing->Evaluated());
    EXPECT_FALSE(missing->GetTopicExists());
    EXPECT_EQ(missing->GetTopicStatus(), "");

    TQZTopicInfoCacheEntry* gone = cache.AddEntry("gone", &host);
    gone->EvaluateTopic();
    EXPECT_FALSE(gone->GetTopicExists());
    EXPECT_EQ(gone->GetTopicTitle(), "");

    // An unreadable file still counts as existing, but its facts, such as the class, stay empty.
    host.Files[host.TopicIDToFileName("intro")]->Readable = false;
    TQZTopicInfoCacheEntry* unreadable = cache.AddEntry("intro", &host);
    unreadable->EvaluateTopic();
    EXPECT_TRUE(unreadable->GetTopicExists());
    EXPECT_EQ(unreadable->GetTopicClass(), "");
}

// Within one store, keys ignore letter case: INTRO for the same host is a duplicate, so AddEntry
// returns nullptr. The same ID under another host is a new entry. GetNamedItem takes the
// store::topic key form.
TEST_F(QZTopicInfoCacheTest, KeysCombineStoreAndTopic)
{
    FakeProjectHost other;
    other.Name = "other.qzxp";
    TQZTopicInfoCacheEntry* first = cache.AddEntry("intro", &host);
    EXPECT_EQ(cache.AddEntry("INTRO", &host), nullptr);
    TQZTopicInfoCacheEntry* second = cache.AddEntry("intro", &other);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(cache.FindEntry("Intro", &host), first);
    EXPECT_EQ(cache.GetNamedItem("other.qzxp::intro"), second);
    EXPECT_EQ(first->DALName(), "project.qzxp");

    // The store is named up to the first "::".
    for (const auto& [reference, store, topic] :
         {std::tuple{"a:b::c::d", "a:b", "c::d"}, std::tuple{"x:y:", "", "x:y:"},
          std::tuple{"::t", "", "t"}}) {
        // The key splits at the first ::. So a:b::c::d keeps c::d as topic, a single colon never
        // splits, and a leading :: gives an empty store.
        const TQZTopicInfoCacheEntry entry(reference);
        EXPECT_EQ(entry.DALName(), store) << reference;
        EXPECT_EQ(entry.TopicName(), topic) << reference;
    }
    // Without a host the store name comes from the reference; SetDAL replaces it with the host's
    // Name.
    TQZTopicInfoCacheEntry loose("child.qzxp::setup");
    EXPECT_EQ(loose.DALName(), "child.qzxp");
    EXPECT_EQ(loose.TopicName(), "setup");
    loose.SetDAL(&other);
    EXPECT_EQ(loose.DALName(), "other.qzxp");
    // Passing no host gives an empty store name even for a qualified reference.
    EXPECT_EQ(cache.AddEntry("child.qzxp::setup", nullptr)->DALName(), "");

    // Three entries exist here, and RemoveEntry and Delete(0) each take one.
    cache.RemoveEntry("intro", &other);
    EXPECT_EQ(cache.FindEntry("intro", &other), nullptr);
    cache.Delete(0);
    EXPECT_EQ(cache.Count(), 1);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(QZTopicInfoCacheTest, VersionControlStatesAreQueriedOnce)
{
    host.VCSSupported = true;
    host.SvnOnline = true;
    host.VCSStatuses["topics/intro.xml"] = {sfControlled, sfCheckedOutByCurrentUser};
    host.SvnStatuses["topics/intro.xml"] = svnStatusModified;
    // The counter reaches only 2 although GetVCSStatus runs twice and Svn and TFS are asked too,
    // so repeated calls reuse the stored state. ClearVCSInfo makes the next call query again.
    TQZTopicInfoCacheEntry* entry = cache.AddEntry("intro", &host);
    EXPECT_EQ(entry->GetVCSStatus(), (TQZSCCQueryStatus{sfControlled, sfCheckedOutByCurrentUser}));
    EXPECT_EQ(entry->GetVCSStatus(), (TQZSCCQueryStatus{sfControlled, sfCheckedOutByCurrentUser}));
    EXPECT_EQ(entry->GetSvnStatus(), svnStatusModified);
    EXPECT_TRUE(entry->GetTFSChangeType().IsEmpty());
    EXPECT_EQ(host.VCSQueries, 2);
    entry->ClearVCSInfo();
    entry->GetVCSStatus();
    EXPECT_EQ(host.VCSQueries, 3);

    // An entry without a host answers unversioned and an empty status without querying.
    TQZTopicInfoCacheEntry loose("x");
    EXPECT_EQ(loose.GetSvnStatus(), svnStatusUnversioned);
    EXPECT_TRUE(loose.GetVCSStatus().IsEmpty());
}

TEST_F(QZTopicInfoCacheTest, BulkFillMatchesSingleEvaluation)
{
    TQZTopicRef* node = AddNode(host.TableOfContents(), "intro", "One");
    // known is cached but not evaluated before the bulk fill. The fill keeps that entry, skips the
    // repeats KNOWN and INTRO, and adds only intro and done, for three entries.
    TQZTopicInfoCacheEntry* known = cache.AddEntry("known", &host);
    const auto added = cache.AddEvaluatedEntries({"intro", "KNOWN", "done", "INTRO"}, &host);
    ASSERT_EQ(cache.Count(), 3);
    EXPECT_EQ(cache.FindEntry("known", &host), known);
    TQZTopicInfoCacheEntry* entry = cache.FindEntry("intro", &host);
    // A repeated ID, in any letter case, answers the entry of its first occurrence.
    const std::vector<TQZTopicInfoCacheEntry*> byIndex = {entry, nullptr, cache.FindEntry("done", &host),
                                                          entry};
    // ByIndex has one slot per input ID; the already cached known gets nullptr there.
    EXPECT_EQ(added.ByIndex, byIndex);
    // ByFoldedID is keyed by case-folded ID.
    EXPECT_EQ(added.ByFoldedID.value("intro"), entry);
    EXPECT_TRUE(entry->Evaluated());
    EXPECT_EQ(entry->TopicRef(), node);
    EXPECT_EQ(entry->GetTOCNames(), "Table of Contents");
    EXPECT_EQ(entry->GetTopicTitle(), "Intro from file");
    EXPECT_FALSE(cache.FindEntry("done", &host)->IsInTOC());
}

// Enough topics for several scanning workers, with the cases that stay on the calling thread
// (an include, 16-bit text) and the ones that are never scanned.
TEST_F(QZTopicInfoCacheTest, BulkFillOfManyTopicsMatchesSingleEvaluation)
{
    // The four named IDs cover a TOC topic, a complete one, a deleted file and a missing file. The
    // 300 generated topics spread the work over several workers.
    QStringList ids = {"intro", "done", "gone", "nowhere"};
    for (int i = 0; i < 300; ++i) {
        const QString id = QString("t%1").arg(i);
        folders["topics/*.xml"] << id + ".xml";
        // Every third topic, starting at t0, has the status Complete.
        host.PutTopic(id, cachedTopicXml("Title " + id, i % 3 ? "Draft" : "Complete"));
        ids << id;
    }
    // t7 contains an include; its keyword inside the body is still expected among the keywords.
    host.PutTopic("t7", "<topic status=\"Draft\"><title>Seven</title><body><xi:include parse=\"xml\" "
                        "href=\"x.xml\"/><keyword>inner</keyword></body></topic>");
    const QString sixteenBit = QString::fromUtf8(cachedTopicXml("Eight", "Review"));
    // t8's file holds the UTF-16 code units of the XML, two bytes per character.
    host.PutTopic("t8", QByteArray(reinterpret_cast<const char*>(sixteenBit.utf16()), sixteenBit.size() * 2));
    host.Files[host.TopicIDToFileName("t9")]->Readable = false;
    AddNode(host.TableOfContents(), "t5", "Five");

    const TQZTopicInfoCacheList::TAddedEntries added = cache.AddEvaluatedEntries(ids, &host);
    // All IDs here are distinct, so there is one folded key per input.
    ASSERT_EQ(added.ByFoldedID.size(), ids.size());
    // A separate list evaluates each ID on its own, giving the reference result for every fact.
    TQZTopicInfoCacheList single;
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        TQZTopicInfoCacheEntry* bulk = cache.FindEntry(id, &host);
        ASSERT_EQ(added.ByFoldedID.value(id.toCaseFolded()), bulk);
        EXPECT_TRUE(bulk->Evaluated());
        TQZTopicInfoCacheEntry* one = single.AddEntry(id, &host);
        one->EvaluateTopic();
        EXPECT_EQ(bulk->GetTopicExists(), one->GetTopicExists());
        EXPECT_EQ(bulk->GetTopicTitle(), one->GetTopicTitle());
        EXPECT_EQ(bulk->GetTopicStatus(), one->GetTopicStatus());
        EXPECT_EQ(bulk->GetTopicClass(), one->GetTopicClass());
        EXPECT_EQ(bulk->GetLastEditedBy(), one->GetLastEditedBy());
        EXPECT_DOUBLE_EQ(bulk->GetLastModified(), one->GetLastModified());
        EXPECT_EQ(bulk->GetFileSize(), one->GetFileSize());
        EXPECT_EQ(bulk->Keywords().CommaText(), one->Keywords().CommaText());
        EXPECT_EQ(bulk->GetTOCNames(), one->GetTOCNames());
    }
    EXPECT_EQ(cache.FindEntry("t7", &host)->Keywords().CommaText(), "t7=inner");
    EXPECT_EQ(cache.FindEntry("t8", &host)->GetTopicStatus(), "Review");
    EXPECT_EQ(cache.FindEntry("t100", &host)->GetTopicTitle(), "Title t100");
}

TEST_F(QZTopicInfoCacheTest, ClonesCopyTheEvaluatedFacts)
{
    // The status query evaluates the entry before cloning, and Build is set so that copying the
    // field can be seen.
    TQZTopicInfoCacheEntry* entry = cache.AddEntry("intro", &host);
    entry->GetTopicStatus();
    entry->Build = "WEB";
    FakeProjectHost other;
    other.Name = "other.qzxp";
    TQZTopicInfoCacheList copies;
    TQZTopicInfoCacheEntry* clone = copies.AddClone(entry);
    ASSERT_NE(clone, nullptr);
    // Adding a clone of the same entry again returns nullptr.
    EXPECT_EQ(copies.AddClone(entry), nullptr);
    EXPECT_EQ(clone->GetTopicTitle(), "Intro from file");
    EXPECT_EQ(clone->Build, "WEB");
    EXPECT_TRUE(clone->Evaluated());
    // Keywords are not carried over: the clone has none although its source is evaluated.
    EXPECT_EQ(clone->Keywords().Count(), 0);
    // Stored under another store's key, the same entry adds a second item.
    copies.SetNamedItem("other.qzxp::intro", entry);
    EXPECT_EQ(copies.Count(), 2);
}
