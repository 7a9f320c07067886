#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <QComboBox>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class TElipsisEdit;
class TFrmTopicPreview;
class TQZDataAbstractionLayer;
class TQZRichView;
class TQZXmlDAL;
class TSyntaxHTMLEdit;

// The page last applied by any link dialog of this run; -1 before the first. New links
// open on it.
int& LastAppliedLinkPage();

// The anchor combo, which fills its list when it is about to drop down.
class TQZLinkAnchorCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;

    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};

// Edits a link of any kind (topic, internet, figure, file, script) on one page each, with
// the target topic shown beside the pages. The dialog never changes the document: on OK
// the caller fills a fresh item through ApplyToLink.
class TFrmInsertLink : public TQZObjectDialogForm, public IQZInsertLinkDialog
{
public:
    // The dialog needs a project store; this constructor only refuses.
    explicit TFrmInsertLink(QWidget* AOwner = nullptr);
    ~TFrmInsertLink() override;

    static std::unique_ptr<TFrmInsertLink> CreateWithDAL(QWidget* AOwner, TQZDataAbstractionLayer* aDAL,
                                                         const QString& ATopicID, const QString& ATopicTitle,
                                                         TQZRichView* AHeader, TQZRichView* AText);

    // IQZInsertLinkDialog.
    void SetCaption(const QString& ACaption) override;
    int ShowModal() override;
    void Init(rv::TCustomRVItemInfo& AItem, const QString& ADefaultText, bool AReadOnly) override;
    bool IsTextStyle() const override;
    QString Caption() const override;
    void ApplyToLink(rv::TCustomRVItemInfo& AItem) override;
    // Null for a new link, whose caption starts as ADefaultText.
    void Init(rv::TCustomRVItemInfo* ALink, const QString& ADefaultText, bool AReadOnly);

    // The target lists.
    void LoadDB(const QString& AFileText);
    bool OpenTemporaryDB(const QString& AFileName);
    void CloseTemporaryDB();
    bool FindNearestID(const QString& ATopicID);
    static QString ValidID(const QString& AText, bool AMakeValid);
    void LoadAnchors(const QString& ATopicID);
    void UpdatePreview();
    // The help-file field after the user left it.
    void CheckHelpFile();

    TFrmTopicPreview* Preview() const { return FPreview; }
    // The store the topic list comes from; null when none is bound.
    TQZDataAbstractionLayer* TempDAL() const { return FTempDAL; }

    QTabWidget* pgLinkType;
    QWidget* tabTopicLink;
    QWidget* tabInternetLink;
    QWidget* tabFigureLink;
    QWidget* tabFileLink;
    QWidget* tabMacroLink;
    QWidget* pnlStyle;
    QLabel* lbCaption;
    TElipsisEdit* EdCaption;
    QLineEdit* EdTitle;
    QRadioButton* rbStyleText;
    QRadioButton* rbStylePlainText;
    QRadioButton* RbStyleButton;
    QRadioButton* RbStylePicture;
    QWidget* pnlTopicLink;
    QLineEdit* EdTopicID;
    TQZLinkAnchorCombo* CbTargetID;
    QListWidget* LbTopicID;
    QMenu* popPasteTitle;
    QAction* acTitleToCaption;
    QAction* acTitleToTooltip;
    QWidget* pnlHelpfile;
    TElipsisEdit* EdHelpFile;
    QComboBox* CbWindow;
    QLineEdit* EdInternetAddress;
    QPushButton* BtnInternetTest;
    QRadioButton* rbInternetWeblink;
    QRadioButton* rbInternetEmail;
    QComboBox* cbInternetWindow;
    QComboBox* cbInternetRel;
    TElipsisEdit* EdFilename;
    QLineEdit* EdFilePath;
    QLineEdit* EdFileParams;
    QPushButton* btnFileTest;
    QRadioButton* rbHTMLScript;
    QRadioButton* rbWinhelpMacro;
    TSyntaxHTMLEdit* MeScript;
    QPushButton* BtnLoadMacro;
    QPushButton* BtnSaveMacro;
    QCheckBox* cbShowPreview;
    QSplitter* Splitter;
    QWidget* pnlPreview;

protected:
    bool CanClose() override;
    void done(int AResult) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TFrmInsertLink(QWidget* AOwner, TQZDataAbstractionLayer* aDAL, const QString& ATopicID,
                   const QString& ATopicTitle, TQZRichView* AHeader, TQZRichView* AText);

    // Building the form.
    void CreateControls();
    QWidget* CreateStylePanel();
    QWidget* CreateTopicLinkPanel();
    QWidget* CreateHelpFilePanel();
    void CreateInternetPage();
    void CreateFilePage();
    void CreateScriptPage();
    void ConnectControls();
    void LoadTabImages();
    void ReadPreviewWidth();
    void WritePreviewWidth();

    // Pages, styles and OK.
    void ResetFields();
    void InitExisting(rv::TCustomRVItemInfo& ALink, const QString& ADefaultText);
    void InitNew(const QString& ADefaultText);
    void PageChanged(int APage);
    void PlacePanels(int APage);
    void StyleChanged();
    void CaptionEdited();
    void EnableOK();
    void FocusMainField();
    QString PictureFile() const;
    void PictureEllipsis();

    // Tests, files and scripts.
    void InternetTest();
    void FileTest();
    void FileNameEllipsis();
    void FilePathExit();
    void LoadScript();
    void SaveScript();

    // Targets.
    QString CurrentProjectFile() const;
    void HelpFileEllipsis();
    void TopicIDChanged();
    bool TopicIDKey(QKeyEvent& AEvent);
    void TopicIDExit();
    void TopicListClicked();
    void TopicListDoubleClicked();
    bool IsListEntry(const QString& ATopicID) const;
    QString BoundTopicTitle(const QString& ATopicID) const;
    void AssignTitle(bool AToTooltip);
    void AnchorDropDown();
    // On entering the combo its list widens to its widest entry.
    void FitAnchorDropDown();
    QStringList FigureIDs(const QString& ATopicID) const;
    void ShowPreviewChanged();

    TQZDataAbstractionLayer* FMainDAL = nullptr;
    TQZDataAbstractionLayer* FTempDAL = nullptr;
    std::unique_ptr<TQZXmlDAL> FTempXmlDAL;
    QString FCurrentTopicID;
    QString FCurrentTopicTitle;
    TQZRichView* FHEADER = nullptr;
    TQZRichView* FTEXT = nullptr;
    QString FTopicPrefix;
    TFrmTopicPreview* FPreview = nullptr;
    bool FIsNewLink = false;
    bool IsUpdating = false;
    std::array<QString, 5> LinkDefaultCaptions;
    QString QZBrowseFile;
    int FDefaultMinWidth = 0;
    int FPreviewDefaultWidth = 0;
    // The preview's width the form gave up while it is hidden.
    int FHiddenPreviewWidth = 0;
    bool FCaptionUserGiven = false;
    int FPage = 0;
    // Set by the key that changes the target field: whether it typed a character.
    bool FTypedCharacter = false;
};
