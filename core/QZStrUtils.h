#pragma once

// The string and path toolbox. Positions are 1-based at the API, 0 means "not
// found". Path routines take "\" and "/" alike and never touch the process's
// current folder. Routines ending in A work on 8-bit text in the ANSI code page.

#include "core/delphi/Format.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

namespace delphi {

class TStrings;

// The run-time library's string replacement flags.
enum TReplaceFlag : unsigned
{
    rfReplaceAll = 0x1,
    rfIgnoreCase = 0x2,
};
Q_DECLARE_FLAGS(TReplaceFlags, TReplaceFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReplaceFlags)

} // namespace delphi

// Base64
QString BytesToBase64(const QByteArray& bytes);
// Raises EQZAssertion on malformed input.
QByteArray Base64ToBytes(const QString& text);
QString Base64ToString(const QString& text);

// Formatting and small routines. Both raise EConvertError on a mismatched argument.
QByteArray FormatA(const QByteArray& format, delphi::FormatArgs args);
QString FormatStr(const QString& format, delphi::FormatArgs args);
QString StripLineBreaks(const QString& text);
int StrPos(const QString& sub, const QString& text);
QString IntToHexStr(int value, int digits);
QString AnsiToUnicode(const QByteArray& text, int codePage = -1);
QByteArray UnicodeToAnsi(const QString& text, int codePage = -1);
QString IifStr(bool flag, const QString& whenTrue, const QString& whenFalse);
QString ShortenToFirstLine(const QString& text);
int IndexOfNameOrString(const delphi::TStrings& list, const QString& text);
QString ExtractNamespacePrefix(const QString& topicReference);

// Tokens
QString CutToken(QString& text, const QString& separator);
QString CutToken2(QString& text, const QString& separator);
QString GetToken(const QString& text, const QString& separator, int count);
QString ConcatWithSeparator(const QString& a, const QString& b, const QString& separator);
QString ConcatTrimmedWithSeparator(const QString& a, const QString& b, const QString& separator);
QString JoinStringArray(const QStringList& parts, const QString& separator);
QString JoinStrings(const QStringList& pathParts, const QString& separator);

// Paths
// "\" and "/" both separate the parts of a stored path.
bool IsPathDelimiter(QChar c);
QString IncludeTrailingSlash(const QString& path);
QString StripLeadingDelimiter(const QString& path);
bool IsRelativePath(const QString& path);
QString NormalizeRelativePath(const QString& path);
QString ExtractFilePathEx(const QString& path);
QString ExtractFileDirEx(const QString& path);
QString ExtractFileNameEx(const QString& path);
QString ExtractFileExtEx(const QString& path);
void SplitFilePath(const QString& path, QString& folder, QString& name);
QString InsertBeforeFileExt(const QString& path, const QString& insert);
QString ExtractFileTitle(const QString& path, bool stripXmlExt);
QByteArray ExtractFileTitleA(const QByteArray& path, bool stripExt);
int LastCharPos(QStringView text, QChar character);
QString ExtractFileDriveEx(const QString& path);
QString SlashesToBackslashes(const QString& text);
QString BackslashesToSlashes(const QString& text);
bool ForceDirectoriesEx(const QString& path);

// Replacing and matching
QString ReplaceString(const QString& text, const QString& pattern, const QString& replacement,
                      delphi::TReplaceFlags flags);
QByteArray ReplaceStringA(const QByteArray& text, const QByteArray& pattern, const QByteArray& replacement,
                          delphi::TReplaceFlags flags);
QString MultiReplace(const QString& text, const QStringList& patterns, const QStringList& replacements,
                     bool caseSensitive);
QByteArray MultiReplaceA(const QByteArray& text, const QList<QByteArray>& patterns,
                         const QList<QByteArray>& replacements, bool caseSensitive);
bool MatchesWildcard(const QString& text, const QString& pattern, bool caseSensitive);
int PosFromEx(const QString& sub, const QString& text, bool ignoreCase, int start);
