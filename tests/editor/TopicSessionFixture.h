#pragma once

#include "editor/topic/uTopicEditor.h"
#include "tests/editor/EditorSessionFixture.h"

#include <memory>

class IQZFile;
class TQZDataAbstractionLayer;
class TQZRichView;

// The demonstration master and translation in a session with the topic editor below it.
class TopicSessionFixture : public EditorSessionFixture
{
protected:
    TopicSessionFixture();
    ~TopicSessionFixture() override;
    void SetUp() override { OpenSession(); }
    // Opens both projects of the copy (which a test may change first) and finds "intro".
    void OpenSession();
    void TearDown() override;

    int CurrentSide() const override { return CurrentColumn; }
    void OnEditorSave(TNodeHandle, int ASide, const QStringList&) override { Saved << ASide; }

    TframeTopicEdit& Side(int ASide) { return *Editor->EditorFromSide(ASide); }
    // Gives a text editor the focus as a click would.
    static void Enter(TQZRichView& AView);
    // The topic "intro" as a second store of the translation sees it.
    IQZFile* OtherStoresIntro();

    std::unique_ptr<TFrmTopicEditor> Editor;
    std::unique_ptr<TQZDataAbstractionLayer> OtherStore;
    TCompareNode* Intro = nullptr;
    int CurrentColumn = 0;
};
