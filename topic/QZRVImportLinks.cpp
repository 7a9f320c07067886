/*
 * Turns the links, pictures, image maps, form controls, condition markers and variables in the
 * importer's block model into document items. HTMLLinkRule sorts a URL into an object kind and
 * link data lines, and both text runs and pictures use it; AddHotspots applies a similar rule to
 * image-map areas. Objects go through InsertObject, where the OnInsertObject handler can refuse
 * them, before AddItem appends them. InsertAnchors takes from the position-sorted fAnchorList, and
 * StartVariable records its items in FVariableStarts so that EndVariable can cut back to them.
 */
#include "topic/QZRVImporter.h"

#include "core/uQZCommonHtml.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTextVariables.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVHotspot.h"
#include "topic/QZRVUnits.h"

#include <QFileInfo>

namespace {

// The text style name ImageCaptionStyle gives to every picture object, linked or not.
const QString ImageCaption = QStringLiteral("Image Caption");

// True when the lower-cased target is non-empty and occurs anywhere in the text "_top|_blank", so
// "_TOP" and "_blank" both qualify.
bool InTopOrBlank(const QString& target)
{
    const QString lower = target.toLower();
    return !lower.isEmpty() && QStringLiteral("_top|_blank").contains(lower);
}

// Control characters would add DATA lines or packed-tag pairs of their own.
QString WithoutControls(const QString& text)
{
    QString clean;
    // Removes every code point below 0x20 and also 0x7F, so a tab or line break inside a URL
    // disappears as well.
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean += c;
    return clean;
}

} // namespace

void HTMLLinkRule(const QString& URL, const QString& Target, TQZObjectType& Kind, QStringList& Data)
{
    const QString url = WithoutControls(URL);
    const QString lower = url.toLower();
    Data.clear();
    if (lower.contains(QLatin1String("mailto:")) || lower.contains(QLatin1String("://"))) {
        Kind = otInternetLink;
        Data.append(QStringLiteral("T=") + url);
        if (InTopOrBlank(Target))
            Data.append(QStringLiteral("W=") + WithoutControls(Target));
    } else if (lower.startsWith(QLatin1String("javascript:"))) {
        Kind = otHTMLScript;
        Data.append(url);
    } else if (lower.startsWith(QLatin1Char('#'))) {
        Kind = otTopicLink;
        // A bare anchor keeps at most 255 characters after the '#'; "#intro" gives A=intro.
        Data.append(QStringLiteral("A=") + url.mid(1, 255));
    } else if (lower.startsWith(QLatin1String("file:"))) {
        Kind = otFileLink;
        QString path = url.mid(5);
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        Data.append(QStringLiteral("T=") + path);
    } else {
        Kind = otTopicLink;
        // The file is the part before the first '#' and the anchor is everything after it;
        // "help/a.htm#s2" gives T=help/a.htm and A=s2.
        const QString file = url.section(QLatin1Char('#'), 0, 0);
        const QString anchor = url.section(QLatin1Char('#'), 1);
        Data.append(QStringLiteral("T=") + file);
        if (!anchor.isEmpty())
            Data.append(QStringLiteral("A=") + anchor);
        const QString name = file.section(QLatin1Char('/'), -1);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString ext = dot < 0 ? QString() : name.mid(dot).toLower();
        static const QStringList pages = {QStringLiteral(".htm"), QStringLiteral(".txt"),
                                          QStringLiteral(".html"), QStringLiteral(".xhtml"),
                                          QStringLiteral(".xhtm")};
        // It becomes a file link only when the last path part has an extension that is neither a
        // page extension nor a nonzero number. So "doc.pdf" and "ch.0" become file links, while
        // "a.HTM", "page" and "ch.3" stay topic links.
        bool number = false;
        const int value = ext.mid(1).toInt(&number);
        if (!ext.isEmpty() && !pages.contains(ext) && !(number && value != 0))
            Kind = otFileLink;
    }
}

// Online and Print (case ignored) expand to lists of output names, and other entries are kept
// trimmed; everything is upper-cased, so "online, Print,x" gives
// "CHM,HLP,HXS,HTML,EBOOK,PRINT,PDF,X". A blank condition gives an empty string, not one empty
// entry.
QString HTMLConditionBuildList(const QString& Condition)
{
    QStringList outputs;
    for (const QString& entry : Condition.split(QLatin1Char(','))) {
        const QString trimmed = entry.trimmed();
        if (trimmed.compare(QLatin1String("Online"), Qt::CaseInsensitive) == 0)
            outputs << QStringLiteral("CHM") << QStringLiteral("HLP") << QStringLiteral("HXS")
                    << QStringLiteral("HTML") << QStringLiteral("EBOOK");
        else if (trimmed.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0)
            outputs << QStringLiteral("PRINT") << QStringLiteral("PDF");
        else
            outputs << trimmed;
    }
    return Condition.trimmed().isEmpty() ? QString() : outputs.join(QLatin1Char(',')).toUpper();
}

