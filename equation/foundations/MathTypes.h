/*
 * Declares the shared enumerations of the equation engine, each one byte wide, plus TQZSet aliases
 * whose second argument equals the member count of their enum. Members number from 0 in
 * declaration order, so every value is its position in the list, and only adding members at the
 * end keeps earlier stored values meaning the same. The enums are unscoped, so all member names
 * share one scope and must stay unique across enums even where prefixes match, such as ms in
 * TMathStyle and TMathSize or st in TSmashType and TShiftType.
 */
#pragma once

#include "core/QZSet.h"

#include <QtGlobal>

// The vocabulary every layer of the equation engine shares. The ordinals are the
// equation stream's format: never reorder or insert members.

enum TMathStyle : quint8
{
    // Each style is followed by its cramped form, so even ordinals are uncramped and odd ones
    // cramped; msScriptStyleCramped is 5, and 5 / 2 = 2 puts it in the third pair.
    msDisplayStyle,
    msDisplayStyleCramped,
    msTextStyle,
    msTextStyleCramped,
    msScriptStyle,
    msScriptStyleCramped,
    msScriptScriptStyle,
    msScriptScriptStyleCramped,
};

enum TMathVariant : quint8
{
    // Sixteen variants from 0 to 15; a zero-initialised value is mvDefault.
    mvDefault,
    mvDefaultBold,
    mvNormal,
    mvBold,
    mvItalic,
    mvBoldItalic,
    mvDoubleStruck,
    mvBoldFraktur,
    mvScript,
    mvBoldScript,
    mvFraktur,
    mvSansSerif,
    mvBoldSansSerif,
    mvSansSerifItalic,
    mvSansSerifBoldItalic,
    mvMonospace,
};

enum TMathAtomClass : quint8
{
    // Ten classes, macOrd 0 through macSpace 9.
    macOrd,
    macOp,
    macBin,
    macRel,
    macOpen,
    macFence,
    macClose,
    macPunct,
    macInner,
    macSpace,
};

enum TMathConst2 : quint8
{
    // A separate numbering from TMathConst: these four run 0 to 3 on their own.
    mcDisplayOperatorMinHeight,
    mcRadicalDegreeBottomRaisePercent,
    mcScriptPercentScaleDown,
    mcScriptScriptPercentScaleDown,
};

enum TMathSize : quint8
{
    // Fourteen sizes; msNormal is 7 and msCustom is last at 13.
    msTiny1,
    msFontScriptScript,
    msTiny2,
    msScript,
    msFontScript,
    msSmall,
    msFootnote,
    msNormal,
    msLarge1,
    msLarge2,
    msLarge3,
    msHuge1,
    msHuge2,
    msCustom,
};

enum TMathLimitsPosition : quint8
{
    // Zero, and so the value a zeroed field holds, is mlpDefault.
    mlpDefault,
    mlpAfter,
    mlpOver,
};

enum TMathStretchType : quint8
{
    mstDefault,
    mstStretch,
    mstNoStretch,
};

enum TMathSpaceType : quint8
{
    // Eight space types; mstCustom is 7.
    mstNormal,
    mstFigure,
    mstPunct,
    mstAlignPoint,
    mstBreak,
    mstDisplayBreak,
    mstSoftBreak,
    mstCustom,
};

enum TLineBreakType : quint8
{
    lbtAuto,
    lbtNoBreak,
    lbtNewLine,
    lbtSoftBreak,
};

enum TAutoBreakStyle : quint8
{
    // TAutoBreakStyles below has room for four members, one for each ordinal 0 to 3.
    absBreakOnBin,
    absBreakOnRel,
    absBreakOnChar,
    absBreakOnSpace,
};
using TAutoBreakStyles = TQZSet<TAutoBreakStyle, 4>;

enum TLineBreakStyle : quint8
{
    lbsAuto,
    lbsBefore,
    lbsAfter,
    lbsDuplicate,
    lbsNone,
};

enum TSubtractBreakStyle : quint8
{
    sbsDuplicate,
    sbsPlusBefore,
    sbsPlusAfter,
};

enum TAutoWrapType : quint8
{
    awtSmartIndent,
    awtFixedIndent,
    awtRightAlign,
};

enum TFractionType : quint8
{
    // Eight fraction kinds, ftFraction 0 through ftLinearFraction 7.
    ftFraction,
    ftTinyFraction,
    ftDisplayFraction,
    ftStack,
    ftTinyStack,
    ftDisplayStack,
    ftSkewedFraction,
    ftLinearFraction,
};

