/*
 * Maps a charset name to a code page: ISO-8859 names by pattern, after trimming blanks, and the
 * two KOI8 names by exact comparison.
 */
#include "formats/CharsetNames.h"

#include <QRegularExpression>

int IsoCharsetCodepage(const QString& AName)
{
    static const QRegularExpression isoName(QStringLiteral("^iso-?8859-(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch iso = isoName.match(AName.trimmed()); iso.hasMatch()) {
        const int part = iso.captured(1).toInt();
        // Only parts 1 to 9, 13 and 15 map: "ISO-8859-2" gives 28590 + 2 = 28592, and part 10
        // gives 0.
        return (part >= 1 && part <= 9) || part == 13 || part == 15 ? 28590 + part : 0;
    }
    if (AName.compare(QLatin1String("koi8-r"), Qt::CaseInsensitive) == 0)
        return 20866;
    if (AName.compare(QLatin1String("koi8-u"), Qt::CaseInsensitive) == 0)
        return 21866;
    return 0;
}
