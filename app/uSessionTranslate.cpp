// The session's bulk translation: the dialog, the choices it stores and the run through the
// DeepL plug-in's settings.
#include "app/uMain.h"
#include "app/uSession.h"
#include "app/uTranslate.h"
#include "core/QZCommunicationBase.h"
#include "core/QZHooks.h"
#include "core/delphi/TryFinally.h"
#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "session/QZSessionNode.h"

#include <QCheckBox>
#include <QRadioButton>

bool TFrmSession::CanBulkTranslate() const
{
    return FocusedNode() != nullptr && FModel.CanModify(FModel.RightSide());
}

void TFrmSession::btnTranslateClick()
{
    if (!IsUpdating())
        BulkTranslate();
}

void TFrmSession::BulkTranslate()
{
    const IJSONObject status = NewJSONObject();
    TQZCommBase::Instance()->InvokeEvent(this, cekGetStatus, status);
    if (!IsJSONObject(status) || !status->GetB(QStringLiteral("result.DeepL.ready"))) {
        DoShowMessage(this, QZKindError,
                      QStringLiteral("The DeepL translation plugin is not initialized! Please open and "
                                     "configure the DeepL plugin first."));
        return;
    }
    const int side = ColumnCount() - 1;
    SetCurrentSide(side);
    TFrmTranslate dialog(this);
    dialog.Init(*this, GetSelectedNodes(false, -1), status);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TQZTranslateOptions choices;
    choices.SourceLanguage = dialog.SourceLanguage();
    choices.DestLanguage = dialog.TargetLanguage();
    choices.GlossaryID = dialog.ApiGlossary();
    const bool removeTranslateFlag = dialog.cbRemoveTranslateFlag->isChecked();
    const bool applyLocalGlossary = dialog.cbLocalGlossaries->isChecked();
    // The flag choice holds for the session's later edits as well.
    TSessionOptions options = TSessionOptions::FromBits(quint32(FSessionNode ? FSessionNode->Options : 0));
    options.SetIncluded(coRemoveTranslateOnEdit, removeTranslateFlag);
    DefaultSessionOptions = qint32(options.Bits());
    if (FSessionNode) {
        FSessionNode->Options = qint32(options.Bits());
        FSessionNode->DeepL_Source = choices.SourceLanguage;
        FSessionNode->DeepL_Target = choices.DestLanguage;
        FSessionNode->DeepL_ApiGlossary = choices.GlossaryID;
    }
    status->PutB(QStringLiteral("active"), true);
    TQZCommBase::Instance()->InvokeEvent(this, cekProjectConfigChanged, status);
    if (!StorePendingEdits())
        return;
    const std::vector<TCompareNode*> work =
        BulkTranslateWorkList(FModel, GetSelectedNodes(false, -1), dialog.rbTranslateAll->isChecked(),
                              dialog.cbTranslateFlag->isChecked());
    delphi::TryFinally(
        [&] {
            ::BulkTranslate(FModel, work, removeTranslateFlag, [&](const QString& ASource, bool AIsXML) {
                return DoTranslate(ASource, AIsXML, choices, applyLocalGlossary);
            });
        },
        [this, side] {
            FLastNodeFocused = 0;
            LoadTreeData(FocusedNode(), side);
            UpdateControls(true, true);
        });
}

TBulkTranslateReply TFrmSession::DoTranslate(const QString& ASource, bool AIsXML,
                                             const TQZTranslateOptions& AOptions, bool AApplyLocalGlossary)
{
    TFrmMain* main = MainForm();
    const TDeepLPluginForm* plugin = main ? main->DeepLPlugin() : nullptr;
    const IJSONObject config = plugin ? plugin->Config() : NewJSONObject();
    const TLocalGlossary glossary =
        plugin && AApplyLocalGlossary ? plugin->LocalGlossary() : TLocalGlossary();
    const TQZTranslationResult result = TranslateWithLocalGlossary(
        ASource, AIsXML, AOptions, glossary,
        [&config](const QString& AText, const TQZTranslateOptions& ACall) {
            QString debugString;
            const IJSONObject reply = TQZDeepLConnector::QZTranslate(
                config, AText, ACall.SourceLanguage, ACall.DestLanguage, ACall.UseXMLTags, ACall.IgnoreTags,
                ACall.NonSplittingTags, ACall.GlossaryID, debugString);
            return TQZTranslateReply{
                reply->GetB(QStringLiteral("success")), int(reply->GetI(QStringLiteral("code"))),
                reply->GetS(QStringLiteral("text")), reply->GetS(QStringLiteral("message"))};
        });
    return TBulkTranslateReply{result.Success, result.Code, result.Text, result.Error};
}
