/*
 * Parses MathML attribute strings into typed values: lengths with units or named spaces, booleans,
 * alignments, line styles, notations, and whitespace-separated lists of these. TCharHelper
 * supplies a small scanner whose methods advance a shared index through the string. The StrTo
 * functions chain these scanner methods and then check that the index reached the end. Keyword
 * matching ignores case, and the list parsers split on whitespace and control characters before
 * parsing each word.
 */
#include "equation/syntax/MathMLAttributeValues.h"

#include "equation/foundations/TeXSize.h"

#include <array>
#include <utility>

namespace {

// A keyword paired with the unit it stands for; the plain units use the same shape.
struct TNamedSpace
{
    QStringView Name;
    TMathMLUnit Unit;
};

// Longer names that share a start with a shorter one come first where it matters.
constexpr std::array<TNamedSpace, 14> NamedSpaces{{
    {u"veryverythinmathspace", mmu1MuSpace},
    {u"verythinmathspace", mmu2MuSpace},
    {u"thinmathspace", mmu3MuSpace},
    {u"mediummathspace", mmu4MuSpace},
    {u"thickmathspace", mmu5MuSpace},
    {u"verythickmathspace", mmu6MuSpace},
    {u"veryverythickmathspace", mmu7MuSpace},
    {u"negativeveryverythinmathspace", mmuNeg1MuSpace},
    {u"negativeverythinmathspace", mmuNeg2MuSpace},
    {u"negativethinmathspace", mmuNeg3MuSpace},
    {u"negativemediummathspace", mmuNeg4MuSpace},
    {u"negativethickmathspace", mmuNeg5MuSpace},
    {u"negativeverythickmathspace", mmuNeg6MuSpace},
    {u"negativeveryverythickmathspace", mmuNeg7MuSpace},
}};

// These are the suffixes accepted right after a number, such as the pt in 12pt.
constexpr std::array<TNamedSpace, 9> Units{{
    {u"em", mmuEm},
    {u"ex", mmuEx},
    {u"px", mmuPixel},
    {u"in", mmuInch},
    {u"cm", mmuCentimeter},
    {u"mm", mmuMillimeter},
    {u"pt", mmuPoint},
    {u"pc", mmuPica},
    {u"%", mmuPercent},
}};

// These extra units are allowed only in mpadded lengths.
constexpr std::array<TNamedSpace, 3> PaddedUnits{{
    {u"height", mmuHeight},
    {u"depth", mmuDepth},
    {u"width", mmuWidth},
}};

// These are what a percentage becomes inside mpadded when one of these names follows it.
constexpr std::array<TNamedSpace, 3> PaddedPercentUnits{{
    {u"height", mmuPHeight},
    {u"depth", mmuPDepth},
    {u"width", mmuPWidth},
}};

template <size_t N>
bool CatchName(const std::array<TNamedSpace, N>& ANames, const QString& S, qsizetype& AIndex,
               TMathMLUnit& AUnit)
{
    // The first entry that matches at AIndex wins and advances AIndex past it; when nothing
    // matches, AIndex is unchanged.
    for (const TNamedSpace& name : ANames) {
        if (TCharHelper::IsEntity(S, name.Name, AIndex)) {
            AUnit = name.Unit;
            return true;
        }
    }
    return false;
}

bool SameKeyword(const QString& S, QStringView AKeyword)
{
    return S.compare(AKeyword, Qt::CaseInsensitive) == 0;
}

// Digits outside ASCII scan as digits but do not convert.
bool NumberValue(const QString& ANumber, double& AValue)
{
    bool ok = false;
    AValue = ANumber.toDouble(&ok);
    return ok;
}

template <class T, class F> bool ParseWords(const QString& S, std::vector<T>& AValues, F AParse)
{
    // The output is cleared first, and parsing stops at the first bad word, leaving the words
    // before it in AValues.
    AValues.clear();
    for (const QString& word : SplitAttributeValue(S)) {
        T value{};
        if (!AParse(word, value))
            return false;
        AValues.push_back(value);
    }
    return true;
}

} // namespace

