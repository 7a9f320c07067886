/*
 * Converts the importer's HTML block model into rich-text document items. HTMLtoRVF clears the
 * document and the per-conversion state, queues the in-text anchors by position and walks the
 * elements through ConvertElement. ConvertElement dispatches to tables, nested blocks, rules and
 * text sections. ConvertSection cuts a section's text into runs, and WriteRun writes each run with
 * the styles that ParaStyle and TextStyle find or add. The list state (fCurrentListNo,
 * fCurrentListLevel, fCurrentBlockLI) and FNewPara, which decides whether the next item starts a
 * paragraph, are shared by these calls, so the walk order matters. ConcateLinks then joins
 * neighbouring pieces of the same link.
 */
#include "topic/QZRVImporter.h"

#include "core/uQZCommonHtml.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleClassCollection.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/QZTopicDocument.h"

#include <QFontDatabase>
#include <cmath>

namespace {

const QString CodeExample = QStringLiteral("Code Example");

// The list step: 200 twips at the screen's resolution, in pixels.
int ListStep()
{
    // At 96 pixels per inch this is 200 × 96 / 1440 = 13.33, which rounds to 13 pixels.
    return int(std::lround(ScreenPixelsPerInch() * 200.0 / 1440));
}

int Units(int pixels)
{
    return PixelsToRVUnits(pixels);
}

rv::TRVAlignment AlignmentOf(TQZHTMLJustify justify)
{
    // Any justification other than centre, right or full falls back to left.
    switch (justify) {
    case hjCentre:
        return rv::rvaCenter;
    case hjRight:
        return rv::rvaRight;
    case hjFull:
        return rv::rvaJustify;
    default:
        return rv::rvaLeft;
    }
}

// The style with the same marked set, name and properties, else a new copy.
template <class TInfo, class TCollection> int FindOrAdd(TCollection& styles, const TInfo& style)
{
    // The search is linear, so the first match wins. A style is reused only when its marked
    // properties, name and values all agree; otherwise the copy is added and the index from
    // AddNewStyle is returned.
    for (int index = 0; index < styles.Count(); ++index) {
        const TInfo& existing = styles[index];
        if (existing.ModifiedProperties == style.ModifiedProperties &&
            existing.StyleName == style.StyleName && existing.IsEqual(style))
            return index;
    }
    return styles.AddNewStyle(style);
}

bool IsEmptyTextItem(const rv::TCustomRVData& data, int index)
{
    const rv::TCustomRVItemInfo& item = data.GetItem(index);
    // CheckEmptyCell uses this to spot a cell whose only item is blank, untagged text.
    return item.IsText() && item.GetText().isEmpty() && item.Tag.isEmpty();
}

} // namespace

// Labels starting with CODE or PRE (case ignored) give Code Example, labels starting with H1 to H6
// give Heading1 to Heading6, and all others give Normal.
QString HTMLBlockStyleName(const QString& Label, bool UseDefaultStyle)
{
    const auto begins = [&](const char* prefix) {
        return Label.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    };
    if (begins("CODE") || begins("PRE"))
        return CodeExample;
    QString name = QStringLiteral("Normal");
    if (!begins("table"))
        for (int level = 1; level <= 6; ++level)
            if (begins(QStringLiteral("H%1").arg(level).toLatin1().constData()))
                name = QStringLiteral("Heading%1").arg(level);
    if (UseDefaultStyle)
        return name;
    // Unless the default style is wanted, the class after the first '.' and before any '#' is
    // added after '_': "p.note#x" gives "Normal_note". A further dot cuts the name there, so
    // "p.a.b" gives "Normal_a".
    const QString beforeId = Label.section(QLatin1Char('#'), 0, 0);
    const qsizetype dot = beforeId.indexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 < beforeId.size())
        name += QLatin1Char('_') + beforeId.mid(dot + 1);
    return name.section(QLatin1Char('.'), 0, 0);
}

TQZRVImporter::TQZRVImporter(TQZDataAbstractionLayer* ADAL, QObject* parent)
    : QObject(parent), fDAL(ADAL), FHTML(std::make_unique<TQZHTMLBlockModel>()),
      fFontComparisonList(QFontDatabase::families())
{
    // Meta tags met while parsing are collected as Name=Content lines.
    FHTML->OnMeta = [this](const QString& Name, const QString& Content) {
        fMetaTags.append(Name + QLatin1Char('=') + Content);
    };
}

TQZRVImporter::~TQZRVImporter() = default;

QString TQZRVImporter::DocumentTitle() const
{
    return HTMLToText(FHTML->Title());
}

void TQZRVImporter::Clear()
{
    // Only the per-document lists are emptied; style templates and import options stay.
    fHTMLBlocks.clear();
    SkipBlocks.clear();
    fImages.clear();
    fAnchorList.clear();
    fMetaTags.clear();
}

void TQZRVImporter::LoadStyles(TQZStyleClassCollection& AStyles, bool CanOverwriteStyles)
{
    // With CanOverwriteStyles a Normal class is added and style assignment is switched on.
    // Templates are keyed by their lower-cased name, so for duplicate names the first one wins.
    if (CanOverwriteStyles) {
        AStyles.Add(QStringLiteral("Normal"));
        ImportOptions.Include(ioAssignStyles);
    }
    // The collection's templates come linked to their parents.
    for (int index = 0; index < AStyles.Count(); ++index) {
        TQZStyleClassItem* item = AStyles.GetItem(index);
        const QString key = item->Name().toLower();
        if (!fStyleTemplates.contains(key))
            fStyleTemplates.insert(key, item->StyleTemplate());
    }
}

