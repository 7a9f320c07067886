#pragma once

#include <QString>

// A shortcut as the style sheet stores it, as text ("Ctrl+Shift+1"); empty for none.
QString ShortCutText(qint32 AShortCut);
