/*
 * Works out what the scanner must read after a command name, and what "begin" must read after an
 * environment name. GetCommandSignature looks the name up with FindMathFunction and passes the
 * kind and ordinal to ShapeOfKind. ShapeOfKind fills a TCommandSignature by kind, and the macro,
 * user-macro and ignored kinds take their counts from the macro tables. GetEnvironmentShape
 * searches a fixed name table, and IsEntityCommand uses the same registry lookup as
 * GetCommandSignature.
 */
#include "equation/syntax/FunctionScannerSignature.h"

#include "equation/foundations/MathUserMacros.h"

namespace {

// Starts from the defaults (no option, no dimension, zero parameters) and sets only what the kind
// needs, so mftUnknown and any other kind not listed takes nothing after its name.
TCommandSignature ShapeOfKind(TMathFunctionType AKind, qint32 AOrdIndex)
{
    TCommandSignature shape;
    shape.Kind = AKind;
    shape.OrdIndex = AOrdIndex;
    // Sets HasDimension and the two entity flags together, so an entity flag is never set without
    // a dimension.
    const auto dimension = [&shape](bool ASizeEntities, bool ARelativeEntities) {
        shape.HasDimension = true;
        shape.AllowSizeEntity = ASizeEntities;
        shape.AllowRelativeEntity = ARelativeEntities;
    };
    switch (AKind) {
    // A dimension that accepts neither size entities nor relative entities.
    case mftMathSizeEx:
        dimension(false, false);
        break;
    case mftLargeDelimiterEx:
    case mftKern:
    case mftSqrtShiftEx:
    case mftMatrixSpacing:
        dimension(true, false);
        break;
    // The only kinds whose dimension also accepts relative entities, followed by one parameter.
    case mftRaiseLower:
    case mftMove:
        dimension(true, true);
        shape.ParameterCount = 1;
        break;
    case mftInfixFunc:
        // Only ordinals 0 and 1 of the infix functions read a dimension; other ordinals read
        // nothing.
        if (AOrdIndex == 0 || AOrdIndex == 1)
            dimension(true, false);
        break;
    case mftBreakSpace:
    case mftBreakProp:
    case mftCaretReturn:
        shape.AllowOption = true;
        break;
    case mftWriteStyle:
    case mftFontname:
    case mftColor:
    case mftPageColor:
    case mftLineColor:
    case mftClassEntities:
    case mftCode:
    case mftSqrtShift:
    case mftBar:
    case mftCancel:
    case mftAccent:
    case mftPhantom:
    case mftVCenter:
    case mftOverlap:
    case mftEnvBegin:
    case mftEnvEnd:
    case mftVerb:
        shape.ParameterCount = 1;
        break;
    case mftOperator:
        // Only ordinal 0 of the operators reads a parameter.
        shape.ParameterCount = AOrdIndex == 0 ? 1 : 0;
        break;
    case mftMatrix:
        // Every matrix ordinal reads one parameter, but only ordinals 0 and 1 accept an option.
        shape.AllowOption = AOrdIndex == 0 || AOrdIndex == 1;
        shape.ParameterCount = 1;
        break;
    case mftSqrt:
    case mftBoxed:
    case mftMathAccent:
    case mftStretchStack:
    case mftSmash:
    case mftMatrixLineEx:
        shape.AllowOption = true;
        shape.ParameterCount = 1;
        break;
    case mftHRef:
    case mftStatusLine:
    case mftTooltip:
    case mftFrac:
    case mftSet:
        shape.ParameterCount = 2;
        break;
    case mftStretchStackEx:
    case mftColumnLine:
    case mftRule:
        shape.AllowOption = true;
        shape.ParameterCount = 2;
        break;
    case mftSetEx:
    case mftAdvRule:
        shape.ParameterCount = 3;
        break;
    case mftPreScript:
        shape.AllowOption = true;
        shape.ParameterCount = 3;
        break;
    case mftCommonFrac:
    case mftMatrixProps:
    case mftMathChoice:
        shape.ParameterCount = 4;
        break;
    case mftPaddedBox:
        shape.ParameterCount = 6;
        break;
    case mftToggle:
    case mftFenced:
        shape.AllowOption = true;
        // These read parameters until their closing command rather than a fixed number.
        shape.ParameterCount = UnlimitedParameters;
        break;
    case mftMacros:
        // The count comes from the macro table for this ordinal, and these macros take no option.
        shape.ParameterCount = GetMacroParamCount(AOrdIndex);
        break;
    case mftUserMacros: {
        int count = 0;
        // Both the option flag and the count are written through the out parameters, and the count
        // is then copied into the shape.
        GetUserMacroParams(AOrdIndex, shape.AllowOption, count);
        shape.ParameterCount = count;
        break;
    }
    case mftIgnored: {
        int count = 0;
        // Ignored functions get their option flag and count the same way as user macros, so their
        // arguments are still read.
        GetIgnoredFunctionInfo(AOrdIndex, shape.AllowOption, count);
        shape.ParameterCount = count;
        break;
    }
    default:
        break;
    }
    return shape;
}

// One row of the environment table: a name and the shape "begin" reads for it.
struct TEnvironmentName
{
    const char16_t* Name;
    TEnvironmentShape Shape;
};

// Several names share one environment; for example, "equation", "equation*" and "displaymath" all
// give teEquation. An entry of true and 2, such as "array", reads an option, the name and one more
// parameter.
constexpr TEnvironmentName EnvironmentNames[] = {
    {u"array", {teArray, true, 2}},           {u"darray", {teDArray, true, 2}},
    {u"equation", {teEquation, false, 1}},    {u"equation*", {teEquation, false, 1}},
    {u"displaymath", {teEquation, false, 1}}, {u"gather", {teGather, false, 1}},
    {u"gather*", {teGather, false, 1}},       {u"gathered", {teGather, false, 1}},
    {u"eqnarray", {teEqnArray, false, 1}},    {u"eqnarray*", {teEqnArray, false, 1}},
    {u"split", {teSplit, false, 1}},          {u"align", {teAlign, false, 1}},
    {u"align*", {teAlign, false, 1}},         {u"falign", {teAlign, false, 1}},
    {u"falign*", {teAlign, false, 1}},        {u"aligned", {teAlign, false, 1}},
    {u"alignat", {teAlignAt, false, 2}},      {u"alignat*", {teAlignAt, false, 2}},
    {u"alignedat", {teAlignedAt, true, 2}},   {u"multline", {teMultline, false, 1}},
    {u"multline*", {teMultline, false, 1}},   {u"matrix", {teMatrix, false, 1}},
    {u"bmatrix", {teBMatrix, false, 1}},      {u"Bmatrix", {teBBMatrix, false, 1}},
    {u"pmatrix", {tePMatrix, false, 1}},      {u"vmatrix", {teVMatrix, false, 1}},
    {u"Vmatrix", {teVVMatrix, false, 1}},     {u"cases", {teCases, false, 1}},
    {u"dcases", {teDCases, false, 1}},        {u"smallmatrix", {teSmallMatrix, false, 1}},
    {u"subarray", {teSubArray, true, 2}},
};

} // namespace

TCommandSignature GetCommandSignature(const QString& AName)
{
    // Starts at -1, the same as the default OrdIndex of a signature.
    qint32 ordinal = -1;
    const TMathFunctionType kind = FindMathFunction(AName, ordinal);
    return ShapeOfKind(kind, ordinal);
}

TEnvironmentShape GetEnvironmentShape(const QString& AName)
{
    // Linear search in which the first exact match wins, so "bmatrix" and "Bmatrix" are separate
    // entries.
    for (const TEnvironmentName& entry : EnvironmentNames) {
        if (AName == QStringView(entry.Name))
            return entry.Shape;
    }
    // No match gives teUnsupported with no option and one parameter, the name itself.
    return TEnvironmentShape();
}

bool IsEntityCommand(const QString& AName)
{
    qint32 ordinal = -1;
    const TMathFunctionType kind = FindMathFunction(AName, ordinal);
    // Only the kind matters here; the ordinal is ignored.
    return kind == mftEntity || kind == mftClassEntity;
}
