#pragma once

#include "core/json/JSONTypes.h"

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TCompareNode;
class TFrmSession;
class TNameValueComboBox;

// "Bulk Translate": chooses the languages, the service glossary, whether the protected words
// apply, and which entries of the translation go to the machine translation. The choice of
// entries becomes the compare tree's selection, which the run then reads.
class TFrmTranslate : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmTranslate(QWidget* AParent = nullptr);

    // Fills the lists from the machine-translation status (languages, glossaries and word lists
    // with the last choices) and counts the selected entries and those of the focused entry's
    // section, each also with "Translation required" alone.
    void Init(TFrmSession& ASession, const std::vector<TCompareNode*>& ASelection,
              const IJSONObject& AConfig);
    // The radio captions show the counts; a click (ASender not null) selects in the tree what
    // the choice takes.
    void rbTranslateClick(QObject* ASender);
    void UpdateControls();

    // The choices: language codes (empty when none is chosen) and the service glossary's ID
    // (empty for none).
    QString SourceLanguage() const;
    QString TargetLanguage() const;
    QString ApiGlossary() const;

    TNameValueComboBox* cbSourceLang;
    TNameValueComboBox* cbTargetLang;
    TNameValueComboBox* cbCurrentApiGlossary;
    QCheckBox* cbLocalGlossaries;
    QListWidget* lbLocalGlossaries;
    QRadioButton* rbTranslateSelected;
    QRadioButton* rbTranslateSection;
    QRadioButton* rbTranslateAll;
    QCheckBox* cbTranslateFlag;
    QCheckBox* cbRemoveTranslateFlag;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QLabel* imgGreen;
    QLabel* imgBlack;
    QLabel* imgThreeCols;

    // The dialog lets go of the nodes it counted: the run that follows changes the tree.
    void done(int AResult) override;

private:
    void FormCreate();
    // The radio caption's count: selected or section entries, flagged ones with cbTranslateFlag.
    int ChosenCount() const;

    TFrmSession* FSession = nullptr;
    bool FIsUpdating = false;
    std::vector<TCompareNode*> FCurrentSelection;
    std::vector<TCompareNode*> FSectionSelection;
    QString FTranslateSelectedCaption;
    QString FTranslateSectionCaption;
    // Selected, selected and flagged, section, section and flagged.
    std::array<int, 4> FCount{};
};
