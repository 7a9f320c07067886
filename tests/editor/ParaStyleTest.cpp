/*
 * Drives the paragraph style dialog TFrmParaStyle through its widgets and handlers without showing
 * it. Each test loads an rv::TParaInfo with LoadStyle and reads the result back with EditedStyle.
 * Message boxes and input questions go through QZShowMessageHook and QZInputQueryHook, which the
 * fixture installs so tests can collect messages and answer prompts. Lengths are stored at 1440
 * per inch, so 1440 shows as 1.00 inch, 72 points, 96 pixels or 2.54 cm depending on the unit box.
 */
#include "editor/topic/uParaStyle.h"

#include "controls/TBRKSpinEdit.h"
#include "core/QZHooks.h"
#include "shell/QZInputQuery.h"
#include "shell/QZUserRegSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class ParaStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, so TearDown must clear the hook before the fixture
        // dies; otherwise a later message would write into a destroyed Messages list.
        QZShowMessageHook = [this](void*, int, const QString& AText) {
            Messages << AText;
        };
    }
    void TearDown() override
    {
        QZShowMessageHook = nullptr;
        QZInputQueryHook = nullptr;
    }

    // Adds a tab stop as if the user typed APosition into the question.
    void AddTab(const QString& APosition)
    {
        // Besides answering with APosition and confirming, the hook checks that the dialog asks
        // with this caption and prompt and offers 0.0 as the default.
        QZInputQueryHook = [APosition](const QString& ACaption, const QString& APrompt, QString& AValue) {
            EXPECT_EQ(ACaption, QStringLiteral("Insert Tab"));
            EXPECT_EQ(APrompt, QStringLiteral("New tab position:"));
            EXPECT_EQ(AValue, QStringLiteral("0.0"));
            AValue = APosition;
            return true;
        };
        Dialog.BtnAddClick();
    }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int row = 0; row < Dialog.LbTabs->count(); ++row)
            texts << Dialog.LbTabs->item(row)->text();
        return texts;
    }

    TFrmParaStyle Dialog;
    rv::TParaInfo Para;
    QStringList Messages;
};

TEST_F(ParaStyleTest, AHangingIndentLoadsAsWhereTheFirstLineStartsAndSavesUnchanged)
{
    // 2160 + (-720) = 1440 is where the first line starts, shown as 1.00 inch. The hang of 720
    // shows as 0.50 with rbHanging set, and 288 / 1440 gives 0.20.
    Para.LeftIndent = 2160;
    Para.FirstIndent = -720;
    Para.RightIndent = 288;
    Dialog.LoadStyle(Para);
    EXPECT_EQ(Dialog.CbUnits->currentText(), QStringLiteral("Inches"));
    EXPECT_EQ(Dialog.EdLeftIndent->text(), QStringLiteral("1.00"));
    EXPECT_EQ(Dialog.EdFirstIndent->text(), QStringLiteral("0.50"));
    EXPECT_EQ(Dialog.EdRightIndent->text(), QStringLiteral("0.20"));
    EXPECT_TRUE(Dialog.rbHanging->isChecked());
    EXPECT_FALSE(Dialog.rbIndented->isChecked());
    Dialog.UpdatePreview();
    // Saving undoes the split: 1.00 + 0.50 inches gives 2160 again, and the hang turns back into
    // -720.
    EXPECT_EQ(Dialog.EditedStyle().LeftIndent, 2160);
    EXPECT_EQ(Dialog.EditedStyle().FirstIndent, -720);
    EXPECT_EQ(Dialog.EditedStyle().RightIndent, 288);
}

TEST_F(ParaStyleTest, LengthsFollowTheUnitWholeInPointsAndPixels)
{
    Para.LeftIndent = 1440;
    Dialog.LoadStyle(Para);
    // Index 3 is points (1440 / 20 = 72), 2 pixels (96), 1 centimetres (2.54) and 0 inches. Points
    // and pixels show without decimals, and the tab unit box must follow every change.
    const std::pair<int, const char*> steps[] = {{3, "72"}, {2, "96"}, {1, "2.54"}, {0, "1.00"}};
    for (const auto& [unit, shown] : steps) {
        Dialog.CbUnits->setCurrentIndex(unit);
        EXPECT_EQ(Dialog.EdLeftIndent->text(), QString::fromLatin1(shown)) << unit;
        EXPECT_EQ(Dialog.CbTabUnits->currentIndex(), unit);
    }
    Dialog.UpdatePreview();
    // After four unit switches the stored value is still 1440, so converting for display must not
    // round the stored length.
    EXPECT_EQ(Dialog.EditedStyle().LeftIndent, 1440);
}

TEST_F(ParaStyleTest, TheRulerSettingChoosesTheUnit)
{
    TQZUserRegSettings settings;
    settings.EditorRulerUnits = 5;
    // UserSettings points at a local, so it is cleared right after LoadStyle; the checks
    // afterwards show that the unit chosen at load stays.
    UserSettings = &settings;
    Para.SpaceBefore = 240;
    Dialog.LoadStyle(Para);
    UserSettings = nullptr;
    EXPECT_EQ(Dialog.Units(), ruPoints);
    EXPECT_EQ(Dialog.CbTabUnits->currentText(), QStringLiteral("Points"));
    // 240 / 20 = 12 points.
    EXPECT_EQ(Dialog.EdSpaceBefore->text(), QStringLiteral("12"));
}

