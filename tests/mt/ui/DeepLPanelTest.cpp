/*
 * Drives the DeepL plug-in panel through the fixture. OpenPanel builds the panel, Select feeds it
 * an editor event as JSON, and triggering the actions runs a translation against the service.
 * Every command the panel sends back to the editor is collected in Commands. The service returns
 * the text in upper case, so "Hallo" comes back as "HALLO", and glossary words are kept as they
 * are. Each test keeps the order the panel needs (a selection, then Translate, then Apply) and
 * reads results from the named preview, error and debug widgets.
 */
#include "DeepLPanelFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TEST_F(MtUiDeepLPanel, ASelectionIsTranslatedAndAppliedAsTextOnce)
{
    OpenPanel();
    Select(R"({"text":"Hallo","readonly":false})");
    EXPECT_EQ(PreviewText("rvSource"), QStringLiteral("Hallo"));
    // Apply stays disabled until a translation exists for the current selection.
    EXPECT_FALSE(Action("actApply")->isEnabled());

    Action("actTranslate")->trigger();
    EXPECT_EQ(PreviewText("rvTarget"), QStringLiteral("HALLO"));
    ASSERT_TRUE(Action("actApply")->isEnabled());
    Action("actApply")->trigger();

    // Plain text without html or xml goes back through exactly one ReplaceText command that
    // carries only the translated text. Both previews are emptied afterwards, so the same result
    // cannot be applied twice.
    ASSERT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Commands[0].Name, QStringLiteral("ReplaceText"));
    EXPECT_EQ(Commands[0].Payload->AsJSON(), QStringLiteral("{\"text\":\"HALLO\"}"));
    EXPECT_EQ(PreviewText("rvSource"), QString());
    EXPECT_EQ(PreviewText("rvTarget"), QString());
}

TEST_F(MtUiDeepLPanel, ASelectionWithHtmlButNoXmlIsAppliedAsEscapedHtml)
{
    OpenPanel();
    // The html field is present but xml is not, so the panel translates the plain text and escapes
    // it itself. "Tom & Jerry <3" becomes "TOM &amp; JERRY &lt;3" and is sent through ReplaceHTML
    // without the paragraph markup of the html field.
    Select(R"({"text":"Tom & Jerry <3","html":"<p>Tom &amp; Jerry &lt;3</p>","readonly":false})");
    Action("actTranslate")->trigger();
    Action("actApply")->trigger();

    ASSERT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Commands[0].Name, QStringLiteral("ReplaceHTML"));
    EXPECT_EQ(Commands[0].Payload->GetS(QStringLiteral("html")), QStringLiteral("TOM &amp; JERRY &lt;3"));
}

TEST_F(MtUiDeepLPanel, TheXmlWayHandsTheEditorNoProtectionWrappers)
{
    QTemporaryDir folder;
    const QString words = folder.filePath(QStringLiteral("words.txt"));
    QFile file(words);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Foo\n");
    file.close();
    // The glossary file holds one term, Foo, which the translation must keep while every other
    // word is upper-cased.
    OpenPanel().SetGlossaryFiles({words});
    Select(R"({"text":"Use Foo now","xml":"<para><text>Use Foo now</text></para>","readonly":false})");

    Action("actTranslate")->trigger();
    EXPECT_EQ(PreviewText("rvTarget"), QStringLiteral("<para><text>USE Foo NOW</text></para>"));
    Action("actApply")->trigger();

    // The XML way needs two commands in this order: GetRVFromXML, then ReplaceXML. Both carry the
    // translated XML, and neither may contain the wrapper marker checked below.
    ASSERT_EQ(Commands.size(), 2u);
    EXPECT_EQ(Commands[0].Name, QStringLiteral("GetRVFromXML"));
    EXPECT_EQ(Commands[1].Name, QStringLiteral("ReplaceXML"));
    for (const SentCommand& command : Commands) {
        const QString xml = command.Payload->GetS(QStringLiteral("xml"));
        EXPECT_TRUE(xml.contains(QStringLiteral("USE Foo NOW"))) << qPrintable(xml);
        EXPECT_FALSE(xml.contains(QStringLiteral("qzprtct"))) << qPrintable(xml);
    }
}

TEST_F(MtUiDeepLPanel, ServiceFailuresShowInTheErrorPanel)
{
    // Each case sets the key and the address, opens a fresh panel and translates once. tooLarge
    // makes the service answer the next call with an empty 413 response, and unreachable points
    // the address at a closed port.
    const struct
    {
        const char* key;
        bool tooLarge;
        bool unreachable;
        const char* text;
    } cases[] = {
        {"k", true, false, "Error 413: Too much data"},
        {"wrong", false, false, "Your API key may not be valid. <a href=\"x\">Open Settings</a>"},
        {"k", false, true, "Error 501: "},
        {"k", false, true, " - Please note: TLS 1.2 encryption is required for communication with DeepL."},
    };
    for (const auto& c : cases) {
        SystemConfig->PutS(QStringLiteral("apikey"), QString::fromLatin1(c.key));
        // Nothing listens on port 1 of this computer.
        SystemConfig->PutS(QStringLiteral("baseurl"), c.unreachable ? QStringLiteral("http://127.0.0.1:1")
                                                                    : QString::fromLatin1(Fake.baseUrl()));
        OpenPanel();
        Select(R"({"text":"Hallo","readonly":false})");
        if (c.tooLarge)
            Fake.scriptNext(FakeDeepL::Next::TooLargeEmpty);

        Action("actTranslate")->trigger();

        EXPECT_FALSE(Find<QWidget>("pnlError")->isHidden()) << c.text;
        EXPECT_TRUE(Find<QLabel>("lblError")->text().contains(QString::fromLatin1(c.text)))
            << qPrintable(Find<QLabel>("lblError")->text());
        // A failed call leaves nothing to apply.
        EXPECT_FALSE(Action("actApply")->isEnabled());
    }
}

