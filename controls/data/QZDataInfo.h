#pragma once

class TQZDataAbstractionLayer;
class TQZTopicRef;

// The browsable data-info trees that the data views show beside a project. No view
// registers a tree yet, so a project or table of contents has none: the look-ups answer
// none and the rebuilds have nothing to do.

// A node of a data-info tree.
class TQZDataInfo
{
public:
    virtual ~TQZDataInfo() = default;
};

// The data info of a table of contents or one of its entries.
class TQZTOCInfo : public TQZDataInfo
{
public:
    // Builds the nodes below it anew from the table of contents.
    void RebuildSubDataFromItem(bool ARecursive, bool ARefresh);
};

// The project-files data info registered for the store, or null.
TQZDataInfo* FindProjectDataInfo(TQZDataAbstractionLayer* AStore);
// The data info of a table of contents or table-of-contents entry, or null.
TQZTOCInfo* FindTopicRefDataInfo(TQZTopicRef* ATopicRef);
// Builds every project-files data info below AInfo anew.
void RebuildProjectFilesSubData(TQZDataInfo* AInfo, bool ARecursive, bool ARefresh);
