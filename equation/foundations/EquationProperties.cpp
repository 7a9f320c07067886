/*
 * Stores, copies and serialises the display settings of equations. Every setter goes through
 * SetValue, which calls the virtual hooks WantsValue, ValueStored and Changed in that order. This
 * lets a root set notify its registered handlers, while a per-equation set records each property
 * it holds itself as a bit in FProps. The stream format is a 2-byte little-endian version word
 * followed by properties in enum order. A root writes all of them; an equation set writes a 4-byte
 * flag word and then only the flagged properties. For each property, StoreProperty, LoadProperty
 * and SizeOfProperty must agree byte for byte.
 */
#include "equation/foundations/EquationProperties.h"

#include "core/QZComponentStream.h"
#include "core/delphi/Exceptions.h"
#include "equation/foundations/MathTable.h"
#include "equation/foundations/MathWriterSizes.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace {

// eqNonPrintingSymbols is the 21st enumerator, so the loops cover properties 0 to 20 and never
// touch eqStyle or eqMaxWidth. The mask is (1 << 21) - 1 = 0x1FFFFF.
constexpr int EquationPropertyCount = eqNonPrintingSymbols + 1;
constexpr quint32 OwnPropertiesMask = (1u << EquationPropertyCount) - 1;
// Matches the 32-bit capacity of TEquationProps and guards the public flag queries.
constexpr int EquationPropsBits = 32;

// Enum and small-set properties travel as a single raw byte.
quint8 ReadPropertyByte(TValueReader& AReader)
{
    return quint8(AReader.ReadBytes(1).at(0));
}

void WritePropertyByte(TValueWriter& AWriter, quint8 AValue)
{
    AWriter.WriteBytes(&AValue, 1);
}

// Colors and the flag word are four bytes in little-endian order, whatever the host byte order.
qint32 ReadPropertyLong(TValueReader& AReader)
{
    return qFromLittleEndian<qint32>(AReader.ReadBytes(4).constData());
}

void WritePropertyLong(TValueWriter& AWriter, qint32 AValue)
{
    const qint32 little = qToLittleEndian(AValue);
    AWriter.WriteBytes(&little, 4);
}

// The count is checked against the bytes left before anything is allocated.
TMathCodePoints ReadPropertyCodePoints(TValueReader& AReader)
{
    const qint64 count = AReader.ReadInteger();
    // Example: a count of 3 needs 12 bytes. With 10 bytes left, 10 / 4 = 2, so 3 > 2 throws before
    // any allocation happens.
    if (count < 0 || count > AReader.BytesLeft() / 4)
        throw EReadError(QStringLiteral("Stream read error"));
    const QByteArray bytes = AReader.ReadBytes(count * 4);
    TMathCodePoints codePoints;
    codePoints.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        codePoints.append(char32_t(qFromLittleEndian<quint32>(bytes.constData() + 4 * i)));
    return codePoints;
}

void WritePropertyCodePoints(TValueWriter& AWriter, const TMathCodePoints& ACodePoints)
{
    // The count goes through the writer's integer encoding and each code point follows as a 4-byte
    // long. SizeOfPropertyCodePoints mirrors this: the default break list {U+2212, '+', '='} costs
    // SizeOfWriterInteger(3) + 12.
    AWriter.WriteInteger(ACodePoints.size());
    for (const char32_t codePoint : ACodePoints)
        WritePropertyLong(AWriter, qint32(codePoint));
}

int SizeOfPropertyCodePoints(const TMathCodePoints& ACodePoints)
{
    return SizeOfWriterInteger(qint32(ACodePoints.size())) + 4 * int(ACodePoints.size());
}

void WriteDataVersion(TValueWriter& AWriter)
{
    // The version is only written and read back here; the LoadData methods return it to their
    // caller without comparing it.
    const quint16 version = qToLittleEndian(TCustomEquationProperties::DataVersion);
    AWriter.WriteBytes(&version, 2);
}

