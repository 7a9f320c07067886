/*
 * Implements the rich-text item that holds one equation. The item keeps the formula text and its
 * own font, size and colour overrides, while the equation object parses, lays out and draws.
 * Setters only mark cached state stale: FUpdated for the layout and FPropertiesApplied for the
 * pushed properties. Every size query and drawing path goes through Layout. Layout first pushes
 * the properties if they are stale, taking defaults from the parent data's document object, and
 * then lays out again only if the resolution or the resolved font has changed. Painting, printing,
 * bitmaps, HTML and RTF all work from the cached FWidth, FHeight and FDescend, and the item saves
 * and reads its overrides as RVF key lines.
 */
#include "topic/QZRVMathItem.h"

#include "core/delphi/Rounding.h"
#include "equation/foundations/MathFontLookup.h"
#include "gfx/SystemColors.h"
#include "gfx/TBitmapGraphic.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"
#include "richtext/render/RVPaintContext.h"
#include "topic/QZLinkDrawer.h"
#include "topic/QZMathFonts.h"
#include "topic/QZRVMathDocObject.h"
#include "topic/QZRVUnits.h"

#include <QPainter>

namespace {

// 72 points per inch, counted in halves, for RTF's \dn value.
constexpr int HalfPointsPerInch = 144;
const QString DefaultMathFont = DefaultMathFontName();
constexpr int DefaultFontSizeDouble = 20;

// Each RVF key is written as the raw start of its line, with the value appended after it.
const QByteArray TextKey = "text";
const QByteArray RvfFontNameKey = "fontname";
const QByteArray RvfTextColorKey = "text_color";
const QByteArray RvfFontSizeKey = "fontsize_double";
const QByteArray DisplayInlineKey = "display_inline";

// Returns the list's own spelling of a case-insensitive match, or an empty string when the name is
// not listed.
QString ListedFont(const QStringList& fonts, const QString& name)
{
    for (const QString& font : fonts)
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return font;
    return QString();
}

// The name itself when it is a math font, else "Cambria Math" or the first listed of the
// fonts the engine draws in its place, else the first math font. The stand-ins come
// before the first font: that would be whichever math font sorts first, even a text font
// that merely carries a MATH table.
QString CheckedMathFont(const QString& name)
{
    const QStringList& fonts = EnumMathFonts();
    // Candidates are tried in order: the requested name, then DefaultMathFont, then the engine's
    // substitutes. For example, if "Foo" and the default are not installed but the first
    // substitute is, that substitute is returned.
    for (const QString& candidate : QStringList{name, DefaultMathFont} + DefaultMathFontSubstitutes())
        if (const QString font = ListedFont(fonts, candidate); !font.isEmpty())
            return font;
    // With no math font installed, this returns an empty name, and IsValid then reports the
    // equation as invalid.
    return fonts.isEmpty() ? QString() : fonts.first();
}

QImage CanvasAt(int width, int height, int pixelsPerInch)
{
    // The canvas is at least 1×1. The resolution is stored as dots per meter so that
    // ImageResolution can read it back: 96 ppi gives 3780, and 3780 × 0.0254 rounds back to 96.
    QImage canvas(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = int(delphi::Round(pixelsPerInch / 0.0254));
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    return canvas;
}

int ImageResolution(const QImage& image)
{
    const int ppi = int(delphi::Round(image.dotsPerMeterY() * 0.0254));
    // Images that carry no resolution fall back to DesignPixelsPerInch.
    return ppi > 0 ? ppi : rv::DesignPixelsPerInch;
}

// A cell whose table, or a table around that, is hidden.
bool InHiddenTable(const rv::TCustomRVData& data)
{
    const rv::TCustomRVData* outer = data.GetParentData();
    // Non-cells and cells without a parent never count as hidden.
    if (!data.IsCell() || !outer)
        return false;
    for (int itemNo = 0; itemNo < outer->ItemCount(); ++itemNo) {
        // Scans the parent's tables for one holding this exact cell by address. The recursion also
        // catches a hidden table further out. If no table holds the cell, the result is false.
        const auto* table = dynamic_cast<const rv::TRVTableItemInfo*>(&outer->GetItem(itemNo));
        if (!table)
            continue;
        for (int row = 0; row < table->RowCount(); ++row)
            for (int col = 0; col < table->ColCount(); ++col)
                if (table->Cells(row, col) == &data)
                    return table->ItemOptions.Contains(rv::rvioHidden) || InHiddenTable(*outer);
    }
    return false;
}

} // namespace

// The parent data is used only to look up the document object. Undo moves and insertion update it
// later.
TRVMathItemInfo::TRVMathItemInfo(rv::TCustomRVData* RVData)
    : rv::TRVRectItemInfo(rvsMathItem), FEquation(CreateMathEquation()), FParentRVData(RVData)
{}

TRVMathItemInfo::~TRVMathItemInfo() = default;

void TRVMathItemInfo::SetText(const QString& Value)
{
    FText = Value;
    QString error;
    int position = 0;
    // A formula that does not parse shows as it stands after the parser.
    try {
        // Parser exceptions are swallowed and the error and position are discarded. FText keeps
        // the text even when the parse fails.
        FEquation->FromLatexSingleline(Value, error, position);
    } catch (const std::exception&) {
    }
    FUpdated = false;
}

void TRVMathItemInfo::SetFontName(const QString& Value)
{
    // Unchanged values return early, so the cached layout survives. Font and size mark both the
    // layout and the properties stale.
    if (Value == FFontName)
        return;
    FFontName = Value;
    FUpdated = false;
    FPropertiesApplied = false;
}

void TRVMathItemInfo::SetFontSizeDouble(int Value)
{
    if (Value == FFontSizeDouble)
        return;
    FFontSizeDouble = Value;
    FUpdated = false;
    FPropertiesApplied = false;
}

void TRVMathItemInfo::SetTextColor(rv::TColor Value)
{
    if (Value == FTextColor)
        return;
    FTextColor = Value;
    // Colour leaves FUpdated alone here. Reapplying properties on the next Layout clears it anyway
    // and carries the new colour.
    FPropertiesApplied = false;
}

bool TRVMathItemInfo::IsValid() const
{
    // An empty Fontname means CheckedMathFont found no installed math font.
    return !FEquation->Properties().Fontname.isEmpty() && FEquation->IsValid();
}

void TRVMathItemInfo::ApplyProperties(const TRVMathDocObject* DocObject)
{
    // An item value wins only when it is set: a non-empty name, a colour other than clNone, or a
    // size above 0. For example, FFontSizeDouble 0 with a document object size of 24 yields 24.
    // Without a document object, the struct's defaults apply.
    const TRVMathDocObject defaults = DocObject ? *DocObject : TRVMathDocObject();
    const QString name = FFontName.isEmpty() ? defaults.FontName : FFontName;
    // The resolved colour is cached because DrawAt overrides the equation's colour for each draw
    // and restores it afterwards.
    FRealTextColor = FTextColor != rv::clNone ? FTextColor : defaults.TextColor;
    TQZEquationProperties properties = FEquation->Properties();
    properties.Fontname = CheckedMathFont(name);
    properties.FontsizeDouble = FFontSizeDouble > 0 ? FFontSizeDouble : defaults.FontSizeDouble;
    properties.TextColor = FRealTextColor;
    FEquation->SetProperties(properties);
    FPropertiesApplied = true;
    // A new font or size needs a fresh layout.
    FUpdated = false;
}

void TRVMathItemInfo::ApplyDocumentProperties() const
{
    // A null parent gives the plain defaults. The const_cast lets the const Layout path push
    // properties into the item.
    const std::optional<TRVMathDocObject> object =
        FParentRVData ? TRVMathDocObject::Find(*FParentRVData) : std::nullopt;
    const_cast<TRVMathItemInfo*>(this)->ApplyProperties(object ? &*object : nullptr);
}

void TRVMathItemInfo::Layout(int PixelsPerInch) const
{
    // Properties go first so that the font compared below is the resolved one, not the override.
    if (!FPropertiesApplied)
        ApplyDocumentProperties();
    const QString font = FEquation->Properties().Fontname;
    // The cache is hit only when the layout is current at the same resolution with the same font,
    // compared case-insensitively.
    if (FUpdated && FUsedPPI == PixelsPerInch && font.compare(FUsedFontName, Qt::CaseInsensitive) == 0)
        return;
    if (IsValid()) {
        // PrepareDraw gets a painter on a 1×1 image that carries the target resolution.
        QImage canvas = CanvasAt(1, 1, PixelsPerInch);
        QPainter painter(&canvas);
        FEquation->PrepareDraw(&painter, PixelsPerInch);
    }
    // Checked again: an equation that fails to lay out turns invalid.
    if (!IsValid()) {
        // An invalid equation gets a fixed box scaled from design pixels, so at twice
        // DesignPixelsPerInch both sides double.
        FWidth = delphi::MulDiv(InvalidEquationWidth, PixelsPerInch, rv::DesignPixelsPerInch);
        FHeight = delphi::MulDiv(InvalidEquationHeight, PixelsPerInch, rv::DesignPixelsPerInch);
        FDescend = 0;
        FFmtCanvasAscend = FHeight;
    } else {
        // Height lies above the baseline and Depth below it. Height 30 and Depth 8 give FHeight
        // 38, FDescend 8 and an ascent of 30.
        const TQZMathLayout layout = FEquation->Layout();
        FDescend = layout.Depth;
        FHeight = layout.Height + layout.Depth;
        FWidth = layout.Width;
        FFmtCanvasAscend = layout.Height;
    }
    // These three values are the cache key checked at the top.
    FUsedPPI = PixelsPerInch;
    FUsedFontName = font;
    FUpdated = true;
}

int TRVMathItemInfo::LayoutWidth(int PixelsPerInch) const
{
    // Any one of the size getters at a new resolution refreshes all the cached sizes.
    Layout(PixelsPerInch);
    return FWidth;
}

int TRVMathItemInfo::LayoutHeight(int PixelsPerInch) const
{
    Layout(PixelsPerInch);
    return FHeight;
}

int TRVMathItemInfo::LayoutDepth(int PixelsPerInch) const
{
    Layout(PixelsPerInch);
    return FDescend;
}

void TRVMathItemInfo::Assign(const TRVMathItemInfo& Source)
{
    // The text is copied without SetText, so it is not parsed again. The setters mark state stale
    // only where values differ, and FParentRVData stays this item's own.
    FEquation->Assign(*Source.FEquation);
    FText = Source.FText;
    SetFontName(Source.FFontName);
    SetFontSizeDouble(Source.FFontSizeDouble);
    SetTextColor(Source.FTextColor);
    FUpdated = false;
    VAlign = Source.VAlign;
    Spacing = Source.Spacing;
    BorderWidth = Source.BorderWidth;
    BorderColor = Source.BorderColor;
    BackgroundColor = Source.BackgroundColor;
    OuterHSpacing = Source.OuterHSpacing;
    OuterVSpacing = Source.OuterVSpacing;
    ParaNo = Source.ParaNo;
    ItemOptions = Source.ItemOptions;
    Tag = Source.Tag;
}

bool TRVMathItemInfo::GetBoolValue(rv::TRVItemBoolProperty prop) const
{
    // These two properties are always true for equations, and the rest come from the base item.
    if (prop == rv::rvbpDrawingChangesFont || prop == rv::rvbpAlwaysInText)
        return true;
    return rv::TRVRectItemInfo::GetBoolValue(prop);
}

bool TRVMathItemInfo::GetBoolValueEx(rv::TRVItemBoolPropertyEx prop) const
{
    if (prop == rv::rvbpPrintToBMP)
        return false;
    if (prop == rv::rvbpActualPrintSize)
        return true;
    return rv::TRVRectItemInfo::GetBoolValueEx(prop);
}

bool TRVMathItemInfo::GetExtraIntProperty(int prop, int& value) const
{
    switch (prop) {
    case rvepMathFontSizeDouble:
        // Getters report the item's own overrides, 0 or clNone when unset, not the resolved
        // values.
        value = FFontSizeDouble;
        return true;
    case rvepMathTextColor:
        value = FTextColor;
        return true;
    case rvepMathDisplayInline:
        value = FEquation->DisplayInline() ? 1 : 0;
        return true;
    default:
        return rv::TRVRectItemInfo::GetExtraIntProperty(prop, value);
    }
}

bool TRVMathItemInfo::SetExtraIntProperty(int prop, int value)
{
    switch (prop) {
    case rvepMathFontSizeDouble:
        SetFontSizeDouble(value);
        return true;
    case rvepMathTextColor:
        SetTextColor(value);
        return true;
    case rvepMathDisplayInline:
        // Any non-zero value means inline. No setter clears the layout cache here, so it is
        // cleared directly.
        FEquation->SetDisplayInline(value != 0);
        FUpdated = false;
        return true;
    default:
        return rv::TRVRectItemInfo::SetExtraIntProperty(prop, value);
    }
}

bool TRVMathItemInfo::GetExtraStrProperty(int prop, QString& value) const
{
    if (prop == rvespMathText) {
        value = FText;
        return true;
    }
    if (prop == rvespMathFontName) {
        value = FFontName;
        return true;
    }
    return rv::TRVRectItemInfo::GetExtraStrProperty(prop, value);
}

bool TRVMathItemInfo::SetExtraStrProperty(int prop, const QString& value)
{
    if (prop == rvespMathText) {
        SetText(value);
        return true;
    }
    if (prop == rvespMathFontName) {
        SetFontName(value);
        return true;
    }
    return rv::TRVRectItemInfo::SetExtraStrProperty(prop, value);
}

bool TRVMathItemInfo::GetExtraIntPropertyReformat(int prop) const
{
    // This returns true for every integer property except colour, including those the base class
    // handles.
    return prop != rvepMathTextColor;
}

int TRVMathItemInfo::GetImageWidth(const rv::TRVStyle*, int pixelsPerInch) const
{
    return LayoutWidth(pixelsPerInch);
}

int TRVMathItemInfo::GetImageHeight(const rv::TRVStyle*, int pixelsPerInch) const
{
    return LayoutHeight(pixelsPerInch);
}

int TRVMathItemInfo::GetDescent(const rv::TRVStyle* style, int pixelsPerInch) const
{
    // Spacing and border are added so that the baseline sits above the frame, not just above the
    // equation's depth.
    return LayoutDepth(pixelsPerInch) + rv::UnitsToDevicePixels(Spacing + BorderWidth, pixelsPerInch, style);
}

void TRVMathItemInfo::MovingToUndoList(int, rv::TCustomRVData* data)
{
    // The parent data is tracked so that document-object lookups follow the item through undo.
    FParentRVData = data;
}

void TRVMathItemInfo::MovingFromUndoList(int, rv::TCustomRVData* data)
{
    FParentRVData = data;
}

void TRVMathItemInfo::Inserted(rv::TCustomRVData* data, int)
{
    // A null data pointer keeps the previous parent.
    if (data)
        FParentRVData = data;
}

void TRVMathItemInfo::DrawAt(QPainter& painter, const QRect& rect, int PixelsPerInch, rv::TColor Color,
                             bool Framed) const
{
    // Framed drawing starts inside spacing plus border, converted with no style.
    const int border = Framed ? rv::UnitsToDevicePixels(Spacing + BorderWidth, PixelsPerInch, nullptr) : 0;
    const TQZEquationProperties properties = FEquation->Properties();
    // The colour goes into a copy for this draw only. The original properties are restored
    // afterwards, and the painter state is saved around the draw.
    TQZEquationProperties drawn = properties;
    drawn.TextColor = Color;
    FEquation->SetProperties(drawn);
    painter.save();
    // The y value is the baseline: with top 10, border 2, FHeight 38 and FDescend 8 it is 42.
    FEquation->Draw(&painter, rect.left() + border, rect.top() + border + FHeight - FDescend, PixelsPerInch);
    painter.restore();
    FEquation->SetProperties(properties);
}

bool TRVMathItemInfo::Paint(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const
{
    const int ppi = context.PixelsPerInch;
    Layout(ppi);
    // The background covers the whole rectangle, border area included.
    if (BackgroundColor != rv::clNone)
        painter.fillRect(rect, gfx::qColorOf(BackgroundColor));
    if (!IsValid()) {
        // The crossed box uses the device's logical dpi when the painter has a device.
        TQZLinkDrawer::DrawCrossedBox(painter, rect,
                                      painter.device() ? painter.device()->logicalDpiY() : ppi);
        return true;
    }
    // A selected item draws in the style's selection text colour. Otherwise it uses the resolved
    // colour.
    const rv::TColor color = context.Selected && context.Style
                                 ? context.Style->GetSelectionTextColor(context.Focused)
                                 : FRealTextColor;
    DrawAt(painter, rect, ppi, color, true);
    return true;
}

bool TRVMathItemInfo::Print(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const
{
    const int ppi = context.PixelsPerInch;
    Layout(ppi);
    if (!IsValid()) {
        TQZLinkDrawer::DrawCrossedBox(painter, rect, ppi);
        return true;
    }
    // Unlike Paint, Print prepares the equation against the printer's own painter before drawing.
    FEquation->PrepareDraw(&painter, ppi);
    DrawAt(painter, rect, ppi, FRealTextColor, true);
    return true;
}

bool TRVMathItemInfo::PrintToBitmap(QImage& image, const rv::TRVPaintContext&) const
{
    // The resolution comes from the image's dots per meter, as CanvasAt stores it.
    const int ppi = ImageResolution(image);
    Layout(ppi);
    if (BackgroundColor != rv::clNone)
        image.fill(gfx::qColorOf(BackgroundColor));
    QPainter painter(&image);
    if (!IsValid())
        TQZLinkDrawer::DrawCrossedBox(painter, image.rect(), ppi);
    else
        DrawAt(painter, QRect(QPoint(), image.size()), ppi, FRealTextColor, false);
    return true;
}

QImage TRVMathItemInfo::AsBitmap(const QColor& FillColor) const
{
    // Uses the last laid-out resolution, which is 96 before any layout.
    Layout(FUsedPPI);
    QImage bitmap = CanvasAt(FWidth, FHeight, FUsedPPI);
    bitmap.fill(FillColor);
    QPainter painter(&bitmap);
    if (!IsValid())
        TQZLinkDrawer::DrawCrossedBox(painter, bitmap.rect(), FUsedPPI);
    else
        DrawAt(painter, bitmap.rect(), FUsedPPI, FRealTextColor, false);
    return bitmap;
}

rv::TColor TRVMathItemInfo::BackgroundOrWhite() const
{
    // Falls back to white when there is no background, for exported pictures.
    return BackgroundColor != rv::clNone ? BackgroundColor : rv::clWhite;
}

void TRVMathItemInfo::SaveRVF(rv::TRVFItemLines& out, const rv::TCustomRVData&) const
{
    // The rectangle line always comes first. Unset values are not written, so reading them back
    // leaves the defaults.
    out.Lines.push_back(RectLine());
    auto add = [&](const QByteArray& key, const rv::TRVFLineBuilder& value) {
        out.Lines.push_back(rv::TRVFLineBuilder().Raw(key).Raw(value.Line()).Line());
    };
    if (!FText.isEmpty())
        add(TextKey, rv::TRVFLineBuilder().Str(FText));
    if (!FFontName.isEmpty())
        add(RvfFontNameKey, rv::TRVFLineBuilder().Str(FFontName));
    if (FTextColor != rv::clNone)
        add(RvfTextColorKey, rv::TRVFLineBuilder().Int(FTextColor));
    if (FFontSizeDouble != 0)
        add(RvfFontSizeKey, rv::TRVFLineBuilder().Int(FFontSizeDouble));
    if (FEquation->DisplayInline())
        add(DisplayInlineKey, rv::TRVFLineBuilder().Int(1));
}

void TRVMathItemInfo::ReadRVFLine(const QByteArray& line, rv::TRVFLineContext& context)
{
    if (context.LineNo == 0) {
        ReadRectLine(line);
        return;
    }
    rv::TRVFLineParser parser(line);
    const QByteArray key = parser.Raw();
    if (key == TextKey)
        SetText(parser.Str());
    else if (key == RvfFontNameKey)
        SetFontName(parser.Str());
    else if (key == RvfTextColorKey)
        SetTextColor(parser.Int());
    else if (key == RvfFontSizeKey)
        SetFontSizeDouble(parser.Int());
    else if (key == DisplayInlineKey)
        SetExtraIntProperty(rvepMathDisplayInline, parser.Int());
}

QString TRVMathItemInfo::AsHTML(rv::TRVHTMLSaveContext& context) const
{
    // An invalid equation exports as no HTML at all.
    if (!IsValid())
        return QString();
    const QByteArray png = ImageToPNG(AsBitmap(gfx::qColorOf(BackgroundOrWhite())));
    const int border = delphi::MulDiv(rv::UnitsToDevicePixels(Spacing + BorderWidth, FUsedPPI, nullptr),
                                      rv::DesignPixelsPerInch, FUsedPPI);
    const int lowered = border + delphi::MulDiv(FDescend, FUsedPPI, rv::DesignPixelsPerInch);
    // The span and image margins apply only with CSS and when the item does not float left or
    // right. The span gets margin-bottom lowered and the image gets its negative.
    const bool inSpan = context.UseCSS && VAlign != rv::rvvaLeft && VAlign != rv::rvvaRight;
    QString html;
    if (inSpan)
        html += QStringLiteral("<span style=\"display: inline-block; margin-bottom : %1px;\">").arg(lowered);
    html += QStringLiteral("<img%1 width=\"%2\" height=\"%3\" src=\"data:image/png;base64,%4\">")
                .arg(inSpan ? QStringLiteral(" style=\"margin-bottom : %1px;\"").arg(-lowered) : QString())
                .arg(delphi::MulDiv(FWidth, rv::DesignPixelsPerInch, FUsedPPI))
                .arg(delphi::MulDiv(FHeight, rv::DesignPixelsPerInch, FUsedPPI))
                .arg(QString::fromLatin1(png.toBase64()));
    if (inSpan)
        html += QStringLiteral("</span>");
    return html;
}

QByteArray TRVMathItemInfo::AsRTF(rv::TRVRTFSaveContext& context) const
{
    // An item counts as hidden if it is hidden itself or if any enclosing table is hidden. It is
    // then wrapped in a \v group whose extra brace closes at the end.
    const bool hidden =
        ItemOptions.Contains(rv::rvioHidden) || (context.Data && InHiddenTable(*context.Data));
    const QImage bitmap = AsBitmap(gfx::qColorOf(BackgroundOrWhite()));
    const rv::TRVStyle* style = context.Data ? context.Data->GetRVStyle() : nullptr;
    QByteArray rtf = hidden ? "{\\v{" : "{";
    // The border is written only with a positive width, a colour, and a colour-table lookup to
    // index it. Widths are in twips.
    if (BorderWidth > 0 && BorderColor != rv::clNone && context.ColorIndex)
        rtf += "\\chbrdr\\brdrs\\brdrw" +
               QByteArray::number(rv::UnitsToDevicePixels(BorderWidth, rv::TwipsPerInch, style)) + "\\brsp" +
               QByteArray::number(rv::UnitsToDevicePixels(Spacing, rv::TwipsPerInch, style)) + "\\brdrcf" +
               QByteArray::number(context.ColorIndex(BorderColor));
    // Half points with integer division: FDescend 8 at 96 ppi gives 8 × 144 / 96 = 12.
    rtf += "\\dn" + QByteArray::number(FDescend * HalfPointsPerInch / FUsedPPI);
    // \picw and \pich are pixels, and the goal sizes are twips: 200 pixels at 96 ppi give 200 ×
    // 1440 / 96 = 3000.
    rtf += "{\\pict\\pngblip\\picw" + QByteArray::number(FWidth) + "\\pich" + QByteArray::number(FHeight) +
           "\\picwgoal" + QByteArray::number(delphi::MulDiv(FWidth, rv::TwipsPerInch, FUsedPPI)) +
           "\\pichgoal" + QByteArray::number(delphi::MulDiv(FHeight, rv::TwipsPerInch, FUsedPPI)) + ' ' +
           ImageToPNG(bitmap).toHex() + "}}";
    return hidden ? rtf + '}' : rtf;
}

void RegisterMathItemClass()
{
    // Each created item takes the creating data as its parent.
    rv::RegisterItemClass(rvsMathItem,
                          [](rv::TCustomRVData* data) { return std::make_unique<TRVMathItemInfo>(data); });
}
