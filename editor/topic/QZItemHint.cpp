/*
 * Builds the tooltip text for one item of a topic editor's rich text. ItemHintText checks the
 * store and the item number, gives control items an OLE hint with their container's class, and
 * skips untagged text items and items that are not non-text links. For everything else it has
 * THintBuilder compose CR LF separated lines chosen by the object type. Topic links may append a
 * preview block made by PreviewBlockText, which SplitPreviewBlock separates again into the shown
 * text and the title, topic and anchor values. DisplaySizeText phrases how a picture, video or
 * toggle is sized, and any exception while building yields an empty hint.
 */
#include "editor/topic/QZItemHint.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/Format.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVData.h"
#include "shell/QZProjectFileLookup.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVControlItemInfo.h"
#include "topic/QZRVTextUtils.h"
#include "topic/view/QZRichViewLinkControl.h"

#include <cmath>

namespace {

// Hint lines are separated by CR LF, and SplitPreviewBlock splits the block's lines on the same
// pair.
const QString kCRLF = QStringLiteral("\r\n");
// Three form feeds start the preview block. Build and ItemHintText remove every form feed from the
// hint's own text, so this mark can only come from PreviewBlockText.
const QString kBlockMark = QStringLiteral("\f\f\f");
const QString kUnknownOle =
    QStringLiteral("Unknown OLE object (class could not be identified - OLE server not available)");
// Snippet text longer than this many characters is cut to this length and ends in " [...]".
constexpr int kSnippetTextLength = 300;

// Always two decimals, so 50 gives "50.00".
QString TwoDecimals(double AValue)
{
    return delphi::FormatFloat(QStringLiteral("0.00"), AValue);
}

// An empty class name gives the fixed unknown-OLE text instead of a line with an empty class.
QString OleHint(const QString& AClass)
{
    return AClass.isEmpty() ? kUnknownOle : delphi::Format(QStringLiteral("OLE object, class: %s"), {AClass});
}

// Builds the hint of one link item; the store is known to be there.
class THintBuilder
{
public:
    // FLink stays null for text items, so the helpers that need a link object add nothing for
    // them, and ItemText falls back to the item's own text.
    THintBuilder(const TQZItemHintContext& AContext, rv::TCustomRVItemInfo& AItem)
        : FContext(AContext), FItem(AItem), FRef(AItem), FLink(AItem.IsText() ? nullptr : FRef.Link())
    {}

    QString Build();

private:
    // Reads one named value from the item's data through the link reference; for links, "T" is
    // shown as the target.
    QString Value(const char* AName) const { return FRef.DataValue(QLatin1String(AName)); }
    // Object items keep their text in the link object, text items in the item itself.
    QString ItemText() const { return FLink ? FLink->Text : FItem.GetText(); }
    // Shows a file as it is found through the store's search path.
    QString FoundFile(const QString& AFile) const
    {
        return FindFileInSearchPath(*FContext.DAL, AFile, QStringLiteral("%"));
    }
    // The line is added only when the item has a title. Links pass " = " as the separator and
    // pictures pass ": ".
    void AddTitle(const QString& ASeparator)
    {
        if (!FRef.Title().isEmpty())
            FText += kCRLF + QStringLiteral("Title") + ASeparator + FRef.Title();
    }
    // Only object links that are displayed as a picture name their current picture file.
    void AddShownPicture()
    {
        if (FLink && FRef.ObjectDisplay() == odPicture)
            FText += kCRLF + QStringLiteral("Picture = ") + FLink->CurrentPictureFile();
    }
    void AddStyleClass()
    {
        if (FLink && !FLink->ImageStyleClass.isEmpty())
            FText += kCRLF + QStringLiteral("Style Class = ") + FLink->ImageStyleClass;
    }
    void TopicLink(TQZObjectType AType);
    void Picture();
    void Video();
    void Anchor();
    void Snippet();
    void Toggle();

