/*
 * Tests platform::http. refusedUrlReason() allows https to any host, but plain http only to the
 * local computer; it returns an empty string when a URL is allowed. send() is run against a
 * FakeHttpServer started for each test. Bodies and headers go out unchanged, and a body source is
 * sent in pieces. Error statuses such as 404 and 407 come back as replies, not failures. A
 * compressed body is handed over without decoding, and replies above kMaxReplyBytes fail. Proxies
 * get the full URL and Basic credentials, and a refused URL never reaches the network.
 */
#include "platform/http/HttpTransport.h"

#include "tests/support/FakeHttpServer.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::http::refusedUrlReason;
using platform::http::Reply;
using platform::http::Request;

TEST(HttpUrlPolicy, HttpsAnywhereAndPlainHttpOnlyToThisComputer)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://api.example.com/v2/translate", true},
        {"HTTPS://api.example.com:8443/v2", true},
        {"http://127.0.0.1:8080/v2", true},
        {"http://[::1]:9/", true},
        {"http://LocalHost/x", true},
        {"http://api.example.com/v2", false},
        {"http://127.0.0.2/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"https:///no-host", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusedUrlReason(QString::fromLatin1(c.url)).isEmpty(), c.allowed) << c.url;
}

class HttpTransport : public ::testing::Test
{
protected:
    // Every test needs a running server, so a failed start stops the test at once.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Builds a GET request to this server's base URL plus the given path.
    Request requestTo(const QByteArray& path) const
    {
        Request request;
        request.url = QString::fromLatin1(server.baseUrl() + path);
        return request;
    }

    FakeHttpServer server;
};

