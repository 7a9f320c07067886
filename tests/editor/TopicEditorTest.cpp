/*
 * Tests the two-column topic editor against the demonstration project. It covers loading a topic
 * on both sides with its comparison list, locking and marking the topic on the first edit, and
 * saving keywords and description. It also covers read-only sides when another store holds the
 * lock or the stored file is cut short, refused writes, the style combo, and the format dialogs.
 * Messages, Commands, Saved and Modified collect what the session reports and are checked after
 * each action. Subclasses that damage the stored topic do so before calling OpenSession, and
 * TRefusingStore fails every write so a save can fail without changing the file.
 */
#include "editor/topic/uTopicEditor.h"

#include "controls/TQZStyleComboBox.h"
#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "editor/bridge/QZCommEditorsHelper.h"
#include "editor/topic/uFontStyle.h"
#include "editor/topic/uParaStyle.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZUserRegSettings.h"
#include "tests/editor/TopicSessionFixture.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A store whose file writes are all refused.
class TRefusingStore : public TQZXmlDAL
{
public:
    TQZResultCode FileAccessWrite(IQZFile*, delphi::TStream&, delphi::TDateTime) override
    {
        // Every write returns qzrcError whatever the file, stream or time, so any save through
        // this store fails.
        return qzrcError;
    }
};

class TopicEditorTest : public TopicSessionFixture
{
protected:
    QString TextStyleName(TQZRichView& AView, int AItemNo)
    {
        // Looks the item's text style up in the view's style table and returns that style's name.
        return AView.Style().TextStyles()[AView.Document().RVData().GetItem(AItemNo).StyleNo].StyleName;
    }
    QString StoredTopic(int ASide)
    {
        // Reads the saved topic file straight from the project folder; an empty string means the
        // file couldn't be opened.
        QString fileName = Session.GetDAL(ASide)->Project().TopicIDToFileName(QStringLiteral("intro"));
        QFile file(QFileInfo(Session.GetDAL(ASide)->ProjectName()).absolutePath() + u'/' + fileName);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(TopicEditorTest, FramesAreNamedBySideAndAForeignControlHasNoOwner)
{
    EXPECT_EQ(Side(0).objectName(), QStringLiteral("frameTopicEdit0"));
    EXPECT_EQ(Side(1).objectName(), QStringLiteral("frameTopicEdiDyn1"));
    QLineEdit foreign;
    // A control that belongs to neither side makes EditorFromControl throw EQZException.
    EXPECT_THROW(Editor->EditorFromControl(&foreign), EQZException);
}

TEST_F(TopicEditorTest, ATopicLoadsOnBothSidesWithItsComparison)
{
    // Loading reports no message, fills title and text, leaves the translation writable and
    // unmodified, and builds a non-empty comparison list.
    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_FALSE(Side(0).edTopicTitle->text().isEmpty());
    EXPECT_FALSE(Side(1).TEXT->Document().AsText(0, true).isEmpty());
    EXPECT_FALSE(Side(1).Readonly());
    ASSERT_NE(Editor->CompareList(), nullptr);
    EXPECT_GT(Editor->CompareList()->Count(), 0);
    EXPECT_FALSE(Side(0).Modified);
}

TEST_F(TopicEditorTest, TheFirstKeystrokeLocksTheTopicAndMarksTheNode)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    text.SetSelectionBounds(0, 1, 0, 1);
    // One inserted character marks the side, the node's column 1 and the store as dirty, and
    // reports column 1 in Modified.
    ASSERT_TRUE(text.InsertText(QStringLiteral("x")));
    EXPECT_TRUE(Side(1).Modified);
    EXPECT_TRUE(Intro->Data.Modified[1]);
    EXPECT_EQ(Modified, QList<int>{1});
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());

    // Another store of the same project sees the lock.
    IQZFile* file = OtherStoresIntro();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->FileIsLocked());
}

