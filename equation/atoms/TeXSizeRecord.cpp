/*
 * Packs a TeX size into, and out of, a 16-byte record: a little-endian double at offset 0, five
 * enum bytes at offsets 8 to 12, and zeroes after them.
 */
#include "equation/atoms/TeXSizeRecord.h"

#include <QtEndian>
#include <cstring>

void TeXSizeToRecord(const TTeXSize& ASize, char* ARecord)
{
    // ARecord must hold TeXSizeRecordBytes bytes. Zeroing first leaves the padding bytes at 13 to
    // 15 defined.
    std::memset(ARecord, 0, TeXSizeRecordBytes);
    // Writes the 8 bytes of Value at the start of the record.
    qToLittleEndian(ASize.Value, ARecord);
    ARecord[8] = char(ASize.Dimension);
    ARecord[9] = char(ASize.SizeEntity);
    ARecord[10] = char(ASize.ValueType);
    ARecord[11] = char(ASize.RelativeEntity);
    ARecord[12] = char(ASize.SizeType);
}

TTeXSize TeXSizeFromRecord(const char* ARecord)
{
    TTeXSize size;
    size.Value = qFromLittleEndian<double>(ARecord);
    // Going through quint8 keeps a byte above 127 from turning negative where char is signed.
    size.Dimension = TSizeDimension(quint8(ARecord[8]));
    size.SizeEntity = TMathConst(quint8(ARecord[9]));
    size.ValueType = TMathValueType(quint8(ARecord[10]));
    size.RelativeEntity = TRelativeSize(quint8(ARecord[11]));
    size.SizeType = TTexSizeType(quint8(ARecord[12]));
    return size;
}
