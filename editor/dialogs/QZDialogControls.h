#pragma once

#include <QStringList>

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

// Offers the styles in a style-class combo and keeps its text; the list opens as wide as the
// widest name.
void FillStyleClassCombo(QComboBox& ACombo, const QStringList& AStyles);
// Shows a style class that is not among the offered styles in red.
void MarkUnlistedStyleClass(QComboBox& ACombo);
