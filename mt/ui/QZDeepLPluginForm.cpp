/*
 * Builds the DeepL panel and connects it to the program's bus. The constructor draws the glyphs
 * into all three image lists, creates the Translate, Apply and Store actions, and builds the pages
 * and language menus. Loaded then hides the debug tab, the error panel and the glossary choice.
 * InitializePlugin reads the system settings through the bus's config channel: a reply that
 * carries a key fills the key field and the shortcuts and opens the translation page, while any
 * other reply opens the About page. DoCommEvent passes selection, project-configuration and status
 * events to their handlers. PreferredWidth works out a starting width from the header's parts and
 * the tab widget's style.
 */
#include "mt/ui/QZDeepLPluginForm.h"

#include "core/json/JSONObject.h"
#include "mt/ui/QZDeepLGlyphs.h"
#include "mt/ui/QZHotKeyEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

// Used both as the plug-in class name and as the section name in the config requests.
const QString kDeepLPluginName = QStringLiteral("DeepL");

TCustomPluginForm* createDeepLPluginForm(QWidget* AOwner)
{
    return new TDeepLPluginForm(AOwner);
}

} // namespace

TDeepLPluginForm::TDeepLPluginForm(QWidget* AOwner) : TCustomPluginForm(AOwner), FConfig(NewJSONObject())
{
    setObjectName(QStringLiteral("DeepLPluginForm"));
    // Every list receives the same glyphs in the same order, so one index names the same image at
    // 16, 32 and 64 pixels.
    for (TCustomImageList* list : {&img16, &img32, &img64})
        AddDeepLGlyphs(*list);
    actTranslate = AddPluginAction(tr("Translate"), DeepLGlyphTranslate);
    actTranslate->setObjectName(QStringLiteral("actTranslate"));
    connect(actTranslate, &QAction::triggered, this, &TDeepLPluginForm::TranslateExecute);
    actApply = AddPluginAction(tr("Apply Translation"), DeepLGlyphApply);
    actApply->setObjectName(QStringLiteral("actApply"));
    connect(actApply, &QAction::triggered, this, &TDeepLPluginForm::ApplyTranslationExecute);
    actStore = AddPluginAction(tr("Store Configuration"), DeepLGlyphStore);
    actStore->setObjectName(QStringLiteral("actStore"));
    connect(actStore, &QAction::triggered, this, &TDeepLPluginForm::StoreConfigurationExecute);
    CreatePages();
    FillLanguageMenus();
    // Only changes made while FUpdating is false store the project settings, so code that sets
    // FUpdating can refill or reselect the choice without writing the configuration back.
    connect(cbApiGlossary, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            StoreProjectConfig();
    });
    connect(pgPlugin, &QTabWidget::currentChanged, this, &TDeepLPluginForm::UpdateActions);
    Loaded();
}

void TDeepLPluginForm::Loaded()
{
    // The debug page stays hidden at start, and the glossary choice stays hidden until there are
    // service glossaries to offer.
    pgPlugin->setTabVisible(pgPlugin->indexOf(tsDebug), false);
    pnlError->hide();
    cbApiGlossary->hide();
    ApiKeyChanged();
    UpdateLanguageButtons();
    UpdateActions();
}

