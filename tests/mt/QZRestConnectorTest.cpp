/*
 * Tests TQZRestConnector against FakeHttpServer. The fixture routes GET and POST on / to an empty
 * JSON reply, points the connector at the server and clears the REST log; RestLogText, HeaderCount
 * and OnlyRequest read back what was sent. The tests pin the wire form of posts, GETs and JSON
 * bodies, custom-header merging, reply parsing, stream and delete calls, transport failures and
 * the log format. They also check that keys and secrets stay out of the log, the debug string and
 * the JSON dumps while the real header still goes out.
 */
#include "mt/QZRestConnector.h"

#include "core/delphi/MemoryStream.h"
#include "core/json/JSONObject.h"
#include "core/tlcLogSystem.h"
#include "mt/QZRequestHelper.h"
#include "mt/QZRestHttpException.h"
#include "tests/support/FakeHttpServer.h"

#include <gtest/gtest.h>

namespace {

using Reply = FakeHttpServer::Reply;

QString RestLogText()
{
    return TtlLOG::NamedLog(QStringLiteral("REST"))->LogText();
}

// Counts every header line whose name matches ignoring case, so duplicates show.
int HeaderCount(const FakeHttpServer::Request& request, const QByteArray& name)
{
    int count = 0;
    for (const auto& header : request.headers)
        count += header.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

class MtRestConnector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.route("POST", "/", [](const FakeHttpServer::Request&) { return Reply::json(200, "{}"); });
        server.route("GET", "/", [](const FakeHttpServer::Request&) { return Reply::json(200, "{}"); });
        connector.SetBaseURL(QString::fromLatin1(server.baseUrl()));
        // Cleared last, so the log holds only each test's own requests.
        TtlLOG::NamedLog(QStringLiteral("REST"))->Clear();
    }

    // Expects exactly one request; with none it returns an empty one so later checks fail instead
    // of touching an empty log.
    FakeHttpServer::Request OnlyRequest() const
    {
        const auto log = server.log();
        EXPECT_EQ(log.size(), 1u);
        return log.empty() ? FakeHttpServer::Request() : log.back();
    }

    FakeHttpServer server;
    TQZRestConnector connector;
};

} // namespace

TEST_F(MtRestConnector, AFormPostIsTheMarkTheTextAndALineBreak)
{
    connector.SetContentType(QStringLiteral("application/x-www-form-urlencoded"));

    connector.RetrieveContent(QStringLiteral("/v2/translate"),
                              QStringLiteral("auth_key=k&text=Hallo%20Welt&target_lang=EN-US"));

    const FakeHttpServer::Request request = OnlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v2/translate");
    // A form post is the UTF-8 mark, the text and CRLF; the debug string is the base URL, the path
    // and the form as a query with auth_key masked.
    EXPECT_EQ(request.body, "\xEF\xBB\xBF"
                            "auth_key=k&text=Hallo%20Welt&target_lang=EN-US\r\n");
    EXPECT_EQ(connector.GetDebugString(),
              connector.BaseURL() +
                  QStringLiteral("/v2/translate?auth_key=***&text=Hallo%20Welt&target_lang=EN-US\r\n"));
    EXPECT_EQ(connector.LastStatusCode(), 200);
}

TEST_F(MtRestConnector, ABlankFormIsSentAsAGet)
{
    // A form of only blanks and line breaks turns the call into a GET with no body.
    connector.RetrieveContent(QStringLiteral("/v2/glossaries"), QStringLiteral(" \r\n "));

    const FakeHttpServer::Request request = OnlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(MtRestConnector, AJsonPostIsCompactUtf8WithoutMark)
{
    IJSONObject params = NewJSONObject();
    params->PutS(QStringLiteral("name"), QStringLiteral("\u00e4"));

    // The JSON overload also switches the content type to application/json, which stays set
    // afterwards.
    connector.RetrieveContent(QStringLiteral("/v1/items"), params);

    const FakeHttpServer::Request request = OnlyRequest();
    EXPECT_EQ(request.body, "{\"name\":\"\xC3\xA4\"}");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(connector.ContentType(), QStringLiteral("application/json"));
}

TEST_F(MtRestConnector, PostHeadersHaveOneOfEachNameAndListHeadersReplaceDefaults)
{
    connector.SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    // Names match ignoring case: the second Authorization replaces the first and keeps its own
    // spelling, and removing a name never added does nothing.
    connector.AddCustomHeader({QStringLiteral("Authorization"), QStringLiteral("first")});
    connector.AddCustomHeader({QStringLiteral("authorization"), QStringLiteral("second")});
    connector.AddCustomHeader({QStringLiteral("Accept"), QStringLiteral("application/json")});
    connector.AddCustomHeader({QStringLiteral("X-Gone"), QStringLiteral("1")});
    connector.RemoveCustomHeader(QStringLiteral("x-gone"));
    connector.RemoveCustomHeader(QStringLiteral("X-Never-Added"));

    connector.RetrieveContent(QStringLiteral("/v2/translate"), QStringLiteral("a=1"));

    const FakeHttpServer::Request request = OnlyRequest();
    // The default User-Agent goes with every post, and no name appears twice.
    EXPECT_EQ(request.header("User-Agent"), "Brannick URI Client/1.0");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "second");
    for (const QByteArray name : {"Content-Type", "Accept", "Authorization", "User-Agent"})
        EXPECT_EQ(HeaderCount(request, name), 1) << name.constData();
    EXPECT_EQ(HeaderCount(request, "X-Gone"), 0);
    ASSERT_EQ(connector.CustomHeaders().size(), 2u);
    EXPECT_EQ(connector.CustomHeaders()[0].HeaderString(), QStringLiteral("authorization: second"));
}

