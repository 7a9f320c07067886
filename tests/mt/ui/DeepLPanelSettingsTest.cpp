/*
 * Tests the settings side of the DeepL panel: the status it reports, when it is ready and when
 * Translate is enabled, how storing picks the service address, shortcuts, warnings, word lists
 * kept relative to the project, the API glossary choice, language menus and revealing the key.
 * Each test seeds the fixture's config objects before OpenPanel, because the panel reads its
 * settings while initializing, and then inspects widgets or the status object.
 */
#include "DeepLPanelFixture.h"

#include "gfx/ShortCutKeys.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZHotKeyEdit.h"
#include "mt/ui/QZDeepLApiGlossaryPage.h"
#include "mt/ui/QZDeepLProtectedPage.h"
#include "session/QZStoreHandle.h"
#include "tests/support/InMemoryStore.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

IJSONObject panelStatus()
{
    // Sends an empty object through the status event; the panel fills it, and the DeepL part is
    // read by the dotted path.
    const IJSONObject status = NewJSONObject();
    TQZCommBase::Instance()->InvokeEvent(nullptr, cekGetStatus, status);
    return status->GetO(QStringLiteral("result.DeepL"));
}

} // namespace

TEST_F(MtUiDeepLPanel, TheStatusReportsTheChosenLanguagesButNeverEnglishAsSource)
{
    const struct
    {
        const char* source;
        const char* target;
        const char* sourceReported;
        const char* targetReported;
    } cases[] = {
        {"EN", "DE", "", "DE"},
        {"fr", "pt-br", "FR", "PT-BR"},
        {"", "xx", "", "EN"},
    };
    for (const auto& c : cases) {
        ProjectConfig->PutS(QStringLiteral("sourcelang"), QString::fromLatin1(c.source));
        ProjectConfig->PutS(QStringLiteral("destlang"), QString::fromLatin1(c.target));
        OpenPanel();
        const IJSONObject status = panelStatus();
        EXPECT_TRUE(status->GetB(QStringLiteral("ready")));
        EXPECT_EQ(status->GetS(QStringLiteral("sourcelang")), QString::fromLatin1(c.sourceReported))
            << c.source;
        // Checks that the key is really absent and not only an empty string.
        EXPECT_EQ(status->GetO(QStringLiteral("sourcelang")) != nullptr, *c.sourceReported != 0) << c.source;
        EXPECT_EQ(status->GetS(QStringLiteral("destlang")), QString::fromLatin1(c.targetReported))
            << c.target;
    }
    // Reads the status of the panel opened last in the loop: EN is offered as a source without
    // regional variants, while PT-BR is a target and plain EN is not.
    const IJSONObject status = panelStatus();
    EXPECT_EQ(status->GetS(QStringLiteral("languages.source.EN")), QStringLiteral("English"));
    EXPECT_EQ(status->GetO(QStringLiteral("languages.source.EN-GB")), nullptr);
    EXPECT_EQ(status->GetS(QStringLiteral("languages.dest.PT-BR")), QStringLiteral("Portuguese (Brazilian)"));
    EXPECT_EQ(status->GetO(QStringLiteral("languages.dest.EN")), nullptr);
}

TEST_F(MtUiDeepLPanel, WithoutAKeyThePanelIsNotReadyAndShowsTheAboutPage)
{
    SystemConfig->Delete(QStringLiteral("apikey"));
    OpenPanel();
    EXPECT_FALSE(panelStatus()->GetB(QStringLiteral("ready")));
    EXPECT_EQ(Find<QTabWidget>("pgPlugin")->currentWidget()->objectName(), QStringLiteral("tsAbout"));
    EXPECT_FALSE(Find<QLabel>("lblKeyInfo")->isHidden());
    Select(R"({"text":"Hallo","readonly":false})");
    // Even a writable selection cannot be translated without a key.
    EXPECT_FALSE(Action("actTranslate")->isEnabled());
}

