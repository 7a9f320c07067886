/*
 * Tests the bulk translation command of a session: when it is enabled, how its dialog counts and
 * selects entries, which choices the dialog takes from the translation panel's status, and what a
 * run does against a local fake of the DeepL service. The fixture opens copies of demonstration
 * projects and registers a listener on the communication bus after the main window's own panel; it
 * answers status requests from its Status object and records every configuration-change event.
 * Tests change Status, or build variants with StatusWith, to shape what the dialog sees.
 */
#include "MainWindowFixture.h"

#include "app/NameValueComboBox.h"
#include "app/uTranslate.h"
#include "core/QZCommunicationBase.h"
#include "core/json/JSONObject.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/QZSessionNode.h"
#include "tests/support/FakeDeepL.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/TModalDialogDriver.h"

namespace {

// What the DeepL panel answers to a status request once it is configured.
const char* const kReadyStatus =
    "{\"result\": {\"DeepL\": {\"ready\": true,"
    " \"languages\": {\"source\": {\"DE\": \"German\", \"EN\": \"English\", \"FR\": \"French\"},"
    " \"dest\": {\"DE\": \"German\", \"EN-GB\": \"English (British)\", \"EN\": \"English\"}},"
    " \"apiglossaries\": {\"g1\": \"Products\", \"g2\": \"Terms\"}}}}";

} // namespace

// A session on copies of the demonstration projects, and a stand-in for the DeepL panel on the
// bus: it answers status requests with Status and records the configuration changes.
class BulkTranslateTest : public MainWindowFixture
{
protected:
    // The listener goes before the base fixture closes the window, so events sent while closing do
    // not reach this fixture.
    void TearDown() override
    {
        TQZCommBase::Instance()->UnRegisterEventListener(FListener);
        MainWindowFixture::TearDown();
    }

    void Listen()
    {
        // After the window's own panel, so that this answer is the last word.
        TQZCommBase::Instance()->RegisterEventListener(FListener);
    }

    TFrmSession* OpenSession()
    {
        OpenWindow();
        Listen();
        // Side 0 holds manual_en and side 1 manual_de.
        return OpenDemoSession({"manual_en", "manual_de"});
    }

    TCompareNode* Node(TFrmSession& ASession, TCompareNode* ARoot, const char* AID)
    {
        // Looks the entry up by ID below the given root; a missing entry fails the test but
        // returns null to the caller.
        TCompareNode* node = ASession.Model().GetNodeID(ARoot, QLatin1String(AID), -1);
        EXPECT_NE(node, nullptr) << AID;
        return node;
    }

    // The panel's settings name the fake service and a key it takes.
    void UseService(const FakeDeepL& AService)
    {
        IJSONObject settings = NewJSONObject();
        settings->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
        settings->PutS(QStringLiteral("baseurl"), QString::fromLatin1(AService.baseUrl()));
        TQZCommBase::Instance()->PerformConfig(QStringLiteral("system"), QStringLiteral("DeepL"),
                                               QStringLiteral("setconfig"), settings);
        Window->DeepLPlugin()->InitializePlugin();
    }

    // The status with these members added below "result.DeepL".
    static IJSONObject StatusWith(const QString& AMembers)
    {
        const IJSONObject status = ParseJSON(QLatin1String(kReadyStatus));
        const IJSONObject members = ParseJSON(AMembers);
        // Each member is put under a dotted path, so a given "languages" replaces the whole
        // languages object rather than merging into it.
        for (const TJSONEntry& entry : members->AsObject()->AsValueArray())
            status->PutO(QStringLiteral("result.DeepL.") + entry.Name, entry.Value);
        return status;
    }

    // Starts as the ready status; tests change it before the command asks for it.
    IJSONObject Status = ParseJSON(QLatin1String(kReadyStatus));
    QList<IJSONObject> ConfigChanges;

private:
    // Status requests get a clone of Status's result, so the dialog cannot change the fixture's
    // copy; configuration changes are cloned as they pass.
    TQZEvent FListener = [this](TQZCommBase*, TQZCommEventKind AKind, const IJSONObject& APayload, bool&) {
        if (AKind == cekGetStatus)
            APayload->PutO(QStringLiteral("result"), Status->GetO(QStringLiteral("result"))->Clone());
        else if (AKind == cekProjectConfigChanged)
            ConfigChanges << APayload->Clone();
    };
};

