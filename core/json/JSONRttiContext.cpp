/*
 * Converts between typed values described by run-time type records and JSON values, in both
 * directions. ToJson first looks for a per-type converter in SerialToJson (the constructor
 * registers Boolean, DateTime and GUID), then dispatches on the type's kind and recurses into
 * objects, records and arrays. The index object maps each instance's decimal address to the JSON
 * already built for it, so an object reached twice is written once. FromJson mirrors this through
 * SerialFromJson and the kinds, and returns false rather than throwing when the JSON does not fit.
 * Objects are filled into an existing instance or one made by the type's factory, and FFilling
 * stops input that refers to itself.
 */
#include "core/json/JSONRttiContext.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"

#include <array>

namespace {

// Days between 1899-12-30 and 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;
// Divides Unix seconds into days: 86400 seconds adds exactly 1.0 to the epoch day count.
constexpr double kSecondsPerDay = 86400.0;

// Char kinds are left out on purpose, because FromJson requires them to hold exactly one
// character.
bool IsStringKind(TJSONTypeKind kind)
{
    return kind == tkString || kind == tkLString || kind == tkWString || kind == tkUString;
}

// A member that is missing or holds null reaches a conversion as no value.
IJSONObject MemberOf(const IJSONObject& obj, const QString& name)
{
    IJSONObject member = obj->AsObject()->GetO(name);
    // Turning null into an empty handle lets each converter treat missing and null members through
    // one !obj test.
    if (member && member->DataType() == stNull)
        return {};
    return member;
}

// Text members are parsed again; another text gives nothing.
IJSONObject ReparsedNonString(const IJSONObject& obj)
{
    IJSONObject parsed = ParseJSON(obj->AsString());
    // Refusing a string result keeps the callers' reparse to a single level, so text that parses
    // to more text is not unwrapped again.
    if (!parsed || parsed->DataType() == stString)
        return {};
    return parsed;
}

IJSONObject BooleanToJson(TJSONRttiContext&, const TJSONTypedValue& value, const IJSONObject&)
{
    // Booleans are stored as integers, so any non-zero value writes true and an absent value
    // writes false.
    return TJSONObject::CreateB(value.ValueOr<qint64>(0) != 0);
}

bool BooleanFromJson(TJSONRttiContext& ctx, const IJSONObject& obj, TJSONTypedValue& Value)
{
    if (!obj)
        return false;
    switch (obj->DataType()) {
    case stBoolean:
    case stInt:
        // Integers count as booleans too: 2 is stored as 1, which BooleanToJson writes back as
        // true.
        Value.SetData(qint64(obj->AsInteger() != 0));
        return true;
    case stString: {
        const IJSONObject parsed = ReparsedNonString(obj);
        // Text such as "1" or "true" is parsed and then handled as an integer or boolean; anything
        // else fails.
        return parsed && BooleanFromJson(ctx, parsed, Value);
    }
    default:
        return false;
    }
}

IJSONObject DateTimeToJson(TJSONRttiContext&, const TJSONTypedValue& value, const IJSONObject&)
{
    return TJSONObject::CreateDT(value.ValueOr<double>(0));
}

bool DateTimeFromJson(TJSONRttiContext&, const IJSONObject& obj, TJSONTypedValue& Value)
{
    if (!obj)
        return false;
    switch (obj->DataType()) {
    case stInt:
        // Integers are read as Unix seconds: 86400 gives 25570.0, one day after the epoch
        // constant.
        Value.SetData(kUnixEpochDays + double(obj->AsInteger()) / kSecondsPerDay);
        return true;
    case stDateTime:
        // What the writer side makes must read back without a detour through text.
        Value.SetData(obj->AsDateTime());
        return true;
    case stString:
        try {
            // JSONStrToDate raises EConvertError on unreadable text, and catching it keeps the
            // false-on-failure contract.
            Value.SetData(JSONStrToDate(obj->AsString()));
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    default:
        return false;
    }
}

IJSONObject GUIDToJson(TJSONRttiContext&, const TJSONTypedValue& value, const IJSONObject&)
{
    // The brace-less, lower-case form is one that JSONStrToGUID reads back.
    return TJSONObject::CreateS(value.ValueOr<QUuid>({}).toString(QUuid::WithoutBraces).toLower());
}

bool GUIDFromJson(TJSONRttiContext&, const IJSONObject& obj, TJSONTypedValue& Value)
{
    // Unlike the other converters, missing or null input succeeds and yields the null QUuid.
    if (!obj || obj->DataType() == stNull) {
        Value.SetData(QUuid());
        return true;
    }
    QUuid guid;
    // Only strings are accepted; a number or any other JSON kind fails.
    if (obj->DataType() != stString || !JSONStrToGUID(obj->AsString(), guid))
        return false;
    Value.SetData(guid);
    return true;
}

// Unsigned ranges compare as quint64, so -1 becomes a huge unsigned value that fails against any
// MaxValue below 2^64-1.
bool InBounds(const TJSONRttiType* type, qint64 value)
{
    if (type->IsUnsigned)
        return quint64(value) >= quint64(type->MinValue) && quint64(value) <= quint64(type->MaxValue);
    return value >= type->MinValue && value <= type->MaxValue;
}

bool IsWhiteSpace(QChar c)
{
    // Only these four characters count; other Unicode spaces make the GUID text fail.
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// Reads optional whitespace, an optional brace pair, and 32 hex digits with optional dashes, and
// requires the text to end afterwards. It keeps a reference to the text, so it must not outlive
// the string it was built from.
class TGUIDReader
{
public:
    explicit TGUIDReader(const QString& text) : FText(text) {}

    bool Read(QUuid& guid)
    {
        SkipWhiteSpace();
        const bool braced = Accept(u'{');
        if (braced)
            SkipWhiteSpace();
        if (!ReadDigits(guid))
            return false;
        SkipWhiteSpace();
        if (braced && !Accept(u'}'))
            return false;
        SkipWhiteSpace();
        // Any characters left after the digits, brace and whitespace make the whole text fail.
        return FPos == FText.size();
    }

private:
    bool ReadDigits(QUuid& guid)
    {
        std::array<quint8, 16> bytes{};
        bool dashed = false;
        // The dash form is chosen at digit 8: a dash there makes dashes required before digits 12,
        // 16 and 20. Without one, no dashes are accepted, so a stray dash later fails as a non-hex
        // digit.
        for (int digit = 0; digit < 32; ++digit) {
            if (digit == 8)
                dashed = Accept(u'-');
            else if (dashed && (digit == 12 || digit == 16 || digit == 20) && !Accept(u'-'))
                return false;
            const int nibble = HexAt(FPos);
            if (nibble < 0)
                return false;
            ++FPos;
            // Two digits fill each byte, high nibble first: digits 0 and 1 form bytes[0].
            bytes[size_t(digit / 2)] = quint8(bytes[size_t(digit / 2)] << 4 | nibble);
        }
        // The bytes are in RFC 4122 big-endian order, so the byte order matches the digit order in
        // the text.
        guid = QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), 16));
        return true;
    }

