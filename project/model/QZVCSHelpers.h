#pragma once

#include "core/QZSystemEnums.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>

bool VCSOperationAllowed(TQZSCCQueryStatus AStatus, TQZVCSOperation AOperation);
bool VCSStatusAllowsEdit(TQZSCCQueryStatus AStatus);
// "CHM", "HTM", "PDF", "HXS", "RTF", "EXE", "EPUB" or "MOBI" in any letter case; qzekUndefined otherwise.
TQZExportKind ExportKindFromText(const QString& AText);
