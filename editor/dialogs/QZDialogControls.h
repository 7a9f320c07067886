#pragma once

#include <QString>

class QWidget;
class TBRKSpinEdit;
class TQZLink;

// A number edit of the object dialogs: named for the dialog driver, bounded, and leaving Enter
// to the dialog's default button.
TBRKSpinEdit* NewDialogSpinEdit(QWidget* AParent, const QString& AName, int AMin, int AMax);

// The object's data value AName as a whole number; ADefault when it is missing or not a number.
int LinkDataNumber(const TQZLink& ALink, const QString& AName, int ADefault);
