/*
 * Runs the eqtool executable on native equation streams: it stores an equation into a file, reads
 * a stored or fixture file back, and passes a formula through the clipboard. Stored files are
 * compared as raw bytes through a helper that returns <missing> when the file cannot be opened.
 * Bad streams come as file names from a fixture list under the test data folder, and each must
 * fail with a one-line error.
 */
#include "tests/equation/EqToolRunner.h"
#include "tests/equation/syntax/NativeStreamFixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(EqSyntaxNativeTool, StoreWritesTheStreamThatNativeReadsBack)
{
    const QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("e.qemm"));
    ASSERT_EQ(RunEqTool({"--empty", "--no-properties", "--store", empty}), QString());
    // The empty equation without properties is pinned to an exact byte sequence, so any change in
    // the stream layout fails here.
    EXPECT_EQ(ReadBytes(empty).toHex(), "51454d4d00010100000100000000");

    const QString withProperties = folder.filePath(QStringLiteral("p.qemm"));
    ASSERT_EQ(RunEqTool({"--empty", "--store", withProperties}), QString());
    // With properties, the stream only has to contain a fixed run of bytes; the rest of its layout
    // is left free.
    EXPECT_TRUE(ReadBytes(withProperties).contains(QByteArray::fromHex("01150000000000407f400c")));

    const QString formula = folder.filePath(QStringLiteral("f.qemm"));
    ASSERT_EQ(RunEqTool({"--latex", "\\frac{a}{b}+c", "--store", formula}), QString());
    // A formula stored from LaTeX must read back through --native to the same text.
    EXPECT_EQ(RunEqTool({"--native", formula, "--out", "native"}), QStringLiteral("\\frac{a}{b}+c\n"));

    // --no-properties belongs to --store.
    EXPECT_EQ(RunEqToolProcess({"--empty", "--no-properties", "--out", "native"}).ExitCode, 2);
}

TEST(EqSyntaxNativeTool, StreamsThatDoNotReadPrintTheirErrorAndGiveOne)
{
    const QDir folder(QStringLiteral(LINGROVE_TEST_DATA "/equation/native"));
    const QList<std::pair<QString, QByteArray>> streams = BadNativeStreams();
    // The fixture count is checked first, so that a list that shrank cannot pass with fewer
    // streams.
    ASSERT_EQ(streams.size(), 5);
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream.first.toStdString());
        const EqToolRun run =
            RunEqToolProcess({"--native", folder.filePath(stream.first), "--out", "native"});
        EXPECT_EQ(run.ExitCode, 1);
        // The output must be exactly one line with code 36 or 37 and a non-empty message.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^error 3[67]: [^\n]+\n$")).match(run.Out).hasMatch())
            << run.Out.toStdString();
    }
}

TEST(EqSyntaxNativeTool, ClipboardOffersEveryFormatAndPastesTheSameText)
{
    const EqToolRun run = RunEqToolProcess({"--latex", "x^2", "--clipboard"});
    EXPECT_EQ(run.ExitCode, 0);
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    for (const char* format : {"MathML", "MathML Presentation", "application/mathml+xml",
                               "Morv Math Equation", "image/svg+xml", "text/plain"})
        EXPECT_TRUE(lines.contains(QStringLiteral("format: ") + QLatin1String(format))) << format;
    // The tool copies and then pastes, and the pasted text must equal the copied one.
    EXPECT_TRUE(run.Out.endsWith(QStringLiteral("copied: x^2\npasted: x^2\n"))) << run.Out.toStdString();
}
