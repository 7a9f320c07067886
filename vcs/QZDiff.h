#pragma once

#include <QChar>
#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

enum class TChangeKind : quint8
{
    ckNone,
    ckAdd,
    ckDelete,
    ckModify
};

// One paired element of both sequences. An added element has int1 = 0 and the index of
// sequence 1 reached so far; a deleted one has int2 = 0 and the index of sequence 2.
struct TCompareRec
{
    TChangeKind Kind = TChangeKind::ckNone;
    int oldIndex1 = -1;
    int oldIndex2 = -1;
    // The values of both sides; a character comparison keeps its 16-bit characters here.
    quint32 int1 = 0;
    quint32 int2 = 0;

    char16_t chr1() const { return char16_t(int1); }
    char16_t chr2() const { return char16_t(int2); }
};

struct TDiffStats
{
    int matches = 0;
    int adds = 0;
    int deletes = 0;
    int modifies = 0;
};

// A shortest edit script between two sequences of line hashes or of characters, found by
// the linear-space middle-snake search over an explicit stack of pending sub-problems.
// Records come out in sequence order; a run of deletions followed by a run of additions
// pairs up as modifications.
class TDiff
{
public:
    // Longer sequences are refused: Execute returns false without a result.
    static constexpr int MaxLength = 5000000;
    // Rounds of the search between two progress call-backs.
    static constexpr int ProgressInterval = 1024;

    TDiff();
    ~TDiff();
    TDiff(const TDiff&) = delete;
    TDiff& operator=(const TDiff&) = delete;

    // False when an execution is already running (its result is left alone), when it was
    // cancelled or when a side is longer than MaxLength (the result is then empty).
    bool Execute(const quint32* APInts1, const quint32* APInts2, int ALen1, int ALen2);
    bool Execute(const char16_t* APChrs1, const char16_t* APChrs2, int ALen1, int ALen2);
    // Asks the running execution to stop at its next progress point.
    void Cancel() { FCancelled = true; }
    // While executing this cancels instead: the result is emptied when the execution ends.
    void Clear();

    int Count() const { return int(FCompareList.size()); }
    TCompareRec Compares(int AIndex) const { return FCompareList[std::size_t(AIndex)]; }
    bool Cancelled() const { return FCancelled; }
    bool Executing() const { return FExecuting; }
    const TDiffStats& DiffStats() const { return FDiffStats; }

    // Called every ProgressInterval rounds while searching; the window processes its
    // events here so that Cancel can arrive.
    void SetOnProgress(std::function<void()> AOnProgress) { FOnProgress = std::move(AOnProgress); }

private:
    struct TSubProblem
    {
        int off1;
        int off2;
        int len1;
        int len2;
    };

    template <typename T> bool Run(const T* AS1, const T* AS2, int ALen1, int ALen2);
    template <typename T> void Process(const T* AS1, const T* AS2, TSubProblem AProblem);
    template <typename T> void SearchMiddleSnake(const T* AS1, const T* AS2, TSubProblem AProblem);
    template <typename T> void Record(const T* AS1, const T* AS2, TChangeKind AKind, int AAt, int ACount);
    void FinishRecords();

    std::vector<TCompareRec> FCompareList;
    std::vector<TSubProblem> FDiffList;
    bool FCancelled = false;
    bool FExecuting = false;
    std::vector<int> FDiagBufferF;
    std::vector<int> FDiagBufferB;
    TDiffStats FDiffStats;
    TCompareRec FLastCompareRec;
    // The earliest record of the trailing run of additions or deletions not yet paired.
    std::size_t FPairFrom = 0;
    std::function<void()> FOnProgress;
};

// The value lines are compared by: blanks (tab and space) dropped first when asked, then
// lower-cased when asked, then CRC32OfLowBytes.
quint32 HashLine(QStringView AText, bool AIgnoreCase, bool AIgnoreBlanks);

// HashLine for many lines: the locale's case rule is looked up once, not per line.
class TLineHasher
{
public:
    TLineHasher(bool AIgnoreCase, bool AIgnoreBlanks);
    quint32 operator()(QStringView AText) const;

private:
    bool FIgnoreCase;
    bool FIgnoreBlanks;
    // Lower-casing an ASCII letter gives its ASCII lower case in the current locale.
    bool FAsciiFoldsPlainly;
};
// The standard CRC-32 over the low byte of each character; 0 for no characters.
quint32 CRC32OfLowBytes(const QChar* AChars, qsizetype ACount);
