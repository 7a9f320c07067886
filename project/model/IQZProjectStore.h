#pragma once

#include "core/QZFileInterfaces.h"
#include "project/model/QZReadAheadScope.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>
#include <QStringList>
#include <memory>

class TQZDataAbstractionLayer;
class TQZProjectDescriptor;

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
    // Whether a source-code-control provider is bound and a file's state there, whether the
    // project is a Subversion working copy, a file's Subversion state and the team server's;
    // the descriptor answers the model's views with these.
    virtual bool SupportsVCS() = 0;
    virtual TQZSCCQueryStatus VCSStatus(const QString& AFileName) = 0;
    virtual bool SvnIsOnline() = 0;
    virtual TQZSvnFileStatus SvnStatus(const QString& PathName) = 0;
    virtual bool TFSIsOnline() = 0;
    virtual TQZTFSChangeTypes TFSFileStatus(const QString& AFileName) = 0;

    // Merged child projects: the descriptor opens each child in a store of its own.
    virtual TQZProjectDescriptor& Project() const = 0;
    // A store of the location's kind with its project open, sharing this store's
    // run-time environment; null when no store can open it. The default opens none.
    virtual std::unique_ptr<IQZProjectStore> OpenStoreForLocation(const QString&, TQZProjectOpenFlags)
    {
        return nullptr;
    }
    // A locator of this store's kind made absolute against the project folder.
    virtual QString CompleteLocator(const QString& ALocator) = 0;
    // The chain of project files from the outermost master down to this store.
    virtual const QString& DALPath() const = 0;
    virtual void SetDALPath(const QString& Value) = 0;
    // Whether opening AHRef from here would close a circle of merged projects.
    virtual bool DALPathContains(const QString& AHRef) const = 0;
    // The outermost master's store; the store itself for a master.
    virtual TQZDataAbstractionLayer* MasterDAL() = 0;
    virtual void SetMasterDAL(TQZDataAbstractionLayer* Value) = 0;
    // Reads the stored files ahead that the caller reads next, in this order; null where the
    // store does not.
    virtual std::unique_ptr<TQZReadAheadScope> ReadAhead(const QStringList& AFileNames)
    {
        Q_UNUSED(AFileNames);
        return nullptr;
    }
    virtual TQZProjectOpenFlags GetProjectOpenFlags() const = 0;
    virtual void ProjectModify(bool Value) = 0;
    virtual TQZResultCode ProjectClose() = 0;
};
