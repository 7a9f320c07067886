/*
 * Tests the Team Foundation Server login prompt that ShowTFSLoginPrompt opens after
 * InstallTFSLoginPrompt registers it. WhenPromptOpens casts the modal dialog and passes it to a
 * handler that reads labels, fills fields and clicks a button. Name=Value realm lines become HTML
 * table rows with escaped values, while a plain realm is appended to the header. Answers come back
 * exactly as typed. With lpoPassword the user name is hidden and left unchanged, and with no
 * dialog registered the call returns false.
 */
#include "vcs/ui/TFSLoginPrompt.h"
#include "tests/support/TModalDialogDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Answers the next prompt: the handler sees it and closes it.
void WhenPromptOpens(std::function<void(TTFSLoginPrompt*)> AHandler)
{
    // A dialog of another type reaches the handler as null, which the first test asserts against.
    WhenModalOpens<QDialog>(
        [AHandler](QDialog* ADialog) { AHandler(dynamic_cast<TTFSLoginPrompt*>(ADialog)); });
}

} // namespace

TEST(TfsLoginPrompt, RealmLinesShowAsRowsAndTheAnswerComesBack)
{
    InstallTFSLoginPrompt();
    QString header;
    QString realm;
    bool okAtFirst = true;
    WhenPromptOpens([&](TTFSLoginPrompt* APrompt) {
        ASSERT_NE(APrompt, nullptr);
        EXPECT_EQ(APrompt->windowTitle(), QStringLiteral("Quorvel Login"));
        header = APrompt->LbTask->text();
        realm = APrompt->lblRealm->text();
        // OK is disabled when the prompt first shows.
        okAtFirst = APrompt->ButtonOK->isEnabled();
        // Spaces around the user name and angle brackets in the password come back untrimmed and
        // unescaped.
        APrompt->EditUserName->setText(QStringLiteral(" anna "));
        APrompt->EditPassword->setText(QStringLiteral("p<w>"));
        APrompt->CheckBoxSave->setChecked(true);
        APrompt->ButtonOK->click();
    });
    QString user;
    QString password;
    bool save = false;
    ASSERT_TRUE(
        ShowTFSLoginPrompt(QStringLiteral("Server Name=srv\nCollection=C<1>"), user, password, save, {}));
    EXPECT_EQ(header, QStringLiteral("Please login to Team Foundation Server."));
    EXPECT_TRUE(realm.contains(QStringLiteral("<td width=")) &&
                realm.contains(QStringLiteral("Server Name:</td><td>srv</td>")) &&
                realm.contains(QStringLiteral("Collection:</td><td>C&lt;1&gt;</td>")))
        << realm.toStdString();
    EXPECT_FALSE(okAtFirst);
    EXPECT_EQ(user, QStringLiteral(" anna "));
    EXPECT_EQ(password, QStringLiteral("p<w>"));
    EXPECT_TRUE(save);

    WhenPromptOpens([&](TTFSLoginPrompt* APrompt) {
        header = APrompt->LbTask->text();
        APrompt->ButtonCancel->click();
    });
    // A realm with no Name=Value line is added to the header after a colon and a line break.
    EXPECT_FALSE(ShowTFSLoginPrompt(QStringLiteral("tfs.example.org"), user, password, save, {}));
    EXPECT_EQ(header, QStringLiteral("Please login to Team Foundation Server:\ntfs.example.org"));
    SetTFSLoginDialog({});
    // After the factory is cleared, the call returns false.
    EXPECT_FALSE(ShowTFSLoginPrompt(QString(), user, password, save, {}));
}

TEST(TfsLoginPrompt, APasswordAloneHidesTheUserName)
{
    InstallTFSLoginPrompt();
    bool userShown = true;
    bool passwordShown = false;
    bool okEnabled = false;
    WhenPromptOpens([&](TTFSLoginPrompt* APrompt) {
        userShown = APrompt->EditUserName->isVisible() || APrompt->LabelUserName->isVisible();
        passwordShown = APrompt->EditPassword->isVisible();
        okEnabled = APrompt->ButtonOK->isEnabled();
        APrompt->EditPassword->setText(QStringLiteral("secret"));
        APrompt->ButtonOK->click();
    });
    QString user = QStringLiteral("kept");
    QString password;
    bool save = false;
    // lpoPassword asks for the password alone: OK is enabled at once, and user keeps its earlier
    // value.
    ASSERT_TRUE(ShowTFSLoginPrompt(QString(), user, password, save, lpoPassword));
    EXPECT_FALSE(userShown);
    EXPECT_TRUE(passwordShown);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(password, QStringLiteral("secret"));
    EXPECT_EQ(user, QStringLiteral("kept"));
    SetTFSLoginDialog({});
}
