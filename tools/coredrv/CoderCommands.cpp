/*
 * Three coredrv commands over the QZCoders functions: Base64 of a text's UTF-8 bytes, and the
 * bytes decoded from Base32 or hexadecimal text. Decoded bytes are printed as space-separated
 * decimal numbers.
 */
#include "tools/coredrv/Command.h"

#include "core/QZCoders.h"

namespace {

// The quint8 cast prints bytes 128 to 255 as themselves rather than as negative numbers where char
// is signed; for example, 0xFF prints 255.
void PrintBytes(const QByteArray& bytes, QTextStream& out)
{
    QStringList numbers;
    for (char byte : bytes)
        numbers << QString::number(quint8(byte));
    out << numbers.join(QLatin1Char(' ')) << '\n';
}

int PrintBase64(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    out << EncodeBase64(arguments[0].toUtf8()) << '\n';
    return 0;
}

int PrintBase32Bytes(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    // toLatin1 gives the decoder one byte per character.
    PrintBytes(DecodeBase32(arguments[0].toLatin1()), out);
    return 0;
}

int PrintHexBytes(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    PrintBytes(DecodeHex(arguments[0].toLatin1()), out);
    return 0;
}

const Command kCoderCommands[] = {
    {"base64-encode", "<text>    Base64 of the text's UTF-8 bytes", 1, 1, PrintBase64},
    {"base32-decode", "<text>    decimal bytes of upper-case Base32 text", 1, 1, PrintBase32Bytes},
    {"hex-decode", "<text>    decimal bytes of upper-case hexadecimal text", 1, 1, PrintHexBytes},
};

} // namespace

std::span<const Command> CoderCommands()
{
    return kCoderCommands;
}
