/*
 * Fills a matrix atom from the lexemes of a parsed group. SetMatrix walks the items and sends each
 * one that IsMatrixItem classifies (the "&" alignment, row breaks, rules, and style or spacing
 * commands) to a TMatrixFiller; every other lexeme is built into the current cell by AddLexemeAtom
 * under the filler's list state. The filler holds one cell list at a time. When a cell ends, the
 * filler hands it to the matrix as a column and starts a fresh list, clearing the last atom and
 * pending properties while the rest of the state carries on. IsMatrixItem finds an item by adding
 * a command's ordinal to the first item of its kind, so those runs of TMatrixItemType must follow
 * command order. Finish must come last.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/MatrixAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserLexemes.h"

namespace {

// The number of sizes mitSetMatrixProps needs: row shift, row gap, horizontal shift and horizontal
// gap, in that order. With any other count the command changes nothing.
constexpr int SetMatrixPropsSizes = 4;

// The first item of each kind of command whose ordinals follow the item order.
TMatrixItemType ItemAfter(TMatrixItemType AFirst, qint32 AOrdinal)
{
    // This is plain enum arithmetic: an ordinal of 2 gives the item two places after AFirst. The
    // result is right only while the item enum keeps each kind's items in a row.
    return TMatrixItemType(AFirst + AOrdinal);
}

// The space a row break asks for above the next row: its dimension, or n base lines for
// "\\[n]" with n of 1 or more.
TTeXSize RowBreakSpace(const TParserCommand& ACommand)
{
    // A dimension given with the break takes precedence over a line count.
    if (!ACommand.Sizes().isEmpty())
        return ACommand.Sizes().first();
    // The line count is read from BreakAlignAt, with a missing value taken as 0. For example,
    // "\\[2]" gives two base-line heights, while 0 or no count gives the default space.
    const int lines = ACommand.Values().BreakAlignAt.value_or(0);
    return lines >= 1 ? TTeXSize::GetEntity(lines, mcBaseLineHeight) : TTeXSize::Default();
}

// The running state of a matrix body: the cell being filled and the list state, which goes
// on from cell to cell as the writers expect.
class TMatrixFiller
{
public:
    // StartCell runs before any Apply, so Cell() and FStack.CurrentList are valid from the first
    // lexeme on.
    TMatrixFiller(TMathMatrixAtom& AMatrix, int ACellDepth) : FMatrix(AMatrix)
    {
        FStack.Depth = ACellDepth;
        StartCell();
    }

    TGroupStackProperties& Stack() { return FStack; }
    // The list behind this reference is replaced whenever Apply ends a cell. Callers must fetch it
    // again for each lexeme, which SetMatrix does.
    TMathAtomList& Cell() { return *FCell; }

    void Apply(TMatrixItemType AItem, const TParserLexem& ALexeme)
    {
        // This is null for the "&" symbol. Every other item comes only from
        // TParserCommand::IsMatrixItem, so the Ex-line case below always has a command to
        // dereference.
        const auto* command = dynamic_cast<const TParserCommand*>(&ALexeme);
        switch (AItem) {
        case mitAlignPoint:
            EndCell(false);
            break;
        case mitNextRow:
            // The cell is closed before AddRow, so it lands in the row that the break ends.
            EndCell(false);
            FMatrix.AddRow(command ? RowBreakSpace(*command) : TTeXSize::Default());
            break;
        case mitAddSolidLine:
        case mitAddDashLine:
        case mitAddDotLine:
            // The style is offset by the item's distance from mitAddSolidLine, so both enums must
            // list solid, dash and dot in the same order. EndCell(true) runs before AddLine, and
            // the space it returns goes to the new rule.
            FMatrix.AddLine(TMatrixLineStyle(mlsSolidLine + (AItem - mitAddSolidLine)), EndCell(true));
            break;
        case mitAddSolidLineEx:
        case mitAddDashLineEx:
        case mitAddDotLineEx:
            AddLineEx(TMatrixLineStyle(mlsSolidLine + (AItem - mitAddSolidLineEx)), *command);
            break;
        default:
            // The remaining items only have an effect when they come from a command, since they
            // read its sizes or values.
            if (command)
                ApplyProperty(AItem, *command);
            break;
        }
    }

    // The last cell counts only when it holds something; a break at the end leaves no row.
    void Finish()
    {
        // An empty trailing cell is dropped, so "a & b \\" leaves no stray cell after its final
        // break.
        if (FCell->Count() > 0) {
            // No rule follows here, so the space AddColumn may report has no use.
            TTeXSize unused;
            FMatrix.AddColumn(TakeCell(), false, unused);
        }
        // This runs after the last cell is added, so a row that just received that cell is not
        // taken as empty.
        FMatrix.DeleteLastEmptyRow();
    }

private:
    void StartCell()
    {
        // The previous list has already been moved out by TakeCell, so each cell owns a new list.
        FCell = std::make_unique<TMathAtomList>();
        FStack.CurrentList = FCell.get();
        // A cell is a list of its own: no script or pending property reaches into the next.
        FStack.LastAtom = nullptr;
        FStack.AddType = latAddList;
        FStack.AddProperties = {};
    }

    // With AKeepEmpty false, an empty cell becomes null and a one-atom cell becomes that atom
    // itself.
    TMathAtomPtr TakeCell() { return UnwrapAtomList(std::move(FCell), false, true); }

    // Adds the cell; with ANextLine a rule follows, which takes the place of an empty row
    // before it and is given that row's space, as answered.
    TTeXSize EndCell(bool ANextLine)
    {
        // AddColumn may overwrite this output with the space of an empty row that a following rule
        // replaces.
        TTeXSize extraSpace = TTeXSize::Default();
        FMatrix.AddColumn(TakeCell(), ANextLine, extraSpace);
        // A new cell is started at once, so FCell is never null between calls and Cell() stays
        // usable.
        StartCell();
        return extraSpace;
    }

    void AddLineEx(TMatrixLineStyle AStyle, const TParserCommand& ACommand)
    {
        // The cell is ended first whether or not a thickness was given.
        const TTeXSize extraSpace = EndCell(true);
        // Without a size, the Ex form falls back to a plain rule of the same style, and its colour
        // is ignored.
        if (ACommand.Sizes().isEmpty())
            FMatrix.AddLine(AStyle, extraSpace);
        else
            FMatrix.AddLineEx(AStyle, ACommand.Sizes().first(), ACommand.Values().Color, extraSpace);
    }

    void ApplyProperty(TMatrixItemType AItem, const TParserCommand& ACommand)
    {
        const QList<TTeXSize>& sizes = ACommand.Sizes();
        switch (AItem) {
        case mitSetMatrixProps:
            // The command has an effect only with all four sizes; a partial list changes no
            // spacing.
            if (sizes.size() == SetMatrixPropsSizes) {
                FMatrix.SetRowShift(sizes[0]);
                FMatrix.SetRowGap(sizes[1]);
                FMatrix.SetHorzShift(sizes[2]);
                FMatrix.SetHorzGap(sizes[3]);
            }
            break;
        case mitDisplayStyle:
        case mitTextStyle:
        case mitScriptStyle:
        case mitScriptScriptStyle:
            // This uses the same offset scheme as the rule styles: the conversions must follow
            // display, text, script, scriptscript order.
            FMatrix.SetStyleConversion(TMatrixStyleConversion(mscDisplay + (AItem - mitDisplayStyle)));
            break;
        case mitOddEvenColSpacing:
            FMatrix.SetOddEvenColsSpacing(true);
            break;
        case mitColumnLineEx:
            // The command numbers columns from 1, so OrdValue 1 names column index 0.
            if (!sizes.isEmpty())
                FMatrix.Columns().SetColumnLineStyle(ACommand.OrdValue() - 1, ACommand.Values().Color,
                                                     sizes.first());
            break;
        case mitShoveLeft:
            // The last row present is the one now being filled, so the shove applies to the
            // current row.
            FMatrix.GetLastRow()->SetRowAlign(aaLeft);
            break;
        case mitShoveRight:
            FMatrix.GetLastRow()->SetRowAlign(aaRight);
            break;
        case mitHidePlaceholders:
        case mitShowPlaceholders:
            // Both items share one setter, and the item decides the flag.
            FMatrix.SetShowPlaceholders(AItem == mitShowPlaceholders);
            break;
        case mitSetLineColor:
            // clMathDefault makes the rules take the text colour, and the stored value then
            // becomes 0.
            FMatrix.SetLineColorAsTextColor(ACommand.Values().Color == clMathDefault);
            FMatrix.SetLineColorValue(ACommand.Values().Color == clMathDefault ? 0 : ACommand.Values().Color);
            break;
        default:
            // What remains are the spacing kinds, which all need a size; without one, nothing
            // changes.
            if (!sizes.isEmpty())
                SetSpacing(AItem, sizes.first());
            break;
        }
    }

    void SetSpacing(TMatrixItemType AItem, const TTeXSize& ASize)
    {
        switch (AItem) {
        case mitSetRowShift:
            FMatrix.SetRowShift(ASize);
            break;
        case mitSetRowGap:
            FMatrix.SetRowGap(ASize);
            break;
        case mitSetHorzShift:
            FMatrix.SetHorzShift(ASize);
            break;
        case mitSetHorzGap:
            FMatrix.SetHorzGap(ASize);
            break;
        case mitSetRowLineGap:
            FMatrix.SetRowLineGap(ASize);
            break;
        case mitSetRowBetweenLinesGap:
            FMatrix.SetRowBetweenLinesGap(ASize);
            break;
        case mitSetHorzLineGap:
            FMatrix.SetHorzLineGap(ASize);
            break;
        case mitSetHorzBetweenLinesGap:
            FMatrix.SetHorzBetweenLinesGap(ASize);
            break;
        case mitSetLineThickness:
            FMatrix.SetLineThickness(ASize);
            break;
        case mitSetOddHorzShift:
            FMatrix.SetOddHorzShift(ASize);
            break;
        case mitSetOddHorzGap:
            FMatrix.SetOddHorzGap(ASize);
            break;
        case mitSetEvenHorzShift:
            FMatrix.SetEvenHorzShift(ASize);
            break;
        case mitSetEvenHorzGap:
            FMatrix.SetEvenHorzGap(ASize);
            break;
        default:
            break;
        }
    }

    TMathMatrixAtom& FMatrix;
    TGroupStackProperties FStack;
    std::unique_ptr<TMathAtomList> FCell;
};

} // namespace

// Among symbols, only "&" counts as a matrix item, and it ends the current cell.
bool TParserSymbol::IsMatrixItem(TMatrixItemType& AItem) const
{
    if (FSymbol != U'&')
        return false;
    AItem = mitAlignPoint;
    return true;
}

bool TParserCommand::IsMatrixItem(TMatrixItemType& AItem) const
{
    switch (FType) {
    case mftCaretReturn:
        AItem = mitNextRow;
        return true;
    case mftMatrixProps:
        AItem = mitSetMatrixProps;
        return true;
    case mftMatrixSpacing:
        // Spacing ordinals follow mitSetRowShift onward: ordinal 0 is the row shift, ordinal 1 the
        // item after it, and so on.
        AItem = ItemAfter(mitSetRowShift, FOrdValue);
        return true;
    case mftMatrixStyle:
        // "oddevencolspacing" shares the kind of the style conversions.
        AItem = FOrdValue < 0 ? mitOddEvenColSpacing : ItemAfter(mitDisplayStyle, FOrdValue);
        return true;
    case mftMatrixLine:
        // Line commands carry their TMatrixLineStyle as the ordinal, so subtracting mlsSolidLine
        // gives the 0-based offset.
        AItem = ItemAfter(mitAddSolidLine, FOrdValue - mlsSolidLine);
        return true;
    case mftMatrixLineEx:
        AItem = ItemAfter(mitAddSolidLineEx, FOrdValue - mlsSolidLine);
        return true;
    case mftColumnLine:
        AItem = mitColumnLineEx;
        return true;
    case mftMatrixShove:
        AItem = ItemAfter(mitShoveLeft, FOrdValue);
        return true;
    case mftMatrixHolders:
        AItem = ItemAfter(mitHidePlaceholders, FOrdValue);
        return true;
    case mftLineColor:
        // "linecolor" colours what follows; "matrixlinecolor" the rules of the matrix.
        AItem = mitSetLineColor;
        // AItem is set even for "linecolor", but the false result sends that command on to be
        // built as an ordinary atom.
        return FOrdValue == 1;
    default:
        return false;
    }
}

void TParserGroup::SetMatrix(const TGroupStackProperties& StartProp, TMathMatrixAtom& AMatrix)
{
    // The matrix atom itself takes the starting state's settings before any cell is filled.
    ApplyStackProperties(StartProp, AMatrix);
    // Cells lie one level below the place where the matrix atom is added.
    TMatrixFiller filler(AMatrix, NextAtomDepth(StartProp) + 1);
    for (const TParserLexemPtr& lexeme : FItems) {
        // The initial value is only a placeholder, which IsMatrixItem overwrites when it returns
        // true.
        TMatrixItemType item = mitAlignPoint;
        if (lexeme->IsMatrixItem(item)) {
            filler.Apply(item, *lexeme);
            continue;
        }
        CheckAtomDepth(filler.Stack());
        // Cell() is fetched again on each pass, because Apply may have replaced the list.
        AddLexemeAtom(*lexeme, filler.Stack(), filler.Cell());
    }
    // Finish commits the last cell and drops an empty last row.
    filler.Finish();
}