TEST_F(MtUiDeepLPanel, TheSettingsLinkOfTheKeyErrorOpensTheAboutPage)
{
    SystemConfig->PutS(QStringLiteral("apikey"), QStringLiteral("wrong"));
    OpenPanel();
    Select(R"({"text":"Hallo","readonly":false})");
    Action("actTranslate")->trigger();

    // Emitting the signal directly acts like clicking the link. Only the page switch is checked,
    // not the link target.
    Q_EMIT Find<QLabel>("lblError")->linkActivated(QStringLiteral("x"));
    EXPECT_EQ(Find<QTabWidget>("pgPlugin")->currentWidget()->objectName(), QStringLiteral("tsAbout"));
}

TEST_F(MtUiDeepLPanel, TranslateAndApplyDoNothingOffTheTranslatePage)
{
    OpenPanel();
    Select(R"({"text":"Hallo","readonly":false})");
    Action("actTranslate")->trigger();
    ASSERT_EQ(TranslateRequests(), 1);
    // After one request on the translate page, the tab is switched to the About page.
    Find<QTabWidget>("pgPlugin")->setCurrentWidget(Find<QWidget>("tsAbout"));

    Action("actTranslate")->trigger();
    Action("actApply")->trigger();
    // Off the translate page both actions are ignored: there is no second request and no command,
    // and the earlier result stays in the target preview.
    EXPECT_EQ(TranslateRequests(), 1);
    EXPECT_TRUE(Commands.empty());
    EXPECT_EQ(PreviewText("rvTarget"), QStringLiteral("HALLO"));
}

TEST_F(MtUiDeepLPanel, TheDebugMemoShowsTheCallWithTheKeyHidden)
{
    OpenPanel();
    Find<QCheckBox>("cbDebug")->setChecked(true);
    // Checking the debug box makes the tab at index 4 visible.
    EXPECT_TRUE(Find<QTabWidget>("pgPlugin")->isTabVisible(4));
    Select(R"({"text":"Hallo","readonly":false})");
    // Each event is logged with its kind and its JSON payload, pretty-printed with a two-space
    // indent.
    EXPECT_EQ(Find<QPlainTextEdit>("meDebug")->toPlainText(),
              QStringLiteral("Kind: cekSelection\n{\n  \"text\": \"Hallo\",\n  \"readonly\": false\n}"));
    Action("actTranslate")->trigger();

    const QString memo = Find<QPlainTextEdit>("meDebug")->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("SOURCE (raw):\nHallo\n\nSOURCE (processed):\nHallo")))
        << qPrintable(memo);
    // The request is logged with the auth_key value masked, so the key itself never appears in the
    // memo.
    EXPECT_TRUE(memo.contains(QStringLiteral("auth_key=***"))) << qPrintable(memo);
    EXPECT_FALSE(memo.contains(QStringLiteral("auth_key=k"))) << qPrintable(memo);
    EXPECT_TRUE(memo.endsWith(QStringLiteral("RESULT (processed):\nHALLO"))) << qPrintable(memo);
}

TEST_F(MtUiDeepLPanel, AtItsPreferredWidthThePanelShowsTheGlossaryChoiceWhole)
{
    // The service's glossaries are listed before the panel is laid out, or only afterwards.
    for (const bool arriveLater : {false, true}) {
        SCOPED_TRACE(arriveLater ? "later" : "before");
        // As in the main window: the form in a side panel whose own minimum lets it be narrower
        // than the form would ask for.
        QWidget side;
        // The minimum width of 100 lets the side panel be narrower than the form's own hint, so
        // only PreferredWidth decides the starting width.
        side.setMinimumWidth(100);
        auto* layout = new QVBoxLayout(&side);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* form = new TDeepLPluginForm(&side);
        layout->addWidget(form);
        form->InitializePlugin();
        // When glossaries arrive later, an empty list is set before layout and the real choice is
        // added only after the panel is shown.
        if (arriveLater)
            form->SetApiGlossaryChoices({});
        side.resize(form->PreferredWidth(), 600);
        side.show();
        if (arriveLater)
            form->SetApiGlossaryChoices({{QStringLiteral("g1"), QStringLiteral("Terms")}});
        // A target language with a longer name than the one the width was taken with.
        const QList<QAction*> targets =
            form->findChild<QToolButton*>(QStringLiteral("btnTargetLang"))->menu()->actions();
        // Picking the target language with the longest menu text makes the form wider than it was
        // when its width was taken.
        const auto longest =
            std::max_element(targets.begin(), targets.end(), [](const QAction* ALeft, const QAction* ARight) {
                return ALeft->text().size() < ARight->text().size();
            });
        (*longest)->trigger();
        // The layout change is queued, so the pending LayoutRequest events are flushed before any
        // width is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const auto* choice = form->findChild<QComboBox*>(QStringLiteral("cbApiGlossary"));
        EXPECT_TRUE(choice->isVisible());
        // The glossary combo box must be shown and at least as wide as its size hint, so its text
        // is not cut off.
        EXPECT_GE(choice->width(), choice->sizeHint().width());
    }
}
