#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// An HTTP/1.1 server on 127.0.0.1 for tests, on a port the system picks, answering on a
// thread of its own, one request per connection ("Connection: close"). It logs every
// request, answers scripted replies first and then by route, and stops by itself after
// 10 s without a request (or as set) or after 10,000 requests, so a forgotten server cannot
// hang a run.
class FakeHttpServer
{
public:
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        // As sent: a path, or the absolute URL a client sends to a proxy.
        QByteArray target;
        HeaderList headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const;
        // The target without scheme and host.
        QByteArray path() const;
    };

    struct Reply
    {
        int status = 200;
        HeaderList headers;
        QByteArray body;

        static Reply json(int status, const QByteArray& body);
        static Reply text(int status, const QByteArray& contentType, const QByteArray& body);
    };

    using Handler = std::function<Reply(const Request&)>;

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // False when no socket could be opened.
    bool start();
    void stop();
    bool running() const { return m_running; }
    // Before start(): how long the server waits for a request before it stops; a person
    // clicking through the program needs longer than a test.
    void setIdleSeconds(int seconds) { m_idleSeconds = seconds; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QByteArray baseUrl() const;

    // The handler answers requests of that method whose path starts with the prefix; the
    // longest prefix wins. Unrouted requests get 404.
    void route(const QByteArray& method, const QByteArray& pathPrefix, Handler handler);
    // The next request gets this reply, whatever its route.
    void scriptReply(Reply reply);
    // Forward-proxy mode: every request must carry "Proxy-Authorization: Basic" with these
    // credentials, else it gets 407. Accepted requests are answered like any other.
    void requireProxyCredentials(const QByteArray& user, const QByteArray& password);

    std::vector<Request> log() const;
    void clearLog();

    static constexpr int kIdleSeconds = 10;
    static constexpr int kMaxRequests = 10000;

private:
    struct Route
    {
        QByteArray method;
        QByteArray prefix;
        Handler handler;
    };

    void serve();
    void answer(int connection);
    Reply replyTo(const Request& request);

    int m_listener = -1;
    quint16 m_port = 0;
    int m_idleSeconds = kIdleSeconds;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Route> m_routes;
    std::deque<Reply> m_scripted;
    std::vector<Request> m_log;
    QByteArray m_proxyAuthorization;
};
