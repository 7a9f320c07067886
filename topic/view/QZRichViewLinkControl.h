#pragma once

#include "topic/QZLinkControl.h"
#include "topic/view/QZRichView.h"

#include <memory>

// The control of an embedded topic: a topic rich-text control of its own that the object
// item measures and previews.
class TQZRichViewLinkControl : public IQZLinkControl
{
public:
    explicit TQZRichViewLinkControl(std::unique_ptr<TQZRichView> AView) : FView(std::move(AView)) {}

    TQZRichView& View() const { return *FView; }

    QSize Size() const override { return FView->size(); }
    void PaintTo(QPainter& Painter) override;
    void SetClientWidth(int Width) override;
    int DocumentHeight() override { return FView->DocumentHeight(); }
    void DrawDocument(QPainter& Painter, const QRect& Rect) override;
    void UpdateDPI(int Value) override { FView->UpdateDPI(Value); }

private:
    std::unique_ptr<TQZRichView> FView;
};
