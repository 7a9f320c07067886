/*
 * Checks how TQZMemoText moves its tracked ranges when text is replaced. Bounds are 1-based and
 * inclusive, so an empty range has REnd equal to RStart - 1. Stored ranges clamp their bounds to
 * the text. A replacement shifts ranges after the span, cuts ranges reaching into it, collapses
 * ranges it swallows and reports that through OnOverwrite, while the range replaced through grows
 * to cover the new text. Each rule is run for plain, listened and self-computing ranges, and a
 * random run compares the tracking with ReferenceRange, which applies the rule to one range at a
 * time.
 */
#include "editor/core/QZMemoText.h"

#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// RangeBounds kept by the range itself, written through its setters without clamping.
class SetterRange : public TCustomRange
{
public:
    int RStart() const override { return FStart; }
    int REnd() const override { return FEnd; }
    // Nothing here clamps, and each setter brackets its write in DoChanging and DoChange, so a
    // listener hears one change per call.
    void SetRStart(int Value) override
    {
        DoChanging();
        FStart = Value;
        DoChange();
    }
    void SetREnd(int Value) override
    {
        DoChanging();
        FEnd = Value;
        DoChange();
    }

private:
    // The defaults make an empty range before the first character.
    int FStart = 1;
    int FEnd = 0;
};

struct RangeBounds
{
    int RStart;
    int REnd;
    // Compared field by field; PrintTo below prints a failing value as start..end.
    friend bool operator==(const RangeBounds&, const RangeBounds&) = default;
};

RangeBounds BoundsOf(const TCustomRange& ARange)
{
    return {ARange.RStart(), ARange.REnd()};
}

void PrintTo(const RangeBounds& ABounds, std::ostream* AStream)
{
    *AStream << ABounds.RStart << ".." << ABounds.REnd;
}

void ReplaceThroughSpan(TQZMemoText& AMemo, int AStart, int AEnd, const QString& AText)
{
    // The span is not in the memo's tracking, so the replacement moves only the tracked ranges.
    TMCRange span;
    span.SetEditor(&AMemo);
    span.SetRStart(AStart);
    span.SetREnd(AEnd);
    AMemo.Replace(span, AText);
}

// How a tracked range is kept: in the bound trees, in them but listened to, or computing its
// bounds.
enum class RangeKind
{
    Stored,
    Observed,
    Computed
};

TCustomRange* AddRange(TQZMemoText& AMemo, RangeKind AKind, RangeBounds ABounds)
{
    // The static_cast gives both branches of the conditional one type.
    TCustomRange* range = AKind == RangeKind::Computed
                              ? static_cast<TCustomRange*>(AMemo.TrackedRanges().AddRange<SetterRange>())
                              : AMemo.TrackedRanges().AddRange<TMCRange>();
    if (AKind == RangeKind::Observed)
        range->SetOnChange([](TCustomRange*) {});
    // The bounds are written after the range joins the tracking, so stored ranges clamp them to
    // the text.
    range->SetRStart(ABounds.RStart);
    range->SetREnd(ABounds.REnd);
    return range;
}

} // namespace

TEST(MemoRanges, StoredBoundsAreClampedToTheText)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("abcd"));
    // Add takes a start and a length: 2,2 covers characters 2..3.
    TCustomRange* range = memo.TrackedRanges().Add(2, 2);
    EXPECT_EQ(BoundsOf(*range), (RangeBounds{2, 3}));
    range->SetRStart(0);
    EXPECT_EQ(range->RStart(), 1);
    range->SetREnd(99);
    EXPECT_EQ(range->REnd(), 4);
    // The end is not allowed below RStart - 1, here 0, which leaves the range empty.
    range->SetREnd(-5);
    EXPECT_EQ(BoundsOf(*range), (RangeBounds{1, 0}));
    range->SetREnd(3);
    // The start is capped at one past the text, 5, and the end is pulled up to 4 so it stays at
    // RStart - 1.
    range->SetRStart(9);
    EXPECT_EQ(BoundsOf(*range), (RangeBounds{5, 4}));
    EXPECT_EQ(range->Text(), QString());
    // Placed with its bounds at once, a range is clamped as its setters clamp.
    EXPECT_EQ(BoundsOf(*memo.TrackedRanges().AddRange<TMCRange>(0, 99)), (RangeBounds{1, 4}));
    EXPECT_EQ(BoundsOf(*memo.TrackedRanges().AddRange<TMCRange>(9, 2)), (RangeBounds{5, 4}));

    // Without an editor nothing clamps the end, which keeps 99, and SetText leaves the memo alone.
    TMCRange untracked;
    untracked.SetREnd(99);
    EXPECT_EQ(BoundsOf(untracked), (RangeBounds{1, 99}));
    EXPECT_EQ(untracked.Text(), QString());
    untracked.SetText(QStringLiteral("ignored"));
    EXPECT_EQ(memo.Text(), QStringLiteral("abcd"));
}

