#include "MathMLLayoutReadSupport.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLElementReaders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every element of the text has a reader in this build; rows and cells are read by mtable.
bool ReadableLayoutMathML(const QString& AMathML)
{
    static const QRegularExpression elementName(QStringLiteral("<([a-z]+)"));
    static const QSet<QString> readInside{"math", "mtr", "mtd", "mlabeledtr"};
    for (const QRegularExpressionMatch& match : elementName.globalMatch(AMathML)) {
        if (!readInside.contains(match.captured(1)) && !MathMLElementReaders().contains(match.captured(1)))
            return false;
    }
    return true;
}

// The start tags of the table, box and action elements, attributes sorted.
QStringList LayoutTags(const QString& AMathML)
{
    static const QRegularExpression tag(
        QStringLiteral("<(mtable|mtr|mtd|mlabeledtr|menclose|mpadded|maction)\\b([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("[\\w-]+=\"[^\"]*\""));
    QStringList tags;
    for (const QRegularExpressionMatch& match : tag.globalMatch(AMathML)) {
        QStringList attributes;
        for (const QRegularExpressionMatch& item : attribute.globalMatch(match.captured(2)))
            attributes << item.captured(0);
        attributes.sort();
        tags << match.captured(1) + u' ' + attributes.join(u' ');
    }
    return tags;
}

// Lines whose MathML does not give the same tables, boxes and actions back.
const QSet<QString> LayoutTagsDiffer{
    // Alignment environments define more columns than they have cells; a table defines
    // a column for each cell column only.
    "\\begin{eqnarray}a &= b+c \\\\ d &= e\\end{eqnarray}",
    "\\begin{eqnarray*}a &= b+c \\\\ d &= e\\end{eqnarray*}",
    "\\begin{align}a &= b+c \\\\ d &= e\\end{align}",
    "\\begin{align*}a &= b+c \\\\ d &= e\\end{align*}",
    "\\begin{falign}a &= b+c \\\\ d &= e\\end{falign}",
    "\\begin{falign*}a &= b+c \\\\ d &= e\\end{falign*}",
    "\\begin{aligned}a &= b+c \\\\ d &= e\\end{aligned}",
    "\\begin{alignat}{2} a&=b \\end{alignat}",
    "\\begin{align}x &= 1 \\\\ y &= 2\\end{align}",
    "\\begin{align}x+y &= 1 & a &= b \\\\ z &= 2 & c &= d\\end{align}",
};

// Lines without a table whose native text MathML cannot carry.
const QSet<QString> LayoutNativeDiffers{
    // No pseudo-unit for the total height.
    "a\\raise 0.5\\totalheight{b}",
    // The degree's shift of a radical is written as a padded box.
    "\\sqrt[\\uproot{2}n]{x}",
    "\\sqrt[\\leftroot{2}n]{x}",
    "\\sqrt[\\uprootex{2pt}n]{x}",
    "\\sqrt[\\leftrootex{2pt}n]{x}",
    // Rules and struts are written as coloured spaces.
    "\\rule[-2pt]{1em}{4pt}",
    "a\\strut b",
    "a\\cfrac{x}{y}",
    // A zero shift is not written.
    "\\paddedbox{2em}{1em}{0.5em}{0.2em}{0pt}{x}",
    // The line colour of a box is written as the colours of the box and its base.
    "\\fcolorbox{red}{yellow}{x}+y",
    // Operators, groups and kerns read by the token and row readers.
    "a\\not= b",
    "a\\vline b",
    "a\\LaTeX b",
    "a\\pmb{x}",
    // An overlapped phantom is the same box as a phantom of zero width.
    "\\sideset{_{a}}{^{b}}{\\sum}",
};

} // namespace

