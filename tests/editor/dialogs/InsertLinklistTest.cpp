/*
 * Tests for the linklist insert dialog. Each test loads a placeholder link's DATA, calls Init and
 * shows the dialog, then clicks buttons by their captions. It then calls ApplyToLink on a fresh
 * link and checks the DATA it wrote, its FlexWidth and the bullet flag. Init must come before any
 * clicks, and ApplyToLink reads whatever the controls hold at that moment.
 */
#include "editor/dialogs/UInsertLinklist.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QDateEdit>
#include <QSpinBox>

namespace {

// One row of the table-driven test: the starting DATA, the bullet flag given to Init, the clicks,
// and what ApplyToLink must produce.
struct TLinklistCase
{
    const char* Name;
    // The DATA of the placeholder the dialog opens with; null for a new one.
    const char* Loaded;
    bool ParaBullets;
    // Buttons clicked in turn.
    QStringList Clicks;
    // Expected DATA in pipe form, with keys in the exact order ApplyToLink writes them, since the
    // whole string is compared.
    const char* Written;
    // Expected FlexWidth: 100 for every block list in the table and 0 only for the inline row.
    double Flex;
};

// Turns the pipe shorthand into the CRLF-separated form DataString returns, so
// "TYPE=0|EXCLUDESELF=1|" becomes "TYPE=0\r\nEXCLUDESELF=1\r\n", trailing separator included.
QString LinklistData(const char* AText)
{
    return QString::fromUtf8(AText).replace(QStringLiteral("|"), QStringLiteral("\r\n"));
}

} // namespace

// Starts inline with siblings and switches to block and to recent topics, so INLINE must vanish,
// TYPE becomes 3 and the typed 30 days becomes VALUE.
TEST(InsertLinklist, RecentTopicsWithThirtyDaysGiveTheirDataAndFullWidth)
{
    TQZTopicDocument document;
    TQZLink old(&document.RVData());
    old.SetDataValue(QString(), LinklistData("TYPE=0|EXCLUDESELF=1|INLINE=1|"));
    TFrmInsertLinklist dialog;
    dialog.Init(&old, false, false);
    ShowForTest(dialog);
    ClickButton(dialog, QStringLiteral("Display Inline (comma separated floating text)"));
    ClickButton(dialog, QStringLiteral("Topics modified within last"));
    auto* days = ControlNamed<QSpinBox>(dialog, QStringLiteral("edValue"));
    ASSERT_TRUE(days->isEnabled());
    days->setFocus();
    // Selecting everything first makes the typed digits replace the spin box's value instead of
    // adding to it.
    days->selectAll();
    QTest::keyClicks(days, QStringLiteral("30"));
    QTest::keyClick(days, Qt::Key_Tab);

    // The "stale" text shows that ApplyToLink overwrites Text with the loaded placeholder's text,
    // which is empty here.
    TQZLink link(&document.RVData());
    link.Text = QStringLiteral("stale");
    dialog.ApplyToLink(link);
    EXPECT_EQ(link.DataString(), LinklistData("TYPE=3|VALUE=30|EXCLUDESELF=1|DATEFORMAT=1|"));
    EXPECT_EQ(link.FlexWidth, 100);
    EXPECT_EQ(link.ObjectType(), otLinklist);
    EXPECT_EQ(link.ObjectDisplay(), odCustomDraw);
    EXPECT_EQ(link.VAlign, rv::rvvaAbsTop);
    EXPECT_EQ(link.Text, QString());
}

