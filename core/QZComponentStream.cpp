/*
 * Encodes and decodes a tagged binary value format over a delphi::TStream. Each value is one
 * TValueType byte followed by a payload whose shape that byte fixes, with multi-byte numbers
 * little-endian and short strings stored as a length byte plus bytes. TValueWriter picks compact
 * forms for plain integers and text, and through WriteValue replays a TStreamValue in exactly the
 * form it holds. TValueReader checks every count against BytesLeft before reading. It peeks type
 * bytes by reading one and seeking back, and it rebuilds TStreamValue trees recursively for lists
 * and collections. DoubleToExtended and ExtendedToDouble convert between double and the 10-byte
 * extended payload.
 */
#include "core/QZComponentStream.h"

#include "platform/codepage/Windows1252.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

// Four bytes with no terminator; ReadSignature compares exactly these.
constexpr char ComponentSignature[4] = {'T', 'P', 'F', '0'};

// An empty array counts as plain.
bool IsPlainAscii(const QByteArray& ABytes)
{
    for (char c : ABytes)
        if (uchar(c) >= 128)
            return false;
    return true;
}

[[noreturn]] void ThrowInvalidValue()
{
    throw EReadError(QStringLiteral("Invalid property value"));
}

} // namespace

void TValueWriter::WriteBytes(const void* AData, qint64 ACount)
{
    FStream.WriteBuffer(AData, ACount);
}

void TValueWriter::WriteSignature()
{
    WriteBytes(ComponentSignature, 4);
}

void TValueWriter::WriteRawStr(const QByteArray& ABytes)
{
    // Cut to at most 255 bytes so the count fits the single length byte; a 300-byte input writes
    // 255 and then its first 255 bytes.
    const QByteArray bytes = ABytes.left(255);
    const quint8 length = quint8(bytes.size());
    WriteBytes(&length, 1);
    WriteBytes(bytes.constData(), bytes.size());
}

void TValueWriter::WriteStr(const QString& AText)
{
    WriteRawStr(AText.toUtf8());
}

void TValueWriter::WriteValueType(TValueType AType)
{
    const quint8 type = AType;
    WriteBytes(&type, 1);
}

void TValueWriter::WriteInt32(qint32 AValue)
{
    // Converted first, so the stream layout is the same on any host byte order.
    const qint32 little = qToLittleEndian(AValue);
    WriteBytes(&little, 4);
}

void TValueWriter::WriteInteger(qint64 AValue)
{
    // Example: 100 gives vaInt8 and the byte 64; 200 falls outside -128..127 and gives vaInt16
    // with bytes C8 00; 70000 gives vaInt32 with bytes 70 11 01 00.
    if (AValue >= -128 && AValue <= 127) {
        WriteValueType(vaInt8);
        const qint8 value = qint8(AValue);
        WriteBytes(&value, 1);
    } else if (AValue >= -32768 && AValue <= 32767) {
        WriteValueType(vaInt16);
        const qint16 value = qToLittleEndian(qint16(AValue));
        WriteBytes(&value, 2);
    } else if (AValue >= INT32_MIN && AValue <= INT32_MAX) {
        WriteValueType(vaInt32);
        WriteInt32(qint32(AValue));
    } else {
        WriteValueType(vaInt64);
        const qint64 value = qToLittleEndian(AValue);
        WriteBytes(&value, 8);
    }
}

void TValueWriter::WriteBoolean(bool AValue)
{
    WriteValueType(AValue ? vaTrue : vaFalse);
}

void TValueWriter::WriteLengthPrefixed(TValueType AType, const QByteArray& ABytes)
{
    WriteValueType(AType);
    // Layout is the type byte, a 32-bit little-endian byte count, then the bytes; ReadLength reads
    // this count back with a unit size of 1.
    WriteInt32(qint32(ABytes.size()));
    WriteBytes(ABytes.constData(), ABytes.size());
}

void TValueWriter::WriteString(const QString& AText)
{
    const QByteArray utf8 = AText.toUtf8();
    // UTF-8 at least twice the UTF-16 length picks the wide form: "é" has 1 unit and 2 UTF-8
    // bytes, so it goes wide, while "aé" has 2 units and 3 bytes and goes to the UTF-8 form. An
    // empty string also meets 0 >= 0 and is written as a wide string of length 0.
    if (utf8.size() >= 2 * AText.size()) {
        WriteValueType(vaWString);
        // The count is in UTF-16 code units, not bytes; a surrogate pair goes out as two units.
        WriteInt32(qint32(AText.size()));
        for (QChar unit : AText) {
            const quint16 little = qToLittleEndian(unit.unicode());
            WriteBytes(&little, 2);
        }
    } else if (!IsPlainAscii(utf8)) {
        WriteLengthPrefixed(vaUTF8String, utf8);
    } else if (utf8.size() < 256) {
        WriteValueType(vaString);
        WriteRawStr(utf8);
    } else {
        WriteLengthPrefixed(vaLString, utf8);
    }
}

