#pragma once

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVStyle.h"
#include "richtext/render/RVPictureCache.h"
#include "richtext/view/Editor.h"

#include <memory>

namespace rv {

// What only the root control keeps: the document, its styles, its editing side
// and its layout.
struct Editor::TDocument
{
    TRVStyle OwnStyle;
    TRVStyle* Style = &OwnStyle;
    TCustomRVData Data{nullptr, &OwnStyle};
    TRVEditor Model{Data};
    std::unique_ptr<TRVLayout> Layout;
    TRVPictureCache Pictures;
};

} // namespace rv
