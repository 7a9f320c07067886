#include "tools/mtdrv/Command.h"
#include "tools/mtdrv/Service.h"

#include "tests/support/FakeDeepL.h"
#include "tools/driver/CommandDriver.h"

#include <QSaveFile>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t serveStopRequested = 0;

extern "C" void requestServeStop(int)
{
    serveStopRequested = 1;
}

// "METHOD target" for every request answered since the last call.
void printServedRequests(const FakeDeepL& AService, size_t& APrinted, QTextStream& out)
{
    const std::vector<FakeHttpServer::Request> log = AService.server().log();
    for (; APrinted < log.size(); ++APrinted)
        out << log[APrinted].method << ' ' << log[APrinted].target << '\n';
    out.flush();
}

// The replies "--next" can script, by name.
const std::pair<const char*, FakeDeepL::Next> kScriptableReplies[] = {
    {"too-large", FakeDeepL::Next::TooLargeEmpty},    {"quota", FakeDeepL::Next::QuotaExceeded},
    {"array", FakeDeepL::Next::ArrayReply},           {"broken-json", FakeDeepL::Next::BrokenJson},
    {"bad-gateway", FakeDeepL::Next::BadGatewayPage}, {"two", FakeDeepL::Next::TwoTranslations},
};

// The fake service until it stops by itself (idle or worn out) or is told to end (SIGTERM,
// SIGINT); "--next" scripts its first reply, "--idle" sets how long it waits for a request.
// Prints its address, then every request it answers.
int Serve(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString portFile = TakeOption(rest, QStringLiteral("--port-file"));
    const QString next = TakeOption(rest, QStringLiteral("--next"));
    const QString idle = TakeOption(rest, QStringLiteral("--idle"));
    if (!rest.isEmpty()) {
        err << "mtdrv: serve takes only --port-file <file>, --next <reply> and --idle <seconds>\n";
        return 2;
    }
    FakeDeepL service;
    if (!idle.isNull()) {
        bool isNumber = false;
        const int seconds = idle.toInt(&isNumber);
        if (!isNumber || seconds < 1) {
            err << "mtdrv: --idle takes a number of seconds, at least 1\n";
            return 2;
        }
        service.server().setIdleSeconds(seconds);
    }
    if (!next.isEmpty()) {
        const auto* scripted =
            std::find_if(std::begin(kScriptableReplies), std::end(kScriptableReplies),
                         [&next](const auto& AReply) { return next == QLatin1String(AReply.first); });
        if (scripted == std::end(kScriptableReplies)) {
            err << "mtdrv: --next is one of too-large, quota, array, broken-json, bad-gateway, two\n";
            return 2;
        }
        service.scriptNext(scripted->second);
    }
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
    std::signal(SIGTERM, requestServeStop);
    std::signal(SIGINT, requestServeStop);
    size_t printed = 0;
    while (service.server().running() && !serveStopRequested) {
        printServedRequests(service, printed, out);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    service.stop();
    printServedRequests(service, printed, out);
    return 0;
}

const Command kServeCommands[] = {
    {"serve",
     "[--port-file <file>] [--next too-large|quota|array|broken-json|bad-gateway|two] [--idle <seconds, "
     "default 10>]",
     0, 6, Serve},
};

} // namespace

std::span<const Command> ServeCommands()
{
    return kServeCommands;
}
