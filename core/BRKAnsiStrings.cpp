/*
 * Compares 8-bit lines with the code-page functions, builds the generic list templates for those
 * traits, and gives a stream over one byte string. Seek and SetSize keep the position within 0 to
 * the string's size, and every read or write moves it by the bytes handled.
 */
#include "core/BRKAnsiStrings.h"

#include "core/delphi/StringsTImpl.h"
#include "platform/codepage/CodePage.h"

#include <algorithm>
#include <cstring>

int TAnsiStringTraits::Compare(const QByteArray& s1, const QByteArray& s2, bool caseSensitive)
{
    return caseSensitive ? platform::codepage::compareStr(s1, s2) : platform::codepage::compareText(s1, s2);
}

template class delphi::TStringsT<TAnsiStringTraits>;
template class delphi::TStringListT<TAnsiStringTraits, TAnsiStrings>;

qint64 TAnsiStringStream::Read(void* Buffer, qint64 Count)
{
    // The count read is what lies between position and end, capped by Count and never negative:
    // with 10 bytes, position 8 and Count 5, available is 2.
    const qint64 available =
        std::clamp<qint64>(FDataString.size() - FPosition, 0, std::max<qint64>(Count, 0));
    std::memcpy(Buffer, FDataString.constData() + FPosition, size_t(available));
    FPosition += available;
    return available;
}

// Overwrites in place: bytes after the written range are kept.
qint64 TAnsiStringStream::Write(const void* Buffer, qint64 Count)
{
    if (Count <= 0)
        return 0;
    // Grows the string so the copy stays inside it: writing 5 bytes at position 3 of a 4-byte
    // string resizes it to 8.
    if (FPosition + Count > FDataString.size())
        FDataString.resize(FPosition + Count);
    std::memcpy(FDataString.data() + FPosition, Buffer, size_t(Count));
    FPosition += Count;
    return Count;
}

qint64 TAnsiStringStream::Seek(qint64 Offset, delphi::TSeekOrigin Origin)
{
    switch (Origin) {
    case delphi::TSeekOrigin::Beginning:
        FPosition = Offset;
        break;
    case delphi::TSeekOrigin::Current:
        FPosition += Offset;
        break;
    case delphi::TSeekOrigin::End:
        FPosition = FDataString.size() + Offset;
        break;
    }
    // An offset before the start or past the end is pulled back to 0 or the size.
    FPosition = std::clamp<qint64>(FPosition, 0, FDataString.size());
    return FPosition;
}

void TAnsiStringStream::SetSize(qint64 NewSize)
{
    // A negative size empties the string, and growth pads with zero bytes. The position is pulled
    // back when the string shrinks below it.
    FDataString.resize(std::max<qint64>(NewSize, 0), '\0');
    FPosition = std::min<qint64>(FPosition, FDataString.size());
}

QByteArray TAnsiStringStream::ReadString(qint64 Count)
{
    // The same bound as Read, so asking past the end returns only the bytes that are left.
    const qint64 length = std::clamp<qint64>(FDataString.size() - FPosition, 0, std::max<qint64>(Count, 0));
    const QByteArray result = FDataString.mid(FPosition, length);
    FPosition += length;
    return result;
}

void TAnsiStringStream::WriteString(const QByteArray& AString)
{
    Write(AString.constData(), AString.size());
}