quint16 ReadDataVersion(TValueReader& AReader)
{
    return qFromLittleEndian<quint16>(AReader.ReadBytes(2).constData());
}

} // namespace

// Assigns the fields directly rather than through the setters, so it sends no notification and
// sets no own-value flag. It also fills the face name and the two character lists, which the
// default constructor leaves empty.
void TCustomEquationProperties::Init()
{
    FFontname = QStringLiteral("Cambria Math");
    FFontsizeDouble = 20;
    FTextColor = 0x000000;
    FHyperlinkColor = 0xFF0000;
    FBackgroundColor = clMathNone;
    FEnableBreaks = true;
    FEnableAutoBreaks = true;
    FBreakAlign = aaLeft;
    FBreakStyle = lbsBefore;
    FSubtractChars = {U'\x2212'};
    FSubtractBreakStyle = sbsDuplicate;
    FAutoBreakStyles = {absBreakOnBin, absBreakOnRel};
    FBreakChars = {U'\x2212', U'+', U'='};
    FAutoWrapType = awtSmartIndent;
    FIndent = TTeXSize::GetSize(5, sdEm);
    FLineShift = TTeXSize::GetEntity(1, mcBaseLineHeight);
    FLineGap = TTeXSize::GetSize(0.1, sdEm);
    FAlignPointColor = 0x808080;
    FSpaceDrawStyle = msdsOpenBox;
    FShowNonPrintingSymbols = false;
    FVisibleNonPrintingSymbols = TMathNonPrintingSymbols::FromBits(0x3F);
}

void TCustomEquationProperties::Assign(const delphi::TPersistent& Source)
{
    // Any other kind of source falls back to TPersistent::Assign.
    const auto* source = dynamic_cast<const TCustomEquationProperties*>(&Source);
    if (!source)
        return TPersistent::Assign(Source);
    // CopyProperty reads the source's stored fields, not its getters. A source that reads through
    // a root therefore passes on its own fields, not the root's values, and no change notification
    // is sent.
    for (int property = 0; property < EquationPropertyCount; ++property)
        CopyProperty(*source, TEquationProp(property));
}

void TCustomEquationProperties::SetFontsizeDouble(int AValue)
{
    // The clamp runs before the comparison, so setting 0 or -5 on a size that is already 1 changes
    // nothing and notifies no one.
    AValue = std::max(AValue, 1);
    SetValue(FFontsizeDouble, AValue, eqFontsize, AValue != FFontsizeDouble);
}

void TCustomEquationProperties::SetTextColor(TMathColor AValue)
{
    SetValue(FTextColor, AValue, eqTextColor, AValue != FTextColor);
}

void TCustomEquationProperties::SetHyperlinkColor(TMathColor AValue)
{
    SetValue(FHyperlinkColor, AValue, eqHyperlinkColor, AValue != FHyperlinkColor);
}

void TCustomEquationProperties::SetBackgroundColor(TMathColor AValue)
{
    SetValue(FBackgroundColor, AValue, eqBackground, AValue != FBackgroundColor);
}

void TCustomEquationProperties::SetEnableBreaks(bool AValue)
{
    SetValue(FEnableBreaks, AValue, eqEnableBreaks, AValue != FEnableBreaks);
}

void TCustomEquationProperties::SetEnableAutoBreaks(bool AValue)
{
    SetValue(FEnableAutoBreaks, AValue, eqAutoBreaks, AValue != FEnableAutoBreaks);
}

void TCustomEquationProperties::SetBreakAlign(TAtomAlign AValue)
{
    SetValue(FBreakAlign, AValue, eqBreakAlign, AValue != FBreakAlign);
}

void TCustomEquationProperties::SetBreakStyle(TLineBreakStyle AValue)
{
    SetValue(FBreakStyle, AValue, eqBreakStyle, AValue != FBreakStyle);
}

void TCustomEquationProperties::SetSubtractBreakStyle(TSubtractBreakStyle AValue)
{
    SetValue(FSubtractBreakStyle, AValue, eqSubtractBreakStyle, AValue != FSubtractBreakStyle);
}

