/*
 * Opens the first equation of the topic "objects" through an edit session and, inside the modal
 * driver, fills the expression with the quadratic formula, builds the galleries and saves the
 * whole form. It then opens the fractions gallery and saves its popup as a second image. If the
 * open dialog is not the equation editor, the callback returns without saving and the result is
 * false.
 */
#include "tools/appshots/EquationDialogShots.h"

#include "editor/dialogs/UEquationEditor.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cstdio>

namespace {

const QString kEquationProject =
    QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/objects.qzxp");

bool SaveEquationGrab(const QImage& AImage, const QDir& AOut, const QString& AName)
{
    const QString path = AOut.filePath(AName + QStringLiteral(".png"));
    // A null image gets the same stderr line as a failed write. Unlike the other savers, nothing
    // is printed on success.
    if (AImage.isNull() || !AImage.save(path)) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool SaveEquationDialogShots(const QDir& AOut)
{
    TObjectEditSession session;
    QString error;
    if (!session.Open(kEquationProject, QStringLiteral("objects"), error) ||
        !session.FindObject(QStringLiteral("equation"), 1)) {
        std::fprintf(stderr, "appshots: equation: %s\n", qPrintable(error));
        return false;
    }
    TModalDialogDriver driver;
    bool saved = false;
    const bool opened = driver.Run(
        [&session] { session.EditFoundObject(); },
        [&](TModalDialogDriver& ADriver) {
            auto* form = dynamic_cast<TfrmEquationEditor*>(ADriver.Dialog());
            if (!form)
                return;
            form->memExpression->setPlainText(QStringLiteral("\\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}"));
            // The galleries are built before the first grab and before OpenGallery below uses the
            // fractions button.
            form->BuildGalleries();
            QApplication::processEvents();
            saved = SaveEquationGrab(form->grab().toImage(), AOut, QStringLiteral("equation"));
            auto* button = form->findChild<QToolButton*>(QStringLiteral("btnGalleryFractions"));
            form->OpenGallery(button);
            QApplication::processEvents();
            // When opening the gallery leaves no popup, the gallery image is skipped and saved
            // reflects only the first image.
            if (form->FActualPopup) {
                saved &= SaveEquationGrab(form->FActualPopup->grab().toImage(), AOut,
                                          QStringLiteral("equation-gallery"));
                form->FActualPopup->close();
            }
            // Rejecting the form ends the modal loop so driver.Run returns.
            form->reject();
        });
    return opened && saved;
}
