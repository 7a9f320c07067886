/*
 * Runs the eqtool program as a child process on a --text input and checks what it writes: JSON
 * layout items, broken lines, MathML and LaTeX documents, PNG and SVG pictures, and the exit code
 * for bad arguments. RunTextTool fixes the font and size so that the pixel numbers in the checks
 * stay stable. RunTextToolBytes reads raw standard output so that binary PNG data can be loaded as
 * an image. Each test starts its own processes, so no state passes between tests.
 */
#include "tests/equation/EqToolRunner.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Font path from the shared test fonts; passing it with --font gives every run the same metrics.
const QString kTextToolLatinModern = QString::fromLatin1(eqfonttest::LatinModernMath);

// eqtool --text TEXT with Latin Modern Math at 14 pt (an em of 19 px) and the extra arguments.
EqToolRun RunTextTool(const QString& AText, const QStringList& AArguments)
{
    // The fixed font, size and text come first and AArguments is appended, so callers add only
    // --out and mode flags such as --inline or --max-width.
    return RunEqToolProcess(QStringList{QStringLiteral("--font"), kTextToolLatinModern,
                                        QStringLiteral("--size"), QStringLiteral("28"),
                                        QStringLiteral("--text"), AText} +
                            AArguments);
}

// EqToolRun keeps the output as a QString, so PNG bytes are read here through a separate QProcess
// instead.
QByteArray RunTextToolBytes(const QStringList& AArguments)
{
    QProcess process;
    process.start(QStringLiteral(EQTOOL), AArguments);
    // Waits at most 30 seconds; a nonzero exit code then gives the marker "<failed>", which
    // QImage::fromData cannot load, so the isNull assertions in the picture test catch it.
    process.waitForFinished(30000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray("<failed>");
}

} // namespace

// MulDiv(19, 4, 18) around "+" and MulDiv(19, 5, 18) around "=", inline as in display.
TEST(EqAtomsTextTool, LayoutSpacesTheRowByTheClassTable)
{
    // The first pass is display mode and the second adds --inline; both must give the same gaps.
    for (const QStringList& extra : {QStringList(), QStringList{QStringLiteral("--inline")}}) {
        const EqToolRun run = RunTextTool(QStringLiteral("a+b=c"), extra + QStringList{"--out", "layout"});
        ASSERT_EQ(run.ExitCode, 0) << qPrintable(run.Err);
        const QJsonArray items = QJsonDocument::fromJson(run.Out.toUtf8()).object().value(u"items").toArray();
        ASSERT_EQ(items.size(), 5) << qPrintable(run.Out);
        QList<int> gaps;
        for (qsizetype i = 1; i < items.size(); ++i) {
            const QJsonObject previous = items[i - 1].toObject();
            // Gap = next item's x minus the previous item's right edge (x + width), which is the
            // white space between neighbouring boxes.
            gaps << items[i].toObject().value(u"x").toInt() - previous.value(u"x").toInt() -
                        previous.value(u"width").toInt();
        }
        // The gaps are a|+, +|b, b|=, =|c; with an em of 19 px, MulDiv(19, 4, 18) gives 4 and
        // MulDiv(19, 5, 18) gives 5.
        EXPECT_EQ(gaps, (QList<int>{4, 4, 5, 5})) << qPrintable(extra.join(u' '));
        QStringList kinds;
        for (const QJsonValue& item : items)
            kinds << item.toObject().value(u"kind").toString();
        // Both "+" and "=" report the kind "opp", so the different gaps are not taken from this
        // kind string.
        EXPECT_EQ(kinds.join(u' '), QStringLiteral("alp opp alp opp alp"));
    }
}

