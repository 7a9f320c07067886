/*
 * Rebuilds the scanner's token list from the memo text after an edit or a coloring change.
 * RescanRange backs up to the token before the change and runs one SyntaxScan. Each token the scan
 * finds either matches the old token at the same place (the hint) or is inserted before it,
 * freeing the old tokens it overlaps. Once a token lines up with the old list past the requested
 * text, the scan stops. Parenthesis levels are then refreshed, by RecolorAll or, after
 * TextReplaced, by ReplaceFinished, which also reports how far to redraw.
 */
#include "editor/core/QZSyntaxScanner.h"

#include "editor/core/QZSyntaxChars.h"
#include "editor/core/QZSyntaxColoring.h"

#include <typeinfo>

namespace {

// Text and Symbol runs merge character by character in Flush; Parenthesis and Style tokens are
// emitted one by one.
enum class ScanTokenKind
{
    Text,
    Symbol,
    Parenthesis,
    Style
};

// Chunks of unsplit text are cut at symbols only when longer than this.
constexpr int SplitOnFlyChunk = 128;
// How many characters a custom style's BeginText is looked for in.
constexpr int StyleLookAhead = 20;

// For tokens told apart by their class and bounds alone.
bool SyntaxAnyToken(const TSyntaxRange&)
{
    return true;
}

void SyntaxNoDetails(TSyntaxRange&) {}

bool IsSyntaxNumberWord(QStringView AWord)
{
    // AWord is never empty here, since EmitText passes at least one character. "$" counts as a
    // number only with one or more hex digits after it: "$1F" is a number, "$" and "$G" are not.
    if (syntax_chars::IsNumberStartChar(AWord[0]))
        return true;
    if (AWord[0] != u'$' || AWord.size() < 2)
        return false;
    for (qsizetype i = 1; i < AWord.size(); ++i) {
        if (!syntax_chars::IsHexDigitChar(AWord[i]))
            return false;
    }
    return true;
}

// The one scan of RescanRange; indexes are 1-based.
class SyntaxScan
{
public:
    // Styles with an empty BeginText add no start character and so can never start during a scan.
    SyntaxScan(TSyntaxScanner& AScanner, TSyntaxRange* AHint)
        : FScanner(AScanner), FText(AScanner.Text().Text()), FColoring(AScanner.Coloring()), FHint(AHint)
    {
        const TCustomStyles& styles = FColoring.CustomStyles();
        for (int i = 0; i < styles.Count(); ++i) {
            if (!styles.GetItem(i).BeginText().isEmpty())
                FStyleStarts += styles.GetItem(i).BeginText()[0];
        }
    }

    // Scans from AStart; returns the index after the last character scanned.
    int Run(int AStart, int AEnd);
    TSyntaxRange* FirstEmitted() const { return FFirstEmitted; }

private:
    QChar At(int I) const { return FText[I - 1]; }
    int Length() const { return int(FText.size()); }
    bool TextAt(int I, const QString& S) const { return QStringView(FText).mid(I - 1).startsWith(S); }
    bool Escaped(int AEndAt) const;
    bool AcceptedAtLineStart(const TCustomStyle& AStyle) const;
    TCustomStyle* StyleAt() const;
    int StyleEnd(const TCustomStyle& AStyle) const;
    void Extend(int ACount)
    {
        FI += ACount;
        FTokenLength += ACount;
    }
    void Flush(ScanTokenKind AKind);
    void Emit();
    void EmitText(int AStart, int AEnd);
    void EmitPlain(int AStart, int AEnd);
    // Puts the token T over AStart..AEnd in the list: the old token there stays when it is a
    // T that ASame takes, else a new one, given its details by ASetUp, replaces the old
    // tokens it overlaps.
    template <class T, class Same, class SetUp> void Place(int AStart, int AEnd, Same ASame, SetUp ASetUp);

