#include "editor/topic/uTopicEditor.h"

#include "core/QZFileInterfaces.h"
#include "editor/topic/QZItemHint.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "editor/topic/uTopicHintWindow.h"
#include "editor/topic/uTopicPreview.h"
#include "gfx/ScreenDPI.h"
#include "platform/shell/Shell.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVTable.h"
#include "shell/QZUserRegSettings.h"
#include "shell/TaskDialog.h"
#include "tests/editor/TopicSessionFixture.h"
#include "tests/support/TModalDialogDriver.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/view/QZRichView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QString kCopied = QStringLiteral("Harbor Notes keeps a copy of every note.");

// The session with "intro" loaded, the translation's "install" replaced by a long topic with
// the anchor "details".
class TopicEditorPopupTest : public TopicSessionFixture
{
protected:
    void SetUp() override
    {
        const QString install = Demo.Folder() + QStringLiteral("/manual_en/topics/install.xml");
        // The old file is removed first because QFile::copy doesn't overwrite an existing file.
        QFile::remove(install);
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINGROVE_TEST_DATA "/editor/hints.xml"), install));
        UserSettings = &Settings;
        TopicSessionFixture::SetUp();
        Editor->LoadTopic(Intro->Handle(), 1);
        // Every test relies on the translation having text once "intro" is loaded.
        ASSERT_FALSE(Paragraphs(Text(1)).isEmpty());
    }
    void TearDown() override
    {
        TopicSessionFixture::TearDown();
        platform::shell::setLauncher({});
        UserSettings = nullptr;
    }

    TQZRichView& Text(int ASide) { return *Editor->EditorFromSide(ASide)->TEXT; }
    // Each paragraph's text; a paragraph of objects reads as the class of its first item.
    static QStringList Paragraphs(TQZRichView& AView)
    {
        QStringList paragraphs;
        const rv::TCustomRVData& data = AView.RVData();
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
            if (data.IsParaStart(itemNo))
                paragraphs << (item.IsText() ? QString() : item.ClassName());
            if (item.IsText())
                paragraphs.last() += item.GetText();
        }
        return paragraphs;
    }
    // The first item of a paragraph of the master's text.
    int ParagraphStart(int AParagraph)
    {
        const rv::TCustomRVData& data = Text(0).RVData();
        // found counts paragraph starts from -1, so the first start met is paragraph 0; -1 is
        // returned when the text has fewer paragraphs than asked.
        for (int itemNo = 0, found = -1; itemNo < data.ItemCount(); ++itemNo) {
            if (data.IsParaStart(itemNo) && ++found == AParagraph)
                return itemNo;
        }
        return -1;
    }
    // The master's third paragraph becomes a text of its own, the caret in it.
    void PrepareThirdParagraph()
    {
        TQZRichView& master = Text(0);
        // The old third paragraph's first item is deleted and kCopied added as a line; the start
        // is looked up again after Format because the item numbers have shifted.
        master.Document().DeleteRVDataItem(master.RVData(), ParagraphStart(2));
        master.Document().AddLine(kCopied, 0, 0);
        master.Format();
        const int third = ParagraphStart(2);
        // A collapsed selection at offset 3 puts the caret inside the new paragraph, which is what
        // the copy command takes as selected.
        master.SetSelectionBounds(third, 3, third, 3);
        Enter(master);
    }
    // Copies to the right with the answer given by the button's number; the question's text.
    QString CopyRight(int AButton)
    {
        QString asked;
        // The handler must be in place before the click, because the question is modal and the
        // click handler doesn't return until it is answered.
        WhenModalOpens<TaskDialog>([&asked, AButton](TaskDialog* ADialog) {
            asked = ADialog->Text();
            ADialog->Button(AButton)->click();
        });
        Editor->popCopyParaRightClick(Editor->popCopyParaRight);
        return asked;
    }
    TQZUserRegSettings Settings;
};

TEST_F(TopicEditorPopupTest, OverwriteReplacesTheTranslationsThirdParagraphAndLocksItsTopic)
{
    const QStringList before = Paragraphs(Text(1));
    // Exactly three paragraphs, so the copy's target is the translation's third.
    ASSERT_EQ(before.size(), 3);
    PrepareThirdParagraph();

    // Button 1 overwrites: the third paragraph becomes kCopied, the side is marked modified, and
    // another store sees the topic locked.
    EXPECT_EQ(CopyRight(1), QStringLiteral("Copy selected paragraph(s) to the target editor?"));
    EXPECT_EQ(Paragraphs(Text(1)), (QStringList{before[0], before[1], kCopied}));
    EXPECT_TRUE(Editor->EditorFromSide(1)->Modified);
    IQZFile* file = OtherStoresIntro();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->FileIsLocked());

    // The overwrite is one undo step: a single Undo brings back all three original paragraphs.
    ASSERT_TRUE(Text(1).Undo());
    EXPECT_EQ(Paragraphs(Text(1)), before);
}

