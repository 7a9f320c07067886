#include "equation/atoms/FractionAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/SqrtAtom.h"
#include "tests/equation/syntax/MathMLLayoutReadSupport.h"

TEST(EqSyntaxMathMLRows, RowsFencesFractionsAndRadicalsReadAsTheirNativeText)
{
    ExpectMathMLBodiesRead({
        // A row of a, "/" and b is a linear fraction; another operator, a fourth child or an
        // operator of two characters keeps the row.
        {"<mrow><mi>a</mi><mo>/</mo><mi>b</mi></mrow>", "\\lfrac{a}{b}"},
        {"<mrow><mi>a</mi><mo>&#xF7;</mo><mi>b</mi></mrow>", "a \\div b"},
        {"<mrow><mi>a</mi><mo>/</mo><mi>b</mi><mi>c</mi></mrow>", "a / b c"},
        {"<mrow><mi>a</mi><mo>//</mo><mi>b</mi></mrow>", "a / / b"},
        // semantics reads as mrow; its annotations are no children of the row.
        {"<semantics><mi>x</mi><annotation encoding='TeX'>x</annotation></semantics>", "x"},
        {"<semantics><mi>a</mi><mo>/</mo><mi>b</mi><annotation-xml/></semantics>", "\\lfrac{a}{b}"},
        // A row of one child is that child, which takes the row's attributes.
        {"<mi>a</mi><mrow mathcolor='red'><mi>x</mi></mrow>", "a \\color{red} x"},
        {"<mrow><mi>x</mi><foo/><mi>y</mi></mrow>", "x y"},
        // mfenced: defaults only for absent attributes; one character of open and close, every
        // character of separators, the blank included.
        {"<mfenced><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>",
         "\\stretchfenced\\fenced[()f,]{a}{b}{c} \\endfenced"},
        {"<mfenced open='' close=']'><mi>a</mi></mfenced>", "\\stretchfenced\\fenced[.\\]f,]{a} \\endfenced"},
        {"<mfenced separators=', ;'><mi>a</mi><mi>b</mi></mfenced>",
         "\\stretchfenced\\fenced[()f,\\ ;]{a}{b} \\endfenced"},
        {"<mfenced open='[[' separators=''><mi>a</mi><mi>b</mi></mfenced>",
         "\\stretchfenced\\fenced[\\[)f]{a}{b} \\endfenced"},
        {"<mfenced><mrow/><mi>b</mi></mfenced>", "\\stretchfenced\\fenced[()f,]{}{b} \\endfenced"},
        {"<mfenced><foo/></mfenced>", "Unknown MathML tag \"foo\""},
        // mfrac: a zero rule stacks, bevelled wins over it, alignments go to the parts.
        {"<mfrac linethickness='0'><mi>a</mi><mi>b</mi></mfrac>", "\\stack{a}{b}"},
        {"<mfrac linethickness='0' bevelled='true'><mi>a</mi><mi>b</mi></mfrac>", "\\sfrac{a}{b}"},
        {"<mfrac bevelled='false' linethickness='medium'><mi>a</mi><mi>b</mi></mfrac>", "\\frac{a}{b}"},
        {"<mfrac linethickness='thick'><mi>a</mi><mi>b</mi></mfrac>",
         "\\commonfrac{2\\fracrulethick}{1}{a}{b}"},
        {"<mfrac linethickness='2px'><mi>a</mi><mi>b</mi></mfrac>", "\\commonfrac{2px}{1}{a}{b}"},
        {"<mfrac numalign='left' denomalign='right'><mi>a</mi><mi>b</mi></mfrac>",
         "\\frac{\\alignleft a}{\\alignright b}"},
        {"<mfrac linethickness='x'><mi>a</mi><mi>b</mi></mfrac>",
         "Invalid attribute linethickness value \"x\""},
        {"<mfrac><mi>a</mi></mfrac>",
         "Incorrect number of children (required: 2, found: 1) for <mfrac/> tag"},
        {"<mfrac><mi>a</mi> <!-- b --> <mi>b</mi><mi>c</mi></mfrac>",
         "Incorrect number of children (required: 2, found: 3) for <mfrac/> tag"},
        {"<mfrac><mi>a</mi><foo/></mfrac>", "Unknown MathML tag \"foo\""},
        // Radicals and phantoms.
        {"<msqrt><mi>a</mi><mi>b</mi></msqrt>", "\\sqrt{a b}"},
        {"<msqrt/>", "\\sqrt{}"},
        {"<mroot><mi>x</mi><mn>3</mn></mroot>", "\\sqrt[{3}]{x}"},
        {"<mroot><mi>x</mi><mrow/></mroot>", "\\sqrt[{}]{x}"},
        {"<mroot><mi>x</mi></mroot>",
         "Incorrect number of children (required: 2, found: 1) for <mroot/> tag"},
        {"<mphantom><mi>x</mi><mi>y</mi></mphantom>", "\\phantom{x y}"},
        // merror: red on yellow unless the element gives its own colours.
        {"<merror><mi>x</mi></merror>", "\\color{red} \\pagecolor{yellow} x"},
        {"<merror mathcolor='blue'><mi>x</mi></merror>", "\\color{blue} \\pagecolor{yellow} x"},
        {"<mi>a</mi><merror><mi>x</mi><mi>y</mi></merror>", "a \\color{red} \\pagecolor{yellow} {x y}"},
        {"<mi>a</mi><merror/>", "a \\color{red} \\pagecolor{yellow} {}"},
    });
}

