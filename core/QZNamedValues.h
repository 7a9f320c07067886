/*
 * Declares TQZNamedValueArg, a variant wrapper that carries one argument of a fixed set of kinds
 * to AddValues, and TQZNamedValues, a bag of TQZNamedValue entries each owned through a unique_ptr
 * in a map keyed by the lower-cased name. A bag is built directly, from parallel name and value
 * lists, or through Create for shared ownership. It is filled with the setters, the Add family or
 * AddValues, and read with strict, defaulted or explicit-default getters. Copying is disabled
 * because the entries are uniquely owned.
 */
#pragma once

#include "core/QZNamedValue.h"

#include <QList>
#include <QStringList>
#include <map>
#include <variant>
#include <vector>

// One tagged value for AddValues: the kind decides how it is stored.
class TQZNamedValueArg
{
public:
    // This separate wrapper keeps OLE text apart from QString inside the variant, so StoreArg can
    // route it through FromOleStr.
    struct OleString
    {
        QString Text;
    };
    using TData = std::variant<qint32, bool, char, double, QByteArray, TJSONCurrency, qint64, QString,
                               OleString, delphi::Variant, void*, QObject*, const QMetaObject*,
                               std::shared_ptr<IQZInterface>, QChar>;

    // The constructors are implicit so that a brace list such as {1, true, QString("x")} converts
    // element by element; a plain int literal picks the qint32 kind, and a qint64 needs an
    // explicit qint64 value.
    TQZNamedValueArg(qint32 value) : FData(value) {}
    TQZNamedValueArg(bool value) : FData(value) {}
    // One 8-bit character.
    TQZNamedValueArg(char value) : FData(value) {}
    TQZNamedValueArg(double value) : FData(value) {}
    // 8-bit text.
    TQZNamedValueArg(const QByteArray& value) : FData(value) {}
    TQZNamedValueArg(TJSONCurrency value) : FData(value) {}
    TQZNamedValueArg(qint64 value) : FData(value) {}
    TQZNamedValueArg(const QString& value) : FData(value) {}
    TQZNamedValueArg(OleString value) : FData(std::move(value)) {}
    TQZNamedValueArg(const delphi::Variant& value) : FData(value) {}
    TQZNamedValueArg(void* value) : FData(value) {}
    TQZNamedValueArg(QObject* value) : FData(value) {}
    TQZNamedValueArg(const QMetaObject* value) : FData(value) {}
    TQZNamedValueArg(std::shared_ptr<IQZInterface> value) : FData(std::move(value)) {}
    // Accepted so that such calls compile, but StoreArg stores nothing for this kind.
    TQZNamedValueArg(QChar value) : FData(value) {}
    // Text literals would otherwise turn into Booleans.
    TQZNamedValueArg(const char*) = delete;

    // StoreArg visits this variant to choose the setter.
    const TData& Data() const { return FData; }

private:
    TData FData;
};

class TQZNamedValues;
using IQZNamedValues = std::shared_ptr<TQZNamedValues>;

// A bag of named, typed values. Names ignore letter case; entries have no order.
class TQZNamedValues
{
public:
    TQZNamedValues() = default;
    TQZNamedValues(const QStringList& ANames, const QList<TQZNamedValueArg>& AValues);
    // Copying is deleted because FCache owns its entries through unique_ptr, and pointers handed
    // out by FindValue point into them.
    TQZNamedValues(const TQZNamedValues&) = delete;
    TQZNamedValues& operator=(const TQZNamedValues&) = delete;

    // Gives shared ownership under the IQZNamedValues alias.
    static IQZNamedValues Create() { return std::make_shared<TQZNamedValues>(); }

    // Answers nullptr for a missing name; the name compares without regard to case.
    TQZNamedValue* FindValue(const QString& AName) const;
    // Raises "The named value "%s" does not exist!" for a missing name.
    TQZNamedValue& GetValue(const QString& AName) const;
    bool ValueExists(const QString& AName) const { return FindValue(AName) != nullptr; }
    bool GetIsNull(const QString& AName) const;
    std::vector<TQZNamedValue*> Values() const;
    // Narrows the map's size to int.
    int Count() const { return int(FCache.size()); }
    QString GetNames(const QString& ASeparator) const;

    // Strict getters: each raises through GetValue when the name is missing.
    qint64 GetValueAsIdentifier(const QString& AName) const;
    qint32 GetValueAsInteger(const QString& AName) const;
    bool GetValueAsBoolean(const QString& AName) const;
    double GetValueAsDateTime(const QString& AName) const;
    double GetValueAsDouble(const QString& AName) const;
    QObject* GetValueAsObject(const QString& AName) const;
    const QMetaObject* GetValueAsClass(const QString& AName) const;
    void* GetValueAsPointer(const QString& AName) const;
    QString GetValueAsString(const QString& AName) const;
    TJSONCurrency GetValueAsCurrency(const QString& AName) const;
    delphi::Variant GetValueAsVariant(const QString& AName) const;
    // The one strict getter that answers a missing name with an empty array.
    QByteArray GetValueAsBytes(const QString& AName) const;

