#pragma once

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVStyle.h"
#include "richtext/render/RVPictureCache.h"
#include "richtext/view/EditorControl.h"

#include <memory>

namespace rv {

// The document side of the control: the document, its styles, its editing side,
// its layout and the decoded pictures.
struct EditorControl::TDocument
{
    TRVStyle OwnStyle;
    TRVStyle* Style = &OwnStyle;
    TCustomRVData Data{nullptr, &OwnStyle};
    TRVEditor Model{Data};
    std::unique_ptr<TRVLayout> Layout;
    TRVPictureCache Pictures;
};

} // namespace rv
