#pragma once

#include "session/SessionEditor.h"

#include <QWidget>
#include <array>

class QPlainTextEdit;

// A read-only stand-in for the editors below the compare tree: one text frame per side,
// lined up with the tree's side groups, showing a topic's file or another entry's value.
class TEntryPlaceholder : public QWidget, public ITopicEditor, public IGenericEditor
{
    Q_OBJECT

public:
    TEntryPlaceholder(int ASides, QWidget* AParent);

    void Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores, ISessionContext* AContext) override;
    void SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth) override;
    void LoadTopic(TNodeHandle ANode, int ASide) override;
    bool SaveTopic(TNodeHandle) override { return true; }
    void LoadData(TNodeHandle ANode, int ASide, const std::vector<TNodeHandle>& ASelection) override;
    bool SaveData(TNodeHandle) override { return true; }

    // The text a side's frame shows.
    QString SideText(int ASide) const;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void Place();

    int FSides;
    std::array<QPlainTextEdit*, 3> FFrames;
    std::array<TQZDataAbstractionLayer*, 3> FStores{};
    ISessionContext* FContext = nullptr;
    std::array<int, 3> FLefts{};
    int FGroupWidth = 0;
};
