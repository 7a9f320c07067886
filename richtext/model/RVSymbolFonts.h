#pragma once

#include <QString>
#include <QStringList>

// True when the font is one of the installed symbol-charset fonts (letter case ignored).
bool IsSymbolFont(const QString& FontName);

namespace rv {

// Replaces the list of symbol fonts; until then it is read once from the installed
// fonts as soon as a GUI application runs.
void SetSymbolFontList(const QStringList& fontNames);

} // namespace rv
