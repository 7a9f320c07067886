#include "tools/appshots/LinkDialogShots.h"

#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "gfx/ScreenDPI.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <functional>

namespace {

const QString kLinksProject =
    QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/objects.qzxp");

const QString kShotScript = QStringLiteral("<SCRIPT type=\"text/javascript\">\r\n"
                                           "  <!-- shown only in the compiled help -->\r\n"
                                           "  if (IF_CHM) {\r\n"
                                           "    alert('Compiled help, page 1');\r\n"
                                           "  }\r\n"
                                           "</SCRIPT>");

// Draws the dialog of the n-th link of the topic after AShape prepared it.
bool SaveLinkShot(const QString& AName, int ANumber, const std::function<void(QWidget&)>& AShape,
                  const QDir& AOut)
{
    TObjectEditSession session;
    QString error;
    if (!session.Open(kLinksProject, QStringLiteral("links"), error) ||
        !session.FindObject(QStringLiteral("link"), ANumber)) {
        std::fprintf(stderr, "appshots: %s: %s\n", qPrintable(AName), qPrintable(error));
        return false;
    }
    TModalDialogDriver driver;
    bool saved = false;
    const bool opened =
        driver.Run([&session] { session.EditFoundObject(); },
                   [&](TModalDialogDriver& ADriver) {
                       ADriver.Dialog()->resize(ScaleToScreenDPI(900), ADriver.Dialog()->height());
                       if (AShape)
                           AShape(*ADriver.Dialog());
                       QApplication::processEvents();
                       const QString path = AOut.filePath(AName + QStringLiteral(".png"));
                       saved = ADriver.Grab().save(path);
                       if (!saved)
                           std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
                       static_cast<QDialog*>(ADriver.Dialog())->reject();
                   });
    if (!opened)
        std::fprintf(stderr, "appshots: %s: no link dialog opened\n", qPrintable(AName));
    return opened && saved;
}

} // namespace

bool SaveLinkDialogShots(const QDir& AOut)
{
    bool saved = SaveLinkShot(QStringLiteral("link-topic"), 1, {}, AOut);
    saved &= SaveLinkShot(
        QStringLiteral("link-script"), 6,
        [](QWidget& ADialog) {
            if (auto* script = ADialog.findChild<TSyntaxHTMLEdit*>(QStringLiteral("MeScript")))
                script->SetText(kShotScript);
        },
        AOut);
    return saved;
}