enum TBarType : quint8
{
    btOverbar,
    btUnderbar,
};

enum TBoxedSide : quint8
{
    // Thirteen sides, bsLeft 0 through bsLongdiv 12, matching the size 13 of TBoxedSides.
    bsLeft,
    bsRight,
    bsTop,
    bsBottom,
    bsStrikeV,
    bsStrikeH,
    bsStrikeBLTR,
    bsStrikeTLBR,
    bsArrowBLTR,
    bsCircle,
    bsRoundBox,
    bsPhasorAngle,
    bsLongdiv,
};
using TBoxedSides = TQZSet<TBoxedSide, 13>;

enum TDelimiterClass : quint8
{
    dcNotDefine,
    dcLeft,
    dcMiddle,
    dcRight,
};

enum TDelimiterSizeType : quint8
{
    dstNormal,
    dstStretch,
    dstMatch,
    dstCustomSize,
};

enum TOperatorSize : quint8
{
    osNormal,
    osLarge1,
    osLarge2,
    osLarge3,
    osLarge4,
    osCustom,
};

enum TAtomAlign : quint8
{
    aaDefault,
    aaLeft,
    aaCenter,
    aaRight,
};

enum TPhantomType : quint8
{
    // Three members, the size given to TPhantomTypes.
    ptWidth,
    ptHeight,
    ptDepth,
};
using TPhantomTypes = TQZSet<TPhantomType, 3>;

enum TSmashType : quint8
{
    // Shares its prefix with TShiftType; the member names themselves differ.
    stFull,
    stHeight,
    stDepth,
};

enum TOverlapType : quint8
{
    otRight,
    otCenter,
    otLeft,
};

enum TShiftType : quint8
{
    stRaise,
    stLower,
};

enum TMoveType : quint8
{
    mtRight,
    mtLeft,
    mtUp,
    mtDown,
};

enum TMatrixAlign : quint8
{
    maTopRow,
    maCenter,
    maBottomRow,
};

enum TMatrixStyleConversion : quint8
{
    mscDisplay,
    mscText,
    mscScript,
    mscScriptScript,
};

enum TMatrixLineStyle : quint8
{
    mlsNoLine,
    mlsSolidLine,
    mlsDashLine,
    mlsDotLine,
};

enum TTexEnvironment : quint8
{
    // Ordinal 0 is teUnsupported, so a zeroed environment reads as unsupported.
    teUnsupported,
    teArray,
    teDArray,
    teEquation,
    teGather,
    teEqnArray,
    teSplit,
    teAlign,
    teAlignAt,
    teAlignedAt,
    teMultline,
    teMatrix,
    teBMatrix,
    teBBMatrix,
    tePMatrix,
    teVMatrix,
    teVVMatrix,
    teCases,
    teDCases,
    teSmallMatrix,
    teSubArray,
};

enum TSizeDimension : quint8
{
    // Thirteen units, sdPoint 0 through sdPixel 12.
    sdPoint,
    sdPica,
    sdInch,
    sdBigPoint,
    sdCentimeter,
    sdMillimeter,
    sdDidotPoint,
    sdCicero,
    sdScaledPoint,
    sdEx,
    sdEm,
    sdMu,
    sdPixel,
};

enum TRelativeSize : quint8
{
    rsBase,
    rsWidth,
    rsHeight,
    rsDepth,
    rsTotalHeight,
};

enum TMathValueType : quint8
{
    mvtExact,
    mvtIncrement,
};

enum TLatexCompartibleMode : quint8
{
    // TLatexCompartibleModes holds any of these three, while EscapeLatexText takes a single mode.
    lcmNative,
    lcmClassic,
    lcmMathJax,
};
using TLatexCompartibleModes = TQZSet<TLatexCompartibleMode, 3>;

