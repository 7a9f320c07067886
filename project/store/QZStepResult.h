#pragma once

#include "core/QZErrorHandler.h"
#include "core/QZSystemEnums.h"

#include <QString>
#include <exception>

// What one step of a store operation answers: its result code and, for a failure, the
// reason that the operation reports as its last error.
struct TQZStepResult
{
    TQZResultCode Code = qzrcOk;
    QString Reason;

    static TQZStepResult Ok() { return {}; }
    static TQZStepResult Failed(const QString& AReason) { return {qzrcError, AReason}; }
    // The reason is the exception's message as the error record keeps it.
    static TQZStepResult Failed(const std::exception& AError)
    {
        TQZErrorHandler record;
        record.ApplyFrom(AError);
        return Failed(record.ExceptionText);
    }
    bool Succeeded() const { return Code == qzrcOk; }
};
