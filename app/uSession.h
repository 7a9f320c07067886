#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class TQZDataAbstractionLayer;
class TSessionNode;

// The window of one session: the projects of its two or three sides side by side. The last
// side is the translation, the one before it the master, side 0 of three an older master.
// This window lists the files of each side; the compare tree and the editors take their
// place as they come.
class TFrmSession : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmSession(QWidget* AOwner = nullptr);
    // The stores close their projects as they go.
    ~TFrmSession() override;

    int ColumnCount() const { return FColumnCount; }
    // A count equal to the current one changes nothing.
    void SetColumnCount(int Value);
    // A project that cannot be opened is reported ("Cannot load " and the file) and leaves
    // the side without store; true when a store was opened.
    bool OpenProject(int ASide, const QString& AFilename, bool AReadOnly);
    // The store of a side, null when it is closed.
    TQZDataAbstractionLayer* GetDAL(int AIndex) const;

    // Any open side's store has unsaved changes.
    bool Modified() const;
    // Asks before unsaved changes are lost: Yes saves the master and the translation, No
    // closes every side without saving, Cancel keeps the session open (false).
    bool CanClose();
    // Saves the master and the translation when they changed (never side 0 of three); true
    // when every save needed succeeded.
    bool SaveAll();
    // Refreshes the side lists and their read-only and modified marks.
    void UpdateControls(bool StructureChanged, bool SelectionChanged);

    // An editor command names the entry to go to; this window remembers the last one, so
    // that the sessions list keeps it as the entry's last position.
    void EditorCommand(const QString& ACommand);
    QString LastIndex() const { return FLastIndex; }

    bool IsUpdating = false;
    // The sessions-list entry of this session, null until the main window sets it.
    TSessionNode* FSessionNode = nullptr;

private:
    void Loaded();
    std::unique_ptr<TQZDataAbstractionLayer> InternalOpenProject(const QString& AFilename, bool AReadOnly);
    bool InternalSave(int ASide);
    void InternalCloseAll();
    int LeftSide() const { return FColumnCount - 2; }
    int RightSide() const { return FColumnCount - 1; }

    int FColumnCount = 0;
    std::unique_ptr<TQZDataAbstractionLayer> FDAL[3];
    QString FLastIndex;
    QLabel* lbSourcefile[3];
    QListWidget* lstFiles[3];
    QWidget* pnlSide[3];
};
