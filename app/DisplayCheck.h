#pragma once

#include <QString>

// Tells why the program cannot open a window in this environment, or an empty
// text when a display (or an explicit Qt platform) is available.
QString MissingDisplayReason();