TEST(EqSyntaxMathMLRows, AnEmptyRowIsAnEmptyListWhereAnEmptyTokenIsNothing)
{
    const auto list = ParseMathMLBody("<mfrac><mrow/><mi></mi></mfrac><mroot><mi>x</mi><mrow/></mroot>");
    ASSERT_EQ(list->Count(), 2);
    const auto* fraction = dynamic_cast<TMathFracAtom*>(list->List()[0].get());
    ASSERT_NE(fraction, nullptr);
    ASSERT_NE(fraction->Nominator(), nullptr);
    EXPECT_TRUE(fraction->Nominator()->IsAtomList());
    EXPECT_EQ(static_cast<TMathAtomList*>(fraction->Nominator())->Count(), 0);
    EXPECT_EQ(fraction->Denominator(), nullptr);
    const auto* radical = dynamic_cast<TMathSqrtAtom*>(list->List()[1].get());
    ASSERT_NE(radical, nullptr);
    ASSERT_NE(radical->Degree(), nullptr);
    EXPECT_TRUE(radical->Degree()->IsAtomList());
}

TEST(EqSyntaxMathMLRows, FencedExpandsToDelimitersSeparatorsAndItemsWhenNotReadAsAGroup)
{
    const auto expanded = ParseMathMLBody("<mfenced separators=';,'><mi>a</mi><mi>b</mi><foo/><mi></mi>"
                                          "<mi>c</mi><mi>d</mi></mfenced>",
                                          false);
    // The main list is the expanded row itself.
    struct TExpected
    {
        char32_t Code;
        TDelimiterClass Class;
    };
    const TExpected expected[] = {{U'(', dcLeft},      {U'a', dcNotDefine}, {U';', dcMiddle},
                                  {U'b', dcNotDefine}, {U',', dcMiddle},    {U'c', dcNotDefine},
                                  {U',', dcMiddle},    {U'd', dcNotDefine}, {U')', dcRight}};
    ASSERT_EQ(expanded->Count(), int(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TMathAtom& atom = *expanded->List()[i];
        EXPECT_EQ(atom.GetCodePoint(), CharAtomCodePoint(expected[i].Code));
        EXPECT_EQ(atom.DelimiterClass(), expected[i].Class);
    }

    const auto empty =
        ParseMathMLBody("<mfenced open='' separators=''><mi>a</mi><mi>b</mi></mfenced>", false);
    ASSERT_EQ(empty->Count(), 4);
    // An empty delimiter keeps its place as a space of no width.
    const auto* left = dynamic_cast<const TMathSpaceAtom*>(empty->List()[0].get());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->SpaceType(), mstCustom);
    EXPECT_EQ(left->Size(), 0);
    EXPECT_EQ(left->DelimiterClass(), dcLeft);
    EXPECT_EQ(empty->List()[2]->GetCodePoint(), CharAtomCodePoint(U'b'));
}
