/*
 * Implements the configuration side of TDeepLPluginForm. System settings (key, service address,
 * hot keys) and project settings (languages, default service glossary, local word-list files) go
 * through TQZCommBase's PerformConfig under the name "DeepL". FConfig takes the stored system
 * settings only after the host accepts them; the plugin is then reinitialised and the project
 * settings are reloaded. FProjConfig holds the project reply and is applied to the form's fields,
 * and changes to languages or word lists are written back at once. FUpdating is set while code
 * fills or changes the glossary choice box.
 */
#include "mt/ui/QZDeepLPluginForm.h"

#include "core/QZHooks.h"
#include "core/json/JSONObject.h"
#include "core/uQZCommonFiles.h"
#include "gfx/ShortCutKeys.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZDeepLApiGlossaryPage.h"
#include "mt/ui/QZDeepLLanguages.h"
#include "mt/ui/QZDeepLProtectedPage.h"
#include "mt/ui/QZHotKeyEdit.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/QZStoreHandle.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

const QString kDeepLConfigName = QStringLiteral("DeepL");
const QString kDeepLNotSet = QStringLiteral("The configuration could not be set.");

// The project file of the store the topic editor shows; word-list paths are kept relative
// to its folder. Empty without one, which leaves the paths as they are.
QString deepLProjectFile()
{
    // The store comes from the named instance "CurrentDAL". A missing handle or store gives an
    // empty path.
    const auto* handle = qobject_cast<TQZStoreHandle*>(
        TQZCommBase::Instance()->GetNamedInstance(QStringLiteral("CurrentDAL")));
    return handle && handle->Store() ? handle->Store()->ProjectName() : QString();
}

IJSONObject deepLConfig(const QString& ALocation, const QString& AAction, const IJSONObject& APayload)
{
    return TQZCommBase::Instance()->PerformConfig(ALocation, kDeepLConfigName, AAction, APayload);
}

} // namespace

QString TDeepLPluginForm::ServiceAddressForKey(const QString& AKey)
{
    // A key ending in ":fx", in any case, selects kDeepLFreeBaseURL. Any other key, an empty one
    // included, selects kDeepLStandardBaseURL.
    return QString::fromUtf16(AKey.endsWith(QStringLiteral(":fx"), Qt::CaseInsensitive)
                                  ? kDeepLFreeBaseURL
                                  : kDeepLStandardBaseURL);
}

void TDeepLPluginForm::ApiKeyChanged()
{
    lblApiAddress->setText(
        QStringLiteral("(DeepL API:  %1)").arg(ServiceAddressForKey(edApiKey->text().trimmed())));
}

void TDeepLPluginForm::StoreConfigurationExecute()
{
    // When configuration is unavailable, the method warns and returns before the glossary reload
    // that otherwise runs at the end.
    if (!TQZCommBase::Instance()->IsConfigAvailable()) {
        DoShowMessage(this, QZKindWarning, kDeepLNotSet);
        return;
    }
    const QString key = edApiKey->text().trimmed();
    IJSONObject settings = NewJSONObject();
    settings->PutS(QStringLiteral("apikey"), key);
    settings->PutS(QStringLiteral("baseurl"), ServiceAddressForKey(key));
    settings->PutS(QStringLiteral("hotkeytranslate"), QString::number(hkTranslate->HotKey()));
    settings->PutS(QStringLiteral("hotkeyreplace"), QString::number(hkApply->HotKey()));
    const IJSONObject reply = deepLConfig(QStringLiteral("system"), QStringLiteral("setconfig"), settings);
    // FConfig takes the values just sent, and only when the host reports success. The hot keys are
    // stored as the decimal text of HotKey().
    if (IsJSONObject(reply) && reply->GetB(QStringLiteral("success"))) {
        for (const QString& name : {QStringLiteral("apikey"), QStringLiteral("baseurl"),
                                    QStringLiteral("hotkeytranslate"), QStringLiteral("hotkeyreplace")})
            FConfig->PutS(name, settings->GetS(name));
        // The order is: show the translate page, reinitialise the plugin from the new FConfig,
        // then read the project settings.
        pgPlugin->setCurrentWidget(tsTranslate);
        InitializePlugin();
        LoadProjectConfig();
    } else {
        DoShowMessage(this, QZKindWarning, kDeepLNotSet);
    }
    // The glossary list is reloaded whether storing succeeded or not, using FConfig as it now
    // stands.
    ReloadApiGlossaries();
}

