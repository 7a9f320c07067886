#pragma once

#include <QString>
#include <exception>

// The root of every exception the system raises itself. The message is kept
// as QString; what() gives it as UTF-8 for code that only knows std::exception.
class EQZException : public std::exception
{
public:
    explicit EQZException(QString message);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A failed internal check. It names the unit it comes from and, like every
// other exception, never ends the program.
class EQZAssertion : public EQZException
{
public:
    EQZAssertion(const QString& unitName, const QString& message);

    const QString& UnitName() const noexcept { return FUnitName; }

private:
    QString FUnitName;
};

// The silent abort: the caller's operation ends without a message to the user.
class EAbort : public EQZException
{
public:
    EAbort() : EQZException(QStringLiteral("Operation aborted")) {}
};

// The run-time library's own failures.
class EConvertError : public EQZException
{
public:
    using EQZException::EQZException;
};

class EStringListError : public EQZException
{
public:
    using EQZException::EQZException;
};

class EStreamError : public EQZException
{
public:
    using EQZException::EQZException;
};

class EReadError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EWriteError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EFCreateError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// Throws EQZAssertion naming the unit when the condition does not hold.
void QZAssert(bool condition, const QString& unitName, const QString& message);
