#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

class QLabel;
class QListWidget;
class QPushButton;

// Picks a text variable: the standard names and the project's variables, drawn as they
// stand in the text.
class TFrmInsertVariable : public TQZObjectDialogForm, public IQZInsertVariableDialog
{
public:
    explicit TFrmInsertVariable(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    void Init(const QString& ASelectedText, bool AIncludeStandard, bool AReadOnly) override;
    // "<%NAME%>" of the selected entry.
    QString SelectedVariable() const override;

    bool Multiselect() const;
    void SetMultiselect(bool AValue);
    bool EditVariables() const;
    void SetEditVariables(bool AValue);

    // The names every project offers.
    static const QStringList& StandardVariableNames();

    QListWidget* LbVariables;
    QPushButton* BtnMore;
    QLabel* LblMore;

private:
    void FillList(bool AIncludeStandard);

    TQZDataAbstractionLayer* FDAL;
};
