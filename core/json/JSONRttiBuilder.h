/*
 * Maps C++ values to TJSONTypedValue and back through TJSONValueTraits specializations, one per
 * kind of value. Integers, bools, enums and flags share a 64-bit slot, while floats use a double
 * or a scaled integer. Strings, UUIDs, variants and JSON objects are put into the typed value
 * directly, and class objects travel as a TJSONObjectRef. TJSONRttiBuilder stores each field of a
 * class as getter and setter closures that call the traits for that field's type. Register must
 * come last, because it resolves field types that could not be found while fields were being
 * added, such as a pointer to the class being built.
 */
#pragma once

#include "core/json/JSONRttiType.h"
#include "core/json/JSONTypedValue.h"

#include <QFlags>
#include <array>
#include <cmath>
#include <type_traits>

// jfSecret only sets the Secret mark on the field descriptor.
enum TJSONFieldFlag
{
    jfPlain,
    jfSecret
};

// How a C++ value maps to a typed value and back. Type() is the default
// descriptor; a field may name a more precise one (an enumeration's bounds, a
// date-time held in a double). The primary form serves structs registered as records.
template <class V, class = void> struct TJSONValueTraits
{
    // The descriptor comes from the registry by V's C++ type, so it is whatever TJSONRttiBuilder
    // registered for V.
    static const TJSONRttiType* Type() { return TJSONRttiRegistry::FindByType(typeid(V)); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const V& value)
    {
        std::vector<TJSONTypedValue> fields;
        // One typed value per registered field, in the order the fields were added.
        for (const TJSONRttiField& field : type->Fields)
            fields.push_back(field.Getter(&value));
        return {type, std::move(fields)};
    }
    static bool FromValue(const TJSONTypedValue& value, V& target)
    {
        const auto* fields = value.Get<std::vector<TJSONTypedValue>>();
        const TJSONRttiType* type = value.Type();
        // A value that is not a field list, has no descriptor, or has a different number of fields
        // is rejected.
        if (!fields || !type || fields->size() != type->Fields.size())
            return false;
        // Fields are set on a default-constructed copy, and target is assigned only when every
        // setter succeeds, so a failed read leaves target unchanged; read-only fields, with no
        // setter, keep their default.
        V result{};
        for (size_t i = 0; i < fields->size(); ++i) {
            const TJSONRttiField& field = type->Fields[i];
            if (field.Setter && !field.Setter(&result, (*fields)[i]))
                return false;
        }
        target = std::move(result);
        return true;
    }
};

template <> struct TJSONValueTraits<bool>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::Boolean(); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, bool value) { return {type, qint64(value)}; }
    static bool FromValue(const TJSONTypedValue& value, bool& target)
    {
        // Stored as 0 or 1; any non-zero number reads as true, and the fallback 0 reads as false.
        target = value.ValueOr<qint64>(0) != 0;
        return true;
    }
};

template <class V>
struct TJSONValueTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
{
    static const TJSONRttiType* Type()
    {
        // The size test comes first, so both signed and unsigned 64-bit types map to Int64; only
        // 32-bit unsigned types get Cardinal, and every other integer, including char and short,
        // gets Integer.
        if constexpr (sizeof(V) == 8)
            return JSONTypeInfo::Int64();
        else if constexpr (std::is_unsigned_v<V> && sizeof(V) == 4)
            return JSONTypeInfo::Cardinal();
        else
            return JSONTypeInfo::Integer();
    }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, V value) { return {type, qint64(value)}; }
    static bool FromValue(const TJSONTypedValue& value, V& target)
    {
        target = V(value.ValueOr<qint64>(0));
        return true;
    }
};