TEST_F(TopicEditorTest, KeysTypedWithoutASelectionAllReachTheTranslation)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    Editor->show();
    TQZRichView& text = *Side(1).TEXT;
    Enter(text);
    text.SetSelectionBounds(0, 1, 0, 1);
    const TQZCommEditorsHelper* bridge = TQZCommEditorsHelper::Instance();
    for (const char key : {'x', 'y', 'z'}) {
        QTest::keyClick(&text, key);
        // Each key moves the caret: the bridge sends the status once its delay is over.
        QTest::qWait(bridge->SendDelay() + 50);
    }
    // All three keys land at the caret, so the text starts with "xyz".
    EXPECT_TRUE(text.Document().AsText(0, true).startsWith(QStringLiteral("xyz")))
        << text.Document().AsText(0, true).left(20).toStdString();
    EXPECT_TRUE(Side(1).Modified);
}

TEST_F(TopicEditorTest, KeywordsAndDescriptionAreSavedInTheirStoredForm)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TframeTopicEdit& side = Side(1);
    // Keyword lines indented by a tab or by spaces; after saving and reloading, the two-space
    // indent reads back as a tab.
    side.meTopicKeywords->setPlainText(QStringLiteral("Alpha\n\tone\n  two\nBeta"));
    side.edTopicDescription->setText(QString());
    EXPECT_TRUE(side.Modified);
    // SaveTopic writes into the store and clears Modified; InternalSave then writes the project so
    // StoredTopic can read the file, which has no DESCRIPTION for the empty description.
    ASSERT_TRUE(Editor->SaveTopic(Intro->Handle()));
    EXPECT_EQ(Saved, QList<int>{1});
    EXPECT_FALSE(side.Modified);
    EXPECT_GT(Intro->Data.FileSize[1], 0);
    ASSERT_TRUE(Session.InternalSave(1));
    const QString stored = StoredTopic(1);
    EXPECT_FALSE(stored.contains(QStringLiteral("DESCRIPTION")));

    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_EQ(side.meTopicKeywords->toPlainText(), QStringLiteral("Alpha\n\tone\n\ttwo\nBeta"));
}

TEST_F(TopicEditorTest, ATopicLockedByAnotherStoreOpensReadOnly)
{
    IQZFile* file = OtherStoresIntro();
    ASSERT_NE(file, nullptr);
    // The other store takes the lock first, so loading makes only the translation read-only.
    ASSERT_EQ(file->StartModify(), qzrcOk);

    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_TRUE(Side(1).Readonly());
    EXPECT_FALSE(Side(0).Readonly());
}

// The translation's topic "intro" cut short inside a closing tag.
class CutTopicEditorTest : public TopicEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        QFile file(Demo.Folder() + QStringLiteral("/manual_de/topics/intro.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cutting the file to four characters past the first "</para>" leaves it ending in "</pa",
        // inside the closing tag.
        const qsizetype end = file.readAll().indexOf("</para>");
        ASSERT_GT(end, 0);
        ASSERT_TRUE(file.resize(end + 4));
        file.close();
        // OpenSession runs after the cut, so the session reads the damaged topic.
        OpenSession();
    }
};

TEST_F(CutTopicEditorTest, ATopicCutShortOpensReadOnlyWithTheReadError)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    EXPECT_TRUE(Side(1).Readonly());
    EXPECT_FALSE(Side(0).Readonly());
    EXPECT_TRUE(Messages.contains(QStringLiteral("The topic ends before its end tag.")))
        << Messages.join(u'\n').toStdString();
}

TEST_F(TopicEditorTest, ARefusedWriteKeepsTheStoredTopicAndTheSideModified)
{
    TRefusingStore refusing;
    ASSERT_EQ(refusing.ProjectOpen(Demo.ProjectFile(QStringLiteral("manual_de")), {}, QString()), qzrcOk);
    // The translation side is bound to the refusing store, while the master keeps store 0.
    Editor->Init({Session.GetDAL(0), &refusing, nullptr}, this);
    Editor->LoadTopic(Intro->Handle(), 1);
    const QString before = StoredTopic(1);
    Side(1).edTopicTitle->setText(QStringLiteral("Neuer Titel"));
    ASSERT_TRUE(Side(1).Modified);

    // The failed save keeps the side modified, records no save, reports a message and leaves the
    // stored file as it was.
    EXPECT_FALSE(Editor->SaveTopic(Intro->Handle()));
    EXPECT_TRUE(Side(1).Modified);
    EXPECT_TRUE(Saved.isEmpty());
    EXPECT_FALSE(Messages.isEmpty());
    EXPECT_EQ(StoredTopic(1), before);
}

