/*
 * Checks the MathML reader end to end. Most cases load a document through
 * TMathEquation::FromMathML and compare the native text it then holds, or the error text, with one
 * expected string. Other tests call LoadMathMLDocument and TMathMLParser directly to look at the
 * atom list, the display flag, operator info, child-count and unknown-tag exceptions, nesting
 * depth, entity replacement and encoding detection. ParseList is the shared path: it loads the
 * document, parses it, then takes the list out, so ParseDocument must run before DisplayInline or
 * ExtractList is read.
 */
#include "equation/syntax/MathMLParser.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"

#include <gtest/gtest.h>

namespace {

// The native text an equation reads from AMathML, or the error text.
QString ReadMathML(const QString& AMathML)
{
    // Each call gets a new equation, so no case sees text left over from an earlier one.
    TMathEquation equation;
    QString error;
    // On failure the error text is returned instead of the native text, so one string compare
    // covers both good and bad input.
    return equation.FromMathML(AMathML, error) ? equation.Text() : error;
}

// Loads and parses AMathML and returns the parser's atom list; when ADisplayInline is not null it
// receives the display flag read from the root.
std::unique_ptr<TMathAtomList> ParseList(const QString& AMathML, bool* ADisplayInline = nullptr)
{
    QDomDocument document;
    bool replaced = false;
    QString error;
    // A load failure is recorded but parsing goes on, because gtest's ASSERT macros can only be
    // used in functions returning void.
    EXPECT_TRUE(LoadMathMLDocument(document, AMathML, replaced, error)) << error.toStdString();
    TMathMLParser parser;
    // The flag ParseDocument returns is not checked here; callers check the list and the display
    // flag instead.
    parser.ParseDocument(document);
    if (ADisplayInline)
        *ADisplayInline = parser.DisplayInline();
    // ExtractList hands the list to the caller as a unique_ptr, so the list outlives the parser.
    return parser.ExtractList();
}

// One table row: a MathML document and the native text, or error text, it should read as.
struct TReadCase
{
    const char* MathML;
    const char* Native;
};

} // namespace

