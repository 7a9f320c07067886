/*
 * Runs the Translate page. TakeSelection stores the editor's selection as text, HTML, XML and a
 * base64 rich-text stream, and shows it in the source preview. TranslateExecute sends the XML if
 * there is any, otherwise the text, through TranslateWithLocalGlossary to the DeepL connector and
 * shows the result. ApplyTranslationExecute sends FTranslated back over the command bus in the
 * same form the selection came in. A new selection clears FTranslated, and UpdateActions, run
 * after both steps, enables Translate and Apply from this state.
 */
#include "mt/ui/QZDeepLPluginForm.h"

#include "core/QZCoders.h"
#include "core/QZSystemHelpers.h"
#include "core/json/JSONFormat.h"
#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "mt/QZProtectedWords.h"
#include "mt/QZTranslationRecipe.h"
#include "mt/ui/QZDeepLLanguages.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZRichPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

const QString kDeepLLineBreak = QStringLiteral("\n");

// Wraps the connector in the call type that TranslateWithLocalGlossary takes. ADebugString is
// captured by reference, so the callable must not outlive it; TranslateExecute keeps both inside
// one function.
TQZTranslateCall deepLConnectorCall(const IJSONObject& AConfig, QString& ADebugString)
{
    return [AConfig, &ADebugString](const QString& AText, const TQZTranslateOptions& AOptions) {
        const IJSONObject reply = TQZDeepLConnector::QZTranslate(
            AConfig, AText, AOptions.SourceLanguage, AOptions.DestLanguage, AOptions.UseXMLTags,
            AOptions.IgnoreTags, AOptions.NonSplittingTags, AOptions.GlossaryID, ADebugString);
        return TQZTranslateReply{reply->GetB(QStringLiteral("success")),
                                 int(reply->GetI(QStringLiteral("code"))),
                                 reply->GetS(QStringLiteral("text")), reply->GetS(QStringLiteral("message"))};
    };
}

IJSONObject deepLPayload(const QString& AName, const QString& AValue)
{
    IJSONObject payload = NewJSONObject();
    payload->PutS(AName, AValue);
    return payload;
}

// A null reply or one that is not an object counts as failure, so callers can pass an empty
// IJSONObject.
bool deepLSucceeded(const IJSONObject& AReply)
{
    return IsJSONObject(AReply) && AReply->GetB(QStringLiteral("success"));
}

} // namespace

// A null payload resets the form to an empty, read-only selection, which disables both actions.
// FTranslated is cleared so that Apply cannot send a translation of an earlier selection. When XML
// is present, the source preview loads the rich-text stream; otherwise it shows the plain text.
void TDeepLPluginForm::TakeSelection(const IJSONObject& APayload)
{
    if (APayload) {
        FReplaceText = APayload->GetS(QStringLiteral("text"));
        FReplaceHTML = APayload->GetS(QStringLiteral("html"));
        FReplaceXML = APayload->GetS(QStringLiteral("xml"));
        FPreviewRV = DecodeBase64(APayload->GetS(QStringLiteral("rv")));
        FReadOnly = APayload->GetB(QStringLiteral("readonly"));
    } else {
        FReplaceText.clear();
        FReplaceHTML.clear();
        FReplaceXML.clear();
        FPreviewRV.clear();
        FReadOnly = true;
    }
    FTranslated.clear();
    if (!FReplaceXML.isEmpty())
        ShowRVPreview(*rvSource, FPreviewRV);
    else
        ShowPlainPreview(*rvSource, FReplaceText);
    ShowPlainPreview(*rvTarget, QString());
    // The target preview takes the source's text and paragraph styles, so both previews start with
    // the same styles.
    rvTarget->Style().TextStyles().Assign(rvSource->Style().TextStyles());
    rvTarget->Style().ParaStyles().Assign(rvSource->Style().ParaStyles());
    if (cbDebug->isChecked()) {
        const QString payload =
            APayload ? QString::fromUtf8(FormatJSONText(APayload->AsJSON().toUtf8(), 1)) : QString();
        meDebug->clear();
        DebugLog(QStringLiteral("Kind: cekSelection") + kDeepLLineBreak + payload);
    }
    UpdateActions();
}