void TDeepLPluginForm::LoadProjectConfig(bool ASetButtons)
{
    const IJSONObject reply =
        deepLConfig(QStringLiteral("project"), QStringLiteral("getconfig"), NewJSONObject());
    // A failed reply keeps the previous FProjConfig. With ASetButtons, the language buttons are
    // also disabled.
    const bool loaded = IsJSONObject(reply) && reply->GetB(QStringLiteral("success"));
    if (loaded) {
        FProjConfig = reply->Clone();
        ApplyProjectConfig();
    }
    if (ASetButtons) {
        btnSourceLang->setEnabled(loaded);
        btnTargetLang->setEnabled(loaded);
    }
}

void TDeepLPluginForm::ApplyProjectConfig()
{
    // The source index may stay negative, which UpdateLanguageButtons shows as "(automatic)". A
    // negative target index is raised to 0, the first language.
    FSourceLangIndex = DeepLLanguageIndex(FProjConfig->GetS(QStringLiteral("sourcelang")));
    FDestLangIndex = std::max(0, DeepLLanguageIndex(FProjConfig->GetS(QStringLiteral("destlang"))));
    const QString projectFile = deepLProjectFile();
    QStringList files;
    // Paths are read from "glossary0" up to "glossary<count-1>"; a count of 2 reads "glossary0"
    // and "glossary1". Each path is expanded against the project file when there is one.
    const qint64 count = FProjConfig->GetI(QStringLiteral("glossarycount"));
    for (qint64 index = 0; index < count; ++index) {
        const QString path = FProjConfig->GetS(QStringLiteral("glossary") + QString::number(index));
        files << (projectFile.isEmpty() ? path : ExpandRelativePath(projectFile, path));
    }
    FGlossaryFiles = files;
    tsProtected->SetFiles(FGlossaryFiles);
    FLocalGlossary = BuildLocalGlossary(FGlossaryFiles);
    const QString glossaryID = FProjConfig->GetS(QStringLiteral("defapiglossary"));
    FUpdating = true;
    // The ID is matched against the item data with MatchFixedString. An empty ID, or one that is
    // not listed, selects entry 0, the "(Do not use a glossary)" item.
    const int chosen =
        glossaryID.isEmpty() ? -1 : cbApiGlossary->findData(glossaryID, Qt::UserRole, Qt::MatchFixedString);
    cbApiGlossary->setCurrentIndex(std::max(0, chosen));
    FUpdating = false;
    UpdateLanguageButtons();
    UpdateActions();
}

void TDeepLPluginForm::StoreProjectConfig()
{
    const int languageCount = int(DeepLLanguages().size());
    IJSONObject settings = NewJSONObject();
    // An index out of range leaves its key out. An automatic source, for example, writes no
    // "sourcelang".
    if (FSourceLangIndex >= 0 && FSourceLangIndex < languageCount)
        settings->PutS(QStringLiteral("sourcelang"), DeepLLanguages()[FSourceLangIndex].ShortCut);
    if (FDestLangIndex >= 0 && FDestLangIndex < languageCount)
        settings->PutS(QStringLiteral("destlang"), DeepLLanguages()[FDestLangIndex].ShortCut);
    // Entry 0 carries an empty QString as data, so "no glossary" stores an empty ID.
    settings->PutS(QStringLiteral("defapiglossary"), cbApiGlossary->currentData().toString());
    settings->PutS(QStringLiteral("glossarycount"), QString::number(FGlossaryFiles.size()));
    const QString projectFile = deepLProjectFile();
    // The paths are written relative to the project file, the mirror image of the expansion in
    // ApplyProjectConfig.
    for (int index = 0; index < FGlossaryFiles.size(); ++index) {
        const QString& path = FGlossaryFiles[index];
        settings->PutS(QStringLiteral("glossary") + QString::number(index),
                       projectFile.isEmpty() ? path : MakeRelativePath(projectFile, path));
    }
    // The reply to storing is not checked.
    deepLConfig(QStringLiteral("project"), QStringLiteral("setconfig"), settings);
}

void TDeepLPluginForm::SetGlossaryFiles(const QStringList& AFiles)
{
    // The list is stored before the local glossary is rebuilt. tsProtected is not updated here.
    FGlossaryFiles = AFiles;
    StoreProjectConfig();
    FLocalGlossary = BuildLocalGlossary(FGlossaryFiles);
}

void TDeepLPluginForm::SetApiGlossaryChoices(const QList<QPair<QString, QString>>& AIdAndText)
{
    QList<QPair<QString, QString>> choices = AIdAndText;
    // Choices are sorted case-insensitively by text, and stable_sort keeps ties in their given
    // order.
    std::stable_sort(choices.begin(), choices.end(), [](const auto& ALeft, const auto& ARight) {
        return ALeft.second.compare(ARight.second, Qt::CaseInsensitive) < 0;
    });
    FUpdating = true;
    // The previous choice is remembered by its text, not its ID. After refilling, the same text is
    // reselected; if it is gone, entry 0 is chosen. The box is hidden when there are no choices.
    const QString remembered = cbApiGlossary->currentText();
    cbApiGlossary->clear();
    cbApiGlossary->addItem(tr("(Do not use a glossary)"), QString());
    for (const auto& [id, text] : choices)
        cbApiGlossary->addItem(text, id);
    cbApiGlossary->setVisible(!choices.isEmpty());
    cbApiGlossary->setCurrentIndex(std::max(0, cbApiGlossary->findText(remembered, Qt::MatchExactly)));
    FUpdating = false;
}

