#pragma once

#include <QString>

// The secret the DeepL panel keeps its key under.
QString DeepLKeySecret();

// The DeepL key of the tools: LINGROVE_DEEPL_KEY when set, else the panel's secret; empty
// without either.
QString ToolDeepLKey();