TEST_F(MtUiDeepLPanel, TranslateIsEnabledOnlyForAWritableTextBetweenTwoLanguages)
{
    const struct
    {
        const char* source;
        const char* target;
        const char* selection;
        bool enabled;
    } cases[] = {
        {"FR", "DE", R"({"text":"Hallo","readonly":false})", true},
        {"", "DE", R"({"text":"Hallo","readonly":false})", true},
        {"DE", "DE", R"({"text":"Hallo","readonly":false})", false},
        {"FR", "DE", R"({"text":"Hallo","readonly":true})", false},
        {"FR", "DE", R"({"text":"","xml":"<para/>","readonly":false})", false},
    };
    for (const auto& c : cases) {
        ProjectConfig->PutS(QStringLiteral("sourcelang"), QString::fromLatin1(c.source));
        ProjectConfig->PutS(QStringLiteral("destlang"), QString::fromLatin1(c.target));
        OpenPanel();
        Select(c.selection);
        EXPECT_EQ(Action("actTranslate")->isEnabled(), c.enabled) << c.source << " " << c.selection;
    }
}

TEST_F(MtUiDeepLPanel, StoringTheConfigurationChoosesTheAddressByTheKeysSuffix)
{
    const struct
    {
        const char* key;
        const char16_t* address;
    } cases[] = {
        {"abc:FX", kDeepLFreeBaseURL},
        {" abc:fx ", kDeepLFreeBaseURL},
        {"abcfx", kDeepLStandardBaseURL},
        {"k", kDeepLStandardBaseURL},
    };
    for (const auto& c : cases) {
        OpenPanel();
        Find<QLineEdit>("edApiKey")->setText(QString::fromLatin1(c.key));
        const QString address = QString::fromUtf16(c.address);
        EXPECT_EQ(Find<QLabel>("lblApiAddress")->text(), QStringLiteral("(DeepL API:  %1)").arg(address));

        Action("actStore")->trigger();
        // Checks the sent settings, because ConfigChannel rewrites the stored baseurl to the
        // fake's address.
        EXPECT_EQ(SentSystemConfig->GetS(QStringLiteral("baseurl")), address) << c.key;
        EXPECT_EQ(SentSystemConfig->GetS(QStringLiteral("apikey")), QString::fromLatin1(c.key).trimmed());
        EXPECT_EQ(Find<QTabWidget>("pgPlugin")->currentWidget()->objectName(), QStringLiteral("tsTranslate"));
    }
}

TEST_F(MtUiDeepLPanel, StoredShortcutsComeBackToTheActions)
{
    OpenPanel();
    auto* edit = Find<THotKeyEdit>("hkTranslate");
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(edit, &focusIn);
    // The key press only records the hotkey; the action's shortcut changes when the edit loses
    // focus.
    QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Action("actTranslate")->shortcut().isEmpty());
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
    EXPECT_EQ(Action("actTranslate")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));

    Action("actStore")->trigger();
    // The hotkey is stored as the decimal value of the ShortCut flags OR'ed with the key's
    // character code.
    EXPECT_EQ(SystemConfig->GetS(QStringLiteral("hotkeytranslate")),
              QString::number(ShortCutCtrl | ShortCutShift | 'T'));
    Form.reset();
    OpenPanel();
    EXPECT_EQ(Find<THotKeyEdit>("hkTranslate")->HotKey(), ShortCutCtrl | ShortCutShift | 'T');
    EXPECT_EQ(Action("actTranslate")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
}

TEST_F(MtUiDeepLPanel, WithoutAConfigChannelStoringWarns)
{
    OpenPanel();
    // The channel is closed after the panel opened, so loading worked and only storing fails.
    CloseConfigChannel();
    QString warning;
    QZShowMessageHook = [&warning](void*, int AKind, const QString& AText) {
        EXPECT_EQ(AKind, QZKindWarning);
        warning = AText;
    };
    Action("actStore")->trigger();
    EXPECT_EQ(warning, QStringLiteral("The configuration could not be set."));
}