// MathML that the engine writes for the corpus lines with tables, padded boxes, enclosures and
// actions reads back to the same tables, boxes and actions. The native text of a table differs:
// MathML has no construct for the command that made it and writes the default spacing out.
TEST(EqSyntaxMathMLCorpus, LayoutLinesReadBackToTheSameLayout)
{
    static const QRegularExpression layoutElement(QStringLiteral("<(mtable|menclose|mpadded|maction)\\b"));
    int compared = 0;
    ForEachCorpusEquation([&](const QString& ALine, TMathEquation& AWritten) {
        QString error;
        const QString mathml = AWritten.AsMathML(false, false);
        if (!mathml.contains(layoutElement) || !ReadableLayoutMathML(mathml))
            return;
        SCOPED_TRACE(ALine.toStdString());
        ++compared;
        TMathEquation read;
        ASSERT_TRUE(read.FromMathML(mathml, error)) << error.toStdString();
        if (!LayoutTagsDiffer.contains(ALine)) {
            EXPECT_EQ(LayoutTags(read.AsMathML(false, false)), LayoutTags(mathml));
        }
        if (!mathml.contains(QLatin1String("<mtable")) && !LayoutNativeDiffers.contains(ALine)) {
            EXPECT_EQ(read.AsLatex(lcmNative).toStdString(), AWritten.AsLatex(lcmNative).toStdString());
        }
    });
    EXPECT_GT(compared, 60);
}

namespace {

// Lines of the corpora whose MathML does not read back to their native text, each under the
// reason that heads its group. A group headed "# same drawing:" must still lay out the same.
struct TRoundtripDifference
{
    QString Reason;
    bool SameDrawing = false;
};

QHash<QString, TRoundtripDifference> RoundtripDifferences()
{
    QHash<QString, TRoundtripDifference> differences;
    const QDir folder(QStringLiteral(LINGROVE_TEST_DATA "/equation/mathml-roundtrip"));
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        TRoundtripDifference group;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(u'#')) {
                group.SameDrawing = line.startsWith(QLatin1String("# same drawing:"));
                group.Reason = line.mid(1).trimmed();
            } else if (!line.trimmed().isEmpty()) {
                differences.insert(line, group);
            }
        }
    }
    return differences;
}

// The equation's box at ten times the screen resolution.
TLayoutData LaidOut(TMathEquation& AEquation)
{
    QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    AEquation.PrepareDraw(&painter, 960);
    return AEquation.Layout();
}

bool NearlyEqual(const TLayoutData& A, const TLayoutData& B)
{
    return qAbs(A.Width - B.Width) <= 1 && qAbs(A.Height - B.Height) <= 1 && qAbs(A.Depth - B.Depth) <= 1;
}

} // namespace

// The MathML written for every corpus line reads back to the line's native text, except where
// MathML cannot carry what the native text names; those lines are listed with the reason, and
// the listed lines whose difference is only a name still draw the same.
TEST(EqSyntaxMathMLCorpus, EveryLineReadsBackToItsNativeText)
{
    const QHash<QString, TRoundtripDifference> differences = RoundtripDifferences();
    QSet<QString> seen;
    ForEachCorpusEquation([&](const QString& ALine, TMathEquation& AWritten) {
        QString error;
        SCOPED_TRACE(ALine.toStdString());
        seen.insert(ALine);
        const QString mathml = AWritten.AsMathML(false, false);
        TMathEquation read;
        ASSERT_TRUE(read.FromMathML(mathml, error)) << error.toStdString();
        const QString expected = AWritten.AsLatex(lcmNative);
        const QString found = read.AsLatex(lcmNative);
        const auto listed = differences.constFind(ALine);
        if (listed == differences.constEnd()) {
            EXPECT_EQ(found.toStdString(), expected.toStdString()) << mathml.toStdString();
            return;
        }
        EXPECT_NE(found.toStdString(), expected.toStdString())
            << "listed under \"" << listed->Reason.toStdString() << "\" but reads back the same";
        if (listed->SameDrawing) {
            const TLayoutData original = LaidOut(AWritten);
            const TLayoutData again = LaidOut(read);
            EXPECT_TRUE(NearlyEqual(original, again))
                << "read back as " << found.toStdString() << ": " << again.Width << 'x' << again.Height << '+'
                << again.Depth << " instead of " << original.Width << 'x' << original.Height << '+'
                << original.Depth;
        }
    });
    for (auto listed = differences.constBegin(); listed != differences.constEnd(); ++listed)
        EXPECT_TRUE(seen.contains(listed.key()))
            << "listed line not in the corpora: " << listed.key().toStdString();
}
