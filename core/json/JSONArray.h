#pragma once

#include "core/delphi/SmallBlockPool.h"
#include "core/json/JSONTypes.h"

#include "core/delphi/Variant.h"

#include <vector>

// The item list of an array value. Slots may be empty; storing past the end
// leaves the slots in between empty.
class TJSONArray
{
public:
    TJSONArray();
    ~TJSONArray();
    TJSONArray(const TJSONArray&) = default;
    TJSONArray(TJSONArray&&) = default;
    TJSONArray& operator=(const TJSONArray&) = default;
    TJSONArray& operator=(TJSONArray&&) = default;

    int Length() const { return int(FItems.size()); }

    int Add(const IJSONObject& Data);
    int Add(qint64 Data);
    int Add(int Data) { return Add(qint64(Data)); }
    int Add(const QString& Data);
    int Add(const char* Data) { return Add(QString::fromUtf8(Data)); }
    int Add(bool Data);
    int Add(double Data);
    int AddC(TJSONCurrency Data);
    void Insert(int index, const IJSONObject& value);
    IJSONObject Delete(int index);
    void Clear(bool all = false);
    void Pack(bool all = false);

    IJSONObject GetO(int index) const;
    void PutO(int index, const IJSONObject& Value);
    IJSONObject GetN(int index) const;
    void PutN(int index, const IJSONObject& Value);
    bool GetB(int index) const;
    void PutB(int index, bool Value);
    qint64 GetI(int index) const;
    void PutI(int index, qint64 Value);
    double GetD(int index) const;
    void PutD(int index, double Value);
    double GetDT(int index) const;
    void PutDT(int index, double Value);
    TJSONCurrency GetC(int index) const;
    void PutC(int index, TJSONCurrency Value);
    QString GetS(int index) const;
    void PutS(int index, const QString& Value);
    TJSONMethod GetM(int index) const;
    void PutM(int index, TJSONMethod Value);
    delphi::Variant GetV(int index) const;
    void PutV(int index, const delphi::Variant& Value);

    // Direct access for the parser, writer and enumerator; index must be in range.
    const IJSONObject& At(int index) const { return FItems[size_t(index)]; }
    // Appends without the slot bookkeeping of PutO.
    void Append(IJSONObject value) { FItems.push_back(std::move(value)); }
    // Moves the source's items from first on in at the end and cuts the source there.
    void Adopt(std::vector<IJSONObject>& items, size_t first = 0);

private:
    std::vector<IJSONObject, delphi::TSmallBlockAllocator<IJSONObject>> FItems;
};
