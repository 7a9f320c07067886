#pragma once

#include <QDialog>
#include <QList>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;

enum TTaskDialogIcon
{
    tdiNone,
    tdiInformation,
    tdiWarning,
    tdiError,
    tdiQuestion
};

// A message box with the caller's own buttons. In its texts the two characters backslash and
// n stand for a line break. A button caption with such a break becomes a command link whose
// note is the text after the break; the others are plain buttons in a row below. Details,
// when given, fold out below the text.
class TaskDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TaskDialog(QWidget* AParent = nullptr);

    void SetCaption(const QString& ACaption);
    void SetText(const QString& AText);
    void SetIcon(TTaskDialogIcon AIcon);
    void SetDetails(const QString& ADetails);
    // Answers the button's number, counting from 1. The first button is the default one.
    int AddButton(const QString& ACaption);

    // Shows the dialog modally: the number of the chosen button, 0 when it was closed
    // without one.
    int Execute();

    int ButtonCount() const { return int(FButtons.size()); }
    QAbstractButton* Button(int ANumber) const;
    QString Text() const;
    TTaskDialogIcon Icon() const { return FIcon; }

    // Kind 2000 a warning, 3000 an error, any other information.
    static TTaskDialogIcon IconForKind(int AKind);
    static QString WithLineBreaks(const QString& AText);

private:
    void Loaded();
    void ToggleDetails();

    QLabel* FIconLabel;
    QLabel* FTextLabel;
    QBoxLayout* FLinkLayout;
    QToolButton* FDetailsButton;
    QPlainTextEdit* FDetailsText;
    QWidget* FButtonBar;
    QBoxLayout* FButtonLayout;
    QList<QAbstractButton*> FButtons;
    TTaskDialogIcon FIcon = tdiNone;
};
