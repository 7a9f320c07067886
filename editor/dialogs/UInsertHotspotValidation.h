#pragma once

#include "topic/QZRVHotspot.h"

#include <QSize>

// The list index of the first hotspot whose link lacks its data, -1 when all are valid.
// Topic and figure links are always valid; internet and file links need a target, scripts
// some text.
int FirstInvalidHotspot(const TQZRVHotspotList& AHotspots);
// Moves every hotspot inside a picture of ASize (document units) and cuts it to fit; true
// when any changed.
bool ClipHotspotsToPicture(TQZRVHotspotList& AHotspots, const QSize& ASize);
