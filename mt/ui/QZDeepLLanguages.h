#pragma once

#include <QList>
#include <QString>

// A language of the translation service: its code, the name shown and the index of its flag
// glyph; Source and Target say in which of the panel's menus it is offered.
struct TLanguageRec
{
    QString ShortCut;
    QString Description;
    int ImageIndex;
    bool Source;
    bool Target;
};

// The service's languages in the panel's order; the first one is English.
const QList<TLanguageRec>& DeepLLanguages();
// The table index of a code (letter case ignored), or -1.
int DeepLLanguageIndex(const QString& AShortCut);
