/*
 * Rules behind the video dialog: the height each ratio entry gives a width, and which entry a size
 * matches. They also cover the size read from a video file, the proposed poster file name, a rough
 * ratio check between poster and video, and where the video's picture sits in a preview box. None
 * of the functions keeps state. GetVideoSize is the only one that reads files, through the file's
 * shell properties or its SWF header.
 */
#include "editor/dialogs/QZVideoDialogRules.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Rounding.h"
#include "core/uQZCommonText.h"
#include "platform/media/SWFHeader.h"
#include "platform/media/ShellProperties.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int kMaxFlashWidth = 1920;
constexpr int kMaxFlashHeight = 1200;

// Finds the first line of the form "Name=value". AFound reports that the name occurred even when
// its value is no number; in that case ADefault is returned.
int PropertyNumber(const QStringList& AProperties, const QString& AName, int ADefault, bool* AFound = nullptr)
{
    const QString prefix = AName + QLatin1Char('=');
    for (const QString& line : AProperties) {
        if (!line.startsWith(prefix))
            continue;
        if (AFound)
            *AFound = true;
        bool isNumber = false;
        const int value = line.mid(prefix.size()).toInt(&isNumber);
        return isNumber ? value : ADefault;
    }
    return ADefault;
}

} // namespace

int VideoRatioHeight(TQZVideoRatio ARatio, int AWidth, int AHeight)
{
    switch (ARatio) {
    case vrClassic:
        return int(delphi::Round(AWidth / 4.0 * 3));
    case vrWide:
        return int(delphi::Round(AWidth / 16.0 * 9));
    case vrWide10:
        return int(delphi::Round(AWidth / 16.0 * 10));
    default:
        return AHeight;
    }
}

TQZVideoRatio VideoRatioForSize(int AWidth, int AHeight)
{
    // Tries the fixed ratios in list order. For 640 x 360, classic gives 480 and fails; wide gives
    // 360 and matches.
    for (TQZVideoRatio ratio : {vrClassic, vrWide, vrWide10}) {
        if (VideoRatioHeight(ratio, AWidth, AHeight) == AHeight)
            return ratio;
    }
    return vrCustom;
}

bool GetVideoSize(const QString& AFileName, int& AWidth, int& AHeight, int& AVersion, int ADefaultWidth,
                  int ADefaultHeight, TQZRVVideoFormat AFormat)
{
    // Defaults are set first, so each early return below leaves them in place.
    AWidth = ADefaultWidth;
    AHeight = ADefaultHeight;
    if (AFileName.isEmpty())
        return true;
    if (AFormat == foWebVideo) {
        AWidth = 640;
        AHeight = 360;
        return true;
    }
    if (!QFileInfo(AFileName).isFile())
        return true;
    if (AFormat != foFlash) {
        QStringList properties;
        if (!platform::media::ReadFileShellProperties(AFileName, properties))
            return true;
        bool found = false;
        // Only the width's presence decides the result. A missing height falls back to its default
        // without making the result false.
        AWidth = PropertyNumber(properties, QStringLiteral("System.Video.FrameWidth"), ADefaultWidth, &found);
        AHeight = PropertyNumber(properties, QStringLiteral("System.Video.FrameHeight"), ADefaultHeight);
        return found;
    }
    platform::media::TSWFHeader header;
    if (!platform::media::ReadSWFHeader(AFileName, header))
        return true;
    AVersion = header.Version;
    // The stage is given in twips.
    const int width = int(delphi::Round((qint64(header.XMax) - header.XMin) / 20.0));
    const int height = int(delphi::Round((qint64(header.YMax) - header.YMin) / 20.0));
    bool result = true;
    // Each side is checked on its own. A stage 2000 pixels wide keeps the default width but still
    // takes a valid height, and the result is false.
    if (width > 0 && width <= kMaxFlashWidth) {
        AWidth = width;
    } else {
        result = false;
    }
    if (height > 0 && height <= kMaxFlashHeight) {
        AHeight = height;
    } else {
        result = false;
    }
    return result;
}

QString ProposedPosterFile(const QString& AVideo, TQZMediaFormat AFormat, const QString& APosterFile)
{
    if (!APosterFile.isEmpty())
        return APosterFile;
    if (AFormat == mfLocal) {
        // The folder keeps its delimiters; only the extension is replaced.
        const QString name = ExtractFileNameEx(AVideo);
        const QString extension = ExtractFileExtEx(name);
        // The extension's length is cut from the end of the full path, so the folder part stays
        // exactly as written.
        return AVideo.left(AVideo.size() - extension.size()) + QStringLiteral("_preview.jpg");
    }
    const QString prefix = AFormat == mfYoutube ? QStringLiteral("youtube_")
                           : AFormat == mfVimeo ? QStringLiteral("vimeo_")
                           : AFormat == mfPrezi ? QStringLiteral("prezi_")
                                                : QString();
    // Other formats get no prefix. The ID is made safe before it becomes part of a file name.
    return prefix + MakeSafeIdentifier(ExtractVideoID(AVideo, AFormat)) + QStringLiteral("_preview.jpg");
}

bool PosterRatioMatches(const QSize& APoster, const QSize& AVideo)
{
    if (APoster.height() <= 0 || AVideo.height() <= 0)
        return false;
    // Ratios are compared after rounding to whole numbers, so the check is coarse. 1280 x 720
    // rounds to 2 and 640 x 480 to 1, so they do not match; 1920 x 1080 and 1280 x 720 both round
    // to 2 and match.
    return delphi::Round(double(APoster.width()) / APoster.height()) ==
           delphi::Round(double(AVideo.width()) / AVideo.height());
}

QRect VideoPreviewRect(const QSize& ABox, const QSize& AVideo)
{
    const int roomWidth = ABox.width() - 4;
    const int roomHeight = ABox.height() - 4;
    // A video that fits the box, less a 2-pixel border on each side, is centred at its own size.
    if (AVideo.width() <= roomWidth && AVideo.height() <= roomHeight)
        return QRect(std::max(2, (ABox.width() - AVideo.width()) / 2),
                     std::max(2, (ABox.height() - AVideo.height()) / 2), AVideo.width(), AVideo.height());
    const double scaleX = double(roomWidth) / AVideo.width();
    const double scaleY = double(roomHeight) / AVideo.height();
    // The smaller scale wins so that both sides fit. Example: box 400 x 300, video 1280 x 720. The
    // room is 396 x 296, and scaleX 0.309 is below scaleY 0.411, so the height is 223 and the rect
    // is (2, 38, 396, 223).
    if (scaleX <= scaleY) {
        const int height = int(delphi::Round(AVideo.height() * scaleX));
        return QRect(2, (ABox.height() - height) / 2, roomWidth, height);
    }
    const int width = int(delphi::Round(AVideo.width() * scaleY));
    return QRect((ABox.width() - width) / 2, 2, width, roomHeight);
}