TEST_F(MtUiDeepLPanel, WordListsAreKeptRelativeToTheCurrentProject)
{
    // The store stands in for the current project, whose folder the expectations show as
    // /work/project.
    InMemoryStore store(InMemoryStore::Reading, InMemoryStore::kProjectFile);
    TQZStoreHandle handle(&store);
    Bus()->SetNamedInstance(QStringLiteral("CurrentDAL"), &handle);
    ProjectConfig->PutS(QStringLiteral("glossarycount"), QStringLiteral("2"));
    ProjectConfig->PutS(QStringLiteral("glossary0"), QStringLiteral("words/brand.txt"));
    ProjectConfig->PutS(QStringLiteral("glossary1"), QStringLiteral("/shared/terms.txt"));
    OpenPanel();
    // A relative list path is resolved against the project folder, and an absolute one is kept as
    // it is.
    EXPECT_EQ(Form->GlossaryFiles(), (QStringList{QStringLiteral("/work/project/words/brand.txt"),
                                                  QStringLiteral("/shared/terms.txt")}));

    Form->SetGlossaryFiles({QStringLiteral("/work/project/more.txt")});
    // The project is removed before the checks, so the write-back must already have happened
    // inside SetGlossaryFiles: a path inside the project is stored relative, and the count is
    // rewritten.
    Bus()->SetNamedInstance(QStringLiteral("CurrentDAL"), nullptr);
    EXPECT_EQ(ProjectConfig->GetS(QStringLiteral("glossarycount")), QStringLiteral("1"));
    EXPECT_EQ(ProjectConfig->GetS(QStringLiteral("glossary0")), QStringLiteral("more.txt"));
    EXPECT_EQ(panelStatus()->GetS(QStringLiteral("localglossaries.0")),
              QStringLiteral("/work/project/more.txt"));
}

TEST_F(MtUiDeepLPanel, TheGlossaryChoiceIsRefilledSortedAndKeepsItsChoice)
{
    ProjectConfig->PutS(QStringLiteral("defapiglossary"), QStringLiteral("g-2"));
    // Without a key no account glossaries are fetched, so only the choices set here fill the box.
    SystemConfig->Delete(QStringLiteral("apikey"));
    OpenPanel();
    auto* choice = Find<QComboBox>("cbApiGlossary");
    EXPECT_TRUE(choice->isHidden());

    Form->SetApiGlossaryChoices({{QStringLiteral("g-1"), QStringLiteral("EN 🡒 DE   Zoo")},
                                 {QStringLiteral("g-2"), QStringLiteral("DE 🡒 EN   Alpha")}});
    EXPECT_FALSE(choice->isHidden());
    ASSERT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->itemText(0), QStringLiteral("(Do not use a glossary)"));
    // Entries are sorted by their text, so Alpha comes before Zoo, after the fixed "no glossary"
    // entry.
    EXPECT_EQ(choice->itemText(1), QStringLiteral("DE 🡒 EN   Alpha"));
    EXPECT_EQ(choice->currentIndex(), 0);

    ProjectConfig = NewJSONObject();
    choice->setCurrentIndex(2);
    EXPECT_EQ(ProjectConfig->GetS(QStringLiteral("defapiglossary")), QStringLiteral("g-1"));
    // Fresh settings objects make any later write visible; refilling keeps Zoo selected by its ID
    // and stores nothing.
    ProjectConfig = NewJSONObject();
    Form->SetApiGlossaryChoices({{QStringLiteral("g-3"), QStringLiteral("FR 🡒 EN   Mid")},
                                 {QStringLiteral("g-1"), QStringLiteral("EN 🡒 DE   Zoo")}});
    EXPECT_EQ(choice->currentText(), QStringLiteral("EN 🡒 DE   Zoo"));
    EXPECT_EQ(ProjectConfig->GetO(QStringLiteral("defapiglossary")), nullptr);
    EXPECT_EQ(panelStatus()->GetS(QStringLiteral("apiglossaries.g-3")), QStringLiteral("FR 🡒 EN   Mid"));
    EXPECT_EQ(panelStatus()->GetS(QStringLiteral("apiglossary")), QStringLiteral("g-1"));
}

