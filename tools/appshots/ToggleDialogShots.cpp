#include "tools/appshots/ToggleDialogShots.h"

#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>

namespace {

const QString kToggleShotsProject =
    QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/objects.qzxp");

bool SaveToggleShot(const QString& ATopic, int ANumber, const QDir& AOut, const QString& AName)
{
    TObjectEditSession session;
    QString error;
    if (!session.Open(kToggleShotsProject, ATopic, error) ||
        !session.FindObject(QStringLiteral("toggle"), ANumber)) {
        std::fprintf(stderr, "appshots: %s: %s\n", qPrintable(AName), qPrintable(error));
        return false;
    }
    TModalDialogDriver driver;
    bool saved = false;
    const bool opened =
        driver.Run([&session] { session.EditFoundObject(); },
                   [&](TModalDialogDriver& ADriver) {
                       QApplication::processEvents();
                       const QString path = AOut.filePath(AName + QStringLiteral(".png"));
                       saved = ADriver.Grab().save(path);
                       if (!saved)
                           std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
                       if (auto* dialog = qobject_cast<QDialog*>(ADriver.Dialog()))
                           dialog->reject();
                   });
    if (!opened)
        std::fprintf(stderr, "appshots: %s: no dialog opened\n", qPrintable(AName));
    return opened && saved;
}

} // namespace

bool SaveToggleDialogShots(const QDir& AOut)
{
    bool saved = SaveToggleShot(QStringLiteral("links"), 2, AOut, QStringLiteral("toggle-text"));
    saved &= SaveToggleShot(QStringLiteral("objects"), 2, AOut, QStringLiteral("toggle-screenshot"));
    return saved;
}
