/*
 * Drives the Vistrel object dialog through its named controls and checks what it writes to a link.
 * The InsertVistrel fixture resets the remembered settings, opens a shown dialog on a given link
 * and attaches the modal driver to it. Applied() writes the dialog into a fresh link, returns its
 * DATA and keeps its zoom in Result. Tests set fields by name through the driver and compare
 * enabled states, derived values and the written DATA lines.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "editor/dialogs/UInsertVistrel.h"
#include "gfx/TPicture.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const QString kDemo = QStringLiteral(LINGROVE_TEST_DATA "/editor/dialogs/objects/media/demo.vistrel");

// A dialog on an existing Vistrel object (or a new one), shown and driven by its control names.
class InsertVistrel : public ::testing::Test
{
protected:
    // Resets the remembered values before each test, so a zoom stored by one test cannot change
    // another test's starting state.
    void SetUp() override { LastVistrelSettings() = TQZLastVistrelSettings(); }

    // Each call replaces the previous dialog. AToolFound is set before Init because OK for a new
    // graphic depends on it.
    void Open(TQZLink& ALink, bool AToolFound = true)
    {
        Dialog = std::make_unique<TFrmInsertVistrel>(Context);
        Dialog->SetToolFound(AToolFound);
        Dialog->Init(ALink, mfVistrel, false);
        Dialog->show();
        Driver.Attach(Dialog.get());
    }

    // Builds a link without a document that looks like an existing object: video type with the
    // given DATA lines.
    static std::unique_ptr<TQZLink> Existing(const QStringList& AData)
    {
        auto link = std::make_unique<TQZLink>(nullptr);
        link->SetObjectType(otVideo);
        for (const QString& line : AData)
            link->Data.Add(line);
        return link;
    }

    // A new link each time keeps repeated calls from mixing in earlier lines.
    QString Applied()
    {
        TQZLink link(nullptr);
        Dialog->ApplyToLink(link);
        Result = link.PictureZoom;
        return link.DataString();
    }

    TQZObjectDialogContext Context;
    std::unique_ptr<TFrmInsertVistrel> Dialog;
    TModalDialogDriver Driver;
    double Result = 0;
};

} // namespace

// Without the tool, a new graphic cannot be confirmed, but turning the tool on later enables OK at
// once. An existing graphic stays confirmable without the tool until its file field is emptied.
TEST_F(InsertVistrel, OkNeedsTheToolOnlyForANewGraphic)
{
    TQZLink fresh(nullptr);
    Open(fresh, false);
    Driver.Set(QStringLiteral("EdVideo"), kDemo);
    EXPECT_FALSE(Dialog->BtnOK->isEnabled()) << "a new graphic is made by the tool";
    Dialog->SetToolFound(true);
    EXPECT_TRUE(Dialog->BtnOK->isEnabled());

    auto existing = Existing({QStringLiteral("MOVIE=demo.vistrel")});
    Open(*existing, false);
    EXPECT_TRUE(Dialog->BtnOK->isEnabled()) << "an existing graphic stays editable";
    Driver.Set(QStringLiteral("EdVideo"), QString());
    EXPECT_FALSE(Dialog->BtnOK->isEnabled());
}

TEST_F(InsertVistrel, ThePackageGivesPreviewTitlesAddressAndPlayOptions)
{
    auto link = Existing({QStringLiteral("MOVIE=demo.vistrel"), QStringLiteral("LIGHTBOX=1")});
    Open(*link);
    // Leaving the field reads the package, which fills the preview, the titles and the play
    // options.
    Driver.Set(QStringLiteral("EdVideo"), kDemo);
    Driver.Leave(QStringLiteral("EdVideo"));
    EXPECT_EQ(Dialog->PreviewImage().Width(), 1920);
    EXPECT_EQ(Dialog->edTitle->text(), QStringLiteral("Demo"));
    EXPECT_EQ(Dialog->edCaption->text(), QStringLiteral("Demo"));
    // 3.6 seconds round to 4; "YES" is yes in any letter case.
    EXPECT_TRUE(Dialog->cbAutostart->isChecked());
    EXPECT_EQ(Dialog->edAutostart->Value(), 4);
    EXPECT_TRUE(Dialog->cbLoop->isChecked());
    // The original LIGHTBOX=1 is kept, and the print address comes from the package.
    EXPECT_EQ(Applied(),
              QStringLiteral("MOVIE=demo.vistrel\r\nLIGHTBOX=1\r\nAUTOSTART=1\r\nPLAYAFTER=4\r\nLOOP=1\r\n"
                             "PLAYBUTTON=0\r\nPRINTURL=https://example.com/demo\r\n"));
}

// A file that is not a package raises exactly one message and keeps the earlier title and the
// empty preview.
TEST_F(InsertVistrel, AnUnreadablePackageSaysSoAndKeepsTheFields)
{
    auto link = Existing({QStringLiteral("MOVIE=old.vistrel")});
    link->SetTitle(QStringLiteral("Old"));
    Open(*link);
    const QString broken = QStringLiteral(LINGROVE_TEST_DATA "/topic/vistrel/not_a_package.vistrel");
    Driver.Set(QStringLiteral("EdVideo"), broken);
    ASSERT_EQ(Driver.Messages().size(), 1);
    EXPECT_EQ(Driver.Messages()[0].Text, QStringLiteral("Cannot load Vistrel \"%1\"").arg(broken));
    EXPECT_EQ(Dialog->edTitle->text(), QStringLiteral("Old"));
    EXPECT_TRUE(Dialog->PreviewImage().Empty());
}

TEST_F(InsertVistrel, FixedSizeFollowsThePreviewRatioAndGivesTheZoom)
{
    struct TCase
    {
        QString File;
        QString Width;
        int Height;
        double Zoom;
    };
    // Without a preview there is no ratio: the height stays and the zoom is 100.
    const TCase cases[] = {{kDemo, QStringLiteral("960"), 540, 50},
                           {QStringLiteral("/nowhere/missing.vistrel"), QStringLiteral("960"), 1080, 100}};
    // 960 is half of the 1920-wide preview, giving height 540 and zoom 50. With the missing file
    // there is no preview, so only the width changes.
    for (const TCase& test : cases) {
        TQZLink fresh(nullptr);
        Open(fresh);
        Driver.Set(QStringLiteral("EdVideo"), test.File);
        Driver.Set(QStringLiteral("rbFixedSize"), QStringLiteral("1"));
        Driver.Set(QStringLiteral("EdWidth"), test.Width);
        EXPECT_EQ(Dialog->EdHeight->Value(), test.Height) << test.File.toStdString();
        Applied();
        EXPECT_EQ(Result, test.Zoom) << test.File.toStdString();
    }
}

// Turning the lightbox off checks autostart with a 2-second delay and disables the play button,
// which is then written as 0.
TEST_F(InsertVistrel, WithoutLightboxTheGraphicPlaysByItselfAndNeedsNoPlayButton)
{
    TQZLink fresh(nullptr);
    Open(fresh);
    Driver.Set(QStringLiteral("EdVideo"), QStringLiteral("x.vistrel"));
    ASSERT_TRUE(Dialog->cbPlayButton->isChecked());
    Driver.Set(QStringLiteral("cbLightbox"), QStringLiteral("0"));
    EXPECT_TRUE(Dialog->cbAutostart->isChecked());
    EXPECT_EQ(Dialog->edAutostart->Value(), 2);
    EXPECT_FALSE(Dialog->cbPlayButton->isEnabled());
    EXPECT_EQ(Applied(),
              QStringLiteral("MOVIE=x.vistrel\r\nLIGHTBOX=0\r\nAUTOSTART=1\r\nPLAYAFTER=2\r\nLOOP=0\r\n"
                             "PLAYBUTTON=0\r\n"));
}

// Print columns default to 3 and appear in DATA only while all slides are chosen. Choosing the
// link print drops the key.
TEST_F(InsertVistrel, ColumnsAreWrittenOnlyWhileAllSlidesArePrinted)
{
    TQZLink fresh(nullptr);
    Open(fresh);
    Driver.Set(QStringLiteral("EdVideo"), QStringLiteral("x.vistrel"));
    Driver.Click(QStringLiteral("btnPrintOptions"));
    Driver.Set(QStringLiteral("rbPrintAllSlides"), QStringLiteral("1"));
    EXPECT_EQ(Dialog->edPrintColumns->Value(), 3);
    EXPECT_TRUE(Applied().contains(QStringLiteral("PRINTCOLUMNS=3\r\n")));
    Driver.Set(QStringLiteral("rbPrintLink"), QStringLiteral("1"));
    EXPECT_FALSE(Applied().contains(QStringLiteral("PRINTCOLUMNS")));
}

// Applying the first dialog stores zoom 40. The next new dialog starts in flexible size with 40,
// not in the fixed size chosen before.
TEST_F(InsertVistrel, ANewGraphicStartsFromTheLastPercentageOfThePage)
{
    TQZLink first(nullptr);
    Open(first);
    Driver.Set(QStringLiteral("edZoom"), QStringLiteral("40"));
    Driver.Set(QStringLiteral("rbFixedSize"), QStringLiteral("1"));
    Applied();
    TQZLink second(nullptr);
    Open(second);
    EXPECT_TRUE(Dialog->rbFlexSize->isChecked());
    EXPECT_EQ(Dialog->edZoom->ValueExt(), 40);
}
