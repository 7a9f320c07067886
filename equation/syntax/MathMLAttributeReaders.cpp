/*
 * Reads the presentation attributes of a MathML element into a TMStyleProperties, with one reader
 * per attribute group. Each reader looks an attribute up with GetMathMLAttribute, converts it with
 * the parsers from MathMLAttributeValues, stores the value and raises its matching Set flag. An
 * absent attribute leaves both the value and the flag untouched. A value that does not convert
 * raises meMathMLInvalidAttrValue with the attribute name and value, except an unknown
 * mathvariant, which is ignored. ReadInheritedAttributes runs every group on one element.
 */
#include "equation/syntax/MathMLAttributeValues.h"
#include "equation/syntax/MathMLParser.h"

#include <utility>

namespace {

// Keywords match without regard to case, so "TRUE" and "true" are the same.
bool SameWord(const QString& S, QStringView AKeyword)
{
    return S.compare(AKeyword, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void RaiseAttrValue(const QString& AName, const QString& AValue)
{
    // This never returns, and callers rely on that to skip the store after a bad value.
    RaiseMathMLError(meMathMLInvalidAttrValue, {AName, AValue});
}

// A keyword of AKeywords, or error 42.
template <class T, size_t N>
T KeywordValue(const QString& AName, const QString& AValue, const std::pair<QStringView, T> (&AKeywords)[N])
{
    // Table order decides ties: the first keyword equal to the value wins.
    for (const auto& [word, value] : AKeywords) {
        if (SameWord(AValue, word))
            return value;
    }
    RaiseAttrValue(AName, AValue);
}

// A length that does not parse raises; AMode selects how MathMLSizeToTeXSize converts the parsed
// size.
TTeXSize LengthValue(const QString& AName, const QString& AValue, TMathMLLengthMode AMode)
{
    TMathMLSize size;
    if (!StrToMathMLSize(AValue, size))
        RaiseAttrValue(AName, AValue);
    return MathMLSizeToTeXSize(size, AMode);
}

void ReadBoolean(const QDomElement& ANode, const QString& AName, bool& ASet, bool& AValue)
{
    QString value;
    if (!GetMathMLAttribute(ANode, AName, value))
        return;
    ASet = true;
    // Any value other than true, on or 1 reads as false without an error: fence="yes" sets Fence
    // false and SetFence true.
    AValue = StrToMathMLBoolean(value);
}

void ReadText(const QDomElement& ANode, const QString& AName, bool& ASet, QString& AValue)
{
    if (GetMathMLAttribute(ANode, AName, AValue))
        ASet = true;
}

void ReadAlign(const QDomElement& ANode, const QString& AName, bool& ASet, TAtomAlign& AAlign)
{
    QString value;
    if (!GetMathMLAttribute(ANode, AName, value))
        return;
    // An unknown alignment raises before the Set flag is touched.
    if (!StrToAtomAlign(value, AAlign))
        RaiseAttrValue(AName, value);
    ASet = true;
}

void ReadLineBreak(const QDomElement& ANode, bool AIndenting, TMStyleProperties& AProperties)
{
    static constexpr std::pair<QStringView, TMathMLLineBreakType> Types[] = {
        {u"auto", mbtAuto},           {u"newline", mbtNewLine},   {u"nobreak", mbtNoBreak},
        {u"goodbreak", mbtGoodBreak}, {u"badbreak", mbtBadBreak}, {u"indentingnewline", mbtNewLine}};
    const QString name = QStringLiteral("linebreak");
    QString value;
    if (!GetMathMLAttribute(ANode, name, value))
        return;
    // indentingnewline is accepted only where AIndenting is set, and then reads as a plain new
    // line.
    if (!AIndenting && SameWord(value, u"indentingnewline"))
        RaiseAttrValue(name, value);
    AProperties.LineBreakType = KeywordValue(name, value, Types);
    AProperties.SetLineBreakType = true;
}

template <class T, class F>
void ReadList(const QDomElement& ANode, const QString& AName, bool& ASet, std::vector<T>& AValues, F AParse)
{
    QString value;
    if (!GetMathMLAttribute(ANode, AName, value))
        return;
    // AParse judges the whole list, so a single bad word rejects the attribute.
    if (!AParse(value, AValues))
        RaiseAttrValue(AName, value);
    ASet = true;
}

} // namespace

void TMathMLParser::ReadTokenStyle(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    QString value;
    // An unrecognised mathvariant is dropped silently, unlike a bad value for the other
    // attributes.
    if (GetMathMLAttribute(ANode, QStringLiteral("mathvariant"), value) &&
        StrToMathVariant(value, AProperties.MathVariant))
        AProperties.SetMathVariant = true;
    if (!GetMathMLAttribute(ANode, QStringLiteral("mathsize"), value))
        return;
    static constexpr std::pair<QStringView, TMathSize> Named[] = {
        {u"normal", msNormal}, {u"small", msSmall}, {u"big", msLarge1}};
    for (const auto& [word, size] : Named) {
        // The three named sizes set the size class directly with a 1em extent, so mathsize="big"
        // gives msLarge1.
        if (SameWord(value, word)) {
            AProperties.SetMathSize = true;
            AProperties.MathSize = size;
            AProperties.MathSizeEx = TMathSizeEx::GetSizeEx(1, sdEm);
            return;
        }
    }
    TMathMLSize size;
    if (!StrToMathMLSize(value, size))
        RaiseAttrValue(QStringLiteral("mathsize"), value);
    AProperties.SetMathSize = true;
    // A length keeps its exact extent, and the size class is whatever TryGetMathSize derives from
    // it.
    AProperties.MathSizeEx = size.ToMathSizeEx();
    AProperties.MathSize = TMathSizeEx::TryGetMathSize(AProperties.MathSizeEx);
}

void TMathMLParser::ReadQuotes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    ReadText(ANode, QStringLiteral("lquote"), AProperties.SetLQuote, AProperties.LQuote);
    ReadText(ANode, QStringLiteral("rquote"), AProperties.SetRQuote, AProperties.RQuote);
}

void TMathMLParser::ReadOperatorAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    QString value;
    if (GetMathMLAttribute(ANode, QStringLiteral("form"), value)) {
        static constexpr std::pair<QStringView, TMathMLOperatorType> Forms[] = {
            {u"prefix", otPrefix}, {u"postfix", otPostfix}, {u"infix", otInfix}};
        AProperties.Form = KeywordValue(QStringLiteral("form"), value, Forms);
        AProperties.SetForm = true;
    }
    ReadBoolean(ANode, QStringLiteral("fence"), AProperties.SetFence, AProperties.Fence);
    ReadBoolean(ANode, QStringLiteral("separator"), AProperties.SetSeparator, AProperties.Separator);
    ReadBoolean(ANode, QStringLiteral("stretchy"), AProperties.SetStretchy, AProperties.Stretchy);
    ReadBoolean(ANode, QStringLiteral("symmetric"), AProperties.SetSymmetric, AProperties.Symmetric);
    if (GetMathMLAttribute(ANode, QStringLiteral("maxsize"), value)) {
        // maxsize="infinity" sets MaxInfty and leaves MaxSize as it was; any other value parses as
        // a length in em mode.
        AProperties.MaxInfty = SameWord(value, u"infinity");
        if (!AProperties.MaxInfty)
            AProperties.MaxSize = LengthValue(QStringLiteral("maxsize"), value, mlmEm);
        AProperties.SetMaxSize = true;
    }
    if (GetMathMLAttribute(ANode, QStringLiteral("minsize"), value)) {
        AProperties.MinSize = LengthValue(QStringLiteral("minsize"), value, mlmEm);
        AProperties.SetMinSize = true;
    }
    ReadBoolean(ANode, QStringLiteral("largeop"), AProperties.SetLargeOp, AProperties.LargeOp);
    ReadBoolean(ANode, QStringLiteral("movablelimits"), AProperties.SetMoveableLimits,
                AProperties.MoveableLimits);
    ReadBoolean(ANode, QStringLiteral("accent"), AProperties.SetAccent, AProperties.Accent);
    // Operators may use indentingnewline.
    ReadLineBreak(ANode, true, AProperties);
    if (GetMathMLAttribute(ANode, QStringLiteral("linebreakstyle"), value)) {
        // Here infixlinebreakstyle is itself a legal value, which ReadInfixLineBreakStyle's own
        // table leaves out.
        static constexpr std::pair<QStringView, TMathMLLineBreakStyle> Styles[] = {
            {u"before", mbsBefore},
            {u"after", mbsAfter},
            {u"duplicate", mbsDuplicate},
            {u"infixlinebreakstyle", mbsInfixStyle}};
        AProperties.LineBreakStyle = KeywordValue(QStringLiteral("linebreakstyle"), value, Styles);
        AProperties.SetLineBreakStyle = true;
    }
}

