/*
 * Keeps named values in a std::map keyed by the lower-cased name, so lookups ignore letter case,
 * while Values, GetNames and toJSON walk the entries in sorted key order. Reads come in three
 * families. The strict getters go through GetValue and raise for a missing name. The GetAs getters
 * pass a fixed default. The two-argument getters answer the caller's default. Writes go through
 * Entry, which creates an entry on first use and otherwise returns the existing one for the typed
 * setter to overwrite. AddValues sends each tagged argument to StoreArg, which picks the setter by
 * the argument's kind.
 */
#include "core/QZNamedValues.h"

#include "core/delphi/Exceptions.h"
#include "core/json/JSONObject.h"

namespace {

const QString kNamedValuesUnit = QStringLiteral("QZNamedValues");

} // namespace

TQZNamedValues::TQZNamedValues(const QStringList& ANames, const QList<TQZNamedValueArg>& AValues)
{
    AddValues(ANames, AValues);
}

TQZNamedValue* TQZNamedValues::FindValue(const QString& AName) const
{
    // Key lower-cases the name, so "UserID" and "userid" reach the same entry.
    const auto found = FCache.find(Key(AName));
    // The pointer stays owned by the map and remains valid until its entry is erased by Delete,
    // ClearValues or destruction of the bag.
    return found == FCache.end() ? nullptr : found->second.get();
}

TQZNamedValue& TQZNamedValues::GetValue(const QString& AName) const
{
    TQZNamedValue* value = FindValue(AName);
    if (!value)
        throw EQZException(QStringLiteral("The named value \"%1\" does not exist!").arg(AName));
    return *value;
}

bool TQZNamedValues::GetIsNull(const QString& AName) const
{
    const TQZNamedValue* value = FindValue(AName);
    // A missing name counts as null here, so this cannot tell a missing entry from a stored null;
    // ValueExists makes that distinction.
    return !value || value->IsNull();
}

std::vector<TQZNamedValue*> TQZNamedValues::Values() const
{
    std::vector<TQZNamedValue*> values;
    // Reserving the map's size avoids regrowth because every entry yields exactly one pointer.
    values.reserve(FCache.size());
    // Entries come out in lower-case key order: names "b" and "A" give the "A" entry first,
    // because key "a" sorts before "b".
    for (const auto& [key, value] : FCache)
        values.push_back(value.get());
    return values;
}

QString TQZNamedValues::GetNames(const QString& ASeparator) const
{
    QStringList names;
    for (const auto& [key, value] : FCache)
        names.append(value->Name());
    // An empty bag gives an empty string.
    return names.join(ASeparator);
}

qint64 TQZNamedValues::GetValueAsIdentifier(const QString& AName) const
{
    // Each strict getter shares the same shape: GetValue raises for a missing name, and any
    // conversion behaviour comes from the TQZNamedValue accessor.
    return GetValue(AName).AsIdentifier();
}

qint32 TQZNamedValues::GetValueAsInteger(const QString& AName) const
{
    return GetValue(AName).AsInteger();
}

bool TQZNamedValues::GetValueAsBoolean(const QString& AName) const
{
    return GetValue(AName).AsBoolean();
}

double TQZNamedValues::GetValueAsDateTime(const QString& AName) const
{
    return GetValue(AName).AsDateTime();
}

double TQZNamedValues::GetValueAsDouble(const QString& AName) const
{
    return GetValue(AName).AsDouble();
}

QObject* TQZNamedValues::GetValueAsObject(const QString& AName) const
{
    return GetValue(AName).AsObject();
}

const QMetaObject* TQZNamedValues::GetValueAsClass(const QString& AName) const
{
    return GetValue(AName).AsClass();
}

void* TQZNamedValues::GetValueAsPointer(const QString& AName) const
{
    return GetValue(AName).AsPointer();
}

QString TQZNamedValues::GetValueAsString(const QString& AName) const
{
    return GetValue(AName).AsString();
}

TJSONCurrency TQZNamedValues::GetValueAsCurrency(const QString& AName) const
{
    return GetValue(AName).AsCurrency();
}

delphi::Variant TQZNamedValues::GetValueAsVariant(const QString& AName) const
{
    return GetValue(AName).AsVariant();
}

QByteArray TQZNamedValues::GetValueAsBytes(const QString& AName) const
{
    // This goes through GetAsBytes and so FindValue, never GetValue, which is why no exception can
    // come from a missing name here.
    return GetAsBytes(AName);
}

qint64 TQZNamedValues::GetAsIdentifier(const QString& AName) const
{
    // These GetAs forms fix the default to the type's zero value, such as 0, false, nullptr or an
    // empty string.
    return GetValueAsIdentifier(AName, 0);
}

