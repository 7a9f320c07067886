#pragma once

#include "core/QZComponentStream.h"

#include <QByteArrayList>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

// Component records: objects describe their published properties in a table (name, kind,
// stream default, order, getter and setter); the same table drives the writer, the reader
// and HasProperty.

enum class TStreamPropertyKind
{
    Integer,
    Enumeration,
    Set,
    Boolean,
    Color,
    Charset,
    AnsiString, // 8-bit Windows-1252 text, QByteArray values
    WideString,
    Double,
    Binary, // a defined property, always written
    Object, // a sub-object whose properties follow under its path
    AnsiLines,
    WideLines,
    WideLinesUTF8, // read only: lines stored as UTF-8
    WideLinesUTF7, // read only: lines stored as UTF-7
    ReadOnly       // published, never stored
};

// Integers, enumeration ordinals, set bits and colours are qint64; Booleans bool; 8-bit
// strings and binaries QByteArray; wide strings QString; 8-bit lines QByteArrayList.
using TPropertyValue = std::variant<qint64, bool, double, QString, QByteArray, QStringList, QByteArrayList>;

class TStreamObject;

struct TStreamProperty
{
    QByteArray Name;
    TStreamPropertyKind Kind;
    // Left out of the record when the value equals it (Booleans as 0 and 1).
    std::optional<qint64> Default;
    // The identifiers of an enumeration's ordinals or of a set's bits.
    QByteArrayList Names;
    std::function<TPropertyValue(const TStreamObject&)> Get;
    std::function<void(TStreamObject&, const TPropertyValue&)> Set;
    std::function<TStreamObject*(const TStreamObject&)> Object;
    // False for the defined properties that only the stream knows ("DIB", "Strings" ...).
    bool Published = true;
    // False for forms that are read but never written.
    bool Stored = true;
};

using TStreamProperties = QList<TStreamProperty>;

class TStreamObject
{
public:
    TStreamObject() = default;
    TStreamObject(const TStreamObject&) = delete;
    TStreamObject& operator=(const TStreamObject&) = delete;
    virtual ~TStreamObject() = default;

    // In stream order, the base class's first.
    virtual const TStreamProperties& StreamProperties() const = 0;
};

// A published property of that name, letter case ignored.
bool HasStreamProperty(const TStreamObject& AObject, const QByteArray& AName);

// An object that a record stands for: a class name, a component name and the loading state
// in which setters only store values.
class TStreamComponent : public TStreamObject
{
public:
    virtual QByteArray StreamClassName() const = 0;

    QString Name;
    bool IsLoading() const { return FLoading; }

protected:
    // Runs after a record was read, still in the loading state.
    virtual void Loaded() {}

private:
    friend class TComponentRecordReader;
    bool FLoading = false;
};

using TStreamComponentFactory = std::function<std::unique_ptr<TStreamComponent>()>;
// Class names compare without case.
void RegisterStreamClass(const QByteArray& AClassName, TStreamComponentFactory AFactory);
// Null when no class is registered under the name.
std::unique_ptr<TStreamComponent> CreateStreamComponent(const QByteArray& AClassName);

void WriteStreamProperties(TValueWriter& AWriter, const TStreamObject& AObject,
                           const QByteArray& APathPrefix = {});
// Signature, class name, component name, the properties and the two end bytes.
void WriteComponentRecord(delphi::TStream& AStream, const TStreamComponent& AComponent);

// Reads records. The strict reader raises on an unknown property; the lenient one skips
// unknown and unreadable properties, but still raises on data that end too early.
class TComponentRecordReader
{
public:
    TComponentRecordReader(delphi::TStream& AStream, bool ALenient) : FReader(AStream), FLenient(ALenient) {}

    // The class name is read and ignored.
    void ReadRecordInto(TStreamComponent& AComponent);
    // The instance of the class the record names; raises for a class not registered.
    std::unique_ptr<TStreamComponent> ReadRecord();

private:
    void ReadRecordBody(TStreamComponent& AComponent);
    void ReadProperty(TStreamObject& ARoot, const QByteArray& APath);
    void ReadPropertyValue(TStreamObject& AObject, const TStreamProperty& AProperty);

    TValueReader FReader;
    bool FLenient;
};

// The lenient reader of hotspot and object records.
class TPIReader : public TComponentRecordReader
{
public:
    explicit TPIReader(delphi::TStream& AStream) : TComponentRecordReader(AStream, true) {}
};

// Table helpers for the common shapes of getters and setters.
template <class C, class V>
TStreamProperty StreamProperty(const char* AName, TStreamPropertyKind AKind, std::function<V(const C&)> AGet,
                               std::function<void(C&, V)> ASet, std::optional<qint64> ADefault = std::nullopt,
                               QByteArrayList ANames = {})
{
    TStreamProperty property;
    property.Name = AName;
    property.Kind = AKind;
    property.Default = ADefault;
    property.Names = std::move(ANames);
    property.Get = [AGet](const TStreamObject& AObject) -> TPropertyValue {
        if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
            if constexpr (std::is_same_v<V, bool>)
                return AGet(static_cast<const C&>(AObject));
            else
                return qint64(AGet(static_cast<const C&>(AObject)));
        } else {
            return AGet(static_cast<const C&>(AObject));
        }
    };
    property.Set = [ASet](TStreamObject& AObject, const TPropertyValue& AValue) {
        if constexpr (std::is_same_v<V, bool>)
            ASet(static_cast<C&>(AObject), std::get<bool>(AValue));
        else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
            ASet(static_cast<C&>(AObject), static_cast<V>(std::get<qint64>(AValue)));
        else
            ASet(static_cast<C&>(AObject), std::get<V>(AValue));
    };
    return property;
}

template <class C>
TStreamProperty StreamObjectProperty(const char* AName, std::function<TStreamObject*(const C&)> AObject)
{
    TStreamProperty property;
    property.Name = AName;
    property.Kind = TStreamPropertyKind::Object;
    property.Object = [AObject](const TStreamObject& AOwner) {
        return AObject(static_cast<const C&>(AOwner));
    };
    return property;
}

TStreamProperty StreamReadOnlyProperty(const char* AName);
