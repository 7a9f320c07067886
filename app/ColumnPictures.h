#pragma once

#include <QString>

class QLabel;

// The pictures with which the session's dialogs show which project columns they act on.

// A project column in the colour of its role.
QLabel* ColumnPicture(const QString& AColour);
// An arrow between columns.
QLabel* ArrowPicture(const QString& AArrow);

// The colours of the roles: the master, an older master and the translation.
inline const QString kMasterColumnColour = QStringLiteral("#3CB043");
inline const QString kOlderColumnColour = QStringLiteral("#C0C0C0");
inline const QString kTranslationColumnColour = QStringLiteral("#202020");
