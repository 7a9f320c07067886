#include "tests/support/FakeTlsPort.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr int kStartMilliseconds = 10000;

} // namespace

FakeTlsPort::~FakeTlsPort()
{
    stop();
}

bool FakeTlsPort::start()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty() || !m_folder.isValid()) {
        m_failure = QStringLiteral("openssl is not installed");
        return false;
    }
    const QString key = m_folder.filePath(QStringLiteral("key.pem"));
    const QString certificate = m_folder.filePath(QStringLiteral("certificate.pem"));
    QProcess request;
    request.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                            QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                            QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A process that does not finish within 10 seconds, or exits non-zero, counts as a failure,
    // with openssl's error output as the reason.
    if (!request.waitForFinished(kStartMilliseconds) || request.exitCode() != 0) {
        m_failure =
            QStringLiteral("openssl req failed: ") + QString::fromUtf8(request.readAllStandardError());
        return false;
    }
    // Merged channels let the loop find the ACCEPT line whichever stream openssl prints it on.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system choose a free port, which is why the port has to be read back from
    // the output.
    m_server.start(openssl, {QStringLiteral("s_server"), QStringLiteral("-accept"),
                             QStringLiteral("127.0.0.1:0"), QStringLiteral("-cert"), certificate,
                             QStringLiteral("-key"), key, QStringLiteral("-www")});
    static const QRegularExpression accept(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray output;
    // Output accumulates because the ACCEPT line can arrive in pieces. Each wait allows up to 10
    // seconds without new data, and the loop ends when the process exits or stays quiet.
    while (m_server.waitForReadyRead(kStartMilliseconds)) {
        output += m_server.readAll();
        const QRegularExpressionMatch match = accept.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            return true;
        }
    }
    m_failure = QStringLiteral("openssl s_server did not start: ") + QString::fromUtf8(output);
    // A server that started but never reported its port is killed before returning false.
    stop();
    return false;
}

void FakeTlsPort::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.kill();
    // Waiting after kill makes sure the process has ended before the QProcess is started again or
    // destroyed.
    m_server.waitForFinished();
}

QByteArray FakeTlsPort::baseUrl() const
{
    // The port stays 0 until start has read it.
    return "https://127.0.0.1:" + QByteArray::number(m_port);
}
