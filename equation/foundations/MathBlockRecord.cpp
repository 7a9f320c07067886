/*
 * Reads and writes the 8-byte block header in little-endian order: the type byte, the AddData
 * byte, the 16-bit Version and the 32-bit Size.
 */
#include "equation/foundations/MathBlockRecord.h"

#include "core/QZComponentStream.h"

#include <QtEndian>

TMathBlockRecord TMathBlockRecord::Create(TMathBlockType ABlockType, qint32 ASize)
{
    // Create leaves AddData at 0 and Version at its default.
    TMathBlockRecord record;
    record.BlockType = ABlockType;
    record.Size = ASize;
    return record;
}

void TMathBlockRecord::LoadData(TValueReader& AReader)
{
    const QByteArray bytes = AReader.ReadBytes(8);
    BlockType = TMathBlockType(quint8(bytes.at(0)));
    AddData = quint8(bytes.at(1));
    Version = qFromLittleEndian<quint16>(bytes.constData() + 2);
    Size = qFromLittleEndian<qint32>(bytes.constData() + 4);
}

void TMathBlockRecord::StoreData(TValueWriter& AWriter) const
{
    uchar bytes[8] = {BlockType, AddData};
    qToLittleEndian(Version, bytes + 2);
    qToLittleEndian(Size, bytes + 4);
    AWriter.WriteBytes(bytes, 8);
}
