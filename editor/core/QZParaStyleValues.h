#pragma once

#include "richtext/model/RVTabInfo.h"

#include <QString>
#include <QStringList>

// How the paragraph dialog shows a paragraph style's values, and back; no widget code.

enum TQZFirstIndentKind
{
    fikNone,
    fikIndented,
    fikHanging
};

// The left field shows where the first line starts when it hangs, the first-line field
// the indent's size; lengths in document units.
struct TQZIndents
{
    int Left = 0;
    int First = 0;
    TQZFirstIndentKind Kind = fikNone;
};
TQZIndents IndentsToDialog(int ALeftIndent, int AFirstIndent);
// The style's left and first-line indent.
void DialogToIndents(const TQZIndents& AIndents, int& ALeftIndent, int& AFirstIndent);

// "Single", "1.5 Lines", "Double", "Other".
QStringList LineSpacingNames();
// The entry for a line spacing in percent.
int LineSpacingEntry(int APercent);
// The factor an entry sets the field to; 0 for "Other", which sets none.
double LineSpacingFactor(int AEntry);

// " (None)", "............ (Dot)", "--------- (Hyphen)", "_____ (Underscore)",
// "············ (Middle Dot)".
QStringList TabLeaderNames();
int TabLeaderEntry(const QString& ALeader);
QString TabLeaderFromEntry(int AEntry);
// The sort text of a tab stop: its position as 8 hexadecimal digits.
QString TabSortKey(const rv::TRVTabInfo& ATab);
