/*
 * Packs single values into byte arrays and unpacks them, raising EMathDebugException on any count
 * that does not fit.
 */
#include "equation/foundations/MathBytePacking.h"

#include "equation/foundations/MathErrors.h"

#include <QtEndian>
#include <cstring>

namespace {

[[noreturn]] void RaiseBytePackingError(const char* AText)
{
    throw EMathDebugException(QString::fromLatin1(AText));
}

} // namespace

QByteArray StringToBytes(const QString& AText)
{
    // Each UTF-16 unit takes two bytes: "ab" gives 4 bytes, and a character outside the basic
    // plane gives 4 bytes as a surrogate pair.
    QByteArray bytes(AText.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(AText.utf16(), AText.size(), bytes.data());
    return bytes;
}

QString BytesToString(const QByteArray& ABytes)
{
    // An odd trailing byte is dropped, so 5 bytes give two units.
    QString text(ABytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(ABytes.constData(), text.size(), text.data());
    return text;
}

QByteArray WriteToBytes(const void* ASource, int ACount)
{
    if (ACount <= 0)
        RaiseBytePackingError("Invalid WriteToBytes Count");
    // The bytes are copied as they lie in memory, in the host's byte order, unlike the strings
    // above.
    return QByteArray(static_cast<const char*>(ASource), ACount);
}

QByteArray WriteToBytes2(const void* ASource1, const void* ASource2, int ACount1, int ACount2)
{
    if (ACount1 <= 0)
        RaiseBytePackingError("Invalid WriteToBytes2 Count1");
    if (ACount2 <= 0)
        RaiseBytePackingError("Invalid WriteToBytes2 Count2");
    QByteArray bytes(static_cast<const char*>(ASource1), ACount1);
    bytes.append(static_cast<const char*>(ASource2), ACount2);
    return bytes;
}

void ReadFromBytes(const QByteArray& ABytes, void* ADestination, int ACount)
{
    if (ACount < 1 || ABytes.size() < ACount)
        RaiseBytePackingError("Invalid ReadFromBytes");
    // Bytes beyond ACount are ignored, so a longer array is accepted.
    std::memcpy(ADestination, ABytes.constData(), size_t(ACount));
}

void ReadFromBytes2(const QByteArray& ABytes, void* ADestination1, void* ADestination2, int ACount1,
                    int ACount2)
{
    // The first block is copied before the second count is checked, so it must fit alone
    // even when a negative second count makes the sum small.
    if (ABytes.size() < qint64(ACount1) + ACount2 || ABytes.size() < ACount1)
        RaiseBytePackingError("Invalid ReadFromBytes2 bytes count");
    if (ACount1 < 1)
        RaiseBytePackingError("Invalid ReadFromBytes2 Count1");
    std::memcpy(ADestination1, ABytes.constData(), size_t(ACount1));
    if (ACount2 < 1)
        RaiseBytePackingError("Invalid ReadFromBytes2 Count2");
    std::memcpy(ADestination2, ABytes.constData() + ACount1, size_t(ACount2));
}
