/*
 * Runs the equation tool as a separate process over stored atom records and checks its exit code,
 * standard output and error text. Damaged records must end in the reader's numbered error with
 * exit code 1 and no output. Good records must store back to their own bytes in hex and write what
 * their .expected files hold. A scripted demo's golden layout is checked against shift and gap
 * rules computed from the font's MATH constants through HarfBuzz. Bad arguments give exit code 2,
 * and files that hold no readable atom give 1.
 */
#include "core/delphi/Rounding.h"
#include "equation/foundations/EquationManager.h"
#include "tests/equation/EqToolRunner.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The folder of hand-made records; the damaged ones sit in its bad subfolder.
const QString kEqToolAtomData = QStringLiteral(LINGROVE_TEST_DATA "/equation/atoms");
const QString kEqToolLatinModern = QString::fromLatin1(eqfonttest::LatinModernMath);

// An unreadable file yields empty bytes, which then fail the comparison instead of stopping the
// test.
QByteArray EqToolReadBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the store form prints: upper-case hex bytes separated by spaces, ending in one newline.
QString EqToolHexLine(const QByteArray& ABytes)
{
    return QString::fromLatin1(ABytes.toHex(' ').toUpper()) + u'\n';
}

// Damaged records end in the reader's numbered error: no output, exit code 1, no crash.
TEST(EqAtomsTool, DamagedRecordsPrintTheReadersError)
{
    // The tool prefixes each reader error with its number.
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
        // Nothing may reach standard output once the read fails.
        EXPECT_EQ(run.Out, QString()) << c.file;
    }
}

// Every hand-made record beside the damaged ones stores back byte for byte and writes what
// its name.FORM.expected files hold.
TEST(EqAtomsTool, RecordsStoreBackAndWriteTheExpectedForms)
{
    const QDir folder(kEqToolAtomData);
    // Sorted by name, so failures come in a fixed order; an empty list means the data folder was
    // not found.
    const QStringList records = folder.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(records.isEmpty()) << qPrintable(kEqToolAtomData);
    for (const QString& record : records) {
        const QString path = folder.filePath(record);
        EXPECT_EQ(
            RunEqTool({QStringLiteral("--atoms"), path, QStringLiteral("--out"), QStringLiteral("store")}),
            EqToolHexLine(EqToolReadBytes(path)))
            << qPrintable(record);
        // Drops the .bin suffix to build each name.FORM.expected path.
        const QString stem = path.chopped(4);
        for (const char* form : {"native", "classic", "mathjax", "mathml", "omml", "text"}) {
            const QString expected = stem + u'.' + QLatin1String(form) + QStringLiteral(".expected");
            // A missing expected file stops the test instead of passing silently.
            ASSERT_TRUE(QFile::exists(expected)) << qPrintable(expected);
            EXPECT_EQ(
                RunEqTool({QStringLiteral("--atoms"), path, QStringLiteral("--out"), QLatin1String(form)}),
                QString::fromUtf8(EqToolReadBytes(expected)))
                << qPrintable(record) << ' ' << form;
        }
    }
}

// A list writes, stores and lays out as a row, an empty one with no items.
TEST(EqAtomsTool, ListRecordWritesAndLaysOutAsARow)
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
    // The tool reads from a real file, so the bytes are written and the file is closed before any
    // run.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(emptyList) == emptyList.size());
    file.close();
    const struct
    {
        const char* form;
        int exitCode;
        QString out;
        const char* err;
    } cases[] = {
        {"store", 0, EqToolHexLine(emptyList), ""},
        {"native", 0, QStringLiteral("{}\n"), ""},
        {"text", 0, QStringLiteral("\n"), ""},
        {"layout", 0,
         QStringLiteral("{\n  \"tag\": \"lst\",\n"
                        "  \"x\": 0, \"y\": 0, \"width\": 0, \"height\": 0, \"depth\": 0, \"italic\": 0,\n"
                        "  \"body\": {\"x\": 0, \"y\": 0, \"width\": 0, \"height\": 0, \"depth\": 0, "
                        "\"italic\": 0},\n"
                        "  \"items\": []\n}\n"),
         ""},
    };
    for (const auto& c : cases) {
        const EqToolRun run = RunEqToolProcess(
            {QStringLiteral("--atoms"), path, QStringLiteral("--out"), QLatin1String(c.form)});
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.form;
        EXPECT_EQ(run.Out, c.out) << c.form;
        // An empty err string passes this check on any error output, since every string contains
        // the empty one.
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.err))) << c.form << ": " << qPrintable(run.Err);
    }
}

