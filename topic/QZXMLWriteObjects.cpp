/*
 * Serializes help-topic objects (links, toggles, images, videos, equations, OLE controls and other
 * embedded items) as XML elements. WriteLinkItem is the entry point for each item. It decides from
 * the item's object type, and from whether a TQZLink object sits behind it, which writer to call.
 * Most writers build a start tag from DATA values and style attributes, then add optional child
 * elements (title, caption, imagemap, hidden-text) before the closing tag. The Put* methods append
 * attributes straight into the output buffer for the open tag. The other methods assemble byte
 * arrays and hand each one to Write.
 */
#include "topic/QZXML.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Rounding.h"
#include "gfx/TPicture.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/QZXMLFormat.h"
#include "topic/QZXMLWriteState.h"

#include <cmath>
#include <cstring>

namespace {

// Builds one attribute with a leading space, encoding Value with EncodeXMLTextUTF8, so adjacent
// attributes can be concatenated directly.
QByteArray Attribute(const char* Name, const QString& Value)
{
    return QByteArray(" ") + Name + "=\"" + EncodeXMLTextUTF8(Value) + '"';
}

// Same shape as Attribute, but the value goes through EncodeRawXMLValue instead.
QByteArray RawAttribute(const char* Name, const QString& Value)
{
    return QByteArray(" ") + Name + "=\"" + EncodeRawXMLValue(Value) + '"';
}

QByteArray Pixels(int Units)
{
    return QByteArray::number(RVUnitsToPixels(Units));
}

// Each tab becomes a CRLF pair, so "a\tb" becomes "a\r\nb". This restores multi-line values that
// the DATA storage keeps on one line.
QString TabsToLines(const QString& Text)
{
    QString result = Text;
    return result.replace(QLatin1Char('\t'), QLatin1String("\r\n"));
}

// The text passes through EscapeCDataEnd first, because a literal ]]> inside the text would
// otherwise end the section early.
QByteArray CData(const QString& Text)
{
    return "<![CDATA[" + EscapeCDataEnd(Text).toUtf8() + "]]>";
}

// The id and class of a link or toggle.
QByteArray CommonLinkAttributes(const TQZLinkRef& Link)
{
    const QString id = Link.ID();
    const QString htmlClass = Link.HtmlClass();
    // An empty id or class adds nothing, so a link with neither yields an empty array.
    return (id.isEmpty() ? QByteArray() : Attribute("id", id)) +
           (htmlClass.isEmpty() ? QByteArray() : Attribute("class", htmlClass));
}

// toInt returns 0 on failure, so both unparsable text and non-positive numbers give false: "12" is
// true, while "abc", "0" and "-3" are false.
bool IsNumberAbove0(const QString& Text)
{
    bool ok = false;
    return Text.toInt(&ok) > 0 && ok;
}

} // namespace

// Writes the attribute in place instead of building a temporary QByteArray.
void TQZXML::PutAttribute(const char* Name, QStringView Value)
{
    // Name, value and quotes in one room: every link writes a few.
    const qsizetype nameSize = qsizetype(std::strlen(Name));
    // The 4 extra bytes are the leading space, the equals sign and the two quotes. The value is
    // sized for its worst-case encoded length per UTF-16 unit.
    char* at = Room(nameSize + 4 + kXMLTextUTF8PerUnit * Value.size());
    *at++ = ' ';
    std::memcpy(at, Name, size_t(nameSize));
    at += nameSize;
    *at++ = '=';
    *at++ = '"';
    at = WriteXMLTextUTF8(at, Value);
    *at++ = '"';
    // Passing the position just past the closing quote marks how much of the worst-case room was
    // actually filled.
    fOutput.Rewind(at);
}

