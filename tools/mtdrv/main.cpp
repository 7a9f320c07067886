// mtdrv: machine translation from the shell: the fake translation service, translations of
// texts and topics with protected words, and the glossaries kept on the service. The key
// comes from LINGROVE_DEEPL_KEY or the secret store, never from the command line.
#include "tools/mtdrv/Command.h"
#include "tools/mtdrv/Service.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // The base address is an option of the program, before the command.
    if (arguments.size() >= 2 && arguments[0] == u"--base") {
        SetServiceBaseURL(arguments[1]);
        arguments.remove(0, 2);
    }
    return RunCommandDriver(QStringLiteral("mtdrv"),
                            {ServeCommands(), TranslateCommands(), GlossaryCommands()}, arguments);
}
