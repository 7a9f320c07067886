/*
 * Tests TQZDeepLConnector against FakeDeepL. The fixture starts the fake, configures key "k", and
 * offers TranslateTo for plain translations and LastBody for the last form sent. Translate and the
 * glossary calls return JSON objects with success and code (0 on success, otherwise the HTTP
 * status, 501 when translate cannot connect), plus text, message and reason. The tests pin the
 * form order and encoding, how each kind of reply maps to these fields, and that the key never
 * appears in results or debug text.
 */
#include "mt/QZDeepLConnector.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"
#include "tests/support/FakeDeepL.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

class MtDeepLConnector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.start());
        Configure(QStringLiteral("k"));
    }

    // Init runs again on each Configure, so the new key is used by every following request.
    void Configure(const QString& key)
    {
        IJSONObject config = NewJSONObject();
        config->PutS(QStringLiteral("apikey"), key);
        config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(fake.baseUrl()));
        connector.Init(config);
    }

    // Tag handling off and no ignore tags, non-splitting tags or glossary.
    IJSONObject TranslateTo(const QString& text, const QString& target, const QString& source = {})
    {
        QString debug;
        return connector.Translate(text, source, target, false, {}, {}, {}, debug);
    }

    // Empty when nothing was sent, so a check fails instead of reading from an empty log.
    QByteArray LastBody() const
    {
        const auto log = fake.server().log();
        return log.empty() ? QByteArray() : log.back().body;
    }

    FakeDeepL fake;
    TQZDeepLConnector connector;
};

} // namespace

