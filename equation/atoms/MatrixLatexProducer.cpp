/*
 * Chooses which LaTeX construct a matrix is written as in each compatibility mode, starting from
 * the producer the matrix remembers. TMatrixShape reads the matrix's vertical and default
 * alignment, delimiters, strictness and defined columns, and its predicates tell whether that
 * state fits a construct. Each mode function keeps the remembered construct when the shape fits
 * and otherwise falls back: native mode to the matrix command, classic LaTeX and MathJax to the
 * array environment. Some cases fall to a nearer construct instead, such as a bracket environment
 * becoming a plain matrix environment when its delimiters differ.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/MatrixWriterSupport.h"

#include <initializer_list>

namespace {

// The shapes a construct implies, read from the matrix's current state.
class TMatrixShape
{
public:
    // FColumns holds every defined column entry, rules included, so the pattern checks below see
    // rules as entries.
    explicit TMatrixShape(const TMathMatrixAtom& AMatrix)
        : FMatrix(AMatrix), FColumns(MatrixDefinedColumns(AMatrix)), FCols(AMatrix.GetColCount())
    {}

    int Cols() const { return FCols; }
    bool VCenter() const { return FMatrix.VAlign() == maCenter; }
    bool DefAlignIs(TAtomAlign AAlign) const { return FMatrix.DefAlign() == AAlign; }
    bool Whole() const { return FMatrix.IsWholeEquation(); }
    bool Strict() const { return FMatrix.StrickColsDefinition(); }
    bool AnyDefined() const { return !FColumns.empty(); }

    // True for a matrix that asks for nothing a plain construct cannot say: vertically centred,
    // the given default alignment, loose columns and no column definitions.
    bool Plain(TAtomAlign AAlign) const
    {
        return VCenter() && DefAlignIs(AAlign) && !Strict() && !AnyDefined();
    }
    bool Cases() const
    {
        // Cases means a plain left-aligned matrix with a left brace and no right delimiter, which
        // is 0.
        return Plain(aaLeft) && FMatrix.LeftDelimiter() == U'{' && FMatrix.RightDelimiter() == 0;
    }
    bool Delims(char32_t ALeft, char32_t ARight) const
    {
        return FMatrix.LeftDelimiter() == ALeft && FMatrix.RightDelimiter() == ARight;
    }
    // The delimiters the bracket producers stand for.
    bool DelimsOf(TMatrixProducer AProducer) const
    {
        switch (AProducer) {
        case mpTeXEnvBMatix:
            return Delims(U'[', U']');
        case mpTeXEnvBBMatrix:
            return Delims(U'{', U'}');
        case mpTeXCmdPMatrix:
        case mpTeXEnvPMatrix:
            return Delims(U'(', U')');
        case mpTeXEnvVMatrix:
            return Delims(U'|', U'|');
        case mpTeXEnvVVMatrix:
            // The double vertical bar used by the Vmatrix environment.
            return Delims(U'\x2016', U'\x2016');
        default:
            return false;
        }
    }
    // RL fits exactly two definitions, right then left, and RCL fits exactly three. Because rules
    // count as definitions, any rule makes both fail.
    bool RL() const { return !Strict() && AlignedExactly({aaRight, aaLeft}); }
    bool RCL() const { return !Strict() && AlignedExactly({aaRight, aaCenter, aaLeft}); }
    // Right and left in turn over every definition; a rule breaks the pattern.
    bool Alt() const
    {
        // Fewer than two definitions make no alternation. For example, r l r l passes, while r l l
        // fails at index 2.
        if (Strict() || FColumns.size() < 2)
            return false;
        for (std::size_t i = 0; i < FColumns.size(); ++i) {
            if (!IsAligned(*FColumns[i], i % 2 == 0 ? aaRight : aaLeft))
                return false;
        }
        return true;
    }

private:
    bool IsAligned(const TColumnDef& AColumn, TAtomAlign AAlign) const
    {
        return !AColumn.IsLine() && MatrixColumnAlign(FMatrix, AColumn) == AAlign;
    }
    bool AlignedExactly(std::initializer_list<TAtomAlign> AAligns) const
    {
        // The count must match exactly, so one extra rule or column fails the check.
        if (FColumns.size() != AAligns.size())
            return false;
        std::size_t i = 0;
        for (const TAtomAlign align : AAligns) {
            if (!IsAligned(*FColumns[i++], align))
                return false;
        }
        return true;
    }

    const TMathMatrixAtom& FMatrix;
    std::vector<const TColumnDef*> FColumns;
    int FCols;
};

// In native mode the remembered construct stays when the shape fits, and anything else becomes the
// matrix command, whose options can state every property. Producers that come from editing or
// other formats pick the case or matrix command by AIsCases.
TMatrixProducer NativeProducer(TMatrixProducer AProducer, const TMatrixShape& AShape, bool AIsCases)
{
    switch (AProducer) {
    case mpUnknown:
    case mpEdit:
    case mpMathMLMTable:
    case mpOMMLEqArr:
    case mpOMMLM:
        return AIsCases ? mpTeXCmdCase : mpTeXCmdMatrix;
    case mpTeXCmdMatrix:
    case mpTeXCmdCase:
        return AProducer;
    case mpTeXCmdEqAlign:
    case mpTeXEnvSplit:
        // eqalign and split need vertical centring, right as the default alignment and exactly r l
        // columns.
        return AShape.VCenter() && AShape.DefAlignIs(aaRight) && AShape.RL() ? AProducer : mpTeXCmdMatrix;
    case mpTeXCmdArray:
    case mpTeXEnvGather:
    case mpTeXEnvMultline:
    case mpTeXEnvMatrix:
    case mpTeXEnvSmallMatrix:
        return AShape.Plain(aaCenter) ? AProducer : mpTeXCmdMatrix;
    case mpTeXCmdPMatrix:
        if (!AShape.Plain(aaCenter))
            return mpTeXCmdMatrix;
        // The pmatrix command with other delimiters becomes the array command.
        return AShape.DelimsOf(AProducer) ? AProducer : mpTeXCmdArray;
    case mpTeXCmdCases:
    case mpTeXEnvCases:
    case mpTeXEnvDCases:
        return AShape.Cases() ? AProducer : mpTeXCmdCase;
    case mpTeXEnvArray:
    case mpTeXEnvDArray:
    case mpTeXEnvSubArray:
        // Arrays need centre as the default alignment and either no column definitions or strict
        // ones.
        return AShape.DefAlignIs(aaCenter) && (!AShape.AnyDefined() || AShape.Strict()) ? AProducer
                                                                                        : mpTeXCmdMatrix;
    case mpTeXEnvEqnArray:
        return AShape.VCenter() && AShape.DefAlignIs(aaCenter) && AShape.RCL() ? AProducer : mpTeXCmdMatrix;
    case mpTeXEnvAlign:
    case mpTeXEnvAlignAt:
        if (!AShape.DefAlignIs(aaRight) || !AShape.Alt())
            return mpTeXCmdMatrix;
        // An alignment that is not vertically centred becomes alignedat, whose form takes a
        // vertical option.
        return AShape.VCenter() ? AProducer : mpTeXEnvAlignedAt;
    case mpTeXEnvAlignedAt:
        return AShape.DefAlignIs(aaRight) && AShape.Alt() ? AProducer : mpTeXCmdMatrix;
    case mpTeXEnvBMatix:
    case mpTeXEnvBBMatrix:
    case mpTeXEnvPMatrix:
    case mpTeXEnvVMatrix:
    case mpTeXEnvVVMatrix:
        if (!AShape.Plain(aaCenter))
            return mpTeXCmdMatrix;
        return AShape.DelimsOf(AProducer) ? AProducer : mpTeXEnvMatrix;
    }
    // Reached only by a producer value that no case names.
    return mpTeXCmdMatrix;
}

// The alignment constructs in classic LaTeX: the starred display environments serve only a
// whole equation, anything else becomes alignedat.
TMatrixProducer ClassicAlignProducer(TMatrixProducer AWholeProducer, const TMatrixShape& AShape)
{
    if (!AShape.DefAlignIs(aaRight) || !AShape.Alt())
        return mpTeXEnvArray;
    // For example, a centred r l r l matrix that is the whole equation keeps align*; inside other
    // material it becomes alignedat.
    return AShape.VCenter() && AShape.Whole() ? AWholeProducer : mpTeXEnvAlignedAt;
}

// Classic LaTeX has no native property syntax, so whatever a construct cannot express falls to the
// array environment, whose column letters carry the alignments.
TMatrixProducer ClassicProducer(TMatrixProducer AProducer, const TMatrixShape& AShape)
{
    switch (AProducer) {
    case mpEdit:
    case mpMathMLMTable:
    case mpOMMLM:
    case mpTeXCmdMatrix:
    case mpTeXCmdArray:
    case mpTeXEnvMatrix:
        return AShape.Plain(aaCenter) ? mpTeXEnvMatrix : mpTeXEnvArray;
    case mpOMMLEqArr:
        // A plain equation array of at most one column becomes multline.
        if (AShape.Plain(aaCenter) && AShape.Cols() <= 1)
            return mpTeXEnvMultline;
        return ClassicAlignProducer(mpTeXEnvAlign, AShape);
    case mpTeXCmdCase:
    case mpTeXCmdCases:
    case mpTeXEnvCases:
    case mpTeXEnvDCases:
        // The cases environment is used only for two columns or fewer.
        return AShape.Cases() && AShape.Cols() <= 2 ? mpTeXEnvCases : mpTeXEnvArray;
    case mpTeXCmdEqAlign:
    case mpTeXEnvSplit:
        return ClassicAlignProducer(mpTeXEnvAlign, AShape);
    case mpTeXCmdPMatrix:
    case mpTeXEnvPMatrix:
        if (!AShape.Plain(aaCenter))
            return mpTeXEnvArray;
        // A pmatrix whose delimiters differ from parentheses becomes the plain matrix environment.
        return AShape.DelimsOf(mpTeXEnvPMatrix) ? mpTeXEnvPMatrix : mpTeXEnvMatrix;
    case mpTeXEnvGather:
    case mpTeXEnvMultline:
        // gather and multline are display environments, so they also require the matrix to be the
        // whole equation.
        return AShape.Plain(aaCenter) && AShape.Cols() <= 1 && AShape.Whole() ? AProducer : mpTeXEnvArray;
    case mpTeXEnvEqnArray:
        return AShape.VCenter() && AShape.DefAlignIs(aaCenter) && AShape.RCL() && AShape.Cols() <= 3 &&
                       AShape.Whole()
                   ? AProducer
                   : mpTeXEnvArray;
    case mpTeXEnvAlign:
    case mpTeXEnvAlignAt:
        return ClassicAlignProducer(AProducer, AShape);
    case mpTeXEnvAlignedAt:
        return AShape.DefAlignIs(aaRight) && AShape.Alt() ? AProducer : mpTeXEnvArray;
    case mpTeXEnvBMatix:
    case mpTeXEnvBBMatrix:
    case mpTeXEnvVMatrix:
    case mpTeXEnvVVMatrix:
        if (!AShape.Plain(aaCenter))
            return mpTeXEnvArray;
        return AShape.DelimsOf(AProducer) ? AProducer : mpTeXEnvMatrix;
    case mpTeXEnvSmallMatrix:
        return AShape.Plain(aaCenter) ? AProducer : mpTeXEnvArray;
    case mpTeXEnvSubArray:
        // subarray stays only with one column or none.
        return AShape.Cols() <= 1 ? AProducer : mpTeXEnvArray;
    default:
        return mpTeXEnvArray;
    }
}

TMatrixProducer MathJaxProducer(TMatrixProducer AProducer, const TMatrixShape& AShape)
{
    // The shape that split and eqalign need: vertically centred, right as the default alignment
    // and exactly r l columns.
    const bool rightLeft = AShape.VCenter() && AShape.DefAlignIs(aaRight) && AShape.RL();
    switch (AProducer) {
    case mpEdit:
    case mpMathMLMTable:
    case mpOMMLM:
    case mpTeXCmdMatrix:
        return AShape.Plain(aaCenter) ? mpTeXCmdMatrix : mpTeXEnvArray;
    case mpOMMLEqArr:
        if (AShape.Plain(aaCenter) && AShape.Cols() <= 1)
            return mpTeXEnvMultline;
        // Any other equation array that is not plain and single-column becomes split when it is
        // right-left, and array otherwise.
        return rightLeft ? mpTeXEnvSplit : mpTeXEnvArray;
    case mpTeXCmdCase:
    case mpTeXCmdCases:
        // MathJax's plain \cases sets its second column as text, so a condition with a
        // relation command would not read; the environment keeps both columns in math.
        return AShape.Cases() && AShape.Cols() <= 2 ? mpTeXEnvCases : mpTeXEnvArray;
    case mpTeXCmdEqAlign:
    case mpTeXEnvSplit:
        return rightLeft ? AProducer : mpTeXEnvArray;
    case mpTeXCmdArray:
    case mpTeXEnvGather:
    case mpTeXEnvMatrix:
    case mpTeXEnvSmallMatrix:
        return AShape.Plain(aaCenter) ? AProducer : mpTeXEnvArray;
    case mpTeXCmdPMatrix:
        if (!AShape.Plain(aaCenter))
            return mpTeXEnvArray;
        return AShape.DelimsOf(AProducer) ? AProducer : mpTeXCmdArray;
    case mpTeXEnvEqnArray:
        return AShape.VCenter() && AShape.DefAlignIs(aaCenter) && AShape.RCL() ? AProducer : mpTeXEnvArray;
    case mpTeXEnvAlign:
    case mpTeXEnvAlignAt:
        if (!AShape.DefAlignIs(aaRight) || !AShape.Alt())
            return mpTeXEnvArray;
        return AShape.VCenter() ? AProducer : mpTeXEnvAlignedAt;
    case mpTeXEnvAlignedAt:
        return AShape.DefAlignIs(aaRight) && AShape.Alt() ? AProducer : mpTeXEnvArray;
    case mpTeXEnvMultline:
        // multline stays only when the matrix is plain and has at most one column.
        return AShape.Plain(aaCenter) && AShape.Cols() <= 1 ? AProducer : mpTeXEnvArray;
    case mpTeXEnvBMatix:
    case mpTeXEnvBBMatrix:
    case mpTeXEnvPMatrix:
    case mpTeXEnvVMatrix:
    case mpTeXEnvVVMatrix:
        if (!AShape.Plain(aaCenter))
            return mpTeXEnvArray;
        return AShape.DelimsOf(AProducer) ? AProducer : mpTeXEnvMatrix;
    case mpTeXEnvCases:
    case mpTeXEnvDCases:
        // The dcases environment is also written as cases here.
        return AShape.Cases() ? mpTeXEnvCases : mpTeXEnvArray;
    case mpTeXEnvSubArray:
        // subarray always stays, whatever its shape.
        return AProducer;
    default:
        return mpTeXEnvArray;
    }
}

} // namespace

// The shape is read once for each call. Every mode the switch names returns from inside it; any
// other mode returns the remembered producer unchanged.
TMatrixProducer TMathMatrixAtom::GetLatexProducer(TLatexCompartibleMode AMode) const
{
    const TMatrixShape shape(*this);
    switch (AMode) {
    case lcmNative:
        return NativeProducer(FProducer, shape, FIsCases);
    case lcmClassic:
        return ClassicProducer(FProducer, shape);
    case lcmMathJax:
        return MathJaxProducer(FProducer, shape);
    }
    return FProducer;
}
