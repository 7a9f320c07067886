#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "editor/topic/IQZObjectDialogFactory.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "session/SessionContext.h"
#include "session/SessionModel.h"
#include "tests/support/DemoProjects.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QString kData = QStringLiteral(LINGROVE_TEST_DATA "/editor/");

class TFakeVariableDialog : public IQZInsertVariableDialog
{
public:
    TFakeVariableDialog(int AResult, const QString& AVariable) : FResult(AResult), FVariable(AVariable) {}
    void SetCaption(const QString& ACaption) override { Caption = ACaption; }
    int ShowModal() override { return FResult; }
    void Init(const QString& ASelectedText, bool, bool) override { Selected = ASelectedText; }
    QString SelectedVariable() const override { return FVariable; }

    QString Caption;
    QString Selected;

private:
    int FResult;
    QString FVariable;
};

class TFakePictureDialog : public IQZOpenPictureDialog
{
public:
    TFakePictureDialog(const QString& AFile, const TQZNewImageDefinition& ADefinition)
        : FFile(AFile), FDefinition(ADefinition)
    {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void Init(const TQZPictureDialogValues&, bool) override {}
    QString FileName() const override { return FFile; }
    TQZNewImageDefinition GetImageDefinition() const override { return FDefinition; }
    bool AddToFigures() const override { return false; }
    const TQZRVHotspotList* Hotspots() const override { return nullptr; }

private:
    QString FFile;
    TQZNewImageDefinition FDefinition;
};

// A text toggle dialog: the icon given is written into the toggle, the custom icon files
// are the ones named.
class TFakeToggleDialog : public IQZInsertToggleDialog
{
public:
    explicit TFakeToggleDialog(const QString& AIcon, const QString& ACustomIcon = QString())
        : FIcon(AIcon), FCustomIcon(ACustomIcon)
    {}
    void SetCaption(const QString&) override {}
    int ShowModal() override { return qzmrOk; }
    void SetObjectIDList(std::unique_ptr<TQZStringList>) override {}
    void Init(TQZRichView&, TQZLink*, const delphi::TStrings&, const delphi::TStrings&,
              const delphi::TStrings&, const QString& AText, bool) override
    {
        FText = AText;
    }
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
    int TextIcon() const override { return FIcon.isEmpty() ? 0 : 4; }
    int TextIconCount() const override { return 5; }
    QString TextIconCollapsed() const override { return FCustomIcon; }
    QString TextIconExpanded() const override { return FCustomIcon; }
    QString TextIconPrint() const override { return QString(); }
    bool TextTable() const override { return false; }
    int TextTableIndex() const override { return 0; }
    QString TextTableFormat() const override { return QString(); }
    QString PicFileExpanded() const override { return QString(); }
    void SetPicFileExpanded(const QString&) override {}
    QString PicFileCollapsed() const override { return QString(); }
    void SetPicFileCollapsed(const QString&) override {}
    bool PicFileCollapsedEnabled() const override { return false; }

private:
    QString FIcon;
    QString FCustomIcon;
    QString FText;
};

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

    std::unique_ptr<IQZInsertVariableDialog> Variable;
    std::unique_ptr<IQZOpenPictureDialog> Picture;
    std::unique_ptr<IQZInsertToggleDialog> Toggle;
    std::unique_ptr<IQZSimpleObjectDialog> Anchor;
};

