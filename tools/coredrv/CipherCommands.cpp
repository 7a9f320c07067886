#include "tools/coredrv/Command.h"

#include "core/QZPasswordCipher.h"

namespace {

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

const Command kCipherCommands[] = {
    {"crypt", "--enc|--dec <text>    the password cipher under the key table's key", 2, 2, PrintCrypt},
};

} // namespace

std::span<const Command> CipherCommands()
{
    return kCipherCommands;
}