    const TQZItemHintContext& FContext;
    rv::TCustomRVItemInfo& FItem;
    TQZLinkRef FRef;
    TQZLink* FLink;
    // The visible hint, assembled by Build and the per-kind helpers.
    QString FText;
    // The preview block, appended after form feeds have been removed from FText; it is empty
    // unless a topic link asks for a preview.
    QString FBlock;
};

// Types without a branch, and comments or link lists that have no link object, leave the hint
// empty.
QString THintBuilder::Build()
{
    // Only the low seven bits select the kind, so a stored value of otPicture plus 0x80 still
    // takes the picture branch.
    const auto type = TQZObjectType(FRef.ObjectType() & 0x7F);
    switch (type) {
    case otTopicLink:
    case otFigureLink:
        TopicLink(type);
        break;
    case otInternetLink:
        FText = QStringLiteral("Weblink") + kCRLF + QStringLiteral("Target = ") + Value("T");
        AddTitle(QStringLiteral(" = "));
        // The Params line appears only when the "P" value is set.
        if (!Value("P").isEmpty())
            FText += kCRLF + QStringLiteral("Params = ") + Value("P");
        break;
    case otFileLink:
        // The file value is trimmed, then two spaces separate it from the "P" value; the "P" value
        // is appended even when it is empty.
        FText = QStringLiteral("File link") + kCRLF + QStringLiteral("File = ") + Value("T").trimmed() +
                QStringLiteral("  ") + Value("P");
        AddTitle(QStringLiteral(" = "));
        break;
    case otHTMLScript:
    case otWinhelpMacro:
        FText = QStringLiteral("Script or macro link");
        AddShownPicture();
        AddTitle(QStringLiteral(" = "));
        // Scripts and macros end with the item's whole data string, placed after a blank line.
        FText += kCRLF + kCRLF + FRef.DataString();
        break;
    case otPicture:
        Picture();
        break;
    case otVideo:
        Video();
        break;
    case otVariable:
        FText = QStringLiteral("Text variable");
        if (!ItemText().isEmpty())
            FText += delphi::Format(QStringLiteral(" = \"%s\""), {QString(ItemText()).replace(u'|', u'I')});
        break;
    case otAnchor:
        Anchor();
        break;
    case otIfdef:
        // Each comma in the condition text gets a following space, so "A,B" shows as "A, B".
        FText = QStringLiteral("Conditional text") + kCRLF +
                QString(ItemText()).replace(u',', QStringLiteral(", "));
        // A condition that fails the validity check gets a warning line after a blank line.
        if (!FRef.IsValidLink())
            FText += kCRLF + kCRLF + QStringLiteral("INVALID INCLUDE OPTION!");
        break;
    case otHtmlCode:
    case otHtmlCodeInline:
        FText = QStringLiteral("HTML code object");
        break;
    case otComment:
        if (FLink)
            FText = delphi::DateToStr(FLink->DataExt) + QStringLiteral(":") + kCRLF + ItemText();
        break;
    case otEmbeddedTopic:
        Snippet();
        break;
    case otToggle:
        Toggle();
        break;
    case otBarcode:
        // Tabs in the QR code value become line breaks, one code line per line of the hint.
        FText = QStringLiteral("QR Code") + kCRLF + Value("CODE").replace(u'\t', kCRLF);
        break;
    case otOLE:
        // Our stand-in of an OLE object keeps no class of its own.
        FText = OleHint(QString());
        break;
    case otLinklist:
        if (FLink)
            FText = FLink->GetLinklistText();
        break;
    case otFigureLabel:
        FText = QStringLiteral("Figure Caption") + kCRLF + QStringLiteral("ID = ") + FRef.ID();
        break;
    default:
        break;
    }
    // A form feed of the item's own must not start a preview block.
    return FText.remove(u'\f') + FBlock;
}

// An empty target means a link within the same topic. A link that fails the validity check gets a
// dead-link warning. A preview block is added only when previews are on, the link is valid and it
// names no help file.
void THintBuilder::TopicLink(TQZObjectType AType)
{
    const QString target = Value("T");
    const QString anchor = Value("A");
    const QString helpFile = Value("F");
    FText = AType == otTopicLink ? QStringLiteral("Topic link") : QStringLiteral("Figure link");
    FText +=
        kCRLF + QStringLiteral("Target = ") + (target.isEmpty() ? QStringLiteral("(same topic)") : target);
    if (!anchor.isEmpty())
        FText += QStringLiteral(", Anchor ") + anchor;
    if (!helpFile.isEmpty())
        FText += kCRLF + QStringLiteral("Help file = ") + helpFile;
    if (!Value("W").isEmpty())
        FText += kCRLF + QStringLiteral("Window = ") + Value("W");
    AddTitle(QStringLiteral(" = "));
    AddShownPicture();
    const bool valid = FRef.IsValidLink();
    if (!valid)
        FText += kCRLF + kCRLF + QStringLiteral("NO VALID TOPIC MATCH - THIS IS PROBABLY A DEAD LINK !");
    if (FContext.ShowTopicPreview && valid && helpFile.isEmpty())
        FBlock = PreviewBlockText(FContext.Title, target, anchor);
}

// Without a link object the hint stays empty. The pixel size follows the file line only for a
// loaded, non-empty picture, and the display size text comes directly after it.
void THintBuilder::Picture()
{
    if (!FLink)
        return;
    FText = QStringLiteral("Picture: ") + FoundFile(FLink->CurrentPictureFile()) + kCRLF;
    if (const TPicture* picture = FLink->CurrentPicture(); picture && !picture->Empty())
        FText += QStringLiteral("(%1 x %2)").arg(picture->Width()).arg(picture->Height());
    FText += DisplaySizeText(*FLink, TQZDisplaySizeForm::Picture);
    AddStyleClass();
    if (!FRef.ID().isEmpty())
        FText += kCRLF + QStringLiteral("ID: ") + FRef.ID();
    AddTitle(QStringLiteral(": "));
    // Hotspots are counted only when a non-empty list is attached.
    if (FLink->Hotspots && !FLink->Hotspots->empty())
        FText += kCRLF + QString::number(FLink->Hotspots->size()) + QStringLiteral(" hotspots");
}

void THintBuilder::Video()
{
    if (!FLink)
        return;
    const QString movie = Value("MOVIE");
    // A movie file ending in ".vistrel", in any letter case, is labelled as a Vistrel
    // presentation.
    FText = movie.endsWith(QStringLiteral(".vistrel"), Qt::CaseInsensitive)
                ? QStringLiteral("Vistrel Presentation")
                : QStringLiteral("Video");
    FText += kCRLF + movie + kCRLF;
    const QString poster = FLink->PictureFile(QStringLiteral("PREVIEW"));
    const TPicture* posterPicture = FLink->Picture(QStringLiteral("PREVIEW"));
    if (!poster.isEmpty())
        FText += QStringLiteral("Poster image: ") + FoundFile(poster) + kCRLF;
    // When no WIDTH is stored and the poster has a positive width, the poster's pixel size is used
    // instead: empty WIDTH with a 640 x 360 poster shows "(640 x 360, ". Otherwise WIDTH and
    // HEIGHT are shown as stored, even if HEIGHT is empty.
    const bool posterSize = Value("WIDTH").isEmpty() && posterPicture && posterPicture->Width() > 0;
    const QString width = posterSize ? QString::number(posterPicture->Width()) : Value("WIDTH");
    const QString height = posterSize ? QString::number(posterPicture->Height()) : Value("HEIGHT");
    // The opening parenthesis is closed by the Video form of DisplaySizeText.
    FText += QStringLiteral("(") + width + QStringLiteral(" x ") + height + QStringLiteral(", ") +
             DisplaySizeText(*FLink, TQZDisplaySizeForm::Video);
    AddStyleClass();
}

void THintBuilder::Anchor()
{
    const QString anchor = Value("A");
    FText = QStringLiteral("Anchor, ID = ") + anchor;
    // Help context numbers are looked up in the project for the topic shown and this anchor; the
    // line is added only when some exist.
    const QByteArray contexts = FContext.DAL->Project().GetHelpContext(FContext.TopicID, anchor);
    if (!contexts.isEmpty())
        FText += kCRLF + kCRLF + QStringLiteral("HelpContext = ") + QString::fromLatin1(contexts);
    // Only what KeepTextFromLastTab keeps of the item text is listed as keywords, with remaining
    // tabs shown as two spaces.
    const QString keywords = KeepTextFromLastTab(ItemText()).replace(u'\t', QStringLiteral("  "));
    if (!keywords.isEmpty())
        FText += kCRLF + kCRLF + QStringLiteral("Keywords:") + kCRLF + keywords;
}

// Every snippet shows its "T" value as the ID. Only an inline snippet (INLINE set to 1) with a
// rich-view control also shows the start of that control's document text.
void THintBuilder::Snippet()
{
    FText = QStringLiteral("Snippet") + kCRLF +
            delphi::Format(QStringLiteral("%s = %s"), {QStringLiteral("ID"), Value("T")});
    if (Value("INLINE") != QLatin1String("1") || !FLink)
        return;
    auto* control = dynamic_cast<TQZRichViewLinkControl*>(FLink->Control.get());
    if (!control)
        return;
    QString text = control->View().Document().AsText(0, false);
    // Text of 450 characters becomes its first 300 characters plus " [...]"; text of 300
    // characters or fewer is kept whole.
    if (text.size() > kSnippetTextLength)
        text = text.left(kSnippetTextLength) + QStringLiteral(" [...]");
    FText += kCRLF + kCRLF + text;
}

// The TYPE value starts the caption. A toggle ID that fails the validity check is flagged as a
// duplicate. Only picture toggles go further: they list each name=file picture pair with the
// display size, or the HIDDEN_TEXT value when they have no pictures.
void THintBuilder::Toggle()
{
    FText = Value("TYPE") + QStringLiteral(" Toggle");
    if (!FRef.ID().isEmpty()) {
        FText += kCRLF + QStringLiteral("Toggle ID: ") + FRef.ID();
        if (!FRef.IsValidLink())
            FText += QStringLiteral("  ** WARNING: Duplicate object ID! **");
    }
    if (Value("HELP-EXPANDED") == QLatin1String("1"))
        FText += kCRLF + QStringLiteral("Default state: EXPANDED");
    if (FRef.ObjectDisplay() != odPicture)
        return;
    if (FLink && FLink->Pictures && FLink->Pictures->Count() > 0) {
        for (int index = 0; index < FLink->Pictures->Count(); ++index)
            FText += kCRLF + FLink->Pictures->Names(index) + u'=' + FLink->Pictures->Files(index);
        FText += DisplaySizeText(*FLink, TQZDisplaySizeForm::Toggle);
        AddStyleClass();
    } else if (!Value("HIDDEN_TEXT").isEmpty()) {
        FText += kCRLF + QStringLiteral("Inline text:") + kCRLF + Value("HIDDEN_TEXT");
    }
}

} // namespace

