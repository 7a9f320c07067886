#pragma once

#include <QString>
#include <exception>

namespace platform::crash {

// Crash reports stay on this machine, in $XDG_STATE_HOME/lingrove/crash (by default
// ~/.local/state/lingrove/crash), a folder the user alone can read; tests redirect it, an
// empty folder restores the default.
void setReportFolder(const QString& folder);
QString reportFolder();

// The message of an exception: what() of a standard exception, else a plain notice.
QString exceptionMessage(std::exception_ptr exception);

// Writes the text into a new file of the report folder, readable by the user alone; its
// path, or empty when it could not be written.
QString writeReport(const QString& text);

} // namespace platform::crash
