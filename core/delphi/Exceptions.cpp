/*
 * Builds each exception's message once and stores a UTF-8 copy, so what() returns a pointer that
 * lives as long as the exception.
 */
#include "core/delphi/Exceptions.h"

// FMessage is declared before FUtf8, so it is filled before the copy reads it.
EQZException::EQZException(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

// The text reads "message (unit)".
EQZAssertion::EQZAssertion(const QString& unitName, const QString& message)
    : EQZException(QStringLiteral("%1 (%2)").arg(message, unitName)), FUnitName(unitName)
{
}

void QZAssert(bool condition, const QString& unitName, const QString& message)
{
    if (!condition)
        throw EQZAssertion(unitName, message);
}
