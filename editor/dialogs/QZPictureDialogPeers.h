#pragma once

#include "topic/QZRVHotspot.h"

class QWidget;
class TElipsisEdit;
class TPicture;
struct TQZObjectDialogContext;

// The dialogs the picture dialog opens that are built in units of their own; these two
// functions are where they are connected.

// Edits the hotspots of the picture in the hotspot editor, shown modally; on OK the editor's
// hotspots replace AHotspots and the answer is true.
bool EditPictureHotspots(const TQZObjectDialogContext& AContext, const TPicture& APicture,
                         TQZRVHotspotList& AHotspots, bool AReadOnly, QWidget* AParent);

// Opens the padding pop-up attached to the margins field.
void EditPicturePadding(TElipsisEdit& AEdit);
