#include "tests/support/FakeTfs.h"

#include <QFile>

namespace {

const QByteArray kRegistrationAction =
    "\"http://schemas.microsoft.com/TeamFoundation/2005/06/Services/Registration/03/GetRegistrationEntries\"";

QByteArray soapFile(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/vcs/tfs/soap/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

FakeHttpServer::Reply soapReply(int status, const QByteArray& body)
{
    return FakeHttpServer::Reply::text(status, "text/xml; charset=utf-8", body);
}

} // namespace

FakeTfs::FakeTfs()
{
    for (const Endpoint& endpoint : endpoints()) {
        const Answer answer = endpoint.answer;
        m_server.route(
            endpoint.method, QByteArray("/tfs/") + kCollection + '/' + endpoint.path,
            [this, answer](const FakeHttpServer::Request& request) { return (this->*answer)(request); });
    }
}

const std::vector<FakeTfs::Endpoint>& FakeTfs::endpoints()
{
    static const std::vector<Endpoint> table = {
        {"POST", kRegistrationPath, &FakeTfs::answerRegistration},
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
    const Registration reply = understood ? m_registration.load() : Registration::Fault;
    return soapReply(reply == Registration::Fault ? 500 : 200, registrationReply(reply));
}