void TMathMLParser::ReadSpaceAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    // Pointers pair each attribute with its value and its flag, so the three lengths share one
    // loop and are all read in plain mode.
    const std::pair<QString, std::pair<bool*, TTeXSize*>> Sizes[] = {
        {QStringLiteral("width"), {&AProperties.SetWidth, &AProperties.Width}},
        {QStringLiteral("height"), {&AProperties.SetHeight, &AProperties.Height}},
        {QStringLiteral("depth"), {&AProperties.SetDepth, &AProperties.Depth}}};
    for (const auto& [name, member] : Sizes) {
        QString value;
        if (!GetMathMLAttribute(ANode, name, value))
            continue;
        *member.second = LengthValue(name, value, mlmPlain);
        *member.first = true;
    }
    // Spacing attributes reject indentingnewline.
    ReadLineBreak(ANode, false, AProperties);
}

void TMathMLParser::ReadInfixLineBreakStyle(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    QString value;
    if (!GetMathMLAttribute(ANode, QStringLiteral("infixlinebreakstyle"), value))
        return;
    static constexpr std::pair<QStringView, TMathMLLineBreakStyle> Styles[] = {
        {u"before", mbsBefore}, {u"after", mbsAfter}, {u"duplicate", mbsDuplicate}};
    AProperties.InfixLineBreakStyle = KeywordValue(QStringLiteral("infixlinebreakstyle"), value, Styles);
    AProperties.SetInfixLineBreakStyle = true;
}

