/*
 * Opens the object dialog for the link item at the caret. The first overload finds the current
 * item of the focused control and requires it to be a link item. The second gathers the side,
 * control, dialog factory and callbacks into a context, runs TQZObjectEdit and marks the control
 * changed only when the edit reports a change.
 */
#include "core/QZHooks.h"
#include "editor/topic/IQZObjectDialogFactory.h"
#include "editor/topic/QZObjectEdit.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "richtext/model/RVEditor.h"
#include "session/SessionContext.h"
#include "topic/QZLinkRef.h"
#include "topic/view/QZRichView.h"

#include <QApplication>

bool TFrmTopicEditor::EditObject()
{
    if (!FCurrentRichView)
        return false;
    rv::TCustomRVItemInfo* item =
        FCurrentRichView->Document().RVEditor().GetTopLevelEditor().GetCurrentItem();
    if (!item || !IsLinkItem(*item))
        return false;
    return EditObject(*EditorFromControl(FCurrentRichView), *FCurrentRichView, *item);
}

bool TFrmTopicEditor::EditObject(TframeTopicEdit& AFrame, TQZRichView& AView, rv::TCustomRVItemInfo& AItem)
{
    // Link checks and the style conversions of the command work on this side's project.
    FCurrentDAL = AFrame.DAL;
    TQZObjectEditContext context;
    context.Frame = &AFrame;
    context.View = &AView;
    // An injected factory takes precedence over the default one.
    context.Dialogs = FObjectDialogs ? FObjectDialogs : &ObjectDialogFactory();
    context.TopicID = SideTopicID(AFrame.Column);
    // Both callbacks capture by reference, so they are valid only while the view and form live,
    // during Execute.
    context.VerifyLink = [this, &AView](rv::TCustomRVItemInfo& AItem, bool& AValid) {
        RichviewVerifyLink(AView, &AItem, AValid);
    };
    context.SendCommand = [this](const QString& ACommand) {
        if (FContext)
            FContext->OnCommand(ACommand);
    };
    context.MessageSender = this;
    bool changed = false;
    try {
        changed = TQZObjectEdit(context, AItem).Execute();
    } catch (const std::exception&) {
        QApplication::beep();
        DoShowMessage(this, QZKindError, QStringLiteral("Cannot edit object"));
        return false;
    }
    if (changed)
        EditorChange(&AView);
    return changed;
}
