#pragma once

#include "vcs/QZDiffRows.h"
#include "vcs/QZDiffText.h"

#include <QDialog>

class QAction;
class QLabel;
class QSplitter;
class QStatusBar;
class QToolBar;
class TQZDiffPane;

// Two texts side by side, line against line: "My file" on the left, theirs on the right.
// The user copies blocks from the right into the left; accepting hands the left side back
// as the result, which is saved in the first text's encoding.
class TFrmDiffingEditor : public QDialog
{
public:
    explicit TFrmDiffingEditor(QWidget* AParent = nullptr);

    // Nothing happens unless both files exist.
    void CompareFiles(const QString& AFileName1, const QString& AFileName2);
    void CompareLists(const QStringList& AStrings1, const QStringList& AStrings2);
    void CompareStreams(const QByteArray& AData1, const QByteArray& AData2);
    void CompareStrings(const QString& AText1, const QString& AText2);
    void NameLeftFile(const QString& AName);
    void NameRightFile(const QString& AName);

    QString GetResultString() const;
    // False when the file cannot be written.
    bool SaveResultTo(const QString& AFileName) const;

    TQZDiffRows& Rows() { return FRows; }
    const TQZDiffTextFormat& ResultFormat() const { return FResultFormat; }
    TQZDiffPane* Pane(bool ARight) const { return ARight ? SynEdit2 : SynEdit1; }
    TQZDiffPane* ActivePane() const { return FActiveSynEdit; }
    int DownLine() const { return FDownLine; }
    int SelectedLine() const { return FSelectedLine; }
    // Copies the block of a right row (or the selected range starting there) to the left.
    void CopyBlockToLeft(int ARow);

    // Gutter and pane events of the panes.
    void GutterPress(TQZDiffPane* APane, int AX, int ARow);
    void GutterMove(TQZDiffPane* APane, int AX, int ARow);
    void GutterRelease(TQZDiffPane* APane, int AX, int ARow);
    void PaneActivated(TQZDiffPane* APane);

    QLabel* lblLeftFile = nullptr;
    QLabel* lblRightFile = nullptr;
    TQZDiffPane* SynEdit1 = nullptr;
    TQZDiffPane* SynEdit2 = nullptr;
    QSplitter* splMain = nullptr;
    QToolBar* tbMain = nullptr;
    QStatusBar* sbMain = nullptr;
    QAction* acCompareMoveLeft = nullptr;
    QAction* acCompareMoveRight = nullptr;
    QAction* acNavigateNext = nullptr;
    QAction* acNavigatePrev = nullptr;
    QAction* acFileAcceptLeftSide = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void CompareTexts(const TQZDiffText& AText1, const TQZDiffText& AText2);
    void RowsChanged();
    void UpdateActions();
    void UpdateStatus();
    void SynchronizeFrom(TQZDiffPane* APane);
    void SelectionChanged(TQZDiffPane* APane);
    void PlaceRightLabel();
    void CompareMoveLeftExecute();
    void NavigateExecute(bool ANext);
    void AcceptLeftSideExecute();

    TQZDiffRows FRows;
    TQZDiffTextFormat FResultFormat;
    QList<QLabel*> FStatusPanels;
    TQZDiffPane* FActiveSynEdit = nullptr;
    bool FInEditSynchronization = false;
    int FDownLine = -1;
    int FDownLine2 = -1;
    int FSelectedLine = -1;
};
