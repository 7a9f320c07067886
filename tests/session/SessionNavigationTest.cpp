/*
 * Tests how editor commands are parsed and resolved to compare nodes, and how the session reads
 * and writes single entries. Commands are parsed by ParseEditorCommand and resolved by
 * CommandTarget; LastIndex builds a command back from a node. Further tests cover selection with
 * descendants, saving generic values per side, TOC captions taken from deleted items, and opening
 * files through a replaceable shell launcher.
 */
#include "SessionFixture.h"

#include "core/QZCaption.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClass.h"
#include "project/styles/QZStyleSet.h"
#include "session/EditorCommand.h"
#include "session/ExternalFile.h"

namespace {

// Walks the whole compare tree in First/Next order and returns the first node of that type whose
// ID equals AID with exact, case-sensitive comparison; nullptr when none does.
TCompareNode* FindNode(const TCompareTree& ATree, TNodeType AKind, const QString& AID)
{
    for (TCompareNode* node = ATree.First(); node; node = ATree.Next(node)) {
        if (node->Data.NodeType == AKind && node->Data.ID == AID)
            return node;
    }
    return nullptr;
}

} // namespace

TEST(ParseEditorCommand, PrefixesCompareWithLetterCaseAndArgumentsAreCutTo255)
{
    // A 300-character argument comes back cut to 255; a lower-case prefix or an unknown prefix
    // such as OPEN gives eckNone with an empty argument.
    const struct
    {
        QString command;
        TEditorCommandKind kind;
        QString argument;
    } cases[] = {
        {QStringLiteral("STATUSTEXT:") + QString(300, u'x'), eckStatusText, QString(255, u'x')},
        {QStringLiteral("TOC:1001"), eckTOC, QStringLiteral("1001")},
        {QStringLiteral("TOPICS:intro"), eckTopics, QStringLiteral("intro")},
        {QStringLiteral("BAGGAGE:logo.png"), eckBaggage, QStringLiteral("logo.png")},
        {QStringLiteral("CONFIG:Variables"), eckConfig, QStringLiteral("Variables")},
        {QStringLiteral("topics:intro"), eckNone, QString()},
        {QStringLiteral("OPEN:intro"), eckNone, QString()},
    };
    for (const auto& entry : cases) {
        const TEditorCommand command = ParseEditorCommand(entry.command);
        // Only the first 20 characters of the command are printed, keeping failure output short
        // for the long case.
        EXPECT_EQ(command.Kind, entry.kind) << entry.command.left(20).toStdString();
        EXPECT_EQ(command.Argument, entry.argument) << entry.command.left(20).toStdString();
    }
}

TEST_F(SessionFixture, ALastIndexLeadsBackToItsEntry)
{
    Open({QStringLiteral("manual_en"), QStringLiteral("manual_de")});
    // The topic is found by "INTRO" although its ID is lower case.
    TCompareNode* intro = Session.FindTopicFile(QStringLiteral("INTRO"), 1);
    ASSERT_NE(intro, nullptr);
    const QString lastIndex = Session.LastIndex(intro);
    // The index is the topics root's ID, a colon and the entry's ID; for a null node it is empty.
    EXPECT_EQ(lastIndex, Session.rootTopics->Data.ID + QStringLiteral(":intro"));
    EXPECT_EQ(Session.CommandTarget(ParseEditorCommand(lastIndex), 1), intro);
    EXPECT_EQ(Session.LastIndex(nullptr), QString());

    TCompareNode* variables =
        Session.CommandTarget(ParseEditorCommand(QStringLiteral("CONFIG:Variables")), 1);
    ASSERT_NE(variables, nullptr);
    EXPECT_EQ(variables->Data.NodeType, ntConfigSection);
    const TCompareNode* logo =
        Session.CommandTarget(ParseEditorCommand(QStringLiteral("BAGGAGE:LOGO.png")), 0);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Data.NodeType, ntBaggageFile);
    // Only items are searched, never a table of contents itself.
    const TCompareNode* tocFile = Session.rootTOC->FirstChild();
    ASSERT_NE(tocFile, nullptr);
    // A table of contents has an ID too, but FindTOCItem returns nullptr for it.
    EXPECT_EQ(Session.FindTOCItem(tocFile->Data.ID, 1), nullptr);
    const TCompareNode* item = Session.FindTOCItem(QStringLiteral("1001"), 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Data.NodeType, ntTocItem);
}

