/*
 * Builds the run property markup of OMML and WordprocessingML output. A TOMMLRunProperties value
 * holds what a run inherits or sets, SameOMMLRunProperties decides whether two atoms can share a
 * run, and the OMML functions turn the value into m:rPr, w:rPr, m:ctrlPr and m:argPr text.
 * Properties flagged as inherited (the Parent flags, DefaultSize) are left out of the markup and
 * out of the comparison, and a default script or style writes no element.
 */
#include "equation/foundations/OmmlRunProperties.h"

namespace {

// The value of m:scr; ostDefault also falls to "roman", but OMMLMathRunPr only asks for set types.
QString OmmlScriptName(TOMMLSciptType AType)
{
    switch (AType) {
    case ostScript:
        return QStringLiteral("script");
    case ostFraktur:
        return QStringLiteral("fraktur");
    case ostDoubleStruck:
        return QStringLiteral("double-struck");
    case ostSansSerif:
        return QStringLiteral("sans-serif");
    case ostMonospace:
        return QStringLiteral("monospace");
    default:
        return QStringLiteral("roman");
    }
}

// The value of m:sty: "p" for oltNormal and for anything not bold or italic.
QString OmmlStyleName(TOMMLStyleType AType)
{
    switch (AType) {
    case oltBold:
        return QStringLiteral("b");
    case oltItalic:
        return QStringLiteral("i");
    case oltBoldItalic:
        return QStringLiteral("bi");
    default:
        return QStringLiteral("p");
    }
}

} // namespace

void ResetOMMLRunProperties(TOMMLRunProperties& AProps)
{
    // Only the flags, script and style are reset; Style, Color, Background and the sizes keep
    // their values but are ignored while the inherit flags are set.
    AProps.ParentStyle = true;
    AProps.ParentColor = true;
    AProps.ParentBackground = true;
    AProps.DefaultSize = true;
    AProps.NormalText = false;
    AProps.ScriptType = ostDefault;
    AProps.StyleType = oltDefault;
}

TOMMLDelimiter OMMLDelimiterOfClass(TDelimiterClass AClass)
{
    switch (AClass) {
    case dcLeft:
        return odOpen;
    case dcMiddle:
        return odSeparator;
    case dcRight:
        return odClose;
    default:
        return odNone;
    }
}

bool SameOMMLRunProperties(const TOMMLRunProperties& A, const TOMMLRunProperties& B)
{
    // An own value is compared only when both sides set one; inherited values are not compared.
    if (A.ParentStyle != B.ParentStyle || (!A.ParentStyle && A.Style != B.Style))
        return false;
    if (A.ParentColor != B.ParentColor || (!A.ParentColor && A.Color != B.Color))
        return false;
    if (A.ParentBackground != B.ParentBackground || (!A.ParentBackground && A.Background != B.Background))
        return false;
    if (A.DefaultSize != B.DefaultSize)
        return false;
    if (!A.DefaultSize) {
        if (A.AtomSize != B.AtomSize)
            return false;
        // The extended size matters only for a custom size.
        if (A.AtomSize == msCustom && !SameMathSizeEx(A.AtomSizeEx, B.AtomSizeEx))
            return false;
    }
    // The test is one-sided: A with a default script or style accepts a set one in B, but not the
    // other way round, so swapping A and B can change the answer.
    return A.NormalText == B.NormalText && (A.ScriptType == B.ScriptType || A.ScriptType == ostDefault) &&
           (A.StyleType == B.StyleType || A.StyleType == oltDefault);
}

void SetOMMLRunVariant(TOMMLRunProperties& AProps, TMathVariant AVariant, bool AItalic)
{
    // Every path sets explicit values: unlisted variants, and mvDefault without italic, end up
    // roman and normal, never ostDefault or oltDefault.
    TOMMLSciptType script = ostRoman;
    TOMMLStyleType style = oltNormal;
    switch (AVariant) {
    case mvDefault:
        // mvDefault and mvDefaultBold follow AItalic; the other variants fix their own slant.
        style = AItalic ? oltItalic : oltNormal;
        break;
    case mvDefaultBold:
        style = AItalic ? oltBoldItalic : oltBold;
        break;
    case mvBold:
        style = oltBold;
        break;
    case mvItalic:
        style = oltItalic;
        break;
    case mvBoldItalic:
        style = oltBoldItalic;
        break;
    case mvDoubleStruck:
        script = ostDoubleStruck;
        break;
    case mvBoldFraktur:
        script = ostFraktur;
        style = oltBold;
        break;
    case mvFraktur:
        script = ostFraktur;
        break;
    case mvScript:
        script = ostScript;
        break;
    case mvBoldScript:
        script = ostScript;
        style = oltBold;
        break;
    case mvSansSerif:
        script = ostSansSerif;
        break;
    case mvBoldSansSerif:
        script = ostSansSerif;
        style = oltBold;
        break;
    case mvSansSerifItalic:
        script = ostSansSerif;
        style = oltItalic;
        break;
    case mvSansSerifBoldItalic:
        script = ostSansSerif;
        style = oltBoldItalic;
        break;
    case mvMonospace:
        script = ostMonospace;
        break;
    default:
        break;
    }
    AProps.ScriptType = script;
    AProps.StyleType = style;
}

