#include "project/store/QZStoreOperationScope.h"

#include "project/store/QZDataAbstractionLayer.h"

TQZStoreOperationScope::TQZStoreOperationScope(TQZDataAbstractionLayer& AStore, TBracket ABracket)
    : FStore(AStore), FBracket(ABracket)
{
    ++FStore.FOperationDepth;
    if (FBracket == WithUpdate)
        FStore.BeginUpdate();
}

TQZStoreOperationScope::~TQZStoreOperationScope()
{
    if (FBracket == WithUpdate) {
        // The closing bracket notifies; a handler that raises must not leave the depth raised.
        try {
            FStore.EndUpdate();
        } catch (const std::exception& error) {
            FStore.ErrorHandler().False(error);
        }
    }
    --FStore.FOperationDepth;
}
