/*
 * Keeps one equation manager per font face and hands out raw pointers to the managers it owns. The
 * constructor builds the default manager and files it under its own face name. Lookups try the
 * default name first (ignoring case), then the map (exact key). Only faces that TMathTable accepts
 * as math fonts get a manager of their own. A lazily created process-wide instance sits behind the
 * free functions, and FreeEquationManagers destroys it along with every pointer handed out so far.
 */
#include "equation/foundations/EquationManagerRegistry.h"

#include "equation/foundations/MathTable.h"

TEquationManagerRegistry::TEquationManagerRegistry()
{
    auto manager = std::make_unique<TEquationManager>();
    // FDefault is kept as a raw pointer next to the owning map entry, so it stays valid for as
    // long as the registry lives.
    FDefault = manager.get();
    FManagers.emplace(FDefault->Fontname(), std::move(manager));
}

TEquationManagerRegistry::~TEquationManagerRegistry() = default;

TEquationManager* TEquationManagerRegistry::GetEquationManager(const QString& AFontname)
{
    // This test ignores case while Find matches the key exactly, so "cambria math" resolves to the
    // default before the map is consulted.
    if (AFontname.compare(FDefault->Fontname(), Qt::CaseInsensitive) == 0)
        return FDefault;
    if (TEquationManager* kept = Find(AFontname))
        return kept;
    // A rejected face is not stored, so the next request for it runs IsValidMathFont again.
    if (!TMathTable::IsValidMathFont(AFontname))
        return FDefault;
    auto manager = std::make_unique<TEquationManager>();
    manager->SetFontname(AFontname);
    TEquationManager* result = manager.get();
    // The key is the name exactly as the caller spelled it, so a different spelling of the same
    // face can end up with a second manager.
    FManagers.emplace(AFontname, std::move(manager));
    return result;
}

TEquationManager* TEquationManagerRegistry::GetEquationManagerWithFallback(const QString& AFontname,
                                                                           const QString& AFallbackName)
{
    TEquationManager* manager = GetEquationManager(AFontname);
    // Getting FDefault back for a name other than the default's means the face was rejected, and
    // only in that case is the fallback name tried, under the same rules.
    if (manager == FDefault && AFontname.compare(FDefault->Fontname(), Qt::CaseInsensitive) != 0)
        return GetEquationManager(AFallbackName);
    return manager;
}

TEquationManager* TEquationManagerRegistry::Find(const QString& AFontname) const
{
    const auto it = FManagers.find(AFontname);
    return it == FManagers.end() ? nullptr : it->second.get();
}

namespace {

std::unique_ptr<TEquationManagerRegistry>& RegistryInstance()
{
    static std::unique_ptr<TEquationManagerRegistry> registry;
    return registry;
}

} // namespace

TEquationManagerRegistry& EquationManagers()
{
    auto& registry = RegistryInstance();
    // After FreeEquationManagers has reset the pointer, this builds a fresh registry with a new
    // default manager.
    if (!registry)
        registry = std::make_unique<TEquationManagerRegistry>();
    return *registry;
}

TEquationManager* GetEquationManager(const QString& AFontname)
{
    return EquationManagers().GetEquationManager(AFontname);
}

TEquationManager* GetEquationManagerWithFallback(const QString& AFontname, const QString& AFallbackName)
{
    return EquationManagers().GetEquationManagerWithFallback(AFontname, AFallbackName);
}

void FreeEquationManagers()
{
    // Every manager pointer obtained before this call dangles once it returns.
    RegistryInstance().reset();
}