TEST(EqSyntaxMathMLReader, DocumentsReadAsTheirNativeText)
{
    // Example: (, x, ) in one row reads as \left( x \right) because fences stretch by their place
    // in the row, while a ( standing alone stays plain.
    const TReadCase cases[] = {
        // Namespaces: none, default, a prefix, the name in capitals; foreign ones are refused.
        {"<math><mi>x</mi></math>", "x"},
        {"<math xmlns='http://www.w3.org/1998/Math/MathML'><mi>x</mi><mn>2</mn></math>", "x 2"},
        {"<m:math xmlns:m='http://www.w3.org/1998/Math/MathML'><m:mi>x</m:mi><m:mn>2</m:mn></m:math>", "x 2"},
        {"<math xmlns='HTTP://WWW.W3.ORG/1998/MATH/MATHML'><mi>x</mi></math>", "x"},
        {"<math xmlns='urn:other'><mi>x</mi></math>", "Invalid MathML root element name \"math\""},
        {"<MATH><mi>x</mi></MATH>", "Invalid MathML root element name \"MATH\""},
        {"<math><MI>x</MI><mi xmlns='urn:other'>y</mi><mn>1</mn></math>", "1"},
        // Unknown elements, text and comments among the children are skipped.
        {"<math><mi>x</mi><foo/><mn>2</mn></math>", "x 2"},
        {"<math> text <!-- c --><mi>x</mi><?pi data?></math>", "x"},
        {"<math/>", "Empty MathML document"},
        {"<math><mi></mi></math>", "Empty MathML document"},
        {"<math><mi>x</mi>", "XML error at line 1, column 16: Premature end of document."},
        // Entities: named ones are replaced when the text does not parse as it is.
        {"<math><mi>&alpha;</mi><mo>&amp;</mo><mi>&NotEqualTilde;</mi></math>",
         "\\alpha \\& \\operatorname{\u2242\u0338}"},
        // Attributes every element applies to its own atom.
        {"<math><mi mathcolor='transparent'>x</mi></math>", "Invalid color \"transparent\""},
        {"<math><mi mathcolor='#f00' mathbackground='transparent'>x</mi></math>",
         "\\color{red} \\pagecolor{transparent} x"},
        {"<math><mi mathcolor='bogus'>x</mi></math>", "Invalid color \"bogus\""},
        // An attribute in the MathML namespace wins over one without, wherever it stands; one in
        // another namespace is not read.
        {"<math xmlns:m='http://www.w3.org/1998/Math/MathML'><mi mathcolor='blue' m:mathcolor='red'>x</mi>"
         "<mi m:mathcolor='red' mathcolor='blue'>y</mi></math>",
         "\\color{red} x y"},
        {"<math xmlns:o='urn:other'><mi o:mathcolor='red'>x</mi><mi o:mathcolor='bogus'>y</mi></math>",
         "x y"},
        // Token style: own and inherited variant and size.
        {"<math><mi mathvariant='bold'>x</mi><mi mathvariant='looped'>y</mi></math>", "\\mathbf{x} y"},
        {"<math><mstyle mathvariant='bold'><mi mathvariant='normal'>x</mi><mi>y</mi></mstyle></math>",
         "\\mathrm{x} \\mathbf{y}"},
        {"<math><mi mathsize='big'>x</mi></math>", "\\large x"},
        {"<math><mi mathsize='huge'>x</mi></math>", "Invalid attribute mathsize value \"huge\""},
        // mi, mn, mtext, ms.
        {"<math><mi>sin</mi><mi>x&#xFE00;</mi><mi> </mi></math>", "\\sin x"},
        {"<math><mn>3.14</mn><mn>abc</mn></math>", "3.14 abc"},
        {"<math><mtext>&#xA0;</mtext><mtext>   </mtext><mtext> a  b </mtext></math>",
         "\\  \\text{} \\text{a b}"},
        // No-break spaces at the ends of a text stand for its blanks there.
        {"<math><mtext>&#xA0;if&#xA0;&#xA0;</mtext><mtext>a&#xA0;b</mtext></math>",
         "\\text{ if  } \\text{a\u00A0b}"},
        {"<math><ms>abc</ms><ms lquote='&#xAB;' rquote='&#xBB;'>a</ms><mstyle "
         "lquote='['><ms/></mstyle></math>",
         "\\text{\"abc\"} \\text{\u00ABa\u00BB} \\text{[\"}"},
        {"<math><mi><mglyph alt='G'/></mi><mi mathcolor='red'><mglyph/></mi></math>", "\\text{G} \\."},
        {"<math><mi><mglyph/><mi>x</mi></mi></math>", "Children are not allowed for the token tag"},
        {"<math><mspace><mi>x</mi></mspace></math>", "Children are not allowed for the token tag"},
        {"<math><mi>x<!-- c -->y</mi></math>", "Empty MathML document"},
        // mo: primes, mapped characters, invisible operators, empty operators.
        {"<math><mo>''</mo><mo>'</mo><mo>-</mo><mo>*</mo><mo>&#x2062;</mo></math>",
         "\\dprime \\prime \\minus \\ast"},
        {"<math><mo></mo><mo linebreak='newline'></mo><mo linebreak='goodbreak'></mo></math>",
         "\\. \\break \\softbreak"},
        {"<math><mo form='inline'>+</mo></math>", "Invalid attribute form value \"inline\""},
        // Fences stretch by their place in the row unless told otherwise.
        {"<math><mo>(</mo><mi>x</mi><mo>)</mo></math>", "\\left( x \\right)"},
        {"<math><mo stretchy='false'>(</mo><mi>x</mi><mo>)</mo></math>", "( x \\right)"},
        {"<math><mo>(</mo></math>", "("},
        {"<math><mo form='Prefix'>(</mo></math>", "\\left("},
        {"<math><mi>a</mi><mo>|</mo><mi>b</mi></math>", "a \\middle| b"},
        {"<math><mo minsize='1.2'>(</mo><mi>x</mi><mo minsize='2'>)</mo></math>", "\\bigl( x \\opsizer 2em)"},
        // Big operators and their limits.
        {"<math><mo>&#x2211;</mo><mo>&#x222B;</mo><mo largeop='true'>x</mo><mo "
         "movablelimits='false'>&#x2211;</mo></math>",
         "\\sum \\int \\mathop{x} \\sum\\nolimits"},
        // A function name is upright by itself; another variant stays.
        {"<math><mi mathvariant='normal'>lim</mi><mo>&#x2061;</mo><mi>x</mi><mi "
         "mathvariant='bold'>sin</mi></math>",
         "\\lim x \\mathbf{\\sin}"},
        // The engine's own TeX classes: a classed row, a classed operator, and a delimiter that
        // takes its side from its form alone.
        {"<math><mrow mme-texclass='op'><mi>b</mi></mrow><mrow "
         "mme-texclass='vcenter'><mi>c</mi></mrow></math>",
         "\\mathop{b} \\vcenter{c}"},
        {"<math><mi>a</mi><mo mme-texclass='open' stretchy='false'>|</mo><mo mme-texclass='inner' "
         "stretchy='false'>&#x222B;</mo><mo mme-texclass='punct' stretchy='false'>:</mo></math>",
         "a \\lvert \\smallint \\colon"},
        {"<math><mo mme-texclass='fence' stretchy='true' symmetric='true'>|</mo><mi>x</mi><mo "
         "mme-texclass='open' stretchy='true' minsize='1.2em' maxsize='1.2em'>(</mo><mo mme-texclass='close' "
         "form='postfix' stretchy='true' symmetric='true'>)</mo></math>",
         "\\stretchfenced| x \\big( \\right)"},
        {"<math><mrow mme-texclass='bogus'><mi>b</mi></mrow><mo mme-texclass='bogus'>(</mo><mi>x</mi></math>",
         "b \\left( x"},
        // mspace.
        {"<math><mspace width='1em'/><mspace width='0.3em'/><mspace width='2pt'/><mspace width='2'/></math>",
         "\\quad \\kern 0.3em \\kern 2pt \\."},
        {"<math><mspace height='1ex'/><mspace linebreak='newline' width='3em'/></math>",
         "\\Space{0em}{1ex}{0em} \\break"},
        {"<math><mstyle width='1em'><mspace/></mstyle></math>", "\\quad"},
        // Named spaces are the spaces of that many mu.
        {"<math><mspace width='thinmathspace'/><mspace width='negativemediummathspace'/><mspace "
         "width='thickmathspace'/><mspace width='veryverythickmathspace'/></math>",
         "\\, \\negmedspace \\; \\kern 7mu"},
        // mstyle styles and colours its atoms.
        {"<math><mstyle displaystyle='true'><mi>a</mi><mi>b</mi></mstyle><mstyle "
         "scriptlevel='1'><mi>c</mi></mstyle></math>",
         "\\displaystyle a b \\scriptstyle c"},
        {"<math><mstyle mathcolor='red'><mi>x</mi><mi mathcolor='blue'>y</mi></mstyle></math>",
         "\\color{red} x \\color{blue} y"},
        {"<math><mstyle mathcolor='bogus'/><mi>x</mi></math>", "x"},
        {"<math><mstyle mathcolor='bogus'><mi>x</mi></mstyle></math>", "Invalid color \"bogus\""},
        {"<math><mstyle selection='0'><mi>x</mi></mstyle></math>", "Invalid attribute selection value \"0\""},
        {"<math><mstyle columnalign='top'><mi>x</mi></mstyle></math>",
         "Invalid attribute columnalign value \"top\""},
    };
    for (const TReadCase& test : cases) {
        // The trace names the input document on failure, since a loop over the array gives no
        // other position.
        SCOPED_TRACE(test.MathML);
        // Comparing std::string rather than QString lets gtest print both sides readably when they
        // differ.
        EXPECT_EQ(ReadMathML(QString::fromUtf8(test.MathML)).toStdString(), std::string(test.Native));
    }
}