void TCustomEquationProperties::SetSubtractChars(const TMathCodePoints& AValue)
{
    SetValue(FSubtractChars, AValue, eqSubtractChars, true);
}

void TCustomEquationProperties::SetAutoBreakStyles(TAutoBreakStyles AValue)
{
    SetValue(FAutoBreakStyles, AValue, eqAutoBreakStyles, !(AValue == FAutoBreakStyles));
}

void TCustomEquationProperties::SetBreakChars(const TMathCodePoints& AValue)
{
    SetValue(FBreakChars, AValue, eqBreakChars, true);
}

void TCustomEquationProperties::SetAutoWrapType(TAutoWrapType AValue)
{
    SetValue(FAutoWrapType, AValue, eqAutoWrapType, AValue != FAutoWrapType);
}

void TCustomEquationProperties::SetIndent(const TTeXSize& AValue)
{
    // Sizes are compared with IsEqual rather than by operator.
    SetValue(FIndent, AValue, eqBreakIndent, !AValue.IsEqual(FIndent));
}

void TCustomEquationProperties::SetLineShift(const TTeXSize& AValue)
{
    SetValue(FLineShift, AValue, eqLineShift, !AValue.IsEqual(FLineShift));
}

void TCustomEquationProperties::SetLineGap(const TTeXSize& AValue)
{
    SetValue(FLineGap, AValue, eqLineGap, !AValue.IsEqual(FLineGap));
}

void TCustomEquationProperties::SetAlignPointColor(TMathColor AValue)
{
    SetValue(FAlignPointColor, AValue, eqAlignPointColor, AValue != FAlignPointColor);
}

void TCustomEquationProperties::SetSpaceDrawStyle(TMathSpaceDrawStyle AValue)
{
    SetValue(FSpaceDrawStyle, AValue, eqSpaceDrawStyle, AValue != FSpaceDrawStyle);
}

void TCustomEquationProperties::SetShowNonPrintingSymbols(bool AValue)
{
    SetValue(FShowNonPrintingSymbols, AValue, eqShowNonPrinting, AValue != FShowNonPrintingSymbols);
}

void TCustomEquationProperties::SetVisibleNonPrintingSymbols(TMathNonPrintingSymbols AValue)
{
    SetValue(FVisibleNonPrintingSymbols, AValue, eqNonPrintingSymbols,
             !(AValue == FVisibleNonPrintingSymbols));
}

// The base hooks read from this set, store only values that differ, and do nothing after storing;
// the two subclasses override them.
const TCustomEquationProperties& TCustomEquationProperties::Source(TEquationProp) const
{
    return *this;
}

bool TCustomEquationProperties::WantsValue(TEquationProp, bool ADiffers) const
{
    return ADiffers;
}

void TCustomEquationProperties::ValueStored(TEquationProp) {}

void TCustomEquationProperties::Changed(TEquationProp) {}

