#pragma once

#include "core/QZSystemEnums.h"
#include "core/delphi/DateTime.h"

#include <QList>
#include <QString>

// Passed with every notification of a project store.
struct TQZNotificationParams
{
    QString MessageText;
    qint32 ProgressPos = 0;
    qint32 ProgressMax = 0;
    TQZNotifiyToolbarTypes ToolbarInfo;
    void* ToolbarData = nullptr;
    bool Modified = false;
    TQZMiniToolbarAction MiniToolbarAction = qzmtaNone;
    qint32 TempTag = 0;
};

// The answer to a notification; callers start from this zeroed state.
struct TQZNotificationResult
{
    TQZResultCode ResultCode = qzrcOk;
    bool Handled = false;
    QString Value;
};

// The counters of one export run.
struct TQZExportMessageSet
{
    qint32 ErrorCount = 0;
    qint32 HintCount = 0;
    qint32 WarningCount = 0;
    QString Messages;
    bool CanDisplayFile = false;
};

// One command run before or after an export.
struct TQZBuildEvent
{
    QString Name;
    QString Command;
    QString HomeDirectory;
    QString Parameters;
    QString ParametersEvaluated;
};

// The settings of one export action. Equality leaves out the table of
// contents, the ten temporary include options and the build events.
struct TQZExportDefinition
{
    TQZExportKind ExportKind = qzekCHM;
    QString IncludeOptions;
    bool CompleteStatus = false;
    bool SelectionOnly = false;
    bool Display = false;
    bool DebugHTML = false;
    QString TOCName;
    QString CHMExportFileName;
    QString CHMExportSkin;
    bool CHMDeleteTemp = false;
    QString CHMTempIncludeOptions;
    QString HTMLExportFileName;
    QString HTMLExportSkin;
    bool HTMLDeleteTargetFolder = false;
    QString HTMLTempIncludeOptions;
    QString PDFExportFileName;
    QString PDFExportTemplate;
    bool PDFHighlightHotspots = false;
    bool PDFExportComments = false;
    delphi::TDateTime PDFExportCommentsDate = 0;
    QString PDFTempIncludeOptions;
    QString HXSExportFileName;
    QString HXSExportSkin;
    bool HXSBuildHWProj = false;
    bool HXSDeleteTemp = false;
    QString HXSTempIncludeOptions;
    QString RTFExportFileName;
    QString RTFTempIncludeOptions;
    QString RTFExportTemplate;
    QString EBookExportFileName;
    QString EBookExportSkin;
    bool EBookDeleteTemp = false;
    QString EBookTempIncludeOptions;
    QString EPUBExportFileName;
    bool EPUBDeleteTemp = false;
    QString EPUBTempIncludeOptions;
    QString MOBIExportFileName;
    bool MOBIDeleteTemp = false;
    QString MOBITempIncludeOptions;
    QString XMLExportFileName;
    bool XMLDeleteTemp = false;
    QString XMLTempIncludeOptions;
    QString Variables;
    qint32 PrintStyle = 0;
    QString PrintTemplate;
    bool PrintColoredLinks = false;
    bool PrintAllTextBlack = false;
    bool PrintInsertSeeAlso = false;
    qint32 PrintInsertSeeAlsoStyle = 0;
    bool PrintEvenPages = false;
    bool PrintOddPages = false;
    QString PrintPageRange;
    bool PrintCutmarks = false;
    QList<TQZBuildEvent> BuildEventsBefore;
    QList<TQZBuildEvent> BuildEventsAfter;

    void Clear() { *this = TQZExportDefinition(); }
    friend bool operator==(const TQZExportDefinition& a, const TQZExportDefinition& b);
};

// A rectangle by its four sides, as the picture padding keeps it.
struct TQZRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    friend bool operator==(const TQZRect&, const TQZRect&) = default;
};

// The settings for inserting a picture.
struct TQZNewImageDefinition
{
    QString Filename;
    quint16 ImageAlignment = 0;
    TQZRect ImagePadding;
    bool ImageTransparent = false;
    QString ImageID;
    QString ImageTitle;
    QString ImageCaption;
    bool ImageAutosize = false;
    long double ImageZoom = 0;
    bool ImageFlexWidth = false;
    QString ImageStyleClass;
    QString ImageHtmlClass;
    qint32 TextStyleNo = 0;
    bool FigureListInclude = false;

    void SetDefaults();
};

// The medium's facts of a stored file.
struct TQZFileProperties
{
    qint32 FileAttrs = 0;
    delphi::TDateTime FileModified = 0;
    quint32 FileSize = 0;
};

void InitExportMessageSet(TQZExportMessageSet& Set);
void InitExportDefinition(TQZExportDefinition& Def);
