#pragma once

#include "core/delphi/Stream.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

// The value layer of component records: type bytes, short strings and the values behind
// them, written and read byte-exactly. Every length and count is checked against the bytes
// left in the stream before anything is read or allocated.

enum TValueType : quint8
{
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21
};

// One value as it stands in a stream, kept so that writing it again gives the same bytes:
// integers in Integer, floating values in Number (Currency scaled by 10000 in Integer),
// 8-bit and UTF-8 strings and binaries in Bytes, wide strings in Text, identifiers in
// Bytes, set elements in Names, list and collection items in Items.
struct TStreamValue
{
    TValueType Type = vaNull;
    qint64 Integer = 0;
    double Number = 0;
    QByteArray Bytes;
    QString Text;
    QByteArrayList Names;
    QList<TStreamValue> Items;
    // A collection item's explicit index; -1 when it has none.
    qint64 ItemIndex = -1;
    QList<std::pair<QByteArray, TStreamValue>> ItemProperties;
};

class TValueWriter
{
public:
    explicit TValueWriter(delphi::TStream& AStream) : FStream(AStream) {}

    void WriteSignature();
    // One length byte and the UTF-8 bytes, cut at 255.
    void WriteStr(const QString& AText);
    void WriteRawStr(const QByteArray& ABytes);
    void WriteValueType(TValueType AType);
    void WriteListBegin() { WriteValueType(vaList); }
    void WriteListEnd() { WriteValueType(vaNull); }
    // The smallest of the 8-, 16- and 32-bit forms; 64 bits only outside the 32-bit range.
    void WriteInteger(qint64 AValue);
    void WriteBoolean(bool AValue);
    // Chooses the wide, UTF-8, short or long form from the text.
    void WriteString(const QString& AText);
    void WriteIdent(const QByteArray& AName);
    void WriteBinary(const QByteArray& ABytes);
    void WriteSet(const QByteArrayList& AElements);
    void WriteDouble(double AValue);
    void WriteValue(const TStreamValue& AValue);
    void WriteBytes(const void* AData, qint64 ACount);

private:
    void WriteInt32(qint32 AValue);
    void WriteLengthPrefixed(TValueType AType, const QByteArray& ABytes);

    delphi::TStream& FStream;
};

// Raises EReadError on truncated data, lengths past the end and values of a kind
// other than asked for.
class TValueReader
{
public:
    explicit TValueReader(delphi::TStream& AStream) : FStream(AStream) {}

    delphi::TStream& Stream() { return FStream; }
    qint64 BytesLeft();
    void ReadSignature();
    QString ReadStr();
    QByteArray ReadRawStr();
    TValueType ReadValueType();
    TValueType PeekValueType();
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    qint64 ReadInteger();
    bool ReadBoolean();
    // Every string form; the 8-bit forms as Windows-1252.
    QString ReadString();
    // A string's bytes as stored: 8-bit forms raw, UTF-8 raw, wide strings as UTF-8.
    QByteArray ReadStringBytes();
    QByteArray ReadIdent();
    QByteArray ReadBinary();
    QByteArrayList ReadSet();
    double ReadFloat();
    TStreamValue ReadValue();
    void SkipValue() { ReadValue(); }
    QByteArray ReadBytes(qint64 ACount);

private:
    quint8 ReadByte();
    qint32 ReadInt32();
    qint64 ReadLength(int AUnitSize);
    QString ReadWideUnits();
    TStreamValue ReadValueOfType(TValueType AType);

    delphi::TStream& FStream;
};

// The 80-bit floating form, for values that fit a double.
QByteArray DoubleToExtended(double AValue);
double ExtendedToDouble(const QByteArray& ABytes);