    TSyntaxScanner& FScanner;
    const QString& FText;
    TSyntaxColoring& FColoring;
    // The old token the scan has reached: a matched token moves it on, a new token is linked
    // before it.
    TSyntaxRange* FHint;
    // The first token placed by this scan, matched or new; RescanRange starts level updates from
    // it.
    TSyntaxRange* FFirstEmitted = nullptr;
    // The first characters of the styles' begin texts: most characters open no style.
    QString FStyleStarts;
    // Current 1-based position; FTokenStart and FTokenLength describe the pending token, which is
    // emitted when the kind changes.
    int FI = 1;
    int FTokenStart = 1;
    int FTokenLength = 0;
    // Where the current word began; read by the test for a dot inside a number.
    int FWordStart = 1;
    ScanTokenKind FKind = ScanTokenKind::Text;
    // The style of the switchable span being walked, or of the last style token.
    TCustomStyle* FStyle = nullptr;
    // True inside a switchable style before its unescaped end text; it holds off the early stop.
    bool FInside = false;
    // Set by Place when the token just placed matched the old list or realigned with it.
    bool FLinedUp = false;
};

// Steps FI one character at a time. At each position it decides whether a style starts or ends, or
// else classifies the character; a change of kind emits the pending token through Flush.
int SyntaxScan::Run(int AStart, int AEnd)
{
    FI = FTokenStart = FWordStart = AStart;
    while (FI <= Length()) {
        // Early stop: two characters past the requested end, the last placed token lined up with
        // the old list and no style is open, so the old tokens from here on still hold.
        if (FI > AEnd + 2 && FLinedUp && !FInside)
            return FI;
        // Cleared on each step, so the stop above only follows the token placed in the step
        // before.
        FLinedUp = false;
        TCustomStyle* next = StyleAt();
        if (next && next->LineStartOnly() && !AcceptedAtLineStart(*next))
            next = nullptr;
        // Inside a switchable style, its own begin text does not restart it (for a quote style,
        // that is the closing quote), and a style with a different EndText cannot start at all.
        if (next && FKind == ScanTokenKind::Style &&
            ((next == FStyle && next->Switchable()) || next->EndText() != FStyle->EndText()))
            next = nullptr;
        // In a switchable style with nothing new starting, characters are taken one by one until
        // an end text that Escaped does not excuse.
        FInside = FKind == ScanTokenKind::Style && FStyle->Switchable() && !next;
        if (FInside && TextAt(FI, FStyle->EndText()))
            FInside = Escaped(FI);
        if (FInside) {
            Extend(1);
            continue;
        }
        if (next) {
            Flush(ScanTokenKind::Style);
            FStyle = next;
            // A switchable style is walked character by character, so the early stop can wait for
            // its end; any other style jumps straight to StyleEnd and is emitted at once.
            if (next->Switchable()) {
                FInside = true;
                Extend(1);
                continue;
            }
            FI = StyleEnd(*next);
            FTokenLength = FI - FTokenStart;
            // Emits the finished style token and starts a text token at FI.
            Flush(ScanTokenKind::Text);
            continue;
        }
        // Reached only at an unescaped end text of a switchable style: the end text joins the
        // token, which is then emitted.
        if (FKind == ScanTokenKind::Style && FStyle->Switchable()) {
            Extend(FStyle->EndText() == u"\r" ? 2 : int(FStyle->EndText().size()));
            // An end text of "\r" takes two characters; min keeps FI at most one past the text.
            FI = std::min(FI, Length() + 1);
            FTokenLength = FI - FTokenStart;
            Flush(ScanTokenKind::Text);
            continue;
        }
        const QChar c = At(FI);
        // Flush(Parenthesis) always emits the pending token, so each parenthesis starts a token of
        // its own.
        if (syntax_chars::IsParenthesisChar(c)) {
            Flush(ScanTokenKind::Parenthesis);
        } else if (c == u'.') {
            // A dot stays in text when the word began with a digit or a digit follows, as in
            // "3.14" or ".5"; in "a.b" it becomes a symbol.
            const bool inNumber = FKind == ScanTokenKind::Text && syntax_chars::IsDigitChar(At(FWordStart));
            const bool beforeDigit = FI < Length() && syntax_chars::IsDigitChar(At(FI + 1));
            Flush(inNumber || beforeDigit ? ScanTokenKind::Text : ScanTokenKind::Symbol);
        } else if (c == u'+' || c == u'-') {
            // A sign right after an exponent letter that follows a number start character stays in
            // the current token: in "1e-5", at "-" the two characters before are "1" and "e".
            const bool exponent = FI >= 3 && syntax_chars::IsNumberStartChar(At(FI - 2)) &&
                                  QStringView(u"EPep").contains(At(FI - 1));
            if (!exponent)
                Flush(ScanTokenKind::Symbol);
        } else if (syntax_chars::IsSymbolChar(c)) {
            Flush(ScanTokenKind::Symbol);
        } else {
            Flush(ScanTokenKind::Text);
            if (!syntax_chars::IsWordChar(c))
                FWordStart = FI;
        }
        Extend(1);
    }
    // Emits the last pending token; FI is then Length() + 1.
    Emit();
    return FI;
}

bool SyntaxScan::Escaped(int AEndAt) const
{
    const QString& ignore = FStyle->IgnoreChar();
    if (ignore.isEmpty())
        return false;
    int count = 0;
    int j = AEndAt - 1;
    while (j >= 1) {
        if (At(j) == ignore[0]) {
            ++count;
            --j;
        } else if (ignore == u"\\" && j >= 3 && QStringView(FText).mid(j - 3, 3) == u"?\?/") {
            ++count;
            j -= 3;
        } else {
            break;
        }
    }
    return count % 2 == 1;
}

bool SyntaxScan::AcceptedAtLineStart(const TCustomStyle& AStyle) const
{
    // Walks back from just before FI, over blanks when the style allows, and accepts when it
    // reaches the text start or a line break.
    int j = FI - 1;
    if (AStyle.IgnoreLeadingBlanks()) {
        while (j >= 1 && syntax_chars::IsBlankChar(At(j)))
            --j;
    }
    return j < 1 || At(j) == u'\r' || At(j) == u'\n';
}

TCustomStyle* SyntaxScan::StyleAt() const
{
    if (!FStyleStarts.contains(At(FI)))
        return nullptr;
    return FColoring.CustomStyles().FindStyle(QStringView(FText).mid(FI - 1, StyleLookAhead));
}

// Returns the 1-based index just past the first unescaped EndText after the BeginText at FI,
// taking a "\n" after an end text of "\r"; with none, the style runs to the end of the text.
// Example: a quoted "ab" at FI 1 searches from 0-based 1, finds 3, so endAt is 4 and the result 5.
int SyntaxScan::StyleEnd(const TCustomStyle& AStyle) const
{
    const QString& endText = AStyle.EndText();
    const int beginLength = int(AStyle.BeginText().size());
    qsizetype from = FI - 1 + beginLength;
    for (;;) {
        // The search starts after the BeginText, so a style whose end equals its begin is not
        // closed by its own opening text.
        const qsizetype found = FText.indexOf(endText, from);
        if (found < 0)
            return Length() + 1;
        const int endAt = int(found) + 1;
        if (!Escaped(endAt)) {
            int after = endAt + int(endText.size());
            if (endText == u"\r" && after <= Length() && At(after) == u'\n')
                ++after;
            return after;
        }
        from = found + endText.size() - 1 + beginLength;
    }
}

// Emits the pending token and starts one of kind AKind at FI, unless both kinds are Text or both
// are Symbol, in which case the token just grows. With SplitOnFly, symbols join the text chunk
// while it has at most 128 characters. Once longer, the next symbol emits it and opens a new
// chunk: a 200-character chunk followed by ";" is emitted, and ";" starts the next one.
void SyntaxScan::Flush(ScanTokenKind AKind)
{
    if (FScanner.SplitOnFly() && AKind == ScanTokenKind::Symbol && FTokenLength <= SplitOnFlyChunk)
        AKind = ScanTokenKind::Text;
    if (AKind == FKind && (AKind == ScanTokenKind::Text || AKind == ScanTokenKind::Symbol))
        return;
    if (FScanner.SplitOnFly() && AKind == ScanTokenKind::Symbol)
        AKind = ScanTokenKind::Text;
    Emit();
    FTokenStart = FWordStart = FI;
    FTokenLength = 0;
    FKind = AKind;
}

template <class T, class Same, class SetUp>
void SyntaxScan::Place(int AStart, int AEnd, Same ASame, SetUp ASetUp)
{
    // A kept token needs the exact type, the same bounds and equal details; the hint then moves
    // past it, and this counts as lining up.
    TSyntaxRange* old = FHint;
    if (old && typeid(*old) == typeid(T) && old->RStart() == AStart && old->REnd() == AEnd &&
        ASame(static_cast<const T&>(*old))) {
        FHint = old->NextRange();
        FLinedUp = true;
        if (!FFirstEmitted)
            FFirstEmitted = old;
        return;
    }
    // Otherwise the new token goes before the hint, and ReplaceOverlapped frees the old tokens it
    // covers, moving FHint past them. It lines up when the last one freed ended where this token
    // ends, as the same kind.
    T* range = FScanner.InsertRangeBefore<T>(FHint, AStart, AEnd);
    ASetUp(*range);
    if (!FFirstEmitted)
        FFirstEmitted = range;
    FLinedUp = range->ReplaceOverlapped(FHint);
}

// Symbols are compared by their text, parentheses by direction and style tokens by style object;
// an empty pending token places nothing.
void SyntaxScan::Emit()
{
    if (FTokenLength <= 0)
        return;
    const int start = FTokenStart;
    const int end = FTokenStart + FTokenLength - 1;
    switch (FKind) {
    case ScanTokenKind::Symbol: {
        const QStringView text = QStringView(FText).mid(start - 1, FTokenLength);
        Place<TSymbolRange>(
            start, end, [text](const TSymbolRange& AOld) { return AOld.Symbol() == text; },
            [text](TSymbolRange& ANew) { ANew.SetSymbol(text.toString()); });
        break;
    }
    case ScanTokenKind::Parenthesis: {
        const TParenthesisStyle style = TParenthesisRange::StyleOf(At(start));
        Place<TParenthesisRange>(
            start, end, [style](const TParenthesisRange& AOld) { return AOld.Style() == style; },
            [style](TParenthesisRange& ANew) { ANew.SetStyle(style); });
        break;
    }
    case ScanTokenKind::Style:
        Place<TCustomStyleRange>(
            start, end, [this](const TCustomStyleRange& AOld) { return AOld.Style() == FStyle; },
            [this](TCustomStyleRange& ANew) { ANew.SetStyle(FStyle); });
        break;
    case ScanTokenKind::Text:
        // With SplitOnFly the text stays one unsplit chunk; otherwise it is cut into numbers,
        // listed words and plain text.
        if (FScanner.SplitOnFly())
            Place<TCustomTextRange>(start, end, SyntaxAnyToken, SyntaxNoDetails);
        else
            EmitText(start, end);
        break;
    }
}

void SyntaxScan::EmitPlain(int AStart, int AEnd)
{
    if (AStart <= AEnd)
        Place<TNormalTextRange>(AStart, AEnd, SyntaxAnyToken, SyntaxNoDetails);
}

// Walks runs of word or number characters. A number becomes a TNumberRange and a word found in a
// word list a TWordListRange. Everything between them, unmatched words included, becomes one
// TNormalTextRange. Example: "DIV x 12" with DIV listed gives a word 1..3, plain text 4..6 and a
// number 7..8.
void SyntaxScan::EmitText(int AStart, int AEnd)
{
    int plainStart = AStart;
    int i = AStart;
    while (i <= AEnd) {
        if (!syntax_chars::IsWordOrNumberChar(At(i))) {
            ++i;
            continue;
        }
        int wordEnd = i;
        while (wordEnd < AEnd && syntax_chars::IsWordOrNumberChar(At(wordEnd + 1)))
            ++wordEnd;
        const QStringView word = QStringView(FText).mid(i - 1, wordEnd - i + 1);
        TWordList* list = nullptr;
        const bool number = IsSyntaxNumberWord(word);
        // Numbers are never looked up in the word lists.
        if (!number)
            list = FColoring.WordLists().FindList(word);
        if (number) {
            EmitPlain(plainStart, i - 1);
            Place<TNumberRange>(
                i, wordEnd, [word](const TNumberRange& AOld) { return AOld.Number() == word; },
                [word](TNumberRange& ANew) { ANew.SetNumber(word.toString()); });
            plainStart = wordEnd + 1;
        } else if (list) {
            EmitPlain(plainStart, i - 1);
            Place<TWordListRange>(
                i, wordEnd, [list](const TWordListRange& AOld) { return AOld.WordList() == list; },
                [list](TWordListRange& ANew) { ANew.SetWordList(list); });
            plainStart = wordEnd + 1;
        }
        i = wordEnd + 1;
    }
    // The plain text after the last number or listed word, if any.
    EmitPlain(plainStart, AEnd);
}

} // namespace

