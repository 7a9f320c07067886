/*
 * Registers read and build rules for the plain-TeX matrix commands, the \begin environments and
 * the commands that set matrix properties. Read steps check and normalise arguments (option
 * letters, column templates, alignat pair counts, dimensions, colours) and then add the body as a
 * parameter group. Build steps choose a TMatrixForm for the command or environment, create the
 * matrix atom, configure its columns, spacing and style, and hand it to the body group's SetMatrix
 * to be filled. The property commands are read here, but their build step throws, so they take
 * effect only inside a matrix body. The equation environment builds a plain group atom rather than
 * a matrix.
 */
#include "equation/atoms/MatrixAtom.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserCommandRules.h"
#include "equation/syntax/ParserLexemes.h"

// The plain-TeX matrix commands, the "begin" environments and the commands that set the
// properties of the matrix whose body holds them.

namespace {

// Indexes into an environment's parameters: the body first, then the column template or the
// alignat pair count.
constexpr int EnvironmentBody = 0;
constexpr int EnvironmentArgument = 1;
// Indexes into the parameters of \columnline.
constexpr int ColumnLineNumber = 0;
constexpr int ColumnLineThickness = 1;
// Four thousand columns are far more than any matrix has; a pair count from a document may
// not make millions.
constexpr qint32 MaxAlignPairs = 2048;
// Every align environment gets six right/left pairs, twelve column definitions, whatever its body
// holds.
constexpr int AlignEnvironmentPairs = 6;

// The characters CheckAndPrepareAlings accepts in an array column template.
const QString ColumnSpecChars = QStringLiteral("lrc:|.");
// The letters ReadOptionLetters accepts in an environment's option; ConfigureEnvironment uses only
// the first.
const QString VerticalOptionLetters = QStringLiteral("tbc");

// Values of OrdValue for mftMatrix commands; mcoArray and any value not listed fall to the array
// form.
enum TMatrixCommandOrdinal : qint32
{
    mcoMatrix,
    mcoCase,
    mcoEqAlign,
    mcoArray,
    mcoPMatrix,
    mcoCases,
};

// How a construct starts its matrix.
struct TMatrixForm
{
    TMatrixProducer Producer;
    // Zero means no delimiter on that side; the cases forms have only a left brace.
    char32_t LeftDelimiter;
    char32_t RightDelimiter;
    bool IsCases;
    // Default column alignment, applied through SetDefAlign in CreateMatrix.
    TAtomAlign DefAlign;
};

TMatrixForm MatrixCommandForm(qint32 AOrdinal)
{
    switch (AOrdinal) {
    case mcoMatrix:
        return {mpTeXCmdMatrix, U'(', U')', false, aaCenter};
    case mcoCase:
        return {mpTeXCmdCase, U'{', 0, true, aaLeft};
    case mcoEqAlign:
        return {mpTeXCmdEqAlign, 0, 0, false, aaRight};
    case mcoPMatrix:
        return {mpTeXCmdPMatrix, U'(', U')', false, aaCenter};
    case mcoCases:
        return {mpTeXCmdCases, U'{', 0, true, aaLeft};
    default:
        return {mpTeXCmdArray, 0, 0, false, aaCenter};
    }
}

// teArray and every environment not listed get the array producer.
TMatrixForm EnvironmentForm(TTexEnvironment AEnvironment)
{
    switch (AEnvironment) {
    case teDArray:
        return {mpTeXEnvDArray, 0, 0, false, aaCenter};
    case teGather:
        return {mpTeXEnvGather, 0, 0, false, aaCenter};
    case teEqnArray:
        return {mpTeXEnvEqnArray, 0, 0, false, aaCenter};
    case teSplit:
        return {mpTeXEnvSplit, 0, 0, false, aaRight};
    case teAlign:
        return {mpTeXEnvAlign, 0, 0, false, aaRight};
    case teAlignAt:
        return {mpTeXEnvAlignAt, 0, 0, false, aaRight};
    // Its own producer, so that the writers give its vertical option back.
    case teAlignedAt:
        return {mpTeXEnvAlignedAt, 0, 0, false, aaRight};
    case teMultline:
        return {mpTeXEnvMultline, 0, 0, false, aaCenter};
    case teMatrix:
        return {mpTeXEnvMatrix, 0, 0, false, aaCenter};
    case teBMatrix:
        return {mpTeXEnvBMatix, U'[', U']', false, aaCenter};
    case teBBMatrix:
        return {mpTeXEnvBBMatrix, U'{', U'}', false, aaCenter};
    case tePMatrix:
        return {mpTeXEnvPMatrix, U'(', U')', false, aaCenter};
    case teVMatrix:
        return {mpTeXEnvVMatrix, U'|', U'|', false, aaCenter};
    case teVVMatrix:
        // U+2016 is the double vertical line.
        return {mpTeXEnvVVMatrix, U'\u2016', U'\u2016', false, aaCenter};
    case teCases:
        return {mpTeXEnvCases, U'{', 0, true, aaLeft};
    case teDCases:
        return {mpTeXEnvDCases, U'{', 0, true, aaLeft};
    case teSmallMatrix:
        return {mpTeXEnvSmallMatrix, 0, 0, false, aaCenter};
    case teSubArray:
        return {mpTeXEnvSubArray, 0, 0, false, aaCenter};
    default:
        return {mpTeXEnvArray, 0, 0, false, aaCenter};
    }
}

std::unique_ptr<TMathMatrixAtom> CreateMatrix(const TMatrixForm& AForm)
{
    auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, AForm.LeftDelimiter, AForm.RightDelimiter,
                                                    AForm.IsCases, AForm.Producer);
    matrix->SetDefAlign(AForm.DefAlign);
    return matrix;
}

