#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TQZCodeFindBar;
class TSyntaxHTMLEdit;
struct TQZObjectDialogContext;

// "Insert HTML Code": raw HTML, or a "#MERGE " reference to a file or web page whose
// content the help output merges in. References are only written here, never fetched.
class TFrmInsertHTMLCode : public TQZObjectDialogForm, public IQZSimpleObjectDialog
{
    Q_OBJECT

public:
    explicit TFrmInsertHTMLCode(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertHTMLCode() override;

    // ALink is null for new code; ADAL, when given, resolves file paths against its project.
    void Init(TQZDataAbstractionLayer* ADAL, const TQZLink* ALink, bool AReadOnly);
    void ApplyToLink(TQZLink& ALink) override;

    void SetCaption(const QString& ACaption) override;
    int ShowModal() override;
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;

    // The mode switch and the file field's change.
    void rbCodeClick();
    void edFileChange();
    void BtnFileClick();
    void BtnLoadClick();
    void BtnSaveClick();

    TQZDataAbstractionLayer* DAL = nullptr;

    QRadioButton* rbStatic;
    QRadioButton* rbFile;
    QRadioButton* rbWeb;
    QLabel* lblFile;
    QLineEdit* edFile;
    QToolButton* btnFile;
    TSyntaxHTMLEdit* EdCode;
    TQZCodeFindBar* FindBar;
    QCheckBox* cbInline;
    QPushButton* BtnLoad;
    QPushButton* BtnSave;

private:
    void CreateControls();
};
