/*
 * Implements TQZSoapCaller::Invoke. It wraps the caller-written body in a SOAP 1.1 envelope, posts
 * it through the sender and turns the reply into its first body element or an exception. The
 * checks run in this order: transport failure, size limit, empty reply, parsing, envelope shape,
 * fault, HTTP status. A failed parse or an empty reply reports the HTTP status whenever that
 * status is not 2xx.
 */
#include "vcs/tfs/QZSoapCaller.h"

#include "project/xml/QZXmlExporter.h"
#include "vcs/tfs/QZSoapExceptions.h"

namespace {

const QString kEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Writes Envelope and Body with the soap prefix bound on the envelope. The two closes end Body and
// then Envelope.
QByteArray envelope(const std::function<void(TQZXmlExporter&)>& writeBody)
{
    TQZXmlExporter exporter("utf-8");
    exporter.AddNamedTag("soap:Envelope");
    exporter.AddHtmlAttribute(0, "xmlns:soap", kEnvelopeNamespace, false);
    exporter.AddNamedTag("soap:Body");
    writeBody(exporter);
    exporter.CloseHtmlTag(0);
    exporter.CloseHtmlTag(0);
    return exporter.AsBytes(false);
}

// Only 2xx counts as success. For example, 204 passes and 302 does not.
bool isSuccess(int statusCode)
{
    return statusCode >= 200 && statusCode < 300;
}

EQZSoapError statusError(int statusCode)
{
    return EQZSoapError(
        QStringLiteral("The server answered the SOAP request with HTTP status %1").arg(statusCode));
}

const TQZSoapNode& bodyOf(const TQZSoapNode& document)
{
    const TQZSoapNode* body =
        document.Is(u"Envelope", kEnvelopeNamespace) ? document.Child(u"Body", kEnvelopeNamespace) : nullptr;
    if (!body)
        throw EQZSoapError(QStringLiteral("The reply is not a SOAP 1.1 envelope"));
    return *body;
}

// SOAP 1.1 faultcode and faultstring are unqualified, so the empty suffix accepts any namespace. A
// missing part becomes an empty string.
void raiseFault(const TQZSoapNode& fault)
{
    const TQZSoapNode* code = fault.Child(u"faultcode", u"");
    const TQZSoapNode* text = fault.Child(u"faultstring", u"");
    throw EQZSoapFault(code ? code->Text.trimmed() : QString(), text ? text->Text.trimmed() : QString());
}

} // namespace

TQZSoapCaller::TQZSoapCaller(const QString& AURL, TQZHttpSender ASender)
    : FURL(AURL), FSender(std::move(ASender))
{}

TQZSoapNode TQZSoapCaller::Invoke(const QString& ASoapAction,
                                  const std::function<void(TQZXmlExporter&)>& AWriteBody) const
{
    platform::http::Request request;
    request.method = "POST";
    request.url = FURL;
    // The SOAPAction value is sent in double quotes, for example
    // "…/Registration/03/GetRegistrationEntries" with its quotes included.
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", '"' + ASoapAction.toUtf8() + '"'}};
    request.body = envelope(AWriteBody);

    const platform::http::Reply reply = FSender(request);
    if (reply.failed())
        throw EQZSoapError(reply.error);
    // The size is checked before parsing, so an oversized reply is never tokenized.
    if (reply.body.size() > kMaxSoapReplyBytes)
        throw EQZSoapError(QStringLiteral("The SOAP reply is larger than 32 MiB"));
    // A reply of only whitespace raises the status error when the status is not 2xx, and the
    // empty-reply error otherwise.
    if (reply.body.trimmed().isEmpty()) {
        if (!isSuccess(reply.statusCode))
            throw statusError(reply.statusCode);
        throw EQZSoapError(QStringLiteral("The SOAP reply is empty"));
    }
    TQZSoapNode document;
    try {
        document = ParseSoapDocument(reply.body);
    } catch (const EQZSoapError&) {
        // An error page that is no SOAP message: its status says more than the markup.
        if (!isSuccess(reply.statusCode))
            throw statusError(reply.statusCode);
        throw;
    }
    const TQZSoapNode& body = bodyOf(document);
    // The fault is checked before the status, so a 500 reply that carries a fault raises
    // EQZSoapFault with the server's text instead of a bare status error.
    if (const TQZSoapNode* fault = body.Child(u"Fault", kEnvelopeNamespace))
        raiseFault(*fault);
    if (!isSuccess(reply.statusCode))
        throw statusError(reply.statusCode);
    if (body.Children.empty())
        throw EQZSoapError(QStringLiteral("The SOAP reply's body is empty"));
    return body.Children.front();
}
