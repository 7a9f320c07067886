/*
 * Reads help windows from project XML and compares what the writer produces. The tests cover
 * default values, deduplication of names that differ only in case, and where captions end up at
 * each nesting level. They also check that a reread replaces the window list only when the user
 * left it untouched, and that Assign copies a window together with its CHM options and user
 * buttons.
 */
#include "tests/support/ProjectText.h"

#include "project/model/QZHelpWindows.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"

#include <gtest/gtest.h>

TEST(QZHelpWindows, WindowsReadFromTheFileAreWrittenInTheWritersForm)
{
    // Each case has a label, the helpwindows fragment that is read, and the exact element expected
    // back, with its indentation and CRLF line ends.
    const struct
    {
        const char* name;
        const char* read;
        QString written;
    } cases[] = {
        {"missing numbers are -1 and options without attributes take their defaults",
         R"(<helpwindows><helpwindow name="Main" top="1" width="2" height="3">)"
         R"(<caption translate="false">Main window</caption><window-options-chm/></helpwindow></helpwindows>)",
         CrLfLines({R"(    <helpwindows>)",
                    R"(      <helpwindow name="Main" left="-1" top="1" width="2" height="3">)",
                    R"(        <caption translate="false">Main window</caption>)",
                    R"(        <window-options-chm navigation="true" navigationwidth="200" index="true" )"
                    R"(search="true" favorite="true" saveregistry="true" buttons="0"/>)",
                    R"(      </helpwindow>)", R"(    </helpwindows>)"})},
        {"a button without caption is captioned with its name, one with an empty caption is written without; "
         "the options' caption is not written",
         R"(<helpwindows><helpwindow name="w" left="0" top="0" width="9" height="9">)"
         R"(<window-options-chm navigation="false" navigationwidth="150" GlobalWindowName="g" buttons="5">)"
         R"(<caption translate="true">not kept</caption><user-button name="Home" href="a.htm"/>)"
         R"(<user-button name="Jump1" href="b.htm"><caption translate="true">Go</caption></user-button>)"
         R"(<user-button name="Jump2" href="c.htm"><caption translate="true"></caption></user-button>)"
         R"(</window-options-chm></helpwindow></helpwindows>)",
         CrLfLines({R"(    <helpwindows>)",
                    R"(      <helpwindow name="w" left="0" top="0" width="9" height="9">)",
                    R"(        <window-options-chm navigation="false" navigationwidth="150" index="true" )"
                    R"(search="true" favorite="true" saveregistry="true" GlobalWindowName="g" buttons="5">)",
                    R"(          <user-button name="Home" href="a.htm">)",
                    R"(            <caption translate="true">Home</caption>)", R"(          </user-button>)",
                    R"(          <user-button name="Jump1" href="b.htm">)",
                    R"(            <caption translate="true">Go</caption>)", R"(          </user-button>)",
                    R"(          <user-button name="Jump2" href="c.htm"/>)",
                    R"(        </window-options-chm>)", R"(      </helpwindow>)", R"(    </helpwindows>)"})},
        {"two windows of one name in any case give one, the later attributes winning; an empty one counts",
         R"(<helpwindows><helpwindow name="a" left="1" top="1" width="1" height="1"></helpwindow>)"
         R"(<helpwindow name="A" left="2" top="2" width="2" height="2"/></helpwindows>)",
         CrLfLines({R"(    <helpwindows>)",
                    R"(      <helpwindow name="A" left="2" top="2" width="2" height="2">)",
                    R"(        <window-options-chm navigation="true" navigationwidth="200" index="true" )"
                    R"(search="true" favorite="true" saveregistry="true" buttons="0"/>)",
                    R"(      </helpwindow>)", R"(    </helpwindows>)"})},
        {"no windows", "", QStringLiteral("    <helpwindows/>")},
    };
    // Each case builds a new project, so windows read in one case can't show up in the next.
    for (const auto& c : cases) {
        TQZProjectDescriptor project;
        // The fragment goes through ProjectWithConfig before reading. Only the written helpwindows
        // element is compared, so the empty fragment must come back as a self-closed element.
        ReadProjectText(project, ProjectWithConfig(QString::fromUtf8(c.read)));
        EXPECT_EQ(WrittenElement(project, QStringLiteral("helpwindows")).toStdString(),
                  c.written.toStdString())
            << c.name;
    }
}