void TQZRVImporter::InsertAnchors(const TQZHTMLElement& Element, int ParaNo, TTarget& Target)
{
    // Nothing is inserted until ConvertSection or ConvertTable has set FCurrentElement.
    if (ImportOptions.Contains(ioIgnoreAnchors) || !FCurrentElement)
        return;
    bool first = true;
    // An element that is itself named gets its anchor first. Any queued in-text anchor with the
    // same name (case ignored) is then removed, so the name is not inserted twice.
    if (FHTML->IsNamed(&Element)) {
        const QString name = Element.Id;
        InsertAnchor(name, ParaNo, first, Target);
        std::erase_if(fAnchorList, [&](const auto& entry) {
            return entry.second.compare(name, Qt::CaseInsensitive) == 0;
        });
    }
    // Then each queued anchor at or before this element's position is inserted. HTMLtoRVF sorted
    // the queue by position, so the loop stops at the first later anchor.
    while (!fAnchorList.empty() && fAnchorList.front().first <= Element.Position) {
        const QString name = fAnchorList.front().second;
        fAnchorList.erase(fAnchorList.begin());
        InsertAnchor(name, ParaNo, first, Target);
    }
}

void TQZRVImporter::InsertAnchor(const QString& Name, int ParaNo, bool& First, TTarget& Target)
{
    auto anchor = std::make_unique<TQZLink>(&Target.Data, 0, QString());
    anchor->SetObjectType(otAnchor);
    anchor->SetObjectDisplay(odCustomDraw);
    anchor->SetDataValue(QStringLiteral("A"), Name);
    anchor->ParaNo = ParaNo;
    // First is shared across one InsertAnchors call, so only its first anchor forces a new
    // paragraph. AddItem clears FNewPara, so the anchors after it follow on the same line.
    if (First)
        FNewPara = true;
    First = false;
    Trace(QStringLiteral("--> Insert Anchor:") + Name);
    // The anchor is added whatever the handler answers.
    InsertObject(anchor.get(), Target, Name, QString(), QString());
    AddItem(std::move(anchor), Target);
}

int TQZRVImporter::ImageCaptionStyle(TTarget& Target)
{
    // Only the name, the non-standard flag and the Unicode option are set before
    // FindOrAddTextStyle looks the style up.
    rv::TFontInfo style;
    style.StyleName = ImageCaption;
    style.Standard = false;
    style.Unicode = ImportOptions.Contains(ioUnicode);
    return FindOrAddTextStyle(Target.Style, style);
}

int TQZRVImporter::MarkerTextStyle(const TQZHTMLElement& Section, int Pos, TTarget& Target)
{
    // Markers take the font at Pos and the paragraph's style name, and they are not treated as
    // links, so they also update the colour that later links reuse.
    const int paraNo = ParaStyle(Section, Target);
    return TextStyle(Section.FontAt(Pos), ImportOptions.Contains(ioUnicode),
                     Target.Style.ParaStyles()[paraNo].StyleName, false, Target);
}