TEST(EqSyntaxMathMLReader, DisplayAttributeAndTheMainList)
{
    bool displayInline = false;
    // The display value is matched regardless of case: BLOCK gives block display, so DisplayInline
    // is false.
    ParseList(QStringLiteral("<math display='BLOCK'><mi>x</mi></math>"), &displayInline);
    EXPECT_FALSE(displayInline);
    // An unknown value such as wide and a missing attribute both fall back to inline.
    for (const char* math : {"<math display='inline'><mi>x</mi></math>",
                             "<math display='wide'><mi>x</mi></math>", "<math><mi>x</mi></math>"}) {
        ParseList(QString::fromUtf8(math), &displayInline);
        EXPECT_TRUE(displayInline) << math;
    }

    // Several atoms of one mo become items of the main list itself, which takes the root's colour.
    const std::unique_ptr<TMathAtomList> list =
        ParseList(QStringLiteral("<math mathcolor='#00ff00'><mo>+-</mo></math>"));
    // The two characters of +- give two atoms, and the list keeps the root's #00ff00 as its own
    // colour instead of inheriting, so ParentColor is false.
    EXPECT_EQ(list->Count(), 2);
    EXPECT_FALSE(list->ParentColor());
    EXPECT_EQ(list->Color(), TMathColor(0x00FF00));
    // A summation alone keeps default limits, unlike movablelimits='false', which reads as
    // \sum\nolimits in the table above.
    const std::unique_ptr<TMathAtomList> single = ParseList(QStringLiteral("<math><mo>&#x2211;</mo></math>"));
    ASSERT_EQ(single->Count(), 1);
    // GetAtoms(0, 1) yields the first atom; the cast confirms the summation became a big-operator
    // atom.
    const auto* sum = dynamic_cast<const TMathBigOpAtom*>(single->GetAtoms(0, 1).front());
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->Limits(), mlpDefault);
}