void TDeepLPluginForm::TranslateExecute()
{
    // The handler acts only while the Translate page is current, so its shortcut does nothing on
    // the other tabs.
    if (pgPlugin->currentWidget() != tsTranslate)
        return;
    const TQZBusyCursor busy;
    const bool isXML = !FReplaceXML.isEmpty();
    const QString source = isXML ? FReplaceXML : FReplaceText;
    const QList<TLanguageRec>& languages = DeepLLanguages();
    TQZTranslateOptions options;
    // An index out of range, including -1 for automatic detection, leaves SourceLanguage unset.
    // UpdateActions keeps Translate disabled unless FDestLangIndex is in range.
    if (FSourceLangIndex >= 0 && FSourceLangIndex < languages.size())
        options.SourceLanguage = languages[FSourceLangIndex].ShortCut;
    options.DestLanguage = languages.value(FDestLangIndex).ShortCut;
    options.GlossaryID = cbApiGlossary->currentData().toString();
    QString debugString;
    const TQZTranslationResult result = TranslateWithLocalGlossary(source, isXML, options, FLocalGlossary,
                                                                   deepLConnectorCall(FConfig, debugString));
    if (result.Success) {
        ShowError(0, QString());
        FTranslated = result.Text;
        // The editor's converter knows no protection wrappers: none reach it.
        const IJSONObject reply =
            isXML ? TQZCommBase::Instance()->PerformCommand(QStringLiteral("GetRVFromXML"),
                                                            deepLPayload(QStringLiteral("xml"), FTranslated))
                  : IJSONObject();
        // The editor turns the translated XML back into a rich-text stream. If that fails, or the
        // source was plain text, the translation is shown as plain text after RemoveProtectTags.
        if (deepLSucceeded(reply))
            ShowRVPreview(*rvTarget, DecodeBase64(reply->GetS(QStringLiteral("rv"))));
        else
            ShowPlainPreview(*rvTarget, RemoveProtectTags(FTranslated));
    } else {
        // A failure clears FTranslated, which keeps Apply disabled.
        ShowError(result.Code, ServiceMessage(result));
        FTranslated.clear();
    }
    if (cbDebug->isChecked()) {
        const QString twoBreaks = kDeepLLineBreak + kDeepLLineBreak;
        QString log = QStringLiteral("SOURCE (raw):") + kDeepLLineBreak + source;
        log += twoBreaks + QStringLiteral("SOURCE (processed):") + kDeepLLineBreak + result.SentText;
        log += twoBreaks + QStringLiteral("API CALL:") + kDeepLLineBreak + debugString;
        // The raw result is left out of the log when an XML call fails.
        if (!isXML || result.Success)
            log += twoBreaks + QStringLiteral("RESULT (raw):") + kDeepLLineBreak + result.ReplyText;
        if (result.Success)
            log += twoBreaks + QStringLiteral("RESULT (processed):") + kDeepLLineBreak + FTranslated;
        meDebug->clear();
        DebugLog(log);
    }
    UpdateActions();
}

// The replace command follows the form of the selection: XML first, then HTML, then text. The
// previews are cleared only on success, so after a failed replace the translation stays and can be
// applied again.
void TDeepLPluginForm::ApplyTranslationExecute()
{
    if (pgPlugin->currentWidget() != tsTranslate)
        return;
    IJSONObject reply;
    TQZCommBase* bus = TQZCommBase::Instance();
    if (!FReplaceXML.isEmpty())
        reply = bus->PerformCommand(QStringLiteral("ReplaceXML"),
                                    deepLPayload(QStringLiteral("xml"), FTranslated));
    else if (!FReplaceHTML.isEmpty())
        // The translation is plain text: as HTML its "<" and "&" would turn into markup.
        reply = bus->PerformCommand(QStringLiteral("ReplaceHTML"),
                                    deepLPayload(QStringLiteral("html"), FTranslated.toHtmlEscaped()));
    else
        reply = bus->PerformCommand(QStringLiteral("ReplaceText"),
                                    deepLPayload(QStringLiteral("text"), FTranslated));
    if (deepLSucceeded(reply))
        ClearPreviews();
}

