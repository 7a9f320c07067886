/*
 * Character-level scanners of the linear syntax: they classify characters, skip comments and
 * verbatim commands, and find where groups, options, number runs, command names, delimiters and
 * environment bodies end. Group and option scanning share one bracket walk, which the environment
 * scanner also uses to read the braced names after begin and end.
 */
#include "equation/syntax/ParserChar.h"

bool TParserChar::IsLatin(QChar ACh)
{
    const char16_t unit = ACh.unicode();
    // ASCII letters only, so a command name stops at an accented letter.
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

bool TParserChar::IsWhiteSpaceOrControl(QChar ACh)
{
    return ACh.isSpace() || ACh.category() == QChar::Other_Control;
}

QString TParserChar::DecodeText(const QString& S)
{
    QString result;
    result.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        // Only the five listed characters are unescaped, so "a\{b" becomes "a{b"; any other
        // backslash, a final lone one included, is copied.
        if (S[i] == u'\\' && i + 1 < S.size() && QStringView(u"\\{}$%").contains(S[i + 1])) {
            result += S[i + 1];
            ++i;
            continue;
        }
        result += S[i];
    }
    return result;
}

bool TParserChar::SkipVerbCommand(const QString& S, int AStart, int& AEnd)
{
    const int length = int(S.size());
    // The delimiter is the character right after "verb", at AStart + 4, and at least one more
    // character must follow it.
    if (AStart < 1 || AStart + 4 >= length || QStringView(S).mid(AStart - 1, 4) != u"verb")
        return false;
    const qsizetype closing = S.indexOf(S[AStart + 3], AStart + 4);
    if (closing < 0)
        return false;
    // For "\verb|x|" with AStart 2 the closing bar is at 0-based 7, so AEnd is 9, Length + 1.
    AEnd = int(closing) + 2;
    return true;
}

void TParserChar::SkipComment(const QString& S, int AStart, int& AEnd)
{
    // The search starts at the "%" itself; with no line feed AEnd is Length + 1.
    const qsizetype lineFeed = S.indexOf(u'\n', qMax(AStart, 1) - 1);
    AEnd = lineFeed < 0 ? int(S.size()) + 1 : int(lineFeed) + 2;
}

namespace {

// The walk shared by the group and option scanners: comments, verbatim commands and
// escaped characters hide the brackets.
QString ScanForClosingBracket(const QString& S, int AStart, QChar AOpen, QChar AClose, int& AEnd, bool& Found)
{
    Found = false;
    const int length = int(S.size());
    int depth = 1;
    int position = AStart;
    while (position <= length) {
        const QChar ch = S[position - 1];
        if (TParserChar::IsCommentStart(ch)) {
            TParserChar::SkipComment(S, position, position);
            continue;
        }
        if (TParserChar::IsBackSlash(ch)) {
            // A backslash that starts no verbatim command skips itself and the next character, so
            // in "{a\}b}" the escaped brace does not close and the result is "a\}b".
            if (!TParserChar::SkipVerbCommand(S, position + 1, position))
                position += 2;
            continue;
        }
        if (ch == AOpen) {
            ++depth;
        } else if (ch == AClose && --depth == 0) {
            Found = true;
            AEnd = position + 1;
            return S.mid(AStart - 1, position - AStart);
        }
        ++position;
    }
    return QString();
}

} // namespace

QString TParserChar::ScanLineForGroupEnd(const QString& S, int AStart, int& AEnd, bool& Found)
{
    return ScanForClosingBracket(S, AStart, u'{', u'}', AEnd, Found);
}

QString TParserChar::ScanLineForOptionEnd(const QString& S, int AStart, int& AEnd, bool& Found)
{
    return ScanForClosingBracket(S, AStart, u'[', u']', AEnd, Found);
}

