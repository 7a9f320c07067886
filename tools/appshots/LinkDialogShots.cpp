/*
 * Draws the link dialog twice through SaveEditedObjectShot on the topic "links": the first link as
 * it stands, and the sixth with its script editor given kShotScript. Both are widened to 900
 * scaled pixels, and each keeps its own height. The result is true only when both files were
 * written, and the second shot runs even when the first fails.
 */
#include "tools/appshots/LinkDialogShots.h"

#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "gfx/ScreenDPI.h"
#include "tools/appshots/EditedObjectShot.h"

#include <QWidget>

namespace {

// Lines end in CR LF. The script holds a comment, a quoted string and an IF_CHM conditional, so
// the editor colours several kinds of token.
const QString kShotScript = QStringLiteral("<SCRIPT type=\"text/javascript\">\r\n"
                                           "  <!-- shown only in the compiled help -->\r\n"
                                           "  if (IF_CHM) {\r\n"
                                           "    alert('Compiled help, page 1');\r\n"
                                           "  }\r\n"
                                           "</SCRIPT>");

} // namespace

bool SaveLinkDialogShots(const QDir& AOut)
{
    // The dialog's own width leaves the target list narrow beside the preview.
    const auto widen = [](QWidget& ADialog) {
        ADialog.resize(ScaleToScreenDPI(900), ADialog.height());
    };
    bool saved = SaveEditedObjectShot(QStringLiteral("links"), QStringLiteral("link"), 1, AOut,
                                      QStringLiteral("link-topic"), widen);
    saved &= SaveEditedObjectShot(QStringLiteral("links"), QStringLiteral("link"), 6, AOut,
                                  QStringLiteral("link-script"), [&widen](QWidget& ADialog) {
                                      widen(ADialog);
                                      // If the dialog has no child editor named MeScript, the
                                      // link's own script is drawn unchanged.
                                      if (auto* script =
                                              ADialog.findChild<TSyntaxHTMLEdit*>(QStringLiteral("MeScript")))
                                          script->SetText(kShotScript);
                                  });
    return saved;
}
