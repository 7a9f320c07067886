#pragma once

#include "controls/trees/TQZNodeData.h"
#include "controls/trees/TVirtualStringTree.h"

// The in-place editor of node-data trees: its edit keeps showing the selection when it loses
// the focus.
class StringEditLink : public TStringEditLink
{
public:
    QWidget* CreateEditor(QWidget* Parent) override;
    std::unique_ptr<TCustomEditLink> Clone() const override;
};

// A string tree whose every node carries a TQZNodeData record; column 0 shows its Text.
// Trees in pairs match their nodes by ID. Nodes travel through tree streams with the
// record as their node data, then whatever OnSaveNode adds.
class TQZVTree : public TVirtualStringTree
{
public:
    explicit TQZVTree(QWidget* AOwner = nullptr);

    quint32 LCID() const { return fLCID; }
    void SetLCID(quint32 Value) { fLCID = Value; }
    bool IsTOC() const { return FIsTOC; }
    void SetIsTOC(bool Value) { FIsTOC = Value; }
    // The last in-place editor made.
    const std::shared_ptr<StringEditLink>& EditLink() const { return fEditLink; }
    // Whether ID and LastEdited are written to streams.
    bool SaveID = true;
    bool SaveLastEdited = true;

    TQZNodeData* GetNodeData(TVirtualNode* Node) const;
    TQZNodeData DataFromNode(TVirtualNode* Node) const;
    // The first node in tree order with the ID.
    TVirtualNode* FindID(qint64 ID) const;
    // The first topic entry (DataType 1) whose DataString before its first "#" equals Data,
    // letter case aside.
    TVirtualNode* FindData(const QString& Data) const;
    TVirtualNode* FindText(const QString& FindValue, bool CaseSensitive) const;
    // Searches ARootNode's subtree (the whole tree for none) for a node whose Text equals.
    TVirtualNode* FindText(TVirtualNode* ARootNode, const QString& FindValue, bool CaseSensitive) const;

    using TCustomVirtualStringTree::LoadFromStream;
    // Inserts the nodes of a tree stream relative to AttachToNode (the root for none),
    // keeping their order. A damaged stream inserts nothing.
    void LoadFromStream(delphi::TStream& Stream, TVirtualNode* AttachToNode, TVTNodeAttachMode AttachMode);
    // The selected nodes with their subtrees, each once, top-down.
    void SaveSelectionToStream(delphi::TStream& Stream);

    virtual void WriteNodeData(TVirtualNode* Node, delphi::TStream& Stream);
    // A stored ID of 0 gets a new one, a stored LastEdited of 0.0 the current time.
    virtual void ReadNodeData(TVirtualNode* Node, delphi::TStream& Stream);

protected:
    void DoInitNode(TVirtualNode* Parent, TVirtualNode* Node) override;
    QString DoGetText(TVirtualNode* Node, int Column) override;
    std::shared_ptr<TCustomEditLink> DoCreateEditor(TVirtualNode* Node, int Column) override;
    void WriteNodeUserData(TVirtualNode* Node, delphi::TStream& Stream) override;
    void ReadNodeUserData(TVirtualNode* Node, delphi::TStream& Stream) override;

private:
    quint32 fLCID;
    std::shared_ptr<StringEditLink> fEditLink;
    bool FIsTOC = true;
};

// A new node ID: unique enough, from a GUID hash and the time.
qint64 NewNodeID();
