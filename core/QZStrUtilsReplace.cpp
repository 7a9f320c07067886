/*
 * Replaces substrings in QString and QByteArray values, finds 1-based positions and matches
 * wildcards. Single-pattern replacement searches a case-folded copy but copies pieces of the
 * original text by the found positions, so folding must keep every character at its index.
 * Multi-pattern replacement first collects non-overlapping matches in one left-to-right scan, then
 * builds the result from them in a second pass.
 */
#include "core/QZStrUtils.h"

#include "core/QZTextCase.h"
#include "platform/codepage/CodePage.h"

#include <type_traits>
#include <vector>

namespace {

// Hits never overlap: text "aXbX" searched as "AXBX" for "X" with replaceAll gives "a",
// replacement, "b", replacement and an empty tail; without replaceAll the loop stops after the
// first hit.
template <typename Text>
Text replaceFirstOrAll(const Text& text, const Text& searchText, const Text& searchPattern,
                       qsizetype patternSize, const Text& replacement, bool replaceAll)
{
    Text result;
    qsizetype position = 0;
    while (true) {
        const qsizetype found = searchText.indexOf(searchPattern, position);
        if (found < 0)
            break;
        result += text.mid(position, found - position);
        result += replacement;
        position = found + patternSize;
        if (!replaceAll)
            break;
    }
    result += text.mid(position);
    return result;
}

// A hit of patterns[patternIndex] at position in the scanned text.
struct Match
{
    qsizetype position;
    qsizetype patternIndex;
};

template <typename Text>
using ViewOf = std::conditional_t<std::is_same_v<Text, QString>, QStringView, QByteArrayView>;

// One scan of the text; at each position the first pattern in array order wins.
template <typename Text>
std::vector<Match> findMatches(const Text& scanText, const QList<Text>& patterns,
                               const std::vector<bool>& used)
{
    qsizetype totalLength = 0;
    qsizetype usedCount = 0;
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        if (used[size_t(i)]) {
            totalLength += patterns.at(i).size();
            ++usedCount;
        }
    }
    std::vector<Match> matches;
    // Returning here also keeps the average below from dividing by zero.
    if (usedCount == 0)
        return matches;
    // A guess of one match per average pattern length: 10 characters with used lengths 2 and 3
    // reserve qRound(4) + 1 = 5.
    const double averageLength = double(totalLength) / double(usedCount);
    matches.reserve(size_t(qRound(double(scanText.size()) / averageLength)) + 1);

    const ViewOf<Text> scan(scanText);
    qsizetype position = 0;
    while (position < scan.size()) {
        qsizetype matched = -1;
        // The first used pattern in list order wins even if a later one is longer; a miss advances
        // one character, a hit jumps past the match.
        for (qsizetype i = 0; i < patterns.size() && matched < 0; ++i) {
            if (used[size_t(i)] && scan.sliced(position).startsWith(ViewOf<Text>(patterns.at(i))))
                matched = i;
        }
        if (matched < 0) {
            ++position;
            continue;
        }
        matches.push_back({position, matched});
        position += patterns.at(matched).size();
    }
    return matches;
}

template <typename Text>
Text multiReplace(const Text& text, QList<Text> patterns, const QList<Text>& replacements, bool caseSensitive,
                  Text (*lowerCase)(const Text&))
{
    if (text.isEmpty() || patterns.size() != replacements.size())
        return text;
    // Empty patterns are skipped because a zero-length match would never advance the scan, and so
    // are patterns equal to their replacement; this test runs before folding, so "A" to "a" still
    // counts as a change.
    std::vector<bool> used(size_t(patterns.size()));
    for (qsizetype i = 0; i < patterns.size(); ++i)
        used[size_t(i)] = !patterns.at(i).isEmpty() && patterns.at(i) != replacements.at(i);
    Text scanText = text;
    // Replacements and copied pieces come from the unfolded text, so the fold must not change
    // lengths.
    if (!caseSensitive) {
        scanText = lowerCase(text);
        for (Text& pattern : patterns)
            pattern = lowerCase(pattern);
    }
    const std::vector<Match> matches = findMatches(scanText, patterns, used);

    // Exact result size: "abcab" with "ab" to "x" matches at 0 and 3, giving 5 + 2*(1-2) = 3 for
    // "xcx".
    qsizetype resultSize = text.size();
    for (const Match& match : matches)
        resultSize += replacements.at(match.patternIndex).size() - patterns.at(match.patternIndex).size();
    Text result;
    result.reserve(resultSize);
    qsizetype copied = 0;
    for (const Match& match : matches) {
        result += ViewOf<Text>(text).sliced(copied, match.position - copied);
        result += replacements.at(match.patternIndex);
        copied = match.position + patterns.at(match.patternIndex).size();
    }
    result += ViewOf<Text>(text).sliced(copied);
    return result;
}

