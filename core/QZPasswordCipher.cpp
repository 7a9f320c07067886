/*
 * Runs RC4 over strings and byte arrays in 1 MiB slices under a 32-byte key. The key is picked
 * from a 100-byte table that is either built in or read as hexadecimal digits from a user registry
 * value. Enciphered strings travel as Base64 over Windows-1252 bytes. A separate unscrambler
 * undoes a shift within a fixed 112-character alphabet. GetCryptKey reads the table afresh on
 * every call.
 */
#include "core/QZPasswordCipher.h"

#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "platform/cipher/Rc4.h"

#include <array>
#include <string_view>

namespace {

const QString kPasswordCipherUnit = QStringLiteral("QZPasswordCipher");

constexpr int kKeyTableSize = 100;
constexpr int kKeySize = 32;
// One cipher object serves all slices of a buffer, so the slices form a single pass.
constexpr qsizetype kBlockSize = 1024 * 1024;

constexpr std::array<quint8, kKeyTableSize> kBuiltInKeyTable = {
    0xD4, 0x43, 0x0E, 0xC7, 0xC2, 0xA4, 0x8C, 0x5E, 0xFC, 0x0C, 0xF0, 0x50, 0x4F, 0xF3, 0x3D, 0x0D, 0x40,
    0x48, 0x5C, 0xAC, 0x3E, 0x57, 0x79, 0x77, 0xE4, 0x1F, 0x8C, 0xAC, 0x02, 0xA3, 0x56, 0xAC, 0xB6, 0xC9,
    0xCE, 0xA4, 0x9D, 0x55, 0xB0, 0xF8, 0x89, 0xE1, 0x28, 0xF4, 0x83, 0x55, 0x55, 0x90, 0xF6, 0x8E, 0x2B,
    0x33, 0xC1, 0xDC, 0xEE, 0xF1, 0x75, 0xFD, 0x72, 0x35, 0xE4, 0xD4, 0xD7, 0x71, 0x7F, 0xBA, 0x6E, 0xC3,
    0x2B, 0x9E, 0x1E, 0x6E, 0x33, 0xD8, 0x04, 0x0C, 0xDB, 0x68, 0x81, 0xDB, 0xF9, 0x6F, 0xD8, 0xB4, 0x7D,
    0x53, 0xD8, 0x03, 0xC2, 0x39, 0xF8, 0x71, 0xEE, 0xBF, 0x97, 0x38, 0x4D, 0x0C, 0x0D, 0x5D,
};

constexpr std::u16string_view kAlphabet =
    u"Kfd\u00d6MF48tc6X\"$.>DN(2\u00f6k\u00e7i^Evn!|*5Y73`)[e\u0001\u00dfB\u00e8}\t\u00e9{-,m\rr#\u00f1uaP"
    u"\u00e0':<CT?\u00fcjH;wQp&xgZbI~ WG\u00e4LqOVy9/]Sl\u0002\n=z+hsAJ0U\\%_o1R\u00dc\u00c4@";

constexpr bool hasUniqueCharacters(std::u16string_view text)
{
    for (size_t first = 0; first < text.size(); ++first) {
        if (text.find(text[first], first + 1) != std::u16string_view::npos)
            return false;
    }
    return true;
}

// With 112 distinct characters, the position lookup is one-to-one and the shift can wrap modulo
// 112.
static_assert(kAlphabet.size() == 112 && hasUniqueCharacters(kAlphabet));

// Characters outside the alphabet count as its last position.
int alphabetPosition(char16_t character)
{
    const size_t position = kAlphabet.find(character);
    // Any character not in the alphabet maps to position 111.
    return position == std::u16string_view::npos ? int(kAlphabet.size()) - 1 : int(position);
}

QByteArray builtInKeyTable()
{
    return QByteArray(reinterpret_cast<const char*>(kBuiltInKeyTable.data()), kKeyTableSize);
}

void cryptInBlocks(QByteArray& data, const QByteArray& key)
{
    platform::cipher::Rc4 cipher(platform::cipher::rc4KeyFromSecret(key));
    for (qsizetype start = 0; start < data.size(); start += kBlockSize)
        cipher.apply(std::span<char>(data.data() + start, size_t(qMin(kBlockSize, data.size() - start))));
}

} // namespace

QByteArray GetCryptKeyTable()
{
    // A missing or empty setting falls back to the built-in table.
    const QString setting = ReadUserRegistryStringDef(QZCryptKeyTableKey, QZCryptKeyTableValue, QString());
    if (setting.isEmpty())
        return builtInKeyTable();
    const QByteArray digits = setting.toLatin1();
    const QByteArray table = QByteArray::fromHex(digits);
    // fromHex skips characters it cannot read, so encoding the result back and comparing it with
    // the lower-cased digits rejects such text and any length other than 200 digits, while still
    // accepting upper-case digits.
    if (table.size() != kKeyTableSize || table.toHex() != digits.toLower())
        throw EQZException(QStringLiteral("The setting %1 must hold %2 bytes as hexadecimal digits")
                               .arg(QZCryptKeyTableValue)
                               .arg(kKeyTableSize));
    return table;
}

QByteArray GetCryptKey()
{
    const QByteArray table = GetCryptKeyTable();
    QByteArray key;
    // Takes indices 1, 4, 7 and so on up to 94 (1 + 3 × 31), which stays inside the 100-byte
    // table.
    for (int index = 0; index < kKeySize; ++index)
        key.append(table[1 + 3 * index]);
    return key;
}

QString CryptString(const QString& text, const QByteArray& key, bool encipher)
{
    if (encipher) {
        QByteArray bytes = UnicodeToAnsi(text);
        cryptInBlocks(bytes, key);
        return BytesToBase64(bytes);
    }
    // Base64 is decoded in the default mode, so stray characters do not raise.
    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    cryptInBlocks(bytes, key);
    return AnsiToUnicode(bytes);
}

QByteArray CryptBytes(const QByteArray& bytes, const QByteArray& key, bool)
{
    QByteArray result = bytes;
    cryptInBlocks(result, key);
    return result;
}

QString UnscrambleText(const QString& text, const QByteArray& key)
{
    QZAssert(!key.isEmpty(), kPasswordCipherUnit, QStringLiteral("The unscrambler needs a key"));
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        // The key byte is read as a Latin-1 code point and the key repeats; with a 3-byte key,
        // text index 4 uses key[1].
        const int keyPosition = alphabetPosition(char16_t(quint8(key[index % key.size()])));
        int position = alphabetPosition(text[index].unicode()) - keyPosition;
        // Wraps below zero: text position 5 with key position 10 gives -5, which becomes 107.
        if (position < 0)
            position += int(kAlphabet.size());
        result.append(QChar(kAlphabet[size_t(position)]));
    }
    return result;
}
