#pragma once

#include "topic/view/QZRichView.h"

#include <memory>

namespace delphi {
class TStream;
}
class QPicture;
class TQZDataAbstractionLayer;

// A read-only topic control bound to one project store: it loads its pictures from the
// project, verifies its links fully (snippets included) and shows link text blue and
// underlined and variables on their shaded background.
class TQZRichPREVIEW : public TQZRichView
{
    Q_OBJECT

public:
    static std::unique_ptr<TQZRichPREVIEW> CreateWithDAL(QWidget* AOwner, TQZDataAbstractionLayer* ADAL);

    TQZDataAbstractionLayer* DAL() const { return FDAL; }

private:
    TQZRichPREVIEW(QWidget* AOwner, TQZDataAbstractionLayer* ADAL);

    TQZDataAbstractionLayer* FDAL;
};

// The page of a topic preview at 96 dots per inch (scaled to the screen): the margin
// around the text and the page size.
constexpr int PreviewMargin = 20;
constexpr int PreviewWidth = 630;
constexpr int PreviewHeight = 815;

// A topic drawn onto a white page with a black frame, clipped to the page inside its
// margin. A topic that cannot be read gives the empty page.
void RenderTopicPreviewPicture(TQZDataAbstractionLayer* ADAL, delphi::TStream& AStream, QPicture& APicture);