TEST_F(HttpTransport, PostsTheBodyAndHeadersAsGivenWithoutExpect)
{
    server.route("POST", "/echo", [](const FakeHttpServer::Request& request) {
        FakeHttpServer::Reply reply = FakeHttpServer::Reply::text(201, "text/plain", "got " + request.body);
        // The reply header is looked up below as "x-answer", so header lookup in Reply ignores
        // letter case.
        reply.headers.append(qMakePair(QByteArray("X-Answer"), QByteArray("42")));
        return reply;
    });
    Request request = requestTo("/echo");
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Mine", "a b"}};
    // A 100000-byte body goes out with no Expect header, as the check below confirms, so no
    // 100-continue exchange stands between the headers and the body.
    request.body = QByteArray(100000, 'x');

    const Reply reply = platform::http::send(request);

    ASSERT_FALSE(reply.failed()) << reply.error.toStdString();
    EXPECT_EQ(reply.statusCode, 201);
    EXPECT_EQ(reply.body, "got " + request.body);
    EXPECT_EQ(reply.header("x-answer"), "42");
    const auto log = server.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, request.body);
    EXPECT_EQ(log[0].header("X-Mine"), "a b");
    EXPECT_EQ(log[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(log[0].header("Expect").isEmpty());
    // No Accept-Encoding is sent, which matches the compressed-reply test where bodies are handed
    // over undecoded.
    EXPECT_TRUE(log[0].header("Accept-Encoding").isEmpty());
}

TEST_F(HttpTransport, ABodySourceIsSentInPiecesAndItsFailureEndsTheRequest)
{
    server.route("POST", "/upload", [](const FakeHttpServer::Request&) {
        return FakeHttpServer::Reply::text(200, "text/plain", "");
    });
    const QByteArray data = QByteArray(300000, 'y') + "end";
    qint64 sent = 0;
    int reads = 0;
    Request request = requestTo("/upload");
    request.method = "POST";
    // bodySource gives the total size up front, sent as Content-Length, and a read callback that
    // fills at most maxSize bytes per call.
    request.bodySource.size = data.size();
    request.bodySource.read = [&](char* out, qint64 maxSize) {
        ++reads;
        const qint64 step = std::min(maxSize, qint64(data.size()) - sent);
        std::memcpy(out, data.constData() + sent, size_t(step));
        sent += step;
        return step;
    };

    const Reply reply = platform::http::send(request);

    ASSERT_FALSE(reply.failed()) << reply.error.toStdString();
    ASSERT_EQ(server.log().size(), 1u);
    EXPECT_EQ(server.log()[0].body, data);
    EXPECT_EQ(server.log()[0].header("Content-Length"), QByteArray::number(data.size()));
    // More than one read shows that the 300003 bytes were pulled in pieces rather than all at
    // once.
    EXPECT_GT(reads, 1);

    // An exception thrown by the source ends the request. Its message is appended to the fixed
    // text of the reply error.
    request.bodySource.read = [](char*, qint64) -> qint64 {
        throw std::runtime_error("disk gone");
    };
    const Reply failed = platform::http::send(request);
    EXPECT_EQ(failed.error, QStringLiteral("The request body could not be read: disk gone"));
}

TEST_F(HttpTransport, DeleteAndErrorStatusesAreRepliesNotFailures)
{
    // The scripted reply answers the next request whatever its path and method.
    server.scriptReply(FakeHttpServer::Reply::json(404, R"({"message":"gone"})"));
    Request request = requestTo("/v2/glossaries/1");
    request.method = "DELETE";

    const Reply reply = platform::http::send(request);

    EXPECT_FALSE(reply.failed());
    EXPECT_EQ(reply.statusCode, 404);
    EXPECT_EQ(reply.body, R"({"message":"gone"})");
    EXPECT_EQ(server.log().at(0).method, "DELETE");
}

TEST_F(HttpTransport, ACompressedReplyIsHandedOverAsSent)
{
    // Only the first eight bytes of a gzip stream. Since the body is passed through undecoded,
    // they arrive exactly as sent.
    const QByteArray gzipBytes("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8);
    FakeHttpServer::Reply compressed = FakeHttpServer::Reply::text(200, "text/plain", gzipBytes);
    compressed.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    server.scriptReply(compressed);

    const Reply reply = platform::http::send(requestTo("/"));

    EXPECT_FALSE(reply.failed());
    EXPECT_EQ(reply.body, gzipBytes);
}

TEST_F(HttpTransport, AReplyAbove32MiBFails)
{
    // One byte over kMaxReplyBytes is enough to fail.
    server.scriptReply(
        FakeHttpServer::Reply::text(200, "text/plain", QByteArray(platform::http::kMaxReplyBytes + 1, 'a')));

    const Reply reply = platform::http::send(requestTo("/big"));

    EXPECT_TRUE(reply.failed());
    // An oversized reply is reported like a transport failure: status 0, empty body and a fixed
    // error text.
    EXPECT_EQ(reply.statusCode, 0);
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_EQ(reply.error, QStringLiteral("The reply is larger than 32 MiB"));
}

TEST_F(HttpTransport, AClosedPortIsATransportFailure)
{
    // The URL is taken before stop(), so it names a port that no longer listens.
    const QByteArray closedUrl = server.baseUrl() + "/";
    server.stop();
    Request request;
    request.url = QString::fromLatin1(closedUrl);

    const Reply reply = platform::http::send(request);

    EXPECT_TRUE(reply.failed());
    EXPECT_EQ(reply.statusCode, 0);
    EXPECT_NE(reply.errorCode, 0);
}

TEST_F(HttpTransport, AProxyGetsBasicCredentialsAndTheWholeAddress)
{
    server.requireProxyCredentials("ann", "pa:ss word");
    server.route("GET", "/v2/",
                 [](const FakeHttpServer::Request&) { return FakeHttpServer::Reply::json(200, "{}"); });
    Request request;
    // Nothing listens on port 1: the reply can only come through the proxy.
    request.url = QStringLiteral("http://127.0.0.1:1/v2/glossaries");
    // The proxy field order is host, port, user and password.
    request.proxy = {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ann"),
                     QStringLiteral("pa:ss word")};

    const Reply reply = platform::http::send(request);

    ASSERT_FALSE(reply.failed()) << reply.error.toStdString();
    EXPECT_EQ(reply.statusCode, 200);
    const auto log = server.log();
    ASSERT_EQ(log.size(), 1u);
    // The proxy receives the full URL as the request target, not just the path.
    EXPECT_EQ(log[0].target, "http://127.0.0.1:1/v2/glossaries");
    // The user and password are joined with one ":" and encoded as they are, even though the
    // password itself contains a colon and a space.
    EXPECT_EQ(log[0].header("Proxy-Authorization"), "Basic " + QByteArray("ann:pa:ss word").toBase64());
}

TEST_F(HttpTransport, ARefusedAddressReachesNoOneEvenThroughAProxy)
{
    Request request;
    request.url = QStringLiteral("http://api.example.com/v2/translate");
    request.method = "POST";
    request.body = "auth_key=k";
    // Even with a proxy that would accept the request, the URL check runs first, and the server
    // log stays empty.
    request.proxy = {QStringLiteral("127.0.0.1"), server.port(), {}, {}};

    const Reply reply = platform::http::send(request);

    EXPECT_TRUE(reply.failed());
    EXPECT_EQ(reply.error, refusedUrlReason(request.url));
    EXPECT_TRUE(server.log().empty());
}

TEST_F(HttpTransport, AProxyRefusesOtherCredentials)
{
    server.requireProxyCredentials("ann", "right");
    Request request;
    request.url = QStringLiteral("http://127.0.0.1:1/v2/glossaries");
    request.proxy = {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ann"),
                     QStringLiteral("wrong")};

    const Reply reply = platform::http::send(request);

    // A 407 from the proxy is an ordinary reply with that status, not a failure.
    EXPECT_FALSE(reply.failed());
    EXPECT_EQ(reply.statusCode, 407);
}