TEST_F(ParaStyleTest, LineSpacingSelectsItsEntry)
{
    Para.LineSpacing = 115;
    Dialog.LoadStyle(Para);
    // 115 matches no fixed entry, so Other is selected and the percentage shows as 115 / 100 =
    // 1.15.
    EXPECT_EQ(Dialog.CbLineSpacing->currentText(), QStringLiteral("Other"));
    EXPECT_EQ(Dialog.EdLineSpacing->text(), QStringLiteral("1.15"));
    Dialog.CbLineSpacing->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, the signal the dialog reacts to, so the test emits
    // it; entry 2 stands for 200 percent.
    Q_EMIT Dialog.CbLineSpacing->activated(2);
    EXPECT_EQ(Dialog.EditedStyle().LineSpacing, 200);
}

TEST_F(ParaStyleTest, ALineSpacingThatIsNoPercentageIsKeptUnlessChanged)
{
    Para.LineSpacingType = rv::rvlsSpaceBetween;
    Para.LineSpacing = 60;
    Dialog.LoadStyle(Para);
    Dialog.UpdatePreview();
    // A spacing type other than percent has no entry to show, so saving without touching the box
    // keeps rvlsSpaceBetween and 60.
    EXPECT_FALSE(Dialog.LineSpacingChanged());
    EXPECT_EQ(Dialog.EditedStyle().LineSpacingType, rv::rvlsSpaceBetween);
    EXPECT_EQ(Dialog.EditedStyle().LineSpacing, 60);

    Dialog.CbLineSpacing->setCurrentIndex(1);
    Q_EMIT Dialog.CbLineSpacing->activated(1);
    EXPECT_TRUE(Dialog.LineSpacingChanged());
    EXPECT_EQ(Dialog.EditedStyle().LineSpacingType, rv::rvlsPercent);
    // Choosing entry 1 switches the type to percent at 150.
    EXPECT_EQ(Dialog.EditedStyle().LineSpacing, 150);

    // Typed and confirmed with Enter, before the field reports the change.
    Dialog.LoadStyle(Para);
    // Reloading resets the change state; the text is then set directly, and UpdatePreview must
    // still read 2.50 as 250 percent and switch the type away from rvlsSpaceBetween.
    Dialog.EdLineSpacing->setText(QStringLiteral("2.50"));
    Dialog.UpdatePreview();
    EXPECT_EQ(Dialog.EditedStyle().LineSpacingType, rv::rvlsPercent);
    EXPECT_EQ(Dialog.EditedStyle().LineSpacing, 250);
}

TEST_F(ParaStyleTest, TabStopsAreAddedInOrderAndBadPositionsRefused)
{
    Dialog.LoadStyle(Para);
    EXPECT_FALSE(Dialog.BtnDelete->isEnabled());
    AddTab(QStringLiteral("x"));
    AddTab(QStringLiteral("0"));
    // x fails to parse, and 0 parses but is refused as a position, so neither is added.
    EXPECT_EQ(Messages, QStringList({"x is not a valid numeric value", "Please enter a valid tab value"}));
    EXPECT_EQ(Dialog.LbTabs->count(), 0);

    AddTab(QStringLiteral("2.0"));
    AddTab(QStringLiteral("1.0"));
    // Added as 2.0 then 1.0, the list keeps them sorted, and row 0 holds the 1.0 tab added last.
    EXPECT_EQ(TabTexts(), QStringList({"1.0", "2.0"}));
    EXPECT_EQ(Dialog.LbTabs->currentRow(), 0);
    EXPECT_TRUE(Dialog.BtnDelete->isEnabled());
    // The alignment radio applies to the selected 1.0 tab. The saved positions are 1.0 and 2.0
    // inches at 1440 per inch.
    Dialog.rbTabRight->click();
    rv::TParaInfo saved;
    Dialog.CopyTabsToParastyles(saved);
    ASSERT_EQ(saved.Tabs.Count(), 2);
    EXPECT_EQ(saved.Tabs[0].Position, 1440);
    EXPECT_EQ(saved.Tabs[0].Align, rv::rvtaRight);
    EXPECT_EQ(saved.Tabs[1].Position, 2880);

    // Deleting removes the selected 1.0 tab.
    Dialog.BtnDeleteClick();
    EXPECT_EQ(TabTexts(), QStringList({"2.0"}));
    Dialog.BtnDeleteAllClick();
    EXPECT_FALSE(Dialog.BtnDeleteAll->isEnabled());
}

TEST_F(ParaStyleTest, OptionsAreRebuiltFromTheThreeBoxes)
{
    Para.Options = {rv::rvpaoNoWrap, rv::rvpaoReadOnly};
    Para.Tabs.Add(720, rv::rvtaCenter, QStringLiteral("."));
    Dialog.LoadStyle(Para);
    EXPECT_FALSE(Dialog.cbWordWrap->isChecked());
    Dialog.cbKeepWithNext->setChecked(true);
    // The options are rebuilt from the boxes: rvpaoReadOnly does not survive, NoWrap follows the
    // unchecked word wrap box and KeepWithNext follows the new check.
    EXPECT_EQ(Dialog.EditedStyle().Options, rv::TRVParaOptions({rv::rvpaoNoWrap, rv::rvpaoKeepWithNext}));
    // Tabs the test never touched come back equal, including their third value.
    EXPECT_EQ(Dialog.EditedStyle().Tabs, Para.Tabs);
}

} // namespace