TEST_F(TopicEditorTest, AStyleChosenAtTheCaretRestylesItsParagraphAsOneUndoStep)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    Enter(text);
    // Caret at offset 3 of the first item; RichviewSelect sends the status text that ends up in
    // Commands.
    text.SetSelectionBounds(0, 3, 0, 3);
    Editor->RichviewSelect(text);
    ASSERT_FALSE(Commands.isEmpty());
    EXPECT_EQ(Commands.last(), QStringLiteral("STATUSTEXT:Textstyle: Normal   Parastyle: Normal   "));
    EXPECT_EQ(Editor->cbStyles->StyleName(), QStringLiteral("Normal"));

    Editor->cbStyles->setCurrentIndex(Editor->cbStyles->findText(QStringLiteral("Heading1")));
    // Heading1 chosen at a caret restyles the first item's text and paragraph style, while item 1
    // keeps Normal; the status line follows.
    Editor->cbStylesChange();
    EXPECT_EQ(TextStyleName(text, 0), QStringLiteral("Heading1"));
    EXPECT_EQ(text.Style().ParaStyles()[text.Document().RVData().GetItem(0).ParaNo].StyleName,
              QStringLiteral("Heading1"));
    EXPECT_EQ(TextStyleName(text, 1), QStringLiteral("Normal"));
    EXPECT_TRUE(Side(1).Modified);
    EXPECT_EQ(Commands.last(), QStringLiteral("STATUSTEXT:Textstyle: Heading1   Parastyle: Heading1   "));

    // A single Undo brings Normal back, so the restyle was one step.
    text.Document().RVEditor().Undo();
    EXPECT_EQ(TextStyleName(text, 0), QStringLiteral("Normal"));
}

TEST_F(TopicEditorTest, TheStyleComboChangesNothingOnAReadOnlySide)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    // The side is made read-only by hand; the combo change then leaves the style and Modified
    // untouched.
    Side(1).SetReadonly(true);
    Enter(text);
    text.SetSelectionBounds(0, 3, 0, 3);
    Editor->cbStyles->setCurrentIndex(Editor->cbStyles->findText(QStringLiteral("Heading1")));
    Editor->cbStylesChange();
    EXPECT_EQ(TextStyleName(text, 0), QStringLiteral("Normal"));
    EXPECT_FALSE(Side(1).Modified);
}

TEST_F(TopicEditorTest, TheFormatDialogsRefuseAReadOnlySide)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    Side(1).SetReadonly(true);
    Enter(text);
    Editor->btnFormatTextClick();
    Editor->btnFormatParaClick();
    const QString refused =
        QStringLiteral("This topic is write-protected! You cannot make any changes to it.");
    // Each of the two format buttons reports the write-protection message once.
    EXPECT_EQ(Messages, QStringList({refused, refused}));
    EXPECT_FALSE(Side(1).Modified);
}

TEST_F(TopicEditorTest, TheFontDialogRestylesTheWordAtTheCaret)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    Enter(text);
    text.SetSelectionBounds(0, 3, 0, 3);
    // The topic's fonts need not be installed here.
    QZAskQuestionHook = [](void*, int, const QString&, const QStringList&, const QString&) {
        return 1;
    };
    WhenModalOpens<TFrmFontStyle>([](TFrmFontStyle* ADialog) {
        // The dialog's style choice at index 2 makes the word bold; the text style keeps the name
        // Normal but records bold as modified, and the status says "(modified)".
        ADialog->CbStyle->setCurrentIndex(2);
        ADialog->BtnOKClick();
    });
    Editor->btnFormatTextClick();
    ASSERT_EQ(text.Document().RVData().GetItemText(0), QStringLiteral("Harbor"));
    const rv::TFontInfo& word = text.Style().TextStyles()[text.Document().RVData().GetItem(0).StyleNo];
    EXPECT_TRUE(word.Style.Contains(rv::fsBold));
    EXPECT_EQ(word.StyleName, QStringLiteral("Normal"));
    EXPECT_TRUE(word.ModifiedProperties.Contains(rv::rvfiBold));
    EXPECT_TRUE(Side(1).Modified);
    EXPECT_EQ(Commands.last(),
              QStringLiteral("STATUSTEXT:Textstyle: Normal (modified)   Parastyle: Normal   "));
}

