/*
 * Exchanges an atom's properties as byte arrays, so that callers can handle each property by a
 * number rather than by field. Indices 0 to 9 of the common group pair each value with an inherit
 * flag. Get reports that flag in AParent and returns the value as bytes; Set takes flag bits and
 * bytes back. For indices 7 to 9 the inherit flag is not a field but the absence of the matching
 * link bit in FProperties. The atom-specific group, indices 0 to 2, holds three script-layout
 * values, which CanSetAtomProperty allows only when the needed scripts exist.
 */
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathBytePacking.h"

#include <cstring>

namespace {

// The custom size as its 16 bytes in memory: the double, the unit byte, then padding.
constexpr int SizeExBytes = 16;

QByteArray SizeExToBytes(const TMathSizeEx& ASize)
{
    QByteArray bytes(SizeExBytes, '\0');
    std::memcpy(bytes.data(), &ASize.Value, sizeof(double));
    bytes[sizeof(double)] = char(ASize.Dimension);
    return bytes;
}

TMathSizeEx SizeExFromBytes(const QByteArray& ABytes)
{
    TMathSizeEx size;
    std::memcpy(&size.Value, ABytes.constData(), sizeof(double));
    size.Dimension = TSizeDimension(quint8(ABytes.at(sizeof(double))));
    return size;
}

// Index 7 is the hyperlink and 8 the tooltip; any other index, in practice 9, gives the status
// line.
TMathAtomProperty LinkPropertyOfIndex(int AIndex)
{
    return AIndex == 7 ? mapHyperlink : AIndex == 8 ? mapTooltip : mapStatusLine;
}

} // namespace

QByteArray TMathAtom::GetCommonProperty(int AIndex, bool& AParent) const
{
    switch (AIndex) {
    case 0:
        AParent = FParentStyle;
        return WriteToBytes(&FStyle, 1);
    case 1:
        AParent = FParentAlign;
        return WriteToBytes(&FAlign, 1);
    case 2:
        AParent = FParentColor;
        return WriteToBytes(&FColor, 4);
    case 3:
        AParent = FParentHyperlinkColor;
        return WriteToBytes(&FHyperlinkColor, 4);
    case 4:
        AParent = FParentBackground;
        return WriteToBytes(&FBackground, 4);
    case 5:
        AParent = FParentFontname;
        return StringToBytes(FFontname);
    case 6: {
        // The result is 17 bytes: one byte of FAtomSize followed by the 16 custom-size bytes,
        // whether or not the size is custom.
        AParent = FDefaultSize;
        const QByteArray sizeEx = SizeExToBytes(FAtomSizeEx);
        return WriteToBytes2(&FAtomSize, sizeEx.constData(), 1, SizeExBytes);
    }
    case 7:
    case 8:
    case 9: {
        // A link text counts as inherited when its bit is absent from FProperties, so an atom
        // without a tooltip reports AParent true for index 8.
        AParent = !FProperties.Contains(LinkPropertyOfIndex(AIndex));
        return StringToBytes(AIndex == 7 ? FHyperlink : AIndex == 8 ? FTooltip : FStatusLine);
    }
    default:
        AParent = false;
        return {};
    }
}

