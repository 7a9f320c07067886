/*
 * Keeps each action and its entry at the same index in two lists, so an action's position finds
 * its handler; a triggered action runs its handler with a null sender, while Click lets a view
 * pass its own.
 */
#include "controls/data/QZPopupMenu.h"

QAction* TQZPopupMenu::AddItem(const QString& ACaption, TClickHandler AOnClick, bool ADefault)
{
    auto* action = new QAction(ACaption, this);
    FItems.append(action);
    FEntries.append({AOnClick, ADefault});
    QObject::connect(action, &QAction::triggered, this, [this, action] { Click(action, nullptr); });
    return action;
}

bool TQZPopupMenu::IsDefault(const QAction* AItem) const
{
    const qsizetype index = FItems.indexOf(AItem);
    return index >= 0 && FEntries[index].Default;
}

void TQZPopupMenu::Click(const QAction* AItem, void* Sender) const
{
    const qsizetype index = FItems.indexOf(AItem);
    if (index >= 0 && FEntries[index].OnClick)
        FEntries[index].OnClick(Sender);
}
