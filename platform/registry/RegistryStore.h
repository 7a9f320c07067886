#pragma once

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHive.h"

#include <functional>
#include <optional>

// One file per root in the registry folder. Readers take a shared flock on a lock file
// beside the store; writers take it exclusively, re-read, change and replace the file
// atomically, so two processes writing at once lose nothing.
namespace platform::registry::store {

QString storeFilePath(RootKey root);
bool isWritableRoot(RootKey root);

// nullopt when the store exists but cannot be read or parsed; a missing store is empty.
std::optional<RegistryHive> read(RootKey root);
// Applies the change under the exclusive lock and saves when it returns true.
bool update(RootKey root, const std::function<bool(RegistryHive&)>& change);

} // namespace platform::registry::store