// Enumerations need a descriptor with their bounds; there is no default.
template <class V> struct TJSONValueTraits<V, std::enable_if_t<std::is_enum_v<V>>>
{
    // With no default descriptor, an enumeration field needs its descriptor passed to Field or
    // Accessor; otherwise its FieldType stays null even after Register.
    static const TJSONRttiType* Type() { return nullptr; }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, V value) { return {type, qint64(value)}; }
    static bool FromValue(const TJSONTypedValue& value, V& target)
    {
        target = V(value.ValueOr<qint64>(0));
        return true;
    }
};

template <class E> struct TJSONValueTraits<QFlags<E>>
{
    static const TJSONRttiType* Type() { return nullptr; }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, QFlags<E> value)
    {
        // The flag bits are carried as their int value and rebuilt with fromInt.
        return {type, qint64(value.toInt())};
    }
    static bool FromValue(const TJSONTypedValue& value, QFlags<E>& target)
    {
        target = QFlags<E>::fromInt(int(value.ValueOr<qint64>(0)));
        return true;
    }
};

// Comp and currency keep their value in the 64-bit slot, currency scaled by 10000.
template <class V> struct TJSONValueTraits<V, std::enable_if_t<std::is_floating_point_v<V>>>
{
    static const TJSONRttiType* Type()
    {
        return std::is_same_v<V, float> ? JSONTypeInfo::Single() : JSONTypeInfo::Double();
    }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, V value)
    {
        // Comp rounds to the nearest whole number and currency keeps four decimals: 1.23456
        // becomes 12345.6, then rounds to 12346; any other descriptor, or none, stores the double.
        if (type && type->Kind == tkFloat && type->FloatType == ftComp)
            return {type, qint64(std::llround(value))};
        if (type && type->Kind == tkFloat && type->FloatType == ftCurr)
            return {type, qint64(std::llround(double(value) * 10000.0))};
        return {type, double(value)};
    }
    static bool FromValue(const TJSONTypedValue& value, V& target)
    {
        // A 64-bit number is read back as a whole comp value, or for currency divided by 10000, so
        // 12346 returns 1.2346; otherwise the stored double is used, with 0 as fallback.
        if (const qint64* whole = value.Get<qint64>()) {
            const bool currency = value.Type() && value.Type()->FloatType == ftCurr;
            target = currency ? V(double(*whole) / 10000.0) : V(*whole);
            return true;
        }
        target = V(value.ValueOr<double>(0));
        return true;
    }
};

template <> struct TJSONValueTraits<TJSONCurrency>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::Currency(); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, TJSONCurrency value)
    {
        // Scaled is stored as is, with no rounding step as in the floating-point traits.
        return {type, value.Scaled};
    }
    static bool FromValue(const TJSONTypedValue& value, TJSONCurrency& target)
    {
        target = TJSONCurrency::FromScaled(value.ValueOr<qint64>(0));
        return true;
    }
};

template <> struct TJSONValueTraits<QString>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::String(); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const QString& value) { return {type, value}; }
    static bool FromValue(const TJSONTypedValue& value, QString& target)
    {
        target = value.ValueOr<QString>({});
        return true;
    }
};

template <> struct TJSONValueTraits<QChar>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::WideChar(); }
    // Stored as a one-character string; reading takes the first character of any string, and an
    // empty string gives a null QChar.
    static TJSONTypedValue ToValue(const TJSONRttiType* type, QChar value) { return {type, QString(value)}; }
    static bool FromValue(const TJSONTypedValue& value, QChar& target)
    {
        const QString text = value.ValueOr<QString>({});
        target = text.isEmpty() ? QChar() : text.front();
        return true;
    }
};

template <> struct TJSONValueTraits<QUuid>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::GUID(); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const QUuid& value) { return {type, value}; }
    static bool FromValue(const TJSONTypedValue& value, QUuid& target)
    {
        target = value.ValueOr<QUuid>({});
        return true;
    }
};

template <> struct TJSONValueTraits<IJSONObject>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::Interface(); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const IJSONObject& value)
    {
        return {type, value};
    }
    static bool FromValue(const TJSONTypedValue& value, IJSONObject& target)
    {
        target = value.ValueOr<IJSONObject>({});
        return true;
    }
};

