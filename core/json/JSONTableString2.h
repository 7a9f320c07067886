#pragma once

#include "core/delphi/SmallBlockPool.h"
#include "core/json/JSONTypes.h"

#include "core/delphi/Variant.h"

#include <QHash>
#include <QString>
#include <vector>

// One member of an object value: its name and the value (which may be empty).
class TJSONEntry
{
public:
    QString Name;
    IJSONObject Value;

    const IJSONObject& GetValue() const { return Value; }
};

// The members in their order; the blocks come from the value pool.
using TJSONEntries = std::vector<TJSONEntry, delphi::TSmallBlockAllocator<TJSONEntry>>;

// The member table of an object value: insertion order in a vector, lookup by
// exact (case-sensitive) name through a hash once the table is not tiny.
class TJSONTableString2
{
public:
    TJSONTableString2();
    ~TJSONTableString2();
    TJSONTableString2(const TJSONTableString2&) = default;
    TJSONTableString2(TJSONTableString2&&) = default;
    TJSONTableString2& operator=(const TJSONTableString2&) = default;
    TJSONTableString2& operator=(TJSONTableString2&&) = default;

    int Count() const { return int(FData.size()); }

    IJSONObject GetO(const QString& k) const;
    void PutO(const QString& k, const IJSONObject& Value) { PutO(k, IJSONObject(Value)); }
    void PutO(const QString& k, IJSONObject&& Value);
    IJSONObject GetN(const QString& k) const;
    void PutN(const QString& k, const IJSONObject& Value);
    QString GetS(const QString& k) const;
    void PutS(const QString& k, const QString& Value);
    qint64 GetI(const QString& k) const;
    void PutI(const QString& k, qint64 Value);
    double GetD(const QString& k) const;
    void PutD(const QString& k, double Value);
    double GetDT(const QString& k) const;
    void PutDT(const QString& k, double Value);
    TJSONCurrency GetC(const QString& k) const;
    void PutC(const QString& k, TJSONCurrency Value);
    bool GetB(const QString& k) const;
    void PutB(const QString& k, bool Value);
    TJSONMethod GetM(const QString& k) const;
    void PutM(const QString& k, TJSONMethod Value);
    delphi::Variant GetV(const QString& k) const;
    void PutV(const QString& k, const delphi::Variant& Value);

    bool Find(const QString& k, IJSONObject& value) const;
    bool Exists(const QString& k) const { return IndexOf(k) >= 0; }
    const TJSONEntries& AsValueArray() const { return FData; }
    IJSONObject GetValues() const;
    IJSONObject GetNames() const;

    // Stores the source's entries from first on in their order (a repeated name replaces in
    // place) and cuts the source there.
    void Adopt(std::vector<TJSONEntry>& entries, size_t first = 0);
    // Takes the member out of the order and returns its value; nil when there is none.
    IJSONObject Remove(const QString& k);
    void Clear();

private:
    int IndexOf(const QString& k) const;
    void AppendEntry(TJSONEntry&& entry);
    void Rehash();

    TJSONEntries FData;
    QHash<QString, int> FIndex;
};
