#pragma once

#include <QString>

class TQZRVHotspot;

// The names of the hotspot kinds in the editor's panel and hints.
QString HotspotKindName(int AType);
// The tooltip of a hotspot: its kind (and title), then its link details; empty for figure links.
QString HotspotHintText(const TQZRVHotspot& AHotspot);
