/*
 * Implements one named value: a variant with optional bytes beside it, plus pointer, object, class
 * and interface slots, and a description of it for the JSON writer. Variant setters all go through
 * SetAsVariant, which drops any stored bytes. The typed getters turn an empty or null variant into
 * zero, false or an empty result. ToJson registers the type description through JsonType before
 * serialising.
 */
#include "core/QZNamedValue.h"

#include "core/json/JSONRttiContext.h"

namespace {

// Empty and null both count as unset for the getters, although IsNull treats only null as null.
bool IsUnset(const delphi::Variant& value)
{
    return value.isEmpty() || value.isNull();
}

} // namespace

TQZNamedValue::TQZNamedValue(const QString& AName, const delphi::Variant& AValue)
    : FName(AName), FValue(AValue)
{}

void TQZNamedValue::SetAsVariant(const delphi::Variant& AValue)
{
    FValue = AValue;
    // Clearing the bytes stops AsBytes returning stale data after another setter: SetAsBytes
    // followed by SetAsInteger leaves AsBytes empty.
    FBytes.clear();
    FHasBytes = false;
}

qint32 TQZNamedValue::AsInteger() const
{
    return IsUnset(FValue) ? 0 : FValue.toInt();
}

qint64 TQZNamedValue::AsIdentifier() const
{
    if (IsUnset(FValue))
        return 0;
    // 8-bit and OLE text read as a 32-bit number or 0; every other kind converts.
    if (FValue.type() == delphi::VarType::String || FValue.type() == delphi::VarType::OleStr) {
        // Text is parsed as a 32-bit integer: "42" gives 42, while "abc" or a number beyond 32
        // bits, such as "5000000000", fails and gives 0.
        bool ok = false;
        const qint32 number = FValue.toString().toInt(&ok);
        return ok ? number : 0;
    }
    return FValue.toInt64();
}

QString TQZNamedValue::AsString() const
{
    return IsUnset(FValue) ? QString() : FValue.toString();
}

double TQZNamedValue::AsDouble() const
{
    return IsUnset(FValue) ? 0 : FValue.toDouble();
}

TJSONCurrency TQZNamedValue::AsCurrency() const
{
    return TJSONCurrency::FromScaled(IsUnset(FValue) ? 0 : FValue.toCurrencyUnits());
}

double TQZNamedValue::AsDateTime() const
{
    return IsUnset(FValue) ? 0 : FValue.toDouble();
}

bool TQZNamedValue::AsBoolean() const
{
    return IsUnset(FValue) ? false : FValue.toBool();
}

void TQZNamedValue::SetAsBytes(const QByteArray& AValue)
{
    FValue = delphi::Variant(AValue);
    FBytes = AValue;
    FHasBytes = true;
}

void TQZNamedValue::SetIsNull(bool AValue)
{
    // SetIsNull(false) changes nothing; it does not clear an existing null.
    if (AValue)
        SetAsVariant(delphi::Variant::Null());
}

TQZNamedValueDataType TQZNamedValue::DataType() const
{
    // The first filled slot in this order decides. A destroyed object reads as none, so the next
    // slot is tested.
    if (FObject)
        return nvObject;
    if (FClass)
        return nvClass;
    if (FPointer)
        return nvPointer;
    if (FInterface)
        return nvInterface;
    return nvVariant;
}

// Copies slot contents only: the object slot becomes a second watch on the same object, and the
// interface's ownership is shared, not duplicated.
void TQZNamedValue::ApplyValueFrom(const TQZNamedValue& AValue)
{
    FValue = AValue.FValue;
    FBytes = AValue.FBytes;
    FHasBytes = AValue.FHasBytes;
    FPointer = AValue.FPointer;
    FObject = AValue.FObject;
    FClass = AValue.FClass;
    FInterface = AValue.FInterface;
}

IJSONObject TQZNamedValue::ToJson(TJSONRttiContext* AContext) const
{
    // Called for its registration side effect, so the type is described before ObjectToJSON runs.
    JsonType();
    return ObjectToJSON(this, AContext);
}

// The description is built and registered once, on the first call.
const TJSONRttiType* TQZNamedValue::JsonType()
{
    using Builder = TJSONRttiBuilder<TQZNamedValue>;
    // Plain pointers, foreign objects and interfaces have no JSON form and write as null.
    static const TJSONRttiType* type =
        Builder(QStringLiteral("QZNamedValues"), QStringLiteral("TQZNamedValue"))
            .Field(QStringLiteral("FName"), &TQZNamedValue::FName)
            .Field(QStringLiteral("FValue"), &TQZNamedValue::FValue)
            .Accessor<IJSONObject>(
                QStringLiteral("FPointer"), [](const TQZNamedValue&) { return IJSONObject(); }, {},
                JSONTypeInfo::Pointer())
            .Accessor<IJSONObject>(
                QStringLiteral("FObject"), [](const TQZNamedValue&) { return IJSONObject(); }, {},
                JSONTypeInfo::Pointer())
            .Accessor<QString>(QStringLiteral("FClass"),
                               [](const TQZNamedValue& value) {
                                   // The class slot writes as its class name, or as an empty
                                   // string when unset.
                                   return value.FClass ? QString::fromLatin1(value.FClass->className())
                                                       : QString();
                               },
                               {})
            .Accessor<IJSONObject>(QStringLiteral("FInterface"),
                                   [](const TQZNamedValue&) { return IJSONObject(); }, {})
            .Field(QStringLiteral("FFieldType"), &TQZNamedValue::FFieldType)
            .Field(QStringLiteral("FTag"), &TQZNamedValue::FTag)
            .Register();
    return type;
}
