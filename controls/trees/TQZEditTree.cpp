/*
 * Shows a tab-separated string list as an editable grid: each line becomes one root node,
 * DoGetText cuts a cell out of its line, and DoNewText writes the edited cell back through
 * SetCells. Memo columns store line breaks as ESC in the list and hand CR LF text to the editor,
 * so each cell stays on one line of the list. After LoadFromStream or any direct change to Data,
 * UpdateNodes must run to rebuild the nodes. Loaded and ChangeScale keep the header and row
 * heights in step with the font and the scale.
 */
#include "controls/trees/TQZEditTree.h"

#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

constexpr QChar kTab = QLatin1Char('\t');
constexpr QChar kEscape = QChar(27);
// The memo editor returns its lines joined by CR LF, which DoNewText turns into ESC.
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

TQZEditTree::TQZEditTree(QWidget* AOwner) : TVirtualEditTree(AOwner)
{
    TStringTreeOptions& options = TreeOptions();
    options.MiscOptions = toEditable;
    options.PaintOptions = toShowHorzGridLines | toShowVertGridLines;
    options.SelectionOptions = toExtendedFocus;
    Header().SetOptions(hoColumnResize | hoVisible);
    Header().SetHeight(ScaleToScreenDPI(20));
    setDragEnabled(false);
    // Rows are lines, never parents.
    setRootIsDecorated(false);
    // The list splits names from values at the cell separator, so a line's name is its first cell.
    fData.SetNameValueSeparator(kTab);
}

bool TQZEditTree::IsMemoColumn(int Column) const
{
    const TVirtualEditableColumn* column = EditHeader().EditColumn(Column);
    return column && column->EditLinkName() == QLatin1String("Memo");
}

QString TQZEditTree::GetCells(int ACol, int ARow) const
{
    // Rows past the list's end read as empty cells.
    if (ARow < 0 || ARow >= fData.Count())
        return {};
    QString rest = fData[ARow];
    // Skips ACol cells. With "a\tb" and ACol 3, the loop stops after one skip and "b" is returned.
    for (int cell = 0; cell < ACol; ++cell) {
        const qsizetype tab = rest.indexOf(kTab);
        if (tab < 0)
            break;
        rest = rest.mid(tab + 1);
    }
    const qsizetype tab = rest.indexOf(kTab);
    return tab < 0 ? rest : rest.left(tab);
}

void TQZEditTree::SetCells(int ACol, int ARow, const QString& Value)
{
    // Writing to a row past the end first appends empty lines up to that row.
    while (fData.Count() <= ARow)
        fData.Add(QString());
    QString rest = fData[ARow];
    QStringList cells;
    // The line is rebuilt with exactly one cell per header column. Extra cells are dropped, and
    // once the tabs run out the remaining text fills every further cell. With 3 columns, setting
    // ACol 0 of "a\tb" to "x" gives "x\tb\tb".
    for (int cell = 0; cell < Header().ColumnCount(); ++cell) {
        const qsizetype tab = rest.indexOf(kTab);
        if (tab < 0) {
            cells.append(rest);
            continue;
        }
        cells.append(rest.left(tab));
        rest = rest.mid(tab + 1);
    }
    // A column outside the header leaves the line as rebuilt.
    if (ACol >= 0 && ACol < cells.size())
        cells[ACol] = Value;
    fData.Put(ARow, cells.join(kTab));
    viewport()->update();
}

void TQZEditTree::LoadFromStream(delphi::TStream& Stream)
{
    // Cancelling first keeps the open editor's text from being written into the new list.
    CancelEditNode();
    fData.LoadFromStream(Stream);
    UpdateNodes();
}

void TQZEditTree::SaveToStream(delphi::TStream& Stream) const
{
    fData.SaveToStream(Stream);
}

void TQZEditTree::UpdateNodes()
{
    BeginUpdate();
    // Dropping to zero first discards the old nodes, so even an unchanged line count yields fresh
    // nodes.
    SetRootNodeCount(0);
    SetRootNodeCount(fData.Count());
    EndUpdate();
}

void TQZEditTree::Clear()
{
    TVirtualEditTree::Clear();
    fData.Clear();
}

