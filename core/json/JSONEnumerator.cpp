/*
 * Steps an index from -1 over the member values of a held object or the items of a held array.
 * MoveNext advances the index and then checks it against the count. GetCurrent reads at that index
 * and gives an empty value before the first MoveNext, for a null object or for any other kind.
 */
#include "core/json/JSONEnumerator.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"

TJSONEnumerator::TJSONEnumerator(IJSONObject obj) : FObj(std::move(obj)) {}

bool TJSONEnumerator::MoveNext()
{
    if (!FObj)
        return false;
    ++FIndex;
    if (FObj->IsObject())
        return FIndex < FObj->AsObject()->Count();
    if (FObj->IsArray())
        return FIndex < FObj->AsArray()->Length();
    return false;
}

IJSONObject TJSONEnumerator::GetCurrent() const
{
    if (!FObj || FIndex < 0)
        return {};
    if (FObj->IsObject() && FIndex < FObj->AsObject()->Count())
        return FObj->AsObject()->AsValueArray()[size_t(FIndex)].Value;
    if (FObj->IsArray())
        return FObj->AsArray()->GetO(FIndex);
    return {};
}