TEST_F(TopicEditorPopupTest, InsertBeforePutsTheParagraphInFrontAndCancelChangesNothing)
{
    const QStringList before = Paragraphs(Text(1));
    PrepareThirdParagraph();
    const QStringList master = Paragraphs(Text(0));

    // Button 3 cancels: neither side changes, and the translation gets no selection and no
    // modified flag.
    CopyRight(3);
    EXPECT_EQ(Paragraphs(Text(1)), before);
    EXPECT_EQ(Paragraphs(Text(0)), master);
    EXPECT_FALSE(Text(1).SelectionExists());
    EXPECT_FALSE(Editor->EditorFromSide(1)->Modified);

    // Button 2 inserts kCopied in front of the translation's third paragraph, again as a single
    // undo step.
    CopyRight(2);
    EXPECT_EQ(Paragraphs(Text(1)), (QStringList{before[0], before[1], kCopied, before[2]}));
    ASSERT_TRUE(Text(1).Undo());
    EXPECT_EQ(Paragraphs(Text(1)), before);
}

TEST_F(TopicEditorPopupTest, SelectedCellsAreCopiedCellByCellIntoTheSameCells)
{
    // A 2 x 2 table after the text on both sides: "rc" in the master's cells, "-" in the translation's.
    for (int side : {0, 1}) {
        rv::TCustomRVData& data = Text(side).RVData();
        auto table = std::make_unique<rv::TRVTableItemInfo>(2, 2, &data);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                rv::TRVTableCellData* cell = table->Cells(row, col);
                cell->Clear();
                // Master cells read "00", "01", "10", "11" from row and column; every translation
                // cell reads "-".
                cell->AddNL(side == 0 ? QStringLiteral("%1%2").arg(row).arg(col) : QStringLiteral("-"), 0, 0);
            }
        }
        data.AddItem(std::move(table));
        Text(side).Format();
    }
    // Both tables were appended last, and the master's item number is used for the translation's
    // table too.
    const int tableNo = Text(0).RVData().ItemCount() - 1;
    const auto cellText = [this, tableNo](int ARow, int ACol) {
        return rv::TableItemAt(Text(1).RVData(), tableNo)->Cells(ARow, ACol)->GetItem(0).GetText();
    };
    // Selects the first column's two cells, (0,0) to (1,0); only those are copied, so (0,1) keeps
    // "-".
    ASSERT_TRUE(Text(0).SelectCells(Text(0).RVData(), tableNo, 0, 0, 1, 0));
    Enter(Text(0));

    CopyRight(1);
    EXPECT_EQ(cellText(0, 0), QStringLiteral("00"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("10"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("-"));
    EXPECT_TRUE(Editor->EditorFromSide(1)->Modified);
}

TEST_F(TopicEditorPopupTest, ATopicLockedElsewhereOrAReadOnlySideRefusesTheCopy)
{
    const QStringList before = Paragraphs(Text(1));
    PrepareThirdParagraph();
    IQZFile* file = OtherStoresIntro();
    ASSERT_NE(file, nullptr);
    // StartModify through another store locks the topic there before the copy is tried.
    ASSERT_EQ(file->StartModify(), qzrcOk);

    // The copy is refused with a message, nothing changes, and the translation side turns
    // read-only.
    CopyRight(1);
    EXPECT_EQ(Paragraphs(Text(1)), before);
    EXPECT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Editor->EditorFromSide(1)->Readonly());

    // The read-only side is no target any more: no question, no change.
    Editor->popTextPopup();
    // Reopening the menu disables the command; calling the click handler directly still leaves the
    // paragraphs unchanged.
    EXPECT_FALSE(Editor->popCopyParaRight->isEnabled());
    Editor->popCopyParaRightClick(Editor->popCopyParaRight);
    EXPECT_EQ(Paragraphs(Text(1)), before);
}

