/*
 * Computes an edit script between two sequences of integers or UTF-16 units with a
 * divide-and-conquer middle-snake search, and hashes lines into CRC-32 values so that lines
 * compare as integers. Run pops sub-problems from FDiffList; Process trims their common ends and
 * records trivial ones, else SearchMiddleSnake splits them in two. Record appends to FCompareList
 * in sequence order, filling in matches and pairing deletions with additions; FinishRecords
 * corrects indices afterwards.
 */
#include "vcs/QZDiff.h"

#include <QLocale>
#include <QString>

#include <algorithm>

namespace {

// Sentinels beyond any real index, so an unreached neighbour loses every comparison and an
// unreached diagonal never meets the other direction.
constexpr int kUnreachedForward = -2147483647;
constexpr int kUnreachedBackward = 2147483647;

// Frees the diagonal arrays and ends the execution on every way out, exceptions included.
struct ExecutionScope
{
    bool& Executing;
    std::vector<int>& DiagF;
    std::vector<int>& DiagB;
    ~ExecutionScope()
    {
        DiagF = std::vector<int>();
        DiagB = std::vector<int>();
        Executing = false;
    }
};

} // namespace

TDiff::TDiff() = default;
TDiff::~TDiff() = default;

bool TDiff::Execute(const quint32* APInts1, const quint32* APInts2, int ALen1, int ALen2)
{
    return Run(APInts1, APInts2, ALen1, ALen2);
}

bool TDiff::Execute(const char16_t* APChrs1, const char16_t* APChrs2, int ALen1, int ALen2)
{
    if (!FExecuting)
        FDiffList.reserve(1024);
    return Run(APChrs1, APChrs2, ALen1, ALen2);
}

void TDiff::Clear()
{
    // Inside a run Clear only raises the flag, which Run's loop and the progress check in
    // SearchMiddleSnake see; Run clears once they have stopped.
    if (FExecuting) {
        FCancelled = true;
        return;
    }
    FCompareList = std::vector<TCompareRec>();
    FDiffList.clear();
    FLastCompareRec = TCompareRec();
    FPairFrom = 0;
    FDiffStats = TDiffStats();
}

template <typename T> bool TDiff::Run(const T* AS1, const T* AS2, int ALen1, int ALen2)
{
    if (FExecuting)
        return false;
    Clear();
    if (ALen1 < 0 || ALen2 < 0 || ALen1 > MaxLength || ALen2 > MaxLength)
        return false;
    FCancelled = false;
    FExecuting = true;
    {
        const ExecutionScope scope{FExecuting, FDiagBufferF, FDiagBufferB};
        // Each record consumes at least one element of either sequence, so len1 + len2 records
        // always fit without reallocation.
        FCompareList.reserve(std::size_t(ALen1) + std::size_t(ALen2));
        // Diagonals run from -(len1 + 1) to len2 + 1, hence len1 + len2 + 3 slots; 2 and 3
        // elements need 8, for k = -3 to 4.
        FDiagBufferF.resize(std::size_t(ALen1) + std::size_t(ALen2) + 3);
        FDiagBufferB.resize(FDiagBufferF.size());
        FDiffList.push_back({0, 0, ALen1, ALen2});
        // The front half of a split is pushed last, so records come out in sequence order.
        while (!FDiffList.empty() && !FCancelled) {
            const TSubProblem problem = FDiffList.back();
            FDiffList.pop_back();
            Process(AS1, AS2, problem);
        }
    }
    if (FCancelled) {
        Clear();
        return false;
    }
    // Indices are corrected first; the last call then appends the matches after the final change,
    // up to index ALen1 - 1, starting from the corrected indices.
    FinishRecords();
    Record(AS1, AS2, TChangeKind::ckNone, ALen1, 0);
    return true;
}

// Pairing takes the earliest of a run, so the additions (or deletions) left after it still
// carry the index reached before the pairs; they get the one reached at their place.
void TDiff::FinishRecords()
{
    int reached1 = -1;
    int reached2 = -1;
    for (TCompareRec& rec : FCompareList) {
        // A pair whose two values turn out equal is a match after all, and the counts move with
        // it.
        if (rec.Kind == TChangeKind::ckModify && rec.int1 == rec.int2) {
            rec.Kind = TChangeKind::ckNone;
            --FDiffStats.modifies;
            ++FDiffStats.matches;
        }
        if (rec.Kind == TChangeKind::ckAdd)
            rec.oldIndex1 = reached1;
        else
            reached1 = rec.oldIndex1;
        if (rec.Kind == TChangeKind::ckDelete)
            rec.oldIndex2 = reached2;
        else
            reached2 = rec.oldIndex2;
    }
    FLastCompareRec.oldIndex1 = reached1;
    FLastCompareRec.oldIndex2 = reached2;
}

