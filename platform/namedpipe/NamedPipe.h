#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Named pipes of the form "\\.\pipe\X" are the UNIX stream sockets "<pipe folder>/X", where
// the pipe folder is $XDG_RUNTIME_DIR unless a caller redirects it. A call is one transaction:
// connect, write the request, end the writing side, read the reply to its end, all under one
// poll deadline.
namespace platform::namedpipe {

enum class PipeResult
{
    Ok,
    // Not a "\\.\pipe\" name, a name with "/", or no pipe folder.
    BadName,
    // Nothing listens under that name.
    NoPipe,
    // The server runs under another user; it is not asked.
    ForeignServer,
    TimedOut,
    // The reply is longer than the caller takes.
    ReplyTooLong,
    IoError
};

// The socket path of a pipe name; empty for a name that is not one.
QString pipeSocketPath(const QString& pipeName);

PipeResult callNamedPipe(const QString& pipeName, const QByteArray& request, QByteArray& reply, int timeoutMs,
                         qsizetype maxReplyBytes);

// Redirects the pipe folder (tests, drivers); an empty folder goes back to $XDG_RUNTIME_DIR.
void setPipeFolder(const QString& folder);
// The user a server must run under; the current user unless a test names another.
void setTrustedServerUid(std::optional<uid_t> uid);

} // namespace platform::namedpipe
