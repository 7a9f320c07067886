/*
 * Reads, writes and sizes the fields every atom stores in the native stream. LoadData, StoreData
 * and SizeOfData follow one field order: the version, the four script atoms and the script layout
 * bytes come first. Each inheritable property follows as an inherit flag, with its value present
 * only when the flag is false, and then come the link bits and the link data they select. Any
 * change to the order or to a condition in one of the three methods must be made in all of them,
 * or reading goes out of step.
 */
#include "core/QZComponentStream.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathWriterSizes.h"

quint16 TMathAtom::LoadData(TValueReader& AReader)
{
    // The version is read first and returned unchanged; this method itself does not branch on it.
    const quint16 version = ReadAtomWord(AReader);
    AddSuperscript(LoadAtom(AReader));
    AddSubscript(LoadAtom(AReader));
    AddPreSuperscript(LoadAtom(AReader));
    AddPreSubscript(LoadAtom(AReader));
    FAlignScripts = ReadAtomBoolean(AReader);
    FSamePreAlign = ReadAtomBoolean(AReader);
    FLimits = TMathLimitsPosition(ReadAtomByte(AReader));
    FDelimiterClass = TDelimiterClass(ReadAtomByte(AReader));
    FParentStyle = ReadAtomBoolean(AReader);
    // Whether the style is read here or kept because it is inherited, it is not yet resolved, so
    // FStyleSet is cleared.
    FStyleSet = false;
    // When a parent flag is true the value is absent from the stream, and the field keeps whatever
    // it held before loading.
    if (!FParentStyle)
        FStyle = TMathStyle(ReadAtomByte(AReader));
    FParentAlign = ReadAtomBoolean(AReader);
    if (!FParentAlign)
        FAlign = TAtomAlign(ReadAtomByte(AReader));
    FParentColor = ReadAtomBoolean(AReader);
    if (!FParentColor)
        FColor = ReadAtomLong(AReader);
    FParentHyperlinkColor = ReadAtomBoolean(AReader);
    if (!FParentHyperlinkColor)
        FHyperlinkColor = ReadAtomLong(AReader);
    FParentBackground = ReadAtomBoolean(AReader);
    if (!FParentBackground)
        FBackground = ReadAtomLong(AReader);
    FParentFontname = ReadAtomBoolean(AReader);
    if (!FParentFontname)
        FFontname = ReadAtomString(AReader);
    FDefaultSize = ReadAtomBoolean(AReader);
    if (!FDefaultSize) {
        FAtomSize = TMathSize(ReadAtomByte(AReader));
        // The custom extent follows only for msCustom; other sizes leave FAtomSizeEx as it was.
        if (FAtomSize == msCustom)
            FAtomSizeEx = ReadMathSizeEx(AReader);
    }
    // The bits are read before any link data because they decide which of the four items follow.
    FProperties = TMathAtomProperties::FromBits(ReadAtomByte(AReader));
    if (FProperties.Contains(mapHyperlink))
        FHyperlink = ReadAtomString(AReader);
    if (FProperties.Contains(mapTooltip))
        FTooltip = ReadAtomString(AReader);
    if (FProperties.Contains(mapTooltipMath))
        AddTooltipMathEx(LoadAtom(AReader));
    if (FProperties.Contains(mapStatusLine))
        FStatusLine = ReadAtomString(AReader);
    return version;
}

void TMathAtom::StoreData(TValueWriter& AWriter) const
{
    // Writes the class's GetDataVersion, which LoadData hands back to its caller.
    WriteAtomWord(AWriter, GetDataVersion());
    StoreAtom(AWriter, FSuperscript);
    StoreAtom(AWriter, FSubscript);
    StoreAtom(AWriter, FPreSuperscript);
    StoreAtom(AWriter, FPreSubscript);
    WriteAtomBoolean(AWriter, FAlignScripts);
    WriteAtomBoolean(AWriter, FSamePreAlign);
    WriteAtomByte(AWriter, FLimits);
    WriteAtomByte(AWriter, FDelimiterClass);
    WriteAtomBoolean(AWriter, FParentStyle);
    if (!FParentStyle)
        WriteAtomByte(AWriter, FStyle);
    WriteAtomBoolean(AWriter, FParentAlign);
    if (!FParentAlign)
        WriteAtomByte(AWriter, FAlign);
    WriteAtomBoolean(AWriter, FParentColor);
    if (!FParentColor)
        WriteAtomLong(AWriter, FColor);
    WriteAtomBoolean(AWriter, FParentHyperlinkColor);
    if (!FParentHyperlinkColor)
        WriteAtomLong(AWriter, FHyperlinkColor);
    WriteAtomBoolean(AWriter, FParentBackground);
    if (!FParentBackground)
        WriteAtomLong(AWriter, FBackground);
    WriteAtomBoolean(AWriter, FParentFontname);
    if (!FParentFontname)
        AWriter.WriteString(FFontname);
    WriteAtomBoolean(AWriter, FDefaultSize);
    if (!FDefaultSize) {
        WriteAtomByte(AWriter, FAtomSize);
        if (FAtomSize == msCustom)
            WriteMathSizeEx(AWriter, FAtomSizeEx);
    }
    // Only the low eight bits of the property set are written.
    WriteAtomByte(AWriter, quint8(FProperties.Bits()));
    if (FProperties.Contains(mapHyperlink))
        AWriter.WriteString(FHyperlink);
    if (FProperties.Contains(mapTooltip))
        AWriter.WriteString(FTooltip);
    if (FProperties.Contains(mapTooltipMath))
        StoreAtom(AWriter, FTooltipMath);
    if (FProperties.Contains(mapStatusLine))
        AWriter.WriteString(FStatusLine);
}

int TMathAtom::SizeOfData() const
{
    // The constant covers everything StoreData writes unconditionally; each term below mirrors one
    // conditional write there.
    int size = 14 + SizeOfAtom(FSuperscript) + SizeOfAtom(FSubscript) + SizeOfAtom(FPreSuperscript) +
               SizeOfAtom(FPreSubscript);
    if (!FParentStyle)
        size += 1;
    if (!FParentAlign)
        size += 1;
    // Each colour that is set explicitly adds its four stored bytes.
    for (const bool parent : {FParentColor, FParentHyperlinkColor, FParentBackground}) {
        if (!parent)
            size += 4;
    }
    if (!FParentFontname)
        size += SizeOfWriterString(FFontname);
    // A stored size takes one byte, plus SizeOfMathSizeEx when it is custom.
    if (!FDefaultSize)
        size += FAtomSize == msCustom ? 1 + SizeOfMathSizeEx : 1;
    if (FProperties.Contains(mapHyperlink))
        size += SizeOfWriterString(FHyperlink);
    if (FProperties.Contains(mapTooltip))
        size += SizeOfWriterString(FTooltip);
    if (FProperties.Contains(mapTooltipMath))
        size += SizeOfAtom(FTooltipMath);
    if (FProperties.Contains(mapStatusLine))
        size += SizeOfWriterString(FStatusLine);
    return size;
}
