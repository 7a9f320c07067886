#pragma once

#include "core/delphi/Variant.h"
#include "core/json/JSONRttiBuilder.h"
#include "core/json/JSONRttiType.h"
#include "core/json/JSONTypedValue.h"
#include "core/json/JSONTypes.h"

#include <QHash>
#include <QUuid>
#include <set>

class TJSONRttiContext;

using TSerialToJson =
    std::function<IJSONObject(TJSONRttiContext& ctx, const TJSONTypedValue& value, const IJSONObject& index)>;
using TSerialFromJson =
    std::function<bool(TJSONRttiContext& ctx, const IJSONObject& obj, TJSONTypedValue& Value)>;

// Converts between described values and JSON values. Objects and records take
// part only through the fields their descriptors list; JSON input never names a
// class outside TJSONRttiRegistry.
class TJSONRttiContext
{
public:
    TJSONRttiContext();
    virtual ~TJSONRttiContext() = default;

    // index remembers the objects already converted (decimal address to JSON value).
    virtual IJSONObject ToJson(const TJSONTypedValue& value, const IJSONObject& index);
    virtual bool FromJson(const TJSONRttiType* TypeInfo, const IJSONObject& obj, TJSONTypedValue& Value);

    QHash<const TJSONRttiType*, TSerialFromJson> SerialFromJson;
    QHash<const TJSONRttiType*, TSerialToJson> SerialToJson;

private:
    IJSONObject OrdinalToJson(const TJSONTypedValue& value) const;
    IJSONObject FloatToJson(const TJSONTypedValue& value) const;
    IJSONObject ObjectToJson(const TJSONTypedValue& value, const IJSONObject& index);
    IJSONObject RecordToJson(const TJSONTypedValue& value, const IJSONObject& index);
    IJSONObject ArrayToJson(const TJSONTypedValue& value, const IJSONObject& index);
    IJSONObject FieldToJson(const TJSONRttiField& field, const void* instance, const IJSONObject& index);

    bool OrdinalFromJson(const TJSONRttiType* type, const IJSONObject& obj, TJSONTypedValue& Value);
    bool FloatFromJson(const TJSONRttiType* type, const IJSONObject& obj, TJSONTypedValue& Value);
    bool ObjectFromJson(const TJSONRttiType* type, const IJSONObject& obj, TJSONTypedValue& Value);
    bool FieldsFromJson(const TJSONObjectRef& object, const IJSONObject& obj);
    bool RecordFromJson(const TJSONRttiType* type, const IJSONObject& obj, TJSONTypedValue& Value);
    bool StaticArrayFromJson(const TJSONRttiType* type, const IJSONObject& obj, TJSONTypedValue& Value);
    bool DynArrayFromJson(const TJSONRttiType* type, const IJSONObject& obj, TJSONTypedValue& Value);

    // Objects being filled right now, so that a JSON value holding itself ends.
    std::set<const void*> FFilling;
};

// The text written in place of a secret field.
inline const QString JSONSecretMask = QStringLiteral("********");

// Uses the given context or a temporary one, with a new index.
IJSONObject ObjectToJSON(const TJSONObjectRef& object, TJSONRttiContext* context = nullptr);

template <class T> IJSONObject ObjectToJSON(const T* object, TJSONRttiContext* context = nullptr)
{
    return ObjectToJSON(JSONRttiDetail::ObjectRefOf(object), context);
}

// Fills an existing object from a JSON object; False when a field cannot be read.
bool ObjectFromJSON(const TJSONObjectRef& object, const IJSONObject& obj,
                    TJSONRttiContext* context = nullptr);

template <class T> bool ObjectFromJSON(T* object, const IJSONObject& obj, TJSONRttiContext* context = nullptr)
{
    return ObjectFromJSON(JSONRttiDetail::ObjectRefOf(object), obj, context);
}

// Raises EQZException "Unsuported variant data type: %d" for kinds JSON cannot hold.
IJSONObject VariantToJSON(const delphi::Variant& value);

// 32 hex digits, optionally with dashes and braces and surrounded by whitespace.
bool JSONStrToGUID(const QString& text, QUuid& guid);
