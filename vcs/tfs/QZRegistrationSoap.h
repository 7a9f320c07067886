#pragma once

#include "vcs/tfs/QZRegistrationTypes.h"
#include "vcs/tfs/QZSoapCaller.h"

#include <QString>

// The namespace of the server's registration schema; replies are matched on its path alone.
extern const QString kRegistrationNamespace;
extern const QString kRegistrationNamespaceSuffix;

// The registration service of a project collection: which services the server offers and where.
class RegistrationSoap
{
public:
    explicit RegistrationSoap(const QString& AURL, TQZHttpSender ASender = platform::http::send);

    // The entries registered for the tool; raises EQZSoapFault or EQZSoapError (TQZSoapCaller).
    ArrayOfFrameworkRegistrationEntry GetRegistrationEntries(const QString& toolId) const;

    // The entries of a "GetRegistrationEntriesResponse" element.
    static ArrayOfFrameworkRegistrationEntry ReadRegistrationEntries(const TQZSoapNode& AResponse);

private:
    TQZSoapCaller FCaller;
};