bool TCharHelper::IsWhiteSpaceOrControl(QChar ACh)
{
    return ACh.isSpace() || ACh.category() == QChar::Other_Control;
}

bool TCharHelper::IsDigit(QChar ACh)
{
    // Any Unicode decimal digit counts, not only 0 to 9.
    return ACh.category() == QChar::Number_DecimalDigit;
}

bool TCharHelper::IsEntity(const QString& S, QStringView AEntity, qsizetype& AIndex)
{
    // A match that would run past the end of S fails without reading anything.
    if (AIndex < 0 || S.size() - AIndex < AEntity.size())
        return false;
    for (qsizetype i = 0; i < AEntity.size(); ++i) {
        char16_t a = S[AIndex + i].unicode();
        char16_t b = AEntity[i].unicode();
        // Only ASCII letters are folded, so matching ignores case for A to Z alone.
        if (a >= u'A' && a <= u'Z')
            a = char16_t(a + 32);
        if (b >= u'A' && b <= u'Z')
            b = char16_t(b + 32);
        if (a != b)
            return false;
    }
    // AIndex moves only on a full match.
    AIndex += AEntity.size();
    return true;
}

bool TCharHelper::CatchNumber(bool AAllowPlus, const QString& S, qsizetype& AIndex, QString& ANumber)
{
    ANumber.clear();
    bool digits = false;
    bool point = false;
    const qsizetype start = AIndex;
    while (AIndex < S.size()) {
        const QChar ch = S[AIndex++];
        // A sign is taken only as the first character, and only one decimal point is taken:
        // "-1.5em" gives "-1.5" and leaves AIndex at 4, on the e.
        if (AIndex - 1 == start && (IsMinus(ch) || (AAllowPlus && ch == u'+'))) {
            ANumber.append(ch);
        } else if (IsDigit(ch)) {
            ANumber.append(ch);
            digits = true;
        } else if (IsPoint(ch) && !point) {
            ANumber.append(ch);
            point = true;
        } else {
            // Stepping back leaves AIndex on the first character that was not taken.
            --AIndex;
            break;
        }
    }
    // The result is true only when at least one digit was seen, so "-." is consumed but returns
    // false.
    return digits;
}

void TCharHelper::CatchWhitespace(const QString& S, qsizetype& AIndex)
{
    while (AIndex < S.size() && IsWhiteSpaceOrControl(S[AIndex]))
        ++AIndex;
}

bool TCharHelper::CatchMathSpace(const QString& S, qsizetype& AIndex, TMathMLUnit& ADimension)
{
    return CatchName(NamedSpaces, S, AIndex, ADimension);
}

bool TCharHelper::CatchDimension(bool AMPadded, const QString& S, qsizetype& AIndex, TMathMLUnit& ADimension)
{
    if (CatchName(Units, S, AIndex, ADimension)) {
        // Inside mpadded a percentage may name what it is a percentage of, with optional space
        // before the name: "50% width" gives mmuPWidth, while a bare "50%" stays mmuPercent.
        if (AMPadded && ADimension == mmuPercent) {
            CatchWhitespace(S, AIndex);
            CatchName(PaddedPercentUnits, S, AIndex, ADimension);
        }
        return true;
    }
    // When no plain unit matches, mpadded also accepts height, depth or width on its own.
    return AMPadded && CatchName(PaddedUnits, S, AIndex, ADimension);
}

QString NormalizeAttributeValue(const QString& S)
{
    QString result;
    result.reserve(S.size());
    bool blank = false;
    for (const QChar ch : S) {
        const char16_t code = ch.unicode();
        if (code == u'\t' || code == u'\n' || code == u'\f' || code == u'\r' || code == u' ') {
            // Leading blanks set nothing because the result is still empty, and trailing blanks
            // are never written because no later character follows; for example, two spaces, a, a
            // tab, b and two spaces give "a b".
            blank = !result.isEmpty();
            continue;
        }
        if (blank)
            result.append(u' ');
        blank = false;
        result.append(ch);
    }
    return result;
}