void SetColumnSpacing(TMathMatrixAtom& AMatrix, const TTeXSize& ASize)
{
    // Shift and gap get the same size.
    AMatrix.SetHorzShift(ASize);
    AMatrix.SetHorzGap(ASize);
}

void SetRowSpacing(TMathMatrixAtom& AMatrix, const TTeXSize& ASize)
{
    AMatrix.SetRowShift(ASize);
    AMatrix.SetRowGap(ASize);
}

void AddColumnDefs(TMathMatrixAtom& AMatrix, std::initializer_list<TAtomAlign> AAligns)
{
    for (const TAtomAlign align : AAligns)
        AMatrix.Columns().AddColumnDef(align, true);
}

void AddAlignPairs(TMathMatrixAtom& AMatrix, int APairs)
{
    // Each pair adds a right then a left column, so 3 pairs give r l r l r l.
    for (int i = 0; i < APairs; ++i)
        AddColumnDefs(AMatrix, {aaRight, aaLeft});
}

bool AtomAlignFromChar(char32_t AChar, TAtomAlign& AAlign)
{
    // Letters match case-insensitively; "d" gives the default alignment.
    switch (QChar::toLower(AChar)) {
    case U'c':
        AAlign = aaCenter;
        return true;
    case U'd':
        AAlign = aaDefault;
        return true;
    case U'l':
        AAlign = aaLeft;
        return true;
    case U'r':
        AAlign = aaRight;
        return true;
    default:
        return false;
    }
}

bool MatrixAlignFromChar(char32_t AChar, TMatrixAlign& AAlign)
{
    switch (QChar::toLower(AChar)) {
    case U't':
        AAlign = maTopRow;
        return true;
    case U'c':
        AAlign = maCenter;
        return true;
    case U'b':
        AAlign = maBottomRow;
        return true;
    default:
        return false;
    }
}

bool LineStyleFromChar(char32_t AChar, TMatrixLineStyle& AStyle)
{
    // Case does not apply here; only these three exact characters are rules.
    switch (AChar) {
    case U'|':
        AStyle = mlsSolidLine;
        return true;
    case U':':
        AStyle = mlsDashLine;
        return true;
    case U'.':
        AStyle = mlsDotLine;
        return true;
    default:
        return false;
    }
}

// One column character of a column template or of a matrix option: a defined column or a rule.
void AddColumnFromChar(TMathMatrixAtom& AMatrix, char32_t AChar)
{
    // A character that is neither an alignment, a rule nor "*" is ignored; "*" marks the column
    // definitions as strict.
    TAtomAlign align = aaDefault;
    TMatrixLineStyle style = mlsNoLine;
    if (AtomAlignFromChar(AChar, align))
        AMatrix.Columns().AddColumnDef(align, true);
    else if (LineStyleFromChar(AChar, style))
        AMatrix.Columns().AddColumnLine(style);
    else if (AChar == U'*')
        AMatrix.SetStrickColsDefinition(true);
}

