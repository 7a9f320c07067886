#include "core/json/JSONTokenizer.h"

TJSONTokenizer::TJSONTokenizer() = default;

void TJSONTokenizer::ResetLevel(int adepth)
{
    TJSONTokenerSrec& level = stack[size_t(adepth)];
    level.state = tsEatws;
    level.saved_state = tsStart;
    level.obj.reset();
    level.current.reset();
    level.field_name.clear();
    level.parent.reset();
    level.gparent.reset();
    level.items.clear();
    level.members.clear();
}

void TJSONTokenizer::Reset()
{
    for (int i = depth; i >= 0; --i)
        ResetLevel(i);
    depth = 0;
    err = teSuccess;
}
