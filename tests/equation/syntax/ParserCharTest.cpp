/*
 * Tests the TParserChar scanners. Most cases are rows of scanner.tsv: LoadScannerCases reads them,
 * RunScannerCase picks the scanner named in each row and turns its output into one comparable
 * string, and the table test compares that string and, optionally, the end position. DescribeSize
 * prints a scanned size as "value unit kind" so a row can state it. Separate tests cover character
 * classes and scanning digits from other scripts.
 */
#include "equation/syntax/ParserChar.h"
#include "equation/foundations/MathCommandRegistry.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Line is kept for the trace. Argument is a start position, an environment name, or flag letters,
// depending on Operation. An End of 0 means the end position is not checked.
struct TScannerCase
{
    int Line = 0;
    QString Operation;
    QString Argument;
    QString Text;
    QString Expected;
    int End = 0;
};

// Blank rows and rows starting with "#" are skipped. A row without exactly five tab-separated
// columns fails the test and is then dropped. "⏎" in the text or expected column stands for a
// newline, so one row can hold multi-line text.
QList<TScannerCase> LoadScannerCases()
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/equation/scanner.tsv"));
    // EXPECT is used here because the function returns a value. A failed open then gives no cases,
    // which the test's emptiness check reports.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<TScannerCase> cases;
    int line = 0;
    for (const QString& row : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++line;
        if (row.isEmpty() || row.startsWith(u'#'))
            continue;
        const QStringList columns = row.split(u'\t');
        EXPECT_EQ(columns.size(), 5) << "line " << line;
        if (columns.size() != 5)
            continue;
        const auto unescape = [](QString text) {
            return text.replace(u'⏎', u'\n');
        };
        cases.append(
            {line, columns[0], columns[1], unescape(columns[2]), unescape(columns[3]), columns[4].toInt()});
    }
    return cases;
}

// For example, an exact size of 2 in the em dimension prints as "2 em exact". A default size
// prints only "default".
QString DescribeSize(const TTeXSize& ASize)
{
    if (ASize.IsDefault())
        return QStringLiteral("default");
    static const char* const units[] = {"pt", "pc", "in", "bp", "cm", "mm", "dd",
                                        "cc", "sp", "ex", "em", "mu", "px"};
    // The units table is indexed by Dimension, so its order must match that field's values.
    QString unit = QString::fromLatin1(units[ASize.Dimension]);
    if (ASize.SizeType != sztDimension) {
        // The command whose kind and ordinal the size holds, found through the registry.
        const TMathFunctionType kind = ASize.SizeType == sztEntity ? mftSizeEntity : mftRelativeEntity;
        const int ordinal = ASize.SizeType == sztEntity ? int(ASize.SizeEntity) : int(ASize.RelativeEntity);
        unit = QStringLiteral("?");
        // The printed unit is the name whose registry kind and ordinal both match the size. If
        // none match, it stays "?".
        for (const char* name : {"axisheight", "baselineskip", "height", "width", "depth"}) {
            qint32 found = -1;
            if (FindMathFunction(QString::fromLatin1(name), found) == kind && found == ordinal)
                unit = u'\\' + QString::fromLatin1(name);
        }
    }
    return QStringLiteral("%1 %2 %3")
        .arg(ASize.Value)
        .arg(unit, ASize.ValueType == mvtIncrement ? QStringLiteral("increment") : QStringLiteral("exact"));
}