void TValueWriter::WriteIdent(const QByteArray& AName)
{
    WriteValueType(vaIdent);
    WriteRawStr(AName);
}

void TValueWriter::WriteBinary(const QByteArray& ABytes)
{
    WriteLengthPrefixed(vaBinary, ABytes);
}

void TValueWriter::WriteSet(const QByteArrayList& AElements)
{
    WriteValueType(vaSet);
    for (const QByteArray& element : AElements)
        WriteRawStr(element);
    // An empty short string ends the set, and the readers stop at the first empty name.
    WriteRawStr(QByteArray());
}

void TValueWriter::WriteDouble(double AValue)
{
    WriteValueType(vaDouble);
    const double little = qToLittleEndian(AValue);
    WriteBytes(&little, 8);
}

void TValueWriter::WriteValue(const TStreamValue& AValue)
{
    // Writes the form named by AValue.Type instead of choosing one, so a value read by ReadValue
    // is written back with the same bytes.
    switch (AValue.Type) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        WriteValueType(AValue.Type);
        return;
    case vaList:
        WriteListBegin();
        for (const TStreamValue& item : AValue.Items)
            WriteValue(item);
        WriteListEnd();
        return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: {
        // The stored width, even where a smaller one would do.
        WriteValueType(AValue.Type);
        const int width = AValue.Type == vaInt8    ? 1
                          : AValue.Type == vaInt16 ? 2
                          : AValue.Type == vaInt32 ? 4
                                                   : 8;
        // All 64 bits are made little-endian and only the first width bytes are written, which are
        // the low ones; Integer -2 as vaInt16 writes FE FF.
        const qint64 little = qToLittleEndian(AValue.Integer);
        WriteBytes(&little, width);
        return;
    }
    case vaExtended:
        WriteValueType(vaExtended);
        // Reuses the 10 stored bytes when present, so an extended value read from a stream is not
        // rounded through double; otherwise it converts Number.
        WriteBytes(AValue.Bytes.size() == 10 ? AValue.Bytes.constData()
                                             : DoubleToExtended(AValue.Number).constData(),
                   10);
        return;
    case vaString:
        WriteValueType(vaString);
        WriteRawStr(AValue.Bytes);
        return;
    case vaIdent:
        WriteIdent(AValue.Bytes);
        return;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        WriteLengthPrefixed(AValue.Type, AValue.Bytes);
        return;
    case vaSet:
        WriteSet(AValue.Names);
        return;
    case vaCollection:
        WriteValueType(vaCollection);
        for (const TStreamValue& item : AValue.Items) {
            // A negative ItemIndex writes no index, and the item starts directly with its list.
            if (item.ItemIndex >= 0)
                WriteInteger(item.ItemIndex);
            WriteListBegin();
            // Each property is a short-string path followed by a full tagged value.
            for (const auto& [path, value] : item.ItemProperties) {
                WriteRawStr(path);
                WriteValue(value);
            }
            WriteListEnd();
        }
        WriteListEnd();
        return;
    case vaSingle: {
        WriteValueType(vaSingle);
        // Number is narrowed to float here.
        const float little = qToLittleEndian(float(AValue.Number));
        WriteBytes(&little, 4);
        return;
    }
    case vaCurrency: {
        WriteValueType(vaCurrency);
        // Integer goes out raw; ReadFloat divides it by 10000.
        const qint64 little = qToLittleEndian(AValue.Integer);
        WriteBytes(&little, 8);
        return;
    }
    case vaDate:
    case vaDouble: {
        WriteValueType(AValue.Type);
        const double little = qToLittleEndian(AValue.Number);
        WriteBytes(&little, 8);
        return;
    }
    case vaWString: {
        WriteValueType(vaWString);
        WriteInt32(qint32(AValue.Text.size()));
        for (QChar unit : AValue.Text) {
            const quint16 little = qToLittleEndian(unit.unicode());
            WriteBytes(&little, 2);
        }
        return;
    }
    }
    // Reached only for a Type that none of the cases above handles, since every case returns.
    ThrowInvalidValue();
}

qint64 TValueReader::BytesLeft()
{
    // Clamped at 0, so a position past the end reads as nothing left rather than as a negative
    // count.
    return qMax<qint64>(0, FStream.Size() - FStream.Position());
}

QByteArray TValueReader::ReadBytes(qint64 ACount)
{
    // Checked before allocating, so a corrupt count cannot cause a large buffer; a count of 0
    // returns an empty array.
    if (ACount < 0 || ACount > BytesLeft())
        throw EReadError(QStringLiteral("Stream read error"));
    QByteArray bytes(ACount, Qt::Uninitialized);
    FStream.ReadBuffer(bytes.data(), ACount);
    return bytes;
}