    int HexAt(qsizetype pos) const
    {
        if (pos >= FText.size())
            return -1;
        // A value below zero marks a character that is not a hex digit.
        return delphi::HexDigitValue(FText[pos].unicode());
    }

    bool Accept(char16_t c)
    {
        if (FPos >= FText.size() || FText[FPos] != c)
            return false;
        ++FPos;
        return true;
    }

    void SkipWhiteSpace()
    {
        while (FPos < FText.size() && IsWhiteSpace(FText[FPos]))
            ++FPos;
    }

    // Holds a reference, not a copy, so the text must stay alive while Read runs.
    const QString& FText;
    qsizetype FPos = 0;
};

} // namespace

// Entries are keyed by type pointer and are consulted before the kind dispatch. Callers may add or
// replace entries in the public hashes after construction.
TJSONRttiContext::TJSONRttiContext()
{
    SerialToJson.insert(JSONTypeInfo::Boolean(), BooleanToJson);
    SerialFromJson.insert(JSONTypeInfo::Boolean(), BooleanFromJson);
    SerialToJson.insert(JSONTypeInfo::DateTime(), DateTimeToJson);
    SerialFromJson.insert(JSONTypeInfo::DateTime(), DateTimeFromJson);
    SerialToJson.insert(JSONTypeInfo::GUID(), GUIDToJson);
    SerialFromJson.insert(JSONTypeInfo::GUID(), GUIDFromJson);
}

