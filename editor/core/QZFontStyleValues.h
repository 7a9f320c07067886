#pragma once

#include "core/QZCharsetScripts.h"
#include "richtext/model/RVRectItem.h"

#include <QList>
#include <QString>

// How the font dialog shows a style's values, and back; no widget code.

enum TQZCharSpacingMode
{
    csmNormal,
    csmCondensed,
    csmExpanded
};

// Condensed spacing is shown in document units as they stand, expanded spacing in pixels.
struct TQZCharSpacing
{
    TQZCharSpacingMode Mode = csmNormal;
    int Value = 0;
};
TQZCharSpacing CharSpacingToDialog(int ACharSpacing);
int DialogToCharSpacing(const TQZCharSpacing& ASpacing);

// The size a size text gives: its number, 10 when it is none.
int FontSizeFromText(const QString& AText);
// The text a size field shows at the next update: a size of 0 or less becomes "1", one above
// 100 "100"; empty text stays empty.
QString ClampedFontSizeText(const QString& AText);

// The scripts a font offers for its writing systems (QFontDatabase numbers): sorted by name
// without regard to case, each character set once, the Macintosh set left out, and
// "(Default Charset)" first when no script has the default set.
QList<TQZCharsetScript> FontScripts(const QList<int>& AWritingSystems);

// "Baseline", "Top", "Middle", "Bottom".
QStringList VAlignNames();
// The entry of an object's alignment; empty for an object that floats beside the text.
QString VAlignName(rv::TRVVAlign AVAlign);
rv::TRVVAlign VAlignFromName(const QString& AName);
