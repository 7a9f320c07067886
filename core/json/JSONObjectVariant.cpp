/*
 * Bridges delphi::Variant and JSON nodes: CreateV picks a node kind from the variant's type,
 * AsVariant maps a node kind back, and the V accessors of TJSONArray and TJSONTableString2 wrap
 * these two around their GetO and PutO.
 */
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"

using delphi::Variant;
using delphi::VarType;

IJSONObject TJSONObject::CreateV(const Variant& v)
{
    switch (v.type()) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::ShortInt:
    case VarType::Byte:
    case VarType::Word:
    case VarType::LongWord:
    case VarType::Int64:
    case VarType::UInt64:
        return CreateI(v.toInt64());
    case VarType::Boolean:
        return CreateB(v.toBool());
    case VarType::Single:
    case VarType::Double:
        return CreateD(v.toDouble());
    case VarType::Currency:
        // Currency moves as its scaled units rather than through a double.
        return CreateC(TJSONCurrency{v.toCurrencyUnits()});
    case VarType::Date:
        return CreateDT(v.toDouble());
    default:
        // Any type not listed, strings included, is stored as its text.
        return CreateS(v.toString());
    }
}

Variant TJSONObject::AsVariant() const
{
    switch (FDataType) {
    case stBoolean:
        return Variant(FO.c_boolean);
    case stDouble:
        return Variant(FO.c_double);
    case stDateTime:
        return Variant::FromDate(FO.c_datetime);
    case stCurrency:
        return Variant::FromCurrencyUnits(FO.c_currency);
    case stInt:
        return Variant(FO.c_int);
    case stObject:
    case stArray:
    case stString:
        // Objects and arrays come back as the string AsString gives for them.
        return Variant(AsString());
    default:
        // Every other kind, null among them, gives a null variant.
        return Variant::Null();
    }
}

Variant TJSONArray::GetV(int index) const
{
    const IJSONObject value = GetO(index);
    // A missing index reads as null, as the table accessor below does for a missing key.
    return value ? value->AsVariant() : Variant::Null();
}

void TJSONArray::PutV(int index, const Variant& Value)
{
    PutO(index, TJSONObject::CreateV(Value));
}

Variant TJSONTableString2::GetV(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsVariant() : Variant::Null();
}

void TJSONTableString2::PutV(const QString& k, const Variant& Value)
{
    PutO(k, TJSONObject::CreateV(Value));
}
