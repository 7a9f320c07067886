#pragma once

#include <QByteArray>

// The archive image with the uncompressed size of the named entry set to ASize in its local
// header and in the central directory, as a crafted archive would declare it.
QByteArray WithDeclaredSize(QByteArray AImage, const QByteArray& AName, quint32 ASize);