TEST_F(TopicEditorTest, TheParagraphDialogKeepsALineSpacingThatIsNoPercentageAndTheChosenUnit)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    Enter(text);
    text.SetSelectionBounds(0, 1, 0, 1);
    const auto paraOfFirstItem = [&text]() -> const rv::TParaInfo& {
        return text.Style().ParaStyles()[text.Document().RVData().GetItem(0).ParaNo];
    };
    rv::TParaInfo& para = text.Style().ParaStyles()[text.Document().RVData().GetItem(0).ParaNo];
    // A spacing type that is no percentage, 60 between lines.
    para.LineSpacingType = rv::rvlsSpaceBetween;
    para.LineSpacing = 60;

    // Changing only the alignment leaves the spacing type and value as they were.
    WhenModalOpens<TFrmParaStyle>([](TFrmParaStyle* ADialog) {
        ADialog->rbCenter->setChecked(true);
        ADialog->BtnOK->click();
    });
    Editor->btnFormatParaClick();
    EXPECT_EQ(paraOfFirstItem().Alignment, rv::rvaCenter);
    EXPECT_EQ(paraOfFirstItem().LineSpacingType, rv::rvlsSpaceBetween);
    EXPECT_EQ(paraOfFirstItem().LineSpacing, 60);

    TQZUserRegSettings settings;
    // UserSettings points at local settings so the chosen ruler unit is stored in
    // EditorRulerUnits; choosing spacing index 2 yields 200 percent and marks line spacing as
    // modified.
    UserSettings = &settings;
    WhenModalOpens<TFrmParaStyle>([](TFrmParaStyle* ADialog) {
        ADialog->CbLineSpacing->setCurrentIndex(2);
        // activated is emitted by hand because setCurrentIndex alone only emits
        // currentIndexChanged.
        Q_EMIT ADialog->CbLineSpacing->activated(2);
        ADialog->CbUnits->setCurrentIndex(ruPoints);
        ADialog->BtnOK->click();
    });
    Editor->btnFormatParaClick();
    UserSettings = nullptr;
    EXPECT_EQ(settings.EditorRulerUnits, 5);
    EXPECT_EQ(paraOfFirstItem().LineSpacingType, rv::rvlsPercent);
    EXPECT_EQ(paraOfFirstItem().LineSpacing, 200);
    EXPECT_TRUE(paraOfFirstItem().ModifiedProperties.Contains(rv::rvpiLineSpacing));
}

// The translation's "intro" read from a copy without its header element.
class HeaderlessTopicTest : public TopicEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        QFile file(Demo.Folder() + QStringLiteral("/manual_de/topics/intro.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QString topic = QString::fromUtf8(file.readAll());
        // Removes the header element and the whitespace after it; DotMatchesEverythingOption lets
        // the pattern span lines.
        topic.remove(QRegularExpression(QStringLiteral("<header>.*</header>\\s*"),
                                        QRegularExpression::DotMatchesEverythingOption));
        // resize(0) followed by write replaces the file's content in place.
        file.resize(0);
        file.write(topic.toUtf8());
        file.close();
        OpenSession();
        Editor->LoadTopic(Intro->Handle(), 1);
    }
};

