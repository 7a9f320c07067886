#pragma once

#include <QMetaObject>

class QAction;
class TQZButton;

// Keeps a button in step with a QAction: text, enablement, visibility and hint follow the
// action. A change of the action's checked state sets Down on a group button that allows
// all up and was down exactly when the action was checked. The action's icon never
// reaches the button.
class TQZSpeedButtonActionLink
{
public:
    TQZSpeedButtonActionLink(TQZButton* AClient, QAction* AAction);
    ~TQZSpeedButtonActionLink();

    QAction* Action() const { return FAction; }
    bool IsCheckedLinked() const;
    void Execute();

private:
    void Update();

    TQZButton* FClient;
    QAction* FAction;
    bool FChecked;
    QMetaObject::Connection FChanged;
};
