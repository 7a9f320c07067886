/*
 * Builds the same benchmark document for the rich-text engine, for QTextDocument and for an editor
 * control. RunsOf derives each paragraph's text from its index alone, so every builder produces
 * identical words, links and table cells. The rich-text path adds styles first, then items whose
 * style numbers match the order AddStyles appends fonts. The QTextDocument path uses pixel-sized
 * char formats. The editor path builds a rich-text document, streams it to RVF bytes, loads those
 * into the control and shows it.
 */
#include "RichTextBenchDocument.h"

#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVTable.h"
#include "richtext/view/EditorControl.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>

namespace RichTextBenchDocument {
namespace {

constexpr int TableEvery = 500;
constexpr int TableSize = 3;
constexpr int NormalStyle = 0;
constexpr int BoldStyle = 1;
constexpr int LinkStyle = 2;
// These indices must match AddStyles: 0 is the existing normal style, then bold, link and heading,
// appended in that order.
constexpr int HeadingStyle = 3;

const QStringList& Words()
{
    // Splitting gives 36 words; stepping by 7, which shares no factor with 36, visits every word
    // before repeating.
    static const QStringList words =
        QStringLiteral("the project keeps every topic in its own file and the editor shows "
                       "source and translation side by side with a bar that marks differing "
                       "paragraphs while tables hold their cells as documents of their own")
            .split(QLatin1Char(' '));
    return words;
}

// The runs of one paragraph: plain text, a bold run and, in every third, a link.
struct TRuns
{
    QString Before;
    QString Bold;
    QString After;
    QString Link;
    bool Heading = false;
};

TRuns RunsOf(int paragraph)
{
    const QStringList& words = Words();
    auto phrase = [&](int start, int count) {
        QStringList picked;
        for (int index = 0; index < count; ++index)
            picked << words[(start + index * 7) % words.size()];
        return picked.join(QLatin1Char(' '));
    };
    TRuns runs;
    // Every 50th paragraph is a heading with only a Before run. Paragraph 0 reads "Chapter 0 the
    // own and". Its other runs stay empty, so AddText skips them.
    runs.Heading = paragraph % 50 == 0;
    if (runs.Heading) {
        runs.Before = QStringLiteral("Chapter %1 ").arg(paragraph / 50) + phrase(paragraph, 3);
        return runs;
    }
    // Body paragraphs get 12 to 28 words, then 2 bold words, then 8 to 30 words, each run ending
    // in a space.
    runs.Before = phrase(paragraph, 12 + paragraph % 17) + QLatin1Char(' ');
    runs.Bold = phrase(paragraph + 3, 2) + QLatin1Char(' ');
    runs.After = phrase(paragraph + 5, 8 + paragraph % 23) + QLatin1Char(' ');
    // Every third body paragraph also gets a link. Paragraphs such as 150 are headings and
    // returned above, so they have none.
    if (paragraph % 3 == 0)
        runs.Link = QStringLiteral("topic %1").arg(paragraph);
    return runs;
}

void AddText(rv::TCustomRVData& data, const QString& text, int styleNo, bool paraStart,
             const QString& tag = {})
{
    // Empty runs add no item, which is how a heading paragraph stays a single item.
    if (text.isEmpty())
        return;
    auto item = std::make_unique<rv::TRVTextItemInfo>(styleNo, text);
    // Items after the first are marked as continuing the previous item's paragraph; the first
    // starts a new paragraph.
    if (!paraStart)
        item->ItemOptions.Include(rv::rvioSameAsPrev);
    item->Tag = tag;
    data.AddItem(std::move(item));
}

void AddTable(rv::TCustomRVData& data, int paragraph)
{
    auto table = std::make_unique<rv::TRVTableItemInfo>(TableSize, TableSize, &data);
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    table->CellPadding = 2;
    for (int row = 0; row < TableSize; ++row)
        for (int col = 0; col < TableSize; ++col)
            table->Cells(row, col)->SetItemTextRaw(0, RunsOf(paragraph + row * TableSize + col).Bold);
    data.AddItem(std::move(table));
}

void AddStyles(rv::TRVStyle& style)
{
    rv::TFontInfos& fonts = style.TextStyles();
    fonts[NormalStyle].Size = 10;
    // Each Add appends a font, so bold, link and heading land at indices 1, 2 and 3.
    fonts.Add().Style.Include(rv::fsBold);
    rv::TFontInfo& link = fonts.Add();
    link.Jump = true;
    link.Color = rv::RGBColor(0, 0, 255);
    link.Style.Include(rv::fsUnderline);
    rv::TFontInfo& heading = fonts.Add();
    heading.Size = 14;
    heading.Style.Include(rv::fsBold);
    // Four units after each paragraph, matched by the block bottom margin of 4 in the
    // QTextDocument builder.
    style.ParaStyles()[0].SpaceAfter = 4;
}

QTextCharFormat CharFormat(int pixelSize, bool bold, bool underline)
{
    QTextCharFormat format;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    format.setFont(font);
    return format;
}

} // namespace

void Build(rv::TRVDocument& document)
{
    AddStyles(document.Style());
    rv::TCustomRVData& data = document.Data();
    for (int paragraph = 0; paragraph < ParagraphCount; ++paragraph) {
        // Tables go before paragraphs 500, 1000, … 4500: nine tables in all.
        if (paragraph > 0 && paragraph % TableEvery == 0)
            AddTable(data, paragraph);
        const TRuns runs = RunsOf(paragraph);
        AddText(data, runs.Before, runs.Heading ? HeadingStyle : NormalStyle, true);
        AddText(data, runs.Bold, BoldStyle, false);
        AddText(data, runs.After, NormalStyle, false);
        AddText(data, runs.Link, LinkStyle, false, QStringLiteral("topic%1.htm").arg(paragraph));
    }
}

void Build(rv::EditorControl& editor)
{
    rv::TRVDocument document;
    Build(document);
    // The editor is filled by round-tripping through RVF bytes, so its load path is also
    // exercised.
    editor.LoadRVF(rv::SaveRVFToBytes(document.Data(), rv::DefaultRVFOptions()));
    // Margins are added to the width so the text area itself is LayoutWidth wide.
    editor.resize(LayoutWidth + editor.Margins().left() + editor.Margins().right(), ViewHeight);
    editor.show();
}

void Build(QTextDocument& document)
{
    // Font sizes in pixels at 96 dpi, as our engine lays them out.
    const QTextCharFormat normal = CharFormat(13, false, false);
    // Body text is 13 pixels and headings 19.
    const QTextCharFormat bold = CharFormat(13, true, false);
    const QTextCharFormat heading = CharFormat(19, true, false);
    QTextCharFormat link = CharFormat(13, false, true);
    link.setAnchor(true);
    QTextBlockFormat block;
    block.setBottomMargin(4);
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setCellPadding(2);
    // Tables span the full text width.
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));

    QTextCursor cursor(&document);
    // One edit block groups the whole build into a single undo step.
    cursor.beginEditBlock();
    for (int paragraph = 0; paragraph < ParagraphCount; ++paragraph) {
        if (paragraph > 0 && paragraph % TableEvery == 0) {
            QTextTable* table = cursor.insertTable(TableSize, TableSize, tableFormat);
            for (int cell = 0; cell < TableSize * TableSize; ++cell)
                table->cellAt(cell / TableSize, cell % TableSize)
                    .firstCursorPosition()
                    .insertText(RunsOf(paragraph + cell).Bold, bold);
            // After the cells are filled, the cursor moves to the document end, past the table.
            cursor.movePosition(QTextCursor::End);
        }
        // The first paragraph reuses the document's initial block; inserting another block there
        // would leave an empty first paragraph.
        if (paragraph > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        const TRuns runs = RunsOf(paragraph);
        cursor.insertText(runs.Before, runs.Heading ? heading : normal);
        cursor.insertText(runs.Bold, bold);
        cursor.insertText(runs.After, normal);
        if (!runs.Link.isEmpty()) {
            // Hrefs follow the same "topic%1.htm" pattern as the tags in the rich-text builder.
            link.setAnchorHref(QStringLiteral("topic%1.htm").arg(paragraph));
            cursor.insertText(runs.Link, link);
        }
    }
    cursor.endEditBlock();
}

} // namespace RichTextBenchDocument
