/*
 * Trims characters whose code is 0x20 or lower from both ends of a string, byte array or string
 * view; one template serves all three through the code overloads.
 */
#include "core/QZTrim.h"

namespace {

uint code(QChar c)
{
    return c.unicode();
}

uint code(char c)
{
    return uchar(c);
}

template <typename Text> Text trimmed(const Text& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Text made only of such characters ends with first equal to last and yields empty, while "\t
    // a\n" yields "a".
    while (first < last && code(text.at(first)) <= 0x20)
        ++first;
    while (last > first && code(text.at(last - 1)) <= 0x20)
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString TrimControls(const QString& text)
{
    return trimmed(text);
}

QByteArray TrimControls(const QByteArray& text)
{
    return trimmed(text);
}

QStringView TrimControls(QStringView text)
{
    return trimmed(text);
}
