/*
 * Implements an ordered list of JSON value handles in which any slot may be empty. The typed Put
 * methods wrap plain values through the TJSONObject factories and store them with PutO. The typed
 * Get methods read through GetO, which gives an empty handle for an out-of-range index, and return
 * a zero, empty or default value for a missing slot. Indexed writers ignore negative indexes, and
 * writing past the end grows the list with empty slots.
 */
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

#include <iterator>

// The item vector grows geometrically from empty: most lists parsed are short.
TJSONArray::TJSONArray() = default;

// Dropping a large tree waits on memory for every value; the next one is asked for early.
TJSONArray::~TJSONArray()
{
    // Each next item is prefetched before the current one is released, so freeing a large tree
    // overlaps the memory waits.
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i + 1 < FItems.size())
            PrefetchJSONValue(FItems[i + 1]);
        FItems[i].reset();
    }
}

void TJSONArray::Adopt(std::vector<IJSONObject>& items, size_t first)
{
    const auto from = items.begin() + std::ptrdiff_t(first);
    // A single reserve covers the whole tail; the moved-from handles are then erased so the source
    // ends at first. With five items and first 2, three move over and two stay.
    FItems.reserve(FItems.size() + size_t(items.end() - from));
    std::move(from, items.end(), std::back_inserter(FItems));
    items.erase(from, items.end());
}

int TJSONArray::Add(const IJSONObject& Data)
{
    FItems.push_back(Data);
    // Returns the index of the new item, which is always the last.
    return Length() - 1;
}

int TJSONArray::Add(qint64 Data)
{
    return Add(TJSONObject::CreateI(Data));
}

int TJSONArray::Add(const QString& Data)
{
    return Add(TJSONObject::CreateS(Data));
}

int TJSONArray::Add(bool Data)
{
    return Add(TJSONObject::CreateB(Data));
}

int TJSONArray::Add(double Data)
{
    return Add(TJSONObject::CreateD(Data));
}

int TJSONArray::AddC(TJSONCurrency Data)
{
    return Add(TJSONObject::CreateC(Data));
}

void TJSONArray::Insert(int index, const IJSONObject& value)
{
    if (index < 0)
        return;
    // Inserting at or past the end stores through PutO, so on a list of length 2, index 5 leaves
    // slots 2 to 4 empty.
    if (index >= Length()) {
        PutO(index, value);
        return;
    }
    FItems.insert(FItems.begin() + index, value);
}

IJSONObject TJSONArray::Delete(int index)
{
    if (index < 0 || index >= Length())
        return {};
    // The removed handle is returned so the caller can keep the value; an out-of-range index gives
    // an empty handle.
    IJSONObject removed = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    return removed;
}

void TJSONArray::Clear(bool all)
{
    if (all) {
        for (const IJSONObject& item : FItems)
            if (item)
                item->Clear(true);
    }
    FItems.clear();
}

void TJSONArray::Pack(bool all)
{
    // Empty slots are removed first, so the recursive pack below never dereferences an empty
    // handle.
    std::erase(FItems, nullptr);
    if (!all)
        return;
    for (const IJSONObject& item : FItems)
        item->Pack(true);
}

IJSONObject TJSONArray::GetO(int index) const
{
    if (index < 0 || index >= Length())
        return {};
    return FItems[size_t(index)];
}

void TJSONArray::PutO(int index, const IJSONObject& Value)
{
    if (index < 0)
        return;
    if (index >= Length())
        FItems.resize(size_t(index) + 1);
    FItems[size_t(index)] = Value;
}

IJSONObject TJSONArray::GetN(int index) const
{
    IJSONObject value = GetO(index);
    // A missing or empty slot gives a new null value, which is not stored in the list.
    return value ? value : TJSONObject::Create(stNull);
}

void TJSONArray::PutN(int index, const IJSONObject& Value)
{
    // Stores a null value rather than leaving the slot empty.
    PutO(index, Value ? Value : TJSONObject::Create(stNull));
}

bool TJSONArray::GetB(int index) const
{
    const IJSONObject value = GetO(index);
    // Missing and empty slots read as false.
    return value && value->AsBoolean();
}

void TJSONArray::PutB(int index, bool Value)
{
    PutO(index, TJSONObject::CreateB(Value));
}

qint64 TJSONArray::GetI(int index) const
{
    const IJSONObject value = GetO(index);
    return value ? value->AsInteger() : 0;
}

void TJSONArray::PutI(int index, qint64 Value)
{
    PutO(index, TJSONObject::CreateI(Value));
}

double TJSONArray::GetD(int index) const
{
    const IJSONObject value = GetO(index);
    return value ? value->AsDouble() : 0;
}

void TJSONArray::PutD(int index, double Value)
{
    PutO(index, TJSONObject::CreateD(Value));
}

double TJSONArray::GetDT(int index) const
{
    const IJSONObject value = GetO(index);
    return value ? value->AsDateTime() : 0;
}

void TJSONArray::PutDT(int index, double Value)
{
    PutO(index, TJSONObject::CreateDT(Value));
}

TJSONCurrency TJSONArray::GetC(int index) const
{
    const IJSONObject value = GetO(index);
    return value ? value->AsCurrency() : TJSONCurrency();
}

void TJSONArray::PutC(int index, TJSONCurrency Value)
{
    PutO(index, TJSONObject::CreateC(Value));
}

QString TJSONArray::GetS(int index) const
{
    const IJSONObject value = GetO(index);
    return value ? value->AsString() : QString();
}

void TJSONArray::PutS(int index, const QString& Value)
{
    PutO(index, TJSONObject::CreateS(Value));
}

TJSONMethod TJSONArray::GetM(int index) const
{
    const IJSONObject value = GetO(index);
    return value ? value->AsMethod() : TJSONMethod();
}

void TJSONArray::PutM(int index, TJSONMethod Value)
{
    PutO(index, TJSONObject::CreateM(std::move(Value)));
}
