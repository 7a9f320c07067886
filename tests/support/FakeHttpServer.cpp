/*
 * Serves HTTP on the loopback interface for tests. start() binds port 0, reads back the port the
 * kernel chose and runs serve() on its own thread, which accepts one connection at a time.
 * answer() parses the request line, headers and a Content-Length body, then writes a reply that
 * always ends with Content-Length and "Connection: close". replyTo() logs each parsed request and
 * picks the reply: the proxy check first, then the scripted queue, then the route with the longest
 * prefix, else 404. Routes, scripted replies, the log and the proxy credentials are shared with
 * the test thread under m_mutex, while the stop flag and the running state are atomics.
 */
#include "tests/support/FakeHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A header that grows past 64 KiB makes answer() drop the connection without a reply. A declared
// body over 64 MiB is answered with 413 and never read.
constexpr qsizetype kFakeHttpMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kFakeHttpMaxBodyBytes = qsizetype(64) * 1024 * 1024;
// This is the wait for each single poll, not for the whole request, so a client that sends nothing
// for 5 s loses its connection without a reply.
constexpr int kFakeHttpReadTimeoutMs = 5000;

// Codes not listed here get the reason "Status", and the numeric code in the status line still
// carries the meaning.
QByteArray fakeHttpReason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 456:
        return "Quota Exceeded";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return "Status";
    }
}

// Reads until the buffer holds at least `size` bytes; false on a closed or silent peer.
bool readAtLeast(int connection, QByteArray& buffer, qsizetype size)
{
    // recv may return more bytes than `size` needs. The extra bytes stay in the buffer, which is
    // how body bytes that arrive with the headers are already there when answer() reads the body.
    char chunk[64 * 1024];
    while (buffer.size() < size) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, kFakeHttpReadTimeoutMs) <= 0)
            return false;
        const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        buffer.append(chunk, got);
    }
    return true;
}

// send can write only part of the data, so it loops until all is sent, and it stops quietly on an
// error. MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE.
void writeAll(int connection, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote =
            ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (wrote <= 0)
            return;
        sent += wrote;
    }
}

} // namespace

// The name is compared without case, and with duplicate headers the first one wins. A missing
// header gives an empty array, so in answer() an absent Content-Length fails to parse and an
// absent Transfer-Encoding reads as empty.
QByteArray FakeHttpServer::Request::header(const QByteArray& name) const
{
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray FakeHttpServer::Request::path() const
{
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0)
        return target;
    const qsizetype slash = target.indexOf('/', scheme + 3);
    return slash < 0 ? QByteArray("/") : target.mid(slash);
}

FakeHttpServer::Reply FakeHttpServer::Reply::json(int status, const QByteArray& body)
{
    return text(status, "application/json", body);
}

FakeHttpServer::Reply FakeHttpServer::Reply::text(int status, const QByteArray& contentType,
                                                  const QByteArray& body)
{
    // The reply holds only Content-Type. answer() appends Content-Length and Connection itself.
    Reply reply;
    reply.status = status;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(contentType)));
    reply.body = body;
    return reply;
}

FakeHttpServer::FakeHttpServer() = default;

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

// Binding port 0 lets the kernel pick a free port, and getsockname then reads it into m_port.
bool FakeHttpServer::start()
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // If any of the three calls fails, the socket is closed and m_listener goes back to -1.
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 64) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(m_listener);
        m_listener = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // This must be false before the thread begins, or serve() leaves its loop on its first check.
    m_stopping = false;
    m_running = true;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void FakeHttpServer::stop()
{
    // serve() sees the flag within one 50 ms poll, unless it is inside answer(), where a silent
    // client can hold it for up to the read timeout. If serve() has already ended by idling or by
    // the request count, join() only reaps the thread.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
}

QByteArray FakeHttpServer::baseUrl() const
{
    // The port is 0 until start() succeeds.
    return "http://127.0.0.1:" + QByteArray::number(m_port);
}

// Duplicate routes are kept. Between two prefixes of the same length, the one registered first
// wins, because replyTo() replaces a match only with a strictly longer prefix.
void FakeHttpServer::route(const QByteArray& method, const QByteArray& pathPrefix, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes.push_back({method, pathPrefix, std::move(handler)});
}

void FakeHttpServer::scriptReply(Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Replies are used in FIFO order, one per request that reaches replyTo().
    m_scripted.push_back(std::move(reply));
}

void FakeHttpServer::requireProxyCredentials(const QByteArray& user, const QByteArray& password)
{
    std::lock_guard lock(m_mutex);
    // For example, user "u" and password "p" give "Basic " followed by base64 of "u:p". replyTo()
    // compares this byte for byte with the request's header.
    m_proxyAuthorization = "Basic " + QByteArray(user + ':' + password).toBase64();
}

