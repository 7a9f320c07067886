#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <unordered_map>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;

// Makes the child widget for an item that hosts one, with the parent given; the
// widget shows over the item in an editor control.
using TRVControlWidgetFactory = std::function<QWidget*(TCustomRVItemInfo& item, QWidget* parent)>;

// Registers (or replaces) the factory for a control class, the name that
// GetControlClass of an item answers.
void RegisterControlWidgetFactory(const QString& controlClass, TRVControlWidgetFactory factory);

// The child widgets of the items of one control's document: made when an item
// that hosts one is first placed, moved with its item, hidden while it is out of
// view and dropped when the item leaves the document.
class ControlWidgetHost
{
public:
    explicit ControlWidgetHost(QWidget& parent) : FParent(parent) {}
    ~ControlWidgetHost();

    // Places the widgets: rect answers where an item's content lies in the parent
    // (empty when not laid out), visible the part of the parent shown.
    void Sync(TCustomRVData& root, const std::function<QRect(const TCustomRVData&, int)>& rect,
              const QRect& visible);
    QWidget* Widget(const TCustomRVItemInfo& item) const;

private:
    struct TEntry
    {
        QPointer<QWidget> Widget;
        QString ControlClass;
        bool Seen = false;
    };

    void Visit(TCustomRVData& data, const std::function<QRect(const TCustomRVData&, int)>& rect,
               const QRect& visible);

    QWidget& FParent;
    std::unordered_map<const TCustomRVItemInfo*, TEntry> FEntries;
};

} // namespace rv