TEST(EqSyntaxMathMLReader, EmptyDocumentsWhenAllowed)
{
    // By default a math element with no content fails with "Empty MathML document", as the read
    // table shows.
    QDomDocument document;
    bool replaced = false;
    QString error;
    ASSERT_TRUE(
        LoadMathMLDocument(document, QStringLiteral("<math><!-- nothing --></math>"), replaced, error));
    TMathMLParser parser;
    // With this set before ParseDocument, the same input succeeds and yields an empty list that is
    // not null.
    parser.SetAllowEmptyMathML(true);
    ASSERT_TRUE(parser.ParseDocument(document));
    const std::unique_ptr<TMathAtomList> list = parser.ExtractList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
}

TEST(EqSyntaxMathMLReader, OperatorDelimiterClassesFollowThePlaceInTheRow)
{
    const std::unique_ptr<TMathAtomList> list =
        ParseList(QStringLiteral("<math><mo>(</mo><mi>x</mi><mo>|</mo><mi>y</mi><mo>)</mo></math>"));
    // One atom per child; only the three mo atoms are checked for their delimiter class.
    ASSERT_EQ(list->Count(), 5);
    const std::vector<TMathAtom*> atoms = list->GetAtoms(0, 5);
    // The first fence opens, the one between two atoms is a middle, and the last one closes.
    EXPECT_EQ(atoms[0]->DelimiterClass(), dcLeft);
    EXPECT_EQ(atoms[2]->DelimiterClass(), dcMiddle);
    EXPECT_EQ(atoms[4]->DelimiterClass(), dcRight);
}