TEST(MemoRanges, RangesFollowReplacementsOfOtherText)
{
    // The text is "abcdefgh"; the characters A..B become the new text.
    const struct
    {
        const char* Case;
        RangeBounds Before;
        int A;
        int B;
        const char* Text;
        RangeBounds After;
        // Expected only when a bound lay inside A..B and the range is left empty.
        bool OverwriteReported;
    } cases[] = {
        {"starts at an insertion", {3, 5}, 3, 2, "xy", {5, 7}, false},
        {"ends just before an insertion", {1, 2}, 3, 2, "xy", {1, 2}, false},
        {"spans an insertion", {2, 4}, 3, 2, "xy", {2, 6}, false},
        {"caret at an insertion", {3, 2}, 3, 2, "xy", {3, 2}, false},
        {"caret after an insertion", {4, 3}, 3, 2, "xy", {6, 5}, false},
        {"after an insertion", {5, 6}, 3, 2, "xy", {7, 8}, false},
        {"before a deletion", {1, 2}, 3, 5, "", {1, 2}, false},
        {"ends inside a deletion", {2, 4}, 3, 5, "", {2, 2}, false},
        {"starts inside a deletion", {4, 7}, 3, 5, "", {3, 4}, false},
        {"deleted whole", {3, 5}, 3, 5, "", {3, 2}, true},
        {"inside a deletion", {4, 4}, 3, 5, "", {3, 2}, true},
        {"covers a deletion", {1, 8}, 3, 5, "", {1, 5}, false},
        {"caret at a deletion", {3, 2}, 3, 5, "", {3, 2}, true},
        {"caret just after a deletion", {6, 5}, 3, 5, "", {3, 2}, false},
        {"after a deletion", {6, 8}, 3, 5, "", {3, 5}, false},
        {"replaced by longer text", {3, 4}, 3, 4, "XYZ", {3, 2}, true},
        {"ends inside longer text", {2, 3}, 3, 4, "XYZ", {2, 2}, false},
        {"starts inside longer text", {4, 6}, 3, 4, "XYZ", {3, 7}, false},
        {"caret just after longer text", {5, 4}, 3, 4, "XYZ", {3, 2}, true},
        {"after longer text", {5, 6}, 3, 4, "XYZ", {6, 7}, false},
        {"replaced by shorter text", {3, 5}, 3, 5, "Q", {3, 2}, true},
        {"after shorter text", {6, 6}, 3, 5, "Q", {4, 4}, false},
    };
    // The empty ranges 5..4 and 6..5 both sit just after their spans but differ: with the text
    // growing by one, the end 4 lies inside 3..4, so the range collapses to 3..2 and is reported,
    // while after a deletion shrinking the text by three, 6..5 just shifts to 3..2 unreported.
    for (RangeKind kind : {RangeKind::Stored, RangeKind::Observed, RangeKind::Computed}) {
        for (const auto& entry : cases) {
            // Each case gets a fresh memo, so all three kinds meet the same text and the same
            // rule.
            TQZMemoText memo;
            memo.SetText(QStringLiteral("abcdefgh"));
            TCustomRange* range = AddRange(memo, kind, entry.Before);
            int overwrites = 0;
            range->SetOnOverwrite([&overwrites](TCustomRange*) { ++overwrites; });
            ReplaceThroughSpan(memo, entry.A, entry.B, QString::fromLatin1(entry.Text));
            EXPECT_EQ(BoundsOf(*range), entry.After) << entry.Case << " kind " << int(kind);
            // One report is expected even when both bounds fall inside the span.
            EXPECT_EQ(overwrites, entry.OverwriteReported ? 1 : 0) << entry.Case << " kind " << int(kind);
        }
    }
}