TSyntaxScanner::TSyntaxScanner(TQZMemoText& AText, TSyntaxColoring& AColoring)
    : FText(AText), FColoring(AColoring)
{
    // Any change to the coloring recolours the whole text.
    FColoring.SetOnChange([this] { RecolorAll(); });
}

TSyntaxScanner::~TSyntaxScanner()
{
    // Unhooked before the tokens are freed, so no recolour runs while the scanner is being
    // destroyed.
    FColoring.SetOnChange(nullptr);
    ClearSyntaxRanges();
}

// Links ARange before ABefore, or at the tail when ABefore is null, updating the head and tail as
// needed.
void TSyntaxScanner::Link(TSyntaxRange& ARange, TSyntaxRange* ABefore)
{
    ARange.FNextRange = ABefore;
    ARange.FPrevRange = ABefore ? ABefore->FPrevRange : FLastSyntaxRange;
    (ARange.FPrevRange ? ARange.FPrevRange->FNextRange : FFirstSyntaxRange) = &ARange;
    (ABefore ? ABefore->FPrevRange : FLastSyntaxRange) = &ARange;
}

// Moves FLastPRange on to the successor, so a later level update still starts from a linked token;
// FSyntaxStartRange is dropped.
void TSyntaxScanner::Unlink(TSyntaxRange& ARange)
{
    (ARange.FPrevRange ? ARange.FPrevRange->FNextRange : FFirstSyntaxRange) = ARange.FNextRange;
    (ARange.FNextRange ? ARange.FNextRange->FPrevRange : FLastSyntaxRange) = ARange.FPrevRange;
    if (FLastPRange == &ARange)
        FLastPRange = ARange.FNextRange;
    if (FSyntaxStartRange == &ARange)
        FSyntaxStartRange = nullptr;
    ARange.FPrevRange = ARange.FNextRange = nullptr;
}

