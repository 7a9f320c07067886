/*
 * Saves both global comparison switches, turns them on, and restores the saved values on
 * destruction, so nested instances unwind to the original state.
 */
#include "topic/QZStrictStyleComparison.h"

#include "richtext/model/RVStyle.h"

TQZStrictStyleComparison::TQZStrictStyleComparison()
    : FStyleNames(rv::CompareStyleNames()), FModifiedProperties(rv::CompareModifiedProperties())
{
    rv::SetCompareStyleNames(true);
    rv::SetCompareModifiedProperties(true);
}

TQZStrictStyleComparison::~TQZStrictStyleComparison()
{
    rv::SetCompareStyleNames(FStyleNames);
    rv::SetCompareModifiedProperties(FModifiedProperties);
}
