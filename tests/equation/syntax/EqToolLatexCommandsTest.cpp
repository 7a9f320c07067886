/*
 * Runs the eqtool executable as a child process with LaTeX input and checks its exit code, its
 * standard output and the files it writes. Two small helpers either keep the raw output bytes for
 * PNG decoding or read a written file, and each returns a marker text on failure so that a
 * comparison fails visibly. The tests cover checking against a shared table of parser error rows,
 * multiline numbering, native and layout output, and bitmap sizes. They also cover the
 * file-of-lines, batch and round-trip modes, which work in a temporary folder. In the
 * expectations, exit 0 is success, 1 is a formula that failed, and 2 is a rejected command line or
 * a missing input file.
 */
#include "tests/equation/EqToolRunner.h"
#include "tests/equation/foundations/MathFontTestFonts.h"
#include "tests/equation/syntax/ParserErrorRows.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Keeps standard output as bytes so that PNG data is not passed through text decoding. Any
// non-zero exit gives the text <failed>, which does not decode as an image and so trips the null
// check in the bitmap test.
QByteArray RunEqToolBytes(const QStringList& AArguments)
{
    QProcess process;
    process.start(QStringLiteral(EQTOOL), AArguments);
    // The wait is capped at 30000 ms so that a tool that hangs cannot block the suite forever.
    process.waitForFinished(30000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray("<failed>");
}

// Returns <missing> when the file cannot be opened, so an absent output compares unequal to any
// expected text, an empty one included.
QString ReadText(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

TEST(EqSyntaxLatexTool, CheckPrintsEachTableRowAsItsErrorLine)
{
    // Every row of the shared error table must fail the check with exit 1 and print its code,
    // position and message on a single line.
    for (const TParserErrorRow& row : LoadParserErrorRows()) {
        SCOPED_TRACE(ParserErrorRowTrace(row));
        const EqToolRun run = RunEqToolProcess({"--check", "--latex", row.Text});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out.toStdString(), QStringLiteral("error %1 at %2: %3\n")
                                             .arg(row.Code)
                                             .arg(row.Position)
                                             .arg(row.Message)
                                             .toStdString());
    }
    // Options may come in any order: --check after the text still checks, and a valid formula
    // exits 0 with nothing printed.
    const EqToolRun correct = RunEqToolProcess({"--latex", "x_1^{2}+y", "--check"});
    EXPECT_EQ(correct.ExitCode, 0);
    EXPECT_TRUE(correct.Out.isEmpty());
}

TEST(EqSyntaxLatexTool, SimpleCheckLooksAtTheSyntaxAlone)
{
    // The simple check looks at the syntax alone, so two infix commands in one group pass here,
    // while the full check below rejects them with exit 1.
    const EqToolRun infix = RunEqToolProcess({"--simple-check", "--latex", "a\\over b\\over c"});
    EXPECT_EQ(infix.ExitCode, 0);
    EXPECT_TRUE(infix.Out.isEmpty());
    const EqToolRun parsed = RunEqToolProcess({"--check", "--latex", "a\\over b\\over c"});
    EXPECT_EQ(parsed.ExitCode, 1);

    // The check gives no error code.
    const EqToolRun unclosed = RunEqToolProcess({"--simple-check", "--latex", "x+{a"});
    // The unclosed brace in x+{a is reported at position 4, and the line carries no error code.
    EXPECT_EQ(unclosed.ExitCode, 1);
    EXPECT_EQ(unclosed.Out, QStringLiteral("error at 4: \"}\" expected\n"));
}

TEST(EqSyntaxLatexTool, SeveralLinesAreNumberedWhereOneFails)
{
    // With --multiline the text is split at the CRLF. The failing second line is reported with its
    // line number and with a position counted inside that line, so {c fails at 2.
    const EqToolRun check = RunEqToolProcess({"--check", "--multiline", "--latex", "a=b\r\n{c"});
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(check.Out, QStringLiteral("line 2: error 6 at 2: \"}\" expected\n"));
    // A plain LF splits lines too, and a parse for native output reports the failing line exactly
    // as the check does.
    const EqToolRun parse = RunEqToolProcess({"--latex", "a=b\n{c", "--multiline", "--out", "native"});
    EXPECT_EQ(parse.ExitCode, 1);
    EXPECT_EQ(parse.Out, check.Out);
    // Without --multiline a line break is a blank of one equation.
    EXPECT_EQ(RunEqTool({"--check", "--latex", "a=b\n{c}"}), QString());
}

TEST(EqSyntaxLatexTool, NativeIsTheEquationsOwnTextAndParsesAgain)
{
    // The native output of a parsed LaTeX text is that text plus a newline. Feeding it back with
    // the newline chopped gives the same output, so the native form parses again to itself.
    const QString native = RunEqTool({"--latex", "x_1^{2}+y", "--out", "native"});
    EXPECT_EQ(native, QStringLiteral("x_1^{2}+y\n"));
    EXPECT_EQ(RunEqTool({"--latex", native.chopped(1), "--out", "native"}), native);
    // In multiline mode each line of the native text ends in CRLF, and the tool's own trailing
    // newline follows.
    EXPECT_EQ(RunEqTool({"--latex", "a=b\nc", "--multiline", "--out", "native"}),
              QStringLiteral("a=b\r\nc\r\n\n"));
}

TEST(EqSyntaxLatexTool, ParsedTextLaysOutAsTheGoldenBoxes)
{
    // The layout for a fixed test font at size 20 must match the stored golden JSON as text. A
    // missing golden file reads as <missing> and fails the comparison.
    EXPECT_EQ(RunEqTool({"--font", QString::fromLatin1(eqfonttest::LatinModernMath), "--size", "20",
                         "--latex", "x_1^{2}+\\alpha", "--out", "layout"}),
              ReadText(QStringLiteral(LINGROVE_TEST_DATA "/equation/layout/x1_alpha_lm20.json")));
}

TEST(EqSyntaxLatexTool, BitmapGivesTheSizeAndBaselineOfThePng)
{
    // An empty formula gives no pixels even with a gap. The rule below gets 4 pixels on each side:
    // 50+2*4=58 wide, 12+4+2*4=24 high, and a baseline 4+12=16 from the top.
    EXPECT_EQ(RunEqTool({"--latex", "", "--dpi", "96", "--gap", "4", "--out", "bitmap"}),
              QStringLiteral("bitmap 0x0 baseline 0\n"));
    // A rule 50 wide, 12 high and 4 deep with 4 pixels around.
    EXPECT_EQ(
        RunEqTool({"--latex", "\\rule[-4px]{50px}{16px}", "--dpi", "96", "--gap", "4", "--out", "bitmap"}),
        QStringLiteral("bitmap 58x24 baseline 16\n"));

    // The argument list ends in --out, so each run below appends the form it wants and the bitmap
    // and PNG runs share one formula and one set of settings.
    const QStringList formula{"--latex", "x_1^{2}+y", "--dpi", "96", "--gap", "4", "--out"};
    const QString bitmap = RunEqTool(formula + QStringList{"bitmap"});
    const QImage png = QImage::fromData(RunEqToolBytes(formula + QStringList{"png"}), "PNG");
    ASSERT_FALSE(png.isNull());
    // The PNG keeps an alpha channel, and its corner, which lies inside the 4-pixel gap, is fully
    // transparent.
    EXPECT_TRUE(png.hasAlphaChannel());
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    // The bitmap report must state the same width and height as the decoded PNG.
    EXPECT_TRUE(
        bitmap.startsWith(QStringLiteral("bitmap %1x%2 baseline ").arg(png.width()).arg(png.height())))
        << bitmap.toStdString();
    // section(' ', 3) takes everything from the fourth space-separated field on, e.g. "16\n" from
    // "bitmap 58x24 baseline 16\n", and trimmed drops the newline before the conversion.
    const int baseline = bitmap.section(u' ', 3).trimmed().toInt();
    // The baseline must lie strictly inside the 4-pixel margins at the top and at the bottom.
    EXPECT_GT(baseline, 4);
    EXPECT_LT(baseline, png.height() - 4);
}

TEST(EqSyntaxLatexTool, AFileOfLinesWritesNumberedOutputsAndReportsWrongLines)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile lines(work.filePath(QStringLiteral("lines.txt")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("a+b\n{c\n\nx^2\n");
    lines.close();

    const QString outdir = work.filePath(QStringLiteral("out"));
    // Two forms are asked for at once, separated by a comma, and each becomes a file named by its
    // line number and its form.
    const EqToolRun run =
        RunEqToolProcess({"--latex-file", lines.fileName(), "--out", "native,bitmap", "--outdir", outdir});
    // One bad line makes the whole run exit 1, and its error is numbered by its line in the file.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, QStringLiteral("line 2: error 6 at 2: \"}\" expected\n"));
    EXPECT_EQ(QDir(outdir).entryList(QDir::Files, QDir::Name),
              (QStringList{"1.bitmap", "1.native", "4.bitmap", "4.native"}));
    // The native form of x^2 is written as it was read, unlike the braced native.tex of the batch
    // below.
    EXPECT_EQ(ReadText(outdir + QStringLiteral("/4.native")), QStringLiteral("x^2\n"));
    EXPECT_TRUE(ReadText(outdir + QStringLiteral("/1.bitmap")).startsWith(QStringLiteral("bitmap ")));
}

TEST(EqSyntaxLatexTool, ABatchWritesEveryFormOfEachLineAndReportsEachLine)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile lines(work.filePath(QStringLiteral("lines.txt")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("\\foo\n\nx^2\n");
    lines.close();

    const QString outdir = work.filePath(QStringLiteral("out"));
    const EqToolRun run = RunEqToolProcess({"--batch", lines.fileName(), "--outdir", outdir});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, QStringLiteral("1 error 1 at 1: Invalid function \"foo\"\n3 ok\n"));
    EXPECT_EQ(QDir(outdir).entryList(QDir::Files, QDir::Name),
              (QStringList{"3.classic-body.tex", "3.classic.tex", "3.mathjax.tex", "3.mml", "3.native.tex",
                           "3.office.mml", "3.omml", "3.png", "3.svg", "3.txt"}));
    const auto written = [&outdir](const char* AName) {
        return ReadText(outdir + u'/' + QLatin1String(AName));
    };
    // The batch's native form braces the script, and its classic body wraps the whole formula in
    // one more group.
    EXPECT_EQ(written("3.native.tex"), QStringLiteral("x^{2}\n"));
    EXPECT_EQ(written("3.classic-body.tex"), QStringLiteral("{x^{2}}\n"));
    EXPECT_TRUE(written("3.classic.tex").startsWith(QStringLiteral("\\documentclass")));
    EXPECT_TRUE(written("3.mml").startsWith(QStringLiteral("<math")));
    EXPECT_TRUE(written("3.omml").startsWith(QStringLiteral("<m:oMath")));
    EXPECT_TRUE(written("3.svg").contains(QStringLiteral("<svg")));
    EXPECT_FALSE(QImage(outdir + QStringLiteral("/3.png")).isNull());

    // A batch has its own file names: no --out, and a file rather than a text.
    EXPECT_EQ(RunEqToolProcess({"--batch", lines.fileName(), "--outdir", outdir, "--out", "svg"}).ExitCode,
              2);
    // Without --outdir the batch is likewise rejected with exit 2.
    EXPECT_EQ(RunEqToolProcess({"--batch", lines.fileName()}).ExitCode, 2);
}

TEST(EqSyntaxLatexTool, RoundtripReportsEachLineWhoseWrittenTextReadsBackOtherwise)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile lines(work.filePath(QStringLiteral("lines.txt")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    // A script of one character is written braced, which reads back as a list: the comparison
    // takes a plain one-item list in an argument for its item.
    lines.write("x_{1}^{2}+\\frac{a}{b}\r\n\n\\foo\na\\over b\nx^2\n");
    lines.close();

    // The file holds a CRLF-ended line, an empty line, an unknown command, an infix fraction and a
    // plain script. Empty lines are not counted, which gives 4 texts.
    const EqToolRun run = RunEqToolProcess({"--roundtrip", lines.fileName()});
    EXPECT_EQ(run.ExitCode, 1);
    // Only \foo differs; it is reported with its line number 3 and its parse error indented below
    // it. Any difference makes the exit code 1.
    EXPECT_EQ(run.Out, QStringLiteral("differs 3: \\foo\n"
                                      "  error 1 at 1: Invalid function \"foo\"\n"
                                      "roundtrip: 4 texts, 1 differ\n"));

    // Truncate overwrites the same file, so the second run sees only the two texts that read back
    // unchanged.
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lines.write("x_{1}^{2}+\\frac{a}{b}\na\\over b\n");
    lines.close();
    const EqToolRun same = RunEqToolProcess({"--roundtrip", lines.fileName()});
    EXPECT_EQ(same.ExitCode, 0);
    EXPECT_EQ(same.Out, QStringLiteral("roundtrip: 2 texts, 0 differ\n"));
    // A file that does not exist is a usage error with exit 2, not a differing text.
    EXPECT_EQ(RunEqToolProcess({"--roundtrip", work.filePath(QStringLiteral("none.txt"))}).ExitCode, 2);
}

// Texts whose written native form once read back as another equation: each is written as
// shown and the round trip finds no difference.
TEST(EqSyntaxLatexTool, WrittenNativeTextReadsBackAsTheSameEquation)
{
    // Each case pairs an input text with the exact text that --out written must print for it.
    const struct
    {
        const char* Text;
        const char* Written;
    } cases[] = {
        // The list's own alignment, inside its group.
        {"\\aligndefault x+y", "\\aligndefault x + y"},
        {"\\alignright x+y", "\\alignright x + y"},
        {"a {\\alignleft x+y}", "a {\\alignleft x + y}"},
        {"x^{\\aligncenter a+b}", "x^{\\aligncenter a + b}"},
        // Sizing outside a left-right pair.
        {"\\stretchfenced| a \\matchfenced|", "\\stretchfenced| a \\matchfenced|"},
        // An italic letter set explicitly keeps its styled character.
        {"\\Planckconst", "\\Planckconst"},
        // A group keeps its braces in a row, alone too.
        {"{x}", "{x}"},
        {"{x}^2", "{x}^{2}"},
        {"{a b}", "{a b}"},
        // Limits settings without scripts.
        {"\\int\\limits x", "\\int\\limits x"},
        {"\\sin\\nolimits x", "\\sin\\nolimits x"},
        // Scripts stay on an atom that stands as an argument; a styled group stays a group.
        {"a\\stackrel{x}{y}", "a \\mathrel{\\mathop{y}\\limits^{x}}"},
        {"\\raise.2em{\\scriptstyle{A}}", "\\raise 0.2em{\\scriptstyle {A}}"},
        // Root shifts: whole steps as steps, and without a degree.
        {"\\sqrt[\\uproot{2}n]{x}", "\\sqrt[\\uproot{2}{n}]{x}"},
        {"\\sqrt[\\uproot{3}\\leftroot{-2}]{x}", "\\sqrt[\\leftroot{-2}\\uproot{3}]{x}"},
        {"\\sqrt[\\uprootex{2pt}n]{x}", "\\sqrt[\\uprootex{2pt}{n}]{x}"},
    };
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile lines(work.filePath(QStringLiteral("lines.txt")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    // Each text is checked on its own and also collected into one file for the single round-trip
    // run below.
    for (const auto& c : cases) {
        EXPECT_EQ(RunEqToolProcess({"--latex", QString::fromUtf8(c.Text), "--out", "written"}).Out,
                  QString::fromUtf8(c.Written) + u'\n')
            << c.Text;
        lines.write(QByteArray(c.Text) + '\n');
    }
    lines.close();
    const EqToolRun run = RunEqToolProcess({"--roundtrip", lines.fileName()});
    // Every text must read back unchanged, and the reported count must equal the number of cases,
    // here 16.
    EXPECT_EQ(run.Out, QStringLiteral("roundtrip: %1 texts, 0 differ\n").arg(std::size(cases)));
}
