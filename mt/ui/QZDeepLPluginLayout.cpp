/*
 * Builds the DeepL panel's widgets in code. CreatePages makes a tab widget with Translate,
 * Protected, API Glossary, About and Debug pages, and each page comes from its own Create method,
 * which stores the widgets it makes in the form's fields. The Translate page stacks a source
 * panel, an error frame and a target panel, and the previews in both panels load linked pictures
 * from the current topic's store. FillLanguageMenus fills the source and target menus from the
 * shared language list and sends each choice to ChooseLanguage with its index into that list. The
 * buttons read actTranslate, actApply and actStore when they are made, so those actions have to
 * exist before CreatePages runs.
 */
#include "mt/ui/QZDeepLPluginForm.h"

#include "core/QZCommunicationBase.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZDeepLApiGlossaryPage.h"
#include "mt/ui/QZDeepLGlyphs.h"
#include "mt/ui/QZDeepLLanguages.h"
#include "mt/ui/QZDeepLProtectedPage.h"
#include "mt/ui/QZHotKeyEdit.h"
#include "platform/shell/Shell.h"
#include "session/QZStoreHandle.h"
#include "shell/QZProjectPictures.h"
#include "shell/QZRichPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The label does not follow this rich-text link by itself; CreateAboutPage's linkActivated handler
// opens it through the shell.
const QString kDeepLAboutText = QStringLiteral(
    "<p>This panel translates the selected text of the topic editor with the DeepL translation "
    "service and puts the translation in place of the selection.</p>"
    "<p>It needs a DeepL API key, free or paid: "
    "<a href=\"https://www.deepl.com/pro-api\">https://www.deepl.com/pro-api</a>.</p>");
// Shown in lblKeyInfo, which, unlike the About label, stays reachable as a field of the form.
const QString kDeepLKeyInfoText =
    QStringLiteral("Enter your DeepL API key below and choose \"Store Configuration\". "
                   "The key is kept in the system's secret store.");

// The project store of the topic the editor shows, which previews load pictures from.
TQZDataAbstractionLayer* deepLCurrentStore()
{
    // If the named instance is null or is not a TQZStoreHandle, qobject_cast gives null and no
    // store is returned.
    const auto* handle = qobject_cast<TQZStoreHandle*>(
        TQZCommBase::Instance()->GetNamedInstance(QStringLiteral("CurrentDAL")));
    return handle ? handle->Store() : nullptr;
}

// The preview is made without a store. The store is looked up again on each picture request, so
// pictures come from whichever topic is current at that moment, not the one current when the
// preview was built. release() drops the returned owner's hold so the raw pointer can be kept in a
// form field.
TQZRichPREVIEW* createDeepLPreview(QWidget* AParent, const QString& AName)
{
    TQZRichPREVIEW* preview = TQZRichPREVIEW::CreateWithDAL(AParent, nullptr).release();
    preview->setObjectName(AName);
    // When no store is current, the request is left alone, and ALoaded keeps whatever value the
    // caller gave it.
    preview->Document().OnLinkPictureRequest = [](QObject*, rv::TCustomRVItemInfo* AItem, bool& ALoaded) {
        if (TQZDataAbstractionLayer* store = deepLCurrentStore())
            LoadLinkPictures(store, AItem, ALoaded);
    };
    return preview;
}

