#pragma once

#include <QString>
#include <QtGlobal>

// The language identifier of a dictionary's locale text: the whole text as a tag of the
// language table (letter case ignored), else the first tag that starts with its first two
// characters, else 1033.
quint16 NHLanguageIdFromLocale(const QString& ALocale);

// The name of a language identifier, such as "German (Austria)"; empty for one the table
// lacks.
QString NHLanguageName(quint16 ALangID);
