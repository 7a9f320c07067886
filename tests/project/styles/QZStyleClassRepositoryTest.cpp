/*
 * Tests how a collection of style classes is bound to a repository collection: updating from it,
 * finding classes that have disappeared from it, carrying out per-class actions, pruning unused
 * classes and creating the built-in defaults. Each class has a repository mode, normal, repository
 * or overwritten, and an unforced update replaces the content of normal-mode classes but keeps
 * that of overwritten ones. Two helpers build a class with one screen paragraph style set and read
 * that text back, so each test can tell whose content a class holds after an operation.
 */
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/xml/QZXMLSource.h"

#include <gtest/gtest.h>

namespace {

// Adds a class, sets its repository mode and gives it a screen paragraph style set holding
// paraText. It returns the item so callers can adjust its import options.
TQZStyleClassItem* AddClass(TQZStyleClassCollection& collection, const char* name,
                            TQZRepositoryStyleClassItemMode mode, const char* paraText)
{
    TQZStyleClassItem* item = collection.Add(QString::fromLatin1(name));
    item->SetRepositoryMode(mode);
    item->AddStyleSet(QStringLiteral("screen"), QString::fromLatin1(paraText), cstPara);
    return item;
}

// Returns the screen paragraph style text of the named class, or an empty string when the class or
// that set does not exist.
QString ParaText(const TQZStyleClassCollection& collection, const char* name)
{
    TQZStyleClassItem* item = collection.FindItem(QString::fromLatin1(name));
    const TQZStyleSetItem* set =
        item ? item->FindStyleSet(QStringLiteral("screen"), cstPara, false) : nullptr;
    return set ? set->Style() : QString();
}

} // namespace

TEST(StyleClassRepository, UpdateStylesKeepsOverwrittenClassesUnlessForced)
{
    TQZStyleClassCollection repository;
    AddClass(repository, "Normal", qzscmNormal, "repo-normal");
    AddClass(repository, "Heading1", qzscmNormal, "repo-heading");
    AddClass(repository, "New", qzscmNormal, "repo-new");
    TQZStyleClassCollection project;
    // The project spells normal in lower case, and the update still pairs it with the repository's
    // Normal.
    AddClass(project, "normal", qzscmNormal, "own-normal");
    AddClass(project, "Heading1", qzscmOverwritten, "own-heading");

    // Without forcing, normal-mode classes take the repository content and become qzscmRepository,
    // overwritten ones keep their own text and mode, and classes found only in the repository are
    // added in repository mode.
    project.UpdateStyles(repository, false);
    EXPECT_EQ(ParaText(project, "Normal"), QStringLiteral("repo-normal"));
    EXPECT_EQ(project.FindItem(QStringLiteral("Normal"))->RepositoryMode(), qzscmRepository);
    EXPECT_EQ(ParaText(project, "Heading1"), QStringLiteral("own-heading"));
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading1"))->RepositoryMode(), qzscmOverwritten);
    EXPECT_EQ(project.FindItem(QStringLiteral("New"))->RepositoryMode(), qzscmRepository);

    // Forcing replaces even the overwritten class and binds it to the repository again.
    project.UpdateStyles(repository, true);
    EXPECT_EQ(ParaText(project, "Heading1"), QStringLiteral("repo-heading"));
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading1"))->RepositoryMode(), qzscmRepository);

    // Unbinding turns repository-bound classes back to qzscmNormal.
    project.UnbindStyles();
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading1"))->RepositoryMode(), qzscmNormal);
}

TEST(StyleClassRepository, CheckRemovedStylesListsClassesGoneFromTheRepository)
{
    TQZStyleClassCollection repository;
    AddClass(repository, "Kept", qzscmNormal, "");
    TQZStyleClassCollection project;
    AddClass(project, "Kept", qzscmRepository, "");
    AddClass(project, "Gone", qzscmOverwritten, "");
    AddClass(project, "Own", qzscmNormal, "");
    delphi::TStringList list;
    list.Add(QStringLiteral("old"));

    // Bound classes, in repository or overwritten mode, that are missing from the repository are
    // listed as name=remove, and the list is cleared first. Own, in normal mode, is not listed,
    // and the result is true because something was listed.
    EXPECT_TRUE(project.CheckRemovedStyles(&repository, &list, true));
    EXPECT_EQ(list.Text(), QStringLiteral("Gone=remove\r\n"));
    // Without a repository or list, the call still reports true for a project that has bound
    // classes.
    EXPECT_TRUE(project.CheckRemovedStyles(nullptr, nullptr, false));
    TQZStyleClassCollection plain;
    AddClass(plain, "Own", qzscmNormal, "");
    // A project whose only class is in normal mode reports false.
    EXPECT_FALSE(plain.CheckRemovedStyles(&repository, &list, false));
}

TEST(StyleClassRepository, PerformActionsRemovesOrReleasesClasses)
{
    TQZStyleClassCollection project;
    AddClass(project, "Heading1", qzscmRepository, "");
    AddClass(project, "Heading2", qzscmRepository, "");
    AddClass(project, "Heading3", qzscmRepository, "");
    delphi::TStringList actions;
    // Each action is name=code: 0 releases the class to qzscmNormal, 1 removes it, and unknown
    // names are skipped.
    actions.Add(QStringLiteral("Heading2=0"));
    actions.Add(QStringLiteral("Missing=1"));
    // No class was removed, so the result is cmNone.
    EXPECT_EQ(project.PerformActions(actions, false), TQZStyleClassCollection::cmNone);
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading2"))->RepositoryMode(), qzscmNormal);
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading3"))->RepositoryMode(), qzscmRepository);

    actions.Clear();
    actions.Add(QStringLiteral("Heading1=1"));
    // Removing a class yields cmRemoved. With the flag true, Heading3, which no action names, is
    // also released to qzscmNormal.
    EXPECT_EQ(project.PerformActions(actions, true), TQZStyleClassCollection::cmRemoved);
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading1")), nullptr);
    EXPECT_EQ(project.FindItem(QStringLiteral("Heading3"))->RepositoryMode(), qzscmNormal);
}

