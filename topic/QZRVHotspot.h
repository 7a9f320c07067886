#pragma once

#include "core/delphi/StringList.h"

#include <QString>
#include <memory>
#include <vector>

// The link kinds of hotspots: the numbering of the first six object kinds.
enum TQZHotspotType : quint8
{
    htTopicLink = 0,
    htInternetLink = 1,
    htFileLink = 2,
    htFigureLink = 3,
    htHTMLScript = 4,
    htWinhelpMacro = 5
};

enum TQZHotspotStyle : quint8
{
    hsRectangle = 0,
    hsEllipse = 1
};

// A linked area on the picture of a picture object. Its text form is one line of
// tab-separated fields (L=, T=, W=, H= in pixels at 96 dpi, TYPE=, STYLE=, TITLE=, one
// DATA= per link line), which documents and the hotspot clipboard carry.
class TQZRVHotspot
{
public:
    TQZRVHotspot() = default;
    // Reads the text form; unknown fields are ignored, missing numbers are 0.
    static std::unique_ptr<TQZRVHotspot> CreateFromData(const QString& aData);
    TQZRVHotspot(const TQZRVHotspot&) = delete;
    TQZRVHotspot& operator=(const TQZRVHotspot&) = delete;

    TQZHotspotType HotspotType = htTopicLink;
    TQZHotspotStyle HotspotStyle = hsRectangle;
    // The area at zoom 100, in document units.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // The link's lines (T, A, W, F, P as for links).
    delphi::TStringList Data;
    bool IsValidHotspot = true;
    QString Title;

    // Copies everything but the validity, which starts anew.
    void Assign(const TQZRVHotspot& Source);
    QString AsText() const;
};

using TQZRVHotspotList = std::vector<std::unique_ptr<TQZRVHotspot>>;

// Target becomes a list of copies of Source's hotspots.
void CopyHotspotList(const TQZRVHotspotList& Source, TQZRVHotspotList& Target);
