/*
 * Whole-value operations on JSON trees: clearing, packing, deep cloning, merging, comparing and
 * visiting array items. Clear, Pack and Clone set the value's processing flag for the length of
 * the call through ProcessingGuard and return at once when the flag is already set, which stops
 * the walk when a value is met again while it is being walked. Merge goes down members by name and
 * items by index, merging values of the same kind in place and replacing all others. Compare
 * orders scalars by the widest numeric form both sides share.
 */
#include "core/json/JSONArray.h"
#include "core/json/JSONEnumerator.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"

namespace {

// Sets the recursion guard for one operation and clears it again, also when an exception passes.
class ProcessingGuard
{
public:
    // The flag is raised on construction and dropped by the destructor, so a throw from a nested
    // call still clears it.
    explicit ProcessingGuard(TJSONObject& value) : FValue(value) { FValue.SetProcessing(true); }
    ~ProcessingGuard() { FValue.SetProcessing(false); }
    ProcessingGuard(const ProcessingGuard&) = delete;
    ProcessingGuard& operator=(const ProcessingGuard&) = delete;

private:
    TJSONObject& FValue;
};

bool IsNumeric(TJSONType kind)
{
    return kind == stBoolean || kind == stDouble || kind == stDateTime || kind == stCurrency || kind == stInt;
}

template <class T> TJSONCompareResult Order(T left, T right)
{
    if (left < right)
        return cpLess;
    if (right < left)
        return cpGreat;
    return cpEqu;
}

// Currency amounts scaled by 10000; Boolean and integer values scaled the same way.
__int128 ScaledAmount(const TJSONObject& value)
{
    if (value.IsType(stCurrency))
        return value.AsCurrency().Scaled;
    // Booleans and integers are widened to 128 bits before scaling, so an integer near the 64-bit
    // limit times 10000 does not overflow.
    return __int128(value.AsInteger()) * 10000;
}

IJSONObject CloneOrEmpty(const IJSONObject& value)
{
    return value ? value->Clone() : IJSONObject();
}

} // namespace

void TJSONObject::Clear(bool all)
{
    // A value already being cleared is reached again only through itself; returning stops the
    // endless descent.
    if (FProcessing)
        return;
    ProcessingGuard guard(*this);
    FO = Scalar{};
    if (auto* text = std::get_if<QString>(&FPayload))
        text->clear();
    if (auto* method = std::get_if<TJSONMethod>(&FPayload))
        *method = nullptr;
    if (TJSONTableString2* table = AsObject()) {
        // With all set, each member value is cleared through its own guard before the table drops
        // its entries.
        if (all) {
            for (const TJSONEntry& entry : table->AsValueArray())
                if (entry.Value)
                    entry.Value->Clear(true);
        }
        table->Clear();
    }
    if (TJSONArray* items = AsArray())
        items->Clear(all);
}

void TJSONObject::Pack(bool all)
{
    if (FProcessing || !AsArray())
        return;
    ProcessingGuard guard(*this);
    AsArray()->Pack(all);
}

// A value met again while it is being cloned (a value inside itself) clones as an empty slot.
IJSONObject TJSONObject::Clone() const
{
    // The empty result becomes the empty slot stored where the value contains itself.
    if (FProcessing)
        return {};
    auto& self = const_cast<TJSONObject&>(*this);
    ProcessingGuard guard(self);
    IJSONObject copy = Create(FDataType);
    // Scalars are copied through the union, containers member by member, and texts and methods by
    // copying the payload.
    copy->FO = FO;
    if (const TJSONTableString2* table = AsObject()) {
        for (const TJSONEntry& entry : table->AsValueArray())
            copy->AsObject()->PutO(entry.Name, CloneOrEmpty(entry.Value));
    } else if (const TJSONArray* items = AsArray()) {
        for (int i = 0; i < items->Length(); ++i)
            copy->AsArray()->Append(CloneOrEmpty(items->At(i)));
    } else {
        copy->FPayload = FPayload;
    }
    return copy;
}