TEST_F(MtRestConnector, GetSendsOnlyTheBuiltListAndOnlyWhenThereAreCustomHeaders)
{
    connector.SetAPIKey(QStringLiteral("id"));
    connector.SetContentType(QStringLiteral("text/plain"));
    // With no custom headers yet, this GET carries none of these headers. The second GET, sent
    // after X-Trace is added, gets the content type, x-api-key and a 64-character x-signature, but
    // still no User-Agent.
    connector.RetrieveContent(QStringLiteral("/plain"));
    connector.AddCustomHeader({QStringLiteral("X-Trace"), QStringLiteral("7")});
    connector.RetrieveContent(QStringLiteral("/listed"));

    const auto log = server.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].header("User-Agent").isEmpty());
    EXPECT_TRUE(log[0].header("Content-Type").isEmpty());
    EXPECT_TRUE(log[0].header("x-api-key").isEmpty());
    EXPECT_TRUE(log[1].header("User-Agent").isEmpty());
    EXPECT_EQ(log[1].header("Content-Type"), "text/plain");
    EXPECT_EQ(log[1].header("X-Trace"), "7");
    EXPECT_EQ(log[1].header("x-api-key"), "id");
    EXPECT_EQ(log[1].header("x-signature").size(), 64);
}

TEST_F(MtRestConnector, RepliesParseByTheirFirstCharacter)
{
    struct Case
    {
        int status;
        QByteArray body;
        const char* json; // nullptr: no object at all
    };
    const QByteArray badGateway = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    // A body starting with '{' parses as JSON. A '[' body, an HTML page or an empty body gives an
    // empty object, and broken JSON gives no object. LastResult keeps the raw body either way.
    const Case cases[] = {
        {200, R"({"translations":[{"text":"A"}]})", R"({"translations":[{"text":"A"}]})"},
        {200, "[1,2]", "{}"},
        {200, "{bad", nullptr},
        {502, badGateway, "{}"},
        {200, "", "{}"},
    };
    for (const Case& c : cases) {
        // Each request consumes one scripted reply, so the POST gets its own copy.
        server.scriptReply(Reply::text(c.status, "text/plain", c.body));
        for (const bool post : {false, true}) {
            if (post)
                server.scriptReply(Reply::text(c.status, "text/plain", c.body));
            const IJSONObject result =
                post ? connector.RetrieveContent(QStringLiteral("/r"), QStringLiteral("a=1"))
                     : connector.RetrieveContent(QStringLiteral("/r"));
            EXPECT_EQ(connector.LastStatusCode(), c.status) << c.body.constData();
            EXPECT_EQ(connector.LastResult(), QString::fromUtf8(c.body));
            if (c.json)
                EXPECT_EQ(result ? result->AsJSON() : QStringLiteral("null"), QString::fromUtf8(c.json));
            else
                EXPECT_FALSE(result) << c.body.constData();
        }
    }
}

TEST_F(MtRestConnector, StreamAndDeleteRequests)
{
    server.scriptReply(Reply::text(200, "text/tab-separated-values", "Hallo\tHello\r\n"));
    delphi::TMemoryStream stream;
    // The stream call writes the body to the stream, returns no object and leaves LastResult
    // empty.
    const IJSONObject streamed =
        connector.RetrieveContent(QStringLiteral("/v2/glossaries/1/entries"), stream);
    EXPECT_FALSE(streamed);
    EXPECT_EQ(stream.Memory(), QByteArray("Hallo\tHello\r\n"));
    EXPECT_TRUE(connector.LastResult().isEmpty());

    server.scriptReply(Reply::text(204, "text/plain", {}));
    // A 204 with no body still gives an empty object.
    const IJSONObject deleted = connector.DeleteContent(QStringLiteral("/v2/glossaries/1"));
    EXPECT_EQ(connector.LastStatusCode(), 204);
    EXPECT_EQ(server.log().back().method, "DELETE");
    EXPECT_EQ(deleted->AsJSON(), QStringLiteral("{}"));
}

