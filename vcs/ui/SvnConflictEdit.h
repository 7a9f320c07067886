#pragma once

#include <QString>

class QWidget;

// Opens the diff window over a text conflict, my file on the left and theirs on the right,
// modal over AOwner. On OK the result is written to AResultFile and the answer is true;
// a cancelled window or a failed write leaves AResultFile as it was.
bool EditSvnConflict(QWidget* AOwner, const QString& AMyFile, const QString& ATheirFile,
                     const QString& AResultFile);
