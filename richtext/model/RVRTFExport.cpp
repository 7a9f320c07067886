/*
 * Writes a document range as RTF bytes. A TRTFWriter walks the export items and opens paragraph
 * controls at each paragraph start. Text runs become groups with their own character format.
 * Tables become RTF rows whose cells recurse into the same body writer, and other items write
 * themselves. Fonts and colours get their numbers as the body asks for them, so the font and
 * colour tables can only be written after the body.
 */
#include "richtext/model/RVExport.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"

#include <QMap>
#include <algorithm>

namespace rv {
namespace {

// The width given to every table column; twips.
constexpr int ColumnTwips = 1440;

class TRTFWriter
{
public:
    explicit TRTFWriter(const TRVStyle* styles) : FStyles(styles) {}

    // The body is built first because writing it fills FFonts and FColors, and the header tables
    // must hold every number the body used.
    QByteArray Document(const TCustomRVData& data, const TRVFRange& range)
    {
        const QByteArray body = Body(data, range, false);
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
        // The map runs in name order, not number order, but each entry carries its own \f number.
        for (auto font = FFonts.cbegin(); font != FFonts.cend(); ++font)
            rtf += "{\\f" + QByteArray::number(font.value()) + ' ' + RTFEscapeText(font.key()) + ";}";
        // The lone semicolon is entry 0, the automatic colour.
        rtf += "}\n{\\colortbl;";
        for (const TColor color : FColors)
            rtf += "\\red" + QByteArray::number(GetRValue(color)) + "\\green" +
                   QByteArray::number(GetGValue(color)) + "\\blue" + QByteArray::number(GetBValue(color)) +
                   ';';
        return rtf + "}\n" + body + "}\n";
    }

private:
    // Fonts are numbered in the order first asked for. The first name gets 0, and a repeated name
    // gets its old number.
    int FontIndex(const QString& name)
    {
        const auto found = FFonts.constFind(name);
        if (found != FFonts.cend())
            return found.value();
        const int index = int(FFonts.size());
        FFonts.insert(name, index);
        return index;
    }

    // Index in the colour table; 0 is the automatic colour.
    int ColorIndex(TColor color)
    {
        if (color == clNone)
            return 0;
        // Colours are matched after ColorToRGB. Entry i of FColors is table index i + 1, so the
        // first colour added makes the size 1 and gets index 1.
        const TColor rgb = ColorToRGB(color);
        const qsizetype found = FColors.indexOf(rgb);
        if (found >= 0)
            return int(found) + 1;
        FColors.append(rgb);
        return int(FColors.size());
    }

    QByteArray CharFormat(int styleNo)
    {
        // With no styles, or a style number past the list, only \plain is written.
        if (!FStyles || styleNo >= FStyles->TextStyles().Count())
            return "\\plain ";
        const TFontInfo& style = FStyles->TextStyles()[styleNo];
        // RTF sizes are half-points, so a 12-point style gives \fs24.
        QByteArray format = "\\plain\\f" + QByteArray::number(FontIndex(style.FontName)) + "\\fs" +
                            QByteArray::number(style.Size * 2);
        if (style.Style.Contains(fsBold))
            format += "\\b";
        if (style.Style.Contains(fsItalic))
            format += "\\i";
        if (style.Style.Contains(fsUnderline))
            format += "\\ul";
        if (style.Style.Contains(fsStrikeOut))
            format += "\\strike";
        if (style.SubSuperScriptType == rvsssSubscript)
            format += "\\sub";
        if (style.SubSuperScriptType == rvsssSuperScript)
            format += "\\super";
        // \cf is always written, and clNone gives \cf0, the automatic colour.
        format += "\\cf" + QByteArray::number(ColorIndex(style.Color));
        if (style.BackColor != clNone)
            format += "\\highlight" + QByteArray::number(ColorIndex(style.BackColor));
        return format + ' ';
    }

    // RTF measures in twips whatever the document's unit.
    int Twips(int units) const { return UnitsToDevicePixels(units, TwipsPerInch, FStyles); }

    QByteArray ParaFormat(int paraNo, bool inTable)
    {
        QByteArray format = "\\pard";
        if (inTable)
            format += "\\intbl";
        if (!FStyles || paraNo >= FStyles->ParaStyles().Count())
            return format + ' ';
        // Indexed by the style's alignment, in the order left, right, centre, justified,
        // distributed.
        static const char* const alignments[] = {"\\ql", "\\qr", "\\qc", "\\qj", "\\qd"};
        const TParaInfo& style = FStyles->ParaStyles()[paraNo];
        format += alignments[style.Alignment];
        format += "\\fi" + QByteArray::number(Twips(style.FirstIndent)) + "\\li" +
                  QByteArray::number(Twips(style.LeftIndent)) + "\\ri" +
                  QByteArray::number(Twips(style.RightIndent)) + "\\sb" +
                  QByteArray::number(Twips(style.SpaceBefore)) + "\\sa" +
                  QByteArray::number(Twips(style.SpaceAfter));
        return format + ' ';
    }

