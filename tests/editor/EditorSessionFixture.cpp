/*
 * Implements the shared editor fixture. PrepareHome points the registry, the XML store's rescue
 * copies and the message hook into the temporary home. OpenDemoProjects opens both demo projects
 * into a two-column session. TearDown clears both hooks and both folders so that nothing carries
 * over into the next test.
 */
#include "tests/editor/EditorSessionFixture.h"

#include "core/QZHooks.h"
#include "platform/registry/Registry.h"
#include "project/store/QZXmlDAL.h"

void EditorSessionFixture::PrepareHome()
{
    ASSERT_TRUE(Demo.IsValid());
    platform::registry::setRegistryFolder(Home.filePath(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(Home.filePath(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    // Each message shown is collected so that tests can check for it.
    QZShowMessageHook = [this](void*, int, const QString& AText) {
        Messages << AText;
    };
}

void EditorSessionFixture::OpenDemoProjects()
{
    Session.SetColumnCount(2);
    // Both projects are opened while the session is marked as updating, and updating is switched
    // off only after the second one.
    Session.SetIsUpdating(true);
    Session.OpenProject(0, Demo.ProjectFile(QStringLiteral("manual_en")), false);
    Session.OpenProject(1, Demo.ProjectFile(QStringLiteral("manual_de")), false);
    Session.SetIsUpdating(false);
}

void EditorSessionFixture::TearDown()
{
    QZShowMessageHook = nullptr;
    QZAskQuestionHook = nullptr;
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(QString());
}

TTreeData* EditorSessionFixture::NodeData(TNodeHandle ANode)
{
    TCompareNode* node = Session.Tree().Node(ANode);
    // A handle the tree does not know gives null.
    return node ? &node->Data : nullptr;
}
