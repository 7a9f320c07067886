#pragma once

#include "vcs/QZSvnWindows.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The questions Subversion asks while it talks to a server: each shows the realm it asks
// for and answers in the prompt record it was given.
class TSvnPromptDialog : public QDialog
{
public:
    QLabel* lblRealm = nullptr;
    QDialogButtonBox* btnsAnswer = nullptr;

protected:
    TSvnPromptDialog(const QString& ACaption, const QString& AIntro, const QString& ARealm, QWidget* AParent);
    // The fields go here, between the realm and the buttons.
    QFormLayout* Fields() const { return FFields; }

private:
    QFormLayout* FFields = nullptr;
};

// User name and password; with UserNameOnly the password row is left out.
class TSvnLoginDialog : public TSvnPromptDialog
{
public:
    explicit TSvnLoginDialog(const TSvnLoginPrompt& APrompt, QWidget* AParent = nullptr);
    void Answer(TSvnLoginPrompt& APrompt) const;

    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;
    QCheckBox* cbSave = nullptr;
};

// A server certificate that failed the checks: the user accepts it once, for good, or not.
class TSvnServerTrustDialog : public TSvnPromptDialog
{
public:
    explicit TSvnServerTrustDialog(const TSvnServerTrustPrompt& APrompt, QWidget* AParent = nullptr);
    // The failures in words, one line each.
    static QStringList FailureTexts(quint32 AFailures);
    // Accepting permanently is the prompt's Save.
    void Answer(TSvnServerTrustPrompt& APrompt) const { APrompt.Save = FPermanent; }

    QLabel* lblFailures = nullptr;
    QPushButton* btnAcceptOnce = nullptr;
    QPushButton* btnAcceptPermanently = nullptr;
    QPushButton* btnReject = nullptr;

private:
    bool FPermanent = false;
};

// The file of a client certificate.
class TSvnClientCertDialog : public TSvnPromptDialog
{
public:
    explicit TSvnClientCertDialog(const TSvnClientCertPrompt& APrompt, QWidget* AParent = nullptr);
    void Answer(TSvnClientCertPrompt& APrompt) const;

    QLineEdit* edCertFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* cbSave = nullptr;

private:
    void BrowseClick();
};

// The passphrase of a client certificate.
class TSvnClientPasswordDialog : public TSvnPromptDialog
{
public:
    explicit TSvnClientPasswordDialog(const TSvnClientPasswordPrompt& APrompt, QWidget* AParent = nullptr);
    void Answer(TSvnClientPasswordPrompt& APrompt) const;

    QLineEdit* edPassword = nullptr;
    QCheckBox* cbSave = nullptr;
};

// Each shows its dialog modally over the main window; true on OK, the record then holds the answer.
bool ExecuteSvnLoginPrompt(TSvnLoginPrompt& APrompt);
bool ExecuteSvnServerTrustPrompt(TSvnServerTrustPrompt& APrompt);
bool ExecuteSvnClientCertPrompt(TSvnClientCertPrompt& APrompt);
bool ExecuteSvnClientPasswordPrompt(TSvnClientPasswordPrompt& APrompt);