void TQZXML::PutLinkAttributes(const TQZLinkRef& Link, TQZObjectType Type)
{
    // Names as literals and values as views: a DATA line is looked up for every link written.
    QString storage;
    // Every lookup shares the one storage string, so each view is passed on immediately, before
    // the next lookup is made.
    const auto value = [&Link, &storage](const char* Name) {
        return Link.DataValueView(QLatin1String(Name), storage);
    };
    const auto entry = [this, &value](const char* Attr, const char* Name) {
        // Writes the attribute only when the DATA value has content; href, by contrast, is written
        // unconditionally for the four link kinds.
        PutAttributeIfAny(Attr, value(Name));
    };
    // Each link kind returns after writing its own subset of DATA keys. Only script and macro fall
    // through to the shared href below.
    switch (Type) {
    case otTopicLink:
        Put(" type=\"topiclink\"");
        PutAttribute("href", value("T"));
        entry("anchor", "A");
        entry("target", "W");
        entry("domain", "F");
        return;
    case otInternetLink:
        Put(" type=\"weblink\"");
        PutAttribute("href", value("T"));
        entry("target", "W");
        entry("params", "P");
        return;
    case otFileLink:
        Put(" type=\"filelink\"");
        PutAttribute("href", value("T"));
        entry("params", "P");
        return;
    case otFigureLink:
        Put(" type=\"figurelink\"");
        PutAttribute("href", value("T"));
        entry("anchor", "A");
        entry("domain", "F");
        return;
    case otHTMLScript:
        Put(" type=\"javascript\"");
        break;
    default:
        Put(" type=\"macro\"");
    }
    // Scripts and macros have no keyed target, so href is the whole DATA text with line breaks
    // turned into spaces and the ends trimmed. For example, "Foo()\r\nBar()\r\n" becomes "Foo()
    // Bar()".
    PutAttribute("href",
                 QString(Link.DataString()).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed());
}

// Short is the reduced form used by toggles and videos. It treats only a positive FlexWidth as
// flexible and never writes explicit width and height.
QByteArray TQZXML::ImageAttributes(const TQZLink& Link, bool Short) const
{
    QByteArray result;
    if (!Link.ImageStyleClass.isEmpty())
        result += RawAttribute("imagestyleclass", Link.ImageStyleClass);
    if (Link.VAlign == rv::rvvaLeft)
        result += " align=\"left\"";
    else if (Link.VAlign == rv::rvvaRight)
        result += " align=\"right\"";
    // In the full form any non-zero FlexWidth, negative included, counts as flexible; in the short
    // form only positive values do.
    const bool flexible = Short ? Link.FlexWidth > 0 : Link.FlexWidth != 0;
    // A flexible width is passed to XMLScale negated; otherwise the zoom percentage is passed.
    // FlexWidth 50 thus gives XMLScale(-50), while a fixed picture at zoom 150 gives
    // XMLScale(150).
    result += " scale=\"" + XMLScale(flexible ? -Link.FlexWidth : Link.PictureZoom) + '"';
    const TPicture* picture = Link.CurrentPicture();
    // A placeholder shown for a missing file is no loaded picture.
    if (!Short && Link.FlexWidth == 0 && Link.PictureZoom != 100 && picture && !picture->Empty() &&
        !Link.PictureIsIcon) {
        const double zoom = Link.PictureZoom / 100;
        result += " width=\"" + QByteArray::number(delphi::Round(picture->Width() * zoom)) + "\" height=\"" +
                  QByteArray::number(delphi::Round(picture->Height() * zoom)) + '"';
    }
    // Padding is omitted whenever XMLPadding renders it as an empty string.
    const QByteArray padding = XMLPadding(Link.Padding());
    if (!padding.isEmpty())
        result += " padding=\"" + padding + '"';
    return result;
}

// Size is already in pixels; only Spacing is converted here from RichView units.
void TQZXML::WriteOleControl(const QSize& Size, const rv::TRVRectItemInfo& Item, const QString& ClassName,
                             const QByteArray& Bytes)
{
    // Only the three absolute vertical alignments produce a style; any other alignment leaves
    // valign empty.
    QByteArray valign;
    if (Item.VAlign == rv::rvvaAbsTop)
        valign = " style=\"vertical-align:text-top\"";
    else if (Item.VAlign == rv::rvvaAbsBottom)
        valign = " style=\"vertical-align:text-bottom\"";
    else if (Item.VAlign == rv::rvvaAbsMiddle)
        valign = " style=\"vertical-align:middle\"";
    Write("<embedded-olecontrol width=\"" + QByteArray::number(Size.width()) + "px\" height=\"" +
          QByteArray::number(Size.height()) + "px\" spacing=\"" + Pixels(Item.Spacing) + "px\"" + valign +
          " type=\"xsd:base64Binary\" objectclass=\"" + EncodeRawXMLValue(ClassName) + "\">");
    // The bytes are written between the tags as the element body, declared xsd:base64Binary in the
    // start tag.
    WriteObject(Bytes);
    Write("</embedded-olecontrol>");
}

