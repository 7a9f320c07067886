/*
 * Fills the TFS login prompt with a task line, server and collection details and a user name. It
 * focuses the empty password field and writes tfs-login.png, with the path on stdout or a line on
 * stderr.
 */
#include "tools/appshots/TfsShots.h"

#include "vcs/ui/TFSLoginPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>

bool SaveTfsShots(const QDir& AOut)
{
    TTFSLoginPrompt form;
    form.LbTask->setText(QStringLiteral("Please login to Team Foundation Server."));
    form.AddInfos(QStringLiteral("Server Name=tfs.example.org\nCollection=DefaultCollection"));
    form.EditUserName->setText(QStringLiteral("translator"));
    // EditChange runs after the user name is filled in, so the form's state follows that field
    // before it is shown.
    form.EditChange();
    form.show();
    // The password field gets the focus after show(), so the grab shows it focused.
    form.EditPassword->setFocus();
    QApplication::processEvents();
    const QString path = AOut.filePath(QStringLiteral("tfs-login.png"));
    if (!form.grab().save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
