#pragma once

// The small types every subsystem shares.

#include "core/QZCaption.h"
#include "core/QZChangeNotifier.h"
#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/QZStringList.h"
#include "core/QZSystemEnums.h"
#include "core/QZSystemRecords.h"
#include "core/QZViewInterfaces.h"

#include <QString>

TQZResultCode BoolToResultCode(bool B);
TQZResultCode BoolToResultCode2(bool B);

// Classes a project file by its first four bytes. Raises EFOpenError when an
// existing file cannot be opened.
TQZXmlProjectFileType GetXmlProjectFileType(const QString& FileName);

int ExportKindToBuildCode(TQZExportKind Kind);
// Leaves Name unchanged for qzekUndefined.
void ExportKindToFormatName(TQZExportKind Kind, QString& Name);
QString BuildCodeToIncludeOptions(int Code);
