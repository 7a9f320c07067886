/*
 * Checks that MathML the engine writes with rows, fractions, radicals, scripts and limits reads
 * back. Named function limits must be written as munder or msub the way they are drawn, and the
 * equation read back must lay out to the same box. Corpus lines whose MathML uses only the row and
 * script elements must give the same native text when read, written and read again. A fixed set of
 * constructs must come back with their native text unchanged.
 */
#include "tests/equation/syntax/MathMLLayoutReadSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

namespace {

const QSet<QString>& LayoutReadBackElements()
{
    // The elements that the token, row and script readers handle; MathML with any other element is
    // left out.
    static const QSet<QString> elements{
        "math",     "mi",          "mn",     "mo",    "mtext",      "ms",
        "mspace",   "mstyle",      "mrow",   "mfrac", "msqrt",      "mroot",
        "mphantom", "merror",      "msub",   "msup",  "msubsup",    "mmultiscripts",
        "none",     "mprescripts", "munder", "mover", "munderover", "mfenced",
        "semantics"};
    return elements;
}

// True when AMathML holds only elements read by the token, row and script readers, one of
// them a row (other than a plain mrow) or script element.
bool IsLayoutReadBackMathML(const QString& AMathML)
{
    static const QRegularExpression elementName(QStringLiteral("<([a-zA-Z][\\w:-]*)"));
    static const QSet<QString> tokens{"math", "mi", "mn", "mo", "mtext", "ms", "mspace", "mstyle", "mrow"};
    bool layout = false;
    for (const QRegularExpressionMatch& match : elementName.globalMatch(AMathML)) {
        if (!LayoutReadBackElements().contains(match.captured(1)))
            return false;
        // A line counts only if at least one element is beyond the token elements and the plain
        // mrow.
        layout = layout || !tokens.contains(match.captured(1));
    }
    return layout;
}

// Gives an empty string and sets AError when the MathML does not read.
QString ReadBackNative(const QString& AMathML, QString& AError)
{
    TMathEquation equation;
    return equation.FromMathML(AMathML, AError) ? equation.AsLatex(lcmNative) : QString();
}

TLayoutData LaidOut(TMathEquation& AEquation)
{
    QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // Both equations are laid out at the same fixed 96 dpi, so their boxes can be compared.
    AEquation.PrepareDraw(&painter, 96);
    return AEquation.Layout();
}

} // namespace

// A name such as max is an mi, which has no movable limits, so its default limits are written
// under it only where the style draws them there; read back, the equation draws the same.
TEST(EqSyntaxMathMLLayoutReadBack, NamedFunctionLimitsAreWrittenWhereTheyAreDrawn)
{
    struct TLimitsCase
    {
        const char* Line;
        const char* Element;
    };
    // \max in display style goes under, in text style or inside a script it goes to the side,
    // \limits forces it under, and \sum is written as munder even in text style.
    const TLimitsCase cases[] = {
        {"\\max_{i} x", "<munder>"},
        {"\\textstyle\\max_{i} x", "<msub>"},
        {"e^{\\lim_{n} x}", "<msub>"},
        {"\\textstyle\\max\\limits_{i} x", "<munder>"},
        {"\\textstyle\\sum_{i} x", "<munder>"},
    };
    for (const TLimitsCase& limitsCase : cases) {
        SCOPED_TRACE(limitsCase.Line);
        TMathEquation written;
        QString error;
        int position = 0;
        ASSERT_TRUE(written.FromLatexSingleline(QString::fromUtf8(limitsCase.Line), error, position));
        const QString mathml = written.AsMathML(false, false);
        EXPECT_TRUE(mathml.contains(QLatin1String(limitsCase.Element))) << mathml.toStdString();
        TMathEquation read;
        ASSERT_TRUE(read.FromMathML(mathml, error)) << error.toStdString();
        const TLayoutData before = LaidOut(written);
        const TLayoutData after = LaidOut(read);
        // Width, height and depth must match, so the read equation draws the same box.
        EXPECT_EQ(after.Width, before.Width);
        EXPECT_EQ(after.Height, before.Height);
        EXPECT_EQ(after.Depth, before.Depth);
    }
}

// MathML the engine writes with rows, fractions, radicals and scripts reads, and what was read,
// written and read again stays the same.
TEST(EqSyntaxMathMLLayoutReadBack, LayoutLinesOfTheCorporaReadAndSettle)
{
    int compared = 0;
    // Takes every parsing line of both corpus.txt and gallery.txt.
    ForEachCorpusEquation([&](const QString& ALine, TMathEquation& AWritten) {
        const QString mathml = AWritten.AsMathML(false, false);
        if (!IsLayoutReadBackMathML(mathml))
            return;
        SCOPED_TRACE(ALine.toStdString());
        ++compared;
        TMathEquation read;
        QString error;
        ASSERT_TRUE(read.FromMathML(mathml, error)) << error.toStdString();
        // Writing what was read and reading it again must give the native text that was read the
        // first time.
        EXPECT_EQ(ReadBackNative(read.AsMathML(false, false), error).toStdString(),
                  read.AsLatex(lcmNative).toStdString());
    });
    // Guards against corpora that supply too few layout lines for the test to mean anything.
    EXPECT_GT(compared, 300);
}

TEST(EqSyntaxMathMLLayoutReadBack, RowAndScriptConstructsReadBackUnchanged)
{
    // Constructs whose native text survives one round through MathML unchanged.
    for (const char* line : {"\\frac{a}{b}",
                             "\\stack{a}{b}",
                             "\\sfrac{a}{b}",
                             "\\lfrac{a}{b}",
                             "\\frac{\\alignleft a}{b}",
                             "\\sqrt{x}",
                             "\\sqrt[3]{x}",
                             "\\phantom{x}",
                             "x_{1}^{2}",
                             "{x_{1}}^{2}",
                             "\\prescript{d}{c}{x}",
                             "\\sum_{i=1}^{n} a_{i}",
                             "\\int\\limits_{0}^{1} f",
                             "\\hat{x}",
                             "\\widetilde{x}",
                             "\\overline{x}",
                             "\\underline{x}",
                             "\\overbrace{x}^{n}",
                             "\\underbrace{x}_{n}",
                             "\\overset{a}{x}",
                             "\\underoverset{a}{b}{x}",
                             "\\xrightarrow[a]{b}",
                             "\\color{red} \\frac{a}{b}"}) {
        SCOPED_TRACE(line);
        TMathEquation written;
        QString error;
        int position = 0;
        // The line must parse as a single line before its MathML can be compared.
        ASSERT_TRUE(written.FromLatexSingleline(QString::fromUtf8(line), error, position));
        EXPECT_EQ(ReadBackNative(written.AsMathML(false, false), error).toStdString(),
                  written.AsLatex(lcmNative).toStdString())
            << error.toStdString();
    }
}
