#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A TLS port on 127.0.0.1 whose certificate openssl makes and signs itself when it starts,
// so no trusted authority knows it. It answers HTTP requests with a status page.
class FakeTlsPort
{
public:
    FakeTlsPort() = default;
    ~FakeTlsPort();
    FakeTlsPort(const FakeTlsPort&) = delete;
    FakeTlsPort& operator=(const FakeTlsPort&) = delete;

    // False, with the reason in failure(), when openssl is missing or does not start.
    bool start();
    void stop();
    const QString& failure() const { return m_failure; }
    // "https://127.0.0.1:<port>"
    QByteArray baseUrl() const;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_failure;
};
