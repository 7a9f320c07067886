/*
 * Checks and normalises parameter strings. CheckAndPrepareParam keeps only allowed characters,
 * dropping blanks; CheckAndPrepareAlings also expands "*count columns" repeats through
 * ScanRepeatCount and ScanRepeatColumns under a length cap. Both replace S only on success and
 * otherwise report the error through their out-parameters.
 */
#include "equation/syntax/ParserChar.h"

bool TParserChar::CheckAndPrepareParam(QString& S, const QString& AChars, QChar& ErrorChar,
                                       int& ErrorPosition)
{
    QString prepared;
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (IsWhiteSpaceOrControl(S[i]))
            continue;
        if (!AChars.contains(S[i])) {
            ErrorChar = S[i];
            // ErrorPosition is 1-based in the original text, blanks counted, and S is left
            // unchanged.
            ErrorPosition = int(i) + 1;
            return false;
        }
        prepared += S[i];
    }
    S = prepared;
    return true;
}

namespace {

struct TAlignsError
{
    // Text is the offending text shown in the message, possibly empty.
    TMathErrorId Id;
    QString Text;
};

// Far more columns than any matrix has; the expanded column format never grows beyond it.
constexpr qint64 MaxPreparedAlignsLength = 4096;

// The count of "*count columns": a digit run or a braced text. APosition is the position
// after "*" and moves past what was read.
bool ScanRepeatCount(const QString& S, int& APosition, int& ACount, TAlignsError& AError)
{
    // Blanks between "*" and the count are skipped.
    while (APosition <= S.size() && TParserChar::IsWhiteSpaceOrControl(S[APosition - 1]))
        ++APosition;
    QString text;
    if (TParserChar::IsGroupStart(TParserChar::At(S, APosition))) {
        bool found = false;
        text = TParserChar::ScanLineForGroupEnd(S, APosition + 1, APosition, found).trimmed();
        if (!found) {
            AError = {meBraceDoNotClose, QString()};
            return false;
        }
    } else {
        while (TParserChar::IsDigit(TParserChar::At(S, APosition)))
            text += S[APosition++ - 1];
    }
    bool ok = false;
    // A braced count is trimmed first; zero, negatives and non-numbers all give
    // mePositiveNumberRequired with the text read.
    ACount = text.toInt(&ok);
    if (!ok || ACount <= 0) {
        AError = {mePositiveNumberRequired, text};
        return false;
    }
    return true;
}

bool ScanRepeatColumns(const QString& S, const QString& AColChars, int& APosition, QString& AColumns,
                       TAlignsError& AError)
{
    // No blanks are skipped before the columns, so "*3 {l}" fails on the blank unless a blank is
    // an allowed column character.
    if (!TParserChar::IsGroupStart(TParserChar::At(S, APosition))) {
        const QChar ch = TParserChar::At(S, APosition++);
        // Running off the end after the count reports an empty character.
        if (ch.isNull() || !AColChars.contains(ch)) {
            AError = {meInvalidCharInParam, QString(ch.isNull() ? QString() : QString(ch))};
            return false;
        }
        AColumns = ch;
        return true;
    }
    int start = APosition + 1;
    while (start <= S.size() && TParserChar::IsWhiteSpaceOrControl(S[start - 1]))
        ++start;
    bool found = false;
    // Braced columns are trimmed, so "{}" gives no columns and the repeat adds nothing.
    AColumns = TParserChar::ScanLineForGroupEnd(S, start, APosition, found).trimmed();
    if (!found) {
        AError = {meBraceDoNotClose, QString()};
        return false;
    }
    for (const QChar ch : AColumns) {
        if (!AColChars.contains(ch)) {
            AError = {meInvalidCharInParam, QString(ch)};
            return false;
        }
    }
    return true;
}

} // namespace

bool TParserChar::CheckAndPrepareAlings(QString& S, const QString& AColChars, TMathErrorId& ErrorId,
                                        QString& ErrorStr, int& ErrorPosition)
{
    QString prepared;
    int position = 1;
    TAlignsError error{meInvalidCharInParam, QString()};
    bool ok = true;
    while (ok && position <= S.size()) {
        const QChar ch = S[position++ - 1];
        // An allowed character is kept even when it is a blank, since this test comes first.
        if (AColChars.contains(ch)) {
            prepared += ch;
        } else if (IsWhiteSpaceOrControl(ch)) {
            continue;
        } else if (ch == u'*') {
            int count = 0;
            QString columns;
            ok = ScanRepeatCount(S, position, count, error) &&
                 ScanRepeatColumns(S, AColChars, position, columns, error);
            // The text comes from documents: a repeat may not blow a few characters up into
            // gigabytes of columns.
            if (ok && qint64(columns.size()) * count > MaxPreparedAlignsLength - prepared.size()) {
                // For example "*5000l" would give 5000 columns against the 4096 limit and is
                // rejected with the count as text.
                error = {mePositiveNumberRequired, QString::number(count)};
                ok = false;
            }
            if (ok)
                prepared += columns.repeated(count);
        } else {
            error = {meInvalidCharInParam, QString(ch)};
            ok = false;
        }
    }
    if (!ok) {
        ErrorId = error.Id;
        ErrorStr = error.Text;
        // ErrorPosition is where scanning stopped, one past a rejected plain character.
        ErrorPosition = position;
        return false;
    }
    // For "c*3{lr}c" the result is "clrlrlrc".
    S = prepared;
    return true;
}