TEST_F(SessionFixture, SelectingWithChildrenTakesTheDescendantsAlong)
{
    Open({QStringLiteral("manual_en"), QStringLiteral("manual_de")});
    TCompareNode* variables = Node(Session.rootConfig, {QStringLiteral("Variables")});
    ASSERT_NE(variables, nullptr);
    // More than one child is required so that taking the descendants along makes a visible
    // difference.
    ASSERT_GT(variables->ChildCount(), 1);
    const auto selected = [variables](const TCompareNode& ANode) {
        return &ANode == variables;
    };

    // Without children only the selected node is returned, and expand stays unused.
    EXPECT_EQ(Session.GetSelectedNodes(selected, false, -1, nullptr), std::vector<TCompareNode*>{variables});
    std::vector<TCompareNode*> expand;
    const std::vector<TCompareNode*> nodes = Session.GetSelectedNodes(selected, true, -1, &expand);
    // With children the result is the node followed by its children, ending with its last child,
    // and the node is listed for expanding.
    ASSERT_EQ(int(nodes.size()), 1 + variables->ChildCount());
    EXPECT_EQ(nodes.back(), variables->LastChild());
    EXPECT_EQ(expand, std::vector<TCompareNode*>{variables});
}

TEST_F(SessionFixture, GenericValuesAreStoredInTheSidesProject)
{
    Open({QStringLiteral("manual_en"), QStringLiteral("manual_de")});
    TQZProjectDescriptor& project = Session.GetDAL(1)->Project();

    TCompareNode* variable = FindNode(Session.Tree(), ntVariableItem, QStringLiteral("PRODUCT"));
    ASSERT_NE(variable, nullptr);
    // Saving a variable writes its value into side 1's project and rebuilds the caption as NAME =
    // value; only side 1 is marked modified.
    Session.DoSaveGenericSide(variable, 1, {QStringLiteral("Hafen Notizen")});
    EXPECT_EQ(project.FindVariable(QStringLiteral("PRODUCT"))->Value(), QStringLiteral("Hafen Notizen"));
    EXPECT_EQ(variable->Data.Caption[1], QStringLiteral("PRODUCT = Hafen Notizen"));
    EXPECT_TRUE(variable->Data.Modified[1]);
    EXPECT_FALSE(variable->Data.Modified[0]);

    TCompareNode* build = FindNode(Session.Tree(), ntBuildItem, QStringLiteral("WEB"));
    ASSERT_NE(build, nullptr);
    Session.DoSaveGenericSide(build, 1, {QStringLiteral("Webhilfe")});
    // The WEB entry is replaced while the other custom build, MOBILE, stays in the list.
    EXPECT_TRUE(project.GetCustomBuilds().contains(QStringLiteral("WEB=Webhilfe")));
    EXPECT_TRUE(project.GetCustomBuilds().contains(QStringLiteral("MOBILE=Mobile App")));
    EXPECT_EQ(build->Data.Caption[1], QStringLiteral("WEB = Webhilfe"));

    TCompareNode* item = Session.FindTOCItem(QStringLiteral("1001"), 1);
    ASSERT_NE(item, nullptr);
    // For a TOC item the value becomes the reference's caption, and the node's file time and
    // Datastring follow the reference.
    Session.DoSaveGenericSide(item, 1, {QStringLiteral("Einstieg")});
    const TQZTopicRef* reference = item->Data.DataInfoAs<TQZTopicRef>(1);
    EXPECT_EQ(reference->Caption().Value(), QStringLiteral("Einstieg"));
    EXPECT_EQ(item->Data.FileTime[1], reference->Modified());
    EXPECT_EQ(item->Data.Datastring[1], QStringLiteral("Einstieg"));
}

