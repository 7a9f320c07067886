#pragma once

#include "controls/data/QZDataSystemTypes.h"
#include "core/QZScreenCursor.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class TQZDataImageList;
class TQZDataInfoStore;

// The cursors the views show while they drag data infos.
constexpr TCursor crDragCopy = 1;
constexpr TCursor crDragMove = 2;
constexpr TCursor crDragLink = 3;
constexpr TCursor crDragDelete = 4;
// Registers the drag cursors' pictures; views call it before their first drag.
void RegisterDragCursors();

// The next data-info id; ids start at 1.
int NewDataInfoID();

// Sub data stay once read; only a forced release or destruction frees them.
constexpr bool KeepSubData = true;

// Shows a data info in an explorer window; nothing installs one in this program.
using TQZExplorerHook = std::function<void(TQZDataInfo* ADataInfo, void* Sender, int AOpenMode)>;
extern TQZExplorerHook ExplorerHook;
// Raises "No ExplorerForm creatable ..." without a hook.
void ExploreDataInfo(TQZDataInfo* ADataInfo, void* Sender, int AOpenMode);

// The store of the drag in progress; views set and clear it.
extern TQZDataInfoStore* DragStore;

// Saved list-column widths per data-info kind; the list view writes them.
std::array<QList<int>, DataInfoTypeCount>& HeaderWidthTable();

// The images of the data views, for the screen's image size class: 16, 24 or 32 pixels
// (the large ones twice that), made on first use.
TQZDataImageList& DataImages();
TQZDataImageList& DataImagesLarge();
// -1 for an empty name; otherwise the image registered under the name, else 0.
int DataInfoImageIndex(const QString& AName);

// The keys held now (Shift, Ctrl, Alt), as the drag rules read them.
TShiftState KeyboardShiftState();
// Without the mouse buttons and the double-click flag.
void StripMouseShift(TShiftState& Shift);
// Ctrl (with or without Shift) copies, Shift alone moves, no key gives ADefault, anything
// else no drag.
TQZAcceptMode ShiftToAcceptMode(TShiftState Shift, TQZAcceptMode ADefault);

// Orders by the sort values of Column, then by column 0; 0 when either is null or the
// values have no order.
int CompareDataInfoColumn(TQZDataInfo* A, TQZDataInfo* B, int Column);
// By the column and direction SortSubData stamped on A.
int CompareDataInfos(TQZDataInfo* A, TQZDataInfo* B);

// An object's address in bookmarks: 16 upper-case hexadecimal digits.
QString AddressText(const void* AObject);
