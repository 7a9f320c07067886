#pragma once

#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

// One row per sub data with the list columns of the first; a header click sorts, a group
// index groups the rows, and a double click runs the row's main verb.
class TQZDataSystemListView : public TQZCustomDataSystemTreeView
{
public:
    explicit TQZDataSystemListView(QWidget* AOwner = nullptr);

    bool AutoExecMainVerb() const { return FAutoExecMainVerb; }
    void SetAutoExecMainVerb(bool Value) { FAutoExecMainVerb = Value; }
    // Applies the column widths remembered for the shown data info's kind.
    void LoadColumnSizes() { LoadColumnSizesInto(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool FAutoExecMainVerb = true;
};
