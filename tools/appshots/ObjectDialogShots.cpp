/*
 * Registers the object dialog factory, then draws the margins popup, each entry of a table of
 * object dialogs, and the link, toggle, video, snapshot, Vistrel/snippet and equation shots,
 * and-ing all the results. Each table entry opens a fresh edit session on the topic "objects",
 * finds its object by kind and number, and grabs the dialog its edit command opens. When OpenedBy
 * is set, it instead grabs the dialog that a button of the first dialog opens, through a nested
 * modal driver. A dialog that never opened is reported and counted as saved; a failed write is
 * not.
 */
#include "tools/appshots/ObjectDialogShots.h"
#include "tools/appshots/ToggleDialogShots.h"

#include "controls/TActiveXHost.h"
#include "controls/TQZMediaPlayer.h"
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/UInsertVideoPreview.h"
#include "editor/dialogs/uEditPadding.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/appshots/EquationDialogShots.h"
#include "tools/appshots/LinkDialogShots.h"
#include "tools/appshots/VistrelSnippetShots.h"
#include "tools/objedit/ObjectEditSession.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {

const QString kObjectsProject =
    QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/objects.qzxp");

// One shot: the object whose dialog is drawn and, for a dialog that the first one opens,
// the caption of the button that opens it.
struct TObjectDialogShot
{
    // Base name of the PNG file and the label used in stderr lines.
    const char* Name;
    // Object kind handed to FindObject, such as "picture" or "linklist".
    const char* Kind;
    // Which object of that kind, counted as FindObject counts them.
    int Number;
    // Null to shoot the dialog of the edit command itself; otherwise the caption of the button
    // clicked inside that dialog.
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

// Only a visible QDialog is rejected, so calling this on a dialog that is already closed does
// nothing.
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
            // Lets the dialog finish laying out before it is grabbed.
            QApplication::processEvents();
            if (!AShot.OpenedBy) {
                shown = true;
                saved = SaveGrab(ADriver.Grab(), AOut, name);
                CloseDialog(ADriver);
                return;
            }
            // A second driver waits for the modal dialog that the click opens; the outer dialog
            // stays open under it until the inner callback returns.
            TModalDialogDriver inner;
            shown = inner.Run([&ADriver, &AShot] { ADriver.Click(QString::fromLatin1(AShot.OpenedBy)); },
                              [&](TModalDialogDriver& AInner) {
                                  QApplication::processEvents();
                                  saved = SaveGrab(AInner.Grab(), AOut, name);
                                  CloseDialog(AInner);
                              });
            // The outer dialog is closed after the inner one, so the outer Run can return.
            CloseDialog(ADriver);
        });
    // A missing dialog or inner dialog is treated as this build lacking it. It is reported and
    // returns true, so it does not fail the whole run.
    if (!opened || !shown) {
        std::fprintf(stderr, "appshots: %s skipped, this build has no such dialog\n", AShot.Name);
        return true;
    }
    return saved;
}

// The video dialog of the media topic's clip with its poster, then with the poster panel open.
bool SaveVideoShots(const QDir& AOut)
{
    TObjectEditSession session;
    QString error;
    if (!session.Open(kObjectsProject, QStringLiteral("media"), error) ||
        !session.FindObject(QStringLiteral("video"), 1)) {
        std::fprintf(stderr, "appshots: video: %s\n", qPrintable(error));
        return false;
    }
    TModalDialogDriver driver;
    bool saved = false;
    const bool opened = driver.Run([&session] { session.EditFoundObject(); },
                                   [&](TModalDialogDriver& ADriver) {
                                       QApplication::processEvents();
                                       saved = SaveGrab(ADriver.Grab(), AOut, QStringLiteral("video"));
                                       // BtnPreview opens the poster panel in the same dialog, so
                                       // the second grab is taken from the same driver.
                                       ADriver.Click(QStringLiteral("BtnPreview"));
                                       QApplication::processEvents();
                                       saved &=
                                           SaveGrab(ADriver.Grab(), AOut, QStringLiteral("video-poster"));
                                       CloseDialog(ADriver);
                                   });
    if (!opened) {
        std::fprintf(stderr, "appshots: video skipped, this build has no such dialog\n");
        return true;
    }
    return saved;
}

// The snapshot window playing the colour bars, one second in.
bool SaveSnapshotShot(const QDir& AOut)
{
    // The media player is registered before the preview window builds its control, so the control
    // can be cast to TQZMediaPlayer below.
    TQZMediaPlayer::Register();
    TFrmInsertVideoPreview window(
        QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/video/bars.webm"), 320, 240);
    window.show();
    // Either no player or a control of another type fails the shot.
    auto* player = window.Player() ? qobject_cast<TQZMediaPlayer*>(window.Player()->Control()) : nullptr;
    // Waits up to 20000 ms for the frame position to reach 1000 or for the player to report an
    // error. A timeout fails the shot.
    if (!player ||
        !QTest::qWaitFor(
            [player] { return player->FramePosition() >= 1000 || !player->ErrorString().isEmpty(); },
            20000)) {
        std::fprintf(stderr, "appshots: snapshot: the colour bars did not play\n");
        return false;
    }
    // Pausing holds the current frame for the grab.
    player->Pause();
    QApplication::processEvents();
    const bool saved = SaveGrab(window.grab().toImage(), AOut, QStringLiteral("snapshot"));
    window.reject();
    return saved;
}

bool SaveMarginsShot(const QDir& AOut)
{
    // The padding popup is created for this field, which holds the two values "2 4".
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
    // The factory is registered before any edit command runs, so EditFoundObject has dialogs to
    // build.
    RegisterObjectDialogFactory(std::make_unique<TQZObjectDialogFactory>());
    // For example, {"hotspots", "picture", 3, "Edit Hotspots ..."} opens the third picture's
    // dialog, clicks that caption and saves the dialog it opens as hotspots.png.
    static const TObjectDialogShot shots[] = {
        {"picture", "picture", 3, nullptr},     {"hotspots", "picture", 3, "Edit Hotspots ..."},
        {"anchor", "anchor", 1, nullptr},       {"qr-code", "qr", 1, nullptr},
        {"condition", "condition", 1, nullptr}, {"variable", "variable", 1, nullptr},
        {"comment", "comment", 1, nullptr},     {"link-list", "linklist", 1, nullptr},
        {"html-code", "htmlcode", 1, nullptr},  {"figure-caption", "figure", 1, nullptr},
    };
    // Results are and-ed rather than returned early, so one failure still lets every later shot
    // run.
    bool saved = SaveMarginsShot(AOut);
    for (const TObjectDialogShot& shot : shots)
        saved &= SaveShot(shot, AOut);
    saved &= SaveLinkDialogShots(AOut);
    saved &= SaveToggleDialogShots(AOut);
    saved &= SaveVideoShots(AOut);
    saved &= SaveSnapshotShot(AOut);
    saved &= SaveVistrelSnippetShots(AOut);
    saved &= SaveEquationDialogShots(AOut);
    return saved;
}
