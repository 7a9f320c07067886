/*
 * Every look-up answers null and both rebuilds return at once, whatever they are passed.
 */
#include "controls/data/QZDataInfo.h"

void TQZTOCInfo::RebuildSubDataFromItem(bool, bool) {}

TQZDataInfo* FindProjectDataInfo(TQZDataAbstractionLayer*)
{
    return nullptr;
}

TQZTOCInfo* FindTopicRefDataInfo(TQZTopicRef*)
{
    return nullptr;
}

void RebuildProjectFilesSubData(TQZDataInfo*, bool, bool) {}
