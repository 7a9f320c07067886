#pragma once

#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVParaProperty.h"

namespace rv {

class TRVEditor;

// Which style properties stay the same over a selection, cells of selected
// tables included, and the first style that has them.
struct TRVSelectionAttributes
{
    TRVFontInfoProperties ConsistentFont;
    int TextStyleNo = -1;
    TRVParaInfoProperties ConsistentPara;
    int ParaNo = -1;
    // List kinds shared by every selected paragraph; both false once a paragraph is no list item.
    bool AllBullets = false;
    bool AllNumbered = false;
};

// For the selection of the top-level editor.
TRVSelectionAttributes GetSelectionAttributes(TRVEditor& editor);

} // namespace rv
