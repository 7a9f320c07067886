#pragma once

#include "core/delphi/Format.h"

#include <QString>
#include <exception>
#include <typeinfo>

// The class of an exception as the record keeps it; nullptr stands for none.
using TQZExceptionClass = const std::type_info*;

// The error-return record. Its methods are written so that a routine can end with
// `return AError.False(...)` and fill the record and its own result in one step.
struct TQZErrorHandler
{
    bool ExceptionOccured = false;
    TQZExceptionClass ExceptionClass = nullptr;
    QString ExceptionText;
    qint32 ExceptionCode = 0;

    bool IsOk() const { return !ExceptionOccured; }
    bool Clear();
    bool True() { return Clear(); }

    bool ApplyFrom(const std::exception& E);
    bool ApplyFrom(const TQZErrorHandler& ASource);
    void SetError(TQZExceptionClass AClass, const QString& AText);

    bool False(const std::exception& E, qint32 ACode = 0);
    bool False(const QString& AText, qint32 ACode = 0);
    // The code is required here, so that a braced argument list is never taken for a code.
    bool False(const QString& AText, delphi::FormatArgs AParams, qint32 ACode);
    bool False(const TQZErrorHandler& ASource);
};
