/*
 * Shows project topics read-only and renders a topic into a page picture. The constructor ties the
 * control to the store: link pictures load through it, links are checked against it when a store
 * is given, and link items are drawn through DrawPreviewStyleText. RenderTopicPreviewPicture
 * builds such a control off screen, reads the topic, styles it, lays it out and paints it onto a
 * framed white page.
 */
#include "shell/QZRichPreview.h"

#include "gfx/ScreenDPI.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZLinkVerification.h"
#include "shell/QZProjectPictures.h"
#include "shell/QZTopicReading.h"
#include "topic/QZLinkRef.h"

#include <QPainter>
#include <QPicture>

namespace {

// The shade behind a variable's text.
const QColor kVariableBackground(0xE8, 0xE8, 0xE8);

// The jump kinds from topic links to help macros, and toggles shown as text.
bool ShowsAsLinkText(TQZObjectType AKind)
{
    // Depends on the order of TQZObjectType: every kind up to otWinhelpMacro qualifies, plus
    // otToggle.
    return AKind <= otWinhelpMacro || AKind == otToggle;
}

void DrawPreviewStyleText(rv::TRVStyle&, const rv::TCustomRVData& AData, int AStyleNo, int AItemNo,
                          QPainter& APainter, const QRect& ARect, bool ASelected)
{
    if (AStyleNo < 0 || AItemNo < 0 || AItemNo >= AData.ItemCount())
        return;
    // The cast lets the item go to IsLinkItem and TQZLinkRef, which take it as non-const.
    auto& item = const_cast<rv::TCustomRVItemInfo&>(AData.GetItem(AItemNo));
    if (!IsLinkItem(item))
        return;
    const TQZObjectType kind = TQZLinkRef(item).ObjectType();
    if (kind == otVariable) {
        // A selected variable is left to the selection's own background.
        if (!ASelected)
            APainter.fillRect(ARect, kVariableBackground);
        return;
    }
    if (!ShowsAsLinkText(kind))
        return;
    // Starts from the painter's font, so only the underline changes.
    QFont font = APainter.font();
    font.setUnderline(true);
    APainter.setFont(font);
    APainter.setPen(QColor(0, 0, 255));
}

} // namespace

TQZRichPREVIEW::TQZRichPREVIEW(QWidget* AOwner, TQZDataAbstractionLayer* ADAL)
    : TQZRichView(AOwner), FDAL(ADAL)
{
    SetReadOnly(true);
    Document().OnLinkPictureRequest = [ADAL](QObject*, rv::TCustomRVItemInfo* AItem, bool& ALoaded) {
        LoadLinkPictures(ADAL, AItem, ALoaded);
    };
    if (ADAL)
        Document().OnVerifyLink = VerifyLinkHandler(*ADAL, true);
    Style().OnDrawStyleText = DrawPreviewStyleText;
}

std::unique_ptr<TQZRichPREVIEW> TQZRichPREVIEW::CreateWithDAL(QWidget* AOwner, TQZDataAbstractionLayer* ADAL)
{
    // Plain new, since std::make_unique cannot reach the private constructor.
    return std::unique_ptr<TQZRichPREVIEW>(new TQZRichPREVIEW(AOwner, ADAL));
}

void RenderTopicPreviewPicture(TQZDataAbstractionLayer* ADAL, delphi::TStream& AStream, QPicture& APicture)
{
    const int margin = ScaleToScreenDPI(PreviewMargin);
    const int width = ScaleToScreenDPI(PreviewWidth);
    const int height = ScaleToScreenDPI(PreviewHeight);
    std::unique_ptr<TQZRichPREVIEW> preview = TQZRichPREVIEW::CreateWithDAL(nullptr, ADAL);
    preview->setAttribute(Qt::WA_DontShowOnScreen);
    // The control's width is the page less both margins: 630 − 2 × 20 = 590 at 96 DPI; the height
    // of 50 is only a start.
    preview->resize(width - 2 * margin, ScaleToScreenDPI(50));
    preview->SetMargins(QMargins());
    preview->SetNoScrollBars(true);
    preview->SetFixedClientWidth(width - 2 * margin);
    // The result is not checked: a topic that fails to read leaves the control empty, which gives
    // the empty page.
    ReadTopicTitleAndKeywords(AStream, *preview);
    if (ADAL)
        ApplyProjectStyles(*ADAL, preview->Document());
    preview->Document().VerifyLinks();
    preview->Format();

    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, width, height));
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen strokes a rectangle one pixel wider and taller than its size, so the shrunk
    // rectangle's frame ends on the page's last column and row (629 and 814 at 96 DPI).
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)).adjusted(0, 0, -1, -1));
    painter.setClipRect(QRect(QPoint(margin, margin), QPoint(width - 2 * margin, height - 2 * margin)));
    preview->RenderDocument(painter, QPoint(margin, margin));
    painter.end();
    APicture = picture;
}
