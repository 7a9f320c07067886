#include "pictavo.h"

#include "ThumbnailLoader.h"

namespace {

const char kFilterEntry[] = "|Snagit Cross Platform File Format (*.snagx)|*.snagx";
const char kPatternList[] = "*.snagx";

} // namespace

const char* GetGraphicFilter(bool entry)
{
    return entry ? kFilterEntry : kPatternList;
}

void* LoadGraphic(const char* fileName)
{
    // Nothing but a result crosses into the host.
    try {
        return pictavo::LoadThumbnailFile(fileName);
    } catch (...) {
        return nullptr;
    }
}