TEST_F(MtUiDeepLPanel, TheAccountsGlossariesFillTheChoiceAndTheProtectedPageSetsTheWordLists)
{
    OpenPanel();
    auto* choice = Find<QComboBox>("cbApiGlossary");
    // The box holds the account's glossaries from the fake plus the "no glossary" entry, and item
    // data carries the glossary ID.
    ASSERT_EQ(choice->count(), int(Fake.glossaries().size()) + 1);
    EXPECT_FALSE(choice->isHidden());
    EXPECT_EQ(choice->itemData(1).toString(), Find<TDeepLApiGlossaryPage>("tsApiGlossary")->ApiGlossaries()[0].ID);

    const QStringList files = {QStringLiteral("/nowhere/words.txt")};
    Q_EMIT Find<TDeepLProtectedPage>("tsProtected")->FilesChanged(files);
    // No project is set, so the path is stored as given.
    EXPECT_EQ(Form->GlossaryFiles(), files);
    EXPECT_EQ(ProjectConfig->GetS(QStringLiteral("glossary0")), files[0]);
}

TEST_F(MtUiDeepLPanel, LanguagesFollowTheProjectAndAChoiceIsStored)
{
    OpenPanel();
    auto* source = Find<QToolButton>("btnSourceLang");
    auto* target = Find<QToolButton>("btnTargetLang");
    EXPECT_EQ(source->text(), QStringLiteral("(automatic)"));
    EXPECT_EQ(target->text(), QStringLiteral("English"));
    // The source menu starts with automatic detection, followed by the languages in alphabetical
    // order.
    EXPECT_EQ(source->menu()->actions().first()->text(), QStringLiteral("Detect language (auto)"));
    EXPECT_EQ(source->menu()->actions().at(1)->text(), QStringLiteral("Bulgarian"));

    ProjectConfig->PutS(QStringLiteral("sourcelang"), QStringLiteral("DE"));
    ProjectConfig->PutS(QStringLiteral("destlang"), QStringLiteral("FR"));
    // A project change with active false disables both buttons; with active true they are enabled
    // again and show the project's languages.
    for (const bool active : {false, true}) {
        const IJSONObject payload = NewJSONObject();
        payload->PutB(QStringLiteral("active"), active);
        Bus()->InvokeEvent(nullptr, cekProjectConfigChanged, payload);
        EXPECT_EQ(source->isEnabled(), active);
        EXPECT_EQ(target->isEnabled(), active);
    }
    EXPECT_EQ(source->text(), QStringLiteral("German"));
    EXPECT_EQ(target->text(), QStringLiteral("French"));

    const QList<QAction*> targets = target->menu()->actions();
    const auto italian = std::find_if(targets.begin(), targets.end(),
                                      [](const QAction* AItem) { return AItem->text() == u"Italian"; });
    ASSERT_NE(italian, targets.end());
    (*italian)->trigger();
    EXPECT_EQ(target->text(), QStringLiteral("Italian"));
    // Choosing a target stores its code and leaves the stored source unchanged.
    EXPECT_EQ(ProjectConfig->GetS(QStringLiteral("sourcelang")), QStringLiteral("DE"));
    EXPECT_EQ(ProjectConfig->GetS(QStringLiteral("destlang")), QStringLiteral("IT"));
}

TEST_F(MtUiDeepLPanel, TheKeyShowsOnlyWhileRevealed)
{
    OpenPanel();
    auto* key = Find<QLineEdit>("edApiKey");
    EXPECT_EQ(key->text(), QStringLiteral("k"));
    // The key starts masked, and each trigger of the reveal action toggles between masked and
    // plain.
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    Action("actRevealKey")->trigger();
    EXPECT_EQ(key->echoMode(), QLineEdit::Normal);
    Action("actRevealKey")->trigger();
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
}
