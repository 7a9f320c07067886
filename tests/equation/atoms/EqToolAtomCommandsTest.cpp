#include "tests/equation/EqToolRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kEqToolAtomData = QStringLiteral(LINGROVE_TEST_DATA "/equation/atoms");
const QString kEqToolLatinModern =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf");

QByteArray EqToolReadBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString EqToolHexLine(const QByteArray& ABytes)
{
    return QString::fromLatin1(ABytes.toHex(' ').toUpper()) + u'\n';
}

// Damaged records end in the reader's numbered error: no output, exit code 1, no crash.
TEST(EqAtomsTool, DamagedRecordsPrintTheReadersError)
{
    const QString header = QStringLiteral("error 36: The specified stream has an invalid header.");
    const QString atomClass = QStringLiteral("error 37: Atom class on stream differs from object's class.");
    const struct
    {
        const char* file;
        QString error;
    } cases[] = {
        {"tag_atm.bin", atomClass}, {"absent_item.bin", atomClass}, {"count_huge.bin", header},
        {"deep.bin", header},       {"surrogate.bin", header},
    };
    for (const auto& c : cases) {
        const EqToolRun run = RunEqToolProcess(
            {QStringLiteral("--atoms"), kEqToolAtomData + QStringLiteral("/bad/") + QLatin1String(c.file),
             QStringLiteral("--out"), QStringLiteral("store")});
        EXPECT_EQ(run.ExitCode, 1) << c.file;
        // Qt may warn on the same channel before.
        EXPECT_TRUE(run.Err.split(u'\n').contains(c.error)) << c.file << ": " << qPrintable(run.Err);
        EXPECT_EQ(run.Out, QString()) << c.file;
    }
}

// Every hand-made record beside the damaged ones stores back byte for byte and writes what
// its name.FORM.expected files hold.
TEST(EqAtomsTool, RecordsStoreBackAndWriteTheExpectedForms)
{
    const QDir folder(kEqToolAtomData);
    const QStringList records = folder.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    if (records.isEmpty())
        GTEST_SKIP() << "no hand-made records in " << qPrintable(kEqToolAtomData);
    for (const QString& record : records) {
        const QString path = folder.filePath(record);
        EXPECT_EQ(
            RunEqTool({QStringLiteral("--atoms"), path, QStringLiteral("--out"), QStringLiteral("store")}),
            EqToolHexLine(EqToolReadBytes(path)))
            << qPrintable(record);
        const QString stem = path.chopped(4);
        for (const char* form : {"native", "classic", "mathjax", "mathml", "omml", "text"}) {
            const QString expected = stem + u'.' + QLatin1String(form) + QStringLiteral(".expected");
            ASSERT_TRUE(QFile::exists(expected)) << qPrintable(expected);
            EXPECT_EQ(
                RunEqTool({QStringLiteral("--atoms"), path, QStringLiteral("--out"), QLatin1String(form)}),
                QString::fromUtf8(EqToolReadBytes(expected)))
                << qPrintable(record) << ' ' << form;
        }
    }
}

// A list writes and stores, but lays out only as a row, which is not built yet.
TEST(EqAtomsTool, ListRecordWritesButDoesNotLayOut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty list: the record's tag, the common data of a new atom, no transparent spacing, 0 items.
    const QByteArray emptyList = QByteArray::fromHex("0906036C7374"
                                                     "000108080808080900000909090909090900"
                                                     "08"
                                                     "0200");
    const QString path = folder.filePath(QStringLiteral("empty_list.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(emptyList) == emptyList.size());
    file.close();
    const struct
    {
        const char* form;
        int exitCode;
        QString out;
    } cases[] = {
        {"store", 0, EqToolHexLine(emptyList)},
        {"native", 0, QStringLiteral("{}\n")},
        {"text", 0, QStringLiteral("\n")},
        {"layout", 1, QString()},
    };
    for (const auto& c : cases) {
        const EqToolRun run = RunEqToolProcess(
            {QStringLiteral("--atoms"), path, QStringLiteral("--out"), QLatin1String(c.form)});
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.form;
        EXPECT_EQ(run.Out, c.out) << c.form;
    }
    EXPECT_TRUE(
        RunEqToolProcess({QStringLiteral("--atoms"), path, QStringLiteral("--out"), QStringLiteral("layout")})
            .Err.contains(QStringLiteral("atom list")));
}

// x with subscript 1 and superscript 2: the scripts sit right of the body, the superscript
// above and the subscript below the baseline, and the boxes follow --size.
TEST(EqAtomsTool, DemoLaysOutScriptsWithTheFontOptions)
{
    auto layout = [](const char* ASize) {
        const QString json =
            RunEqTool({QStringLiteral("--demo"), QStringLiteral("scripts"), QStringLiteral("--font"),
                       kEqToolLatinModern, QStringLiteral("--size"), QLatin1String(ASize),
                       QStringLiteral("--out"), QStringLiteral("layout")});
        return QJsonDocument::fromJson(json.toUtf8()).object();
    };
    const QJsonObject atom = layout("20");
    ASSERT_EQ(atom.value(u"tag").toString(), QStringLiteral("alp"));
    const QJsonObject body = atom.value(u"body").toObject();
    const QJsonObject sup = atom.value(u"superscript").toObject();
    const QJsonObject sub = atom.value(u"subscript").toObject();
    EXPECT_EQ(sup.value(u"tag").toString(), QStringLiteral("num"));
    EXPECT_EQ(sub.value(u"tag").toString(), QStringLiteral("num"));
    EXPECT_GE(sup.value(u"x").toInt(), body.value(u"width").toInt());
    EXPECT_GE(sub.value(u"x").toInt(), body.value(u"width").toInt() - body.value(u"italic").toInt());
    EXPECT_LT(sup.value(u"y").toInt(), 0);
    EXPECT_GT(sub.value(u"y").toInt(), 0);
    EXPECT_GT(atom.value(u"width").toInt(), body.value(u"width").toInt());
    EXPECT_GT(layout("40").value(u"width").toInt(), atom.value(u"width").toInt() * 3 / 2);
}

TEST(EqAtomsTool, RefusesBadArgumentsAndUnreadableFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto write = [&](const char* AName, const QByteArray& ABytes) {
        QFile file(folder.filePath(QLatin1String(AName)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size());
        return file.fileName();
    };
    const QString absent = write("absent.bin", QByteArray(1, '\x08'));
    const QString truncated = write("truncated.bin", QByteArray::fromHex("0906036C73740001"));
    const struct
    {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"--demo", "base", "--out", "svg"}, 2},
        {{"--demo", "nothing", "--out", "store"}, 2},
        {{"--atoms", absent}, 2},
        {{"--atoms", folder.filePath(QStringLiteral("missing.bin")), "--out", "text"}, 1},
        // A record whose presence flag is false holds no atom.
        {{"--atoms", absent, "--out", "text"}, 1},
        // Ends before its data does: the stream reader's own error.
        {{"--atoms", truncated, "--out", "text"}, 1},
    };
    for (const auto& c : cases) {
        const EqToolRun run = RunEqToolProcess(c.arguments);
        EXPECT_EQ(run.ExitCode, c.exitCode) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(run.Out, QString()) << qPrintable(c.arguments.join(u' '));
    }
}

} // namespace
