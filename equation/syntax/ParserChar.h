#pragma once

#include "equation/foundations/MathErrors.h"
#include "equation/foundations/TeXSize.h"

#include <QChar>
#include <QString>

// Character-level reading of the linear syntax. Positions are 1-based UTF-16 indexes;
// AEnd is the first position after what was consumed (Length + 1 at the end). Nothing
// here raises: failures come back through results and out-parameters.
class TParserChar
{
public:
    TParserChar() = delete;

    static bool IsBackSlash(QChar ACh) { return ACh == u'\\'; }
    static bool IsCommentStart(QChar ACh) { return ACh == u'%'; }
    static bool IsParameter(QChar ACh) { return ACh == u'#'; }
    static bool IsLatin(QChar ACh);
    static bool IsWhiteSpaceOrControl(QChar ACh);
    static bool IsDigit(QChar ACh) { return ACh.category() == QChar::Number_DecimalDigit; }
    static bool IsSign(QChar ACh) { return ACh == u'+' || ACh == u'-'; }
    static bool IsPoint(QChar ACh) { return ACh == u'.'; }
    static bool IsDigitPart(QChar ACh) { return IsDigit(ACh) || ACh == u'.' || ACh == u','; }
    static bool IsGroupStart(QChar ACh) { return ACh == u'{'; }
    static bool IsGroupEnd(QChar ACh) { return ACh == u'}'; }
    static bool IsOptionStart(QChar ACh) { return ACh == u'['; }
    static bool IsOptionEnd(QChar ACh) { return ACh == u']'; }
    static bool IsDollarSign(QChar ACh) { return ACh == u'$'; }

    // Resolves the escapes "\\", "\{", "\}", "\$" and "\%" of text arguments.
    static QString DecodeText(const QString& S);

    // AStart is the position after a backslash.
    static bool SkipVerbCommand(const QString& S, int AStart, int& AEnd);
    static void SkipComment(const QString& S, int AStart, int& AEnd);

    // AStart is the position after the opening bracket; the result excludes the closing one.
    static QString ScanLineForGroupEnd(const QString& S, int AStart, int& AEnd, bool& Found);
    static QString ScanLineForOptionEnd(const QString& S, int AStart, int& AEnd, bool& Found);
    static QString ScanLineForDigit(const QString& S, int AStart, int& AEnd);
    static QString ScanLineForEnitity(const QString& S, int AStart, int& AEnd);
    static QString ScanLineForDelimiter(const QString& S, int AStart, int& AEnd, bool& Found);
    // The body up to the "end" that closes AEnvName; AEnd after that "end"'s braced name.
    static QString ScanLineForEnvironmentEnd(const QString& S, const QString& AEnvName, int AStart, int& AEnd,
                                             bool& Found);

    static bool ScanLineForDimension(bool AllowRelativeEntity, bool AllowSizeEntity, const QString& S,
                                     int AStart, int& AEnd, TTeXSize& ASize);
    // The whole (trimmed) text as one dimension; "def" and "default" give the default size
    // when AProcessDefault.
    static bool ParseDimension(bool AllowRelativeEntity, bool AllowSizeEntity, const QString& S,
                               bool AProcessDefault, TTeXSize& ASize);

    // Every non-blank character must be one of AChars; blanks are removed on success.
    static bool CheckAndPrepareParam(QString& S, const QString& AChars, QChar& ErrorChar, int& ErrorPosition);
    // Normalises the column format of an array, expanding "*count columns" repetitions.
    static bool CheckAndPrepareAlings(QString& S, const QString& AColChars, TMathErrorId& ErrorId,
                                      QString& ErrorStr, int& ErrorPosition);

    // The character at a 1-based position; a null character outside the text.
    static QChar At(const QString& S, int APosition)
    {
        return APosition >= 1 && APosition <= S.size() ? S[APosition - 1] : QChar();
    }
};
