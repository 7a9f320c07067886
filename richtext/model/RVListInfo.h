#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVFontInfo.h"

#include <QByteArray>
#include <QString>
#include <memory>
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

class TRVListInfos
{
public:
    int Count() const { return int(FItems.size()); }
    TRVListInfo& operator[](int index) { return *FItems.at(std::size_t(index)); }
    const TRVListInfo& operator[](int index) const { return *FItems.at(std::size_t(index)); }

    TRVListInfo& Add();
    // Appends a copy marked non-standard and returns its number.
    int AddNewStyle(const TRVListInfo& style);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    void Assign(const TRVListInfos& Source);

private:
    std::vector<std::unique_ptr<TRVListInfo>> FItems;
};

} // namespace rv