// Form feeds and line breaks are removed from each value, so a value can neither end its line
// early nor start another block; a title "A\r\nB" is written as "TITLE=AB".
QString PreviewBlockText(const QString& ATitle, const QString& ATopicID, const QString& AAnchorID)
{
    const auto line = [](const char* AName, const QString& AValue) {
        return QLatin1String(AName) + u'=' + QString(AValue).remove(u'\f').remove(u'\r').remove(u'\n') +
               kCRLF;
    };
    return kBlockMark + line("TITLE", ATitle) + line("TOPICID", ATopicID) + line("ANCHORID", AAnchorID);
}

// Without the mark the whole hint is the text. Each line is split at its first equals sign, so
// values may contain "=". Lines without an equals sign and unknown names are ignored, and a later
// duplicate name overwrites an earlier one.
TQZPreviewBlock SplitPreviewBlock(const QString& AHint)
{
    TQZPreviewBlock block;
    const qsizetype mark = AHint.indexOf(kBlockMark);
    if (mark < 0) {
        block.Text = AHint;
        return block;
    }
    block.Text = AHint.left(mark);
    block.HasBlock = true;
    for (const QString& line : AHint.mid(mark + kBlockMark.size()).split(kCRLF)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.left(equals);
        const QString value = line.mid(equals + 1);
        if (name == QLatin1String("TITLE"))
            block.Title = value;
        else if (name == QLatin1String("TOPICID"))
            block.TopicID = value;
        else if (name == QLatin1String("ANCHORID"))
            block.AnchorID = value;
    }
    return block;
}

