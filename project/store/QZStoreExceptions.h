#pragma once

#include "core/delphi/Exceptions.h"

// A store operation that the concrete store does not fill was called.
class EAbstractError : public EQZException
{
public:
    explicit EAbstractError(const QString& AOperation)
        : EQZException(QStringLiteral("Abstract Error: ") + AOperation)
    {}
};
