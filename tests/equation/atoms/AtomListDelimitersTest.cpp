/*
 * Checks how a list folds matching open and close delimiters into one fence when it is exported.
 * FenceRow builds each row from a short text. OfficeMathML and FenceOmml export the row, and
 * FenceOmmlTexts pulls the text runs out of the OMML. The cases cover separators, nesting, missing
 * or lone delimiters, delimiter roles set on any operator, scripted delimiters, style runs and
 * OMML sizing. In both formats, a delimiter that cannot pair stays a plain item.
 */
#include "equation/atoms/AtomList.h"

#include "equation/atoms/OperatorAtom.h"
#include "tests/equation/atoms/ListTestKinds.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A row from a short text: "(" and "[" open, ")" and "]" close, "|" and "‖" separate (all
// operator atoms of their class), any other character is a plain token.
std::unique_ptr<TMathAtomList> FenceRow(const QString& AText)
{
    // Each QChar becomes one atom, so the code points must all lie in the BMP. U+2016 is the
    // double bar.
    auto list = std::make_unique<TMathAtomList>();
    for (const QChar c : AText) {
        if (c == u'(' || c == u'[')
            list->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, c.unicode(), macOpen));
        else if (c == u')' || c == u']')
            list->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, c.unicode(), macClose));
        else if (c == u'|' || c == u'\u2016')
            list->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, c.unicode(), macFence));
        else
            list->AddAtom(ListToken(QString(c)));
    }
    return list;
}

TMathOperatorAtom& FenceItemAt(TMathAtomList& AList, int AIndex)
{
    // The cast is unchecked, so the caller must know that the index holds an operator atom.
    return static_cast<TMathOperatorAtom&>(*AList.List()[std::size_t(AIndex)]);
}

QString OfficeMathML(TMathAtomList& AList)
{
    return AList.BodyToMathML(false, true, false);
}

QString FenceOmml(TMathAtomList& AList)
{
    return AList.ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 22);
}

QStringList FenceOmmlTexts(const QString& AOmml)
{
    // The pattern is compiled once and captures each m:t text up to the next tag, in document
    // order.
    static const QRegularExpression text(QStringLiteral("<m:t[^>]*>([^<]*)</m:t>"));
    QStringList texts;
    for (const QRegularExpressionMatch& match : text.globalMatch(AOmml))
        texts << match.captured(1);
    return texts;
}

// The MathML of a lone bar that stays an item of the fence instead of separating.
const char* const FenceBar = "<mo mme-texclass=\"fence\" fence=\"true\" stretchy=\"false\">|</mo>";

} // namespace

TEST(EqAtomsAtomListDelimiters, OfficeMathMLFoldsEachPairIntoAnMfenced)
{
    const struct
    {
        const char* name;
        QString row;
        QString mathML;
    } cases[] = {
        {"one separator", "(a|b)",
         "<mrow><mfenced open=\"(\" separators=\"|\" close=\")\"><mi>a</mi><mi>b</mi></mfenced></mrow>"},
        {"a run of several items", "x(ab)",
         "<mrow><mi>x</mi><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mi>a</mi><mi>b</mi></mrow>"
         "</mfenced></mrow>"},
        {"inner pair first", "((a)b)",
         "<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mfenced open=\"(\" separators=\"\" "
         "close=\")\"><mi>a</mi></mfenced><mi>b</mi></mrow></mfenced></mrow>"},
        {"different separators are items", "(a|b\u2016c)",
         QStringLiteral("<mrow><mfenced open=\"(\" separators=\"\" close=\")\"><mrow><mi>a</mi>") + FenceBar +
             "<mi>b</mi><mo mme-texclass=\"fence\" fence=\"true\" stretchy=\"false\">&#x2016;</mo><mi>c</mi>"
             "</mrow></mfenced></mrow>"},
        {"no closing delimiter", "[a",
         "<mrow><mfenced open=\"[\" separators=\"\" close=\"\"><mi>a</mi></mfenced></mrow>"},
        {"empty pair", "()", "<mrow><mfenced open=\"(\" separators=\"\" close=\")\"></mfenced></mrow>"},
        {"empty first run, no empty last run", "(|a|)",
         "<mrow><mfenced open=\"(\" separators=\"|\" close=\")\"><mrow></mrow><mi>a</mi></mfenced></mrow>"},
        {"a closing delimiter alone", "a)",
         "<mrow><mi>a</mi><mo mme-texclass=\"close\" fence=\"true\" stretchy=\"false\">)</mo></mrow>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfficeMathML(*FenceRow(c.row)), c.mathML) << c.name;
}

TEST(EqAtomsAtomListDelimiters, DelimiterClassesMakeFencesOfAnyOperator)
{
    auto row = std::make_unique<TMathAtomList>();
    // The relation atoms '<' and '>' become the fence's sides only through the stretch flags set
    // below, and the output escapes them as &lt; and &gt;.
    row->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, U'<', macRel));
    row->AddAtom(ListToken("a"));
    row->AddAtom(std::make_unique<TMathOperatorAtom>(nullptr, U'>', macRel));
    FenceItemAt(*row, 0).SetStretchDelimiter(dcLeft);
    FenceItemAt(*row, 2).SetStretchDelimiter(dcRight);
    EXPECT_EQ(OfficeMathML(*row),
              "<mrow><mfenced open=\"&lt;\" separators=\"\" close=\"&gt;\"><mi>a</mi></mfenced></mrow>");
}

