#pragma once

#include <QWidget>
#include <memory>

class TCustomImageList;
class TQZEditTree;

// The tab controls in every style and orientation, the dialogs' page control with tabs on
// the left, and the node-data tree, edit grid and include list.
class TabsDemo : public QWidget
{
public:
    TabsDemo();
    ~TabsDemo() override;

private:
    QWidget* tabStyles();
    QWidget* pageControl();
    QWidget* trees();

    std::unique_ptr<TCustomImageList> m_pageImages;
    TQZEditTree* m_variables = nullptr;
};
