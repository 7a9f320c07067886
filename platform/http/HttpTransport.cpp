/*
 * Performs one blocking HTTP or HTTPS request with libcurl. send first checks the URL against
 * refusedUrlReason, then sets up an easy handle whose callbacks share one HttpTransfer for body,
 * headers and upload reading. When the error text is built, failures those callbacks record (an
 * oversized reply, an exception from the body source) take precedence over libcurl's own message.
 */
#include "platform/http/HttpTransport.h"

#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace platform::http {

namespace {

// State shared by the callbacks of one transfer through their user pointer; bodySource is null
// unless the request streams its body.
struct HttpTransfer
{
    Reply reply;
    bool tooLarge = false;
    const BodySource* bodySource = nullptr;
    QString bodyError;
};

size_t readHttpBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpTransfer*>(user);
    // Nothing may unwind through libcurl: a failing reader ends the transfer instead.
    try {
        // libcurl offers size * count bytes of room; a negative count from the reader aborts the
        // transfer.
        const qint64 got = transfer->bodySource->read(data, qint64(size * count));
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    } catch (const std::exception& error) {
        transfer->bodyError = QString::fromUtf8(error.what());
        return CURL_READFUNC_ABORT;
    }
}

int rewindHttpBody(void* user, curl_off_t offset, int origin)
{
    auto* transfer = static_cast<HttpTransfer*>(user);
    const BodySource& source = *transfer->bodySource;
    // Only a return to the very start is supported. CURL_SEEKFUNC_CANTSEEK leaves libcurl to cope
    // without a rewind, while an exception gives CURL_SEEKFUNC_FAIL and ends the transfer with its
    // message.
    if (offset != 0 || origin != SEEK_SET || !source.rewind)
        return CURL_SEEKFUNC_CANTSEEK;
    try {
        return source.rewind() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_CANTSEEK;
    } catch (const std::exception& error) {
        transfer->bodyError = QString::fromUtf8(error.what());
        return CURL_SEEKFUNC_FAIL;
    }
}

size_t collectHttpBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than offered makes libcurl stop with a write error, and the flag lets
    // send report the size instead. For example, with 32 MiB minus 10 bytes held, a 16-byte chunk
    // is refused.
    if (transfer->reply.body.size() + qint64(bytes) > kMaxReplyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->reply.body.append(data, qsizetype(bytes));
    return bytes;
}

size_t collectHttpHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    // Trimming drops the CR LF, so the blank line that ends the headers has no colon and is
    // skipped.
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    // A new status line (after an interim reply) starts the header list again.
    if (line.startsWith("HTTP/")) {
        transfer->reply.headers.clear();
        return bytes;
    }
    const qsizetype colon = line.indexOf(':');
    // "Content-Type: text/html" is stored as ("Content-Type", "text/html"); a line beginning with
    // a colon is dropped.
    if (colon > 0)
        transfer->reply.headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    return bytes;
}

bool isLoopbackHost(const QString& host)
{
    // QUrl gives IPv6 hosts without brackets, so "[::1]" arrives as "::1"; other loopback
    // addresses are not matched.
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QString trimmedCurlMessage(QString text)
{
    // "Could not resolve host: x.\n" becomes "Could not resolve host: x".
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == u'.' || text.back() < u' '))
        text.chop(1);
    return text;
}

struct CurlEasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct CurlListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

QByteArray Reply::header(const QByteArray& name) const
{
    // The first header with that name, in any letter case, wins; the result is empty when there is
    // none.
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString refusedUrlReason(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("The address is not a valid URL");
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http")) {
        if (isLoopbackHost(parsed.host()))
            return {};
        return QStringLiteral("Plain http is only used for this computer; the address must use https");
    }
    return QStringLiteral("Only https and http addresses are supported");
}

Reply send(const Request& request)
{
    static std::once_flag curlStarted;
    // curl_global_init runs once per process, before the first handle is made.
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Reply refused;
    refused.error = refusedUrlReason(request.url);
    if (refused.failed()) {
        refused.errorCode = CURLE_UNSUPPORTED_PROTOCOL;
        return refused;
    }

    std::unique_ptr<CURL, CurlEasyDeleter> curl(curl_easy_init());
    if (!curl) {
        refused.error = QStringLiteral("The HTTP transport could not start");
        refused.errorCode = CURLE_FAILED_INIT;
        return refused;
    }
    CURL* handle = curl.get();
    HttpTransfer transfer;
    // libcurl writes its message here, so the buffer must live until curl_easy_perform returns.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = QUrl(request.url).toEncoded();

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // NOSIGNAL keeps libcurl from using signals for its timeouts, as libcurl asks of programs that
    // call it from several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    // MAXFILESIZE refuses a reply whose announced size is too large; collectHttpBody counts the
    // bytes as they actually arrive.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxReplyBytes));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectHttpBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHttpHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    if (request.bodySource.read) {
        transfer.bodySource = &request.bodySource;
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // A streamed body is sent as a POST, and any other method only changes the request line.
        if (request.method != "POST")
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.constData());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.bodySource.size));
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, readHttpBody);
        curl_easy_setopt(handle, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(handle, CURLOPT_SEEKFUNCTION, rewindHttpBody);
        curl_easy_setopt(handle, CURLOPT_SEEKDATA, &transfer);
    } else if (request.method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST")
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.constData());
        // POSTFIELDS is set for every POST, even one with an empty body, so libcurl sends that
        // body rather than calling a read function. libcurl does not copy the data, and request
        // outlives the transfer.
        if (request.method == "POST" || !request.body.isEmpty()) {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.constData());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }
    }

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, QByteArray(name + ": " + value).constData());
    // The peer answers at once; waiting for "100 Continue" only delays large bodies.
    headers = curl_slist_append(headers, "Expect:");
    // The list is freed only when send returns, after libcurl has used it.
    std::unique_ptr<curl_slist, CurlListDeleter> headerList(headers);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const QByteArray proxyHost = request.proxy.host.toUtf8();
    const QByteArray proxyUser = request.proxy.user.toUtf8();
    const QByteArray proxyPassword = request.proxy.password.toUtf8();
    if (!proxyHost.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(handle, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        // An empty NOPROXY makes the given proxy apply to every host, overriding the environment's
        // no-proxy list.
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
        if (request.proxy.port > 0)
            curl_easy_setopt(handle, CURLOPT_PROXYPORT, long(request.proxy.port));
        if (!proxyUser.isEmpty() || !proxyPassword.isEmpty()) {
            curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }

    const CURLcode result = curl_easy_perform(handle);
    long statusCode = 0;
    // Read even on failure; it stays 0 when no status line arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &statusCode);
    transfer.reply.statusCode = int(statusCode);
    if (result == CURLE_OK)
        return std::move(transfer.reply);

    // Headers and body received before the failure are dropped.
    Reply failed;
    failed.errorCode = int(result);
    // The size check comes first, then the body source's message, then libcurl's buffer or the
    // generic text for the code.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        failed.error = QStringLiteral("The reply is larger than 32 MiB");
    else if (!transfer.bodyError.isEmpty())
        failed.error = QStringLiteral("The request body could not be read: ") + transfer.bodyError;
    else
        failed.error =
            trimmedCurlMessage(QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result)));
    return failed;
}

} // namespace platform::http