// The translation of the demonstration projects with the topic "intro" replaced by a topic
// holding one object of every kind, open in the topic editor beside its master.
class ObjectEditTest : public ::testing::Test, public ISessionContext
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Demo.IsValid());
        const QString translation = Demo.Folder() + QStringLiteral("/manual_de/");
        ASSERT_TRUE(QFile::remove(translation + QStringLiteral("topics/intro.xml")));
        ASSERT_TRUE(QFile::copy(kData + QStringLiteral("objects.xml"),
                                translation + QStringLiteral("topics/intro.xml")));
        Images = translation + QStringLiteral("images/");
        for (const QString& name : {QStringLiteral("wide.png"), QStringLiteral("small.png")})
            ASSERT_TRUE(QFile::copy(kData + QStringLiteral("pictures/") + name, Images + name));
        platform::registry::setRegistryFolder(Home.filePath(QStringLiteral("registry")));
        TQZXmlDAL::SetRescueCopyFolder(Home.filePath(QStringLiteral("rescue")));
        TQZXmlDAL::Register();
        QZShowMessageHook = [this](void*, int, const QString& AText) {
            Messages << AText;
        };
        Session.SetColumnCount(2);
        Session.SetIsUpdating(true);
        Session.OpenProject(0, Demo.ProjectFile(QStringLiteral("manual_en")), false);
        Session.OpenProject(1, Demo.ProjectFile(QStringLiteral("manual_de")), false);
        Session.SetIsUpdating(false);
        Editor = std::make_unique<TFrmTopicEditor>(nullptr, 2);
        Editor->Init({Session.GetDAL(0), Session.GetDAL(1), nullptr}, this);
        Editor->SetObjectDialogFactory(&Dialogs);
        const TCompareTree& tree = Session.Tree();
        for (TCompareNode* node = tree.First(); node && !Intro; node = tree.Next(node)) {
            if (node->Data.NodeType == ntTopicFile &&
                node->Data.InternalFilename[1].contains(QStringLiteral("intro")))
                Intro = node;
        }
        ASSERT_NE(Intro, nullptr);
        Editor->LoadTopic(Intro->Handle(), 1);
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    }
    void TearDown() override
    {
        OtherStore.reset();
        Editor.reset();
        QZShowMessageHook = nullptr;
        TQZXmlDAL::SetRescueCopyFolder(QString());
        platform::registry::setRegistryFolder(QString());
    }

    TTreeData* NodeData(TNodeHandle ANode) override
    {
        TCompareNode* node = Session.Tree().Node(ANode);
        return node ? &node->Data : nullptr;
    }
    int CurrentSide() const override { return 1; }
    void OnModify(int) override {}
    void OnEditorEnter(int) override {}
    void OnEditorSave(TNodeHandle, int, const QStringList&) override {}
    void OnCommand(const QString& ACommand) override { Commands << ACommand; }

    TframeTopicEdit& Side() { return *Editor->EditorFromSide(1); }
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
    int FindObject(TQZObjectType AType, const QString& APicture = QString())
    {
        return Find([&](rv::TCustomRVItemInfo& AItem) {
            return TQZLink::IsNonTextLink(AItem) && static_cast<TQZLink&>(AItem).ObjectType() == AType &&
                   (APicture.isEmpty() ||
                    static_cast<TQZLink&>(AItem).PictureFile(QStringLiteral("PIC")) == APicture);
        });
    }
    bool Edit(int AItemNo) { return Editor->EditObject(Side(), Text(), Data().GetItem(AItemNo)); }
    bool TopicLocked()
    {
        OtherStore = Session.InternalOpenProject(Demo.ProjectFile(QStringLiteral("manual_de")), false);
        IQZFile* file = nullptr;
        if (OtherStore)
            OtherStore->FileGet(OtherStore->Project().TopicIDToFileName(QStringLiteral("intro")), file);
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

    QTemporaryDir Home;
    TDemoProjects Demo;
    QString Images;
    TSessionModel Session;
    TFakeDialogs Dialogs;
    std::unique_ptr<TFrmTopicEditor> Editor;
    std::unique_ptr<TQZDataAbstractionLayer> OtherStore;
    TCompareNode* Intro = nullptr;
    QStringList Messages;
    QStringList Commands;
};

TEST_F(ObjectEditTest, AnEditedVariableBecomesATaggedTextItemThatOneUndoRestores)
{
    const int variable = FindText(QStringLiteral("<%TITLE%>"));
    ASSERT_GE(variable, 0);
    auto dialog = std::make_unique<TFakeVariableDialog>(qzmrOk, QStringLiteral("<%AUTHOR%>"));
    TFakeVariableDialog& shown = *dialog;
    Dialogs.Variable = std::move(dialog);

    EXPECT_TRUE(Edit(variable));
    EXPECT_EQ(shown.Caption, QStringLiteral("Edit Text Variable"));
    EXPECT_EQ(shown.Selected, QStringLiteral("<%TITLE%>"));
    const int replaced = FindText(QStringLiteral("<%AUTHOR%>"));
    ASSERT_GE(replaced, 0);
    EXPECT_EQ(Data().GetItem(replaced).Tag, QStringLiteral("DISPLAY=0\x1BVALID=1\x1BTYPE=8"));
    EXPECT_EQ(FindText(QStringLiteral("<%TITLE%>")), -1);
    // The replacement is the side's first change: it locks the topic file.
    EXPECT_TRUE(Side().Modified);
    EXPECT_TRUE(TopicLocked());

    ASSERT_TRUE(Text().Undo());
    EXPECT_GE(FindText(QStringLiteral("<%TITLE%>")), 0);
    EXPECT_EQ(FindText(QStringLiteral("<%AUTHOR%>")), -1);
}

