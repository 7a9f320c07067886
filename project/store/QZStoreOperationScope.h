#pragma once

class TQZDataAbstractionLayer;

// Holds one store operation open for as long as it lives, in the spirit of
// QScopedValueRollback: the operation depth, which keeps the rescue timer waiting, and
// with WithUpdate the update bracket too. Both come back however the scope ends, by
// return or by exception.
class TQZStoreOperationScope
{
public:
    enum TBracket
    {
        OperationOnly,
        WithUpdate
    };

    TQZStoreOperationScope(TQZDataAbstractionLayer& AStore, TBracket ABracket);
    ~TQZStoreOperationScope();
    TQZStoreOperationScope(const TQZStoreOperationScope&) = delete;
    TQZStoreOperationScope& operator=(const TQZStoreOperationScope&) = delete;

private:
    TQZDataAbstractionLayer& FStore;
    TBracket FBracket;
};
