#pragma once

#include <QDir>

// "version-control-status": the status window while a tool's command file runs, with its
// command line, its output, the auto-close check box and "Cancel".
bool SaveVersionControlShots(const QDir& AOut);