IJSONObject TJSONRttiContext::ToJson(const TJSONTypedValue& value, const IJSONObject& index)
{
    const TJSONRttiType* type = value.Type();
    if (!type)
        return {};
    // A registered converter takes precedence over the type's Kind.
    if (const auto serial = SerialToJson.constFind(type); serial != SerialToJson.constEnd())
        return (*serial)(*this, value, index);
    switch (type->Kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
        return OrdinalToJson(value);
    case tkInt64:
        return TJSONObject::CreateI(value.ValueOr<qint64>(0));
    case tkChar:
    case tkWChar:
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        // Char kinds are written as strings as well; FromJson reads them back only if the string
        // holds one character.
        return TJSONObject::CreateS(value.ValueOr<QString>({}));
    case tkFloat:
        return FloatToJson(value);
    case tkClass:
        return ObjectToJson(value, index);
    case tkRecord:
        return RecordToJson(value, index);
    case tkArray:
    case tkDynArray:
        return ArrayToJson(value, index);
    case tkVariant:
        // VariantToJSON raises for variant types JSON cannot hold, so ToJson can throw here.
        return VariantToJSON(value.ValueOr<delphi::Variant>({}));
    case tkInterface:
        // An interface value is taken to be JSON already and is returned as stored.
        return value.ValueOr<IJSONObject>({});
    case tkClassRef: {
        const TJSONRttiType* referenced = value.ValueOr<const TJSONRttiType*>(nullptr);
        // The class is written as its qualified name, which FromJson looks up in
        // TJSONRttiRegistry.
        return referenced ? TJSONObject::CreateS(referenced->QualifiedName()) : IJSONObject();
    }
    default:
        return {};
    }
}

IJSONObject TJSONRttiContext::OrdinalToJson(const TJSONTypedValue& value) const
{
    const qint64 ordinal = value.ValueOr<qint64>(0);
    // Unsigned types keep their value; a signed 32-bit view would turn large ones negative.
    if (value.Type()->IsUnsigned)
        return TJSONObject::CreateI(qint64(quint32(ordinal)));
    // Signed ordinals are cut to 32 bits: a stored 4294967301 is written as 5.
    return TJSONObject::CreateI(qint32(ordinal));
}

IJSONObject TJSONRttiContext::FloatToJson(const TJSONTypedValue& value) const
{
    // Comp is written as a whole integer and Currency from its scaled integer; every other float
    // type is written as a double.
    switch (value.Type()->FloatType) {
    case ftComp:
        return TJSONObject::CreateI(value.ValueOr<qint64>(0));
    case ftCurr:
        return TJSONObject::CreateC(TJSONCurrency::FromScaled(value.ValueOr<qint64>(0)));
    default:
        return TJSONObject::CreateD(value.ValueOr<double>(0));
    }
}

// The instance is recorded in index before its fields are visited, so a field that leads back to
// it gets the partly built JSON instead of recursing forever. Fields are collected from the class
// up through Parent, and ToParent moves the pointer to each base part. index must hold a JSON
// object.
IJSONObject TJSONRttiContext::ObjectToJson(const TJSONTypedValue& value, const IJSONObject& index)
{
    const TJSONObjectRef* object = value.Get<TJSONObjectRef>();
    if (!object || !object->Instance || !object->Class)
        return {};
    const QString key = QString::number(quintptr(object->Instance));
    IJSONObject known;
    if (index->AsObject()->Find(key, known))
        return known;
    IJSONObject result = NewJSONObject();
    index->AsObject()->PutO(key, result);
    const void* instance = object->Instance;
    for (const TJSONRttiType* type = object->Class; type; type = type->Parent) {
        for (const TJSONRttiField& field : type->Fields) {
            // Fields without a type descriptor are left out of the output.
            if (field.FieldType)
                result->AsObject()->PutO(field.Name, FieldToJson(field, instance, index));
        }
        // The walk stops here when no pointer adjustment is known, even if Parent is set.
        if (!type->ToParent)
            break;
        instance = type->ToParent(instance);
    }
    return result;
}

IJSONObject TJSONRttiContext::RecordToJson(const TJSONTypedValue& value, const IJSONObject& index)
{
    IJSONObject result = NewJSONObject();
    // Record data is a vector parallel to Fields; a missing or shorter vector produces empty
    // members for the fields it lacks.
    const auto* fields = value.Get<std::vector<TJSONTypedValue>>();
    const std::vector<TJSONRttiField>& descriptors = value.Type()->Fields;
    for (size_t i = 0; i < descriptors.size(); ++i) {
        const TJSONRttiField& field = descriptors[i];
        // Secret fields are always written as the mask, never with their value.
        if (field.Secret)
            result->AsObject()->PutO(field.Name, TJSONObject::CreateS(JSONSecretMask));
        else
            result->AsObject()->PutO(field.Name, fields && i < fields->size() ? ToJson((*fields)[i], index)
                                                                              : IJSONObject());
    }
    return result;
}