TEST_F(ObjectEditTest, TheVariablesButtonOnlyAsksForTheVariablesConfiguration)
{
    const int variable = FindText(QStringLiteral("<%TITLE%>"));
    Dialogs.Variable = std::make_unique<TFakeVariableDialog>(qzmrConfigure, QStringLiteral("<%AUTHOR%>"));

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
    const Case cases[] = {
        {"wide.png", 150, true, "", 100, false},
        {"wide.png", 80, true, "", 80, false},
        {"wide.png", 150, false, "Wide", 0, false},
        {"small.png", 100, false, "Small", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Messages.clear();
        const int picture = FindObject(otPicture, QStringLiteral("wide.png"));
        ASSERT_GE(picture, 0);
        Dialogs.Picture = std::make_unique<TFakePictureDialog>(
            Images + QLatin1String(c.File), Definition(c.Zoom, c.FlexWidth, QLatin1String(c.Caption)));

        EXPECT_TRUE(Edit(picture));
        ASSERT_TRUE(TQZLink::IsNonTextLink(Data().GetItem(picture)));
        auto& placed = static_cast<TQZLink&>(Data().GetItem(picture));
        EXPECT_EQ(placed.PictureFile(QStringLiteral("PIC")), QLatin1String(c.File));
        EXPECT_EQ(placed.FlexWidth, c.FlexWidthAfter);
        EXPECT_EQ(Messages.contains(QStringLiteral("This image is too small to have a caption!")),
                  c.TooSmall);
        ASSERT_TRUE(Text().Undo());
    }
}

TEST_F(ObjectEditTest, AnIconGivenToATextToggleAddsPictureTabAndHangingIndentAndGoesAgain)
{
    const int toggle = FindText(QStringLiteral("more"));
    ASSERT_GE(toggle, 0);
    const rv::TParaInfo before = Text().Style().ParaStyles()[Data().GetItem(toggle).ParaNo];
    ASSERT_EQ(before.FirstIndent, 0);
    Dialogs.Toggle = std::make_unique<TFakeToggleDialog>(QStringLiteral("small.png"));

    EXPECT_TRUE(Edit(toggle));
    const int icon = FindText(QStringLiteral("more")) - 2;
    ASSERT_EQ(icon, toggle);
    ASSERT_TRUE(TQZLink::IsNonTextLink(Data().GetItem(icon)));
    EXPECT_EQ(static_cast<TQZLink&>(Data().GetItem(icon)).PictureFile(QStringLiteral("PIC")),
              QStringLiteral("small.png"));
    EXPECT_TRUE(Data().IsParaStart(icon));
    EXPECT_EQ(Data().GetItem(icon + 1).StyleNo, rv::rvsTab);
    const rv::TParaInfo& hanging = Text().Style().ParaStyles()[Data().GetItem(icon).ParaNo];
    const int indent = 2 * PixelsToRVUnits(20);
    EXPECT_EQ(hanging.FirstIndent, -indent);
    EXPECT_EQ(hanging.LeftIndent, before.LeftIndent + indent);

    Dialogs.Toggle = std::make_unique<TFakeToggleDialog>(QString());
    EXPECT_TRUE(Edit(FindText(QStringLiteral("more"))));
    const int restored = FindText(QStringLiteral("more"));
    ASSERT_EQ(restored, toggle);
    EXPECT_TRUE(Data().IsParaStart(restored));
    const rv::TParaInfo& after = Text().Style().ParaStyles()[Data().GetItem(restored).ParaNo];
    EXPECT_EQ(after.FirstIndent, 0);
    EXPECT_EQ(after.LeftIndent, before.LeftIndent);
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
    EXPECT_TRUE(QFile::exists(Images + QStringLiteral("icon.png")));
    EXPECT_FALSE(QFile::exists(Demo.Folder() + QStringLiteral("/icon.png")));
    EXPECT_TRUE(Messages.contains(QStringLiteral("The pictures \"..\\..\\icon.png\" and \"..\\..\\icon.png\" "
                                                 "have been copied to your project folder!")));
}

TEST_F(ObjectEditTest, AReadOnlySideKeepsItsObjects)
{
    Side().SetReadonly(true);
    const int variable = FindText(QStringLiteral("<%TITLE%>"));
    Dialogs.Variable = std::make_unique<TFakeVariableDialog>(qzmrOk, QStringLiteral("<%AUTHOR%>"));

    EXPECT_FALSE(Edit(variable));
    EXPECT_EQ(FindText(QStringLiteral("<%TITLE%>")), variable);
    EXPECT_FALSE(Side().Modified);
    EXPECT_FALSE(TopicLocked());
}

TEST_F(ObjectEditTest, AThrowingDialogCannotEditTheObjectAndKindsWithoutADialogOpenNothing)
{
    Dialogs.Anchor = std::make_unique<TThrowingAnchorDialog>();
    EXPECT_FALSE(Edit(FindObject(otAnchor)));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot edit object")});

    Messages.clear();
    for (const TQZObjectType type : {otAnchor, otComment, otBarcode, otPrintCommand})
        EXPECT_FALSE(Edit(FindObject(type))) << int(type);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(Side().Modified);
}

} // namespace
