#include "editor/dialogs/QZObjectDialogFactory.h"

#include "editor/dialogs/UInsertFigureCaption.h"
#include "editor/dialogs/UInsertHTMLCode.h"
#include "editor/dialogs/UInsertLinklist.h"
#include "editor/dialogs/UOpenPicture.h"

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
    return std::make_unique<TFrmInsertHTMLCode>(AContext);
}

std::unique_ptr<IQZInsertFigureCaptionDialog>
TQZObjectDialogFactory::CreateInsertFigureCaption(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmInsertFigureCaption>(AContext);
}
