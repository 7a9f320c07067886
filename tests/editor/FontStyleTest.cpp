/*
 * Exercises the font style dialog. Each test loads a rv::TFontInfo with LoadStyle and then checks
 * the controls and the preview style. Edited() returns the preview's first text style, which holds
 * what the dialog would write back. SetUp gives the dialog two installed faces and a 12-point
 * DejaVu Sans style. TearDown clears the question hook that the test for an uninstalled face sets.
 */
#include "editor/topic/uFontStyle.h"

#include "controls/TBRKSpinEdit.h"
#include "controls/TQZFontSizeComboBox.h"
#include "core/QZHooks.h"
#include "core/delphi/StringList.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class FontStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        delphi::TStringList fonts;
        fonts.Add(QStringLiteral("DejaVu Sans"));
        fonts.Add(QStringLiteral("DejaVu Serif"));
        Dialog.SetFontList(fonts);
        Style.FontName = QStringLiteral("DejaVu Sans");
        Style.Size = 12;
    }
    void TearDown() override { QZAskQuestionHook = nullptr; }

    // The preview style's first text style mirrors the dialog's controls after each load or
    // update.
    const rv::TFontInfo& Edited() { return Dialog.PreviewStyle().TextStyles()[0]; }

    TFrmFontStyle Dialog;
    rv::TFontInfo Style;
};

TEST_F(FontStyleTest, CharacterSpacingLoadsInTheDialogsUnitsAndWritesBack)
{
    const struct
    {
        int Spacing;
        // A member pointer, so each case names the radio button it expects to be checked.
        QRadioButton* TFrmFontStyle::*Mode;
        int Shown;
    } cases[] = {{-3, &TFrmFontStyle::rbSpacingCondensed, 3},
                 {30, &TFrmFontStyle::rbSpacingExpanded, 2},
                 {0, &TFrmFontStyle::rbSpacingNormal, 0}};
    // The box shows spacing without a sign, and the radio button carries the sign. -3 shows 3
    // under Condensed, 30 shows 2 under Expanded, and 0 checks Normal with the box disabled. The
    // preview keeps the raw value every time.
    for (const auto& spacing : cases) {
        Style.CharSpacing = spacing.Spacing;
        Dialog.LoadStyle(Style, nullptr);
        EXPECT_TRUE((Dialog.*spacing.Mode)->isChecked()) << spacing.Spacing;
        EXPECT_EQ(Dialog.EdCharSpacing->Value(), spacing.Shown);
        EXPECT_EQ(Dialog.EdCharSpacing->isEnabled(), spacing.Spacing != 0);
        EXPECT_EQ(Edited().CharSpacing, spacing.Spacing);
    }
}

TEST_F(FontStyleTest, TheStyleLoadsIntoTheControlsAndThePreviewStyle)
{
    Style.Style = {rv::fsBold, rv::fsItalic, rv::fsUnderline};
    Style.VShift = -40;
    // A scale of 0 is shown as 100 in the scaling box.
    Style.CharScale = 0;
    // Charset 161 must select "Greek" in a list whose first entry is the default charset.
    Style.Charset = 161;
    Style.Protection = {rv::rvprModifyProtect};
    Dialog.LoadStyle(Style, nullptr);
    EXPECT_EQ(Dialog.CbStyle->currentText(), QStringLiteral("Bold Italic"));
    EXPECT_EQ(Dialog.CbSize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(Dialog.CbSize->count(), 16);
    EXPECT_EQ(Dialog.CbCharset->currentText(), QStringLiteral("Greek"));
    EXPECT_EQ(Dialog.CbCharset->itemText(0), QStringLiteral("(Default Charset)"));
    // The negative shift of -40 checks Subscript.
    EXPECT_TRUE(Dialog.CbSubscript->isChecked());
    EXPECT_TRUE(Dialog.cbModifyProtect->isChecked());
    EXPECT_EQ(Dialog.EdCharScaling->Value(), 100);
    EXPECT_EQ(Edited().Style, Style.Style);
    EXPECT_EQ(Edited().VShift, -40);
    EXPECT_EQ(Edited().Charset, 161);

    // Checking Superscript unchecks Subscript and flips the preview's shift from -40 to 40.
    Dialog.CbSuperscript->setChecked(true);
    EXPECT_FALSE(Dialog.CbSubscript->isChecked());
    EXPECT_EQ(Edited().VShift, 40);
}

TEST_F(FontStyleTest, SizesOutsideOneToAHundredAreClampedAtTheNextUpdate)
{
    Dialog.LoadStyle(Style, nullptr);
    // Typed sizes are clamped only when UpdatePreview runs. 0 becomes 1 and 250 becomes 100, in
    // the box and in the preview alike.
    for (const auto& [typed, shown] : {std::pair{"0", "1"}, std::pair{"250", "100"}}) {
        Dialog.CbSize->setEditText(QString::fromLatin1(typed));
        Dialog.UpdatePreview();
        EXPECT_EQ(Dialog.CbSize->currentText(), QString::fromLatin1(shown));
        EXPECT_EQ(Edited().Size, QString::fromLatin1(shown).toInt());
    }
}

TEST_F(FontStyleTest, TheVerticalPositionShowsOnlyForObjectsInTheLine)
{
    rv::TRVControlItemInfo object;
    object.VAlign = rv::rvvaAbsMiddle;
    // An object item with rvvaAbsMiddle shows the group set to "Middle". rvvaLeft hides the group,
    // and so does a missing object.
    Dialog.LoadStyle(Style, &object);
    EXPECT_FALSE(Dialog.gbVAlign->isHidden());
    EXPECT_EQ(Dialog.cbVAlign->currentText(), QStringLiteral("Middle"));
    object.VAlign = rv::rvvaLeft;
    Dialog.LoadStyle(Style, &object);
    EXPECT_TRUE(Dialog.gbVAlign->isHidden());
    Dialog.LoadStyle(Style, nullptr);
    EXPECT_TRUE(Dialog.gbVAlign->isHidden());
}

TEST_F(FontStyleTest, AFaceThatIsNotInstalledIsUsedOnlyAfterTheUserAgrees)
{
    Style.FontName = QStringLiteral("Nowhere Grotesk");
    Dialog.LoadStyle(Style, nullptr);
    QStringList asked;
    // The hook returns this value as the pressed button. 2 leaves the dialog unaccepted and 1
    // accepts it with the uninstalled face.
    int answer = 2;
    QZAskQuestionHook = [&](void*, int, const QString&, const QStringList& AButtons, const QString& AText) {
        EXPECT_EQ(AButtons, QStringList({"Yes", "No"}));
        asked << AText;
        return answer;
    };
    Dialog.BtnOKClick();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(),
              QStringLiteral("The selected font name \"Nowhere Grotesk\" is not installed on this "
                             "computer! Do you want to use this font though?"));
    EXPECT_NE(Dialog.result(), QDialog::Accepted);
    answer = 1;
    Dialog.BtnOKClick();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Edited().FontName, QStringLiteral("Nowhere Grotesk"));

    // The result is reset so that the next acceptance is seen afresh.
    Dialog.setResult(QDialog::Rejected);
    Dialog.cbFace->setCurrentIndex(1);
    // The face change handler is called directly after the index change, so the installed face
    // reaches the preview.
    Dialog.CbFaceChange();
    Dialog.BtnOKClick();
    // The installed face is accepted without a question, so the count stays at the 2 asked by the
    // earlier presses.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Edited().FontName, QStringLiteral("DejaVu Serif"));
}

} // namespace
