#pragma once

#include "project/xml/QZCustomCollection.h"

// Keeps a collection in its update state for a scope, so that what a reader
// takes from the file is not flagged as a change of the user's.
class TQZCollectionUpdate
{
public:
    explicit TQZCollectionUpdate(TQZCustomCollection& ACollection) : FCollection(ACollection)
    {
        FCollection.BeginUpdate();
    }
    ~TQZCollectionUpdate() { FCollection.EndUpdate(); }
    TQZCollectionUpdate(const TQZCollectionUpdate&) = delete;
    TQZCollectionUpdate& operator=(const TQZCollectionUpdate&) = delete;

private:
    TQZCustomCollection& FCollection;
};
