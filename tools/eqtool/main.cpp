// eqtool: looks up what the equation engine knows: commands, characters, entities,
// colours, error texts and math fonts; lays out and writes atoms, documents and equations
// read from linear syntax, and stores, reads and copies native equation streams.
#include "equation/atoms/MathAtomKinds.h"
#include "tools/eqtool/Command.h"
#include "tools/eqtool/FontOptions.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterMathAtomKinds();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (!TakeFontOptions(arguments, err))
        return 2;
    return RunCommandDriver(QStringLiteral("eqtool"),
                            {ErrorCommands(), TableCommands(), FontCommands(), ManagerCommands(),
                             GlyphCommands(), AtomCommands(), DocumentCommands(), LatexCommands(),
                             NativeCommands()},
                            arguments);
}
