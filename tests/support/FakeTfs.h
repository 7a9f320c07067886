#pragma once

#include "tests/support/FakeHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <atomic>
#include <mutex>
#include <vector>

// A stand-in for a Team Foundation Server with one project collection on a FakeHttpServer.
// Its endpoints form a table of paths under the collection; each answers from the fake's
// settings, SOAP replies coming from the files in tests/data/vcs/tfs/soap/.
class FakeTfs
{
public:
    // What the registration service answers.
    enum class Registration
    {
        Authorization5, // an entry offering Authorization5 and IdentityManagement52
        None,           // an entry without any Authorization service
        Fault,          // a SOAP fault with status 500
        Empty,          // a result without entries
        NoDatabases,    // an entry without Databases, in prefixed form
    };

    static constexpr const char* kCollection = "DefaultCollection";
    static constexpr const char* kRegistrationPath = "Services/v1.0/Registration.asmx";
    static constexpr const char* kItemPath = "VersionControl/v1.0/item.ashx";
    static constexpr const char* kUploadPath = "VersionControl/v1.0/upload.ashx";
    // The project folder, which refuses uploads with TF10169.
    static constexpr const char* kProjectFolder = "$/Docs";

    FakeTfs();

    bool start();
    void stop() { m_server.stop(); }
    FakeHttpServer& server() { return m_server; }
    const FakeHttpServer& server() const { return m_server; }
    // "http://127.0.0.1:<port>/tfs"
    QByteArray serverUri() const;
    // The server URI + "/" + the collection.
    QByteArray collectionUrl() const;
    // The collection URL + "/" + the path.
    QByteArray endpointUrl(const QByteArray& path) const;

    void setRegistration(Registration reply) { m_registration = reply; }
    // From now on every request must carry these Basic credentials, else it gets 401.
    void requireCredentials(const QByteArray& user, const QByteArray& password);
    // The download handler answers "item=<name>": "gzip" (gzip of "hello"), "raw" ("raw
    // bytes"), "magic" (exactly 1F 8B 08 00), "ole" (D0 CF 11 E0) and "empty".
    static QByteArray itemAnswer(const QByteArray& name);
    // The content of the last upload the handler accepted for the server item.
    QByteArray uploadedContent(const QByteArray& item) const;
    // The reply file's bytes.
    static QByteArray registrationReply(Registration reply);

private:
    using Answer = FakeHttpServer::Reply (FakeTfs::*)(const FakeHttpServer::Request&) const;
    struct Endpoint
    {
        QByteArray method;
        QByteArray path;
        Answer answer;
    };
    static const std::vector<Endpoint>& endpoints();

    FakeHttpServer::Reply answerRegistration(const FakeHttpServer::Request& request) const;
    FakeHttpServer::Reply answerItem(const FakeHttpServer::Request& request) const;
    FakeHttpServer::Reply answerUpload(const FakeHttpServer::Request& request) const;
    bool authorized(const FakeHttpServer::Request& request) const;

    FakeHttpServer m_server;
    std::atomic<Registration> m_registration{Registration::Authorization5};
    mutable std::mutex m_mutex;
    QByteArray m_authorization;
    mutable QHash<QByteArray, QByteArray> m_uploads;
};
