#pragma once

#include <QList>
#include <QString>

// The platform's font type flags.
constexpr int RASTER_FONTTYPE = 1;
constexpr int DEVICE_FONTTYPE = 2;
constexpr int TRUETYPE_FONTTYPE = 4;

struct TQZFontFace
{
    QString Name;
    int FontType = TRUETYPE_FONTTYPE;
    int Charset = 0;
};

// One size a non-scalable face is made in, in pixels at the given resolution.
struct TQZFontFaceSize
{
    bool TrueType = true;
    int Height = 0;
    int InternalLeading = 0;
};

// Where the font combos get their fonts; tests install fakes.
class IQZFontSource
{
public:
    virtual ~IQZFontSource() = default;
    virtual QList<TQZFontFace> ScreenFonts() = 0;
    virtual QList<TQZFontFaceSize> FamilySizes(const QString& Family, int PixelsPerInch) = 0;
};

// The installed fonts through Qt's font database; the program has no printer fonts.
IQZFontSource& DefaultFontSource();
