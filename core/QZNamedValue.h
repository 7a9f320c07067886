#pragma once

#include "core/delphi/Variant.h"
#include "core/json/JSONTypes.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class TJSONRttiContext;
class TJSONRttiType;

// The root of the interfaces a named value can hold; queries are dynamic casts.
class IQZInterface
{
public:
    virtual ~IQZInterface() = default;
};

enum TQZNamedValueDataType
{
    nvObject,
    nvClass,
    nvPointer,
    nvInterface,
    nvVariant
};

// A database field-type code: stored and handed back, never interpreted.
using TFieldType = int;
constexpr TFieldType ftUnknown = 0;

// One entry of a named-value bag. The variant and the four reference slots are
// independent: each setter writes only its own slot. The object slot does not
// own its object and reads as none once the object is destroyed.
class TQZNamedValue
{
public:
    explicit TQZNamedValue(const QString& AName, const delphi::Variant& AValue = {});
    virtual ~TQZNamedValue() = default;

    QString Name() const { return FName; }

    delphi::Variant AsVariant() const { return FValue; }
    void SetAsVariant(const delphi::Variant& AValue);
    qint32 AsInteger() const;
    void SetAsInteger(qint32 AValue) { SetAsVariant(AValue); }
    qint64 AsIdentifier() const;
    void SetAsIdentifier(qint64 AValue) { SetAsVariant(AValue); }
    QString AsString() const;
    void SetAsString(const QString& AValue) { SetAsVariant(AValue); }
    double AsDouble() const;
    void SetAsDouble(double AValue) { SetAsVariant(AValue); }
    TJSONCurrency AsCurrency() const;
    void SetAsCurrency(TJSONCurrency AValue)
    {
        SetAsVariant(delphi::Variant::FromCurrencyUnits(AValue.Scaled));
    }
    double AsDateTime() const;
    void SetAsDateTime(double AValue) { SetAsVariant(delphi::Variant::FromDate(AValue)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool AValue) { SetAsVariant(AValue); }
    QByteArray AsBytes() const { return FHasBytes ? FBytes : QByteArray(); }
    void SetAsBytes(const QByteArray& AValue);

    void* AsPointer() const { return FPointer; }
    void SetAsPointer(void* AValue) { FPointer = AValue; }
    QObject* AsObject() const { return FObject.data(); }
    void SetAsObject(QObject* AValue) { FObject = AValue; }
    const QMetaObject* AsClass() const { return FClass; }
    void SetAsClass(const QMetaObject* AValue) { FClass = AValue; }
    std::shared_ptr<IQZInterface> AInterface() const { return FInterface; }
    void SetInterface(std::shared_ptr<IQZInterface> AValue) { FInterface = std::move(AValue); }

    // Only a null variant is null; an empty one is not.
    bool IsNull() const { return FValue.isNull(); }
    void SetIsNull(bool AValue);

    TFieldType FieldType() const { return FFieldType; }
    void SetFieldType(TFieldType AValue) { FFieldType = AValue; }
    qint32 Tag() const { return FTag; }
    void SetTag(qint32 AValue) { FTag = AValue; }

    TQZNamedValueDataType DataType() const;

    // The interface slot when it supports I, else the object when it does; not owned.
    template <class I> I* Supports() const
    {
        if (FInterface)
            return dynamic_cast<I*>(FInterface.get());
        if (QObject* object = AsObject())
            return dynamic_cast<I*>(object);
        return nullptr;
    }

    // Takes the variant and the four reference slots, not the field type or tag.
    void ApplyValueFrom(const TQZNamedValue& AValue);

    IJSONObject ToJson(TJSONRttiContext* AContext = nullptr) const;
    static const TJSONRttiType* JsonType();

private:
    QString FName;
    delphi::Variant FValue;
    // The variant type has no byte-array kind; the bytes travel beside it.
    QByteArray FBytes;
    bool FHasBytes = false;
    void* FPointer = nullptr;
    QPointer<QObject> FObject;
    const QMetaObject* FClass = nullptr;
    std::shared_ptr<IQZInterface> FInterface;
    TFieldType FFieldType = ftUnknown;
    qint32 FTag = 0;
};
