#pragma once

#include "editor/core/QZMemoText.h"
#include "editor/core/QZSyntaxRange.h"

class TQZMemoText;
class TSyntaxColoring;
class TCustomStyle;

// Bounds of text to colour again; a rescan may widen them.
struct TSyntaxSpan
{
    int RStart = 1;
    int REnd = 0;
};

// The tokens of a memo's text as a doubly linked list of syntax ranges, one tracked range
// per token, and the scanner that keeps them. After an edit only the tokens from the one
// before the change until the new tokens line up with the old ones are scanned again.
// Destroy it before the text.
class TSyntaxScanner
{
public:
    TSyntaxScanner(TQZMemoText& AText, TSyntaxColoring& AColoring);
    TSyntaxScanner(const TSyntaxScanner&) = delete;
    TSyntaxScanner& operator=(const TSyntaxScanner&) = delete;
    ~TSyntaxScanner();

    TQZMemoText& Text() const { return FText; }
    TSyntaxColoring& Coloring() const { return FColoring; }
    // Text is cut into unsplit chunks, at symbols only after 128 characters.
    bool SplitOnFly() const { return FSplitOnFly; }
    void SetSplitOnFly(bool Value) { FSplitOnFly = Value; }

    TSyntaxRange* FirstSyntaxRange() const { return FFirstSyntaxRange; }
    TSyntaxRange* LastSyntaxRange() const { return FLastSyntaxRange; }
    // Where drawing found its last row; cleared when that range is freed.
    TSyntaxRange* SyntaxStartRange() const { return FSyntaxStartRange; }
    void SetSyntaxStartRange(TSyntaxRange* Value) { FSyntaxStartRange = Value; }

    // A new range of the class T linked before Range (after the last range when null).
    template <class T> T* InsertRangeBefore(TSyntaxRange* Range)
    {
        T* range = NewTrackedRange<T>();
        Link(*range, Range);
        return range;
    }
    // The same, over RStart..REnd from the start.
    template <class T> T* InsertRangeBefore(TSyntaxRange* Range, int RStart, int REnd)
    {
        T* range = NewTrackedRange<T>(RStart, REnd);
        Link(*range, Range);
        return range;
    }

    // The first range whose REnd is at least RangePos.
    TSyntaxRange* SyntaxRangeAtPos(int RangePos) const;
    TSyntaxRange* SyntaxRangeAtPosWithHint(int RangePos, TSyntaxRange* Hint) const;

    void RecolorAll();
    void RescanRange(TSyntaxSpan& R);
    void ClearSyntaxRanges();
    // Frees the old ranges that the new range New overlaps, from Hint on; true when the
    // last one freed ended where New ends, as the same kind of token.
    bool RemoveOverlapped(TSyntaxRange& New, TSyntaxRange*& Hint);

    // The replacement hooks: Start..Start + NewLength - 1 replaced OldLength characters.
    void TextReplaced(int Start, int OldLength, int NewLength);
    // Refreshes the parenthesis levels after the rescanned text; returns the text to draw
    // again: the rescanned text, up to the last parenthesis whose level changed.
    TSyntaxSpan ReplaceFinished();

    // Diagnostics: the first range after which the ranges stop covering the text
    // contiguously, and the first range that overlaps its successor.
    TSyntaxRange* FindCoverageGap() const;
    TSyntaxRange* FindOverlap() const;

private:
    friend class TSyntaxRange;

    template <class T> T* NewTrackedRange();
    template <class T> T* NewTrackedRange(int ARStart, int AREnd);
    template <class T> T* AdoptTrackedRange(T* ARange);
    void Link(TSyntaxRange& ARange, TSyntaxRange* ABefore);
    void Unlink(TSyntaxRange& ARange);
    void RecalcLevelsFrom(TSyntaxRange* ARange);

    TQZMemoText& FText;
    TSyntaxColoring& FColoring;
    bool FSplitOnFly = false;
    bool FScanning = false;
    TSyntaxRange* FFirstSyntaxRange = nullptr;
    TSyntaxRange* FLastSyntaxRange = nullptr;
    TSyntaxRange* FLastPRange = nullptr;
    TSyntaxRange* FSyntaxStartRange = nullptr;
    bool FHasLastCRange = false;
    TSyntaxSpan FLastCRange;
};

template <class T> T* TSyntaxScanner::NewTrackedRange()
{
    return AdoptTrackedRange(FText.TrackedRanges().AddRange<T>());
}

template <class T> T* TSyntaxScanner::NewTrackedRange(int ARStart, int AREnd)
{
    return AdoptTrackedRange(FText.TrackedRanges().AddRange<T>(ARStart, AREnd));
}

template <class T> T* TSyntaxScanner::AdoptTrackedRange(T* ARange)
{
    ARange->FScanner = this;
    ARange->SetOnOverwrite([](TCustomRange* Sender) { delete Sender; });
    return ARange;
}

template <class T> T* TSyntaxRange::InsertBefore()
{
    if (!FScanner)
        throw ESourceEdit(QStringLiteral("Internal HTML edit error"));
    return FScanner->InsertRangeBefore<T>(this);
}

template <class T> T* TSyntaxRange::InsertAfter()
{
    if (!FScanner)
        throw ESourceEdit(QStringLiteral("Internal HTML edit error"));
    return FScanner->InsertRangeBefore<T>(FNextRange);
}
