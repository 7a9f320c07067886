/*
 * Keeps the members of an object value in a vector in insertion order. Once the table holds more
 * than 16 members, it also keeps a QHash from each name to its vector index. IndexOf scans the
 * vector up to that size and asks the hash above it. AppendEntry builds the hash when the 17th
 * member arrives and after that adds each new index, while Remove rebuilds the hash because
 * erasing shifts later indices. The typed Get and Put pairs all go through GetO and PutO,
 * converting through the value's As... accessors or the TJSONObject::Create... factories; a
 * missing member reads as empty, zero or false.
 */
#include "core/json/JSONTableString2.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

namespace {

// Up to this many members a linear scan beats hashing the name.
constexpr int LinearLookupLimit = 16;
// Room a table takes at its first member; it grows geometrically from there.
constexpr size_t InitialPlaces = 8;

} // namespace

TJSONTableString2::TJSONTableString2() = default;

// Dropping a large tree waits on memory for every value; the next one is asked for early.
TJSONTableString2::~TJSONTableString2()
{
    for (size_t i = 0; i < FData.size(); ++i) {
        if (i + 1 < FData.size())
            PrefetchJSONValue(FData[i + 1].Value);
        FData[i].Value.reset();
    }
}

int TJSONTableString2::IndexOf(const QString& k) const
{
    // With exactly 16 members the scan is still used, and the hash stays empty until the 17th
    // member is added.
    if (FData.size() <= size_t(LinearLookupLimit)) {
        // Parsed names mostly share their text, which settles the comparison at once.
        for (size_t i = 0; i < FData.size(); ++i) {
            const QString& name = FData[i].Name;
            // Comparing sizes first rejects most mismatches cheaply, and a shared data pointer
            // proves equality without comparing the characters.
            if (name.size() == k.size() && (name.constData() == k.constData() || name == k))
                return int(i);
        }
        return -1;
    }
    return FIndex.value(k, -1);
}

void TJSONTableString2::Rehash()
{
    FIndex.clear();
    // Below the limit the hash is left empty, so after a Remove that brings the count down to 16
    // the linear scan and the hash stay consistent.
    if (FData.size() <= size_t(LinearLookupLimit))
        return;
    FIndex.reserve(qsizetype(FData.size()));
    for (size_t i = 0; i < FData.size(); ++i)
        FIndex.insert(FData[i].Name, int(i));
}

void TJSONTableString2::AppendEntry(TJSONEntry&& entry)
{
    FData.push_back(std::move(entry));
    // The 17th append builds the hash for all 17 entries at once; from the 18th on, only the new
    // index is inserted.
    if (FData.size() == size_t(LinearLookupLimit) + 1)
        Rehash();
    else if (FData.size() > size_t(LinearLookupLimit))
        FIndex.insert(FData.back().Name, int(FData.size()) - 1);
}

void TJSONTableString2::PutO(const QString& k, IJSONObject&& Value)
{
    const int index = IndexOf(k);
    // A name that is already present keeps its position and only has its value replaced.
    if (index >= 0) {
        FData[size_t(index)].Value = std::move(Value);
        return;
    }
    if (FData.empty())
        FData.reserve(InitialPlaces);
    AppendEntry(TJSONEntry{k, std::move(Value)});
}

void TJSONTableString2::Adopt(std::vector<TJSONEntry>& entries, size_t first)
{
    const auto from = entries.begin() + std::ptrdiff_t(first);
    // This reserves for the worst case; names that repeat replace a value in place and leave the
    // extra room unused.
    FData.reserve(FData.size() + size_t(entries.end() - from));
    for (auto entry = from; entry != entries.end(); ++entry) {
        // The lookup also covers entries adopted earlier in this loop, so a name repeated inside
        // the source replaces rather than appends.
        const int index = IndexOf(entry->Name);
        if (index >= 0)
            FData[size_t(index)].Value = std::move(entry->Value);
        else
            AppendEntry(std::move(*entry));
    }
    // The moved-from entries are erased only after the loop, so the iterators stay valid while it
    // runs.
    entries.erase(from, entries.end());
}