TEST_F(BulkTranslateTest, WithoutAReadyPanelTheCommandSaysSoAndStops)
{
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    session->EditorCommand(QStringLiteral("TOPICS:intro"));
    // Changed after opening, so the command's own status request sees a panel that is not ready.
    Status->PutB(QStringLiteral("result.DeepL.ready"), false);

    session->ClickButton(TFrmSession::tbTranslate);

    EXPECT_EQ(Messages, QStringList{QStringLiteral("The DeepL translation plugin is not initialized! Please "
                                                   "open and configure the DeepL plugin first.")});
    // The command stops before any configuration is written.
    EXPECT_TRUE(ConfigChanges.isEmpty());
}

TEST_F(BulkTranslateTest, BothCommandsNeedAFocusedEntryAndATranslationThatCanChange)
{
    OpenWindow();
    const QString master = Demo.ProjectFile(QStringLiteral("manual_en"));
    // Three cases: without a focused entry the command is off; with focus in a writable
    // translation it is on; a read-only translation keeps it off even with focus.
    const struct
    {
        QString Translation;
        bool Focused;
        bool Enabled;
    } cases[] = {
        {Demo.ProjectFile(QStringLiteral("manual_de")), false, false},
        {Demo.ProjectFile(QStringLiteral("manual_de")), true, true},
        {Demo.ReadOnly(QStringLiteral("manual_de")), true, false},
    };
    for (const auto& example : cases) {
        Window->CreateAndGotoSession(QStringLiteral("enabling"), {master, example.Translation},
                                     {false, false}, QString());
        TFrmSession* session = Window->CurrentSession();
        ASSERT_NE(session, nullptr);
        if (example.Focused)
            session->EditorCommand(QStringLiteral("TOC:1003"));
        // The action states are refreshed directly instead of waiting for the session to do so.
        session->UpdateSessionActions(nullptr);
        const QList<QAction*> menu = session->TreeMenuActions();
        // The menu entry exists in every case; only its enabled state varies, and it must match
        // the toolbar button's.
        const auto bulk = std::find_if(menu.begin(), menu.end(), [](const QAction* AAction) {
            return AAction->text() == QStringLiteral("Bulk Translate...");
        });
        ASSERT_NE(bulk, menu.end());
        EXPECT_EQ(session->ButtonEnabled(TFrmSession::tbTranslate), example.Enabled)
            << example.Translation.toStdString() << " focused " << example.Focused;
        EXPECT_EQ((*bulk)->isEnabled(), example.Enabled)
            << example.Translation.toStdString() << " focused " << example.Focused;
        // Each case closes its session, so session 0 is the only one in every case.
        ASSERT_TRUE(Window->CloseSession(0));
    }
}

TEST_F(BulkTranslateTest, TheRadioCaptionsCountAndAClickSelectsWhatTheChoiceTakes)
{
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    session->EditorCommand(QStringLiteral("TOPICS:intro"));
    TCompareNode* intro = Node(*session, model.rootTopics, "intro");
    TCompareNode* settings = Node(*session, model.rootTopics, "settings");
    TCompareNode* install = Node(*session, model.rootTopics, "install");
    TCompareNode* glossar = Node(*session, model.rootTopics, "glossar");
    // Selected in an order other than the tree's; the last step checks this order comes back
    // unchanged.
    const std::vector<TCompareNode*> selection = {glossar, intro, settings};
    session->SetSelectedNodes(selection);
    // The topics section: its folder and ten topics, two of them flagged (install, settings).
    std::vector<TCompareNode*> section;
    // Next steps through the tree in order, so each node after rootTopics and before rootBaggage
    // belongs to the section, in tree order.
    for (TCompareNode* node = model.Tree().Next(model.rootTopics); node && node != model.rootBaggage;
         node = model.Tree().Next(node))
        section.push_back(node);
    ASSERT_EQ(section.size(), 11u);

    TFrmTranslate dialog(session);
    dialog.Init(*session, session->GetSelectedNodes(false, -1), Status);
    EXPECT_EQ(dialog.rbTranslateSelected->text(),
              QStringLiteral("Translate selected entries only (3 items)"));
    EXPECT_EQ(dialog.rbTranslateSection->text(),
              QStringLiteral("Translate all entries in this section (11 items)"));
    EXPECT_EQ(dialog.rbTranslateAll->text(), QStringLiteral("Translate all entries (entire project)"));

    // Ticking the flag filter counts only entries flagged for translation, one of three selected
    // and two of eleven in the section, and narrows the session's selection to match at once.
    dialog.cbTranslateFlag->click();
    EXPECT_EQ(dialog.rbTranslateSelected->text(),
              QStringLiteral("Translate selected entries only (1 items)"));
    EXPECT_EQ(dialog.rbTranslateSection->text(),
              QStringLiteral("Translate all entries in this section (2 items)"));
    EXPECT_EQ(session->GetSelectedNodes(false, -1), std::vector<TCompareNode*>{settings});
    // A radio click selects its entries in the session, filtered while the flag box is ticked;
    // unticking gives the whole section, and going back to selected restores the first selection
    // in its first order.
    dialog.rbTranslateSection->click();
    EXPECT_EQ(session->GetSelectedNodes(false, -1), (std::vector<TCompareNode*>{install, settings}));
    dialog.cbTranslateFlag->click();
    EXPECT_EQ(session->GetSelectedNodes(false, -1), section);
    dialog.rbTranslateSelected->click();
    EXPECT_EQ(session->GetSelectedNodes(false, -1), selection);
    // The focus stays on the entry the editors show.
    EXPECT_EQ(session->FocusedNode(), intro);
}

