#pragma once

#include "controls/data/QZDataSystemTypes.h"

#include <QString>

class TQZCustomDataSystemTreeView;
struct TQZDataNode;

// How far a node's children are loaded.
enum TQZTreeLoadState
{
    tlsNoChildren,
    tlsLoadChildren,
    tlsPreload,
    tlsChildrenLoaded
};

// Holds the data info of one node of a view (or the view's own, without a node), follows
// its notifications as a holder and hands them to the view.
class TQZDataInfoConnector
{
public:
    TQZDataInfoConnector(TQZDataNode* ANode, TQZCustomDataSystemTreeView* ATree,
                         TQZDataInfo* ADataInfo = nullptr);
    ~TQZDataInfoConnector();
    TQZDataInfoConnector(const TQZDataInfoConnector&) = delete;
    TQZDataInfoConnector& operator=(const TQZDataInfoConnector&) = delete;

    TQZDataInfo* DataInfo() const { return FDataInfo; }
    // Registers with the new data info (the registered twin may be taken instead) and lets
    // go of the old one.
    void SetDataInfo(TQZDataInfo* Value);
    int ImageIndex() const { return FImageIndex; }
    int SelectedIndex() const { return FSelectedIndex; }
    TQZTreeLoadState LoadState() const { return FLoadState; }
    void SetLoadState(TQZTreeLoadState Value) { FLoadState = Value; }
    int PreviewChildrenCount() const { return FPreviewChildrenCount; }
    void SetPreviewChildrenCount(int Value) { FPreviewChildrenCount = Value; }
    TQZDataNode* Node() const { return FNode; }
    TQZCustomDataSystemTreeView* Tree() const { return FTree; }
    const TQZTreeDisplayRec& TreeDisplayStyle() const { return FTreeDisplayStyle; }
    bool DefaultPaint() const { return FTreeDisplayStyle.UseDefaultStyle; }
    // The defaults, then what the data info sets.
    void FillDisplayStyle();

    // A group header of a grouped list has no data info.
    bool GroupHeaderNode() const { return FGroupHeaderNode; }
    const QString& GroupDisplay() const { return FGroupDisplay; }
    const delphi::Variant& GroupValue() const { return FGroupValue; }
    void MakeGroupHeader(const delphi::Variant& AValue, const QString& ADisplay);
    void ClearGroupHeader() { FGroupHeaderNode = false; }

    void DataInfoNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData);

private:
    void CopyImages();

    TQZDataInfo* FDataInfo = nullptr;
    int FImageIndex = 0;
    int FSelectedIndex = 0;
    TQZTreeLoadState FLoadState = tlsNoChildren;
    int FPreviewChildrenCount = 0;
    TQZDataNode* FNode;
    TQZCustomDataSystemTreeView* FTree;
    TQZTreeDisplayRec FTreeDisplayStyle;
    bool FGroupHeaderNode = false;
    QString FGroupDisplay;
    delphi::Variant FGroupValue;
};
