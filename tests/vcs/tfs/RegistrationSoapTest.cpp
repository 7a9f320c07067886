/*
 * Tests the RegistrationSoap client against a FakeTfs server started for each test. It checks how
 * each scripted registration reply is read into entries and their Specified flags, that every
 * member of a full entry arrives, and the exact request envelope and headers. It also checks how a
 * SOAP fault is raised, and the message for each reply that is too deep, too large, not a success
 * or not SOAP. A last test drives ParseSoapDocument directly and swaps the HTTP transport for an
 * in-process sender, showing that the depth and size limits hold in the reader itself.
 */
#include "vcs/tfs/QZRegistrationSoap.h"

#include "tests/support/FakeTfs.h"
#include "vcs/tfs/QZSoapExceptions.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Flattens each service interface to "Name=Url" in reply order, so a whole list compares in one
// expectation.
QStringList serviceLines(const FrameworkRegistrationEntry& entry)
{
    QStringList lines;
    for (const RegistrationServiceInterface& service : entry.ServiceInterfaces.Items)
        lines << service.Name_.Value + u'=' + service.Url.Value;
    return lines;
}

// Opens depth elements and closes them in reverse: nested(2) is "<e0><e1></e1></e0>".
QByteArray nested(int depth)
{
    QByteArray open;
    QByteArray close;
    for (int level = 0; level < depth; ++level) {
        open += "<e" + QByteArray::number(level) + '>';
        close.prepend("</e" + QByteArray::number(level) + '>');
    }
    return open + close;
}

class RegistrationService : public ::testing::Test
{
protected:
    // A failed start ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(tfs.start()); }

    // Builds a new client for every call, aimed at the fake server's registration path.
    RegistrationSoap service() const
    {
        return RegistrationSoap(QString::fromLatin1(tfs.endpointUrl(FakeTfs::kRegistrationPath)));
    }

    FakeTfs tfs;
};

TEST_F(RegistrationService, EachReplyReadsIntoTheEntries)
{
    struct Case
    {
        FakeTfs::Registration reply;
        size_t entryCount;
        QStringList services; // of the first entry
        bool databasesSpecified;
    };
    const std::vector<Case> cases = {
        {FakeTfs::Registration::Authorization5,
         2,
         {"Authorization=Services/v1.0/AuthorizationService.asmx",
          "Authorization3=Services/v3.0/AuthorizationService3.asmx",
          "Authorization4=Services/v4.0/AuthorizationService4.asmx",
          "Authorization5=Services/v5.0/AuthorizationService5.asmx",
          "CommonStructure4=Services/v4.0/CommonStructureService.asmx",
          "IdentityManagement52=Services/v4.0/IdentityManagementService2.asmx",
          "LocationService=Services/v3.0/LocationService.asmx",
          "RegistrationService=Services/v1.0/Registration.asmx"},
         true},
        {FakeTfs::Registration::None,
         1,
         {"CommonStructure=Services/v1.0/CommonStructureService.asmx",
          "Eventing=Services/v1.0/EventService.asmx"},
         true},
        {FakeTfs::Registration::Empty, 0, {}, false},
        {FakeTfs::Registration::NoDatabases,
         1,
         {"Authorization3=Services/v3.0/AuthorizationService3.asmx",
          "Eventing=Services/v1.0/EventService.asmx"},
         false},
    };
    // On a count mismatch the ASSERT below ends the whole test, not just the current case.
    for (const Case& c : cases) {
        tfs.setRegistration(c.reply);
        const ArrayOfFrameworkRegistrationEntry entries =
            service().GetRegistrationEntries(QStringLiteral("vstfs"));
        ASSERT_EQ(entries.size(), c.entryCount) << int(c.reply);
        // An empty reply has no first entry to inspect.
        if (entries.empty())
            continue;
        const FrameworkRegistrationEntry& first = entries.front();
        EXPECT_EQ(first.Type_.Value, QStringLiteral("vstfs"));
        EXPECT_EQ(serviceLines(first), c.services) << int(c.reply);
        // Specified tells an absent Databases element from a present one; when it is absent, the
        // item list must also be empty.
        EXPECT_EQ(first.Databases.Specified, c.databasesSpecified) << int(c.reply);
        if (!c.databasesSpecified) {
            EXPECT_TRUE(first.Databases.Items.empty());
        }
    }
}