// An empty title writes nothing at all. Callers can therefore pass a DATA value without checking
// it first.
void TQZXML::WriteTitle(const QString& Title, const QByteArray& Attributes)
{
    if (!Title.isEmpty())
        Write("<title" + Attributes + TranslateAttrib(true, false) + '>' + EncodeXMLTextUTF8(Title) +
              "</title>");
}

// Dispatches one rich-text item. Items without a TQZLink are text hyperlinks whose text is their
// own, while object items carry their text on the link.
void TQZXML::WriteLinkItem(TWriteState& State, rv::TCustomRVItemInfo& Item)
{
    TQZLinkRef ref(Item);
    TQZLink* link = ref.Link();
    const int textStyle = ref.TextStyleNo();
    // Without an object item, the item is a text hyperlink.
    const QString& text = link ? link->Text : static_cast<const rv::TRVTextItemInfo&>(Item).Text;
    // Read once: a text link parses its tag for it.
    const TQZObjectType type = ref.ObjectType();
    // A text item can only be a variable, a toggle or some kind of link; any other type is written
    // as a text link.
    if (!link) {
        switch (type) {
        case otVariable:
            // The translate attribute is added to variables only when TopicVersion is at least 2.
            Write("<var" + TextStyleAttributes(*State.RVS, textStyle, State.ParaStyle) +
                  (TopicVersion >= 2 ? TranslateAttrib(false, true) : QByteArray()) + '>' +
                  EncodeXMLTextUTF8(text) + "</var>");
            return;
        case otToggle:
            WriteToggle(State, ref, text, textStyle);
            return;
        default:
            WriteTextLink(State, ref, type, text, textStyle);
            return;
        }
    }
    // Object items of the link types are still written as link elements, taking their text from
    // the TQZLink.
    switch (type) {
    case otTopicLink:
    case otInternetLink:
    case otFileLink:
    case otFigureLink:
    case otHTMLScript:
    case otWinhelpMacro:
        WriteTextLink(State, ref, type, text, textStyle);
        return;
    case otPicture:
        WriteImage(State, *link);
        return;
    case otVideo:
        WriteVideo(State, *link);
        return;
    case otToggle:
        WriteToggle(State, ref, text, textStyle);
        return;
    case otMathObject:
        WriteEquation(State, *link);
        return;
    case otOLE:
        // The object's stand-in keeps no storage of its own: the element holds its place and
        // size, and reads back as no item, as empty content does.
        WriteOleControl(link->Control
                            ? link->Control->Size()
                            : QSize(RVUnitsToPixels(link->Width()), RVUnitsToPixels(link->Height())),
                        *link, QStringLiteral("TOleContainer"), QByteArray());
        return;
    default:
        WriteObjectItem(State, *link);
    }
}

void TQZXML::WriteTextLink(TWriteState& State, TQZLinkRef& Link, TQZObjectType Type, const QString& Text,
                           int TextStyle)
{
    // Empty text skips the element unless it is shown as a button or a picture, since those render
    // without text.
    const TQZObjectDisplay display = Link.ObjectDisplay();
    if (Text.isEmpty() && display != odButton && display != odPicture)
        return;
    // Text in a protected style is marked non-translatable. This only affects the plain text
    // display, because button links always pass true and picture links write no translate
    // attribute.
    const bool translatable = !State.Sheet->IsProtected(TextStyle);
    Put("<link");
    // id and class must come right after the tag name, before displaytype, to keep the attribute
    // order of the other branches.
    PutAttributeIfAny("id", Link.ID());
    PutAttributeIfAny("class", Link.HtmlClass());
    if (display == odButton) {
        Put(" displaytype=\"button\"");
        PutLinkAttributes(Link, Type);
        Put(TranslateAttrib(true, false));
    } else if (display == odPicture) {
        Put(" displaytype=\"image\"");
        PutAttribute("src", Link.Link() ? Link.Link()->PictureFile(QStringLiteral("PIC")) : QString());
        PutLinkAttributes(Link, Type);
    } else {
        // defaultstyle is true only for odText; any other non-button, non-picture display writes
        // false and relies on the text style attributes that follow.
        Put(" displaytype=\"text\" defaultstyle=\"");
        Put(XMLBool(display == odText));
        Put("\"");
        PutLinkAttributes(Link, Type);
        Put(TextStyleAttributes(State, TextStyle));
        Put(TranslateAttrib(translatable, false));
    }
    Put(">");
    PutText(Text);
    WriteTitle(Link.Title());
    Put("</link>");
}