// A normalised column template: "l", "c", "r" columns and "|", ":", "." rules; the
// columns are then the matrix's own.
void AddColumnsFromSpec(TMathMatrixAtom& AMatrix, const QString& ASpec)
{
    for (const QChar ch : ASpec)
        AddColumnFromChar(AMatrix, ch.unicode());
    // Set even for an empty template.
    AMatrix.SetStrickColsDefinition(true);
}

// "\matrix[()ct|c|]": delimiters, default alignment, vertical alignment, then the columns.
void ApplyMatrixOption(TMathMatrixAtom& AMatrix, const QList<char32_t>& AOption)
{
    // Each position is optional, and a letter that is not recognised at position 2 or 3 leaves
    // that setting unchanged; e.g. "()ct|c|" gives round delimiters, centred default, top row,
    // then a rule, a centred column and a rule.
    if (AOption.size() > 0)
        AMatrix.SetLeftDelimiter(DelimiterFromChar(AOption[0]));
    if (AOption.size() > 1)
        AMatrix.SetRightDelimiter(DelimiterFromChar(AOption[1]));
    TAtomAlign defAlign = aaDefault;
    if (AOption.size() > 2 && AtomAlignFromChar(AOption[2], defAlign))
        AMatrix.SetDefAlign(defAlign);
    TMatrixAlign vAlign = maCenter;
    if (AOption.size() > 3 && MatrixAlignFromChar(AOption[3], vAlign))
        AMatrix.SetVAlign(vAlign);
    for (qsizetype i = 4; i < AOption.size(); ++i)
        AddColumnFromChar(AMatrix, AOption[i]);
}

void ReadMatrixCommand(TParserCommand& ACommand)
{
    // OptionPosition zero means no option; the option is parsed from one before its text.
    if (ACommand.OptionPosition() != 0)
        ACommand.Values().Characters = TParserGroup::ParseStringExpression(
            ACommand.Owner(), ACommand.Optional(), ACommand.OptionPosition() - 1);
    AddParamGroup(ACommand, 0);
}

bool BuildMatrixCommand(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    auto matrix = CreateMatrix(MatrixCommandForm(ACommand.OrdValue()));
    // The form's own column defs and spacing come before the option, so option columns follow
    // eqalign's right/left pair and option delimiters replace the form's.
    switch (ACommand.OrdValue()) {
    case mcoCase:
    case mcoCases:
        matrix->SetStyleConversion(mscText);
        break;
    case mcoEqAlign:
        AddColumnDefs(*matrix, {aaRight, aaLeft});
        SetColumnSpacing(*matrix, TTeXSize::GetSize(5, sdMu));
        break;
    default:
        break;
    }
    ApplyMatrixOption(*matrix, ACommand.Values().Characters);
    // The body is parameter group 0, added by ReadMatrixCommand.
    ACommand.Groups().front()->SetMatrix(Stack, *matrix);
    Atom = std::move(matrix);
    return true;
}

bool IsColumnSpecEnvironment(TTexEnvironment AEnvironment)
{
    return AEnvironment == teArray || AEnvironment == teDArray || AEnvironment == teSubArray;
}

bool IsAlignAtEnvironment(TTexEnvironment AEnvironment)
{
    return AEnvironment == teAlignAt || AEnvironment == teAlignedAt;
}

void ReadColumnSpec(TParserCommand& ACommand)
{
    // Callers reach here only when the argument exists.
    const TParserParam& param = ACommand.Params()[EnvironmentArgument];
    QString columns = param.Text;
    TMathErrorId error = meInvalidCharInParam;
    QString errorText;
    int errorAt = 0;
    // On success the normalised template replaces the parameter text, which AddColumnsFromSpec
    // later reads.
    if (TParserChar::CheckAndPrepareAlings(columns, ColumnSpecChars, error, errorText, errorAt)) {
        ACommand.SetParamText(EnvironmentArgument, columns);
        return;
    }
    // An unclosed brace points at the start of the parameter, with no text.
    if (error == meBraceDoNotClose)
        throw EMathParserException::CreateErr(error, param.Position);
    // The position after the wrong character comes back; the error points at the character.
    const int position = error == meInvalidCharInParam ? param.Position + errorAt - 2 : param.Position;
    throw EMathParserException::CreateErrFmt(error, {errorText}, position);
}

