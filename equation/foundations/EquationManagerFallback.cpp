/*
 * Builds, once per manager, a manager for each installed substitute of the default math font, and
 * returns those whose face differs from this one.
 */
#include "equation/foundations/EquationManager.h"

#include "equation/foundations/MathFontLookup.h"

std::vector<TEquationManager*> TEquationManager::FallbackManagers()
{
    // The flag is set before the loop, so an empty or failed lookup is not retried; substitutes
    // that fail to read a face are dropped.
    if (!FFallbacksRead) {
        FFallbacksRead = true;
        for (const QString& family : DefaultMathFontSubstitutes()) {
            auto manager = std::make_unique<TEquationManager>();
            manager->SetFontname(family);
            if (!manager->FaceName().isEmpty())
                FFallbacks.push_back(std::move(manager));
        }
    }
    std::vector<TEquationManager*> result;
    for (const auto& fallback : FFallbacks)
        if (fallback->FaceName().compare(FFaceName, Qt::CaseInsensitive) != 0)
            result.push_back(fallback.get());
    return result;
}