template <typename T> void TDiff::Process(const T* AS1, const T* AS2, TSubProblem AProblem)
{
    TSubProblem& p = AProblem;
    // Trimmed common ends are not recorded here: Record's catch-up emits them as matches when it
    // reaches the next change or the end.
    while (p.len1 > 0 && p.len2 > 0 && AS1[p.off1] == AS2[p.off2]) {
        ++p.off1;
        ++p.off2;
        --p.len1;
        --p.len2;
    }
    while (p.len1 > 0 && p.len2 > 0 && AS1[p.off1 + p.len1 - 1] == AS2[p.off2 + p.len2 - 1]) {
        --p.len1;
        --p.len2;
    }
    if (p.len1 == 0) {
        if (p.len2 > 0)
            Record(AS1, AS2, TChangeKind::ckAdd, p.off1, p.len2);
    } else if (p.len2 == 0) {
        Record(AS1, AS2, TChangeKind::ckDelete, p.off1, p.len1);
    } else if (p.len1 == 1 && p.len2 == 1) {
        Record(AS1, AS2, TChangeKind::ckDelete, p.off1, 1);
        Record(AS1, AS2, TChangeKind::ckAdd, p.off1, 1);
    } else {
        SearchMiddleSnake(AS1, AS2, p);
    }
}

// Diagonal k is (index in sequence 2) - (index in sequence 1); both arrays hold the index in
// sequence 2 reached on each diagonal, the forward one the last taken, the backward one the
// next to take.
template <typename T> void TDiff::SearchMiddleSnake(const T* AS1, const T* AS2, TSubProblem AProblem)
{
    const int off1 = AProblem.off1;
    const int off2 = AProblem.off2;
    const int n1 = AProblem.len1;
    const int n2 = AProblem.len2;
    const int delta = n2 - n1;
    const std::size_t span = std::size_t(n1) + std::size_t(n2) + 3;
    std::fill_n(FDiagBufferF.begin(), span, kUnreachedForward);
    std::fill_n(FDiagBufferB.begin(), span, kUnreachedBackward);
    int* F = FDiagBufferF.data() + n1 + 1;
    int* B = FDiagBufferB.data() + n1 + 1;
    // Seeds: at d = 0, forward(0) starts from x = y = -1, before both sub-sequences, and
    // backward(delta) starts from x = n2 - 1, y = n1 - 1, their last elements.
    F[1] = -1;
    B[delta + 1] = n2;

    // Cuts at (x, y): the front half covers s1 up to y and s2 up to x, the back half the rest;
    // returning true ends the search.
    const auto split = [&](int x, int y) {
        FDiffList.push_back({off1 + y + 1, off2 + x + 1, n1 - y - 1, n2 - x - 1});
        FDiffList.push_back({off1, off2, y + 1, x + 1});
        return true;
    };
    // Every round calls these many times: inlined, the search takes about half the time.
    const T* s1 = AS1 + off1;
    const T* s2 = AS2 + off2;
    const auto forward = [&](int k) __attribute__((always_inline))
    {
        // Continues from the neighbour further on in sequence 2, from k - 1 taking one more
        // element of sequence 2 or from k + 1 one more of sequence 1, then slides along equal
        // elements.
        int x = F[k - 1] >= F[k + 1] ? F[k - 1] + 1 : F[k + 1];
        int y = x - k;
        while (y < n1 - 1 && x < n2 - 1 && s1[y + 1] == s2[x + 1]) {
            ++x;
            ++y;
        }
        F[k] = x;
        // The paths meet once the forward reach on a diagonal is at or past the backward one's
        // next element.
        return F[k] >= B[k] && split(x, y);
    };
    const auto backward = [&](int k) __attribute__((always_inline))
    {
        // Mirrors the forward step: it takes the neighbour that reached less far, from k + 1 one
        // element of sequence 2 back or from k - 1 one of sequence 1, then slides back over equal
        // elements.
        int x = B[k - 1] >= B[k + 1] ? B[k + 1] - 1 : B[k - 1];
        int y = x - k;
        while (y >= 0 && x >= 0 && s1[y] == s2[x]) {
            --x;
            --y;
        }
        B[k] = x;
        return F[k] >= B[k] && split(x, y);
    };

    for (int d = 0;; ++d) {
        // Every ProgressInterval rounds the callback runs and a cancel is honoured; returning
        // without a split leaves the sub-problem unrecorded.
        if (d % ProgressInterval == ProgressInterval - 1) {
            if (FOnProgress)
                FOnProgress();
            if (FCancelled)
                return;
        }
        // Each direction covers diagonals -d to delta + d, or delta - d to d when delta is
        // negative, swept inward from both ends; diagonals delta and 0 come last, below.
        if (delta >= 0) {
            for (int k = -d; k <= delta - 1; ++k)
                if (forward(k))
                    return;
            for (int k = delta + d; d >= 1 && k >= delta + 1; --k)
                if (forward(k))
                    return;
            for (int k = delta + d; k >= 1; --k)
                if (backward(k))
                    return;
            for (int k = -d; d >= 1 && k <= -1; ++k)
                if (backward(k))
                    return;
        } else {
            for (int k = d; k >= delta + 1; --k)
                if (forward(k))
                    return;
            for (int k = delta - d; d >= 1 && k <= delta - 1; ++k)
                if (forward(k))
                    return;
            for (int k = delta - d; k <= -1; ++k)
                if (backward(k))
                    return;
            for (int k = d; k >= 1; --k)
                if (backward(k))
                    return;
        }
        if (forward(delta) || backward(0))
            return;
    }
}

