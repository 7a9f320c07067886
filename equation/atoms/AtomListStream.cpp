/*
 * Reads, writes and sizes the list's stream record. The record holds the generic atom data, then
 * the transparent-spacing flag, then the item count, then each item's record. LoadData, StoreData
 * and SizeOfData must follow this same order.
 */
#include "equation/atoms/AtomList.h"

#include "core/QZComponentStream.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathWriterSizes.h"

quint16 TMathAtomList::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FTransparentSpacing = ReadAtomBoolean(AReader);
    // Every item record takes at least its presence byte.
    const int count = ReadAtomCount(AReader, 1);
    // The list is emptied first, so loading replaces the items rather than adding to them.
    FList.clear();
    FList.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        AddAtom(LoadRequiredAtom(AReader));
    return version;
}

void TMathAtomList::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomBoolean(AWriter, FTransparentSpacing);
    AWriter.WriteInteger(qint64(FList.size()));
    for (const TMathAtomPtr& item : FList)
        StoreAtom(AWriter, item.get());
}

int TMathAtomList::SizeOfData() const
{
    // The 1 is the byte of the spacing flag that WriteAtomBoolean writes.
    int size = TMathAtom::SizeOfData() + 1 + SizeOfWriterInteger(qint32(FList.size()));
    for (const TMathAtomPtr& item : FList)
        size += SizeOfAtom(item.get());
    return size;
}