template <> struct TJSONValueTraits<delphi::Variant>
{
    static const TJSONRttiType* Type() { return JSONTypeInfo::Variant(); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const delphi::Variant& value)
    {
        return {type, value};
    }
    static bool FromValue(const TJSONTypedValue& value, delphi::Variant& target)
    {
        target = value.ValueOr<delphi::Variant>({});
        return true;
    }
};

// A class reference is the descriptor of the class.
template <> struct TJSONValueTraits<const TJSONRttiType*>
{
    static const TJSONRttiType* Type() { return nullptr; }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const TJSONRttiType* value)
    {
        // A null class reference becomes a typed value with a descriptor but no payload, which
        // FromValue reads back as nullptr.
        if (!value)
            return {type};
        return {type, value};
    }
    static bool FromValue(const TJSONTypedValue& value, const TJSONRttiType*& target)
    {
        target = value.ValueOr<const TJSONRttiType*>(nullptr);
        return true;
    }
};

namespace JSONRttiDetail {

// Walks from the object's class up to the wanted class; nullptr when it is not an ancestor.
const void* InstanceAs(const TJSONObjectRef& object, const TJSONRttiType* wanted);

// The registered class of the object itself when there is one, else the declared one.
template <class T> TJSONObjectRef ObjectRefOf(T* object)
{
    if (!object)
        return {};
    // For a polymorphic object the registry is asked for its dynamic type, and dynamic_cast to
    // const void* yields the start of the most-derived object, so Instance matches that
    // descriptor; an unregistered dynamic type falls back to T. Owner is left empty here.
    if constexpr (std::is_polymorphic_v<T>) {
        if (const TJSONRttiType* actual = TJSONRttiRegistry::FindByType(typeid(*object)))
            return {actual, const_cast<void*>(dynamic_cast<const void*>(object)), {}};
    }
    return {TJSONRttiRegistry::FindByType(typeid(T)), const_cast<std::remove_const_t<T>*>(object), {}};
}

inline TJSONTypedValue ObjectValue(const TJSONRttiType* type, TJSONObjectRef object)
{
    // A null instance gives a typed value holding only the descriptor.
    if (!object.Instance)
        return {type};
    return {type, std::move(object)};
}

} // namespace JSONRttiDetail

// A plain pointer field does not own its object: reading JSON may fill the
// object it points to, but a new object would have no owner and is refused.
template <class T> struct TJSONValueTraits<T*, std::enable_if_t<std::is_class_v<T>>>
{
    static const TJSONRttiType* Type() { return TJSONRttiRegistry::FindByType(typeid(T)); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, T* value)
    {
        return JSONRttiDetail::ObjectValue(type, JSONRttiDetail::ObjectRefOf(value));
    }
    static bool FromValue(const TJSONTypedValue& value, T*& target)
    {
        // A value with no object reference clears the pointer and counts as success.
        const TJSONObjectRef* object = value.Get<TJSONObjectRef>();
        if (!object) {
            target = nullptr;
            return true;
        }
        // A reference with an owner is refused; only an unowned one, like those ToValue makes from
        // a plain pointer, is accepted.
        if (object->Owner)
            return false;
        // InstanceAs walks up to T's descriptor; an object of an unrelated class gives nullptr and
        // the read fails.
        target = static_cast<T*>(const_cast<void*>(JSONRttiDetail::InstanceAs(*object, Type())));
        return target != nullptr;
    }
};