// EncodeBytes percent-encodes the UTF-8 bytes; EncodeChars encodes each UTF-16 unit as %XX below
// 256 and %XXXX above. So "ä" gives %C3%A4 versus %E4, and U+FF21 gives %EF%BC%A1 versus %FF21.
// Both keep letters, digits and -._~ and encode / and blanks. A leading U+FEFF vanishes from
// EncodeBytes but shows as %FEFF in EncodeChars.
TEST(MtDeepLEncoding, BytesAndCharactersArePercentEncoded)
{
    struct Case
    {
        QString value;
        const char* bytes;
        const char* chars;
    };
    const Case cases[] = {
        {QStringLiteral("\u00e4"), "%C3%A4", "%E4"},       {QStringLiteral("/ ~"), "%2F%20~", "%2F%20~"},
        {QStringLiteral("aZ09-._"), "aZ09-._", "aZ09-._"}, {QStringLiteral("\ufeffA"), "A", "%FEFFA"},
        {QStringLiteral("\uff21"), "%EF%BC%A1", "%FF21"},  {QStringLiteral("\n"), "%0A", "%0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TQZDeepLConnector::EncodeBytes(c.value), QLatin1String(c.bytes)) << c.bytes;
        EXPECT_EQ(TQZDeepLConnector::EncodeChars(c.value), QLatin1String(c.chars)) << c.chars;
    }
}

TEST_F(MtDeepLConnector, TranslateSendsTheFormInOrderAndReadsTheTranslation)
{
    // With no source language the form has just auth_key, text and target_lang in that order,
    // behind a UTF-8 mark and ending with CRLF; code 0 stands for success.
    const IJSONObject result = TranslateTo(QStringLiteral("Hallo Welt"), QStringLiteral("EN-US"));

    EXPECT_TRUE(result->GetB(QStringLiteral("success")));
    EXPECT_EQ(result->GetI(QStringLiteral("code")), 0);
    EXPECT_EQ(result->GetS(QStringLiteral("text")), QStringLiteral("HALLO WELT"));
    EXPECT_EQ(LastBody(), QByteArray("\xEF\xBB\xBF"
                                     "auth_key=k&text=Hallo%20Welt&target_lang=EN-US\r\n"));
    EXPECT_EQ(fake.server().log().back().header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(MtDeepLConnector, OptionalFieldsJoinOnlyWhenGiven)
{
    QString debug;
    // Source DE, target EN, XML tag handling on, code ignored, p non-splitting, glossary g1.
    const IJSONObject result = connector.Translate(
        QStringLiteral("<p>Ja <code>x</code> &amp; nein</p>"), QStringLiteral("DE"), QStringLiteral("EN"),
        true, QStringLiteral("code"), QStringLiteral("p"), QStringLiteral("g1"), debug);

    // The fake leaves the ignored <code> content in lower case.
    EXPECT_EQ(result->GetS(QStringLiteral("text")), QStringLiteral("<p>JA <code>x</code> &amp; NEIN</p>"));
    EXPECT_TRUE(LastBody().endsWith("&source_lang=DE&target_lang=EN&tag_handling=xml&ignore_tags=code"
                                    "&non_splitting_tags=p&glossary_id=g1\r\n"));
    // The debug text shows the form as a query with the key masked.
    EXPECT_TRUE(debug.contains(QStringLiteral("?auth_key=***&text=")));
    EXPECT_FALSE(debug.contains(QStringLiteral("auth_key=k")));
}

TEST_F(MtDeepLConnector, ScriptedRepliesMapToResults)
{
    struct Case
    {
        std::optional<FakeDeepL::Next> next; // none: a wrong key
        bool success;
        int code;
        const char* text;
        const char* message;
        const char* reason;
    };
    // A message body fills message and keeps the raw body in reason, while an empty 413 leaves
    // both empty. A 200 with an array or broken JSON still fails with code 200 and the raw body as
    // reason. A 502 page puts its HTML in reason. Two translations succeed with code 0 and joined
    // text.
    const Case cases[] = {
        {std::nullopt, false, 403, "", "Wrong key", R"({"message":"Wrong key"})"},
        {FakeDeepL::Next::TooLargeEmpty, false, 413, "", "", ""},
        {FakeDeepL::Next::QuotaExceeded, false, 456, "", "Quota exceeded", R"({"message":"Quota exceeded"})"},
        {FakeDeepL::Next::ArrayReply, false, 200, "", "", "[1,2]"},
        {FakeDeepL::Next::BrokenJson, false, 200, "", "", "{bad"},
        {FakeDeepL::Next::BadGatewayPage, false, 502, "", "", nullptr},
        {FakeDeepL::Next::TwoTranslations, true, 0, "Hallo Welt", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The key is set anew each round, so only the first row uses "wrong".
        Configure(c.next ? QStringLiteral("k") : QStringLiteral("wrong"));
        if (c.next)
            fake.scriptNext(*c.next);
        const IJSONObject result = TranslateTo(QStringLiteral("x"), QStringLiteral("EN"));
        SCOPED_TRACE(c.code);
        EXPECT_EQ(result->GetB(QStringLiteral("success")), c.success);
        EXPECT_EQ(result->GetI(QStringLiteral("code")), c.code);
        EXPECT_EQ(result->GetS(QStringLiteral("text")), QString::fromUtf8(c.text));
        if (c.message) {
            EXPECT_EQ(result->GetS(QStringLiteral("message")), QString::fromUtf8(c.message));
        }
        if (c.reason) {
            EXPECT_EQ(result->GetS(QStringLiteral("reason")), QString::fromUtf8(c.reason));
        } else if (!c.success) {
            EXPECT_TRUE(result->GetS(QStringLiteral("reason")).startsWith(QStringLiteral("<html>")));
        }
        // The wrong key must not surface anywhere in the result.
        EXPECT_FALSE(result->AsJSON().contains(QStringLiteral("wrong")));
    }
}

TEST_F(MtDeepLConnector, TranslationsJoinWithOneBlankLeavingOutEmptyOnes)
{
    struct Case
    {
        QByteArray body;
        const char* text;
    };
    // Empty translations are dropped before joining with one blank, so a lone "Welt" has no
    // leading blank and an empty list gives "".
    const Case cases[] = {
        {R"({"translations":[{"text":""},{"text":"Welt"}]})", "Welt"},
        {R"({"translations":[{"text":"Hallo"},{"text":""},{"text":"Welt"}]})", "Hallo Welt"},
        {R"({"translations":[]})", ""},
    };
    for (const Case& c : cases) {
        // A raw scripted reply bypasses the fake's own translation.
        fake.server().scriptReply(FakeHttpServer::Reply::json(200, c.body));
        EXPECT_EQ(TranslateTo(QStringLiteral("x"), QStringLiteral("EN"))->GetS(QStringLiteral("text")),
                  QString::fromUtf8(c.text));
    }
}

TEST_F(MtDeepLConnector, AClosedPortGives501AndKeepsTheKeyOut)
{
    fake.stop();

    QString debug;
    // The static call builds its own connector from the config; with the port closed the exception
    // becomes code 501 with reason "exception".
    const IJSONObject result = TQZDeepLConnector::QZTranslate(
        [this] {
            IJSONObject config = NewJSONObject();
            config->PutS(QStringLiteral("apikey"), QStringLiteral("secret:fx"));
            config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(fake.baseUrl()));
            return config;
        }(),
        QStringLiteral("Hallo"), {}, QStringLiteral("EN"), false, {}, {}, {}, debug);

    EXPECT_FALSE(result->GetB(QStringLiteral("success")));
    EXPECT_EQ(result->GetI(QStringLiteral("code")), 501);
    EXPECT_FALSE(result->GetS(QStringLiteral("message")).isEmpty());
    EXPECT_EQ(result->GetS(QStringLiteral("reason")), QStringLiteral("exception"));
    EXPECT_FALSE(result->AsJSON().contains(QStringLiteral("secret")));
    EXPECT_FALSE(debug.contains(QStringLiteral("secret")));
}

// Without baseurl, Init falls back to the standard host.
TEST(MtDeepLInit, AnEmptyBaseAddressMeansTheStandardHost)
{
    TQZDeepLConnector connector;
    IJSONObject config = NewJSONObject();
    config->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
    connector.Init(config);
    EXPECT_EQ(connector.BaseURL(), QStringLiteral("https://api.deepl.com"));
    EXPECT_EQ(connector.DeepL_APIKey(), QStringLiteral("k"));
}

TEST_F(MtDeepLConnector, GlossaryPairsAndListCarryTheKeyHeader)
{
    const IJSONObject pairs = connector.GlossaryLanguagePairs();
    EXPECT_TRUE(pairs->GetB(QStringLiteral("success")));
    // Each pair is written with an arrow sign between the languages, one pair per CRLF-separated
    // line.
    EXPECT_EQ(pairs->GetS(QStringLiteral("text")), QStringLiteral("DE \U0001F852 EN\r\nEN \U0001F852 DE"));
    EXPECT_EQ(fake.server().log().back().header("Authorization"), "DeepL-Auth-Key k");

    const IJSONObject list = connector.GlossaryList();
    EXPECT_TRUE(list->GetB(QStringLiteral("success")));
    EXPECT_EQ(list->GetI(QStringLiteral("code")), 0);
    // The fake's second glossary is not ready.
    const TJSONArray* glossaries = list->GetA(QStringLiteral("glossaries"));
    ASSERT_TRUE(glossaries);
    ASSERT_EQ(glossaries->Length(), 2);
    EXPECT_TRUE(glossaries->GetO(0)->GetB(QStringLiteral("ready")));
    EXPECT_FALSE(glossaries->GetO(1)->GetB(QStringLiteral("ready")));

    // With the wrong key the list call fails with 403 and the parsed message.
    Configure(QStringLiteral("wrong"));
    const IJSONObject refused = connector.GlossaryList();
    EXPECT_FALSE(refused->GetB(QStringLiteral("success")));
    EXPECT_EQ(refused->GetI(QStringLiteral("code")), 403);
    EXPECT_EQ(refused->GetS(QStringLiteral("message")), QStringLiteral("Wrong key"));
}

TEST_F(MtDeepLConnector, EntriesArriveOnlyWithA200)
{
    const QString id = fake.glossaries().front().id;
    delphi::TMemoryStream entries;
    // Entries are copied into the stream only on 200; an unknown id gets 404 and leaves the stream
    // empty.
    const IJSONObject found = connector.GlossaryEntries(id, entries);
    EXPECT_TRUE(found->GetB(QStringLiteral("success")));
    EXPECT_EQ(entries.Memory(), QByteArray("Hallo\tHello\r\nWelt\tWorld\r\n"));

    delphi::TMemoryStream missing;
    const IJSONObject notFound = connector.GlossaryEntries(QStringLiteral("nope"), missing);
    EXPECT_FALSE(notFound->GetB(QStringLiteral("success")));
    EXPECT_EQ(notFound->GetI(QStringLiteral("code")), 404);
    EXPECT_EQ(notFound->GetS(QStringLiteral("message")), QStringLiteral("Glossary not found"));
    EXPECT_TRUE(missing.Memory().isEmpty());
}

TEST_F(MtDeepLConnector, CreateSendsTheEncodedFormAndReportsA400)
{
    delphi::TStringList lines;
    lines.Add(QStringLiteral("Stra\u00dfe\tstreet"));
    lines.Add(QStringLiteral("a/b\tc"));

    const IJSONObject created =
        connector.GlossaryCreate(QStringLiteral("Neu 1"), QStringLiteral("de"), QStringLiteral("en"), lines);
    EXPECT_TRUE(created->GetB(QStringLiteral("success")));
    EXPECT_EQ(created->GetI(QStringLiteral("code")), 0);
    EXPECT_EQ(created->GetS(QStringLiteral("name")), QStringLiteral("Neu 1"));
    EXPECT_EQ(created->GetI(QStringLiteral("entry_count")), 2);
    // Entries are the lines each ended with CRLF, then percent-encoded as bytes: ß gives %C3%9F,
    // tab %09, CRLF %0D%0A and / %2F. The form keeps translate's mark and CRLF framing.
    EXPECT_EQ(LastBody(), QByteArray("\xEF\xBB\xBF"
                                     "name=Neu%201&source_lang=de&target_lang=en&entries_format=tsv"
                                     "&entries=Stra%C3%9Fe%09street%0D%0Aa%2Fb%09c%0D%0A\r\n"));
    // The fake starts with two glossaries, so the third is the created one.
    ASSERT_EQ(fake.glossaries().size(), 3u);
    EXPECT_EQ(fake.glossaries().back().id, created->GetS(QStringLiteral("glossary_id")));

    // The fake accepts only de and en; its 400 body fills message and reason.
    const IJSONObject refused =
        connector.GlossaryCreate(QStringLiteral("X"), QStringLiteral("fr"), QStringLiteral("en"), lines);
    EXPECT_FALSE(refused->GetB(QStringLiteral("success")));
    EXPECT_EQ(refused->GetI(QStringLiteral("code")), 400);
    EXPECT_EQ(refused->GetS(QStringLiteral("message")), QStringLiteral("Unsupported glossary language pair"));
    EXPECT_EQ(refused->GetS(QStringLiteral("reason")),
              QStringLiteral("Glossaries are offered for de and en only"));
}

TEST_F(MtDeepLConnector, DeleteNeedsAnIdAndA204)
{
    // An empty id is refused before any request, leaving the log empty.
    const IJSONObject empty = connector.GlossaryDelete({});
    EXPECT_FALSE(empty->GetB(QStringLiteral("success")));
    EXPECT_TRUE(fake.server().log().empty());

    const QString id = fake.glossaries().front().id;
    const IJSONObject deleted = connector.GlossaryDelete(id);
    EXPECT_TRUE(deleted->GetB(QStringLiteral("success")));
    EXPECT_EQ(fake.server().log().back().method, "DELETE");
    EXPECT_EQ(fake.glossaries().size(), 1u);

    const IJSONObject again = connector.GlossaryDelete(id);
    EXPECT_FALSE(again->GetB(QStringLiteral("success")));
    EXPECT_EQ(again->GetI(QStringLiteral("code")), 404);
    // Unlike the list call, a failed delete reports the raw body as its message.
    EXPECT_EQ(again->GetS(QStringLiteral("message")), QStringLiteral(R"({"message":"Glossary not found"})"));

    fake.stop();
    // With the fake stopped no status arrives, so code is 0, not the 501 of translate.
    const IJSONObject unreached = connector.GlossaryDelete(fake.glossaries().front().id);
    EXPECT_FALSE(unreached->GetB(QStringLiteral("success")));
    EXPECT_EQ(unreached->GetI(QStringLiteral("code")), 0);
}
