#include "tools/appshots/ObjectDialogShots.h"
#include "tools/appshots/ToggleDialogShots.h"

#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/uEditPadding.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/appshots/EquationDialogShots.h"
#include "tools/appshots/LinkDialogShots.h"
#include "tools/objedit/ObjectEditSession.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <cstdio>

namespace {

const QString kObjectsProject =
    QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/objects.qzxp");

// One shot: the object whose dialog is drawn and, for a dialog that the first one opens,
// the caption of the button that opens it.
struct TObjectDialogShot
{
    const char* Name;
    const char* Kind;
    int Number;
    const char* OpenedBy;
};

bool SaveGrab(const QImage& AImage, const QDir& AOut, const QString& AName)
{
    const QString path = AOut.filePath(AName + QStringLiteral(".png"));
    if (AImage.isNull() || !AImage.save(path)) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void CloseDialog(TModalDialogDriver& ADriver)
{
    if (auto* dialog = qobject_cast<QDialog*>(ADriver.Dialog()); dialog && dialog->isVisible())
        dialog->reject();
}

bool SaveShot(const TObjectDialogShot& AShot, const QDir& AOut)
{
    const QString name = QString::fromLatin1(AShot.Name);
    TObjectEditSession session;
    QString error;
    if (!session.Open(kObjectsProject, QStringLiteral("objects"), error) ||
        !session.FindObject(QString::fromLatin1(AShot.Kind), AShot.Number)) {
        std::fprintf(stderr, "appshots: %s: %s\n", AShot.Name, qPrintable(error));
        return false;
    }
    TModalDialogDriver driver;
    bool saved = false;
    bool shown = false;
    const bool opened = driver.Run(
        [&session] { session.EditFoundObject(); },
        [&](TModalDialogDriver& ADriver) {
            QApplication::processEvents();
            if (!AShot.OpenedBy) {
                shown = true;
                saved = SaveGrab(ADriver.Grab(), AOut, name);
                CloseDialog(ADriver);
                return;
            }
            TModalDialogDriver inner;
            shown = inner.Run([&ADriver, &AShot] { ADriver.Click(QString::fromLatin1(AShot.OpenedBy)); },
                              [&](TModalDialogDriver& AInner) {
                                  QApplication::processEvents();
                                  saved = SaveGrab(AInner.Grab(), AOut, name);
                                  CloseDialog(AInner);
                              });
            CloseDialog(ADriver);
        });
    if (!opened || !shown) {
        std::fprintf(stderr, "appshots: %s skipped, this build has no such dialog\n", AShot.Name);
        return true;
    }
    return saved;
}

bool SaveMarginsShot(const QDir& AOut)
{
    QLineEdit field;
    field.setText(QStringLiteral("2 4"));
    field.show();
    TFrmEditPadding* popup = TFrmEditPadding::CreateAndShow(&field);
    QApplication::processEvents();
    const bool saved = SaveGrab(popup->grab().toImage(), AOut, QStringLiteral("margins"));
    popup->close();
    return saved;
}

} // namespace

bool SaveObjectDialogShots(const QDir& AOut)
{
    RegisterObjectDialogFactory(std::make_unique<TQZObjectDialogFactory>());
    static const TObjectDialogShot shots[] = {
        {"picture", "picture", 3, nullptr},     {"hotspots", "picture", 3, "Edit Hotspots ..."},
        {"anchor", "anchor", 1, nullptr},       {"qr-code", "qr", 1, nullptr},
        {"condition", "condition", 1, nullptr}, {"variable", "variable", 1, nullptr},
        {"comment", "comment", 1, nullptr},     {"link-list", "linklist", 1, nullptr},
        {"html-code", "htmlcode", 1, nullptr},  {"figure-caption", "figure", 1, nullptr},
    };
    bool saved = SaveMarginsShot(AOut);
    for (const TObjectDialogShot& shot : shots)
        saved &= SaveShot(shot, AOut);
    saved &= SaveLinkDialogShots(AOut);
    saved &= SaveToggleDialogShots(AOut);
    saved &= SaveEquationDialogShots(AOut);
    return saved;
}
