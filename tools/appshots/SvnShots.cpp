/*
 * Draws four Subversion windows from fixed data: the client status form, the file update form, the
 * login prompt and the server trust prompt. Each window is shown, grabbed to a PNG named after it,
 * its path printed, and then hidden. SaveSvnShots runs them in order and and-s the results, so a
 * failed write does not stop the rest. The file update form reads its rows' kinds from a fake
 * working copy whose Kinds map is filled as the rows are added.
 */
#include "tools/appshots/SvnShots.h"

#include "gfx/ScreenDPI.h"
#include "tests/support/FakeSvnWorkingCopy.h"
#include "vcs/ui/SvnClientStatusForm.h"
#include "vcs/ui/SvnFileUpdateForm.h"
#include "vcs/ui/SvnPromptDialogs.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>

namespace {

// On a failed write the window is left shown and false is returned; it is hidden only after a
// successful save.
bool SaveShot(QWidget& AWindow, const QDir& AOut, const QString& AName)
{
    AWindow.show();
    QApplication::processEvents();
    const QString path = AOut.filePath(AName + QStringLiteral(".png"));
    if (!AWindow.grab().save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    AWindow.hide();
    return true;
}

bool SaveStatusShot(const QDir& AOut)
{
    TSvnClientStatusForm form;
    const char* const names[] = {"Topics/intro.xml", "Topics/install.xml", "Topics/usage.xml",
                                 "Images/logo.png", "project.qzproj"};
    // All five rows get the same two values, "Updated" and "42", under one base folder.
    for (const char* name : names)
        form.AddFile(QStringLiteral("/home/translator/manual/") + QLatin1String(name),
                     QStringLiteral("Updated"), QStringLiteral("42"));
    form.SetStatus(QStringLiteral("Conflicted"));
    return SaveShot(form, AOut, QStringLiteral("svn-status"));
}

bool SaveFileUpdateShot(const QDir& AOut)
{
    const QString base = QStringLiteral("/home/translator/manual");
    FakeSvnWorkingCopy copy(base);
    TSvnFileUpdateForm form;
    form.SetWorkingCopy(&copy, base);
    const std::pair<const char*, int> rows[] = {
        {"Topics/intro.xml", svnWcStatusModified},
        {"Topics/install.xml", svnWcStatusConflicted},
        {"Topics/new-page.xml", svnWcStatusAdded},
        {"Topics/old-page.xml", svnWcStatusDeleted},
        {"Images/screen.png", 0},
        {"project.qzproj", svnWcStatusModified},
    };
    for (const auto& [name, kind] : rows) {
        // A kind of 0 keeps the path out of Kinds, so Images/screen.png gets whatever the fake
        // copy reports for a path it has no entry for.
        if (kind != 0)
            copy.Kinds[QLatin1String(name)] = kind;
        // Kinds is written before AddFile, so any lookup made while the row is added already sees
        // it.
        form.AddFile(base + QLatin1Char('/') + QLatin1String(name));
    }
    // Button state is evaluated once, after every row exists.
    form.EvalButtonState();
    // Index 1 is the second top-level row, which in insertion order is Topics/install.xml, the
    // conflicted one.
    form.lvStatus->setCurrentItem(form.lvStatus->topLevelItem(1));
    return SaveShot(form, AOut, QStringLiteral("svn-file-update"));
}

bool SaveLoginShot(const QDir& AOut)
{
    TSvnLoginPrompt prompt;
    prompt.Realm = QStringLiteral("<svn://svn.example.org:3690> Manual repository");
    prompt.UserName = QStringLiteral("translator");
    TSvnLoginDialog dialog(prompt);
    return SaveShot(dialog, AOut, QStringLiteral("svn-login"));
}

bool SaveServerTrustShot(const QDir& AOut)
{
    TSvnServerTrustPrompt prompt;
    prompt.Realm = QStringLiteral("https://svn.example.org:443");
    prompt.CertInfo = {QStringLiteral("svn.example.org"),
                       QStringLiteral("7a:5c:01:9e:44:d2:13:8b:fe:90:31:aa:0c:6e:52:17:88:b4:2d:c9"),
                       QStringLiteral("Mon, 01 Jan 2024 00:00:00 GMT"),
                       QStringLiteral("Wed, 01 Jan 2025 00:00:00 GMT"),
                       QStringLiteral("Example Internal CA, Example Org, DE")};
    prompt.Failures = 0x2 | 0x8;
    TSvnServerTrustDialog dialog(prompt);
    return SaveShot(dialog, AOut, QStringLiteral("svn-server-trust"));
}

} // namespace

bool SaveSvnShots(const QDir& AOut)
{
    // The four shots run in this order whatever the earlier ones return.
    bool saved = SaveStatusShot(AOut);
    saved &= SaveFileUpdateShot(AOut);
    saved &= SaveLoginShot(AOut);
    saved &= SaveServerTrustShot(AOut);
    return saved;
}
