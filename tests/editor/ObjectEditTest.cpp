/*
 * Tests object editing in the topic editor with fake dialogs. SetUp puts objects.xml in place of
 * the translation's intro, copies two pictures into its images folder, opens the session and loads
 * intro on side 1 with TFakeDialogs as the factory. A test stores a prepared fake in the matching
 * member of Dialogs and calls Edit on an item number. It then checks the items, the messages, the
 * modified flag and the undo list. Each Create method moves its member out, so a fake serves one
 * edit and the next request of that kind gets null unless the test sets a new fake. The fakes
 * write what they were shown into Shown, which outlives them.
 */
#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "editor/topic/IQZObjectDialogFactory.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "tests/editor/TopicSessionFixture.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Every test file path below is built by appending to this folder.
const QString kData = QStringLiteral(LINGROVE_TEST_DATA "/editor/");

// What a fake dialog was shown; the edit command frees the dialog, the test keeps this.
struct TShown
{
    QString Caption;
    QString Selected;
    QString DefaultText;
    QString Initial;
};

// Records the caption and the selected text it is given. ShowModal answers with the result chosen
// by the test, and the dialog hands back a fixed variable.
class TFakeVariableDialog : public IQZInsertVariableDialog
{
public:
    TFakeVariableDialog(TShown& AShown, int AResult, const QString& AVariable)
        : FShown(AShown), FResult(AResult), FVariable(AVariable)
    {}
    void SetCaption(const QString& ACaption) override { FShown.Caption = ACaption; }
    int ShowModal() override { return FResult; }
    void Init(const QString& ASelectedText, bool, bool) override { FShown.Selected = ASelectedText; }
    QString SelectedVariable() const override { return FVariable; }

private:
    TShown& FShown;
    int FResult;
    QString FVariable;
};

