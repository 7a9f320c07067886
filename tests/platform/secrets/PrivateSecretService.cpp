/*
 * Starts a dbus-daemon session bus and then a gnome-keyring-daemon on it, with HOME and the XDG
 * folders moved into a temporary folder. m_failure keeps the reason of the first step that failed,
 * and nothing after that step starts. environment() is what the keyring and every query inherit,
 * so the bus address must be known before the keyring starts. The destructor kills whichever
 * daemons still run.
 */
#include "PrivateSecretService.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// One limit in milliseconds for every wait: start, first output, writing, each poll and the final
// kill.
constexpr int kStartTimeoutMs = 5000;

void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The wait after kill reaps the process before the QProcess goes away.
    process.kill();
    process.waitForFinished(kStartTimeoutMs);
}

} // namespace

PrivateSecretService::PrivateSecretService()
{
    if (!m_home.isValid())
        m_failure = QStringLiteral("no temporary folder");
    else if (startBus())
        startKeyring();
}

// The keyring ends before the bus it is connected to.
PrivateSecretService::~PrivateSecretService()
{
    endProcess(m_keyring);
    endProcess(m_bus);
}

QProcessEnvironment PrivateSecretService::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

bool PrivateSecretService::startBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                         QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    // With --print-address the daemon writes its address once it listens, so its first readable
    // output is that line.
    if (!m_bus.waitForStarted(kStartTimeoutMs) || !m_bus.waitForReadyRead(kStartTimeoutMs)) {
        m_failure = QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
        return false;
    }
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_busAddress.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    return true;
}

bool PrivateSecretService::startKeyring()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty()) {
        m_failure = QStringLiteral("gnome-keyring-daemon or dbus-send is not installed");
        return false;
    }
    // The runtime folder named by the environment must exist, owner-only, before the daemon
    // starts.
    QDir(m_home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_keyring.setProcessEnvironment(environment());
    m_keyring.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                             QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(kStartTimeoutMs)) {
        m_failure = QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        return false;
    }
    // The password on standard input unlocks a new login keyring without a prompt.
    m_keyring.write("test");
    m_keyring.waitForBytesWritten(kStartTimeoutMs);
    // Closing standard input ends the password.
    m_keyring.closeWriteChannel();
    // Polls every 100 ms, about 50 times, until the Secret Service name has an owner, and stops
    // early if the daemon exits. Each query can itself wait up to 5000 ms.
    for (int waited = 0; waited < kStartTimeoutMs; waited += 100) {
        if (secretServiceAnswers())
            return true;
        if (m_keyring.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    m_failure = QStringLiteral("gnome-keyring-daemon did not take the Secret Service name: ") +
                QString::fromUtf8(m_keyring.readAllStandardError()).trimmed();
    return false;
}

// True only when dbus-send finishes in time and the bus reports an owner for
// org.freedesktop.secrets.
bool PrivateSecretService::secretServiceAnswers() const
{
    QProcess query;
    query.setProcessEnvironment(environment());
    query.start(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                 QStringLiteral("string:org.freedesktop.secrets")});
    return query.waitForFinished(kStartTimeoutMs) && query.readAllStandardOutput().contains("boolean true");
}
