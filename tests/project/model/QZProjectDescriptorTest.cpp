/*
 * Unit checks for a single project descriptor. They cover what construction binds to a store, the
 * mutually exclusive skin and repository flags, the nesting update bracket, clearing, change
 * tracking of help contexts, search path expansion, status colours, bookmarks, preparing a loaded
 * project and breaking circular style parents. Most tests build a descriptor without a store;
 * those that need a project name or a read-only store pass an InMemoryStore.
 */
#include "tests/support/InMemoryStore.h"

#include "core/QZHooks.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleValues.h"

#include <gtest/gtest.h>

TEST(QZProjectDescriptor, ANewDescriptorHoldsOneTableOfContentsInEachListAndBindsTheStore)
{
    InMemoryStore store{InMemoryStore::Reading, InMemoryStore::kProjectFile};
    TQZProjectDescriptor project(&store);

    ASSERT_EQ(project.TOCList().size(), 1u);
    ASSERT_EQ(project.CopyOfTOCList().size(), 1u);
    EXPECT_EQ(project.TableOfContents()->Project(), &project);
    EXPECT_EQ(project.TableOfContents()->XMLSource(), project.MainXMLSource());
    EXPECT_EQ(project.ProjectFiles().DAL(), &project);
    EXPECT_EQ(project.Version(), QStringLiteral("2.2"));
    EXPECT_EQ(project.ProjectName(), store.ProjectName());
    // The test store counts hub bindings, and construction binds two of them.
    EXPECT_EQ(store.BoundHubs, 2);
}

TEST(QZProjectDescriptor, SkinAndRepositoryExcludeEachOther)
{
    TQZProjectDescriptor project;
    // Setting skin after repository clears repository, and setting repository again clears skin;
    // changing a flag also marks the main source modified.
    project.SetIsRepository(true);
    project.SetIsSkin(true);
    EXPECT_TRUE(project.IsSkin());
    EXPECT_FALSE(project.IsRepository());
    EXPECT_TRUE(project.MainXMLSource()->Modified());

    project.SetIsRepository(true);
    EXPECT_FALSE(project.IsSkin());
}

TEST(QZProjectDescriptor, TheUpdateBracketNestsAndNeverGoesBelowZero)
{
    TQZProjectDescriptor project;
    // Two begins need two ends, and the third EndUpdate shows that the count stops at zero instead
    // of going negative; the file collection follows the project's update state.
    project.BeginUpdate();
    project.BeginUpdate();
    project.EndUpdate();
    EXPECT_TRUE(project.IsUpdating());
    EXPECT_TRUE(project.ProjectFiles().IsUpdating());
    project.EndUpdate();
    project.EndUpdate();
    EXPECT_FALSE(project.IsUpdating());
}

TEST(QZProjectDescriptor, ClearKeepsTheMainTableOfContentsButEmptiesIt)
{
    TQZProjectDescriptor project;
    // Puts one node in the main table, one extra table and one file entry in place, so Clear must
    // drop the extra table, empty the main one and remove the file.
    project.TableOfContents()->NewTopicRef("1", project.MainXMLSource());
    project.AddTOCEntry(project.CreateTOCEntry(QStringLiteral("second"), qzikTableOfContents), qzlmDefault);
    project.ProjectFiles().Add(QStringLiteral("topics/*.xml"));

    project.Clear();

    ASSERT_EQ(project.TOCList().size(), 1u);
    EXPECT_EQ(project.TableOfContents()->Count(), 0);
    EXPECT_EQ(project.ProjectFiles().Count(), 0);
}

TEST(QZProjectDescriptor, UserChangesToHelpContextsMarkTheConfigButARereadDoesNot)
{
    TQZProjectDescriptor project;
    // While the main source carries the reread state, additions to HelpContexts count as read from
    // file and leave the changed flag unset.
    project.MainXMLSource()->SetStates(TQZXMLSourceStates{qzxsRereadProject});
    project.HelpContexts().Add(QStringLiteral("read"));
    EXPECT_FALSE(project.HelpContextsChanged());

    project.MainXMLSource()->SetStates({});
    project.HelpContexts().Add(QStringLiteral("edited"));
    EXPECT_TRUE(project.HelpContextsChanged());
    EXPECT_TRUE(project.ConfigXMLSource()->Modified());

    project.ClearChangedFlags();
    EXPECT_FALSE(project.HelpContextsChanged());
}