IJSONObject TJSONRttiContext::ArrayToJson(const TJSONTypedValue& value, const IJSONObject& index)
{
    IJSONObject result = NewJSONArray();
    // Elements keep their order; a value without vector data yields an empty array.
    if (const auto* items = value.Get<std::vector<TJSONTypedValue>>()) {
        for (const TJSONTypedValue& item : *items)
            result->AsArray()->Add(ToJson(item, index));
    }
    return result;
}

IJSONObject TJSONRttiContext::FieldToJson(const TJSONRttiField& field, const void* instance,
                                          const IJSONObject& index)
{
    if (field.Secret)
        return TJSONObject::CreateS(JSONSecretMask);
    // Getter reads the current field value from the instance; the result is then converted like
    // any other value.
    return ToJson(field.Getter(instance), index);
}

bool TJSONRttiContext::FromJson(const TJSONRttiType* TypeInfo, const IJSONObject& obj, TJSONTypedValue& Value)
{
    if (!TypeInfo)
        return false;
    if (const auto serial = SerialFromJson.constFind(TypeInfo); serial != SerialFromJson.constEnd()) {
        // Value is reset to an empty typed value first, so a converter only has to set its data.
        Value = TJSONTypedValue(TypeInfo);
        return (*serial)(*this, obj, Value);
    }
    const TJSONTypeKind kind = TypeInfo->Kind;
    if (IsStringKind(kind)) {
        // String kinds accept any scalar through AsString and reject objects and arrays; missing
        // input gives an empty string.
        if (obj && (obj->IsObject() || obj->IsArray()))
            return false;
        Value = TJSONTypedValue(TypeInfo, obj ? obj->AsString() : QString());
        return true;
    }
    switch (kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
    case tkInt64:
        return OrdinalFromJson(TypeInfo, obj, Value);
    case tkChar:
    case tkWChar:
        // Exactly one UTF-16 code unit is required: "" and "ab" both fail.
        if (!obj || obj->DataType() != stString || obj->AsString().size() != 1)
            return false;
        Value = TJSONTypedValue(TypeInfo, obj->AsString());
        return true;
    case tkFloat:
        return FloatFromJson(TypeInfo, obj, Value);
    case tkClass:
        return ObjectFromJson(TypeInfo, obj, Value);
    case tkRecord:
        return RecordFromJson(TypeInfo, obj, Value);
    case tkArray:
        return StaticArrayFromJson(TypeInfo, obj, Value);
    case tkDynArray:
        return DynArrayFromJson(TypeInfo, obj, Value);
    case tkClassRef: {
        if (!obj || obj->DataType() != stString)
            return false;
        const TJSONRttiType* found = TJSONRttiRegistry::FindByName(obj->AsString());
        // Only registered names of class kind are accepted, so the JSON cannot name an arbitrary
        // type.
        if (!found || found->Kind != tkClass)
            return false;
        Value = TJSONTypedValue(TypeInfo, found);
        return true;
    }
    case tkVariant:
    case tkInterface: {
        if (!obj)
            return false;
        delphi::Variant variant;
        // Variants and interfaces both read scalars into a variant; null, objects and arrays fail,
        // and a date-time is read as a plain double.
        switch (obj->DataType()) {
        case stBoolean:
            variant = obj->AsBoolean();
            break;
        case stDouble:
        case stDateTime:
            variant = obj->AsDouble();
            break;
        case stCurrency:
            variant = delphi::Variant::FromCurrencyUnits(obj->AsCurrency().Scaled);
            break;
        case stInt:
            variant = obj->AsInteger();
            break;
        case stString:
            variant = obj->AsString();
            break;
        default:
            return false;
        }
        Value = TJSONTypedValue(TypeInfo, variant);
        return true;
    }
    default:
        return false;
    }
}