// With a default action, the button copies the action's text and icon, follows its enabled state
// and triggers it. UpdateActions therefore only needs to enable or disable the action.
QToolButton* createActionButton(QWidget* AParent, QAction* AAction)
{
    auto* button = new QToolButton(AParent);
    button->setDefaultAction(AAction);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// InstantPopup opens the menu on any click and gives the button no action of its own. The button
// starts with no text or icon.
QToolButton* createLanguageButton(QWidget* AParent, QMenu* AMenu, const QString& AName)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setMenu(AMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// The page has no parent here; addTab in CreatePages reparents it to the tab widget.
QWidget* emptyDeepLPage(const QString& AName)
{
    auto* page = new QWidget;
    page->setObjectName(AName);
    return page;
}

} // namespace

// The zero margins let the tab widget fill the form. The tab order matches the order of the addTab
// calls.
void TDeepLPluginForm::CreatePages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgPlugin = new QTabWidget(this);
    pgPlugin->setObjectName(QStringLiteral("pgPlugin"));
    tsTranslate = CreateTranslatePage();
    tsProtected = new TDeepLProtectedPage;
    tsProtected->setObjectName(QStringLiteral("tsProtected"));
    // Changes to the protected file list go straight to SetGlossaryFiles. Changes to the API
    // glossaries are passed on to the form's ApiGlossariesChanged.
    connect(tsProtected, &TDeepLProtectedPage::FilesChanged, this, &TDeepLPluginForm::SetGlossaryFiles);
    tsApiGlossary = new TDeepLApiGlossaryPage;
    tsApiGlossary->setObjectName(QStringLiteral("tsApiGlossary"));
    connect(tsApiGlossary, &TDeepLApiGlossaryPage::ApiGlossariesChanged, this,
            &TDeepLPluginForm::ApiGlossariesChanged);
    tsAbout = CreateAboutPage();
    tsDebug = CreateDebugPage();
    pgPlugin->addTab(tsTranslate, tr("Translate"));
    pgPlugin->addTab(tsProtected, tr("Protected"));
    pgPlugin->addTab(tsApiGlossary, tr("API Glossary"));
    pgPlugin->addTab(tsAbout, tr("About"));
    pgPlugin->addTab(tsDebug, tr("Debug"));
    layout->addWidget(pgPlugin);
}

// The error frame is added without a stretch factor, so it takes only the height of its text, and
// the two panels split the rest.
QWidget* TDeepLPluginForm::CreateTranslatePage()
{
    auto* page = emptyDeepLPage(QStringLiteral("tsTranslate"));
    auto* layout = new QVBoxLayout(page);
    // Source and translation share the page's height equally.
    layout->addWidget(CreateSourcePanel(page), 1);
    // The frame starts visible; ShowError hides it whenever it gets code 0.
    pnlError = new QFrame(page);
    pnlError->setObjectName(QStringLiteral("pnlError"));
    pnlError->setFrameShape(QFrame::StyledPanel);
    auto* errorLayout = new QVBoxLayout(pnlError);
    lblError = new QLabel(pnlError);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    lblError->setTextFormat(Qt::RichText);
    lblError->setStyleSheet(QStringLiteral("color: #c00000"));
    errorLayout->addWidget(lblError);
    // The link's target is ignored. Any link in the error text switches to the About page, where
    // the key is entered.
    connect(lblError, &QLabel::linkActivated, this, [this] { pgPlugin->setCurrentWidget(tsAbout); });
    layout->addWidget(pnlError);
    layout->addWidget(CreateTargetPanel(page), 1);
    return page;
}

