#pragma once

#include <QString>

// Numbering prefixes of figure (1), table (2) and user (3) captions: a prefix holds the
// kind's counter variable, which the output fills with the running number.

bool HasCaptionCounter(const QString& AText, int AKind);
// From the start of the text past the counter variable and the blanks, "-", "." and ":"
// that follow it; empty without a counter.
QString GetCaptionNumberPrefix(const QString& AText, int AKind);
// Adds the user's last prefix of the kind (the default one when there is none) or removes
// the prefix; a text that already has or lacks it stays as it is.
QString SetCaptionNumbering(const QString& AText, bool AAdd, int AKind);
