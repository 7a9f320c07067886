/*
 * Keeps one process-wide dialog factory, created on first use as the base factory that makes no
 * dialog; registering replaces it, and registering null restores the base one.
 */
#include "editor/topic/IQZObjectDialogFactory.h"

namespace {

std::unique_ptr<IQZObjectDialogFactory>& RegisteredFactory()
{
    static std::unique_ptr<IQZObjectDialogFactory> factory = std::make_unique<IQZObjectDialogFactory>();
    return factory;
}

} // namespace

IQZObjectDialogFactory& ObjectDialogFactory()
{
    return *RegisteredFactory();
}

void RegisterObjectDialogFactory(std::unique_ptr<IQZObjectDialogFactory> AFactory)
{
    RegisteredFactory() = AFactory ? std::move(AFactory) : std::make_unique<IQZObjectDialogFactory>();
}