TEST_F(RegistrationService, EveryMemberOfAFullEntryIsRead)
{
    // No setRegistration here, so this reads the reply FakeTfs gives by default, which must hold
    // two entries.
    const ArrayOfFrameworkRegistrationEntry entries =
        service().GetRegistrationEntries(QStringLiteral("vstfs"));
    ASSERT_EQ(entries.size(), 2u);
    const FrameworkRegistrationEntry& entry = entries[0];
    ASSERT_EQ(entry.Databases.Items.size(), 1u);
    const RegistrationDatabase& database = entry.Databases.Items[0];
    EXPECT_EQ(database.Name_.Value, QStringLiteral("BISDB"));
    EXPECT_EQ(database.DatabaseName.Value, QStringLiteral("Tfs_DefaultCollection"));
    EXPECT_EQ(database.SQLServerName.Value, QStringLiteral("db.example"));
    // In XML the & must travel as an entity, so this value also checks that entities are decoded.
    EXPECT_EQ(database.ConnectionString.Value,
              QStringLiteral("Data Source=db.example;Initial Catalog=Tfs_DefaultCollection & more"));
    EXPECT_TRUE(database.ExcludeFromBackup);
    ASSERT_EQ(entry.ArtifactTypes.Items.size(), 1u);
    const RegistrationArtifactType& artifact = entry.ArtifactTypes.Items[0];
    EXPECT_EQ(artifact.Name_.Value, QStringLiteral("Changeset"));
    ASSERT_EQ(artifact.OutboundLinkTypes.Items.size(), 1u);
    EXPECT_EQ(artifact.OutboundLinkTypes.Items[0].Name_.Value, QStringLiteral("Fixed In"));
    EXPECT_EQ(artifact.OutboundLinkTypes.Items[0].TargetArtifactTypeTool.Value,
              QStringLiteral("WorkItemTracking"));
    EXPECT_EQ(artifact.OutboundLinkTypes.Items[0].TargetArtifactTypeName.Value, QStringLiteral("Workitem"));
    ASSERT_EQ(entry.RegistrationExtendedAttributes.Items.size(), 1u);
    EXPECT_EQ(entry.RegistrationExtendedAttributes.Items[0].Name_.Value, QStringLiteral("ATMachineName"));
    EXPECT_EQ(entry.RegistrationExtendedAttributes.Items[0].Value.Value, QStringLiteral("SRV"));

    const FrameworkRegistrationEntry& second = entries[1];
    // The second entry has a ServiceInterfaces element with no items, so Specified is true while
    // the list is empty, unlike the absent elements checked after it.
    EXPECT_TRUE(second.ServiceInterfaces.Specified);
    EXPECT_TRUE(second.ServiceInterfaces.Items.empty());
    EXPECT_FALSE(second.Databases.Specified);
    EXPECT_FALSE(second.ArtifactTypes.Specified);
}

