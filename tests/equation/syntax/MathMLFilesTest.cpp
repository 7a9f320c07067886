/*
 * Reads MathML from data files and from MathML the engine writes itself. Each .mml file must read
 * as the text or error in its .expected file, and the eq tool must print the same and exit 1 on an
 * error, UTF-16 input included. Lines of the corpus that parse and write token-only MathML must
 * read back, and reading a second time must not change them further. A fixed set of plain lines
 * must come back exactly as written.
 */
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLParser.h"
#include "tests/equation/EqToolRunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as "<missing>", so its absence fails the comparison instead
// of matching an empty expectation.
QString ReadFile(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

const QString MathMLData = QStringLiteral(LINGROVE_TEST_DATA "/equation/mathml");

} // namespace

// Each file is one edge case; its .expected holds what --mathml prints: the native text, or
// the reader's error.
TEST(EqSyntaxMathMLFiles, EveryFileReadsAsItsExpectedText)
{
    // Sorted by name so failures come in a stable order. A missing or empty folder gives no files
    // and fails the next check.
    const QStringList files = QDir(MathMLData).entryList({QStringLiteral("*.mml")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = MathMLData + u'/' + name;
        TMathEquation equation;
        QString error;
        // A file that fails to read is compared by its error message instead of by its text.
        const QString read = equation.FromMathML(ReadFile(path), error) ? equation.Text() : error;
        // The .expected files end with a newline, so one is added. chopped(4) removes ".mml" from
        // the path.
        EXPECT_EQ((read + u'\n').toStdString(),
                  ReadFile(path.chopped(4) + QStringLiteral(".expected")).toStdString());
    }
}

TEST(EqSyntaxMathMLFiles, EqToolPrintsTheTextOrTheErrorWithExitOne)
{
    const EqToolRun read = RunEqToolProcess(
        {"--mathml", MathMLData + QStringLiteral("/namespace_prefixed.mml"), "--out", "written"});
    // The prefixed file reads, is written out and exits 0.
    EXPECT_EQ(read.ExitCode, 0);
    EXPECT_EQ(read.Out, QStringLiteral("x = 2\n"));
    const EqToolRun failed = RunEqToolProcess(
        {"--mathml", MathMLData + QStringLiteral("/mathcolor_invalid.mml"), "--out", "native"});
    // An invalid colour makes the tool exit 1 and print the reader's error.
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_EQ(failed.Out, QStringLiteral("Invalid color \"notacolour\"\n"));

    QTemporaryDir dir;
    const QString utf16 = dir.filePath(QStringLiteral("utf16.mml"));
    QFile file(utf16);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("\uFEFF<math><mi>\u03B1</mi></math>");
    // The raw UTF-16 code units, with the byte-order mark first, are written in host byte order,
    // so the tool must detect the encoding to read α.
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.close();
    EXPECT_EQ(RunEqTool({"--mathml", utf16, "--out", "native"}), QStringLiteral("\\alpha\n"));
}

// MathML the engine writes for a line built of token elements alone. The writer's outer mrow
// is the math element's own inferred row. MathML keeps less than the native text (alignment,
// placeholders, font constants, the group of a size switch, spaces that are not whole mu), so
// every line must read, and reading what was read and written again changes nothing more.
TEST(EqSyntaxMathMLFiles, TokenLinesOfTheCorpusReadBack)
{
    // Captures every element name that follows a "<", prefixed names included, and skips closing
    // tags.
    static const QRegularExpression elementName(QStringLiteral("<([a-zA-Z][\\w:-]*)"));
    // Matches the writer's outer mrow right inside math, so it can be removed as the math
    // element's inferred row.
    static const QRegularExpression outerRow(QStringLiteral("^(<math[^>]*>)<mrow>(.*)</mrow>(</math>)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QStringList tokenElements{"math", "mi", "mn", "mo", "mtext", "ms", "mspace", "mstyle", "mrow"};
    // Writes AEquation's MathML without the outer row and returns false if any element is not a
    // token element, or if any mrow is left.
    const auto tokenMathML = [&](const TMathEquation& AEquation, QString& AMathML) {
        AMathML = AEquation.AsMathML(false, false).trimmed();
        AMathML.replace(outerRow, QStringLiteral("\\1\\2\\3"));
        for (const QRegularExpressionMatch& match : elementName.globalMatch(AMathML)) {
            if (!tokenElements.contains(match.captured(1)) || match.captured(1) == u"mrow")
                return false;
        }
        return true;
    };
    const QStringList lines =
        ReadFile(QStringLiteral(LINGROVE_TEST_DATA "/equation/corpus.txt")).split(u'\n');
    int compared = 0;
    for (const QString& line : lines) {
        TMathEquation written;
        QString error;
        int index = 0;
        int position = 0;
        QString mathml;
        // Blank lines, lines that do not parse, and lines whose MathML is not token-only are
        // skipped.
        if (line.trimmed().isEmpty() || !written.FromLatex(line, index, error, position) ||
            !tokenMathML(written, mathml))
            continue;
        SCOPED_TRACE(line.toStdString());
        TMathEquation read;
        // Every token-only line has to read.
        ASSERT_TRUE(read.FromMathML(mathml, error)) << error.toStdString();
        ++compared;
        QString again;
        // If what was read writes MathML that is no longer token-only, the second round is
        // skipped.
        if (!tokenMathML(read, again))
            continue;
        TMathEquation reread;
        ASSERT_TRUE(reread.FromMathML(again, error)) << error.toStdString();
        // The second read is compared with the first read, not with the original, because MathML
        // loses some of the native text.
        EXPECT_EQ(reread.AsLatex(lcmNative).toStdString(), read.AsLatex(lcmNative).toStdString());
    }
    // Guards against a corpus that supplies too few token lines for the test to mean anything.
    EXPECT_GT(compared, 250);
}

TEST(EqSyntaxMathMLFiles, PlainTokenLinesReadBackUnchanged)
{
    // Lines whose MathML loses nothing, so the text read back must equal the text written.
    for (const char* line : {"x+y=2", "\\alpha\\beta", "a\\leq b", "\\mathbf{x}+\\mathbb{R}", "3.14\\cdot r",
                             "\\left( x \\right)", "\\sum x", "\\text{abc}", "a\\quad b", "\\color{red}x"}) {
        SCOPED_TRACE(line);
        TMathEquation written;
        QString error;
        int position = 0;
        ASSERT_TRUE(written.FromLatexSingleline(QString::fromUtf8(line), error, position));
        QString mathml = written.AsMathML(false, false);
        mathml.replace(QRegularExpression(QStringLiteral("^(<math[^>]*>)<mrow>(.*)</mrow>(</math>)$")),
                       QStringLiteral("\\1\\2\\3"));
        TMathEquation read;
        ASSERT_TRUE(read.FromMathML(mathml, error)) << error.toStdString();
        EXPECT_EQ(read.AsLatex(lcmNative).toStdString(), written.AsLatex(lcmNative).toStdString());
    }
}
