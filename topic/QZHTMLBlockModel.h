#pragma once

#include "richtext/model/RVFontInfo.h"

#include <QMap>
#include <QMargins>
#include <QPolygon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The laid-out facts of a parsed HTML page that the importer maps onto rich text:
// elements by kind in document order, with their computed CSS. Lengths are pixels,
// percentages ×10; the document position stands in for the vertical position.

enum TQZHTMLElementKind
{
    hekBody,
    hekBlock,
    hekListItem,
    hekTable,
    hekRule,
    hekText,
    hekPreformatted
};

enum TQZHTMLJustify
{
    hjNone,
    hjLeft,
    hjCentre,
    hjRight,
    hjFull
};

enum TQZHTMLListKind
{
    hlkNone,
    hlkUnordered,
    hlkOrdered
};

enum TQZHTMLBullet
{
    hbBlank,
    hbDisc,
    hbCircle,
    hbSquare,
    hbDecimal,
    hbLowerAlpha,
    hbUpperAlpha,
    hbLowerRoman,
    hbUpperRoman,
    hbNone
};

// The font in force over a run, with the link it belongs to.
struct TQZHTMLFont
{
    QString Name = QStringLiteral("Times New Roman");
    // Points.
    int Size = 12;
    rv::TFontStyles Style;
    rv::TColor Color = rv::clBlack;
    rv::TColor BackColor = rv::clNone;
    int Charset = rv::DefaultCharset;
    int LetterSpacing = 0;
    // 1 superscript, -1 subscript.
    int Script = 0;
    QString CssClass;
    QString LinkURL;
    QString LinkTarget;
    QString LinkAttributes;

    friend bool operator==(const TQZHTMLFont&, const TQZHTMLFont&) = default;
};

// A picture (or an embedded object) at a placeholder 4 of a text section.
struct TQZHTMLPicture
{
    bool IsObject = false;
    QString Source;
    // The file read for the picture; empty when it was not read.
    QString FullPath;
    int Width = 0;
    bool WidthPercent = false;
    // The picture file's own width; 0 when it was not read.
    int LoadedWidth = 0;
    int HSpace = 0;
    int VSpace = 0;
    // 1 float left, 2 float right.
    int Align = 0;
    QString Title;
    QString Name;
    QString UseMap;
    // Embedded objects: their attributes and parameters as name=value lines.
    QStringList Attributes;
    QStringList Params;
};

// A form control at a placeholder 2.
struct TQZHTMLControl
{
    // The element's own name ("input", "select", "textarea", "button").
    QString Element;
    bool IsButton = false;
    QString Value;
    QString OnClick;
    // Lower-case attribute names.
    QMap<QString, QString> Attributes;
};

struct TQZHTMLMapArea
{
    // The area's bounding box; a polygon's corners in Region.
    QRect Box;
    QPolygon Region;
    bool Ellipse = false;
    QString Href;
    QString Target;
    QString Title;
};

struct TQZHTMLMap
{
    QString Name;
    std::vector<TQZHTMLMapArea> Areas;
};

struct TQZHTMLElement;

struct TQZHTMLCell
{
    std::unique_ptr<TQZHTMLElement> Content;
    int ColSpan = 1;
    int RowSpan = 1;
    rv::TColor Color = rv::clNone;
    int Width = 0;
    bool WidthPercent = false;
    int Height = 0;
    // 0 top, 1 middle, 2 bottom.
    int VAlign = 0;
    int BorderWidth[4] = {0, 0, 0, 0};
    rv::TColor BorderColor[4] = {rv::clNone, rv::clNone, rv::clNone, rv::clNone};
};

struct TQZHTMLRow
{
    // Null where a cell of a row above spans into the position.
    std::vector<TQZHTMLCell> Cells;
    rv::TColor Color = rv::clNone;
};

struct TQZHTMLElement
{
    TQZHTMLElementKind Kind = hekBlock;
    QString Tag;
    QString Class;
    QString Id;
    bool DisplayNone = false;
    // The block that owns a text section, a block's parent block; null at the top.
    TQZHTMLElement* Block = nullptr;
    int Position = 0;

