/*
 * Parses an HTML page with libxml2's forgiving HTML parser and turns it into a tree of elements: a
 * body, blocks, list items, rules and tables of cells, whose leaves are text sections that hold
 * the text, font runs, a line-break map, pictures and form controls. Load clears the model and
 * hands the parsed document to a one-shot builder. The builder first scans the whole tree for the
 * title, meta data, style sheets and image maps, then walks the body with a context that carries
 * the current block, the open text section and the style inherited from the parent. Each element's
 * style is built from its tag's defaults and the CSS that TQZHTMLStyleResolver finds for it. The
 * builder also keeps stacks for open lists, a counter that numbers elements in document order, and
 * a page-wide table-cell budget that, once exceeded, makes the import drop the whole page.
 */
#include "topic/QZHTMLBlockModel.h"

#include "core/uQZCommonHtml.h"
#include "platform/fs/FileSystem.h"
#include "topic/QZHTMLStyleResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <libxml/HTMLparser.h>

namespace {

// Deeper nesting is left out; so are spans beyond these.
constexpr int MaxDepth = 200;
// colspan is clamped to 1..MaxColSpan in WalkTable, while rowspan is clamped to the rows left in
// the table. MaxDepth limits both the head scan and the body walk.
constexpr int MaxColSpan = 1000;
// Table cells of one page together, spans counted as the cells they cover: a small page must not
// claim much memory.
constexpr qint64 MaxTableCells = 100000;

// Thrown by the builder when the page holds more table cells than that.
struct TTooManyCells
{
};

// Lowercases the tag name, so the tag tests below can compare with lowercase literals whatever
// case the source used.
QString Name(const xmlNode* node)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toLower();
}

