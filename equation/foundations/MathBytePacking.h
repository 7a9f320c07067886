#pragma once

#include <QByteArray>
#include <QString>

// One atom property exchanged as a byte array. Counts that do not fit raise
// EMathDebugException: the callers pass sizes of their own values, so a bad count is a
// programming error.

// UTF-16 little-endian.
QByteArray StringToBytes(const QString& AText);
QString BytesToString(const QByteArray& ABytes);

QByteArray WriteToBytes(const void* ASource, int ACount);
QByteArray WriteToBytes2(const void* ASource1, const void* ASource2, int ACount1, int ACount2);
void ReadFromBytes(const QByteArray& ABytes, void* ADestination, int ACount);
// The second count is checked only after the first block was copied.
void ReadFromBytes2(const QByteArray& ABytes, void* ADestination1, void* ADestination2, int ACount1,
                    int ACount2);
