#pragma once

#include "equation/foundations/EquationManager.h"

#include <QString>
#include <memory>
#include <unordered_map>

// One font manager per face name. The default manager, for the stored default math font,
// answers every name that has no MATH table; such names are not kept and are tried again.
class TEquationManagerRegistry
{
public:
    TEquationManagerRegistry();
    ~TEquationManagerRegistry();
    TEquationManagerRegistry(const TEquationManagerRegistry&) = delete;
    TEquationManagerRegistry& operator=(const TEquationManagerRegistry&) = delete;

    TEquationManager* DefaultManager() const { return FDefault; }
    // Never null.
    TEquationManager* GetEquationManager(const QString& AFontname);
    // The manager of AFallbackName where AFontname has none of its own.
    TEquationManager* GetEquationManagerWithFallback(const QString& AFontname, const QString& AFallbackName);
    // The manager kept under exactly that name; null when there is none.
    TEquationManager* Find(const QString& AFontname) const;

private:
    TEquationManager* FDefault = nullptr;
    std::unordered_map<QString, std::unique_ptr<TEquationManager>> FManagers;
};

// The process-wide registry, created on first use.
TEquationManagerRegistry& EquationManagers();
TEquationManager* GetEquationManager(const QString& AFontname);
TEquationManager* GetEquationManagerWithFallback(const QString& AFontname, const QString& AFallbackName);
// Frees every manager at program end; the next request starts a new registry.
void FreeEquationManagers();
