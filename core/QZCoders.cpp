#include "core/QZCoders.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"

#include <array>

namespace {

const QString kUnitName = QStringLiteral("QZCoders");

// Position plus 1 of every byte value in the alphabet, 0 for bytes outside it.
std::array<quint8, 256> alphabetTable(const QByteArray& alphabet)
{
    std::array<quint8, 256> table{};
    for (qsizetype position = 0; position < alphabet.size(); ++position)
        table[quint8(alphabet[position])] = quint8(position + 1);
    return table;
}

} // namespace

QString EncodeBase64(const QByteArray& bytes)
{
    return BytesToBase64(bytes);
}

QByteArray DecodeBase64(const QString& text)
{
    return Base64ToBytes(text);
}

QByteArray DecodeWithAlphabet(const QByteArray& text, const QByteArray& alphabet, int bitsPerCharacter)
{
    QZAssert(bitsPerCharacter >= 1 && bitsPerCharacter <= 8 && alphabet.size() <= (1 << bitsPerCharacter),
             kUnitName, QStringLiteral("The alphabet does not fit its bits per character"));
    const std::array<quint8, 256> table = alphabetTable(alphabet);
    QByteArray bytes;
    bytes.reserve(text.size() * bitsPerCharacter / 8);
    quint32 pending = 0;
    int pendingBits = 0;
    for (char c : text) {
        const int value = table[quint8(c)];
        if (value == 0)
            break;
        pending = (pending << bitsPerCharacter) | quint32(value - 1);
        pendingBits += bitsPerCharacter;
        if (pendingBits < 8)
            continue;
        pendingBits -= 8;
        bytes.append(char((pending >> pendingBits) & 0xFF));
        pending &= (1u << pendingBits) - 1;
    }
    return bytes;
}

QByteArray DecodeBase32(const QByteArray& text)
{
    return DecodeWithAlphabet(text, QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567"), 5);
}

QByteArray DecodeHex(const QByteArray& text)
{
    return DecodeWithAlphabet(text, QByteArrayLiteral("0123456789ABCDEF"), 4);
}
