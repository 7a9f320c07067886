/*
 * Ties a TQZButton to a QAction. The constructor records the action's checked state, connects the
 * action's changed signal to Update with the button as context, so the connection ends with the
 * button, and copies the action's state once right away. FChecked keeps the last checked state
 * seen, so Update can tell a real change from a repeat. Execute triggers the action.
 */
#include "controls/TQZSpeedButtonActionLink.h"

#include "controls/TQZButton.h"
#include "controls/TQZSpeedButtonProperties.h"
#include "core/delphi/Exceptions.h"

#include <QAction>

TQZSpeedButtonActionLink::TQZSpeedButtonActionLink(TQZButton* AClient, QAction* AAction)
    : FClient(AClient), FAction(AAction), FChecked(AAction->isChecked())
{
    QZAssert(AClient != nullptr, QStringLiteral("QZSpeedButton"),
             QStringLiteral("An action link needs a button"));
    FChanged = QObject::connect(AAction, &QAction::changed, AClient, [this] { Update(); });
    Update();
}

TQZSpeedButtonActionLink::~TQZSpeedButtonActionLink()
{
    QObject::disconnect(FChanged);
}

bool TQZSpeedButtonActionLink::IsCheckedLinked() const
{
    const TQZSpeedButtonProperties& props = FClient->Properties();
    // Compares Down with the previous checked state, because Update calls this before it stores
    // the new one.
    return props.GroupIndex() != 0 && props.AllowAllUp() && props.Down() == FChecked;
}

void TQZSpeedButtonActionLink::Execute()
{
    FAction->trigger();
}

void TQZSpeedButtonActionLink::Update()
{
    FClient->SetCaption(FAction->text());
    FClient->setEnabled(FAction->isEnabled());
    FClient->setVisible(FAction->isVisible());
    FClient->setToolTip(FAction->toolTip());
    const bool checked = FAction->isChecked();
    // Example: the action goes from unchecked to checked while the button is up, in group 1 and
    // allowing all up; since Down (false) equals the old FChecked (false), SetDown(true) follows.
    if (checked != FChecked && IsCheckedLinked())
        FClient->Properties().SetDown(checked);
    // Stored even when the link does not apply, so the next change is judged from this state.
    FChecked = checked;
}
