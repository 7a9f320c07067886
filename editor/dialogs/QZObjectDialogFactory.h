/*
 * Declares the concrete factory. It overrides one creator of IQZObjectDialogFactory per dialog
 * kind, and each creator takes the shared dialog context and returns an owning pointer to a new
 * dialog.
 */
#pragma once

#include "editor/topic/IQZObjectDialogFactory.h"

// Makes the object edit dialogs of this library; the kinds it leaves out stay null, so the
// command opens nothing for them.
class TQZObjectDialogFactory : public IQZObjectDialogFactory
{
public:
    std::unique_ptr<IQZInsertLinkDialog> CreateInsertLink(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZOpenPictureDialog> CreateOpenPicture(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZInsertLinklistDialog>
    CreateInsertLinklist(const TQZObjectDialogContext& AContext) override;
    // HTML code, anchor, barcode and definition all return IQZSimpleObjectDialog, so callers drive
    // these four the same way.
    std::unique_ptr<IQZSimpleObjectDialog>
    CreateInsertHTMLCode(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZInsertFigureCaptionDialog>
    CreateInsertFigureCaption(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZSimpleObjectDialog>
    CreateInsertAnchor(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZSimpleObjectDialog>
    CreateInsertBarcode(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZSimpleObjectDialog> CreateInsertDef(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZInsertVariableDialog>
    CreateInsertVariable(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZInsertCommentDialog>
    CreateInsertComment(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZInsertToggleDialog>
    CreateInsertToggle(const TQZObjectDialogContext& AContext) override;
    // Video and Vistrel share IQZVideoDialog; which one is made depends only on the method called.
    std::unique_ptr<IQZVideoDialog> CreateInsertVideo(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZVideoDialog> CreateInsertVistrel(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZInsertSnippetDialog>
    CreateInsertSnippet(const TQZObjectDialogContext& AContext) override;
    std::unique_ptr<IQZEquationEditor> CreateEquationEditor(const TQZObjectDialogContext& AContext) override;
};