// Always confirms and returns the file and definition it was built with. When given a string
// pointer, it copies the style class passed to Init into that string.
class TFakePictureDialog : public IQZOpenPictureDialog
{
public:
    TFakePictureDialog(const QString& AFile, const TQZNewImageDefinition& ADefinition,
                       QString* AStyleClassGiven = nullptr)
        : FFile(AFile), FDefinition(ADefinition), FStyleClassGiven(AStyleClassGiven)
    {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void Init(const TQZPictureDialogValues& AValues, bool) override
    {
        if (FStyleClassGiven)
            *FStyleClassGiven = AValues.ImageStyleClass;
    }
    QString FileName() const override { return FFile; }
    TQZNewImageDefinition GetImageDefinition() const override { return FDefinition; }
    bool AddToFigures() const override { return false; }
    const TQZRVHotspotList* Hotspots() const override { return nullptr; }

private:
    QString FFile;
    TQZNewImageDefinition FDefinition;
    QString* FStyleClassGiven;
};

// A text toggle dialog: the icon given is written into the toggle, the custom icon files
// are the ones named.
class TFakeToggleDialog : public IQZInsertToggleDialog
{
public:
    explicit TFakeToggleDialog(const QString& AIcon, const QString& ACustomIcon = QString(),
                               const QString& ATableFormat = QString())
        : FIcon(AIcon), FCustomIcon(ACustomIcon), FTableFormat(ATableFormat)
    {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void SetObjectIDList(std::unique_ptr<TQZStringList>) override {}
    void Init(TQZRichView&, rv::TCustomRVItemInfo*, const delphi::TStrings&, const delphi::TStrings&,
              const delphi::TStrings&, const QString& AText, bool) override
    {
        // The text is kept so that Caption hands it back unchanged.
        FText = AText;
    }
    // Rewrites the item as a text dropdown toggle that uses the same icon for both states.
    void ApplyToLink(rv::TCustomRVItemInfo& AItem) override
    {
        TQZLinkRef toggle(AItem);
        toggle.SetObjectType(otToggle);
        toggle.SetObjectDisplay(odText);
        toggle.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("Dropdown"));
        toggle.SetDataValue(QStringLiteral("ICON_COLLAPSED"), FIcon);
        toggle.SetDataValue(QStringLiteral("ICON_EXPANDED"), FIcon);
    }
    bool IsPictureToggle() const override { return false; }
    QString Caption() const override { return FText; }
    // An empty icon reports no text icon. Any other icon reports one of the five choices.
    int TextIcon() const override { return FIcon.isEmpty() ? 0 : 4; }
    int TextIconCount() const override { return 5; }
    QString TextIconCollapsed() const override { return FCustomIcon; }
    QString TextIconExpanded() const override { return FCustomIcon; }
    QString TextIconPrint() const override { return QString(); }
    // A table format asks for a new table.
    bool TextTable() const override { return !FTableFormat.isEmpty(); }
    int TextTableIndex() const override { return 0; }
    QString TextTableFormat() const override { return FTableFormat; }
    QString PicFileExpanded() const override { return QString(); }
    void SetPicFileExpanded(const QString&) override {}
    QString PicFileCollapsed() const override { return QString(); }
    void SetPicFileCollapsed(const QString&) override {}
    bool PicFileCollapsedEnabled() const override { return false; }

private:
    QString FIcon;
    QString FCustomIcon;
    QString FTableFormat;
    QString FText;
};

// Turns any link into a topic link to "install", shown as text or as a button.
class TFakeLinkDialog : public IQZInsertLinkDialog
{
public:
    TFakeLinkDialog(TShown& AShown, bool ATextStyle) : FShown(AShown), FTextStyle(ATextStyle) {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void Init(rv::TCustomRVItemInfo&, const QString& ADefaultText, bool) override
    {
        FShown.DefaultText = ADefaultText;
    }
    bool IsTextStyle() const override { return FTextStyle; }
    QString Caption() const override { return QStringLiteral("new caption"); }
    void ApplyToLink(rv::TCustomRVItemInfo& AItem) override
    {
        TQZLinkRef link(AItem);
        link.SetObjectType(otTopicLink);
        link.SetObjectDisplay(FTextStyle ? odText : odButton);
        link.SetDataValue(QStringLiteral("T"), QStringLiteral("install"));
        // The caption is written only when the item carries a link object.
        if (link.Link())
            link.Link()->Text = Caption();
    }

private:
    TShown& FShown;
    bool FTextStyle;
};

class TFakeFigureCaptionDialog : public IQZInsertFigureCaptionDialog
{
public:
    TFakeFigureCaptionDialog(TShown& AShown, std::optional<QString> AText)
        : FShown(AShown), FText(std::move(AText))
    {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void SetObjectIDList(std::unique_ptr<TQZStringList>) override {}
    // Records the text it was opened with and keeps the link's ID, so ApplyToLink can put the ID
    // on the new label.
    void Init(TQZLink& ALink, const QString& AText, bool) override
    {
        FShown.Initial = AText;
        FID = ALink.ID();
    }
    void ApplyToLink(TQZLink& ALink) override
    {
        ALink.SetObjectType(otFigureLabel);
        ALink.SetObjectDisplay(odCustomDraw);
        ALink.SetID(FID);
        // Every edited label gets this text, which the caption test checks.
        ALink.Text = QStringLiteral("Table 2");
    }
    // Unset: the text it was given.
    QString CaptionText() const override { return FText.value_or(FShown.Initial); }

private:
    TShown& FShown;
    std::optional<QString> FText;
    QString FID;
};

// Confirms the edit and sets the expression "y^3" on the item. It offers no new item.
class TFakeEquationEditor : public IQZEquationEditor
{
public:
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void Init(TQZLink&, TQZRichView&) override {}
    void Init(const QString&) override {}
    void ChangeDefaults(TQZRichView&) override {}
    // The tests read this expression to tell the edit apart from the original "x^2".
    void ApplyToItem(TQZLink& ALink) override { ALink.SetMathExpression(QStringLiteral("y^3")); }
    std::unique_ptr<rv::TCustomRVItemInfo> GetNewItem(TQZRichView&) override { return {}; }
};

// Writes the kind and look of the object it was opened on into the new one.
class TFakeSimpleDialog : public IQZSimpleObjectDialog
{
public:
    explicit TFakeSimpleDialog(TShown& AShown) : FShown(AShown) {}
    void SetCaption(const QString& ACaption) override { FShown.Caption = ACaption; }
    int ShowModal() override { return qzmrOk; }
    // Kind and look are taken from the old item, so the replacement differs only in what the
    // editor itself changes.
    void Init(TQZLink& ALink, const QString&, bool) override
    {
        FType = ALink.ObjectType();
        FDisplay = ALink.ObjectDisplay();
    }
    void ApplyToLink(TQZLink& ALink) override
    {
        ALink.SetObjectType(FType);
        ALink.SetObjectDisplay(FDisplay);
    }

private:
    TShown& FShown;
    TQZObjectType FType = otTopicLink;
    TQZObjectDisplay FDisplay = odText;
};

// Points the snippet at the topic "snip_tip", inserted as a link or as a copy of its text.
class TFakeSnippetDialog : public IQZInsertSnippetDialog
{
public:
    explicit TFakeSnippetDialog(bool AInsertLink) : FInsertLink(AInsertLink) {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void Init(TQZLink&, bool) override {}
    TQZSnippetKind SnippetKind() const override { return skTopic; }
    bool InsertPara() const override { return true; }
    bool InsertLink() const override { return FInsertLink; }
    QString TopicID() const override { return QStringLiteral("snip_tip"); }
    QString RepositoryTopicID() const override { return QString(); }
    QString FileName() const override { return QString(); }
    bool UseSearchPath() const override { return false; }
    QString PageRange() const override { return QString(); }

private:
    bool FInsertLink;
};

// Throws from ShowModal, so the editor has to cope with a dialog that fails while modal.
class TThrowingAnchorDialog : public IQZSimpleObjectDialog
{
public:
    void SetCaption(const QString&) override {}
    int ShowModal() override { throw std::runtime_error("dialog failed"); }
    void Init(TQZLink&, const QString&, bool) override {}
    void ApplyToLink(TQZLink&) override {}
};

// Hands out the dialog a test prepared, once.
class TFakeDialogs : public IQZObjectDialogFactory
{
public:
    std::unique_ptr<IQZInsertVariableDialog> CreateInsertVariable(const TQZObjectDialogContext&) override
    {
        return std::move(Variable);
    }
    std::unique_ptr<IQZOpenPictureDialog> CreateOpenPicture(const TQZObjectDialogContext&) override
    {
        return std::move(Picture);
    }
    std::unique_ptr<IQZInsertToggleDialog> CreateInsertToggle(const TQZObjectDialogContext&) override
    {
        return std::move(Toggle);
    }
    std::unique_ptr<IQZSimpleObjectDialog> CreateInsertAnchor(const TQZObjectDialogContext&) override
    {
        return std::move(Anchor);
    }
    std::unique_ptr<IQZSimpleObjectDialog> CreateInsertHTMLCode(const TQZObjectDialogContext&) override
    {
        return std::move(HTMLCode);
    }
    std::unique_ptr<IQZInsertSnippetDialog> CreateInsertSnippet(const TQZObjectDialogContext&) override
    {
        return std::move(Snippet);
    }
    std::unique_ptr<IQZInsertLinkDialog> CreateInsertLink(const TQZObjectDialogContext&) override
    {
        return std::move(Link);
    }
    std::unique_ptr<IQZInsertFigureCaptionDialog>
    CreateInsertFigureCaption(const TQZObjectDialogContext&) override
    {
        return std::move(FigureCaption);
    }
    std::unique_ptr<IQZEquationEditor> CreateEquationEditor(const TQZObjectDialogContext&) override
    {
        return std::move(Equation);
    }

