/*
 * Drives the generic editor over the demo session. SetUp adds baggage files to the translation,
 * opens both projects and initialises a two-sided editor with both sides' stores, using the
 * fixture as its context. Load hands the editor a node and a selection for side 1. The tests then
 * check the page it shows, what each side frame holds, and what it reports back through OnModify
 * and OnEditorSave. The fixture answers those callbacks by recording them and, for saves, by
 * storing the values through the session.
 */
#include "editor/generic/uGenericEditor.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "editor/core/QZCodeHighlighter.h"
#include "editor/generic/QZPictureView.h"
#include "editor/generic/uGenericEditorFrame.h"
#include "project/model/QZTopicRef.h"
#include "project/styles/QZStyleClass.h"
#include "shell/HtmlPanel.h"
#include "tests/editor/EditorSessionFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The demonstration master and translation, the translation's baggage holding a page, a
// picture with an upper-case extension, a metafile, a PCX picture and a binary file, the
// generic editor below them and a session that records what the editor tells it.
class GenericEditorTest : public EditorSessionFixture
{
protected:
    void SetUp() override
    {
        PrepareHome();
        const QDir baggage(Demo.Folder() + QStringLiteral("/manual_de/baggage"));
        // The translation may lack a baggage folder, so one is created when missing.
        ASSERT_TRUE(baggage.exists() || QDir().mkpath(baggage.path()));
        Write(baggage.filePath(QStringLiteral("readme.htm")), "<html><body>Hallo</body></html>\n");
        Write(baggage.filePath(QStringLiteral("data.bin")), QByteArray("\0\1\2\3", 4));
        // The logo gets an upper-case extension, so the picture case also covers extension
        // matching without regard to case.
        ASSERT_TRUE(QFile::copy(Demo.Folder() + QStringLiteral("/manual_en/baggage/logo.png"),
                                baggage.filePath(QStringLiteral("logo.PNG"))));
        for (const char* name : {"placeable.wmf", "rle8.pcx"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(LINGROVE_TEST_DATA "/formats/pictures/") + QLatin1String(name),
                            baggage.filePath(QLatin1String(name))));
        // The projects are opened only after all baggage files exist.
        OpenDemoProjects();
        Editor = std::make_unique<TFrmGenericEditor>(nullptr, 2);
        Editor->resize(900, 400);
        // The third store slot is null, and the fixture is the context that receives the editor's
        // modify, save and command calls.
        Editor->Init({Session.GetDAL(0), Session.GetDAL(1), nullptr}, this);
    }
    void TearDown() override
    {
        // The editor is destroyed first, while the hooks and folders it may use are still in
        // place.
        Editor.reset();
        EditorSessionFixture::TearDown();
    }
    static void Write(const QString& APath, const QByteArray& ABytes)
    {
        QFile file(APath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }

    // The session window's current side is the translation.
    int CurrentSide() const override { return 1; }
    // Recorded, and stored in the session as the session window does.
    void OnEditorSave(TNodeHandle ANode, int ASide, const QStringList& AValues) override
    {
        Saved << ASide;
        SavedValues << AValues;
        // The values are written into the node, which the later check of the saved entry's time
        // reads.
        Session.DoSaveGenericSide(Session.Tree().Node(ANode), ASide, AValues);
    }

    // Walks the whole tree and matches the node kind exactly and the ID without regard to case.
    // The first match wins, and null means none.
    TCompareNode* Find(TNodeType AKind, const QString& AID) const
    {
        const TCompareTree& tree = Session.Tree();
        for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
            if (node->Data.NodeType == AKind && node->Data.ID.compare(AID, Qt::CaseInsensitive) == 0)
                return node;
        }
        return nullptr;
    }
    // An empty selection stands for the node alone. The node is always loaded for side 1.
    void Load(const TCompareNode* ANode, std::vector<TNodeHandle> ASelection = {})
    {
        if (ASelection.empty())
            ASelection.push_back(ANode->Handle());
        Editor->LoadData(ANode->Handle(), 1, ASelection);
    }
    TframeGenericEdit& Side(int ASide) { return *Editor->EditorFromSide(ASide); }

