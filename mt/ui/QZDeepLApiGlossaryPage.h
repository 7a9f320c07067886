#pragma once

#include "core/json/JSONTypes.h"
#include "mt/ui/QZApiGlossary.h"

#include <QWidget>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TGlossaryButtonBar;
class TfrmDeepLGlossaryEdit;

// The DeepL panel's page of the glossaries kept by the service for the account: the list,
// the details of the selected one, and New, Edit, Delete and refresh through the service.
class TDeepLApiGlossaryPage : public QWidget
{
    Q_OBJECT

public:
    explicit TDeepLApiGlossaryPage(QWidget* AParent = nullptr);

    // Lists the glossaries of the account that AConfig ("apikey", "baseurl") names; without
    // a key the page stays disabled. The page keeps AConfig for its later requests.
    void InitApiGlossaries(const IJSONObject& AConfig);
    // Sorted by their list text, as the page lists them.
    const std::vector<TApiGlossary>& ApiGlossaries() const { return FApiGlossaries; }

    QListWidget* lbApiGlossaries;
    QLabel* lbApiGlossaryInfo;
    TGlossaryButtonBar* pnlApiGlossaryButtons;
    QPushButton* btnApiGlossaryNew;
    QPushButton* btnApiGlossaryEdit;
    QPushButton* btnApiGlossaryDelete;
    QPushButton* btnApiGlossaryRefresh;

Q_SIGNALS:
    // At the end of every InitApiGlossaries; the panel refills its glossary choice.
    void ApiGlossariesChanged();

private:
    bool HasApiKey() const;
    const TApiGlossary* SelectedGlossary() const;
    QString SelectedText() const;
    void ReloadApiGlossaries(const QString& ASelectText);
    void UpdateButtons();
    void SelectionChanged();

    void EditApiGlossary(bool AExisting);
    void ApiGlossarySave(TfrmDeepLGlossaryEdit* Sender, bool& CanClose, QString& Message);
    void btnApiGlossaryDeleteClick();

    IJSONObject FConfig;
    std::vector<TApiGlossary> FApiGlossaries;
    // The count of glossaries, or why the list failed; shown while none is selected.
    QString FListInfo;
};