// Captions sit at three levels here. The user-button caption stays on its button, the caption
// after the options belongs to the window, and the options keep none. A caption in the map belongs
// to its topic, not to a window.
TEST(QZHelpWindows, CaptionsGoToTheInnermostElementThatHasOne)
{
    TQZProjectDescriptor project;
    ReadProjectText(
        project,
        ProjectWithConfig(R"(<helpwindows><helpwindow name="w" left="0" top="0" width="0" height="0">)"
                          R"(<window-options-chm><user-button name="b" href="x">)"
                          R"(<caption translate="false">Button</caption></user-button>)"
                          R"(<user-button name="Home" href="home.htm"/></window-options-chm>)"
                          R"(<caption translate="true">Window</caption></helpwindow></helpwindows>)") +
            QStringLiteral(R"(<map><topicref href="t"><caption>Node</caption></topicref></map>)"));

    // The window is stored as "w" and looked up as "W", so FindItem ignores case.
    const TQZHelpWindowItem* window = project.HelpWindows().FindItem(QStringLiteral("W"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption().Value(), QStringLiteral("Window"));
    const TQZHelpwindowOptionsCHM& options = window->HelpwindowOptionsCHM();
    EXPECT_EQ(options.Caption().Value(), QString());
    EXPECT_EQ(options.UserButtons().FindItem(QStringLiteral("b"))->Caption().Value(),
              QStringLiteral("Button"));
    EXPECT_FALSE(options.UserButtons().FindItem(QStringLiteral("b"))->Caption().Translate());
    // The Home button shows up as HomeLink and HomeCaption, and its caption falls back to the
    // button's name because it has none. No Jump1 button was given, so Jump1Link is empty.
    EXPECT_EQ(options.HomeLink(), QStringLiteral("home.htm"));
    EXPECT_EQ(options.HomeCaption(), QStringLiteral("Home"));
    EXPECT_EQ(options.Jump1Link(), QString());
    EXPECT_EQ(project.TableOfContents()->GetItem(0)->Caption().Value(), QStringLiteral("Node"));
}

// A reread with a different window list replaces the list only if nothing changed it since the
// flags were cleared. A single SetWidth is enough to keep "old".
TEST(QZHelpWindows, ARereadReplacesTheWindowsUnlessTheUserChangedThem)
{
    const QString before =
        ProjectWithConfig(R"(<helpwindows><helpwindow name="old" left="0" top="0" width="0" height="0"/>)"
                          R"(</helpwindows>)");
    const QString after =
        ProjectWithConfig(R"(<helpwindows><helpwindow name="new" left="0" top="0" width="0" height="0"/>)"
                          R"(</helpwindows>)");
    for (const bool userChanged : {false, true}) {
        TQZProjectDescriptor project;
        ReadProjectText(project, before);
        // Clearing the flags after the first read makes the later SetWidth the only recorded
        // change.
        project.ClearChangedFlags();
        if (userChanged)
            project.HelpWindows().FindItem(QStringLiteral("old"))->SetWidth(640);

        TQZXmlProjectReader reader;
        reader.SetProjectDescriptor(&project);
        reader.SetXMLSource(project.MainXMLSource());
        // In reread mode the reader parses into the same project and source, so it must choose
        // between the file's list and the edited one.
        reader.SetLoadMode(qzlmReread);
        reader.ParseString(after);

        ASSERT_EQ(project.HelpWindows().Count(), 1);
        EXPECT_EQ(project.HelpWindows().GetItem(0)->Name(), userChanged ? "old" : "new") << userChanged;
    }
}

// Builds a window with non-default values at each level, then checks that Assign carries all of
// them into an empty item.
TEST(QZHelpWindows, AssigningAWindowCopiesEverythingItHolds)
{
    TQZHelpWindowCollection windows;
    TQZHelpWindowItem* source = windows.Add(QStringLiteral("main"));
    source->SetLeft(10);
    source->Caption().SetValue(QStringLiteral("Main"));
    source->Caption().SetTranslate(false);
    TQZHelpwindowOptionsCHM& options = source->HelpwindowOptionsCHM();
    options.SetSearch(false);
    options.SetGlobalWindowName(QStringLiteral("global"));
    options.UserButtons().Add(QStringLiteral("Jump2"))->SetHRef(QStringLiteral("j.htm"));

    // The new empty item goes in at index 0, ahead of the source.
    TQZHelpWindowItem* copy = windows.Insert(0);
    copy->Assign(*source);

    EXPECT_EQ(copy->Name(), QStringLiteral("main"));
    EXPECT_EQ(copy->Left(), 10);
    EXPECT_EQ(copy->Caption().Value(), QStringLiteral("Main"));
    EXPECT_FALSE(copy->Caption().Translate());
    EXPECT_FALSE(copy->HelpwindowOptionsCHM().Search());
    EXPECT_EQ(copy->HelpwindowOptionsCHM().GlobalWindowName(), QStringLiteral("global"));
    // A Jump2 user button shows up through Jump2Link and Jump2Caption, and the caption comes from
    // the button's name because none was set.
    EXPECT_EQ(copy->HelpwindowOptionsCHM().Jump2Link(), QStringLiteral("j.htm"));
    EXPECT_EQ(copy->HelpwindowOptionsCHM().Jump2Caption(), QStringLiteral("Jump2"));
    // Both items are now named main. The case-insensitive lookup returns the first, which is the
    // copy at index 0.
    EXPECT_EQ(windows.FindItemIndex(QStringLiteral("MAIN")), 0);
}
