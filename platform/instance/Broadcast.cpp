/*
 * postBroadcast checks that the name's folder is private. It then connects to each socket in it
 * that the effective user owns, writes the same eight-byte message and counts the listeners that
 * took it.
 */
#include "platform/instance/Broadcast.h"

#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::instance {
namespace {

constexpr int kDeliveryTimeoutMs = 1000;

bool isOwnSocket(const QString& path)
{
    struct stat status = {};
    // lstat does not follow links, so a link to a socket elsewhere is not counted.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

bool deliver(const QString& socketPath, const QByteArray& message)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kDeliveryTimeoutMs))
        return false;
    socket.write(message);
    // A false wait still counts as delivered when nothing is left to write.
    const bool delivered = socket.waitForBytesWritten(kDeliveryTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return delivered;
}

} // namespace

QString broadcastFolder(const QString& name)
{
    return runtimeFolderPath(name);
}

int postBroadcast(const QString& name, quint32 wordParameter, qint32 longParameter)
{
    const QString folder = broadcastFolder(name);
    if (!isPrivateFolder(folder))
        return 0;
    // The long parameter keeps its bit pattern, so -1 is sent as 0xFFFFFFFF.
    const QByteArray message = encodeNumber(wordParameter) + encodeNumber(quint32(longParameter));
    int reached = 0;
    // QDir::System is what lists sockets; the entries come in name order.
    for (const QString& entry : QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = folder + u'/' + entry;
        if (isOwnSocket(path) && deliver(path, message))
            ++reached;
    }
    return reached;
}

} // namespace platform::instance