    // Each member is null until a test sets it and null again once the editor takes it.
    std::unique_ptr<IQZInsertVariableDialog> Variable;
    std::unique_ptr<IQZOpenPictureDialog> Picture;
    std::unique_ptr<IQZInsertToggleDialog> Toggle;
    std::unique_ptr<IQZSimpleObjectDialog> Anchor;
    std::unique_ptr<IQZSimpleObjectDialog> HTMLCode;
    std::unique_ptr<IQZInsertLinkDialog> Link;
    std::unique_ptr<IQZInsertSnippetDialog> Snippet;
    std::unique_ptr<IQZInsertFigureCaptionDialog> FigureCaption;
    std::unique_ptr<IQZEquationEditor> Equation;
};

// The translation of the demonstration projects with the topic "intro" replaced by a topic
// holding one object of every kind, open in the topic editor beside its master.
class ObjectEditTest : public TopicSessionFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        const QString translation = Demo.Folder() + QStringLiteral("/manual_de/");
        // The old intro is removed first because QFile::copy does not overwrite an existing file.
        ASSERT_TRUE(QFile::remove(translation + QStringLiteral("topics/intro.xml")));
        ASSERT_TRUE(QFile::copy(kData + QStringLiteral("objects.xml"),
                                translation + QStringLiteral("topics/intro.xml")));
        Images = translation + QStringLiteral("images/");
        // The picture and toggle tests pick these two pictures from the translation's images
        // folder.
        for (const QString& name : {QStringLiteral("wide.png"), QStringLiteral("small.png")})
            ASSERT_TRUE(QFile::copy(kData + QStringLiteral("pictures/") + name, Images + name));
        OpenSession();
        Editor->SetObjectDialogFactory(&Dialogs);
        Editor->LoadTopic(Intro->Handle(), 1);
        // Loading must raise no message, so later checks on Messages see only what the edit
        // reports.
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    }