TEST_F(RegistrationService, TheRequestIsADocumentLiteralEnvelope)
{
    service().GetRegistrationEntries(QStringLiteral("vstfs"));

    // Exactly one request: the call sends nothing before or after the registration request.
    ASSERT_EQ(tfs.server().log().size(), 1u);
    const FakeHttpServer::Request request = tfs.server().log()[0];
    EXPECT_EQ(request.path(), "/tfs/DefaultCollection/Services/v1.0/Registration.asmx");
    EXPECT_EQ(request.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(request.header("SOAPAction"), "\"http://schemas.microsoft.com/TeamFoundation/2005/06/Services/"
                                            "Registration/03/GetRegistrationEntries\"");
    // Compared byte for byte, so indentation, CRLF line ends and the lack of a final CRLF are all
    // part of the contract.
    EXPECT_EQ(request.body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\r\n"
              "  <soap:Body>\r\n"
              "    <GetRegistrationEntries "
              "xmlns=\"http://schemas.microsoft.com/TeamFoundation/2005/06/Services/Registration/03\">\r\n"
              "      <toolId>vstfs</toolId>\r\n"
              "    </GetRegistrationEntries>\r\n"
              "  </soap:Body>\r\n"
              "</soap:Envelope>");
}

TEST_F(RegistrationService, AFaultRaisesItsFaultString)
{
    // The fault's faultstring becomes the exception message, and its faultcode stays available
    // separately.
    tfs.setRegistration(FakeTfs::Registration::Fault);
    try {
        service().GetRegistrationEntries(QStringLiteral("vstfs"));
        FAIL() << "no fault raised";
    } catch (const EQZSoapFault& fault) {
        EXPECT_EQ(fault.Message(), QStringLiteral("The registration service is not available."));
        EXPECT_EQ(fault.FaultCode(), QStringLiteral("soap:Server"));
    }
}

TEST_F(RegistrationService, RepliesBeyondTheLimitsOrNotSoapAreErrors)
{
    const QByteArray envelopeOpen =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    const QByteArray envelopeClose = "</s:Body></s:Envelope>";
    struct Case
    {
        const char* what;
        FakeHttpServer::Reply reply;
        QString message;
    };
    // The first reply is 65 levels deep, because Envelope and Body add 2 to the 63 from nested.
    // The second is 32 MiB plus one byte, 33554433 bytes; its message, without "SOAP", differs
    // from the one the last test expects from the reader.
    const std::vector<Case> cases = {
        {"nested deeper than 64",
         FakeHttpServer::Reply::text(200, "text/xml", envelopeOpen + nested(63) + envelopeClose),
         QStringLiteral("The SOAP reply cannot be read: elements are nested deeper than 64")},
        {"over 32 MiB", FakeHttpServer::Reply::text(200, "text/xml", QByteArray(32 * 1024 * 1024 + 1, ' ')),
         QStringLiteral("The reply is larger than 32 MiB")},
        {"an error page", FakeHttpServer::Reply::text(502, "text/html", "<html><body>Bad gateway"),
         QStringLiteral("The server answered the SOAP request with HTTP status 502")},
        {"an unclosed envelope", FakeHttpServer::Reply::text(200, "text/xml", envelopeOpen),
         QStringLiteral(
             "The SOAP reply cannot be read: the document ends before its document element is closed")},
        {"no envelope", FakeHttpServer::Reply::text(200, "text/xml", "<a/>"),
         QStringLiteral("The reply is not a SOAP 1.1 envelope")},
    };
    for (const Case& c : cases) {
        tfs.server().scriptReply(c.reply);
        try {
            service().GetRegistrationEntries(QStringLiteral("vstfs"));
            // ADD_FAILURE lets the remaining cases run after one that raises nothing.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EQZSoapError& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
    }
}

TEST(SoapDocument, DepthAndSizeAreBoundedWhateverTheTransport)
{
    // The limit is inclusive: 64 levels parse and 65 throw.
    EXPECT_NO_THROW(ParseSoapDocument(nested(64)));
    EXPECT_THROW(ParseSoapDocument(nested(65)), EQZSoapError);

    // A sender of the caller's own is not bound by the transport's limit; the reader is.
    const QByteArray oversized = QByteArray(32 * 1024 * 1024 + 1, ' ');
    // The second argument replaces the HTTP call with a lambda that answers every request with
    // status 200 and the oversized body.
    RegistrationSoap service(QStringLiteral("https://srv.example/tfs/C/Services/v1.0/Registration.asmx"),
                             [&](const platform::http::Request&) {
                                 platform::http::Reply reply;
                                 reply.statusCode = 200;
                                 reply.body = oversized;
                                 return reply;
                             });
    try {
        service.GetRegistrationEntries(QStringLiteral("vstfs"));
        FAIL() << "no error";
    } catch (const EQZSoapError& error) {
        // This message names SOAP, unlike the "The reply is larger than 32 MiB" of the transport
        // test above, which shows the reader did the rejecting.
        EXPECT_EQ(error.Message(), QStringLiteral("The SOAP reply is larger than 32 MiB"));
    }
}

} // namespace
