#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A session bus of its own with an unlocked GNOME keyring in a temporary home, for tests
// of the secret store. Both daemons end with the object.
class PrivateSecretService
{
public:
    PrivateSecretService();
    ~PrivateSecretService();

    // Empty when both daemons run; otherwise why they do not.
    QString failure() const { return m_failure; }
    QString busAddress() const { return m_busAddress; }
    // The environment in which programs reach this bus.
    QProcessEnvironment environment() const;

private:
    bool startBus();
    bool startKeyring();
    bool secretServiceAnswers() const;

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_busAddress;
    QString m_failure;
};
