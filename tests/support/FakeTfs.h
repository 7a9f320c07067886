#pragma once

#include "tests/support/FakeHttpServer.h"

#include <QByteArray>
#include <atomic>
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

    FakeHttpServer m_server;
    std::atomic<Registration> m_registration{Registration::Authorization5};
};