// An inline equation lays out in text style: the sum takes its text size, not the display one.
TEST(EqAtomsTextTool, InlineLaysOutInTextStyle)
{
    // Returns the width of the first item, which is the sum sign, or -1 when no items come back,
    // so a failed run fails EXPECT_GT below.
    auto sumWidth = [](const QStringList& AExtra) {
        const EqToolRun run = RunTextTool(QStringLiteral("\u2211x"), AExtra + QStringList{"--out", "layout"});
        const QJsonArray items = QJsonDocument::fromJson(run.Out.toUtf8()).object().value(u"items").toArray();
        return items.isEmpty() ? -1 : items[0].toObject().value(u"width").toInt();
    };
    const int display = sumWidth({});
    const int inlineWidth = sumWidth({QStringLiteral("--inline")});
    EXPECT_GT(inlineWidth, 0);
    EXPECT_LT(inlineWidth, display);
}

// Empty text still gives an empty mrow; display mode adds display="block" and --inline leaves the
// attribute out.
TEST(EqAtomsTextTool, WholeDocumentsInMathMLAndClassicLatex)
{
    EXPECT_EQ(
        RunEqTool({"--text", "", "--out", "mathml"}),
        QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow></mrow>"
                       "</math>\n"));
    EXPECT_EQ(RunEqTool({"--text", "", "--inline", "--out", "mathml"}),
              QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow></mrow></math>\n"));
    // The classic preamble ends its lines with \r\n, and only the final line of the document ends
    // with a bare "\n".
    const QString preamble = QStringLiteral("\\documentclass{article}\r\n\\usepackage{amsmath}\r\n"
                                            "\\usepackage{amssymb}\r\n\\usepackage{unicode-math}\r\n"
                                            "\\usepackage[dvipsnames]{xcolor}\r\n\\begin{document}\r\n");
    // Display mode wraps the body in a displaymath environment and --inline uses math;
    // classic-body writes the body alone.
    EXPECT_EQ(RunEqTool({"--text", "x", "--out", "classic"}),
              preamble +
                  QStringLiteral("\\begin{displaymath}\r\nx\r\n\\end{displaymath}\r\n\\end{document}\n"));
    EXPECT_EQ(RunEqTool({"--text", "x", "--inline", "--out", "classic"}),
              preamble + QStringLiteral("\\begin{math}\r\nx\r\n\\end{math}\r\n\\end{document}\n"));
    EXPECT_EQ(RunEqTool({"--text", "x", "--out", "classic-body"}), QStringLiteral("x\n"));
}

