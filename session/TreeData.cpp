/*
 * Empties one side's slot; DataInfo goes back to monostate, so Present(ASide) turns false.
 */
#include "session/TreeData.h"

void TTreeData::ClearSide(int ASide)
{
    Caption[ASide].clear();
    Datastring[ASide].clear();
    InternalFilename[ASide].clear();
    FileTime[ASide] = 0;
    FileSize[ASide] = 0;
    Build[ASide].clear();
    Status[ASide].clear();
    DataInfo[ASide] = std::monostate();
}
