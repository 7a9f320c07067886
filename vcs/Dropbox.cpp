/*
 * Asks the desktop sync client about one file through a named pipe whose name carries the caller's
 * session id. GetStatus builds the request from the file name and the caller's process and thread
 * ids, sends it with a time-out and a reply-size limit, and turns the reply into a TDropboxStatus;
 * any failure on the way gives dsPipeError. IsInDropbox and StatusToStr only interpret that
 * status.
 */
#include "vcs/Dropbox.h"

#include "core/delphi/FloatText.h"
#include "platform/namedpipe/NamedPipe.h"

#include <QtEndian>
#include <unistd.h>

namespace {

constexpr quint32 kDropboxRequestKind = 0x03048302;
constexpr int kDropboxNameBytes = 524;
// Under 6 bytes there is no number between the skipped head and tail.
constexpr int kDropboxShortestReply = 6;

// Writes the value as four bytes, least significant first, whatever the host's byte order.
void DropboxAppendLittleEndian(QByteArray& ATarget, quint32 AValue)
{
    char bytes[4];
    qToLittleEndian(AValue, bytes);
    ATarget.append(bytes, 4);
}

} // namespace

TDropboxStatus TDropbox::GetStatus(const QString& Filename)
{
    // getsid(0) gives the session of the calling process, which picks the pipe to call.
    const pid_t session = ::getsid(0);
    if (session < 0)
        return dsPipeError;
    const QByteArray request = BuildRequest(Filename, quint32(::getpid()), quint32(::gettid()));
    QByteArray reply;
    if (platform::namedpipe::callNamedPipe(PipeName(session), request, reply, TimeoutMs, MaxReplySize) !=
        platform::namedpipe::PipeResult::Ok)
        return dsPipeError;
    return ParseReply(reply);
}

bool TDropbox::IsInDropbox(const QString& Filename)
{
    switch (GetStatus(Filename)) {
    case dsNotRunning:
    case dsUpToDate:
    case dsSyncInProgress:
    case dsSyncProblem:
        return true;
    default:
        return false;
    }
}

QString TDropbox::StatusToStr(TDropboxStatus DropboxStatus)
{
    switch (DropboxStatus) {
    case dsPipeError:
        return QStringLiteral("Pipe Error");
    case dsNotRunning:
        return QStringLiteral("Dropbox not running");
    case dsNotInDropbox:
        return QStringLiteral("Not in Dropbox");
    case dsUpToDate:
        return QStringLiteral("Up to Date");
    case dsSyncInProgress:
        return QStringLiteral("Sync in Progress");
    case dsSyncProblem:
        return QStringLiteral("Sync Problem");
    }
    return QString();
}

QString TDropbox::PipeName(qint64 ASessionId)
{
    return QStringLiteral("\\\\.\\pipe\\DropboxPipe_%1").arg(ASessionId);
}

QByteArray TDropbox::BuildRequest(const QString& AFileName, quint32 AProcessId, quint32 AThreadId)
{
    QByteArray request;
    request.reserve(RequestSize);
    DropboxAppendLittleEndian(request, kDropboxRequestKind);
    DropboxAppendLittleEndian(request, AProcessId);
    DropboxAppendLittleEndian(request, AThreadId);
    DropboxAppendLittleEndian(request, 1);
    // The header is 16 bytes; with the 524-byte name the request is exactly RequestSize, the size
    // reserved above.
    QByteArray name(kDropboxNameBytes, '\0');
    // At most 262 UTF-16 units fit: a 300-unit name keeps its first 262, while a 10-unit name
    // fills 20 bytes and leaves the rest zero.
    const qsizetype copied = std::min<qsizetype>(AFileName.size(), kDropboxNameBytes / 2);
    for (qsizetype index = 0; index < copied; ++index)
        qToLittleEndian(quint16(AFileName.at(index).unicode()), name.data() + 2 * index);
    request.append(name);
    return request;
}

TDropboxStatus TDropbox::ParseReply(const QByteArray& AReply)
{
    if (AReply.size() < kDropboxShortestReply || AReply.size() > MaxReplySize)
        return dsPipeError;
    // Skips the first 4 bytes and the last one, so a 6-byte reply yields one character; a "1"
    // there gives 3.
    const QString text = QString::fromLatin1(AReply.mid(4, AReply.size() - 5));
    // Text that is not a number gives -2 and so 0; the mask wraps negative numbers high, so -5
    // gives 253.
    const int status = (delphi::StrToIntDef(text, -2) + 2) & 0xFF;
    // Numbers the client has no state for are read as no answer.
    if (status > dsSyncProblem)
        return dsPipeError;
    return TDropboxStatus(status);
}