TEST(EqSyntaxMathMLReader, OperatorInfoForRowAndScriptReaders)
{
    QDomDocument document;
    bool replaced = false;
    QString error;
    ASSERT_TRUE(LoadMathMLDocument(
        document, QStringLiteral("<math><mo stretchy='false'>&#x2192;</mo><mo>ab</mo><mi>x</mi></math>"),
        replaced, error));
    // MathMLChildElements returns only element children, so index 0 is the arrow mo and index 2 is
    // the mi.
    const QList<QDomElement> children = MathMLChildElements(document.documentElement());
    TMathMLOperatorInfo info;
    char32_t code = 0;
    // ReadOperatorInfo is static: it reads one mo under the given style without building an atom,
    // and writes the operator's single character to code.
    ASSERT_TRUE(TMathMLParser::ReadOperatorInfo(children[0], TMStyleProperties::Default(), info, code));
    EXPECT_EQ(code, U'\u2192');
    EXPECT_TRUE(info.Accent);
    EXPECT_TRUE(info.AccentByDefault);
    EXPECT_FALSE(info.Stretchy);
    EXPECT_FALSE(info.StretchyByDefault);
    // It fails for an mo holding two characters and for an element that is not mo.
    EXPECT_FALSE(TMathMLParser::ReadOperatorInfo(children[1], TMStyleProperties::Default(), info, code));
    EXPECT_FALSE(TMathMLParser::ReadOperatorInfo(children[2], TMStyleProperties::Default(), info, code));
}

TEST(EqSyntaxMathMLReader, ChildCountAndUnknownElementErrors)
{
    QDomDocument document;
    bool replaced = false;
    QString error;
    ASSERT_TRUE(LoadMathMLDocument(document,
                                   QStringLiteral("<m:math xmlns:m='http://www.w3.org/1998/Math/MathML'>"
                                                  "<m:mfrac><m:mi>a</m:mi>t<m:mi>b</m:mi><m:mi>c</m:mi>"
                                                  "</m:mfrac><m:foo/></m:math>"),
                                   replaced, error));
    // Only element children count: the text t between the mi elements is skipped, so mfrac is
    // found with three children.
    const QList<QDomElement> children = MathMLChildElements(document.documentElement());
    try {
        // CheckMathMLChildCount throws when the count differs from the required number; the
        // message names the element with its prefix as written.
        CheckMathMLChildCount(children[0], MathMLChildElements(children[0]), 2);
        FAIL() << "no error";
    } catch (const EMathMLException& e) {
        EXPECT_EQ(e.Code(), meMathMLInvalidChildrensCount);
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Incorrect number of children (required: 2, found: 3) for <m:mfrac/> tag"));
    }
    TMathMLParser parser;
    try {
        // An unknown element passed to ParseElement throws, and the message quotes its qualified
        // name.
        parser.ParseElement(children[1], TMStyleProperties::Default(), true);
        FAIL() << "no error";
    } catch (const EMathMLException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown MathML tag \"m:foo\""));
    }
}

TEST(EqSyntaxMathMLReader, DeepNestingIsRefusedWithTheElementsName)
{
    // 300 nested mstyle elements are refused with an unknown-tag error naming mstyle, while 255
    // still read as x, so the nesting limit lies between those depths.
    QString deep = QStringLiteral("<math>");
    for (int i = 0; i < 300; ++i)
        deep += QStringLiteral("<mstyle>");
    deep += QStringLiteral("<mi>x</mi>");
    for (int i = 0; i < 300; ++i)
        deep += QStringLiteral("</mstyle>");
    EXPECT_EQ(ReadMathML(deep + QStringLiteral("</math>")), QStringLiteral("Unknown MathML tag \"mstyle\""));
    QString within = QStringLiteral("<math>");
    for (int i = 0; i < 255; ++i)
        within += QStringLiteral("<mstyle>");
    within += QStringLiteral("<mi>x</mi>");
    for (int i = 0; i < 255; ++i)
        within += QStringLiteral("</mstyle>");
    EXPECT_EQ(ReadMathML(within + QStringLiteral("</math>")), QStringLiteral("x"));
}

