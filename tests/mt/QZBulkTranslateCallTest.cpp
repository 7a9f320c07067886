/*
 * Runs the callable from DeepLBulkTranslateCall against FakeDeepL. A call takes a text and a flag
 * and answers a reply with Success, Text, Error and Code. The fixture starts a fresh fake per test
 * and builds the key and base-URL config. On success, glossary words are swapped in and the chosen
 * languages, glossary id and XML tag handling appear in the sent form. On failure the source text
 * is kept and the service's message is added.
 */
#include "mt/QZBulkTranslateCall.h"

#include "core/json/JSONObject.h"
#include "tests/support/FakeDeepL.h"

#include <gtest/gtest.h>

namespace {

class MtBulkTranslateCall : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Service.start()); }

    // Only apikey and baseurl are set; languages and glossaries come from the call's own
    // arguments.
    IJSONObject Config(const QString& AKey) const
    {
        IJSONObject config = NewJSONObject();
        config->PutS(QStringLiteral("apikey"), AKey);
        config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(Service.baseUrl()));
        return config;
    }

    FakeDeepL Service;
};

} // namespace

TEST_F(MtBulkTranslateCall, TranslatesABatchTheRecipesWayWithTheChosenLanguagesGlossaryAndWords)
{
    // The word list turns Foo into Bar, as the expected texts show; g1 goes to the service as
    // glossary_id.
    const TBulkTranslateCall translate = DeepLBulkTranslateCall(
        Config(QStringLiteral("k")), QStringLiteral("DE"), QStringLiteral("EN-US"), QStringLiteral("g1"),
        BuildLocalGlossary({QStringLiteral(LINGROVE_TEST_DATA "/mt/words_eq.txt")}));

    const TBulkTranslateReply batch =
        translate(QStringLiteral("<topic><para id=\"1\">Use Foo &amp; more</para>\r\n</topic>"), true);
    const TBulkTranslateReply plain = translate(QStringLiteral("Hallo Foo"), false);

    EXPECT_TRUE(batch.Success);
    // The fake upper-cases plain text, but the replaced word stays "Bar", and the entity and the
    // CRLF survive.
    EXPECT_EQ(batch.Text, QStringLiteral("<topic><para id=\"1\">USE Bar &amp; MORE</para>\r\n</topic>"));
    EXPECT_EQ(plain.Text, QStringLiteral("HALLO Bar"));
    EXPECT_TRUE(batch.Error.isEmpty());
    // front() is the first request, the batch call made with the flag true.
    const QByteArray body = Service.server().log().front().body;
    EXPECT_TRUE(body.contains("source_lang=DE")) << body.toStdString();
    EXPECT_TRUE(body.contains("target_lang=EN-US")) << body.toStdString();
    EXPECT_TRUE(body.contains("glossary_id=g1")) << body.toStdString();
    EXPECT_TRUE(body.contains("tag_handling=xml")) << body.toStdString();
}

TEST_F(MtBulkTranslateCall, AFailureKeepsTheSourceAndAddsTheServicesMessage)
{
    struct TCase
    {
        std::optional<FakeDeepL::Next> Next;
        const char* Key;
        int Code;
        const char* Error;
    };
    // A scripted reply covers the next request; with no script the wrong key draws the fake's 403.
    // The 502 page carries no message, so only the code appears.
    const TCase cases[] = {
        {FakeDeepL::Next::QuotaExceeded, "k", 456, "Translation failed: Quota exceeded"},
        {FakeDeepL::Next::TooLargeEmpty, "k", 413, "Translation failed: Too much data"},
        {FakeDeepL::Next::BadGatewayPage, "k", 502, "Translation failed: Error 502"},
        {std::nullopt, "wrong", 403, "Translation failed: Wrong key"},
    };
    for (const TCase& check : cases) {
        SCOPED_TRACE(check.Error);
        if (check.Next)
            Service.scriptNext(*check.Next);
        // No source language, glossary id or local glossary.
        const TBulkTranslateCall translate = DeepLBulkTranslateCall(
            Config(QString::fromLatin1(check.Key)), QString(), QStringLiteral("EN"), QString(), std::nullopt);

        const TBulkTranslateReply reply = translate(QStringLiteral("<topic><para>x</para></topic>"), true);

        EXPECT_FALSE(reply.Success);
        EXPECT_EQ(reply.Code, check.Code);
        EXPECT_EQ(reply.Error, QString::fromUtf8(check.Error));
        EXPECT_EQ(reply.Text, QStringLiteral("<topic><para>x</para></topic>"));
    }
}