    // Every test here works on the translation side.
    TframeTopicEdit& Side() { return TopicSessionFixture::Side(1); }
    TQZRichView& Text() { return *Side().TEXT; }
    rv::TCustomRVData& Data() { return Text().Document().RVData(); }
    // The number of the first item that matches; -1 when none does.
    int Find(const std::function<bool(rv::TCustomRVItemInfo&)>& AMatch)
    {
        for (int itemNo = 0; itemNo < Data().ItemCount(); ++itemNo) {
            if (AMatch(Data().GetItem(itemNo)))
                return itemNo;
        }
        return -1;
    }
    int FindText(const QString& AText)
    {
        return Find(
            [&AText](rv::TCustomRVItemInfo& AItem) { return AItem.IsText() && AItem.GetText() == AText; });
    }
    // An empty picture name matches any object of the kind. Otherwise the PIC file must match as
    // well.
    int FindObject(TQZObjectType AType, const QString& APicture = QString())
    {
        return Find([&](rv::TCustomRVItemInfo& AItem) {
            return TQZLink::IsNonTextLink(AItem) && static_cast<TQZLink&>(AItem).ObjectType() == AType &&
                   (APicture.isEmpty() ||
                    static_cast<TQZLink&>(AItem).PictureFile(QStringLiteral("PIC")) == APicture);
        });
    }
    // Edits the item in the side's text directly and returns the editor's result. The tests expect
    // false whenever nothing changed.
    bool Edit(int AItemNo) { return Editor->EditObject(Side(), Text(), Data().GetItem(AItemNo)); }
    // Asks the other store's copy of intro whether it is locked. The result is false when there is
    // no such file.
    bool TopicLocked()
    {
        IQZFile* file = OtherStoresIntro();
        return file && file->FileIsLocked();
    }
    // A picture definition as the picture dialog gives it.
    static TQZNewImageDefinition Definition(double AZoom, bool AFlexWidth, const QString& ACaption)
    {
        TQZNewImageDefinition definition;
        definition.ImageZoom = AZoom;
        definition.ImageFlexWidth = AFlexWidth;
        definition.ImageCaption = ACaption;
        return definition;
    }