TEST(InsertLinklist, TheListKindDecidesTheBoxesItWrites)
{
    const TLinklistCase cases[] = {
        {"new placeholder", nullptr, false, {}, "TYPE=0|EXCLUDESELF=1|", 100},
        {"recent keeps a date",
         "TYPE=3|VALUE=7|EXCLUDESELF=0|",
         false,
         {QStringLiteral("Add Changed Date")},
         "TYPE=3|VALUE=7|EXCLUDESELF=1|DATEFORMAT=1|",
         100},
        {"recent in long date",
         "TYPE=3|DATEFORMAT=2|",
         false,
         {},
         "TYPE=3|VALUE=14|EXCLUDESELF=1|DATEFORMAT=2|",
         100},
        {"anchors drop exclusion, date and description",
         "TYPE=2|EXCLUDESELF=1|DATEFORMAT=1|ADDINFO=description|",
         true,
         {QStringLiteral("Exclude this topic from list")},
         "TYPE=2|EXCLUDESELF=0|",
         100},
        {"children without bullets",
         "TYPE=1|VALUE=3|ADDINFO=Description|",
         false,
         {},
         "TYPE=1|VALUE=3|EXCLUDESELF=1|",
         100},
        {"children with bullets",
         "TYPE=1|VALUE=3|ADDINFO=Description|",
         true,
         {},
         "TYPE=1|VALUE=3|EXCLUDESELF=1|ADDINFO=description|",
         100},
        {"siblings refuse a date",
         "TYPE=0|DATEFORMAT=1|",
         false,
         {QStringLiteral("Add Changed Date")},
         "TYPE=0|EXCLUDESELF=1|",
         100},
        {"inline has no description",
         "TYPE=0|INLINE=1|ADDINFO=description|",
         true,
         {},
         "INLINE=1|TYPE=0|EXCLUDESELF=1|",
         0},
        {"between keeps its days",
         "TYPE=4|VALUE_FROM=46000|VALUE_TO=46010|",
         false,
         {},
         "TYPE=4|VALUE_FROM=46000|VALUE_TO=46010|EXCLUDESELF=1|DATEFORMAT=1|",
         100},
        {"unknown kind becomes siblings", "TYPE=9|", false, {}, "TYPE=0|EXCLUDESELF=1|", 100},
        {"children from a click",
         "TYPE=0|",
         false,
         {QStringLiteral("Child topics of this chapter")},
         "TYPE=1|VALUE=1|EXCLUDESELF=1|",
         100},
    };
    // Each row gets its own document, link and dialog so no state carries over, and SCOPED_TRACE
    // names the row that failed.
    for (const TLinklistCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TQZTopicDocument document;
        TQZLink old(&document.RVData());
        if (test.Loaded)
            old.SetDataValue(QString(), LinklistData(test.Loaded));
        TFrmInsertLinklist dialog;
        // Passing null makes the dialog start a new placeholder, which writes siblings with
        // exclusion on.
        dialog.Init(test.Loaded ? &old : nullptr, test.ParaBullets, false);
        ShowForTest(dialog);
        for (const QString& click : test.Clicks)
            ClickButton(dialog, click);
        TQZLink link(&document.RVData());
        dialog.ApplyToLink(link);
        EXPECT_EQ(link.DataString(), LinklistData(test.Written));
        EXPECT_EQ(link.FlexWidth, test.Flex);
        // In every row the bullet flag comes back as it was given to Init, whatever was clicked.
        EXPECT_EQ(dialog.GetApplyBullets(), test.ParaBullets);
    }
}

// Init alone, without showing, already sets which boxes are enabled for the loaded kind; the
// children kind enables only the level box.
TEST(InsertLinklist, TheFallbackTextAndLevelsComeBackAsLoadedAndASetKindUpdates)
{
    TQZTopicDocument document;
    TQZLink old(&document.RVData());
    old.SetDataValue(QString(), LinklistData("TYPE=1|VALUE=4|"));
    old.Text = QStringLiteral("No topics yet");
    TFrmInsertLinklist dialog;
    dialog.Init(&old, true, false);
    EXPECT_TRUE(dialog.edLevel->isEnabled());
    EXPECT_FALSE(dialog.edValue->isEnabled());
    EXPECT_FALSE(dialog.edValue1->isEnabled());
    TQZLink link(&document.RVData());
    dialog.ApplyToLink(link);
    EXPECT_EQ(link.Text, QStringLiteral("No topics yet"));
    EXPECT_EQ(link.DataValue(QStringLiteral("VALUE")), QStringLiteral("4"));

    // A kind set without a click brings its boxes along too.
    dialog.rbRecent->setChecked(true);
    // The kind was changed with setChecked and not a click, yet the recent kind's date format is
    // still written.
    dialog.ApplyToLink(link);
    EXPECT_EQ(link.DataValue(QStringLiteral("DATEFORMAT")), QStringLiteral("1"));
}

TEST(InsertLinklist, FromTheEditCommandTheBulletBoxOnlyShowsTheParagraphsBullets)
{
    TQZTopicDocument document;
    TQZLink old(&document.RVData());
    old.SetDataValue(QString(), LinklistData("TYPE=0|"));
    TFrmInsertLinklist dialog;
    // Calls go through the command interface, whose Init takes the link by reference plus a
    // string, with the bullets set beforehand.
    IQZInsertLinklistDialog& command = dialog;
    command.SetParaBullets(true);
    command.Init(old, QString(), false);
    auto* bullets = ControlNamed<QCheckBox>(dialog, QStringLiteral("Display as Bullet List"));
    EXPECT_TRUE(bullets->isChecked());
    EXPECT_FALSE(bullets->isEnabled());
}
