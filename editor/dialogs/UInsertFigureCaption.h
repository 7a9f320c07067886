#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogs.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
struct TQZObjectDialogContext;

// "Insert Figure Caption": the numbered label of a figure, table or user-defined caption,
// with an ID that must be unique in the topic.
class TFrmInsertFigureCaption : public TQZObjectDialogForm, public IQZInsertFigureCaptionDialog
{
    Q_OBJECT

public:
    explicit TFrmInsertFigureCaption(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    explicit TFrmInsertFigureCaption(QWidget* AParent = nullptr);
    ~TFrmInsertFigureCaption() override;

    // ALink is null for a new caption; AText is the caption text that follows the label.
    void Init(const TQZLink* ALink, const QString& AText, bool AReadOnly);
    void ApplyToLink(TQZLink& ALink) override;
    // "FIG_" and six hexadecimal digits that no ID of the topic uses.
    QString GetFigureID() const;
    // The label the user chose last for the kind (0 figure, 1 table, 2 user), else the built-in one.
    static QString GetDefaultLabel(int AType);
    // Window colour when AOkCondition holds, light red when not.
    static void CheckControl(QWidget* AControl, bool AOkCondition);
    // ALeaving is the field the focus leaves; null when nothing leaves.
    void EdIDExit(QWidget* ALeaving);

    void SetCaption(const QString& ACaption) override;
    int ShowModal() override;
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;
    void SetObjectIDList(std::unique_ptr<TQZStringList> AList) override;
    QString CaptionText() const override;

    std::unique_ptr<TQZStringList> ObjectIDList;
    const TQZLink* CurrentLink = nullptr;
    QString InitialText;

    QComboBox* cbType;
    QLineEdit* EdID;
    QLineEdit* edLabel;
    QLineEdit* MeCaption;
    QCheckBox* cbFigureList;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    // A missing, invalid or taken ID keeps the dialog open with a message.
    bool CanClose() override;

private:
    void CreateControls();
    // Whether an item other than the edited one has the ID.
    bool IsTakenByOther(const QString& AID) const;
    bool IsKnownID(const QString& AID) const;
    QString UsedIDs() const;

    bool FCheckingID = false;
};
