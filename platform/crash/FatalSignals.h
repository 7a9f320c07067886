#pragma once

#include <QString>

namespace platform::crash {

// After this call a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) first writes a
// short report into the report folder: the program, the signal and the process. Then the
// program ends as the signal would have ended it.
void installFatalSignalReport(const QString& programName);

} // namespace platform::crash
