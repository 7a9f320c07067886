/*
 * Creates JSON values of each kind and reads a value as another kind. Scalars sit in the FO union
 * and texts, tables, arrays and methods in FPayload; the constructor sets up the payload that goes
 * with the kind. Each As function switches on FDataType and converts from the member that kind
 * fills, giving 0, false or an empty value when no conversion applies. String conversions go
 * through the jsonnumbers parsers and fall back to zero when the text does not parse.
 */
#include "core/json/JSONObject.h"
#include "core/delphi/SmallBlockPool.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONNumbers.h"
#include "core/json/JSONTableString2.h"

#include "core/delphi/Exceptions.h"

#include <cmath>

TJSONObject::TJSONObject(Key, TJSONType jt) : FDataType(jt)
{
    // Only objects, arrays and strings get a payload here; other kinds keep std::monostate until a
    // CreateS or CreateM call stores one.
    if (jt == stObject)
        FPayload.emplace<TJSONTableString2>();
    else if (jt == stArray)
        FPayload.emplace<TJSONArray>();
    else if (jt == stString)
        FPayload.emplace<QString>();
}

TJSONObject::~TJSONObject() = default;

IJSONObject TJSONObject::Create(TJSONType jt)
{
    // The private Key token allows only code with access to Key to reach the public constructor;
    // values are allocated through the small-block pool.
    return std::allocate_shared<TJSONObject>(delphi::TSmallBlockAllocator<TJSONObject>(), Key(), jt);
}

IJSONObject TJSONObject::CreateB(bool b)
{
    auto value = Create(stBoolean);
    value->FO.c_boolean = b;
    return value;
}

IJSONObject TJSONObject::CreateI(qint64 i)
{
    auto value = Create(stInt);
    value->FO.c_int = i;
    return value;
}

IJSONObject TJSONObject::CreateD(double d)
{
    auto value = Create(stDouble);
    value->FO.c_double = d;
    return value;
}

IJSONObject TJSONObject::CreateDT(double dt)
{
    auto value = Create(stDateTime);
    value->FO.c_datetime = dt;
    return value;
}

IJSONObject TJSONObject::CreateC(TJSONCurrency c)
{
    auto value = Create(stCurrency);
    value->FO.c_currency = c.Scaled;
    return value;
}

IJSONObject TJSONObject::CreateS(const QString& s)
{
    auto value = Create(stString);
    value->FPayload = s;
    return value;
}

IJSONObject TJSONObject::CreateS(QString&& s)
{
    auto value = Create(stString);
    value->FPayload = std::move(s);
    return value;
}

IJSONObject TJSONObject::CreateM(TJSONMethod m)
{
    auto value = Create(stMethod);
    value->FPayload = std::move(m);
    return value;
}

bool TJSONObject::AsBoolean() const
{
    switch (FDataType) {
    case stBoolean:
        return FO.c_boolean;
    case stDouble:
    case stDateTime:
        // c_double and c_datetime are both doubles sharing the union's storage, so a date-time is
        // read through c_double.
        return FO.c_double != 0;
    case stCurrency:
    case stInt:
        // Currency and integer are both qint64 in the union; a currency amount is nonzero exactly
        // when its scaled form is nonzero.
        return FO.c_int != 0;
    case stString:
        return !Text().isEmpty();
    default:
        return false;
    }
}

qint64 TJSONObject::AsInteger() const
{
    switch (FDataType) {
    case stBoolean:
        return FO.c_boolean ? 1 : 0;
    case stDouble:
        return jsonnumbers::RoundToInt64(FO.c_double);
    case stDateTime:
        // The day part is cut toward zero before rounding, so -1.75 gives -1, not -2.
        return jsonnumbers::RoundToInt64(std::trunc(FO.c_datetime));
    case stCurrency:
        return jsonnumbers::RoundScaledCurrency(FO.c_currency);
    case stInt:
        return FO.c_int;
    case stString:
        // Leading blanks and a "+" are accepted; text that is not a whole decimal number reads as
        // 0.
        return jsonnumbers::ParseDecimalInteger(Text()).value_or(0);
    default:
        return 0;
    }
}

double TJSONObject::AsDouble() const
{
    switch (FDataType) {
    case stBoolean:
        return FO.c_boolean ? 1 : 0;
    case stDouble:
    case stDateTime:
        return FO.c_double;
    case stCurrency:
        return double(FO.c_currency) / 10000.0;
    case stInt:
        return double(FO.c_int);
    case stString:
        // Only plain decimal text converts here; text with an exponent or blanks gives 0, unlike
        // AsCurrency below.
        return jsonnumbers::StrictDecimalToDouble(Text());
    default:
        return 0;
    }
}

// A Boolean is not one of the cases, so it reads as 0.
double TJSONObject::AsDateTime() const
{
    switch (FDataType) {
    case stDouble:
    case stDateTime:
        return FO.c_double;
    case stCurrency:
        return double(FO.c_currency) / 10000.0;
    case stInt:
        return double(FO.c_int);
    case stString:
        try {
            return JSONStrToDate(Text());
        } catch (const EConvertError&) {
            return 0;
        }
    default:
        return 0;
    }
}

TJSONCurrency TJSONObject::AsCurrency() const
{
    switch (FDataType) {
    case stBoolean:
        return TJSONCurrency{FO.c_boolean ? 10000 : 0};
    case stDouble:
    case stDateTime:
        return TJSONCurrency::FromDouble(FO.c_double);
    case stCurrency:
        return TJSONCurrency{FO.c_currency};
    case stInt:
        return TJSONCurrency::FromDouble(double(FO.c_int));
    case stString:
        // The string is trimmed and may carry an exponent; text that does not parse or is not
        // finite becomes 0.
        return TJSONCurrency::FromDouble(jsonnumbers::ParseDecimalNumber(Text()).value_or(0));
    default:
        return {};
    }
}

QString TJSONObject::AsString() const
{
    if (FDataType == stNull)
        return {};
    if (FDataType == stString)
        return Text();
    // Numbers, Booleans, objects and arrays come out as their compact JSON text.
    return const_cast<TJSONObject*>(this)->AsJSON(false, false);
}

TJSONMethod TJSONObject::AsMethod() const
{
    const auto* method = std::get_if<TJSONMethod>(&FPayload);
    return method ? *method : TJSONMethod();
}

const QString& TJSONObject::Text() const
{
    static const QString empty;
    const auto* text = std::get_if<QString>(&FPayload);
    // Values of other kinds share one static empty string, so a reference can be returned for
    // them.
    return text ? *text : empty;
}

IJSONObject NewJSONObject()
{
    return TJSONObject::Create(stObject);
}

IJSONObject NewJSONArray()
{
    return TJSONObject::Create(stArray);
}

bool IsJSONObject(const IJSONObject& value)
{
    return value && value->IsObject();
}

bool IsJSONArray(const IJSONObject& value)
{
    return value && value->IsArray();
}

bool JSONIsType(const IJSONObject& value, TJSONType kind)
{
    // An empty pointer counts as a null value, so it matches only stNull.
    return value ? value->IsType(kind) : kind == stNull;
}
