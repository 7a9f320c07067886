#pragma once

#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

// The data info as the top node with its sub data below it, with buttons, root and dotted
// tree lines; children are freed when their node closes.
class TQZDataSystemTreeView : public TQZCustomDataSystemTreeView
{
public:
    explicit TQZDataSystemTreeView(QWidget* AOwner = nullptr);
};
