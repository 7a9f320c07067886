/*
 * Fills the error-return record from an exception, a text or another record. Each filler returns
 * the boolean the caller passes on: false for a failure, IsOk for a copy, and true after Clear.
 */
#include "core/QZErrorHandler.h"

#include "core/delphi/Exceptions.h"

namespace {

// Our own classes keep the message as text; others only have UTF-8 bytes.
QString exceptionMessage(const std::exception& E)
{
    if (const auto* own = dynamic_cast<const EQZException*>(&E))
        return own->Message();
    return QString::fromUtf8(E.what());
}

} // namespace

bool TQZErrorHandler::Clear()
{
    *this = TQZErrorHandler();
    return true;
}

bool TQZErrorHandler::ApplyFrom(const std::exception& E)
{
    ExceptionOccured = true;
    ExceptionClass = &typeid(E);
    ExceptionText = exceptionMessage(E);
    // The code is reset to 0 here; False(E, ACode) sets it afterwards.
    ExceptionCode = 0;
    return false;
}

bool TQZErrorHandler::ApplyFrom(const TQZErrorHandler& ASource)
{
    *this = ASource;
    return IsOk();
}

void TQZErrorHandler::SetError(TQZExceptionClass AClass, const QString& AText)
{
    ExceptionOccured = true;
    ExceptionClass = AClass;
    // ExceptionCode is left as it was.
    ExceptionText = AText;
}

bool TQZErrorHandler::False(const std::exception& E, qint32 ACode)
{
    ApplyFrom(E);
    ExceptionCode = ACode;
    return false;
}

bool TQZErrorHandler::False(const QString& AText, qint32 ACode)
{
    ExceptionOccured = true;
    // nullptr records that no exception class lies behind the text.
    ExceptionClass = nullptr;
    ExceptionText = AText;
    ExceptionCode = ACode;
    return false;
}

bool TQZErrorHandler::False(const QString& AText, delphi::FormatArgs AParams, qint32 ACode)
{
    return False(delphi::Format(AText, AParams), ACode);
}

bool TQZErrorHandler::False(const TQZErrorHandler& ASource)
{
    *this = ASource;
    // Returns false even when ASource held no error.
    return false;
}
