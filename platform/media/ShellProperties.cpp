/*
 * Builds the "name=value" property lines for a file: its display name and byte size whenever the
 * file opens, then a frame size tried as MP4 and, failing that, as WebM.
 */
#include "platform/media/ShellProperties.h"

#include "platform/fs/FileSystem.h"
#include "platform/media/Mp4FrameSize.h"
#include "platform/media/WebmFrameSize.h"

#include <QFileInfo>

namespace platform::media {

bool ReadFileShellProperties(const QString& FileName, QStringList& List)
{
    const std::unique_ptr<QFile> file = fs::openFile(FileName, QIODevice::ReadOnly);
    if (!file)
        return false;
    List.append(QStringLiteral("System.ItemNameDisplay=") + QFileInfo(file->fileName()).fileName());
    List.append(QStringLiteral("System.Size=") + QString::number(file->size()));
    std::optional<QSize> frame = ReadMp4FrameSize(*file);
    // The WebM reader seeks to offset 0 on its own, so the position the MP4 attempt leaves behind
    // does not matter.
    if (!frame)
        frame = ReadWebmFrameSize(*file);
    if (frame) {
        List.append(QStringLiteral("System.Video.FrameWidth=") + QString::number(frame->width()));
        List.append(QStringLiteral("System.Video.FrameHeight=") + QString::number(frame->height()));
    }
    return true;
}

} // namespace platform::media
