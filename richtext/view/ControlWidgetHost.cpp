/*
 * Keeps one child widget for each item that names a control class with a factory in a process-wide
 * registry. Sync marks every entry unseen, and Visit then walks the document and every table cell
 * recursively, marking entries and making, placing or hiding their widgets. Sync finally deletes
 * the widgets of entries left unseen. Entries are keyed by item address, so an item replaced by
 * another object gets a new widget.
 */
#include "richtext/view/ControlWidgetHost.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVTable.h"

#include <map>

namespace rv {
namespace {

std::map<QString, TRVControlWidgetFactory>& Factories()
{
    // A function-local static built on first use, so factories can be registered before any host
    // exists, and every host shares them.
    static std::map<QString, TRVControlWidgetFactory> factories;
    return factories;
}

} // namespace

void RegisterControlWidgetFactory(const QString& controlClass, TRVControlWidgetFactory factory)
{
    Factories()[controlClass] = std::move(factory);
}

ControlWidgetHost::~ControlWidgetHost()
{
    // Widgets are held through QPointer, so one already deleted elsewhere reads null here and the
    // delete does nothing.
    for (auto& [item, entry] : FEntries)
        delete entry.Widget.data();
}

QWidget* ControlWidgetHost::Widget(const TCustomRVItemInfo& item) const
{
    const auto found = FEntries.find(&item);
    return found == FEntries.end() ? nullptr : found->second.Widget.data();
}

void ControlWidgetHost::Sync(TCustomRVData& root, const std::function<QRect(const TCustomRVData&, int)>& rect,
                             const QRect& visible)
{
    // With no factory registered no item can host a widget, so nothing is walked and existing
    // entries are left as they are.
    if (Factories().empty())
        return;
    for (auto& [item, entry] : FEntries)
        entry.Seen = false;
    Visit(root, rect, visible);
    for (auto entry = FEntries.begin(); entry != FEntries.end();) {
        if (entry->second.Seen) {
            ++entry;
            continue;
        }
        // The item left the document (an undo may bring it back; its widget is made anew).
        delete entry->second.Widget.data();
        entry = FEntries.erase(entry);
    }
}

void ControlWidgetHost::Visit(TCustomRVData& data,
                              const std::function<QRect(const TCustomRVData&, int)>& rect,
                              const QRect& visible)
{
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        TCustomRVItemInfo& item = data.GetItem(itemNo);
        if (item.IsText())
            continue;
        if (auto* table = dynamic_cast<TRVTableItemInfo*>(&item)) {
            for (int row = 0; row < table->RowCount(); ++row)
                for (int col = 0; col < table->ColCount(); ++col)
                    if (TRVTableCellData* cell = table->Cells(row, col))
                        Visit(*cell, rect, visible);
            continue;
        }
        const QString controlClass = item.GetControlClass();
        const auto factory = Factories().find(controlClass);
        if (controlClass.isEmpty() || factory == Factories().end())
            continue;
        TEntry& entry = FEntries[&item];
        // When an item's control class has changed, its old widget is deleted; the QPointer then
        // reads null, so a new widget is made below once the item is in view.
        if (entry.Widget && entry.ControlClass != controlClass)
            delete entry.Widget.data();
        entry.Seen = true;
        const QRect place = rect(data, itemNo);
        // An item that is not laid out or lies outside the visible part keeps its entry marked
        // seen, so its widget is only hidden, not deleted.
        if (place.isEmpty() || !place.intersects(visible)) {
            if (entry.Widget)
                entry.Widget->hide();
            continue;
        }
        if (!entry.Widget) {
            entry.Widget = factory->second(item, &FParent);
            entry.ControlClass = controlClass;
        }
        // A factory may answer null; the entry then has no widget and the factory is asked again
        // on the next Sync.
        if (!entry.Widget)
            continue;
        entry.Widget->setGeometry(place);
        entry.Widget->show();
    }
}

} // namespace rv
