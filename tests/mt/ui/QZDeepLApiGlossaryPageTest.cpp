/*
 * Drives TDeepLApiGlossaryPage against the test service. InitApiGlossaries loads the account's
 * glossaries from a config holding the key and the base URL. The list shows one row per glossary
 * as pair and name, and the info label describes either the account or the selected row. New, Edit
 * and Delete open modal dialogs: WithDialog registers a handler for the next glossary dialog
 * before the click, and TRecordedDialogs records messages and questions and feeds back prepared
 * answers. Each load emits ApiGlossariesChanged once, which the tests count with a signal spy.
 */
#include "mt/ui/QZDeepLApiGlossaryPage.h"

#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZDeepLGlossaryEdit.h"
#include "tests/mt/ui/RecordedDialogs.h"
#include "tests/mt/ui/RedPixels.h"
#include "tests/support/FakeDeepL.h"
#include "tests/support/TModalDialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Row texts are the pair, three spaces, then the name.
const QString kFachbegriffe = QStringLiteral("DE \U0001F852 EN   Fachbegriffe");
const QString kTerms = QStringLiteral("EN \U0001F852 DE   Terms");

class MtUiApiGlossaryPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.start());
        // The page is shown at a fixed size so that row colours can be read from rendered pixels.
        page.resize(400, 400);
        page.show();
    }
    IJSONObject Config(const QString& key) const
    {
        IJSONObject config = NewJSONObject();
        config->PutS(QStringLiteral("apikey"), key);
        config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(fake.baseUrl()));
        return config;
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < page.lbApiGlossaries->count(); ++row)
            rows << page.lbApiGlossaries->item(row)->text();
        return rows;
    }

    // The glossary dialog that opens next gets this treatment.
    static void WithDialog(std::function<void(TfrmDeepLGlossaryEdit*)> handler)
    {
        WhenModalOpens<TfrmDeepLGlossaryEdit>(std::move(handler));
    }

    FakeDeepL fake;
    TDeepLApiGlossaryPage page;
    TRecordedDialogs dialogs;
    // References into the recorder, so tests can read and set the dialog traffic directly.
    QStringList& messages = dialogs.Messages;
    QStringList& questions = dialogs.Questions;
    QList<int>& answers = dialogs.Answers;
};

} // namespace

TEST_F(MtUiApiGlossaryPage, ListsTheAccountsGlossariesAndDescribesTheSelectedOne)
{
    QSignalSpy changed(&page, &TDeepLApiGlossaryPage::ApiGlossariesChanged);
    // One load emits the change signal once and fills two rows, in the order Fachbegriffe, Terms.
    page.InitApiGlossaries(Config(QStringLiteral("k")));

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Rows(), QStringList({kFachbegriffe, kTerms}));
    ASSERT_EQ(page.ApiGlossaries().size(), 2u);
    EXPECT_EQ(page.ApiGlossaries()[1].Name, QStringLiteral("Terms"));
    EXPECT_EQ(page.lbApiGlossaryInfo->text(), QStringLiteral("2 glossaries under this account"));
    EXPECT_TRUE(page.btnApiGlossaryNew->isEnabled());
    // With no row selected only New is enabled, and the label counts the glossaries.
    EXPECT_FALSE(page.btnApiGlossaryEdit->isEnabled());

    page.lbApiGlossaries->setCurrentRow(1);
    EXPECT_EQ(
        page.lbApiGlossaryInfo->text(),
        QStringLiteral("Name: Terms\nID: %1\nLanguage: EN \U0001F852 DE\nCreated: 06.01.2026\nEntries: 1\n"
                       "(\u231B Not ready, currently being processed by DeepL)")
            .arg(fake.glossaries()[1].id));
    EXPECT_TRUE(page.btnApiGlossaryEdit->isEnabled());
    EXPECT_TRUE(page.btnApiGlossaryDelete->isEnabled());
    // The glossary the service still processes is drawn in red.
    EXPECT_EQ(RedPixelsOfRow(page.lbApiGlossaries, 0), 0);
    EXPECT_GT(RedPixelsOfRow(page.lbApiGlossaries, 1), 0);
}

