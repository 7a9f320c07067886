/*
 * Checks the fake DeepL service that other mt tests run against. Its translation upper-cases only
 * plain text. Its request checks refuse a form whose auth_key is not first and glossary calls
 * without the key header. A full connector round trip leaves the key out of the REST log, the
 * debug string and the JSON dump.
 */
#include "tests/support/FakeDeepL.h"

#include "core/json/JSONObject.h"
#include "core/tlcLogSystem.h"
#include "mt/QZDeepLConnector.h"

#include <gtest/gtest.h>

TEST(MtFakeDeepL, UpperCasesOnlyTextOutsideTagsEntitiesAndIgnoredElements)
{
    struct Case
    {
        QString text;
        QStringList ignored;
        QString expected;
    };
    // "ü" becomes "Ü" but "ß" has no single-character upper case and stays. Both entity forms are
    // kept. Text inside an ignored element stays as is through nested same-name tags, while a
    // self-closing <x/> opens no span. A lone & followed by a blank is plain text.
    const Case cases[] = {
        {QStringLiteral("gr\u00fc\u00dfe"), {}, QStringLiteral("GR\u00dc\u00dfE")},
        {QStringLiteral("<b class=\"x\">a &amp; b &#38; c</b>"),
         {},
         QStringLiteral("<b class=\"x\">A &amp; B &#38; C</b>")},
        {QStringLiteral("a <x>b <x>c</x> d</x> e <x/>f"),
         {QStringLiteral("x")},
         QStringLiteral("A <x>b <x>c</x> d</x> E <x/>F")},
        {QStringLiteral("a & b"), {}, QStringLiteral("A & B")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FakeDeepL::fakeTranslate(c.text, c.ignored), c.expected) << c.text.toStdString();
}

TEST(MtFakeDeepL, RefusesFieldsOutOfOrderAndGlossaryCallsWithoutTheKeyHeader)
{
    FakeDeepL fake;
    ASSERT_TRUE(fake.start());
    TQZRestConnector rest;
    rest.SetBaseURL(QString::fromLatin1(fake.baseUrl()));

    // auth_key is the second field here, so the fake answers 400.
    rest.RetrieveContent(QStringLiteral("/v2/translate"), QStringLiteral("text=a&auth_key=k&target_lang=EN"));
    EXPECT_EQ(rest.LastStatusCode(), 400);
    rest.RetrieveContent(QStringLiteral("/v2/translate"),
                         QStringLiteral("auth_key=x:fx&text=a&target_lang=EN"));
    EXPECT_EQ(rest.LastStatusCode(), 200);
    // No Authorization header is sent, so the glossary call gets 403 and the message body.
    rest.RetrieveContent(QStringLiteral("/v2/glossaries"));
    EXPECT_EQ(rest.LastStatusCode(), 403);
    EXPECT_EQ(rest.LastResult(), QStringLiteral(R"({"message":"Wrong key"})"));
}

TEST(MtFakeDeepL, TheKeyStaysOutOfTheLogAndTheDump)
{
    FakeDeepL fake;
    ASSERT_TRUE(fake.start());
    // Cleared first so the log holds only this test's traffic.
    TtlLOG::NamedLog(QStringLiteral("REST"))->Clear();
    TQZDeepLConnector connector;
    IJSONObject config = NewJSONObject();
    config->PutS(QStringLiteral("apikey"), QStringLiteral("hidden-key:fx"));
    config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(fake.baseUrl()));
    connector.Init(config);

    QString debug;
    EXPECT_TRUE(connector.Translate(QStringLiteral("a"), {}, QStringLiteral("EN"), false, {}, {}, {}, debug)
                    ->GetB(QStringLiteral("success")));
    EXPECT_TRUE(connector.GlossaryList()->GetB(QStringLiteral("success")));

    const QString log = TtlLOG::NamedLog(QStringLiteral("REST"))->LogText();
    // A non-empty log keeps the leak check below from passing on nothing.
    EXPECT_FALSE(log.isEmpty());
    for (const QString& text : {log, debug, connector.ToJson()->AsJSON()})
        EXPECT_FALSE(text.contains(QStringLiteral("hidden-key"))) << "a text shows the key";
}