void TQZXML::WriteToggle(TWriteState& State, TQZLinkRef& Link, const QString& Text, int TextStyle)
{
    const auto data = [&Link](const char* Name) {
        return Link.DataValue(QLatin1String(Name));
    };
    const QByteArray common = CommonLinkAttributes(Link);
    const QByteArray flags = " print-expanded=\"" + XMLDataFlag(data("PRINT-EXPANDED")) +
                             "\" help-expanded=\"" + XMLDataFlag(data("HELP-EXPANDED")) + '"';
    // The picture form needs both the picture display and a TQZLink for the image files. A
    // picture-display toggle without a link falls through to the text form below.
    if (Link.ObjectDisplay() == odPicture && Link.Link()) {
        TQZLink& link = *Link.Link();
        Write("<toggle type=\"picture\"" + common + flags +
              Attribute("src-collapsed", link.PictureFile(QStringLiteral("PIC_COLLAPSED"))) +
              Attribute("src-expanded", link.PictureFile(QStringLiteral("PIC_EXPANDED"))) +
              ImageAttributes(link, true) + TextStyleAttributes(*State.RVS, TextStyle, State.ParaStyle) +
              " figurelistinclude=\"" + (data("FIGURELISTINCLUDE") == QLatin1String("1") ? "1" : "0") +
              "\">");
        const QString collapsed = TabsToLines(data("CAPTION_COLLAPSED"));
        const QString expanded = TabsToLines(data("CAPTION_EXPANDED"));
        // Captions differing by state become two state-tagged captions. Equal non-empty captions
        // become one untagged caption, and two empty ones write no caption. For example,
        // "Show"/"Hide" gives two captions and "More"/"More" gives one.
        if (collapsed != expanded) {
            Write("<caption state=\"collapsed\"" + TranslateAttrib(true, false) + '>' + CData(collapsed) +
                  "</caption>");
            Write("<caption state=\"expanded\"" + TranslateAttrib(true, false) + '>' + CData(expanded) +
                  "</caption>");
        } else if (!collapsed.isEmpty()) {
            Write("<caption" + TranslateAttrib(true, false) + '>' + CData(collapsed) + "</caption>");
        }
        const QString titleCollapsed = data("TITLE_COLLAPSED");
        const QString titleExpanded = data("TITLE_EXPANDED");
        // Differing titles are written per state, but WriteTitle drops empty ones. So an empty
        // collapsed title with expanded title "x" writes only the expanded title.
        if (titleCollapsed != titleExpanded) {
            WriteTitle(titleCollapsed, " state=\"collapsed\"");
            WriteTitle(titleExpanded, " state=\"expanded\"");
        } else {
            WriteTitle(titleCollapsed);
        }
        Write("</toggle>");
        return;
    }
    // Only the text toggle requires text; the picture toggle above is written even with empty
    // text.
    if (Text.isEmpty())
        return;
    const bool translatable = !State.Sheet->IsProtected(TextStyle);
    // The DATA TYPE value is lowercased before it becomes the type attribute.
    QByteArray start = "<toggle" + RawAttribute("type", data("TYPE").toLower()) + common + flags +
                       " defaultstyle=\"" + XMLBool(Link.ObjectDisplay() == odText) + '"' +
                       TranslateAttrib(translatable, false);
    // src-expanded is written whenever src-collapsed is, even if ICON_EXPANDED is empty.
    if (!data("ICON_COLLAPSED").isEmpty())
        start += Attribute("src-collapsed", data("ICON_COLLAPSED")) +
                 Attribute("src-expanded", data("ICON_EXPANDED"));
    if (!data("ICON_PRINT").isEmpty())
        start += Attribute("src-print", data("ICON_PRINT"));
    Write(start + TextStyleAttributes(*State.RVS, TextStyle, State.ParaStyle) + '>');
    Write("<caption" + TranslateAttrib(translatable, false) + '>' + CData(Text) + "</caption>");
    WriteTitle(data("TITLE_COLLAPSED"));
    // The hidden-text element is emitted only when HIDDEN_TEXT has content; its styleclass
    // attribute is then always present, even when empty.
    if (!data("HIDDEN_TEXT").isEmpty())
        Write("<hidden-text" + Attribute("styleclass", data("HIDDEN_STYLE")) +
              TranslateAttrib(translatable, false) + '>' + CData(TabsToLines(data("HIDDEN_TEXT"))) +
              "</hidden-text>");
    Write("</toggle>");
}