TSyntaxRange* TSyntaxScanner::SyntaxRangeAtPos(int RangePos) const
{
    // The tokens follow each other without gaps, so their ends rise in list order and the
    // tracked ranges' end order finds the token without walking the list.
    TMCRange* found = FText.TrackedRanges().FirstEndingFrom(RangePos, [this](const TMCRange& ARange) {
        const auto* token = dynamic_cast<const TSyntaxRange*>(&ARange);
        // Other tracked ranges of the text, and tokens of other scanners, are skipped.
        return token && token->FScanner == this;
    });
    return static_cast<TSyntaxRange*>(found);
}

// Walks back from Hint to a token ending before RangePos, then forward to the first that ends at
// or after it; without a Hint, the tracked ranges are searched.
TSyntaxRange* TSyntaxScanner::SyntaxRangeAtPosWithHint(int RangePos, TSyntaxRange* Hint) const
{
    if (!Hint)
        return SyntaxRangeAtPos(RangePos);
    while (Hint && Hint->REnd() >= RangePos)
        Hint = Hint->PrevRange();
    if (!Hint)
        Hint = FFirstSyntaxRange;
    while (Hint && Hint->REnd() < RangePos)
        Hint = Hint->NextRange();
    return Hint;
}

void TSyntaxScanner::ClearSyntaxRanges()
{
    // Each delete unlinks the tail through the destructor, so FLastSyntaxRange moves back until
    // the list is empty.
    while (FLastSyntaxRange)
        delete FLastSyntaxRange;
    FLastPRange = nullptr;
}

