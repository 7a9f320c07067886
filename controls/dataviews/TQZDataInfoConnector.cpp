/*
 * Gives tree nodes their sibling lookups and implements the connector that ties a node to a data
 * info. The connector registers for the data info's notifications, copies its image indexes and
 * display style, and passes each notification to the owning view through ConnectorNotify. Handler
 * binds DataInfoNotify to a connector, so registering and unregistering use the same handler.
 */
#include "controls/dataviews/TQZDataInfoConnector.h"

#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataRegistrationList.h"
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"
#include "controls/dataviews/TQZDataSystemNode.h"

namespace {

TQZDataNotifyEvent Handler(TQZDataInfoConnector* AConnector)
{
    return TQZDataNotifyEvent::bind(AConnector, &TQZDataInfoConnector::DataInfoNotify);
}

} // namespace

TQZDataNode::~TQZDataNode() = default;

TQZDataNode* TQZDataNode::NextSibling() const
{
    // Siblings come from the parent's Children by the node's Index. A node with no parent, and the
    // ends of the list, give null.
    if (!Parent || Index + 1 >= int(Parent->Children.size()))
        return nullptr;
    return Parent->Children[std::size_t(Index + 1)].get();
}

TQZDataNode* TQZDataNode::PreviousSibling() const
{
    if (!Parent || Index <= 0)
        return nullptr;
    return Parent->Children[std::size_t(Index - 1)].get();
}

TQZDataInfoConnector::TQZDataInfoConnector(TQZDataNode* ANode, TQZCustomDataSystemTreeView* ATree,
                                           TQZDataInfo* ADataInfo)
    : FNode(ANode), FTree(ATree)
{
    SetDataInfo(ADataInfo);
}

TQZDataInfoConnector::~TQZDataInfoConnector()
{
    SetDataInfo(nullptr);
}

void TQZDataInfoConnector::SetDataInfo(TQZDataInfo* Value)
{
    if (Value == FDataInfo)
        return;
    // FDataInfo is null before unregistering, and without a new data info the image index is reset
    // to 0.
    TQZDataInfo* old = FDataInfo;
    FDataInfo = nullptr;
    if (old)
        UnregisterDataInfoNotify(old, this, Handler(this));
    if (!Value) {
        FImageIndex = 0;
        return;
    }
    FDataInfo = RegisterDataInfoNotify(Value, this, Handler(this));
    // Images and display style read FDataInfo, so they follow its assignment.
    CopyImages();
    FillDisplayStyle();
}

void TQZDataInfoConnector::FillDisplayStyle()
{
    FTreeDisplayStyle = TQZTreeDisplayRec();
    if (FDataInfo)
        FDataInfo->SetTreeDisplayStyles(FTreeDisplayStyle);
}

void TQZDataInfoConnector::MakeGroupHeader(const delphi::Variant& AValue, const QString& ADisplay)
{
    // A group header drops its data info and keeps only the group value and text.
    SetDataInfo(nullptr);
    FGroupHeaderNode = true;
    FGroupValue = AValue;
    FGroupDisplay = ADisplay;
}

void TQZDataInfoConnector::CopyImages()
{
    FImageIndex = FDataInfo->GetImageIndex();
    FSelectedIndex = FDataInfo->GetSelectedIndex();
}

void TQZDataInfoConnector::DataInfoNotify(TQZNotifyMode ANotifyMode, void*, TQZDataInfo*, void* AUserData)
{
    QZAssert(FTree != nullptr, QStringLiteral("QZDataSystemTreeView"),
             QStringLiteral("Internal variable tree is undefined."));
    // Images are copied again on every notification except removal.
    if (ANotifyMode != nmRemoved && FDataInfo)
        CopyImages();
    // The view may free this connector with its node; nothing of it is used afterwards.
    if (FNode)
        FTree->ConnectorNotify(*this, ANotifyMode, AUserData);
}
