#pragma once

#include "platform/registry/RegistryHive.h"

#include <optional>

// The stored form of a hive: UTF-8 text, one section per key ("[path]"), one typed value
// per line ("name"=string:"text", =integer:42, =binary:0a1b), with "\" escapes.
namespace platform::registry::format {

QByteArray serialize(const RegistryHive& hive);
// nullopt when the text is not a hive we wrote: it is then left alone, never overwritten.
std::optional<RegistryHive> parse(const QByteArray& text);

} // namespace platform::registry::format
