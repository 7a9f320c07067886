/*
 * Gives the base string editor a proxy style that sets the caret width by screen density. The
 * style is parented to the editor so it goes with it. Clone makes a new link and assigns this
 * one's settings to it.
 */
#include "controls/dataviews/TQZDataInfoStringEditLink.h"

#include "gfx/ScreenDPI.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class CaretStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Example: at 240 pixels per inch the caret is 2 pixels, at 96 it is 1.
        if (metric == PM_TextCursorWidth)
            return ScreenPixelsPerInch() > 200 ? 2 : 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QWidget* TQZDataInfoStringEditLink::CreateEditor(QWidget* Parent)
{
    QWidget* editor = TStringEditLink::CreateEditor(Parent);
    auto* style = new CaretStyle();
    style->setParent(editor);
    editor->setStyle(style);
    return editor;
}

std::unique_ptr<TCustomEditLink> TQZDataInfoStringEditLink::Clone() const
{
    auto link = std::make_unique<TQZDataInfoStringEditLink>();
    link->Assign(*this);
    return link;
}
