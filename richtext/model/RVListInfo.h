#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVStyleInfoCollection.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace rv {

enum TRVListType
{
    rvlstBullet,
    rvlstPicture,
    rvlstImageList,
    rvlstDecimal,
    rvlstLowerAlpha,
    rvlstUpperAlpha,
    rvlstLowerRoman,
    rvlstUpperRoman,
    rvlstImageListCounter,
    rvlstUnicodeBullet
};

enum TRVListLevelOption
{
    rvloContinuous,
    rvloLevelReset,
    rvloLegalStyleNumbering
};
using TRVListLevelOptions = TQZSet<TRVListLevelOption, 3>;

// The font a list marker is drawn in.
struct TRVMarkerFont
{
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    int Charset = DefaultCharset;
    TFontStyles Style;
    TColor Color = clWindowText;

    friend bool operator==(const TRVMarkerFont&, const TRVMarkerFont&) = default;
};

// One level of a list style.
struct TRVListLevel
{
    TRVListType ListType = rvlstBullet;
    QByteArray FormatString;
    QString FormatStringW;
    TRVMarkerFont Font;
    TRVListLevelOptions Options{rvloContinuous, rvloLevelReset};
    int StartFrom = 1;
    int LeftIndent = 0;
    int FirstIndent = 10;
    int MarkerIndent = 0;

    friend bool operator==(const TRVListLevel&, const TRVListLevel&) = default;
};

// A list style: its levels from the outermost in.
class TRVListInfo
{
public:
    QString StyleName;
    bool Standard = true;
    std::vector<TRVListLevel> Levels;

    void Assign(const TRVListInfo& Source) { *this = Source; }
    // Style names take part only while the process-wide switch is on.
    bool IsEqual(const TRVListInfo& Value) const;
};

// The list styles of a style collection, addressed by number from 0.
using TRVListInfos = TRVStyleInfoCollection<TRVListInfo>;

} // namespace rv