void ReadEnvironment(TParserCommand& ACommand)
{
    const TTexEnvironment environment = ACommand.EnvName();
    if (ACommand.OptionPosition() != 0)
        ACommand.SetOptional(ReadOptionLetters(ACommand, VerticalOptionLetters));
    // Only array-like templates and alignat pair counts are checked; for other environments a
    // second argument is left as it is.
    if (ACommand.Params().size() > EnvironmentArgument) {
        const TParserParam& argument = ACommand.Params()[EnvironmentArgument];
        if (IsColumnSpecEnvironment(environment))
            ReadColumnSpec(ACommand);
        else if (IsAlignAtEnvironment(environment) &&
                 ReadIntegerParam(argument.Text, argument.Position, 1, mePositiveNumberRequired) >
                     MaxAlignPairs)
            throw EMathParserException::CreateErrFmt(mePositiveNumberRequired, {argument.Text},
                                                     argument.Position);
    }
    // The body is parsed only after its arguments have passed their checks.
    AddParamGroup(ACommand, EnvironmentBody);
}

// Column pairs of alignat: fewer than two, or no integer, is one.
int AlignPairs(const TParserCommand& ACommand)
{
    // E.g. "alignat{3}" gives 3 pairs, six columns; "0", "1" or "x" give one pair.
    qint32 pairs = 1;
    if (ACommand.Params().size() <= EnvironmentArgument ||
        !TryReadInteger(ACommand.Params()[EnvironmentArgument].Text, pairs) || pairs < 2)
        return 1;
    return pairs;
}

void ConfigureEnvironment(TMathMatrixAtom& AMatrix, const TParserCommand& ACommand)
{
    switch (ACommand.EnvName()) {
    case teArray:
        AddColumnsFromSpec(AMatrix, ACommand.Params()[EnvironmentArgument].Text);
        break;
    case teDArray:
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(5, sdMu));
        AddColumnsFromSpec(AMatrix, ACommand.Params()[EnvironmentArgument].Text);
        break;
    case teGather:
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(1, sdEm));
        break;
    case teEqnArray:
        AddColumnDefs(AMatrix, {aaRight, aaCenter, aaLeft});
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(5, sdMu));
        break;
    case teSplit:
        AddColumnDefs(AMatrix, {aaRight, aaLeft});
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(0, sdEm));
        break;
    case teAlign:
        // The odd shift and gap are zero and the even ones 2em.
        AMatrix.SetOddHorzShift(TTeXSize::GetSize(0, sdEm));
        AMatrix.SetOddHorzGap(TTeXSize::GetSize(0, sdEm));
        AMatrix.SetEvenHorzShift(TTeXSize::GetSize(2, sdEm));
        AMatrix.SetEvenHorzGap(TTeXSize::GetSize(2, sdEm));
        AddAlignPairs(AMatrix, AlignEnvironmentPairs);
        break;
    case teAlignAt:
    case teAlignedAt:
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(0, sdEm));
        AddAlignPairs(AMatrix, AlignPairs(ACommand));
        break;
    case teCases:
        AMatrix.SetStyleConversion(mscText);
        break;
    case teDCases:
        AMatrix.SetStyleConversion(mscDisplay);
        break;
    case teSmallMatrix:
        AMatrix.SetStyleConversion(mscScript);
        // Script style with 0.2em between rows and 0.6em between columns.
        SetRowSpacing(AMatrix, TTeXSize::GetSize(0.2, sdEm));
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(0.6, sdEm));
        break;
    case teSubArray:
        AddColumnsFromSpec(AMatrix, ACommand.Params()[EnvironmentArgument].Text);
        AMatrix.SetStyleConversion(mscScript);
        SetRowSpacing(AMatrix, TTeXSize::GetSize(0.1, sdEm));
        SetColumnSpacing(AMatrix, TTeXSize::GetSize(0, sdEm));
        break;
    default:
        break;
    }
    // Runs for every environment after its own setup; e.g. an option "t" selects the top row, and
    // no option or an unknown letter keeps the centre.
    TMatrixAlign vAlign = maCenter;
    if (!ACommand.Optional().isEmpty() && MatrixAlignFromChar(ACommand.Optional().front().unicode(), vAlign))
        AMatrix.SetVAlign(vAlign);
}

