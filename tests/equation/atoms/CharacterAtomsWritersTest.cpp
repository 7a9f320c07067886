/*
 * Checks the text forms that character atoms write: LaTeX in native, classic and MathJax modes,
 * MathML tokens, OMML runs and plain text. Each table row holds a maker rather than an atom, so
 * every writer call starts from a freshly built atom. The variant resolves per kind here too; for
 * example, mvDefaultBold writes bold italic for a letter and bold for a number. Delimiter
 * stretching and hyperlinks show how the body writers wrap a token.
 */
#include "equation/atoms/CharacterAtoms.h"

#include "equation/foundations/OmmlRunProperties.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TCharsAtomMaker = std::function<TMathAtomPtr()>;

// Returns a maker so one table row can build as many atoms as it needs.
TCharsAtomMaker CharsNumber(const QString& ANumber, TMathVariant AVariant = mvDefault)
{
    // Captures by value, so the maker holds its own copies of the arguments.
    return [=] {
        return std::make_unique<TMathNumberAtom>(nullptr, ANumber, AVariant);
    };
}

TCharsAtomMaker CharsAlpha(char32_t AValue, TMathVariant AVariant = mvDefault)
{
    return [=] {
        return std::make_unique<TMathAlphaAtom>(nullptr, AValue, AVariant);
    };
}

TCharsAtomMaker CharsOrdinary(char32_t AValue)
{
    return [=] {
        return std::make_unique<TMathOrdinaryAtom>(nullptr, AValue);
    };
}

QString CharsLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    // Lists for the definitions and packages the writer may add; only the returned string is
    // checked.
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