    QString Images;
    TFakeDialogs Dialogs;
    TShown Shown;
};

TEST_F(ObjectEditTest, AnEditedVariableBecomesATaggedTextItemThatOneUndoRestores)
{
    const int variable = FindText(QStringLiteral("<%TITLE%>"));
    ASSERT_GE(variable, 0);
    Dialogs.Variable = std::make_unique<TFakeVariableDialog>(Shown, qzmrOk, QStringLiteral("<%AUTHOR%>"));

    // The pop-up menu's "Edit Object..." edits the current item of the focused editor.
    Enter(Text());
    // Selecting the item makes it the current one that the menu command edits.
    Text().Document().SelectItem(&Data().GetItem(variable));
    Editor->popEditObject->trigger();
    EXPECT_EQ(Shown.Caption, QStringLiteral("Edit Text Variable"));
    EXPECT_EQ(Shown.Selected, QStringLiteral("<%TITLE%>"));
    const int replaced = FindText(QStringLiteral("<%AUTHOR%>"));
    ASSERT_GE(replaced, 0);
    // The new text item must carry exactly this tag.
    EXPECT_EQ(Data().GetItem(replaced).Tag, QStringLiteral("DISPLAY=0\x1BVALID=1\x1BTYPE=8"));
    EXPECT_EQ(FindText(QStringLiteral("<%TITLE%>")), -1);
    // The replacement is the side's first change: it locks the topic file.
    EXPECT_TRUE(Side().Modified);
    // The lock is seen from the other store's copy of the file.
    EXPECT_TRUE(TopicLocked());

    // One undo brings back "<%TITLE%>" and removes "<%AUTHOR%>", so the edit was a single step.
    ASSERT_TRUE(Text().Undo());
    EXPECT_GE(FindText(QStringLiteral("<%TITLE%>")), 0);
    EXPECT_EQ(FindText(QStringLiteral("<%AUTHOR%>")), -1);
}

TEST_F(ObjectEditTest, TheVariablesButtonOnlyAsksForTheVariablesConfiguration)
{
    const int variable = FindText(QStringLiteral("<%TITLE%>"));
    Dialogs.Variable =
        std::make_unique<TFakeVariableDialog>(Shown, qzmrConfigure, QStringLiteral("<%AUTHOR%>"));

    // qzmrConfigure makes the edit fail and send only the variables configuration command. The
    // text, the modified flag and the undo list stay untouched.
    EXPECT_FALSE(Edit(variable));
    EXPECT_EQ(Commands, QStringList{QStringLiteral("CONFIG:Variables")});
    EXPECT_EQ(FindText(QStringLiteral("<%TITLE%>")), variable);
    EXPECT_FALSE(Side().Modified);
    EXPECT_EQ(Text().Document().RVEditor().UndoCount(), 0);
}

TEST_F(ObjectEditTest, ReplacedPicturesFollowTheirDefinition)
{
    struct Case
    {
        const char* File;
        double Zoom;
        bool FlexWidth;
        const char* Caption;
        double FlexWidthAfter;
        bool TooSmall;
    };
    // With flexible width, FlexWidth takes the zoom but no more than 100: 150 gives 100 and 80
    // stays 80. Without flexible width it is 0. A caption on small.png raises the too-small
    // message.
    const Case cases[] = {
        {"wide.png", 150, true, "", 100, false},
        {"wide.png", 80, true, "", 80, false},
        {"wide.png", 150, false, "Wide", 0, false},
        {"small.png", 100, false, "Small", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // Messages are cleared for each case so the too-small check sees only this edit.
        Messages.clear();
        // Every case starts from the original wide.png item, which the undo at the end of the
        // previous case restored.
        const int picture = FindObject(otPicture, QStringLiteral("wide.png"));
        ASSERT_GE(picture, 0);
        Dialogs.Picture = std::make_unique<TFakePictureDialog>(
            Images + QLatin1String(c.File), Definition(c.Zoom, c.FlexWidth, QLatin1String(c.Caption)));

        EXPECT_TRUE(Edit(picture));
        ASSERT_TRUE(TQZLink::IsNonTextLink(Data().GetItem(picture)));
        // The replacement sits at the same item number as the old picture.
        auto& placed = static_cast<TQZLink&>(Data().GetItem(picture));
        EXPECT_EQ(placed.PictureFile(QStringLiteral("PIC")), QLatin1String(c.File));
        EXPECT_EQ(placed.FlexWidth, c.FlexWidthAfter);
        EXPECT_EQ(Messages.contains(QStringLiteral("This image is too small to have a caption!")),
                  c.TooSmall);
        // Undo puts wide.png back so the next case finds it again.
        ASSERT_TRUE(Text().Undo());
    }
}

TEST_F(ObjectEditTest, ThePictureDialogIsGivenThePicturesStyleClass)
{
    const int picture = FindObject(otPicture, QStringLiteral("wide.png"));
    ASSERT_GE(picture, 0);
    // The style class is set on the item just before editing, to see it reach the dialog's Init.
    static_cast<TQZLink&>(Data().GetItem(picture)).ImageStyleClass = QStringLiteral("Framed");
    QString given;
    Dialogs.Picture = std::make_unique<TFakePictureDialog>(Images + QLatin1String("wide.png"),
                                                           Definition(100, false, QString()), &given);
    Edit(picture);
    EXPECT_EQ(given, QStringLiteral("Framed"));
}

TEST_F(ObjectEditTest, AnIconGivenToATextToggleAddsPictureTabAndHangingIndentAndGoesAgain)
{
    const int toggle = FindText(QStringLiteral("more"));
    ASSERT_GE(toggle, 0);
    // A copy of the paragraph style before the edit. The toggle's paragraph must start with no
    // first-line indent.
    const rv::TParaInfo before = Text().Style().ParaStyles()[Data().GetItem(toggle).ParaNo];
    ASSERT_EQ(before.FirstIndent, 0);
    Dialogs.Toggle = std::make_unique<TFakeToggleDialog>(QStringLiteral("small.png"));

    EXPECT_TRUE(Edit(toggle));
    // A picture and a tab now come before the text. The text moves two items on, and the picture
    // takes the old item number.
    const int icon = FindText(QStringLiteral("more")) - 2;
    ASSERT_EQ(icon, toggle);
    ASSERT_TRUE(TQZLink::IsNonTextLink(Data().GetItem(icon)));
    EXPECT_EQ(static_cast<TQZLink&>(Data().GetItem(icon)).PictureFile(QStringLiteral("PIC")),
              QStringLiteral("small.png"));
    EXPECT_TRUE(Data().IsParaStart(icon));
    EXPECT_EQ(Data().GetItem(icon + 1).StyleNo, rv::rvsTab);
    const rv::TParaInfo& hanging = Text().Style().ParaStyles()[Data().GetItem(icon).ParaNo];
    // The hanging indent is twice 20 pixels in RV units. The first line moves back by this amount
    // and the left indent moves forward by it.
    const int indent = 2 * PixelsToRVUnits(20);
    EXPECT_EQ(hanging.FirstIndent, -indent);
    EXPECT_EQ(hanging.LeftIndent, before.LeftIndent + indent);

    // An empty icon removes the picture and the tab again, and the paragraph gets its old indents
    // back.
    Dialogs.Toggle = std::make_unique<TFakeToggleDialog>(QString());
    EXPECT_TRUE(Edit(FindText(QStringLiteral("more"))));
    const int restored = FindText(QStringLiteral("more"));
    ASSERT_EQ(restored, toggle);
    EXPECT_TRUE(Data().IsParaStart(restored));
    const rv::TParaInfo& after = Text().Style().ParaStyles()[Data().GetItem(restored).ParaNo];
    EXPECT_EQ(after.FirstIndent, 0);
    EXPECT_EQ(after.LeftIndent, before.LeftIndent);
}

TEST_F(ObjectEditTest, ATextToggleCanGetANewTableOfOneCellInTheChosenStyle)
{
    Dialogs.Toggle = std::make_unique<TFakeToggleDialog>(QString(), QString(), QStringLiteral("Default"));

    EXPECT_TRUE(Edit(FindText(QStringLiteral("more"))));
    // The new one-cell table comes right after the toggle's text.
    rv::TRVTableItemInfo* table = rv::TableItemAt(Data(), FindText(QStringLiteral("more")) + 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowCount(), 1);
    EXPECT_EQ(table->ColCount(), 1);
    // The table's style class is the format the dialog named.
    EXPECT_EQ(TQZRVTableProperties(*table).Styleclass(), QStringLiteral("Default"));
}

TEST_F(ObjectEditTest, CustomToggleIconsAreCopiedIntoTheSearchFolderUnderTheirNameOnly)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("pictures/small.png"),
                            outside.filePath(QStringLiteral("icon.png"))));
    // The icon's name as a file gives it climbs out of the project.
    Dialogs.Toggle = std::make_unique<TFakeToggleDialog>(QStringLiteral("..\\..\\icon.png"),
                                                         outside.filePath(QStringLiteral("icon.png")));

