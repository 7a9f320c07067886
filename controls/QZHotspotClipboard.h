#pragma once

#include <QByteArray>
#include <QStringList>

// The clipboard form of copied hotspots: one record per hotspot in selection order, each a
// signed 32-bit little-endian byte length and the hotspot's text form in UTF-16LE.
constexpr const char* QZHotspotClipboardFormat = "Quorvex5_HotspotClipboardData";

QByteArray EncodeHotspotClipboardData(const QStringList& AHotspotTexts);
// Records with a length of 0 or less carry no text and are skipped; reading stops at fewer
// than 4 bytes left, or at an odd length or one that runs past the data.
QStringList DecodeHotspotClipboardData(const QByteArray& AData);