void TMathMLParser::ReadFenceAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    ReadText(ANode, QStringLiteral("open"), AProperties.SetOpen, AProperties.Open);
    ReadText(ANode, QStringLiteral("close"), AProperties.SetClose, AProperties.Close);
    ReadText(ANode, QStringLiteral("separators"), AProperties.SetSeparators, AProperties.Separators);
}

void TMathMLParser::ReadAccentAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    ReadBoolean(ANode, QStringLiteral("accent"), AProperties.SetAccent, AProperties.Accent);
    ReadBoolean(ANode, QStringLiteral("accentunder"), AProperties.SetAccentUnder, AProperties.AccentUnder);
    ReadAlign(ANode, QStringLiteral("align"), AProperties.SetAlign, AProperties.Align);
}

void TMathMLParser::ReadFractionAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    QString value;
    if (GetMathMLAttribute(ANode, QStringLiteral("linethickness"), value)) {
        // Among the keywords, medium is the default thickness, thick is twice the fraction rule
        // thickness and thin is half of it; anything else is a length in rule mode.
        if (SameWord(value, u"medium"))
            AProperties.LineThickness = TTeXSize::Default();
        else if (SameWord(value, u"thick"))
            AProperties.LineThickness = TTeXSize::GetEntity(2, mcFractionRuleThickness);
        else if (SameWord(value, u"thin"))
            AProperties.LineThickness = TTeXSize::GetEntity(0.5, mcFractionRuleThickness);
        else
            AProperties.LineThickness = LengthValue(QStringLiteral("linethickness"), value, mlmRule);
        AProperties.SetLineThickness = true;
    }
    ReadAlign(ANode, QStringLiteral("numalign"), AProperties.SetNumAlign, AProperties.NumAlign);
    ReadAlign(ANode, QStringLiteral("denomalign"), AProperties.SetDenomAlign, AProperties.DenomAlign);
    ReadBoolean(ANode, QStringLiteral("bevelled"), AProperties.SetBevelled, AProperties.Bevelled);
}

