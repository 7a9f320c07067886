#pragma once

#include "equation/foundations/MathTableValue.h"

#include <QtGlobal>
#include <vector>

// One piece of an assembly, in the font's order (bottom to top, left to right).
struct TGlyphAssemblyPart
{
    quint16 Glyph = 0;
    quint16 StartConnectorLength = 0;
    quint16 EndConnectorLength = 0;
    quint16 FullAdvance = 0;
    bool CanSkipOrRepeat = false; // an extender
};

// Where one part of a laid-out assembly goes, in design units from its start.
struct TGlyphAssemblyPosition
{
    quint16 Glyph = 0;
    qint32 Offset = 0;
    qint32 Delta = 0;
};

// A size variant: its advance in the stretch direction and its glyph.
struct TGlyphVariant
{
    quint16 Advance = 0;
    quint16 Glyph = 0;
};

// The size variants and the assembly of one glyph in one direction.
class TGlyphConstruction
{
public:
    explicit TGlyphConstruction(const TMathTable* AOwner = nullptr)
        : FOwner(AOwner), FItalicsCorrection(AOwner, 0)
    {}

    // A later variant of the same advance replaces an earlier one; kept sorted by advance.
    void AddVariant(quint16 AAdvance, quint16 AGlyph);
    void AddAssemblyPart(const TGlyphAssemblyPart& APart) { FAssemblyParts.push_back(APart); }
    void SetItalicsCorrection(const TMathValue& AValue) { FItalicsCorrection = AValue; }

    const TMathValue& ItalicsCorrection() const { return FItalicsCorrection; }
    const std::vector<TGlyphAssemblyPart>& AssemblyParts() const { return FAssemblyParts; }
    const std::vector<TGlyphVariant>& Variants() const { return FVariants; }

    bool CanAssembly() const { return !FAssemblyParts.empty(); }
    // The variant with the smallest advance strictly above ADesignSize; 0 when none.
    quint16 GetMinGlyph(int ADesignSize) const;
    // The nearest variant below the tolerance over ASize pixels, else the smallest above it.
    quint16 GetGlyphBySize(int ASize, int APixelsPerEm, bool& ANeedAssembly, int& ARealSize) const;
    // The smallest variant of at least AMinSize pixels.
    quint16 GetGlyphByMinSize(int AMinSize, int APixelsPerEm, bool& ANeedAssembly, int& ARealSize) const;
    // The parts laid out for ADesignSize design units; nothing without parts.
    void GetAssembly(int ADesignSize, int& ARealDesignSize,
                     std::vector<TGlyphAssemblyPosition>& APositions) const;

    // An assembly never grows beyond this many parts, whatever the request.
    static constexpr int MaxAssemblyParts = 1000;

private:
    int PixelSize(int AAdvance, int APixelsPerEm) const;

    const TMathTable* FOwner;
    TMathValue FItalicsCorrection;
    std::vector<TGlyphAssemblyPart> FAssemblyParts;
    std::vector<TGlyphVariant> FVariants;
};