TQZRVStyleTemplate* TQZRVImporter::StyleTemplate(const QString& Name) const
{
    // The name is trimmed and lower-cased before the lookup; an unknown name gives null.
    return fStyleTemplates.value(Name.trimmed().toLower());
}

void TQZRVImporter::Trace(const QString& Text)
{
    // The indent follows fDebugOffs, the nesting depth, clamped to 0–40 spaces.
    if (DebugMemo)
        DebugMemo->append(QString(std::clamp(fDebugOffs, 0, 40), QLatin1Char(' ')) + Text);
}

void TQZRVImporter::HTMLtoRVF(TQZTopicDocument& RVE, const TQZHTMLElement* Base)
{
    // The per-conversion state is reset. fDebugOffs starts at -4 because ConvertElement adds 4 on
    // entry, so top-level elements trace without indent.
    RVE.RVData().Clear();
    fCurrentFontColor = rv::clNone;
    fCurrentListNo = -1;
    fCurrentListLevel = -1;
    fCurrentBlockLI = nullptr;
    fDebugOffs = -4;
    fOpenConditions = 0;
    FVariableStarts.clear();
    Trace(QStringLiteral("Styles.count = %1").arg(FHTML->StyleRules().size()));
    if (DebugMemo) {
        for (const TQZHTMLNamedElement& named : FHTML->NamedElements())
            Trace(named.Name +
                  (named.InTextAnchor ? QStringLiteral(" : anchor") : QStringLiteral(" : element")));
        Trace(QStringLiteral("---styles begin---"));
        for (const QString& rule : FHTML->StyleRules())
            Trace(rule);
        Trace(QStringLiteral("---styles end---"));
    }
    // The anchor queue is built only when it is empty, and sorted stably by position so that
    // InsertAnchors can take from its front; names starting with hhctrl (case ignored) are left
    // out.
    if (fAnchorList.empty()) {
        for (const TQZHTMLNamedElement& named : FHTML->NamedElements())
            if (named.InTextAnchor &&
                !named.Name.left(6).startsWith(QLatin1String("hhctrl"), Qt::CaseInsensitive))
                fAnchorList.emplace_back(named.Position, named.Name);
        std::stable_sort(fAnchorList.begin(), fAnchorList.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Trace(QStringLiteral("--------- name list end ---------"));
    }
    TTarget target{RVE.RVData(), RVE.Style()};
    // With Base given, only that element is converted, and as the base, so a table there is
    // flattened into plain content.
    if (Base)
        ConvertElement(*Base, target, true);
    else
        for (const auto& element : FHTML->Elements())
            ConvertElement(*element, target, false);
    // Link pieces are joined first, then ConcateItems runs on the whole document.
    ConcateLinks(RVE);
    RVE.ConcateItems();
}

void TQZRVImporter::ConvertElement(const TQZHTMLElement& Element, TTarget& Target, bool IsBase)
{
    fDebugOffs += 4;
    Trace(QStringLiteral("processBlock, classname = ") + Element.Tag);
    // FNewPara and FCurrentElement are restored after each element, so a child's changes do not
    // reach its siblings. An exception is traced and reported to OnParseError, and the walk goes
    // on with the next element.
    const bool savedNewPara = FNewPara;
    const TQZHTMLElement* savedElement = FCurrentElement;
    if (std::find(SkipBlocks.begin(), SkipBlocks.end(), &Element) != SkipBlocks.end()) {
        Trace(QStringLiteral("SKIP BLOCK, classname = ") + Element.Tag);
    } else if (!(ImportOptions.Contains(ioIgnoreInvisible) && Element.DisplayNone)) {
        try {
            if (Element.Kind == hekTable && !Element.Rows.empty()) {
                ConvertTable(Element, Target, IsBase);
            } else if (Element.IsBlock()) {
                Trace(QStringLiteral("-->TBlock: ") + Element.Label());
                // A label starting with "ul." or "ol." opens a list level. Leaving the outermost
                // level (back to -1) ends the current list, so the next list gets a new list
                // style.
                const bool list = Element.Label().left(3) == QLatin1String("ul.") ||
                                  Element.Label().left(3) == QLatin1String("ol.");
                if (list)
                    ++fCurrentListLevel;
                // The list item is remembered so that its first text section writes the marker;
                // WriteListMarker then clears it.
                if (Element.Kind == hekListItem)
                    fCurrentBlockLI = &Element;
                for (const auto& child : Element.Children)
                    ConvertElement(*child, Target, false);
                // The rows of a block that is not converted as a table are walked as plain
                // content, after its children.
                for (const auto& row : Element.Rows)
                    for (const TQZHTMLCell& cell : row.Cells)
                        if (cell.Content)
                            ConvertElement(*cell.Content, Target, false);
                if (list && --fCurrentListLevel == -1)
                    fCurrentListNo = -1;
            } else if (Element.Kind == hekRule) {
                // A rule becomes a break item with the element's height as its line width. It
                // bypasses AddItem, so FNewPara stays unchanged.
                CheckEmptyCell(Target.Data);
                auto rule = std::make_unique<rv::TRVBreakItemInfo>();
                rule->LineWidth = Element.RuleHeight;
                rule->Color = Element.RuleColor;
                Target.Data.AddItem(std::move(rule));
            } else {
                if (Element.Kind == hekPreformatted)
                    Trace(QStringLiteral("-> PREFORMATTED BLOCK"));
                ConvertSection(Element, Target);
            }
        } catch (const std::exception& error) {
            Trace(QStringLiteral("!!! ERROR ") + QString::fromUtf8(error.what()));
            if (OnParseError)
                OnParseError(this);
        }
    }
    FNewPara = savedNewPara;
    FCurrentElement = savedElement;
    fDebugOffs -= 4;
}

void TQZRVImporter::ConvertSection(const TQZHTMLElement& Section, TTarget& Target)
{
    // Each section starts a new paragraph. The text ends at the first NUL or at the string's end.
    // Pending text is flushed before each control or picture marker, so those objects keep their
    // place in the text.
    FNewPara = true;
    FCurrentElement = &Section;
    // A marker is written only for a section that has runs, sits inside a list, and has a list
    // item waiting.
    if (!Section.RunStarts.empty() && fCurrentListLevel >= 0 && fCurrentBlockLI)
        WriteListMarker(Section, Target);
    const QString& text = Section.Text;
    qsizetype end = text.indexOf(QChar(0));
    if (end < 0)
        end = text.size();
    std::size_t pictureNo = 0, controlNo = 0;
    for (std::size_t run = 0; run < Section.RunStarts.size(); ++run) {
        const int start = Section.RunStarts[run];
        // A run ends at the next run start or at the text's end, whichever comes first: run starts
        // 0 and 10 with a NUL at 6 give one run from 0 to 6, and the loop then stops.
        const int stop = run + 1 < Section.RunStarts.size()
                             ? std::min<int>(Section.RunStarts[run + 1], int(end))
                             : int(end);
        QString pending;
        for (int pos = start; pos < stop; ++pos) {
            const QChar c = text[pos];
            // Character 2 takes the next entry of Controls and character 4 the next entry of
            // Pictures, in order; a marker beyond the end of its list only flushes the text.
            if (c == QChar(2)) {
                FlushText(pending, start, Section, Target);
                if (controlNo < Section.Controls.size())
                    InsertControl(Section, Section.Controls[controlNo++], pos, pending, start, Target);
            } else if (c == QChar(4)) {
                FlushText(pending, start, Section, Target);
                if (pictureNo < Section.Pictures.size()) {
                    const TQZHTMLPicture& picture = Section.Pictures[pictureNo++];
                    if (picture.IsObject)
                        InsertPanel(picture, pos, Target);
                    else
                        InsertPicture(Section, picture, pos, Target);
                }
            } else if (c == QChar(8)) {
                WriteRun(pending, start, Section, Target);
                pending.clear();
                FNewPara = true;
            } else {
                // Non-breaking spaces become ordinary spaces.
                pending += c == QChar(0xA0) ? QChar(' ') : c;
            }
        }
        // Only the last run loses its trailing blanks and NULs.
        if (run + 1 == Section.RunStarts.size())
            while (!pending.isEmpty() && (pending.back() == QLatin1Char(' ') || pending.back() == QChar(0)))
                pending.chop(1);
        FlushText(pending, start, Section, Target);
        // Runs starting at or after the text's end are never visited.
        if (stop >= end)
            break;
    }
}

void TQZRVImporter::FlushText(QString& Pending, int RunStart, const TQZHTMLElement& Section, TTarget& Target)
{
    // Empty pending text adds no item, so flushing twice in a row writes nothing extra.
    if (!Pending.isEmpty())
        WriteRun(Pending, RunStart, Section, Target);
    Pending.clear();
}

void TQZRVImporter::WriteRun(const QString& Text, int RunStart, const TQZHTMLElement& Section,
                             TTarget& Target)
{
    // The style comes from the font at the run's start, even for text gathered after a control or
    // picture later in that run.
    const TQZHTMLFont font = Section.FontAt(RunStart);
    const bool link = !font.LinkURL.isEmpty();
    const int paraNo = ParaStyle(Section, Target);
    const QString paraName = Target.Style.ParaStyles()[paraNo].StyleName;
    // Runs always ask for a Unicode text style.
    const int styleNo = TextStyle(font, true, paraName, link, Target);
    auto item = std::make_unique<rv::TRVTextItemInfo>(styleNo, Text);
    item->ParaNo = paraNo;
    rv::TCustomRVData& data = Target.Data;
    // Consecutive Code Example paragraphs are kept as one: in place of a new paragraph, an empty
    // line-break item joins the previous one and FNewPara is cleared, so this run follows after
    // that break.
    if (FNewPara && paraName == CodeExample && data.ItemCount() > 0 &&
        Target.Style.ParaStyles()[data.GetItem(data.ItemCount() - 1).ParaNo].StyleName == CodeExample) {
        auto lineBreak = std::make_unique<rv::TRVTextItemInfo>(styleNo);
        lineBreak->ParaNo = paraNo;
        lineBreak->ItemOptions.Include(rv::rvioSameAsPrev);
        lineBreak->ItemOptions.Include(rv::rvioBR);
        lineBreak->ItemOptions.Include(rv::rvioUnicode);
        data.AddItem(std::move(lineBreak));
        FNewPara = false;
    }
    if (Target.Style.TextStyles()[styleNo].Unicode)
        item->ItemOptions.Include(rv::rvioUnicode);
    if (link) {
        TQZObjectType kind = otTopicLink;
        QStringList lines;
        HTMLLinkRule(font.LinkURL, font.LinkTarget, kind, lines);
        // The link is stored on the text item itself through TQZLinkRef, with its data lines
        // joined by CR LF into one value.
        TQZLinkRef ref(*item);
        ref.SetIsValidLink(true);
        ref.SetObjectDisplay(odText);
        ref.SetObjectType(kind);
        ref.SetDataValue(QString(), lines.join(QLatin1String("\r\n")));
        if (!InsertObject(item.get(), Target, font.LinkURL, font.LinkTarget, font.LinkAttributes)) {
            // The handler owns the item now.
            item.release();
            return;
        }
    }
    AddItem(std::move(item), Target);
}

void TQZRVImporter::CheckEmptyCell(rv::TCustomRVData& Data)
{
    // A cell whose only item is an empty, untagged text item is cleared before content goes in, so
    // the imported items take its place rather than following it.
    if (Data.IsCell() && Data.ItemCount() == 1 && IsEmptyTextItem(Data, 0))
        Data.Clear();
}

void TQZRVImporter::AddItem(std::unique_ptr<rv::TCustomRVItemInfo> Item, TTarget& Target)
{
    CheckEmptyCell(Target.Data);
    // An item continues the current paragraph unless FNewPara is set, the data is empty, or either
    // it or the previous item is a block item. FNewPara is then cleared, so the next items join
    // this paragraph.
    if (!FNewPara && Target.Data.ItemCount() > 0 && !Item->IsBlock() &&
        !Target.Data.GetItem(Target.Data.ItemCount() - 1).IsBlock())
        Item->ItemOptions.Include(rv::rvioSameAsPrev);
    Target.Data.AddItem(std::move(Item));
    FNewPara = false;
}

bool TQZRVImporter::InsertObject(rv::TCustomRVItemInfo* Item, TTarget& Target, const QString& URL,
                                 const QString& Window, const QString& Attributes)
{
    // Without a handler every object is accepted; the handler can set doDefault to false to keep
    // the object out of the document.
    bool doDefault = true;
    if (OnInsertObject)
        OnInsertObject(this, Item, &Target.Data, &Target.Style, URL, Window, Attributes, doDefault);
    return doDefault;
}

int TQZRVImporter::ParaStyle(const TQZHTMLElement& Element, TTarget& Target)
{
    // Uses the element itself when it is a block, otherwise its enclosing block. The name comes
    // from HTMLBlockStyleName, then the template's values apply, then the block's margins, list
    // indents, line height, borders and background. The import mode picks ModifiedProperties
    // before FindOrAdd, and each call also inserts the anchors due at this element.
    const TQZHTMLElement* block = Element.IsBlock() ? &Element : Element.Block;
    rv::TParaInfo para;
    para.Standard = false;
    para.StyleName =
        block ? HTMLBlockStyleName(block->Label(), ImportOptions.Contains(ioUseDefaultStyle)) : QString();
    TQZRVStyleTemplate* styleTemplate = StyleTemplate(para.StyleName);
    if (styleTemplate)
        styleTemplate->ParaInfoFromTemplate(para);
    // An empty name, for example for an element without a block, becomes a single blank.
    if (para.StyleName.isEmpty())
        para.StyleName = QStringLiteral(" ");
    // Text sections use their own justification, other elements use their block's, and with no
    // block it is left.
    const bool section = Element.Kind == hekText || Element.Kind == hekPreformatted;
    para.Alignment = AlignmentOf(section ? Element.Justify : block ? block->Justify : hjLeft);
    bool bordered = false;
    if (block) {
        para.LeftIndent = Units(block->Margin.left());
        para.RightIndent = Units(std::max(0, block->Margin.right()));
        para.SpaceBefore = Units(std::max(0, block->Margin.top()));
        para.SpaceAfter = Units(std::max(0, block->Margin.bottom()));
        const bool first = !block->Children.empty() && block->Children.front().get() == &Element;
        const bool last = !block->Children.empty() && block->Children.back().get() == &Element;
        // Only a block's first section keeps the top margin and only its last keeps the bottom
        // margin, so the block's spacing does not repeat between its lines.
        if (section && !first)
            para.SpaceBefore = 0;
        if (section && !last)
            para.SpaceAfter = 0;
        if (block->Kind == hekListItem && block->ListKind != hlkNone) {
            // List items hang their first line by one list step, but the hang is capped so
            // FirstIndent plus LeftIndent never goes below 0.
            para.FirstIndent = -Units(ListStep());
            if (para.FirstIndent + para.LeftIndent < 0)
                para.FirstIndent = -para.LeftIndent;
            // Later sections of the same list item line up with the list level's text indent and
            // have no hanging first line.
            if (section && !first && fCurrentListNo >= 0 && fCurrentListLevel >= 0) {
                const rv::TRVListInfo& list = Target.Style.ListStyles()[fCurrentListNo];
                if (fCurrentListLevel < int(list.Levels.size()))
                    para.LeftIndent = list.Levels[std::size_t(fCurrentListLevel)].LeftIndent;
                para.FirstIndent = 0;
            }
        }
        if (section) {
            if (block->Kind != hekListItem) {
                // Outside list items the section's own first-line indent is used. When that would
                // pass the left edge, LeftIndent rises to the block's Indent if that is larger.
                para.FirstIndent = Units(Element.FirstIndent);
                if (para.LeftIndent + para.FirstIndent < 0)
                    para.LeftIndent = std::max(para.LeftIndent, Units(block->Indent));
            }
            if (Element.LineHeight >= 0)
                para.LineSpacing = int(std::lround(Element.LineHeight * 100.0 / std::max(1, block->EmSize)));
            // No-wrap is set when BreakMap has no 'y', or when its first 'y' is its last
            // character.
            const qsizetype firstBreak = Element.BreakMap.indexOf(QLatin1Char('y'));
            if (firstBreak < 0 || firstBreak == Element.BreakMap.size() - 1)
                para.Options.Include(rv::rvpaoNoWrap);
            else
                para.Options.Exclude(rv::rvpaoNoWrap);
        }
        if (block->Kind != hekTable) {
            static const int order[] = {0, 1, 2, 3};
            // Side 0, when bordered, sets width and colour outright; the other sides can only
            // widen the border or fill in a colour that is still clNone. VisibleBorders then takes
            // the sides in the order 3, 0, 1, 2.
            for (int side : order) {
                if (block->BorderWidth[side] <= 0)
                    continue;
                bordered = true;
                para.Border.Style = rv::rvbSingle;
                if (side == 0 || para.Border.Width < Units(block->BorderWidth[side]))
                    para.Border.Width = Units(block->BorderWidth[side]);
                if (side == 0 || para.Border.Color == rv::clNone)
                    para.Border.Color = block->BorderColor[side];
            }
            para.Border.VisibleBorders = {block->BorderWidth[3] > 0, block->BorderWidth[0] > 0,
                                          block->BorderWidth[1] > 0, block->BorderWidth[2] > 0};
            para.Border.BorderOffsets = {Units(block->Padding.left()), Units(block->Padding.top()),
                                         Units(block->Padding.right()), Units(block->Padding.bottom())};
            // No background colour is set when the block has a background image or uses the page's
            // own background colour.
            para.Background.Color = !block->BackImage.isEmpty() || block->BackColor == FHTML->BackColor()
                                        ? rv::clNone
                                        : block->BackColor;
        }
    }
    // Markdown marks no properties. When the name has no template and the project may change, it
    // adds a style class with that name, parents it and registers its template for later lookups.
    if (ImportOptions.Contains(ioMarkdown)) {
        para.ModifiedProperties = {};
        if (!styleTemplate && fDAL && AllowProjectChanges) {
            // The trailing '|' is part of the match, so "Heading3" gets Heading1 as its parent and
            // "Normal_note" gets Normal.
            static const QString headings = QStringLiteral("Heading2|Heading3|Heading4|Heading5|Heading6|");
            TQZStyleClassCollection& styles = fDAL->Project().Styles();
            TQZStyleClassItem* created = styles.Add(para.StyleName);
            created->SetParentClass(headings.contains(para.StyleName + QLatin1Char('|'))
                                        ? QStringLiteral("Heading1")
                                        : QStringLiteral("Normal"));
            styles.RebuildStyleTemplates();
            fStyleTemplates.insert(para.StyleName.toLower(), created->StyleTemplate());
        }
    } else if (ImportOptions.Contains(ioUseDefaultStyle)) {
        para.ModifiedProperties = {};
        if (para.Alignment != rv::rvaLeft)
            para.ModifiedProperties.Include(rv::rvpiAlignment);
        if (para.FirstIndent != 0)
            para.ModifiedProperties.Include(rv::rvpiFirstIndent);
        if (para.LeftIndent != 0)
            para.ModifiedProperties.Include(rv::rvpiLeftIndent);
        if (para.RightIndent != 0)
            para.ModifiedProperties.Include(rv::rvpiRightIndent);
        if (para.Background.Color != rv::clNone)
            para.ModifiedProperties.Include(rv::rvpiBackground_Color);
        // A bordered paragraph marks every property from rvpiBackground_BO_Left to
        // rvpiBorder_Vis_Bottom, in enum order.
        if (bordered)
            for (int prop = rv::rvpiBackground_BO_Left; prop <= rv::rvpiBorder_Vis_Bottom; ++prop)
                para.ModifiedProperties.Include(rv::TRVParaInfoProperty(prop));
    } else {
        para.ModifiedProperties = rv::AllParaInfoProperties();
        if (styleTemplate)
            styleTemplate->CompareParaStyleWithTemplate(para);
    }
    const int paraNo = FindOrAdd(Target.Style.ParaStyles(), para);
    Trace(QStringLiteral("--> Resulting para styleno = %1").arg(paraNo));
    InsertAnchors(Element, paraNo, Target);
    return paraNo;
}

int TQZRVImporter::TextStyle(const TQZHTMLFont& Font, bool Unicode, const QString& ParaName, bool IsLink,
                             TTarget& Target)
{
    const bool useDefault = ImportOptions.Contains(ioUseDefaultStyle);
    rv::TFontInfo style;
    style.Standard = false;
    // The style name is the font's CSS class, or the paragraph's style name when there is no class
    // or default styles are in use.
    style.StyleName = Font.CssClass.isEmpty() || useDefault ? ParaName : Font.CssClass;
    TQZRVStyleTemplate* styleTemplate = StyleTemplate(style.StyleName);
    if (styleTemplate)
        styleTemplate->FontInfoFromTemplate(style);
    if (style.StyleName.isEmpty())
        style.StyleName = QStringLiteral(" ");
    style.FontName = Font.Name;
    // The font name takes the installed family's spelling when one matches ignoring case.
    for (const QString& installed : fFontComparisonList)
        if (installed.compare(Font.Name, Qt::CaseInsensitive) == 0) {
            style.FontName = installed;
            break;
        }
    style.Size = Font.Size;
    style.Color = Font.Color;
    style.Style = Font.Style;
    // A default charset is stored as 0; a positive Script gives a vertical shift of 40 and a
    // negative one -40.
    style.Charset = Font.Charset == rv::DefaultCharset ? 0 : Font.Charset;
    style.VShift = Font.Script > 0 ? 40 : Font.Script < 0 ? -40 : 0;
    if (Font.BackColor != rv::clNone)
        style.BackColor = Font.BackColor;
    style.CharSpacing = Font.LetterSpacing;
    style.Unicode = Unicode;
    if (useDefault) {
        style.ModifiedProperties = {};
        // In default-style mode only bold (not in paragraphs whose name starts with "heading"),
        // italic, underline and strikeout are marked, so everything else follows the paragraph
        // style.
        if (Font.Style.Contains(rv::fsBold) &&
            !ParaName.left(7).startsWith(QLatin1String("heading"), Qt::CaseInsensitive))
            style.ModifiedProperties.Include(rv::rvfiBold);
        const std::pair<rv::TFontStyle, rv::TRVFontInfoProperty> marks[] = {
            {rv::fsItalic, rv::rvfiItalic},
            {rv::fsUnderline, rv::rvfiUnderline},
            {rv::fsStrikeOut, rv::rvfiStrikeout}};
        for (const auto& [fontStyle, property] : marks)
            if (Font.Style.Contains(fontStyle))
                style.ModifiedProperties.Include(property);
    } else {
        style.ModifiedProperties = rv::AllFontInfoProperties();
    }
    // Links take the colour of the last non-link text instead of their own, and each non-link call
    // updates that colour; HTMLtoRVF resets it to clNone.
    if (IsLink)
        style.Color = fCurrentFontColor;
    else
        fCurrentFontColor = style.Color;
    if (styleTemplate)
        styleTemplate->CompareFontStyleWithTemplate(style);
    return FindOrAdd(Target.Style.TextStyles(), style);
}

void TQZRVImporter::WriteListMarker(const TQZHTMLElement& Section, TTarget& Target)
{
    CheckEmptyCell(Target.Data);
    const TQZHTMLElement& item = *fCurrentBlockLI;
    Trace(QStringLiteral("list kind %1, bullet %2, number %3")
              .arg(item.ListKind)
              .arg(item.Bullet)
              .arg(item.ItemNumber));
    const int paraNo = ParaStyle(item, Target);
    const rv::TParaInfo para = Target.Style.ParaStyles()[paraNo];
    rv::TRVListInfos& lists = Target.Style.ListStyles();
    // The first marker of a list adds a new list style, named after the list item's paragraph
    // style.
    if (fCurrentListNo == -1) {
        rv::TRVListInfo& list = lists.Add();
        list.Standard = false;
        list.StyleName = para.StyleName;
        fCurrentListNo = lists.Count() - 1;
    }
    rv::TRVListInfo& list = lists[fCurrentListNo];
    // Reaching a deeper level adds every missing level up to it, each built from this item's
    // bullet kind and marker font.
    while (fCurrentListLevel >= int(list.Levels.size())) {
        const int levelNo = int(list.Levels.size());
        rv::TRVListLevel level;
        level.Font.Name = item.MarkerFont.Name;
        level.Font.Size = item.MarkerFont.Size;
        level.Font.Style = item.MarkerFont.Style;
        level.Font.Color = item.MarkerFont.Color;
        switch (item.Bullet) {
        case hbCircle:
            level.FormatStringW = QStringLiteral("o");
            level.Font.Name = QStringLiteral("Courier New");
            break;
        case hbSquare:
            level.FormatStringW = QString(QChar(0xA7));
            level.Font.Name = QStringLiteral("Wingdings");
            level.Font.Charset = rv::SymbolCharset;
            break;
        case hbDecimal:
        case hbLowerAlpha:
        case hbUpperAlpha:
        case hbLowerRoman:
        case hbUpperRoman: {
            static const rv::TRVListType types[] = {rv::rvlstDecimal, rv::rvlstLowerAlpha,
                                                    rv::rvlstUpperAlpha, rv::rvlstLowerRoman,
                                                    rv::rvlstUpperRoman};
            level.ListType = types[item.Bullet - hbDecimal];
            level.StartFrom = item.ItemNumber;
            // Numbered levels put the level number in the placeholder, so level 0 gives "%0:s."
            // and level 2 gives "%2:s.".
            level.FormatStringW = QStringLiteral("%%1:s.").arg(levelNo);
            break;
        }
        default:
            level.FormatStringW = QString(QChar(0xB7));
            level.Font.Name = QStringLiteral("Symbol");
            level.Font.Charset = rv::SymbolCharset;
        }
        level.FormatString = level.FormatStringW.toLatin1();
        const int step = Units(ListStep());
        level.FirstIndent = 0;
        // Indents grow with the level. With LeftIndent 20, FirstIndent -13 and a step of 13, level
        // 0 gets marker 7 and text 20, and level 1 gets marker 20 and text 33.
        level.LeftIndent = para.LeftIndent - para.FirstIndent * levelNo;
        level.MarkerIndent = std::max(para.FirstIndent + level.LeftIndent, step * levelNo);
        level.LeftIndent = std::max(level.LeftIndent, level.MarkerIndent + step);
        list.Levels.push_back(level);
    }
    auto marker = std::make_unique<rv::TRVMarkerItemInfo>();
    marker->ListNo = fCurrentListNo;
    marker->Level = fCurrentListLevel;
    marker->Counter = item.ItemNumber;
    marker->ParaNo = paraNo;
    // The marker starts a new paragraph; AddItem then clears FNewPara, so the section's text
    // follows on the same line.
    FNewPara = true;
    AddItem(std::move(marker), Target);
    fCurrentBlockLI = nullptr;
    (void)Section;
}

void TQZRVImporter::ConvertTable(const TQZHTMLElement& Table, TTarget& Target, bool IsBase)
{
    Trace(QStringLiteral("--- table begin"));
    // A table is flattened, with its cells converted one after another into the surrounding data,
    // when it is the base element. With ioSimplifyTables it is also flattened when no row has more
    // than one cell with a positive ColSpan.
    const bool flatten =
        IsBase || (ImportOptions.Contains(ioSimplifyTables) &&
                   std::all_of(Table.Rows.begin(), Table.Rows.end(), [](const TQZHTMLRow& row) {
                       return std::count_if(row.Cells.begin(), row.Cells.end(),
                                            [](const TQZHTMLCell& cell) { return cell.ColSpan > 0; }) <= 1;
                   }));
    rv::TRVTableItemInfo* table = nullptr;
    if (!flatten) {
        // The column count is the larger of ColCount and the widest row; a table with no columns
        // is flattened as well.
        int columns = Table.ColCount;
        for (const TQZHTMLRow& row : Table.Rows)
            columns = std::max(columns, int(row.Cells.size()));
        if (columns > 0) {
            FCurrentElement = &Table;
            FNewPara = true;
            auto made = std::make_unique<rv::TRVTableItemInfo>(int(Table.Rows.size()), columns, &Target.Data);
            made->ParaNo = ParaStyle(Table, Target);
            made->Color = Table.TableColor;
            made->CellVSpacing = made->CellHSpacing = made->BorderVSpacing = made->BorderHSpacing =
                Units(Table.CellSpacing);
            made->CellPadding = Units(Table.CellPadding);
            made->BorderWidth = made->CellBorderWidth = Units(Table.TableBorder);
            made->BorderStyle = rv::rvtbColor;
            made->BorderColor = Table.DarkColor & 0xFFFFFF;
            made->BorderLightColor = Table.LightColor & 0xFFFFFF;
            // A bordered table without an explicit border style gets raised outer borders, and the
            // cell border style is always the mirror of the outer one.
            if (!Table.BorderStyleGiven && Table.TableBorder > 0)
                made->BorderStyle = rv::rvtbRaisedColor;
            made->CellBorderColor = made->BorderColor;
            made->CellBorderLightColor = made->BorderLightColor;
            made->CellBorderStyle = made->BorderStyle == rv::rvtbRaisedColor    ? rv::rvtbLoweredColor
                                    : made->BorderStyle == rv::rvtbLoweredColor ? rv::rvtbRaisedColor
                                                                                : rv::rvtbColor;
            // Percent widths are stored negative, so WidthValue 500 gives -50; anything below -100
            // becomes 0.
            made->BestWidth = Table.WidthPercent ? -(Table.WidthValue / 10) : Units(Table.WidthValue);
            if (made->BestWidth < -100)
                made->BestWidth = 0;
            table = made.get();
            AddItem(std::move(made), Target);
        }
    }
    for (std::size_t rowNo = 0; rowNo < Table.Rows.size(); ++rowNo) {
        const TQZHTMLRow& row = Table.Rows[rowNo];
        Trace(QStringLiteral("--- row %1").arg(rowNo));
        try {
            for (std::size_t col = 0; col < row.Cells.size(); ++col) {
                const TQZHTMLCell& cell = row.Cells[col];
                // Cells with a ColSpan of 0 or less, or without content, add nothing.
                if (cell.ColSpan <= 0 || !cell.Content)
                    continue;
                Trace(QStringLiteral("--- cell %1").arg(col));
                if (!table) {
                    ConvertElement(*cell.Content, Target, false);
                    continue;
                }
                // Cells beyond the table's columns, or for which Cells returns null, are skipped.
                if (int(col) >= table->ColCount() || !table->Cells(int(rowNo), int(col)))
                    continue;
                // Spans are clipped to the table's edges: ColSpan 3 at column 4 of a 5-column
                // table merges only one column.
                if (cell.ColSpan > 1 || cell.RowSpan > 1)
                    table->MergeCells(int(rowNo), int(col),
                                      std::min(cell.ColSpan, table->ColCount() - int(col)),
                                      std::min(cell.RowSpan, table->RowCount() - int(rowNo)));
                rv::TRVTableCellData& target = *table->Cells(int(rowNo), int(col));
                if (row.Color != rv::clNone)
                    target.Color = row.Color;
                if (cell.Color != rv::clNone)
                    target.Color = cell.Color;
                target.BestWidth = cell.WidthPercent ? -(cell.Width / 10) : Units(cell.Width);
                // A 100-percent cell width is dropped when the row has other cells, as is any
                // width below -100.
                if (target.BestWidth < -100 || (target.BestWidth == -100 && row.Cells.size() > 1))
                    target.BestWidth = 0;
                if (cell.Height > 0)
                    target.BestHeight = Units(cell.Height);
                // VAlign 1 gives middle and 2 gives bottom; other values leave the cell's
                // alignment as it is.
                if (cell.VAlign == 1)
                    target.VAlign = rv::rvcMiddle;
                else if (cell.VAlign == 2)
                    target.VAlign = rv::rvcBottom;
                const int borderSum =
                    cell.BorderWidth[0] + cell.BorderWidth[1] + cell.BorderWidth[2] + cell.BorderWidth[3];
                if (borderSum > 0) {
                    // Cell borders are set for the whole table. The width becomes the largest
                    // rounded-up average side width seen, so sides 1, 1, 2, 0 give (4 + 3) / 4 =
                    // 1, and the colour is that of the last bordered side.
                    table->CellBorderWidth = std::max(table->CellBorderWidth, Units((borderSum + 3) / 4));
                    for (int side = 0; side < 4; ++side)
                        if (cell.BorderWidth[side] > 0)
                            table->CellBorderColor = cell.BorderColor[side];
                }
                // The cell's children are converted into the cell's own data, using the document's
                // style.
                TTarget inner{target, Target.Style};
                for (const auto& element : cell.Content->Children)
                    ConvertElement(*element, inner, false);
            }
        } catch (const std::exception& error) {
            // An error ends the whole table; rows and cells already converted stay.
            Trace(QStringLiteral("!!! ERROR ") + QString::fromUtf8(error.what()));
            break;
        }
    }
    Trace(QStringLiteral("--- table end"));
}

void TQZRVImporter::ConcateLinks(TQZTopicDocument& RVE)
{
    int candidate = -1;
    // UserData1 holds the index of the first tagged text item of the current run, or -1 when there
    // is none.
    RVE.QZEnumItems(
        nullptr,
        [](rv::TCustomRVData* RVData, int ItemNo, int& UserData1, const QString&, bool& ContinueEnum) {
            ContinueEnum = true;
            rv::TCustomRVItemInfo& item = RVData->GetItem(ItemNo);
            if (!item.IsText() || item.Tag.isEmpty()) {
                UserData1 = -1;
                return;
            }
            // A later item on the same line with the same style, paragraph style, link kind (below
            // otPicture), display and data is appended to that first item, then emptied and
            // untagged. Any untagged or non-text item ends the run.
            if (UserData1 >= 0 && UserData1 < ItemNo && item.SameAsPrev()) {
                rv::TCustomRVItemInfo& first = RVData->GetItem(UserData1);
                TQZLinkRef a(first), b(item);
                if (first.IsText() && first.StyleNo == item.StyleNo && first.ParaNo == item.ParaNo &&
                    a.ObjectType() == b.ObjectType() && a.ObjectType() < otPicture &&
                    a.ObjectDisplay() == b.ObjectDisplay() && a.DataString() == b.DataString()) {
                    static_cast<rv::TRVTextItemInfo&>(first).Text += item.GetText();
                    static_cast<rv::TRVTextItemInfo&>(item).Text.clear();
                    item.Tag.clear();
                    return;
                }
            }
            UserData1 = ItemNo;
        },
        candidate, QString());
}

void TQZRVImporter::AnalyseBlockModel()
{
    // Builds the outline of blocks: the body, each table, each named element (as DIV) and the
    // first h1 or h2 block each get an indented line paired with their element. Children are
    // visited only inside blocks, three spaces deeper per level.
    fHTMLBlocks.clear();
    bool headingSeen = false;
    std::function<void(const TQZHTMLElement&, int)> walk = [&](const TQZHTMLElement& element, int depth) {
        const QString indent(depth + 1, QLatin1Char(' '));
        // The ID is shown when the element is named, or when its Id is found among the named
        // elements.
        const QString id = FHTML->IsNamed(&element) || (!element.Id.isEmpty() && FHTML->FindNamed(element.Id))
                               ? QStringLiteral(" ID=\"") + element.Id + QLatin1Char('"')
                               : QString();
        QString line;
        if (element.Kind == hekBody)
            line = QStringLiteral("<BODY>");
        else if (element.Kind == hekTable)
            line = QStringLiteral("<TABLE") + id + QLatin1Char('>');
        else if (!id.isEmpty())
            line = QStringLiteral("<DIV") + id + QLatin1Char('>');
        else if (element.IsBlock() && !headingSeen &&
                 (element.Label().startsWith(QLatin1String("h1")) ||
                  element.Label().startsWith(QLatin1String("h2")))) {
            line = QLatin1Char('<') + element.Tag.toUpper() + QLatin1Char('>');
            headingSeen = true;
        }
        if (!line.isEmpty())
            fHTMLBlocks.emplace_back(indent + line, &element);
        if (element.IsBlock())
            for (const auto& child : element.Children)
                walk(*child, depth + 3);
    };
    for (const auto& element : FHTML->Elements())
        walk(*element, 0);
}

const TQZHTMLElement* TQZRVImporter::FindBlockElement(const QString& S) const
{
    // Only block elements among the named elements match, ignoring case; the result is null when
    // none does.
    for (const TQZHTMLNamedElement& named : FHTML->NamedElements())
        if (named.Element && named.Element->IsBlock() && named.Name.compare(S, Qt::CaseInsensitive) == 0)
            return named.Element;
    return nullptr;
}
