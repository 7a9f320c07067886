#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <functional>

// The popup menu a data info offers a view: actions a view can put into its own menu,
// each with the handler its click runs. One or more may be marked as the main verb.
class TQZPopupMenu : public QObject
{
public:
    using TClickHandler = std::function<void(void* Sender)>;

    QAction* AddItem(const QString& ACaption, TClickHandler AOnClick, bool ADefault = false);
    const QList<QAction*>& Items() const { return FItems; }
    bool IsDefault(const QAction* AItem) const;
    // Runs the item's handler, when it has one, with the given sender.
    void Click(const QAction* AItem, void* Sender) const;

private:
    struct Entry
    {
        TClickHandler OnClick;
        bool Default;
    };

    QList<QAction*> FItems;
    QList<Entry> FEntries;
};
