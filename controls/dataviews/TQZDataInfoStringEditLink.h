#pragma once

#include "controls/trees/TVTEditLink.h"

// The in-place editor of a data-system view: a one-line edit whose caret is one pixel
// wide, two above 200 pixels per inch.
class TQZDataInfoStringEditLink : public TStringEditLink
{
public:
    QWidget* CreateEditor(QWidget* Parent) override;
    std::unique_ptr<TCustomEditLink> Clone() const override;
};
