#pragma once

#include <QString>
#include <functional>

// What the editors' bridge needs of a data-info node of the data views: its kind, its text
// and first column, and word of its removal. The data views' nodes implement it.
class IQZDataInfoNode
{
public:
    // The kinds of table-of-contents nodes (table of contents, chapter, topic, external
    // topic, script, web link, include), whose text a plug-in may read and replace.
    static constexpr int kFirstTOCType = 3;
    static constexpr int kLastTOCType = 9;

    virtual ~IQZDataInfoNode() = default;

    virtual int DataInfoType() const = 0;
    virtual QString TreeText() const = 0;
    virtual bool GetListColumnCanEdit(int AColumn) const = 0;
    virtual void SetColumnValue(int AColumn, const QString& AValue) = 0;
    // Registers AOwner's handler of the node's removal; answers the node now registered,
    // which may stand in for this one.
    virtual IQZDataInfoNode* RegisterRemovedHandler(const void* AOwner, std::function<void()> AHandler) = 0;
    virtual void UnregisterRemovedHandler(const void* AOwner) = 0;

    bool IsTOCKind() const { return DataInfoType() >= kFirstTOCType && DataInfoType() <= kLastTOCType; }
};