    std::unique_ptr<TFrmGenericEditor> Editor;
    QList<QStringList> SavedValues;
};

TEST_F(GenericEditorTest, BaggageFilesShowAsTextPictureOrNothingByTheirExtension)
{
    const struct
    {
        QString name;
        TFrmGenericEditor::TPage page;
        TQZCodeLanguage language;
        bool picture;
        bool text;
    } cases[] = {
        {QStringLiteral("readme.htm"), TFrmGenericEditor::tabXMLEdit, clHTML, false, true},
        {QStringLiteral("logo.PNG"), TFrmGenericEditor::tabPictureEdit, clNone, true, false},
        {QStringLiteral("placeable.wmf"), TFrmGenericEditor::tabPictureEdit, clNone, true, false},
        {QStringLiteral("rle8.pcx"), TFrmGenericEditor::tabPictureEdit, clNone, true, false},
        {QStringLiteral("data.bin"), TFrmGenericEditor::tabPictureEdit, clNone, false, false},
    };
    // Every file is loaded into the same editor in turn.
    for (const auto& entry : cases) {
        const TCompareNode* node = Find(ntBaggageFile, entry.name);
        ASSERT_NE(node, nullptr) << entry.name.toStdString();
        Load(node);
        const TframeGenericEdit& side = Side(1);
        EXPECT_EQ(Editor->ActivePage(), entry.page) << entry.name.toStdString();
        // A side without a highlighter counts as clNone.
        EXPECT_EQ(side.Highlighter() ? side.Highlighter()->Language() : clNone, entry.language)
            << entry.name.toStdString();
        EXPECT_EQ(!side.imgPIctureEdit->Picture().Empty(), entry.picture) << entry.name.toStdString();
        EXPECT_EQ(side.edXMLEdit->toPlainText().contains(QStringLiteral("Hallo")), entry.text)
            << entry.name.toStdString();
        // Only text files must be unwrapped. For the other files the mode is compared with itself,
        // so that check always passes.
        EXPECT_EQ(side.edXMLEdit->lineWrapMode(),
                  entry.text ? QPlainTextEdit::NoWrap : side.edXMLEdit->lineWrapMode());
        // The master side must have no highlighter for any of these files.
        EXPECT_FALSE(Side(0).Highlighter()) << entry.name.toStdString();
    }
    // No file, not even the binary one, may raise a message.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(GenericEditorTest, ViewingATextFileModifiesNothingAndItsTextCannotBeEdited)
{
    TCompareNode* page = Find(ntBaggageFile, QStringLiteral("readme.htm"));
    ASSERT_NE(page, nullptr);
    Load(page);
    QPlainTextEdit& text = *Side(1).edXMLEdit;
    // The highlighter colours the page once the loading is over.
    QTest::qWait(50);
    // A typed "x" must leave the text unchanged and mark nothing as modified.
    QTest::keyClicks(&text, QStringLiteral("x"));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("<html><body>Hallo</body></html>\n"));
    EXPECT_TRUE(Modified.isEmpty());
    EXPECT_FALSE(page->Data.Modified[1]);
    // SaveData still reports success, but nothing is handed to OnEditorSave.
    EXPECT_TRUE(Editor->SaveData(page->Handle()));
    EXPECT_TRUE(Saved.isEmpty());
}