TEST(MemoRanges, TheRangeReplacedThroughCoversTheNewText)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("abcd"));
    TCustomRange* caret = memo.TrackedRanges().Add(5, 0);
    TCustomRange* other = memo.TrackedRanges().Add(5, 0);
    // The range written through grows to cover xy, while the other empty range at the same place
    // stays before it, as an empty range at an insertion point does.
    caret->SetText(QStringLiteral("xy"));
    EXPECT_EQ(BoundsOf(*caret), (RangeBounds{5, 6}));
    EXPECT_EQ(BoundsOf(*other), (RangeBounds{5, 4}));

    TCustomRange* middle = memo.TrackedRanges().Add(2, 2);
    // Replacing bc with Q shortens the text by one, so caret moves from 5..6 to 4..5.
    middle->SetText(QStringLiteral("Q"));
    EXPECT_EQ(memo.Text(), QStringLiteral("aQdxy"));
    EXPECT_EQ(BoundsOf(*middle), (RangeBounds{2, 2}));
    EXPECT_EQ(BoundsOf(*caret), (RangeBounds{4, 5}));
    middle->Clear();
    EXPECT_EQ(memo.Text(), QStringLiteral("adxy"));
}

TEST(MemoRanges, TypingKeepsEveryRangeObjectInItsPlace)
{
    TQZMemoText memo;
    memo.SetText(QString(6000, u'a'));
    std::vector<TCustomRange*> tokens;
    for (int start = 1; start <= 6000; start += 3)
        tokens.push_back(memo.TrackedRanges().Add(start, 3));
    // Inserting x before character 3002 leaves ranges 0 to 999 alone, widens range 1000
    // (3001..3003) to end at 3004, and shifts each later range by one.
    ReplaceThroughSpan(memo, 3002, 3001, QStringLiteral("x"));
    ASSERT_EQ(memo.TrackedRanges().Count(), 2000);
    for (int index = 0; index < 2000; ++index) {
        const int start = 1 + 3 * index;
        const RangeBounds expected = index < 1000    ? RangeBounds{start, start + 2}
                                     : index == 1000 ? RangeBounds{start, start + 3}
                                                     : RangeBounds{start + 1, start + 3};
        // The same objects stay at the same indexes: the tracking moves bounds, not range objects.
        ASSERT_EQ(memo.TrackedRanges().NewGetItem(index), tokens[std::size_t(index)]) << index;
        ASSERT_EQ(BoundsOf(*tokens[std::size_t(index)]), expected) << index;
    }
}

TEST(MemoRanges, NestedChangesFinishOnce)
{
    TMCRange range;
    int changes = 0;
    range.SetOnChange([&changes](TCustomRange*) { ++changes; });
    // Between DoChanging and DoChange the setters raise no change notice; the closing DoChange
    // raises one.
    range.DoChanging();
    range.SetRStart(3);
    range.SetREnd(7);
    EXPECT_EQ(changes, 0);
    range.DoChange();
    EXPECT_EQ(changes, 1);
    range.SetRStart(2); // re-sets the end inside its own change
    EXPECT_EQ(changes, 2);
    range.DoChanging();
    range.SetRLength(1);
    // DoDiscardChanges ends the change without a notice but keeps the new bounds, so the length of
    // 1 leaves 2..2.
    range.DoDiscardChanges();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(BoundsOf(range), (RangeBounds{2, 2}));

    TMCRange copy;
    copy.SetOnChange([&changes](TCustomRange*) { ++changes; });
    // Assign copies the bounds and notifies the copy's listener once; a source that is not a range
    // raises EConvertError.
    copy.Assign(range);
    EXPECT_EQ(BoundsOf(copy), (RangeBounds{2, 2}));
    EXPECT_EQ(changes, 3);
    TFastContainerItem notARange;
    EXPECT_THROW(copy.Assign(notARange), EConvertError);
}

