#include "editor/dialogs/QZPictureDialogPeers.h"

// Until the hotspot editor and the padding pop-up are connected, neither opens.
bool EditPictureHotspots(const TQZObjectDialogContext&, const TPicture&, TQZRVHotspotList&, bool, QWidget*)
{
    return false;
}

void EditPicturePadding(TElipsisEdit&) {}