    // Blocks.
    std::vector<std::unique_ptr<TQZHTMLElement>> Children;
    // Left, top, right, bottom.
    QMargins Margin;
    QMargins Padding;
    // Top, right, bottom, left.
    int BorderWidth[4] = {0, 0, 0, 0};
    rv::TColor BorderColor[4] = {rv::clNone, rv::clNone, rv::clNone, rv::clNone};
    bool BorderStyleGiven = false;
    rv::TColor BackColor = rv::clNone;
    QString BackImage;
    TQZHTMLJustify Justify = hjNone;
    int EmSize = 16;
    int Indent = 0;
    TQZHTMLListKind ListKind = hlkNone;
    TQZHTMLBullet Bullet = hbDisc;
    int ItemNumber = 1;
    TQZHTMLFont MarkerFont;

    // Text sections: placeholders 2 (control), 4 (picture, object), 8 (line break).
    QString Text;
    // "y" where a line may break.
    QString BreakMap;
    int LineHeight = -1;
    int FirstIndent = 0;
    std::vector<int> RunStarts;
    std::vector<TQZHTMLFont> RunFonts;
    std::vector<TQZHTMLPicture> Pictures;
    std::vector<TQZHTMLControl> Controls;

    // Tables.
    std::vector<TQZHTMLRow> Rows;
    int ColCount = 0;
    int TableBorder = 0;
    int CellPadding = 1;
    int CellSpacing = 2;
    rv::TColor LightColor = rv::RGBColor(0xC0, 0xC0, 0xC0);
    rv::TColor DarkColor = rv::RGBColor(0x80, 0x80, 0x80);
    rv::TColor TableColor = rv::clNone;
    int WidthValue = 0;
    bool WidthPercent = false;

    // Rules.
    int RuleHeight = 2;
    rv::TColor RuleColor = rv::RGBColor(0x80, 0x80, 0x80);

    // "tag.class#id".
    QString Label() const { return Tag + QLatin1Char('.') + Class + QLatin1Char('#') + Id; }
    bool IsBlock() const
    {
        return Kind == hekBody || Kind == hekBlock || Kind == hekListItem || Kind == hekTable;
    }
    // The font at a text position: that of the last run starting at or before it.
    TQZHTMLFont FontAt(int Pos) const;
};

// A name of the page's list of named elements: an element with an id, or an in-text
// anchor ("<a name>") at the section that holds it.
struct TQZHTMLNamedElement
{
    QString Name;
    TQZHTMLElement* Element = nullptr;
    bool InTextAnchor = false;
    int Position = 0;
};

class TQZHTMLBlockModel
{
public:
    TQZHTMLBlockModel();
    ~TQZHTMLBlockModel();

    // Notices while loading: a meta element (name, content) and an embedded object
    // element (attributes, parameters).
    std::function<void(const QString& Name, const QString& Content)> OnMeta;
    std::function<void(const QStringList& Attributes, const QStringList& Params)> OnObjectTag;

    // Pictures of a file are read only below the file's folder; a page read from
    // memory reads none. Nothing is fetched from the network. A page beyond the table-cell
    // cap loads as nothing, with the Error; LoadFromFile is then false.
    bool LoadFromFile(const QString& FileName);
    void LoadFromMemory(const QByteArray& Html);
    // Why the last load gave nothing; empty when it did not fail.
    QString Error() const { return FError; }

    const std::vector<std::unique_ptr<TQZHTMLElement>>& Elements() const { return FElements; }
    const std::vector<TQZHTMLNamedElement>& NamedElements() const { return FNamed; }
    const std::vector<TQZHTMLMap>& Maps() const { return FMaps; }
    QString Title() const { return FTitle; }
    rv::TColor BackColor() const { return FBackColor; }
    QStringList StyleRules() const { return FStyleRules; }
    // The folder pictures are read from; empty for a page from memory.
    QString BaseFolder() const { return FBaseFolder; }
    // The named element of that name (letter case ignored), null when none.
    const TQZHTMLNamedElement* FindNamed(const QString& Name) const;
    bool IsNamed(const TQZHTMLElement* Element) const;

private:
    friend class TQZHTMLBlockBuilder;
    void Load(const QByteArray& Html, const QString& BaseFolder);
    void Clear();

    std::vector<std::unique_ptr<TQZHTMLElement>> FElements;
    std::vector<TQZHTMLNamedElement> FNamed;
    std::vector<TQZHTMLMap> FMaps;
    QString FTitle;
    rv::TColor FBackColor = rv::clWhite;
    QStringList FStyleRules;
    QString FBaseFolder;
    QString FError;
};
