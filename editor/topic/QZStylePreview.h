#pragma once

class QWidget;
class TQZRichView;

// The read-only preview of the style dialogs, with at least the given numbers of text and
// paragraph styles for the dialog to fill.
TQZRichView* CreateStylePreview(QWidget* AOwner, int ATextStyles, int AParaStyles);