// Copies one raw field without notifying anyone. The default case covers eqStyle and eqMaxWidth,
// which have no field here.
void TCustomEquationProperties::CopyProperty(const TCustomEquationProperties& ASource,
                                             TEquationProp AProperty)
{
    switch (AProperty) {
    case eqFontname:
        FFontname = ASource.FFontname;
        break;
    case eqFontsize:
        FFontsizeDouble = ASource.FFontsizeDouble;
        break;
    case eqTextColor:
        FTextColor = ASource.FTextColor;
        break;
    case eqHyperlinkColor:
        FHyperlinkColor = ASource.FHyperlinkColor;
        break;
    case eqBackground:
        FBackgroundColor = ASource.FBackgroundColor;
        break;
    case eqEnableBreaks:
        FEnableBreaks = ASource.FEnableBreaks;
        break;
    case eqAutoBreaks:
        FEnableAutoBreaks = ASource.FEnableAutoBreaks;
        break;
    case eqBreakAlign:
        FBreakAlign = ASource.FBreakAlign;
        break;
    case eqBreakStyle:
        FBreakStyle = ASource.FBreakStyle;
        break;
    case eqSubtractChars:
        FSubtractChars = ASource.FSubtractChars;
        break;
    case eqSubtractBreakStyle:
        FSubtractBreakStyle = ASource.FSubtractBreakStyle;
        break;
    case eqBreakChars:
        FBreakChars = ASource.FBreakChars;
        break;
    case eqAutoBreakStyles:
        FAutoBreakStyles = ASource.FAutoBreakStyles;
        break;
    case eqAutoWrapType:
        FAutoWrapType = ASource.FAutoWrapType;
        break;
    case eqBreakIndent:
        FIndent = ASource.FIndent;
        break;
    case eqLineShift:
        FLineShift = ASource.FLineShift;
        break;
    case eqLineGap:
        FLineGap = ASource.FLineGap;
        break;
    case eqAlignPointColor:
        FAlignPointColor = ASource.FAlignPointColor;
        break;
    case eqSpaceDrawStyle:
        FSpaceDrawStyle = ASource.FSpaceDrawStyle;
        break;
    case eqShowNonPrinting:
        FShowNonPrintingSymbols = ASource.FShowNonPrintingSymbols;
        break;
    case eqNonPrintingSymbols:
        FVisibleNonPrintingSymbols = ASource.FVisibleNonPrintingSymbols;
        break;
    default:
        break;
    }
}

// Each case must consume exactly the bytes its StoreProperty case produced, or every property
// after it is read from the wrong offset.
void TCustomEquationProperties::LoadProperty(TValueReader& AReader, TEquationProp AProperty)
{
    switch (AProperty) {
    case eqFontname:
        FFontname = AReader.ReadString();
        break;
    case eqFontsize:
        // A stored 0 loads as 1, and a value above INT_MAX loads as INT_MAX, keeping the setter's
        // lower bound of 1 true for streamed data.
        FFontsizeDouble = int(std::clamp<qint64>(AReader.ReadInteger(), 1, std::numeric_limits<int>::max()));
        break;
    case eqTextColor:
        FTextColor = ReadPropertyLong(AReader);
        break;
    case eqHyperlinkColor:
        FHyperlinkColor = ReadPropertyLong(AReader);
        break;
    case eqBackground:
        FBackgroundColor = ReadPropertyLong(AReader);
        break;
    case eqEnableBreaks:
        FEnableBreaks = AReader.ReadBoolean();
        break;
    case eqAutoBreaks:
        FEnableAutoBreaks = AReader.ReadBoolean();
        break;
    case eqBreakAlign:
        FBreakAlign = TAtomAlign(ReadPropertyByte(AReader));
        break;
    case eqBreakStyle:
        FBreakStyle = TLineBreakStyle(ReadPropertyByte(AReader));
        break;
    case eqSubtractChars:
        FSubtractChars = ReadPropertyCodePoints(AReader);
        break;
    case eqSubtractBreakStyle:
        FSubtractBreakStyle = TSubtractBreakStyle(ReadPropertyByte(AReader));
        break;
    case eqBreakChars:
        FBreakChars = ReadPropertyCodePoints(AReader);
        break;
    case eqAutoBreakStyles:
        FAutoBreakStyles = TAutoBreakStyles::FromBits(ReadPropertyByte(AReader));
        break;
    case eqAutoWrapType:
        FAutoWrapType = TAutoWrapType(ReadPropertyByte(AReader));
        break;
    case eqBreakIndent:
        FIndent.LoadData(AReader);
        break;
    case eqLineShift:
        FLineShift.LoadData(AReader);
        break;
    case eqLineGap:
        FLineGap.LoadData(AReader);
        break;
    case eqAlignPointColor:
        FAlignPointColor = ReadPropertyLong(AReader);
        break;
    case eqSpaceDrawStyle:
        FSpaceDrawStyle = TMathSpaceDrawStyle(ReadPropertyByte(AReader));
        break;
    case eqShowNonPrinting:
        FShowNonPrintingSymbols = AReader.ReadBoolean();
        break;
    case eqNonPrintingSymbols:
        FVisibleNonPrintingSymbols = TMathNonPrintingSymbols::FromBits(ReadPropertyByte(AReader));
        break;
    default:
        break;
    }
}

