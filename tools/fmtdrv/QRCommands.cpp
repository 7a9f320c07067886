/*
 * The qr command renders a QR code symbol to a PNG file. The TakeQR helpers first take the options
 * out of the argument list. When a flag is absent, its field keeps the value TQRCode gives it.
 * When a flag's value cannot be read, the command stops with status 2. The two arguments that
 * remain are the text and the output path. If generation throws an EQZException, its message is
 * printed and the status is 1.
 */
#include "tools/fmtdrv/Command.h"

#include "core/delphi/Exceptions.h"
#include "formats/QRCode.h"

namespace {

// The value of an integer option, fallback when absent; false when it is no number.
bool TakeQRIntOption(QStringList& AArguments, const QString& AFlag, int& AValue)
{
    const QString text = TakeOption(AArguments, AFlag);
    // A null text is treated as the flag being absent, so AValue keeps its default.
    if (text.isNull())
        return true;
    bool ok = false;
    AValue = text.toInt(&ok);
    return ok;
}

bool TakeQRLevelOption(QStringList& AArguments, TQRCodeECLevel& ALevel)
{
    const QString text = TakeOption(AArguments, QStringLiteral("--level"));
    if (text.isNull())
        return true;
    // The level is a single letter in any case, and its index in "LMQH" becomes the enum value:
    // "q" gives 2. The size test is needed as well, because indexOf also finds longer texts such
    // as "LM" at 0.
    const qsizetype at = QStringLiteral("LMQH").indexOf(text.toUpper());
    if (text.size() != 1 || at < 0)
        return false;
    ALevel = TQRCodeECLevel(at);
    return true;
}

// qr [--size N] [--margin N] [--level L|M|Q|H] [--version N] TEXT OUT.png: the symbol as the
// barcode objects draw it (tildes processed), saved as PNG.
int RunQr(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    TQRCode code;
    code.processTilde = true;
    code.applicationIndicator = -1;
    // The && chain stops at the first bad option. Any later flags then stay in rest, and the count
    // test below fails as well.
    const bool optionsRead = TakeQRIntOption(rest, QStringLiteral("--size"), code.moduleWidth) &&
                             TakeQRIntOption(rest, QStringLiteral("--margin"), code.marginPixels) &&
                             TakeQRIntOption(rest, QStringLiteral("--version"), code.preferredVersion) &&
                             TakeQRLevelOption(rest, code.correctionLevel);
    // The table allows at most 10 arguments: four flags with their values plus TEXT and OUT.png.
    if (!optionsRead || rest.size() != 2) {
        err << "fmtdrv: qr takes [--size N] [--margin N] [--level L|M|Q|H] [--version N] TEXT OUT.png\n";
        return 2;
    }
    code.code = rest[0];
    QImage symbol;
    try {
        symbol = code.GetBitmap();
    } catch (const EQZException& e) {
        err << e.Message() << '\n';
        return 1;
    }
    // A null symbol counts as a write failure, so nothing is printed for it.
    if (symbol.isNull() || !symbol.save(rest[1], "PNG")) {
        err << "fmtdrv: cannot write " << rest[1] << '\n';
        return 1;
    }
    out << "version " << code.selectedVersion << " modules " << code.matrix()->getMaxX() << " size "
        << symbol.width() << 'x' << symbol.height() << '\n';
    return 0;
}

constexpr Command kQRCommands[] = {
    {"qr", "[--size N] [--margin N] [--level L|M|Q|H] [--version N] TEXT OUT.png", 2, 10, RunQr},
};

} // namespace

std::span<const Command> QRCommands()
{
    return kQRCommands;
}
