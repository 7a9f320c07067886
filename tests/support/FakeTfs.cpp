/*
 * Serves a fake TFS collection over FakeHttpServer. The constructor routes each row of the
 * endpoints table under /tfs/<collection>/ and wraps it in a Basic-credential check. Each answer
 * method builds its reply from the fake's settings: registration replies come from SOAP files on
 * disk chosen by setRegistration, and item downloads come from fixed byte strings. Accepted
 * uploads are kept per item for uploadedContent. m_registration is atomic, and m_authorization and
 * m_uploads are read and written under m_mutex, because both the handlers and the test's setters
 * touch them.
 */
#include "tests/support/FakeTfs.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrlQuery>

namespace {

// The quotes are part of the expected header value, which is compared byte for byte.
const QByteArray kRegistrationAction =
    "\"http://schemas.microsoft.com/TeamFoundation/2005/06/Services/Registration/03/GetRegistrationEntries\"";

QByteArray soapFile(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/vcs/tfs/soap/") + QLatin1String(name));
    // A missing or unreadable file yields empty bytes rather than an error, so the reply body is
    // then empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

FakeHttpServer::Reply soapReply(int status, const QByteArray& body)
{
    return FakeHttpServer::Reply::text(status, "text/xml; charset=utf-8", body);
}

FakeHttpServer::Reply badUpload(const QByteArray& reason)
{
    return FakeHttpServer::Reply::text(400, "text/plain", "bad upload: " + reason);
}

struct FormPart
{
    QByteArray name;
    QByteArray headers;
    QByteArray content;
};

// The parts of a multipart/form-data body; empty when it is not one.
std::vector<FormPart> formParts(const QByteArray& contentType, const QByteArray& body)
{
    const QByteArray marker = "boundary=";
    const qsizetype at = contentType.indexOf(marker);
    if (!contentType.startsWith("multipart/form-data;") || at < 0)
        return {};
    // The delimiter is "--" plus the boundary: "multipart/form-data; boundary=X" gives "--X".
    const QByteArray delimiter = "--" + contentType.mid(at + marker.size()).trimmed();
    std::vector<FormPart> parts;
    qsizetype start = body.indexOf(delimiter);
    while (start >= 0) {
        start += delimiter.size();
        // "--" right after a delimiter marks the closing one, which is the only exit that returns
        // the parts.
        if (body.mid(start, 2) == "--")
            return parts;
        // Each part's header block must end before the next delimiter; otherwise the whole body is
        // rejected.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", start);
        if (next < 0 || headersEnd < 0 || headersEnd > next)
            return {};
        FormPart part;
        // The +2 skips the CRLF after the delimiter line. The content runs from after the blank
        // line up to the CRLF before the next delimiter.
        part.headers = body.mid(start + 2, headersEnd - start - 2);
        part.content = body.mid(headersEnd + 4, next - headersEnd - 4);
        const qsizetype nameAt = part.headers.indexOf("name=\"");
        if (nameAt >= 0) {
            const qsizetype nameStart = nameAt + 6;
            // The name is the text between name=" and the next quote; a part without one keeps an
            // empty name.
            part.name = part.headers.mid(nameStart, part.headers.indexOf('"', nameStart) - nameStart);
        }
        parts.push_back(part);
        // Stepping past the CRLF lands start on the next delimiter for the loop's next pass.
        start = next + 2;
    }
    // Running out of delimiters without reaching the closing one discards every part found.
    return {};
}

} // namespace

FakeTfs::FakeTfs()
{
    for (const Endpoint& endpoint : endpoints()) {
        const Answer answer = endpoint.answer;
        m_server.route(endpoint.method, QByteArray("/tfs/") + kCollection + '/' + endpoint.path,
                       [this, answer](const FakeHttpServer::Request& request) {
                           // Unauthorized requests get 401 with a Basic challenge before any
                           // answer method runs, whatever the endpoint.
                           if (!authorized(request)) {
                               FakeHttpServer::Reply refused =
                                   FakeHttpServer::Reply::text(401, "text/plain", "Unauthorized");
                               refused.headers.append(qMakePair(QByteArray("WWW-Authenticate"),
                                                                QByteArray("Basic realm=\"tfs\"")));
                               return refused;
                           }
                           return (this->*answer)(request);
                       });
    }
}

const std::vector<FakeTfs::Endpoint>& FakeTfs::endpoints()
{
    // Built once; each row gives the HTTP method, the path under the collection and the member
    // that answers it.
    static const std::vector<Endpoint> table = {
        {"POST", kRegistrationPath, &FakeTfs::answerRegistration},
        {"GET", kItemPath, &FakeTfs::answerItem},
        {"POST", kUploadPath, &FakeTfs::answerUpload},
    };
    return table;
}

bool FakeTfs::start()
{
    return m_server.start();
}

QByteArray FakeTfs::serverUri() const
{
    return m_server.baseUrl() + "/tfs";
}

QByteArray FakeTfs::collectionUrl() const
{
    return serverUri() + '/' + kCollection;
}

QByteArray FakeTfs::endpointUrl(const QByteArray& path) const
{
    return collectionUrl() + '/' + path;
}

QByteArray FakeTfs::registrationReply(Registration reply)
{
    switch (reply) {
    case Registration::Authorization5:
        return soapFile("registration-authorization5.xml");
    case Registration::None:
        return soapFile("registration-none.xml");
    case Registration::Fault:
        return soapFile("registration-fault.xml");
    case Registration::Empty:
        return soapFile("registration-empty.xml");
    case Registration::NoDatabases:
        return soapFile("registration-nodatabases.xml");
    }
    return {};
}

FakeHttpServer::Reply FakeTfs::answerRegistration(const FakeHttpServer::Request& request) const
{
    // A request the real service would not understand gets the fault, so a wrong one shows.
    const bool understood = request.header("SOAPAction") == kRegistrationAction &&
                            request.body.contains("<toolId>vstfs</toolId>");
    // A request that is not understood always gets Fault. A Fault reply is sent with status 500,
    // every other reply with 200.
    const Registration reply = understood ? m_registration.load() : Registration::Fault;
    return soapReply(reply == Registration::Fault ? 500 : 200, registrationReply(reply));
}

void FakeTfs::requireCredentials(const QByteArray& user, const QByteArray& password)
{
    std::lock_guard lock(m_mutex);
    // Stores the exact header to compare against: user "a" and password "b" give "Basic YTpi".
    m_authorization = "Basic " + (user + ':' + password).toBase64();
}

bool FakeTfs::authorized(const FakeHttpServer::Request& request) const
{
    std::lock_guard lock(m_mutex);
    // An empty expected value means no credentials were required, so every request passes.
    return m_authorization.isEmpty() || request.header("Authorization") == m_authorization;
}

QByteArray FakeTfs::itemAnswer(const QByteArray& name)
{
    if (name == "gzip")
        return QByteArray::fromHex("1f8b0800000000000203cb48cdc9c9070086a6103605000000");
    if (name == "raw")
        return "raw bytes";
    if (name == "magic")
        return QByteArray::fromHex("1f8b0800");
    if (name == "ole")
        return QByteArray::fromHex("d0cf11e0");
    // Unknown names, and "empty", get empty bytes.
    return {};
}

FakeHttpServer::Reply FakeTfs::answerItem(const FakeHttpServer::Request& request) const
{
    const QByteArray path = request.path();
    // The query is the text after '?'. With no '?', indexOf gives -1 and the whole path is parsed,
    // so no item is found and the reply is 404.
    const QUrlQuery query(QString::fromUtf8(path.mid(path.indexOf('?') + 1)));
    const QByteArray name = query.queryItemValue(QStringLiteral("item")).toUtf8();
    // "empty" is the one name whose empty answer still gets 200; every other name without bytes
    // gets 404.
    if (name != "empty" && itemAnswer(name).isEmpty())
        return FakeHttpServer::Reply::text(404, "text/plain", "No such item");
    return FakeHttpServer::Reply::text(200, "application/octet-stream", itemAnswer(name));
}

QByteArray FakeTfs::uploadedContent(const QByteArray& item) const
{
    std::lock_guard lock(m_mutex);
    return m_uploads.value(item);
}

FakeHttpServer::Reply FakeTfs::answerUpload(const FakeHttpServer::Request& request) const
{
    // Both headers must match exactly, or the upload is refused with reason "headers".
    if (request.header("X-TFS-Version") != "1.0.0.0" || request.header("User-Agent") != "Quorvel 7.0")
        return badUpload("headers");
    const std::vector<FormPart> parts = formParts(request.header("Content-Type"), request.body);
    const std::vector<QByteArray> order = {"item", "wsname", "wsowner", "filelength",
                                           "hash", "range",  "content"};
    // The body must hold exactly these seven parts in this order.
    if (parts.size() != order.size())
        return badUpload("part count");
    for (size_t index = 0; index < order.size(); ++index) {
        if (parts[index].name != order[index])
            return badUpload("part order");
    }
    // Part 6 is the content, and parts 3 to 5 must describe it. For the 5 bytes "hello",
    // filelength must be "5", hash the Base64 of its MD5, and range "bytes=0-4/5".
    const QByteArray& content = parts[6].content;
    const qsizetype size = content.size();
    if (parts[3].content != QByteArray::number(size))
        return badUpload("filelength");
    if (parts[4].content != QCryptographicHash::hash(content, QCryptographicHash::Md5).toBase64())
        return badUpload("hash");
    if (parts[5].content != "bytes=0-" + QByteArray::number(size - 1) + '/' + QByteArray::number(size))
        return badUpload("range");
    const QByteArray item = parts[0].content;
    // The project folder fails with a TF10169 message only after every other check has passed, and
    // nothing is stored for it.
    if (item == kProjectFolder)
        return FakeHttpServer::Reply::text(
            500, "text/plain",
            QByteArray("TF10169: Unsupported pending change attempted on team project folder ") +
                kProjectFolder + ".");
    // A later upload to the same item replaces the earlier content.
    std::lock_guard lock(m_mutex);
    m_uploads.insert(item, content);
    return FakeHttpServer::Reply::text(200, "text/plain", {});
}