void TQZXML::WriteImage(TWriteState& State, TQZLink& Link)
{
    QByteArray start = "<image";
    if (!Link.ID().isEmpty())
        start += Attribute("id", Link.ID());
    if (!Link.HtmlClass().isEmpty())
        start += Attribute("class", Link.HtmlClass());
    start += Attribute("src", Link.PictureFile(QStringLiteral("PIC"))) + ImageAttributes(Link, false);
    start += TextStyleAttributes(*State.RVS, Link.TextStyleNo(), State.ParaStyle) + " figurelistinclude=\"" +
             (Link.DataValue(QStringLiteral("FIGURELISTINCLUDE")) == QLatin1String("1") ? "1" : "0") + "\">";
    Write(start);
    WriteTitle(Link.Title());
    if (!Link.Text.trimmed().isEmpty())
        Write("<caption" + TranslateAttrib(true, false) + '>' + CData(Link.Text) + "</caption>");
    if (Link.Hotspots && !Link.Hotspots->empty()) {
        // Hotspot coordinates are stored unscaled. A flexible-width picture keeps factor 1,
        // otherwise coordinates follow the picture zoom.
        const double scale = (Link.FlexWidth > 0 ? 1 : Link.PictureZoom / 100);
        Write("<imagemap>");
        for (const auto& hotspot : *Link.Hotspots) {
            // Converts RichView units to pixels, applies the scale and rounds to the nearest whole
            // pixel.
            const auto coord = [scale](int units) {
                return QByteArray::number(qRound(RVUnitsToPixels(units) * scale));
            };
            // A throwaway link carrying the hotspot's type and DATA text lets PutLinkAttributes
            // read the same keys it reads for a real link.
            TQZLink scratch(nullptr);
            scratch.SetObjectType(TQZObjectType(hotspot->HotspotType));
            scratch.Data.SetText(hotspot->Data.Text());
            TQZLinkRef ref(scratch);
            // coords are left, top, right, bottom, with the right and bottom edges derived from
            // width and height.
            Write(QByteArray("<area shape=\"") + (hotspot->HotspotStyle == hsEllipse ? "elipse" : "rect") +
                  "\" coords=\"" + coord(hotspot->Left) + ',' + coord(hotspot->Top) + ',' +
                  coord(hotspot->Left + hotspot->Width) + ',' + coord(hotspot->Top + hotspot->Height) + '"');
            PutLinkAttributes(ref, ref.ObjectType());
            // A hotspot without a title is a self-closing area element.
            if (hotspot->Title.isEmpty()) {
                Write("/>");
            } else {
                Write(">");
                WriteTitle(hotspot->Title);
                Write("</area>");
            }
        }
        Write("</imagemap>");
    }
    Write("</image>");
}

