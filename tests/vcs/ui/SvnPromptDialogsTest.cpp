/*
 * Tests that each Subversion prompt function shows its dialog modally and copies the answers back
 * into the prompt record. WhenModalShows fills in and closes the dialog from inside its event
 * loop. Accepting writes fields such as the password and the save flag back, while rejecting
 * returns false and leaves the record unchanged. The server trust dialog also turns failure bits
 * into sentences.
 */
#include "vcs/ui/SvnPromptDialogs.h"
#include "tests/vcs/ui/SvnFormsFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(SvnPromptDialogs, LoginAnswersInTheRecordAndCancelLeavesItAlone)
{
    TSvnLoginPrompt prompt;
    // The realm is shown as given, angle brackets included.
    prompt.Realm = QStringLiteral("<svn://127.0.0.1:3690> Docs");
    prompt.UserName = QStringLiteral("translator");
    WhenModalShows<TSvnLoginDialog>([](TSvnLoginDialog* ADialog) {
        EXPECT_EQ(ADialog->lblRealm->text(), QStringLiteral("<svn://127.0.0.1:3690> Docs"));
        EXPECT_EQ(ADialog->edUserName->text(), QStringLiteral("translator"));
        ADialog->edPassword->setText(QStringLiteral("secret"));
        ADialog->cbSave->setChecked(true);
        ADialog->accept();
    });
    ASSERT_TRUE(ExecuteSvnLoginPrompt(prompt));
    EXPECT_EQ(prompt.Password, QStringLiteral("secret"));
    EXPECT_TRUE(prompt.Save);

    TSvnLoginPrompt nameOnly;
    // With UserNameOnly the dialog has no password field, so edPassword is null.
    nameOnly.UserNameOnly = true;
    WhenModalShows<TSvnLoginDialog>([](TSvnLoginDialog* ADialog) {
        EXPECT_EQ(ADialog->edPassword, nullptr);
        ADialog->edUserName->setText(QStringLiteral("someone"));
        // Rejecting leaves UserName empty even though the field was edited, because answers are
        // copied back only on accept.
        ADialog->reject();
    });
    EXPECT_FALSE(ExecuteSvnLoginPrompt(nameOnly));
    EXPECT_TRUE(nameOnly.UserName.isEmpty());
}

TEST(SvnPromptDialogs, ServerTrustNamesTheFailuresAndSavesOnlyWhenAcceptedPermanently)
{
    // Bits 0x2 and 0x8 give two sentences in bit order; no bits give an empty list.
    EXPECT_EQ(TSvnServerTrustDialog::FailureTexts(0x2 | 0x8),
              (QStringList{QStringLiteral("The certificate has expired."),
                           QStringLiteral("The certificate is not issued by a trusted authority.")}));
    EXPECT_TRUE(TSvnServerTrustDialog::FailureTexts(0).isEmpty());

    struct Case
    {
        QPushButton* TSvnServerTrustDialog::*button;
        bool accepted;
        bool saved;
    };
    // Accept once and accept permanently both return true, but only the permanent choice sets
    // Save; reject returns false.
    const Case cases[] = {
        {&TSvnServerTrustDialog::btnAcceptOnce, true, false},
        {&TSvnServerTrustDialog::btnAcceptPermanently, true, true},
        {&TSvnServerTrustDialog::btnReject, false, false},
    };
    for (const Case& c : cases) {
        TSvnServerTrustPrompt prompt;
        prompt.CertInfo.Hostname = QStringLiteral("svn.example.org");
        // A single failure bit gives a single line in lblFailures.
        prompt.Failures = 0x4;
        WhenModalShows<TSvnServerTrustDialog>([&c](TSvnServerTrustDialog* ADialog) {
            EXPECT_EQ(ADialog->lblFailures->text(),
                      QStringLiteral("The certificate's host name does not match the server's."));
            (ADialog->*c.button)->click();
        });
        EXPECT_EQ(ExecuteSvnServerTrustPrompt(prompt), c.accepted);
        EXPECT_EQ(prompt.Save, c.saved);
    }
}

TEST(SvnPromptDialogs, ClientCertificateFileAndPassword)
{
    TSvnClientCertPrompt cert;
    WhenModalShows<TSvnClientCertDialog>([](TSvnClientCertDialog* ADialog) {
        ADialog->edCertFile->setText(QStringLiteral("/home/me/me.p12"));
        ADialog->accept();
    });
    ASSERT_TRUE(ExecuteSvnClientCertPrompt(cert));
    EXPECT_EQ(cert.CertFileName, QStringLiteral("/home/me/me.p12"));

    TSvnClientPasswordPrompt password;
    WhenModalShows<TSvnClientPasswordDialog>([](TSvnClientPasswordDialog* ADialog) {
        // The client password is masked; it comes back with the save flag on accept.
        EXPECT_EQ(ADialog->edPassword->echoMode(), QLineEdit::Password);
        ADialog->edPassword->setText(QStringLiteral("pass"));
        ADialog->cbSave->setChecked(true);
        ADialog->accept();
    });
    ASSERT_TRUE(ExecuteSvnClientPasswordPrompt(password));
    EXPECT_EQ(password.Password, QStringLiteral("pass"));
    EXPECT_TRUE(password.Save);
}
