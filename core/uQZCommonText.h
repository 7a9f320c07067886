#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Without NUL, tab, LF, CR and blank at the start and/or the end.
QString TrimWhiteSpace(const QString& text, bool atStart, bool atEnd);
// 1-based; 0 when absent.
int TextPos(const QString& sub, const QString& text);
QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement);
QByteArray ReplaceAllA(const QByteArray& text, const QByteArray& pattern, const QByteArray& replacement);

// Takes the next item of a comma list: name gets the part before the first ",",
// text keeps the trimmed rest; without a ",", name gets all and text is emptied.
void SplitNameValue(QString& text, QString& name);
void SplitNameValueA(QByteArray& text, QByteArray& name);

bool IsSameText(const QString& a, const QString& b);
bool IsSameTextA(const QByteArray& a, const QByteArray& b);

// Anchor and figure IDs.
QString SanitizeIdentifier(const QString& text);
// Picture, toggle and figure IDs; also keeps ":".
QByteArray SanitizeIdentifierA(const QByteArray& text);
// Names of video preview files.
QString MakeSafeIdentifier(const QString& text);

// Figure-list and tree keys; equal to HashTagName for every text.
qint32 TextHash(const QString& text);
// Names that a topic ID may not take (CON, PRN, AUX, CLOCK$, NUL, COM1-9, LPT1-9).
bool IsReservedDeviceName(const QByteArray& name);

// Splits at the first "#", else at the first ":".
void SplitTopicReference(const QString& reference, QString& topicId, QString& anchor);
// Splits at the first "#" only.
void SplitTopicReferenceA(const QByteArray& reference, QByteArray& topicId, QByteArray& anchor);

// A list such as "1,3-5" as page numbers, in the order given; see the source for the rules.
void ParsePageRanges(const QString& text, QList<qint32>& pages);