int TDeepLPluginForm::PreferredWidth() const
{
    // The frame option is initialised from the tab widget, so the frame width comes from the
    // widget's own style.
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(pgPlugin);
    const int frameWidth = pgPlugin->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, pgPlugin);
    // Every part of the translation's header counts, the glossary choice also while hidden: it
    // shows once the service lists glossaries, and a narrower panel would cut its text. Each
    // part's own hint counts: the header's may still date from before the choice was shown.
    int header = 0;
    int parts = 0;
    for (int index = 0; index < FTargetHeader->count(); ++index) {
        if (const QWidget* part = FTargetHeader->itemAt(index)->widget()) {
            header += part->sizeHint().width();
            ++parts;
        }
    }
    // Adds one spacing between each pair of neighbouring parts; for example, parts 60, 90 and 120
    // pixels wide with a spacing of 6 give 282.
    header += (parts - 1) * FTargetHeader->spacing();
    // The language button as wide as the longest target language it may come to name.
    const QFontMetrics metrics(btnTargetLang->font());
    int widest = 0;
    for (const QAction* language : pmTarget->actions())
        widest = std::max(widest, metrics.horizontalAdvance(language->text()));
    // Adds how much wider the longest target name is than the button's current text, and never a
    // negative amount. For example, a 40-pixel text and a 110-pixel longest name add 70.
    header += std::max(0, widest - metrics.horizontalAdvance(btnTargetLang->text()));
    // The pages sit inside the tab widget's frame as its style places them.
    frame.lineWidth = frameWidth;
    frame.shape = pgPlugin->tabBar()->shape();
    frame.tabBarSize = pgPlugin->tabBar()->sizeHint();
    // Probing with a 1000×1000 frame yields the inset as a difference. For example, a content
    // rectangle 990 pixels wide means 10 pixels are taken by the frame.
    frame.rect = QRect(QPoint(0, 0), QSize(1000, 1000));
    const int pageInset =
        frame.rect.width() -
        pgPlugin->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, pgPlugin).width();
    const QMargins page = tsTranslate->layout()->contentsMargins();
    // Takes whichever is wider: all tabs plus the frame on both sides, or the header plus the page
    // margins and the frame's inset.
    return std::max(pgPlugin->tabBar()->sizeHint().width() + 2 * frameWidth,
                    header + page.left() + page.right() + pageInset);
}

TCustomPluginFormClass TDeepLPluginForm::Class()
{
    // The settings are kept per project only, and createDeepLPluginForm is the factory that builds
    // the panel.
    return TCustomPluginFormClass{kDeepLPluginName, TQZCommPluginScopes{cpsProject}, createDeepLPluginForm};
}

void TDeepLPluginForm::RegisterPlugin()
{
    TCustomPluginForm::RegisterPlugin(Class());
}

void TDeepLPluginForm::InitializePlugin()
{
    TQZCommBase* bus = TQZCommBase::Instance();
    // Without a config channel, nothing is read and the panel stays as Loaded left it.
    if (!bus->IsConfigAvailable())
        return;
    const IJSONObject reply = bus->PerformConfig(QStringLiteral("system"), kDeepLPluginName,
                                                 QStringLiteral("getconfig"), NewJSONObject());
    // A reply is accepted only if it is an object, reports success and carries a non-empty key. It
    // is cloned, so FConfig does not share the bus's reply object. Otherwise FConfig keeps its
    // previous contents.
    if (IsJSONObject(reply) && reply->GetB(QStringLiteral("success")) &&
        !reply->GetS(QStringLiteral("apikey")).isEmpty()) {
        FConfig = reply->Clone();
        edApiKey->setText(FConfig->GetS(QStringLiteral("apikey")));
        // The saved shortcut codes go into the hotkey edits; ApplyShortCuts then assigns them to
        // the actions.
        hkTranslate->SetHotKey(qint32(FConfig->GetI(QStringLiteral("hotkeytranslate"))));
        hkApply->SetHotKey(qint32(FConfig->GetI(QStringLiteral("hotkeyreplace"))));
        ApplyShortCuts();
        pgPlugin->setCurrentWidget(tsTranslate);
        LoadProjectConfig();
    } else {
        pgPlugin->setCurrentWidget(tsAbout);
    }
    // These last steps run in both branches, so the key hint, the glossary list and the action
    // states always match the result.
    lblKeyInfo->setVisible(edApiKey->text().isEmpty());
    ReloadApiGlossaries();
    UpdateActions();
}

void TDeepLPluginForm::DoCommEvent(TQZCommBase*, TQZCommEventKind AEventKind, bool&,
                                   const IJSONObject& APayload)
{
    switch (AEventKind) {
    case cekSelection:
        TakeSelection(APayload);
        break;
    case cekProjectConfigChanged: {
        // A missing payload counts as inactive and disables both language buttons.
        const bool active = APayload && APayload->GetB(QStringLiteral("active"));
        btnSourceLang->setEnabled(active);
        btnTargetLang->setEnabled(active);
        // The buttons' enabled state was just set from the payload, so LoadProjectConfig is told
        // to leave them as they are.
        LoadProjectConfig(false);
        break;
    }
    case cekGetStatus:
        // A status request without a payload gets no answer. Event kinds not listed are ignored,
        // and AContinue is never changed.
        if (APayload)
            AnswerStatus(APayload);
        break;
    default:
        break;
    }
}