    EXPECT_TRUE(Edit(FindText(QStringLiteral("more"))));
    // Only the file name is kept. The icon lands in the images folder, and nothing appears at the
    // demo folder two levels above it.
    EXPECT_TRUE(QFile::exists(Images + QStringLiteral("icon.png")));
    EXPECT_FALSE(QFile::exists(Demo.Folder() + QStringLiteral("/icon.png")));
    // The icon is named once for each state, since the toggle uses the same icon when collapsed
    // and when expanded.
    EXPECT_TRUE(Messages.contains(QStringLiteral("The pictures \"..\\..\\icon.png\" and \"..\\..\\icon.png\" "
                                                 "have been copied to your project folder!")));
}

TEST_F(ObjectEditTest, ALinkChangesBetweenTextAndButtonKeepingItsTextStyle)
{
    // First a text topic link becomes a button. Then the internet link object, whose default text
    // is "Button", becomes text. Each must keep its text style number.
    for (const bool toText : {false, true}) {
        SCOPED_TRACE(toText);
        const int link = toText ? FindObject(otInternetLink) : FindText(QStringLiteral("topic link"));
        ASSERT_GE(link, 0);
        const int textStyle = TQZLinkRef(Data().GetItem(link)).TextStyleNo();
        Dialogs.Link = std::make_unique<TFakeLinkDialog>(Shown, toText);

        EXPECT_TRUE(Edit(link));
        EXPECT_EQ(Shown.DefaultText, toText ? QStringLiteral("Button") : QStringLiteral("topic link"));
        rv::TCustomRVItemInfo& replaced = Data().GetItem(link);
        EXPECT_EQ(TQZLink::IsNonTextLink(replaced), !toText);
        // The fake turns both links into topic links to "install".
        EXPECT_EQ(TQZLinkRef(replaced).DataValue(QStringLiteral("T")), QStringLiteral("install"));
        EXPECT_EQ(TQZLinkRef(replaced).TextStyleNo(), textStyle);
        // Either way, the link text is the caption from the fake.
        EXPECT_EQ(Text().Document().GetLinkText(&replaced), QStringLiteral("new caption"));
    }
}