// Runs one row; returns the result as the table writes it, and the end position.
QString RunScannerCase(const TScannerCase& ACase, int& AEnd)
{
    // For "env", Argument is the environment name and scanning starts at a fixed position 1. So
    // the number parsed from it goes unused.
    const QString& s = ACase.Text;
    const int start = ACase.Argument.toInt();
    // Starts as true so that operations with no found flag, such as digit, entity, decode and
    // comment, report their result.
    bool found = true;
    QString result;
    if (ACase.Operation == u"group")
        result = TParserChar::ScanLineForGroupEnd(s, start, AEnd, found);
    else if (ACase.Operation == u"option")
        result = TParserChar::ScanLineForOptionEnd(s, start, AEnd, found);
    else if (ACase.Operation == u"env")
        result = TParserChar::ScanLineForEnvironmentEnd(s, ACase.Argument, 1, AEnd, found);
    else if (ACase.Operation == u"delimiter")
        result = TParserChar::ScanLineForDelimiter(s, start, AEnd, found);
    else if (ACase.Operation == u"digit")
        result = TParserChar::ScanLineForDigit(s, start, AEnd);
    else if (ACase.Operation == u"entity")
        result = TParserChar::ScanLineForEnitity(s, start, AEnd);
    else if (ACase.Operation == u"verb")
        result = (found = TParserChar::SkipVerbCommand(s, start, AEnd)) ? QStringLiteral("true") : QString();
    else if (ACase.Operation == u"comment")
        TParserChar::SkipComment(s, start, AEnd);
    else if (ACase.Operation == u"decode")
        result = TParserChar::DecodeText(s);
    else if (ACase.Operation == u"dimension" || ACase.Operation == u"parsedim") {
        TTeXSize size;
        // The flag letters are r for relative sizes and s for entity sizes. A d is passed to
        // ParseDimension only.
        const bool relative = ACase.Argument.contains(u'r');
        const bool entities = ACase.Argument.contains(u's');
        found = ACase.Operation == u"dimension"
                    ? TParserChar::ScanLineForDimension(relative, entities, s, 1, AEnd, size)
                    : TParserChar::ParseDimension(relative, entities, s, ACase.Argument.contains(u'd'), size);
        result = DescribeSize(size);
    } else if (ACase.Operation == u"param") {
        QString prepared = s;
        QChar errorChar;
        int errorPosition = 0;
        // On failure the result reads "! 0 <char> <position>". The 0 fills the slot where the
        // aligns form below puts an error id.
        result = TParserChar::CheckAndPrepareParam(prepared, ACase.Argument, errorChar, errorPosition)
                     ? prepared
                     : QStringLiteral("! 0 %1 %2").arg(errorChar).arg(errorPosition);
    } else if (ACase.Operation == u"aligns") {
        QString prepared = s;
        // Set before the call so that a failure which leaves errorId unset still prints a defined
        // id.
        TMathErrorId errorId = meInvalidFunction;
        QString errorText;
        int errorPosition = 0;
        result =
            TParserChar::CheckAndPrepareAlings(prepared, ACase.Argument, errorId, errorText, errorPosition)
                ? prepared
                : QStringLiteral("! %1 %2 %3").arg(int(errorId)).arg(errorText).arg(errorPosition);
    } else {
        ADD_FAILURE() << "unknown operation " << ACase.Operation.toStdString();
    }
    // Any failure that sets found to false prints "-", whatever the scanner returned.
    return found ? result : QStringLiteral("-");
}

} // namespace

TEST(EqSyntaxParserChar, ScannerTableCasesHold)
{
    const QList<TScannerCase> cases = LoadScannerCases();
    ASSERT_FALSE(cases.isEmpty());
    for (const TScannerCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("scanner.tsv line %1: %2").arg(c.Line).arg(c.Text).toStdString());
        int end = 0;
        const QString result = RunScannerCase(c, end);
        QString expected = c.Expected;
        // An error position of "*" is not checked.
        if (expected.startsWith(u'!') && expected.endsWith(u'*'))
            expected = expected.chopped(1) + result.section(u' ', -1);
        EXPECT_EQ(result.toStdString(), expected.toStdString());
        // A row with End 0 leaves the end position unchecked.
        if (c.End != 0) {
            EXPECT_EQ(end, c.End);
        }
    }
}

TEST(EqSyntaxParserChar, CharacterClassesFollowUnicodeCategories)
{
    EXPECT_TRUE(TParserChar::IsLatin(u'q'));
    EXPECT_FALSE(TParserChar::IsLatin(QChar(0x00E9)));
    EXPECT_FALSE(TParserChar::IsLatin(QChar(0x03B1)));
    // Control characters, such as 0x0001 and 0x007F, count as blanks along with the Unicode space
    // and line separators.
    for (const char16_t blank : {u' ', u'\t', u'\n', char16_t(0x0085), char16_t(0x00A0), char16_t(0x2028),
                                 char16_t(0x0001), char16_t(0x007F)}) {
        EXPECT_TRUE(TParserChar::IsWhiteSpaceOrControl(QChar(blank))) << int(blank);
    }
    EXPECT_FALSE(TParserChar::IsWhiteSpaceOrControl(u'x'));
    EXPECT_TRUE(TParserChar::IsDigit(QChar(0x0663)));
    EXPECT_FALSE(TParserChar::IsDigit(QChar(0x00B2)));
    EXPECT_TRUE(TParserChar::IsDigitPart(u','));
    EXPECT_FALSE(TParserChar::IsDigitPart(u'+'));
}

TEST(EqSyntaxParserChar, RelativeEntitiesAndDigitsOfOtherScriptsScan)
{
    TTeXSize size;
    int end = 0;
    // The r and s flags both allow entity units, and the relative form reads "\depth" as a
    // fraction of the depth. Scanning starts at position 1, the first character.
    ASSERT_TRUE(TParserChar::ScanLineForDimension(true, true, QStringLiteral("0.5\\depth"), 1, end, size));
    EXPECT_EQ(size.SizeType, sztRelative);
    EXPECT_EQ(size.RelativeEntity, rsDepth);
    EXPECT_DOUBLE_EQ(size.Value, 0.5);

    // Digits of other scripts are digits of the number too.
    ASSERT_TRUE(
        TParserChar::ScanLineForDimension(false, false, QString::fromUtf16(u"\u0663pt"), 1, end, size));
    // The digit of another script is read as its numeric value, so the size is 3.0 with unit pt.
    EXPECT_DOUBLE_EQ(size.Value, 3.0);
}