// Code 0 hides the panel and leaves the label's text as it was. Only the 403 message has a link,
// which opens the About page. Service messages are HTML-escaped because the label shows rich text.
void TDeepLPluginForm::ShowError(int ACode, const QString& AMessage)
{
    pnlError->setVisible(ACode != 0);
    if (ACode == 403)
        lblError->setText(tr("The text could not be translated. Your API key may not be valid. "
                             "<a href=\"x\">Open Settings</a>"));
    else if (ACode == 501)
        lblError->setText(tr("Error %1: %2 - Please note: TLS 1.2 encryption is required for communication "
                             "with DeepL.")
                              .arg(ACode)
                              .arg(AMessage.toHtmlEscaped()));
    else if (ACode > 0)
        lblError->setText(tr("Error %1: %2").arg(ACode).arg(AMessage.toHtmlEscaped()));
}

// Each line, whatever its break style, becomes its own paragraph. Example: "a\r\nb" gives the two
// paragraphs "a" and "b". Empty text leaves an empty, formatted document.
void TDeepLPluginForm::ShowPlainPreview(TQZRichPREVIEW& APreview, const QString& AText)
{
    APreview.Clear();
    if (!AText.isEmpty()) {
        rv::TCustomRVData& data = APreview.Document().RVData();
        for (const QString& line : AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            data.AddNL(line, 0, 0);
    }
    APreview.Format();
}

// Only ERVFError is caught here.
void TDeepLPluginForm::ShowRVPreview(TQZRichPREVIEW& APreview, const QByteArray& ARV)
{
    try {
        APreview.LoadRVF(ARV);
        APreview.Format();
    } catch (const rv::ERVFError&) {
        // A stream the editor could not have written shows as an empty preview.
        ShowPlainPreview(APreview, QString());
    }
}

void TDeepLPluginForm::ClearPreviews()
{
    ShowPlainPreview(*rvSource, QString());
    ShowPlainPreview(*rvTarget, QString());
}

// Translate needs an editable selection, a non-empty API key, text to send, languages in range and
// different source and target indices. A source of -1 (automatic) counts as valid, but the target
// must be a real language. Example: with 30 languages, source -1 and target 5 enables Translate,
// while source 5 and target 5 disables it. Apply also needs the ReplaceText command, even when the
// replace would go through XML or HTML.
void TDeepLPluginForm::UpdateActions()
{
    const int languageCount = int(DeepLLanguages().size());
    const bool sourceValid = FSourceLangIndex >= -1 && FSourceLangIndex < languageCount;
    const bool targetValid = FDestLangIndex >= 0 && FDestLangIndex < languageCount;
    TQZCommBase* bus = TQZCommBase::Instance();
    actTranslate->setEnabled(!FReadOnly && !FConfig->GetS(QStringLiteral("apikey")).isEmpty() &&
                             !FReplaceText.isEmpty() && sourceValid && targetValid &&
                             FSourceLangIndex != FDestLangIndex);
    actApply->setEnabled(!FReadOnly && !FReplaceText.isEmpty() && !FTranslated.isEmpty() &&
                         bus->IsCommandAvailable(QStringLiteral("ReplaceText")));
    actStore->setEnabled(bus->IsConfigAvailable());
}

// CRLF pairs become single line breaks before appending, so every logged line ends the same way.
void TDeepLPluginForm::DebugLog(const QString& AText)
{
    meDebug->appendPlainText(QString(AText).replace(QStringLiteral("\r\n"), kDeepLLineBreak));
}