bool TJSONRttiContext::OrdinalFromJson(const TJSONRttiType* type, const IJSONObject& obj,
                                       TJSONTypedValue& Value)
{
    if (!obj)
        return false;
    switch (obj->DataType()) {
    case stInt:
        break;
    case stBoolean:
        // Booleans are accepted for integer and enumeration kinds, but sets and Int64 reject them.
        if (type->Kind == tkSet || type->Kind == tkInt64)
            return false;
        break;
    case stString: {
        bool ok = false;
        if (type->Kind == tkSet) {
            // Set text is parsed as a decimal 32-bit number; Value is assigned even when parsing
            // fails, and ok decides the result.
            const qint32 bits = obj->AsString().toInt(&ok);
            Value = TJSONTypedValue(type, qint64(bits));
            return ok;
        }
        if (type->Kind == tkInt64) {
            const qint64 number = obj->AsString().toLongLong(&ok);
            Value = TJSONTypedValue(type, number);
            return ok;
        }
        // Other kinds parse the text as JSON: "5" becomes the integer 5 and then goes through the
        // bounds check.
        const IJSONObject parsed = ReparsedNonString(obj);
        return parsed && OrdinalFromJson(type, parsed, Value);
    }
    default:
        return false;
    }
    const qint64 ordinal = obj->AsInteger();
    // Only integer and enumeration kinds are range-checked; sets and Int64 are taken as they are.
    if (type->Kind != tkSet && type->Kind != tkInt64 && !InBounds(type, ordinal))
        return false;
    Value = TJSONTypedValue(type, ordinal);
    return true;
}

bool TJSONRttiContext::FloatFromJson(const TJSONRttiType* type, const IJSONObject& obj,
                                     TJSONTypedValue& Value)
{
    if (!obj)
        return false;
    IJSONObject number = obj;
    // Text is parsed first, so "1.5" is accepted but "true" fails the kind check that follows.
    if (obj->DataType() == stString)
        number = ReparsedNonString(obj);
    if (!number)
        return false;
    const TJSONType kind = number->DataType();
    if (kind != stDouble && kind != stCurrency && kind != stInt)
        return false;
    switch (type->FloatType) {
    // Comp takes the integer view and Currency the scaled view; every other float type takes the
    // double view.
    case ftComp:
        Value = TJSONTypedValue(type, number->AsInteger());
        break;
    case ftCurr:
        Value = TJSONTypedValue(type, number->AsCurrency().Scaled);
        break;
    default:
        Value = TJSONTypedValue(type, number->AsDouble());
        break;
    }
    return true;
}

bool TJSONRttiContext::ObjectFromJson(const TJSONRttiType* type, const IJSONObject& obj,
                                      TJSONTypedValue& Value)
{
    // Missing or null input succeeds and leaves an empty typed value with no instance.
    if (!obj) {
        Value = TJSONTypedValue(type);
        return true;
    }
    if (!obj->IsObject())
        return false;
    TJSONObjectRef object;
    // An instance already in Value is filled in place, as ObjectFromJSON and class fields pass
    // one. Otherwise the factory makes a new instance, and Owner keeps it alive.
    if (const TJSONObjectRef* existing = Value.Get<TJSONObjectRef>(); existing && existing->Instance) {
        object = *existing;
    } else {
        // Only the declared, registered class is ever made; the JSON does not choose it.
        if (!type->Factory)
            return false;
        object.Owner = type->Factory();
        object.Class = type;
        object.Instance = object.Owner.get();
    }
    Value = TJSONTypedValue(type, object);
    // An instance that is already being filled further up returns true without refilling, which
    // ends self-referencing input.
    if (FFilling.count(object.Instance))
        return true;
    FFilling.insert(object.Instance);
    const bool filled = FieldsFromJson(object, obj);
    // Removing the entry afterwards lets a later, separate reference to the same instance be
    // filled again.
    FFilling.erase(object.Instance);
    return filled;
}

bool TJSONRttiContext::FieldsFromJson(const TJSONObjectRef& object, const IJSONObject& obj)
{
    void* instance = object.Instance;
    for (const TJSONRttiType* type = object.Class; type; type = type->Parent) {
        for (const TJSONRttiField& field : type->Fields) {
            // A secret comes back masked; reading it would overwrite the real one.
            if (!field.FieldType || field.Secret || !field.Setter)
                continue;
            TJSONTypedValue fieldValue;
            // Class fields start from their current value so that the nested instance is filled in
            // place instead of replaced.
            if (field.FieldType->Kind == tkClass)
                fieldValue = field.Getter(instance);
            // The first failing field stops the walk, and fields set before it keep their new
            // values.
            if (!FromJson(field.FieldType, MemberOf(obj, field.Name), fieldValue))
                return false;
            if (!field.Setter(instance, fieldValue))
                return false;
        }
        if (!type->ToParent)
            break;
        instance = const_cast<void*>(type->ToParent(instance));
    }
    return true;
}

