// The session's bulk translation: the dialog, the choices it stores and the run through the
// DeepL plug-in's settings.
#include "app/uMain.h"
#include "app/uSession.h"
#include "app/uTranslate.h"
#include "core/QZCommunicationBase.h"
#include "core/QZHooks.h"
#include "core/delphi/TryFinally.h"
#include "core/json/JSONObject.h"
#include "mt/QZBulkTranslateCall.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "session/QZSessionNode.h"

#include <QCheckBox>
#include <QRadioButton>

bool TFrmSession::CanBulkTranslate() const
{
    // Needs a focused node and a right side that can be modified; the context menu's Bulk
    // Translate uses this check.
    return FocusedNode() != nullptr && FModel.CanModify(FModel.RightSide());
}

void TFrmSession::btnTranslateClick()
{
    // Ignored while the session is updating.
    if (!IsUpdating())
        BulkTranslate();
}

void TFrmSession::BulkTranslate()
{
    const IJSONObject status = NewJSONObject();
    TQZCommBase::Instance()->InvokeEvent(this, cekGetStatus, status);
    // The status must come back as a JSON object whose result.DeepL.ready is true.
    if (!IsJSONObject(status) || !status->GetB(QStringLiteral("result.DeepL.ready"))) {
        DoShowMessage(this, QZKindError,
                      QStringLiteral("The DeepL translation plugin is not initialized! Please open and "
                                     "configure the DeepL plugin first."));
        return;
    }
    // Translation writes to the last column, so that side becomes current before the dialog opens.
    const int side = ColumnCount() - 1;
    SetCurrentSide(side);
    TFrmTranslate dialog(this);
    dialog.Init(*this, GetSelectedNodes(false, -1), status);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString sourceLang = dialog.SourceLanguage();
    const QString destLang = dialog.TargetLanguage();
    const QString apiGlossary = dialog.ApiGlossary();
    const bool removeTranslateFlag = dialog.cbRemoveTranslateFlag->isChecked();
    const bool applyLocalGlossary = dialog.cbLocalGlossaries->isChecked();
    // The flag choice holds for the session's later edits as well.
    TSessionOptions options = TSessionOptions::FromBits(quint32(FSessionNode ? FSessionNode->Options : 0));
    // With no session node, the options start from zero bits. The result also becomes the default
    // for later sessions.
    options.SetIncluded(coRemoveTranslateOnEdit, removeTranslateFlag);
    DefaultSessionOptions = qint32(options.Bits());
    if (FSessionNode) {
        FSessionNode->Options = qint32(options.Bits());
        FSessionNode->DeepL_Source = sourceLang;
        FSessionNode->DeepL_Target = destLang;
        FSessionNode->DeepL_ApiGlossary = apiGlossary;
    }
    // The same status object, marked active, is sent back as a configuration change.
    status->PutB(QStringLiteral("active"), true);
    TQZCommBase::Instance()->InvokeEvent(this, cekProjectConfigChanged, status);
    // The dialog's choices are already stored, so they are kept even when the run stops here.
    if (!StorePendingEdits())
        return;
    // The work list depends on the selection, the translate-all radio button and the
    // translate-flag check box.
    const std::vector<TCompareNode*> work =
        BulkTranslateWorkList(FModel, GetSelectedNodes(false, -1), dialog.rbTranslateAll->isChecked(),
                              dialog.cbTranslateFlag->isChecked());
    const TBulkTranslateCall translate = DoTranslate(sourceLang, destLang, apiGlossary, applyLocalGlossary);
    // Whether or not the run throws, the last-focused handle is reset and the focused node is
    // reloaded on the translated side.
    delphi::TryFinally([&] { ::BulkTranslate(FModel, work, removeTranslateFlag, translate); },
                       [this, side] {
                           FLastNodeFocused = 0;
                           LoadTreeData(FocusedNode(), side);
                           UpdateControls(true, true);
                       });
}

TBulkTranslateCall TFrmSession::DoTranslate(const QString& ASourceLang, const QString& ADestLang,
                                            const QString& AApiGlossary, bool AApplyLocalGlossary) const
{
    const TFrmMain* main = MainForm();
    const TDeepLPluginForm* plugin = main ? main->DeepLPlugin() : nullptr;
    // Without a main window, plug-in or plug-in configuration, an empty JSON object is used. The
    // local glossary is passed only when requested and a plug-in exists.
    const IJSONObject config = plugin && plugin->Config() ? plugin->Config() : NewJSONObject();
    std::optional<TLocalGlossary> glossary;
    if (plugin && AApplyLocalGlossary)
        glossary = plugin->LocalGlossary();
    return DeepLBulkTranslateCall(config, ASourceLang, ADestLang, AApiGlossary, glossary);
}