TEST(MemoRanges, ListenedRangesHearOfEveryMoveAndOverwritesComeFromTheLast)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("abcdefgh"));
    // far covers 7..8, and the three one-character ranges cover 2, 3 and 4, all inside the
    // deletion below.
    TCustomRange* far = memo.TrackedRanges().Add(7, 2);
    int changes = 0;
    far->SetOnChange([&changes](TCustomRange*) { ++changes; });
    std::vector<int> overwritten;
    for (int index = 0; index < 3; ++index) {
        memo.TrackedRanges().Add(2 + index, 1)->SetOnOverwrite([&overwritten, index](TCustomRange* Sender) {
            overwritten.push_back(index);
            delete Sender;
        });
    }
    // Deleting 2..4 moves far to 4..5 with one notice, and the overwrites come from the last added
    // range back to the first, each handler freeing its sender during the loop.
    ReplaceThroughSpan(memo, 2, 4, QString());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BoundsOf(*far), (RangeBounds{4, 5}));
    EXPECT_EQ(overwritten, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(memo.TrackedRanges().Count(), 1);

    // Without its listener, far still moves on later edits, but the count stays the same.
    far->SetOnChange(nullptr);
    ReplaceThroughSpan(memo, 1, 0, QStringLiteral("z"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BoundsOf(*far), (RangeBounds{5, 6}));
}

TEST(MemoRanges, FreedAndMovedRangesLeaveTheTracking)
{
    TQZMemoText memo;
    memo.SetText(QStringLiteral("abcdefgh"));
    TCustomRange* kept = memo.TrackedRanges().Add(4, 2);
    // A freed range and a detached range both stop following edits: kept stays at 4..5 while two
    // characters enter before it.
    delete memo.TrackedRanges().Add(3, 3);
    kept->SetCollection(nullptr);
    ReplaceThroughSpan(memo, 1, 0, QStringLiteral("zz"));
    EXPECT_EQ(BoundsOf(*kept), (RangeBounds{4, 5}));
    EXPECT_EQ(memo.TrackedRanges().Count(), 0);
    // Attached again, it shifts with the next insertion from 4..5 to 6..7 and is the only tracked
    // item.
    kept->SetCollection(&memo.TrackedRanges());
    ReplaceThroughSpan(memo, 1, 0, QStringLiteral("zz"));
    EXPECT_EQ(BoundsOf(*kept), (RangeBounds{6, 7}));
    EXPECT_EQ(memo.TrackedRanges().NewGetItem(0), kept);

    // The factory now makes SetterRange items, which are shifted through their own setters: 2..2
    // becomes 3..3.
    memo.TrackedRanges().SetItemClass([] { return std::make_unique<SetterRange>(); });
    TCustomRange* added = memo.TrackedRanges().Add(2, 1);
    EXPECT_NE(dynamic_cast<SetterRange*>(added), nullptr);
    ReplaceThroughSpan(memo, 1, 0, QStringLiteral("z"));
    EXPECT_EQ(BoundsOf(*added), (RangeBounds{3, 3}));
}

namespace {

// The rule as written, applied to one range at a time.
struct ReferenceRange
{
    int RStart;
    int REnd;
    int Overwrites = 0;

    // A..B is the replaced span and C the change in length. When C is not above zero the start is
    // handled first, and an empty range whose end sits on B with its start just past the span is
    // shifted rather than cut. When C is above zero the end is handled first. A bound inside A..B
    // moves to the span: the start to A, the end to A - 1.
    void Follow(int A, int B, int C)
    {
        const int s = RStart;
        const int e = REnd;
        bool overwritten = false;
        if (C <= 0) {
            bool emptyJustAfter = false;
            if (A <= s && s <= B) {
                RStart = A;
                overwritten = true;
            } else if (B < s) {
                RStart = s + C;
                // Without this flag, an end equal to B would count as inside the span and the
                // range would be reported as overwritten.
                emptyJustAfter = e < s && e == B;
            }
            if (!emptyJustAfter && A <= e && e <= B) {
                if (A < RStart)
                    RStart = A;
                REnd = A - 1;
                overwritten = true;
            } else if (emptyJustAfter || B < e) {
                REnd = e + C;
            }
        } else {
            if (A <= e && e <= B) {
                if (A < RStart)
                    RStart = A;
                REnd = A - 1;
                overwritten = true;
            } else if (B < e) {
                REnd = e + C;
            }
            if (A <= RStart && RStart <= B) {
                RStart = A;
                overwritten = true;
            } else if (B < RStart && REnd >= RStart) {
                RStart += C;
            }
        }
        // Counted only when the span touched the range and left it empty; the OnOverwrite handler
        // subtracts each report, so the count is back at zero when the two agree.
        if (overwritten && REnd == RStart - 1)
            ++Overwrites;
    }
};

} // namespace

TEST(MemoRanges, TrackingEqualsTheOneByOneRuleOverRandomEdits)
{
    // The fixed seed makes every run draw the same edits.
    std::mt19937 random(4848);
    // below gives 0..limit-1, and 0 when limit is not positive.
    auto below = [&random](int limit) {
        return limit <= 0 ? 0 : int(random() % unsigned(limit));
    };
    TQZMemoText memo;
    QString text;
    for (int count = 0; count < 400; ++count)
        text += QChar(u'a' + below(26));
    memo.SetText(text);

    std::vector<TCustomRange*> ranges;
    std::vector<ReferenceRange> reference;
    auto addRange = [&] {
        const int start = 1 + below(memo.TextLength() + 1);
        // The end runs from start - 1, an empty range, up to 12 characters on, and stays inside
        // the text.
        const int end = start - 1 + below(std::min(memo.TextLength() - start + 1, 12) + 1);
        // One range in ten is listened or computed; the rest are plain stored ranges.
        const RangeKind kind = RangeKind(below(10) == 0 ? 1 + below(2) : 0);
        TCustomRange* range = AddRange(memo, kind, {start, end});
        const int slot = int(ranges.size());
        // The handler captures the slot index rather than an element reference, because reference
        // grows and its elements may move.
        range->SetOnOverwrite(
            [&reference, slot](TCustomRange*) { --reference[std::size_t(slot)].Overwrites; });
        ranges.push_back(range);
        reference.push_back({start, end});
    };
    for (int count = 0; count < 300; ++count)
        addRange();

    for (int step = 0; step < 3000; ++step) {
        const int start = 1 + below(memo.TextLength() + 1);
        const int end = start - 1 + below(std::min(memo.TextLength() - start + 1, 20) + 1);
        QString inserted;
        // Usually up to two characters are inserted; one time in four, up to 24.
        for (int count = below(below(4) == 0 ? 25 : 3); count > 0; --count)
            inserted += QChar(u'A' + below(26));
        // growth is the C of Follow, the new length minus the replaced length: replacing 3..5 with
        // two characters gives -1.
        const int growth = int(inserted.size()) - (end - start + 1);
        // Now and then the text goes through one of the tracked ranges, which keeps its start.
        int through = below(8) == 0 ? below(int(ranges.size())) : -1;
        // A slot freed earlier cannot be written through.
        if (through >= 0 && !ranges[std::size_t(through)])
            through = -1;
        // The range is set to the span first, and Follow skips it because a range replaced through
        // is set to cover the new text instead.
        if (through >= 0) {
            ranges[std::size_t(through)]->SetRStart(start);
            ranges[std::size_t(through)]->SetREnd(end);
            reference[std::size_t(through)].RStart = start;
            reference[std::size_t(through)].REnd = end;
        }
        for (std::size_t slot = 0; slot < reference.size(); ++slot) {
            if (int(slot) != through)
                reference[slot].Follow(start, end, growth);
        }
        if (through >= 0) {
            ranges[std::size_t(through)]->SetText(inserted);
            // Its end becomes start plus the inserted length minus one: start 10 with three
            // characters gives 12, or 9 when nothing is inserted.
            reference[std::size_t(through)].REnd = start + int(inserted.size()) - 1;
        } else {
            ReplaceThroughSpan(memo, start, end, inserted);
        }
        for (std::size_t slot = 0; slot < ranges.size(); ++slot) {
            if (!ranges[slot])
                continue;
            ASSERT_EQ(BoundsOf(*ranges[slot]), (RangeBounds{reference[slot].RStart, reference[slot].REnd}))
                << "step " << step << " range " << slot;
            // A nonzero count means the tracking reported an overwrite the rule did not, or missed
            // one it did.
            ASSERT_EQ(reference[slot].Overwrites, 0) << "step " << step << " range " << slot;
        }
        // Settled shifts must stay right through later shifts, moves and removals.
        if (below(20) == 0)
            memo.TrackedRanges().SettleShifts();
        if (below(50) == 0)
            addRange();
        // The slot is drawn on every step before the 1-in-60 test, so later draws do not depend on
        // whether a range is freed; freed slots become null and are skipped above.
        if (const int slot = below(int(ranges.size())); below(60) == 0 && ranges[std::size_t(slot)]) {
            delete ranges[std::size_t(slot)];
            ranges[std::size_t(slot)] = nullptr;
        }
    }
}
