#pragma once

#include <QHashFunctions>
#include <QString>
#include <tuple>

namespace rv {

// Character formatting as RTF states it: numbers into the font and colour tables.
struct TRVRTFCharFormat
{
    int Font = -1;
    // Half-points.
    int Size = 24;
    int Color = 0;
    int BackColor = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool Hidden = false;
    bool AllCaps = false;
    // -1 subscript, 1 superscript.
    int Script = 0;

    auto Key() const
    {
        return std::tie(Font, Size, Color, BackColor, Bold, Italic, Underline, Strike, Hidden, AllCaps,
                        Script);
    }
    friend bool operator==(const TRVRTFCharFormat& a, const TRVRTFCharFormat& b)
    {
        return a.Key() == b.Key();
    }
};

inline size_t qHash(const TRVRTFCharFormat& format, size_t seed = 0)
{
    return qHashMulti(seed, format.Font, format.Size, format.Color, format.BackColor,
                      (format.Bold << 0) | (format.Italic << 1) | (format.Underline << 2) |
                          (format.Strike << 3) | (format.Hidden << 4) | (format.AllCaps << 5),
                      format.Script);
}

// Old-style paragraph numbering (\pn): one level of its own.
struct TRVRTFOldList
{
    // 0 bullet, else the \pnlvl level; Kind is the numbering (0 decimal, 1 upper
    // roman, 2 lower roman, 3 upper letter, 4 lower letter).
    int Level = 0;
    int Kind = -1;
    int Start = 1;
    int Font = -1;
    int Indent = 0;
    QString Before;
    QString After;

    friend bool operator==(const TRVRTFOldList&, const TRVRTFOldList&) = default;
};

// Paragraph formatting as RTF states it; lengths in twips.
struct TRVRTFParaFormat
{
    // 0 left, 1 right, 2 centre, 3 justified, 4 distributed (the model's order).
    int Alignment = 0;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 0;
    bool LineMultiple = false;
    bool KeepTogether = false;
    bool KeepWithNext = false;
    bool InTable = false;
    // \lsN and \ilvlN; 0 for no list.
    int ListOverride = 0;
    int ListLevel = 0;
    bool HasOldList = false;
    TRVRTFOldList OldList;

    auto StyleKey() const
    {
        return std::make_tuple(Alignment, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
                               LineSpacing, LineMultiple, KeepTogether, KeepWithNext);
    }
};

} // namespace rv
