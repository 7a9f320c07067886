/*
 * Reads and writes the streamed fields of a node record in a fixed little-endian layout.
 * WriteNodeRecord and ReadNodeRecord must keep the same field order, because nothing in the stream
 * marks where a field starts.
 */
#include "controls/trees/TQZNodeData.h"

#include <QtEndian>

namespace {

template <class T> void WriteValue(delphi::TStream& Stream, T Value)
{
    // Bytes go to the stream in little-endian order, whatever the host's byte order.
    const T bytes = qToLittleEndian(Value);
    Stream.WriteBuffer(&bytes, sizeof(bytes));
}

template <class T> T ReadValue(delphi::TStream& Stream)
{
    T bytes{};
    Stream.ReadBuffer(&bytes, sizeof(bytes));
    return qFromLittleEndian(bytes);
}

void WriteString(delphi::TStream& Stream, const QString& Text)
{
    // Two bytes per UTF-16 unit, so "abc" is written as the length 6 followed by 6 bytes.
    const qsizetype byteLength = Text.size() * 2;
    WriteValue<qint32>(Stream, qint32(byteLength));
    // A little-endian host already holds the characters in stream order and writes them in one
    // buffer.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        Stream.WriteBuffer(Text.utf16(), byteLength);
    } else {
        for (QChar character : Text)
            WriteValue<quint16>(Stream, character.unicode());
    }
}

QString ReadString(delphi::TStream& Stream)
{
    const qint32 byteLength = ReadValue<qint32>(Stream);
    // Checking the length against the bytes left keeps a damaged length from allocating a huge
    // string.
    if (byteLength < 0 || byteLength > Stream.Size() - Stream.Position())
        throw EReadError(QStringLiteral("Stream read error"));
    // A byte length of 5 gives 2 characters from 4 bytes; the fifth byte is skipped below.
    QString text(byteLength / 2, Qt::Uninitialized);
    Stream.ReadBuffer(text.data(), text.size() * 2);
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
        for (QChar& character : text)
            character = QChar(qFromLittleEndian(character.unicode()));
    }
    // The odd byte of an odd length belongs to no character.
    if (byteLength % 2 != 0) {
        char odd = 0;
        Stream.ReadBuffer(&odd, 1);
    }
    return text;
}

} // namespace

void WriteNodeRecord(delphi::TStream& Stream, const TQZNodeData& Data, bool SaveID, bool SaveLastEdited)
{
    WriteValue<qint64>(Stream, SaveID ? Data.ID : 0);
    WriteValue<double>(Stream, SaveLastEdited ? Data.LastEdited : 0.0);
    WriteString(Stream, Data.Text);
    WriteValue<qint32>(Stream, Data.DataType);
    WriteString(Stream, Data.DataString);
    WriteValue<qint32>(Stream, Data.Image);
    WriteString(Stream, Data.BuildTag);
    WriteValue<qint32>(Stream, Data.Status);
}

void ReadNodeRecord(delphi::TStream& Stream, TQZNodeData& Data)
{
    Data.ID = ReadValue<qint64>(Stream);
    Data.LastEdited = ReadValue<double>(Stream);
    Data.Text = ReadString(Stream);
    Data.DataType = ReadValue<qint32>(Stream);
    Data.DataString = ReadString(Stream);
    Data.Image = ReadValue<qint32>(Stream);
    Data.BuildTag = ReadString(Stream);
    // The fields are read in the order WriteNodeRecord writes them.
    Data.Status = ReadValue<qint32>(Stream);
}