template <class T> struct TJSONValueTraits<std::shared_ptr<T>>
{
    static const TJSONRttiType* Type() { return TJSONRttiRegistry::FindByType(typeid(T)); }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const std::shared_ptr<T>& value)
    {
        TJSONObjectRef object = JSONRttiDetail::ObjectRefOf(value.get());
        // The aliasing constructor shares ownership with value while pointing at the most-derived
        // instance, so the reference keeps the object alive.
        if (object.Instance)
            object.Owner = std::shared_ptr<void>(value, object.Instance);
        return JSONRttiDetail::ObjectValue(type, std::move(object));
    }
    static bool FromValue(const TJSONTypedValue& value, std::shared_ptr<T>& target)
    {
        const TJSONObjectRef* object = value.Get<TJSONObjectRef>();
        if (!object) {
            target.reset();
            return true;
        }
        auto* instance = static_cast<T*>(const_cast<void*>(JSONRttiDetail::InstanceAs(*object, Type())));
        // Unlike a plain pointer, a shared pointer needs an owner; the result shares that owner's
        // count while pointing at the T part of the object.
        if (!instance || !object->Owner)
            return false;
        target = std::shared_ptr<T>(object->Owner, instance);
        return true;
    }
};

template <class E> struct TJSONValueTraits<std::vector<E>>
{
    static const TJSONRttiType* Type()
    {
        // The descriptor is built on the first call for each element type and reused by every
        // later call.
        static const TJSONRttiType* type = TJSONRttiType::MakeDynArray(TJSONValueTraits<E>::Type());
        return type;
    }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const std::vector<E>& value)
    {
        std::vector<TJSONTypedValue> items;
        items.reserve(value.size());
        for (const E& element : value)
            items.push_back(TJSONValueTraits<E>::ToValue(type->ElementType, element));
        return {type, std::move(items)};
    }
    static bool FromValue(const TJSONTypedValue& value, std::vector<E>& target)
    {
        std::vector<E> result;
        // A value that holds no list reads as an empty vector rather than failing; a failing
        // element leaves target unchanged.
        if (const auto* items = value.Get<std::vector<TJSONTypedValue>>()) {
            result.resize(items->size());
            for (size_t i = 0; i < items->size(); ++i) {
                if (!TJSONValueTraits<E>::FromValue((*items)[i], result[i]))
                    return false;
            }
        }
        target = std::move(result);
        return true;
    }
};

template <class E, size_t N> struct TJSONValueTraits<std::array<E, N>>
{
    static const TJSONRttiType* Type()
    {
        static const TJSONRttiType* type =
            TJSONRttiType::MakeStaticArray(TJSONValueTraits<E>::Type(), int(N));
        return type;
    }
    static TJSONTypedValue ToValue(const TJSONRttiType* type, const std::array<E, N>& value)
    {
        std::vector<TJSONTypedValue> items;
        for (const E& element : value)
            items.push_back(TJSONValueTraits<E>::ToValue(type->ElementType, element));
        return {type, std::move(items)};
    }
    static bool FromValue(const TJSONTypedValue& value, std::array<E, N>& target)
    {
        const auto* items = value.Get<std::vector<TJSONTypedValue>>();
        // The list must hold exactly N items. Elements are written straight into target, so a
        // failure at element i leaves the elements before it already replaced.
        if (!items || items->size() != N)
            return false;
        for (size_t i = 0; i < N; ++i) {
            if (!TJSONValueTraits<E>::FromValue((*items)[i], target[i]))
                return false;
        }
        return true;
    }
};

