#pragma once

#include <QtGlobal>

class TValueReader;
class TValueWriter;

enum TMathBlockType : quint8
{
    mbtNoData,
    mbtEndData,
    mbtProperties,
    mbtDisplayProperties,
    mbtSingleContent,
    mbtParaContent,
};

// The 8-byte header of a block of the native equation stream.
struct TMathBlockRecord
{
    TMathBlockType BlockType = mbtNoData;
    quint8 AddData = 0;
    quint16 Version = 0x0100;
    // The length of the block's data.
    qint32 Size = 0;

    static TMathBlockRecord Create(TMathBlockType ABlockType, qint32 ASize);
    void LoadData(TValueReader& AReader);
    void StoreData(TValueWriter& AWriter) const;
};
