#pragma once

#include <QString>
#include <QtGlobal>

// The byte counts of values in the component stream, so that an atom can size its stream
// data before writing it. They follow TValueWriter's choice of form exactly.

// A type tag and the smallest of 1, 2 or 4 bytes.
int SizeOfWriterInteger(qint32 AValue);
// A type tag and 8 bytes.
constexpr int SizeOfWriterDouble = 9;
// The wide, UTF-8, short or long string form the writer picks for the text.
int SizeOfWriterString(const QString& AText);
