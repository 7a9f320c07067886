/*
 * Holds the cursor stack, the unique-ID generator and the tag-name hash. PushCursor and PopCursor
 * share one function-local stack, so pushes and pops must pair up in reverse order. NewUniqueInt64
 * adds a GUID-derived hash to the current date and time read as digits.
 */
#include "core/QZSystemHelpers.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "platform/ids/UniqueId.h"
#include "platform/user/User.h"

#include <QRandomGenerator>

namespace {

const QString kSystemHelpersUnit = QStringLiteral("QZSystemHelpers");

// Created on first use and shared by every PushCursor and PopCursor call.
TIntegerStack& cursorStack()
{
    static TIntegerStack stack;
    return stack;
}

// Fixed per-byte values for the tag-name hash; any change alters hashes already stored.
constexpr qint32 tagCharValue(quint8 b)
{
    if (b == 0)
        return 0;
    if (b <= 31)
        return b + 208;
    switch (b) {
    case 32:
        return -16;
    case 33:
        return 11;
    case 34:
        return -14;
    case 35:
    case 36:
    case 37:
    case 42:
    case 43:
        return b + 208;
    case 46:
        return 12;
    case 47:
        return -1;
    case 48:
        return 10;
    case 91:
        return 11;
    case 92:
        return 12;
    case 93:
        return 13;
    case 94:
        return 14;
    case 95:
        return 13;
    default:
        break;
    }
    if (b <= 90)
        return b - 48;
    if (b <= 127)
        return b - 80;
    if (b >= 145 && b <= 151)
        return b - 48;
    return b - 304;
}

// Only A to Z are folded, so the hash does not depend on locale case rules; other characters reach
// the hash as their UTF-8 bytes.
QString asciiLowerCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return result;
}

qint32 guidHash()
{
    const std::optional<QUuid> guid = platform::ids::newGuid();
    // Without a GUID the hash falls back to a random number from 0 to 999.
    if (!guid)
        return qint32(QRandomGenerator::global()->bounded(1000));
    QString digits =
        QString::number(guid->data1) + QString::number(guid->data2) + QString::number(guid->data3);
    for (uchar b : guid->data4)
        digits += QString::number(b);
    return HashTagNameBytes(digits.toLatin1());
}

qint64 nowAsDigits()
{
    QString digits = delphi::DateTimeToStr(delphi::Now());
    // Keeps only the digits of the formatted date and time, so the result depends on the format
    // DateTimeToStr uses; toLongLong gives 0 if the digits do not fit a qint64.
    digits.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    return digits.toLongLong();
}

} // namespace

int TIntegerStack::Pop()
{
    const int value = Peek();
    FItems.pop_back();
    return value;
}

int TIntegerStack::Peek() const
{
    QZAssert(!FItems.empty(), kSystemHelpersUnit, QStringLiteral("The stack is empty"));
    return FItems.back();
}

void PushCursor(TCursor cursor)
{
    cursorStack().Push(GetScreenCursor());
    SetScreenCursor(cursor);
}

void PopCursor()
{
    if (cursorStack().Count() == 0)
        return;
    SetScreenCursor(cursorStack().Pop());
}

qint64 NewUniqueInt64()
{
    const qint32 hash = guidHash();
    return nowAsDigits() + qint64(hash);
}

QString GetWindowsUserName()
{
    return platform::user::userName();
}

qint32 HashTagName(const QString& text)
{
    return HashTagNameBytes(asciiLowerCase(text).toUtf8());
}

qint32 HashTagNameBytes(const QByteArray& bytes)
{
    quint32 hash = 0;
    // Example: "ab" maps 97 to 17 and 98 to 18, so hash = 17 × 43 + 18 = 749; overflow wraps
    // modulo 2^32 before the cast to qint32.
    for (char c : bytes)
        hash = hash * 43u + quint32(tagCharValue(quint8(c)));
    return qint32(hash);
}