void TSyntaxScanner::RescanRange(TSyntaxSpan& R)
{
    // Nothing is scanned during a coloring update or from within a scan.
    if (FColoring.UpdateDepth() != 0 || FScanning)
        return;
    if (!FColoring.Enabled() || FText.TextLength() == 0) {
        ClearSyntaxRanges();
        return;
    }
    FScanning = true;
    // Starts at the token holding the character before the change: for R.RStart 10, the token
    // holding 9.
    TSyntaxRange* start = SyntaxRangeAtPos(R.RStart - 1);
    if (start) {
        const auto* previous = dynamic_cast<const TCustomStyleRange*>(start->PrevRange());
        // One more step back when the token before is a switchable style, so that style is scanned
        // again from its start.
        if (previous && previous->Style() && previous->Style()->Switchable())
            start = start->PrevRange();
    }
    // R is widened to where scanning starts; with no token, scanning starts at the text start.
    if (start && start->RStart() < R.RStart)
        R.RStart = start->RStart();
    if (!start)
        R.RStart = 1;
    SyntaxScan scan(*this, start);
    // R.REnd becomes the last character scanned, which is past the requested end when the scan had
    // to run on until the tokens lined up.
    R.REnd = scan.Run(R.RStart, R.REnd) - 1;
    // Level updates start at the first token placed or, when none was placed, at the token holding
    // R.RStart.
    FLastPRange = scan.FirstEmitted() ? scan.FirstEmitted() : SyntaxRangeAtPos(R.RStart);
    FScanning = false;
}

