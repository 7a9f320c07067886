#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace platform::http {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Limits of every request: a silent peer cannot hold the caller for ever, nor fill its memory.
inline constexpr long kConnectTimeoutSeconds = 15;
inline constexpr long kLowSpeedBytesPerSecond = 1;
inline constexpr long kLowSpeedSeconds = 60;
inline constexpr qint64 kMaxReplyBytes = qint64(32) * 1024 * 1024;

struct Proxy
{
    // No host: the transport's own settings (the environment's proxy variables) apply.
    QString host;
    int port = 0;
    QString user;
    QString password;
};

// A request body read while it is sent, for bodies too large to hold in memory.
struct BodySource
{
    qint64 size = 0;
    // Fills data with up to maxSize bytes and says how many. An exception it raises ends the
    // request with its message.
    std::function<qint64(char* data, qint64 maxSize)> read;
    // Starts the body again for a transfer that must send it anew; false when it cannot.
    std::function<bool()> rewind;
};

struct Request
{
    QByteArray method = "GET";
    QString url;
    // Sent in order; the transport adds Host and Content-Length itself.
    HeaderList headers;
    QByteArray body;
    // When it has a reader, the body comes from it and body above is not sent.
    BodySource bodySource;
    Proxy proxy;
};

struct Reply
{
    // 0 when no reply arrived.
    int statusCode = 0;
    HeaderList headers;
    QByteArray body;
    // Empty unless the transport failed; never holds a password.
    QString error;
    // The transport's own code of the failure (0 when none).
    int errorCode = 0;

    bool failed() const { return !error.isEmpty(); }
    QByteArray header(const QByteArray& name) const;
};

// Why a URL may not be requested, or empty when it may: "https" to any host, plain "http"
// only to this computer (127.0.0.1, ::1, localhost), nothing else.
QString refusedUrlReason(const QString& url);

// One blocking request. A URL the policy refuses fails before any connection is made.
// TLS always verifies the peer and its host name; nothing is decompressed; "Expect:" is
// never sent.
Reply send(const Request& request);

} // namespace platform::http