TEST(StyleClassRepository, RemoveUnusedStylesSparesUsedAndLockedClasses)
{
    TQZStyleClassCollection project;
    // Three classes clear their import options, while Locked keeps the options it was created
    // with.
    AddClass(project, "NoTemplate", qzscmNormal, "")->SetImportOptions({});
    AddClass(project, "Unused", qzscmNormal, "")->SetImportOptions({});
    AddClass(project, "Locked", qzscmNormal, "");
    AddClass(project, "Used", qzscmNormal, "")->SetImportOptions({});
    // GetStyleTemplate creates a template; NoTemplate never gets one, and only Used is marked as
    // in use.
    project.FindItem(QStringLiteral("Unused"))->GetStyleTemplate();
    project.FindItem(QStringLiteral("Locked"))->GetStyleTemplate();
    project.FindItem(QStringLiteral("Used"))->GetStyleTemplate()->SetTempUsed(true);

    // Only Unused goes, as a class with a template, no use mark and cleared options; NoTemplate,
    // Locked and Used stay, in their original order.
    project.RemoveUnusedStyles();
    delphi::TStringList names;
    project.GetStyleNames(names);
    EXPECT_EQ(names.CommaText(), QStringLiteral("NoTemplate,Locked,Used"));

    TQZXMLSource source(QStringLiteral("project"), QString(), QString());
    project.SetXMLSource(&source);
    for (int index = 0; index < project.Count(); ++index)
        project.GetItem(index)->SetXMLSource(&source);
    // The source's modified flag is reset before unlocking, so the check shows that
    // SetLocked(false) does not mark the source modified.
    source.RestoreModifiedState(false);
    project.SetLocked(false);
    EXPECT_FALSE(source.Modified());
    EXPECT_FALSE(project.FindItem(QStringLiteral("Locked"))->ImportOptions().Contains(qzioStyleLocked));
    // Locking adds qzioStyleLocked to the classes, including Used, whose options were cleared
    // earlier.
    project.SetLocked(true);
    EXPECT_TRUE(project.FindItem(QStringLiteral("Used"))->ImportOptions().Contains(qzioStyleLocked));
}

TEST(StyleClassDefaults, CreateDefaultStylesAddsOnlyMissingClasses)
{
    TQZStyleClassCollection styles;
    TQZStyleClassCollection tables;
    TQZStyleClassCollection pictures;
    AddClass(styles, "Heading1", qzscmNormal, "mine");
    // Missing default classes are appended after the existing ones, and tables and pictures each
    // receive a Default class flagged as a table or image style.
    styles.CreateDefaultStyles(&tables, &pictures);

    delphi::TStringList names;
    styles.GetStyleNames(names);
    // CommaText quotes the names that contain spaces.
    EXPECT_EQ(names.CommaText(),
              QStringLiteral("Heading1,Normal,\"Image Caption\",Comment,Notes,\"Code Example\""));
    EXPECT_EQ(ParaText(styles, "Heading1"), QStringLiteral("mine"));
    TQZStyleClassItem* normal = styles.FindItem(QStringLiteral("Normal"));
    // Normal gets only a screen text set and no print set.
    EXPECT_EQ(normal->FindStyleSet(QStringLiteral("screen"), cstText, false)->Style(),
              QStringLiteral("font-family:Arial; font-size:10pt; "));
    EXPECT_EQ(normal->FindStyleSet(QStringLiteral("print"), cstText, false), nullptr);
    TQZStyleClassItem* caption = styles.FindItem(QStringLiteral("Image Caption"));
    EXPECT_EQ(caption->ParentClass(), QStringLiteral("Normal"));
    EXPECT_EQ(caption->FindStyleSet(QStringLiteral("screen"), cstText, false)->Style(),
              QStringLiteral("font-size:8pt; font-weight:bold; "));
    // Notes is created with no style sets at all.
    EXPECT_EQ(styles.FindItem(QStringLiteral("Notes"))->GetStyleSetCount(), 0);
    EXPECT_TRUE(tables.FindItem(QStringLiteral("Default"))->IsTableStyle());
    EXPECT_TRUE(pictures.FindItem(QStringLiteral("Default"))->IsImageStyle());
}

TEST(StyleClassDefaults, CreateStyleTemplateKeepsOnlyTheParent)
{
    TQZStyleClassCollection styles;
    AddClass(styles, "Quote", qzscmNormal, "text-align:center;");
    // The name is matched to Quote regardless of case, and the call sets the parent and removes
    // the class's existing style sets.
    styles.CreateStyleTemplate(QStringLiteral("quote"), QStringLiteral("Normal"));
    TQZStyleClassItem* item = styles.FindItem(QStringLiteral("Quote"));
    EXPECT_EQ(item->ParentClass(), QStringLiteral("Normal"));
    EXPECT_EQ(item->GetStyleSetCount(), 0);
}
