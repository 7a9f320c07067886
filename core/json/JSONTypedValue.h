#pragma once

#include "core/delphi/Variant.h"
#include "core/json/JSONRttiType.h"
#include "core/json/JSONTypes.h"

#include <QUuid>
#include <memory>
#include <variant>
#include <vector>

// An object as the serializer sees it: the instance, its class, and, when the
// serializer made the instance itself, the owner that keeps it alive.
struct TJSONObjectRef
{
    const TJSONRttiType* Class = nullptr;
    void* Instance = nullptr;
    std::shared_ptr<void> Owner;
};

// One value together with its type. Ordinals, Booleans, sets and the 64-bit
// kinds are qint64 (currency scaled by 10000), the other floats double, chars
// and strings QString, records and arrays the list of their parts.
class TJSONTypedValue
{
public:
    using TData =
        std::variant<std::monostate, qint64, double, QString, QUuid, TJSONObjectRef,
                     std::vector<TJSONTypedValue>, delphi::Variant, IJSONObject, const TJSONRttiType*>;

    TJSONTypedValue() = default;
    TJSONTypedValue(const TJSONRttiType* type, TData data = {}) : FType(type), FData(std::move(data)) {}

    const TJSONRttiType* Type() const { return FType; }

    void SetData(TData data) { FData = std::move(data); }

    template <class T> const T* Get() const { return std::get_if<T>(&FData); }
    template <class T> T ValueOr(T fallback) const
    {
        const T* value = Get<T>();
        return value ? *value : fallback;
    }

private:
    const TJSONRttiType* FType = nullptr;
    TData FData;
};
