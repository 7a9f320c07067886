/*
 * Starts the view in tree mode with root, tree lines, animation and freeing of children on
 * collapse.
 */
#include "controls/dataviews/TQZDataSystemTreeView.h"

TQZDataSystemTreeView::TQZDataSystemTreeView(QWidget* AOwner) : TQZCustomDataSystemTreeView(AOwner)
{
    FTreeDisplayMode = tdmTreeView;
    FShowRoot = true;
    FShowTreeLines = true;
    FAutoFreeOnCollapse = true;
    setAnimated(true);
    setAutoExpandDelay(700);
}