TEST_F(MtRestConnector, ATransportFailureRaisesOnPostAndGivesStatusZeroOnGet)
{
    server.stop();

    // A post throws TQZRestHttpException and logs the exception, with the status left at 0.
    EXPECT_THROW(connector.RetrieveContent(QStringLiteral("/v2/translate"), QStringLiteral("a=1")),
                 TQZRestHttpException);
    EXPECT_EQ(connector.LastStatusCode(), 0);
    EXPECT_TRUE(RestLogText().contains(QStringLiteral("Response: Exception occured: \"")));

    // A GET absorbs the same failure and answers an empty object.
    const IJSONObject got = connector.RetrieveContent(QStringLiteral("/v2/glossaries"));
    EXPECT_EQ(connector.LastStatusCode(), 0);
    EXPECT_TRUE(connector.LastResult().isEmpty());
    EXPECT_EQ(got->AsJSON(), QStringLiteral("{}"));

    const TQZSimpleResponse test =
        TQZRestConnector::TestConnection(QStringLiteral("UA"), connector.BaseURL(), QStringLiteral("/"), 5);
    EXPECT_EQ(test.StatusCode, 0);
}

TEST_F(MtRestConnector, PlainHttpToAnotherHostFailsBeforeAnyConnection)
{
    // A plain-http URL to another host is refused before connecting, but the attempt is still
    // logged; the exception message ends with ')'.
    connector.SetBaseURL(QStringLiteral("http://api.example.com"));

    try {
        connector.RetrieveContent(QStringLiteral("/v2/translate"), QStringLiteral("auth_key=k"));
        FAIL() << "no exception";
    } catch (const TQZRestHttpException& error) {
        EXPECT_TRUE(error.Message().endsWith(u')')) << error.Message().toStdString();
    }
    EXPECT_TRUE(
        RestLogText().contains(QStringLiteral("HTTPS-Post: URL: \"http://api.example.com/v2/translate\"")));
}

TEST_F(MtRestConnector, PostTrafficIsLoggedWithoutTimeStamps)
{
    connector.RetrieveContent(QStringLiteral("/v2/translate"), QStringLiteral("a=1"));

    // A post writes exactly two lines: the URL, then the status and duration in ms, neither with a
    // time stamp.
    const QStringList lines = TtlLOG::NamedLog(QStringLiteral("REST"))->LogList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("HTTPS-Post: URL: \"%1/v2/translate\"").arg(connector.BaseURL()));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Response: StatusCode: 200, Duration: ")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("ms")));
}

TEST_F(MtRestConnector, TestConnectionAnswersStatusAndText)
{
    server.scriptReply(Reply::text(200, "text/plain", "pong"));

    // The static TestConnection sends its own request and answers the status and body text.
    const TQZSimpleResponse response = TQZRestConnector::TestConnection(
        QStringLiteral("UA"), connector.BaseURL(), QStringLiteral("/ping"), 5);

    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Message, QStringLiteral("pong"));
}

TEST_F(MtRestConnector, NoSecretReachesTheLogTheDebugStringOrTheJsonDump)
{
    // Each secret enters a different way: form field, API key, secret and Authorization header.
    const QString key = QStringLiteral("k-7f3a9c21:fx");
    connector.SetAPIKey(QStringLiteral("api-5e1d"));
    connector.SetSecret(QStringLiteral("sig-44b0"));
    connector.AddCustomHeader({QStringLiteral("Authorization"), QStringLiteral("DeepL-Auth-Key ") + key});

    connector.RetrieveContent(QStringLiteral("/v2/translate"),
                              QStringLiteral("auth_key=") + key + QStringLiteral("&text=x"));

    const QString dump = connector.ToJson()->AsJSON();
    for (const QString& secret : {key, QStringLiteral("api-5e1d"), QStringLiteral("sig-44b0")}) {
        EXPECT_FALSE(connector.GetDebugString().contains(secret));
        EXPECT_FALSE(RestLogText().contains(secret));
        EXPECT_FALSE(dump.contains(secret)) << dump.toStdString();
    }
    EXPECT_TRUE(connector.GetDebugString().contains(QStringLiteral("auth_key=***&text=x")));
    EXPECT_EQ(connector.ToJson()->GetS(QStringLiteral("FUserAgent")),
              QStringLiteral("Brannick URI Client/1.0"));
    // The masking touches only logs and dumps; the real header still reaches the server.
    EXPECT_EQ(server.log().back().header("Authorization"), ("DeepL-Auth-Key " + key).toUtf8());

    TQZRequestHelper helper;
    // TQZRequestHelper's dump must hide the header key too.
    helper.StartPost(QStringLiteral("UA"), connector.BaseURL() + QStringLiteral("/v2/glossaries"), "name=x",
                     nullptr, {{QStringLiteral("Authorization"), QStringLiteral("DeepL-Auth-Key ") + key}},
                     0);
    EXPECT_EQ(helper.StatusCode(), 200);
    EXPECT_FALSE(helper.ToJson()->AsJSON().contains(key));
}
