#include "tests/editor/TopicSessionFixture.h"

#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QFocusEvent>

TopicSessionFixture::TopicSessionFixture() = default;

TopicSessionFixture::~TopicSessionFixture() = default;

void TopicSessionFixture::OpenSession()
{
    ASSERT_TRUE(Demo.IsValid());
    platform::registry::setRegistryFolder(Home.filePath(QStringLiteral("registry")));
    TQZXmlDAL::SetRescueCopyFolder(Home.filePath(QStringLiteral("rescue")));
    TQZXmlDAL::Register();
    QZShowMessageHook = [this](void*, int, const QString& AText) {
        Messages << AText;
    };
    Session.SetColumnCount(2);
    Session.SetIsUpdating(true);
    Session.OpenProject(0, Demo.ProjectFile(QStringLiteral("manual_en")), false);
    Session.OpenProject(1, Demo.ProjectFile(QStringLiteral("manual_de")), false);
    Session.SetIsUpdating(false);
    Editor = std::make_unique<TFrmTopicEditor>(nullptr, 2);
    Editor->resize(900, 500);
    Editor->Init({Session.GetDAL(0), Session.GetDAL(1), nullptr}, this);
    const TCompareTree& tree = Session.Tree();
    for (TCompareNode* node = tree.First(); node && !Intro; node = tree.Next(node)) {
        if (node->Data.NodeType == ntTopicFile &&
            node->Data.InternalFilename[1].contains(QStringLiteral("intro")))
            Intro = node;
    }
    ASSERT_NE(Intro, nullptr);
}

void TopicSessionFixture::TearDown()
{
    OtherStore.reset();
    Editor.reset();
    QZShowMessageHook = nullptr;
    QZAskQuestionHook = nullptr;
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(QString());
}

TTreeData* TopicSessionFixture::NodeData(TNodeHandle ANode)
{
    TCompareNode* node = Session.Tree().Node(ANode);
    return node ? &node->Data : nullptr;
}

void TopicSessionFixture::Enter(TQZRichView& AView)
{
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&AView, &focus);
}

IQZFile* TopicSessionFixture::OtherStoresIntro()
{
    OtherStore = Session.InternalOpenProject(Demo.ProjectFile(QStringLiteral("manual_de")), false);
    IQZFile* file = nullptr;
    if (OtherStore)
        OtherStore->FileGet(OtherStore->Project().TopicIDToFileName(QStringLiteral("intro")), file);
    return file;
}