QStringList SplitAttributeValue(const QString& S)
{
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the end so the last word is flushed, and empty or all-blank
    // input gives an empty list.
    for (qsizetype i = 0; i <= S.size(); ++i) {
        const bool separator = i == S.size() || TCharHelper::IsWhiteSpaceOrControl(S[i]);
        if (separator && start >= 0) {
            words.append(S.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return words;
}

bool StrToMathMLBoolean(const QString& S)
{
    // Everything else, including "false" and "yes", reads as false.
    return SameKeyword(S, u"true") || SameKeyword(S, u"on") || S == u"1";
}

bool StrToMathVariant(const QString& S, TMathVariant& AVariant)
{
    static constexpr std::pair<QStringView, TMathVariant> Variants[] = {
        {u"normal", mvNormal},
        {u"bold", mvBold},
        {u"italic", mvItalic},
        {u"bold-italic", mvBoldItalic},
        {u"double-struck", mvDoubleStruck},
        {u"bold-fraktur", mvBoldFraktur},
        {u"script", mvScript},
        {u"bold-script", mvBoldScript},
        {u"fraktur", mvFraktur},
        {u"sans-serif", mvSansSerif},
        {u"bold-sans-serif", mvBoldSansSerif},
        {u"sans-serif-italic", mvSansSerifItalic},
        {u"sans-serif-bold-italic", mvSansSerifBoldItalic},
        {u"monospace", mvMonospace},
    };
    for (const auto& [name, variant] : Variants) {
        if (SameKeyword(S, name)) {
            AVariant = variant;
            return true;
        }
    }
    return false;
}

bool StrToMathMLSize(const QString& S, TMathMLSize& ASize)
{
    qsizetype index = 0;
    QString number;
    // With no number, the whole string must be a named space, which gives a size of 1 in that
    // unit, as with "thinmathspace".
    if (!TCharHelper::CatchNumber(false, S, index, number)) {
        TMathMLUnit unit = mmuEm;
        if (!TCharHelper::CatchMathSpace(S, index, unit) || index != S.size())
            return false;
        ASize = TMathMLSize::GetSize(1, unit);
        return true;
    }
    double value = 0;
    if (!NumberValue(number, value))
        return false;
    // A bare number keeps mmuBaseSize.
    TMathMLUnit unit = mmuBaseSize;
    if (index < S.size()) {
        // The unit must follow the number directly, and only whitespace may come after it: "2.5pt"
        // and "2.5pt " parse, but "2.5 pt" does not. Leading whitespace or a plus sign also fails.
        if (!TCharHelper::CatchDimension(false, S, index, unit))
            return false;
        TCharHelper::CatchWhitespace(S, index);
        if (index != S.size())
            return false;
    }
    ASize = TMathMLSize::GetSize(value, unit);
    ASize.ValueType = mvtExact;
    return true;
}

bool StrToPaddedSize(const QString& S, TMathMLSize& ASize)
{
    qsizetype index = 0;
    QString number;
    double value = 0;
    // Unlike StrToMathMLSize, this allows a plus sign and whitespace before the unit, and both
    // named spaces and the mpadded units count.
    if (!TCharHelper::CatchNumber(true, S, index, number) || !NumberValue(number, value))
        return false;
    TCharHelper::CatchWhitespace(S, index);
    TMathMLUnit unit = mmuBaseSize;
    if (index < S.size()) {
        if (!TCharHelper::CatchMathSpace(S, index, unit) &&
            !TCharHelper::CatchDimension(true, S, index, unit))
            return false;
        TCharHelper::CatchWhitespace(S, index);
        if (index != S.size())
            return false;
    }
    ASize = TMathMLSize::GetSize(value, unit);
    // A signed number is marked mvtIncrement and an unsigned one mvtExact: "+2 width" gives 2,
    // mmuWidth, mvtIncrement.
    ASize.ValueType = TCharHelper::IsSign(number[0]) ? mvtIncrement : mvtExact;
    return true;
}

bool StrToMathMLSizes(const QString& S, std::vector<TMathMLSize>& ASizes)
{
    return ParseWords(S, ASizes, StrToMathMLSize);
}

bool StrToAtomAlign(const QString& S, TAtomAlign& AAlign)
{
    static constexpr std::pair<QStringView, TAtomAlign> Aligns[] = {
        {u"left", aaLeft}, {u"center", aaCenter}, {u"right", aaRight}};
    for (const auto& [name, align] : Aligns) {
        if (SameKeyword(S, name)) {
            AAlign = align;
            return true;
        }
    }
    return false;
}

bool StrToAtomAligns(const QString& S, std::vector<TAtomAlign>& AAligns)
{
    return ParseWords(S, AAligns, StrToAtomAlign);
}

bool StrToTableAlign(const QString& S, TMathMLTableAlign& AAlign, int& ARow)
{
    static constexpr std::pair<QStringView, TMathMLTableAlign> Aligns[] = {{u"top", mtaTop},
                                                                           {u"bottom", mtaBottom},
                                                                           {u"center", mtaCenter},
                                                                           {u"axis", mtaAxis},
                                                                           {u"baseline", mtaBaseline}};
    // "axis 2" gives mtaAxis and row 2, "axis" alone gives row 0, and any words after the second
    // are ignored.
    const QStringList words = SplitAttributeValue(S);
    if (words.isEmpty())
        return false;
    bool known = false;
    for (const auto& [name, align] : Aligns) {
        if (SameKeyword(words[0], name)) {
            AAlign = align;
            known = true;
        }
    }
    if (!known)
        return false;
    ARow = 0;
    if (words.size() < 2)
        return true;
    bool ok = false;
    // A second word that is not an integer fails, though AAlign has already been set.
    ARow = words[1].toInt(&ok);
    return ok;
}

TBoxedSides StrToNotation(const QString& S, bool& ARadical)
{
    static const std::pair<QStringView, TBoxedSides> Notations[] = {
        {u"longdiv", {bsLongdiv}},
        {u"actuarial", {bsRight, bsTop}},
        {u"box", {bsLeft, bsRight, bsTop, bsBottom}},
        {u"roundedbox", {bsRoundBox}},
        {u"circle", {bsCircle}},
        {u"left", {bsLeft}},
        {u"right", {bsRight}},
        {u"top", {bsTop}},
        {u"bottom", {bsBottom}},
        {u"updiagonalstrike", {bsStrikeBLTR}},
        {u"downdiagonalstrike", {bsStrikeTLBR}},
        {u"verticalstrike", {bsStrikeV}},
        {u"horizontalstrike", {bsStrikeH}},
        {u"madruwb", {bsRight, bsBottom}},
        {u"updiagonalarrow", {bsArrowBLTR}},
        {u"phasorangle", {bsPhasorAngle}},
    };
    ARadical = false;
    TBoxedSides sides;
    // Each word adds its sides to the result with +, radical only sets ARadical, and unknown words
    // are skipped; for example, "box updiagonalstrike" adds all four sides and bsStrikeBLTR.
    for (const QString& word : SplitAttributeValue(S)) {
        if (SameKeyword(word, u"radical")) {
            ARadical = true;
            continue;
        }
        for (const auto& [name, effect] : Notations) {
            if (SameKeyword(word, name))
                sides = sides + effect;
        }
    }
    return sides;
}

bool StrToLineStyle(const QString& S, TMatrixLineStyle& AStyle)
{
    static constexpr std::pair<QStringView, TMatrixLineStyle> Styles[] = {
        {u"none", mlsNoLine}, {u"solid", mlsSolidLine}, {u"dashed", mlsDashLine}};
    for (const auto& [name, style] : Styles) {
        if (SameKeyword(S, name)) {
            AStyle = style;
            return true;
        }
    }
    return false;
}

bool StrToLineStyles(const QString& S, std::vector<TMatrixLineStyle>& AStyles)
{
    return ParseWords(S, AStyles, StrToLineStyle);
}

TTeXSize MathMLSizeToTeXSize(const TMathMLSize& ASize, TMathMLLengthMode AMode)
{
    // The mode picks the flags passed to ToTeXSize: mlmRule sets the second, mlmEm sets the third,
    // and mlmPlain sets neither.
    return ASize.ToTeXSize(false, AMode == mlmRule, AMode == mlmEm, mcFractionRuleThickness);
}
