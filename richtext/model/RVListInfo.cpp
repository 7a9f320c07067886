/*
 * Compares list styles by levels, and by name only when CompareStyleNames() is true.
 */
#include "richtext/model/RVListInfo.h"

#include "richtext/model/RVStyle.h"

namespace rv {

bool TRVListInfo::IsEqual(const TRVListInfo& Value) const
{
    if (CompareStyleNames() && StyleName != Value.StyleName)
        return false;
    return Levels == Value.Levels;
}

} // namespace rv
