#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace platform::codepage {

constexpr int kWindows1252 = 1252;
constexpr int kUtf8 = 65001;

// The program's 8-bit code page.
int ansiCodePage();

// Code page -1 and 0 mean ansiCodePage(); an unknown one falls back to Windows-1252.
// A character that does not map becomes "?".
QByteArray fromUnicode(QStringView text, int codePage);
QString toUnicode(QByteArrayView bytes, int codePage);

bool isSingleByteChar(QChar c, int codePage);

// 8-bit letter case and comparison in Windows-1252.
QByteArray upperCase(QByteArrayView text);
// The same written at out, text.size() bytes, for callers with room of their own.
void upperCaseInto(QByteArrayView text, char* out);
QByteArray lowerCase(QByteArrayView text);
int compareText(QByteArrayView a, QByteArrayView b);
int compareStr(QByteArrayView a, QByteArrayView b);

} // namespace platform::codepage