TEST(QZProjectDescriptor, TheSearchPathIsExpandedToFolders)
{
    TQZProjectDescriptor project;
    project.SetHelpName(QStringLiteral("/work/p/project.qzxp"));
    // Entries are split at ";". An entry without a trailing separator is taken as a file path, so
    // "pics" expands to its folder "/work/p/". "img/" becomes "/work/p/img/", and the absolute
    // "/abs/x/" stays as it is.
    project.Properties()
        .Add(QStringLiteral("project.searchpath"))
        ->SetValue(QStringLiteral(".\\;img/;pics;/abs/x/"));

    project.PrepareSearchPath();

    ASSERT_EQ(project.SearchPath().Count(), 4);
    EXPECT_EQ(project.SearchPath().Strings(1), QStringLiteral("/work/p/img/"));
    EXPECT_EQ(project.SearchPath().Strings(2), QStringLiteral("/work/p/"));
    EXPECT_EQ(project.SearchPath().Strings(3), QStringLiteral("/abs/x/"));
}

TEST(QZProjectDescriptor, TopicStatusColoursOfTheProjectWinOverTheFixedOnes)
{
    TQZProjectDescriptor project;
    // Status names match regardless of case. The project's value replaces the fixed colour of the
    // same status instead of adding an entry, which keeps the count at three. An unknown status
    // gives kNoColor.
    project.Properties()
        .Add(QStringLiteral("project.topicstatus.needs review"))
        ->SetValue(QStringLiteral("#010203"));

    project.PrepareStatusList();

    EXPECT_EQ(project.GetColorFromStatus(QStringLiteral("Needs Review")),
              StrToCSSColor(QStringLiteral("#010203")));
    EXPECT_EQ(project.GetColorFromStatus(QStringLiteral("out of date")),
              StrToCSSColor(QStringLiteral("#FEC79E")));
    EXPECT_EQ(project.GetColorFromStatus(QStringLiteral("unknown")), TQZProjectDescriptor::kNoColor);
    EXPECT_EQ(project.TopicStatus().Count(), 3);
}

TEST(QZProjectDescriptor, BookmarksAreListedAsNameValueLines)
{
    TQZProjectDescriptor project;
    // Each property under project.bookmarks becomes a "name=value" line named by the part after
    // the prefix.
    project.Properties().Add(QStringLiteral("project.bookmarks.first"))->SetValue(QStringLiteral("topic1"));
    project.Properties().Add(QStringLiteral("project.bookmarks.second"))->SetValue(QStringLiteral("topic2"));

    project.PrepareInternalLists(false);

    EXPECT_EQ(project.Bookmarks().Count(), 2);
    EXPECT_EQ(project.Bookmarks().Strings(0), QStringLiteral("first=topic1"));
}

TEST(QZProjectDescriptor, PreparingALoadedProjectAddsDefaultStylesWithoutMarkingItModified)
{
    InMemoryStore store{InMemoryStore::Reading, InMemoryStore::kProjectFile};
    // A store that cannot write makes the main source read-only.
    store.CanWrite = false;
    TQZProjectDescriptor project(&store);
    project.MainXMLSource()->ClearModifiedState();

    // Preparation adds default styles here but must not mark the source modified.
    project.PrepareInternalStructure(false);

    EXPECT_TRUE(project.MainXMLSource()->ReadOnly());
    EXPECT_GT(project.Styles().Count(), 0);
    EXPECT_FALSE(project.MainXMLSource()->Modified());
    EXPECT_EQ(project.TopicStatus().Count(), 3);
}

TEST(QZProjectDescriptor, ACircularStyleParentageIsBrokenAndReported)
{
    QStringList messages;
    // Collects each logged message with its kind, so the single report can be compared as one
    // string.
    QZLogMessageHook = [&](void*, int kind, const QString& text, quint8, quint8) {
        messages << QString::number(kind) + QLatin1Char(' ') + text;
    };
    TQZProjectDescriptor project;
    project.Styles().Add(QStringLiteral("A"))->SetParentClass(QStringLiteral("B"));
    project.Styles().Add(QStringLiteral("B"))->SetParentClass(QStringLiteral("A"));
    TQZRVStyleTemplate* a = project.Styles().FindItem(QStringLiteral("A"))->StyleTemplate();
    TQZRVStyleTemplate* b = project.Styles().FindItem(QStringLiteral("B"))->StyleTemplate();
    // The templates are linked both ways so the check meets a real cycle; it cuts A's link and
    // parent class and keeps B's.
    a->SetParent(b);
    b->SetParent(a);

    project.InternalCheckStyleParentage();
    QZLogMessageHook = nullptr;

    EXPECT_EQ(messages, QStringList({"2000 Circular reference to style \"B\" in \"A\" is not allowed."}));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(project.Styles().FindItem(QStringLiteral("A"))->ParentClass().isEmpty());
    EXPECT_EQ(b->Parent(), a);
}