void TQZEditTree::Loaded()
{
    SetRootNodeCount(0);
    QFont headerFont = Header().Font();
    headerFont.setFamily(font().family());
    // The program sizes its fonts in pixels; a point size of such a font reads as -1.
    if (font().pixelSize() > 0)
        headerFont.setPixelSize(font().pixelSize());
    else
        headerFont.setPointSizeF(font().pointSizeF());
    Header().SetFont(headerFont);
    // The header is 7 pixels taller than its font's pixel size (13 gives 20), and rows take that
    // height.
    Header().SetHeight(QFontInfo(headerFont).pixelSize() + 7);
    SetDefaultNodeHeight(Header().Height());
}

void TQZEditTree::ChangeScale(int M, int D)
{
    TVTHeader& header = Header();
    // MulDiv scales by M/D: with M 3 and D 2, a 20-pixel default height becomes 30.
    header.SetDefaultHeight(delphi::MulDiv(header.DefaultHeight(), M, D));
    SetDefaultNodeHeight(delphi::MulDiv(DefaultNodeHeight(), M, D));
    for (int i = 0; i < header.ColumnCount(); ++i) {
        if (i == header.AutoSizeIndex())
            continue;
        TVirtualTreeColumn* column = header.Column(i);
        column->MaxWidth = delphi::MulDiv(column->MaxWidth, M, D);
        column->MinWidth = delphi::MulDiv(column->MinWidth, M, D);
        column->Margin = delphi::MulDiv(column->Margin, M, D);
        column->Spacing = delphi::MulDiv(column->Spacing, M, D);
        column->Width = delphi::MulDiv(column->Width, M, D);
    }
    header.SetHeight(delphi::MulDiv(header.Height(), M, D));
}

QString TQZEditTree::DoGetText(TVirtualNode* Node, int Column)
{
    // A negative column, used when there are no columns, shows nothing.
    if (Column < 0)
        return {};
    QString text = GetCells(Column, Node->Index);
    if (IsMemoColumn(Column))
        text.replace(kEscape, kLineBreak);
    return text;
}

void TQZEditTree::DoNewText(TVirtualNode* Node, int Column, const QString& Text)
{
    const bool memo = IsMemoColumn(Column);
    QString stored = Text;
    if (memo)
        stored.replace(kLineBreak, kEscape);
    SetCells(Column, Node->Index, stored);
    // The base receives the text as typed, with CR LF, not the stored form.
    TVirtualEditTree::DoNewText(Node, Column, Text);
    // An edited memo may now need a different row height, so the node is invalidated for
    // re-measuring.
    if (memo && (TreeOptions().MiscOptions & toVariableNodeHeight))
        InvalidateNode(Node);
}

int TQZEditTree::NodeHeight(TVirtualNode* Node)
{
    int height = DefaultNodeHeight();
    if (!(TreeOptions().MiscOptions & toVariableNodeHeight))
        return height;
    // The bounds of "Hy" cover ascenders and descenders, giving the height of one text line.
    const int lineHeight = QFontMetrics(font()).boundingRect(QStringLiteral("Hy")).height();
    for (int column = 0; column < Header().ColumnCount(); ++column) {
        if (!IsMemoColumn(column))
            continue;
        // One line plus one per ESC: a cell "a<ESC>b<ESC>c" counts 3 lines and asks for 3 ×
        // lineHeight, unless the default height is taller.
        const int lines = 1 + int(GetCells(column, Node->Index).count(kEscape));
        if (lines > 1)
            height = std::max(height, lines * lineHeight);
    }
    return height;
}

// Editing the newly focused cell starts once the focus change is over.
void TQZEditTree::DoFocusChanged(TVirtualNode* Node, int Column)
{
    TVirtualEditTree::DoFocusChanged(Node, Column);
    const TVirtualEditableColumn* column = EditHeader().EditColumn(Column);
    // Only a real node in a column whose editor is editable starts an edit.
    if (!Node || Column < 0 || !column || !column->GetEditable())
        return;
    // Because the call is queued, the edit starts after the focus change finishes. The lambda
    // checks again because the focus or an edit may have changed meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (TVirtualNode* focused = FocusedNode(); focused && !IsEditing())
                EditNode(focused, FocusedColumn());
        },
        Qt::QueuedConnection);
}