IJSONObject TJSONTableString2::GetO(const QString& k) const
{
    const int index = IndexOf(k);
    return index >= 0 ? FData[size_t(index)].Value : IJSONObject();
}

IJSONObject TJSONTableString2::GetN(const QString& k) const
{
    IJSONObject value = GetO(k);
    // Unlike GetO, a missing member or one stored empty comes back as a null-kind value, never an
    // empty pointer.
    return value ? value : TJSONObject::Create(stNull);
}

void TJSONTableString2::PutN(const QString& k, const IJSONObject& Value)
{
    PutO(k, Value ? Value : TJSONObject::Create(stNull));
}

QString TJSONTableString2::GetS(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsString() : QString();
}

void TJSONTableString2::PutS(const QString& k, const QString& Value)
{
    PutO(k, TJSONObject::CreateS(Value));
}

qint64 TJSONTableString2::GetI(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsInteger() : 0;
}

void TJSONTableString2::PutI(const QString& k, qint64 Value)
{
    PutO(k, TJSONObject::CreateI(Value));
}

double TJSONTableString2::GetD(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsDouble() : 0;
}

void TJSONTableString2::PutD(const QString& k, double Value)
{
    PutO(k, TJSONObject::CreateD(Value));
}

double TJSONTableString2::GetDT(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsDateTime() : 0;
}

void TJSONTableString2::PutDT(const QString& k, double Value)
{
    PutO(k, TJSONObject::CreateDT(Value));
}

TJSONCurrency TJSONTableString2::GetC(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsCurrency() : TJSONCurrency();
}

void TJSONTableString2::PutC(const QString& k, TJSONCurrency Value)
{
    PutO(k, TJSONObject::CreateC(Value));
}

bool TJSONTableString2::GetB(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value && value->AsBoolean();
}

void TJSONTableString2::PutB(const QString& k, bool Value)
{
    PutO(k, TJSONObject::CreateB(Value));
}

TJSONMethod TJSONTableString2::GetM(const QString& k) const
{
    const IJSONObject value = GetO(k);
    return value ? value->AsMethod() : TJSONMethod();
}

void TJSONTableString2::PutM(const QString& k, TJSONMethod Value)
{
    PutO(k, TJSONObject::CreateM(std::move(Value)));
}

// Unlike GetO, this tells a missing member apart from one stored with an empty value.
bool TJSONTableString2::Find(const QString& k, IJSONObject& value) const
{
    const int index = IndexOf(k);
    if (index < 0)
        return false;
    value = FData[size_t(index)].Value;
    return true;
}

IJSONObject TJSONTableString2::GetValues() const
{
    IJSONObject result = TJSONObject::Create(stArray);
    for (const TJSONEntry& entry : FData)
        result->AsArray()->Add(entry.Value);
    return result;
}

IJSONObject TJSONTableString2::GetNames() const
{
    IJSONObject result = TJSONObject::Create(stArray);
    for (const TJSONEntry& entry : FData)
        result->AsArray()->Add(entry.Name);
    return result;
}

IJSONObject TJSONTableString2::Remove(const QString& k)
{
    const int index = IndexOf(k);
    if (index < 0)
        return {};
    IJSONObject removed = std::move(FData[size_t(index)].Value);
    // Erasing shifts every later entry down by one; removing index 3 of 20, for example, makes the
    // old index 4 become 3, so the hash has to be rebuilt.
    FData.erase(FData.begin() + index);
    Rehash();
    return removed;
}

void TJSONTableString2::Clear()
{
    // Members released here may hold this table's value; take them out first.
    TJSONEntries released;
    // After the swap, FData and FIndex are already empty when the local vector destroys the old
    // members at return.
    released.swap(FData);
    FIndex.clear();
}
