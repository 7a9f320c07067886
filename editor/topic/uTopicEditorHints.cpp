/*
 * Fills in the hint for an item under the mouse from the side's project, title and topic id. It
 * also hands the hint window a store handle cached per side for topic previews.
 */
#include "editor/topic/QZItemHint.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "editor/topic/uTopicHintWindow.h"
#include "session/QZStoreHandle.h"
#include "shell/QZUserRegSettings.h"
#include "topic/view/QZRichView.h"

#include <QLineEdit>

// Keeps one handle per column. The handle is dropped when the side has no store and replaced when
// the side's store differs from the cached one. The returned pointer stays owned by FHintStores.
TQZStoreHandle* TFrmTopicEditor::HintStore(TframeTopicEdit& AFrame)
{
    std::unique_ptr<TQZStoreHandle>& handle = FHintStores[size_t(AFrame.Column)];
    if (!AFrame.DAL)
        handle.reset();
    else if (!handle || handle->Store() != AFrame.DAL)
        handle = std::make_unique<TQZStoreHandle>(AFrame.DAL);
    return handle.get();
}

void TFrmTopicEditor::RichviewItemHint(TQZRichView& Sender, const rv::TCustomRVData* RVData, int ItemNo,
                                       QString& HintText)
{
    // Cleared first, so missing item data leaves an empty hint.
    HintText.clear();
    if (!RVData)
        return;
    TframeTopicEdit& frame = *EditorFromControl(&Sender);
    TQZItemHintContext context;
    context.DAL = frame.DAL;
    context.Title = frame.edTopicTitle->text();
    context.TopicID = SideTopicID(frame.Column);
    context.ShowTopicPreview = UserSettings && UserSettings->EditorShowTopicPreview;
    HintText = ItemHintText(context, const_cast<rv::TCustomRVData&>(*RVData), ItemNo);
    if (auto* window = dynamic_cast<TTopicHintWindow*>(&Sender.HintPopup()))
        window->SetPreviewSource(HintStore(frame), &Sender);
}