// Additions right after deletions (or the other way round) pair up with them, first with
// first, as modifications.
template <typename T> void TDiff::Record(const T* AS1, const T* AS2, TChangeKind AKind, int AAt, int ACount)
{
    // Holds the kind of the last record and the last element consumed in each sequence.
    TCompareRec& r = FLastCompareRec;
    const auto appendMatch = [&] {
        r.Kind = TChangeKind::ckNone;
        ++r.oldIndex1;
        ++r.oldIndex2;
        r.int1 = quint32(AS1[r.oldIndex1]);
        r.int2 = quint32(AS2[r.oldIndex2]);
        FCompareList.push_back(r);
        ++FDiffStats.matches;
    };
    // Common runs are never recorded directly but caught up here as matches: with s1 consumed to
    // index 2, a change at 5 first emits matches for s1[3] and s1[4].
    while (r.oldIndex1 < AAt - 1)
        appendMatch();
    for (int i = 0; i < ACount; ++i) {
        if (AKind == TChangeKind::ckNone) {
            appendMatch();
        } else if (AKind == TChangeKind::ckAdd && r.Kind == TChangeKind::ckDelete) {
            ++r.oldIndex2;
            TCompareRec& paired = FCompareList[FPairFrom++];
            paired.Kind = TChangeKind::ckModify;
            paired.oldIndex2 = r.oldIndex2;
            paired.int2 = quint32(AS2[r.oldIndex2]);
            --FDiffStats.deletes;
            ++FDiffStats.modifies;
            if (FPairFrom == FCompareList.size())
                r = paired;
        } else if (AKind == TChangeKind::ckDelete && r.Kind == TChangeKind::ckAdd) {
            ++r.oldIndex1;
            TCompareRec& paired = FCompareList[FPairFrom++];
            paired.Kind = TChangeKind::ckModify;
            paired.oldIndex1 = r.oldIndex1;
            paired.int1 = quint32(AS1[r.oldIndex1]);
            --FDiffStats.adds;
            ++FDiffStats.modifies;
            if (FPairFrom == FCompareList.size())
                r = paired;
        } else if (AKind == TChangeKind::ckAdd) {
            if (r.Kind != TChangeKind::ckAdd)
                FPairFrom = FCompareList.size();
            r.Kind = TChangeKind::ckAdd;
            r.int1 = 0;
            ++r.oldIndex2;
            r.int2 = quint32(AS2[r.oldIndex2]);
            FCompareList.push_back(r);
            ++FDiffStats.adds;
        } else {
            if (r.Kind != TChangeKind::ckDelete)
                FPairFrom = FCompareList.size();
            r.Kind = TChangeKind::ckDelete;
            r.int2 = 0;
            ++r.oldIndex1;
            r.int1 = quint32(AS1[r.oldIndex1]);
            FCompareList.push_back(r);
            ++FDiffStats.deletes;
        }
    }
}

namespace {

// Where lower-casing an ASCII letter gives its ASCII lower case whatever the locale, a line
// of ASCII is hashed on the fly without a copy.
bool asciiFoldsPlainly(const QLocale& ALocale)
{
    return ALocale.language() != QLocale::Turkish && ALocale.language() != QLocale::Azerbaijani;
}

// The standard reflected CRC-32, eight bytes a step: lines are short, and a call into zlib
// per line costs more than the table walk.
struct CrcTables
{
    quint32 T[8][256];
    // T[0] is the byte table, and T[t] gives the effect of a byte followed by t zero bytes, so
    // eight bytes take eight lookups.
    constexpr CrcTables() : T{}
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            T[0][i] = c;
        }
        for (int t = 1; t < 8; ++t)
            for (quint32 i = 0; i < 256; ++i)
                T[t][i] = (T[t - 1][i] >> 8) ^ T[0][T[t - 1][i] & 0xFF];
    }
};
constexpr CrcTables kCrc;

