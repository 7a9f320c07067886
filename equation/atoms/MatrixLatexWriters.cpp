/*
 * Writes a matrix atom as LaTeX text. BodyToLatex asks for the construct the mode allows and maps
 * it to a TMatrixForm: a command or an environment, its name, the kinds of option and argument,
 * and whether the matrix's delimiters go around it. It then builds the option, the content and the
 * argument and assembles them. In native mode the content starts with property commands, each
 * written only where the matrix differs from what the construct implies, followed by column-line
 * commands. The rows follow in every mode. Options forms carry the delimiters in their options.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/MatrixWriterSupport.h"
#include "equation/foundations/MathCharLatex.h"
#include "equation/foundations/MathDelimiterLatex.h"

#include <algorithm>

namespace {

enum TMatrixFormOption : quint8
{
    mfoNone,
    // "t" or "b" for a matrix that is not vertically centred.
    mfoVertical,
    // The positional options of the native matrix commands.
    mfoMatrix,
};

enum TMatrixFormArgument : quint8
{
    mfaNone,
    // Exactly the defined column letters, padded only when nothing is defined.
    mfaColumns,
    // The column letters with one more for every content column they lack.
    mfaPaddedColumns,
    // The number of column pairs.
    mfaPairs,
};

// How one construct is written: a command "\name{...}" or an environment.
struct TMatrixForm
{
    // The defaults describe a wrapped array environment with no option or argument.
    const char* Name = "array";
    bool Environment = true;
    // The matrix's delimiters go around it; the other forms draw their own.
    bool Wrapped = true;
    TMatrixFormOption Option = mfoNone;
    TMatrixFormArgument Argument = mfaNone;
    // Passed on to every row when the rows are written.
    bool Multline = false;
    // The delimiters the matrix options leave out.
    char32_t DefaultLeft = 0;
    char32_t DefaultRight = 0;
};

TMatrixForm MatrixCommandForm(const char* AName, bool AWrapped)
{
    TMatrixForm form;
    form.Name = AName;
    form.Environment = false;
    form.Wrapped = AWrapped;
    return form;
}

TMatrixForm MatrixEnvironmentForm(const char* AName, TMatrixFormOption AOption = mfoNone,
                                  TMatrixFormArgument AArgument = mfaNone)
{
    TMatrixForm form;
    form.Name = AName;
    form.Option = AOption;
    form.Argument = AArgument;
    return form;
}

// A command that draws its own delimiters and writes them in its option only where they differ
// from ALeft and ARight.
TMatrixForm MatrixOptionsForm(const char* AName, char32_t ALeft, char32_t ARight)
{
    TMatrixForm form = MatrixCommandForm(AName, false);
    form.Option = mfoMatrix;
    form.DefaultLeft = ALeft;
    form.DefaultRight = ARight;
    return form;
}

TMatrixForm MatrixUnwrapped(TMatrixForm AForm)
{
    AForm.Wrapped = false;
    return AForm;
}

// AWhole matters only in classic mode, where it picks a starred display environment over its inner
// form.
TMatrixForm MatrixFormOf(TMatrixProducer AProducer, TLatexCompartibleMode AMode, bool AWhole)
{
    const bool native = AMode == lcmNative;
    const bool classic = AMode == lcmClassic;
    // Native text lists exactly the defined columns, which the parser reads back.
    const TMatrixFormArgument columns = native ? mfaColumns : mfaPaddedColumns;
    switch (AProducer) {
    case mpTeXCmdMatrix:
        // Natively the matrix command defaults to parentheses in its options; in the other modes
        // \matrix{...} is wrapped in \left and \right.
        return native ? MatrixOptionsForm("matrix", U'(', U')') : MatrixCommandForm("matrix", true);
    case mpTeXCmdCase:
        return MatrixOptionsForm("case", U'{', 0);
    case mpTeXCmdEqAlign:
        return MatrixCommandForm("eqalign", true);
    case mpTeXCmdArray:
        return MatrixCommandForm("array", true);
    case mpTeXCmdPMatrix:
        return MatrixCommandForm("pmatrix", false);
    case mpTeXCmdCases:
        return MatrixCommandForm("cases", false);
    case mpTeXEnvDArray:
        return MatrixEnvironmentForm("darray", mfoVertical, columns);
    case mpTeXEnvGather:
        return MatrixEnvironmentForm(classic ? "gather*" : "gather");
    case mpTeXEnvEqnArray:
        return MatrixEnvironmentForm(classic ? "eqnarray*" : "eqnarray");
    case mpTeXEnvSplit:
        return MatrixEnvironmentForm("split");
    case mpTeXEnvAlign:
        if (classic)
            return MatrixEnvironmentForm(AWhole ? "align*" : "aligned");
        return MatrixEnvironmentForm("align");
    case mpTeXEnvAlignAt:
        // In classic mode an inner alignat becomes alignedat, which takes a vertical option; a
        // whole equation uses alignat*.
        if (classic && !AWhole)
            return MatrixEnvironmentForm("alignedat", mfoVertical, mfaPairs);
        return MatrixEnvironmentForm(classic ? "alignat*" : "alignat", mfoNone, mfaPairs);
    case mpTeXEnvAlignedAt:
        return MatrixEnvironmentForm("alignedat", mfoVertical, mfaPairs);
    case mpTeXEnvMultline: {
        TMatrixForm form = MatrixEnvironmentForm(classic ? "multline*" : "multline");
        form.Multline = true;
        return form;
    }
    case mpTeXEnvMatrix:
        return MatrixEnvironmentForm("matrix");
    case mpTeXEnvBMatix:
        return MatrixUnwrapped(MatrixEnvironmentForm("bmatrix"));
    case mpTeXEnvBBMatrix:
        return MatrixUnwrapped(MatrixEnvironmentForm("Bmatrix"));
    case mpTeXEnvPMatrix:
        return MatrixUnwrapped(MatrixEnvironmentForm("pmatrix"));
    case mpTeXEnvVMatrix:
        return MatrixUnwrapped(MatrixEnvironmentForm("vmatrix"));
    case mpTeXEnvVVMatrix:
        return MatrixUnwrapped(MatrixEnvironmentForm("Vmatrix"));
    case mpTeXEnvCases:
        return MatrixUnwrapped(MatrixEnvironmentForm("cases"));
    case mpTeXEnvDCases:
        return MatrixUnwrapped(MatrixEnvironmentForm("dcases"));
    case mpTeXEnvSmallMatrix:
        return MatrixEnvironmentForm("smallmatrix");
    case mpTeXEnvSubArray:
        // Classic subarray pads its column letters; the other modes list only the defined ones.
        return MatrixEnvironmentForm("subarray", mfoVertical, classic ? mfaPaddedColumns : mfaColumns);
    default:
        // Reached by the array environments and by any producer without a case of its own.
        return MatrixEnvironmentForm("array", mfoVertical, columns);
    }
}

// What a construct means by itself; the native text states only the differences.
struct TMatrixImplied
{
    TMatrixStyleConversion Style = mscDisplay;
    TTeXSize RowShift = TTeXSize::Default();
    TTeXSize RowGap = TTeXSize::Default();
    TTeXSize HorzShift = TTeXSize::Default();
    TTeXSize HorzGap = TTeXSize::Default();
    bool OddEven = false;
    TTeXSize OddShift = TTeXSize::Default();
    TTeXSize OddGap = TTeXSize::Default();
    TTeXSize EvenShift = TTeXSize::Default();
    TTeXSize EvenGap = TTeXSize::Default();
};

// Starts from display style, default sizes and no odd/even spacing; each construct overrides only
// what it sets by itself.
TMatrixImplied MatrixImpliedOf(TMatrixProducer AProducer)
{
    TMatrixImplied implied;
    // Both lambdas set shift and gap to one size: columns in the given unit, rows in em.
    const auto columns = [&implied](double AValue, TSizeDimension ADimension) {
        implied.HorzShift = implied.HorzGap = TTeXSize::GetSize(AValue, ADimension);
    };
    const auto rows = [&implied](double AValue) {
        implied.RowShift = implied.RowGap = TTeXSize::GetSize(AValue, sdEm);
    };
    switch (AProducer) {
    case mpTeXCmdCase:
    case mpTeXCmdCases:
    case mpTeXEnvCases:
        implied.Style = mscText;
        break;
    case mpTeXCmdEqAlign:
    case mpTeXEnvDArray:
    case mpTeXEnvEqnArray:
        columns(5, sdMu);
        break;
    case mpTeXEnvGather:
        columns(1, sdEm);
        break;
    case mpTeXEnvSplit:
    case mpTeXEnvAlignAt:
    case mpTeXEnvAlignedAt:
        columns(0, sdEm);
        break;
    case mpTeXEnvAlign:
        implied.OddEven = true;
        implied.OddShift = implied.OddGap = TTeXSize::GetSize(0, sdEm);
        // align's own spacing alternates between 0em for odd columns and 2em for even ones.
        implied.EvenShift = implied.EvenGap = TTeXSize::GetSize(2, sdEm);
        break;
    case mpTeXEnvSmallMatrix:
        implied.Style = mscScript;
        rows(0.2);
        columns(0.6, sdEm);
        break;
    case mpTeXEnvSubArray:
        implied.Style = mscScript;
        rows(0.1);
        columns(0, sdEm);
        break;
    default:
        break;
    }
    return implied;
}

QString MatrixSizeCommand(const char* ACommand, const TTeXSize& ASize)
{
    // The trailing blank ends the command so that the size text that follows stays separate.
    return QLatin1String(ACommand) + QLatin1Char(' ') + ASize.ToLatex() + QLatin1Char(' ');
}

QString MatrixStyleCommand(TMatrixStyleConversion AStyle)
{
    switch (AStyle) {
    case mscText:
        return QStringLiteral("\\textmatrix ");
    case mscScript:
        return QStringLiteral("\\scriptmatrix ");
    case mscScriptScript:
        return QStringLiteral("\\scriptscriptmatrix ");
    default:
        return QStringLiteral("\\displaymatrix ");
    }
}

QString MatrixAlignLetter(TAtomAlign AAlign)
{
    switch (AAlign) {
    case aaLeft:
        return QStringLiteral("l");
    case aaRight:
        return QStringLiteral("r");
    case aaDefault:
        return QStringLiteral("d");
    default:
        return QStringLiteral("c");
    }
}

QString MatrixVerticalLetter(TMatrixAlign AAlign)
{
    switch (AAlign) {
    case maTopRow:
        return QStringLiteral("t");
    case maBottomRow:
        return QStringLiteral("b");
    default:
        return QStringLiteral("c");
    }
}

// A delimiter after "\left", "\right" or in the options: a command name is ended by a blank;
// no delimiter is "." natively and nothing in LaTeX, where "\left." already stands.
QString MatrixDelimiterLatex(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    // No delimiter is written as "." natively and as nothing in the other modes.
    if (ACode == 0)
        return AMode == lcmNative ? QStringLiteral(".") : QString();
    const QString text = CodePointToLatex(ACode, AMode, APackages);
    // A result that starts with a backslash is a command name, so a blank keeps the next letter
    // from joining it.
    return text.startsWith(QLatin1Char('\\')) ? text + QLatin1Char(' ') : text;
}

QString MatrixColumnLetters(const TMathMatrixAtom& AMatrix, TLatexCompartibleMode AMode, bool APadded)
{
    const std::vector<const TColumnDef*> columns = MatrixDefinedColumns(AMatrix);
    QString letters;
    for (const TColumnDef* column : columns)
        letters += column->GetSpecChar(AMode);
    // The columns that the definitions leave without a letter, counting at least one column. For
    // example, 3 columns with the definitions r | l (two content columns) give one missing column.
    const int missing = std::max(AMatrix.GetColCount(), 1) - MatrixContentColumnCount(columns);
    if (APadded && missing > 0) {
        // A default alignment of aaDefault is written as c here.
        const TAtomAlign align = AMatrix.DefAlign() == aaDefault ? aaCenter : AMatrix.DefAlign();
        letters += MatrixAlignLetter(align).repeated(missing);
    }
    return letters;
}

// Built from the last element to the first: an element is written when it differs from its
// default or when a later one was written.
QString MatrixOptions(const TMathMatrixAtom& AMatrix, const TMatrixForm& AForm, QStringList& APackages)
{
    // The tail of the options: the defined column letters in native spelling, without padding.
    QString options = MatrixColumnLetters(AMatrix, lcmNative, false);
    // The star appears only when the columns are strict and at least one is defined.
    if (AMatrix.StrickColsDefinition() && !MatrixDefinedColumns(AMatrix).empty())
        options.prepend(QLatin1Char('*'));
    // For example, a top vertical alignment alone writes t, then forces c for the default
    // alignment, then both delimiters in front, even when they are at their defaults.
    if (!options.isEmpty() || AMatrix.VAlign() != maCenter)
        options.prepend(MatrixVerticalLetter(AMatrix.VAlign()));
    if (!options.isEmpty() || AMatrix.DefAlign() != aaCenter)
        options.prepend(MatrixAlignLetter(AMatrix.DefAlign()));
    if (!options.isEmpty() || AMatrix.RightDelimiter() != AForm.DefaultRight)
        options.prepend(MatrixDelimiterLatex(AMatrix.RightDelimiter(), lcmNative, APackages));
    if (!options.isEmpty() || AMatrix.LeftDelimiter() != AForm.DefaultLeft)
        options.prepend(MatrixDelimiterLatex(AMatrix.LeftDelimiter(), lcmNative, APackages));
    return options;
}

QString MatrixFormOption(const TMathMatrixAtom& AMatrix, const TMatrixForm& AForm, QStringList& APackages)
{
    switch (AForm.Option) {
    case mfoVertical:
        // Only a matrix that is not centred writes a letter.
        return AMatrix.VAlign() == maCenter ? QString() : MatrixVerticalLetter(AMatrix.VAlign());
    case mfoMatrix:
        return MatrixOptions(AMatrix, AForm, APackages);
    default:
        return {};
    }
}

QString MatrixFormArgument(const TMathMatrixAtom& AMatrix, const TMatrixForm& AForm,
                           TLatexCompartibleMode AMode)
{
    switch (AForm.Argument) {
    case mfaColumns: {
        // An array needs its column letters even when no column was defined.
        const QString letters = MatrixColumnLetters(AMatrix, AMode, false);
        // The unpadded letters are empty only with no definitions; the padded form then gives one
        // default letter for each column, at least one.
        return letters.isEmpty() ? MatrixColumnLetters(AMatrix, AMode, true) : letters;
    }
    case mfaPaddedColumns:
        return MatrixColumnLetters(AMatrix, AMode, true);
    case mfaPairs:
        // Rounds down: r l r l gives 2, and r l r gives 1.
        return QString::number(MatrixDefinedColumns(AMatrix).size() / 2);
    default:
        return {};
    }
}

} // namespace

// Content columns write their alignment, with aaDefault written as c. A dashed rule is ":" outside
// classic mode, a dotted rule is "." only natively, and every other rule is "|".
QString TColumnDef::GetSpecChar(TLatexCompartibleMode AMode) const
{
    if (!FIsLine)
        return MatrixAlignLetter(FAlign == aaDefault ? aaCenter : FAlign);
    if (FLineStyle == mlsDashLine && AMode != lcmClassic)
        return QStringLiteral(":");
    if (FLineStyle == mlsDotLine && AMode == lcmNative)
        return QStringLiteral(".");
    return QStringLiteral("|");
}

QString TMathMatrixColumns::ColumnLinesToLatex(QStringList& ADefines) const
{
    QString text;
    // Every rule counts toward the number, starting at 1, including rules in the default style, so
    // the number is the rule's position among all rules.
    int number = 0;
    for (const std::unique_ptr<TColumnDef>& column : FList) {
        if (!column->IsLine())
            continue;
        ++number;
        if (!column->HasCustomLineStyle())
            continue;
        text += QStringLiteral("\\columnline");
        // A colour is written only when the rule does not follow its parent's line colour.
        if (!column->ParentLineColor())
            text += QLatin1Char('[') + ColorToLatex(column->LineColor(), false, lcmNative, ADefines) +
                    QLatin1Char(']');
        text += QLatin1Char('{') + QString::number(number) + QStringLiteral("}{") +
                column->LineThickness().ToLatex() + QStringLiteral("} ");
    }
    return text;
}

QString TMathMatrixAtom::PropertiesToLatex(TMatrixProducer AProducer, QStringList& ADefines) const
{
    const TMatrixImplied implied = MatrixImpliedOf(AProducer);
    QString text;
    // The style command appears only when the matrix's style differs from the construct's own,
    // such as text style for cases.
    if (FStyleConversion != implied.Style)
        text += MatrixStyleCommand(FStyleConversion);
    const auto differing = [&text](const char* ACommand, const TTeXSize& ASize, const TTeXSize& AImplied) {
        if (!ASize.IsEqual(AImplied))
            text += MatrixSizeCommand(ACommand, ASize);
    };
    if (FOddEvenColsSpacing) {
        // Computed before the four size commands are written.
        const bool asImplied =
            FOddHorzShift.IsEqual(implied.OddShift) && FOddHorzGap.IsEqual(implied.OddGap) &&
            FEvenHorzShift.IsEqual(implied.EvenShift) && FEvenHorzGap.IsEqual(implied.EvenGap);
        differing("\\oddcolshift", FOddHorzShift, implied.OddShift);
        differing("\\oddcolspacing", FOddHorzGap, implied.OddGap);
        differing("\\evencolshift", FEvenHorzShift, implied.EvenShift);
        differing("\\evencolspacing", FEvenHorzGap, implied.EvenGap);
        // A construct with odd and even spacing of its own needs no switch.
        if (asImplied && !implied.OddEven)
            text += QStringLiteral("\\oddevencolspacing ");
    } else if (implied.OddEven) {
        // Both commands switch the odd and even spacing the construct implies off again.
        text += MatrixSizeCommand("\\colshift", FHorzShift) + MatrixSizeCommand("\\colspacing", FHorzGap);
    } else {
        differing("\\colshift", FHorzShift, implied.HorzShift);
        differing("\\colspacing", FHorzGap, implied.HorzGap);
    }
    differing("\\rowshift", FRowShift, implied.RowShift);
    differing("\\rowspacing", FRowGap, implied.RowGap);
    // The line spacings and the thickness have no construct-specific defaults, so they are
    // compared with the default size.
    const TTeXSize unset = TTeXSize::Default();
    differing("\\rowlinespacing", FRowLineGap, unset);
    differing("\\betrowlinespacing", FRowBetweenLinesGap, unset);
    differing("\\collinespacing", FHorzLineGap, unset);
    differing("\\betcollinespacing", FHorzBetweenLinesGap, unset);
    differing("\\linethick", FLineThickness, unset);
    // An explicit line colour is written only when lines do not take the text colour.
    if (!FLineColorAsTextColor)
        text += QStringLiteral("\\matrixlinecolor{") + ColorToLatex(FLineColor, false, lcmNative, ADefines) +
                QStringLiteral("} ");
    if (!FShowPlaceholders)
        text += QStringLiteral("\\hideplaceholders ");
    return text + FColumns.ColumnLinesToLatex(ADefines);
}

QString TMathMatrixAtom::RowsToLatex(TLatexCompartibleMode AMode, bool AMultline, QStringList& ADefines,
                                     QStringList& APackages)
{
    const TMatrixCorrectionSpacesHidden hidden(*this);
    const int count = RowEntryCount();
    int firstRow = -1;
    int lastRow = -1;
    // Finds the first and last row of cells, skipping rules, so each entry knows whether it opens
    // or closes the body.
    for (int i = 0; i < count; ++i) {
        if (FRows[std::size_t(i)]->IsRow()) {
            firstRow = firstRow < 0 ? i : firstRow;
            lastRow = i;
        }
    }
    // With a single row of cells, lastRow is cleared so that the row counts only as first. With no
    // rows, both values stay -1.
    if (lastRow == firstRow)
        lastRow = -1;
    TMathProperties state = TMathProperties::Default();
    QString text;
    for (int i = 0; i < count; ++i) {
        state.ParentAlign = true;
        const bool last = i == count - 1;
        // Each entry receives the extra space of the entry after it, and the last entry receives
        // the default size.
        const TTeXSize next = last ? TTeXSize::Default() : FRows[std::size_t(i) + 1]->ExtraSpace();
        text += FRows[std::size_t(i)]->ToLatex(AMode, state, next, last, i == firstRow, i == lastRow,
                                               AMultline, ADefines, APackages);
    }
    return text;
}

QString TMathMatrixAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode,
                                     QStringList& ADefines, QStringList& APackages)
{
    const TMatrixProducer producer = GetLatexProducer(AMode);
    const TMatrixForm form = MatrixFormOf(producer, AMode, IsWholeEquation());
    const QString name = QLatin1String(form.Name);
    const QString option = MatrixFormOption(*this, form, APackages);
    // The property commands appear only in native text, ahead of the rows.
    const QString content = (AMode == lcmNative ? PropertiesToLatex(producer, ADefines) : QString()) +
                            RowsToLatex(AMode, form.Multline, ADefines, APackages);
    QString text;
    if (form.Environment) {
        const QString argument = MatrixFormArgument(*this, form, AMode);
        text = QStringLiteral("\\begin{") + name + QLatin1Char('}');
        if (!option.isEmpty())
            text += QLatin1Char('[') + option + QLatin1Char(']');
        if (!argument.isEmpty())
            text += QLatin1Char('{') + argument + QLatin1Char('}');
        // For example: \begin{array}{cc} followed by the content and \end{array}, with an option
        // in brackets before the argument when there is one.
        text += QLatin1Char(' ') + content + QStringLiteral(" \\end{") + name + QLatin1Char('}');
    } else {
        text = QLatin1Char('\\') + name;
        if (!option.isEmpty())
            text += QLatin1Char('[') + option + QLatin1Char(']');
        text += QLatin1Char('{') + content + QLatin1Char('}');
    }
    // Only wrapped forms with at least one delimiter get \left and \right around them; a missing
    // side is written through MatrixDelimiterLatex as well.
    if (form.Wrapped && (FLeftDelimiter || FRightDelimiter)) {
        const bool notNative = AMode != lcmNative;
        text = DelimiterClassToLatex(dcLeft, FLeftDelimiter, notNative) +
               MatrixDelimiterLatex(FLeftDelimiter, AMode, APackages) + text +
               DelimiterClassToLatex(dcRight, FRightDelimiter, notNative) +
               MatrixDelimiterLatex(FRightDelimiter, AMode, APackages);
    }
    // The outer braces are added last, so they enclose the delimiters too.
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}