TEST(EqAtomsAtomListDelimiters, OnlyOfficeStyleFoldsAndAScriptedDelimiterStaysAnItem)
{
    auto row = FenceRow("(a)");
    // Without office style nothing folds, and each delimiter is written as its own mo.
    EXPECT_EQ(row->BodyToMathML(false, false, false),
              "<mrow><mo mme-texclass=\"open\" fence=\"true\" stretchy=\"false\">(</mo><mi>a</mi>"
              "<mo mme-texclass=\"close\" fence=\"true\" stretchy=\"false\">)</mo></mrow>");

    // Once the opening delimiter carries a superscript, it no longer pairs, so no mfenced appears.
    row->List()[0]->AddSuperscript(ListToken("2"));
    EXPECT_FALSE(OfficeMathML(*row).contains("mfenced"));
}

TEST(EqAtomsAtomListDelimiters, AFenceClosesTheOpenStyles)
{
    auto row = FenceRow("x(a)y");
    // Indices 0 and 4 are 'x' and 'y', the tokens on either side of the fence. The fence ends the
    // first style run, so each token gets its own mstyle.
    for (int i : {0, 4}) {
        row->List()[std::size_t(i)]->SetParentColor(false);
        row->List()[std::size_t(i)]->SetColor(0x0000FF);
    }
    EXPECT_EQ(OfficeMathML(*row), "<mrow><mstyle mathcolor=\"red\"><mi>x</mi></mstyle><mfenced open=\"(\" "
                                  "separators=\"\" close=\")\"><mi>a</mi></mfenced><mstyle mathcolor=\"red\">"
                                  "<mi>y</mi></mstyle></mrow>");
    // Folding worked on a copy: the row keeps its items.
    EXPECT_EQ(row->Count(), 5);
}

TEST(EqAtomsAtomListDelimiters, OmmlFoldsEachPairIntoADelimiterElement)
{
    struct Case
    {
        const char* name;
        QString row;
        TDelimiterSizeType sizing;
        QString properties;
        QStringList texts;
        int arguments;
    };
    // Stretch sizing gives grow 1 with a centered shape, match sizing gives grow 1 with shape
    // match, and normal sizing gives grow 0. Adjacent tokens "ab" share one text run, and an empty
    // pair still holds one argument.
    const Case cases[] = {
        {"\\left( with a separator",
         "(a|b)",
         dstStretch,
         "<m:begChr m:val=\"(\"/><m:sepChr m:val=\"|\"/><m:endChr m:val=\")\"/><m:grow m:val=\"1\"/>"
         "<m:shp m:val=\"centered\"/>",
         {"a", "b"},
         2},
        {"\\mleft[ without closing",
         "[ab",
         dstMatch,
         "<m:begChr m:val=\"[\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\"\"/><m:grow m:val=\"1\"/>"
         "<m:shp m:val=\"match\"/>",
         {"ab"},
         1},
        {"plain parentheses",
         "(a)",
         dstNormal,
         "<m:begChr m:val=\"(\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\")\"/><m:grow m:val=\"0\"/>"
         "<m:shp m:val=\"centered\"/>",
         {"a"},
         1},
        {"empty pair",
         "()",
         dstNormal,
         "<m:begChr m:val=\"(\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\")\"/><m:grow m:val=\"0\"/>"
         "<m:shp m:val=\"centered\"/>",
         {},
         1},
    };
    for (const Case& c : cases) {
        auto row = FenceRow(c.row);
        // Only the opening delimiter at index 0 gets a sizing, yet that sizing applies to the
        // whole delimiter element.
        if (c.sizing == dstStretch)
            row->List()[0]->SetStretchDelimiter(dcLeft);
        else if (c.sizing == dstMatch)
            row->List()[0]->SetMatchDelimiter(dcLeft);
        const QString omml = FenceOmml(*row);
        EXPECT_TRUE(omml.startsWith("<m:d><m:dPr>" + c.properties + "<m:ctrlPr>"))
            << c.name << omml.toStdString();
        EXPECT_TRUE(omml.endsWith("</m:d>")) << c.name;
        EXPECT_EQ(omml.count("<m:e>"), c.arguments) << c.name;
        EXPECT_EQ(FenceOmmlTexts(omml), c.texts) << c.name;
    }
}

TEST(EqAtomsAtomListDelimiters, OmmlRunsStopAtAFenceAndALoneDelimiterIsARun)
{
    const QString omml = FenceOmml(*FenceRow("xy(a)z"));
    // Tokens next to each other merge into one run ("xy"), and the fence splits the runs on either
    // side of it.
    EXPECT_EQ(FenceOmmlTexts(omml), QStringList({"xy", "a", "z"}));
    EXPECT_EQ(omml.count("<m:d>"), 1);
    EXPECT_LT(omml.indexOf("<m:t>xy</m:t>"), omml.indexOf("<m:d>"));
    EXPECT_GT(omml.indexOf("<m:t>z</m:t>"), omml.indexOf("</m:d>"));

    const QString nested = FenceOmml(*FenceRow("((a)b)"));
    EXPECT_EQ(nested.count("<m:d>"), 2);
    // The inner pair is nested as the first argument of the outer delimiter element.
    EXPECT_TRUE(nested.contains("<m:e><m:d>")) << nested.toStdString();

    const QString lone = FenceOmml(*FenceRow("("));
    // An opener with no partner is not folded and comes out as ordinary text.
    EXPECT_FALSE(lone.contains("<m:d>"));
    EXPECT_EQ(FenceOmmlTexts(lone), QStringList({"("}));
}
