#pragma once

#include <QString>

class QMimeData;

// The clipboard formats of equations, by the names other programs know them.
namespace MathClipboardFormat {
inline const QString MathML = QStringLiteral("MathML");
inline const QString MathMLPresentation = QStringLiteral("MathML Presentation");
inline const QString Native = QStringLiteral("Morv Math Equation");
inline const QString SVG = QStringLiteral("image/svg+xml");
// The registered MIME type, which programs on this platform look for.
inline const QString MathMLMime = QStringLiteral("application/mathml+xml");
} // namespace MathClipboardFormat

// What the process clipboard holds; null when it holds nothing.
const QMimeData* MathClipboardData();
// The clipboard's text; empty when it holds none.
QString MathClipboardText();
