#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;
class QTreeWidget;
class TProgressSpinner;

enum TProgressKind
{
    // A box with the current action.
    pkSmall,
    // A larger box that also lists status lines.
    pkExtended,
};

// A progress box laid over a widget while work runs: the current action, optionally a
// spinner and a list of status lines. Sizes are design sizes at 96 pixels per inch,
// scaled to the screen. While the box shows, the widget under it is disabled.
class TProgressFrame : public QFrame
{
    Q_OBJECT

public:
    // Hidden, small, without spinner, centred on the owner.
    explicit TProgressFrame(QWidget* AOwner);

    // Shows the box at once for a delay of 0 or less, otherwise once the delay has passed.
    void StartProgress(int ADelay);
    // Gives the owner back its enabled state, hides the box and with DoFree deletes it.
    void EndProgress(bool DoFree);

    // Small: the action reads AText. Extended: a non-empty AText becomes a new status line.
    void AddStatusText(const QString& AText);
    void ClearStatusTexts();
    TProgressKind Kind() const { return FKind; }
    void SetProgressKind(TProgressKind AKind);
    void ShowSpinner(bool AShow);

    QString ProgressText() const;
    void SetProgressText(const QString& AText);

    // Repaints the box and its parts now.
    void Update();

private:
    void ApplyKindLayout();
    void PlaceParts();
    void CenterInOwner();
    void ShowFrame();

    QFrame* pnlProgress;
    TProgressSpinner* imgSpinner;
    QLabel* lblCurrentAction;
    QTreeWidget* lvStatus;
    QTimer tmrShow;
    bool FSaveEnabled = true;
    TProgressKind FKind = pkSmall;
};

// The progress box among the widget's children, made when it has none.
TProgressFrame* FindOrCreateProgressFrame(QWidget* AControl);