// The header holds the label, the language button and a stretch. The preview takes all spare
// height, and the Translate button sits right-aligned below it.
QWidget* TDeepLPluginForm::CreateSourcePanel(QWidget* AParent)
{
    auto* panel = new QWidget(AParent);
    panel->setObjectName(QStringLiteral("pnlSource"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(tr("Original"), panel));
    // The menu starts empty; FillLanguageMenus adds its entries.
    pmSource = new QMenu(panel);
    btnSourceLang = createLanguageButton(panel, pmSource, QStringLiteral("btnSourceLang"));
    header->addWidget(btnSourceLang);
    header->addStretch(1);
    layout->addLayout(header);
    rvSource = createDeepLPreview(panel, QStringLiteral("rvSource"));
    layout->addWidget(rvSource, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(createActionButton(panel, actTranslate));
    layout->addLayout(buttons);
    return panel;
}

// Built like the source panel, with the API glossary combo added to the header. Its header layout
// is kept in FTargetHeader, unlike the source header.
QWidget* TDeepLPluginForm::CreateTargetPanel(QWidget* AParent)
{
    auto* panel = new QWidget(AParent);
    panel->setObjectName(QStringLiteral("pnlTarget"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    FTargetHeader = new QHBoxLayout;
    FTargetHeader->addWidget(new QLabel(tr("Translation"), panel));
    pmTarget = new QMenu(panel);
    btnTargetLang = createLanguageButton(panel, pmTarget, QStringLiteral("btnTargetLang"));
    FTargetHeader->addWidget(btnTargetLang);
    FTargetHeader->addStretch(1);
    cbApiGlossary = new QComboBox(panel);
    cbApiGlossary->setObjectName(QStringLiteral("cbApiGlossary"));
    // Its size hint follows the glossaries as they are listed and stays as it is when shown, so
    // the panel's first width, taken before that, still holds.
    cbApiGlossary->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // This first entry carries an empty string as its data. TranslateExecute sends currentData as
    // GlossaryID, so choosing this entry sends an empty glossary ID.
    cbApiGlossary->addItem(tr("(Do not use a glossary)"), QString());
    FTargetHeader->addWidget(cbApiGlossary);
    layout->addLayout(FTargetHeader);
    rvTarget = createDeepLPreview(panel, QStringLiteral("rvTarget"));
    layout->addWidget(rvTarget, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(createActionButton(panel, actApply));
    layout->addLayout(buttons);
    return panel;
}

QWidget* TDeepLPluginForm::CreateAboutPage()
{
    auto* page = emptyDeepLPage(QStringLiteral("tsAbout"));
    auto* layout = new QVBoxLayout(page);
    auto* about = new QLabel(kDeepLAboutText, page);
    about->setWordWrap(true);
    about->setTextFormat(Qt::RichText);
    connect(about, &QLabel::linkActivated, this,
            [](const QString& ALink) { platform::shell::openUrl(ALink); });
    layout->addWidget(about);
    lblKeyInfo = new QLabel(kDeepLKeyInfoText, page);
    lblKeyInfo->setObjectName(QStringLiteral("lblKeyInfo"));
    lblKeyInfo->setWordWrap(true);
    layout->addWidget(lblKeyInfo);
    layout->addWidget(new QLabel(tr("DeepL API key:"), page));
    edApiKey = new QLineEdit(page);
    edApiKey->setObjectName(QStringLiteral("edApiKey"));
    // The key is a secret: it shows only while the user asks for it.
    edApiKey->setEchoMode(QLineEdit::Password);
    // The trailing action is checkable: checked shows the key as normal text, unchecked masks it
    // again.
    QAction* reveal = edApiKey->addAction(QIcon(QPixmap::fromImage(ActionImages().Image(DeepLGlyphReveal))),
                                          QLineEdit::TrailingPosition);
    reveal->setObjectName(QStringLiteral("actRevealKey"));
    reveal->setToolTip(tr("Show the key"));
    reveal->setCheckable(true);
    connect(reveal, &QAction::toggled, this,
            [this](bool AShown) { edApiKey->setEchoMode(AShown ? QLineEdit::Normal : QLineEdit::Password); });
    // ApiKeyChanged runs on every change of the text, including changes made by setText.
    connect(edApiKey, &QLineEdit::textChanged, this, &TDeepLPluginForm::ApiKeyChanged);
    layout->addWidget(edApiKey);
    lblApiAddress = new QLabel(page);
    lblApiAddress->setObjectName(QStringLiteral("lblApiAddress"));
    layout->addWidget(lblApiAddress);

    auto* shortcuts = new QGroupBox(tr("Keyboard Shortcuts"), page);
    auto* form = new QFormLayout(shortcuts);
    hkTranslate = new THotKeyEdit(shortcuts);
    hkTranslate->setObjectName(QStringLiteral("hkTranslate"));
    hkApply = new THotKeyEdit(shortcuts);
    hkApply->setObjectName(QStringLiteral("hkApply"));
    form->addRow(tr("Translate"), hkTranslate);
    form->addRow(tr("Apply"), hkApply);
    // Both edits get the same handlers. Entering either one clears the shortcuts of both actions,
    // and leaving either one hands the keys back through ApplyShortCuts.
    for (THotKeyEdit* edit : {hkTranslate, hkApply}) {
        // The actions let go of their keys so that they can be typed into the edit.
        connect(edit, &THotKeyEdit::Entered, this, [this] {
            actTranslate->setShortcut(QKeySequence());
            actApply->setShortcut(QKeySequence());
        });
        connect(edit, &THotKeyEdit::Left, this, &TDeepLPluginForm::ApplyShortCuts);
    }
    layout->addWidget(shortcuts);

    auto* store = new QHBoxLayout;
    store->addWidget(createActionButton(page, actStore));
    store->addStretch(1);
    layout->addLayout(store);
    // The checkbox shows or hides the Debug tab. TakeSelection and TranslateExecute also check it
    // before they write to the log.
    cbDebug = new QCheckBox(tr("Show server communication (debug function)"), page);
    cbDebug->setObjectName(QStringLiteral("cbDebug"));
    connect(cbDebug, &QCheckBox::toggled, this,
            [this](bool AOn) { pgPlugin->setTabVisible(pgPlugin->indexOf(tsDebug), AOn); });
    layout->addWidget(cbDebug);
    layout->addStretch(1);
    return page;
}

// The log is read-only and uses the system's fixed-width font, so the JSON dumps keep their
// indentation lined up.
QWidget* TDeepLPluginForm::CreateDebugPage()
{
    auto* page = emptyDeepLPage(QStringLiteral("tsDebug"));
    auto* layout = new QVBoxLayout(page);
    meDebug = new QPlainTextEdit(page);
    meDebug->setObjectName(QStringLiteral("meDebug"));
    meDebug->setReadOnly(true);
    meDebug->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(meDebug);
    return page;
}

// The source menu begins with an automatic entry whose data is -1. UpdateActions accepts -1 as a
// valid source index, and TranslateExecute sets no source language for it.
void TDeepLPluginForm::FillLanguageMenus()
{
    const QList<TLanguageRec>& languages = DeepLLanguages();
    QAction* automatic = pmSource->addAction(tr("Detect language (auto)"));
    automatic->setData(-1);
    connect(automatic, &QAction::triggered, this, [this] { ChooseLanguage(true, -1); });
    // For each direction, the loop collects the indices of the languages offered in that direction
    // and sorts them by description, ignoring case. stable_sort keeps list order for descriptions
    // that differ only in case. Each item's data is the index into the full list, so sorting
    // changes only the menu order. Example: German at index 0 and English at index 1 are both
    // sources, so offered [0,1] becomes [1,0]; English is listed first and carries data 1.
    for (const bool source : {true, false}) {
        QList<int> offered;
        for (int index = 0; index < languages.size(); ++index)
            if (source ? languages[index].Source : languages[index].Target)
                offered.append(index);
        std::stable_sort(offered.begin(), offered.end(), [&languages](int ALeft, int ARight) {
            return languages[ALeft].Description.compare(languages[ARight].Description, Qt::CaseInsensitive) <
                   0;
        });
        QMenu* menu = source ? pmSource : pmTarget;
        for (const int index : offered) {
            const TLanguageRec& language = languages[index];
            QAction* item = menu->addAction(
                QIcon(QPixmap::fromImage(ActionImages().Image(language.ImageIndex))), language.Description);
            item->setData(index);
            connect(item, &QAction::triggered, this,
                    [this, source, index] { ChooseLanguage(source, index); });
        }
    }
}
