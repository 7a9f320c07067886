/*
 * A gtest fixture that points the registry and the XML store's rescue copies into its own
 * temporary folder, registers the XML store, and records messages and questions through the global
 * hooks. TearDown clears the hooks and folders again, because they outlive the fixture. Open and
 * OpenGolden set the column count, open one project per side inside an updating phase, and compare
 * the tree once at the end. Node and AdminKey read from the opened session.
 */
#include "SessionFixture.h"

#include "core/QZHooks.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"

void SessionFixture::SetUp()
{
    // Asserting here aborts the test before any hook or folder is set.
    ASSERT_TRUE(Demo.IsValid());
    ASSERT_TRUE(FHome.isValid());
    platform::registry::setRegistryFolder(FHome.filePath(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(FHome.filePath(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    // The hooks capture this, so TearDown must clear them before the fixture is destroyed.
    QZShowMessageHook = [this](void*, int, const QString& AText) {
        Messages << AText;
    };
    QZAskQuestionHook = [this](void*, int, const QString&, const QStringList&, const QString& AText) {
        Questions << AText;
        // The answer is a number counting from 1, set by each test through QuestionAnswer before
        // the question is asked.
        return QuestionAnswer;
    };
}

void SessionFixture::TearDown()
{
    QZShowMessageHook = nullptr;
    QZAskQuestionHook = nullptr;
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(QString());
}

void SessionFixture::Open(const QStringList& AProjects)
{
    Session.SetColumnCount(int(AProjects.size()));
    // The opens happen with the session updating, and the tree is compared once by DoCompareTree
    // after all sides are open.
    Session.SetIsUpdating(true);
    for (int side = 0; side < AProjects.size(); ++side)
        Session.OpenProject(side, Project(AProjects[side]), false);
    Session.SetIsUpdating(false);
    Session.DoCompareTree(nullptr);
}

// Each path ID is matched exactly among the direct children of the previous match, taking the
// first match. If any step finds nothing, parent becomes null and every later step finds nothing
// too. An empty path returns nullptr.
TCompareNode* SessionFixture::Node(const TCompareNode* ARoot, const QStringList& APath) const
{
    TCompareNode* node = nullptr;
    const TCompareNode* parent = ARoot;
    for (const QString& id : APath) {
        node = nullptr;
        for (int index = 0; parent && index < parent->ChildCount() && !node; ++index) {
            if (parent->Child(index)->Data.ID == id)
                node = parent->Child(index);
        }
        parent = node;
    }
    return node;
}

QString SessionFixture::AdminKey(int ASide, const QString& AName) const
{
    // An empty default is returned when the key is absent.
    return Session.GetDAL(ASide)->Project().GetAdminKey(QStringLiteral("PROJECT"), AName, QString());
}

QString SessionFixture::GoldenTree(const QString& AName)
{
    // A missing golden file yields an empty string.
    return QString::fromUtf8(
        platform::fs::readFile(QStringLiteral(LINGROVE_TEST_DATA "/session/golden/") + AName)
            .value_or(QByteArray()));
}

const std::vector<SessionFixture::TGoldenSession>& SessionFixture::GoldenSessions()
{
    static const std::vector<TGoldenSession> sessions = {
        {{"manual_en", "manual_de"}, false, "en_de.tree.txt"},
        {{"manual_en", "manual_de"}, true, "en_de.content.tree.txt"},
        {{"manual_en_v1", "manual_en", "manual_de"}, false, "en_v1_en_de.tree.txt"},
    };
    return sessions;
}

bool SessionFixture::OpenGolden(TSessionModel& ASession, const TGoldenSession& AGolden) const
{
    ASession.SetColumnCount(int(AGolden.Projects.size()));
    ASession.SetIsUpdating(true);
    // Returns at the first project that does not open; the session is then still updating and not
    // compared.
    for (int side = 0; side < AGolden.Projects.size(); ++side)
        if (!ASession.OpenProject(side, Project(AGolden.Projects[side]), true))
            return false;
    ASession.SetIsUpdating(false);
    // The comparison mode is set before DoCompareTree so the tree is built by content.
    if (AGolden.ByContent)
        ASession.CompareBy(cfContent);
    ASession.DoCompareTree(nullptr);
    return true;
}