// Breaks fall only in front of "+" (lbsBefore) and no line passes 60 px with its indent.
TEST(EqAtomsTextTool, LinesBreakBeforeOperatorsWithinTheWidth)
{
    const EqToolRun run =
        RunTextTool(QStringLiteral("a+b+c+d+e+f+g+h"), {"--max-width", "60", "--out", "lines"});
    ASSERT_EQ(run.ExitCode, 0) << qPrintable(run.Err);
    // The golden file must match byte for byte; the regex checks that follow restate the breaking
    // rules, so a regenerated golden file cannot hide a broken rule.
    QFile golden(QStringLiteral(LINGROVE_TEST_DATA "/equation/rows_break60.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(run.Out, QString::fromUtf8(golden.readAll()));
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    // Each output line reads "x=INDENT width=W: ITEMS".
    static const QRegularExpression pattern(QStringLiteral("^x=(\\d+) width=(\\d+): (.*)$"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = pattern.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(lines[i]);
        // Indent plus width must fit in the 60 px given by --max-width.
        EXPECT_LE(match.captured(1).toInt() + match.captured(2).toInt(), 60) << qPrintable(lines[i]);
        // Only the first line starts without "+", because every break falls before a "+".
        EXPECT_EQ(match.captured(3).startsWith(u'+'), i > 0) << qPrintable(lines[i]);
    }
    // Without a width the row stays one line.
    EXPECT_EQ(RunTextTool(QStringLiteral("a+b+c+d+e+f+g+h"), {"--out", "lines"}).Out.count(u'\n'), 1);
}

// The PNG has the size the SVG element states; a huge rule gives no picture and no error.
TEST(EqAtomsTextTool, PicturesOfTheDocument)
{
    // The font and --dpi 144 are shared by both the PNG and the SVG run, so their sizes can be
    // compared.
    const QStringList font{QStringLiteral("--font"), kTextToolLatinModern, QStringLiteral("--dpi"),
                           QStringLiteral("144")};
    const QImage image =
        QImage::fromData(RunTextToolBytes(font + QStringList{"--text", "x+y", "--out", "png"}));
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.hasAlphaChannel());
    const QString svg = RunEqTool(font + QStringList{"--text", "x+y", "--out", "svg"});
    EXPECT_TRUE(
        svg.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><svg version=\"1.1\" ")))
        << qPrintable(svg.left(200));
    // The SVG root's width, height and viewBox must equal the PNG's pixel size, so both formats
    // report one computed size.
    EXPECT_TRUE(svg.contains(QStringLiteral(" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">")
                                 .arg(image.width())
                                 .arg(image.height())))
        << image.width() << 'x' << image.height();

    // A width breaks the picture's row too: no wider than the width and its gaps, and taller.
    const QStringList sum{QStringLiteral("--text"), QStringLiteral("a+b+c+d+e+f+g+h"),
                          QStringLiteral("--gap"),  QStringLiteral("2"),
                          QStringLiteral("--out"),  QStringLiteral("png")};
    const QImage wide = QImage::fromData(RunTextToolBytes(font + sum));
    const QImage broken = QImage::fromData(
        RunTextToolBytes(font + sum + QStringList{QStringLiteral("--max-width"), QStringLiteral("90")}));
    ASSERT_FALSE(wide.isNull() || broken.isNull());
    // The limit is 90 plus the gap of 2 on each side; the unbroken row must exceed it, so the
    // check has an effect.
    EXPECT_LE(broken.width(), 90 + 4);
    EXPECT_GT(wide.width(), 90 + 4);
    // Breaking adds lines, so the broken picture is taller than the single-row one.
    EXPECT_GT(broken.height(), wide.height());

    // The huge-rule PNG still exits with 0 but writes nothing to standard output and reports "the
    // picture is empty" on standard error.
    const EqToolRun huge = RunEqToolProcess({"--demo", "huge-rule", "--out", "png"});
    EXPECT_EQ(huge.ExitCode, 0);
    EXPECT_EQ(huge.Out, QString());
    EXPECT_TRUE(huge.Err.contains(QStringLiteral("the picture is empty"))) << qPrintable(huge.Err);
    // The SVG of the same demo is still written, as a 4 by 4 document.
    EXPECT_TRUE(RunEqTool({"--demo", "huge-rule", "--out", "svg"})
                    .endsWith(QStringLiteral("width=\"4\" height=\"4\" viewBox=\"0 0 4 4\"></svg>\n")));
}

// Each built-in demo is laid out at size 28 and its lines output is compared whole; forced-break
// must give two lines, both starting at x=0.
TEST(EqAtomsTextTool, DemosOfTheRowKindsLayOutAsLines)
{
    const struct
    {
        const char* demo;
        const char* lines;
    } cases[] = {
        {"left-right", "x=0 width=42: ( [rul] )\n"},
        {"sum-limits", "x=0 width=41: \u2211ni=1 x\n"},
        {"choice", "x=0 width=37: ABCD xABCD\n"},
        {"forced-break", "x=0 width=41: a + b\nx=0 width=28: = c\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunEqTool({"--font", kTextToolLatinModern, "--size", "28", "--demo", QLatin1String(c.demo),
                             "--out", "lines"}),
                  QString::fromUtf8(c.lines))
            << c.demo;
    }
}

TEST(EqAtomsTextTool, RefusesBadArguments)
{
    // Each case must exit with code 2 and print nothing: no --out, the unknown format pdf, a
    // non-numeric and a negative --max-width, and a stray extra argument "y".
    const QStringList cases[] = {
        {"--text", "x"},
        {"--text", "x", "--out", "pdf"},
        {"--text", "x", "--max-width", "wide", "--out", "lines"},
        {"--text", "x", "--max-width", "-5", "--out", "lines"},
        {"--text", "x", "y", "--out", "text"},
    };
    for (const QStringList& arguments : cases) {
        const EqToolRun run = RunEqToolProcess(arguments);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(arguments.join(u' '));
        EXPECT_EQ(run.Out, QString()) << qPrintable(arguments.join(u' '));
    }
}
