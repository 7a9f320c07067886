#include "tools/appshots/VistrelSnippetShots.h"

#include "project/store/QZRepositoryStores.h"
#include "tools/appshots/EditedObjectShot.h"

#include <QLineEdit>

namespace {

// Each shot opens a copy of the fixture of its own, and the repository list keeps the first
// location it saw under a name: a fresh list binds the repository of this copy.
bool SaveSnippetShot(int ANumber, const QDir& AOut, const QString& AName)
{
    StopRepositoryServices();
    StartRepositoryServices();
    const bool saved =
        SaveEditedObjectShot(QStringLiteral("media"), QStringLiteral("snippet"), ANumber, AOut, AName);
    StopRepositoryServices();
    return saved;
}

} // namespace

bool SaveVistrelSnippetShots(const QDir& AOut)
{
    bool saved = SaveEditedObjectShot(
        QStringLiteral("media"), QStringLiteral("vistrel"), 1, AOut, QStringLiteral("vistrel"),
        [](QWidget& ADialog) {
            // The package is read when the file field is left.
            auto* file = ADialog.findChild<QLineEdit*>(QStringLiteral("EdVideo"));
            if (!file)
                return;
            file->setText(QStringLiteral(LINGROVE_SOURCE_DIR "/tests/data/editor/dialogs/objects/media/"
                                                             "demo.vistrel"));
            Q_EMIT file->editingFinished();
        });
    saved &= SaveSnippetShot(1, AOut, QStringLiteral("snippet"));
    saved &= SaveSnippetShot(3, AOut, QStringLiteral("snippet-pdf"));
    return saved;
}
