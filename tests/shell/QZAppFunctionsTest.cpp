/*
 * Tests shell helpers: caption numbering prefixes, schema paths and careful file checks, lookups
 * in a seeded test registry, the search for an external tool, and form helpers for enabling
 * controls, help topics and the default button. Tests that need user settings point the global
 * UserSettings at a local object and reset it to nullptr before any expectation can fail.
 */
#include "shell/QZAppUtils.h"
#include "shell/QZCaptionNumbering.h"
#include "shell/QZExternalTools.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZMainFunctions.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZUserRegSettings.h"
#include "tests/shell/ShellTestRegistry.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::registry::RootKey;

TEST(CaptionNumbering, PrefixesAreAddedAndRemovedByKind)
{
    const QString figure = QStringLiteral("Figure <%QZFIGCOUNTER%>: Sunset");
    // Kind 1 is figure, 2 table and 3 user figure. Leading spaces are trimmed, adding a prefix to
    // an already numbered caption changes nothing, and kind 7 only trims.
    EXPECT_EQ(SetCaptionNumbering(QStringLiteral("  Sunset"), true, 1), figure);
    EXPECT_EQ(SetCaptionNumbering(figure, false, 1), QStringLiteral("Sunset"));
    EXPECT_EQ(SetCaptionNumbering(figure, true, 1), figure);
    EXPECT_EQ(SetCaptionNumbering(QStringLiteral("Sunset"), false, 1), QStringLiteral("Sunset"));
    EXPECT_EQ(SetCaptionNumbering(QStringLiteral("Prices"), true, 2),
              QStringLiteral("Table <%QZTBLCOUNTER%>: Prices"));
    EXPECT_EQ(SetCaptionNumbering(QStringLiteral("Plan"), true, 3),
              QStringLiteral("UserFigure <%QZUSRCOUNTER%>: Plan"));
    EXPECT_EQ(SetCaptionNumbering(QStringLiteral(" Plan"), true, 7), QStringLiteral("Plan"));
    // The prefix runs up to the caption text and includes its separators.
    EXPECT_EQ(GetCaptionNumberPrefix(QStringLiteral("Fig. <%QZFIGCOUNTER%> - . Dawn"), 1),
              QStringLiteral("Fig. <%QZFIGCOUNTER%> - . "));
    EXPECT_TRUE(GetCaptionNumberPrefix(figure, 2).isEmpty());
    EXPECT_FALSE(HasCaptionCounter(figure, 3));

    TQZUserRegSettings settings;
    settings.LastFigureLabel = QStringLiteral("Abb. <%QZFIGCOUNTER%> ");
    // With user settings present, the stored figure label takes the place of the default prefix.
    UserSettings = &settings;
    const QString numbered = SetCaptionNumbering(QStringLiteral("Sunset"), true, 1);
    UserSettings = nullptr;
    EXPECT_EQ(numbered, QStringLiteral("Abb. <%QZFIGCOUNTER%> Sunset"));
}

TEST(AppUtils, SchemaPathAndCarefulFileTests)
{
    // One "../" is added for each folder above the topic: "topics/a/b.xml" has two, giving
    // "../../".
    EXPECT_EQ(SchemaPathForTopic(QStringLiteral("topics/a/b.xml")), QStringLiteral("../../helpproject.xsd"));
    EXPECT_EQ(SchemaPathForTopic(QStringLiteral("b.xml")), QStringLiteral("helpproject.xsd"));

    // Leading spaces are ignored, and a single backslash is not enough for a UNC path.
    EXPECT_TRUE(IsUNCPath(QStringLiteral("  \\\\server\\share")));
    EXPECT_FALSE(IsUNCPath(QStringLiteral("\\server")));
    // For a UNC path the second argument decides the result, whether or not the file is there.
    EXPECT_TRUE(FileExistsSafe(QStringLiteral("\\\\server\\share\\p.qzxp"), true));
    EXPECT_FALSE(FileExistsSafe(QStringLiteral("\\\\server\\share\\p.qzxp"), false));
    // A local folder is neither removable nor remote, so the file itself is looked at.
    QTemporaryDir folder;
    EXPECT_FALSE(IsRemovableOrRemoteDrive(folder.path() + u'/'));
    EXPECT_FALSE(FileExistsSafe(folder.filePath(QStringLiteral("none.qzxp")), true));
    EXPECT_TRUE(
        FileExistsSafe(QStringLiteral(LINGROVE_TEST_DATA "/shell/registry/full/current-user.reg"), true));
}

class RegistryLookups : public ShellTestRegistry
{
};