qint32 TQZNamedValues::GetAsInteger(const QString& AName) const
{
    return GetValueAsInteger(AName, 0);
}

bool TQZNamedValues::GetAsBoolean(const QString& AName) const
{
    return GetValueAsBoolean(AName, false);
}

double TQZNamedValues::GetAsDateTime(const QString& AName) const
{
    return GetValueAsDateTime(AName, 0);
}

double TQZNamedValues::GetAsDouble(const QString& AName) const
{
    return GetValueAsDouble(AName, 0);
}

QObject* TQZNamedValues::GetAsObject(const QString& AName) const
{
    return GetValueAsObject(AName, nullptr);
}

const QMetaObject* TQZNamedValues::GetAsClass(const QString& AName) const
{
    return GetValueAsClass(AName, &QObject::staticMetaObject);
}

void* TQZNamedValues::GetAsPointer(const QString& AName) const
{
    return GetValueAsPointer(AName, nullptr);
}

QString TQZNamedValues::GetAsString(const QString& AName) const
{
    return GetValueAsString(AName, QString());
}

TJSONCurrency TQZNamedValues::GetAsCurrency(const QString& AName) const
{
    return GetValueAsCurrency(AName, TJSONCurrency());
}

delphi::Variant TQZNamedValues::GetAsVariant(const QString& AName) const
{
    // A missing name gives a null variant, matching what GetIsNull reports for a missing name.
    return GetValueAsVariant(AName, delphi::Variant::Null());
}

QByteArray TQZNamedValues::GetAsBytes(const QString& AName) const
{
    return GetValueAsBytes(AName, QByteArray());
}

qint64 TQZNamedValues::GetValueAsIdentifier(const QString& AName, qint64 ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    // The default applies only when the name is missing; a stored null entry is still passed
    // through AsIdentifier, so it never yields ADefault.
    return value ? value->AsIdentifier() : ADefault;
}

qint32 TQZNamedValues::GetValueAsInteger(const QString& AName, qint32 ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsInteger() : ADefault;
}

bool TQZNamedValues::GetValueAsBoolean(const QString& AName, bool ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsBoolean() : ADefault;
}

double TQZNamedValues::GetValueAsDateTime(const QString& AName, double ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsDateTime() : ADefault;
}

double TQZNamedValues::GetValueAsDouble(const QString& AName, double ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsDouble() : ADefault;
}

QObject* TQZNamedValues::GetValueAsObject(const QString& AName, QObject* ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsObject() : ADefault;
}

const QMetaObject* TQZNamedValues::GetValueAsClass(const QString& AName, const QMetaObject* ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsClass() : ADefault;
}

void* TQZNamedValues::GetValueAsPointer(const QString& AName, void* ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsPointer() : ADefault;
}

QString TQZNamedValues::GetValueAsString(const QString& AName, const QString& ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsString() : ADefault;
}

TJSONCurrency TQZNamedValues::GetValueAsCurrency(const QString& AName, TJSONCurrency ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsCurrency() : ADefault;
}

delphi::Variant TQZNamedValues::GetValueAsVariant(const QString& AName, const delphi::Variant& ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsVariant() : ADefault;
}

QByteArray TQZNamedValues::GetValueAsBytes(const QString& AName, const QByteArray& ADefault) const
{
    const TQZNamedValue* value = FindValue(AName);
    return value ? value->AsBytes() : ADefault;
}

void TQZNamedValues::SetValueAsInteger(const QString& AName, qint32 Value)
{
    // Integer, Boolean and string values are stored through the variant path.
    SetValueAsVariant(AName, Value);
}

void TQZNamedValues::SetValueAsBoolean(const QString& AName, bool Value)
{
    SetValueAsVariant(AName, Value);
}

void TQZNamedValues::SetValueAsDateTime(const QString& AName, double Value)
{
    // FromDate tags the double as a date, so the entry holds a date variant rather than a plain
    // floating-point one.
    SetValueAsVariant(AName, delphi::Variant::FromDate(Value));
}

void TQZNamedValues::SetValueAsObject(const QString& AName, QObject* Value)
{
    // Object, class and pointer setters create a missing entry as null first and then fill the
    // typed slot.
    Entry(AName, delphi::Variant::Null()).SetAsObject(Value);
}

void TQZNamedValues::SetValueAsClass(const QString& AName, const QMetaObject* Value)
{
    Entry(AName, delphi::Variant::Null()).SetAsClass(Value);
}

void TQZNamedValues::SetValueAsPointer(const QString& AName, void* Value)
{
    Entry(AName, delphi::Variant::Null()).SetAsPointer(Value);
}

void TQZNamedValues::SetValueAsString(const QString& AName, const QString& Value)
{
    SetValueAsVariant(AName, Value);
}