TEST_F(BulkTranslateTest, OKWantsBothLanguagesAndAnEntryUnlessTheWholeProjectIsChosen)
{
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    session->EditorCommand(QStringLiteral("TOPICS:intro"));
    const std::vector<TCompareNode*> intro = session->GetSelectedNodes(false, -1);
    // Without a stored choice the lists take "EN"; this target list has none.
    const IJSONObject noEnglishTarget = StatusWith(
        QStringLiteral(R"({"languages": {"source": {"EN": "English"}, "dest": {"DE": "German"}}})"));
    // The replaced languages leave "dest" with DE only, so the target list gets no default;
    // without an entry OK is on only for the whole project, without a target not even then, and
    // choosing DE as target enables OK in every case.
    const struct
    {
        const char* Name;
        IJSONObject Config;
        std::vector<TCompareNode*> Selection;
        bool OK;
        bool OKForAll;
    } cases[] = {
        {"languages and an entry", Status, intro, true, true},
        {"no entry", Status, {}, false, true},
        {"no target", noEnglishTarget, intro, false, false},
    };
    for (const auto& example : cases) {
        TFrmTranslate dialog(session);
        dialog.Init(*session, example.Selection, example.Config);
        EXPECT_EQ(dialog.BtnOK->isEnabled(), example.OK) << example.Name;
        dialog.rbTranslateAll->click();
        EXPECT_EQ(dialog.BtnOK->isEnabled(), example.OKForAll) << example.Name;
        dialog.cbTargetLang->SelectName(QStringLiteral("DE"));
        EXPECT_TRUE(dialog.BtnOK->isEnabled()) << example.Name;
    }
}

TEST_F(BulkTranslateTest, TheDialogOffersThePanelsChoicesWhereThePanelWritesThemAndTheSessionsFlagChoice)
{
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    // A session list entry whose options carry the remove-translate-on-edit choice, which the
    // dialog reads from it.
    TSessionNode entry(snMruSession, 2);
    entry.Options = qint32(TSessionOptions{coRemoveTranslateOnEdit}.Bits());
    session->FSessionNode = &entry;
    const QString missing = Path(QStringLiteral("words/missing.txt"));
    // CopyOfProject gives a file that exists, while missing.txt is never created.
    const QString present = CopyOfProject();
    {
        TFrmTranslate dialog(session);
        // The status names the panel's choices: languages, an API glossary and two local
        // glossaries, the missing one first.
        dialog.Init(
            *session, {},
            StatusWith(QStringLiteral(R"({"sourcelang": "DE", "destlang": "EN-GB", "apiglossary": "g2",)"
                                      R"( "localglossaries": {"0": "%1", "1": "%2"}})")
                           .arg(missing, present)));
        EXPECT_EQ(dialog.SourceLanguage(), QStringLiteral("DE"));
        EXPECT_EQ(dialog.TargetLanguage(), QStringLiteral("EN-GB"));
        EXPECT_EQ(dialog.ApiGlossary(), QStringLiteral("g2"));
        EXPECT_EQ(dialog.cbSourceLang->ItemValue(dialog.cbSourceLang->currentIndex()),
                  QStringLiteral("German"));
        ASSERT_EQ(dialog.lbLocalGlossaries->count(), 2);
        // The existing glossary is listed first although the status gives it second.
        EXPECT_EQ(dialog.lbLocalGlossaries->item(0)->text(), present);
        EXPECT_EQ(dialog.lbLocalGlossaries->item(1)->text(), missing);
        EXPECT_TRUE(dialog.cbLocalGlossaries->isChecked());
        EXPECT_TRUE(dialog.cbLocalGlossaries->isEnabled());
        EXPECT_TRUE(dialog.cbRemoveTranslateFlag->isChecked());
    }
    // Without options or stored choices the lists fall back to EN and no glossary, and the local
    // glossaries are off.
    entry.Options = 0;
    TFrmTranslate dialog(session);
    dialog.Init(*session, {}, Status);
    EXPECT_EQ(dialog.SourceLanguage(), QStringLiteral("EN"));
    EXPECT_EQ(dialog.TargetLanguage(), QStringLiteral("EN"));
    EXPECT_EQ(dialog.cbCurrentApiGlossary->currentIndex(), 0);
    // Index 0 of the glossary list is the no-glossary entry, which gives an empty ApiGlossary.
    EXPECT_EQ(dialog.cbCurrentApiGlossary->ItemValue(0), QStringLiteral("(Do not use a glossary)"));
    EXPECT_TRUE(dialog.ApiGlossary().isEmpty());
    EXPECT_FALSE(dialog.cbLocalGlossaries->isChecked());
    EXPECT_FALSE(dialog.cbLocalGlossaries->isEnabled());
    EXPECT_FALSE(dialog.cbRemoveTranslateFlag->isChecked());
    // Detached before entry leaves scope, so the session never points at a destroyed local.
    session->FSessionNode = nullptr;
}

