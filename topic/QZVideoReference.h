#pragma once

#include <QString>

// Where the video of a video object comes from.
enum TQZMediaFormat
{
    mfLocal = 0,
    mfYoutube = 1,
    mfVimeo = 2,
    mfPrezi = 3,
    mfWebCustom = 4,
    mfVistrel = 5
};

// Which player plays it.
enum TQZRVVideoFormat
{
    foFlash = 0,
    foMediaPlayer = 1,
    foQuickTime = 2,
    foRealPlayer = 3,
    foMP4 = 4,
    foUnknown = 5,
    foWebVideo = 6,
    foVistrel = 7
};

TQZMediaFormat GetMediaFormat(const QString& Source);
// By the extension's place in the player lists, so a shortened extension matches too.
TQZRVVideoFormat GetVideoFormat(const QString& Source, bool AsMediaPlayer);
// The video's identifier in a service address; other sources come back unchanged.
QString ExtractVideoID(const QString& Source, TQZMediaFormat Format);
// The page, player or embed address of a service video; other sources unchanged.
QString BuildVideoURL(const QString& Source, TQZMediaFormat Format, bool WatchForm, bool Embed, bool Autoplay,
                      bool ShowControls);
// HTML that plays the video; empty for a Vistrel package, and for a web address that is
// neither http(s) nor scheme-relative.
QString BuildVideoHTMLCode(const QString& Source, const QString& Title, bool AsMediaPlayer, bool Unused,
                           int Width, int Height, bool Autoplay, bool ShowControls, bool Loop);
