/*
 * A read-only preview frame: a header label with the topic title over a TQZRichView that takes no
 * input. AssignProperties copies an editor's display settings at 60 % of its resolution. LoadTopic
 * reads a topic file from the bound store, and LoadTopicDirect copies an open document. Both end
 * in FinishLoad, which applies project styles, verifies links and formats. UpdateHeader fits the
 * header height to the wrapped title after each load and resize. Disabling the frame greys its
 * page and clears it.
 */
#include "editor/topic/uTopicPreview.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZLinkVerification.h"
#include "shell/QZProjectPictures.h"
#include "shell/QZTopicReading.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The header height is only a starting value; UpdateHeader replaces it. The padding is unscaled
// pixels on each side.
constexpr int kHeaderHeight = 40;
constexpr int kHeaderPadding = 4;

} // namespace

TFrmTopicPreview::TFrmTopicPreview(QWidget* AOwner) : QFrame(AOwner)
{
    setObjectName(QStringLiteral("FrmTopicPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlHeader = new QFrame(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setAutoFillBackground(true);
    QPalette headerColours = pnlHeader->palette();
    headerColours.setColor(QPalette::Window, gfx::systemQColor(gfx::COLOR_INACTIVECAPTION));
    headerColours.setColor(QPalette::WindowText, gfx::systemQColor(gfx::COLOR_INACTIVECAPTIONTEXT));
    pnlHeader->setPalette(headerColours);
    pnlHeader->setFixedHeight(ScaleToScreenDPI(kHeaderHeight));
    auto* headerLayout = new QVBoxLayout(pnlHeader);
    headerLayout->setContentsMargins(kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding);
    lbHeader = new QLabel(pnlHeader);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    lbHeader->setWordWrap(true);
    lbHeader->setTextFormat(Qt::PlainText);
    headerLayout->addWidget(lbHeader);
    PREVIEW = new TQZRichView(this);
    PREVIEW->setObjectName(QStringLiteral("PREVIEW"));
    PREVIEW->SetReadOnly(true);
    PREVIEW->SetNoScrollBars(true);
    PREVIEW->SetMargins(QMargins(2, 0, 0, 0));
    // The preview takes no input: no focus, no mouse.
    PREVIEW->setFocusPolicy(Qt::NoFocus);
    PREVIEW->setAttribute(Qt::WA_TransparentForMouseEvents);
    PREVIEW->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No undo history is kept for the preview.
    PREVIEW->Model().SetUndoLimit(0);
    PREVIEW->Document().DefaultStyleName = QStringLiteral("Normal");
    PREVIEW->Style().HoverColor = rv::RGBColor(255, 0, 0);
    // Link checks and pictures of a preview are best effort: a failure leaves the item as it is.
    PREVIEW->Document().OnVerifyLink = [this](QObject* ASender, rv::TCustomRVItemInfo* AItem, bool& AValid) {
        // Without a store, the validity flag is left as the view passed it.
        if (!FDAL)
            return;
        try {
            VerifyLinkHandler(*FDAL, false)(ASender, AItem, AValid);
        } catch (const std::exception&) {
        }
    };
    PREVIEW->Document().OnLinkPictureRequest = [this](QObject*, rv::TCustomRVItemInfo* AItem, bool& ALoaded) {
        if (!FDAL)
            return;
        try {
            LoadLinkPictures(FDAL, AItem, ALoaded);
        } catch (const std::exception&) {
        }
    };
    layout->addWidget(pnlHeader);
    layout->addWidget(PREVIEW, 1);
    ShowEnabledState();
    UpdateHeader();
}

// For example, at 96 pixels per inch the preview uses round(57.6) = 58, and the default tab width
// is half an inch at that resolution.
void TFrmTopicPreview::AssignProperties(TQZRichView& Source)
{
    // The preview shows the topic at 60 %.
    const int pixelsPerInch = int(delphi::Round(Source.DocumentPixelsPerInch() * 3 / 5.0));
    PREVIEW->SetShowSpecialCharacters(false);
    PREVIEW->SetWordDelimiters(Source.WordDelimiters());
    PREVIEW->UpdateDPI(pixelsPerInch);
    PREVIEW->Style().DefTabWidth = HalfInchInRVUnits(pixelsPerInch);
    // The header uses the frame's font one point larger, in bold.
    QFont headerFont = font();
    // The program sizes its fonts in pixels, where pointSize() answers -1.
    SetFontPoints(headerFont, FontPoints(headerFont) + 1);
    headerFont.setBold(true);
    lbHeader->setFont(headerFont);
}

void TFrmTopicPreview::Clear()
{
    PREVIEW->Clear();
    lbHeader->clear();
    UpdateHeader();
}

bool TFrmTopicPreview::LoadTopic(const QString& ATopicID)
{
    // The page is cleared first, so a failed read leaves it empty. FinishLoad runs either way.
    PREVIEW->Clear();
    bool loaded = false;
    if (FDAL) {
        IQZFile* file = nullptr;
        std::unique_ptr<delphi::TStream> stream;
        if (FDAL->FileGet(FDAL->Project().TopicIDToFileName(ATopicID), file) == qzrcOk && file &&
            file->GetDataStream(stream, qzrmVirtualized) == qzrcOk && stream) {
            stream->SetPosition(0);
            loaded = LoadTopicFromStream(*stream);
        }
    }
    FinishLoad();
    return loaded;
}

bool TFrmTopicPreview::LoadTopicFromStream(delphi::TStream& AStream)
{
    QString keywords;
    QString title;
    const bool loaded = ReadTopicTitleAndKeywords(AStream, *PREVIEW, keywords, title);
    // The header takes the title even when reading fails. An empty title falls back to the
    // placeholder in UpdateHeader.
    lbHeader->setText(title);
    UpdateHeader();
    return loaded;
}

bool TFrmTopicPreview::LoadTopicDirect(TQZRichView& ASource, const QString& ATitle)
{
    PREVIEW->Document().LoadFromRichView(ASource.Document());
    lbHeader->setText(ATitle);
    UpdateHeader();
    FinishLoad();
    return true;
}

void TFrmTopicPreview::FinishLoad()
{
    // Project styles need a store. Link verification and formatting always run.
    if (FDAL)
        ApplyProjectStyles(*FDAL, PREVIEW->Document());
    PREVIEW->Document().VerifyLinks();
    PREVIEW->Format();
}

void TFrmTopicPreview::UpdateHeader()
{
    // A hidden header is not resized.
    if (pnlHeader->isHidden())
        return;
    if (lbHeader->text().isEmpty())
        lbHeader->setText(QStringLiteral("Topic Preview:"));
    const QMargins padding = pnlHeader->layout()->contentsMargins();
    // The width is the header minus twice the left padding, and at least 1. The height 10000
    // leaves room for any wrap. For example, a text 16 px high with 4 px padding gives a 24 px
    // header.
    const QRect room(0, 0, std::max(1, pnlHeader->width() - 2 * padding.left()), 10000);
    const int textHeight = lbHeader->fontMetrics()
                               .boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, lbHeader->text())
                               .height();
    pnlHeader->setFixedHeight(textHeight + padding.top() + padding.bottom());
}

bool TFrmTopicPreview::ScrollTo(const QString& AID)
{
    return PREVIEW->ScrollToID(AID);
}

QString TFrmTopicPreview::HeaderText() const
{
    return lbHeader->text();
}

void TFrmTopicPreview::changeEvent(QEvent* AEvent)
{
    QFrame::changeEvent(AEvent);
    // Only enabled-state changes matter. Disabling also empties the preview.
    if (AEvent->type() != QEvent::EnabledChange)
        return;
    ShowEnabledState();
    if (!isEnabled())
        Clear();
}

void TFrmTopicPreview::ShowEnabledState()
{
    QPalette colours = PREVIEW->palette();
    // The page background follows the enabled state.
    colours.setColor(QPalette::Base, gfx::systemQColor(isEnabled() ? gfx::COLOR_WINDOW : gfx::COLOR_BTNFACE));
    PREVIEW->setPalette(colours);
}

void TFrmTopicPreview::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    UpdateHeader();
}