void TQZXML::WriteVideo(TWriteState& State, TQZLink& Link)
{
    const auto data = [&Link](const char* Name) {
        return Link.DataValue(QLatin1String(Name));
    };
    // A second movie source is appended after a semicolon, so "a.mp4" and "a.webm" give
    // "a.mp4;a.webm".
    QString source = data("MOVIE");
    if (!data("MOVIE2").isEmpty())
        source += QLatin1Char(';') + data("MOVIE2");
    QByteArray start = "<video";
    if (!Link.ID().isEmpty())
        start += Attribute("id", Link.ID());
    if (!Link.HtmlClass().isEmpty())
        start += Attribute("class", Link.HtmlClass());
    start += Attribute("src", source);
    // An unparsable size falls back to 320, so "abc" gives "320px" and "480" gives "480px". An
    // empty WIDTH or HEIGHT omits the attribute entirely.
    const auto size = [](const QString& Value) {
        bool ok = false;
        const int number = Value.toInt(&ok);
        return QByteArray::number(ok ? number : 320) + "px";
    };
    if (!data("WIDTH").isEmpty())
        start += " width=\"" + size(data("WIDTH")) + '"';
    if (!data("HEIGHT").isEmpty())
        start += " height=\"" + size(data("HEIGHT")) + '"';
    start += " autostart=\"" + XMLDataFlag(data("AUTOSTART")) + "\" loop=\"" + XMLDataFlag(data("LOOP")) +
             "\" showcontrols=\"" + XMLDataFlag(data("SHOWCONTROLS")) + "\" playbutton=\"" +
             XMLDataFlag(data("PLAYBUTTON")) + '"';
    // printcolumns and playafter are written only for positive integers, which keeps 0 and junk
    // values out of the output.
    if (IsNumberAbove0(data("PRINTCOLUMNS")))
        start += RawAttribute("printcolumns", data("PRINTCOLUMNS"));
    if (!data("PRINTURL").isEmpty())
        start += RawAttribute("printurl", data("PRINTURL"));
    if (IsNumberAbove0(data("PLAYAFTER")))
        start += RawAttribute("playafter", data("PLAYAFTER"));
    if (!data("LIGHTBOX").isEmpty())
        start += " lightbox=\"" + XMLDataFlag(data("LIGHTBOX")) + '"';
    if (!data("COMPATIBILITY").isEmpty())
        start += RawAttribute("flashversion", data("COMPATIBILITY"));
    start += Attribute("previewimage", Link.PictureFile(QStringLiteral("PREVIEW"))) +
             ImageAttributes(Link, true) +
             TextStyleAttributes(*State.RVS, Link.TextStyleNo(), State.ParaStyle) + '>';
    Write(start);
    WriteTitle(Link.Title());
    if (!Link.Text.trimmed().isEmpty())
        Write("<caption" + TranslateAttrib(true, false) + '>' + CData(Link.Text) + "</caption>");
    const QString dataText = Link.DataString();
    // The embedded HTML is everything after the first HTMLCODE= in the DATA text, to its end. The
    // offset 9 is the length of that key.
    const qsizetype html = dataText.indexOf(QLatin1String("HTMLCODE="));
    if (html >= 0) {
        QString code = dataText.mid(html + 9);
        // Drops the line break that ends the last DATA line so it is not written as part of the
        // code.
        if (code.endsWith(QLatin1String("\r\n")))
            code.chop(2);
        Write("<html-code>" + CData(code) + "</html-code>");
    }
    Write("</video>");
}