// Moves Hint to the first old token starting at or after New's start, skipping New itself. It then
// frees tokens until one starts after New's end, leaving Hint on that token for the scan. Example:
// a new number 4..6 over old tokens 4..4 and 5..9 frees both and returns false, since 9 differs
// from 6.
bool TSyntaxScanner::RemoveOverlapped(TSyntaxRange& New, TSyntaxRange*& Hint)
{
    // Bounds are sums up the bound trees: each is read once.
    const int newStart = New.RStart();
    const int newEnd = New.REnd();
    if (!Hint)
        Hint = FLastSyntaxRange;
    while (Hint && (Hint == &New || Hint->RStart() > newStart))
        Hint = Hint->PrevRange();
    if (!Hint)
        Hint = FFirstSyntaxRange;
    while (Hint && (Hint == &New || Hint->RStart() < newStart))
        Hint = Hint->NextRange();
    if (!Hint && FLastSyntaxRange != &New)
        Hint = FLastSyntaxRange;
    bool result = false;
    while (Hint && Hint != &New) {
        // Stops at the first token lying wholly after New's end.
        if (newEnd < Hint->RStart() && newEnd < Hint->REnd())
            break;
        // Only the last token freed decides the result.
        result = TSyntaxRange::EqualEndings(Hint, &New);
        TSyntaxRange* next = Hint->NextRange();
        delete Hint;
        Hint = next;
    }
    return result;
}

void TSyntaxScanner::RecalcLevelsFrom(TSyntaxRange* ARange)
{
    for (; ARange; ARange = ARange->NextRange())
        ARange->RecalcParenthesisLevel();
}

void TSyntaxScanner::RecolorAll()
{
    if (FText.TextLength() == 0)
        return;
    // During an update or a scan the tokens are dropped instead of rebuilt.
    if (FColoring.UpdateDepth() != 0 || FScanning) {
        ClearSyntaxRanges();
        return;
    }
    FText.TrackedRanges().SettleShifts();
    // A scan of the whole text over the old tokens frees each as the new ones pass it, so
    // the memory freed is taken again at once.
    TSyntaxSpan whole{1, FText.TextLength()};
    // R.REnd is the text length, so the early stop can never fire and the whole text is scanned.
    RescanRange(whole);
    // Levels from the first token placed through the end of the list.
    RecalcLevelsFrom(FLastPRange);
}

// Records the new text's span for ReplaceFinished and rescans it. FLastPRange is cleared first, so
// a rescan that returns early leaves ReplaceFinished nothing to walk.
void TSyntaxScanner::TextReplaced(int Start, int OldLength, int NewLength)
{
    (void)OldLength;
    FLastPRange = nullptr;
    // A deletion (NewLength 0) gives the empty span Start..Start - 1, yet RescanRange still starts
    // at the token before Start.
    FLastCRange = TSyntaxSpan{Start, Start + NewLength - 1};
    FHasLastCRange = true;
    RescanRange(FLastCRange);
}

TSyntaxSpan TSyntaxScanner::ReplaceFinished()
{
    // Without a pending replacement, the empty span 1..0 is returned.
    if (!FHasLastCRange)
        return {};
    FHasLastCRange = false;
    TSyntaxSpan redraw = FLastCRange;
    for (TSyntaxRange* range = FLastPRange; range; range = range->NextRange()) {
        // FLastCRange was widened by RescanRange, so this covers every token scanned.
        if (range->REnd() <= FLastCRange.REnd) {
            range->RecalcParenthesisLevel();
            continue;
        }
        // Behind the rescanned text every level follows from the one before it, so the
        // first token that keeps its level keeps all the rest.
        const int old = range->ParenthesisLevel();
        // Only a parenthesis whose level changed extends the redraw; other tokens report no change
        // but still pass their new level on.
        if (range->UpdateParenthesisLevel())
            redraw.REnd = range->REnd();
        if (range->ParenthesisLevel() == old)
            break;
    }
    return redraw;
}

// Expects each token to start right after the previous one ends, beginning at 1. It returns the
// first token that does not, or the last token when coverage stops short of or passes the text
// length.
TSyntaxRange* TSyntaxScanner::FindCoverageGap() const
{
    int expected = 1;
    for (TSyntaxRange* range = FFirstSyntaxRange; range; range = range->NextRange()) {
        if (range->RStart() != expected)
            return range;
        expected = range->REnd() + 1;
    }
    return expected == FText.TextLength() + 1 ? nullptr : FLastSyntaxRange;
}

TSyntaxRange* TSyntaxScanner::FindOverlap() const
{
    for (TSyntaxRange* range = FFirstSyntaxRange; range && range->NextRange(); range = range->NextRange()) {
        if (range->REnd() >= range->NextRange()->RStart())
            return range;
    }
    return nullptr;
}