// An absent attribute gives a null QString, and an empty one gives an empty string; both are
// isEmpty(), so where the difference matters (a bare border attribute) HasAttribute is asked as
// well. libxml's buffer is copied before it is freed.
QString Attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool HasAttribute(const xmlNode* node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// Gives the text of the node and of all its descendants run together, so a title or button with
// inner markup yields only its plain text.
QString Content(const xmlNode* node)
{
    xmlChar* value = xmlNodeGetContent(node);
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

// Gives one "name=value" entry per attribute in source order, with the name lowercased and the
// value as written; link fonts join these with spaces, objects keep the list.
QStringList AttributeLines(const xmlNode* node)
{
    QStringList lines;
    for (const xmlAttr* attr = node->properties; attr; attr = attr->next)
        lines.append(QString::fromUtf8(reinterpret_cast<const char*>(attr->name)).toLower() +
                     QLatin1Char('=') + Attribute(node, reinterpret_cast<const char*>(attr->name)));
    return lines;
}

// Tags that always open a block of their own. Any other element is inline unless its CSS display
// is block or list-item; table and hr are handled separately in Walk.
const QStringList BlockTags = {
    QStringLiteral("p"),          QStringLiteral("div"),     QStringLiteral("h1"),
    QStringLiteral("h2"),         QStringLiteral("h3"),      QStringLiteral("h4"),
    QStringLiteral("h5"),         QStringLiteral("h6"),      QStringLiteral("pre"),
    QStringLiteral("blockquote"), QStringLiteral("ul"),      QStringLiteral("ol"),
    QStringLiteral("li"),         QStringLiteral("dl"),      QStringLiteral("dt"),
    QStringLiteral("dd"),         QStringLiteral("center"),  QStringLiteral("address"),
    QStringLiteral("form"),       QStringLiteral("section"), QStringLiteral("article"),
    QStringLiteral("header"),     QStringLiteral("footer"),  QStringLiteral("nav"),
    QStringLiteral("aside"),      QStringLiteral("main"),    QStringLiteral("figure"),
    QStringLiteral("fieldset"),   QStringLiteral("body"),    QStringLiteral("html")};
// Elements whose content is never walked as body text. Head data and map areas are picked up by
// CollectHead and AddMap instead, and param elements by AddObject; option text is dropped.
const QStringList SkippedTags = {
    QStringLiteral("head"),     QStringLiteral("script"),   QStringLiteral("style"),
    QStringLiteral("link"),     QStringLiteral("iframe"),   QStringLiteral("frame"),
    QStringLiteral("frameset"), QStringLiteral("noscript"), QStringLiteral("title"),
    QStringLiteral("meta"),     QStringLiteral("param"),    QStringLiteral("map"),
    QStringLiteral("option")};

// What an element hands down to its content.
struct TComputed
{
    // Copied by value from parent to child, so a link's URL and target reach every run of text
    // inside it.
    TQZHTMLFont Font;
    TQZHTMLJustify Justify = hjNone;
    bool Pre = false;
    bool NoWrap = false;
    QString ListStyle;
    // -1 means no line-height was given; Section copies it into each new section.
    int LineHeight = -1;
    int TextIndent = 0;
    // Pixels per em for the element, taken from the font's point size at 96/72, so 12 points give
    // 16 pixels.
    int EmSize = 16;
    // Counts the enclosing ul and ol elements, the element itself included; Walk raises it for a
    // list before its children see it.
    int ListDepth = 0;
};

// Returns 1..6 for h1..h6 and 0 for anything else, so callers can use it as a test in an
// if-initializer.
int HeadingLevel(const QString& tag)
{
    return tag.size() == 2 && tag[0] == QLatin1Char('h') && tag[1] >= QLatin1Char('1') &&
                   tag[1] <= QLatin1Char('6')
               ? tag[1].digitValue()
               : 0;
}

// Compares without regard to case and treats "middle" as centre. Empty or unknown values keep the
// fallback, which lets an element without align keep the justification it inherited.
TQZHTMLJustify JustifyOf(const QString& value, TQZHTMLJustify fallback)
{
    const QString v = value.toLower();
    if (v == QLatin1String("left"))
        return hjLeft;
    if (v == QLatin1String("center") || v == QLatin1String("middle"))
        return hjCentre;
    if (v == QLatin1String("right"))
        return hjRight;
    if (v == QLatin1String("justify"))
        return hjFull;
    return fallback;
}

// Compares both the raw and the lowercased value, so the HTML type letters "A" and "I" can be told
// from "a" and "i". For "A", only the lowercased value matches the "a" entry, and the raw test
// then picks hbUpperAlpha. An unknown or empty style gives decimal for ordered lists and disc for
// the rest.
TQZHTMLBullet BulletOf(const QString& style, bool ordered)
{
    const QString s = style.toLower();
    const struct
    {
        const char* name;
        TQZHTMLBullet bullet;
    } names[] = {{"disc", hbDisc},
                 {"circle", hbCircle},
                 {"square", hbSquare},
                 {"decimal", hbDecimal},
                 {"1", hbDecimal},
                 {"lower-alpha", hbLowerAlpha},
                 {"a", hbLowerAlpha},
                 {"upper-alpha", hbUpperAlpha},
                 {"lower-roman", hbLowerRoman},
                 {"i", hbLowerRoman},
                 {"upper-roman", hbUpperRoman},
                 {"none", hbNone}};
    for (const auto& name : names)
        if (style == QLatin1String(name.name) || s == QLatin1String(name.name))
            return style == QLatin1String("A")   ? hbUpperAlpha
                   : style == QLatin1String("I") ? hbUpperRoman
                                                 : name.bullet;
    return ordered ? hbDecimal : hbDisc;
}

void SetStyle(rv::TFontStyles& styles, rv::TFontStyle style, bool on)
{
    if (on)
        styles.Include(style);
    else
        styles.Exclude(style);
}

// Maps the HTML font sizes 1..7 to points. A leading sign makes the value relative to the base
// size 3: "+2" becomes 5, giving 18 points, and "-1" becomes 2, giving 10. Out-of-range values
// clamp, so "9" gives 36. A value that is not a number returns 0, which tells Compute to keep the
// inherited size.
int FontTagSize(const QString& value)
{
    static const int points[] = {8, 10, 12, 14, 18, 24, 36};
    bool ok = false;
    int size = value.toInt(&ok);
    if (!ok)
        return 0;
    if (value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-')))
        size += 3;
    return points[std::clamp(size, 1, 7) - 1];
}

} // namespace

// RunStarts rises with the text, so the last run starting at or before Pos wins. With starts {0,
// 5}, Pos 7 gives RunFonts[1]. A position before the first run, or a section with no runs, gives a
// default font.
TQZHTMLFont TQZHTMLElement::FontAt(int Pos) const
{
    TQZHTMLFont font;
    for (std::size_t run = 0; run < RunStarts.size() && RunStarts[run] <= Pos; ++run)
        font = RunFonts[run];
    return font;
}

// Walks libxml2's tree of a page once and builds the block model.
class TQZHTMLBlockBuilder
{
public:
    // Keeps a reference to the model, which must outlive the builder; one Build call fills it.
    explicit TQZHTMLBlockBuilder(TQZHTMLBlockModel& Model) : FModel(Model) {}

    // If the document has no root, nothing is built and the model stays as Clear left it.
    void Build(xmlDoc* doc)
    {
        xmlNode* root = xmlDocGetRootElement(doc);
        if (!root)
            return;
        // Runs over the whole tree first, so that style sheets found anywhere are known before any
        // element's CSS is resolved.
        CollectHead(root, 0);
        TComputed base;
        base.Font.Size = 12;
        // The body element is always created, even for a page without a body tag, and takes
        // position 1 because the counter starts at 0.
        auto body = std::make_unique<TQZHTMLElement>();
        body->Kind = hekBody;
        body->Tag = QStringLiteral("body");
        body->Position = ++FPosition;
        TContext context{body.get(), nullptr, base};
        if (xmlNode* bodyNode = FindBody(root)) {
            // The bgcolor attribute is read first and the CSS background-color second, so the CSS
            // wins when both are given.
            FModel.FBackColor =
                TQZHTMLStyleResolver::Color(Attribute(bodyNode, "bgcolor"), FModel.FBackColor);
            const auto css = Resolve(bodyNode);
            FModel.FBackColor =
                TQZHTMLStyleResolver::Color(css.value(QStringLiteral("background-color")), FModel.FBackColor);
            // The body's own computed style becomes what its children inherit.
            context.Style = Compute(bodyNode, css, base);
            WalkChildren(bodyNode, context, 0);
        } else {
            // With no body element, the root's children are walked into the made-up body instead.
            WalkChildren(root, context, 0);
        }
        // Only now is the body handed to the model. If TTooManyCells is thrown during the walk,
        // the unique_ptr frees the partial tree during unwinding and the model gets nothing.
        FModel.FElements.push_back(std::move(body));
        FModel.FStyleRules = FResolver.RuleTexts();
    }

private:
    // Block receives new child blocks and sections. Section is the open text section, and null
    // means the next text starts a new one. Style is what the children inherit.
    struct TContext
    {
        TQZHTMLElement* Block;
        TQZHTMLElement* Section;
        TComputed Style;
    };

    // Looks only at the root's direct children, and then at the root itself; a body nested any
    // deeper is not found.
    static xmlNode* FindBody(xmlNode* root)
    {
        for (xmlNode* child = root->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE && Name(child) == QLatin1String("body"))
                return child;
        return Name(root) == QLatin1String("body") ? root : nullptr;
    }

    // Title, meta elements, style rules and image maps, wherever they stand.
    void CollectHead(xmlNode* node, int depth)
    {
        // Subtrees nested deeper than MaxDepth are left out.
        if (depth > MaxDepth)
            return;
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const QString tag = Name(child);
            // Only the first title counts. A meta element needs a name attribute and an OnMeta
            // handler set. The scan recurses into every element, including those just handled, so
            // a map or style anywhere in the body is found too.
            if (tag == QLatin1String("title") && FModel.FTitle.isEmpty())
                FModel.FTitle = Content(child);
            else if (tag == QLatin1String("meta") && HasAttribute(child, "name") && FModel.OnMeta)
                FModel.OnMeta(Attribute(child, "name"), Attribute(child, "content"));
            else if (tag == QLatin1String("style"))
                FResolver.AddStyleSheet(Content(child));
            else if (tag == QLatin1String("map"))
                AddMap(child);
            CollectHead(child, depth + 1);
        }
    }

    // Parses the area coordinates as integers, so parts that cannot be read become 0. A circle
    // "50,40,10" gives the box QRect(40,30,20,20) and is flagged as an ellipse. A polygon takes
    // its coordinates in pairs, drops an odd trailing value and uses its bounding rectangle. Any
    // other shape, an absent one included, reads x1,y1,x2,y2, so "10,20,110,70" gives
    // QRect(10,20,100,50). With too few coordinates the box keeps its default. A map without a
    // name is still stored.
    void AddMap(xmlNode* node)
    {
        TQZHTMLMap map;
        map.Name = Attribute(node, "name");
        for (xmlNode* area = node->children; area; area = area->next) {
            if (area->type != XML_ELEMENT_NODE || Name(area) != QLatin1String("area"))
                continue;
            TQZHTMLMapArea entry;
            QList<int> coords;
            for (const QString& part : Attribute(area, "coords").split(QLatin1Char(','), Qt::SkipEmptyParts))
                coords.append(part.trimmed().toInt());
            const QString shape = Attribute(area, "shape").toLower();
            if (shape.startsWith(QLatin1String("circ")) && coords.size() >= 3) {
                const int r = coords[2];
                entry.Box = QRect(coords[0] - r, coords[1] - r, 2 * r, 2 * r);
                entry.Ellipse = true;
            } else if (shape.startsWith(QLatin1String("poly"))) {
                for (int i = 0; i + 1 < coords.size(); i += 2)
                    entry.Region.append(QPoint(coords[i], coords[i + 1]));
                entry.Box = entry.Region.boundingRect();
            } else if (coords.size() >= 4) {
                entry.Box = QRect(coords[0], coords[1], coords[2] - coords[0], coords[3] - coords[1]);
            }
            entry.Href = Attribute(area, "href");
            entry.Target = Attribute(area, "target");
            entry.Title = Attribute(area, "title");
            map.Areas.push_back(entry);
        }
        FModel.FMaps.push_back(map);
    }

    // The class list is split on single spaces with empty parts dropped; the tag name, the
    // classes, the id and the inline style attribute all go to the resolver.
    TQZHTMLStyleResolver::TDeclarations Resolve(xmlNode* node) const
    {
        return FResolver.Resolve(Name(node),
                                 Attribute(node, "class").split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                 Attribute(node, "id"), Attribute(node, "style"));
    }

    // The element's defaults, then its CSS, over what its parent hands down.
    TComputed Compute(xmlNode* node, const TQZHTMLStyleResolver::TDeclarations& css, const TComputed& parent)
    {
        const QString tag = Name(node);
        // Starts from a copy of the parent's style, so anything this element does not set is
        // inherited.
        TComputed style = parent;
        TQZHTMLFont& font = style.Font;
        // Stores only the first class name. Without a class attribute, the parent's CssClass
        // carries on.
        if (HasAttribute(node, "class"))
            font.CssClass = Attribute(node, "class").section(QLatin1Char(' '), 0, 0);
        // Headings h1..h6 get 24, 18, 14, 12, 10 and 8 points, and bold.
        if (const int level = HeadingLevel(tag)) {
            static const int sizes[] = {24, 18, 14, 12, 10, 8};
            font.Size = sizes[level - 1];
            font.Style.Include(rv::fsBold);
        }
        if (tag == QLatin1String("b") || tag == QLatin1String("strong") || tag == QLatin1String("th"))
            font.Style.Include(rv::fsBold);
        if (tag == QLatin1String("i") || tag == QLatin1String("em") || tag == QLatin1String("cite") ||
            tag == QLatin1String("var") || tag == QLatin1String("address"))
            font.Style.Include(rv::fsItalic);
        if (tag == QLatin1String("u") || tag == QLatin1String("ins"))
            font.Style.Include(rv::fsUnderline);
        if (tag == QLatin1String("s") || tag == QLatin1String("strike") || tag == QLatin1String("del"))
            font.Style.Include(rv::fsStrikeOut);
        // Monospace tags switch to a fixed font at 10 points, but only pre turns on preformatted
        // whitespace.
        if (tag == QLatin1String("pre") || tag == QLatin1String("code") || tag == QLatin1String("tt") ||
            tag == QLatin1String("kbd") || tag == QLatin1String("samp")) {
            font.Name = QStringLiteral("Courier New");
            font.Size = 10;
        }
        if (tag == QLatin1String("pre"))
            style.Pre = true;
        if (tag == QLatin1String("sup"))
            font.Script = 1;
        if (tag == QLatin1String("sub"))
            font.Script = -1;
        if (tag == QLatin1String("center"))
            style.Justify = hjCentre;
        if (tag == QLatin1String("nobr"))
            style.NoWrap = true;
        // The face attribute keeps only its first family name, and a size attribute that cannot be
        // read leaves the size alone.
        if (tag == QLatin1String("font")) {
            if (HasAttribute(node, "face"))
                font.Name = Attribute(node, "face").section(QLatin1Char(','), 0, 0).trimmed();
            if (const int size = FontTagSize(Attribute(node, "size")))
                font.Size = size;
            font.Color = TQZHTMLStyleResolver::Color(Attribute(node, "color"), font.Color);
        }
        // Any tag's align attribute is honoured here; CSS text-align is applied later and
        // overrides it.
        style.Justify = JustifyOf(Attribute(node, "align"), style.Justify);
        // Only an a element with href becomes a link; a name-only anchor is registered in
        // WalkInline instead.
        if (tag == QLatin1String("a") && HasAttribute(node, "href")) {
            font.LinkURL = Attribute(node, "href");
            font.LinkTarget = Attribute(node, "target");
            font.LinkAttributes = AttributeLines(node).join(QLatin1Char(' '));
        }

        const int parentEm = parent.EmSize;
        if (css.contains(QStringLiteral("font-size"))) {
            // The fourth argument of Length is what it returns when the value is not a length,
            // here the current size in pixels. The pixel result is turned back into points with
            // rounding: 20 pixels give (20*72+48)/96 = 15 points. The size is at least 1.
            const int pixels = TQZHTMLStyleResolver::Length(css[QStringLiteral("font-size")], parentEm,
                                                            parentEm, font.Size * 96 / 72);
            font.Size = std::max(1, (pixels * 72 + 48) / 96);
        }
        // EmSize follows the final point size, so the CSS lengths below are measured against this
        // element's font and not its parent's.
        style.EmSize = std::max(1, font.Size * 96 / 72);
        // Keeps the first family of the list and strips its quotes.
        if (css.contains(QStringLiteral("font-family")))
            font.Name = css[QStringLiteral("font-family")]
                            .section(QLatin1Char(','), 0, 0)
                            .trimmed()
                            .remove(QLatin1Char('"'))
                            .remove(QLatin1Char('\''));
        // bold, bolder or a numeric weight of 600 or more turns bold on. Any other non-empty
        // value, such as normal or 400, turns it off, even after a b or strong tag set it.
        if (const QString weight = css.value(QStringLiteral("font-weight")).toLower(); !weight.isEmpty())
            SetStyle(font.Style, rv::fsBold,
                     weight == QLatin1String("bold") || weight == QLatin1String("bolder") ||
                         weight.toInt() >= 600);
        // Any value other than normal, oblique included, gives italic.
        if (const QString italic = css.value(QStringLiteral("font-style")).toLower(); !italic.isEmpty())
            SetStyle(font.Style, rv::fsItalic, italic != QLatin1String("normal"));
        // Both flags are set from this one value, so "none" clears the underline and strike-out
        // that u or s tags gave.
        if (const QString decoration = css.value(QStringLiteral("text-decoration")).toLower();
            !decoration.isEmpty()) {
            SetStyle(font.Style, rv::fsUnderline, decoration.contains(QLatin1String("underline")));
            SetStyle(font.Style, rv::fsStrikeOut, decoration.contains(QLatin1String("line-through")));
        }
        font.Color = TQZHTMLStyleResolver::Color(css.value(QStringLiteral("color")), font.Color);
        if (css.contains(QStringLiteral("letter-spacing")))
            font.LetterSpacing =
                TQZHTMLStyleResolver::Length(css[QStringLiteral("letter-spacing")], style.EmSize, 0, 0);
        // Only super and sub change the script; other values, baseline included, leave what was
        // inherited.
        if (const QString align = css.value(QStringLiteral("vertical-align")).toLower();
            align == QLatin1String("super"))
            font.Script = 1;
        else if (align == QLatin1String("sub"))
            font.Script = -1;
        style.Justify = JustifyOf(css.value(QStringLiteral("text-align")), style.Justify);
        // pre, pre-wrap and pre-line all keep whitespace, because they start with "pre". Only
        // nowrap and pre stop wrapping, and any other value, such as normal, clears both flags.
        if (const QString space = css.value(QStringLiteral("white-space")).toLower(); !space.isEmpty()) {
            style.Pre = space.startsWith(QLatin1String("pre"));
            style.NoWrap = space == QLatin1String("nowrap") || space == QLatin1String("pre");
        }
        // Length's fallback of -1 keeps line-height unset when the value cannot be read.
        if (css.contains(QStringLiteral("line-height")))
            style.LineHeight = TQZHTMLStyleResolver::Length(css[QStringLiteral("line-height")], style.EmSize,
                                                            style.EmSize, -1);
        if (css.contains(QStringLiteral("text-indent")))
            style.TextIndent =
                TQZHTMLStyleResolver::Length(css[QStringLiteral("text-indent")], style.EmSize, 0, 0);
        // CSS list-style-type wins over the type attribute. With neither, the parent's list style
        // carries on to nested items.
        if (css.contains(QStringLiteral("list-style-type")))
            style.ListStyle = css[QStringLiteral("list-style-type")];
        else if (HasAttribute(node, "type"))
            style.ListStyle = Attribute(node, "type");
        return style;
    }

    // Margins, padding, borders and background of a block from its defaults and CSS.
    void BoxOf(xmlNode* node, const TQZHTMLStyleResolver::TDeclarations& css, const TComputed& style,
               TQZHTMLElement& block)
    {
        // p, pre, blockquote, dl and the outermost ul or ol (list depth 1) get one em above and
        // below; nested lists get none. Headings scale the em instead: h1 at 24 points has an em
        // of 32 pixels, giving int(0.67*32) = 21.
        const QString tag = block.Tag;
        const int em = style.EmSize;
        int vertical = 0;
        if (tag == QLatin1String("p") || tag == QLatin1String("pre") || tag == QLatin1String("blockquote") ||
            tag == QLatin1String("dl") ||
            ((tag == QLatin1String("ul") || tag == QLatin1String("ol")) && style.ListDepth == 1))
            vertical = em;
        if (const int level = HeadingLevel(tag)) {
            static const double factors[] = {0.67, 0.83, 1.0, 1.33, 1.67, 2.33};
            vertical = int(factors[level - 1] * em);
        }
        block.Margin = QMargins(tag == QLatin1String("blockquote") || tag == QLatin1String("dd") ? 40 : 0,
                                vertical, 0, vertical);
        // A list item's left margin grows with nesting, 40 pixels per list level, so an item of a
        // list inside a list gets 80.
        if (block.Kind == hekListItem)
            block.Margin.setLeft(40 * style.ListDepth);
        const struct
        {
            const char* side;
            int index;
        } sides[] = {{"top", 0}, {"right", 1}, {"bottom", 2}, {"left", 3}};
        const auto setSide = [](QMargins& box, int index, int value) {
            switch (index) {
            case 0:
                box.setTop(value);
                break;
            case 1:
                box.setRight(value);
                break;
            case 2:
                box.setBottom(value);
                break;
            default:
                box.setLeft(value);
            }
        };
        // Expands a one- to four-value shorthand the CSS way. The sides go top, right, bottom,
        // left, and a missing value copies its opposite side. "5px 10px" grows to [5, 10, 5] and
        // then to [5, 10, 5, 10]; a single value fills all four sides.
        const auto shorthand = [&](const QString& name, QMargins& box) {
            if (!css.contains(name))
                return;
            QStringList parts = css[name].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.isEmpty())
                return;
            while (parts.size() < 4)
                parts.append(parts.size() == 3 ? parts[1] : parts.size() == 2 ? parts[0] : parts[0]);
            for (const auto& side : sides)
                setSide(box, side.index, TQZHTMLStyleResolver::Length(parts[side.index], em, 0, 0));
        };
        // The shorthands are applied before the per-side properties, so margin-left overrides
        // margin whatever their order in the style sheet.
        shorthand(QStringLiteral("margin"), block.Margin);
        shorthand(QStringLiteral("padding"), block.Padding);
        for (const auto& side : sides) {
            const QString margin = QStringLiteral("margin-") + QLatin1String(side.side);
            if (css.contains(margin))
                setSide(block.Margin, side.index, TQZHTMLStyleResolver::Length(css[margin], em, 0, 0));
            const QString padding = QStringLiteral("padding-") + QLatin1String(side.side);
            if (css.contains(padding))
                setSide(block.Padding, side.index, TQZHTMLStyleResolver::Length(css[padding], em, 0, 0));
            // Each call writes only the side given by side.index, so the loop applies "border" to
            // all four sides one at a time and then lets "border-<side>" override each.
            BorderOf(css, QStringLiteral("border"), side.index, em, block.BorderWidth, block.BorderColor,
                     block.BorderStyleGiven);
            BorderOf(css, QStringLiteral("border-") + QLatin1String(side.side), side.index, em,
                     block.BorderWidth, block.BorderColor, block.BorderStyleGiven);
        }
        // The bgcolor attribute, then background-color, then the first word of the background
        // shorthand are tried in turn, and the last one that gives a colour wins.
        block.BackColor = TQZHTMLStyleResolver::Color(Attribute(node, "bgcolor"), rv::clNone);
        block.BackColor =
            TQZHTMLStyleResolver::Color(css.value(QStringLiteral("background-color")), block.BackColor);
        if (const QString background = css.value(QStringLiteral("background")); !background.isEmpty())
            block.BackColor =
                TQZHTMLStyleResolver::Color(background.section(QLatin1Char(' '), 0, 0), block.BackColor);
        // The background-image value is stored as written, url(...) included.
        if (css.value(QStringLiteral("background-image")).contains(QLatin1String("url(")))
            block.BackImage = css[QStringLiteral("background-image")];
    }

    // A border shorthand ("1px solid red") or its width, style and colour for one side.
    static void BorderOf(const TQZHTMLStyleResolver::TDeclarations& css, const QString& name, int side,
                         int em, int* widths, rv::TColor* colors, bool& styleGiven)
    {
        // Reads each word on its own. A style keyword only marks that a style was given, and
        // "none" also sets the width to 0. Any other word is tried as a length with fallback -1: a
        // result of 0 or more is the width, and otherwise the word is read as a colour. "1px solid
        // red" thus sets width 1, marks the style and sets the colour. The widths and colors
        // arrays are indexed 0..3 for top, right, bottom and left.
        static const QStringList styles = {QStringLiteral("solid"),  QStringLiteral("dashed"),
                                           QStringLiteral("dotted"), QStringLiteral("double"),
                                           QStringLiteral("groove"), QStringLiteral("ridge"),
                                           QStringLiteral("inset"),  QStringLiteral("outset"),
                                           QStringLiteral("none"),   QStringLiteral("hidden")};
        const auto part = [&](const QString& value) {
            if (styles.contains(value.toLower())) {
                styleGiven = true;
                if (value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
                    widths[side] = 0;
                return;
            }
            const int width = TQZHTMLStyleResolver::Length(value, em, 0, -1);
            if (width >= 0)
                widths[side] = width;
            else
                colors[side] = TQZHTMLStyleResolver::Color(value, colors[side]);
        };
        if (css.contains(name))
            for (const QString& value : css[name].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                part(value);
        if (css.contains(name + QLatin1String("-width")))
            part(css[name + QLatin1String("-width")]);
        if (css.contains(name + QLatin1String("-style")))
            part(css[name + QLatin1String("-style")]);
        if (css.contains(name + QLatin1String("-color")))
            colors[side] = TQZHTMLStyleResolver::Color(css[name + QLatin1String("-color")], colors[side]);
    }

    // The new element's Block pointer names its parent but does not own it; the caller must still
    // move the element into a parent's Children. Positions rise with each element created.
    std::unique_ptr<TQZHTMLElement> NewBlock(xmlNode* node, TQZHTMLElementKind kind, TQZHTMLElement* parent)
    {
        auto block = std::make_unique<TQZHTMLElement>();
        block->Kind = kind;
        block->Tag = Name(node);
        block->Class = Attribute(node, "class");
        block->Id = Attribute(node, "id");
        block->Block = parent;
        block->Position = ++FPosition;
        return block;
    }

    // Empty names are ignored. Duplicates are kept, and FindNamed returns the first one
    // registered.
    void AddNamed(const QString& name, TQZHTMLElement* element, bool inText, int position)
    {
        if (!name.isEmpty())
            FModel.FNamed.push_back({name, element, inText, position});
    }

    // BreakMap has one character per text character: 'n' by default, and 'y' on the character just
    // before a line-break opportunity, so a break is allowed after it. For "ab cd" the boundary at
    // 3 marks index 2, giving "nnynn". The boundaries at the start and the end of the text are
    // skipped. NoWrap comes from the style of the context being closed, not from the inline styles
    // inside the section.
    void CloseSection(TContext& context)
    {
        if (TQZHTMLElement* section = context.Section) {
            const bool noWrap = context.Style.NoWrap;
            section->BreakMap = QString(section->Text.size(), QLatin1Char('n'));
            if (!noWrap) {
                QTextBoundaryFinder finder(QTextBoundaryFinder::Line, section->Text);
                for (qsizetype at = finder.toNextBoundary(); at > 0 && at < section->Text.size();
                     at = finder.toNextBoundary())
                    section->BreakMap[at - 1] = QLatin1Char('y');
            }
        }
        // Clearing the section means the next text, for example text after a nested block, starts
        // a new section in the same block.
        context.Section = nullptr;
    }

    // Creates the section on first use. Its kind, justification, line height and first-line indent
    // come from the style in force at that moment, so inline elements that change these later do
    // not affect it.
    TQZHTMLElement& Section(TContext& context)
    {
        if (!context.Section) {
            auto section = std::make_unique<TQZHTMLElement>();
            section->Kind = context.Style.Pre ? hekPreformatted : hekText;
            section->Tag = context.Block->Tag;
            section->Block = context.Block;
            section->DisplayNone = context.Block->DisplayNone;
            section->Position = ++FPosition;
            section->Justify = context.Style.Justify;
            section->LineHeight = context.Style.LineHeight;
            section->FirstIndent = context.Style.TextIndent;
            context.Section = section.get();
            context.Block->Children.push_back(std::move(section));
        }
        return *context.Section;
    }

    // Every text node starts a run of its own, as the source changes there.
    void Append(TContext& context, const QString& text, const TQZHTMLFont& font, bool newRun = false)
    {
        // Empty text returns early, so no empty section is ever created.
        if (text.isEmpty())
            return;
        TQZHTMLElement& section = Section(context);
        // Without newRun, text with the same font as the last run, such as a br mark, joins that
        // run.
        if (newRun || section.RunFonts.empty() || !(section.RunFonts.back() == font)) {
            section.RunStarts.push_back(int(section.Text.size()));
            section.RunFonts.push_back(font);
        }
        section.Text += text;
    }

    void AppendText(TContext& context, const QString& raw, const TComputed& style)
    {
        // In preformatted text, CRLF becomes LF. A newline opening a new section is dropped, as is
        // one trailing newline. The remaining newlines become character 8, the same mark a br
        // appends, and spaces are kept as written.
        if (style.Pre) {
            QString text = raw;
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (!context.Section && text.startsWith(QLatin1Char('\n')))
                text.remove(0, 1);
            if (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            text.replace(QLatin1Char('\n'), QChar(8));
            Append(context, text, style.Font, true);
            return;
        }
        // Outside pre, runs of whitespace collapse and are trimmed. A leading space comes back as
        // one space only when the section does not already end in a space or character 8; a
        // trailing space always comes back. After "Hello", the node "\n  world  " becomes " world
        // ", and a following "  " adds nothing because the section now ends in a space.
        QString text = raw.simplified();
        const bool leading = !raw.isEmpty() && raw.front().isSpace();
        const bool trailing = !raw.isEmpty() && raw.back().isSpace();
        const QString current = context.Section ? context.Section->Text : QString();
        const bool afterSpace =
            current.isEmpty() || current.back() == QLatin1Char(' ') || current.back() == QChar(8);
        if (leading && !afterSpace && !text.isEmpty())
            text.prepend(QLatin1Char(' '));
        if (trailing && !text.isEmpty())
            text.append(QLatin1Char(' '));
        if (text.isEmpty() && (leading || trailing) && !afterSpace)
            text = QStringLiteral(" ");
        // Whitespace-only text with no open section is dropped, so the whitespace between blocks
        // creates no sections.
        if (!text.isEmpty() && (context.Section || !text.trimmed().isEmpty()))
            Append(context, text, style.Font, true);
    }

    void WalkChildren(xmlNode* node, TContext& context, int depth)
    {
        for (xmlNode* child = node->children; child; child = child->next)
            Walk(child, context, depth + 1);
    }

    // Nodes deeper than MaxDepth are dropped together with their subtrees. Comments and other node
    // types are ignored.
    void Walk(xmlNode* node, TContext& context, int depth)
    {
        if (depth > MaxDepth)
            return;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            AppendText(context, Content(node), context.Style);
            return;
        }
        if (node->type != XML_ELEMENT_NODE)
            return;
        const QString tag = Name(node);
        if (SkippedTags.contains(tag))
            return;
        const auto css = Resolve(node);
        const QString display = css.value(QStringLiteral("display")).toLower();
        TComputed style = Compute(node, css, context.Style);
        // The list depth is raised before the element is handled, so the ul or ol itself, and
        // everything inside it, sees the new level.
        if (tag == QLatin1String("ul") || tag == QLatin1String("ol"))
            ++style.ListDepth;
        // A table hidden with display none is not built as a table. Table is not a block tag, so
        // it drops out at the display-none test below and vanishes with its content.
        if (tag == QLatin1String("table") && display != QLatin1String("none")) {
            WalkTable(node, context, style, css, depth);
            return;
        }
        // A block tag stays a block even when the CSS display says inline; CSS can only turn an
        // inline element into a block.
        const bool block = BlockTags.contains(tag) || display == QLatin1String("block") ||
                           display == QLatin1String("list-item");
        if (tag == QLatin1String("hr")) {
            CloseSection(context);
            auto rule = NewBlock(node, hekRule, context.Block);
            // Length measures the size attribute against a 16-pixel em, with 2 pixels when the
            // value cannot be read and at least 1 pixel. A hidden rule is kept but flagged.
            rule->RuleHeight = std::max(1, TQZHTMLStyleResolver::Length(Attribute(node, "size"), 16, 0, 2));
            rule->RuleColor = TQZHTMLStyleResolver::Color(Attribute(node, "color"), rule->RuleColor);
            rule->DisplayNone = display == QLatin1String("none");
            context.Block->Children.push_back(std::move(rule));
            return;
        }
        // Hidden blocks are kept and flagged DisplayNone, while hidden inline elements just below
        // are dropped along with their content.
        if (block) {
            WalkBlock(node, context, style, css, display == QLatin1String("none"), depth);
            return;
        }
        if (display == QLatin1String("none"))
            return;
        WalkInline(node, tag, context, style, depth);
    }

    void WalkBlock(xmlNode* node, TContext& context, TComputed& style,
                   const TQZHTMLStyleResolver::TDeclarations& css, bool none, int depth)
    {
        // Closing the open section first keeps the text before the block separate from the text
        // after it.
        CloseSection(context);
        const QString tag = Name(node);
        const bool listItem = tag == QLatin1String("li");
        auto block = NewBlock(node, listItem ? hekListItem : hekBlock, context.Block);
        // Hiding is inherited, so everything under a hidden block is flagged as well.
        block->DisplayNone = none || context.Block->DisplayNone;
        block->EmSize = style.EmSize;
        block->Justify = style.Justify;
        block->Indent = style.TextIndent;
        BoxOf(node, css, style, *block);
        // The kind of a list item comes from the innermost open list. An item outside any list
        // gets hlkNone, as does one whose bullet is none. A value attribute resets the counter and
        // later items count on from it: in an ol with start="5" the items are numbered 5, then 10
        // for value="10", then 11. An item outside a list gets no number.
        if (listItem) {
            const bool ordered = FListOrdered.empty() ? false : FListOrdered.back();
            block->ListKind = FListOrdered.empty() ? hlkNone : ordered ? hlkOrdered : hlkUnordered;
            block->Bullet = BulletOf(style.ListStyle, ordered);
            if (block->Bullet == hbNone)
                block->ListKind = hlkNone;
            if (!FListCounters.empty()) {
                bool numbered = false;
                const int value = Attribute(node, "value").toInt(&numbered);
                FListCounters.back() = numbered ? value : FListCounters.back() + 1;
                block->ItemNumber = FListCounters.back();
            }
            block->MarkerFont = style.Font;
        }
        // Block ids are registered as in-text anchors, so IsNamed never reports them.
        if (!block->Id.isEmpty())
            AddNamed(block->Id, block.get(), true, block->Position);
        const bool list = tag == QLatin1String("ul") || tag == QLatin1String("ol");
        // The list is pushed only after its own BoxOf and list-item handling, so it takes effect
        // for its children only. start="5" pushes 4, because each item adds one before it is
        // numbered.
        if (list) {
            FListOrdered.push_back(tag == QLatin1String("ol"));
            bool numbered = false;
            const int start = Attribute(node, "start").toInt(&numbered);
            FListCounters.push_back(numbered ? start - 1 : 0);
        }
        // The raw pointer stays valid after the move, because the parent's vector owns the same
        // object through its unique_ptr.
        TQZHTMLElement* added = block.get();
        context.Block->Children.push_back(std::move(block));
        // The block's children start with no open section and inherit the block's computed style.
        TContext inner{added, nullptr, style};
        WalkChildren(node, inner, depth);
        // The block's last section gets its break map here, and only after that are the list
        // stacks popped.
        CloseSection(inner);
        if (list) {
            FListOrdered.pop_back();
            FListCounters.pop_back();
        }
    }

    void WalkInline(xmlNode* node, const QString& tag, TContext& context, const TComputed& style, int depth)
    {
        // A named anchor, or any other element with an id except img, is registered at the open
        // section's position, or otherwise at FPosition + 1, the position the next element created
        // will get. An img registers its own name or id in AddPicture.
        if (tag == QLatin1String("a") && (HasAttribute(node, "name") || HasAttribute(node, "id"))) {
            const QString name = HasAttribute(node, "name") ? Attribute(node, "name") : Attribute(node, "id");
            AddNamed(name, nullptr, true, context.Section ? context.Section->Position : FPosition + 1);
        } else if (HasAttribute(node, "id") && tag != QLatin1String("img")) {
            AddNamed(Attribute(node, "id"), nullptr, true,
                     context.Section ? context.Section->Position : FPosition + 1);
        }
        // The br mark goes through Append, which opens a section if none is open.
        if (tag == QLatin1String("br")) {
            Append(context, QString(QChar(8)), style.Font);
            return;
        }
        if (tag == QLatin1String("img")) {
            AddPicture(node, context, style);
            return;
        }
        if (tag == QLatin1String("object") || tag == QLatin1String("embed") ||
            tag == QLatin1String("applet")) {
            AddObject(node, context, style);
            return;
        }
        if (tag == QLatin1String("input") || tag == QLatin1String("button") ||
            tag == QLatin1String("select") || tag == QLatin1String("textarea")) {
            AddControl(node, tag, context, style);
            return;
        }
        // An inline element shares the block and the open section but gives its children its own
        // style. The section is copied back afterwards, so text after the element continues the
        // same section, or starts a new one if a nested block closed it.
        TContext inner = context;
        inner.Style = style;
        WalkChildren(node, inner, depth);
        context.Section = inner.Section;
    }

    // The width is taken from CSS and, failing that, from the width attribute. A percentage is
    // stored times ten, so "12.5%" becomes 125. Float and then align give 1 for left and 2 for
    // right, and 0 otherwise. The leading '#' is stripped from usemap so it matches a map's name.
    void AddPicture(xmlNode* node, TContext& context, const TComputed& style)
    {
        TQZHTMLPicture picture;
        picture.Source = Attribute(node, "src");
        const auto css = Resolve(node);
        const QString width = css.value(QStringLiteral("width"), Attribute(node, "width")).trimmed();
        picture.WidthPercent = width.endsWith(QLatin1Char('%'));
        picture.Width = picture.WidthPercent ? int(width.chopped(1).toDouble() * 10)
                                             : TQZHTMLStyleResolver::Length(width, style.EmSize, 0, 0);
        picture.HSpace = Attribute(node, "hspace").toInt();
        picture.VSpace = Attribute(node, "vspace").toInt();
        const QString align = css.value(QStringLiteral("float"), Attribute(node, "align")).toLower();
        picture.Align = align == QLatin1String("left") ? 1 : align == QLatin1String("right") ? 2 : 0;
        picture.Title = Attribute(node, "title");
        picture.Name = HasAttribute(node, "name") ? Attribute(node, "name") : Attribute(node, "id");
        picture.UseMap = Attribute(node, "usemap");
        if (picture.UseMap.startsWith(QLatin1Char('#')))
            picture.UseMap.remove(0, 1);
        ReadPicture(picture);
        // With no usable width given, the picture uses the width of the image file, which stays 0
        // when the file could not be read.
        if (!picture.WidthPercent && picture.Width <= 0)
            picture.Width = picture.LoadedWidth;
        // Named pictures are registered with no element, as not in text, at the current value of
        // the position counter.
        if (!picture.Name.isEmpty())
            AddNamed(picture.Name, nullptr, false, FPosition);
        // Append always leaves an open section, so the push is valid. Pictures and objects both
        // add character 4 and push to Pictures, which keeps the Pictures list in the order of
        // those marks in the text.
        Append(context, QString(QChar(4)), style.Font);
        context.Section->Pictures.push_back(picture);
    }

    // Only a relative name below the page's folder is read; addresses with a scheme,
    // absolute and climbing names are not touched.
    void ReadPicture(TQZHTMLPicture& picture) const
    {
        // Pages loaded from memory have no base folder, so none of their pictures is read from
        // disk.
        if (FModel.FBaseFolder.isEmpty())
            return;
        // The source is URL-decoded, and the query and fragment are cut off, before the name is
        // checked.
        QString name =
            URLDecode(picture.Source).section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
        if (name.isEmpty() || name.contains(QLatin1Char(':')) || name.startsWith(QLatin1String("//")))
            return;
        const std::optional<QString> path = platform::fs::confinedJoin(FModel.FBaseFolder, name);
        if (!path || !QFileInfo(*path).isFile())
            return;
        picture.FullPath = *path;
        // A file that cannot be read as an image gives an invalid size, and the width is clamped
        // to 0.
        picture.LoadedWidth = std::max(0, QImageReader(*path).size().width());
    }

    // Only the direct param children are read, as name=value; other content inside the object is
    // not walked. The OnObjectTag handler, if set, sees the attributes and params before the
    // object is placed.
    void AddObject(xmlNode* node, TContext& context, const TComputed& style)
    {
        TQZHTMLPicture object;
        object.IsObject = true;
        object.Attributes = AttributeLines(node);
        for (xmlNode* child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE && Name(child) == QLatin1String("param"))
                object.Params.append(Attribute(child, "name") + QLatin1Char('=') + Attribute(child, "value"));
        if (FModel.OnObjectTag)
            FModel.OnObjectTag(object.Attributes, object.Params);
        Append(context, QString(QChar(4)), style.Font);
        context.Section->Pictures.push_back(object);
    }

    // Attribute names are lowercased as keys. Children of the control, such as option or textarea
    // text, are not walked; a button element takes its collapsed inner text as its value.
    void AddControl(xmlNode* node, const QString& tag, TContext& context, const TComputed& style)
    {
        TQZHTMLControl control;
        control.Element = tag;
        for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(attr->name));
            control.Attributes.insert(
                name.toLower(), Attribute(node, attr->name ? reinterpret_cast<const char*>(attr->name) : ""));
        }
        const QString type = control.Attributes.value(QStringLiteral("type")).toLower();
        control.IsButton = tag == QLatin1String("button") || type == QLatin1String("button") ||
                           type == QLatin1String("submit") || type == QLatin1String("reset");
        control.Value = tag == QLatin1String("button") ? Content(node).simplified()
                                                       : control.Attributes.value(QStringLiteral("value"));
        control.OnClick = control.Attributes.value(QStringLiteral("onclick"));
        // Character 2 marks the control in the text, and Controls keeps the same order as those
        // marks.
        Append(context, QString(QChar(2)), style.Font);
        context.Section->Controls.push_back(control);
    }

    void WalkTable(xmlNode* node, TContext& context, const TComputed& style,
                   const TQZHTMLStyleResolver::TDeclarations& css, int depth)
    {
        // The table is filled completely before it is added to the parent, and its size check can
        // throw first.
        CloseSection(context);
        auto table = NewBlock(node, hekTable, context.Block);
        table->DisplayNone = context.Block->DisplayNone;
        table->Justify = style.Justify;
        table->EmSize = style.EmSize;
        BoxOf(node, css, style, *table);
        // A missing border attribute gives 0, a number gives that number but at least 0, and a
        // bare border with no value gives 1.
        table->TableBorder =
            std::max(0, HasAttribute(node, "border") ? Attribute(node, "border").toInt() : 0);
        if (HasAttribute(node, "border") && Attribute(node, "border").isEmpty())
            table->TableBorder = 1;
        if (HasAttribute(node, "cellpadding"))
            table->CellPadding = std::max(0, Attribute(node, "cellpadding").toInt());
        if (HasAttribute(node, "cellspacing"))
            table->CellSpacing = std::max(0, Attribute(node, "cellspacing").toInt());
        // The table colour is the background that BoxOf found from bgcolor or CSS.
        table->TableColor = table->BackColor;
        // bordercolor sets both the light and the dark colour, and bordercolorlight or
        // bordercolordark override one of them.
        table->LightColor = TQZHTMLStyleResolver::Color(
            Attribute(node, "bordercolorlight"),
            TQZHTMLStyleResolver::Color(Attribute(node, "bordercolor"), table->LightColor));
        table->DarkColor = TQZHTMLStyleResolver::Color(
            Attribute(node, "bordercolordark"),
            TQZHTMLStyleResolver::Color(Attribute(node, "bordercolor"), table->DarkColor));
        const QString width = css.value(QStringLiteral("width"), Attribute(node, "width")).trimmed();
        table->WidthPercent = width.endsWith(QLatin1Char('%'));
        table->WidthValue = table->WidthPercent ? int(width.chopped(1).toDouble() * 10)
                                                : TQZHTMLStyleResolver::Length(width, style.EmSize, 0, 0);
        if (!table->Id.isEmpty())
            AddNamed(table->Id, table.get(), false, table->Position);
        // The covered grid holds one line per row and marks every column taken, either by this
        // row's cells or by rowspans from rows above.
        std::vector<xmlNode*> rows;
        CollectRows(node, rows, 0);
        std::vector<std::vector<bool>> covered;
        qint64 gridCols = 0;
        for (std::size_t rowNo = 0; rowNo < rows.size(); ++rowNo) {
            TQZHTMLRow row;
            xmlNode* rowNode = rows[rowNo];
            const auto rowCss = Resolve(rowNode);
            row.Color = TQZHTMLStyleResolver::Color(Attribute(rowNode, "bgcolor"), rv::clNone);
            row.Color =
                TQZHTMLStyleResolver::Color(rowCss.value(QStringLiteral("background-color")), row.Color);
            covered.resize(rows.size());
            int col = 0;
            for (xmlNode* cellNode = rowNode->children; cellNode; cellNode = cellNode->next) {
                if (cellNode->type != XML_ELEMENT_NODE ||
                    (Name(cellNode) != QLatin1String("td") && Name(cellNode) != QLatin1String("th")))
                    continue;
                // Skips the columns already taken by rowspans from above, so the next cell lands
                // in the first free column.
                while (col < int(covered[rowNo].size()) && covered[rowNo][std::size_t(col)])
                    ++col;
                TQZHTMLCell cell;
                // A missing or unreadable colspan or rowspan gives 0, which the clamp raises to 1.
                // With 3 rows, a cell in row 1 can span at most 2 rows.
                cell.ColSpan = std::clamp(Attribute(cellNode, "colspan").toInt(), 1, MaxColSpan);
                cell.RowSpan =
                    std::clamp(Attribute(cellNode, "rowspan").toInt(), 1, int(rows.size() - rowNo));
                // The table gets a row for each row and a column for the widest.
                gridCols = std::max<qint64>(gridCols, col + cell.ColSpan);
                if (FTableCells + qint64(rows.size()) * gridCols > MaxTableCells)
                    throw TTooManyCells();
                // Marks the cell's block of rows and columns as taken, growing each line as
                // needed.
                for (int r = 0; r < cell.RowSpan; ++r) {
                    auto& line = covered[rowNo + std::size_t(r)];
                    line.resize(std::max(line.size(), std::size_t(col + cell.ColSpan)), false);
                    for (int c = 0; c < cell.ColSpan; ++c)
                        line[std::size_t(col + c)] = true;
                }
                FillCell(cellNode, cell, *table, style, depth);
                // The slots before the cell's column, left free or held by rowspans from above,
                // become default cells. They have no content, so the loop after the row sets their
                // ColSpan to 0.
                if (int(row.Cells.size()) < col)
                    row.Cells.resize(std::size_t(col));
                for (std::size_t c = row.Cells.size(); c < std::size_t(col); ++c)
                    row.Cells[c].ColSpan = 0;
                row.Cells.resize(std::size_t(col));
                // Keeps the rule that Cells[i] is the cell in grid column i. A cell of colspan 2
                // followed by one of colspan 1 gives [A(2), placeholder(0), B(1)], and col goes 0,
                // 2, 3.
                row.Cells.push_back(std::move(cell));
                for (int c = 1; c < row.Cells.back().ColSpan; ++c)
                    row.Cells.emplace_back().ColSpan = 0;
                col += row.Cells[std::size_t(col)].ColSpan;
            }
            // Every slot without content ends with ColSpan 0; only real cells keep a span of 1 or
            // more.
            for (TQZHTMLCell& cell : row.Cells)
                if (!cell.Content)
                    cell.ColSpan = 0;
            // The column count includes columns reserved in this row by rowspans from above.
            table->ColCount = std::max(table->ColCount, int(covered[rowNo].size()));
            table->Rows.push_back(std::move(row));
        }
        // A table's cells are added to the page budget only once the whole table is done; the
        // nested tables in its cells have already added theirs during FillCell.
        FTableCells += qint64(rows.size()) * gridCols;
        context.Block->Children.push_back(std::move(table));
    }

    // Rows are taken from the table's direct tr children and from tr inside thead, tbody or tfoot
    // one level down, in source order. Nothing else is entered, so the rows of nested tables are
    // not collected.
    void CollectRows(xmlNode* node, std::vector<xmlNode*>& rows, int depth)
    {
        for (xmlNode* child = node->children; child && depth < 2; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const QString tag = Name(child);
            if (tag == QLatin1String("tr"))
                rows.push_back(child);
            else if (tag == QLatin1String("thead") || tag == QLatin1String("tbody") ||
                     tag == QLatin1String("tfoot"))
                CollectRows(child, rows, depth + 1);
        }
    }

    void FillCell(xmlNode* node, TQZHTMLCell& cell, TQZHTMLElement& table, const TComputed& tableStyle,
                  int depth)
    {
        // The cell's style comes from the table's style; row CSS only sets the row colour.
        const auto css = Resolve(node);
        TComputed style = Compute(node, css, tableStyle);
        cell.Content = NewBlock(node, hekBlock, &table);
        cell.Content->EmSize = style.EmSize;
        cell.Content->Justify = style.Justify;
        cell.Content->DisplayNone = table.DisplayNone;
        cell.Color = TQZHTMLStyleResolver::Color(Attribute(node, "bgcolor"), rv::clNone);
        cell.Color = TQZHTMLStyleResolver::Color(css.value(QStringLiteral("background-color")), cell.Color);
        const QString width = css.value(QStringLiteral("width"), Attribute(node, "width")).trimmed();
        cell.WidthPercent = width.endsWith(QLatin1Char('%'));
        cell.Width = cell.WidthPercent ? int(width.chopped(1).toDouble() * 10)
                                       : TQZHTMLStyleResolver::Length(width, style.EmSize, 0, 0);
        // A percentage height is dropped as 0, while a percentage width is kept times ten as for
        // tables.
        const QString height = css.value(QStringLiteral("height"), Attribute(node, "height")).trimmed();
        cell.Height =
            height.endsWith(QLatin1Char('%')) ? 0 : TQZHTMLStyleResolver::Length(height, style.EmSize, 0, 0);
        const QString valign =
            css.value(QStringLiteral("vertical-align"), Attribute(node, "valign")).toLower();
        // middle gives 1 and bottom 2; top, baseline and a missing value all give 0.
        cell.VAlign = valign == QLatin1String("middle") ? 1 : valign == QLatin1String("bottom") ? 2 : 0;
        bool styleGiven = false;
        for (int side = 0; side < 4; ++side) {
            static const char* names[] = {"border-top", "border-right", "border-bottom", "border-left"};
            BorderOf(css, QStringLiteral("border"), side, style.EmSize, cell.BorderWidth, cell.BorderColor,
                     styleGiven);
            BorderOf(css, QLatin1String(names[side]), side, style.EmSize, cell.BorderWidth, cell.BorderColor,
                     styleGiven);
        }
        // The cell's content is walked like a block, into a block element whose parent is the
        // table.
        TContext inner{cell.Content.get(), nullptr, style};
        WalkChildren(node, inner, depth);
        CloseSection(inner);
    }

    TQZHTMLBlockModel& FModel;
    TQZHTMLStyleResolver FResolver;
    // One counter numbers the body, blocks, rules, tables and sections in the order they are
    // created.
    int FPosition = 0;
    // The table cells counted so far on the page, measured against MaxTableCells.
    qint64 FTableCells = 0;
    // FListOrdered and FListCounters are parallel stacks with one entry per open ul or ol; the top
    // entry serves the list items being built.
    std::vector<bool> FListOrdered;
    std::vector<int> FListCounters;
};