TEST_F(TopicEditorPopupTest, TheMenuFollowsTheSessionsSideAndTheShortcutsSelect)
{
    Enter(Text(0));
    // In the master with a caret in text, copy-right is shown and enabled, copy-left hidden, and
    // open-external disabled.
    Text(0).SetSelectionBounds(0, 2, 0, 2);
    Editor->popTextPopup();
    EXPECT_TRUE(Editor->popCopyParaRight->isVisible());
    EXPECT_TRUE(Editor->popCopyParaRight->isEnabled());
    EXPECT_FALSE(Editor->popCopyParaLeft->isVisible());
    EXPECT_FALSE(Editor->popOpenExternal->isEnabled());

    // Once the session works in column 1, the translation shows only copy-left, enabled.
    CurrentColumn = 1;
    Enter(Text(1));
    Editor->popTextPopup();
    EXPECT_FALSE(Editor->popCopyParaRight->isVisible());
    EXPECT_TRUE(Editor->popCopyParaLeft->isVisible());
    EXPECT_TRUE(Editor->popCopyParaLeft->isEnabled());

    Text(1).SetSelectionBounds(0, 2, 0, 2);
    // Ctrl+Shift+P selects the caret's paragraph; Ctrl+A selects from the first item to the last.
    QKeyEvent selectPara(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&Text(1), &selectPara);
    EXPECT_EQ(Text(1).SelectedText(), Paragraphs(Text(1)).first());
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&Text(1), &selectAll);
    const rv::TRVSelection all = Text(1).Model().GetNormalizedSelectionBounds();
    EXPECT_EQ(all.StartItemNo, 0);
    EXPECT_EQ(all.EndItemNo, Text(1).RVData().ItemCount() - 1);
}

TEST_F(TopicEditorPopupTest, InThreeColumnsCopiesGoFromTheMiddleRightAndFromTheLastLeft)
{
    TFrmTopicEditor three(nullptr, 3);
    // A three-column editor whose first two columns share store 0 while the third uses store 1.
    three.Init({Session.GetDAL(0), Session.GetDAL(0), Session.GetDAL(1)}, this);
    struct Case
    {
        int Side;
        bool RightShown;
        bool RightEnabled;
        bool LeftShown;
    };
    // Column 0 shows copy-right disabled, column 1 shows it enabled, column 2 shows only
    // copy-left; copy-left's enabled state equals its visibility in every case.
    const Case cases[] = {{0, true, false, false}, {1, true, true, false}, {2, false, false, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Side);
        CurrentColumn = test.Side;
        Enter(*three.EditorFromSide(test.Side)->TEXT);
        three.popTextPopup();
        EXPECT_EQ(three.popCopyParaRight->isVisible(), test.RightShown);
        EXPECT_EQ(three.popCopyParaRight->isEnabled(), test.RightEnabled);
        EXPECT_EQ(three.popCopyParaLeft->isVisible(), test.LeftShown);
        EXPECT_EQ(three.popCopyParaLeft->isEnabled(), test.LeftShown);
    }
}

