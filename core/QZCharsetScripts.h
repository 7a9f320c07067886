#pragma once

#include <QList>
#include <QString>

// A script a font offers in the font dialog, with the character-set number that text in
// that script is stored with.
struct TQZCharsetScript
{
    QString Name;
    int Charset = 0;
};

// The scripts of one writing system, numbered as Qt's font database numbers them
// (QFontDatabase::WritingSystem); empty for a writing system that no 8-bit character set
// serves. The Latin writing system covers the European character sets.
QList<TQZCharsetScript> WritingSystemScripts(int AWritingSystem);
