/*
 * Builds a topic editor over the two demo projects opened in the session and finds the topic file
 * whose second-side name contains "intro". Tear-down releases the extra store and the editor
 * before the base session goes.
 */
#include "tests/editor/TopicSessionFixture.h"

#include "core/QZFileInterfaces.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QFocusEvent>

TopicSessionFixture::TopicSessionFixture() = default;

TopicSessionFixture::~TopicSessionFixture() = default;

void TopicSessionFixture::OpenSession()
{
    PrepareHome();
    OpenDemoProjects();
    Editor = std::make_unique<TFrmTopicEditor>(nullptr, 2);
    Editor->resize(900, 500);
    // The editor works on the session's first two stores with the third left null, and it gets
    // this fixture as its second argument.
    Editor->Init({Session.GetDAL(0), Session.GetDAL(1), nullptr}, this);
    const TCompareTree& tree = Session.Tree();
    // The loop stops at the first match because its condition also checks Intro.
    for (TCompareNode* node = tree.First(); node && !Intro; node = tree.Next(node)) {
        if (node->Data.NodeType == ntTopicFile &&
            node->Data.InternalFilename[1].contains(QStringLiteral("intro")))
            Intro = node;
    }
    ASSERT_NE(Intro, nullptr);
}

void TopicSessionFixture::TearDown()
{
    // Both are released before the base fixture tears the session down, because the editor was
    // given the session's stores.
    OtherStore.reset();
    Editor.reset();
    EditorSessionFixture::TearDown();
}

void TopicSessionFixture::Enter(TQZRichView& AView)
{
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&AView, &focus);
}

IQZFile* TopicSessionFixture::OtherStoresIntro()
{
    // A second call replaces the earlier store, so a file returned before belongs to a store that
    // is no longer held.
    OtherStore = Session.InternalOpenProject(Demo.ProjectFile(QStringLiteral("manual_de")), false);
    IQZFile* file = nullptr;
    if (OtherStore)
        OtherStore->FileGet(OtherStore->Project().TopicIDToFileName(QStringLiteral("intro")), file);
    return file;
}
