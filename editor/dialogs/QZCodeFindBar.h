#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class TQZMemo;

// The search of a code editor: a bar under it that Ctrl+F opens, which selects the next or
// previous match (ignoring case, wrapping around) and closes with Escape.
class TQZCodeFindBar : public QWidget
{
    Q_OBJECT

public:
    TQZCodeFindBar(TQZMemo& AMemo, QWidget* AParent = nullptr);

    // Shows the bar with the selection (of one line) as the text to find.
    void Open();
    void Close();
    // False (and the field turns light red) when the text occurs nowhere.
    bool FindNext(bool AForward);

    QLineEdit* EdFind;
    QPushButton* BtnNext;
    QPushButton* BtnPrevious;
    QPushButton* BtnClose;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void MarkFound(bool AFound);

    TQZMemo& FMemo;
};
