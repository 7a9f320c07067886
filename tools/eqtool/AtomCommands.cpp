#include "tools/eqtool/Command.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/MathAtom.h"

namespace {

// An atom with the common data only: what every kind writes before its own fields.
class TDemoBaseAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TDemoBaseAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("atm"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
};

TMathAtomPtr BuildDemo(const QString& AName)
{
    auto atom = std::make_unique<TDemoBaseAtom>();
    if (AName == QLatin1String("base"))
        return atom;
    if (AName == QLatin1String("red-x")) {
        atom->SetParentColor(false);
        atom->SetColor(0x0000FF);
        return atom;
    }
    return nullptr;
}

QString HexPairs(const QByteArray& ABytes)
{
    return QString::fromLatin1(ABytes.toHex(' ').toUpper());
}

// --demo NAME --out store: the stream data of a small tree built in code.
int RunDemo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString output = TakeOption(rest, QStringLiteral("--out"));
    const TMathAtomPtr atom = rest.size() == 1 ? BuildDemo(rest.first()) : nullptr;
    if (!atom || output != QLatin1String("store")) {
        err << "eqtool: --demo takes base|red-x --out store\n";
        return 2;
    }
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    atom->StoreData(writer);
    out << HexPairs(stream.Memory()) << '\n';
    return 0;
}

constexpr Command kAtomCommands[] = {
    {"--demo", "NAME --out store (NAME: base, red-x)", 1, 3, RunDemo},
};

} // namespace

std::span<const Command> AtomCommands()
{
    return kAtomCommands;
}