// Enums are written as one byte, and the two sets as their bit patterns cut to one byte.
void TCustomEquationProperties::StoreProperty(TValueWriter& AWriter, TEquationProp AProperty) const
{
    switch (AProperty) {
    case eqFontname:
        return AWriter.WriteString(FFontname);
    case eqFontsize:
        return AWriter.WriteInteger(FFontsizeDouble);
    case eqTextColor:
        return WritePropertyLong(AWriter, FTextColor);
    case eqHyperlinkColor:
        return WritePropertyLong(AWriter, FHyperlinkColor);
    case eqBackground:
        return WritePropertyLong(AWriter, FBackgroundColor);
    case eqEnableBreaks:
        return AWriter.WriteBoolean(FEnableBreaks);
    case eqAutoBreaks:
        return AWriter.WriteBoolean(FEnableAutoBreaks);
    case eqBreakAlign:
        return WritePropertyByte(AWriter, FBreakAlign);
    case eqBreakStyle:
        return WritePropertyByte(AWriter, FBreakStyle);
    case eqSubtractChars:
        return WritePropertyCodePoints(AWriter, FSubtractChars);
    case eqSubtractBreakStyle:
        return WritePropertyByte(AWriter, FSubtractBreakStyle);
    case eqBreakChars:
        return WritePropertyCodePoints(AWriter, FBreakChars);
    case eqAutoBreakStyles:
        return WritePropertyByte(AWriter, quint8(FAutoBreakStyles.Bits()));
    case eqAutoWrapType:
        return WritePropertyByte(AWriter, FAutoWrapType);
    case eqBreakIndent:
        return FIndent.StoreData(AWriter);
    case eqLineShift:
        return FLineShift.StoreData(AWriter);
    case eqLineGap:
        return FLineGap.StoreData(AWriter);
    case eqAlignPointColor:
        return WritePropertyLong(AWriter, FAlignPointColor);
    case eqSpaceDrawStyle:
        return WritePropertyByte(AWriter, FSpaceDrawStyle);
    case eqShowNonPrinting:
        return AWriter.WriteBoolean(FShowNonPrintingSymbols);
    case eqNonPrintingSymbols:
        return WritePropertyByte(AWriter, quint8(FVisibleNonPrintingSymbols.Bits()));
    default:
        return;
    }
}

// Must return what StoreProperty writes for the same property. The default of 1 covers the
// booleans and the one-byte enums and sets. eqStyle and eqMaxWidth give 0 because neither is ever
// written.
int TCustomEquationProperties::SizeOfProperty(TEquationProp AProperty) const
{
    switch (AProperty) {
    case eqFontname:
        return SizeOfWriterString(FFontname);
    case eqFontsize:
        return SizeOfWriterInteger(FFontsizeDouble);
    case eqTextColor:
    case eqHyperlinkColor:
    case eqBackground:
    case eqAlignPointColor:
        return 4;
    case eqSubtractChars:
        return SizeOfPropertyCodePoints(FSubtractChars);
    case eqBreakChars:
        return SizeOfPropertyCodePoints(FBreakChars);
    case eqBreakIndent:
        return FIndent.SizeOfData();
    case eqLineShift:
        return FLineShift.SizeOfData();
    case eqLineGap:
        return FLineGap.SizeOfData();
    case eqStyle:
    case eqMaxWidth:
        return 0;
    default:
        return 1;
    }
}

TRootEquationProperties::TRootEquationProperties()
{
    // The root runs Init so that it starts with a face name and filled character lists, which the
    // base default constructor does not provide.
    Init();
}

