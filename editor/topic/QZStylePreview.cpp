/*
 * Builds the read-only, unscrolled, unfocusable rich view that the font and paragraph dialogs use
 * as their preview.
 */
#include "editor/topic/QZStylePreview.h"

#include "richtext/model/RVStyle.h"
#include "topic/view/QZRichView.h"

TQZRichView* CreateStylePreview(QWidget* AOwner, int ATextStyles, int AParaStyles)
{
    auto* preview = new TQZRichView(AOwner);
    preview->setObjectName(QStringLiteral("RVPreview"));
    preview->SetReadOnly(true);
    preview->SetNoScrollBars(true);
    preview->setFocusPolicy(Qt::NoFocus);
    rv::TRVStyle& style = preview->Style();
    // Styles are only added, never removed, so a view that already has more styles than requested
    // keeps them all.
    while (style.TextStyles().Count() < ATextStyles)
        style.TextStyles().Add();
    while (style.ParaStyles().Count() < AParaStyles)
        style.ParaStyles().Add();
    return preview;
}
