#pragma once

#include "core/QZErrorHandler.h"

#include <QString>

// What a save under a new name wrote and could not write, with its two HTML reports.
struct TQZSaveAsStatistics
{
    quint32 TotalFiles = 0;
    quint32 WrittenFiles = 0;
    quint32 ErrorFiles = 0;
    QString ErrorReportShort;
    QString ErrorReportDetailed;
    TQZErrorHandler ErrorHandler;
    // One file name per line, CR LF between them.
    QString FileList;
    QString FileListError;
    QString LastErrorText;
    QString ProjectPath;
};

void SaveAsReset(TQZSaveAsStatistics& AInfo);
void SaveAsAddWrittenFile(TQZSaveAsStatistics& AInfo, const QString& AFileName);
void SaveAsAddFailedFile(TQZSaveAsStatistics& AInfo, const QString& AFileName);
bool SaveAsHasErrors(const TQZSaveAsStatistics& AInfo);
QString SaveAsShortReport(const TQZSaveAsStatistics& AInfo);
// Describes a save that an error interrupted; lists the files that were saved.
QString SaveAsDetailedReport(const TQZSaveAsStatistics& AInfo);
// Free text as HTML: markup characters, runs of blanks, tabs and line breaks.
QString EscapeReportText(const QString& AText);
