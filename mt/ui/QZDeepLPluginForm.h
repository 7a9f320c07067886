#pragma once

#include "core/json/JSONTypes.h"
#include "mt/QZLocalGlossary.h"
#include "mt/ui/QZPluginForm.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TDeepLApiGlossaryPage;
class TDeepLProtectedPage;
class THotKeyEdit;
class TQZRichPREVIEW;

// The DeepL panel of the main window. It follows the selection the editors publish on the
// bus, translates it with the service on request and sends the translation back to the
// editor. The service key and the two shortcuts are system settings, the languages, the
// word-list files and the service glossary project settings, both kept through the bus's
// config channel.
class TDeepLPluginForm : public TCustomPluginForm
{
    Q_OBJECT

public:
    explicit TDeepLPluginForm(QWidget* AOwner = nullptr);

    // "DeepL", kept per project.
    static TCustomPluginFormClass Class();
    TCustomPluginFormClass PluginClass() const override { return Class(); }
    // Registers the class with the plug-in factory; the program does it at start-up.
    static void RegisterPlugin();

    void InitializePlugin() override;
    // The width that shows every page's tab without scroll buttons and the translation's
    // header whole, glossary choice included, for a panel that has no width of its own yet.
    int PreferredWidth() const;

    // The settings as last read ("apikey", "baseurl", the two shortcuts); never null.
    IJSONObject Config() const { return FConfig; }
    // The protected words of the word-list files.
    const TLocalGlossary& LocalGlossary() const { return FLocalGlossary; }

    // The word-list files of the project. Setting them stores the project configuration and
    // rebuilds the protected words; the "Protected" page does it after New, Edit and Remove.
    QStringList GlossaryFiles() const { return FGlossaryFiles; }
    void SetGlossaryFiles(const QStringList& AFiles);
    // Refills the service-glossary choice with (glossary ID, list text) pairs, keeping the
    // chosen text when it is still offered.
    void SetApiGlossaryChoices(const QList<QPair<QString, QString>>& AIdAndText);

    // The service address for a key: keys of free accounts end in ":fx".
    static QString ServiceAddressForKey(const QString& AKey);

protected:
    void DoCommEvent(TQZCommBase* Sender, TQZCommEventKind AEventKind, bool& AContinue,
                     const IJSONObject& APayload) override;

private:
    // Layout (QZDeepLPluginLayout.cpp).
    void CreatePages();
    QWidget* CreateTranslatePage();
    QWidget* CreateSourcePanel(QWidget* AParent);
    QWidget* CreateTargetPanel(QWidget* AParent);
    QWidget* CreateAboutPage();
    QWidget* CreateDebugPage();
    void FillLanguageMenus();
    void Loaded();

    // Selection and translation (QZDeepLTranslate.cpp).
    void TakeSelection(const IJSONObject& APayload);
    void TranslateExecute();
    void ApplyTranslationExecute();
    void ShowError(int ACode, const QString& AMessage);
    void ShowPlainPreview(TQZRichPREVIEW& APreview, const QString& AText);
    void ShowRVPreview(TQZRichPREVIEW& APreview, const QByteArray& ARV);
    void ClearPreviews();
    void UpdateActions();
    void DebugLog(const QString& AText);

    // Settings (QZDeepLConfiguration.cpp).
    void StoreConfigurationExecute();
    // The language buttons follow the success unless the caller has set them.
    void LoadProjectConfig(bool ASetButtons = true);
    void ApplyProjectConfig();
    void StoreProjectConfig();
    void ChooseLanguage(bool ASource, int AIndex);
    void UpdateLanguageButtons();
    void ApplyShortCuts();
    void AnswerStatus(const IJSONObject& APayload) const;
    void ReloadApiGlossaries();
    void ApiGlossariesChanged();
    void ApiKeyChanged();

    QString FReplaceText;
    QString FReplaceHTML;
    QString FReplaceXML;
    QByteArray FPreviewRV;
    bool FReadOnly = true;
    QString FTranslated;
    IJSONObject FConfig;
    IJSONObject FProjConfig;
    int FSourceLangIndex = -1;
    int FDestLangIndex = 0;
    QStringList FGlossaryFiles;
    TLocalGlossary FLocalGlossary;
    bool FUpdating = false;

    QTabWidget* pgPlugin;
    QWidget* tsTranslate;
    TDeepLProtectedPage* tsProtected;
    TDeepLApiGlossaryPage* tsApiGlossary;
    QWidget* tsAbout;
    QWidget* tsDebug;
    QToolButton* btnSourceLang;
    QToolButton* btnTargetLang;
    QMenu* pmSource;
    QMenu* pmTarget;
    TQZRichPREVIEW* rvSource;
    TQZRichPREVIEW* rvTarget;
    QFrame* pnlError;
    QLabel* lblError;
    QComboBox* cbApiGlossary;
    // The translation's label, language button and glossary choice side by side.
    QHBoxLayout* FTargetHeader;
    QLabel* lblKeyInfo;
    QLineEdit* edApiKey;
    QLabel* lblApiAddress;
    THotKeyEdit* hkTranslate;
    THotKeyEdit* hkApply;
    QCheckBox* cbDebug;
    QPlainTextEdit* meDebug;
    QAction* actTranslate;
    QAction* actApply;
    QAction* actStore;
};
