/*
 * Opens a topic of the object dialogs' fixture in an edit session, finds the object, and has a
 * modal-dialog driver run the edit command. The driver's second callback gets the open dialog; it
 * lets AShape adjust it, grabs and saves it, then rejects it so the modal loop can end. The result
 * is true only when a dialog opened and its image was written.
 */
#include "tools/appshots/EditedObjectShot.h"

#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>

bool SaveEditedObjectShot(const QString& ATopic, const QString& AKind, int ANumber, const QDir& AOut,
                          const QString& AName, const std::function<void(QWidget&)>& AShape)
{
    static const QString project =
        QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/objects.qzxp");
    TObjectEditSession session;
    QString error;
    // Only Open fills error; FindObject takes none, so a missing object prints only what Open left
    // in the string.
    if (!session.Open(project, ATopic, error) || !session.FindObject(AKind, ANumber)) {
        std::fprintf(stderr, "appshots: %s: %s\n", qPrintable(AName), qPrintable(error));
        return false;
    }
    TModalDialogDriver driver;
    bool saved = false;
    const bool opened =
        driver.Run([&session] { session.EditFoundObject(); },
                   [&](TModalDialogDriver& ADriver) {
                       if (AShape)
                           AShape(*ADriver.Dialog());
                       QApplication::processEvents();
                       const QString path = AOut.filePath(AName + QStringLiteral(".png"));
                       saved = ADriver.Grab().save(path);
                       if (!saved)
                           std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
                       // Rejecting ends the modal loop that driver.Run waits on. A dialog that is
                       // not a QDialog is not closed here.
                       if (auto* dialog = qobject_cast<QDialog*>(ADriver.Dialog()))
                           dialog->reject();
                   });
    if (!opened)
        std::fprintf(stderr, "appshots: %s: no dialog opened\n", qPrintable(AName));
    return opened && saved;
}