TEST_F(HeaderlessTopicTest, FormatCommandsActOnAnEmptyHeaderAsOnAnEmptyParagraph)
{
    TQZRichView& header = *Side(1).HEADER;
    // Without a header element the header editor holds no items at all.
    ASSERT_EQ(header.Document().RVData().ItemCount(), 0);
    Enter(header);
    const auto firstPara = [&header]() -> const rv::TParaInfo& {
        return header.Style().ParaStyles()[header.Document().RVData().GetItem(0).ParaNo];
    };
    struct Case
    {
        const char* Command;
        std::function<void()> Run;
        std::function<void()> Check;
    };
    // Each command runs on an emptied header: the paragraph and style commands must leave one item
    // with their effect, and the text dialog at most one.
    const Case cases[] = {
        {"Paragraph",
         [this] {
             WhenModalOpens<TFrmParaStyle>([](TFrmParaStyle* ADialog) {
                 ADialog->rbCenter->setChecked(true);
                 ADialog->BtnOK->click();
             });
             Editor->btnFormatParaClick();
         },
         [&] {
             ASSERT_EQ(header.Document().RVData().ItemCount(), 1);
             EXPECT_EQ(firstPara().Alignment, rv::rvaCenter);
         }},
        {"Text Format",
         [this] {
             WhenModalOpens<TFrmFontStyle>([](TFrmFontStyle* ADialog) { ADialog->accept(); });
             Editor->btnFormatTextClick();
         },
         [&] {
             EXPECT_LE(header.Document().RVData().ItemCount(), 1);
         }},
        {"Heading1",
         [this] {
             Editor->cbStyles->setCurrentIndex(Editor->cbStyles->findText(QStringLiteral("Heading1")));
             Editor->cbStylesChange();
         },
         [&] {
             ASSERT_EQ(header.Document().RVData().ItemCount(), 1);
             EXPECT_EQ(TextStyleName(header, 0), QStringLiteral("Heading1"));
             EXPECT_EQ(firstPara().StyleName, QStringLiteral("Heading1"));
         }},
    };
    ASSERT_GT(Editor->cbStyles->findText(QStringLiteral("Heading1")), 0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Command);
        // Clear makes each case start from a header with no items.
        header.Clear();
        ASSERT_NO_THROW(test.Run());
        test.Check();
        // The editor repaints and records each further edit as a step of its own.
        EXPECT_FALSE(header.IsUpdating());
        // After the command, one typed character must add exactly one undo step.
        const int steps = header.Document().RVEditor().UndoCount();
        ASSERT_TRUE(header.InsertText(QStringLiteral("x")));
        EXPECT_EQ(header.Document().RVEditor().UndoCount(), steps + 1);
    }
    EXPECT_TRUE(Side(1).Modified);
}

} // namespace

TEST_F(TopicEditorTest, FocusComingBackFromADialogOrMenuKeepsTheToolbarOfTheSelectedObject)
{
    Editor->LoadTopic(Intro->Handle(), 1);
    TQZRichView& text = *Side(1).TEXT;
    Enter(text);
    const rv::TCustomRVData& data = text.Document().RVData();
    int picture = 0;
    // Finds the first item that is a non-text link.
    while (picture < data.ItemCount() && !TQZLink::IsNonTextLink(data.GetItem(picture)))
        ++picture;
    ASSERT_LT(picture, data.ItemCount());
    // Selecting the whole object enables the object format button and fixes the style name to
    // compare against.
    text.SetSelectionBounds(picture, 0, picture, 1);
    ASSERT_TRUE(Editor->btnFormatObject->isEnabled());
    const QString styleName = Editor->cbStyles->currentText();

    // Focus coming back from a window activation or a popup must keep the object button enabled
    // and the style name unchanged.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent focus(QEvent::FocusIn, reason);
        QApplication::sendEvent(&text, &focus);
        EXPECT_TRUE(Editor->btnFormatObject->isEnabled()) << reason;
        EXPECT_EQ(Editor->cbStyles->currentText(), styleName) << reason;
    }
    // Entering the text again turns the object button off.
    Enter(text);
    EXPECT_FALSE(Editor->btnFormatObject->isEnabled());
}
