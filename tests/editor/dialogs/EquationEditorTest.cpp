/*
 * Tests the equation editor dialog and its gallery. The fixture makes a fresh form per test over a
 * rich view whose document can hold equation items built by Equation(). Tests that press buttons
 * show the form without a modal loop and attach TModalDialogDriver, which collects the message
 * boxes for checking. The covered paths are loading an item into the form, writing it back or
 * making a new item, size conversion between points and half points, the check button and its
 * error texts, the preview and colour button, template insertion, and the gallery's template
 * table, cached pictures and lazy building.
 */
#include "controls/TBRKColorButton.h"
#include "editor/dialogs/QZEquationGallery.h"
#include "editor/dialogs/UEquationEditor.h"
#include "equation/foundations/MathErrors.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/view/QZRichView.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

// This replacement error-text hook turns every text into "sentinel", so the tests can see whether
// the form used its own texts and whether it put this hook back.
void SentinelText(TMathErrorId, QString& AText)
{
    AText = QStringLiteral("sentinel");
}

class EquationEditor : public ::testing::Test
{
protected:
    // A new form with an empty context for every test keeps state from leaking between tests.
    void SetUp() override { Form = std::make_unique<TfrmEquationEditor>(TQZObjectDialogContext{}); }

    // An equation of the editor's document, as a topic file gives it.
    TQZLink& Equation(const QStringList& AData, rv::TRVVAlign AVAlign = rv::rvvaBaseline)
    {
        // The item joins its data lines with CRLF, as a topic file stores them, and is
        // custom-drawn as a math object.
        rv::TCustomRVData& data = Editor.Document().RVData();
        auto link = std::make_unique<TQZLink>(&data, 0, QString());
        link->SetObjectType(otMathObject);
        link->SetObjectDisplay(odCustomDraw);
        link->VAlign = AVAlign;
        link->Data.SetText(AData.join(QStringLiteral("\r\n")));
        // The reference is taken before the move, because link no longer holds the item once it
        // has been moved into the document.
        TQZLink& added = *link;
        data.AddItem(std::move(link));
        return added;
    }

    TQZRichView Editor;
    std::unique_ptr<TfrmEquationEditor> Form;
};

TEST_F(EquationEditor, OwnErrorTextsAreTheEnginesEnglishTexts)
{
    // With no hook installed, GetMathErrorText returns the engine's own texts, which the form's
    // texts must match for every code up to meOMMLInvalidRoot.
    ASSERT_EQ(MathErrorTextHook, nullptr);
    for (int code = 0; code <= meOMMLInvalidRoot; ++code) {
        QString engine;
        GetMathErrorText(TMathErrorId(code), engine);
        EXPECT_EQ(TfrmEquationEditor::ErrorText(code), engine) << code;
    }
}

TEST_F(EquationEditor, CheckReportsWithTheFormsTextsAndPutsTheHookBack)
{
    MathErrorTextHook = SentinelText;
    TModalDialogDriver driver;
    ShowForTest(*Form);
    driver.Attach(Form.get());
    // An unclosed brace is a check error with the text "\"}\" expected".
    Form->memExpression->setPlainText(QStringLiteral("{a"));
    driver.Click(QStringLiteral("btnCheck"));
    // The form sets the hook back after checking, so the sentinel is still installed.
    EXPECT_EQ(MathErrorTextHook, &SentinelText);
    Form->memExpression->setPlainText(QStringLiteral("x"));
    driver.Click(QStringLiteral("btnCheck"));
    EXPECT_EQ(MathErrorTextHook, &SentinelText);
    // The hook is cleared before the ASSERT below, which could return early and leave it installed
    // for later tests.
    MathErrorTextHook = nullptr;
    ASSERT_EQ(driver.Messages().size(), 2);
    EXPECT_EQ(driver.Messages()[0].KindName(), QStringLiteral("error"));
    EXPECT_EQ(driver.Messages()[0].Text, QStringLiteral("\"}\" expected"));
    EXPECT_EQ(driver.Messages()[1].KindName(), QStringLiteral("information"));
    EXPECT_EQ(driver.Messages()[1].Text, QStringLiteral("The expression is correct"));
}