quint32 crcUpdate(quint32 ACrc, const uchar* ABytes, qsizetype ACount)
{
    // Inverting on entry and exit lets calls chain: a text fed in pieces, starting from 0, gives
    // the same value as fed whole.
    quint32 c = ~ACrc;
    for (; ACount >= 8; ABytes += 8, ACount -= 8) {
        // The running CRC is folded into the first four bytes, read least significant first; the
        // other four go straight to their tables.
        const quint32 lo = c ^ (quint32(ABytes[0]) | quint32(ABytes[1]) << 8 | quint32(ABytes[2]) << 16 |
                                quint32(ABytes[3]) << 24);
        c = kCrc.T[7][lo & 0xFF] ^ kCrc.T[6][(lo >> 8) & 0xFF] ^ kCrc.T[5][(lo >> 16) & 0xFF] ^
            kCrc.T[4][lo >> 24] ^ kCrc.T[3][ABytes[4]] ^ kCrc.T[2][ABytes[5]] ^ kCrc.T[1][ABytes[6]] ^
            kCrc.T[0][ABytes[7]];
    }
    for (; ACount > 0; ++ABytes, --ACount)
        c = kCrc.T[0][(c ^ *ABytes) & 0xFF] ^ (c >> 8);
    return ~c;
}

// The low bytes of a line are gathered a block at a time, so that a line of any length is
// hashed without allocation. False when folding case meets a character outside ASCII: the
// locale must lower-case that line.
template <bool IgnoreCase, bool IgnoreBlanks> bool hashPlainly(QStringView AText, quint32& AHash)
{
    constexpr qsizetype kBlock = 512;
    uchar bytes[kBlock];
    quint32 crc = 0;
    const char16_t* at = AText.utf16();
    for (qsizetype left = AText.size(); left > 0;) {
        const qsizetype take = std::min(left, kBlock);
        // Separate simple passes: the check and the folding vectorise, the gathering does not.
        if (IgnoreCase) {
            // The OR of all units reaches 0x80 only if some unit is outside ASCII.
            char16_t seen = 0;
            for (qsizetype i = 0; i < take; ++i)
                seen |= at[i];
            if (seen >= 0x80)
                return false;
        }
        qsizetype fill = 0;
        // Only the low byte of each unit is kept; every unit is written, but with IgnoreBlanks the
        // position advances past non-blanks only, so the next unit overwrites a tab or space.
        for (qsizetype i = 0; i < take; ++i) {
            const char16_t code = at[i];
            bytes[fill] = uchar(code);
            fill += IgnoreBlanks ? qsizetype(code != u'\t' && code != u' ') : 1;
        }
        if (IgnoreCase)
            for (qsizetype i = 0; i < fill; ++i)
                bytes[i] = uchar(bytes[i] + ((bytes[i] >= 'A' && bytes[i] <= 'Z') ? 32 : 0));
        // Chained per block: a 1300-unit line is hashed as 512, 512 and 276 units into one CRC.
        crc = crcUpdate(crc, bytes, fill);
        at += take;
        left -= take;
    }
    AHash = crc;
    return true;
}

} // namespace

// The locale is read once here, so a later change of the default locale does not reach this
// hasher.
TLineHasher::TLineHasher(bool AIgnoreCase, bool AIgnoreBlanks)
    : FIgnoreCase(AIgnoreCase), FIgnoreBlanks(AIgnoreBlanks),
      FAsciiFoldsPlainly(!AIgnoreCase || asciiFoldsPlainly(QLocale()))
{}

quint32 TLineHasher::operator()(QStringView AText) const
{
    quint32 hash = 0;
    // A non-ASCII line falls through to the locale path; an ASCII line gets the same hash on
    // either path.
    if (FIgnoreCase && FAsciiFoldsPlainly) {
        if (FIgnoreBlanks ? hashPlainly<true, true>(AText, hash) : hashPlainly<true, false>(AText, hash))
            return hash;
    } else if (!FIgnoreCase) {
        if (FIgnoreBlanks)
            hashPlainly<false, true>(AText, hash);
        else
            hashPlainly<false, false>(AText, hash);
        return hash;
    }
    QString text = AText.toString();
    if (FIgnoreBlanks)
        text.removeIf([](QChar c) { return c == u'\t' || c == u' '; });
    text = QLocale().toLower(text);
    return CRC32OfLowBytes(text.constData(), text.size());
}

// Builds a hasher, and reads the locale, on every call.
quint32 HashLine(QStringView AText, bool AIgnoreCase, bool AIgnoreBlanks)
{
    return TLineHasher(AIgnoreCase, AIgnoreBlanks)(AText);
}

quint32 CRC32OfLowBytes(const QChar* AChars, qsizetype ACount)
{
    quint32 hash = 0;
    hashPlainly<false, false>(QStringView(AChars, std::max<qsizetype>(ACount, 0)), hash);
    return hash;
}