TEST(EqAtomsCharacterWriters, LatexInTheThreeFlavours)
{
    const struct
    {
        const char* name;
        TCharsAtomMaker make;
        QString native;
        QString classic;
        QString mathJax;
    } cases[] = {
        {"bold 2", CharsNumber(QStringLiteral("2"), mvBold), QStringLiteral("\\mathbf{2}"),
         QStringLiteral("\\mathbf{2}"), QStringLiteral("\\mathbf{2}")},
        {"plain number", CharsNumber(QStringLiteral("3.14")), QStringLiteral("3.14"), QStringLiteral("3.14"),
         QStringLiteral("3.14")},
        {"bold italic number", CharsNumber(QStringLiteral("12"), mvBoldItalic),
         QStringLiteral("\\mathbfit{12}"), QStringLiteral("\\mathbfit{12}"),
         QStringLiteral("\\mathit{\\boldsymbol{12}}")},
        {"sans-serif italic number", CharsNumber(QStringLiteral("12"), mvSansSerifItalic),
         QStringLiteral("\\mathsfit{12}"), QStringLiteral("\\mathsfit{12}"),
         QStringLiteral("\\mmlToken{mn}[mathvariant=\"sans-serif-italic\"]{12}")},
        {"letter", CharsAlpha(U'x'), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")},
        {"upright letter", CharsAlpha(U'x', mvNormal), QStringLiteral("\\mathrm{x}"),
         QStringLiteral("\\mathrm{x}"), QStringLiteral("\\mathrm{x}")},
        {"sans-serif italic letter", CharsAlpha(U'x', mvSansSerifItalic), QStringLiteral("\\mathsfit{x}"),
         QStringLiteral("\\mathsfit{x}"),
         QStringLiteral("\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]{&#x0078;}")},
        {"Greek letter", CharsAlpha(U'\u03B1'), QStringLiteral("\\alpha"), QStringLiteral("\\alpha"),
         QStringLiteral("\\alpha")},
        {"double-struck Greek", CharsAlpha(U'\u0393', mvDoubleStruck), QStringLiteral("\\mathbb{\\Gamma}"),
         QStringLiteral("\\mathbb{\\Gamma}"), QStringLiteral("\\mathbb{\\Gamma}")},
        // An ordinary atom spaces as an ordinary whatever the character's own class.
        {"punctuation as symbol", CharsOrdinary(U'!'), QStringLiteral("\\mathord{!}"),
         QStringLiteral("\\mathord{!}"), QStringLiteral("\\mathord{!}")},
        {"symbol", CharsOrdinary(U'\u2135'), QStringLiteral("\\aleph"), QStringLiteral("\\aleph"),
         QStringLiteral("\\aleph")},
    };
    // In MathJax mode, bold italic becomes \mathit{\boldsymbol{}} and sans-serif italic becomes an
    // \mmlToken carrying the MathML variant, with a letter written as a numeric entity.
    for (const auto& c : cases) {
        // Each mode gets a new atom from c.make().
        EXPECT_EQ(CharsLatex(*c.make(), lcmNative), c.native) << c.name;
        EXPECT_EQ(CharsLatex(*c.make(), lcmClassic), c.classic) << c.name;
        EXPECT_EQ(CharsLatex(*c.make(), lcmMathJax), c.mathJax) << c.name;
    }
}

TEST(EqAtomsCharacterWriters, LatexEndingPrefixesTheDelimiterClassInNativeModeOnly)
{
    QStringList defines;
    QStringList packages;
    TMathOrdinaryAtom aleph(nullptr, U'\u2135');
    aleph.SetStretchDelimiter(dcLeft);
    // Only native mode prefixes the \left or \middle form; the first argument wraps the result in
    // braces.
    EXPECT_EQ(aleph.BodyToLatex(false, lcmNative, defines, packages), QStringLiteral("\\left\\aleph"));
    EXPECT_EQ(aleph.BodyToLatex(true, lcmNative, defines, packages), QStringLiteral("{\\left\\aleph}"));
    // Classic mode writes the bare symbol without the delimiter prefix.
    EXPECT_EQ(aleph.BodyToLatex(false, lcmClassic, defines, packages), QStringLiteral("\\aleph"));
    TMathAlphaAtom x(nullptr, U'x', mvDefault);
    x.SetStretchDelimiter(dcMiddle);
    EXPECT_EQ(x.BodyToLatex(false, lcmNative, defines, packages), QStringLiteral("\\middle x"));
    // MathJax mode drops the prefix but still braces.
    EXPECT_EQ(x.BodyToLatex(true, lcmMathJax, defines, packages), QStringLiteral("{x}"));

    // x with subscript 1 and superscript 2, as the demos build it.
    TMathAlphaAtom scripted(nullptr, U'x', mvDefault);
    scripted.AddSubscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("1"), mvDefault));
    scripted.AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefault));
    // The subscript is written before the superscript.
    EXPECT_EQ(CharsLatex(scripted, lcmNative), QStringLiteral("x_{1}^{2}"));
}

TEST(EqAtomsCharacterWriters, MathMLTokensEscapeTheirText)
{
    const struct
    {
        const char* name;
        TCharsAtomMaker make;
        QString mathml;
    } cases[] = {
        {"less-than", CharsOrdinary(U'<'), QStringLiteral("<mo>&lt;</mo>")},
        {"middle dot", CharsOrdinary(U'\u00B7'), QStringLiteral("<mo>&#xB7;</mo>")},
        {"ordinary letter", CharsOrdinary(U'\u2135'), QStringLiteral("<mi>&#x2135;</mi>")},
        {"letter", CharsAlpha(U'x'), QStringLiteral("<mi>x</mi>")},
        {"default bold letter", CharsAlpha(U'x', mvDefaultBold),
         QStringLiteral("<mi mathvariant=\"bold-italic\">x</mi>")},
        {"double-struck letter", CharsAlpha(U'C', mvDoubleStruck),
         QStringLiteral("<mi mathvariant=\"double-struck\">C</mi>")},
        {"operator letter", CharsAlpha(U'\u2202', mvBold),
         QStringLiteral("<mo mathvariant=\"bold\">&#x2202;</mo>")},
        {"number", CharsNumber(QStringLiteral("2024")), QStringLiteral("<mn>2024</mn>")},
        {"default bold number", CharsNumber(QStringLiteral("2024"), mvDefaultBold),
         QStringLiteral("<mn mathvariant=\"bold\">2024</mn>")},
        {"number with markup", CharsNumber(QStringLiteral("1<2&3")), QStringLiteral("<mn>1&lt;2&amp;3</mn>")},
        {"empty letter", CharsAlpha(0), QStringLiteral("<mi></mi>")},
    };
    // Non-ASCII characters become hex entities and markup characters become named ones. An
    // ordinary atom picks mi or mo from its character, and a letter such as the partial sign goes
    // into mo.
    for (const auto& c : cases)
        EXPECT_EQ(c.make()->ToMathML(false, false), c.mathml) << c.name;
}