QString TQZRVImporter::PictureFileName(const QString& Source) const
{
    // With ioFullImageNames, a relative name is prefixed with the base folder and every slash or
    // backslash becomes '_': "img/a.png" under "C:/site" gives "C:_site_img_a.png". Without that
    // option only the last path part is kept. Both ways drop anything from '?' on.
    QString name = URLDecode(Source);
    if (ImportOptions.Contains(ioFullImageNames)) {
        if (!FHTML->BaseFolder().isEmpty() && !name.contains(QLatin1Char(':')) &&
            !name.startsWith(QLatin1Char('/')))
            name = FHTML->BaseFolder() + QLatin1Char('/') + name;
        name.replace(QLatin1Char('/'), QLatin1Char('\\')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    } else {
        name.replace(QLatin1Char('/'), QLatin1Char('\\'));
        name = name.section(QLatin1Char('\\'), -1);
    }
    return name.section(QLatin1Char('?'), 0, 0);
}

void TQZRVImporter::InsertPicture(const TQZHTMLElement& Section, const TQZHTMLPicture& Picture, int Pos,
                                  TTarget& Target)
{
    const TQZHTMLFont font = Section.FontAt(Pos);
    // A picture inside a link becomes a link object shown as a picture, and HTMLLinkRule sets its
    // kind further down; only unlinked pictures take alignment, padding and a title.
    const bool linked = !font.LinkURL.isEmpty();
    auto link = std::make_unique<TQZLink>(&Target.Data, ImageCaptionStyle(Target), QString());
    if (linked) {
        link->SetObjectType(otTopicLink);
    } else {
        link->SetObjectType(otPicture);
        link->SetDataValue(QStringLiteral("ALIGN"), QString::number(Picture.Align));
        link->SetPadding(QMargins(Picture.HSpace, Picture.VSpace, Picture.HSpace, Picture.VSpace));
        link->SetTitle(Picture.Title);
    }
    link->SetObjectDisplay(odPicture);
    link->PictureZoom = 100;
    link->FlexWidth = 0;
    // Zoom is the HTML width over the loaded width, so width 150 on a 300-pixel picture gives 50.
    // A percent width goes into FlexWidth divided by 10 instead, so 500 gives 50.
    if (!Picture.WidthPercent && Picture.Width >= 1 && Picture.LoadedWidth >= 1)
        link->PictureZoom = Picture.Width * 100.0 / Picture.LoadedWidth;
    if (Picture.WidthPercent)
        link->FlexWidth = Picture.Width / 10.0;
    // The picture's name becomes its ID only when the block model finds it among the named
    // elements.
    if (!Picture.Name.isEmpty() && FHTML->FindNamed(Picture.Name))
        link->SetID(Picture.Name);
    link->SetPictureFile(QStringLiteral("PIC"), PictureFileName(Picture.Source));
    link->ParaNo = ParaStyle(Section, Target);
    if (linked) {
        TQZObjectType kind = otTopicLink;
        QStringList lines;
        HTMLLinkRule(font.LinkURL, font.LinkTarget, kind, lines);
        link->SetObjectType(kind);
        link->Data.SetText(lines.join(QLatin1String("\r\n")));
    }
    AddHotspots(*link, Picture);
    // When the handler declines, the pointer is released rather than deleted, and neither the item
    // nor its path is recorded.
    if (!InsertObject(link.get(), Target, font.LinkURL, font.LinkTarget, font.LinkAttributes)) {
        link.release();
        return;
    }
    AddItem(std::move(link), Target);
    // fImages collects the full paths of the pictures actually added.
    if (!Picture.FullPath.isEmpty())
        fImages.append(Picture.FullPath);
}

void TQZRVImporter::AddHotspots(TQZLink& Link, const TQZHTMLPicture& Picture)
{
    // Hotspots come only from the map named by UseMap, matched ignoring case; areas with an empty
    // box are skipped.
    if (Picture.UseMap.isEmpty())
        return;
    const TQZHTMLMap* map = nullptr;
    for (const TQZHTMLMap& candidate : FHTML->Maps())
        if (candidate.Name.compare(Picture.UseMap, Qt::CaseInsensitive) == 0) {
            map = &candidate;
            break;
        }
    if (!map)
        return;
    bool doDefault = true;
    for (const TQZHTMLMapArea& area : map->Areas) {
        const QRect box = area.Box;
        if (box.isEmpty())
            continue;
        // A null from AddHotspot ends the whole map, not only this area.
        TQZRVHotspot* hotspot = Link.AddHotspot();
        if (!hotspot)
            return;
        hotspot->Left = PixelsToRVUnits(box.left());
        hotspot->Top = PixelsToRVUnits(box.top());
        hotspot->Width = PixelsToRVUnits(box.width());
        hotspot->Height = PixelsToRVUnits(box.height());
        // The probe sits one pixel inside the box's top-left corner. An area with no region, or a
        // polygon containing the probe, is stored as a rectangle; an ellipse, or a polygon that
        // leaves that corner out, is stored as an ellipse.
        const QPoint probe = box.topLeft() + QPoint(1, 1);
        const bool inside =
            !area.Ellipse && (area.Region.isEmpty() || area.Region.containsPoint(probe, Qt::OddEvenFill));
        hotspot->HotspotStyle = inside ? hsRectangle : hsEllipse;
        hotspot->IsValidHotspot = true;
        hotspot->Title = area.Title;
        const QString address = WithoutControls(area.Href);
        const QString lower = address.toLower();
        if (lower.startsWith(QLatin1String("javascript:"))) {
            hotspot->HotspotType = htHTMLScript;
            hotspot->Data.SetText(address);
        } else if (lower.contains(QLatin1String("mailto:")) || lower.contains(QLatin1String("http://")) ||
                   lower.contains(QLatin1String("ftp://")) || lower.contains(QLatin1String("file://"))) {
            hotspot->HotspotType = htInternetLink;
            hotspot->Data.Add(QStringLiteral("T=") + address);
            if (InTopOrBlank(area.Target))
                hotspot->Data.Add(QStringLiteral("W=") + WithoutControls(area.Target));
        } else {
            hotspot->HotspotType = htTopicLink;
            hotspot->Data.Add(QStringLiteral("T=") + address.section(QLatin1Char('#'), 0, 0));
            if (const QString anchor = address.section(QLatin1Char('#'), 1); !anchor.isEmpty())
                hotspot->Data.Add(QStringLiteral("A=") + anchor);
        }
        // doDefault carries over from one area to the next: once the handler answers false, later
        // areas are removed too, unless the handler sets the flag back to true.
        if (OnInsertObject)
            OnInsertObject(this, &Link, nullptr, nullptr, address, area.Target, QString(), doDefault);
        if (!doDefault && Link.Hotspots)
            Link.Hotspots->pop_back();
    }
}

void TQZRVImporter::InsertPanel(const TQZHTMLPicture& Object, int Pos, TTarget& Target)
{
    // Without an OnInsertPanel handler, embedded objects are dropped. The handler fills in the new
    // link and sets insert; when insert stays false, the link is deleted here.
    if (!OnInsertPanel)
        return;
    auto link = std::make_unique<TQZLink>(&Target.Data, 0, QString());
    bool insert = false;
    OnInsertPanel(this, link.get(), &Target.Data, &Target.Style, Object.Attributes, Object.Params, Pos,
                  insert);
    if (insert)
        AddItem(std::move(link), Target);
}

void TQZRVImporter::InsertControl(const TQZHTMLElement& Section, const TQZHTMLControl& Control, int Pos,
                                  QString& Pending, int RunStart, TTarget& Target)
{
    // Each branch flushes the pending text first, so the control lands after the text that comes
    // before it.
    const QString type = Control.Attributes.value(QStringLiteral("type")).toLower();
    // A button becomes an HTML-script object with its onclick code as data and the control's value
    // as its caption.
    if (Control.IsButton) {
        FlushText(Pending, RunStart, Section, Target);
        auto button =
            std::make_unique<TQZLink>(&Target.Data, MarkerTextStyle(Section, Pos, Target), Control.Value);
        button->SetObjectType(otHTMLScript);
        button->SetObjectDisplay(odButton);
        button->Data.SetText(Control.OnClick);
        button->ParaNo = ParaStyle(Section, Target);
        if (!InsertObject(button.get(), Target, QString(), QString(), QString())) {
            button.release();
            return;
        }
        // The reference is taken before the move, so UpdateDisplay runs once the item is in the
        // document.
        TQZLink& added = *button;
        AddItem(std::move(button), Target);
        added.UpdateDisplay();
    } else if (type == QLatin1String("rh-cbt_start") || type == QLatin1String("rh-cbt_end")) {
        FlushText(Pending, RunStart, Section, Target);
        InsertCondition(Section, type.endsWith(QLatin1String("start")),
                        Control.Attributes.value(QStringLiteral("condition")), Pos, Target);
    } else if (type == QLatin1String("rh-variable_start")) {
        FlushText(Pending, RunStart, Section, Target);
        StartVariable(Section, Control.Attributes.value(QStringLiteral("name")),
                      Control.Attributes.value(QStringLiteral("value")), Pos, Target);
    } else if (type == QLatin1String("rh-variable_end")) {
        FlushText(Pending, RunStart, Section, Target);
        EndVariable(Target);
    } else {
        // Any other control is written as plain text: its element name in square brackets.
        Pending += QLatin1Char('[') + Control.Element + QLatin1Char(']');
        FlushText(Pending, RunStart, Section, Target);
    }
}

void TQZRVImporter::InsertCondition(const TQZHTMLElement& Section, bool Start, const QString& Condition,
                                    int Pos, TTarget& Target)
{
    const QString kind = Start ? QStringLiteral("IF") : QStringLiteral("END");
    const QString value = HTMLConditionBuildList(Condition);
    rv::TCustomRVData& data = Target.Data;
    // A start marker that is the same as the document's last item (same kind and outputs) is not
    // added again. When that item is the only one or starts a paragraph, the next text continues
    // its paragraph.
    if (Start && data.ItemCount() > 0 && TQZLink::IsNonTextLink(data.GetItem(data.ItemCount() - 1))) {
        const auto& last = static_cast<const TQZLink&>(data.GetItem(data.ItemCount() - 1));
        if (last.ObjectType() == otIfdef && last.Data.Count() >= 2 && last.Data.Strings(0) == kind &&
            last.Data.Strings(1) == value) {
            if (data.ItemCount() == 1 || last.IsParaStart())
                FNewPara = false;
            return;
        }
    }
    // fOpenConditions counts the open starts. An end without an open start only begins a new
    // paragraph, so the count never drops below 0.
    fOpenConditions += Start ? 1 : -1;
    if (fOpenConditions < 0) {
        fOpenConditions = 0;
        FNewPara = true;
        return;
    }
    // The caption is "IF outputs" or "END outputs", trimmed, so an end with no condition reads
    // "END".
    auto marker = std::make_unique<TQZLink>(&data, MarkerTextStyle(Section, Pos, Target),
                                            (kind + QLatin1Char(' ') + value).trimmed());
    marker->SetObjectType(otIfdef);
    marker->SetObjectDisplay(odCustomDraw);
    marker->Data.Add(kind);
    marker->Data.Add(value);
    marker->ParaNo = ParaStyle(Section, Target);
    // When the handler declines, the marker is deleted here, but fOpenConditions keeps its new
    // count.
    if (!InsertObject(marker.get(), Target, QString(), QString(), QString()))
        return;
    TQZLink& added = *marker;
    AddItem(std::move(marker), Target);
    added.UpdateDisplay();
}

void TQZRVImporter::StartVariable(const TQZHTMLElement& Section, const QString& Name, const QString& Value,
                                  int Pos, TTarget& Target)
{
    // TITLE and KEYWORDS map to the topic's own variables. Any other name that has a value, except
    // DATE, is added once to the project's variables as translatable text, but only when a data
    // layer exists and project changes are allowed; a variable that already exists keeps its
    // value.
    QString name = Name.toUpper();
    if (name == QLatin1String("TITLE"))
        name = QStringLiteral("TOPIC_TITLE");
    else if (name == QLatin1String("KEYWORDS"))
        name = QStringLiteral("TOPIC_KEYWORDS");
    else if (!Value.isEmpty() && name != QLatin1String("DATE") && fDAL && AllowProjectChanges) {
        TQZVariableCollection& variables = fDAL->Project().Variables();
        if (!variables.FindItem(name)) {
            TQZVariableItem* variable = variables.Add(name);
            variable->SetVarType(QStringLiteral("text"));
            variable->SetValue(Value);
            variable->SetTranslate(true);
            variable->SetIsCDATA(false);
        }
    }
    const int styleNo = MarkerTextStyle(Section, Pos, Target);
    // The variable is written as the text "<%NAME%>" with VariableTextTag's tag, and remembered so
    // that EndVariable can find it.
    auto item =
        std::make_unique<rv::TRVTextItemInfo>(styleNo, QStringLiteral("<%") + name + QStringLiteral("%>"));
    item->ParaNo = ParaStyle(Section, Target);
    if (Target.Style.TextStyles()[styleNo].Unicode)
        item->ItemOptions.Include(rv::rvioUnicode);
    item->Tag = VariableTextTag();
    FVariableStarts.push_back(item.get());
    AddItem(std::move(item), Target);
}

void TQZRVImporter::EndVariable(TTarget& Target)
{
    rv::TCustomRVData& data = Target.Data;
    // Searches back from the end for the nearest remembered variable start and deletes every item
    // after it, so only the <%NAME%> item stands for the variable's text. When no start is in this
    // data, nothing changes.
    for (int itemNo = data.ItemCount() - 1; itemNo >= 0; --itemNo) {
        const rv::TCustomRVItemInfo* item = &data.GetItem(itemNo);
        if (std::find(FVariableStarts.begin(), FVariableStarts.end(), item) == FVariableStarts.end())
            continue;
        if (itemNo + 1 < data.ItemCount())
            data.DeleteItems(itemNo + 1, data.ItemCount() - itemNo - 1);
        return;
    }
}