void TQZNamedValues::SetValueAsCurrency(const QString& AName, TJSONCurrency Value)
{
    // The currency is stored through its Scaled integer units.
    SetValueAsVariant(AName, delphi::Variant::FromCurrencyUnits(Value.Scaled));
}

void TQZNamedValues::SetValueAsVariant(const QString& AName, const delphi::Variant& Value)
{
    // A new entry is constructed with Value and then SetAsVariant applies it again; an existing
    // entry only takes the second step, so its name keeps its first spelling.
    Entry(AName, Value).SetAsVariant(Value);
}

void TQZNamedValues::SetValueAsBytes(const QString& AName, const QByteArray& Value)
{
    // Unlike the other setters, a new bytes entry starts from a default-constructed variant rather
    // than Variant::Null().
    Entry(AName, delphi::Variant()).SetAsBytes(Value);
}

void TQZNamedValues::AddInterface(const QString& AName, std::shared_ptr<IQZInterface> AValue)
{
    // Despite the Add name, an existing entry is not skipped: its interface is replaced.
    Entry(AName, delphi::Variant::Null()).SetInterface(std::move(AValue));
}

void TQZNamedValues::AddValue(std::unique_ptr<TQZNamedValue>& AValue, bool DoClone)
{
    // A null pointer or a name already present changes nothing, so the existing entry wins and
    // duplicates are dropped silently.
    if (!AValue || ValueExists(AValue->Name()))
        return;
    const QString key = Key(AValue->Name());
    if (!DoClone) {
        // Ownership moves into the map, leaving the caller's unique_ptr null.
        FCache[key] = std::move(AValue);
        return;
    }
    // The clone keeps the original name and copies its value through ApplyValueFrom, so the
    // caller's object is untouched.
    auto clone = std::make_unique<TQZNamedValue>(AValue->Name());
    clone->ApplyValueFrom(*AValue);
    FCache[key] = std::move(clone);
}

void TQZNamedValues::AddValues(const QStringList& ANames, const QList<TQZNamedValueArg>& AValues)
{
    // Fewer values than names would read past the end of the list.
    QZAssert(ANames.size() == AValues.size(), kNamedValuesUnit,
             QStringLiteral(
                 "TtlDispatchBase.Create: The count of parameter names mismatches the count of values."));
    // Pairs are stored in list order, so a repeated name overwrites the earlier value through the
    // setters, and a QChar argument stores nothing.
    for (qsizetype i = 0; i < ANames.size(); ++i)
        StoreArg(ANames[i], AValues[i]);
}

void TQZNamedValues::Delete(const QString& AName)
{
    // Erasing a missing name does nothing. Any pointer earlier returned for this name dangles
    // afterwards.
    FCache.erase(Key(AName));
}

IJSONObject TQZNamedValues::toJSON() const
{
    IJSONObject result = NewJSONObject();
    // Each entry is written as its string form under its original name; no typed JSON values are
    // produced.
    for (const auto& [key, value] : FCache)
        result->PutS(value->Name(), value->AsString());
    return result;
}

TQZNamedValue& TQZNamedValues::Entry(const QString& AName, const delphi::Variant& ANewValue)
{
    // operator[] inserts an empty slot on a miss, which is filled right away. ANewValue is used
    // only for that creation.
    std::unique_ptr<TQZNamedValue>& entry = FCache[Key(AName)];
    if (!entry)
        entry = std::make_unique<TQZNamedValue>(AName, ANewValue);
    return *entry;
}

void TQZNamedValues::StoreArg(const QString& AName, const TQZNamedValueArg& AValue)
{
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // A char becomes a one-byte QByteArray variant, so 'x' is stored as the byte array
            // "x".
            if constexpr (std::is_same_v<T, char>)
                Add(AName, delphi::Variant(QByteArray(1, value)));
            else if constexpr (std::is_same_v<T, TJSONCurrency>)
                SetValueAsCurrency(AName, value);
            else if constexpr (std::is_same_v<T, TQZNamedValueArg::OleString>)
                Add(AName, delphi::Variant::FromOleStr(value.Text));
            else if constexpr (std::is_same_v<T, void*>)
                SetValueAsPointer(AName, value);
            else if constexpr (std::is_same_v<T, QObject*>)
                SetValueAsObject(AName, value);
            else if constexpr (std::is_same_v<T, const QMetaObject*>)
                SetValueAsClass(AName, value);
            else if constexpr (std::is_same_v<T, std::shared_ptr<IQZInterface>>)
                AddInterface(AName, value);
            else if constexpr (std::is_same_v<T, QChar>)
                return; // a single wide character is skipped, as the system does
            else
                Add(AName, delphi::Variant(value));
        },
        AValue.Data());
}