TEST(EqSyntaxMathMLReader, FailedReadKeepsTheEquation)
{
    // A failed read must leave the equation's earlier content in place.
    TMathEquation equation;
    QString error;
    ASSERT_TRUE(equation.FromMathML(QStringLiteral("<math><mi>x</mi></math>"), error));
    // A bad colour fails the read and sets error, but Text() still gives the earlier x.
    EXPECT_FALSE(equation.FromMathML(QStringLiteral("<math><mi mathcolor='no'>y</mi></math>"), error));
    EXPECT_EQ(error, QStringLiteral("Invalid color \"no\""));
    EXPECT_EQ(equation.Text(), QStringLiteral("x"));
    // Input one character longer than MathMLMaxTextLength is refused, and the earlier text again
    // stays.
    EXPECT_FALSE(equation.FromMathML(QString(MathMLMaxTextLength + 1, u' '), error));
    EXPECT_EQ(equation.Text(), QStringLiteral("x"));
}

TEST(EqSyntaxMathMLReader, EntitiesAreReplacedOutsideCData)
{
    // Named entities become hexadecimal character references, one per code point, so &nvlt; gives
    // two. Name matching ignores case here, as &AMP; shows. These are left unchanged: escaped
    // ampersands, unknown names, text inside CDATA (even if the CDATA is never closed), names
    // without a semicolon, and numeric references.
    const TReadCase cases[] = {
        {"&alpha;", "&#x003B1;"},
        {"&amp;lt;", "&amp;lt;"},
        {"&nosuchentity; &lt;", "&nosuchentity; &lt;"},
        {"<![CDATA[&alpha;]]>&beta;", "<![CDATA[&alpha;]]>&#x003B2;"},
        {"&AMP;", "&#x00026;"},
        {"&nvlt;", "&#x0003C;&#x020D2;"},
        {"a &alpha no semicolon", "a &alpha no semicolon"},
        {"<![CDATA[ &alpha;", "<![CDATA[ &alpha;"},
        {"&#x41; &#65;", "&#x41; &#65;"},
    };
    for (const TReadCase& test : cases) {
        QString text = QString::fromUtf8(test.MathML);
        // ReplaceEntities edits the string in place.
        TMathMLParser::ReplaceEntities(text);
        EXPECT_EQ(text.toStdString(), std::string(test.Native)) << test.MathML;
    }
}

TEST(EqSyntaxMathMLReader, XmlEncodingFromTheFirstBytes)
{
    // Without a byte order mark, plain ASCII bytes give UTF-8.
    EXPECT_EQ(DetectXMLEncoding(QByteArray("<math/>")), QStringConverter::Utf8);
    // The explicit length keeps the embedded zero bytes that would otherwise end the C string; the
    // FF FE mark gives little-endian and FE FF gives big-endian.
    EXPECT_EQ(DetectXMLEncoding(QByteArray("\xFF\xFE<\0m\0a\0t\0h\0", 12)), QStringConverter::Utf16LE);
    EXPECT_EQ(DetectXMLEncoding(QByteArray("\xFE\xFF\0<\0m\0a\0t\0h", 12)), QStringConverter::Utf16BE);
    // Without a mark, the side on which zero bytes sit around <?xml picks the UTF-16 byte order.
    EXPECT_EQ(DetectXMLEncoding(QByteArray("<\0?\0x\0m\0l\0 \0", 12)), QStringConverter::Utf16LE);
    EXPECT_EQ(DetectXMLEncoding(QByteArray("\0<\0?\0x\0m\0l\0 ", 12)), QStringConverter::Utf16BE);
    EXPECT_EQ(DetectXMLEncoding(QByteArray("\xEF\xBB\xBF<math></math>")), QStringConverter::Utf8);
}