quint8 TValueReader::ReadByte()
{
    return quint8(ReadBytes(1).at(0));
}

qint32 TValueReader::ReadInt32()
{
    return qFromLittleEndian<qint32>(ReadBytes(4).constData());
}

qint64 TValueReader::ReadLength(int AUnitSize)
{
    const qint32 length = ReadInt32();
    // The count is multiplied by the unit size in 64 bits: a wide count of 10 with AUnitSize 2
    // needs 20 bytes left, and a large count cannot overflow.
    if (length < 0 || qint64(length) * AUnitSize > BytesLeft())
        throw EReadError(QStringLiteral("Stream read error"));
    return length;
}

void TValueReader::ReadSignature()
{
    if (ReadBytes(4) != QByteArray(ComponentSignature, 4))
        throw EReadError(QStringLiteral("Invalid stream format"));
}

QByteArray TValueReader::ReadRawStr()
{
    return ReadBytes(ReadByte());
}

QString TValueReader::ReadStr()
{
    return QString::fromUtf8(ReadRawStr());
}

TValueType TValueReader::ReadValueType()
{
    const quint8 type = ReadByte();
    // vaDouble is the highest enumerator, so any larger byte is not a known type.
    if (type > vaDouble)
        ThrowInvalidValue();
    return TValueType(type);
}

TValueType TValueReader::PeekValueType()
{
    const TValueType type = ReadValueType();
    // Steps back over the type byte so the next read sees it again; a missing or unknown byte
    // throws before the seek.
    FStream.Seek(-1, delphi::TSeekOrigin::Current);
    return type;
}

bool TValueReader::EndOfList()
{
    return PeekValueType() == vaNull;
}

void TValueReader::ReadListBegin()
{
    if (ReadValueType() != vaList)
        ThrowInvalidValue();
}

void TValueReader::ReadListEnd()
{
    if (ReadValueType() != vaNull)
        ThrowInvalidValue();
}

qint64 TValueReader::ReadInteger()
{
    switch (ReadValueType()) {
    case vaInt8:
        // The cast through qint8 makes 0xFF read as -1, not 255.
        return qint8(ReadByte());
    case vaInt16:
        return qFromLittleEndian<qint16>(ReadBytes(2).constData());
    case vaInt32:
        return ReadInt32();
    case vaInt64:
        return qFromLittleEndian<qint64>(ReadBytes(8).constData());
    default:
        ThrowInvalidValue();
    }
}

bool TValueReader::ReadBoolean()
{
    const TValueType type = ReadValueType();
    if (type != vaFalse && type != vaTrue)
        ThrowInvalidValue();
    return type == vaTrue;
}

QByteArray TValueReader::ReadStringBytes()
{
    switch (ReadValueType()) {
    case vaString:
        return ReadRawStr();
    case vaLString:
    case vaUTF8String:
        return ReadBytes(ReadLength(1));
    case vaWString:
        return ReadWideUnits().toUtf8();
    default:
        ThrowInvalidValue();
    }
}

