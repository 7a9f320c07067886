#pragma once

#include "platform/http/HttpTransport.h"
#include "vcs/tfs/QZSoapNode.h"

#include <QString>
#include <functional>

class TQZXmlExporter;

// How a SOAP call reaches the server: the platform transport, or a connector's sender that
// answers authentication challenges around it.
using TQZHttpSender = std::function<platform::http::Reply(const platform::http::Request&)>;

// Sends SOAP 1.1 document/literal requests to one service URL.
class TQZSoapCaller
{
public:
    explicit TQZSoapCaller(const QString& AURL, TQZHttpSender ASender = platform::http::send);

    const QString& URL() const { return FURL; }

    // Posts the envelope around what AWriteBody writes into the body and returns the first
    // element of the reply's body. Raises EQZSoapFault for a fault, EQZSoapError for every
    // other failure (transport, HTTP status, a reply refused by the limits or unreadable).
    TQZSoapNode Invoke(const QString& ASoapAction,
                       const std::function<void(TQZXmlExporter&)>& AWriteBody) const;

private:
    QString FURL;
    TQZHttpSender FSender;
};
