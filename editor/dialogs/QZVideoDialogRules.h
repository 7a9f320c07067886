#pragma once

#include "topic/QZVideoReference.h"

#include <QRect>
#include <QSize>
#include <QString>

// The entries of the video dialog's ratio list, in list order.
enum TQZVideoRatio
{
    vrClassic = 0,
    vrWide = 1,
    vrWide10 = 2,
    vrCustom = 3
};

// The height a fixed ratio gives the width (halves to the even neighbour); the custom ratio
// keeps AHeight.
int VideoRatioHeight(TQZVideoRatio ARatio, int AWidth, int AHeight);
// The first fixed ratio whose height matches, else the custom one.
TQZVideoRatio VideoRatioForSize(int AWidth, int AHeight);

// The size of a video: a web video is 640 x 360, an MP4 or WebM file the frame size of its
// header, a Flash file its stage (the defaults when it is wider than 1920 or higher than
// 1200). False only when the file was read but gave no usable size; AVersion is the Flash
// version when a Flash header was read.
bool GetVideoSize(const QString& AFileName, int& AWidth, int& AHeight, int& AVersion, int ADefaultWidth,
                  int ADefaultHeight, TQZRVVideoFormat AFormat);

// The file a new poster picture is proposed under: the poster's file when there is one,
// else "youtube_", "vimeo_" or "prezi_" with the safe video ID and "_preview.jpg", else the
// local video's file with its extension replaced by "_preview.jpg".
QString ProposedPosterFile(const QString& AVideo, TQZMediaFormat AFormat, const QString& APosterFile);

// The poster's rounded ratio of width to height equals the video's; a height of 0 on
// either side never matches.
bool PosterRatioMatches(const QSize& APoster, const QSize& AVideo);

// Where the video's picture goes in a preview box: centred at its size when it fits into
// the box less 4 pixels, else scaled down with the video's ratio.
QRect VideoPreviewRect(const QSize& ABox, const QSize& AVideo);
