#pragma once

#include <QString>

// The part of a background-task helper that code without windows may use: a store lent
// the caller's helper reports its steps there, whatever draws them.
class IQZExternalAsyncHelper
{
public:
    virtual ~IQZExternalAsyncHelper() = default;

    virtual QString ActiveProgressLabel() const = 0;
    virtual void SetActiveProgressLabel(const QString& AText) = 0;
    virtual void AddStatusText(const QString& AText) = 0;
    virtual void ClearStatusTexts() = 0;
};
