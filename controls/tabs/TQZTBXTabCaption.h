#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// How tab captions are cut into lines and what their "&" markers mean.

// The lines between CR LF breaks; a trailing break adds no empty line and an empty caption
// has none.
QStringList TabCaptionLines(const QString& Caption);

// A line as it is measured: the first "&" removed, except that "&&" leaves one "&" and a
// final "&" stays.
QString StripTabAccelerator(const QString& Line);

// A line as it is drawn: the text before the first "&", the one character after it to be
// underlined, and the rest. With "&&" the first part runs up to and including the first
// "&" and nothing is underlined; a final "&" is left out.
struct TQZTBXTabCaptionParts
{
    QString Before;
    QString Underlined;
    QString After;
};
TQZTBXTabCaptionParts SplitTabCaptionLine(const QString& Line);

// The character that a single "&" marks, or a null character.
QChar TabAccelerator(const QString& Caption);
