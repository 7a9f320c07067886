#include "platform/media/Mp4FrameSize.h"
#include "platform/media/SWFHeader.h"
#include "platform/media/WebmFrameSize.h"

#include <QBuffer>

// Video files come from projects: their headers must read without crashing, without
// reading past the data and without inflating more than the Flash header.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    platform::media::TSWFHeader header;
    platform::media::ReadSWFHeader(device, header);
    const auto mp4 = platform::media::ReadMp4FrameSize(device);
    const auto webm = platform::media::ReadWebmFrameSize(device);
    if ((mp4 && mp4->isEmpty()) || (webm && webm->isEmpty()))
        __builtin_trap();
    return 0;
}