QString TParserChar::ScanLineForDigit(const QString& S, int AStart, int& AEnd)
{
    int position = AStart;
    // The run is taken as is, possibly empty, with no check on its shape; the null character past
    // the end stops it.
    while (IsDigitPart(At(S, position)))
        ++position;
    AEnd = position;
    return S.mid(AStart - 1, position - AStart);
}

QString TParserChar::ScanLineForEnitity(const QString& S, int AStart, int& AEnd)
{
    AEnd = AStart;
    if (AStart > S.size())
        return QString();
    int position = AStart;
    while (IsLatin(At(S, position)))
        ++position;
    // With no letter at AStart exactly one character is taken, as for "\{"; "alpha2" gives "alpha"
    // with AEnd on the "2".
    AEnd = position == AStart ? AStart + 1 : position;
    return S.mid(AStart - 1, AEnd - AStart);
}

QString TParserChar::ScanLineForDelimiter(const QString& S, int AStart, int& AEnd, bool& Found)
{
    int position = AStart;
    for (;;) {
        const QChar ch = At(S, position);
        // The position check on blanks matters: At gives a null character past the end, and that
        // counts as a control character.
        if (IsCommentStart(ch))
            SkipComment(S, position, position);
        else if (position <= S.size() && IsWhiteSpaceOrControl(ch))
            ++position;
        else
            break;
    }
    Found = position <= S.size();
    if (!Found)
        return QString();
    if (!IsBackSlash(S[position - 1])) {
        AEnd = position + 1;
        return S[position - 1];
    }
    return u'\\' + ScanLineForEnitity(S, position + 1, AEnd);
}

QString TParserChar::ScanLineForEnvironmentEnd(const QString& S, const QString& AEnvName, int AStart,
                                               int& AEnd, bool& Found)
{
    enum class LastCommand
    {
        Other,
        Begin,
        End
    };
    Found = false;
    const int length = int(S.size());
    int depth = 1;
    int position = AStart;
    int backSlashPosition = 0;
    bool readingName = false;
    QString name;
    LastCommand last = LastCommand::Other;
    while (position <= length) {
        const QChar ch = S[position - 1];
        // Blanks keep the last command, so "\end {m}" still counts.
        if (IsWhiteSpaceOrControl(ch)) {
            ++position;
            continue;
        }
        if (readingName) {
            if (IsLatin(ch)) {
                name += ch;
                ++position;
                continue;
            }
            readingName = false;
            if (name.isEmpty()) {
                // A one-character command such as "\%" or "\{" stands for its character.
                ++position;
                continue;
            }
            last = name == u"end"     ? LastCommand::End
                   : name == u"begin" ? LastCommand::Begin
                                      : LastCommand::Other;
        }
        if (IsCommentStart(ch)) {
            SkipComment(S, position, position);
            continue;
        }
        if (IsBackSlash(ch)) {
            if (!SkipVerbCommand(S, position + 1, position)) {
                backSlashPosition = position;
                readingName = true;
                name.clear();
                ++position;
            }
            last = LastCommand::Other;
            continue;
        }
        if (IsGroupStart(ch) && last != LastCommand::Other) {
            bool closed = false;
            const int nameStart = position + 1;
            const QString braced = ScanLineForGroupEnd(S, nameStart, position, closed);
            // An unclosed brace gives up with Found false.
            if (!closed)
                return QString();
            // Only a braced text equal to AEnvName, blanks included, moves the depth, so
            // environments of other names nested inside pass through.
            if (braced == AEnvName)
                depth += last == LastCommand::Begin ? 1 : -1;
            if (depth == 0) {
                Found = true;
                AEnd = position;
                // For "a\end{m}" with AStart 1, backslashPosition is 2, so the body is "a", and
                // AEnd is 9, past the braced name.
                return S.mid(AStart - 1, backSlashPosition - AStart);
            }
            last = LastCommand::Other;
            continue;
        }
        // Anything else between a command and a brace breaks the pair, so "\end x{m}" closes
        // nothing.
        last = LastCommand::Other;
        ++position;
    }
    return QString();
}