// Lists the fields of a class or record T and registers its descriptor:
//   TJSONRttiBuilder<TFoo>("Unit", "TFoo").Field("FName", &TFoo::FName).Register();
template <class T> class TJSONRttiBuilder
{
public:
    TJSONRttiBuilder(const QString& unitName, const QString& name)
    {
        FType = std::make_unique<TJSONRttiType>();
        // The kind follows whether T has virtual functions; only such a type that is also
        // default-constructible gets a Factory, which makes a new T owned through a
        // shared_ptr<void>.
        FType->Kind = std::is_polymorphic_v<T> ? tkClass : tkRecord;
        FType->UnitName = unitName;
        FType->Name = name;
        if constexpr (std::is_polymorphic_v<T> && std::is_default_constructible_v<T>)
            FType->Factory = [] {
                return std::shared_ptr<void>(std::make_shared<T>());
            };
    }

    // A class without virtual functions that is still reached through pointers and
    // keeps its identity. Reading JSON fills such objects but never makes one.
    TJSONRttiBuilder& AsClass()
    {
        FType->Kind = tkClass;
        return *this;
    }

    template <class Base> TJSONRttiBuilder& Inherits()
    {
        // Parent is looked up at this call, so it finds Base only if Base is already registered.
        // ToParent converts a T address to its Base part, which may sit at an offset under
        // multiple inheritance.
        FType->Parent = TJSONRttiRegistry::FindByType(typeid(Base));
        FType->ToParent = [](const void* instance) -> const void* {
            return static_cast<const Base*>(static_cast<const T*>(instance));
        };
        return *this;
    }

    template <class V, class Owner>
    TJSONRttiBuilder& Field(const QString& name, V Owner::*member, const TJSONRttiType* type = nullptr,
                            TJSONFieldFlag flag = jfPlain)
    {
        // The member pointer is wrapped in a getter that copies the field and a setter that
        // assigns it, then handled like any accessor.
        return Accessor<V>(
            name, [member](const T& object) -> V { return object.*member; },
            [member](T& object, const V& value) { object.*member = value; }, type, flag);
    }

    // A field reached through functions; an empty setter makes it read-only.
    template <class V>
    TJSONRttiBuilder& Accessor(const QString& name, std::function<V(const T&)> getter,
                               std::function<void(T&, const V&)> setter, const TJSONRttiType* type = nullptr,
                               TJSONFieldFlag flag = jfPlain)
    {
        TJSONRttiField field;
        field.Name = name;
        field.FieldType = type ? type : TJSONValueTraits<V>::Type();
        field.Secret = flag == jfSecret;
        // A class may point to its own kind, which is registered only at Register().
        if (!field.FieldType)
            FPending.push_back({FType->Fields.size(), [] {
                                    return TJSONValueTraits<V>::Type();
                                }});
        field.Getter = [getter, type](const void* instance) {
            // With no explicit type, the descriptor is looked up again on each call, so it sees
            // descriptors registered later.
            const TJSONRttiType* fieldType = type ? type : TJSONValueTraits<V>::Type();
            return TJSONValueTraits<V>::ToValue(fieldType, getter(*static_cast<const T*>(instance)));
        };
        if (setter) {
            field.Setter = [setter](void* instance, const TJSONTypedValue& value) {
                // The value is converted into a fresh V first, and the setter runs only when
                // conversion succeeds; without a setter the field has no Setter, and the record
                // traits skip it when reading.
                V converted{};
                if (!TJSONValueTraits<V>::FromValue(value, converted))
                    return false;
                setter(*static_cast<T*>(instance), converted);
                return true;
            };
        }
        FType->Fields.push_back(std::move(field));
        return *this;
    }

    const TJSONRttiType* Register()
    {
        // T is registered before the pending fields are resolved, so a field of type T* or
        // std::shared_ptr<T> finds T's own descriptor.
        TJSONRttiRegistry::Register(FType.get(), typeid(T));
        for (const auto& [index, resolve] : FPending)
            FType->Fields[index].FieldType = resolve();
        // The descriptor moves to TJSONRttiType::Own, whose result is returned; FType is left
        // empty, so no builder call may follow Register.
        return TJSONRttiType::Own(std::move(FType));
    }

private:
    // The descriptor being built, owned here until Register.
    std::unique_ptr<TJSONRttiType> FType;
    // Fields whose type was unknown when added: each pairs an index into Fields with a resolver
    // that Register runs.
    std::vector<std::pair<size_t, std::function<const TJSONRttiType*()>>> FPending;
};