void TQZXML::WriteEquation(TWriteState& State, TQZLink& Link)
{
    QByteArray attributes = TextStyleAttributes(*State.RVS, Link.TextStyleNo(), State.ParaStyle);
    const char* valign = Link.VAlign == rv::rvvaAbsTop      ? "vertical-align:text-top"
                         : Link.VAlign == rv::rvvaAbsBottom ? "vertical-align:text-bottom"
                         : Link.VAlign == rv::rvvaAbsMiddle ? "vertical-align:middle"
                                                            : nullptr;
    // The vertical alignment has to live in the style attribute. If TextStyleAttributes already
    // wrote one, it is extended; otherwise a new style is added.
    if (valign) {
        const qsizetype style = attributes.indexOf(" style=\"");
        if (style >= 0) {
            // chop removes the last byte of the whole array, so this relies on the style attribute
            // ending the attributes. For example, ` style="color:red"` becomes `
            // style="color:red;vertical-align:middle"`.
            attributes.chop(1);
            if (!attributes.endsWith(';'))
                attributes += ';';
            attributes += QByteArray(valign) + '"';
        } else {
            attributes += QByteArray(" style=\"") + valign + '"';
        }
    }
    QByteArray equation;
    if (Link.VAlign == rv::rvvaLeft)
        equation += " align=\"left\"";
    else if (Link.VAlign == rv::rvvaRight)
        equation += " align=\"right\"";
    else if (valign)
        // The reader looks for the vertical alignment in the style only beside an align.
        equation += Link.VAlign == rv::rvvaAbsMiddle ? " align=\"middle\""
                    : Link.VAlign == rv::rvvaAbsTop  ? " align=\"top\""
                                                     : " align=\"bottom\"";
    if (!Link.mathFontName().isEmpty())
        equation += RawAttribute("font-family", Link.mathFontName());
    // A font size of "0" counts as unset, as does an empty one.
    if (!Link.mathFontSize().isEmpty() && Link.mathFontSize() != QLatin1String("0"))
        equation += RawAttribute("font-size", Link.mathFontSize());
    bool ok = false;
    const int color = Link.mathTextColor().toInt(&ok);
    // A color is written only when the stored text parses as a number and is not clNone.
    if (ok && color != rv::clNone)
        equation += " color=\"" + XMLColor(color) + '"';
    if (!Link.mathDisplayInline().isEmpty() && Link.mathDisplayInline() != QLatin1String("0"))
        equation += RawAttribute("inline", Link.mathDisplayInline());
    if (Link.BackgroundColor != rv::clNone)
        equation += " background-color=\"" + XMLColor(Link.BackgroundColor) + '"';
    const QByteArray padding = XMLPadding(Link.Padding());
    if (!padding.isEmpty())
        equation += " padding=\"" + padding + '"';
    if (Link.Spacing != 0)
        equation += " spacing=\"" + Pixels(Link.Spacing) + '"';
    if (Link.OuterHSpacing != 0)
        equation += " margin-horizontal=\"" + Pixels(Link.OuterHSpacing) + '"';
    if (Link.OuterVSpacing != 0)
        equation += " margin-vertical=\"" + Pixels(Link.OuterVSpacing) + '"';
    // Border color and width are written together, and only when the width is non-zero.
    if (Link.BorderWidth != 0)
        equation += " border-color=\"" + XMLColor(Link.BorderColor) + "\" border-width=\"" +
                    QByteArray::number(Link.BorderWidth) + '"';
    Write("<equation" + attributes + equation + TranslateAttrib(true, false) + '>');
    WriteTitle(Link.Title());
    // Tabs in the stored expression are turned back into line breaks before being written as
    // CDATA.
    Write(CData(TabsToLines(Link.mathExpression())) + "</equation>");
}

