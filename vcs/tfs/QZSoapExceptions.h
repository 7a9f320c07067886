#pragma once

#include "core/delphi/Exceptions.h"

// A SOAP call that failed: no reply, an HTTP error, or a reply refused or unreadable.
class EQZSoapError : public EQZException
{
public:
    using EQZException::EQZException;
};

// The server's own SOAP fault; the message is its fault string.
class EQZSoapFault : public EQZSoapError
{
public:
    EQZSoapFault(const QString& faultCode, const QString& faultString)
        : EQZSoapError(faultString), FFaultCode(faultCode)
    {}

    const QString& FaultCode() const { return FFaultCode; }

private:
    QString FFaultCode;
};