TEST_F(RegistryLookups, ClassesRootNamesOpenCommandsAndLocalServers)
{
    // The "vistrel" seed registers the extension, the open command and local servers under the
    // test folder.
    useSeed("vistrel");
    // The extension is matched without regard to case, and a file without a registered extension
    // or without any extension gives an empty command.
    EXPECT_EQ(GetShellOpenCommand(QStringLiteral("/x/dummy.VISTREL")),
              u'"' + dirPath() + QStringLiteral("/Vistrel Suite/vistrel.exe\" \"%1\""));
    EXPECT_TRUE(GetShellOpenCommand(QStringLiteral("picture.png")).isEmpty());
    EXPECT_TRUE(GetShellOpenCommand(QStringLiteral("noextension")).isEmpty());
    EXPECT_EQ(GetLocalServerPath(QStringLiteral("{5A3C0B1E-7D2F-4E8A-9C61-0F4B2D8E7A19}")),
              QStringLiteral("/opt/vistrel/server.exe"));
    EXPECT_EQ(GetLocalServerPath(QStringLiteral("{00000000-0000-0000-0000-0000000000AB}")),
              QStringLiteral("/opt/plain/server.exe"));
    EXPECT_TRUE(GetLocalServerPath(QStringLiteral("{missing}")).isEmpty());
    EXPECT_EQ(ReadRegistryValue(RootKey::ClassesRoot, QStringLiteral("\\.vistrel"), QString()),
              QStringLiteral("Vistrel.Graphic"));
    EXPECT_TRUE(ReadRegistryValue(RootKey::ClassesRoot, QStringLiteral("\\.none"), QString()).isEmpty());
}

TEST_F(RegistryLookups, VistrelToolIsFoundBesideTheEditorThenBesideTheRegisteredProgram)
{
    useSeed("vistrel");
    // Nothing is found until the file exists beside the registered program.
    EXPECT_TRUE(FindExternalToolPath(QStringLiteral("vistrelcmd.exe")).isEmpty());
    ASSERT_TRUE(QDir(dirPath()).mkpath(QStringLiteral("Vistrel Suite")));
    ASSERT_TRUE(QDir(dirPath()).mkpath(QStringLiteral("editor")));
    makeFile(QStringLiteral("Vistrel Suite/VistrelCmd.exe"));
    // Letter case of the stored name does not matter.
    EXPECT_EQ(FindExternalToolPath(QStringLiteral("vistrelcmd.exe")),
              path(QStringLiteral("Vistrel Suite/VistrelCmd.exe")));

    // Once a VistrelEditor setting exists, the copy in the editor's folder is preferred over the
    // one beside the registered program, while other tool names are still not found.
    makeFile(QStringLiteral("editor/vistrelcmd.exe"));
    TQZUserRegSettings settings;
    settings.VistrelEditor = path(QStringLiteral("editor/vistrel.exe"));
    UserSettings = &settings;
    const QString found = FindExternalToolPath(QStringLiteral("VISTRELCMD.EXE"));
    const QString other = FindExternalToolPath(QStringLiteral("other.exe"));
    UserSettings = nullptr;
    EXPECT_EQ(found, path(QStringLiteral("editor/vistrelcmd.exe")));
    EXPECT_TRUE(other.isEmpty());
}

TEST(FormHelpers, ControlTreesHelpTopicsAndTheDefaultButton)
{
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit(&form);
    auto* plain = new QPushButton(QStringLiteral("Plain"), &form);
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(plain);
    layout->addWidget(ok);
    form.show();

    // Disabling covers every child control and paints edit fields with the button colour; enabling
    // restores the Base colour.
    EnableControlTree(&form, false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    EnableControlTree(&form, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    QList<QPair<int, int>> commands;
    // The hook records each help command as a pair of command code and data.
    QZHelpCommandHook = [&commands](TQZHelpCommand command, int data) {
        commands.append({int(command), data});
    };
    // Without a help context, command 3 is sent with data 0; after SetFormHelpContext(-420),
    // command 1 is sent with 420, without the sign.
    ShowFormHelpTopic(&form);
    SetFormHelpContext(&form, -420);
    ShowFormHelpTopic(&form);
    QZHelpCommandHook = nullptr;
    EXPECT_EQ(commands, (QList<QPair<int, int>>{{3, 0}, {1, 420}}));

    // The cursor moves to the centre of the default button only while MouseSnapToDefault is set.
    MouseSnapToDefault = true;
    SnapCursorToDefaultButton(&form);
    MouseSnapToDefault = false;
    EXPECT_EQ(QCursor::pos(), ok->mapToGlobal(ok->rect().center()));
}