TEST_F(EquationEditor, CheckPutsTheCaretAtTheError)
{
    TModalDialogDriver driver;
    ShowForTest(*Form);
    driver.Attach(Form.get());
    Form->memExpression->setPlainText(QStringLiteral("a+\\frac{1}{2"));
    // The caret replaces the selection at the error, somewhere after "a+".
    Form->memExpression->selectAll();
    driver.Click(QStringLiteral("btnCheck"));
    ASSERT_EQ(driver.Messages().size(), 1);
    const QTextCursor cursor = Form->memExpression->textCursor();
    EXPECT_FALSE(cursor.hasSelection());
    EXPECT_GT(cursor.position(), 2);
}

TEST_F(EquationEditor, SizesBetweenTextAndHalfPoints)
{
    // A stored size is in half points and is shown as whole points: 25 and 24 both show 12. Zero,
    // negative, empty and non-numeric sizes show nothing.
    const struct
    {
        const char* Stored;
        const char* Shown;
    } shown[] = {{"25", "12"}, {"24", "12"}, {"0", ""}, {"", ""}, {"big", ""}, {"-4", ""}};
    for (const auto& row : shown)
        EXPECT_EQ(TfrmEquationEditor::HalfPointsToSize(QString::fromLatin1(row.Stored)),
                  QString::fromLatin1(row.Shown))
            << row.Stored;
    const struct
    {
        const char* Shown;
        const char* Stored;
    } stored[] = {{"12", "24"}, {"10.5", "21"}, {"0", ""}, {"", ""}, {"big", ""}};
    for (const auto& row : stored)
        EXPECT_EQ(TfrmEquationEditor::SizeToHalfPoints(QString::fromLatin1(row.Shown)),
                  QString::fromLatin1(row.Stored))
            << row.Shown;
}

