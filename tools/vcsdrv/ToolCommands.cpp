/*
 * Provides three commands on top of the version-control layer. RunConsole starts one console
 * program through TGUI2Console and prints each reported event as a tagged line, running a local
 * event loop until the done event. RunTool registers one external tool code on a fresh manager
 * when its command file exists, then runs one action on a path, optionally inside a status window.
 * It prints the collected output and a result line. ListTools loads the user settings from the
 * registry into the shared manager instance, then lists its codes or tests one folder.
 */
#include "tools/vcsdrv/Command.h"

#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/store/QZVersionControlTools.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"
#include "vcs/GUI2Console.h"
#include "vcs/QZVersionControlManager.h"
#include "vcs/ui/FrmVersionControlStatus.h"

#include <QCoreApplication>
#include <QEventLoop>

// run: one console program with every event the runner reports, one per line.
// tool: one action of a tool registered from the options.
// tools: the tools of the user settings, registered as the program does.
namespace {

// Everything after the first -- belongs to the program, so its own arguments may look like
// options; before it only --prompt, --timeout and --stop-on-prompt are accepted.
int RunConsole(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList options = arguments;
    const qsizetype separator = options.indexOf(QStringLiteral("--"));
    // Fails when -- is absent or is the last word, since there is then no program name.
    if (separator < 0 || separator + 1 >= options.size()) {
        err << "run: give the program after --\n";
        return 2;
    }
    QStringList program = options.mid(separator + 1);
    // first(separator) keeps only the words before --, dropping the separator itself.
    options = options.first(separator);
    const QString prompt = TakeOption(options, QStringLiteral("--prompt"));
    const QString timeout = TakeOption(options, QStringLiteral("--timeout"));
    const bool stopOnPrompt = options.removeAll(QStringLiteral("--stop-on-prompt")) > 0;
    if (!options.isEmpty()) {
        err << "run: unknown option " << options.first() << '\n';
        return 2;
    }

    TGUI2Console console;
    console.Properties.Application = program.takeFirst();
    console.Properties.Arguments = program;
    console.Properties.Prompt = prompt;
    if (!timeout.isEmpty())
        console.Properties.TimeOutDelay = timeout.toInt();
    QEventLoop loop;
    bool done = false;
    // Each line is flushed at once so a reader sees events as they happen.
    const auto print = [&](const QString& AText) {
        out << AText << '\n';
        out.flush();
    };
    console.Events.OnStart = [&](TGUI2Console*, const QString& ACommand) {
        print(QStringLiteral("start ") + ACommand);
    };
    console.Events.OnLine = [&](TGUI2Console*, const QString& ALine) {
        print(QStringLiteral("line ") + ALine);
    };
    // With --stop-on-prompt the program is stopped at its first prompt; the wait still ends only
    // through OnDone.
    console.Events.OnPrompt = [&](TGUI2Console* AConsole, const QString& ALine) {
        print(QStringLiteral("prompt ") + ALine);
        if (stopOnPrompt)
            AConsole->Stop();
    };
    console.Events.OnTimeOut = [&](TGUI2Console*, bool&) {
        print(QStringLiteral("timeout"));
    };
    console.Events.OnStatus = [&](TGUI2Console*, const QString& AStatus) {
        print(QStringLiteral("status ") + AStatus);
    };
    console.Events.OnError = [&](TGUI2Console*, const QString& AError) {
        print(QStringLiteral("error ") + AError);
    };
    // The only handler that ends the wait: it sets done and quits the loop.
    console.Events.OnDone = [&](TGUI2Console*, int AExitCode) {
        print(QStringLiteral("done ") + QString::number(AExitCode));
        done = true;
        loop.quit();
    };
    console.Start();
    // done is checked so that an OnDone already reported during Start does not leave exec waiting
    // forever, since a quit before exec is not remembered.
    if (!done)
        loop.exec();
    return 0;
}

// Matches the word case-insensitively against five names. When nothing matches, AKnown is false
// and the returned qzvakStatus is a placeholder the caller must not use.
TQZVersionControlActionKind actionKind(const QString& AName, bool& AKnown)
{
    static const std::pair<const char*, TQZVersionControlActionKind> kinds[] = {
        {"get", qzvakGet},         {"sync", qzvakSync},     {"checkout", qzvakCheckout},
        {"checkin", qzvakCheckin}, {"status", qzvakStatus},
    };
    for (const auto& [name, kind] : kinds) {
        if (AName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            AKnown = true;
            return kind;
        }
    }
    AKnown = false;
    return qzvakStatus;
}

int RunTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList options = arguments;
    const QString programDir = TakeOption(options, QStringLiteral("--program-dir"));
    const QString code = TakeOption(options, QStringLiteral("--code"));
    const QString exe = TakeOption(options, QStringLiteral("--exe"));
    const QString merge = TakeOption(options, QStringLiteral("--merge"));
    const bool window = options.removeAll(QStringLiteral("--window")) > 0;
    bool known = false;
    const TQZVersionControlActionKind kind =
        options.size() == 2 ? actionKind(options[0], known) : qzvakStatus;
    // --code is required; --program-dir, --exe and --merge may be empty.
    if (code.isEmpty() || !known) {
        err << "tool: --code C [--exe E] [--merge M] [--window] get|sync|checkout|checkin|status PATH\n";
        return 2;
    }