// The run itself, through the panel's settings, against the fake service that upper-cases.
TEST_F(BulkTranslateTest, ARunStoresTheChoicesAndTranslatesTheSelectedEntries)
{
    // The fake runs on a local server and upper-cases what it translates.
    FakeDeepL fake;
    ASSERT_TRUE(fake.start());
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    TSessionNode entry(snMruSession, 2);
    session->FSessionNode = &entry;
    UseService(fake);
    TSessionModel& model = session->Model();
    TCompareNode* installation = Node(*session, model.rootTOC, "1003");
    TCompareNode* quickstart = Node(*session, model.rootTOC, "1004");
    TCompareNode* settingsTopic = Node(*session, model.rootTopics, "settings");
    session->EditorCommand(QStringLiteral("TOC:1003"));
    // Two TOC entries and one topic selected, with the focus on 1003.
    session->SetSelectedNodes({installation, quickstart, settingsTopic});

    // German to British English with glossary g1, and the remove-flag choice ticked.
    WhenModalOpens<TFrmTranslate>([](TFrmTranslate* dialog) {
        dialog->cbSourceLang->SelectName(QStringLiteral("DE"));
        dialog->cbTargetLang->SelectName(QStringLiteral("EN-GB"));
        dialog->cbCurrentApiGlossary->SelectName(QStringLiteral("g1"));
        dialog->cbRemoveTranslateFlag->setChecked(true);
        dialog->BtnOK->click();
    });
    session->ClickButton(TFrmSession::tbTranslate);

    // Detached before the checks; the run wrote the dialog's choices into entry.
    session->FSessionNode = nullptr;
    EXPECT_EQ(entry.DeepL_Source, QStringLiteral("DE"));
    EXPECT_EQ(entry.DeepL_Target, QStringLiteral("EN-GB"));
    EXPECT_EQ(entry.DeepL_ApiGlossary, QStringLiteral("g1"));
    EXPECT_TRUE(TSessionOptions::FromBits(quint32(entry.Options)).Contains(coRemoveTranslateOnEdit));
    // Exactly one configuration change reaches the bus, with active set.
    ASSERT_EQ(ConfigChanges.size(), 1);
    EXPECT_TRUE(ConfigChanges.front()->GetB(QStringLiteral("active")));

    // The selected TOC entries come back upper-cased from the fake; 1005 was not selected and
    // keeps its German caption.
    EXPECT_EQ(session->GetTOCCaption(QStringLiteral("1003"), 1), QStringLiteral("INSTALLATION"));
    EXPECT_EQ(session->GetTOCCaption(QStringLiteral("1004"), 1), QStringLiteral("SCHNELLSTART"));
    EXPECT_EQ(session->GetTOCCaption(QStringLiteral("1005"), 1), QStringLiteral("Einstellungen"));
    settingsTopic = Node(*session, model.rootTopics, "settings");
    // The translated topic loses its translate flag on side 1, as the ticked choice asks, and side
    // 1 is marked modified.
    EXPECT_FALSE(settingsTopic->Data.Translate[1]);
    EXPECT_TRUE(session->MarkedModified(1));
    int translations = 0;
    // Every translate request carries the chosen target and glossary.
    for (const FakeHttpServer::Request& request : fake.server().log()) {
        // The panel lists the account's glossaries as well.
        if (!request.target.contains("/v2/translate"))
            continue;
        ++translations;
        EXPECT_TRUE(request.body.contains("target_lang=EN-GB")) << request.body.toStdString();
        EXPECT_TRUE(request.body.contains("glossary_id=g1")) << request.body.toStdString();
    }
    EXPECT_GT(translations, 0);
}

