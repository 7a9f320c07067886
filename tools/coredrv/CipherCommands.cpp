/*
 * Two coredrv commands built on the password cipher. crypt runs CryptString on a text in either
 * direction, and proxy-password turns a text into a proxy.ini Password value. Both use the key
 * returned by GetCryptKey.
 */
#include "tools/coredrv/Command.h"

#include "core/QZCoders.h"
#include "core/QZPasswordCipher.h"

#include <QStringEncoder>

namespace {

// --enc selects encryption and --dec decryption. Any other first argument returns exit code 2
// without output.
int PrintCrypt(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString& mode = arguments[0];
    if (mode != QLatin1String("--enc") && mode != QLatin1String("--dec")) {
        err << "crypt: the first argument is --enc or --dec\n";
        return 2;
    }
    out << CryptString(arguments[1], GetCryptKey(), mode == QLatin1String("--enc")) << '\n';
    return 0;
}

// The value for "Password" in proxy.ini, which the program only reads.
int PrintProxyPassword(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    // The text becomes UTF-16 little-endian bytes, which are encrypted with CryptBytes and written
    // as Base32.
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QByteArray bytes = utf16.encode(arguments[0]);
    out << EncodeBase32(CryptBytes(bytes, GetCryptKey(), true)) << '\n';
    return 0;
}

const Command kCipherCommands[] = {
    {"crypt", "--enc|--dec <text>    the password cipher under the key table's key", 2, 2, PrintCrypt},
    {"proxy-password", "<text>    the Password value of proxy.ini for the text", 1, 1, PrintProxyPassword},
};

} // namespace

std::span<const Command> CipherCommands()
{
    return kCipherCommands;
}