TEST_F(ObjectEditTest, AnEditedHtmlCodeObjectKeepsItsSize)
{
    const int code = FindObject(otHtmlCode);
    ASSERT_GE(code, 0);
    auto& old = static_cast<TQZLink&>(Data().GetItem(code));
    // The size is read before the edit, because the old item is replaced.
    const QSize size(old.Width(), old.Height());
    Dialogs.HTMLCode = std::make_unique<TFakeSimpleDialog>(Shown);

    EXPECT_TRUE(Edit(code));
    EXPECT_EQ(Shown.Caption, QStringLiteral("Edit HTML Code"));
    auto& replaced = static_cast<TQZLink&>(Data().GetItem(code));
    // The edit puts a new item in place of the old one, and the new item must take over its width
    // and height.
    EXPECT_NE(&replaced, &old);
    EXPECT_EQ(QSize(replaced.Width(), replaced.Height()), size);
}

TEST_F(ObjectEditTest, ASnippetIsReplacedByALinkOrByACopyOfItsContent)
{
    const QString tipText = QStringLiteral("Drücken Sie in jedem Fenster F1 für die Hilfe.");
    const int snippet = FindObject(otEmbeddedTopic);
    ASSERT_GE(snippet, 0);
    Dialogs.Snippet = std::make_unique<TFakeSnippetDialog>(true);
    // With InsertLink, the snippet stays a link to snip_tip that is not inline, and the tip text
    // is not copied in.
    EXPECT_TRUE(Edit(snippet));
    auto& link = static_cast<TQZLink&>(Data().GetItem(snippet));
    EXPECT_EQ(link.DataValue(QStringLiteral("T")), QStringLiteral("snip_tip"));
    EXPECT_EQ(link.DataValue(QStringLiteral("INLINE")), QStringLiteral("0"));
    // "snip_tip" and "snip_seealso" embed each other: the link check marks the new link.
    EXPECT_FALSE(link.IsValidLink());
    // The tip text must not be in the topic yet.
    EXPECT_EQ(FindText(tipText), -1);

    // Without InsertLink, the snippet's content is copied into the topic.
    Dialogs.Snippet = std::make_unique<TFakeSnippetDialog>(false);
    EXPECT_TRUE(Edit(FindObject(otEmbeddedTopic)));
    EXPECT_GE(FindText(tipText), 0);
}