void TRootEquationProperties::AddOnChangeNotifier(const TPropertyNotifyEvent& AOnChange)
{
    // Duplicates are allowed, and RemoveOnChangeNotifier takes away only the first equal entry, so
    // each add needs its own remove.
    FOnChangeNotifiers.append(AOnChange);
}

void TRootEquationProperties::RemoveOnChangeNotifier(const TPropertyNotifyEvent& AOnChange)
{
    FOnChangeNotifiers.removeOne(AOnChange);
}

void TRootEquationProperties::Changed(TEquationProp AProperty)
{
    // A copy, so that a handler may register or remove handlers while it runs.
    const QList<TPropertyNotifyEvent> notifiers = FOnChangeNotifiers;
    for (const TPropertyNotifyEvent& notifier : notifiers)
        notifier(this, AProperty);
}

quint16 TRootEquationProperties::LoadData(TValueReader& AReader)
{
    const quint16 version = ReadDataVersion(AReader);
    // All 21 properties are read in enum order with no flag word, matching StoreData below.
    for (int property = 0; property < EquationPropertyCount; ++property)
        LoadProperty(AReader, TEquationProp(property));
    return version;
}

void TRootEquationProperties::StoreData(TValueWriter& AWriter) const
{
    WriteDataVersion(AWriter);
    for (int property = 0; property < EquationPropertyCount; ++property)
        StoreProperty(AWriter, TEquationProp(property));
}

int TRootEquationProperties::SizeOfData() const
{
    // The 2 counts the version word.
    int size = 2;
    for (int property = 0; property < EquationPropertyCount; ++property)
        size += SizeOfProperty(TEquationProp(property));
    return size;
}

TEquationProperties::TEquationProperties(TRootEquationProperties* ARootProperties)
    : FRootProperties(ARootProperties)
{
    // With a root, FProps stays empty, so every getter reads through the root until a setter
    // stores an own value.
    if (FRootProperties)
        return;
    // Without a root, all 21 flags are set before Init fills the fields, so every property is an
    // own value.
    FProps = TEquationProps::FromBits(OwnPropertiesMask);
    Init();
}

TEquationProperties::~TEquationProperties()
{
    // Unregisters the handler from the root so the root does not call it after this set is gone.
    if (FRootProperties && FOnPropertyChange)
        FRootProperties->RemoveOnChangeNotifier(FOnPropertyChange);
}

void TEquationProperties::Assign(const delphi::TPersistent& Source)
{
    TCustomEquationProperties::Assign(Source);
    // Flags are copied only from another equation set; assigning from a root copies the fields and
    // leaves the flags as they were.
    if (const auto* source = dynamic_cast<const TEquationProperties*>(&Source))
        FProps = source->FProps;
}

void TEquationProperties::CopyFrom(const TEquationProperties& ASource)
{
    for (int property = 0; property < EquationPropertyCount; ++property)
        if (ASource.FProps.Contains(TEquationProp(property)))
            CopyProperty(ASource, TEquationProp(property));
}

void TEquationProperties::ResetProperty(TEquationProp AProp)
{
    if (AProp < EquationPropsBits)
        FProps.Exclude(AProp);
}

bool TEquationProperties::IsSetProperty(TEquationProp AProp) const
{
    return AProp < EquationPropsBits && FProps.Contains(AProp);
}

bool TEquationProperties::IsShowNPSymbol(TMathNonPrintingSymbol ASymbol) const
{
    // mpsSoftBreak + 1 = 6, the size of TMathNonPrintingSymbols. A symbol shows only when the
    // master switch is on as well.
    return ShowNonPrintingSymbols() && ASymbol < mpsSoftBreak + 1 &&
           VisibleNonPrintingSymbols().Contains(ASymbol);
}

void TCustomEquationProperties::SetFontname(const TMathFontName& AValue)
{
    // A name that equals the current one, or a face without a MATH table, is ignored silently,
    // with no notification.
    if (AValue != FFontname && TMathTable::IsValidMathFont(AValue))
        SetValue(FFontname, AValue, eqFontname, true);
}