bool TJSONRttiContext::RecordFromJson(const TJSONRttiType* type, const IJSONObject& obj,
                                      TJSONTypedValue& Value)
{
    if (!obj || !obj->IsObject())
        return false;
    // The vector is sized to Fields; secret entries are left default-constructed.
    std::vector<TJSONTypedValue> fields(type->Fields.size());
    for (size_t i = 0; i < type->Fields.size(); ++i) {
        const TJSONRttiField& field = type->Fields[i];
        // Unlike objects, which skip untyped fields, a record with an untyped field fails as a
        // whole.
        if (!field.FieldType)
            return false;
        if (field.Secret)
            continue;
        if (!FromJson(field.FieldType, MemberOf(obj, field.Name), fields[i]))
            return false;
    }
    Value = TJSONTypedValue(type, std::move(fields));
    return true;
}

bool TJSONRttiContext::StaticArrayFromJson(const TJSONRttiType* type, const IJSONObject& obj,
                                           TJSONTypedValue& Value)
{
    // The length must match exactly: three elements are required when ElementCount is 3, and two
    // fail.
    if (!obj || !obj->IsArray() || obj->AsArray()->Length() != type->ElementCount)
        return false;
    std::vector<TJSONTypedValue> items(size_t(type->ElementCount));
    for (int i = 0; i < type->ElementCount; ++i) {
        if (!FromJson(type->ElementType, obj->AsArray()->GetO(i), items[size_t(i)]))
            return false;
    }
    Value = TJSONTypedValue(type, std::move(items));
    return true;
}

bool TJSONRttiContext::DynArrayFromJson(const TJSONRttiType* type, const IJSONObject& obj,
                                        TJSONTypedValue& Value)
{
    // Missing or null input gives an empty array, and a single non-array value is read as a
    // one-element array, so 5 reads as [5].
    std::vector<TJSONTypedValue> items;
    if (obj && obj->IsArray()) {
        items.resize(size_t(obj->AsArray()->Length()));
        for (int i = 0; i < obj->AsArray()->Length(); ++i) {
            if (!FromJson(type->ElementType, obj->AsArray()->GetO(i), items[size_t(i)]))
                return false;
        }
    } else if (obj && obj->DataType() != stNull) {
        items.resize(1);
        if (!FromJson(type->ElementType, obj, items[0]))
            return false;
    }
    Value = TJSONTypedValue(type, std::move(items));
    return true;
}

IJSONObject ObjectToJSON(const TJSONObjectRef& object, TJSONRttiContext* context)
{
    TJSONRttiContext temporary;
    TJSONRttiContext& used = context ? *context : temporary;
    // A new index is made on each call, so no objects are shared between separate calls. A
    // temporary context has only the three built-in converters.
    return used.ToJson(TJSONTypedValue(object.Class, object), NewJSONObject());
}

bool ObjectFromJSON(const TJSONObjectRef& object, const IJSONObject& obj, TJSONRttiContext* context)
{
    // Never creates an object; the instance must already exist.
    if (!object.Class || !object.Instance)
        return false;
    TJSONRttiContext temporary;
    TJSONRttiContext& used = context ? *context : temporary;
    // Passing the instance in value makes ObjectFromJson fill it rather than call the factory.
    TJSONTypedValue value(object.Class, object);
    return used.FromJson(object.Class, obj, value);
}

IJSONObject VariantToJSON(const delphi::Variant& value)
{
    using delphi::VarType;
    // Empty and Null give an empty handle; Date keeps its day number as a date-time; any type not
    // listed raises.
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::ShortInt:
    case VarType::Byte:
    case VarType::Word:
    case VarType::LongWord:
    case VarType::Int64:
        return TJSONObject::CreateI(value.toInt64());
    case VarType::Single:
    case VarType::Double:
        return TJSONObject::CreateD(value.toDouble());
    case VarType::Currency:
        return TJSONObject::CreateC(TJSONCurrency::FromScaled(value.toCurrencyUnits()));
    case VarType::Date:
        return TJSONObject::CreateDT(value.toDouble());
    case VarType::Boolean:
        return TJSONObject::CreateB(value.toBool());
    case VarType::String:
    case VarType::UString:
        return TJSONObject::CreateS(value.toString());
    default:
        throw EQZException(QStringLiteral("Unsuported variant data type: %1").arg(int(value.type())));
    }
}

bool JSONStrToGUID(const QString& text, QUuid& guid)
{
    // guid may already be written when false is returned, if all the digits were read before a
    // later check failed.
    return TGUIDReader(text).Read(guid);
}