TEST_F(MtUiApiGlossaryPage, WithoutAWorkingKeyNothingIsListed)
{
    struct Case
    {
        QString key;
        bool enabled;
        QString info;
    };
    const Case cases[] = {
        {QString(), false, QString()},
        {QStringLiteral("wrong"), true, QStringLiteral(R"({"message":"Wrong key"}: )")},
    };
    for (const Case& c : cases) {
        // Each case first loads a working list, which shows that the second load clears it.
        page.InitApiGlossaries(Config(QStringLiteral("k")));
        QSignalSpy changed(&page, &TDeepLApiGlossaryPage::ApiGlossariesChanged);
        page.InitApiGlossaries(Config(c.key));

        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(page.ApiGlossaries().empty());
        EXPECT_EQ(page.lbApiGlossaries->count(), 0);
        // An empty key disables the list and the buttons and leaves the label empty. A wrong key
        // keeps them enabled and shows the service's error text followed by a colon.
        EXPECT_EQ(page.lbApiGlossaries->isEnabled(), c.enabled);
        EXPECT_EQ(page.btnApiGlossaryNew->isEnabled(), c.enabled);
        EXPECT_EQ(page.btnApiGlossaryRefresh->isEnabled(), c.enabled);
        EXPECT_FALSE(page.btnApiGlossaryEdit->isEnabled());
        EXPECT_EQ(page.lbApiGlossaryInfo->text(), c.info);
    }
}

TEST_F(MtUiApiGlossaryPage, NewProposesTheSelectedGlossarysNameAndPair)
{
    page.InitApiGlossaries(Config(QStringLiteral("k")));
    struct Case
    {
        int row;
        QString name;
        QString pair;
    };
    const Case cases[] = {
        {1, QStringLiteral("Terms"), QStringLiteral("EN \U0001F852 DE")},
        {-1, QStringLiteral("New glossary"), QStringLiteral("DE \U0001F852 EN")},
    };
    for (const Case& c : cases) {
        page.lbApiGlossaries->setCurrentRow(c.row);
        QStringList seen;
        WithDialog([&seen](TfrmDeepLGlossaryEdit* dialog) {
            seen << dialog->windowTitle() << dialog->edApiGlossaryName->text()
                 << dialog->cbApiGlossaryLang->currentText()
                 << QString::number(dialog->cbApiGlossaryLang->count())
                 << dialog->meApiGlossary->toPlainText() << dialog->GlossaryFile();
            // Cancel closes the dialog without creating anything; the count of two glossaries
            // after the loop confirms this.
            dialog->btnCancel->click();
        });
        page.btnApiGlossaryNew->click();
        EXPECT_EQ(seen, QStringList({QStringLiteral("New DeepL Glossary"), c.name, c.pair,
                                     QStringLiteral("2"), QString(), QString()}));
    }
    EXPECT_EQ(fake.glossaries().size(), 2u);
}

