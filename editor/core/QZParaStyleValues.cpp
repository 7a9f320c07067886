/*
 * Converts a paragraph style's indents, line spacing and tab leaders to the paragraph dialog's
 * fields and list entries and back, and gives tab stops a sort key.
 */
#include "editor/core/QZParaStyleValues.h"

#include <cstdlib>

namespace {

// A leader's entry is its place in this string plus one, matching TabLeaderNames after the none
// entry.
const QString kLeaderCharacters = QStringLiteral(".-_\u00B7");

constexpr int kOtherEntry = 3;

} // namespace

TQZIndents IndentsToDialog(int ALeftIndent, int AFirstIndent)
{
    TQZIndents indents;
    // Example: left 720 and first -360 show as left 360, first 360, hanging. DialogToIndents adds
    // the 360 back to give 720 and -360.
    indents.Left = AFirstIndent < 0 ? ALeftIndent + AFirstIndent : ALeftIndent;
    indents.First = std::abs(AFirstIndent);
    if (AFirstIndent > 0)
        indents.Kind = fikIndented;
    else if (AFirstIndent < 0)
        indents.Kind = fikHanging;
    return indents;
}

void DialogToIndents(const TQZIndents& AIndents, int& ALeftIndent, int& AFirstIndent)
{
    AFirstIndent = AIndents.Kind == fikHanging ? -AIndents.First : AIndents.First;
    ALeftIndent = AIndents.Left;
    if (AFirstIndent < 0)
        ALeftIndent -= AFirstIndent;
}

QStringList LineSpacingNames()
{
    return {QStringLiteral("Single"), QStringLiteral("1.5 Lines"), QStringLiteral("Double"),
            QStringLiteral("Other")};
}

int LineSpacingEntry(int APercent)
{
    switch (APercent) {
    case 100:
        return 0;
    case 150:
        return 1;
    case 200:
        return 2;
    default:
        return kOtherEntry;
    }
}

double LineSpacingFactor(int AEntry)
{
    switch (AEntry) {
    case 0:
        return 1;
    case 1:
        return 1.5;
    case 2:
        return 2;
    default:
        return 0;
    }
}

QStringList TabLeaderNames()
{
    return {QStringLiteral(" (None)"), QStringLiteral("............ (Dot)"),
            QStringLiteral("--------- (Hyphen)"), QStringLiteral("_____ (Underscore)"),
            QStringLiteral(
                "\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7 (Middle Dot)")};
}

int TabLeaderEntry(const QString& ALeader)
{
    // A leader whose first character is not listed gets -1 + 1, the none entry.
    return ALeader.isEmpty() ? 0 : int(kLeaderCharacters.indexOf(ALeader.at(0))) + 1;
}

QString TabLeaderFromEntry(int AEntry)
{
    const QString name = TabLeaderNames().value(AEntry).trimmed();
    // The leader is the first character of the trimmed name, so entry 2 gives "-". An entry out of
    // range yields an empty name and so no leader.
    return AEntry <= 0 || name.isEmpty() ? QString() : name.left(1);
}

QString TabSortKey(const rv::TRVTabInfo& ATab)
{
    // For non-negative positions, zero-padded upper-case hex makes text order follow numeric
    // order; 720 gives 000002D0.
    return QStringLiteral("%1").arg(uint(ATab.Position), 8, 16, QLatin1Char('0')).toUpper();
}
