#include "tools/mtdrv/Command.h"
#include "tools/mtdrv/Service.h"

#include "tests/support/FakeDeepL.h"

#include <QFile>
#include <QSaveFile>
#include <chrono>
#include <thread>

namespace {

// The fake service until it stops by itself (idle or worn out) or the process is killed.
int Serve(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString portFile = TakeOption(rest, QStringLiteral("--port-file"));
    if (!rest.isEmpty()) {
        err << "mtdrv: serve takes only --port-file <file>\n";
        return 2;
    }
    FakeDeepL service;
    if (!service.start()) {
        err << "mtdrv: cannot open a socket\n";
        return 1;
    }
    const QByteArray port = QByteArray::number(service.server().port());
    if (!portFile.isEmpty()) {
        // Written whole at once, so a reader polling for the file never sees half a number.
        QSaveFile file(portFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(port + '\n') < 0 || !file.commit()) {
            err << "mtdrv: cannot write " << portFile << '\n';
            return 1;
        }
    }
    out << service.baseUrl() << '\n';
    out.flush();
    while (service.server().running())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}

const Command kServeCommands[] = {
    {"serve", "[--port-file <file>]", 0, 2, Serve},
};

} // namespace

std::span<const Command> ServeCommands()
{
    return kServeCommands;
}
