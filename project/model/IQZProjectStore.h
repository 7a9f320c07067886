#pragma once

#include "core/QZFileInterfaces.h"

#include <QString>

class TQZDataAbstractionLayer;

// What the project descriptor and the project reader need from the store that
// owns the descriptor. The store implements it; the model stays below the store.
class IQZProjectStore
{
public:
    virtual ~IQZProjectStore() = default;

    // The store itself, as the class the model collections keep.
    virtual TQZDataAbstractionLayer* DAL() = 0;
    // Binds the store's file-access handlers to the events of AAccess.
    virtual TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) = 0;
    // Whether the project may be changed (not read-only, a file-based project).
    virtual bool ProjectCanModify() const = 0;
    // Full file name of the project file; empty until a project is created or opened.
    virtual QString ProjectName() const = 0;
    // The project asks for manual check-out under version control.
    virtual bool VCSManuallyCheckOut() const = 0;
};
