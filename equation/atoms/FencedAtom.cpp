/*
 * A group set between left and right delimiter code points, with separators between its items,
 * which come from TMathItemListAtom. Its sizing is stretch, match or custom, and custom sizing can
 * carry a TeX size. The properties from LeftDelimiterProperty to SizeProperty expose these fields
 * as bytes. The stream stores the fields and then the items, and writes the custom size step and
 * the TeX size only for custom sizing. SizeOfData must apply the same conditions. The
 * delimiter-size setters keep the choice in the atom and pass dcNotDefine to the base class.
 */
#include "equation/atoms/FencedAtom.h"

#include "core/QZComponentStream.h"
#include "equation/atoms/FencedEditInfo.h"
#include "equation/atoms/FencedViewInfo.h"
#include "equation/atoms/TeXSizeRecord.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAtomsToList.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathErrors.h"
#include "equation/foundations/MathWriterSizes.h"

#include <QtEndian>

namespace {

// The size property: size kind, size step, then the size as the 16-byte exchange record.
constexpr int FencedSizeBytes = 2 + TeXSizeRecordBytes;

// Bytes of a stream field that index a table must name one of its rows.
quint8 ReadFencedEnum(TValueReader& AReader, int ALast)
{
    // A byte above ALast raises meInvalidHeader, so an enum field never holds a value past its
    // table.
    const quint8 value = ReadAtomByte(AReader);
    if (value > ALast)
        RaiseMathReadError(meInvalidHeader);
    return value;
}

} // namespace

void RegisterFencedAtom()
{
    RegisterMathAtomKind(makFenced, [] { return std::make_unique<TMathFencedAtom>(); });
}

// The custom TeX size starts at 1 em.
TMathFencedAtom::TMathFencedAtom(TMathAtom* AOwner)
    : TMathItemListAtom(AOwner), FCustomSizeEx(TTeXSize::GetSize(1, sdEm))
{}

// No separators gives 0. An index past the end, or a negative one, reuses the last separator: for
// {',', ';'}, index 5 gives ';'.
char32_t TMathFencedAtom::GetSeparatorByIndex(int AIndex) const
{
    if (FSeparators.empty())
        return 0;
    if (AIndex >= 0 && AIndex < int(FSeparators.size()))
        return FSeparators[std::size_t(AIndex)];
    return FSeparators.back();
}

TMathAtomPtr TMathFencedAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathFencedAtom>(AOwner);
}

void TMathFencedAtom::Assign(const TMathAtom& ASource)
{
    // For a source of another class, only the base state is copied; the fields and items are left
    // untouched.
    TMathAtom::Assign(ASource);
    const auto* source = dynamic_cast<const TMathFencedAtom*>(&ASource);
    if (!source)
        return;
    FLeftDelimiter = source->FLeftDelimiter;
    FRightDelimiter = source->FRightDelimiter;
    FSeparators = source->FSeparators;
    FSeparatorClass = source->FSeparatorClass;
    FDelimiterSize = source->FDelimiterSize;
    FCustomSize = source->FCustomSize;
    FCustomSizeEx = source->FCustomSizeEx;
    AssignItems(*source);
}

std::unique_ptr<TCustomMathViewInfo> TMathFencedAtom::CreateViewInfo()
{
    return std::make_unique<TMathFencedViewInfo>(this);
}

std::unique_ptr<TCustomMathEditInfo> TMathFencedAtom::CreateEditInfo()
{
    return std::make_unique<TMathFencedEditInfo>(this);
}

TMathAtomClass TMathFencedAtom::GetSideClass(int ASide) const
{
    // Scripts make the atom ordinary on both sides. Without scripts, side 1 is open when there is
    // a left delimiter; otherwise it takes the first item's left class, or ordinary when the list
    // is empty or its first item is null.
    if (HaveScripts())
        return macOrd;
    if (ASide == 1) {
        if (FLeftDelimiter)
            return macOpen;
        return !FList.empty() && FList.front() ? FList.front()->GetSideClass(1) : macOrd;
    }
    if (ASide == 2) {
        if (FRightDelimiter)
            return macClose;
        return !FList.empty() && FList.back() ? FList.back()->GetSideClass(2) : macOrd;
    }
    return macOrd;
}

bool TMathFencedAtom::CanSetAtomProperty(int AIndex) const
{
    // This range check relies on the property indices from left delimiter to size being
    // contiguous.
    return (AIndex >= LeftDelimiterProperty && AIndex <= SizeProperty) ||
           TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathFencedAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    switch (AIndex) {
    case LeftDelimiterProperty:
        ABytes = WriteToBytes(&FLeftDelimiter, 4);
        break;
    case RightDelimiterProperty:
        ABytes = WriteToBytes(&FRightDelimiter, 4);
        break;
    case SeparatorsProperty:
        // Each separator takes 4 bytes.
        ABytes = WriteToBytes(FSeparators.data(), int(FSeparators.size() * 4));
        break;
    case SeparatorClassProperty:
        ABytes = WriteToBytes(&FSeparatorClass, 1);
        break;
    case SizeProperty: {
        // Layout: byte 0 is the size kind, byte 1 the size step, and the rest the TeX size record.
        char record[FencedSizeBytes] = {};
        record[0] = char(FDelimiterSize);
        record[1] = char(FCustomSize);
        TeXSizeToRecord(FCustomSizeEx, record + 2);
        ABytes = WriteToBytes(record, FencedSizeBytes);
        break;
    }
    default:
        TMathAtom::GetAtomProperty(AIndex, ABytes);
    }
}

void TMathFencedAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    switch (AIndex) {
    case LeftDelimiterProperty:
        ReadFromBytes(ABytes, &FLeftDelimiter, 4);
        break;
    case RightDelimiterProperty:
        ReadFromBytes(ABytes, &FRightDelimiter, 4);
        break;
    case SeparatorsProperty:
        // The count is the byte size divided by 4, dropping any trailing bytes, so 10 bytes give 2
        // separators; each is read little-endian.
        FSeparators.assign(std::size_t(ABytes.size() / 4), 0);
        for (std::size_t i = 0; i < FSeparators.size(); ++i)
            FSeparators[i] = qFromLittleEndian<quint32>(ABytes.constData() + 4 * i);
        break;
    case SeparatorClassProperty:
        ReadFromBytes(ABytes, &FSeparatorClass, 1);
        break;
    case SizeProperty: {
        char record[FencedSizeBytes] = {};
        ReadFromBytes(ABytes, record, FencedSizeBytes);
        FDelimiterSize = TDelimiterSizeType(quint8(record[0]));
        FCustomSize = TOperatorSize(quint8(record[1]));
        FCustomSizeEx = TeXSizeFromRecord(record + 2);
        break;
    }
    default:
        TMathAtom::SetAtomProperty(AIndex, ABytes);
    }
}

void TMathFencedAtom::InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    // The base view info is set up first, then the items' view infos.
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    InitItemViewInfos(ALayoutInfo, AParams);
}

quint16 TMathFencedAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FLeftDelimiter = ReadAtomCodePoint(AReader);
    FRightDelimiter = ReadAtomCodePoint(AReader);
    FSeparators.assign(std::size_t(ReadAtomCount(AReader, 4)), 0);
    for (char32_t& separator : FSeparators)
        separator = ReadAtomCodePoint(AReader);
    // Each enum byte is checked against the last member of its table.
    FSeparatorClass = TMathAtomClass(ReadFencedEnum(AReader, macSpace));
    FDelimiterSize = TDelimiterSizeType(ReadFencedEnum(AReader, dstCustomSize));
    // The size step is stored only for custom sizing; otherwise it falls back to osNormal.
    FCustomSize =
        FDelimiterSize == dstCustomSize ? TOperatorSize(ReadFencedEnum(AReader, osCustom)) : osNormal;
    // The size is reset to 1 em before the optional read, so a stale custom size cannot survive a
    // load that has none.
    FCustomSizeEx = TTeXSize::GetSize(1, sdEm);
    if (FDelimiterSize == dstCustomSize && FCustomSize == osCustom)
        FCustomSizeEx.LoadData(AReader);
    LoadItems(AReader);
    return version;
}

void TMathFencedAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FLeftDelimiter));
    WriteAtomLong(AWriter, qint32(FRightDelimiter));
    // The separator count is written as an integer, which SizeOfData mirrors with
    // SizeOfWriterInteger.
    AWriter.WriteInteger(qint64(FSeparators.size()));
    for (const char32_t separator : FSeparators)
        WriteAtomLong(AWriter, qint32(separator));
    WriteAtomByte(AWriter, FSeparatorClass);
    WriteAtomByte(AWriter, FDelimiterSize);
    if (FDelimiterSize == dstCustomSize) {
        WriteAtomByte(AWriter, FCustomSize);
        if (FCustomSize == osCustom)
            FCustomSizeEx.StoreData(AWriter);
    }
    StoreItems(AWriter);
}

int TMathFencedAtom::SizeOfData() const
{
    // The 10 is the two 4-byte delimiters plus the class byte and the size kind byte. For example,
    // 2 separators add SizeOfWriterInteger(2) + 8 to that.
    int size = TMathAtom::SizeOfData() + SizeOfWriterInteger(qint32(FSeparators.size())) +
               4 * int(FSeparators.size()) + 10 + SizeOfItems();
    if (FDelimiterSize == dstCustomSize) {
        // One more byte for the size step; the TeX size is added only for osCustom.
        ++size;
        if (FCustomSize == osCustom)
            size += FCustomSizeEx.SizeOfData();
    }
    return size;
}

void TMathFencedAtom::SetStretchDelimiter(TDelimiterClass)
{
    // The delimiter class argument is ignored; the sizing lives in FDelimiterSize.
    FDelimiterSize = dstStretch;
    TMathAtom::SetStretchDelimiter(dcNotDefine);
}

void TMathFencedAtom::SetMatchDelimiter(TDelimiterClass)
{
    FDelimiterSize = dstMatch;
    TMathAtom::SetMatchDelimiter(dcNotDefine);
}

void TMathFencedAtom::SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                             TDelimiterClass)
{
    FDelimiterSize = dstCustomSize;
    FCustomSize = ACustomSize;
    // The TeX size is replaced only for osCustom; for any other step, the earlier FCustomSizeEx
    // stays.
    if (ACustomSize == osCustom)
        FCustomSizeEx = ACustomSizeEx;
    TMathAtom::SetCustomSizeDelimiter(ACustomSize, ACustomSizeEx, dcNotDefine);
}