QString ItemHintText(const TQZItemHintContext& AContext, rv::TCustomRVData& ARVData, int AItemNo)
{
    // A missing store or an out-of-range item number yields an empty hint before the item is
    // touched.
    if (!AContext.DAL || AItemNo < 0 || AItemNo >= ARVData.ItemCount())
        return QString();
    try {
        rv::TCustomRVItemInfo& item = ARVData.GetItem(AItemNo);
        // Control items get the OLE hint with their container's class, and form feeds are removed
        // as in Build.
        if (auto* control = dynamic_cast<TQZRVControlItemInfo*>(&item))
            return OleHint(control->Container().ObjectClass).remove(u'\f');
        // A text item needs a tag to count as a link, and any other item must be a non-text link
        // object.
        if (item.IsText() ? item.Tag.isEmpty() : !TQZLink::IsNonTextLink(item))
            return QString();
        return THintBuilder(AContext, item).Build();
    } catch (...) {
        // A hint that cannot be built is no hint.
        return QString();
    }
}

// Fixed width is checked first, then fixed height, then flex width, then zoom. A negative fixed
// width is a percentage: -50 gives " displayed at 50.00% of document width". Only the Video form
// closes the parenthesis and always returns text, so zoom 100 gives "100%)". Only the Toggle form
// puts the flex or zoom text on a new line, and the Picture and Toggle forms return empty at zoom
// 100.
QString DisplaySizeText(const TQZLink& ALink, TQZDisplaySizeForm AForm)
{
    const QString shown = QStringLiteral(" displayed at ");
    const QString lineBreak = AForm == TQZDisplaySizeForm::Toggle ? kCRLF : QString();
    const QString close = AForm == TQZDisplaySizeForm::Video ? QStringLiteral(")") : QString();
    const int width = ALink.ImageFixedWidth;
    const int height = ALink.ImageFixedHeight;
    if (width > 0)
        return shown + QString::number(width) + QStringLiteral("px width") + close;
    if (width < 0)
        return shown + TwoDecimals(std::abs(width)) + QStringLiteral("% of document width") + close;
    // Reached only when the fixed width is 0, and only a height of at least 1 counts.
    if (height >= 1)
        return shown + QString::number(height) + QStringLiteral("px height") + close;
    if (AForm == TQZDisplaySizeForm::Video) {
        if (ALink.FlexWidth > 0)
            return TwoDecimals(ALink.FlexWidth) + QStringLiteral("% of document width)");
        // Video zoom is rounded to a whole number, so 75.4 gives "75%)".
        return delphi::FormatFloat(QStringLiteral("0"), ALink.PictureZoom) + QStringLiteral("%)");
    }
    if (ALink.FlexWidth > 0)
        return lineBreak + shown + TwoDecimals(ALink.FlexWidth) + QStringLiteral("% of document width");
    if (ALink.PictureZoom != 100)
        return lineBreak + shown + TwoDecimals(ALink.PictureZoom) + u'%';
    return QString();
}