void TJSONObject::Merge(const IJSONObject& obj, bool reference)
{
    // A value of another kind, or an empty pointer, leaves this value unchanged.
    if (!obj || obj->FDataType != FDataType)
        return;
    if (TJSONTableString2* table = AsObject()) {
        const TJSONTableString2& theirs = *obj->AsObject();
        for (int i = 0; i < theirs.Count(); ++i) {
            const TJSONEntry entry = theirs.AsValueArray()[size_t(i)];
            const IJSONObject mine = table->GetO(entry.Name);
            // A member of the same kind on both sides is merged into the existing one; nested
            // merges always clone, whatever reference says.
            if (mine && entry.Value && mine->FDataType == entry.Value->FDataType)
                mine->Merge(entry.Value, false);
            else
                table->PutO(entry.Name, reference ? entry.Value : CloneOrEmpty(entry.Value));
        }
        return;
    }
    if (TJSONArray* items = AsArray()) {
        const TJSONArray& theirs = *obj->AsArray();
        for (int i = 0; i < theirs.Length(); ++i) {
            const IJSONObject item = theirs.At(i);
            const IJSONObject mine = items->GetO(i);
            // Items are matched by index, so item i of obj merges into or replaces item i here.
            if (mine && item && mine->FDataType == item->FDataType)
                mine->Merge(item, false);
            else
                items->PutO(i, reference ? item : CloneOrEmpty(item));
        }
        return;
    }
    // For scalars and strings the incoming value replaces this one's scalar and payload.
    FO = obj->FO;
    FPayload = obj->FPayload;
}

void TJSONObject::Merge(const QString& str)
{
    // The parsed tree belongs to no one else, so its values are taken over by reference instead of
    // cloned.
    Merge(ParseJSON(str), true);
}

TJSONCompareResult TJSONObject::Compare(const IJSONObject& obj) const
{
    const TJSONType left = FDataType;
    const TJSONType right = obj ? obj->FDataType : stNull;
    // Only the left side is checked here; an empty or container right side falls through to
    // cpError below.
    if (left == stNull || left == stObject || left == stArray || left == stMethod)
        return cpError;
    if (IsNumeric(left) && IsNumeric(right)) {
        auto integral = [](TJSONType kind) {
            return kind == stBoolean || kind == stInt;
        };
        auto floating = [](TJSONType kind) {
            return kind == stDouble || kind == stDateTime;
        };
        // Example: currency 1.5 (scaled 15000) against integer 1 (scaled 10000) skips both of
        // these tests and gives cpGreat from the scaled comparison.
        if (integral(left) && integral(right))
            return Order(AsInteger(), obj->AsInteger());
        // Any double or date-time side pulls the comparison into double arithmetic.
        if (floating(left) || floating(right))
            return Order(AsDouble(), obj->AsDouble());
        return Order(ScaledAmount(*this), ScaledAmount(*obj));
    }
    const bool comparableText =
        (left == stString || IsNumeric(left)) && (right == stString || IsNumeric(right));
    if ((left == stString || right == stString) && comparableText) {
        // A number against a string compares its JSON text with the string, case-sensitively.
        const int order = AsString().compare(obj->AsString(), Qt::CaseSensitive);
        return order < 0 ? cpLess : order > 0 ? cpGreat : cpEqu;
    }
    return cpError;
}

TJSONCompareResult TJSONObject::Compare(const QString& str) const
{
    return Compare(ParseJSON(str));
}

TJSONEnumerator TJSONObject::GetEnumerator()
{
    return TJSONEnumerator(Self());
}

void TJSONObject::ForEachInArray(const TJSONArrayVisitor& func)
{
    if (!AsArray() || !func)
        return;
    bool goOn = true;
    // Length is read on every turn, so items added or removed by func change how far the loop
    // runs.
    for (int i = 0; i < AsArray()->Length(); ++i) {
        func(AsArray()->GetO(i), goOn);
        if (!goOn)
            return;
    }
}

void TJSONObject::ForEachInArrayChange(const TJSONArrayChangeVisitor& func)
{
    if (!AsArray() || !func)
        return;
    bool goOn = true;
    int index = 0;
    while (index < AsArray()->Length()) {
        IJSONObject item = AsArray()->GetO(index);
        int changeCode = 0;
        func(item, goOn, changeCode);
        // After a deletion index stays put, since the next item has moved into its place.
        if (changeCode == 2)
            AsArray()->Delete(index);
        else
            ++index;
        // The stop flag is checked after any deletion, so an item deleted on the last call is
        // still removed.
        if (!goOn)
            return;
    }
}