    QByteArray Body(const TCustomRVData& data, const TRVFRange& range, bool inTable)
    {
        QByteArray body;
        bool open = false;
        ForEachExportItem(data, range, [&](const TRVExportItem& entry) {
            // A table ends any open paragraph and leaves none open, so the next paragraph start
            // begins afresh.
            if (const auto* table = dynamic_cast<const TRVTableItemInfo*>(&entry.Item)) {
                if (open)
                    body += "\\par\n";
                body += Table(*table);
                open = false;
                return;
            }
            if (entry.ParaStart) {
                if (open)
                    body += "\\par\n";
                body += ParaFormat(entry.Item.ParaNo, inTable);
                open = true;
            }
            body += Item(data, entry);
        });
        // In a cell, the \cell that Table writes after the body ends the last paragraph, so \par
        // is only added at the top level.
        if (open && !inTable)
            body += "\\par\n";
        return body;
    }

    QByteArray Item(const TCustomRVData& data, const TRVExportItem& entry)
    {
        // Each run sits in its own group, so its format ends at the closing brace.
        if (entry.Item.IsText())
            return '{' + CharFormat(entry.Item.StyleNo) + RTFEscapeText(entry.Text) + '}';
        if (entry.Item.StyleNo == rvsTab)
            return "\\tab ";
        if (entry.Item.StyleNo == rvsBreak)
            return "\\brdrb\\brdrs ";
        // Other items write their own RTF. The callbacks number their fonts and colours in this
        // writer's tables.
        TRVRTFSaveContext context;
        context.Data = &data;
        context.ItemNo = entry.ItemNo;
        context.ColorIndex = [this](TColor color) {
            return ColorIndex(color);
        };
        context.FontIndex = [this](const QString& name) {
            return FontIndex(name);
        };
        return entry.Item.AsRTF(context);
    }

    QByteArray Table(const TRVTableItemInfo& table)
    {
        QByteArray rtf;
        for (int row = 0; row < table.RowCount(); ++row) {
            // A row's cell definitions must precede its cell texts, so the definitions go into rtf
            // and the texts into cells, joined at the row's end.
            rtf += "\\trowd\\trgaph" + QByteArray::number(Twips(table.CellPadding));
            QByteArray cells;
            for (int col = 0; col < table.ColCount(); ++col) {
                int mainRow = 0;
                int mainCol = 0;
                const TRVTableCellData* cell = table.GetMainCell(row, col, mainRow, mainCol);
                // GetMainCell gives the covering cell and where it starts. Only its starting
                // column writes it, and its wider \cellx covers the columns it spans.
                if (!cell || mainCol != col)
                    continue;
                // A cell spanning rows is written as a merge start in its own row and as a merged
                // continuation in each row below.
                if (cell->RowSpan > 1 || mainRow != row)
                    rtf += mainRow == row ? "\\clvmgf" : "\\clvmrg";
                // Every column is ColumnTwips wide, so a cell at column 1 spanning 2 columns ends
                // at 3 × 1440 = 4320.
                rtf += "\\cellx" + QByteArray::number((col + cell->ColSpan) * ColumnTwips);
                // A continuation slot is an empty cell paragraph. Only the main row writes the
                // content.
                cells += mainRow == row ? Body(*cell, TRVFRange{}, true) : QByteArray("\\pard\\intbl ");
                cells += "\\cell ";
            }
            rtf += '\n' + cells + "\\row\n";
        }
        // \pard clears the table state for whatever follows.
        return rtf + "\\pard ";
    }

    const TRVStyle* FStyles;
    QMap<QString, int> FFonts;
    QList<TColor> FColors;
};

} // namespace

QByteArray SaveRTFToBytes(const TCustomRVData& data, const TRVFRange& range)
{
    // A fresh writer per call, so font and colour numbers start over each time.
    return TRTFWriter(data.GetRVStyle()).Document(data, range);
}

QByteArray RTFEscapeText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(code);
        } else if (c == QLatin1Char('\t')) {
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x80) {
            // Printable ASCII passes as is. Control characters other than tab match no branch and
            // are dropped.
            out += char(code);
        } else if (code >= 0x20) {
            // RTF takes the code unit as a signed 16-bit number, with "?" for old readers.
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        }
    }
    return out;
}

} // namespace rv