// Alignment environments stand their columns without space between them.
bool NeedsSpacingCorrection(TTexEnvironment AEnvironment)
{
    return AEnvironment == teSplit || AEnvironment == teAlign || AEnvironment == teAlignAt ||
           AEnvironment == teAlignedAt;
}

bool BuildEnvironment(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    TParserGroup& body = *ACommand.Groups().front();
    const TTexEnvironment environment = ACommand.EnvName();
    // An equation is a plain group, not a matrix.
    if (environment == teEquation) {
        Atom = GroupToAtom(body, true, Stack);
        return true;
    }
    auto matrix = CreateMatrix(EnvironmentForm(environment));
    // Columns and spacing are configured before SetMatrix fills the body.
    ConfigureEnvironment(*matrix, ACommand);
    body.SetMatrix(Stack, *matrix);
    // These corrections run after SetMatrix has filled the body.
    if (NeedsSpacingCorrection(environment))
        matrix->CorrectSpacing();
    if (environment == teMultline)
        matrix->SetMultlineAlign();
    Atom = std::move(matrix);
    return true;
}

TDimensionEntities MatrixDimension()
{
    // Matrix dimensions accept size entities and the default entity.
    return {.Size = true, .Default = true};
}

void ReadMatrixProps(TParserCommand& ACommand)
{
    // Every parameter is read as a dimension, in order.
    for (const TParserParam& param : ACommand.Params())
        AddDimensionParam(ACommand, param.Text, param.Position, MatrixDimension());
}

void ReadOptionalLineColor(TParserCommand& ACommand)
{
    // Without an option the colour is left as it was.
    if (ACommand.OptionPosition() != 0)
        ACommand.Values().Color = ReadColorParam(ACommand.Optional(), false, ACommand.OptionPosition());
}

// "\hlinex[colour]{thickness}".
void ReadLineEx(TParserCommand& ACommand)
{
    ReadOptionalLineColor(ACommand);
    const TParserParam& thickness = ACommand.Params().first();
    AddDimensionParam(ACommand, thickness.Text, thickness.Position, MatrixDimension());
}

// "\columnline[colour]{n}{thickness}": the n-th vertical rule, counted from 1.
void ReadColumnLine(TParserCommand& ACommand)
{
    ReadOptionalLineColor(ACommand);
    const TParserParam& number = ACommand.Params()[ColumnLineNumber];
    // The ordinal value is reused to hold the rule number, which must be at least 1.
    ACommand.SetOrdValue(ReadIntegerParam(number.Text, number.Position, 1, mePositiveNumberRequired));
    const TParserParam& thickness = ACommand.Params()[ColumnLineThickness];
    AddDimensionParam(ACommand, thickness.Text, thickness.Position, MatrixDimension());
}

// A matrix body takes these commands as matrix items; anywhere else they mean nothing.
bool RaiseOutsideMatrix(TParserCommand& ACommand, TGroupStackProperties& /*Stack*/, TMathAtomPtr& /*Atom*/)
{
    // Always throws, so a command handled here never yields an atom.
    throw EMathParserException::CreateErr(meMatrixCommandOusideMatrix, ACommand.Position());
}

} // namespace

void AddMatrixCommandRules(TCommandKindRules& ARules)
{
    ARules[mftMatrix] = {ReadMatrixCommand, BuildMatrixCommand};
    ARules[mftEnvBegin] = {ReadEnvironment, BuildEnvironment};
    ARules[mftMatrixProps] = {ReadMatrixProps, RaiseOutsideMatrix};
    // These kinds take no arguments beyond the common checks.
    for (TMathFunctionType kind :
         {mftMatrixSpacing, mftMatrixStyle, mftMatrixLine, mftMatrixShove, mftMatrixHolders})
        ARules[kind] = {NoArguments, RaiseOutsideMatrix};
    ARules[mftMatrixLineEx] = {ReadLineEx, RaiseOutsideMatrix};
    ARules[mftColumnLine] = {ReadColumnLine, RaiseOutsideMatrix};
}
