#pragma once

#include <QString>
#include <QStringList>

// True when the font is a symbol-charset font (letter case ignored): one of the installed
// ones, or one of the symbol fonts documents name whether installed or not (Symbol,
// Wingdings 1 to 3, Webdings, Marlett).
bool IsSymbolFont(const QString& FontName);

namespace rv {

// Replaces the list of installed symbol fonts; until then it is read once from the
// installed fonts as soon as a GUI application runs.
void SetSymbolFontList(const QStringList& fontNames);

} // namespace rv