TEST_F(EquationEditor, LoadsAnItemAndWritesItBack)
{
    // The blank line after the expression comes from the CRLF inside the first entry plus the
    // joining CRLF. FontSize 25 half points should show as 12, and rvvaRight as alignment entry 5.
    TQZLink& link = Equation({QStringLiteral("Expression=x^2\r\n"), QStringLiteral("FontName=STIX Math"),
                              QStringLiteral("FontSize=25"), QStringLiteral("DisplayInline=1")},
                             rv::rvvaRight);
    link.OuterHSpacing = 150;
    Form->Init(link, Editor);
    EXPECT_EQ(Form->memExpression->toPlainText(), QStringLiteral("x^2"));
    EXPECT_EQ(Form->cmbFontSize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(Form->cmbFont->currentText(), QStringLiteral("STIX Math"));
    EXPECT_EQ(Form->cbAlignment->currentIndex(), 5);

    // Alignment entry 3 writes back as rvvaAbsMiddle.
    Form->cbAlignment->setCurrentIndex(3);
    Form->cmbFont->setCurrentText(QString());
    Form->ApplyToItem(link);
    // The expression is written back with a trailing CRLF, and 12 points become 24 half points.
    EXPECT_EQ(link.mathExpression(), QStringLiteral("x^2\r\n"));
    EXPECT_EQ(link.mathFontSize(), QStringLiteral("24"));
    // An empty font leaves the name unset, an automatic colour writes none.
    EXPECT_FALSE(link.Data.Text().contains(QStringLiteral("FontName")));
    EXPECT_FALSE(link.Data.Text().contains(QStringLiteral("TextColor")));
    EXPECT_EQ(link.mathDisplayInline(), QStringLiteral("1"));
    EXPECT_EQ(link.VAlign, rv::rvvaAbsMiddle);
    // Spacing the form does not edit survives the write-back.
    EXPECT_EQ(link.OuterHSpacing, 150);
}

TEST_F(EquationEditor, PreviewHidesTheEditorsParagraphMarks)
{
    Editor.SetShowSpecialCharacters(true);
    TQZLink& link = Equation({QStringLiteral("Expression=x^2\r\n")});
    Editor.Format();
    // This selects the equation item, which the "current item" load reads from the editor.
    Editor.SetSelectionBounds(0, 0, 0, 1);
    TQZObjectDialogContext context;
    context.Editor = &Editor;
    TfrmEquationEditor form(context);
    // Each way the form can receive an equation is tried: construction alone, new text, an
    // existing item and the editor's current item.
    const std::pair<const char*, std::function<void()>> loads[] = {
        {"create",
         [] {
         }},
        {"new equation",
         [&] {
             form.Init(QStringLiteral("a = x + y"));
         }},
        {"existing equation",
         [&] {
             form.Init(link, Editor);
         }},
        {"current item",
         [&] {
             EXPECT_TRUE(form.SetItem(Editor));
         }},
    };
    for (const auto& [name, load] : loads) {
        load();
        EXPECT_FALSE(form.rvPreview->ShowSpecialCharacters()) << name;
    }
    // Only the preview hides the marks; the editor keeps its own setting.
    EXPECT_TRUE(Editor.ShowSpecialCharacters());
}

TEST_F(EquationEditor, ColourButtonShowsAndSetsThePreviewColour)
{
    ShowForTest(*Form);
    TBRKColorButton* button = Form->cmbTextColor;
    EXPECT_EQ(button->height(), Form->cmbFontSize->height());
    // With the automatic colour the button still draws something that stands out from the
    // dialog's face, not just a bar in nearly the face's colour.
    const QImage shown = button->grab().toImage();
    // A pixel counts as drawn when its grey level differs from the window face's grey by more than
    // 64.
    const int face = qGray(Form->palette().color(QPalette::Window).rgb());
    bool drawn = false;
    for (int y = 0; y < shown.height() && !drawn; ++y)
        for (int x = 0; x < shown.width() && !drawn; ++x)
            drawn = std::abs(qGray(shown.pixel(x, y)) - face) > 64;
    EXPECT_TRUE(drawn);

    // Clicking the middle of the button opens the colour drop-down, and QTRY_VERIFY waits until it
    // shows.
    QTest::mouseClick(button->childAt(button->rect().center()), Qt::LeftButton);
    QTRY_VERIFY(button->DropDownForm()->isVisible());
    QTest::mouseClick(button->PaletteButton(9), Qt::LeftButton);
    const rv::TColor orange = rv::RGBColor(0xFF, 0x66, 0x00);
    EXPECT_EQ(button->SelectedColor(), orange);
    auto& preview = static_cast<TQZLink&>(Form->rvPreview->Document().RVData().GetItem(0));
    // The preview's equation takes the chosen colour as a decimal integer string.
    EXPECT_EQ(preview.mathTextColor(), QString::number(int(orange)));
}

TEST_F(EquationEditor, NewItemIgnoresTheAlignment)
{
    Form->Init(QStringLiteral("a = x + y"));
    // Entry 5 would be rvvaRight for an existing item, but a new item stays on the baseline.
    Form->cbAlignment->setCurrentIndex(5);
    Form->cmbFontSize->setCurrentText(QStringLiteral("12"));
    std::unique_ptr<rv::TCustomRVItemInfo> item = Form->GetNewItem(Editor);
    auto& link = dynamic_cast<TQZLink&>(*item);
    EXPECT_EQ(link.VAlign, rv::rvvaBaseline);
    EXPECT_EQ(link.ObjectType(), otMathObject);
    EXPECT_EQ(link.mathExpression(), QStringLiteral("a = x + y\r\n"));
    EXPECT_EQ(link.mathFontSize(), QStringLiteral("24"));
    // The font name key is written even though no font was chosen.
    EXPECT_TRUE(link.Data.Text().contains(QStringLiteral("FontName=")));
}

TEST(EquationTemplates, InsertionSelectsTheStarredWordOrPutsTheSelectionThere)
{
    const struct
    {
        const char* Memo;
        int From, To;
        const char* Template;
        const char* Result;
        const char* Selected;
    } cases[] = {
        {"y=x+1", 2, 5, "\\frac{*a}{b}", "y=\\frac{x+1}{b}", ""},
        {"y=", 2, 2, "\\frac{*a}{b}", "y=\\frac{a}{b}", "a"},
        {"", 0, 0, "\\matrix[0 0]{ *1 & 0 \\\\ 0 & 1 }", "\\matrix[0 0]{ 1 & 0 \\\\ 0 & 1 }", "1"},
        {"ab", 0, 1, "\\pm", "\\pmb", ""},
    };
    for (const auto& row : cases) {
        QPlainTextEdit memo;
        memo.setPlainText(QString::fromLatin1(row.Memo));
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(row.From);
        cursor.setPosition(row.To, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        TfrmEquationEditor::InsertTemplate(memo, QString::fromLatin1(row.Template));
        EXPECT_EQ(memo.toPlainText(), QString::fromLatin1(row.Result)) << row.Template;
        EXPECT_EQ(memo.textCursor().selectedText(), QString::fromLatin1(row.Selected)) << row.Template;
    }
}

TEST(EquationGallery, TableIsTheGalleryCorpus)
{
    // The corpus holds one template per line, and empty lines are skipped.
    QFile corpus(QStringLiteral(LINGROVE_TEST_DATA "/equation/gallery.txt"));
    ASSERT_TRUE(corpus.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(corpus.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList templates;
    // Each gallery template, converted to text, must match the corpus line at the same position.
    for (const char* text : EquationGalleryTemplates())
        templates << EquationTemplateText(QString::fromUtf8(text));
    EXPECT_EQ(templates, lines);
    EXPECT_EQ(EquationGalleryGroups().size(), 51u);
    EXPECT_EQ(EquationGalleryButtons().size(), 12);
}

TEST(EquationGallery, PicturesAreCachedByTextAndSize)
{
    // Clearing the cache makes the first two calls draw new pictures.
    ClearEquationGalleryPictures();
    const QImage small = EquationGalleryPicture(QStringLiteral("\\sqrt{a}"), QSize(32, 32), 96);
    const QImage large = EquationGalleryPicture(QStringLiteral("\\sqrt{a}"), QSize(64, 64), 96);
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.size(), QSize(32, 32));
    EXPECT_EQ(large.size(), QSize(64, 64));
    // The same text and size return the cached image, with the same cacheKey; a different size is
    // kept as a separate picture.
    EXPECT_EQ(EquationGalleryPicture(QStringLiteral("\\sqrt{a}"), QSize(32, 32), 96).cacheKey(),
              small.cacheKey());
    // Something is drawn.
    bool inked = false;
    // Any pixel that is not fully transparent counts as ink.
    for (int y = 0; y < small.height() && !inked; ++y)
        for (int x = 0; x < small.width() && !inked; ++x)
            inked = qAlpha(small.pixel(x, y)) > 0;
    EXPECT_TRUE(inked);
    // An expression that does not parse gives a null image.
    EXPECT_TRUE(EquationGalleryPicture(QStringLiteral("\\frac{a"), QSize(32, 32), 96).isNull());
}

TEST_F(EquationEditor, GalleriesComeAfterShowAndInsertOnClick)
{
    // The galleries are built only after the form is shown, so QTRY_VERIFY waits for them.
    EXPECT_FALSE(Form->GalleriesBuilt());
    ShowForTest(*Form);
    QTRY_VERIFY(Form->GalleriesBuilt());
    EXPECT_EQ(Form->GalleryButtons.size(), 12);
    // "Radicals" and "Common Radicals" differ in picture size: two lists.
    const QList<QListWidget*> radicals = Form->GalleryLists(QStringLiteral("btnGalleryRadicals"));
    ASSERT_EQ(radicals.size(), 2);
    EXPECT_EQ(radicals[0]->count(), 5);
    EXPECT_EQ(radicals[1]->count(), 3);

    Form->memExpression->setPlainText(QStringLiteral("x+1"));
    Form->memExpression->selectAll();
    // Opening a gallery sets FActualPopup to its popup.
    Form->OpenGallery(ControlNamed<QToolButton>(*Form, QStringLiteral("btnGalleryFractions")));
    ASSERT_NE(Form->FActualPopup, nullptr);
    QListWidget* fractions = Form->GalleryLists(QStringLiteral("btnGalleryFractions")).value(0);
    ASSERT_NE(fractions, nullptr);
    EXPECT_FALSE(fractions->item(1)->icon().isNull());
    // A group's caption is drawn as enabled text, but it cannot be chosen.
    QListWidgetItem* caption = fractions->item(0);
    EXPECT_EQ(caption->flags(), Qt::ItemIsEnabled);
    Q_EMIT fractions->itemClicked(caption);
    EXPECT_NE(Form->FActualPopup, nullptr);
    EXPECT_EQ(Form->memExpression->toPlainText(), QStringLiteral("x+1"));
    // Choosing a template closes the popup and inserts it the way InsertTemplate does, with the
    // selected "x+1" taking the starred place.
    Q_EMIT fractions->itemClicked(fractions->item(1));
    EXPECT_EQ(Form->FActualPopup, nullptr);
    EXPECT_EQ(Form->memExpression->toPlainText(), QStringLiteral("\\frac{x+1}{b}"));
}

} // namespace