void TQZXML::WriteObjectItem(TWriteState& State, TQZLink& Link)
{
    const auto data = [&Link](const char* Name) {
        return Link.DataValue(QLatin1String(Name));
    };
    // Built once because several element kinds below share the id and text style attributes.
    const QByteArray id = Link.ID().isEmpty() ? QByteArray() : Attribute("id", Link.ID());
    const QByteArray textStyle = TextStyleAttributes(*State.RVS, Link.TextStyleNo(), State.ParaStyle);
    switch (Link.ObjectType()) {
    case otAnchor:
        // The anchor's id comes from DATA key A, not from the link's own ID. Its text, if any, is
        // written as keywords.
        Write("<anchor" + Attribute("id", data("A")) + textStyle + '>');
        WriteTitle(Link.Title());
        if (!Link.Text.trimmed().isEmpty())
            WriteKeywords(Link.Text, false);
        Write("</anchor>");
        return;
    case otIfdef: {
        QByteArray text =
            "<conditional-text" + RawAttribute("type", Link.Data.Count() > 0 ? Link.Data[0] : QString());
        if (Link.Data.Count() > 1 && !Link.Data[1].isEmpty())
            text += Attribute("value", Link.Data[1]);
        Write(text + "/>");
        return;
    }
    case otHtmlCode:
    case otHtmlCodeInline:
        Write("<html-code width=\"" + Pixels(Link.Width()) + "\" height=\"" + Pixels(Link.Height()) + '"' +
              (Link.ObjectType() == otHtmlCodeInline ? " inline=\"true\"" : "") +
              TranslateAttrib(true, false) + '>' +
              CData(Link.Data.Text().chopped(Link.Data.Count() > 0 ? 2 : 0)) + "</html-code>");
        return;
    case otComment:
        Write("<draft-comment" + id + " width=\"" + Pixels(Link.Width()) + "px\" height=\"" +
              Pixels(Link.Height()) + "px\" modified=\"" + XMLDateTime(Link.DataExtD).toUtf8() + '"' +
              textStyle + '>' + CData(Link.Text) + "</draft-comment>");
        return;
    case otEmbeddedTopic: {
        QByteArray text =
            "<snippet" + Attribute("src", data("T")) + " inline=\"" + XMLDataFlag(data("INLINE")) + '"';
        if (!data("PAGERANGE").isEmpty())
            text += Attribute("pagerange", data("PAGERANGE"));
        Write(text + "/>");
        return;
    }
    case otBarcode: {
        bool ok = false;
        // Values that fail to parse fall back to size 4, spacing 6 and color 0.
        const int size = data("SIZE").toInt(&ok);
        bool marginOk = false;
        const int margin = data("MARGIN").toInt(&marginOk);
        bool colorOk = false;
        const int color = data("COLOR").toInt(&colorOk);
        QByteArray align;
        if (Link.VAlign == rv::rvvaLeft)
            align = " align=\"left\"";
        else if (Link.VAlign == rv::rvvaRight)
            align = " align=\"right\"";
        Write("<barcode type=\"QR\"" + align + " width=\"" + QByteArray::number(ok ? size : 4) +
              "\" spacing=\"" + QByteArray::number(marginOk ? margin : 6) + "\" color=\"" +
              XMLColor(colorOk ? color : 0) + '"' + TranslateAttrib(true, false) + '>' +
              CData(TabsToLines(data("CODE"))) + "</barcode>");
        return;
    }
    case otLinklist: {
        // The index in DATA TYPE selects the list kind: 1 is children, 3 recent, 4 date.
        static const char* const kinds[] = {"siblings", "children", "anchors",        "recent",
                                            "date",     "seealso",  "tableoffigures", "tableoftables"};
        bool ok = false;
        const int kind = data("TYPE").toInt(&ok);
        // An unparsable or out-of-range kind writes no element at all.
        if (!ok || kind < 0 || kind > 7)
            return;
        QByteArray text = QByteArray("<linklist type=\"") + kinds[kind] + '"';
        // Only children and recent lists carry a value attribute.
        if (kind == 1 || kind == 3)
            text += RawAttribute("value", data("VALUE"));
        if (kind == 4) {
            // An unparsable bound falls back to the current date rounded down to a whole day.
            const auto day = [](const QString& Value) {
                bool dayOk = false;
                const int number = Value.toInt(&dayOk);
                return XMLDateTime(dayOk ? number : std::floor(delphi::Date())).toUtf8();
            };
            text +=
                " value_from=\"" + day(data("VALUE_FROM")) + "\" value_to=\"" + day(data("VALUE_TO")) + '"';
        }
        if (!data("DATEFORMAT").isEmpty())
            text += RawAttribute("dateformat", data("DATEFORMAT"));
        if (data("EXCLUDESELF") == QLatin1String("1"))
            text += " excludeself=\"true\"";
        if (!data("ADDINFO").isEmpty())
            text += RawAttribute("addinfo", data("ADDINFO"));
        if (data("INLINE") == QLatin1String("1"))
            text += " inline=\"true\"";
        Write(text + textStyle + TranslateAttrib(true, false) + '>' + EncodeXMLTextUTF8(Link.Text) +
              "</linklist>");
        return;
    }
    case otFigureLabel: {
        static const char* const types[] = {"figure", "table", "user"};
        bool ok = false;
        // This lookup uses the lowercase key "type", unlike TYPE for link lists.
        const int type = data("type").toInt(&ok);
        // As with link lists, an unknown figure type writes nothing.
        if (!ok || type < 0 || type > 2)
            return;
        Write("<figurelabel" + id + " type=\"" + types[type] + '"' + textStyle + " figurelistinclude=\"" +
              (data("FIGURELISTINCLUDE") == QLatin1String("1") ? "1" : "0") + '"' +
              TranslateAttrib(true, false) + '>' + EncodeXMLTextUTF8(Link.Text) + "</figurelabel>");
        return;
    }
    case otPrintCommand:
        Write("<printcommand" + RawAttribute("orientation", data("Orientation")) + "/>");
        return;
    // Any other object type produces no output.
    default:
        return;
    }
}
