/*
 * Runs the diffing editor modally over a conflict and labels each side with its bare file name.
 * Only an accepted editor saves its left side to the result file.
 */
#include "vcs/ui/SvnConflictEdit.h"

#include "vcs/ui/FrmDiffingEditor.h"

#include <QFileInfo>

bool EditSvnConflict(QWidget* AOwner, const QString& AMyFile, const QString& ATheirFile,
                     const QString& AResultFile)
{
    TFrmDiffingEditor editor(AOwner);
    editor.NameLeftFile(QStringLiteral("My file: %1").arg(QFileInfo(AMyFile).fileName()));
    editor.NameRightFile(QStringLiteral("Their file: %1").arg(QFileInfo(ATheirFile).fileName()));
    editor.CompareFiles(AMyFile, ATheirFile);
    if (editor.exec() != QDialog::Accepted)
        return false;
    return editor.SaveResultTo(AResultFile);
}
