/*
 * Applies the shared link dialog colour rules to the editor, then sets its tab size, margin, auto
 * indent and drag editing.
 */
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"

#include "editor/core/QZSyntaxLinkDialogColoring.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"

void ApplyLinkDialogColoring(TSyntaxHTMLEdit& AEdit)
{
    ApplyLinkDialogColoring(AEdit.SyntaxColoring());
    AEdit.SetTabSize(2);
    AEdit.SetLeftMargin(2);
    AEdit.SetAutoIndent(true);
    AEdit.SetDragDropEditing(false);
}
