/*
 * Hands out new GUIDs from QUuid::createUuid, or from the source installed by setGuidSource while
 * one is set; a null UUID from the system becomes nullopt.
 */
#include "platform/ids/UniqueId.h"

namespace platform::ids {
namespace {
std::optional<QUuid> systemGuid()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return std::nullopt;
    return id;
}

std::function<std::optional<QUuid>()>& guidSource()
{
    static std::function<std::optional<QUuid>()> source;
    return source;
}
} // namespace

std::optional<QUuid> newGuid()
{
    if (guidSource())
        return guidSource()();
    return systemGuid();
}

void setGuidSource(std::function<std::optional<QUuid>()> source)
{
    guidSource() = std::move(source);
}

} // namespace platform::ids