// x with subscript 1 and superscript 2 in Latin Modern Math at 10 pt: the golden boxes, and
// the shifts and gaps they show as the font's MATH constants give them.
TEST(EqAtomsTool, DemoScriptsLayOutAsTheMathConstantsSay)
{
    // Runs the scripts demo at the given size and returns its layout JSON.
    auto layout = [](const char* ASize) {
        return RunEqTool({QStringLiteral("--demo"), QStringLiteral("scripts"), QStringLiteral("--font"),
                          kEqToolLatinModern, QStringLiteral("--size"), QLatin1String(ASize),
                          QStringLiteral("--out"), QStringLiteral("layout")});
    };
    // The size-20 layout must match the stored golden file exactly.
    const QString json = layout("20");
    EXPECT_EQ(json, QString::fromUtf8(EqToolReadBytes(
                        QStringLiteral(LINGROVE_TEST_DATA "/equation/layout/scripts_lm20.json"))));
    const QJsonObject atom = QJsonDocument::fromJson(json.toUtf8()).object();
    ASSERT_EQ(atom.value(u"tag").toString(), QStringLiteral("alp"));
    const QJsonObject body = atom.value(u"body").toObject();
    const QJsonObject sup = atom.value(u"superscript").toObject();
    const QJsonObject sub = atom.value(u"subscript").toObject();
    EXPECT_EQ(sup.value(u"tag").toString(), QStringLiteral("num"));
    EXPECT_EQ(sub.value(u"tag").toString(), QStringLiteral("num"));
    auto box = [](const QJsonObject& AObject, const char16_t* AName) {
        return AObject.value(QStringView(AName)).toInt();
    };

    // 10 pt at 96 dpi; the constants of the display style, in design units from HarfBuzz.
    TEquationManager manager;
    manager.SetFontFile(kEqToolLatinModern);
    // Pixels per em for the same size and style the demo uses, so constants convert on the same
    // scale as the boxes.
    const int ppem = manager.GetPixelsPerEm(96, 20, msDisplayStyle, msNormal, MathSizeEx(1, sdEm));
    const eqfonttest::HbFile font(kEqToolLatinModern);
    const int upem = int(hb_face_get_upem(font.face));
    auto px = [&](hb_ot_math_constant_t AConstant) {
        // Design units scaled by ppem over upem; MulDiv multiplies before dividing, so small
        // constants keep their precision.
        return delphi::MulDiv(int(hb_ot_math_get_constant(font.font, AConstant)), ppem, upem);
    };
    // The superscript shift is the largest of three lower bounds: the font's shift-up, the base
    // height less the largest baseline drop, and the smallest bottom plus the script's depth.
    const int shiftUp =
        std::max({px(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP),
                  box(body, u"height") - px(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BASELINE_DROP_MAX),
                  px(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MIN) + box(sup, u"depth")});
    // The subscript shift is bounded the same way: no less than the shift-down, nor the base depth
    // plus the smallest baseline drop.
    int shiftDown = std::max(px(HB_OT_MATH_CONSTANT_SUBSCRIPT_SHIFT_DOWN),
                             box(body, u"depth") + px(HB_OT_MATH_CONSTANT_SUBSCRIPT_BASELINE_DROP_MIN));
    // It must also keep the subscript's top within the top limit below the baseline.
    shiftDown = std::max(shiftDown, box(sub, u"height") - px(HB_OT_MATH_CONSTANT_SUBSCRIPT_TOP_MAX));
    // The two scripts are far enough apart already, so neither moves for the gap.
    ASSERT_GE((shiftUp - box(sup, u"depth")) - (box(sub, u"height") - shiftDown),
              px(HB_OT_MATH_CONSTANT_SUB_SUPERSCRIPT_GAP_MIN));
    EXPECT_EQ(box(sup, u"y"), -shiftUp);
    EXPECT_EQ(box(sub, u"y"), shiftDown);
    // Latin Modern has no cut-in kerns: the superscript follows the italic correction.
    EXPECT_EQ(box(sup, u"x"), box(body, u"x") + box(body, u"width") + box(body, u"italic"));
    EXPECT_EQ(box(sub, u"x"), box(body, u"x") + box(body, u"width"));
    // The width is the farther script's right edge plus the space after scripts.
    EXPECT_EQ(box(atom, u"width"),
              std::max(box(sup, u"x") + box(sup, u"width"), box(sub, u"x") + box(sub, u"width")) +
                  px(HB_OT_MATH_CONSTANT_SPACE_AFTER_SCRIPT));
    // Height and depth grow only where a script reaches past the base.
    EXPECT_EQ(box(atom, u"height"), std::max(box(body, u"height"), shiftUp + box(sup, u"height")));
    EXPECT_EQ(box(atom, u"depth"), std::max(box(body, u"depth"), shiftDown + box(sub, u"depth")));

    // --size reaches the layout.
    EXPECT_GT(box(QJsonDocument::fromJson(layout("40").toUtf8()).object(), u"width"),
              box(atom, u"width") * 3 / 2);
}

TEST(EqAtomsTool, RefusesBadArgumentsAndUnreadableFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Writes a file into the temporary folder and returns its path; a failed write only fails this
    // check.
    auto write = [&](const char* AName, const QByteArray& ABytes) {
        QFile file(folder.filePath(QLatin1String(AName)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size());
        return file.fileName();
    };
    const QString absent = write("absent.bin", QByteArray(1, '\x08'));
    // A record that stops before its data ends.
    const QString truncated = write("truncated.bin", QByteArray::fromHex("0906036C73740001"));
    const struct
    {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"--demo", "base", "--out", "pdf"}, 2},
        {{"--demo", "nothing", "--out", "store"}, 2},
        {{"--atoms", absent}, 2},
        {{"--atoms", folder.filePath(QStringLiteral("missing.bin")), "--out", "text"}, 1},
        // A record whose presence flag is false holds no atom.
        {{"--atoms", absent, "--out", "text"}, 1},
        // Ends before its data does: the stream reader's own error.
        {{"--atoms", truncated, "--out", "text"}, 1},
    };
    // Bad arguments must exit with 2 and unreadable or empty records with 1, with no output in
    // either case.
    for (const auto& c : cases) {
        const EqToolRun run = RunEqToolProcess(c.arguments);
        EXPECT_EQ(run.ExitCode, c.exitCode) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(run.Out, QString()) << qPrintable(c.arguments.join(u' '));
    }
}

} // namespace