void TDeepLPluginForm::ReloadApiGlossaries()
{
    tsApiGlossary->InitApiGlossaries(FConfig);
}

void TDeepLPluginForm::ApiGlossariesChanged()
{
    QList<QPair<QString, QString>> choices;
    for (const TApiGlossary& glossary : tsApiGlossary->ApiGlossaries())
        choices.append({glossary.ID, ApiGlossaryListText(glossary)});
    SetApiGlossaryChoices(choices);
}

void TDeepLPluginForm::ChooseLanguage(bool ASource, int AIndex)
{
    if (ASource)
        FSourceLangIndex = AIndex;
    else
        FDestLangIndex = AIndex;
    UpdateLanguageButtons();
    StoreProjectConfig();
    UpdateActions();
}

void TDeepLPluginForm::UpdateLanguageButtons()
{
    const QList<TLanguageRec>& languages = DeepLLanguages();
    const bool sourceKnown = FSourceLangIndex >= 0 && FSourceLangIndex < languages.size();
    // An unknown source shows "(automatic)" and an unknown target shows "<!!>", both without an
    // icon.
    btnSourceLang->setText(sourceKnown ? languages[FSourceLangIndex].Description : tr("(automatic)"));
    btnSourceLang->setIcon(
        sourceKnown ? QIcon(QPixmap::fromImage(ActionImages().Image(languages[FSourceLangIndex].ImageIndex)))
                    : QIcon());
    const bool targetKnown = FDestLangIndex >= 0 && FDestLangIndex < languages.size();
    btnTargetLang->setText(targetKnown ? languages[FDestLangIndex].Description : QStringLiteral("<!!>"));
    btnTargetLang->setIcon(
        targetKnown ? QIcon(QPixmap::fromImage(ActionImages().Image(languages[FDestLangIndex].ImageIndex)))
                    : QIcon());
}

void TDeepLPluginForm::ApplyShortCuts()
{
    // Each hot-key value is turned into the matching action's key sequence.
    actTranslate->setShortcut(ShortCutToKeySequence(hkTranslate->HotKey()));
    actApply->setShortcut(ShortCutToKeySequence(hkApply->HotKey()));
}

void TDeepLPluginForm::AnswerStatus(const IJSONObject& APayload) const
{
    const QString prefix = QStringLiteral("result.") + GetPluginName() + u'.';
    const QList<TLanguageRec>& languages = DeepLLanguages();
    // Ready needs at least one language and a key field that is not empty; the field's text is not
    // trimmed here.
    APayload->PutB(prefix + QStringLiteral("ready"), !languages.isEmpty() && !edApiKey->text().isEmpty());
    for (const bool source : {true, false}) {
        const QString group =
            prefix + (source ? QStringLiteral("languages.source.") : QStringLiteral("languages.dest."));
        // Each menu action carries a language index in its data; an index out of range is skipped.
        // Keys read like "result.<plugin>.languages.source.<short cut>".
        for (const QAction* item : (source ? pmSource : pmTarget)->actions()) {
            const int index = item->data().toInt();
            if (index >= 0 && index < languages.size())
                APayload->PutS(group + languages[index].ShortCut, languages[index].Description);
        }
    }
    if (FSourceLangIndex > 0 && FSourceLangIndex < languages.size())
        APayload->PutS(prefix + QStringLiteral("sourcelang"), languages[FSourceLangIndex].ShortCut);
    if (FDestLangIndex >= 0 && FDestLangIndex < languages.size())
        APayload->PutS(prefix + QStringLiteral("destlang"), languages[FDestLangIndex].ShortCut);
    // Starting at 1 skips the "(Do not use a glossary)" entry, so only real glossary IDs are
    // listed.
    for (int item = 1; item < cbApiGlossary->count(); ++item)
        APayload->PutS(prefix + QStringLiteral("apiglossaries.") + cbApiGlossary->itemData(item).toString(),
                       cbApiGlossary->itemText(item));
    APayload->PutS(prefix + QStringLiteral("apiglossary"), cbApiGlossary->currentData().toString());
    // Local word lists are reported by position with the paths as FGlossaryFiles holds them, not
    // made relative.
    for (int index = 0; index < FGlossaryFiles.size(); ++index)
        APayload->PutS(prefix + QStringLiteral("localglossaries.") + QString::number(index),
                       FGlossaryFiles[index]);
}