TEST_F(ObjectEditTest, AnUnchangedFigureCaptionKeepsItsTextAndAChangedOneReplacesIt)
{
    struct Case
    {
        std::optional<QString> Text;
        const char* After;
    };
    // Unset hands back the initial text, so the text after the label stays. A new text replaces
    // it. An empty text leaves nothing after the label.
    const Case cases[] = {
        {std::nullopt, " caption text"},
        {QStringLiteral("new text"), "new text"},
        {QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.After);
        const int label = FindObject(otFigureLabel);
        Dialogs.FigureCaption = std::make_unique<TFakeFigureCaptionDialog>(Shown, c.Text);

        EXPECT_TRUE(Edit(label));
        // The dialog is always opened with the label's current text.
        EXPECT_EQ(Shown.Initial, QStringLiteral(" caption text"));
        EXPECT_EQ(static_cast<TQZLink&>(Data().GetItem(label)).Text, QStringLiteral("Table 2"));
        // When the text is gone, the label may end its paragraph, and that counts as empty text.
        const bool paragraphEnds = label + 1 == Data().ItemCount() || Data().IsParaStart(label + 1);
        EXPECT_EQ(paragraphEnds ? QString() : Data().GetItem(label + 1).GetText(), QLatin1String(c.After));
        // Undo restores the label and its text for the next case.
        ASSERT_TRUE(Text().Undo());
    }
}

TEST_F(ObjectEditTest, AnEditedEquationIsOneUndoableChange)
{
    const int equation = FindObject(otMathObject);
    ASSERT_GE(equation, 0);
    Dialogs.Equation = std::make_unique<TFakeEquationEditor>();

    EXPECT_TRUE(Edit(equation));
    EXPECT_EQ(static_cast<TQZLink&>(Data().GetItem(equation)).mathExpression(), QStringLiteral("y^3"));
    // The equation edit is the side's first change and marks it modified.
    EXPECT_TRUE(Side().Modified);
    ASSERT_TRUE(Text().Undo());
    // One undo brings back "x^2".
    EXPECT_EQ(static_cast<TQZLink&>(Data().GetItem(equation)).mathExpression(), QStringLiteral("x^2"));
}

TEST_F(ObjectEditTest, AReadOnlyOrLockedSideKeepsItsObjects)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // One pass has the topic locked from the other store. The other pass makes the side
        // read-only.
        if (locked) {
            // Another user starts editing the topic after it was loaded here.
            IQZFile* file = OtherStoresIntro();
            ASSERT_NE(file, nullptr);
            ASSERT_FALSE(file->FileIsLocked());
            // StartModify on the other store's file takes the lock after the topic was loaded
            // here.
            ASSERT_EQ(file->StartModify(), qzrcOk);
        } else {
            Side().SetReadonly(true);
        }
        const int variable = FindText(QStringLiteral("<%TITLE%>"));
        // Both dialogs would change their objects if the edits were allowed to run.
        Dialogs.Variable = std::make_unique<TFakeVariableDialog>(Shown, qzmrOk, QStringLiteral("<%AUTHOR%>"));
        Dialogs.Equation = std::make_unique<TFakeEquationEditor>();

        EXPECT_FALSE(Edit(variable));
        EXPECT_FALSE(Edit(FindObject(otMathObject)));
        EXPECT_EQ(FindText(QStringLiteral("<%TITLE%>")), variable);
        EXPECT_EQ(static_cast<TQZLink&>(Data().GetItem(FindObject(otMathObject))).mathExpression(),
                  QStringLiteral("x^2"));
        EXPECT_FALSE(Side().Modified);
        // Only the locked pass explains itself with a message.
        EXPECT_EQ(
            Messages.contains(QStringLiteral("Sorry ... while you were viewing this topic, another user has "
                                             "started editing it! This topic is currently locked.")),
            locked);
        // Clearing read-only after each pass keeps the locked pass from inheriting it.
        Side().SetReadonly(false);
    }
}

TEST_F(ObjectEditTest, AThrowingDialogCannotEditTheObjectAndKindsWithoutADialogOpenNothing)
{
    Dialogs.Anchor = std::make_unique<TThrowingAnchorDialog>();
    EXPECT_FALSE(Edit(FindObject(otAnchor)));
    // The exception is caught and reported as this message, and the edit fails.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot edit object")});

    Messages.clear();
    // The anchor fake was used up by the first edit, and no other fake is set. So each of these
    // kinds gets no dialog, fails without a message and changes nothing.
    for (const TQZObjectType type : {otAnchor, otComment, otBarcode, otPrintCommand})
        EXPECT_FALSE(Edit(FindObject(type))) << int(type);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(Side().Modified);
}

} // namespace