void TMathMLParser::ReadNotation(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    ReadText(ANode, QStringLiteral("notation"), AProperties.SetNotation, AProperties.NotationText);
}

void TMathMLParser::ReadSelection(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    QString value;
    if (!GetMathMLAttribute(ANode, QStringLiteral("selection"), value))
        return;
    bool ok = false;
    const int selection = value.toInt(&ok);
    // Only whole numbers from 1 upward pass, so "0" and "2.5" both raise.
    if (!ok || selection < 1)
        RaiseAttrValue(QStringLiteral("selection"), value);
    AProperties.Selection = selection;
    AProperties.SetSelection = true;
}

void TMathMLParser::ReadTableAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    ReadList(ANode, QStringLiteral("columnalign"), AProperties.SetColumnAlign, AProperties.ColumnAlign,
             StrToAtomAligns);
    // Each spacing is converted in em mode, and ASizes is cleared only after the whole list has
    // parsed.
    const auto spacings = [](const QString& AValue, std::vector<TTeXSize>& ASizes) {
        std::vector<TMathMLSize> sizes;
        if (!StrToMathMLSizes(AValue, sizes))
            return false;
        ASizes.clear();
        for (const TMathMLSize& size : sizes)
            ASizes.push_back(MathMLSizeToTeXSize(size, mlmEm));
        return true;
    };
    ReadList(ANode, QStringLiteral("rowspacing"), AProperties.SetRowSpacing, AProperties.RowSpacing,
             spacings);
    ReadList(ANode, QStringLiteral("columnspacing"), AProperties.SetColumnSpacing, AProperties.ColumnSpacing,
             spacings);
    ReadList(ANode, QStringLiteral("rowlines"), AProperties.SetRowLines, AProperties.RowLines,
             StrToLineStyles);
    ReadList(ANode, QStringLiteral("columnlines"), AProperties.SetColumnLines, AProperties.ColumnLines,
             StrToLineStyles);
    QString value;
    // frame takes a single line style, where rowlines and columnlines take a list.
    if (GetMathMLAttribute(ANode, QStringLiteral("frame"), value)) {
        if (!StrToLineStyle(value, AProperties.Frame))
            RaiseAttrValue(QStringLiteral("frame"), value);
        AProperties.SetFrame = true;
    }
}

void TMathMLParser::ReadInheritedAttributes(const QDomElement& ANode, TMStyleProperties& AProperties)
{
    // The readers run in this order on the same element, and the first error raised stops the
    // rest. linebreak is read twice, first allowing indentingnewline and then refusing it, so
    // linebreak="indentingnewline" raises here. accent is also read twice, with the same result
    // both times.
    ReadTokenStyle(ANode, AProperties);
    ReadQuotes(ANode, AProperties);
    ReadOperatorAttributes(ANode, AProperties);
    ReadSpaceAttributes(ANode, AProperties);
    ReadInfixLineBreakStyle(ANode, AProperties);
    ReadFenceAttributes(ANode, AProperties);
    ReadAccentAttributes(ANode, AProperties);
    ReadFractionAttributes(ANode, AProperties);
    ReadNotation(ANode, AProperties);
    ReadSelection(ANode, AProperties);
    ReadTableAttributes(ANode, AProperties);
}