TEST_F(GenericEditorTest, ATocItemIsEditedOncePerSideAndSavedThroughTheSession)
{
    TCompareNode* item = Find(ntTocItem, QStringLiteral("1001"));
    ASSERT_NE(item, nullptr);
    Load(item);
    EXPECT_EQ(Editor->ActivePage(), TFrmGenericEditor::tabSingleedit);
    TframeGenericEdit& side = Side(1);
    EXPECT_EQ(side.lbSingleEditCaption->text(), QStringLiteral("Caption:"));
    EXPECT_EQ(side.edSingleEditCaption->text(), item->Data.Caption[1]);
    // The caption arrives fully selected.
    EXPECT_EQ(side.edSingleEditCaption->selectedText(), item->Data.Caption[1]);
    EXPECT_TRUE(side.lbSingleEditInfo->toHtml().contains(QStringLiteral("TOPICS:")));
    EXPECT_TRUE(Modified.isEmpty());

    // Two edits in a row report the side's modification only once.
    side.edSingleEditCaption->setText(QStringLiteral("Erste Schritte"));
    side.edSingleEditCaption->setText(QStringLiteral("Erste Schritte!"));
    EXPECT_EQ(Modified, QList<int>{1});
    EXPECT_TRUE(item->Data.Modified[1]);
    EXPECT_TRUE(Editor->SaveData(item->Handle()));
    EXPECT_EQ(Saved, QList<int>{1});
    // The values handed to the session hold the last text only.
    EXPECT_EQ(SavedValues.front(), QStringList{QStringLiteral("Erste Schritte!")});
    // The side is clean again after the save.
    EXPECT_FALSE(side.Modified);
    // The information shows the entry as saved.
    const auto* saved = item->Data.DataInfoAs<TQZTopicRef>(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(side.lbSingleEditInfo->toPlainText().contains(delphi::DateTimeToStr(saved->Modified())));
}

TEST_F(GenericEditorTest, SeveralSelectedNodesAreCountedPerSide)
{
    const TCompareNode* intro = Find(ntTopicFile, QStringLiteral("intro"));
    const TCompareNode* whatsnew = Find(ntTopicFile, QStringLiteral("whatsnew"));
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(whatsnew, nullptr);
    // whatsnew must be missing from the translation, so side 1 counts only one of the two nodes.
    ASSERT_FALSE(whatsnew->Data.Present(1));
    Load(intro, {intro->Handle(), whatsnew->Handle()});
    EXPECT_EQ(Editor->ActivePage(), TFrmGenericEditor::tabInfo);
    EXPECT_EQ(Side(0).lbInfo->toPlainText(), QStringLiteral("2 entries selected"));
    EXPECT_EQ(Side(1).lbInfo->toPlainText(), QStringLiteral("1 entry selected"));

    // A single status entry counts with the plural text.
    const TCompareNode* status = Find(ntStatusItem, QStringLiteral("Draft"));
    ASSERT_NE(status, nullptr);
    Load(status);
    EXPECT_EQ(Side(1).lbInfo->toPlainText(), QStringLiteral("1 entries selected"));
}

TEST_F(GenericEditorTest, AStyleShowsItsSetsAndItsInformationAsText)
{
    TCompareNode* node = Find(ntStyleItem, QStringLiteral("Heading1"));
    ASSERT_NE(node, nullptr);
    // Markup in the parent class must appear in the information as literal text.
    node->Data.DataInfoAs<TQZStyleClassItem>(1)->SetParentClass(QStringLiteral("<b>Normal</b>"));
    // Only side 1 is read-only, so the master's fields stay editable.
    node->Data.ReadOnly[1] = true;
    Load(node);
    EXPECT_EQ(Editor->ActivePage(), TFrmGenericEditor::tabDoubleEdit);
    const TframeGenericEdit& side = Side(1);
    // A style shows its screen set in the first field of the double page.
    EXPECT_EQ(side.lbDoubleEditCaptionA->text(), QStringLiteral("Screen"));
    EXPECT_FALSE(side.EdDoubleEditCaptionA->text().isEmpty());
    EXPECT_TRUE(side.EdDoubleEditCaptionA->isReadOnly());
    EXPECT_TRUE(side.edDoubleEditCaptionB->isReadOnly());
    EXPECT_FALSE(Side(0).EdDoubleEditCaptionA->isReadOnly());
    EXPECT_TRUE(side.lbDoubleEditInfo->toPlainText().contains(QStringLiteral("<b>Normal</b>")));
}

TEST_F(GenericEditorTest, AForeignControlHasNoOwner)
{
    // A control is mapped back to the side frame that holds it. The frame's object name carries
    // its side number.
    EXPECT_EQ(Editor->EditorFromControl(Side(1).edXMLEdit), &Side(1));
    EXPECT_EQ(Side(1).objectName(), QStringLiteral("frameGenericEditDyn1"));
    QLineEdit foreign;
    // A control that belongs to no side throws EQZException.
    EXPECT_THROW(Editor->EditorFromControl(&foreign), EQZException);
}

} // namespace