TEST(EqAtomsCharacterWriters, MathMLStartTagCarriesTheLink)
{
    TMathNumberAtom two(nullptr, QStringLiteral("2"), mvBold);
    two.SetHyperlink(QStringLiteral("a&b"));
    // The link is escaped like text and follows the variant attribute.
    EXPECT_EQ(two.ToMathML(false, false), QStringLiteral("<mn mathvariant=\"bold\" href=\"a&amp;b\">2</mn>"));
    TMathAlphaAtom x(nullptr, U'x', mvDefault);
    x.SetHyperlink(QStringLiteral("#h"));
    // The last argument decides whether the href goes on the start tag.
    EXPECT_EQ(x.BodyToMathML(false, false, true), QStringLiteral("<mi href=\"#h\">x</mi>"));
    EXPECT_EQ(x.BodyToMathML(false, false, false), QStringLiteral("<mi>x</mi>"));
}

TEST(EqAtomsCharacterWriters, OmmlRunsTakeTheVariantWithTheKindsDefault)
{
    const struct
    {
        const char* name;
        TCharsAtomMaker make;
        TOMMLSciptType script;
        TOMMLStyleType style;
    } cases[] = {
        {"number", CharsNumber(QStringLiteral("12")), ostRoman, oltNormal},
        {"default bold number", CharsNumber(QStringLiteral("12"), mvDefaultBold), ostRoman, oltBold},
        {"letter", CharsAlpha(U'x'), ostRoman, oltItalic},
        {"default bold letter", CharsAlpha(U'x', mvDefaultBold), ostRoman, oltBoldItalic},
        {"fraktur letter", CharsAlpha(U'x', mvFraktur), ostFraktur, oltNormal},
        {"symbol", CharsOrdinary(U'!'), ostDefault, oltDefault},
    };
    for (const auto& c : cases) {
        TOMMLRunProperties run;
        // Fills the run's script and style from the resolved variant; a symbol leaves both at
        // their defaults.
        c.make()->GetOMMLRunProperties(run);
        EXPECT_EQ(run.ScriptType, c.script) << c.name;
        EXPECT_EQ(run.StyleType, c.style) << c.name;
    }
    // A number containing a space is written as one run, and xml:space keeps the space.
    TMathNumberAtom number(nullptr, QStringLiteral("1 000"), mvDefault);
    const QString omml = number.ToOMML(nullptr, false, false, QStringLiteral("F"), 24);
    EXPECT_TRUE(omml.startsWith(QStringLiteral("<m:r><m:rPr>"))) << omml.toStdString();
    EXPECT_TRUE(omml.endsWith(QStringLiteral("<m:t xml:space=\"preserve\">1 000</m:t></m:r>")))
        << omml.toStdString();
}

TEST(EqAtomsCharacterWriters, TextIsTheTokenText)
{
    TMathAlphaAtom x(nullptr, U'\U0001D465', mvDefault);
    x.AddSubscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("12"), mvBold));
    x.AddSuperscript(std::make_unique<TMathOrdinaryAtom>(nullptr, U'\u2032'));
    // The base text comes first, then the superscript, then the subscript: the italic x, the
    // prime, then 12.
    EXPECT_EQ(x.ToText(), QStringLiteral("\U0001D465\u203212"));
    // A scripted atom is not a plain run item, but its bare subscript is.
    EXPECT_FALSE(x.IsPlainRunItem());
    EXPECT_TRUE(x.Subscript()->IsPlainRunItem());
    EXPECT_EQ(TMathOrdinaryAtom(nullptr, U'<').ToText(), QStringLiteral("<"));
}

} // namespace