TEST_F(SessionFixture, AStyleSavesItsScreenAndPrintSetsUnlessItIsReadOnly)
{
    Open({QStringLiteral("manual_en"), QStringLiteral("manual_de")});
    TCompareNode* node = FindNode(Session.Tree(), ntStyleItem, QStringLiteral("Normal"));
    ASSERT_NE(node, nullptr);
    TQZStyleClassItem* style = node->Data.DataInfoAs<TQZStyleClassItem>(1);
    const TQZStyleSetCSSType type = style->StyleSets(0)->CSSType();
    const int sets = style->StyleSetCount();

    // A single value updates the screen set only; no print set is created and the number of sets
    // stays the same.
    Session.DoSaveGenericSide(node, 1, {QStringLiteral("color:red;")});
    EXPECT_EQ(style->FindStyleSet(QStringLiteral("screen"), type, false)->Style(),
              QStringLiteral("color:red;"));
    EXPECT_EQ(style->FindStyleSet(QStringLiteral("print"), type, false), nullptr);
    EXPECT_EQ(style->StyleSetCount(), sets);

    // Once the style is read-only, neither value is stored: screen keeps red and still no print
    // set appears.
    style->SetReadOnly(true);
    Session.DoSaveGenericSide(node, 1, {QStringLiteral("color:blue;"), QStringLiteral("color:black;")});
    EXPECT_EQ(style->FindStyleSet(QStringLiteral("screen"), type, false)->Style(),
              QStringLiteral("color:red;"));
    EXPECT_EQ(style->FindStyleSet(QStringLiteral("print"), type, false), nullptr);
}

TEST_F(SessionFixture, ATocCaptionComesFromTheDeletedOnesFirst)
{
    Open({QStringLiteral("manual_en"), QStringLiteral("manual_de")});
    const TCompareNode* item = Session.FindTOCItem(QStringLiteral("1001"), 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Session.GetTOCCaption(QStringLiteral("1001"), 1), item->Data.Caption[1]);
    // The remembered captions are keyed by side and ID, as "1-1001", and take precedence over the
    // tree's caption.
    Session.TempDeletedTOCCaptions.SetValues(QStringLiteral("1-1001"), QStringLiteral("Gelöscht"));
    EXPECT_EQ(Session.GetTOCCaption(QStringLiteral("1001"), 1), QStringLiteral("Gelöscht"));
    // Side 0 has no remembered caption and still gets the tree's; an unknown ID gives an empty
    // string.
    EXPECT_EQ(Session.GetTOCCaption(QStringLiteral("1001"), 0), item->Data.Caption[0]);
    EXPECT_EQ(Session.GetTOCCaption(QStringLiteral("9999"), 1), QString());
}

TEST_F(SessionFixture, OpeningAMissingBaggageFileExternallyNamesItsFullPath)
{
    QStringList opened;
    // The launcher records the arguments of every launch and reports success, so no program is
    // started.
    platform::shell::setLauncher([&opened](const QString&, const QStringList& AArguments) {
        opened << AArguments;
        return true;
    });
    Open({QStringLiteral("manual_en"), QStringLiteral("manual_de")});
    const TCompareNode* logo =
        Session.CommandTarget(ParseEditorCommand(QStringLiteral("BAGGAGE:logo.png")), 0);
    ASSERT_NE(logo, nullptr);
    const QString file = ExternalFileName(logo->Data, 0, Session.GetDAL(0));
    EXPECT_TRUE(file.endsWith(QStringLiteral("logo.png"))) << file.toStdString();
    EXPECT_TRUE(OpenExternal(nullptr, file));
    EXPECT_EQ(opened.size(), 1);

    ASSERT_TRUE(platform::fs::removeFile(file));
    // After the file is removed, the open fails with a not-found message and the launcher is not
    // called a second time.
    EXPECT_FALSE(OpenExternal(nullptr, file));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("File \"%1\" not found!").arg(file)});
    EXPECT_EQ(opened.size(), 1);
    // The launcher is global and captures a local list, so it is reset before the list goes out of
    // scope.
    platform::shell::setLauncher({});
}
