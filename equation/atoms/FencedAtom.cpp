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

TMathFencedAtom::TMathFencedAtom(TMathAtom* AOwner)
    : TMathAtom(AOwner), FCustomSizeEx(TTeXSize::GetSize(1, sdEm))
{}

TMathFencedAtom::~TMathFencedAtom()
{
    ClearItems();
}

void TMathFencedAtom::ClearItems()
{
    for (TMathAtom* item : FList)
        delete item;
    FList.clear();
}

void TMathFencedAtom::AddAtom(TMathAtomPtr AAtom)
{
    if (!AAtom)
        return;
    AAtom->SetOwner(this);
    FList.push_back(AAtom.release());
}

void TMathFencedAtom::InsertAtom(int AIndex, TMathAtomPtr AAtom)
{
    if (!AAtom)
        return;
    AIndex = std::clamp(AIndex, 0, Count());
    AAtom->SetOwner(this);
    FList.insert(FList.begin() + AIndex, AAtom.release());
}

TMathAtomPtr TMathFencedAtom::RemoveAtom(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    TMathAtomPtr item(FList[std::size_t(AIndex)]);
    FList.erase(FList.begin() + AIndex);
    if (item)
        item->SetOwner(nullptr);
    return item;
}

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
    ClearItems();
    for (const TMathAtom* item : source->FList) {
        TMathAtom* copy = nullptr;
        AssignAtom(copy, item);
        FList.push_back(copy);
    }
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

void TMathFencedAtom::ResetStyle()
{
    TMathAtom::ResetStyle();
    for (TMathAtom* item : FList) {
        if (item)
            item->ResetStyle();
    }
}

TMathAtom* TMathFencedAtom::GetBaseAtom(bool& AOwned) const
{
    AOwned = false;
    return FList.empty() ? nullptr : AtomsToList(FList).release();
}

bool TMathFencedAtom::GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const
{
    TMathAtom::GetDescendantPos(AAtom, APos);
    for (int i = 0; i < Count(); ++i) {
        if (FList[std::size_t(i)] && FList[std::size_t(i)]->IsOwner(&AAtom)) {
            APos.Index = i;
            return true;
        }
    }
    return false;
}

bool TMathFencedAtom::GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const
{
    TMathAtom::GetChildPos(AChild, APos);
    const auto found = std::find(FList.begin(), FList.end(), &AChild);
    APos.Index = found == FList.end() ? -1 : int(found - FList.begin());
    return found != FList.end();
}

bool TMathFencedAtom::CanSetAtomProperty(int AIndex) const
{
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
        ABytes = WriteToBytes(FSeparators.data(), int(FSeparators.size() * 4));
        break;
    case SeparatorClassProperty:
        ABytes = WriteToBytes(&FSeparatorClass, 1);
        break;
    case SizeProperty: {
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
    TMathAtom::InitViewInfo(ALayoutInfo, AParams);
    for (TMathAtom* item : FList) {
        if (item)
            item->InitViewInfo(ALayoutInfo, AParams);
    }
}

void TMathFencedAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TMathAtom* item : FList) {
        if (item)
            item->InitEditInfo(ALayoutInfo);
    }
    TMathAtom::InitEditInfo(ALayoutInfo);
}

void TMathFencedAtom::FreeInfos()
{
    TMathAtom::FreeInfos();
    for (TMathAtom* item : FList) {
        if (item)
            item->FreeInfos();
    }
}

void TMathFencedAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    for (TMathAtom*& item : FList)
        item = NormalizeRequiredChild(TMathAtomPtr(item), AFlag).release();
}

void TMathFencedAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    for (TMathAtom* item : FList) {
        if (!item)
            continue;
        AList.push_back(item);
        item->GetAllAtoms(AList);
    }
    TMathAtom::GetAllAtoms(AList);
}

bool TMathFencedAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    if (TMathAtom::ForEachAtom(AVisitor))
        return true;
    for (TMathAtom* item : FList) {
        if (item && item->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathFencedAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    for (TMathAtom* item : FList) {
        if (item && item->ForEachAtomBackward(AVisitor))
            return true;
    }
    return TMathAtom::ForEachAtomBackward(AVisitor);
}

quint16 TMathFencedAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    FLeftDelimiter = ReadAtomCodePoint(AReader);
    FRightDelimiter = ReadAtomCodePoint(AReader);
    FSeparators.assign(std::size_t(ReadAtomCount(AReader, 4)), 0);
    for (char32_t& separator : FSeparators)
        separator = ReadAtomCodePoint(AReader);
    FSeparatorClass = TMathAtomClass(ReadFencedEnum(AReader, macSpace));
    FDelimiterSize = TDelimiterSizeType(ReadFencedEnum(AReader, dstCustomSize));
    FCustomSize =
        FDelimiterSize == dstCustomSize ? TOperatorSize(ReadFencedEnum(AReader, osCustom)) : osNormal;
    FCustomSizeEx = TTeXSize::GetSize(1, sdEm);
    if (FDelimiterSize == dstCustomSize && FCustomSize == osCustom)
        FCustomSizeEx.LoadData(AReader);
    const int count = ReadAtomCount(AReader, 1);
    ClearItems();
    FList.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TMathAtomPtr item = LoadAtom(AReader);
        if (item)
            item->SetOwner(this);
        FList.push_back(item.release());
    }
    return version;
}

void TMathFencedAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomLong(AWriter, qint32(FLeftDelimiter));
    WriteAtomLong(AWriter, qint32(FRightDelimiter));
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
    AWriter.WriteInteger(qint64(FList.size()));
    for (const TMathAtom* item : FList)
        StoreAtom(AWriter, item);
}

int TMathFencedAtom::SizeOfData() const
{
    int size = TMathAtom::SizeOfData() + SizeOfWriterInteger(qint32(FSeparators.size())) +
               4 * int(FSeparators.size()) + 10 + SizeOfWriterInteger(qint32(FList.size()));
    if (FDelimiterSize == dstCustomSize) {
        ++size;
        if (FCustomSize == osCustom)
            size += FCustomSizeEx.SizeOfData();
    }
    for (const TMathAtom* item : FList)
        size += SizeOfAtom(item);
    return size;
}

bool TMathFencedAtom::HaveChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType != mctItem)
        return TMathAtom::HaveChild(AChildType, AIndex);
    return AIndex == -1 || GetChild(AChildType, AIndex);
}

TMathAtom* TMathFencedAtom::GetChild(TMathChildType AChildType, int AIndex) const
{
    if (AChildType != mctItem)
        return TMathAtom::GetChild(AChildType, AIndex);
    return AIndex >= 0 && AIndex < Count() ? FList[std::size_t(AIndex)] : nullptr;
}

void TMathFencedAtom::AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom)
{
    if (AChildType == mctItem)
        InsertAtom(AIndex, std::move(AAtom));
    else
        TMathAtom::AddChild(AChildType, AIndex, std::move(AAtom));
}

TMathAtomPtr TMathFencedAtom::RemoveChild(TMathChildType AChildType, int AIndex)
{
    return AChildType == mctItem ? RemoveAtom(AIndex) : TMathAtom::RemoveChild(AChildType, AIndex);
}

int TMathFencedAtom::GetChildCount(TMathChildType AChildType) const
{
    return AChildType == mctItem ? Count() : TMathAtom::GetChildCount(AChildType);
}

void TMathFencedAtom::SetVariant(TMathVariant AVariant)
{
    TMathAtom::SetVariant(AVariant);
    for (TMathAtom* item : FList) {
        if (item)
            item->SetVariant(AVariant);
    }
}

void TMathFencedAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    TMathAtom::TrySetVariant(AVariant, ACombine);
    for (TMathAtom* item : FList) {
        if (item)
            item->TrySetVariant(AVariant, ACombine);
    }
}

void TMathFencedAtom::SetStretchDelimiter(TDelimiterClass)
{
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
    if (ACustomSize == osCustom)
        FCustomSizeEx = ACustomSizeEx;
    TMathAtom::SetCustomSizeDelimiter(ACustomSize, ACustomSizeEx, dcNotDefine);
}

void TMathFencedAtom::SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx)
{
    TMathAtom::SetAtomSize(ASize, ASizeEx);
    for (TMathAtom* item : FList) {
        if (item)
            item->SetAtomSize(ASize, ASizeEx);
    }
}

void TMathFencedAtom::TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx)
{
    TMathAtom::TrySetAtomSize(ASize, ASizeEx);
    for (TMathAtom* item : FList) {
        if (item)
            item->TrySetAtomSize(ASize, ASizeEx);
    }
}

void TMathFencedAtom::SetLineColor(TMathColor AColor)
{
    TMathAtom::SetLineColor(AColor);
    for (TMathAtom* item : FList) {
        if (item)
            item->SetLineColor(AColor);
    }
}

TMathAtomPtr TMathFencedAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    if (!AAtom)
        return nullptr;
    const auto found = std::find(FList.begin(), FList.end(), AAtom);
    if (found == FList.end())
        return TMathAtom::ReplaceAtom(AAtom, std::move(ANewAtom));
    TMathAtomPtr old(*found);
    old->SetOwner(nullptr);
    if (ANewAtom)
        ANewAtom->SetOwner(this);
    *found = ANewAtom.release();
    return old;
}