QString OMMLArgPr(const TOMMLArgSize& AArgSize)
{
    // A default argument size writes nothing.
    if (AArgSize.Default)
        return {};
    return QStringLiteral("<m:argPr><m:argSz m:val=\"%1\"/></m:argPr>").arg(AArgSize.Size);
}

namespace {

// w:sz counts half points; a custom size in points is absolute and must be doubled too.
int OMMLHalfPoints(int AFontsizeDouble, TMathSize ASize, const TMathSizeEx& ACustomSize)
{
    TMathSizeEx size = ACustomSize;
    NormalizeMathSizeEx(size);
    // Example: a custom 10.5 pt becomes 21 half points; other sizes scale the already doubled font
    // size.
    if (ASize == msCustom && size.Dimension == sdPoint)
        return RoundLayoutPixels(2 * size.Value);
    return ScaleByMathSize(AFontsizeDouble, ASize, ACustomSize);
}

} // namespace

QString OMMLWordRunPr(const TOMMLRunProperties& AProps, bool AWriteSize, const QString& AFontname,
                      int AFontsizeDouble)
{
    QString text = QStringLiteral("<w:rPr><w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\"/>").arg(AFontname);
    if (!AProps.ParentColor)
        text += QStringLiteral("<w:color w:val=\"%1\"/>").arg(ColorToHexDigits(AProps.Color));
    // The run properties follow the schema's sequence: colour, size, then shading.
    if (AWriteSize || !AProps.DefaultSize) {
        // With an inherited size but AWriteSize set, the normal step of the base size is written.
        const TMathSize size = AProps.DefaultSize ? msNormal : AProps.AtomSize;
        text += QStringLiteral("<w:sz w:val=\"%1\"/>")
                    .arg(OMMLHalfPoints(AFontsizeDouble, size, AProps.AtomSizeEx));
    }
    if (!AProps.ParentBackground)
        text += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>")
                    .arg(ColorToHexDigits(AProps.Background));
    return text + QStringLiteral("</w:rPr>");
}

QString OMMLCtrlPr(const TOMMLRunProperties& AProps, bool AWriteSize, const QString& AFontname,
                   int AFontsizeDouble)
{
    return QStringLiteral("<m:ctrlPr>") + OMMLWordRunPr(AProps, AWriteSize, AFontname, AFontsizeDouble) +
           QStringLiteral("</m:ctrlPr>");
}

QString OMMLMathRunPr(const TOMMLRunProperties& AProps, bool ABreak, int AAlignAt, bool AAlign)
{
    QString text = QStringLiteral("<m:rPr>");
    if (AProps.NormalText)
        text += QStringLiteral("<m:nor />");
    // m:alnAt is written only for a positive AAlignAt; zero or below leaves a bare m:brk.
    if (ABreak) {
        text += QStringLiteral("<m:brk ");
        if (AAlignAt > 0)
            text += QStringLiteral("m:alnAt=\"%1\"").arg(AAlignAt);
        text += QStringLiteral("/>");
    }
    if (AAlign)
        text += QStringLiteral("<m:aln/>");
    // Default script and style write no element.
    if (AProps.ScriptType != ostDefault)
        text += QStringLiteral("<m:scr m:val=\"%1\"/>").arg(OmmlScriptName(AProps.ScriptType));
    if (AProps.StyleType != oltDefault)
        text += QStringLiteral("<m:sty m:val=\"%1\"/>").arg(OmmlStyleName(AProps.StyleType));
    return text + QStringLiteral("</m:rPr>");
}