    TQZVersionControlManager manager;
    manager.SetProgramDirectory(programDir);
    // The code counts as installed when the program folder holds its command file.
    if (platform::fs::isFile(manager.DefaultCommandFile(code)))
        manager.AddExternalVersionControl(code, code, QString(), exe, merge, QString(), nullptr);
    // The action runs whether or not the code was registered above.
    QStringList data;
    TQZErrorHandler result;
    // With --window, the form is shown, bracketed by StatusInit and StatusFinish around the
    // action, and handed to ExecuteAction.
    if (window) {
        TFrmVersionControlStatus form;
        form.show();
        form.StatusInit();
        result = manager.ExecuteAction(code, options[1], kind, nullptr, &data, &form);
        form.StatusFinish();
    } else {
        result = manager.ExecuteAction(code, options[1], kind, nullptr, &data, nullptr);
    }
    for (const QString& line : data)
        out << line << '\n';
    // Prints 0 on success, otherwise the error code, then the text when there is any. The exit
    // code stays 0 even when the action failed, so callers read the result line instead.
    out << "result " << (result.IsOk() ? 0 : result.ExceptionCode);
    if (!result.ExceptionText.isEmpty())
        out << ": " << result.ExceptionText;
    out << '\n';
    return 0;
}

int ListTools(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList options = arguments;
    const QString registry = TakeOption(options, QStringLiteral("--registry"));
    const QString test = TakeOption(options, QStringLiteral("--test"));
    if (!options.isEmpty()) {
        err << "tools: [--registry DIR] [--test FOLDER]\n";
        return 2;
    }
    if (!registry.isEmpty())
        platform::registry::setRegistryFolder(registry);
    // Unlike RunTool, this uses the shared manager instance. It installs that instance as the tool
    // manager while the settings are applied and clears it again before returning.
    TQZVersionControlManager& manager = TQZVersionControlManager::Instance();
    SetVersionControlToolManager(&manager);
    TQZUserRegSettings settings;
    platform::registry::TRegistry store(false);
    // Settings must be loaded before ApplyVersionControlSettings registers their tools on the
    // manager.
    settings.LoadFromRegistry(store, RegistryRootKey);
    settings.ApplyVersionControlSettings();
    if (test.isEmpty()) {
        for (const QString& code : manager.Codes())
            out << code << '\t' << manager.DisplayNameFromCode(code) << '\n';
    } else {
        QString code;
        // Prints the code that versions the folder, or "none".
        out << (manager.IsPathVersionized(test, code) ? code : QStringLiteral("none")) << '\n';
    }
    SetVersionControlToolManager(nullptr);
    return 0;
}

// run needs at least -- and a program, tool at least --code C with ACTION and PATH, and tools
// takes up to its two options with values.
const Command kToolCommands[] = {
    {"run", "[--prompt T] [--timeout MS] [--stop-on-prompt] -- PROG ARGS...    run a console program", 2,
     1000, RunConsole},
    {"tool",
     "[--program-dir D] --code C [--exe E] [--merge M] [--window] ACTION PATH    run an action of a tool", 4,
     13, RunTool},
    {"tools", "[--registry DIR] [--test FOLDER]    the tools of the user settings", 0, 4, ListTools},
};

} // namespace

std::span<const Command> ToolCommands()
{
    return kToolCommands;
}
