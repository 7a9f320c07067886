#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogs.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;
struct TQZObjectDialogContext;

// "Insert Link List": the settings of a link-list placeholder, which the help output turns
// into a list of sibling or child topics, the topic's anchors, or recently changed topics.
// The kind of list decides two of the boxes: a click on them is undone at once.
class TFrmInsertLinklist : public TQZObjectDialogForm, public IQZInsertLinklistDialog
{
    Q_OBJECT

public:
    explicit TFrmInsertLinklist(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    explicit TFrmInsertLinklist(QWidget* AParent = nullptr);
    ~TFrmInsertLinklist() override;

    // ALink is null for a new placeholder; AParaBullets tells whether its paragraph has bullets.
    void Init(const TQZLink* ALink, bool AParaBullets, bool AReadOnly);
    void ApplyToLink(TQZLink& ALink) override;
    bool GetApplyBullets() const;
    void UpdateControls();

    void SetCaption(const QString& ACaption) override;
    int ShowModal() override;
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;
    void SetParaBullets(bool AParaBullets) override;

    bool IsUpdating = true;
    bool FParaHasBullets = false;

    QRadioButton* rbSiblings;
    QRadioButton* rbChildren;
    QSpinBox* edLevel;
    QRadioButton* rbAnchors;
    QRadioButton* rbRecent;
    QSpinBox* edValue;
    QRadioButton* rbBetween;
    QDateEdit* edValue1;
    QDateEdit* edValue2;
    QCheckBox* cbExcludeSelf;
    QCheckBox* cbBullets;
    QCheckBox* cbAddDate;
    QRadioButton* rbShortDate;
    QRadioButton* rbLongDate;
    QCheckBox* cbInline;
    QCheckBox* cbAddDescription;
    QLineEdit* edFallback;

private:
    void CreateControls();
    // The list kind checked: 0 to 4, -1 for none.
    int ListType() const;
    void CheckListType(int AType);
};
