/*
 * Tests the padding pop-up that edits a margins line edit. It reads the field's text into four
 * spin edits in CSS order (top, right, bottom, left), writes the shortest form back while the user
 * types, and writes again when hidden. It also checks the preview inset and where the pop-up is
 * placed on the screen. PaddingField fills and shows a line edit, then opens the pop-up on it; a
 * QPointer tells the tests when the pop-up has been deleted.
 */
#include "editor/dialogs/uEditPadding.h"

#include "controls/TBRKSpinEdit.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A margins field with the pop-up opened on it.
struct PaddingField
{
    // The text is set before CreateAndShow because the tests expect the spin edits to hold the
    // parsed values as soon as it returns.
    explicit PaddingField(const QString& AText)
    {
        edit.setText(AText);
        edit.show();
        popup = TFrmEditPadding::CreateAndShow(&edit);
    }
    // Declared before edit so the window exists when edit takes it as parent. Members are
    // destroyed in reverse order, so edit leaves the window's children before the window deletes
    // them, and nothing is deleted twice.
    QWidget window;
    QLineEdit edit{&window};
    // Goes null once the pop-up object is deleted, which the Escape test relies on.
    QPointer<TFrmEditPadding> popup;
};

void TypeValue(TBRKSpinEdit* AEdit, int AValue)
{
    // Selecting first makes the typed digits replace the value: with 5 selected, typing 8 gives 8,
    // not 58.
    AEdit->selectAll();
    QTest::keyClicks(AEdit, QString::number(AValue));
}

} // namespace

TEST(EditPadding, ReadsMarginTextInCssOrderAndWritesTheShortestForm)
{
    const struct
    {
        const char* text;
        int top, right, bottom, left;
    } reads[] = {{"5", 5, 5, 5, 5}, {"2 4", 2, 4, 2, 4}, {"1 2 3 4", 1, 2, 3, 4}, {"", 0, 0, 0, 0}};
    // One value sets all four sides, two set top/bottom then right/left, four go in order, and an
    // empty text gives zeros.
    for (const auto& read : reads) {
        PaddingField field(QString::fromLatin1(read.text));
        EXPECT_EQ(field.popup->edTop->Value(), read.top) << read.text;
        EXPECT_EQ(field.popup->edRight->Value(), read.right) << read.text;
        EXPECT_EQ(field.popup->edBottom->Value(), read.bottom) << read.text;
        EXPECT_EQ(field.popup->edLeft->Value(), read.left) << read.text;
        field.popup->close();
    }
    const struct
    {
        int top, right, bottom, left;
        const char* text;
    } writes[] = {{3, 3, 3, 3, "3"}, {2, 4, 2, 4, "2 4"}, {8, 5, 5, 5, "8 5 5 5"}, {2, 4, 2, 5, "2 4 2 5"}};
    // Four equal sides give one number and top==bottom with right==left gives two. {8,5,5,5} has
    // equal right and left but a different bottom, so all four are written.
    for (const auto& write : writes)
        EXPECT_EQ(TFrmEditPadding::PaddingText(write.top, write.right, write.bottom, write.left),
                  QString::fromLatin1(write.text));
}

TEST(EditPadding, WritesTheFieldWhileTypingAndEscapeKeepsTheValues)
{
    PaddingField field(QStringLiteral("5"));
    // Typing 8 over top writes the field at once, with the other sides still 5.
    TypeValue(field.popup->edTop, 8);
    EXPECT_EQ(field.edit.text(), QStringLiteral("8 5 5 5"));

    QTest::keyClick(field.popup->edTop, Qt::Key_Escape);
    // Flushing deferred deletes lets the deleted pop-up null the QPointer. The field keeps the
    // typed value, so Escape does not revert it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(field.popup.isNull());
    EXPECT_EQ(field.edit.text(), QStringLiteral("8 5 5 5"));
}

TEST(EditPadding, ClosingWritesTheTextOnceMore)
{
    PaddingField field(QStringLiteral("2 4"));
    // The field is changed behind the pop-up, and hiding it writes the pop-up's values back,
    // restoring "2 4".
    field.edit.setText(QStringLiteral("changed meanwhile"));
    field.popup->hide();
    EXPECT_EQ(field.edit.text(), QStringLiteral("2 4"));
}

TEST(EditPadding, PreviewShowsAtMostTenPixelsAMargin)
{
    PaddingField field(QStringLiteral("10 40 3 100"));
    // Each side is capped at 10 in the 86×86 preview: top 10, right 40→10, bottom 3, left 100→10.
    // adjusted takes left, top, −right, −bottom.
    EXPECT_EQ(field.popup->shInner->geometry(), QRect(0, 0, 86, 86).adjusted(10, 10, -10, -3));
}

TEST(EditPadding, OpensAboveAFieldNearTheBottomAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize popup(200, 150);
    // The pop-up opens below the field at its left edge: y = 100 + 20 = 120.
    EXPECT_EQ(TFrmEditPadding::PopupPosition(QRect(100, 100, 120, 20), popup, screen), QPoint(100, 120));
    // 720 + 150 > 800 would leave the screen, so it opens above the field: 700 − 150 = 550.
    EXPECT_EQ(TFrmEditPadding::PopupPosition(QRect(100, 700, 120, 20), popup, screen), QPoint(100, 550));
    // 900 + 200 > 1000, so x is moved in to 1000 − 200 = 800.
    EXPECT_EQ(TFrmEditPadding::PopupPosition(QRect(900, 100, 120, 20), popup, screen), QPoint(800, 120));
}
