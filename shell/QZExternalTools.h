#pragma once

#include <QString>

// The path of an outside program the editors call; for "vistrelcmd.exe" the command-line
// tool of the Vistrel graphics product. Empty when it is not found.
QString FindExternalToolPath(const QString& AToolFileName);