QString TValueReader::ReadWideUnits()
{
    // ReadLength(2) checks count*2 bytes, and the count is then doubled into a byte count.
    const QByteArray units = ReadBytes(ReadLength(2) * 2);
    QString text(units.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
    return text;
}

QString TValueReader::ReadString()
{
    // Peeked so a wide string can be read as UTF-16 directly, and so the type is still known after
    // ReadStringBytes consumes it.
    const TValueType type = PeekValueType();
    if (type == vaWString) {
        ReadValueType();
        return ReadWideUnits();
    }
    const QByteArray bytes = ReadStringBytes();
    if (type == vaString || type == vaLString)
        return platform::codepage::windows1252::decode(bytes);
    return QString::fromUtf8(bytes);
}

QByteArray TValueReader::ReadIdent()
{
    if (ReadValueType() != vaIdent)
        ThrowInvalidValue();
    return ReadRawStr();
}

QByteArray TValueReader::ReadBinary()
{
    if (ReadValueType() != vaBinary)
        ThrowInvalidValue();
    return ReadBytes(ReadLength(1));
}

QByteArrayList TValueReader::ReadSet()
{
    if (ReadValueType() != vaSet)
        ThrowInvalidValue();
    QByteArrayList elements;
    for (QByteArray element = ReadRawStr(); !element.isEmpty(); element = ReadRawStr())
        elements.append(element);
    return elements;
}

double TValueReader::ReadFloat()
{
    // Peeked, not read, because ReadValue and ReadInteger each need the type byte. Currency is
    // returned as Integer / 10000, so a stored 12345 yields 1.2345. Any other type goes to
    // ReadInteger, which throws unless it is an integer.
    const TValueType type = PeekValueType();
    switch (type) {
    case vaExtended:
    case vaSingle:
    case vaCurrency:
    case vaDate:
    case vaDouble: {
        const TStreamValue value = ReadValue();
        return type == vaCurrency ? double(value.Integer) / 10000.0 : value.Number;
    }
    default:
        return double(ReadInteger());
    }
}

TStreamValue TValueReader::ReadValue()
{
    return ReadValueOfType(ReadValueType());
}

TStreamValue TValueReader::ReadValueOfType(TValueType AType)
{
    TStreamValue value;
    value.Type = AType;
    switch (AType) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        break;
    case vaList:
        // Items are read recursively up to the vaNull terminator, which ReadListEnd then consumes.
        while (!EndOfList())
            value.Items.append(ReadValue());
        ReadListEnd();
        break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        // Steps back so ReadInteger re-reads the type byte and picks the width itself.
        FStream.Seek(-1, delphi::TSeekOrigin::Current);
        value.Integer = ReadInteger();
        break;
    case vaExtended:
        value.Bytes = ReadBytes(10);
        value.Number = ExtendedToDouble(value.Bytes);
        break;
    case vaString:
    case vaIdent:
        value.Bytes = ReadRawStr();
        break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        value.Bytes = ReadBytes(ReadLength(1));
        break;
    case vaSet:
        for (QByteArray element = ReadRawStr(); !element.isEmpty(); element = ReadRawStr())
            value.Names.append(element);
        break;
    case vaCollection:
        while (!EndOfList()) {
            TStreamValue item;
            const TValueType itemStart = PeekValueType();
            // Only 8-, 16- and 32-bit integers are taken as an item index; any other start must be
            // the item's vaList.
            if (itemStart == vaInt8 || itemStart == vaInt16 || itemStart == vaInt32)
                item.ItemIndex = ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                QByteArray path = ReadRawStr();
                item.ItemProperties.append({path, ReadValue()});
            }
            ReadListEnd();
            value.Items.append(item);
        }
        ReadListEnd();
        break;
    case vaSingle:
        value.Number = qFromLittleEndian<float>(ReadBytes(4).constData());
        break;
    case vaCurrency:
        value.Integer = qFromLittleEndian<qint64>(ReadBytes(8).constData());
        break;
    case vaDate:
    case vaDouble:
        value.Number = qFromLittleEndian<double>(ReadBytes(8).constData());
        break;
    case vaWString:
        value.Text = ReadWideUnits();
        break;
    }
    return value;
}

QByteArray DoubleToExtended(double AValue)
{
    // The 10 bytes are a 64-bit mantissa with an explicit integer bit at bit 63, then a 16-bit
    // word holding the sign and a 15-bit exponent biased by 16383. Zero stays all zero apart from
    // the sign bit.
    QByteArray bytes(10, '\0');
    quint64 bits;
    std::memcpy(&bits, &AValue, 8);
    const bool negative = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    const quint64 fraction = bits & ((quint64(1) << 52) - 1);
    quint64 mantissa = 0;
    int extendedExponent = 0;
    if (exponent == 0x7FF) {
        extendedExponent = 0x7FFF;
        // Infinity and NaN keep an all-ones exponent, with the integer bit set and the fraction
        // moved to the top.
        mantissa = (quint64(1) << 63) | (fraction << 11);
    } else if (exponent != 0) {
        // Rebiased from 1023 to 16383, with the 52 fraction bits shifted up 11 under the integer
        // bit. For 1.0, exponent 1023 becomes 0x3FFF and the mantissa becomes 0x8000000000000000.
        extendedExponent = exponent - 1023 + 16383;
        mantissa = (quint64(1) << 63) | (fraction << 11);
    } else if (fraction != 0) {
        // A subnormal double is a normal extended number.
        int shift = 0;
        quint64 value = fraction;
        // Shifts until the leading bit reaches bit 52. Fraction 1 (2^-1074) needs 52 shifts and
        // gives exponent 1-1023-52+16383 = 15309, which is 1.0 * 2^-1074.
        while (!(value & (quint64(1) << 52))) {
            value <<= 1;
            ++shift;
        }
        extendedExponent = 1 - 1023 - shift + 16383;
        mantissa = value << 11;
    }
    qToLittleEndian(mantissa, bytes.data());
    qToLittleEndian(quint16(extendedExponent | (negative ? 0x8000 : 0)), bytes.data() + 8);
    return bytes;
}

double ExtendedToDouble(const QByteArray& ABytes)
{
    const quint64 mantissa = qFromLittleEndian<quint64>(ABytes.constData());
    const quint16 signExponent = qFromLittleEndian<quint16>(ABytes.constData() + 8);
    const int exponent = signExponent & 0x7FFF;
    double value;
    if (exponent == 0x7FFF)
        value = (mantissa << 1) ? std::nan("") : INFINITY;
    else
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (signExponent & 0x8000) ? -value : value;
}
