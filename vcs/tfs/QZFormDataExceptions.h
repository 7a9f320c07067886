/*
 * Exception types for form-data fields and the multipart stream, each built with the fixed message
 * its caller shows; none of them takes arguments.
 */
#pragma once

#include "core/delphi/Exceptions.h"

// The failures of form-data fields and their stream, with the texts the program shows.

class EQZInvalidObjectType : public EQZException
{
public:
    EQZInvalidObjectType()
        : EQZException(
              QStringLiteral("Unsupported object type. You can assign only one of the following types or "
                             "their descendants: TStrings, TStream."))
    {}
};

class EQZUnsupportedOperation : public EQZException
{
public:
    EQZUnsupportedOperation() : EQZException(QStringLiteral("Unsupported operation.")) {}
};

// Raised by SetContentTransfer; its list matches isKnownTransfer, which compares without case, so
// "BASE64" is accepted.
class EQZUnsupportedTransfer : public EQZException
{
public:
    EQZUnsupportedTransfer()
        : EQZException(
              QStringLiteral("Unsupported transfer type. You can assign only an empty string or one of the "
                             "following values: 7bit, 8bit, binary, quoted-printable, base64."))
    {}
};

// Raised by SetHeaderEncoding, which compares with case, so "q" is refused.
class EQZUnsupportedEncoding : public EQZException
{
public:
    EQZUnsupportedEncoding()
        : EQZException(QStringLiteral(
              "Unsupported encoding. You can assign only one of the following values: Q, B, 8."))
    {}
};
