#pragma once

#include "richtext/model/RVItem.h"

#include <QString>

namespace rv {

// The fields of an item that edits change in place: taken before and after an
// edit, so that undo and redo put them back on the very same object.
struct TRVItemEditState
{
    int StyleNo = 0;
    int ParaNo = 0;
    TRVItemOptions ItemOptions;
    QString Tag;
    QString Text;
    int AssociatedTextStyleNo = -1;
    // List markers only.
    int ListNo = -1;
    int Level = 0;
    bool Reset = false;
    int StartFrom = 1;

    static TRVItemEditState Of(const TCustomRVItemInfo& item);
    // The associated text style goes back through the item's own conversion hook,
    // so an object measures itself again.
    void ApplyTo(TCustomRVItemInfo& item) const;

    friend bool operator==(const TRVItemEditState&, const TRVItemEditState&) = default;
};

} // namespace rv
