/*
 * Calls SaveApiGlossary with lines as typed in the glossary dialog and checks three results
 * against the test service. These are the cleaned lines written back into the list, the entries
 * the service received, and the canClose flag and message handed back to the dialog. Each test
 * starts the service and a config holding the key and the base URL. The language pair is passed as
 * display text and arrives lower-cased. Faulty input is refused before any request, and a given
 * old glossary ID is deleted only after the new glossary was created.
 */
#include "mt/ui/QZApiGlossarySave.h"

#include "core/delphi/MemoryStream.h"
#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "tests/support/FakeDeepL.h"

#include <gtest/gtest.h>

namespace {

// Message for any entry over the byte limit or a whole glossary over the total size.
const QString kSizeLimit = QStringLiteral("The maximum size limit for a glossary is 10MB and each "
                                          "source/target text is limited to 1024 UTF-8 bytes.");
// The pair text as the dialog shows it; the service receives de and en.
const QString kDeToEn = QStringLiteral("DE \U0001F852 EN");

class MtUiApiGlossarySave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.start());
        config = NewJSONObject();
        config->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
        config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(fake.baseUrl()));
    }

    // The entries the service keeps for the newest glossary.
    QByteArray NewestEntries() const { return fake.glossaries().back().entries; }

    FakeDeepL fake;
    IJSONObject config;
    // canClose and message are output parameters filled by each call.
    bool canClose = false;
    QString message;
};

} // namespace

TEST_F(MtUiApiGlossarySave, LinesAreCleanedAndSentAsTabSeparatedPairs)
{
    struct Case
    {
        QStringList lines;
        QStringList cleaned;
    };
    const Case cases[] = {
        // A source differing only in case is another source.
        {{QStringLiteral("Foo\tBar"), QStringLiteral("foo\tbar")},
         {QStringLiteral("Foo\tBar"), QStringLiteral("foo\tbar")}},
        // Without a tab, or with nothing after it, a text maps to itself.
        {{QStringLiteral("  Screen  "), QStringLiteral(" Mouse \t ")},
         {QStringLiteral("Screen\tScreen"), QStringLiteral("Mouse\tMouse")}},
        // Blank lines go; the trimmed parts are joined by one tab.
        {{QStringLiteral(" "), QStringLiteral(" Hallo \t Hello \tthere "), QString()},
         {QStringLiteral("Hallo\tHello \tthere")}},
        {{QString(1024, u'a') + QStringLiteral("\tx")}, {QString(1024, u'a') + QStringLiteral("\tx")}},
    };
    // A source of exactly 1024 ASCII letters is still accepted, while the next test refuses 1025.
    for (const Case& c : cases) {
        QStringList lines = c.lines;
        SaveApiGlossary(config, QStringLiteral("Shop"), kDeToEn, lines, QString(), canClose, message);
        EXPECT_TRUE(canClose) << c.lines.join(u'|').left(40).toStdString();
        EXPECT_EQ(message, QString());
        EXPECT_EQ(lines, c.cleaned);
        // The service gets the cleaned lines joined by CR LF with a closing CR LF. For example,
        // "Foo\tBar" and "foo\tbar" arrive as 9 plus 9, or 18 bytes.
        EXPECT_EQ(NewestEntries(),
                  (c.cleaned.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    EXPECT_EQ(fake.glossaries().back().name, QStringLiteral("Shop"));
    EXPECT_EQ(fake.glossaries().back().sourceLang, QStringLiteral("de"));
    EXPECT_EQ(fake.glossaries().back().targetLang, QStringLiteral("en"));
}

TEST_F(MtUiApiGlossarySave, FaultyLinesStopBeforeAnyRequest)
{
    QStringList tooLarge;
    // Each line is the line number padded with 's' to 500 characters, a tab, and 500 't's, which
    // makes 1,001 characters. The 10,000 lines with their CR LF endings come to 10,030,000 bytes,
    // so each entry is within the byte limit but the whole glossary is refused.
    for (int line = 0; line < 10000; ++line)
        tooLarge << QStringLiteral("%1\t%2").arg(line, 500, 10, QLatin1Char('s')).arg(QString(500, u't'));
    struct Case
    {
        QStringList lines;
        QString message;
    };
    const Case cases[] = {
        // The line number counts the lines left after blank ones went.
        {{QStringLiteral("Foo\tBar"), QStringLiteral("  "), QStringLiteral("Foo\tBaz")},
         QStringLiteral("Duplicate source entry \"Foo\" in line 2! Duplicates are not permitted.")},
        // 600 letters take 1,200 bytes in UTF-8.
        {{QString(600, QChar(0x00E4))}, kSizeLimit},
        {{QStringLiteral("ok\t") + QString(1025, u'b')}, kSizeLimit},
        {tooLarge, kSizeLimit},
        // Nothing to send: the dialog stays open without a message.
        {{QStringLiteral(" "), QString()}, QString()},
    };
    for (const Case& c : cases) {
        QStringList lines = c.lines;
        // canClose is set true before each call, so a refusal has to clear it.
        canClose = true;
        SaveApiGlossary(config, QStringLiteral("Shop"), kDeToEn, lines, QString(), canClose, message);
        EXPECT_FALSE(canClose);
        EXPECT_EQ(message, c.message);
    }
    // No case reached the service, so its request log stays empty.
    EXPECT_TRUE(fake.server().log().empty());
}

TEST_F(MtUiApiGlossarySave, AnEditedGlossaryIsReplacedByTheNewOne)
{
    // The service starts with two glossaries, and the first one is replaced here.
    const QString oldId = fake.glossaries().front().id;
    QStringList lines{QStringLiteral("Hallo\tHi")};
    SaveApiGlossary(config, QStringLiteral("Fachbegriffe"), kDeToEn, lines, oldId, canClose, message);

    EXPECT_TRUE(canClose);
    EXPECT_EQ(message, QString());
    const auto kept = fake.glossaries();
    // The old glossary is removed and the new one added at the end, so the service again holds
    // two, the new one with a different ID.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, QStringLiteral("Terms"));
    EXPECT_EQ(kept[1].name, QStringLiteral("Fachbegriffe"));
    EXPECT_NE(kept[1].id, oldId);
}

TEST_F(MtUiApiGlossarySave, ServiceFailuresComeBackAsMessages)
{
    QStringList lines{QStringLiteral("Hallo\tHi")};
    // The old glossary is gone already: the new one stays, and the failure is told.
    SaveApiGlossary(config, QStringLiteral("Shop"), kDeToEn, lines, QStringLiteral("gone"), canClose,
                    message);
    // The create succeeded, so the dialog may close even though deleting the unknown ID "gone"
    // failed. The service now holds three glossaries.
    EXPECT_TRUE(canClose);
    EXPECT_EQ(message,
              QStringLiteral(R"({"message":"Glossary not found"}: {"message":"Glossary not found"})"));
    EXPECT_EQ(fake.glossaries().size(), 3u);

    SaveApiGlossary(config, QStringLiteral("Shop"), QStringLiteral("FR \U0001F852 DE"), lines, QString(),
                    canClose, message);
    // A French source pair is refused before anything is created, and the dialog stays open with
    // the message.
    EXPECT_FALSE(canClose);
    EXPECT_EQ(message, QStringLiteral("Glossaries are offered for de and en only: "));
    EXPECT_EQ(fake.glossaries().size(), 3u);
}