// The run rewrites topic files and reloads the editors; what was typed in the shown topic
// is stored first, and translated with it.
TEST_F(BulkTranslateTest, WhatWasTypedInTheShownTopicIsTranslatedWithIt)
{
    FakeDeepL fake;
    ASSERT_TRUE(fake.start());
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    UseService(fake);
    auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    session->EditorCommand(QStringLiteral("TOPICS:quickstart"));
    session->SetCurrentSide(1);
    QLineEdit* title = editor->EditorFromSide(1)->edTopicTitle;
    // Typed into side 1's editor and not yet stored.
    title->setText(QStringLiteral("Typed before the run"));

    WhenModalOpens<TFrmTranslate>([](TFrmTranslate* dialog) { dialog->BtnOK->click(); });
    session->ClickButton(TFrmSession::tbTranslate);

    // The reloaded editor shows the typed title upper-cased by the fake.
    EXPECT_EQ(title->text(), QStringLiteral("TYPED BEFORE THE RUN"));
}

TEST_F(BulkTranslateTest, ASpentQuotaIsShownAndLeavesTheEntriesAsTheyWere)
{
    FakeDeepL fake;
    ASSERT_TRUE(fake.start());
    TFrmSession* session = OpenSession();
    ASSERT_NE(session, nullptr);
    UseService(fake);
    // The next request answers that the quota is spent.
    fake.scriptNext(FakeDeepL::Next::QuotaExceeded);
    session->EditorCommand(QStringLiteral("TOC:1003"));

    WhenModalOpens<TFrmTranslate>([](TFrmTranslate* dialog) { dialog->BtnOK->click(); });
    session->ClickButton(TFrmSession::tbTranslate);

    // The failure is the only message; the caption keeps its text, side 1 stays unmodified and the
    // command stays enabled for another try.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Translation failed: Quota exceeded")});
    EXPECT_EQ(session->GetTOCCaption(QStringLiteral("1003"), 1), QStringLiteral("Installation"));
    EXPECT_FALSE(session->MarkedModified(1));
    EXPECT_TRUE(session->ButtonEnabled(TFrmSession::tbTranslate));
}

TEST_F(BulkTranslateTest, ThePluginsHearWhenASessionBecomesActiveAndWhenNoneIs)
{
    TFrmMain& window = OpenWindow();
    Listen();
    // The active flags of the recorded changes, in the order they came.
    const auto activeStates = [this] {
        QList<bool> states;
        for (const IJSONObject& change : ConfigChanges)
            states << change->GetB(QStringLiteral("active"));
        return states;
    };
    SelectEntry(QStringLiteral("New Language Sibling"));
    auto* master = Control<QLineEdit>("edNewSiblingSource");
    master->setText(Demo.ProjectFile(QStringLiteral("manual_en")));
    // Emitted directly, as setText alone does not send editingFinished.
    Q_EMIT master->editingFinished();
    auto* language = Control<QComboBox>("cbNewSiblingTargetLang");
    language->setCurrentIndex(language->findData(1031u));
    auto* create = Control<QPushButton>("btnCreateLanguageSibling");
    ASSERT_TRUE(create->isEnabled());
    create->click();
    ASSERT_EQ(window.SessionCount(), 1) << Messages.join(u'\n').toStdString();
    // Creating the sibling opens a session, and the plugins hear once that one is active.
    EXPECT_EQ(activeStates(), QList<bool>{true});

    ASSERT_TRUE(window.CloseSession(0));
    // Closing the only session sends false; opening another sends true again.
    EXPECT_EQ(activeStates(), (QList<bool>{true, false}));
    ASSERT_NE(OpenTwoProjectSession(), nullptr);
    EXPECT_EQ(activeStates(), (QList<bool>{true, false, true}));
}
