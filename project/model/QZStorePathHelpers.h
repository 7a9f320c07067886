#pragma once

#include "core/delphi/DateTime.h"

#include <QString>

// A relative name joined to the folder; any other name unchanged.
QString ResolveStorePath(const QString& AFolder, const QString& AName);
bool IsExistingFile(const QString& APath);
// Read-only means the owner write bit.
bool IsWritableFile(const QString& APath);
bool IsWritableFolder(const QString& APath);
// The date word is the high half; 0 when either word is 0 or they are no valid date.
delphi::TDateTime DosDateTimeToDateTime(quint16 ADate, quint16 ATime);
