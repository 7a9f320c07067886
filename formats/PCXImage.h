#pragma once

#include <QByteArray>
#include <QImage>

// Whether the bytes start like a PCX file (the maker byte 10 and a known encoding).
bool IsPCXData(const QByteArray& AData);

// A PCX picture: 1, 4 and 8 bits per pixel with their palettes (4 bits also as four
// 1-bit planes), 24 bits as three 8-bit planes; run-length encoded or plain. A null image
// when the data is no such picture, ends before its pixels do or is too large.
QImage ReadPCXImage(const QByteArray& AData);
