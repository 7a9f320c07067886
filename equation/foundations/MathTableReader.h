#pragma once

#include "equation/foundations/MathTable.h"

#include <QByteArrayView>
#include <vector>

// Big-endian reads from one font table. A read outside the table gives 0 and marks the
// reader failed, so a damaged table is noticed once, after the walk.
class TFontDataReader
{
public:
    explicit TFontDataReader(QByteArrayView AData) : FData(AData) {}

    quint32 Size() const { return quint32(FData.size()); }
    bool Failed() const { return FFailed; }
    void Fail() { FFailed = true; }

    // Whether ALength bytes from AAt lie in the table; marks the reader failed if not.
    bool Fits(quint64 AAt, quint64 ALength)
    {
        if (AAt + ALength <= quint64(FData.size()))
            return true;
        FFailed = true;
        return false;
    }
    quint8 U8(quint64 AAt) { return Fits(AAt, 1) ? quint8(FData[qsizetype(AAt)]) : 0; }
    quint16 U16(quint64 AAt)
    {
        if (!Fits(AAt, 2))
            return 0;
        const auto* p = reinterpret_cast<const quint8*>(FData.data()) + AAt;
        return quint16((p[0] << 8) | p[1]);
    }
    qint16 S16(quint64 AAt) { return qint16(U16(AAt)); }
    quint32 U32(quint64 AAt) { return (quint32(U16(AAt)) << 16) | U16(AAt + 2); }

    // The glyphs of a coverage table in index order; empty for unknown formats.
    std::vector<quint16> Coverage(quint64 AAt);

private:
    QByteArrayView FData;
    bool FFailed = false;
};

// Builds the parts of a TMathTable from its font tables.
class TMathTableBuilder
{
public:
    TMathTableBuilder(TMathTable& ATable, TFontDataReader& AReader) : FTable(ATable), FReader(AReader) {}

    // A value record at AAt whose device offset counts from AParent.
    TMathValue Value(quint64 AAt, quint64 AParent);
    void ReadMath();
    void ReadGsub();

private:
    void ReadConstants(quint64 AAt);
    void ReadValueTable(quint64 AAt, QHash<quint16, TMathValue>& AMap);
    void ReadKernInfo(quint64 AAt);
    std::optional<TMathKern> ReadKern(quint64 AAt);
    void ReadConstructions(quint64 AAt, quint64 ACoverage, int ACount, quint64 AOffsets,
                           QHash<quint16, TGlyphConstruction>& AMap);
    void ReadSingleSubstitution(quint64 AAt, TSubstituionTable& ATarget);
    void ReadAlternateSubstitution(quint64 AAt);

    TMathTable& FTable;
    TFontDataReader& FReader;
};
