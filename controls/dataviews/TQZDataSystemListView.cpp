/*
 * Sets up the list-mode view with a movable, resizable, stretching header, per-pixel scrolling and
 * animation, and runs the focused data info's main verb on a double click.
 */
#include "controls/dataviews/TQZDataSystemListView.h"

#include "controls/GuardedHandler.h"
#include "gfx/ScreenDPI.h"

#include <QHeaderView>
#include <QScrollBar>

TQZDataSystemListView::TQZDataSystemListView(QWidget* AOwner) : TQZCustomDataSystemTreeView(AOwner)
{
    FTreeDisplayMode = tdmListView;
    SetCanGroup(true);
    setHeaderHidden(false);
    header()->setSectionsMovable(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Per-pixel scrolling would otherwise move in very small steps, so one step is set to 18
    // DPI-scaled pixels.
    verticalScrollBar()->setSingleStep(ScaleToScreenDPI(18));
    setAnimated(true);
}

void TQZDataSystemListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, so any focus change it makes is in place before FocusedDataInfo
    // is read.
    TQZCustomDataSystemTreeView::mouseDoubleClickEvent(event);
    TQZDataInfo* dataInfo = FocusedDataInfo();
    if (FAutoExecMainVerb && dataInfo)
        RunGuarded(this, [&] { dataInfo->DoMainVerb(vmListView, this, 0); });
}
