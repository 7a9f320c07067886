#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// The archive image with the uncompressed size of the named entry set to ASize in its local
// header and in the central directory, as a crafted archive would declare it.
QByteArray WithDeclaredSize(QByteArray AImage, const QByteArray& AName, quint32 ASize);

// The image of an archive of empty stored entries, each declaring the given uncompressed size;
// a size beyond 32 bits is declared in a zip64 field of the central directory.
QByteArray WithClaimedSizes(const QList<QPair<QByteArray, quint64>>& AEntries);