TEST_F(TopicEditorPopupTest, OpenExternalOpensOnlyAPlainPictureFile)
{
    QStringList opened;
    // The launcher only records its arguments and reports success, so nothing is started; TearDown
    // restores the default.
    platform::shell::setLauncher([&opened](const QString&, const QStringList& AArguments) {
        opened << AArguments;
        return true;
    });
    const QString picture = Demo.Folder() + QStringLiteral("/manual_en/images/main_window.png");
    QFile file(picture);
    // Each case starts from the original permissions, adding only the owner's execute bit where
    // the case asks.
    const QFileDevice::Permissions plain = file.permissions();
    struct Case
    {
        const char* Name;
        bool Executable;
        bool Garbled;
        bool Opens;
    };
    const Case cases[] = {
        {"a picture", false, false, true},
        {"an executable file", true, false, false},
        {"no picture inside", false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        opened.clear();
        file.setPermissions(test.Executable ? plain | QFileDevice::ExeOwner : plain);
        // Overwriting the picture with a shell script leaves a file of the picture's name without
        // picture data; this case comes last since the file isn't restored.
        if (test.Garbled && file.open(QIODevice::WriteOnly)) {
            file.write("#!/bin/sh\necho hello\n");
            file.close();
        }
        const int third = ParagraphStart(2);
        // The third paragraph's first item, selected alone, is the picture; the command is enabled
        // in each case, but only the plain picture reaches the launcher.
        Text(0).SetSelectionBounds(third, 0, third, 1);
        Enter(Text(0));
        Editor->popTextPopup();
        EXPECT_TRUE(Editor->popOpenExternal->isEnabled());
        Editor->popOpenExternalClick();
        EXPECT_EQ(opened.size(), test.Opens ? 1 : 0);
        EXPECT_EQ(opened.value(0).endsWith(QStringLiteral("main_window.png")), test.Opens);
    }
}

TEST_F(TopicEditorPopupTest, ALinksHintCarriesOnlyTextsAndItsTargetPreviewsAtTheAnchor)
{
    Settings.EditorShowTopicPreview = true;
    TQZRichView& master = Text(0);
    const rv::TCustomRVData& data = master.RVData();
    int link = -1;
    // The first text item with a non-empty tag is taken to be the link.
    for (int itemNo = 0; itemNo < data.ItemCount() && link < 0; ++itemNo) {
        if (data.GetItem(itemNo).IsText() && !data.GetItem(itemNo).Tag.isEmpty())
            link = itemNo;
    }
    ASSERT_GE(link, 0);
    // The link points into the anchor of "install".
    auto& item = const_cast<rv::TCustomRVItemInfo&>(data.GetItem(link));
    // With A set to "details" the link points at that anchor in the long "install" topic from
    // SetUp.
    TQZLinkRef(item).SetDataValue(QStringLiteral("A"), QStringLiteral("details"));
    QString hint;
    Editor->RichviewItemHint(master, &data, link, hint);
    const TQZPreviewBlock block = SplitPreviewBlock(hint);
    EXPECT_TRUE(block.Text.startsWith(QStringLiteral("Topic link\r\nTarget = install, Anchor details")));
    ASSERT_TRUE(block.HasBlock);
    EXPECT_EQ(block.Title, Editor->EditorFromSide(0)->edTopicTitle->text());
    EXPECT_EQ(block.TopicID, QStringLiteral("install"));
    // The hint carries no DAL= or SOURCE= entries from the link's data.
    EXPECT_FALSE(hint.contains(QStringLiteral("DAL=")));
    EXPECT_FALSE(hint.contains(QStringLiteral("SOURCE=")));

    auto& window = dynamic_cast<TTopicHintWindow&>(master.HintPopup());
    // Activation shows only the text part and starts a one-second timer for the preview.
    window.ActivateHint(QPoint(50, 50), hint);
    EXPECT_EQ(window.HintText(), block.Text);
    EXPECT_TRUE(window.PreviewTimer().isActive());
    EXPECT_EQ(window.PreviewTimer().interval(), 1000);
    // The program sizes its fonts in pixels.
    QFont pixelFont = window.Preview().font();
    // A known 9-point preview font lets the header's one-point-larger size be checked.
    SetFontPoints(pixelFont, 9);
    window.Preview().setFont(pixelFont);
    // Firing the timer by hand loads the target: header "Installation", 58 pixels per inch, and
    // scrolled down toward the anchor.
    window.PreviewTimerTimer();
    TFrmTopicPreview& preview = window.Preview();
    EXPECT_EQ(preview.HeaderText(), QStringLiteral("Installation"));
    // Its header is a point larger.
    EXPECT_NEAR(FontPoints(preview.findChild<QLabel*>(QStringLiteral("lbHeader"))->font()),
                FontPoints(preview.font()) + 1, 0.5);
    EXPECT_EQ(preview.Preview().DocumentPixelsPerInch(), 58);
    EXPECT_GT(preview.Preview().VScrollPos(), 0);
    window.HideHint();

    // A hint of nothing but a block shows no window.
    window.ActivateHint(QPoint(50, 50), PreviewBlockText(QString(), QStringLiteral("install"), QString()));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.PreviewTimer().isActive());
}

TEST_F(TopicEditorPopupTest, APreviewWhoseStoreWentShowsNothing)
{
    TQZRichView& master = Text(0);
    auto& window = dynamic_cast<TTopicHintWindow&>(master.HintPopup());
    QString hint;
    Settings.EditorShowTopicPreview = true;
    const rv::TCustomRVData& data = master.RVData();
    // Items are asked in order until one yields a hint, and that hint must carry a preview block.
    for (int itemNo = 0; itemNo < data.ItemCount() && hint.isEmpty(); ++itemNo)
        Editor->RichviewItemHint(master, &data, itemNo, hint);
    ASSERT_TRUE(SplitPreviewBlock(hint).HasBlock);
    window.ActivateHint(QPoint(50, 50), hint);
    // The session closes the master's side.
    Editor->Init({nullptr, Session.GetDAL(1), nullptr}, this);
    window.PreviewTimerTimer();
    EXPECT_EQ(window.Preview().Preview().RVData().ItemCount(), 0);
    EXPECT_EQ(window.Preview().HeaderText(), QStringLiteral("Topic Preview:"));
}

} // namespace