TQZHTMLBlockModel::TQZHTMLBlockModel() = default;
TQZHTMLBlockModel::~TQZHTMLBlockModel() = default;

// Returns false when the file cannot be opened or when the import was dropped for too many cells.
// The file's folder becomes the base for picture files. If the parse itself fails, the model stays
// empty and the result is still true, because FError is empty.
bool TQZHTMLBlockModel::LoadFromFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Load(file.readAll(), QFileInfo(FileName).absolutePath());
    return FError.isEmpty();
}

// Without a base folder, pictures keep their sources but no image file is read.
void TQZHTMLBlockModel::LoadFromMemory(const QByteArray& Html)
{
    Load(Html, QString());
}

// Resets everything the builder fills, with a white background, but leaves FBaseFolder, which Load
// sets again.
void TQZHTMLBlockModel::Clear()
{
    FElements.clear();
    FNamed.clear();
    FMaps.clear();
    FTitle.clear();
    FStyleRules.clear();
    FBackColor = rv::clWhite;
    FError.clear();
}

void TQZHTMLBlockModel::Load(const QByteArray& Html, const QString& BaseFolder)
{
    Clear();
    FBaseFolder = BaseFolder;
    // No network, no external entities; errors are the page's, not ours.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    // A page that names no character set is read as UTF-8.
    const char* encoding = Html.contains("charset") ? nullptr : "UTF-8";
    // The charset test is a plain byte search, so the word anywhere in the page leaves the
    // encoding to libxml2. If the parse fails, the model stays cleared and FError stays empty.
    xmlDoc* doc = htmlReadMemory(Html.constData(), int(Html.size()), nullptr, encoding, options);
    if (!doc)
        return;
    try {
        // A temporary builder does one walk.
        TQZHTMLBlockBuilder(*this).Build(doc);
    } catch (const TTooManyCells&) {
        // Nothing of the page, rather than a part that looks whole.
        Clear();
        // FError is set after Clear, so it is the only thing the failed load leaves behind.
        FError = QStringLiteral("The page holds more than %1 table cells; nothing was imported.")
                     .arg(MaxTableCells);
    }
    // The parsed document is freed both after a normal build and after the cell-limit abort.
    xmlFreeDoc(doc);
}

// Compares names without regard to case and returns the first one registered, which is the first
// in document order.
const TQZHTMLNamedElement* TQZHTMLBlockModel::FindNamed(const QString& Name) const
{
    for (const TQZHTMLNamedElement& named : FNamed)
        if (named.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return &named;
    return nullptr;
}

// True only for entries that carry this element and are not in-text anchors. The builder registers
// such entries only for tables with an id; block ids are in-text and picture names carry no
// element.
bool TQZHTMLBlockModel::IsNamed(const TQZHTMLElement* Element) const
{
    return Element && std::any_of(FNamed.begin(), FNamed.end(), [&](const TQZHTMLNamedElement& named) {
               return named.Element == Element && !named.InTextAnchor;
           });
}
