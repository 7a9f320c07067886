#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform::shell {

// Starts a program with an argument list (never through a shell); true when it started.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

// Replaces the launcher (tests record calls instead of starting programs); an empty
// function restores the real one.
void setLauncher(Launcher launcher);

// Opens the file manager on the folder that holds path. "\" and letter case are
// resolved as everywhere; false when the path does not exist or nothing could start.
bool showInFileManager(const QString& path);

// Opens an address with the desktop's default handler. Only http, https and mailto
// addresses are opened; any other scheme (files, programs, scripts) starts nothing and
// answers false, as does a launcher failure.
bool openUrl(const QString& address);

// Opens a document with the desktop's default handler. Only an existing regular file
// without any execute bit is opened, so that no program or script starts this way; false
// otherwise, as for a launcher failure.
bool openDocument(const QString& path);

// Starts a program with its arguments, each passed as it stands (no shell reads them).
// False for an empty program name, as for a launcher failure.
bool startProgram(const QString& program, const QStringList& arguments);

} // namespace platform::shell