TEST_F(MtUiApiGlossaryPage, EditReplacesTheGlossaryAndTheListShowsOnlyTheNewOne)
{
    page.InitApiGlossaries(Config(QStringLiteral("k")));
    const QString oldId = fake.glossaries()[0].id;
    page.lbApiGlossaries->setCurrentRow(0);
    QStringList seen;
    WithDialog([&seen](TfrmDeepLGlossaryEdit* dialog) {
        seen << dialog->windowTitle() << dialog->cbApiGlossaryLang->currentText()
             << dialog->meApiGlossary->toPlainText();
        // The added line " Haus " has no tab, so it is trimmed and saved as Haus mapped to itself,
        // which is the third entry.
        dialog->meApiGlossary->appendPlainText(QStringLiteral(" Haus "));
        dialog->btnOK->click();
    });
    QSignalSpy changed(&page, &TDeepLApiGlossaryPage::ApiGlossariesChanged);
    page.btnApiGlossaryEdit->click();

    EXPECT_EQ(seen, QStringList({QStringLiteral("Edit \"Fachbegriffe\""), QStringLiteral("DE \U0001F852 EN"),
                                 QStringLiteral("Hallo\tHello\nWelt\tWorld\n")}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(messages.isEmpty());
    const auto kept = fake.glossaries();
    ASSERT_EQ(kept.size(), 2u);
    // kept[1] is the glossary created by the edit, and the old one is gone.
    EXPECT_EQ(kept[1].entries, QByteArray("Hallo\tHello\r\nWelt\tWorld\r\nHaus\tHaus\r\n"));
    EXPECT_EQ(Rows(), QStringList({kFachbegriffe, kTerms}));
    // The page still shows Fachbegriffe in row 0 and keeps it selected, now with the new ID and
    // three entries.
    EXPECT_EQ(page.lbApiGlossaries->currentRow(), 0);
    EXPECT_EQ(page.ApiGlossaries()[0].ID, kept[1].id);
    EXPECT_NE(page.ApiGlossaries()[0].ID, oldId);
    EXPECT_EQ(page.ApiGlossaries()[0].EntryCount, 3);
}

TEST_F(MtUiApiGlossaryPage, AFailedDeleteAfterTheNewGlossaryIsShownAndTheListReloaded)
{
    page.InitApiGlossaries(Config(QStringLiteral("k")));
    const QString oldId = fake.glossaries()[0].id;
    page.lbApiGlossaries->setCurrentRow(0);
    WithDialog([this, oldId](TfrmDeepLGlossaryEdit* dialog) {
        // Someone else deletes the old glossary meanwhile.
        TQZDeepLConnector other;
        // A second connector with the same key deletes the old ID before OK is pressed, so the
        // page's own delete afterwards finds nothing.
        other.Init(Config(QStringLiteral("k")));
        EXPECT_TRUE(other.GlossaryDelete(oldId)->GetB(QStringLiteral("success")));
        dialog->btnOK->click();
    });
    page.btnApiGlossaryEdit->click();

    // The failed delete comes back as one message, and the list is loaded again with the new
    // glossary in the old one's row.
    EXPECT_EQ(messages, QStringList({QStringLiteral(
                            R"({"message":"Glossary not found"}: {"message":"Glossary not found"})")}));
    EXPECT_EQ(Rows(), QStringList({kFachbegriffe, kTerms}));
    EXPECT_EQ(page.ApiGlossaries()[0].ID, fake.glossaries()[1].id);
}

TEST_F(MtUiApiGlossaryPage, DeleteAsksFirstAndRemovesTheGlossaryFromTheService)
{
    page.InitApiGlossaries(Config(QStringLiteral("k")));
    page.lbApiGlossaries->setCurrentRow(1);
    // The first question is answered with 2, which leaves the glossary in place; the second with
    // 1, which lets the delete go through.
    answers = {2, 1};
    page.btnApiGlossaryDelete->click();
    EXPECT_EQ(fake.glossaries().size(), 2u);
    page.btnApiGlossaryDelete->click();

    const QString question =
        QStringLiteral("Delete glossary \"Terms\" with 1 entries from server (this action "
                       "cannot be reversed)?|Yes/No");
    // The same question, built from the name and the entry count, is asked both times.
    EXPECT_EQ(questions, QStringList({question, question}));
    ASSERT_EQ(fake.glossaries().size(), 1u);
    EXPECT_EQ(Rows(), QStringList({kFachbegriffe}));
    // After the delete the list keeps one row, and the label shows the count again.
    EXPECT_EQ(page.lbApiGlossaryInfo->text(), QStringLiteral("1 glossaries under this account"));
}
