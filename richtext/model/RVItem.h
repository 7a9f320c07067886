#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVColor.h"

#include <QString>

namespace rv {

class TCustomRVData;

// Style numbers of non-text items; text items carry their text style number (0 or more).
constexpr int rvsBreak = -1;
constexpr int rvsPicture = -3;
constexpr int rvsComponent = -5;
constexpr int rvsListMarker = -11;
constexpr int rvsTab = -12;
constexpr int rvsTable = -690105;

enum TRVItemOption
{
    rvioSameAsPrev,
    rvioBR,
    rvioPageBreakBefore,
    rvioUnicode
};
using TRVItemOptions = TQZSet<TRVItemOption, 4>;

// One item of a document: its style number, paragraph style number, options and tag.
class TCustomRVItemInfo
{
public:
    explicit TCustomRVItemInfo(int styleNo) : StyleNo(styleNo) {}
    TCustomRVItemInfo(const TCustomRVItemInfo&) = delete;
    TCustomRVItemInfo& operator=(const TCustomRVItemInfo&) = delete;
    virtual ~TCustomRVItemInfo() = default;

    virtual QString ClassName() const = 0;

    int StyleNo;
    int ParaNo = 0;
    TRVItemOptions ItemOptions;
    QString Tag;

    bool IsText() const { return StyleNo >= 0; }
    bool SameAsPrev() const { return ItemOptions.Contains(rvioSameAsPrev); }
};

// A run of text in one text style.
class TRVTextItemInfo : public TCustomRVItemInfo
{
public:
    explicit TRVTextItemInfo(int styleNo, const QString& text = QString())
        : TCustomRVItemInfo(styleNo), Text(text)
    {}
    QString ClassName() const override { return QStringLiteral("TRVTextItemInfo"); }

    QString Text;
};

enum TRVBreakStyle
{
    rvbsLine,
    rvbsRectangle,
    rvbs3d,
    rvbsDotted,
    rvbsDashed
};

// A horizontal line.
class TRVBreakItemInfo : public TCustomRVItemInfo
{
public:
    TRVBreakItemInfo() : TCustomRVItemInfo(rvsBreak) {}
    QString ClassName() const override { return QStringLiteral("TRVBreakItemInfo"); }

    int LineWidth = 1;
    TRVBreakStyle Style = rvbsLine;
    TColor Color = clNone;
};

} // namespace rv