    // Defaulted getters: a missing name gives the type's zero value.
    qint64 GetAsIdentifier(const QString& AName) const;
    qint32 GetAsInteger(const QString& AName) const;
    bool GetAsBoolean(const QString& AName) const;
    double GetAsDateTime(const QString& AName) const;
    double GetAsDouble(const QString& AName) const;
    QObject* GetAsObject(const QString& AName) const;
    // A missing name gives the root class, not none.
    const QMetaObject* GetAsClass(const QString& AName) const;
    void* GetAsPointer(const QString& AName) const;
    QString GetAsString(const QString& AName) const;
    TJSONCurrency GetAsCurrency(const QString& AName) const;
    delphi::Variant GetAsVariant(const QString& AName) const;
    QByteArray GetAsBytes(const QString& AName) const;

    // The explicit default is used only for a missing name, never for a stored null.
    qint64 GetValueAsIdentifier(const QString& AName, qint64 ADefault) const;
    qint32 GetValueAsInteger(const QString& AName, qint32 ADefault) const;
    bool GetValueAsBoolean(const QString& AName, bool ADefault) const;
    double GetValueAsDateTime(const QString& AName, double ADefault) const;
    double GetValueAsDouble(const QString& AName, double ADefault) const;
    QObject* GetValueAsObject(const QString& AName, QObject* ADefault) const;
    const QMetaObject* GetValueAsClass(const QString& AName, const QMetaObject* ADefault) const;
    void* GetValueAsPointer(const QString& AName, void* ADefault) const;
    QString GetValueAsString(const QString& AName, const QString& ADefault) const;
    TJSONCurrency GetValueAsCurrency(const QString& AName, TJSONCurrency ADefault) const;
    delphi::Variant GetValueAsVariant(const QString& AName, const delphi::Variant& ADefault) const;
    QByteArray GetValueAsBytes(const QString& AName, const QByteArray& ADefault) const;

    // Each setter creates the entry when missing and otherwise overwrites its value, keeping the
    // first spelling of the name.
    void SetValueAsInteger(const QString& AName, qint32 Value);
    void SetValueAsBoolean(const QString& AName, bool Value);
    void SetValueAsDateTime(const QString& AName, double Value);
    void SetValueAsObject(const QString& AName, QObject* Value);
    void SetValueAsClass(const QString& AName, const QMetaObject* Value);
    void SetValueAsPointer(const QString& AName, void* Value);
    void SetValueAsString(const QString& AName, const QString& Value);
    void SetValueAsCurrency(const QString& AName, TJSONCurrency Value);
    void SetValueAsVariant(const QString& AName, const delphi::Variant& Value);
    void SetValueAsBytes(const QString& AName, const QByteArray& Value);

    // Add and AddClass replace an existing value rather than skipping it, unlike AddValue.
    void Add(const QString& AName, const delphi::Variant& AValue) { SetValueAsVariant(AName, AValue); }
    void AddClass(const QString& AName, const QMetaObject* AValue) { SetValueAsClass(AName, AValue); }
    void AddInterface(const QString& AName, std::shared_ptr<IQZInterface> AValue);
    // Without DoClone the bag takes AValue over; when the name exists AValue stays with the caller.
    void AddValue(std::unique_ptr<TQZNamedValue>& AValue, bool DoClone);
    // The two lists must have equal sizes; values are matched to names by index.
    void AddValues(const QStringList& ANames, const QList<TQZNamedValueArg>& AValues);

    // The interface slot when it supports I, else the object; raises for a missing name.
    template <class I> I* GetInterface(const QString& AName) const { return GetValue(AName).Supports<I>(); }

    void Delete(const QString& AName);
    void ClearValues() { FCache.clear(); }
    // Clear is simply ClearValues.
    void Clear() { ClearValues(); }

    // Each value is written as its string form.
    IJSONObject toJSON() const;

    QString StringTag;

private:
    // toLower folds the case, so every lookup and insert uses the same lower-cased key.
    static QString Key(const QString& AName) { return AName.toLower(); }
    // Returns the existing entry or one newly created under AName with ANewValue.
    TQZNamedValue& Entry(const QString& AName, const delphi::Variant& ANewValue);
    void StoreArg(const QString& AName, const TQZNamedValueArg& AValue);

    // Owns every entry; sorted by lower-cased key.
    std::map<QString, std::unique_ptr<TQZNamedValue>> FCache;
};
