#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/UOpenPicture.h"

std::unique_ptr<IQZOpenPictureDialog>
TQZObjectDialogFactory::CreateOpenPicture(const TQZObjectDialogContext& AContext)
{
    return std::make_unique<TFrmOpenPicture>(AContext);
}