// Folds only A to Z, one QChar for one, so lengths and positions stay the same.
QString lowerAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return result;
}

QString upperAscii(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return result;
}

QByteArray lowerAnsi(const QByteArray& text)
{
    return platform::codepage::lowerCase(text);
}

// '*' matches any run of characters including none, '?' exactly one, and any other pattern
// character only itself.
bool matchesFrom(QStringView text, QStringView pattern)
{
    while (!text.isEmpty() && !pattern.isEmpty()) {
        const QChar patternChar = pattern.front();
        pattern = pattern.mid(1);
        // Drops text characters until the rest of the pattern matches: "abc" against "a*c" fails
        // on "bc", then matches "c".
        if (patternChar == QLatin1Char('*')) {
            while (!text.isEmpty() && !matchesFrom(text, pattern))
                text = text.mid(1);
            // The rest matched, or the text is used up and only the pattern left decides.
            if (!text.isEmpty())
                return true;
            break;
        }
        if (patternChar != QLatin1Char('?') && patternChar != text.front())
            return false;
        text = text.mid(1);
    }
    // A match only if both ran out, or the only pattern left is one '*'.
    return text.isEmpty() && (pattern.isEmpty() || pattern == QLatin1String("*"));
}

} // namespace

QString ReplaceString(const QString& text, const QString& pattern, const QString& replacement,
                      delphi::TReplaceFlags flags)
{
    if (pattern.isEmpty())
        return text;
    const bool replaceAll = flags.testFlag(delphi::rfReplaceAll);
    if (!flags.testFlag(delphi::rfIgnoreCase))
        return replaceFirstOrAll(text, text, pattern, pattern.size(), replacement, replaceAll);
    // Positions in the upper-cased text map back onto text, and the step past each hit uses the
    // original pattern's length.
    return replaceFirstOrAll(text, UpperCaseKeepingPositions(text), UpperCaseKeepingPositions(pattern),
                             pattern.size(), replacement, replaceAll);
}

QByteArray ReplaceStringA(const QByteArray& text, const QByteArray& pattern, const QByteArray& replacement,
                          delphi::TReplaceFlags flags)
{
    if (pattern.isEmpty())
        return text;
    const bool replaceAll = flags.testFlag(delphi::rfReplaceAll);
    if (!flags.testFlag(delphi::rfIgnoreCase))
        return replaceFirstOrAll(text, text, pattern, pattern.size(), replacement, replaceAll);
    return replaceFirstOrAll(text, platform::codepage::upperCase(text),
                             platform::codepage::upperCase(pattern), pattern.size(), replacement, replaceAll);
}

QString MultiReplace(const QString& text, const QStringList& patterns, const QStringList& replacements,
                     bool caseSensitive)
{
    return multiReplace<QString>(text, patterns, replacements, caseSensitive, lowerAscii);
}

QByteArray MultiReplaceA(const QByteArray& text, const QList<QByteArray>& patterns,
                         const QList<QByteArray>& replacements, bool caseSensitive)
{
    return multiReplace<QByteArray>(text, patterns, replacements, caseSensitive, lowerAnsi);
}

bool MatchesWildcard(const QString& text, const QString& pattern, bool caseSensitive)
{
    if (caseSensitive)
        return matchesFrom(text, pattern);
    return matchesFrom(upperAscii(text), upperAscii(pattern));
}

int PosFromEx(const QString& sub, const QString& text, bool ignoreCase, int start)
{
    if (sub.isEmpty())
        return 0;
    // Values of start below 1 act as 1; "c" in "abcabc" from 4 is found at index 5 and returned as
    // 6, while a miss gives -1 + 1 = 0.
    const qsizetype from = qMax(start, 1) - 1;
    if (!ignoreCase)
        return int(text.indexOf(sub, from)) + 1;
    return int(UpperCaseKeepingPositions(text).indexOf(UpperCaseKeepingPositions(sub), from)) + 1;
}
