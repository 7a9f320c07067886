/*
 * Builds each object edit dialog this library provides. Every Create method takes the shared
 * dialog context and hands the new dialog to the caller through a unique_ptr, so the caller owns
 * it and it is destroyed when the pointer goes. The link dialog is made through its CreateWithDAL
 * function from selected fields of the context. Every other dialog receives the whole context in
 * its constructor. Several dialog classes share a return interface: HTML code, anchor, barcode and
 * definition use IQZSimpleObjectDialog, and video and Vistrel use IQZVideoDialog.
 */
#include "editor/dialogs/QZObjectDialogFactory.h"

#include "editor/dialogs/UEquationEditor.h"
#include "editor/dialogs/UInsertFigureCaption.h"
#include "editor/dialogs/UInsertHTMLCode.h"
#include "editor/dialogs/UInsertLink.h"
#include "editor/dialogs/UInsertLinklist.h"
#include "editor/dialogs/UInsertSnippet.h"
#include "editor/dialogs/UInsertToggle.h"
#include "editor/dialogs/UInsertVideo.h"
#include "editor/dialogs/UInsertVistrel.h"
#include "editor/dialogs/UOpenPicture.h"
#include "editor/dialogs/uInsertAnchor.h"
#include "editor/dialogs/uInsertBarcode.h"
#include "editor/dialogs/uInsertComment.h"
#include "editor/dialogs/uInsertDef.h"
#include "editor/dialogs/uInsertVariable.h"

std::unique_ptr<IQZInsertLinkDialog>
TQZObjectDialogFactory::CreateInsertLink(const TQZObjectDialogContext& AContext)
{
    // Passes no parent widget, and only the DAL, TopicID, Title, HEADER and TEXT fields of the
    // context. The result is returned exactly as CreateWithDAL gives it.
    return TFrmInsertLink::CreateWithDAL(nullptr, AContext.DAL, AContext.TopicID, AContext.Title,
                                         AContext.HEADER, AContext.TEXT);
}

std::unique_ptr<IQZOpenPictureDialog>
TQZObjectDialogFactory::CreateOpenPicture(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmOpenPicture>(AContext);
}

std::unique_ptr<IQZInsertLinklistDialog>
TQZObjectDialogFactory::CreateInsertLinklist(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertLinklist>(AContext);
}

std::unique_ptr<IQZSimpleObjectDialog>
TQZObjectDialogFactory::CreateInsertHTMLCode(const TQZObjectDialogContext& AContext)
{
    // Returned through the shared simple-dialog interface, so callers see only what
    // IQZSimpleObjectDialog offers.
    return std::make_unique<TFrmInsertHTMLCode>(AContext);
}

std::unique_ptr<IQZInsertFigureCaptionDialog>
TQZObjectDialogFactory::CreateInsertFigureCaption(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertFigureCaption>(AContext);
}

std::unique_ptr<IQZSimpleObjectDialog>
TQZObjectDialogFactory::CreateInsertAnchor(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertAnchor>(AContext);
}

std::unique_ptr<IQZSimpleObjectDialog>
TQZObjectDialogFactory::CreateInsertBarcode(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertBarcode>(AContext);
}

std::unique_ptr<IQZSimpleObjectDialog>
TQZObjectDialogFactory::CreateInsertDef(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertDef>(AContext);
}

std::unique_ptr<IQZInsertVariableDialog>
TQZObjectDialogFactory::CreateInsertVariable(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertVariable>(AContext);
}

std::unique_ptr<IQZInsertCommentDialog>
TQZObjectDialogFactory::CreateInsertComment(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertComment>(AContext);
}

std::unique_ptr<IQZInsertToggleDialog>
TQZObjectDialogFactory::CreateInsertToggle(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertToggle>(AContext);
}

std::unique_ptr<IQZVideoDialog>
TQZObjectDialogFactory::CreateInsertVideo(const TQZObjectDialogContext& AContext)
{
    // This and CreateInsertVistrel give different classes behind the same IQZVideoDialog
    // interface.
    return std::make_unique<TFrmInsertVideo>(AContext);
}

std::unique_ptr<IQZVideoDialog>
TQZObjectDialogFactory::CreateInsertVistrel(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertVistrel>(AContext);
}

std::unique_ptr<IQZInsertSnippetDialog>
TQZObjectDialogFactory::CreateInsertSnippet(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertSnippet>(AContext);
}

std::unique_ptr<IQZEquationEditor>
TQZObjectDialogFactory::CreateEquationEditor(const TQZObjectDialogContext& AContext)
{
    // The equation editor is made the same way as the other dialogs, from the whole context.
    return std::make_unique<TfrmEquationEditor>(AContext);
}