void TMathAtom::SetCommonProperty(int AIndex, bool AParent, int AFlags, const QByteArray& ABytes)
{
    // Bit 1 of AFlags applies AParent and bit 2 applies ABytes. With AFlags 3 both happen; with 0
    // only unconditional side effects run, such as clearing FStyleSet.
    const bool setParent = (AFlags & 1) != 0;
    const bool setValue = (AFlags & 2) != 0;
    // Leaving inheritance without a value keeps what the atom shows now.
    const bool takeOver = setParent && !AParent && !setValue && FOwner;
    switch (AIndex) {
    case 0:
        if (setParent)
            FParentStyle = AParent;
        if (setValue)
            ReadFromBytes(ABytes, &FStyle, 1);
        else if (takeOver)
            FStyle = FOwner->GetChildStyle(*this);
        // FStyleSet is cleared on every call for index 0, even one that changes nothing.
        FStyleSet = false;
        break;
    case 1:
        if (setParent)
            FParentAlign = AParent;
        if (setValue)
            ReadFromBytes(ABytes, &FAlign, 1);
        else if (takeOver)
            FAlign = FOwner->GetActualAlign();
        break;
    case 2:
        if (setParent)
            FParentColor = AParent;
        if (setValue)
            ReadFromBytes(ABytes, &FColor, 4);
        else if (takeOver)
            FColor = InheritedColor(false);
        break;
    case 3:
        if (setParent)
            FParentHyperlinkColor = AParent;
        if (setValue)
            ReadFromBytes(ABytes, &FHyperlinkColor, 4);
        else if (takeOver)
            FHyperlinkColor = InheritedColor(true);
        break;
    case 4:
        if (setParent)
            FParentBackground = AParent;
        if (setValue) {
            ReadFromBytes(ABytes, &FBackground, 4);
        } else if (takeOver) {
            // The owner reports through none that it has no background, and the atom then stores
            // clMathNone instead of the colour that came back.
            bool none = false;
            FBackground = FOwner->GetActualBackground(none);
            if (none)
                FBackground = clMathNone;
        }
        break;
    case 5:
        if (setParent)
            FParentFontname = AParent;
        if (setValue)
            FFontname = BytesToString(ABytes);
        else if (takeOver)
            FFontname = FOwner->GetFontname(QString());
        break;
    case 6:
        if (setParent)
            FDefaultSize = AParent;
        if (setValue) {
            // ABytes must hold at least 17 bytes: the first goes to FAtomSize and the next 16 are
            // decoded into FAtomSizeEx. Fewer bytes raise an exception from ReadFromBytes2.
            QByteArray sizeEx(SizeExBytes, '\0');
            ReadFromBytes2(ABytes, &FAtomSize, sizeEx.data(), 1, SizeExBytes);
            FAtomSizeEx = SizeExFromBytes(sizeEx);
        } else if (takeOver) {
            FAtomSize = FOwner->GetAtomSize();
            FAtomSizeEx = FOwner->GetAtomSizeEx();
        }
        break;
    case 7:
    case 8:
    case 9: {
        const TMathAtomProperty property = LinkPropertyOfIndex(AIndex);
        QString& text = AIndex == 7 ? FHyperlink : AIndex == 8 ? FTooltip : FStatusLine;
        if (setParent)
            FProperties.SetIncluded(property, !AParent);
        if (setValue)
            text = BytesToString(ABytes);
        else if (takeOver)
            text.clear();
        break;
    }
    default:
        break;
    }
}

bool TMathAtom::CanSetAtomProperty(int AIndex) const
{
    // Index 0 may be set when the atom has any scripts, index 1 only with both pre- and
    // post-scripts, and index 2 only with post-scripts; other indices are refused.
    switch (AIndex) {
    case 0:
        return HaveScripts();
    case 1:
        return HavePostScripts() && HavePreScripts();
    case 2:
        return HavePostScripts();
    default:
        return false;
    }
}

void TMathAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    // Each answer is one byte; an unknown index leaves ABytes as it was.
    switch (AIndex) {
    case 0:
        ABytes = WriteToBytes(&FAlignScripts, 1);
        break;
    case 1:
        ABytes = WriteToBytes(&FSamePreAlign, 1);
        break;
    case 2:
        ABytes = WriteToBytes(&FLimits, 1);
        break;
    default:
        break;
    }
}

void TMathAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    quint8 value = 0;
    // Out-of-range indices return before ABytes is read, so they raise nothing; an empty ABytes
    // with a valid index raises from ReadFromBytes.
    if (AIndex < 0 || AIndex > 2)
        return;
    ReadFromBytes(ABytes, &value, 1);
    // Indices 0 and 1 treat any non-zero byte as true, while index 2 casts the raw byte to
    // TMathLimitsPosition.
    if (AIndex == 0)
        FAlignScripts = value != 0;
    else if (AIndex == 1)
        FSamePreAlign = value != 0;
    else
        FLimits = TMathLimitsPosition(value);
}
