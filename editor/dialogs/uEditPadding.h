#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QFrame;
class QLineEdit;
class TBRKSpinEdit;

// The margins pop-up of a margins field: four spin edits around a preview square. It
// writes the field's text while the values change and once more when it closes; there is
// no cancel. It frees itself once closed.
class TFrmEditPadding : public QWidget
{
public:
    explicit TFrmEditPadding(QLineEdit* AEdit);

    // Opens the pop-up under the field (above it near the bottom of the screen).
    static TFrmEditPadding* CreateAndShow(QLineEdit* AEdit);

    // The margin text of four values: one number when all are equal, "top left" when the
    // opposite sides match, else all four.
    static QString PaddingText(int ATop, int ARight, int ABottom, int ALeft);
    // Where a pop-up of the size goes for a field whose screen rectangle is given.
    static QPoint PopupPosition(const QRect& AEditOnScreen, const QSize& APopup, const QRect& AScreen);

    TBRKSpinEdit* edTop;
    TBRKSpinEdit* edRight;
    TBRKSpinEdit* edBottom;
    TBRKSpinEdit* edLeft;
    QFrame* shOuter;
    QFrame* shInner;

protected:
    void hideEvent(QHideEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TBRKSpinEdit* AddSpinEdit(const QString& AName);
    void ReadText();
    void ValuesChanged();
    void WriteText();

    QPointer<QLineEdit> FEdit;
    bool FUpdating = true;
};