std::vector<FakeHttpServer::Request> FakeHttpServer::log() const
{
    std::lock_guard lock(m_mutex);
    // A copy is returned so the caller can iterate over it while the server thread appends.
    return m_log;
}

void FakeHttpServer::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void FakeHttpServer::serve()
{
    using Clock = std::chrono::steady_clock;
    auto lastRequest = Clock::now();
    int answered = 0;
    // The idle time counts from the last accepted connection, or from the start of serve() before
    // the first one. The 50 ms poll lets the stop flag and the idle limit be checked often.
    while (!m_stopping && answered < kMaxRequests &&
           Clock::now() - lastRequest < std::chrono::seconds(m_idleSeconds)) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        close(connection);
        // A connection counts toward kMaxRequests even when answer() gave up without replying.
        ++answered;
        lastRequest = Clock::now();
    }
    // The serving thread closes the listener itself, so once the loop ends new connections are
    // refused and running() reads false.
    close(m_listener);
    m_listener = -1;
    m_running = false;
}

void FakeHttpServer::answer(int connection)
{
    QByteArray buffer;
    qsizetype headerEnd = -1;
    // Each pass asks for at least one more byte and rescans the whole buffer. The size check comes
    // before the read, so a header can pass the cap by up to one chunk before the connection is
    // dropped.
    while ((headerEnd = buffer.indexOf("\r\n\r\n")) < 0) {
        if (buffer.size() > kFakeHttpMaxHeaderBytes || !readAtLeast(connection, buffer, buffer.size() + 1))
            return;
    }
    Request request;
    // Lines are split on '\n' and trimmed, which also removes the '\r' of CRLF endings.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // The request line must have exactly three parts, as in "GET /x HTTP/1.1". Otherwise the
    // connection is closed without a reply and without a log entry.
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() != 3)
        return;
    request.method = requestLine[0];
    request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A line without a colon, or one that starts with a colon, is skipped.
        if (colon > 0)
            request.headers.append(
                qMakePair(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()));
    }

    Reply reply;
    bool lengthKnown = false;
    const qsizetype bodyLength = request.header("Content-Length").toLongLong(&lengthKnown);
    const qsizetype bodyStart = headerEnd + 4;
    // A request refused here with 411, or with 413 below, never reaches replyTo(). So it is not
    // logged and does not use up a scripted reply.
    if (!request.header("Transfer-Encoding").isEmpty()) {
        reply = Reply::text(411, "text/plain", "Send a Content-Length");
    } else if (lengthKnown && bodyLength > kFakeHttpMaxBodyBytes) {
        reply = Reply::text(413, "text/plain", "Body too large");
    } else {
        // For example, with headerEnd 100 and Content-Length 10, reading goes on until the buffer
        // holds 114 bytes. Without a valid Content-Length, the body is empty and nothing more is
        // read.
        if (lengthKnown && !readAtLeast(connection, buffer, bodyStart + bodyLength))
            return;
        request.body = buffer.mid(bodyStart, lengthKnown ? bodyLength : 0);
        reply = replyTo(request);
    }

    // The handler's headers come first. Content-Length is always taken from the body's size.
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + fakeHttpReason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    writeAll(connection, head + reply.body);
    // Shutting the write side gives the client end-of-file right after the body.
    shutdown(connection, SHUT_WR);
}

FakeHttpServer::Reply FakeHttpServer::replyTo(const Request& request)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        // The request is logged before any choice is made, so even requests refused with 407 show
        // up in log().
        m_log.push_back(request);
        // The proxy check comes before the scripted queue, so a refused request does not use up a
        // scripted reply.
        if (!m_proxyAuthorization.isEmpty() &&
            request.header("Proxy-Authorization") != m_proxyAuthorization) {
            Reply refused = Reply::text(407, "text/plain", "Proxy credentials required");
            refused.headers.append(
                qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"fake\"")));
            return refused;
        }
        if (!m_scripted.empty()) {
            Reply scripted = std::move(m_scripted.front());
            m_scripted.pop_front();
            return scripted;
        }
        const QByteArray path = request.path();
        qsizetype longest = -1;
        // For example, with GET routes "/" and "/api", the path "/api/x" goes to "/api" because 4
        // > 1. An empty prefix matches every path of that method.
        for (const Route& candidate : m_routes) {
            if (candidate.method == request.method && path.startsWith(candidate.prefix) &&
                candidate.prefix.size() > longest) {
                longest = candidate.prefix.size();
                handler = candidate.handler;
            }
        }
    }
    // The handler was copied under the lock and is called outside it, so a handler may call
    // route(), scriptReply() or log() without deadlocking.
    if (!handler)
        return Reply::text(404, "text/plain", "No route");
    return handler(request);
}
