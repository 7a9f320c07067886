#include "richtext/model/RVStyle.h"

namespace rv {
namespace {

struct TComparisonSwitches
{
    bool StyleNames = false;
    bool ModifiedProperties = false;
};

TComparisonSwitches& Switches()
{
    static TComparisonSwitches switches;
    return switches;
}

} // namespace

TRVStyle::TRVStyle()
{
    FTextStyles.Add();
    FParaStyles.Add();
}

bool CompareStyleNames()
{
    return Switches().StyleNames;
}
void SetCompareStyleNames(bool value)
{
    Switches().StyleNames = value;
}
bool CompareModifiedProperties()
{
    return Switches().ModifiedProperties;
}
void SetCompareModifiedProperties(bool value)
{
    Switches().ModifiedProperties = value;
}

} // namespace rv
