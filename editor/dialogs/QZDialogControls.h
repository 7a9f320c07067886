#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
class TBRKSpinEdit;
class TQZLink;
struct TQZRect;

// A number edit of the object dialogs: named for the dialog driver, bounded, and leaving Enter
// to the dialog's default button.
TBRKSpinEdit* NewDialogSpinEdit(QWidget* AParent, const QString& AName, int AMin, int AMax);

// The object's data value AName as a whole number; ADefault when it is missing or not a number.
int LinkDataNumber(const TQZLink& ALink, const QString& AName, int ADefault);

// The object's margins as their field shows them: one number when all four are equal.
QString PaddingFieldText(const TQZRect& APadding);
// The margins typed in the field; none when the text does not read.
TQZRect PaddingFieldValue(const QLineEdit& AEdit);

// The alignment choice (with text, left of text, right of text) of a stored value.
void SelectObjectAlignment(QComboBox& ACombo, int AValue);
