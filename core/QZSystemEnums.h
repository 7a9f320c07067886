/*
 * Declares the enumerations, set types and integer arrays the core shares. The enumerations are
 * unscoped, so every enumerator name sits in the enclosing namespace and must stay unique across
 * all of them; several share a prefix, such as qzpft in TQZProjectFileType and
 * TQZXmlProjectFileType. Each set type is a TQZSet over one enumeration whose size argument equals
 * that enumeration's enumerator count, so adding an enumerator means raising the matching count.
 */
#pragma once

#include "core/QZSet.h"

#include <QList>

// The shared enumerations and sets. Every enumerator keeps the ordinal of its
// position; the names are used unqualified throughout the program.

enum TQZDataClass
{
    qzdkString,
    qzdkFloat,
    qzdkInteger,
    qzdkDateTime,
    qzdkCollection
};
enum TQZRVStyleMode
{
    smScreen,
    smPrint
};
enum TQZProjectOpenFlag
{
    qzofReadOnly,
    qzofExclusive
};
// BoolToResultCode and BoolToResultCode2 yield only qzrcOk or qzrcError, never qzrcAlreadyExists.
enum TQZResultCode
{
    qzrcOk,
    qzrcError,
    qzrcAlreadyExists
};
enum TQZTopicClass
{
    qztcTopicRef,
    qztcNavRef
};
// Shares the qztc prefix with TQZTopicClass; qztcTopic and qztcTopicRef belong to different
// enumerations.
enum TQZTopicType
{
    qztcTopic,
    qztcScript,
    qztcWebLink
};
enum TQZTopicInternalKind
{
    qzikChild,
    qzikTableOfContents
};
enum TQZProjectMergeType
{
    qzmtCompile,
    qzmtRuntime
};
enum TQZTopicChangeType
{
    qzctChildAdded,
    qzctChildMoved,
    qzctSelfMoved
};
enum TQZStyleSetCSSType
{
    cstUnknown,
    cstPara,
    cstText,
    cstTable,
    cstImage
};
enum TQZFileStatus
{
    qzfsClosed,
    qzfsOpened,
    qzfsOverloaded,
    qzfsDeleted
};
enum TQZFileType
{
    qzftXMLSource,
    qzftContent
};
enum TQZProjectFileType
{
    qzpftTopic,
    qzpftBaggage
};
// GetXmlProjectFileType returns these, with qzpftUnknown for a missing, too short or unrecognised
// file.
enum TQZXmlProjectFileType
{
    qzpftUnknown,
    qzpftFileBased,
    qzpftZipBased,
    qzpftOldFormat
};
// Thirteen enumerators, matching the size of 13 given to TQZNotificationTypes.
enum TQZNotificationType
{
    qzntSimpleStatus,
    qzntCaption,
    qzntProgress,
    qzntQuestion,
    qzntToolbarUpdate,
    qzntModifyChanged,
    qzntPropertiesChanged,
    qzntProjectOpened,
    qzntProjectClosed,
    qzntStylesChanged,
    qzntMiniToolbar,
    qzntMessageBox,
    qzntXMLSourceChanged
};
enum TQZNotifiyToolbarType
{
    qzntbProject,
    qzntbEditor
};
enum TQZMiniToolbarAction
{
    qzmtaNone,
    qzmtaPopup,
    qzmtaHide
};
enum TQZAccessReadMode
{
    qzrmVirtualized,
    qzrmPassThrough
};
enum TQZProjectState
{
    qzpsUndefined,
    qzpsNew,
    qzpsOpen
};
enum TQZVCSOperation
{
    qzopVCSCheckOut,
    qzopVCSCheckIn,
    qzopVCSUndoCheckOut,
    qzopVCSGetFile,
    qzopVCSShowHistory,
    qzopVCSShowDifferences
};
// qzekUndefined has no row in the export-kind table, so ExportKindToBuildCode gives 99 for it.
enum TQZExportKind
{
    qzekCHM,
    qzekWebHelp,
    qzekPDF,
    qzekVisualStudioHelp,
    qzekWord,
    qzekEBook,
    qzekEPUB,
    qzekMOBI,
    qzekXML,
    qzekUndefined
};
enum TQZSvnFileStatus
{
    svnStatusNone,
    svnStatusUnversioned,
    svnStatusNormal,
    svnStatusAdded,
    svnStatusMissing,
    svnStatusDeleted,
    svnStatusReplaced,
    svnStatusModified,
    svnStatusMerged,
    svnStatusConflicted,
    svnStatusIgnored
};
enum TQZFileLockState
{
    qzlsUnLocked,
    qzlsLocked
};
enum TQZFileInfoType
{
    qzitCanWrite,
    qzitIsLocked,
    qzitCheckSum,
    qzitWriteDenyInfo,
    qzitFileExists
};
enum TQZAccessCommitOption
{
    qzcoWriteToMedia,
    qzcoClearTempFile
};
enum TQZChangeKind
{
    qzckProperties,
    qzckAdded,
    qzckDeleted
};

// The kinds of data of a topic: the integer subrange 0 to 9.
using TQZTopicDataType = int;

using TQZProjectOpenFlags = TQZSet<TQZProjectOpenFlag, 2>;
using TQZTopicChangeTypes = TQZSet<TQZTopicChangeType, 3>;
using TQZProjectFileTypes = TQZSet<TQZProjectFileType, 2>;
using TQZNotificationTypes = TQZSet<TQZNotificationType, 13>;
using TQZNotifiyToolbarTypes = TQZSet<TQZNotifiyToolbarType, 2>;
using TQZAccessCommitOptions = TQZSet<TQZAccessCommitOption, 2>;
using TQZTopicDataTypes = TQZSet<TQZTopicDataType, 10>;

using TQZIntegerArray = QList<qint32>;
using TQZInt64Array = QList<qint64>;
