#pragma once

#include <QDir>
#include <QString>
#include <functional>

class QWidget;

// Opens the edit dialog of the n-th object of a kind in a topic of the object dialogs'
// fixture through the topic editor's command, lets AShape set it up, and saves it as
// AName.png; false with a line on stderr when no dialog opened or nothing was written.
bool SaveEditedObjectShot(const QString& ATopic, const QString& AKind, int ANumber, const QDir& AOut,
                          const QString& AName, const std::function<void(QWidget&)>& AShape = {});