enum TMathConst : quint8
{
    // Fifty-one constants, mcAccentBaseHeight 0 through mcBaseLineHeight 50; mcAxisHeight is 15.
    mcAccentBaseHeight,
    mcFlattenedAccentBaseHeight,
    mcScriptAfterSpace,
    mcSuperScriptShiftUp,
    mcSuperScriptBaselineDropMax,
    mcSuperScriptBottomMin,
    mcSubScriptShiftDown,
    mcSubScriptBaselineDropMin,
    mcSubscriptTopMax,
    mcSubSuperScriptGapMin,
    mcSuperScriptBottomMaxWithSubScript,
    mcUpperLimitBaselineRiseMin,
    mcUpperLimitGapMin,
    mcLowerLimitBaselineDropMin,
    mcLowerLimitGapMin,
    mcAxisHeight,
    mcFractionNumeratorShiftUp,
    mcFractionNumeratorGapMin,
    mcFractionDenominatorShiftDown,
    mcFractionDenominatorGapMin,
    mcFractionRuleThickness,
    mcSkewedFractionHorizontalGap,
    mcSkewedFractionVerticalGap,
    mcStackTopShiftUp,
    mcStackBottomShiftDown,
    mcStackGapMin,
    mcRadicalRuleThickness,
    mcRadicalVerticalGap,
    mcRadicalExtraAscender,
    mcRadicalKernBeforeDegree,
    mcRadicalKernAfterDegree,
    mcOverbarVerticalGap,
    mcOverbarRuleThickness,
    mcOverbarExtraAscender,
    mcUnderbarVerticalGap,
    mcUnderbarRuleThickness,
    mcUnderbarExtraAscender,
    mcStretchStackTopShiftUp,
    mcStretchStackBottomShiftDown,
    mcStretchStackGapAboveMin,
    mcStretchStackGapBelowMin,
    mcMatrixVerticalShift,
    mcMatrixVerticalGapMin,
    mcMatrixHorzShift,
    mcMatrixHorzGapMin,
    mcMatrixVerticalLineGapMin,
    mcMatrixVerticalBetweenLinesGapMin,
    mcMatrixHorzLineGapMin,
    mcMatrixHorzBetweenLinesGapMin,
    mcMatrixLineThickness,
    mcBaseLineHeight,
};

enum TMathOperator : quint8
{
    // Forty-seven operators, moUserDefined 0 through moCotg 46.
    moUserDefined,
    moArcCos,
    moArcSin,
    moArcTan,
    moArg,
    moArgMin,
    moArgMax,
    moCos,
    moCosH,
    moCot,
    moCotH,
    moCsc,
    moDeg,
    moDet,
    moDim,
    moExp,
    moGcd,
    moHom,
    moInf,
    moKer,
    moLg,
    moLim,
    moLimInf,
    moLimSup,
    moInjLim,
    moProjLim,
    moLn,
    moLog,
    moMax,
    moMin,
    moPr,
    moSec,
    moSin,
    moSinH,
    moSup,
    moTan,
    moTanH,
    moTg,
    moCtg,
    moSh,
    moCh,
    moTh,
    moCth,
    moCosec,
    moArctg,
    moArcctg,
    moCotg,
};

enum TMatrixProducer : quint8
{
    // Thirty producers, mpUnknown 0 through mpTeXEnvSubArray 29.
    mpUnknown,
    mpEdit,
    mpMathMLMTable,
    mpOMMLEqArr,
    mpOMMLM,
    mpTeXCmdMatrix,
    mpTeXCmdCase,
    mpTeXCmdEqAlign,
    mpTeXCmdArray,
    mpTeXCmdPMatrix,
    mpTeXCmdCases,
    mpTeXEnvArray,
    mpTeXEnvDArray,
    mpTeXEnvGather,
    mpTeXEnvEqnArray,
    mpTeXEnvSplit,
    mpTeXEnvAlign,
    mpTeXEnvAlignAt,
    mpTeXEnvAlignedAt,
    mpTeXEnvMultline,
    mpTeXEnvMatrix,
    mpTeXEnvBMatix,
    mpTeXEnvBBMatrix,
    mpTeXEnvPMatrix,
    mpTeXEnvVMatrix,
    mpTeXEnvVVMatrix,
    mpTeXEnvCases,
    mpTeXEnvDCases,
    mpTeXEnvSmallMatrix,
    mpTeXEnvSubArray,
};

enum TMathMLUnit : quint8
{
    // Thirty units; the positive mu spaces run from 16 to 22 and the negative ones from 23 to 29.
    mmuPoint,
    mmuPica,
    mmuInch,
    mmuCentimeter,
    mmuMillimeter,
    mmuEx,
    mmuEm,
    mmuPixel,
    mmuPercent,
    mmuBaseSize,
    mmuHeight,
    mmuDepth,
    mmuWidth,
    mmuPHeight,
    mmuPDepth,
    mmuPWidth,
    mmu1MuSpace,
    mmu2MuSpace,
    mmu3MuSpace,
    mmu4MuSpace,
    mmu5MuSpace,
    mmu6MuSpace,
    mmu7MuSpace,
    mmuNeg1MuSpace,
    mmuNeg2MuSpace,
    mmuNeg3MuSpace,
    mmuNeg4MuSpace,
    mmuNeg5MuSpace,
    mmuNeg6MuSpace,
    mmuNeg7MuSpace,
};
