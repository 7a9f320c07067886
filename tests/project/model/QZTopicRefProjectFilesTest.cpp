/*
 * Checks how a table of contents is filled with the topics of the project file entries, and where
 * a node's last modify date comes from. The fixture prepares topic files for every entry, and
 * Added reads back every node after intro as href=build so that fill results compare as string
 * lists.
 */
#include "tests/support/ProjectFilesFixture.h"

#include "core/delphi/DateTime.h"
#include "project/model/QZTopicRef.h"

namespace {

QByteArray topicXml(const QString& title, const QString& modified)
{
    return QString("<?xml version=\"1.0\"?><topic modified=\"%2\"><title>%1</title><body/></topic>")
        .arg(title, modified)
        .toUtf8();
}

// Topics intro, setup and faq (override "PDF") in a folder entry of build "ALL",
// notes in a single-file entry of build "CHM"; the TOC references intro.
class TopicRefProjectFilesTest : public ProjectFilesFixture
{
protected:
    TopicRefProjectFilesTest()
    {
        folders["topics/*.xml"] = {"intro.xml", "setup.xml", "faq.xml"};
        AddEntry("topics/*.xml", qzpftTopic)->FileMods().Add("faq.xml")->SetBuild("PDF");
        AddEntry("topics/notes.xml", qzpftTopic, "CHM");
        for (const char* topic : {"intro", "setup", "faq", "notes"})
            host.PutTopic(topic, topicXml(QString("Title of %1").arg(topic), "2024-01-02"));
        intro = root().NewTopicRef(QByteArray(), nullptr);
        intro->SetHRef("INTRO");
        // Clears the change flags set by adding intro, so a test sees only what the fill records.
        root().ClearUserChanges(false);
    }

    TQZTopicRef& root() { return *host.TableOfContents(); }
    QStringList Added() const
    {
        QStringList entries;
        // Starts at 1 to skip the intro node.
        for (int index = 1; index < host.TableOfContents()->Count(); ++index) {
            const TQZTopicRef* node = host.TableOfContents()->GetItem(index);
            entries << node->HRef() + "=" + node->Build();
        }
        return entries;
    }

    TQZTopicRef* intro = nullptr;
};

} // namespace

TEST_F(TopicRefProjectFilesTest, FillAddsEveryUnreferencedTopicOnce)
{
    // Unreferenced topics are appended with their title as caption and a generated ID as name.
    // Unfiltered, every node gets build ALL, including faq and notes. A second fill adds nothing
    // and keeps four children.
    root().FillWithProjectFiles(host);
    EXPECT_EQ(Added(), QStringList({"setup=ALL", "faq=ALL", "notes=ALL"}));
    const TQZTopicRef* setup = root().GetItem(1);
    EXPECT_EQ(setup->Caption().Value(), "Title of setup");
    EXPECT_NE(setup->ID(), 0);
    EXPECT_EQ(setup->Name(), QByteArray::number(setup->ID()));
    EXPECT_TRUE(root().TempChanges().Contains(qzctChildAdded));

    root().FillWithProjectFiles(host);
    EXPECT_EQ(root().Count(), 4);
}

// A filter keeps only topics whose build passes and gives each node its file's build. ALL passes
// PDF and CHM,HTML but not NONE, and * passes every build.
TEST_F(TopicRefProjectFilesTest, FilteredFillTakesTheBuildOfEachPassingTopic)
{
    const struct
    {
        const char* filter;
        QStringList added;
    } cases[] = {
        {"PDF", {"setup=ALL", "faq=PDF"}},
        {"NONE", {}},
        {"CHM,HTML", {"setup=ALL", "notes=CHM"}},
        {"*", {"setup=ALL", "faq=PDF", "notes=CHM"}},
    };
    for (const auto& c : cases) {
        // Removes the previous case's nodes so each filter starts from intro alone.
        while (root().Count() > 1)
            root().Delete(1);
        root().FillWithProjectFilesFiltered(host, c.filter);
        EXPECT_EQ(Added(), c.added) << c.filter;
    }
    EXPECT_EQ(root().GetItem(3)->Caption().Value(), "Title of notes");
}

TEST_F(TopicRefProjectFilesTest, LastModifyDateComesFromTheTopicCache)
{
    // The date is read from the topic cache, so a changed file shows only after
    // GetTopicInfoByTopicID with true reloads it. A node without href and a node outside any
    // project answer 0.
    EXPECT_DOUBLE_EQ(intro->GetLastModifyDate(), delphi::EncodeDate(2024, 1, 2));
    host.PutTopic("intro", topicXml("Changed", "2025-05-05"));
    EXPECT_DOUBLE_EQ(intro->GetLastModifyDate(), delphi::EncodeDate(2024, 1, 2));
    host.GetTopicInfoByTopicID("intro", true);
    EXPECT_DOUBLE_EQ(intro->GetLastModifyDate(), delphi::EncodeDate(2025, 5, 5));

    EXPECT_EQ(root().NewTopicRef(QByteArray(), nullptr)->GetLastModifyDate(), 0);
    TQZTopicRef detached(QByteArray("x"));
    detached.SetHRef("intro");
    EXPECT_EQ(detached.GetLastModifyDate(), 0);
}