void TEquationProperties::SetFontname(const TMathFontName& AValue)
{
    // ADiffers compares against this set's own field. WantsValue still stores the name when the
    // property reads through the root.
    SetValue(FFontname, AValue, eqFontname, AValue != FFontname);
}

void TEquationProperties::SetRootProperties(TRootEquationProperties* ARootProperties)
{
    // Set to null, the flags stay as they are and every getter reads this set's own fields,
    // including unflagged ones still holding defaults.
    if (FRootProperties && FOnPropertyChange)
        FRootProperties->RemoveOnChangeNotifier(FOnPropertyChange);
    FRootProperties = ARootProperties;
    if (!FRootProperties)
        return;
    // With a new root, every flag is cleared, and the existing handler is registered there so the
    // new root's changes reach it.
    FProps = TEquationProps();
    if (FOnPropertyChange)
        FRootProperties->AddOnChangeNotifier(FOnPropertyChange);
}

void TEquationProperties::SetOnPropertyChange(const TPropertyNotifyEvent& AHandler)
{
    // The old handler is removed before it is replaced, so the root never keeps a stale entry for
    // this set.
    if (FRootProperties && FOnPropertyChange)
        FRootProperties->RemoveOnChangeNotifier(FOnPropertyChange);
    FOnPropertyChange = AHandler;
    if (FRootProperties && FOnPropertyChange)
        FRootProperties->AddOnChangeNotifier(FOnPropertyChange);
}

quint16 TEquationProperties::LoadData(TValueReader& AReader)
{
    const quint16 version = ReadDataVersion(AReader);
    // The flag word replaces the current flags. Only properties 0 to 20 are loaded, so higher bits
    // just stay set in FProps.
    FProps = TEquationProps::FromBits(quint32(ReadPropertyLong(AReader)));
    for (int property = 0; property < EquationPropertyCount; ++property)
        if (FProps.Contains(TEquationProp(property)))
            LoadProperty(AReader, TEquationProp(property));
    return version;
}

void TEquationProperties::StoreData(TValueWriter& AWriter) const
{
    WriteDataVersion(AWriter);
    // The flags go out first and the flagged properties follow in enum order, the order LoadData
    // expects.
    WritePropertyLong(AWriter, qint32(quint32(FProps.Bits())));
    for (int property = 0; property < EquationPropertyCount; ++property)
        if (FProps.Contains(TEquationProp(property)))
            StoreProperty(AWriter, TEquationProp(property));
}

int TEquationProperties::SizeOfData() const
{
    // 2 bytes for the version and 4 for the flag word.
    int size = 2 + 4;
    for (int property = 0; property < EquationPropertyCount; ++property)
        if (FProps.Contains(TEquationProp(property)))
            size += SizeOfProperty(TEquationProp(property));
    return size;
}

const TCustomEquationProperties& TEquationProperties::Source(TEquationProp AProperty) const
{
    // An unflagged property under a root reads the root's value, not this set's field.
    if (ReadsThroughRoot(AProperty))
        return *FRootProperties;
    return *this;
}

bool TEquationProperties::WantsValue(TEquationProp AProperty, bool ADiffers) const
{
    // An unflagged property under a root is stored even when it equals the own field. For example,
    // setting TextColor to 0 while the own field is already 0 still sets the flag and so takes the
    // property off the root.
    return ADiffers || ReadsThroughRoot(AProperty);
}

void TEquationProperties::ValueStored(TEquationProp AProperty)
{
    // Every stored value sets its flag, so StoreData will write it and Source will read it from
    // this set from then on.
    FProps.Include(AProperty);
}

void TEquationProperties::Changed(TEquationProp AProperty)
{
    // Only this set's own handler runs; changes on the root reach it through the notifier the root
    // holds.
    if (FOnPropertyChange)
        FOnPropertyChange(this, AProperty);
}

bool TEquationProperties::ReadsThroughRoot(TEquationProp AProperty) const
{
    // True only when a root exists and this property's flag is clear.
    return FRootProperties && !FProps.Contains(AProperty);
}
