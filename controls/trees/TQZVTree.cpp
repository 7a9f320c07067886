/*
 * Attaches a TQZNodeData record to each node. The record is created on first access in the node's
 * Data slot and reset with a new ID when the node is initialised. Text, ID and topic searches walk
 * the nodes in tree order through GetFirst and GetNext. Streaming writes the record before the
 * base node data and reads it back in the same order. LoadFromStream reads into a separate tree
 * and then moves the result over.
 */
#include "controls/trees/TQZVTree.h"

#include "core/QZLanguages.h"
#include "core/QZSystemHelpers.h"

#include <QLineEdit>

QWidget* StringEditLink::CreateEditor(QWidget* Parent)
{
    QWidget* editor = TStringEditLink::CreateEditor(Parent);
    // Copying the active highlight colours into the inactive group keeps the selection looking the
    // same after the edit loses the focus.
    QPalette palette = editor->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    editor->setPalette(palette);
    return editor;
}

std::unique_ptr<TCustomEditLink> StringEditLink::Clone() const
{
    // The link holds no state of its own, so a fresh one is a full copy.
    return std::make_unique<StringEditLink>();
}

qint64 NewNodeID()
{
    return NewUniqueInt64();
}

TQZVTree::TQZVTree(QWidget* AOwner) : TVirtualStringTree(AOwner), fLCID(GetLanguageLCID(QString())) {}

TQZNodeData* TQZVTree::GetNodeData(TVirtualNode* Node) const
{
    if (!Node)
        return nullptr;
    // A node without a record gets a default one here, so every non-null node yields a record,
    // even from this const method. any_cast gives null if Data holds another type.
    if (!Node->Data.has_value())
        Node->Data = TQZNodeData();
    return std::any_cast<TQZNodeData>(&Node->Data);
}

TQZNodeData TQZVTree::DataFromNode(TVirtualNode* Node) const
{
    const TQZNodeData* data = GetNodeData(Node);
    return data ? *data : TQZNodeData();
}

void TQZVTree::DoInitNode(TVirtualNode* Parent, TVirtualNode* Node)
{
    // DataString, BuildTag, Created, Ptr and CrossNode keep whatever the node already had.
    TQZNodeData& data = *GetNodeData(Node);
    data.Text.clear();
    data.ID = NewNodeID();
    data.LastEdited = delphi::Now();
    data.DataType = 0;
    data.Image = 0;
    data.Status = 0;
    data.Database = 0;
    data.ExtData = 0;
    TVirtualStringTree::DoInitNode(Parent, Node);
}

QString TQZVTree::DoGetText(TVirtualNode* Node, int Column)
{
    // Column -1, used when there are no header columns, also shows Text.
    return Column <= 0 ? GetNodeData(Node)->Text : QString();
}

std::shared_ptr<TCustomEditLink> TQZVTree::DoCreateEditor(TVirtualNode*, int)
{
    // The link is kept so that EditLink can reach the editor in use.
    fEditLink = std::make_shared<StringEditLink>();
    return fEditLink;
}

TVirtualNode* TQZVTree::FindID(qint64 ID) const
{
    for (TVirtualNode* node = GetFirst(); node; node = GetNext(node)) {
        if (GetNodeData(node)->ID == ID)
            return node;
    }
    return nullptr;
}

TVirtualNode* TQZVTree::FindData(const QString& Data) const
{
    for (TVirtualNode* node = GetFirst(); node; node = GetNext(node)) {
        const TQZNodeData& data = *GetNodeData(node);
        if (data.DataType != 1)
            continue;
        // "intro#top" compares as "intro", which matches "INTRO".
        const QString topic = data.DataString.section(QLatin1Char('#'), 0, 0);
        if (topic.compare(Data, Qt::CaseInsensitive) == 0)
            return node;
    }
    return nullptr;
}

TVirtualNode* TQZVTree::FindText(const QString& FindValue, bool CaseSensitive) const
{
    return FindText(nullptr, FindValue, CaseSensitive);
}

TVirtualNode* TQZVTree::FindText(TVirtualNode* ARootNode, const QString& FindValue, bool CaseSensitive) const
{
    TVirtualNode* node = ARootNode ? ARootNode->FirstChild() : GetFirst();
    // Without a next sibling of the root node the walk runs to the end of the tree.
    const TVirtualNode* stop = ARootNode ? ARootNode->NextSibling() : nullptr;
    const Qt::CaseSensitivity sensitivity = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // GetNext walks depth-first, so the root's subtree ends where its next sibling begins.
    for (; node && node != stop; node = GetNext(node)) {
        if (GetNodeData(node)->Text.compare(FindValue, sensitivity) == 0)
            return node;
    }
    return nullptr;
}

void TQZVTree::WriteNodeData(TVirtualNode* Node, delphi::TStream& Stream)
{
    WriteNodeRecord(Stream, *GetNodeData(Node), SaveID, SaveLastEdited);
}

void TQZVTree::ReadNodeData(TVirtualNode* Node, delphi::TStream& Stream)
{
    TQZNodeData& data = *GetNodeData(Node);
    ReadNodeRecord(Stream, data);
    // Streams written with SaveID or SaveLastEdited off carry zeros, which get fresh values here.
    if (data.ID == 0)
        data.ID = NewNodeID();
    if (data.LastEdited == 0.0)
        data.LastEdited = delphi::Now();
}

void TQZVTree::WriteNodeUserData(TVirtualNode* Node, delphi::TStream& Stream)
{
    // The record comes before the base's user data; ReadNodeUserData reads them in the same order.
    WriteNodeData(Node, Stream);
    TVirtualStringTree::WriteNodeUserData(Node, Stream);
}

void TQZVTree::ReadNodeUserData(TVirtualNode* Node, delphi::TStream& Stream)
{
    ReadNodeData(Node, Stream);
    TVirtualStringTree::ReadNodeUserData(Node, Stream);
}

void TQZVTree::SaveSelectionToStream(delphi::TStream& Stream)
{
    const QList<TVirtualNode*> selected = SelectedNodes();
    QList<TVirtualNode*> tops;
    for (TVirtualNode* node : selected) {
        bool insideSelected = false;
        // A node under a selected ancestor is skipped, because the ancestor's subtree already
        // carries it. With A and its child B both selected, only A is saved.
        for (TVirtualNode* up = node->Parent; up && up != RootNode() && !insideSelected; up = up->Parent)
            insideSelected = Selected(up);
        if (!insideSelected)
            tops.append(node);
    }
    SaveNodesToStream(Stream, tops);
}

// The stream is read into a tree of its own first, so a damaged stream leaves this one as it
// was; the loaded nodes then move over.
void TQZVTree::LoadFromStream(delphi::TStream& Stream, TVirtualNode* AttachToNode,
                              TVTNodeAttachMode AttachMode)
{
    BeginUpdate();
    // The handler is taken off this tree while loading and put back by Restore, even when reading
    // throws.
    TVTStreamNodeEvent ownLoadNode = OnLoadNode();
    SetOnLoadNode(nullptr);
    struct Restore
    {
        TQZVTree& Tree;
        TVTStreamNodeEvent& Handler;
        ~Restore()
        {
            Tree.SetOnLoadNode(std::move(Handler));
            Tree.EndUpdate();
        }
    } restore{*this, ownLoadNode};
    TQZVTree loaded;
    // The temporary tree gets this tree's Tag and load handler, so nodes load as they would here.
    loaded.Tag = Tag;
    loaded.SetOnLoadNode(ownLoadNode);
    loaded.LoadFromStream(Stream);
    loaded.MoveRootNodesTo(*this, AttachToNode, AttachMode);
}
