#pragma once

#include "topic/QZPrintObject.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// A published property of a print class: its name, its default (a value that streams
// leave out) and how it is read and set.
struct TQZPublishedProperty
{
    QString Name;
    QVariant Default;
    std::function<QVariant(const TQZPrintObject&)> Get;
    std::function<void(TQZPrintObject&, const QVariant&)> Set;
};

// A print class as streams know it.
struct TQZPrintClass
{
    QString Name;
    std::function<std::unique_ptr<TQZPrintObject>(IQZPrintPage* Parent)> Create;
    std::vector<TQZPublishedProperty> Properties;
};

// The six classes of print layouts, registered on first use.
const std::vector<TQZPrintClass>& QZPrintClasses();
// Null for a name not registered (letter case ignored).
const TQZPrintClass* FindQZPrintClass(const QString& Name);
// The published values that differ from their defaults, in order.
std::vector<std::pair<QString, QVariant>> StoredQZPrintProperties(const TQZPrintObject& Object);
