#pragma once

#include "core/QZSet.h"
#include "core/delphi/Variant.h"
#include "richtext/model/RVColor.h"
#include "richtext/model/RVFontInfo.h"
#include "topic/QZObjectTypes.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class TCustomImageList;
class TQZDataInfo;

// The kinds of data info; views and the width table are indexed by them.
enum TQZDataInfoType
{
    ditUndefined,
    ditWelcomeInfo,
    ditProjectBaseInfo,
    ditTOCInfo,
    ditTOCChapterInfo,
    ditTOCTopicInfo,
    ditTOCExternalTopicInfo,
    ditTOCScriptInfo,
    ditTOCWeblinkInfo,
    ditTOCIncludeInfo,
    ditProjectFilesInfo,
    ditTopicFilesInfo,
    ditBaggageFilesInfo,
    ditTopicFilesFolderInfo,
    ditBaggageFilesFolderInfo,
    ditTopicFileInfo,
    ditBaggageFileInfo,
    ditConfigInfo,
    ditConfigPropertyInfo,
    ditConfigNamespacesInfo,
    ditConfigNamespaceInfo
};
constexpr int DataInfoTypeCount = ditConfigNamespaceInfo + 1;

enum TQZNotifyMode
{
    nmChanged,
    nmAdded,
    nmAddedChild,
    nmRemoved,
    nmRemovedChild,
    nmSubDataLoaded,
    nmRefreshDisplay,
    nmReload,
    nmReloadParent,
    nmCommand,
    nmStatusChanged,
    nmSortSequenceChanged,
    nmSetSelection,
    nmUserDefined
};

enum TQZDropMode
{
    qzdmNowhere,
    qzdmAbove,
    qzdmOnNode,
    qzdmBelow
};

enum TQZAcceptMode
{
    qzamNoDrag,
    qzamCopy,
    qzamMove,
    qzamLink
};

enum TQZDisplayMode
{
    dmStructure,
    dmData
};
using TQZDisplayModes = TQZSet<TQZDisplayMode, 2>;

enum TQZViewMode
{
    vmTreeView,
    vmListView,
    vmDetail,
    vmTable,
    vmLink
};
using TQZViewModes = TQZSet<TQZViewMode, 5>;

enum TQZPreferedViewType
{
    pvtUndefined,
    pvtDetail,
    pvtList,
    pvtHTML,
    pvtReport
};

enum TQZPermission
{
    pmRead,
    pmWrite,
    pmDelete,
    pmOwner
};
using TQZPermissions = TQZSet<TQZPermission, 4>;

enum TQZDataInfoCommand
{
    qzcExplore,
    qzcDelete,
    qzcInsertNew,
    qzcInsertAfter,
    qzcInsertChild,
    qzcMoveUp,
    qzcMoveLeft,
    qzcMoveDown,
    qzcMoveRight,
    qzcCopyToClipboard,
    qzcPasteFromClipboard,
    qzcVCSCheckOut,
    qzcVCSCheckIn,
    qzcVCSUndoCheckOut,
    qzcVCSGetFile,
    qzcVCSShowHistory,
    qzcVCSShowDifferences
};
using TQZDataInfoCommandSet = TQZSet<TQZDataInfoCommand, 17>;

enum TQZFormatType
{
    fmtText,
    fmtUpperCase,
    fmtLowerCase,
    fmtTextShortBool,
    fmtTextLongBool,
    fmtShortDate,
    fmtMediumDate,
    fmtLongDate,
    fmtShortTime,
    fmtLongTime,
    fmtDateTime,
    fmtHugeTime,
    fmtNumber,
    fmtFormattedNumber,
    fmtInteger,
    fmtScience,
    fmtCurrency,
    fmtHex,
    fmtUserDefined
};

enum TQZGroupAggregat
{
    qzgaNone,
    qzgaSum,
    qzgaAverage
};

enum TQZSortDirection
{
    qzsdAscending,
    qzsdDescending
};

// The mouse buttons and keys held during a drag, as the drag rules read them.
enum TShiftStateFlag
{
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble
};
using TShiftState = TQZSet<TShiftStateFlag, 7>;

// Vertical placement of a style's picture in its row.
enum TVerticalAlignment
{
    taAlignTop,
    taAlignBottom,
    taVerticalCenter
};

// Whether a list column can be grouped and how.
struct TQZGroupInfo
{
    bool CanGroup = false;
    TQZGroupAggregat GroupMode = qzgaNone;
};

// The group keys of one list cell and their captions, pair by pair; a cell may belong
// to several groups.
struct TQZGroupValues
{
    QList<delphi::Variant> GroupValues;
    QStringList GroupDisplays;
};

void ClearGroupValues(TQZGroupValues& Values);
void AddGroupValue(TQZGroupValues& Values, const delphi::Variant& Value, const QString& Display);

// Display format of a list column.
struct TQZFormatRec
{
    TQZFormatType FormatType = fmtText;
    QString UserFormat;
};

// The per-node display style a view asks its data info for. A colour of clNone sets no
// colour.
struct TQZTreeDisplayRec
{
    bool UseDefaultStyle = true;
    QImage BackgroundImage;
    QPoint BackgroundImageOffset;
    QImage Glyph;
    TCustomImageList* ImageList = nullptr;
    int ImageIndex = -1;
    QPoint GlyphOffset{0, -1};
    TVerticalAlignment GlyphAlignment = taVerticalCenter;
    rv::TColor BackgroundColor = rv::clNone;
    bool HideButton = false;
    bool HideImage = false;
    bool ReverseButton = false;
    QString FontName;
    int FontSize = 0;
    rv::TColor FontBackgroundColor = rv::clNone;
    rv::TColor FontColor = rv::clNone;
    rv::TFontStyles FontStylesInclude;
    rv::TFontStyles FontStylesExclude;
    int EntryHeight = 0;
    bool RecalcImageIndexSelected = false;
    bool ContentPreview = false;
    QString ContentPreviewFontFace;
    int ContentPreviewFontSize = 0;
    rv::TColor ContentPreviewFontColor = rv::clNone;
    rv::TFontStyles ContentPreviewFontStylesInclude;
    rv::TFontStyles ContentPreviewFontStylesExclude;
};

using TQZDataInfoArray = std::vector<TQZDataInfo*>;
using TQZIntegerArray = QList<int>;
